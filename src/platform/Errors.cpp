#include "platform/Errors.h"

namespace platform {

namespace {

QString NumberAndDescription(const std::exception& error, const QString& separator) {
    if (const auto* e = dynamic_cast<const Error*>(&error))
        return QString::number(e->Number()) + separator + e->Description();
    return QStringLiteral("0") + separator + QString::fromLocal8Bit(error.what());
}

}  // namespace

void RaiseNoObject() { throw Error(91, QStringLiteral("对象变量或 With 块变量未设置")); }

QString ErrorText(const std::exception& error) {
    return QStringLiteral("错误") + NumberAndDescription(error, QStringLiteral(":"));
}

QString ErrorNumberText(const std::exception& error) { return NumberAndDescription(error, QString()); }

}  // namespace platform
