#include "platform/vb/Session.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryFile>

#include "platform/vb/Errors.h"
#include "platform/vb/FileSystem.h"
#include "platform/vb/TextFile.h"

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace vb {

QString UserLogonName() {
#ifdef Q_OS_UNIX
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_name && *pw->pw_name)
        return QString::fromLocal8Bit(pw->pw_name);
#endif
    for (const char* name : {"USER", "LOGNAME", "USERNAME"}) {
        const QString value = qEnvironmentVariable(name);
        if (!value.isEmpty()) return value;
    }
    return QString();
}

bool IsProposableLogonName(const QString& name) {
    QByteArray bytes;
    return !name.isEmpty() && EncodeGbk(name, &bytes) && bytes.size() <= 8;
}

QString ProposedLogonName() {
    const QString name = UserLogonName();
    return IsProposableLogonName(name) ? name : QString();
}

SingleInstanceLock::SingleInstanceLock(const QString& lockFilePath) : lock_(std::make_unique<QLockFile>(lockFilePath)) {
    // Staleness is judged by the holder's process only, never by the lock's age:
    // a long-running instance keeps its lock.
    lock_->setStaleLockTime(0);
}

SingleInstanceLock::~SingleInstanceLock() = default;

namespace {

// Removes a lock file that holds no lock record (empty, or written over with
// anything else) and that no process holds: a run that holds its lock keeps
// the file locked (flock) for its whole life, whatever the file holds. The
// record is read again under the lock taken, so that a start making its lock
// at this moment keeps it.
bool RemoveUnheldLockWithoutRecord(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    const auto hasRecord = [&] {
        qint64 pid = 0;
        QString host, app;
        return QLockFile(path).getLockInfo(&pid, &host, &app);
    };
    if (hasRecord()) return false;  // a record: its process tells whether it runs
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool removed = ::flock(fd, LOCK_EX | LOCK_NB) == 0 && !hasRecord() && ::unlink(name.constData()) == 0;
    ::close(fd);
    return removed;
}

}  // namespace

bool SingleInstanceLock::TryLock() {
    if (lock_->isLocked() || lock_->tryLock(0)) return true;
    // A lock file left without a record by a run killed while it made it, or
    // written over, is no other instance when nobody holds it.
    if (lock_->error() == QLockFile::LockFailedError && RemoveUnheldLockWithoutRecord(lock_->fileName()))
        return lock_->tryLock(0);
    return false;
}

bool SingleInstanceLock::HeldByAnother() const { return lock_->error() == QLockFile::LockFailedError; }

QString SingleInstanceLock::WhyNotMade() const {
    const QString folder = QFileInfo(lock_->fileName()).absolutePath();
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral("TARVO.XXXXXX")));
    if (!probe.open()) return folder + QStringLiteral(": ") + probe.errorString();
    return lock_->fileName() + QStringLiteral(": the lock file could not be made");
}

bool SingleInstanceLock::IsLocked() const { return lock_->isLocked(); }

void SingleInstanceLock::Unlock() { lock_->unlock(); }

QString SingleInstanceLock::Path() const { return lock_->fileName(); }

QString SingleInstanceLock::PathFor(const QString& programFolder) {
    return QDir(programFolder).filePath(QStringLiteral("TARVO.lock"));
}

namespace {

DocumentOpener& Opener() {
    static DocumentOpener opener;
    return opener;
}

}  // namespace

DocumentOpener SetDocumentOpener(DocumentOpener opener) {
    DocumentOpener previous = std::move(Opener());
    Opener() = std::move(opener);
    return previous;
}

void OpenDocument(const QString& path) {
    const QString p = NativePath(path);
    // A folder opens as a file does (the folder of the printed PDF files).
    if (!FileExists(p) && !QFileInfo(p).isDir()) Raise(kErrFileNotFound);
    const DocumentOpener opener = Opener();
    if (!opener || !opener(p)) Raise(kErrInvalidCall, QStringLiteral("无法打开文件 %1").arg(p));
}

}  // namespace vb
