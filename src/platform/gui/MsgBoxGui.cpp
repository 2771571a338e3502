#include "platform/gui/MsgBoxGui.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace platform::gui {

namespace {

QMessageBox::Icon IconOf(int icon) {
    switch (icon) {
        case vb::vbCritical: return QMessageBox::Critical;
        case vb::vbQuestion: return QMessageBox::Question;
        case vb::vbExclamation: return QMessageBox::Warning;
        case vb::vbInformation: return QMessageBox::Information;
        default: return QMessageBox::NoIcon;
    }
}

}  // namespace

int ShowMessageBox(const vb::MsgBoxRequest& request) {
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(request.title);
    box.setIcon(IconOf(request.Icon()));
    box.setTextFormat(Qt::PlainText);
    QString text = request.prompt;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    box.setText(text);

    struct Button {
        QPushButton* button;
        int answer;
    };
    std::vector<Button> buttons;
    auto add = [&](const QString& caption, QMessageBox::ButtonRole role, int answer) {
        buttons.push_back({box.addButton(caption, role), answer});
    };
    switch (request.Buttons()) {
        case vb::vbOKCancel:
            add(QStringLiteral("确定"), QMessageBox::AcceptRole, vb::vbOK);
            add(QStringLiteral("取消"), QMessageBox::RejectRole, vb::vbCancel);
            break;
        case vb::vbYesNo:
            add(QStringLiteral("是"), QMessageBox::YesRole, vb::vbYes);
            add(QStringLiteral("否"), QMessageBox::NoRole, vb::vbNo);
            break;
        default: add(QStringLiteral("确定"), QMessageBox::AcceptRole, vb::vbOK); break;
    }
    const int defaultAnswer = request.DefaultAnswer();
    const int escapeAnswer = request.EscapeAnswer();
    for (const Button& b : buttons) {
        if (b.answer == defaultAnswer) box.setDefaultButton(b.button);
        if (b.answer == escapeAnswer) box.setEscapeButton(b.button);
    }
    if (escapeAnswer == 0) {
        // Yes/No: neither Esc nor the title bar's close button dismisses the box.
        box.setEscapeButton(static_cast<QAbstractButton*>(nullptr));
        box.setWindowFlags((box.windowFlags() | Qt::CustomizeWindowHint) & ~Qt::WindowCloseButtonHint);
    }
    do {
        box.exec();
    } while (escapeAnswer == 0 && box.clickedButton() == nullptr);
    for (const Button& b : buttons)
        if (box.clickedButton() == b.button) return b.answer;
    return escapeAnswer != 0 ? escapeAnswer : defaultAnswer;
}

}  // namespace platform::gui
