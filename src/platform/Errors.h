#pragma once

#include <QString>
#include <stdexcept>

namespace platform {

// An error raised by the run-time layer or the database layer: a number, as the
// original run time numbered its errors (5 invalid call, 6 overflow, 13 type
// mismatch, 32755 dialog cancelled, 3xxx database errors), and a description
// that callers show to the user ("number & description").
class Error : public std::runtime_error {
public:
    Error(int number, const QString& description)
        : std::runtime_error(description.toStdString()), number_(number), description_(description) {}
    int Number() const { return number_; }
    const QString& Description() const { return description_; }

private:
    int number_;
    QString description_;
};

}  // namespace platform
