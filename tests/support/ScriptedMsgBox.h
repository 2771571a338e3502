#pragma once

#include <QString>
#include <QStringList>
#include <deque>
#include <vector>

#include "platform/vb/MsgBox.h"

namespace testsupport {

// One message box as it was shown.
struct ShownBox {
    QString text;
    QString title;
    int buttons = 0;        // vb::vbOKOnly, vb::vbOKCancel or vb::vbYesNo
    int icon = 0;           // 0, vb::vbCritical, vb::vbQuestion, vb::vbExclamation or vb::vbInformation
    int defaultAnswer = 0;  // the answer of the default button (vb::vbOK, vb::vbYes, vb::vbNo …)
    int answer = 0;         // the answer the script gave
    QString details;        // what the box offers to expand
};

// Answers the program's message boxes in a test. Expected boxes are queued with
// their answers, optionally matched by text (and title); they must come in the
// queued order. Every box shown is recorded. A box the script does not expect,
// a box whose text or title does not match, or an answer that is not one of the
// box's buttons fails the current test. When the object goes out of scope, any
// queued box that was never shown fails the test, and the previous responder is
// restored.
//
//   testsupport::ScriptedMsgBox boxes;
//   boxes.Expect(QStringLiteral("您将对表中所有数据乘系数！"), vb::vbCancel, QStringLiteral("警告"));
//   window.RunTheCommand();
//   EXPECT_EQ(boxes.Last().icon, vb::vbExclamation);
class ScriptedMsgBox {
public:
    ScriptedMsgBox();
    ~ScriptedMsgBox();
    ScriptedMsgBox(const ScriptedMsgBox&) = delete;
    ScriptedMsgBox& operator=(const ScriptedMsgBox&) = delete;

    // The next box, whatever its text, is answered with answer.
    ScriptedMsgBox& Expect(int answer);
    // The next box must show exactly this text (and title, when given; an empty
    // title here matches any title).
    ScriptedMsgBox& Expect(const QString& text, int answer, const QString& title = QString());
    // The next box's text must contain fragment (for texts that carry an error's
    // description).
    ScriptedMsgBox& ExpectContaining(const QString& fragment, int answer, const QString& title = QString());

    const std::vector<ShownBox>& Shown() const { return shown_; }
    // The texts of the boxes shown, in order.
    QStringList Texts() const;
    // The last box shown (fails the test when none was shown).
    ShownBox Last() const;
    // The number of queued boxes not yet shown.
    int Pending() const { return static_cast<int>(expected_.size()); }
    // Forgets the boxes shown so far (the queue stays).
    void ClearShown() { shown_.clear(); }
    // Forgets the boxes queued and not shown (a step that may end without its
    // box, which the test then checks by other means).
    void ClearExpected() { expected_.clear(); }

private:
    struct Expected {
        enum class Match { Any, Exact, Contains } match;
        QString text;
        QString title;
        int answer;
    };
    int Respond(const vb::MsgBoxRequest& request);

    std::deque<Expected> expected_;
    std::vector<ShownBox> shown_;
    vb::MsgBoxResponder previous_;
};

}  // namespace testsupport
