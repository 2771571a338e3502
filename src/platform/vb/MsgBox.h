#pragma once

#include <QString>
#include <exception>
#include <functional>

// Message boxes. The program shows them through a replaceable responder: the GUI
// registers the Qt box at start-up (platform/gui/MsgBoxGui.h), tests register a
// scripted responder (tests/support/ScriptedMsgBox).
namespace vb {

// Buttons, icon and default button, added together: vbYesNo + vbQuestion + vbDefaultButton2.
//
// vbSaveDiscardCancel is the question before a window with changes closes:
// "保存", "不保存" and "取消", answered vbYes, vbNo and vbCancel (the default
// 保存; Esc and the title bar's close vbCancel).
enum MsgBoxStyle : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbSaveDiscardCancel = 3,
    vbYesNo = 4,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton1 = 0,
    vbDefaultButton2 = 256,
};

// The answers.
enum MsgBoxResult : int { vbOK = 1, vbCancel = 2, vbYes = 6, vbNo = 7 };

// The application's title, the caption of every box that has no title of its own.
inline const QString kAppTitle = QStringLiteral("TARVO");

// One box as the responder sees it: the title is already resolved ("TARVO" for
// an empty title).
struct MsgBoxRequest {
    MsgBoxRequest() = default;
    MsgBoxRequest(const QString& prompt_, int style_ = vbOKOnly, const QString& title_ = QString(),
                  const QString& details_ = QString())
        : prompt(prompt_), style(style_), title(title_), details(details_) {}

    QString prompt;
    int style = vbOKOnly;
    QString title;
    // Text the box offers to expand (an error's technical details), "" for none.
    QString details;

    int Buttons() const { return style & 7; }  // vbOKOnly, vbOKCancel, vbSaveDiscardCancel or vbYesNo
    int Icon() const { return style & 0x70; }  // 0, vbCritical, vbQuestion, vbExclamation, vbInformation
    int DefaultButtonIndex() const { return (style & 0x300) >> 8; }  // 0 first, 1 second
    // The answer of the default button: vbOK on OK only; vbOK on OK/Cancel and
    // vbYes on Yes/No and Save/Discard/Cancel, or with vbDefaultButton2 vbCancel
    // and vbNo.
    int DefaultAnswer() const;
    // The answer of Esc and of closing the box: vbOK on OK only, vbCancel on
    // OK/Cancel and Save/Discard/Cancel, vbNo on Yes/No.
    int EscapeAnswer() const;
    // True when answer is one of the box's buttons.
    bool Accepts(int answer) const;
};

using MsgBoxResponder = std::function<int(const MsgBoxRequest&)>;

// Replaces the responder and returns the previous one (empty when none). With no
// responder, a box is written to the debug log and answered with its default
// button.
MsgBoxResponder SetMsgBoxResponder(MsgBoxResponder responder);

// Shows a box and returns the answer. Lines joined by vbCrLf are shown as line
// breaks; an empty title means "TARVO".
int MsgBox(const QString& prompt, int buttons = vbOKOnly, const QString& title = QString());
// The number of boxes shown so far: a command that showed none ran without a
// word of its own (no error, no question).
int MsgBoxCount();

// The question before a command deletes or overwrites what is stored: 是 and 否
// (vbYesNo) or 确定 and 取消 (vbOKCancel), with 否 or 取消 the default button,
// so that Enter, like Escape and the close box, keeps what is stored. True
// when the user answered 是 or 确定. Every deleting or replacing question of
// the program asks through it: "您正删除用户:张工，是否继续？" and Enter keeps 张工.
bool AskDestructive(const QString& prompt, int buttons = vbYesNo, const QString& title = QString());

// The same with details that the box shows only when the user expands them
// (the database engine's own message and the statement behind an error).
int MsgBox(const QString& prompt, int buttons, const QString& title, const QString& details);

// Shows a caught error as a Chinese sentence (platform::UserText: "请输入数字！"
// for letters in a number column), after head when given ("清单导入失败："),
// with an OK button and the application's title; platform::ErrorDetails (the
// number and description, and the error's own details unless the user's input
// was refused: "错误3421:数据类型转换错误") is what the box offers to expand.
void ShowError(const std::exception& error, const QString& head = QString());

}  // namespace vb
