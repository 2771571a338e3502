/*
 * Reads a text file and shows it in a read-only window of its own. The static Show reads the file
 * first and only then builds the window, so a failed read leaves nothing to clean up.
 */
#include "shell_gui/frmReadMe.h"

#include <QFileInfo>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QVBoxLayout>
#include <exception>

#include "platform/vb/TextFile.h"

frmReadMe::frmReadMe(const QString& path, const QString& text, QWidget* owner) : QWidget(owner, Qt::Window) {
    setObjectName(QStringLiteral("frmReadMe"));
    // Closing deletes the object, so it must live on the heap, and a pointer returned by Show
    // dangles afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QFileInfo(path).fileName());
    txtText = new QPlainTextEdit(this);
    txtText->setObjectName(QStringLiteral("txtText"));
    txtText->setReadOnly(true);
    txtText->setPlainText(text);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(txtText);
    // Escape closes the window.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
}

frmReadMe* frmReadMe::Show(const QString& path, QWidget* owner) {
    QString text;
    try {
        text = vb::ReadTextFile(path);
    } catch (const std::exception&) {
        return nullptr;  // every error ignored
    }
    auto* window = new frmReadMe(path, text, owner);
    window->showMaximized();
    window->activateWindow();
    window->txtText->setFocus();
    return window;
}
