#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow w;
    w.setWindowTitle(QStringLiteral("TARVO 公路工程造价管理系统"));
    w.showMaximized();
    return app.exec();
}
