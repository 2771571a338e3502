// Fuzzed entry "text_import": the whole text project import. Each input is
// split at its first two NUL bytes into the header file, the part-1 file and
// the parts-2/3 file of one exported cost file (missing parts are empty); the
// data files are written under the number that the header's line 2 names when
// that is a file name. The import runs as the command runs it
// (clsProjInput_XJTU::Project_AddNew) against a fresh copy of a prepared
// program folder (system database, library templates and the shipped
// libraries) written from an image kept in memory, message boxes answered OK,
// no window. After each input: no exception escaped, the import flags are
// down, no hourglass and no transaction is left, and the system database
// opens and passes its integrity and foreign-key checks. A violation aborts
// with the input's bytes printed.

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "database/ProgramState.h"
#include "database/SystemDatabase.h"
#include "database/basPublic_Codes.h"
#include "database/clsDB_Tarvo.h"
#include "import/clsProjInput_XJTU.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/vb/App.h"
#include "platform/vb/MsgBox.h"
#include "platform/vb/TextFile.h"
#include "project/clsProject.h"

namespace {

[[noreturn]] void XjtuFail(const QByteArray& input, const QString& what) {
    std::fprintf(stderr, "text_import: %s\ninput (%d bytes): %s\n", qPrintable(what), static_cast<int>(input.size()),
                 input.toHex(' ').constData());
    std::abort();
}

// The prepared program folder as an image in memory: relative path → bytes.
struct XjtuSetup {
    XjtuSetup() {
        static int argc = 1;
        static char name[] = "text_import";
        static char* argv[] = {name, nullptr};
        if (!QCoreApplication::instance()) app = std::make_unique<QCoreApplication>(argc, argv);
        QTemporaryDir made;
        const QString data = made.filePath(QStringLiteral("data/system"));
        QDir().mkpath(data);
        QDir().mkpath(made.filePath(QStringLiteral("data/library")));
        const QDir source(QStringLiteral(TARVO_SOURCE_DIR "/data"));
        for (const QString& sub : {QStringLiteral("system"), QStringLiteral("library")}) {
            const QDir from(source.filePath(sub));
            for (const QString& f : from.entryList(QDir::Files)) {
                if (f.startsWith(QStringLiteral("60_"))) continue;  // no sample project
                QFile::copy(from.filePath(f), made.filePath(QStringLiteral("data/") + sub + QLatin1Char('/') + f));
            }
        }
        SystemDatabase::EnsureExists(made.path());
        QDirIterator it(made.path(), QDir::Files, QDirIterator::Subdirectories);
        const QDir root(made.path());
        while (it.hasNext()) {
            const QString path = it.next();
            const QString rel = root.relativeFilePath(path);
            if (rel.startsWith(QStringLiteral("data/"))) continue;
            QFile f(path);
            if (f.open(QIODevice::ReadOnly)) image.insert(rel, f.readAll());
        }
    }
    std::unique_ptr<QCoreApplication> app;
    QMap<QString, QByteArray> image;
};

// Writes the image into an empty folder.
bool XjtuWriteImage(const QMap<QString, QByteArray>& image, const QString& folder) {
    for (auto it = image.cbegin(); it != image.cend(); ++it) {
        const QString path = folder + QLatin1Char('/') + it.key();
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(it.value()) != it.value().size()) return false;
    }
    return true;
}

bool XjtuWrite(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// "" when the database at path opens and passes its checks.
QString XjtuDatabaseClean(const QString& path) {
    try {
        clsDB_Tarvo db;
        db.setDbPath(path);
        auto rs = db.Database()->OpenRecordset(QStringLiteral("PRAGMA integrity_check"), dao::dbOpenSnapshot);
        const QString integrity = rs->Fields(0).Value().ToString();
        rs.reset();
        if (integrity != QStringLiteral("ok")) return QStringLiteral("integrity: ") + integrity;
        auto fk = db.Database()->OpenRecordset(QStringLiteral("PRAGMA foreign_key_check"), dao::dbOpenSnapshot);
        const bool orphans = !fk->IsEOF();
        fk.reset();
        db.Database()->Close();
        if (orphans) return QStringLiteral("rows without their parent row");
    } catch (const std::exception& e) {
        return QStringLiteral("does not open: ") + QString::fromUtf8(e.what());
    }
    return QString();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static XjtuSetup setup;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QList<QByteArray> parts = bytes.split('\0');
    while (parts.size() < 3) parts << QByteArray();
    const QByteArray header = parts[0];
    const QByteArray partA = parts[1];
    QByteArray partB = parts[2];
    for (int i = 3; i < parts.size(); ++i) partB += '\0' + parts[i];

    QTemporaryDir folder;
    if (!XjtuWriteImage(setup.image, folder.path())) XjtuFail(bytes, QStringLiteral("no program folder"));
    const QString input = folder.filePath(QStringLiteral("input"));
    QDir().mkpath(input);
    if (!XjtuWrite(input + QStringLiteral("/LH0-F"), header)) XjtuFail(bytes, QStringLiteral("no header file"));
    const QStringList lines = clsProjInput_XJTU::Text_Lines(vb::DecodeText(header));
    const QString fileNo = lines.size() >= 2 ? lines.at(1) : QString();
    if (basPublic::File_NameValid(QStringLiteral("LHA-") + fileNo, QString())) {
        XjtuWrite(input + QStringLiteral("/LHA-") + fileNo, partA);
        XjtuWrite(input + QStringLiteral("/LHB-") + fileNo, partB);
    }

    const QString dbPath = folder.filePath(SystemDatabase::FileName());
    auto tarvo = std::make_shared<clsDB_Tarvo>();
    tarvo->setDbPath(dbPath);
    tarvo->LoggedInUserName = [] { return QStringLiteral("ADMIN"); };
    clsProject::Install(*tarvo);
    basMain::gclsDB_Tarvo = tarvo;
    basMain::strAppPath = folder.path() + QLatin1Char('/');
    vb::SetMsgBoxResponder([](const vb::MsgBoxRequest&) { return vb::vbOK; });

    QString problem;
    try {
        clsProjInput_XJTU importer;
        importer.Project_AddNew(input + QStringLiteral("/LH0-F"));
    } catch (const std::exception& e) {
        problem = QStringLiteral("an exception escaped the import: ") + QString::fromUtf8(e.what());
    } catch (...) {
        problem = QStringLiteral("an exception escaped the import");
    }
    if (problem.isEmpty() && (basMain::blnImporting || basMain::blnNewXX)) problem = QStringLiteral("a flag left up");
    if (problem.isEmpty() && vb::HourglassDepth() != 0) problem = QStringLiteral("the hourglass left up");
    if (problem.isEmpty() && tarvo->Database()->TransactionDepth() != 0) problem = QStringLiteral("a transaction left open");
    vb::SetMsgBoxResponder({});
    basMain::gclsProject.reset();
    basMain::gclsDB_Tarvo.reset();
    tarvo->Database()->Close();
    tarvo.reset();
    if (problem.isEmpty()) problem = XjtuDatabaseClean(dbPath);
    if (!problem.isEmpty()) XjtuFail(bytes, problem);
    return 0;
}
