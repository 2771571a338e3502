#pragma once

#include <QString>

namespace vb {

// A progress text for a long step that is no command of the menus (a file
// opened from the project tree, a report shown from the list): shown for the
// guard's life (vb::SetStatusText), then the status bar shows again what it
// showed before, unless the step set a text of its own.
//   vb::HourglassGuard busy;
//   const vb::StatusTextGuard text(QStringLiteral("报表：") + caption);
class StatusTextGuard {
public:
    explicit StatusTextGuard(const QString& text);
    ~StatusTextGuard();
    StatusTextGuard(const StatusTextGuard&) = delete;
    StatusTextGuard& operator=(const StatusTextGuard&) = delete;

private:
    QString text_, before_;
    bool beforeResult_ = false;
};

}  // namespace vb
