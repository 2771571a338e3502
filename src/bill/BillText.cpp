// Import and export of a bill as text, and the reduction of a bid-section
// file's list to its bill.

#include "bill/BillText.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <exception>

#include "bill/BillRows.h"
#include "bill/BillWindow.h"
#include "bill/ListCSV.h"
#include "costfile/clsFile_XX.h"
#include "database/ProgramState.h"
#include "database/clsDB_Tarvo.h"
#include "platform/Errors.h"
#include "platform/GridCommit.h"
#include "platform/dao/Database.h"
#include "platform/dao/MarkCheck.h"
#include "platform/dao/Recordset.h"
#include "platform/vb/App.h"
#include "platform/vb/CommonDialog.h"
#include "platform/vb/Errors.h"
#include "platform/vb/MsgBox.h"
#include "platform/vb/TextFile.h"

namespace bill {

namespace {

// A stop of the import with its message.
struct Stop {
    QString message;
};

// The folder "清单范本" of the program, created when missing with the
// templates shipped in data/清单范本 (the standard chapters 100 to 700), so
// that the dialogs never start in a folder that is not there.
QString BillFolder() {
    const QString folder = basMain::strAppPath + QStringLiteral("清单范本");
    if (!QDir(folder).exists() && QDir().mkpath(folder)) {
        const QDir shipped(basMain::strAppPath + QStringLiteral("data/清单范本"));
        for (const QString& name : shipped.entryList(QDir::Files))
            QFile::copy(shipped.filePath(name), folder + QLatin1Char('/') + name);
    }
    return folder;
}

// Shows the dialog; false on a cancel (silent) and on another error (shown).
bool Choose(vb::CommonDialog& dialog, bool save) {
    try {
        if (save)
            dialog.ShowSave();
        else
            dialog.ShowOpen();
    } catch (const platform::Error& e) {
        if (e.Number() != vb::kErrCancel) vb::MsgBox(e.Description());
        return false;
    }
    return !dialog.FileName.isEmpty();
}

void Store(dao::Recordset& rsList, std::int32_t lngFID, const ListCSV_Row& row) {
    rsList.AddNew();
    rsList.Fields(QStringLiteral("FID")) = platform::Variant(lngFID);
    rsList.Fields(QStringLiteral("strMe")) = platform::Variant(row.strMe);
    rsList.Fields(QStringLiteral("intMe")) = platform::Variant(row.intMe);
    rsList.Fields(QStringLiteral("Parent")) = platform::Variant(row.Parent);
    rsList.Fields(QStringLiteral("Name")) = platform::Variant(row.Name);
    rsList.Fields(QStringLiteral("Unit")) = platform::Variant(row.Unit);
    if (!row.SLValue1.IsNull()) rsList.Fields(QStringLiteral("SLValue1")) = row.SLValue1;
    rsList.Fields(QStringLiteral("WBS")) = platform::Variant(row.WBS);
    rsList.Update();
    rsList.SetBookmark(rsList.LastModified());
}

// A message of the import about a line of its file: the message, CR LF,
// "文件:" & path, CR LF, "行号:" & line. A message that names its line already
// ("溢出" CR LF "行号:32768") gets the file before that line; line 0 names the
// file alone.
QString Located(const QString& message, const QString& path, int line) {
    const QString lineMark = QStringLiteral("\r\n行号:");
    const QString file = QStringLiteral("\r\n文件:") + path;
    const qsizetype at = message.lastIndexOf(lineMark);
    if (at >= 0) return message.left(at) + file + message.mid(at);
    return message + file + (line > 0 ? lineMark + QString::number(line) : QString());
}

// Puts the rows and the tree back as the database holds them after a stop.
void Reload(BillWindow& window) {
    try {
        window.RecordUpdate();
        window.Grid().Requery();
    } catch (const std::exception&) {
        // ignored: the rows are as they were; the window shows what it can
    }
}

}  // namespace

void ListInput(BillWindow& window) {
    clsFile_XX& file = rows::OpenFile();
    dao::Recordset* rsList = window.rsList();
    QSet<QString> codes;
    {
        auto rs = rsList->Clone();
        rs->FindFirst(QStringLiteral("Parent = '1'"));
        if (!rs->NoMatch()) {
            vb::MsgBox(QStringLiteral("工程量清单中已有项目数据，不能导入清单，除非删除工程量清单中现有项目！"));
            return;
        }
    }
    vb::CommonDialog& dialog = vb::CommonDialog::Shared();
    dialog.CancelError = true;
    dialog.InitDir = BillFolder();
    dialog.Filter = QStringLiteral("逗号分隔文本(*.CSV;*.TXT)|*.CSV;*.TXT");
    if (!Choose(dialog, false)) return;
    const QString path = dialog.FileName;

    vb::HourglassGuard busy;
    dao::Transaction trans(*basMain::gclsDB_Tarvo->Database());
    // The line of the file being stored; every line before a refusal is one
    // row, so the row at index i comes from line i + 1.
    int line = 0;
    try {
        QString text;
        int badLine = 0;
        if (!vb::DecodeImportText(vb::ReadFileBytes(path), &text, &badLine))
            throw Stop{Located(vb::UndecodableText(QStringLiteral("错误:清单文件"), badLine), path, 0)};
        {
            auto rs = rsList->Clone();
            if (!(rs->IsBOF() && rs->IsEOF()))
                for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext())
                    codes.insert(rs->Fields(QStringLiteral("WBS")).Value().ToString());
        }
        const ListCSV_Read_Result read = ListCSV_Read(text, codes);
        // The whole text is read before a row is stored: a refused text (a cut
        // file, a counter past its limit) stores nothing and leaves the
        // window as it is.
        if (!read.refusal.isEmpty()) {
            trans.Rollback();
            vb::MsgBox(Located(read.refusal, path, static_cast<int>(read.rows.size()) + 1));
            return;
        }
        if (read.rows.empty()) throw Stop{QStringLiteral("文件中没有数据：") + path};
        for (const ListCSV_Row& row : read.rows) {
            ++line;
            if (row.badQuantity || !row.quantityRefusal.isEmpty()) vb::MsgBox(Located(ListCSV_BadQuantity(row), path, line));
            Store(*rsList, file.FID(), row);
            window.AddNode();
            vb::DoEvents();
        }
        line = 0;
        window.aDeepSeach();
        // The bill shown elsewhere (标表2) reads the new rows at the commit.
        file.Changes_Mark(clsFile_XX::Change::BillRows);
        // The bill's items joined the item list.
        file.Changes_Mark(clsFile_XX::Change::Items);
        trans.Commit();
    } catch (const Stop& stop) {
        trans.Rollback();
        vb::MsgBox(stop.message);
        Reload(window);
        return;
    } catch (const platform::Error& e) {
        trans.Rollback();
        vb::MsgBox(Located(e.Description(), path, line));
        Reload(window);
        return;
    } catch (const std::exception& e) {
        trans.Rollback();
        vb::ShowError(e);
        Reload(window);
        return;
    }
    window.Grid().Requery();
}

void ListOutput(BillWindow& window) {
    clsFile_XX& file = rows::OpenFile();
    basPublic::Grid_Update(window.Grid());
    vb::CommonDialog& dialog = vb::CommonDialog::Shared();
    dialog.CancelError = true;
    dialog.InitDir = BillFolder();
    dialog.Flags = vb::cdlOFNOverwritePrompt;
    dialog.FileName = file.Name;
    dialog.Filter = QStringLiteral("逗号分隔文本(*.CSV)|*.CSV");
    dialog.DefaultExt = QStringLiteral("CSV");
    if (!Choose(dialog, true)) return;
    const QString path = dialog.FileName;

    vb::HourglassGuard busy;
    try {
        auto filtered = window.Grid().Recordset().Clone();
        filtered->SetFilter(QStringLiteral("Parent = '1' OR Class > 2"));
        auto rs = filtered->OpenRecordset(dao::dbOpenSnapshot);
        QStringList lines;
        int quotedRows = 0;
        if (!(rs->IsBOF() && rs->IsEOF())) {
            for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
                const platform::Variant strMe = rs->Fields(QStringLiteral("strMe")).Value();
                const platform::Variant name = rs->Fields(QStringLiteral("Name")).Value();
                QString line;
                bool quoted = false;
                if (!ListCSV_Line(strMe, name, rs->Fields(QStringLiteral("Unit")).Value(),
                                  rs->Fields(QStringLiteral("SLValue1")).Value(),
                                  rs->Fields(QStringLiteral("WBS")).Value().ToString(), &line, &quoted)) {
                    const QString number = strMe.IsNull() || strMe.ToString().isEmpty()
                                               ? (name.IsNull() ? QString() : name.ToString())
                                               : strMe.ToString();
                    vb::MsgBox(QStringLiteral("错误:清单数据不能保存为逗号分隔文本!\r\n项目编号:") + number);
                    return;
                }
                lines << line;
                if (quoted) ++quotedRows;
            }
        }
        vb::WriteTextLines(path, lines);
        if (quotedRows > 0)
            vb::MsgBox(QStringLiteral("清单已导出，其中") + QString::number(quotedRows) +
                       QStringLiteral("行的文字含有逗号，已加双引号保存；其他软件读入时这些行可能错位。"));
    } catch (const platform::Error& e) {
        vb::MsgBox(e.Description());
    }
}

void ListTo2000(BillWindow& window) {
    if (!vb::AskDestructive(QStringLiteral("如果有计日工记录数据，本操作过程将会删除，是否继续？"))) return;
    clsFile_XX& file = rows::OpenFile();
    vb::HourglassGuard busy;
    dao::Transaction trans(*basMain::gclsDB_Tarvo->Database());
    // The window rebuilds the rows it shows itself: the items, and the
    // sub-items their deletion takes, count as marked.
    dao::MarkCheck_Shown(basMain::gclsDB_Tarvo->Database().get(), clsFile_XX::kMarkTables,
                         static_cast<unsigned>(clsFile_XX::Change::Items) |
                             static_cast<unsigned>(clsFile_XX::Change::SubItems));
    try {
        basMain::gclsDB_Tarvo->List_To2003(file.FID());
        window.RecordUpdate();
        trans.Commit();
    } catch (const platform::Error& e) {
        trans.Rollback();
        vb::ShowError(e);
        Reload(window);
    }
}

}  // namespace bill
