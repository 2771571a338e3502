#include "platform/Errors.h"

#include "platform/dao/DbError.h"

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

// The sentence of an error that speaks the engine's or the run time's words:
// a database error in its standard wording (the table's text, then the field,
// table or file it names) or one of the run time's own errors. An error whose
// description the program wrote itself ("第 2 行：…") keeps it.
namespace {

// The table's text of a database error, without its closing "。".
QString DbHead(int number) {
    QString head = dao::ErrorText(number);
    if (head.endsWith(QStringLiteral("。"))) head.chop(1);
    return head;
}

bool StandardWording(const Error& e) {
    if (dynamic_cast<const dao::DbError*>(&e)) {
        const QString head = DbHead(e.Number());
        return !head.isEmpty() && e.Description().startsWith(head);
    }
    return e.Number() < 1000;  // the run time's numbered errors (6, 13, 91, 94 …)
}

// A value the user typed that the table does not take: a number expected,
// too large, too long, empty or a key already there.
bool InputRefused(const Error& e) {
    switch (e.Number()) {
        case 6:
        case 13:
        case 3022:
        case 3163:
        case 3315:
        case 3349:
        case 3421: return StandardWording(e);
        default: return false;
    }
}

}  // namespace

QString UserText(const std::exception& error) {
    const auto* e = dynamic_cast<const Error*>(&error);
    if (!e) return QStringLiteral("程序内部错误，操作未完成。");
    if (!StandardWording(*e)) return e->Description();
    switch (e->Number()) {
        case 13:
        case 3421: return QStringLiteral("请输入数字！");
        case 6:
        case 3349: return QStringLiteral("输入的数字超出允许的范围，请重新输入！");
        case 3163: return QStringLiteral("输入的文字太长，请缩短后重新输入！");
        case 3315: return QStringLiteral("此栏不能为空，请输入！");
        case 3022: return QStringLiteral("已有相同编号的记录，不能重复，请改用其他编号！");
        case 3021: return QStringLiteral("没有当前记录，操作未完成。");
        case 91: return QStringLiteral("所需的文件或窗口未打开，操作未完成。");
        case 94: return QStringLiteral("所需的数据为空，操作未完成。");
        // A table or a column the statement needs is missing: its name stays
        // behind the details.
        case 3078: return QStringLiteral("数据不完整（缺少数据表），操作未完成。");
        case 3265: return QStringLiteral("数据不完整（缺少数据项），操作未完成。");
        default: return e->Description();
    }
}

// ErrorText and the error's own details; a value the user typed and the
// table refused (13, 6, 3421, 3349, 3163, 3315, 3022 in their standard
// wording) gives the number and the table's text only ("错误3421:数据类型转换
// 错误"): an input's message names no statement, table or column, not even
// behind its details.
QString ErrorDetails(const std::exception& error) {
    if (const auto* e = dynamic_cast<const Error*>(&error); e && InputRefused(*e)) {
        if (dynamic_cast<const dao::DbError*>(e))
            return QStringLiteral("错误") + QString::number(e->Number()) + QStringLiteral(":") + DbHead(e->Number());
        return ErrorText(error);
    }
    QString text = ErrorText(error);
    if (const auto* e = dynamic_cast<const Error*>(&error); e && !e->Details().isEmpty())
        text += QStringLiteral("\r\n") + e->Details();
    return text;
}

}  // namespace platform
