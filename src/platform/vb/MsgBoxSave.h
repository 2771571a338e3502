#pragma once

#include "platform/vb/MsgBox.h"

namespace vb {

// The buttons of the question before a window with changes closes: "保存",
// "不保存" and "取消", answered vbYes, vbNo and vbCancel (Esc and the title
// bar's close: vbCancel; the default: 保存). MsgBoxRequest::Buttons() gives it
// as it gives vbOKCancel and vbYesNo; a Yes/No box answers Esc and its close
// with vbNo (EscapeAnswer).
inline constexpr int vbSaveDiscardCancel = 3;

}  // namespace vb
