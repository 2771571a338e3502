// tarvo-mdbstage SOURCE STAGED: copies every local table of the Jet database
// SOURCE (Jet 3, Jet 4 or ACE) into the new SQLite file STAGED, read-only
// through libmdb. The program runs it as a separate process, so that a file that
// makes libmdb loop, crash or warn never touches the program itself.
//
// Exit status 0: every table staged; standard output then names the linked
// tables (links to tables of other databases), one a line in UTF-8: they are
// not followed, since their database need not exist here and reading it would
// leave the chosen file. Exit status 3: the staged file could not be written
// for want of room (a full disk); 4: the system failed writing it (an I/O
// error); the source may be sound. Any other status: the file cannot be read;
// the reason is on standard error (at most a few lines; an abort, such as
// GLib's at a failed allocation, writes "tarvo-mdbstage: aborted" and what
// libmdb and GLib said). The helper fails at the
// first libmdb call that fails and whenever libmdb has written anything to
// standard error, since libmdb reports many read failures only there and carries
// on with fewer rows.
//
// The helper bounds its own memory (MemoryBound) and ends with the program
// that started it, so that a damaged file that sends libmdb into a loop ends
// the helper within seconds, never the machine's memory, and a helper whose
// program was killed does not run on.

#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <glib.h>

#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>

#include "JetStage.h"
#include "platform/dao/StagingSource.h"

namespace {

// GLib's fatal errors (a failed allocation at the memory bound: "failed to
// allocate 524288 bytes") go straight to the real standard error, before GLib
// aborts: libmdb's stream is caught, and a flood of its warnings may have
// filled the catch. No allocation here: memory may be what ran out.
void GLibError(const gchar*, GLogLevelFlags, const gchar* message, gpointer) {
    static const char head[] = "tarvo-mdbstage: ";
    if (write(STDERR_FILENO, head, sizeof head - 1) < 0) return;
    if (message && write(STDERR_FILENO, message, std::strlen(message)) < 0) return;
    if (write(STDERR_FILENO, "\n", 1) < 0) return;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: tarvo-mdbstage SOURCE STAGED\n", stderr);
        return 2;
    }
    // Chinese Jet 3 files store text in code page 936; GB18030 also maps its
    // user-defined area (the small superscript digits of units). libmdb reads the
    // variable when it opens a file; the output stays UTF-8.
    setenv("MDB_JET3_CHARSET", "GB18030", 1);
    unsetenv("MDBICONV");
    // The helper ends with its program (killed or crashed, so no longer
    // waiting for it), and a failure leaves no core file.
    const pid_t program = getppid();
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != program) return 1;  // it ended before the request took hold
    const rlimit noCore{};
    setrlimit(RLIMIT_CORE, &noCore);
    std::optional<mdbstage::WarningsCatch> warnings;
    struct sigaction onAbort {};
    onAbort.sa_handler = [](int) { mdbstage::WarningsCatch::CopyOnAbort(); };
    onAbort.sa_flags = SA_RESETHAND;
    sigaction(SIGABRT, &onAbort, nullptr);
    g_log_set_handler("GLib", static_cast<GLogLevelFlags>(G_LOG_LEVEL_ERROR | G_LOG_FLAG_FATAL | G_LOG_FLAG_RECURSION),
                      GLibError, nullptr);
    try {
        warnings.emplace();
        std::string linked;
        for (const std::string& name : mdbstage::StageJetFile(argv[1], argv[2], /*bounded=*/true))
            linked += name + "\n";
        if (!linked.empty() && std::fwrite(linked.data(), 1, linked.size(), stdout) != linked.size())
            throw std::runtime_error("cannot write the linked tables");
        if (std::fflush(stdout) != 0) throw std::runtime_error("cannot write the linked tables");
    } catch (const dao::staging::StagingDiskFailure& e) {
        if (warnings) warnings->Report(e.what());
        return e.full ? 3 : 4;
    } catch (const std::exception& e) {
        if (warnings)
            warnings->Report(e.what());
        else
            std::fprintf(stderr, "tarvo-mdbstage: %s\n", e.what());
        return 1;
    }
    return 0;
}
