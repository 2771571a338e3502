#pragma once

#include <QString>
#include <exception>
#include <stdexcept>

namespace platform {

// An error raised by the run-time layer or the database layer: a number, as the
// original run time numbered its errors (5 invalid call, 6 overflow, 13 type
// mismatch, 32755 dialog cancelled, 3xxx database errors), and a description
// that callers show to the user ("number & description").
//
// The description is what the user reads, in Chinese. Details, when there are
// any, are the technical text behind it (the database engine's own message and
// the statement it refused): message boxes offer them to be expanded, never in
// their main text.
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
// ErrorText: "错误" & number & ":" & description, as a failed grid commit, a
// command and the event guard show it: "错误3022:…", "错误0:…".
QString ErrorText(const std::exception& error);
// ErrorNumberText: the number followed at once by the description, as a
// computation run and a failed statement show it: "3078找不到输入表或查询".
QString ErrorNumberText(const std::exception& error);
// UserText: what a user reads of a caught error, a Chinese sentence without
// the number, the field or the engine's words: a value that does not convert
// to a number (13, 3421) "请输入数字！", a number out of range (6, 3349), a
// text too long (3163), an empty required value (3315), a repeated key (3022),
// no current row (3021), a missing object (91) each its own sentence; any other
// error of the program its description; an exception from elsewhere
// "程序内部错误，操作未完成。". The number and description go behind the
// message's details (ErrorText).
QString UserText(const std::exception& error);
// The details a message box offers for a caught error: ErrorText, then the
// error's own details on the next line when it has any.
QString ErrorDetails(const std::exception& error);

// Raises error 91, "对象变量或 With 块变量未设置": code reached for an object
// (a selected file, a recordset, a report) that is not there.
[[noreturn]] void RaiseNoObject();

}  // namespace platform
