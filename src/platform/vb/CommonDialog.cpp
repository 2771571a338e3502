#include "platform/vb/CommonDialog.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>

#include "platform/vb/App.h"
#include "platform/vb/Errors.h"
#include "platform/vb/FileSystem.h"

namespace vb {

namespace {

FileChooser& Chooser() {
    static FileChooser chooser;
    return chooser;
}

}  // namespace

std::vector<FileFilter> ParseFilter(const QString& filter) {
    std::vector<FileFilter> filters;
    if (filter.isEmpty()) return filters;
    const QStringList parts = filter.split(QLatin1Char('|'));
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        FileFilter f;
        f.description = parts[i];
        if (i + 1 < parts.size())
            for (const QString& p : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)) f.patterns << p.trimmed();
        filters.push_back(f);
    }
    return filters;
}

QString FilterExtension(const FileFilter& filter) {
    if (filter.patterns.size() != 1) return QString();
    const QString& pattern = filter.patterns.first();
    if (!pattern.startsWith(QStringLiteral("*."))) return QString();
    const QString ext = pattern.mid(2);
    if (ext.isEmpty() || ext.contains(QLatin1Char('*')) || ext.contains(QLatin1Char('?')) ||
        ext.contains(QLatin1Char('.')))
        return QString();
    return ext;
}

bool FilterWithoutExtension(const FileFilter& filter) {
    if (filter.patterns.isEmpty()) return false;
    for (const QString& pattern : filter.patterns)
        if (pattern.contains(QLatin1Char('.'))) return false;
    return true;
}

FileChooser SetFileChooser(FileChooser chooser) {
    FileChooser previous = std::move(Chooser());
    Chooser() = std::move(chooser);
    return previous;
}

QString FileDialogResult(const QStringList& paths) {
    if (paths.isEmpty()) return QString();
    if (paths.size() == 1) return QDir::toNativeSeparators(paths.first());
    const QFileInfo first(paths.first());
    QString out = QDir::toNativeSeparators(first.absolutePath());
    for (const QString& p : paths) out += QChar(0) + QFileInfo(p).fileName();
    return out;
}

void CommonDialog::ShowOpen() { Show(false); }

void CommonDialog::ShowSave() { Show(true); }

CommonDialog& CommonDialog::Shared() {
    static CommonDialog dialog;
    // Each use starts afresh: a folder, name, extension or filter left by the
    // previous command (a project import's "LH0-03" under its third filter)
    // never shows in the next command's dialog.
    dialog = CommonDialog();
    return dialog;
}

void CommonDialog::Show(bool save) {
    FileDialogRequest request;
    request.save = save;
    request.title = DialogTitle;
    request.initDir = !InitDir.isEmpty() && FolderExists(InitDir) ? NativePath(InitDir) : AppPath();
    request.fileName = FileName;
    request.defaultExt = DefaultExt;
    request.filters = ParseFilter(Filter);
    request.filterIndex = FilterIndex;
    request.flags = Flags;

    FileDialogAnswer answer;
    if (const FileChooser chooser = Chooser())
        answer = chooser(request);
    else
        qWarning() << "CommonDialog without a chooser: cancelled";
    // An empty name counts as a cancel: it must not become ".ext" in the
    // current folder.
    const bool noName = answer.paths.size() == 1 && answer.paths.first().trimmed().isEmpty();
    if (answer.cancelled || answer.paths.isEmpty() || noName) {
        if (CancelError) Raise(kErrCancel);
        return;
    }
    QStringList paths = answer.paths;
    // A single name typed without an extension gets the extension of the filter
    // in force when that filter names one ("*.DE5"), else DefaultExt (on opening
    // only when no file has the name as typed); a filter whose files have no
    // extension ("LH0-*") adds none.
    QString ext = DefaultExt;
    const std::vector<FileFilter> filters = ParseFilter(Filter);
    if (answer.filterIndex >= 1 && answer.filterIndex <= static_cast<int>(filters.size())) {
        const FileFilter& chosen = filters[static_cast<size_t>(answer.filterIndex - 1)];
        const QString own = FilterExtension(chosen);
        if (!own.isEmpty())
            ext = own;
        else if (FilterWithoutExtension(chosen))
            ext.clear();
    }
    if (paths.size() == 1 && !ext.isEmpty() && QFileInfo(paths.first()).suffix().isEmpty() &&
        (save || !FileExists(paths.first())))
        paths.first() += QLatin1Char('.') + ext;
    FileName = FileDialogResult(paths);
    FileTitle = paths.size() == 1 ? QFileInfo(paths.first()).fileName() : QString();
    FilterIndex = answer.filterIndex;
}

}  // namespace vb
