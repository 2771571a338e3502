#pragma once

#include <QString>
#include <functional>

namespace vb {

// Plain text on the clipboard. The GUI registers the system clipboard
// (QClipboard); without it (and in tests that want it) the text is kept in the
// process.
class Clipboard {
public:
    static QString GetText();
    static void SetText(const QString& text);
    static void Clear() { SetText(QString()); }

    struct Backend {
        std::function<QString()> getText;
        std::function<void(const QString&)> setText;
    };
    // Replaces the clipboard and returns the previous one (empty functions for the
    // in-process store).
    static Backend SetBackend(Backend backend);
};

}  // namespace vb
