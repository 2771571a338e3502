#include "platform/gui/Application.h"

#include <QLibraryInfo>
#include <QTranslator>

#include "platform/vb/MsgBox.h"

namespace platform::gui {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::LoadQtTranslation() {
    auto* translator = new QTranslator(qApp);
    if (translator->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
        QCoreApplication::installTranslator(translator))
        return true;
    delete translator;
    return false;
}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        vb::ShowError(error);
    } catch (...) {
        vb::MsgBox(QStringLiteral("错误0:未知错误"), vb::vbOKOnly);
    }
    return false;
}

}  // namespace platform::gui
