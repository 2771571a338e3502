/*
 * Turns an error number into the Chinese text shown to the user and builds the exceptions that
 * carry it. A table fixed at first use gives each known number its sentence, and the usual
 * constructor joins that sentence with the detail before handing it to the base class. Damaged
 * files and failed reads or writes share one number, so two factories set flags that tell them
 * apart. The helpers at the end rely on the number, those flags and the file's state on disk.
 */
#include "platform/dao/DbError.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

namespace dao {

namespace {

// The table is a local static, so it is built on the first call, even if that comes from another
// file's static initialisation, and stays constant afterwards.
const QHash<int, QString>& Table() {
    static const QHash<int, QString> table = {
        {errGeneric, QStringLiteral("数据库错误。")},
        {errInvalidArgument, QStringLiteral("参数无效。")},
        {errDiskFull, QStringLiteral("磁盘空间不足，不能写入。")},
        {errTableExists, QStringLiteral("表已存在。")},
        {errObjectNotFound, QStringLiteral("找不到对象。")},
        {errNoCurrentIndex, QStringLiteral("操作无效，没有当前索引。")},
        {errUpdateWithoutEdit, QStringLiteral("没有先执行添加或编辑就更新记录。")},
        {errNoCurrentRecord, QStringLiteral("无当前记录。")},
        {errDuplicateKey, QStringLiteral("字段值重复，违反了主键或唯一索引。")},
        {errReadOnly, QStringLiteral("不能更新，数据库或对象为只读。")},
        {errNotValidPassword, QStringLiteral("不是有效的密码。")},
        {errNoTransaction, QStringLiteral("没有开始事务就提交或回滚。")},
        {errCannotOpen, QStringLiteral("不能打开数据库文件。")},
        {errTooFewParameters, QStringLiteral("参数不足。")},
        {errCannotExecuteSelect, QStringLiteral("不能执行选择查询。")},
        {errUnknownName, QStringLiteral("不能识别的字段名或表达式。")},
        {errSyntax, QStringLiteral("查询表达式语法错误。")},
        {errCriteriaSyntax, QStringLiteral("表达式中有语法错误。")},
        {errInputTableNotFound, QStringLiteral("找不到输入表或查询。")},
        {errUnknownFieldName, QStringLiteral("INSERT INTO 语句包含未知字段名。")},
        {errFieldTooSmall, QStringLiteral("字段太小，不能接受要添加的数据。")},
        {errRecordDeleted, QStringLiteral("记录已被删除。")},
        {errRelatedRecordRequired, QStringLiteral("不能添加或更改记录，相关表中需要有相关记录。")},
        {errLocked, QStringLiteral("数据已被锁定，不能更新。")},
        {errNotInCollection, QStringLiteral("在集合中找不到项目。")},
        {errRequired, QStringLiteral("字段不能为空值。")},
        {errCheckFailed, QStringLiteral("违反了字段的有效性规则。")},
        {errUnrecognizedFormat, QStringLiteral("不可识别的数据库格式。")},
        {errNumericOverflow, QStringLiteral("数字字段溢出。")},
        {errAlreadyOpen, QStringLiteral("数据库已被打开，不能执行该操作。")},
        {errObjectInvalid, QStringLiteral("对象无效或不再被设置。")},
        {errTypeConversion, QStringLiteral("数据类型转换错误。")},
        {errOperationNotSupported, QStringLiteral("该类型的对象不支持此操作。")},
        {errInvalidBookmark, QStringLiteral("书签无效。")},
        {errNotAnIndex, QStringLiteral("不是该表中的索引。")},
        {errCancelled, QStringLiteral("操作已取消。")},
    };
    return table;
}

// An unknown number has no text, so the detail stands alone; with neither, the description is
// empty.
QString Compose(int number, const QString& detail) {
    const QString text = ErrorText(number);
    if (detail.isEmpty()) return text;
    if (text.isEmpty()) return detail;
    QString head = text;
    // The full stop goes before the colon is added: errTableExists with detail "T1" reads
    // "表已存在：T1", not "表已存在。：T1".
    if (head.endsWith(QStringLiteral("。"))) head.chop(1);
    return head + QStringLiteral("：") + detail;
}

}  // namespace

QString ErrorText(int number) { return Table().value(number); }

DbError::DbError(int number, const QString& detail, const QString& details)
    : platform::Error(number, Compose(number, detail), details), detail_(detail) {}

// The Worded tag selects this constructor, which takes the description as it stands and bypasses
// Compose.
DbError::DbError(Worded, int number, const QString& description, const QString& detail, const QString& details)
    : platform::Error(number, description, details), detail_(detail) {}

DbError DbError::Damaged(const QString& path, const QString& details) {
    const QString file = QDir::toNativeSeparators(path);
    DbError e(Worded{}, errCannotOpen, QStringLiteral("文件已损坏或不是本程序导出的文件：") + file, file, details);
    e.damaged_ = true;
    return e;
}

DbError DbError::InputOutput(const QString& path, const QString& details) {
    DbError e(errCannotOpen, QDir::toNativeSeparators(path), details);
    e.inputOutput_ = true;
    return e;
}

// The object's real type matters here: an error copied into a plain platform::Error has lost its
// flag and passes only by number. A Damaged error gives false although its number equals
// InputOutput's.
bool IsDiskFailure(const platform::Error& e) {
    if (e.Number() == errDiskFull) return true;
    const auto* db = dynamic_cast<const DbError*>(&e);
    return db && db->IsInputOutput();
}

QString OpenFailureText(const platform::Error& error, const QString& path) {
    const QFileInfo file(path);
    // A missing file also reports itself as not writable, hence the test that it exists: a wrong
    // path gets the plain description without the advice.
    const bool readOnly = error.Number() == errReadOnly || (file.exists() && !file.isWritable());
    if (!readOnly) return error.Description();
    return error.Description() + QStringLiteral("\r\n处理建议：请查看文件存放位置是否只读，并改为可读写！");
}

}  // namespace dao
