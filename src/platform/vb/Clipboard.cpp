/*
 * Sends clipboard reads and writes to the registered functions, or to a string held in the process
 * for whichever of the two is not set.
 */
#include "platform/vb/Clipboard.h"

namespace vb {

namespace {

struct ClipboardState {
    Clipboard::Backend backend;
    QString text;  // the in-process store
};

ClipboardState& ClipboardStore() {
    static ClipboardState state;
    return state;
}

}  // namespace

QString Clipboard::GetText() {
    if (ClipboardStore().backend.getText) return ClipboardStore().backend.getText();
    return ClipboardStore().text;
}

void Clipboard::SetText(const QString& text) {
    if (ClipboardStore().backend.setText)
        ClipboardStore().backend.setText(text);
    else
        ClipboardStore().text = text;
}

Clipboard::Backend Clipboard::SetBackend(Backend backend) {
    // Moved out before being replaced, so the caller can hand the old functions back later.
    Backend previous = std::move(ClipboardStore().backend);
    ClipboardStore().backend = std::move(backend);
    return previous;
}

}  // namespace vb
