#pragma once

#include "platform/vb/MsgBox.h"

namespace platform::gui {

// Shows a run-time message box as a QMessageBox: the buttons 确定/取消/是/否, the
// icon of the style, the default button of the style; Esc answers Cancel on an
// OK/Cancel box and OK on an OK box; a Yes/No box cannot be closed without an
// answer. The parent is the active window.
int ShowMessageBox(const vb::MsgBoxRequest& request);

}  // namespace platform::gui
