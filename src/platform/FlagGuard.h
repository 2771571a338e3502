#pragma once

// Sets a program-wide flag (basMain::blnNewXX, blnNewFL, blnFileAdding,
// blnImporting) for the life of the guard and puts its previous value back on
// every exit, exceptions included:
//
//   FlagGuard adding(basMain::blnFileAdding);  // raised until the end of the scope
//   FlagGuard quiet(basMain::blnNewXX, false); // held down while files load
class FlagGuard {
public:
    explicit FlagGuard(bool& flag, bool value = true) : flag_(flag), previous_(flag) { flag_ = value; }
    ~FlagGuard() { flag_ = previous_; }
    FlagGuard(const FlagGuard&) = delete;
    FlagGuard& operator=(const FlagGuard&) = delete;

private:
    bool& flag_;
    bool previous_;
};
