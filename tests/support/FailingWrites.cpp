/*
 * Puts a SQLite VFS over the default one that refuses chosen writes as a full disk does. The
 * constructor registers the layer as the default VFS, so databases opened later go through Open,
 * which wraps the engine's file in a LayerFile and notes its kind and whether it lies in the
 * room's folder. Write checks these notes against the state that Arm and Room set; the other calls
 * go on to the inner file, except for memory mapping, which is turned off. All of it shares one
 * static Layer without a lock.
 */
#include "support/FailingWrites.h"

#include <sqlite3.h>

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <cstddef>
#include <stdexcept>

namespace testsupport {

namespace {

// The layer's state: one layer at a time in a test program.
struct Layer {
    sqlite3_vfs vfs{};
    sqlite3_vfs* base = nullptr;
    int armed = FailingWrites::kNone;
    int refused = 0;
    // Room: the folder whose files share the bytes left (none: no room kept).
    QString roomFolder;
    long long room = 0;
    bool installed = false;
};

Layer& TheLayer() {
    // Static storage, because connections that outlive the FailingWrites object still point at
    // this VFS and its base.
    static Layer layer;
    return layer;
}

// A file of the layer: its kind, then the engine's own file.
struct LayerFile {
    sqlite3_file head;
    int kind;
    bool inRoom;  // one of the files under the room's folder
    sqlite3_file* Inner() { return reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(this) + Offset()); }
    // Rounded up to a multiple of 16 so that the engine's file behind the header stays aligned.
    // With an 8-byte head and a 4-byte int, 8 + 4 + 15 = 27 gives 16, and inRoom at byte 12 still
    // lies before the inner file.
    static constexpr std::size_t Offset() { return (sizeof(sqlite3_file) + sizeof(int) + 15) / 16 * 16; }
};

sqlite3_file* Inner(sqlite3_file* f) { return reinterpret_cast<LayerFile*>(f)->Inner(); }

int Close(sqlite3_file* f) { return Inner(f)->pMethods->xClose(Inner(f)); }
int Read(sqlite3_file* f, void* p, int n, sqlite3_int64 at) { return Inner(f)->pMethods->xRead(Inner(f), p, n, at); }
int Write(sqlite3_file* f, const void* p, int n, sqlite3_int64 at) {
    Layer& layer = TheLayer();
    // A bit test: armed may hold several targets, and a file of kind kNone (0) never matches. No
    // file has the kind kLogOpen, so that target alone refuses no writes here.
    if (layer.armed & reinterpret_cast<LayerFile*>(f)->kind) {
        ++layer.refused;
        return SQLITE_FULL;
    }
    if (reinterpret_cast<LayerFile*>(f)->inRoom && !layer.roomFolder.isEmpty()) {
        // A write that does not fit is refused whole and takes nothing from the room. With 8192
        // bytes left, two writes of 4096 pass and the third fails; writing the same place again
        // costs its bytes again.
        if (layer.room < n) {
            ++layer.refused;
            return SQLITE_FULL;
        }
        layer.room -= n;
    }
    return Inner(f)->pMethods->xWrite(Inner(f), p, n, at);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) { return Inner(f)->pMethods->xTruncate(Inner(f), size); }
int Sync(sqlite3_file* f, int flags) { return Inner(f)->pMethods->xSync(Inner(f), flags); }
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Inner(f)->pMethods->xFileSize(Inner(f), size); }
int Lock(sqlite3_file* f, int level) { return Inner(f)->pMethods->xLock(Inner(f), level); }
int Unlock(sqlite3_file* f, int level) { return Inner(f)->pMethods->xUnlock(Inner(f), level); }
int CheckReserved(sqlite3_file* f, int* out) { return Inner(f)->pMethods->xCheckReservedLock(Inner(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return Inner(f)->pMethods->xFileControl(Inner(f), op, arg); }
int SectorSize(sqlite3_file* f) { return Inner(f)->pMethods->xSectorSize(Inner(f)); }
int Characteristics(sqlite3_file* f) { return Inner(f)->pMethods->xDeviceCharacteristics(Inner(f)); }
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** p) {
    return Inner(f)->pMethods->xShmMap(Inner(f), region, size, extend, p);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return Inner(f)->pMethods->xShmLock(Inner(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) { Inner(f)->pMethods->xShmBarrier(Inner(f)); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) { return Inner(f)->pMethods->xShmUnmap(Inner(f), deleteFlag); }
// No memory-mapped reads: every page goes through Read.
int Fetch(sqlite3_file*, sqlite3_int64, int, void** p) {
    *p = nullptr;
    return SQLITE_OK;
}
int Unfetch(sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; }

// Version 3 of the method table, the one that includes the shared-memory calls needed for WAL and
// the Fetch pair; the order is fixed by SQLite.
const sqlite3_io_methods kMethods = {3,       Close,       Read,     Write,       Truncate,        Sync,
                                     FileSize, Lock,       Unlock,   CheckReserved, FileControl,  SectorSize,
                                     Characteristics, ShmMap, ShmLock, ShmBarrier, ShmUnmap,      Fetch,
                                     Unfetch};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    auto* file = reinterpret_cast<LayerFile*>(f);
    // SQLite calls xClose after xOpen whenever pMethods is set, even on failure, so it stays null
    // until the inner file is open.
    file->head.pMethods = nullptr;
    file->kind = (flags & SQLITE_OPEN_MAIN_DB)                                    ? FailingWrites::kMain
                 : (flags & (SQLITE_OPEN_WAL | SQLITE_OPEN_MAIN_JOURNAL)) != 0 ? FailingWrites::kLog
                                                                                : FailingWrites::kNone;
    // SQLite passes a null name for temporary files; their empty path lies under no folder, so
    // they never use the room.
    const QString path = name ? QFileInfo(QString::fromUtf8(name)).absoluteFilePath() : QString();
    file->inRoom = !TheLayer().roomFolder.isEmpty() && path.startsWith(TheLayer().roomFolder);
    // Refused before the engine's own open is called, so no journal file is created on the disk.
    if ((TheLayer().armed & FailingWrites::kLogOpen) && (flags & (SQLITE_OPEN_WAL | SQLITE_OPEN_MAIN_JOURNAL))) {
        ++TheLayer().refused;
        errno = ENOSPC;
        return SQLITE_CANTOPEN;
    }
    sqlite3_vfs* base = TheLayer().base;
    const int rc = base->xOpen(base, name, file->Inner(), flags, outFlags);
    if (rc == SQLITE_OK && file->Inner()->pMethods) file->head.pMethods = &kMethods;
    return rc;
}

}  // namespace

FailingWrites::FailingWrites() {
    Layer& layer = TheLayer();
    if (layer.installed) throw std::logic_error("one failing-writes layer at a time");
    sqlite3_initialize();
    layer.base = sqlite3_vfs_find(nullptr);
    // A copy of the engine's VFS with only xOpen replaced, so deleting files, checking access and
    // the rest go straight to the engine's functions.
    layer.vfs = *layer.base;
    layer.vfs.zName = "tarvo-failing-writes";
    layer.vfs.pNext = nullptr;
    // SQLite allocates szOsFile bytes for each file, which must hold our header and the engine's
    // file behind it.
    layer.vfs.szOsFile = static_cast<int>(LayerFile::Offset()) + layer.base->szOsFile;
    layer.vfs.xOpen = Open;
    layer.armed = kNone;
    layer.refused = 0;
    sqlite3_vfs_register(&layer.vfs, 1);
    layer.installed = true;
}

FailingWrites::~FailingWrites() {
    Layer& layer = TheLayer();
    layer.armed = kNone;
    // Connections still open keep their layer; new ones get the engine's own.
    sqlite3_vfs_register(layer.base, 1);
    sqlite3_vfs_unregister(&layer.vfs);
    layer.installed = false;
}

// Replaces the earlier targets, which may be joined with |, and ends any room; the count of
// refused writes goes on.
void FailingWrites::Arm(int targets) {
    TheLayer().armed = targets;
    TheLayer().roomFolder.clear();
}

void FailingWrites::Room(long long bytes, const QString& folder) {
    TheLayer().armed = kNone;
    TheLayer().room = bytes;
    // Absolute, as the paths in Open are, and closed with a slash so that a folder "/t/a" does not
    // take in the files of "/t/ab".
    TheLayer().roomFolder = QDir(QFileInfo(folder).absoluteFilePath()).absolutePath() + QLatin1Char('/');
}

int FailingWrites::Refused() const { return TheLayer().refused; }

}  // namespace testsupport
