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

// Raises error 91, "对象变量或 With 块变量未设置": code reached for an object
// (a selected file, a recordset, a report) that is not there.
[[noreturn]] void RaiseNoObject();

}  // namespace platform
