/*
 * Turns a run-time error number into its Chinese description and throws the two together as a
 * platform::Error. The one-argument Raise looks its text up in ErrorDescription; the two-argument
 * form carries the caller's text unchanged, so a message can name the file concerned.
 */
#include "platform/vb/Errors.h"

namespace vb {

QString ErrorDescription(int number) {
    switch (number) {
        case kErrInvalidCall: return QStringLiteral("无效的过程调用或参数");
        case kErrOverflow: return QStringLiteral("溢出");
        case kErrDivisionByZero: return QStringLiteral("除数为零");
        case kErrTypeMismatch: return QStringLiteral("类型不匹配");
        case kErrFileNotFound: return QStringLiteral("文件未找到");
        case kErrFileExists: return QStringLiteral("文件已存在");
        case kErrPermissionDenied: return QStringLiteral("没有权限");
        case kErrPathFileAccess: return QStringLiteral("路径/文件访问错误");
        case kErrPathNotFound: return QStringLiteral("路径未找到");
        case kErrInvalidNull: return QStringLiteral("无效使用 Null");
        case kErrCancel: return QStringLiteral("选定了“取消”");
        // An unlisted number can still be raised; its error then has an empty description.
        default: return QString();
    }
}

void Raise(int number) { throw platform::Error(number, ErrorDescription(number)); }

void Raise(int number, const QString& description) { throw platform::Error(number, description); }

}  // namespace vb
