#pragma once

#include <QApplication>

namespace platform::gui {

// The program's application object. Every event goes through notify, which is
// the one guard at the event loop: an error that escapes a window's handler, a
// timer or a slot (a platform::Error such as dao::DbError, or any other
// exception) is shown in the program's message box as
// "错误" & number & ":" & description ("错误3022:…"; 0 for an error without a
// number), the event counts as not handled, and the program goes on. It makes
// Chinese the default locale and gives every window the program's icon. A
// dialog shown for the first time is placed centred on the main window and
// inside the screen (basMain::Dialog_Place).
class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

    // Loads Qt's own Chinese catalogue (qtbase_zh_CN from Qt's translations
    // folder), so that the standard buttons and dialogs (file open and save,
    // print, page set-up, message boxes) speak Chinese. False when the
    // catalogue is missing; the program then runs with Qt's English texts.
    static bool LoadQtTranslation();
};

}  // namespace platform::gui
