#include "platform/gui/FileDialogGui.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>

namespace platform::gui {

namespace {

// "*.TVP" -> "*.[tT][vV][pP]": letters match in either case.
QString CaseInsensitivePattern(const QString& pattern) {
    QString out;
    for (QChar c : pattern) {
        if (c.isLetter() && c.unicode() < 128)
            out += QLatin1Char('[') + c.toLower() + c.toUpper() + QLatin1Char(']');
        else
            out += c;
    }
    return out;
}

// Icons and types told from a file's name and kind alone. Qt's own provider
// reads a file whose name it does not know (TARVO.MDB-shm, a name without an
// extension) to tell its type; the descriptor it closes afterwards drops the
// locks the program holds on that file, since a process's locks on a file
// all go when any descriptor of the file is closed. Folders and files get the
// style's icons; a file's type is its extension: "DE1 文件", or "文件".
class NameOnlyIconProvider : public QFileIconProvider {
public:
    using QFileIconProvider::icon;
    QIcon icon(const QFileInfo& info) const override {
        return QFileIconProvider::icon(info.isDir() ? QAbstractFileIconProvider::Folder
                                                    : QAbstractFileIconProvider::File);
    }
    QString type(const QFileInfo& info) const override {
        if (!info.isFile()) return QFileIconProvider::type(info);  // folders and drives: no file is read
        const QString suffix = info.suffix();
        return suffix.isEmpty() ? QStringLiteral("文件") : suffix.toUpper() + QStringLiteral(" 文件");
    }
};

}  // namespace

QAbstractFileIconProvider* NameOnlyIcons() {
    static NameOnlyIconProvider provider;
    return &provider;
}

QString QtNameFilter(const vb::FileFilter& filter) {
    QStringList patterns;
    for (const QString& p : filter.patterns) patterns << CaseInsensitivePattern(p);
    if (patterns.isEmpty()) patterns << QStringLiteral("*");
    return filter.description + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

void ConfigureFileDialog(QFileDialog& dialog, const vb::FileDialogRequest& request) {
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setIconProvider(NameOnlyIcons());
    dialog.setOption(QFileDialog::HideNameFilterDetails, true);
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    if (request.save)
        dialog.setFileMode(QFileDialog::AnyFile);
    else
        dialog.setFileMode(request.MultiSelect() ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.OverwritePrompt());
    dialog.setWindowTitle(!request.title.isEmpty() ? request.title
                          : request.save           ? QStringLiteral("另存为")
                                                   : QStringLiteral("打开"));
    dialog.setDirectory(request.initDir);
    dialog.setDefaultSuffix(request.defaultExt);
    // The extension a name typed under a filter gets: the filter's own, none
    // for a filter whose files have none ("LH0-*"), else the default.
    auto suffixOf = [fallback = request.defaultExt](const vb::FileFilter& f) {
        const QString own = vb::FilterExtension(f);
        return !own.isEmpty() ? own : vb::FilterWithoutExtension(f) ? QString() : fallback;
    };
    QStringList filters;
    for (const vb::FileFilter& f : request.filters) filters << QtNameFilter(f);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        const int index = request.filterIndex >= 1 && request.filterIndex <= filters.size() ? request.filterIndex : 1;
        dialog.selectNameFilter(filters[index - 1]);
        // A name typed without an extension gets the one of the filter picked
        // (预算定额（*.DE1） → ".DE1"); a filter that names none keeps the
        // default, one whose files have none ("LH0-*") adds none.
        QStringList extensions;
        for (const vb::FileFilter& f : request.filters) extensions << suffixOf(f);
        if (vb::FilterWithoutExtension(request.filters[static_cast<size_t>(index - 1)])) dialog.setDefaultSuffix(QString());
        auto follow = [&dialog, filters, extensions](const QString& picked) {
            for (int i = 0; i < filters.size(); ++i) {
                const QString shown = filters[i].left(filters[i].lastIndexOf(QStringLiteral(" ("))).trimmed();
                if (filters[i] == picked || shown == picked.trimmed()) {
                    dialog.setDefaultSuffix(extensions[i]);
                    return;
                }
            }
        };
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, follow);
    }
    if (!request.fileName.isEmpty()) dialog.selectFile(request.fileName);
}

vb::FileDialogAnswer AnswerOf(const QFileDialog& dialog) {
    // With the details hidden the dialog reports the filter without its pattern
    // part (the " (…)" QtNameFilter appends).
    const QString selected = dialog.selectedNameFilter().trimmed();
    const QStringList filters = dialog.nameFilters();
    int index = 1;
    for (int i = 0; i < filters.size(); ++i) {
        const QString shown = filters[i].left(filters[i].lastIndexOf(QStringLiteral(" ("))).trimmed();
        if (filters[i] == selected || shown == selected) {
            index = i + 1;
            break;
        }
    }
    return vb::FileDialogAnswer::Choose(dialog.selectedFiles(), index);
}

vb::FileDialogAnswer ChooseFile(const vb::FileDialogRequest& request) {
    QFileDialog dialog(QApplication::activeWindow());
    ConfigureFileDialog(dialog, request);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return vb::FileDialogAnswer::Cancel();
    return AnswerOf(dialog);
}

}  // namespace platform::gui
