#pragma once

#include <QString>
#include <functional>
#include <memory>

class QLockFile;

// The user's session: the logon name, the single-instance check and opening a
// document with the desktop's program.
namespace vb {

// The logon name of the user running the program (the account's name, else the
// USER / LOGNAME / USERNAME variable).
QString UserLogonName();
// The name the login box proposes: the logon name when it is 1 to 8 bytes long
// in GBK ("zhangsan" yes, "张三四五" yes, "zhangsan1" and "张三四五六" no), else "".
QString ProposedLogonName();
// The rule of that proposal for one name.
bool IsProposableLogonName(const QString& name);

// Holds the lock that keeps a second instance of the program from running on
// one installation: a lock file beside the system database, in the program
// folder, so that every start from that folder meets it, whoever starts it and
// whatever the user's runtime folder. The lock of a run that crashed (its
// process gone) is taken over.
//
//   vb::SingleInstanceLock instance(vb::SingleInstanceLock::PathFor(folder));
//   if (!instance.TryLock()) { vb::MsgBox("软件已装载，不能同时运行软件的多个实例！"); return; }
class SingleInstanceLock {
public:
    explicit SingleInstanceLock(const QString& lockFilePath);
    ~SingleInstanceLock();
    SingleInstanceLock(const SingleInstanceLock&) = delete;
    SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;

    // True when this object now holds the lock (or already held it); false when
    // another running instance holds it.
    bool TryLock();
    // After a TryLock that failed: true when another running instance holds
    // the lock; false when the lock file could not be made (a program folder
    // that cannot be written, a full disk), which is no second start.
    bool HeldByAnother() const;
    // Why the lock file could not be made, as the system tells it.
    QString WhyNotMade() const;
    bool IsLocked() const;
    void Unlock();
    QString Path() const;
    // "TARVO.lock" in the program folder, beside "TARVO.MDB".
    static QString PathFor(const QString& programFolder);

private:
    std::unique_ptr<QLockFile> lock_;
};

// Opens a file, or a folder, with the desktop's program for it (the help
// file TARVO.CHM, the folder of printed PDF files). Error 53 when it is missing; when no program opens it, error 5 with a
// description naming the file. The GUI registers the opener; without one the
// file is not opened and error 5 is raised.
using DocumentOpener = std::function<bool(const QString& path)>;
DocumentOpener SetDocumentOpener(DocumentOpener opener);
void OpenDocument(const QString& path);

}  // namespace vb
