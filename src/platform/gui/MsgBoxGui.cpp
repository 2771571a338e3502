#include "platform/gui/MsgBoxGui.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

#include "platform/vb/MsgBox.h"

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

int TitleWidth(const QString& title) {
    // The title bar's font is the application's; the frame's icon and its
    // buttons take about 150 pixels beside the text.
    return QFontMetrics(QApplication::font()).horizontalAdvance(title) + 150;
}

namespace {

// After the box the keys go back where they were: to the widget that had
// them, or, when that went while the box was up (a cell or label editor the
// refusal closed), to its nearest ancestor that takes the keys; never to
// whatever widget of the window comes first (the toolbar's 乘系数 box).
class FocusReturn {
public:
    FocusReturn() {
        for (QWidget* w = QApplication::focusWidget(); w && !w->isWindow(); w = w->parentWidget()) chain_ << w;
    }
    ~FocusReturn() {
        QWidget* now = QApplication::focusWidget();
        for (const QPointer<QWidget>& w : chain_) {
            if (!w || !w->isVisible() || !w->isEnabled()) continue;
            if (w != chain_.front() && !(w->focusPolicy() & Qt::ClickFocus)) continue;
            if (now == w || (now && w->isAncestorOf(now) && now->window() == w->window())) return;
            QWidget* window = w->window();
            if (QApplication::activeModalWidget() && QApplication::activeModalWidget() != window) return;
            if (QApplication::activeWindow() != window) window->activateWindow();
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    FocusReturn(const FocusReturn&) = delete;
    FocusReturn& operator=(const FocusReturn&) = delete;

private:
    QList<QPointer<QWidget>> chain_;
};

}  // namespace

int ShowMessageBox(const vb::MsgBoxRequest& request) {
    const FocusReturn focus;
    const int escapeAnswer = request.EscapeAnswer();
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(request.title);
    box.setIcon(IconOf(request.Icon()));
    box.setTextFormat(Qt::PlainText);
    QString text = request.prompt;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    box.setText(text);
    if (!request.details.isEmpty()) box.setDetailedText(request.details);
    // Wide enough for its title beside the frame's icon and buttons: "好" under
    // "TARVO" shows the title whole, not "…".
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(TitleWidth(request.title), 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());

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
        case vb::vbSaveDiscardCancel:
            add(QStringLiteral("保存"), QMessageBox::AcceptRole, vb::vbYes);
            add(QStringLiteral("不保存"), QMessageBox::DestructiveRole, vb::vbNo);
            add(QStringLiteral("取消"), QMessageBox::RejectRole, vb::vbCancel);
            break;
        default: add(QStringLiteral("确定"), QMessageBox::AcceptRole, vb::vbOK); break;
    }
    const int defaultAnswer = request.DefaultAnswer();
    for (const Button& b : buttons) {
        if (b.answer == defaultAnswer) box.setDefaultButton(b.button);
        if (b.answer == escapeAnswer) box.setEscapeButton(b.button);
    }
    // Esc and the title bar's close answer as the box's escape button: 否 on
    // a Yes/No box, 取消 where there is one.
    box.exec();
    for (const Button& b : buttons)
        if (box.clickedButton() == b.button) return b.answer;
    return escapeAnswer;
}

}  // namespace platform::gui
