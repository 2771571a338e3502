#pragma once

#include "platform/vb/MsgBox.h"

namespace platform::gui {

// Shows a run-time message box as a QMessageBox: the buttons 确定/取消/是/否, the
// icon of the style, the default button of the style; Esc answers Cancel on an
// OK/Cancel box and OK on an OK box; a Yes/No box cannot be closed without an
// answer. The parent is the active window.
// The box is at least TitleWidth(title) wide, so that its title shows whole.
int ShowMessageBox(const vb::MsgBoxRequest& request);
// The width in pixels a box needs for its title beside the frame's icon and buttons.
int TitleWidth(const QString& title);

}  // namespace platform::gui
