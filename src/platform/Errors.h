#pragma once

#include <QString>
#include <exception>
#include <stdexcept>

namespace platform {

// An error raised by the run-time layer, the database layer or the program: a
// number, as the original run time numbered its errors (5 invalid call, 6
// overflow, 13 type mismatch, 91 no object, 3xxx database errors), and a
// description in Chinese.
//
// What the user reads of a caught error is UserText (vb::ShowError): the
// description, or for an error in the engine's standard wording a sentence of
// its own. Details, when there are any, are the technical text behind it (the
// database engine's own message and the statement it refused): message boxes
// offer them to be expanded (ErrorDetails), never in their main text.
class Error : public std::runtime_error {
public:
    Error(int number, const QString& description, const QString& details = QString())
        : std::runtime_error(description.toStdString()),
          number_(number),
          description_(description),
          details_(details) {}
    int Number() const { return number_; }
    const QString& Description() const { return description_; }
    const QString& Details() const { return details_; }

private:
    int number_;
    QString description_;
    QString details_;
};

// The two texts a caught error is shown with. Any other exception counts as
// number 0 with its what() as the description.
//
// ErrorText: "错误" & number & ":" & description: "错误3022:…", "错误0:…"; the
// head of ErrorDetails and the details of a bad formula line's message.
QString ErrorText(const std::exception& error);
// ErrorNumberText: the number followed at once by the description:
// "3078找不到输入表或查询".
QString ErrorNumberText(const std::exception& error);
// UserText: what a user reads of a caught error. An error in the engine's or
// the run time's standard wording becomes a Chinese sentence without the
// number, the field or the engine's words: a value that does not convert to a
// number (13, 3421) "请输入数字！", a number out of range (6, 3349), a text too
// long (3163), an empty required value (3315), a repeated key (3022), no
// current row (3021), a missing object (91), an empty value (94), a missing
// table (3078) or column (3265) each its own sentence; any other error, and an
// error whose description the program wrote itself, its description; an
// exception from elsewhere "程序内部错误，操作未完成。".
QString UserText(const std::exception& error);
// The details a message box offers for a caught error: ErrorText, then the
// error's own details on the next line when it has any. A value the user typed
// that the table refused (6, 13, 3022, 3163, 3315, 3349, 3421 in their standard
// wording) gives only "错误", the number, ":" and that standard text
// ("错误3421:数据类型转换错误"), never the statement, table or column.
QString ErrorDetails(const std::exception& error);

// Raises error 91, "对象变量或 With 块变量未设置": code reached for an object
// (a selected file, a recordset, a report) that is not there.
[[noreturn]] void RaiseNoObject();

}  // namespace platform
