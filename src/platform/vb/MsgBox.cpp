/*
 * Sends message boxes to one replaceable responder held for the whole process and turns the style
 * bits into answers. The overloads of MsgBox, AskDestructive and ShowError all end in the
 * four-argument MsgBox, which counts the box, resolves its title and asks the responder, or takes
 * the default button's answer when none is set.
 */
#include "platform/vb/MsgBox.h"

#include <QDebug>

#include "platform/Errors.h"

namespace vb {

namespace {

MsgBoxResponder& Responder() {
    static MsgBoxResponder responder;
    return responder;
}

int& Shown() {
    static int shown = 0;
    return shown;
}

}  // namespace

int MsgBoxRequest::DefaultAnswer() const {
    // Only index 1 selects the second button; a style of 260 (vbYesNo + vbDefaultButton2) gives
    // index 1 and so vbNo.
    const bool second = DefaultButtonIndex() == 1;
    switch (Buttons()) {
        case vbOKCancel: return second ? vbCancel : vbOK;
        case vbYesNo:
        case vbSaveDiscardCancel: return second ? vbNo : vbYes;
        default: return vbOK;
    }
}

int MsgBoxRequest::EscapeAnswer() const {
    switch (Buttons()) {
        case vbOKCancel:
        case vbSaveDiscardCancel: return vbCancel;
        case vbYesNo: return vbNo;
        default: return vbOK;
    }
}

bool MsgBoxRequest::Accepts(int answer) const {
    switch (Buttons()) {
        case vbOKCancel: return answer == vbOK || answer == vbCancel;
        case vbYesNo: return answer == vbYes || answer == vbNo;
        case vbSaveDiscardCancel: return answer == vbYes || answer == vbNo || answer == vbCancel;
        default: return answer == vbOK;
    }
}

MsgBoxResponder SetMsgBoxResponder(MsgBoxResponder responder) {
    MsgBoxResponder previous = std::move(Responder());
    Responder() = std::move(responder);
    return previous;
}

int MsgBox(const QString& prompt, int buttons, const QString& title) { return MsgBox(prompt, buttons, title, {}); }

int MsgBoxCount() { return Shown(); }

int MsgBox(const QString& prompt, int buttons, const QString& title, const QString& details) {
    // Counted before the responder runs, so a box opened from within it gets a later count.
    ++Shown();
    MsgBoxRequest request{prompt, buttons, title.isEmpty() ? kAppTitle : title, details};
    if (const MsgBoxResponder responder = Responder()) return responder(request);  // a copy: it may replace itself
    qWarning().noquote() << "MsgBox without a responder:" << request.title << request.prompt;
    return request.DefaultAnswer();
}

bool AskDestructive(const QString& prompt, int buttons, const QString& title) {
    const int two = (buttons & 7) == vbOKCancel ? vbOKCancel : vbYesNo;
    // 0x307 clears the button and default-button bits and leaves the icon: vbYesNo + vbQuestion,
    // 36, becomes 32 + 4 + 256 = 292.
    const int answer = MsgBox(prompt, (buttons & ~0x307) | two | vbDefaultButton2, title);
    return answer == (two == vbOKCancel ? vbOK : vbYes);
}

void ShowError(const std::exception& error, const QString& head) {
    MsgBox(head + platform::UserText(error), vbOKOnly, QString(), platform::ErrorDetails(error));
}

}  // namespace vb
