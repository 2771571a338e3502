// Fuzzed entry "bill_text": the bill text reader and the import of a bill.
// Each input is the bytes of a bill file. The line reader reads it into the
// empty bill of a file (a pure function); then the import (bill::ListInput)
// reads it from a file into that empty bill of a fresh copy of a tiny prepared
// system database, message boxes answered with their default, no window.
// BillTextCheck.h says what every input must end with; a violation, and an
// exception that escapes the command, abort with the input's bytes printed.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "BillTextCheck.h"
#include "bill/BillText.h"
#include "database/Kinds.h"
#include "database/ProgramState.h"
#include "database/SystemDatabase.h"
#include "database/SystemRows.h"
#include "database/clsDB_Tarvo.h"
#include "itemlist/ItemListRows.h"
#include "platform/dao/Database.h"
#include "platform/vb/App.h"
#include "platform/vb/CommonDialog.h"
#include "platform/vb/MsgBox.h"
#include "project/clsFiles_XX.h"
#include "project/clsProject.h"

namespace {

constexpr std::int32_t kFID = 200;
const char* const kCodes[] = {"1", "11", "12", "15", "15.1", "15.1.1", "18", "20"};

[[noreturn]] void Fail(const QByteArray& input, const QString& what) {
    std::fprintf(stderr, "bill_text: %s\ninput (%d bytes): %s\n", qPrintable(what), static_cast<int>(input.size()),
                 input.toHex(' ').constData());
    std::abort();
}

// The process's surroundings, made once: an application object, a folder, and
// a system database holding one budget project with one route bid-section file
// whose items are the top-level rows and the day work 15.1, 15.1.1.
struct Setup {
    Setup() {
        static int argc = 1;
        static char name[] = "bill_text";
        static char* argv[] = {name, nullptr};
        if (!QCoreApplication::instance()) app = std::make_unique<QCoreApplication>(argc, argv);
        const QString rows = dir.filePath(QStringLiteral("rows"));
        QDir().mkpath(rows);
        const QString source = SystemRows::DataFolder(QStringLiteral(TARVO_SOURCE_DIR));
        QFile::copy(QDir(source).filePath(QStringLiteral("10_registry.sql")), rows + QStringLiteral("/10_registry.sql"));
        base = dir.filePath(QStringLiteral("base.MDB"));
        work = dir.filePath(QStringLiteral("TARVO.MDB"));
        input = dir.filePath(QStringLiteral("bill.csv"));
        SystemDatabase::Create(base, rows);
        auto db = dao::Database::OpenDatabase(base, clsDB_Tarvo::SystemPassword());
        db->Execute(QStringLiteral("INSERT INTO Project (PID, PType, Name, UserName) VALUES (1, 0, 'p', 'ADMIN')"));
        db->Execute(QStringLiteral("INSERT INTO FileName (FID, FType, Name, UserName) VALUES (%1, 12, 'b', 'ADMIN')")
                        .arg(kFID));
        db->Execute(QStringLiteral("INSERT INTO Proj_File (PID, FID, FType, SumFlag) VALUES (1, %1, 12, 0)").arg(kFID));
        for (const char* code : kCodes) {
            const QString wbs = QString::fromLatin1(code);
            db->Execute(QStringLiteral("INSERT INTO List (FID, WBS, Parent, Class, intMe, strMe, Name) VALUES (%1, '%2', "
                                       "'%3', %4, %5, '%5', 'n%2')")
                            .arg(kFID)
                            .arg(wbs, basPublic::WBS_Parent(wbs))
                            .arg(basPublic::WBS_Class(wbs))
                            .arg(basPublic::WBS_Me(wbs)));
        }
        db->Close();
        for (const char* code : kCodes) codes.insert(QString::fromLatin1(code));
    }
    std::unique_ptr<QCoreApplication> app;
    QTemporaryDir dir;
    QString base, work, input;
    QSet<QString> codes;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Setup setup;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    bool stops = false;
    int count = 0;
    const QString read = billfuzz::CheckRead(bytes, setup.codes, &stops, &count);
    if (!read.isEmpty()) Fail(bytes, QStringLiteral("reader: ") + read);

    {
        QFile f(setup.input);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) Fail(bytes, QStringLiteral("no input file"));
    }
    dao::Database::CopyDatabaseFile(setup.base, setup.work);
    auto tarvo = std::make_shared<clsDB_Tarvo>();
    tarvo->setDbPath(setup.work);
    basMain::gclsDB_Tarvo = tarvo;
    basMain::strAppPath = setup.dir.path() + QLatin1Char('/');
    basMain::gclsProject = std::make_shared<clsProject>();
    basMain::gclsProject->PID = 1;
    basMain::gclsProject->PType = Kinds::ToInt(PType::YS);
    tarvo->tblProject->Seek(QStringLiteral("="), {1});
    const QString key = basPublic::File_Key(FType::LXB, kFID);
    basMain::gclsProject->mFiles_XX().File_Add(key);
    basMain::gclsProject->mFiles_XX().List_Load(key);
    const QString path = setup.input;
    vb::SetFileChooser([path](const vb::FileDialogRequest&) { return vb::FileDialogAnswer::Choose({path}); });
    QStringList shown;
    vb::SetMsgBoxResponder([&shown](const vb::MsgBoxRequest& r) {
        shown << r.prompt;
        return r.DefaultAnswer();
    });

    QString imported;
    {
        itemlist::ItemListRows rows;
        const billfuzz::Rows before = billfuzz::Dump(*tarvo->Database(), kFID);
        try {
            bill::ListInput(rows);
        } catch (const std::exception& e) {
            Fail(bytes, QStringLiteral("an exception escaped the import: ") + QString::fromUtf8(e.what()));
        } catch (...) {
            Fail(bytes, QStringLiteral("an exception escaped the import"));
        }
        imported = billfuzz::CheckImport(*tarvo->Database(), kFID, before, shown, stops, count);
        if (tarvo->Database()->TransactionDepth() != 0) imported = QStringLiteral("a transaction left open");
    }
    vb::SetMsgBoxResponder({});
    vb::SetFileChooser({});
    basMain::gclsProject.reset();
    basMain::gclsDB_Tarvo.reset();
    tarvo->Database()->Close();
    tarvo.reset();
    if (!imported.isEmpty()) Fail(bytes, QStringLiteral("import: ") + imported);
    return 0;
}
