/*
 * Puts a scripted responder in the place of the program's message boxes for as long as the object
 * lives. The Expect calls fill a queue; each box the program raises goes to Respond, which takes
 * the front entry, compares, records the box and returns an answer. Mismatches are reported as
 * test failures, and the program under test still gets an answer and runs on.
 */
#include "support/ScriptedMsgBox.h"

#include <gtest/gtest.h>

namespace testsupport {

namespace {

std::string Describe(const vb::MsgBoxRequest& r) {
    return "box \"" + r.prompt.toStdString() + "\" titled \"" + r.title.toStdString() + "\" (style " +
           std::to_string(r.style) + ")";
}

}  // namespace

ScriptedMsgBox::ScriptedMsgBox() {
    // The responder captures this, so the object has to stay at its address while installed.
    previous_ = vb::SetMsgBoxResponder([this](const vb::MsgBoxRequest& r) { return Respond(r); });
}

ScriptedMsgBox::~ScriptedMsgBox() {
    // Nested objects must end in reverse order of creation, as each puts back the responder it
    // found.
    vb::SetMsgBoxResponder(std::move(previous_));
    for (const Expected& e : expected_)
        ADD_FAILURE() << "an expected message box was never shown: \"" << e.text.toStdString() << "\"";
}

ScriptedMsgBox& ScriptedMsgBox::Expect(int answer) {
    expected_.push_back({Expected::Match::Any, QString(), QString(), answer});
    return *this;
}

ScriptedMsgBox& ScriptedMsgBox::Expect(const QString& text, int answer, const QString& title) {
    expected_.push_back({Expected::Match::Exact, text, title, answer});
    return *this;
}

ScriptedMsgBox& ScriptedMsgBox::ExpectContaining(const QString& fragment, int answer, const QString& title) {
    expected_.push_back({Expected::Match::Contains, fragment, title, answer});
    return *this;
}

QStringList ScriptedMsgBox::Texts() const {
    QStringList texts;
    for (const ShownBox& b : shown_) texts << b.text;
    return texts;
}

ShownBox ScriptedMsgBox::Last() const {
    if (shown_.empty()) {
        ADD_FAILURE() << "no message box was shown";
        return ShownBox();
    }
    return shown_.back();
}

int ScriptedMsgBox::Respond(const vb::MsgBoxRequest& r) {
    ShownBox box{r.prompt, r.title, r.Buttons(), r.Icon(), r.DefaultAnswer(), 0, r.details};
    if (expected_.empty()) {
        ADD_FAILURE() << "unexpected message " << Describe(r);
        // The default button's answer lets the command finish instead of waiting for a user.
        box.answer = r.DefaultAnswer();
        shown_.push_back(box);
        return box.answer;
    }
    const Expected e = expected_.front();
    // The entry is used up even when the text turns out wrong, so one mismatch does not shift the
    // boxes after it.
    expected_.pop_front();
    switch (e.match) {
        case Expected::Match::Any: break;
        case Expected::Match::Exact:
            if (r.prompt != e.text)
                ADD_FAILURE() << "expected a box \"" << e.text.toStdString() << "\", got " << Describe(r);
            break;
        case Expected::Match::Contains:
            if (!r.prompt.contains(e.text))
                ADD_FAILURE() << "expected a box containing \"" << e.text.toStdString() << "\", got " << Describe(r);
            break;
    }
    if (!e.title.isEmpty() && r.title != e.title)
        ADD_FAILURE() << "expected the title \"" << e.title.toStdString() << "\", got " << Describe(r);
    box.answer = e.answer;
    if (!r.Accepts(e.answer)) {
        ADD_FAILURE() << "the answer " << e.answer << " is not a button of " << Describe(r);
        // An answer the box has no button for is never returned; the default replaces it and is
        // what gets recorded.
        box.answer = r.DefaultAnswer();
    }
    shown_.push_back(box);
    return box.answer;
}

}  // namespace testsupport
