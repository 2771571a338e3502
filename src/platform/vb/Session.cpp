#include "platform/vb/Session.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryFile>

#include "platform/vb/Errors.h"
#include "platform/vb/FileSystem.h"
#include "platform/vb/TextFile.h"

#ifdef Q_OS_UNIX
#include <pwd.h>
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

bool SingleInstanceLock::TryLock() { return lock_->isLocked() || lock_->tryLock(0); }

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
    if (!FileExists(p)) Raise(kErrFileNotFound);
    const DocumentOpener opener = Opener();
    if (!opener || !opener(p)) Raise(kErrInvalidCall, QStringLiteral("无法打开文件 %1").arg(p));
}

}  // namespace vb
