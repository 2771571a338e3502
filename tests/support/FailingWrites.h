#pragma once

// A full disk at a chosen place: while an object of this class lives, every
// database connection opened afterwards goes through a file layer over the
// engine's own whose writes fail as writes to a full disk fail (SQLite's
// "database or disk is full") on the files armed, and pass through otherwise.
//
//   testsupport::FailingWrites disk;              // before the database opens
//   ...
//   disk.Arm(testsupport::FailingWrites::kLog);   // the commit fails
//   disk.Arm(testsupport::FailingWrites::kMain);  // the WAL's copy into the file fails
//
// A test fixture that opens its database in its constructor takes the class as
// its first base, so that the layer is in place first.
namespace testsupport {

class FailingWrites {
public:
    enum Target {
        kNone = 0,
        kLog = 1,   // the -wal and -journal files
        kMain = 2,  // the database files themselves
    };
    FailingWrites();
    ~FailingWrites();
    FailingWrites(const FailingWrites&) = delete;
    FailingWrites& operator=(const FailingWrites&) = delete;

    void Arm(int targets);
    // The writes refused since the object was made.
    int Refused() const;
};

}  // namespace testsupport
