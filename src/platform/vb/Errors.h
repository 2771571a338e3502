#pragma once

#include "platform/Errors.h"

namespace vb {

// The run-time error numbers raised by this layer, with the descriptions the
// commands show ("description" in a message box).
enum ErrorNumber : int {
    kErrInvalidCall = 5,        // 无效的过程调用或参数
    kErrOverflow = 6,           // 溢出
    kErrDivisionByZero = 11,    // 除数为零
    kErrTypeMismatch = 13,      // 类型不匹配
    kErrFileNotFound = 53,      // 文件未找到
    kErrFileExists = 58,        // 文件已存在
    kErrPermissionDenied = 70,  // 没有权限
    kErrPathFileAccess = 75,    // 路径/文件访问错误
    kErrPathNotFound = 76,      // 路径未找到
    kErrInvalidNull = 94,       // 无效使用 Null
    kErrCancel = 32755,         // 选定了“取消”（a cancelled common dialog）
};

// The description of a run-time error number ("" for an unknown number).
QString ErrorDescription(int number);

// Throws platform::Error(number, ErrorDescription(number)).
[[noreturn]] void Raise(int number);
// Throws platform::Error(number, description).
[[noreturn]] void Raise(int number, const QString& description);

}  // namespace vb
