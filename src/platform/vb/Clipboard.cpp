#include "platform/vb/Clipboard.h"

namespace vb {

namespace {

struct ClipboardState {
    Clipboard::Backend backend;
    QString text;  // the in-process store
};

ClipboardState& State() {
    static ClipboardState state;
    return state;
}

}  // namespace

QString Clipboard::GetText() {
    if (State().backend.getText) return State().backend.getText();
    return State().text;
}

void Clipboard::SetText(const QString& text) {
    if (State().backend.setText)
        State().backend.setText(text);
    else
        State().text = text;
}

Clipboard::Backend Clipboard::SetBackend(Backend backend) {
    Backend previous = std::move(State().backend);
    State().backend = std::move(backend);
    return previous;
}

}  // namespace vb
