#pragma once

#include <QWidget>

class QPlainTextEdit;

// The release notes "ReadMe.TXT" of the program folder, shown read-only in a
// maximised text window of their own with the focus, as a plain text editor
// would show them. The file is GBK text unless it starts with a UTF-8
// byte-order mark. A missing or unreadable file shows nothing: the command
// ignores every error. Escape closes it.
class frmReadMe : public QWidget {
public:
    // Opens a window on the file and returns it (deleted when closed, and with
    // the main window when that goes first); nullptr when the file cannot be read.
    static frmReadMe* Show(const QString& path, QWidget* owner);

    QPlainTextEdit* txtText = nullptr;

private:
    frmReadMe(const QString& path, const QString& text, QWidget* owner);
};
