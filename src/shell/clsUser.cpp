#include "shell/clsUser.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>

#include "database/SystemDatabase.h"
#include "database/clsDB_Tarvo.h"
#include "platform/dao/Dao.h"
#include "platform/dao/SqlText.h"
#include "platform/vb/MsgBox.h"
#include "shell/basMain.h"

namespace {

clsUser::InputDialog& Dialog() {
    static clsUser::InputDialog dialog;
    return dialog;
}

// The stored form of a password: "pbkdf2-sha256$" & iterations & "$" & salt
// & "$" & key, salt and key in hex; the key is PBKDF2-HMAC-SHA256 of the
// password's UTF-8 bytes, 32 bytes long. Rows of older versions hold
// "sha256$" & salt & "$" & SHA-256 of salt & password, or the password as typed.
const QString kKeyTag = QStringLiteral("pbkdf2-sha256");
constexpr int kIterations = 100000;
const QString kOldHashTag = QStringLiteral("sha256");

QString HashOf(const QString& salt, const QString& password) {
    return QString::fromLatin1(
        QCryptographicHash::hash((salt + password).toUtf8(), QCryptographicHash::Sha256).toHex());
}

// PBKDF2 with HMAC-SHA256, one block of 32 bytes: U1 = HMAC(password, salt &
// the block number 1 in four bytes), Uj = HMAC(password, Uj-1), the key is
// U1 xor U2 ... xor Un for n iterations.
QByteArray DerivedKey(const QByteArray& password, const QByteArray& salt, int iterations) {
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, password);
    mac.addData(salt);
    mac.addData(QByteArray("\0\0\0\1", 4));
    QByteArray u = mac.result();
    QByteArray key = u;
    for (int i = 1; i < iterations; ++i) {
        mac.reset();
        mac.addData(u);
        u = mac.result();
        for (qsizetype k = 0; k < key.size(); ++k) key[k] = static_cast<char>(key[k] ^ u[k]);
    }
    return key;
}

QString KeyText(const QString& password, const QByteArray& salt, int iterations) {
    return QString::fromLatin1(DerivedKey(password.toUtf8(), salt, iterations).toHex());
}

// True when the stored form is the current one (no rehash at login).
bool IsCurrentForm(const QString& stored) {
    const QStringList parts = stored.split(QLatin1Char('$'));
    return parts.size() == 4 && parts[0] == kKeyTag && parts[1].toInt() >= kIterations;
}

}  // namespace

clsUser::InputDialog clsUser::SetInputDialog(InputDialog dialog) {
    InputDialog previous = std::move(Dialog());
    Dialog() = std::move(dialog);
    return previous;
}

clsUser::clsUser() {
    if (!basMain::gclsDB_Tarvo) basMain::gclsDB_Tarvo = std::make_shared<clsDB_Tarvo>();
    // A program folder without its system database gets a new one with the
    // shipped rows (the user ADMIN among them).
    const QString path = SystemDatabase::EnsureExists(basMain::strAppPath);
    basMain::gclsDB_Tarvo->setDbPath(path);
    tblUser = basMain::gclsDB_Tarvo->Table_Get(QStringLiteral("User"));
    if (!tblUser) throw dao::DbError(dao::errObjectNotFound, QStringLiteral("User"));
}

clsUser::~clsUser() {
    if (tblUser && tblUser->IsOpen()) tblUser->Close();
}

QString clsUser::Password_Hash(const QString& password) {
    if (password.isEmpty()) return QString();
    QByteArray salt(16, '\0');
    QRandomGenerator::system()->generate(salt.begin(), salt.end());
    return kKeyTag + QLatin1Char('$') + QString::number(kIterations) + QLatin1Char('$') +
           QString::fromLatin1(salt.toHex()) + QLatin1Char('$') + KeyText(password, salt, kIterations);
}

bool clsUser::Password_Matches(const QString& stored, const QString& typed) {
    const QStringList parts = stored.split(QLatin1Char('$'));
    if (parts.size() == 4 && parts[0] == kKeyTag) {
        bool ok = false;
        const int iterations = parts[1].toInt(&ok);
        if (!ok || iterations < 1) return false;
        return KeyText(typed, QByteArray::fromHex(parts[2].toLatin1()), iterations) == parts[3];
    }
    if (parts.size() == 3 && parts[0] == kOldHashTag) return HashOf(parts[1], typed) == parts[2];
    return stored == typed;
}

// Seek on the key; text keys compare without regard to case ("admin" finds "ADMIN").
bool clsUser::Seek(const QString& strName) {
    tblUser->Seek(QStringLiteral("="), {strName});
    return !tblUser->NoMatch();
}

bool clsUser::IsExist(const QString& strName) { return Seek(strName); }

void clsUser::UserOK(const QString& strName, const QString& strPws) {
    OK = false;
    if (!Seek(strName)) {
        vb::MsgBox(QStringLiteral("非法用户名！如您首次登录，请使用管理员用户：ADMIN"), vb::vbOKOnly,
                   QStringLiteral("登录"));
        return;
    }
    UserName = strName.toUpper();
    const platform::Variant stored = tblUser->Fields(QStringLiteral("PassWord")).Value();
    const bool noPassword = stored.IsMissing() || stored.ToString().isEmpty();
    if (!noPassword && !Password_Matches(stored.ToString(), strPws)) {
        vb::MsgBox(QStringLiteral("密码错误，再试一次！"), vb::vbOKOnly, QStringLiteral("登录"));
        return;
    }
    OK = true;
    // A row of an older version is stored again in the current form.
    if (!noPassword && !IsCurrentForm(stored.ToString())) {
        tblUser->Edit();
        tblUser->Fields(QStringLiteral("PassWord")) = platform::Variant(Password_Hash(strPws));
        tblUser->Update();
    }
    if (noPassword)
        vb::MsgBox(QStringLiteral("密码未设置，请在工具菜单设置密码，以确保数据安全！"), vb::vbOKOnly,
                   QStringLiteral("警告"));
}

void clsUser::AddUser() {
    if (!Dialog()) return;
    const InputAnswer answer = Dialog()({QStringLiteral("添加用户"), QString(), true});
    if (answer.Cancel) return;
    tblUser->AddNew();
    tblUser->Fields(QStringLiteral("UserName")) = platform::Variant(answer.name.toUpper());
    tblUser->Fields(QStringLiteral("PassWord")) = platform::Variant(Password_Hash(answer.password));
    tblUser->Update();
}

void clsUser::NewPsw(const QString& strName) {
    if (!Dialog()) return;
    const InputAnswer answer = Dialog()({QStringLiteral("密码更改"), strName, false});
    if (answer.Cancel) return;
    if (!Seek(strName)) return;
    tblUser->Edit();
    tblUser->Fields(QStringLiteral("PassWord")) = platform::Variant(Password_Hash(answer.password));
    tblUser->Update();
}

void clsUser::DelUser(const QString& strName) {
    if (strName == QLatin1String("ADMIN")) {
        vb::MsgBox(QStringLiteral("您不能删除系统管理员用户！"), vb::vbOKOnly, QStringLiteral("删除失败"));
        return;
    }
    const auto projects = basMain::gclsDB_Tarvo->Database()->OpenRecordset(
        QStringLiteral("SELECT UserName FROM Project WHERE UserName = ") + dao::Quote(strName), dao::dbOpenSnapshot);
    if (!projects->IsEOF()) {
        vb::MsgBox(QStringLiteral("删除用户前必须先删除用户在系统中的建设项目！"), vb::vbOKOnly,
                   QStringLiteral("删除失败"));
        return;
    }
    if (Seek(strName)) tblUser->Delete();
}
