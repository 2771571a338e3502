// The staging of a Jet file (Jet 3, Jet 4, ACE) into a new SQLite file through
// libmdb, for the helper tarvo-mdbstage (mdbstage.cpp) and its fuzzing harness.

// glib.h first: mdbtools.h includes it inside its own extern "C" block, which
// breaks glib's C++ templates.
#include <glib.h>
#include <mdbtools.h>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "JetStage.h"
#include "platform/dao/JetValues.h"
#include "platform/dao/StagingSource.h"

namespace mdbstage {

using namespace dao::staging;

namespace {

// The read end of the pipe that catches libmdb's standard error (WarningsCatch).
int gWarningsRead = -1;

void CheckNoWarnings() {
    int pending = 0;
    if (ioctl(gWarningsRead, FIONREAD, &pending) != 0 || pending > 0)
        throw std::runtime_error("libmdb reported an error");
}

MemoryBound* gMemory = nullptr;  // none: unbounded (the fuzzing harness)

// The header and the length: a Jet 3 file is made of 2,048-byte pages, Jet 4
// and ACE files of 4,096-byte pages; a file cut short of a whole page is refused
// before libmdb sees it.
std::size_t CheckJetFile(const char* path) {
    FILE* f = std::fopen(path, "rb");
    if (!f) throw std::runtime_error("cannot open the file");
    unsigned char head[0x18] = {};
    const std::size_t n = std::fread(head, 1, sizeof head, f);
    struct stat st {};
    const int statRc = fstat(fileno(f), &st);
    std::fclose(f);
    if (n != sizeof head || statRc != 0) throw std::runtime_error("not a Jet file");
    if (std::memcmp(head + 4, "Standard Jet DB", 15) != 0 && std::memcmp(head + 4, "Standard ACE DB", 15) != 0)
        throw std::runtime_error("not a Jet file");
    const long page = head[0x14] == 0 ? 2048 : 4096;
    if (st.st_size < 2 * page || st.st_size % page != 0)
        throw std::runtime_error("the file is not a whole number of pages");
    return static_cast<std::size_t>(st.st_size);
}

constexpr std::size_t kBindSize = 4u << 20;  // 4 MB: a memo that fills it is refused, never cut

// libmdb's handle (with its text converter) and a table's definition, given
// back on every path, a failed open included.
struct HandleClose {
    void operator()(MdbHandle* mdb) const { mdb_close(mdb); }
};
struct TableFree {
    void operator()(MdbTableDef* table) const { mdb_free_tabledef(table); }
};

class JetSource : public StagingSource {
public:
    JetSource(const char* path, std::size_t bytes) : mdb_(mdb_open(path, MDB_NOFLAGS)), bytes_(bytes) {
        CheckNoWarnings();
        if (!mdb_) throw std::runtime_error("libmdb cannot open the file");
        mdb_set_bind_size(mdb_.get(), kBindSize);
        // The catalogue is a table too (its definition on page 2), which
        // libmdb walks by its page map as it reads the catalogue: the map is
        // checked first.
        {
            MdbCatalogEntry objects{};
            objects.mdb = mdb_.get();
            objects.object_type = MDB_TABLE;
            objects.table_pg = 2;
            std::strncpy(objects.object_name, "MSysObjects", MDB_MAX_OBJ_NAME);
            const std::unique_ptr<MdbTableDef, TableFree> catalogue(mdb_read_table(&objects));
            CheckNoWarnings();
            if (!catalogue) throw std::runtime_error("libmdb cannot read the catalogue");
            CheckUsageMap(*catalogue, "MSysObjects");
        }
        // Every kind of object, so that the linked tables are seen too.
        if (!mdb_read_catalog(mdb_.get(), MDB_ANY)) throw std::runtime_error("libmdb cannot read the catalogue");
        CheckNoWarnings();
    }
    ~JetSource() override = default;
    JetSource(const JetSource&) = delete;
    JetSource& operator=(const JetSource&) = delete;

    std::vector<std::string> Tables() override {
        std::vector<std::string> names;
        for (unsigned i = 0; i < mdb_->num_catalog; ++i) {
            auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb_->catalog, i));
            if (entry->object_type != MDB_TABLE || mdb_is_system_table(entry)) continue;
            names.emplace_back(entry->object_name);
        }
        return names;
    }

    // The linked tables, in catalogue order: not staged.
    std::vector<std::string> LinkedTables() const {
        std::vector<std::string> names;
        for (unsigned i = 0; i < mdb_->num_catalog; ++i) {
            auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb_->catalog, i));
            if (entry->object_type == MDB_LINKED_TABLE) names.emplace_back(entry->object_name);
        }
        return names;
    }

    std::vector<StagedColumn> Columns(const std::string& table) override {
        Open(table);
        std::vector<StagedColumn> columns;
        for (unsigned i = 0; i < table_->num_cols; ++i) {
            auto* col = static_cast<MdbColumn*>(g_ptr_array_index(table_->columns, i));
            if (const auto type = JetStagedType(col->col_type)) columns.push_back({col->name, *type});
        }
        return columns;
    }

    void Rows(const std::string& table, const std::function<void(const StagedRow&)>& deliver) override {
        Open(table);
        const unsigned count = table_->num_cols;
        // The bind buffers of this table's columns are allowed for while it is read.
        struct Binds {
            explicit Binds(std::size_t bytes) {
                if (gMemory) gMemory->Set(bytes);
            }
            ~Binds() {
                try {
                    if (gMemory) gMemory->Set(0);
                } catch (const std::exception&) {  // the bound stays higher: nothing to undo
                }
            }
        } binds(static_cast<std::size_t>(count) * kBindSize);
        std::vector<std::vector<char>> bound(count);
        std::vector<int> lengths(count, 0);
        std::vector<MdbColumn*> cols(count);
        for (unsigned i = 0; i < count; ++i) {
            cols[i] = static_cast<MdbColumn*>(g_ptr_array_index(table_->columns, i));
            if (!JetStagedType(cols[i]->col_type)) continue;
            bound[i].assign(kBindSize, '\0');
            if (mdb_bind_column(table_.get(), static_cast<int>(i) + 1, bound[i].data(), &lengths[i]) == -1)
                throw std::runtime_error("libmdb cannot bind a column of " + table);
        }
        mdb_rewind_table(table_.get());  // always succeeds
        std::vector<MdbField> fields(count + 1);
        unsigned rows = 0;
        StagedRow row;
        while (mdb_fetch_row(table_.get())) {
            CheckNoWarnings();
            // The raw fields of the row just read: the numbers and the dates are
            // taken from the stored bytes, since libmdb's formatting of dates is
            // wrong outside the usual years; texts from the bound buffers.
            int start = 0;
            size_t size = 0;
            if (mdb_find_row(mdb_.get(), static_cast<int>(table_->cur_row) - 1, &start, &size) != 0)
                throw std::runtime_error("libmdb cannot find a row of " + table);
            if (mdb_crack_row(table_.get(), start, size, fields.data()) < 0)
                throw std::runtime_error("libmdb cannot read a row of " + table);
            row.clear();
            for (unsigned i = 0; i < count; ++i) {
                const int type = cols[i]->col_type;
                if (!JetStagedType(type)) continue;
                const MdbField& f = fields[i];
                std::string raw;
                if (type == kJetText || type == kJetMemo || type == kJetDecimal) {
                    if (static_cast<std::size_t>(lengths[i]) + 1 >= kBindSize)
                        throw std::runtime_error("a text of " + table + " longer than the staging allows");
                    if (!f.is_null) raw.assign(bound[i].data(), static_cast<std::size_t>(lengths[i]));
                } else if (type != kJetBoolean && !f.is_null) {
                    raw.assign(static_cast<const char*>(f.value), static_cast<std::size_t>(f.siz));
                }
                row.push_back(JetValue(type, raw, f.is_null != 0));
            }
            deliver(row);
            // A damaged page chain can send libmdb round the same rows again:
            // a row beyond the count the table holds ends the reading.
            if (++rows > table_->num_rows) throw std::runtime_error("libmdb read more rows than " + table + " holds");
        }
        CheckNoWarnings();
        if (rows != table_->num_rows) throw std::runtime_error("libmdb read fewer rows than " + table + " holds");
    }

private:
    void Open(const std::string& name) {
        if (table_ && opened_ == name) return;
        table_.reset();
        opened_.clear();
        for (unsigned i = 0; i < mdb_->num_catalog; ++i) {
            auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb_->catalog, i));
            if (entry->object_type == MDB_TABLE && name == entry->object_name) {
                table_.reset(mdb_read_table(entry));
                break;
            }
        }
        CheckNoWarnings();
        if (!table_) throw std::runtime_error("libmdb cannot read the table " + name);
        CheckUsageMap(*table_, name);
        if (!mdb_read_columns(table_.get())) throw std::runtime_error("libmdb cannot read the columns of " + name);
        CheckNoWarnings();
        opened_ = name;
    }

    // The map of the pages that hold a table's rows, which libmdb walks to
    // read them, as it was read from the table's definition: a bitmap (type 0:
    // its first page and the bits of the pages after it) or a list of the
    // pages that hold such bitmaps (type 1). libmdb takes it as it finds it: a
    // definition that points at no map (a row number past the rows of its
    // page) leaves none, a length shorter than the map's head makes libmdb
    // walk far past it, and a bitmap page outside the file is read from
    // nowhere. Such a map is refused before libmdb walks it.
    void CheckUsageMap(const MdbTableDef& table, const std::string& name) const {
        const std::size_t page = static_cast<std::size_t>(mdb_->fmt->pg_size);
        const unsigned char* map = table.usage_map;
        const std::size_t size = table.map_sz;
        const auto damaged = [&name] { return std::runtime_error("the page map of " + name + " is damaged"); };
        if (!map || size < 5 || size > page) throw damaged();
        if (map[0] == 0) return;
        if (map[0] != 1) throw damaged();
        const std::size_t pages = bytes_ / page;
        for (std::size_t at = 1; at + 4 <= size; at += 4) {
            const std::size_t bitmap = static_cast<std::size_t>(map[at]) | static_cast<std::size_t>(map[at + 1]) << 8 |
                                       static_cast<std::size_t>(map[at + 2]) << 16 |
                                       static_cast<std::size_t>(map[at + 3]) << 24;
            if (bitmap >= pages) throw damaged();
        }
    }

    // Declared first, freed last: the table's definition points into the handle.
    std::unique_ptr<MdbHandle, HandleClose> mdb_;
    std::size_t bytes_;  // the file's length
    std::unique_ptr<MdbTableDef, TableFree> table_;
    std::string opened_;
};

}  // namespace

WarningsCatch::WarningsCatch() {
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("pipe");
    for (int fd : fds) {
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
        fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
    sink_ = fdopen(fds[1], "w");
    if (!sink_) {
        close(fds[0]);
        close(fds[1]);
        throw std::runtime_error("fdopen");
    }
    setvbuf(sink_, nullptr, _IONBF, 0);
    // libmdb writes through the C library's stderr, which is put on the pipe;
    // descriptor 2 stays the real standard error, where the sanitizers and the
    // fuzzer write their reports.
    std::fflush(stderr);
    ownStderr_ = stderr;
    stderr = sink_;
    gWarningsRead = read_ = fds[0];
}

WarningsCatch::~WarningsCatch() {
    stderr = ownStderr_;
    std::fclose(sink_);
    close(read_);
    gWarningsRead = -1;
}

std::string WarningsCatch::Text() const {
    char buffer[2048];
    const ssize_t n = read(read_, buffer, sizeof buffer);
    return n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string();
}

void WarningsCatch::Report(const std::string& text) const {
    std::string out = "tarvo-mdbstage: " + text + "\n";
    const std::string warnings = Text();
    if (!warnings.empty()) out += warnings + "\n";
    if (write(STDERR_FILENO, out.data(), out.size()) < 0) return;
}

void WarningsCatch::CopyOnAbort() {
    static const char head[] = "tarvo-mdbstage: aborted\n";
    if (write(STDERR_FILENO, head, sizeof head - 1) < 0) return;
    // Memory taken up to the bound (within 16 MB): the allocation that failed
    // was the helper's last, and GLib aborts when it cannot even report it.
    struct rlimit limit {};
    if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) {
        char statm[64] = {};
        const int fd = open("/proc/self/statm", O_RDONLY);
        const ssize_t got = fd >= 0 ? read(fd, statm, sizeof statm - 1) : -1;
        if (fd >= 0) close(fd);
        std::size_t pages = 0;
        for (ssize_t i = 0; i < got && statm[i] >= '0' && statm[i] <= '9'; ++i)
            pages = pages * 10 + static_cast<std::size_t>(statm[i] - '0');
        const std::size_t mapped = pages * static_cast<std::size_t>(getpagesize());
        if (mapped + (std::size_t{16} << 20) >= limit.rlim_cur) {
            static const char memory[] = "tarvo-mdbstage: out of memory at the helper's memory bound\n";
            if (write(STDERR_FILENO, memory, sizeof memory - 1) < 0) return;
        }
    }
    if (gWarningsRead < 0) return;
    char buffer[2048];
    const ssize_t n = read(gWarningsRead, buffer, sizeof buffer);
    if (n > 0 && write(STDERR_FILENO, buffer, static_cast<std::size_t>(n)) < 0) return;
}

MemoryBound::MemoryBound(std::size_t sourceBytes) : base_(Mapped() + 2 * sourceBytes + kWorking) { Set(0); }

void MemoryBound::Set(std::size_t extra) {
#ifndef TARVO_MDBSTAGE_SANITIZED
    struct rlimit limit {};
    if (getrlimit(RLIMIT_AS, &limit) != 0) throw std::runtime_error("cannot read the memory limit");
    rlim_t wanted = static_cast<rlim_t>(base_ + extra);
    if (limit.rlim_max != RLIM_INFINITY && wanted > limit.rlim_max) wanted = limit.rlim_max;
    limit.rlim_cur = wanted;
    if (setrlimit(RLIMIT_AS, &limit) != 0) throw std::runtime_error("cannot bound the memory");
#else
    (void)extra;
#endif
}

std::size_t MemoryBound::Mapped() {
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    if (!(statm >> pages)) throw std::runtime_error("cannot read the memory in use");
    return pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

std::vector<std::string> StageJetFile(const char* source, const char* staged, bool bounded) {
    const std::size_t bytes = CheckJetFile(source);
    std::optional<MemoryBound> memory;
    if (bounded) memory.emplace(bytes);
    struct Bound {
        explicit Bound(MemoryBound* m) { gMemory = m; }
        ~Bound() { gMemory = nullptr; }
    } bound(memory ? &*memory : nullptr);
    JetSource jet(source, bytes);
    StageInto(jet, staged);
    CheckNoWarnings();
    return jet.LinkedTables();
}

}  // namespace mdbstage
