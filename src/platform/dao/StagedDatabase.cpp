#include "platform/dao/StagedDatabase.h"

#include <sqlite3.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>
#include <cerrno>
#include <cstring>
#include <stdexcept>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "platform/dao/Database.h"
#include "platform/dao/DbError.h"
#include "platform/dao/StagingSource.h"

namespace dao {

namespace {

QString& HelperPathOverride() {
    static QString path;
    return path;
}

int gStagingBaseMs = 30000;
int gStagingPerMegabyteMs = 10000;

SourceFormat FormatOfHeader(const QByteArray& head) {
    if (head.size() >= 19 && (head.mid(4, 15) == "Standard Jet DB" || head.mid(4, 15) == "Standard ACE DB"))
        return SourceFormat::Jet;
    if (head.startsWith(QByteArrayLiteral("SQLite format 3\0"))) return SourceFormat::Sqlite;
    return SourceFormat::Other;
}

// An SQLite source, opened read-only and immutable (nothing of the file, not
// even a lock or a journal, is written). Tables in creation order, the engine's
// own tables and the database layer's dao_ tables left out; a column's staged
// type follows its declared type as SQLite's affinity rules read it.
class SqliteStagingSource : public staging::StagingSource {
public:
    explicit SqliteStagingSource(const QString& path) {
        const QByteArray uri = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toEncoded() + "?immutable=1";
        if (sqlite3_open_v2(uri.constData(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) != SQLITE_OK)
            Fail();
    }
    ~SqliteStagingSource() override { sqlite3_close_v2(db_); }
    SqliteStagingSource(const SqliteStagingSource&) = delete;
    SqliteStagingSource& operator=(const SqliteStagingSource&) = delete;

    std::vector<std::string> Tables() override {
        std::vector<std::string> names;
        Each("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
             "AND name NOT LIKE 'dao\\_%' ESCAPE '\\' ORDER BY rowid",
             {}, [&](sqlite3_stmt* s) { names.emplace_back(Text(s, 0)); });
        return names;
    }

    std::vector<staging::StagedColumn> Columns(const std::string& table) override {
        std::vector<staging::StagedColumn> columns;
        Each("SELECT name, upper(type) FROM pragma_table_info(?1) ORDER BY cid", table, [&](sqlite3_stmt* s) {
            const QString declared = QString::fromStdString(Text(s, 1));
            staging::StagedType type = staging::StagedType::Real;
            if (declared.contains(QLatin1String("INT")) || declared.contains(QLatin1String("BOOL")) ||
                declared.contains(QLatin1String("BIT")))
                type = staging::StagedType::Integer;
            else if (declared.contains(QLatin1String("CHAR")) || declared.contains(QLatin1String("CLOB")) ||
                     declared.contains(QLatin1String("TEXT")) || declared.contains(QLatin1String("MEMO")) ||
                     declared.isEmpty())
                type = staging::StagedType::Text;
            else if (declared.contains(QLatin1String("DATE")) || declared.contains(QLatin1String("TIME")))
                type = staging::StagedType::Date;
            columns.push_back({Text(s, 0), type});
        });
        return columns;
    }

    void Rows(const std::string& table, const std::function<void(const staging::StagedRow&)>& row) override {
        std::string quoted = "\"";
        for (char c : table) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
        quoted += "\"";
        staging::StagedRow values;
        Each("SELECT * FROM " + quoted + " ORDER BY rowid", {}, [&](sqlite3_stmt* s) {
            values.clear();
            const int n = sqlite3_column_count(s);
            for (int i = 0; i < n; ++i) {
                switch (sqlite3_column_type(s, i)) {
                    case SQLITE_NULL: values.emplace_back(); break;
                    case SQLITE_INTEGER: values.push_back(staging::StagedValue::OfInteger(sqlite3_column_int64(s, i))); break;
                    case SQLITE_FLOAT: values.push_back(staging::StagedValue::OfReal(sqlite3_column_double(s, i))); break;
                    default: values.push_back(staging::StagedValue::OfText(Text(s, i))); break;
                }
            }
            row(values);
        });
    }

private:
    static std::string Text(sqlite3_stmt* s, int i) {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
        return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(s, i))) : std::string();
    }
    void Each(const std::string& sql, const std::string& bind, const std::function<void(sqlite3_stmt*)>& f) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) Fail();
        if (!bind.empty()) sqlite3_bind_text(s, 1, bind.data(), static_cast<int>(bind.size()), SQLITE_TRANSIENT);
        int rc = 0;
        try {
            while ((rc = sqlite3_step(s)) == SQLITE_ROW) f(s);
        } catch (...) {
            sqlite3_finalize(s);
            throw;
        }
        sqlite3_finalize(s);
        if (rc != SQLITE_DONE) Fail();
    }
    [[noreturn]] void Fail() { throw std::runtime_error(db_ ? sqlite3_errmsg(db_) : "out of memory"); }
    sqlite3* db_ = nullptr;
};

// The helper's exit statuses for a staged file it could not write (mdbstage.cpp).
constexpr int kHelperDiskFull = 3;
constexpr int kHelperWriteError = 4;

// Why the helper ended without a staged copy, for the details of the refusal:
// its standard error, after the end it came to when that is not the file's
// fault alone. An allocation refused at its memory bound (GLib's "failed to
// allocate", the helper's own bad_alloc) ends it with an abort.
QString HelperEnd(bool crashed, const QString& errors) {
    if (errors.contains(QLatin1String("failed to allocate")) || errors.contains(QLatin1String("bad_alloc")) ||
        errors.contains(QLatin1String("out of memory")))
        return QStringLiteral("内存不足：读取该文件所需的内存超出了上限，文件可能已损坏。\n") + errors;
    if (crashed) return QStringLiteral("读取程序异常终止。\n") + errors;
    return errors;
}

// Runs the helper on a Jet file; false when it crashed, failed or outlived its
// time limit (then it is killed and waited for). At most a few kilobytes of its
// standard error are kept in errors, after the end it came to (HelperEnd); the
// linked tables it names on its standard output (one a line) go into linked.
// A staged file it could not write raises the disk's error (3026, or 3051 of
// an error of the system), naming the staged file.
bool RunStagingHelper(const QString& source, const QString& staged, qint64& elapsedMs, QString& errors,
                      QStringList& linked) {
    const qint64 megabytes = QFileInfo(source).size() / (1024 * 1024);
    const int limitMs = static_cast<int>(gStagingBaseMs + gStagingPerMegabyteMs * megabytes);
    QProcess helper;
    helper.setProcessChannelMode(QProcess::SeparateChannels);
    QElapsedTimer timer;
    timer.start();
    helper.start(StagingHelperPath(), {source, staged});
    if (!helper.waitForStarted()) {
        errors = helper.errorString();
        return false;
    }
    const bool finished = helper.waitForFinished(limitMs);
    elapsedMs = timer.elapsed();
    if (!finished) {
        helper.kill();
        helper.waitForFinished(-1);
        errors = QStringLiteral("time limit");
        return false;
    }
    errors = QString::fromUtf8(helper.readAllStandardError().left(4096));
    const bool crashed = helper.exitStatus() != QProcess::NormalExit;
    if (!crashed && helper.exitCode() == kHelperDiskFull) throw DbError(errDiskFull, QDir::toNativeSeparators(staged));
    if (!crashed && helper.exitCode() == kHelperWriteError) throw DbError::InputOutput(staged, errors);
    const bool ok = !crashed && helper.exitCode() == 0;
    if (!ok) errors = HelperEnd(crashed, errors);
    if (ok) {
        for (const QByteArray& line : helper.readAllStandardOutput().split('\n')) {
            if (!line.isEmpty()) linked << QString::fromUtf8(line);
        }
    }
    return ok;
}

}  // namespace

QString StagingHelperPath() {
    if (!HelperPathOverride().isEmpty()) return HelperPathOverride();
    return QCoreApplication::applicationDirPath() + QStringLiteral("/tarvo-mdbstage");
}

void SetStagingHelperPath(const QString& path) { HelperPathOverride() = path; }

void SetStagingTimeLimit(int baseMs, int perMegabyteMs) {
    gStagingBaseMs = baseMs;
    gStagingPerMegabyteMs = perMegabyteMs;
}

SourceFormat FormatOfFile(const QString& path) {
    // The engine has the file open: it is one of its own, and a descriptor
    // opened here would cost the process its locks on it when closed.
    if (IsHeldAsDatabase(path)) return SourceFormat::Sqlite;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return SourceFormat::Other;
    return FormatOfHeader(file.read(32));
}

namespace {

const char kStagingPrefix[] = "tarvo-stage-";
const char kOwnerFile[] = "owner";

// Locks the file "owner" of a staging folder (made when missing) without
// waiting: the open descriptor, or -1 when another open of it holds the lock.
// The lock is flock's, which belongs to this one open of the file and goes
// when it is closed or its process ends however it ends; no other descriptor
// of the file, in this process or another, touches it.
int LockOwnerFile(const QString& folder, bool create) {
    const QByteArray path = QFile::encodeName(folder + QLatin1Char('/') + QLatin1String(kOwnerFile));
    const int fd = ::open(path.constData(), O_RDWR | O_CLOEXEC | (create ? O_CREAT : 0), 0600);
    if (fd < 0) return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

// The lock on the "owner" file of a staging folder, held while the folder lives.
class StagedFile::OwnerMark {
public:
    explicit OwnerMark(int descriptor) : fd(descriptor) {}
    ~OwnerMark() {
        if (fd >= 0) ::close(fd);
    }
    OwnerMark(const OwnerMark&) = delete;
    OwnerMark& operator=(const OwnerMark&) = delete;
    const int fd;
};

int RemoveAbandonedStagedCopies() {
    const QDir temp(QDir::tempPath());
    int removed = 0;
    const QFileInfoList folders =
        temp.entryInfoList({QLatin1String(kStagingPrefix) + QLatin1Char('*')},
                           QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks | QDir::Hidden);
    for (const QFileInfo& folder : folders) {
        const QString path = folder.absoluteFilePath();
        if (QFileInfo::exists(path + QLatin1Char('/') + QLatin1String(kOwnerFile))) {
            const int fd = LockOwnerFile(path, false);
            if (fd < 0) continue;  // its program runs
            // Removed while locked, so that no one takes it up meanwhile.
            if (QDir(path).removeRecursively()) ++removed;
            ::close(fd);
        } else if (folder.lastModified().secsTo(QDateTime::currentDateTime()) > 3600) {
            if (QDir(path).removeRecursively()) ++removed;
        }
    }
    return removed;
}

StagedFile::StagedFile(const QString& sourcePath) {
    // A database this process holds, or a companion of one, is never opened
    // here, under any path that leads to it: closing the descriptor would drop
    // the process's locks on the file.
    if (IsHeldAsDatabase(sourcePath)) throw DbError(errAlreadyOpen, QDir::toNativeSeparators(sourcePath));
    const QFileInfo info(sourcePath);
    if (!info.isFile() || !info.isReadable()) throw DbError(errCannotOpen, QDir::toNativeSeparators(sourcePath));
    const SourceFormat format = FormatOfFile(sourcePath);
    const auto unrecognised = [&](const QString& details) {
        return DbError(errUnrecognizedFormat, QDir::toNativeSeparators(sourcePath), details);
    };
    if (format == SourceFormat::Other) throw unrecognised(QString());

    dir_ = std::make_unique<QTemporaryDir>(QDir::tempPath() + QLatin1Char('/') + QLatin1String(kStagingPrefix) +
                                           QStringLiteral("XXXXXX"));
    if (!dir_->isValid()) throw DbError(errCannotOpen, dir_->path(), dir_->errorString());
    owner_ = std::make_unique<OwnerMark>(LockOwnerFile(dir_->path(), true));
    if (owner_->fd < 0) throw DbError(errCannotOpen, dir_->path(), QString::fromLocal8Bit(std::strerror(errno)));
    stagedPath_ = dir_->filePath(QStringLiteral("staged.db"));
    if (format == SourceFormat::Jet) {
        QString errors;
        if (!RunStagingHelper(sourcePath, stagedPath_, helperMs_, errors, linked_)) throw unrecognised(errors);
    } else {
        try {
            SqliteStagingSource source(sourcePath);
            staging::StageInto(source, QFile::encodeName(stagedPath_).toStdString());
        } catch (const staging::StagingDiskFailure& e) {
            if (e.full) throw DbError(errDiskFull, QDir::toNativeSeparators(stagedPath_));
            throw DbError::InputOutput(stagedPath_, QString::fromStdString(e.what()));
        } catch (const std::runtime_error& e) {
            throw unrecognised(QString::fromStdString(e.what()));
        }
    }
}

StagedFile::~StagedFile() = default;

StagedDatabase::StagedDatabase(const QString& sourcePath) : file_(sourcePath) {
    db_ = Database::OpenDatabase(file_.Path());
}

StagedDatabase::~StagedDatabase() {
    if (db_) db_->Close();
    db_.reset();
}

namespace {
LinkedTablesNotice* gOutermostLinkedTablesNotice = nullptr;
}  // namespace

LinkedTablesNotice::LinkedTablesNotice() : outer_(gOutermostLinkedTablesNotice) {
    if (!outer_) gOutermostLinkedTablesNotice = this;
}

LinkedTablesNotice::~LinkedTablesNotice() {
    if (gOutermostLinkedTablesNotice == this) gOutermostLinkedTablesNotice = nullptr;
}

QString LinkedTablesNotice::Message() const {
    if (names_.isEmpty()) return QString();
    return QStringLiteral("以下链接表未导入：") + names_.join(QStringLiteral("、"));
}

void LinkedTablesNotice::Record(const QStringList& names) {
    LinkedTablesNotice* notice = gOutermostLinkedTablesNotice;
    if (!notice) return;
    for (const QString& name : names)
        if (!notice->names_.contains(name)) notice->names_ << name;
}

}  // namespace dao
