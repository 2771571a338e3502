#pragma once

#include <QString>

// A full disk at a chosen place: while an object of this class lives, every
// database connection opened afterwards goes through a file layer over the
// engine's own whose writes fail as writes to a full disk fail (SQLite's
// "database or disk is full") on the files armed, and pass through otherwise.
//
//   testsupport::FailingWrites disk;              // before the database opens
//   ...
//   disk.Arm(testsupport::FailingWrites::kLog);   // the commit fails
//   disk.Arm(testsupport::FailingWrites::kMain);  // the WAL's copy into the file fails
//   disk.Arm(testsupport::FailingWrites::kLogOpen);  // no journal can be made
//   disk.Room(8192, folder);                      // 8 KB left for the files in folder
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
        // the -wal and -journal files cannot be made: their opening fails as
        // it fails on a full disk (SQLITE_CANTOPEN, the system's ENOSPC)
        kLogOpen = 4,
    };
    FailingWrites();
    ~FailingWrites();
    FailingWrites(const FailingWrites&) = delete;
    FailingWrites& operator=(const FailingWrites&) = delete;

    void Arm(int targets);
    // A disk nearly full: the files opened from now on under folder (any
    // kind) take bytes more in all, and every write after that fails; other
    // files are written as ever. Arm(kNone) ends it.
    void Room(long long bytes, const QString& folder);
    // The writes refused since the object was made.
    int Refused() const;
};

}  // namespace testsupport
