#include "platform/gui/Application.h"

#include <QDialog>
#include <QFont>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QPainter>
#include <QPixmap>
#include <QTranslator>
#include <algorithm>

#include "platform/gui/FormGui.h"
#include "platform/vb/MsgBox.h"

namespace platform::gui {

namespace {

// The mark of a dialog the application has placed.
constexpr char kPlaced[] = "tarvoDialogPlaced";

// The program's icon, drawn rather than shipped: a road in perspective under
// the letter T on a blue square, at the sizes title bars and task bars ask for.
QIcon ProgramIcon() {
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x1f, 0x5f, 0xa8));
        p.drawRoundedRect(QRectF(0, 0, size, size), size / 6.0, size / 6.0);
        p.setBrush(QColor(0x4a, 0x4a, 0x4a));
        const QPointF road[] = {{size * 0.42, size * 0.45}, {size * 0.58, size * 0.45}, {size * 0.9, size * 1.0},
                                {size * 0.1, size * 1.0}};
        p.drawPolygon(road, 4);
        p.setPen(QPen(QColor(0xf2, 0xc2, 0x30), std::max(1.0, size / 16.0)));
        p.drawLine(QPointF(size * 0.5, size * 0.55), QPointF(size * 0.5, size * 0.95));
        QFont font = p.font();
        font.setBold(true);
        font.setPixelSize(std::max(6, size * 9 / 20));
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(QRectF(0, 0, size, size * 0.48), Qt::AlignCenter, QStringLiteral("T"));
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

}  // namespace

// Chinese is the default locale of the program (Qt's dialogs show Chinese
// dates, sizes and types), and every window carries the program's icon.
Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    setWindowIcon(ProgramIcon());
}

bool Application::LoadQtTranslation() {
    auto* translator = new QTranslator(qApp);
    if (translator->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
        QCoreApplication::installTranslator(translator))
        return true;
    delete translator;
    return false;
}

bool Application::notify(QObject* receiver, QEvent* event) {
    // A dialog is placed as it is first shown, once its size is known.
    if (event->type() == QEvent::Show && receiver->isWidgetType()) {
        auto* dialog = qobject_cast<QDialog*>(receiver);
        if (dialog && dialog->isWindow() && !dialog->property(kPlaced).toBool()) {
            dialog->setProperty(kPlaced, true);
            basMain::Dialog_Place(dialog);
        }
    }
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
