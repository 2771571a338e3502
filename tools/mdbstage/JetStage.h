#pragma once

// The staging of a Jet file into an SQLite file through libmdb, as the helper
// tarvo-mdbstage runs it (mdbstage.cpp says what the helper answers).

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

namespace mdbstage {

// What libmdb writes to standard error goes into a pipe while the object
// lives: anything in it is a failure, since libmdb reports many read failures
// only there and carries on with fewer rows. The write end does not block, so a
// flood of warnings neither stops the staging nor fills a disk. Only the C
// library's stream stderr, through which libmdb writes, is turned to the pipe;
// descriptor 2 is left alone, so that a sanitizer's or the fuzzer's report of a
// crash reaches the real standard error. The stream is put back when the
// object goes.
class WarningsCatch {
public:
    WarningsCatch();
    ~WarningsCatch();
    WarningsCatch(const WarningsCatch&) = delete;
    WarningsCatch& operator=(const WarningsCatch&) = delete;
    // Writes "tarvo-mdbstage: " & text, and what libmdb wrote (the first 2 KB),
    // to the real standard error.
    void Report(const std::string& text) const;
    // For the handler of SIGABRT: writes "tarvo-mdbstage: aborted", then
    // "tarvo-mdbstage: out of memory at the helper's memory bound" when the
    // memory mapped has reached the bound (RLIMIT_AS) within 16 MB, and what
    // the stream caught (the first 2 KB) to the real standard error. GLib,
    // through which libmdb allocates, aborts the helper when an allocation
    // fails at its memory bound and it cannot even allocate its report, so
    // that the program can tell that end. Async-signal-safe.
    static void CopyOnAbort();

private:
    std::string Text() const;
    int read_ = -1;
    std::FILE* sink_ = nullptr;       // the pipe's write end, as libmdb's stderr
    std::FILE* ownStderr_ = nullptr;  // the stream stderr was
};

// The address space the helper may take (RLIMIT_AS): what it has mapped when
// it starts (itself and its libraries, about 80 MB of address space), twice
// the source file, 256 MB for libmdb's and SQLite's working memory, and the
// bind buffers of the table being read (4 MB a column), added while that table
// is read. A source of 20 MB whose widest table has 40 columns may take
// 80 + 40 + 256 + 160 = 536 MB; an allocation beyond the bound fails, and the
// helper ends with a failure (libmdb's allocator aborts; the helper's own
// code reports it). A damaged file that sends libmdb round a loop that takes
// memory at 30 to 190 MB a second is stopped within seconds. The
// sanitizers' builds map terabytes of shadow memory up front: there the bound
// is left to the fuzzer's memory limits.
#if defined(__SANITIZE_ADDRESS__)
#define TARVO_MDBSTAGE_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TARVO_MDBSTAGE_SANITIZED 1
#endif
#endif

class MemoryBound {
public:
    static constexpr std::size_t kWorking = std::size_t{256} << 20;

    explicit MemoryBound(std::size_t sourceBytes);
    // The bound raised (or lowered again) by extra bytes over the base.
    void Set(std::size_t extra);

private:
    // The bytes mapped now: the first figure of /proc/self/statm, in pages.
    static std::size_t Mapped();
    std::size_t base_;
};

// Copies every local table of the Jet file source into the new SQLite file
// staged, within a MemoryBound when bounded, while a WarningsCatch lives.
// Returns the linked tables (not followed), in catalogue order. A file cut
// short of a whole page, of no Jet header, or that libmdb fails on or warns
// about raises std::runtime_error with the reason.
std::vector<std::string> StageJetFile(const char* source, const char* staged, bool bounded);

}  // namespace mdbstage
