// tarvo-mdbstage SOURCE STAGED: copies every local table of the Jet database
// SOURCE (Jet 3, Jet 4 or ACE) into the new SQLite file STAGED, read-only
// through libmdb. The program runs it as a separate process, so that a file that
// makes libmdb loop, crash or warn never touches the program itself.
//
// Exit status 0: every table staged; standard output then names the linked
// tables (links to tables of other databases), one a line in UTF-8: they are
// not followed, since their database need not exist here and reading it would
// leave the chosen file. Any other status: the file cannot be read;
// the reason is on standard error (at most a few lines). The helper fails at the
// first libmdb call that fails and whenever libmdb has written anything to
// standard error, since libmdb reports many read failures only there and carries
// on with fewer rows.

// glib.h first: mdbtools.h includes it inside its own extern "C" block, which
// breaks glib's C++ templates.
#include <glib.h>
#include <mdbtools.h>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/dao/JetValues.h"
#include "platform/dao/StagingSource.h"

namespace {

using namespace dao::staging;

// libmdb's standard error goes into a pipe that nobody reads during the run:
// anything in it is a failure. The write end does not block, so a flood of
// warnings neither stops the helper nor fills a disk.
int gWarningsRead = -1;
int gOwnStderr = 2;

void CatchWarnings() {
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("pipe");
    fcntl(fds[1], F_SETFL, fcntl(fds[1], F_GETFL) | O_NONBLOCK);
    gOwnStderr = dup(2);
    dup2(fds[1], 2);
    close(fds[1]);
    gWarningsRead = fds[0];
}

void CheckNoWarnings() {
    int pending = 0;
    if (ioctl(gWarningsRead, FIONREAD, &pending) != 0 || pending > 0) throw std::runtime_error("libmdb reported an error");
}

void Report(const std::string& text) {
    std::string out = "tarvo-mdbstage: " + text + "\n";
    if (gWarningsRead >= 0) {
        fcntl(gWarningsRead, F_SETFL, fcntl(gWarningsRead, F_GETFL) | O_NONBLOCK);
        char buffer[2048];
        const ssize_t n = read(gWarningsRead, buffer, sizeof buffer);
        if (n > 0) out += std::string(buffer, static_cast<std::size_t>(n)) + "\n";
    }
    if (write(gOwnStderr, out.data(), out.size()) < 0) return;
}

// The header and the length: a Jet 3 file is made of 2,048-byte pages, Jet 4
// and ACE files of 4,096-byte pages; a file cut short of a whole page is refused
// before libmdb sees it.
void CheckJetFile(const char* path) {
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
    if (st.st_size < 2 * page || st.st_size % page != 0) throw std::runtime_error("the file is not a whole number of pages");
}

constexpr std::size_t kBindSize = 4u << 20;  // 4 MB: a memo that fills it is refused, never cut

class JetSource : public StagingSource {
public:
    explicit JetSource(const char* path) {
        mdb_ = mdb_open(path, MDB_NOFLAGS);
        CheckNoWarnings();
        if (!mdb_) throw std::runtime_error("libmdb cannot open the file");
        mdb_set_bind_size(mdb_, kBindSize);
        // Every kind of object, so that the linked tables are seen too.
        if (!mdb_read_catalog(mdb_, MDB_ANY)) throw std::runtime_error("libmdb cannot read the catalogue");
        CheckNoWarnings();
    }
    ~JetSource() override {
        if (mdb_) mdb_close(mdb_);
    }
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

    void Rows(const std::string& table, const std::function<void(const StagedRow&)>& emit) override {
        Open(table);
        const unsigned count = table_->num_cols;
        std::vector<std::vector<char>> bound(count);
        std::vector<int> lengths(count, 0);
        std::vector<MdbColumn*> cols(count);
        for (unsigned i = 0; i < count; ++i) {
            cols[i] = static_cast<MdbColumn*>(g_ptr_array_index(table_->columns, i));
            if (!JetStagedType(cols[i]->col_type)) continue;
            bound[i].assign(kBindSize, '\0');
            if (mdb_bind_column(table_, static_cast<int>(i) + 1, bound[i].data(), &lengths[i]) == -1)
                throw std::runtime_error("libmdb cannot bind a column of " + table);
        }
        mdb_rewind_table(table_);  // always succeeds
        std::vector<MdbField> fields(count + 1);
        unsigned rows = 0;
        StagedRow row;
        while (mdb_fetch_row(table_)) {
            CheckNoWarnings();
            // The raw fields of the row just read: the numbers and the dates are
            // taken from the stored bytes, since libmdb's formatting of dates is
            // wrong outside the usual years; texts from the bound buffers.
            int start = 0;
            size_t size = 0;
            if (mdb_find_row(mdb_, static_cast<int>(table_->cur_row) - 1, &start, &size) != 0)
                throw std::runtime_error("libmdb cannot find a row of " + table);
            if (mdb_crack_row(table_, start, size, fields.data()) < 0)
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
            emit(row);
            ++rows;
        }
        CheckNoWarnings();
        if (rows != table_->num_rows) throw std::runtime_error("libmdb read fewer rows than " + table + " holds");
    }

private:
    void Open(const std::string& name) {
        if (table_ && opened_ == name) return;
        if (table_) mdb_free_tabledef(table_);
        table_ = nullptr;
        for (unsigned i = 0; i < mdb_->num_catalog; ++i) {
            auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb_->catalog, i));
            if (entry->object_type == MDB_TABLE && name == entry->object_name) {
                table_ = mdb_read_table(entry);
                break;
            }
        }
        CheckNoWarnings();
        if (!table_) throw std::runtime_error("libmdb cannot read the table " + name);
        if (!mdb_read_columns(table_)) throw std::runtime_error("libmdb cannot read the columns of " + name);
        CheckNoWarnings();
        opened_ = name;
    }

    MdbHandle* mdb_ = nullptr;
    MdbTableDef* table_ = nullptr;
    std::string opened_;
};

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
    try {
        CatchWarnings();
        CheckJetFile(argv[1]);
        JetSource source(argv[1]);
        StageInto(source, argv[2]);
        CheckNoWarnings();
        std::string linked;
        for (const std::string& name : source.LinkedTables()) linked += name + "\n";
        if (!linked.empty() && std::fwrite(linked.data(), 1, linked.size(), stdout) != linked.size())
            throw std::runtime_error("cannot write the linked tables");
        if (std::fflush(stdout) != 0) throw std::runtime_error("cannot write the linked tables");
    } catch (const std::exception& e) {
        Report(e.what());
        return 1;
    }
    return 0;
}
