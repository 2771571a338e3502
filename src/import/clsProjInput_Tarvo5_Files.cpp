// The files a cost file names: supplementary quota libraries, unit-price
// files and fee-rate files, each imported once per import and linked.

#include <QFileInfo>
#include <QSet>
#include <functional>

#include "database/LibraryImportUndo.h"
#include "database/ProgramState.h"
#include "database/QuotaLibraryDb.h"
#include "database/TransferCheck.h"
#include "database/basPublic_Codes.h"
#include "database/clsDB_Tarvo.h"
#include "feerate/clsFile_FL.h"
#include "import/Tarvo5Kinds.h"
#include "import/Tarvo5Rows.h"
#include "import/clsProjInput_Tarvo5.h"
#include "platform/Errors.h"
#include "platform/FlagGuard.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/vb/App.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/MsgBox.h"
#include "platform/vb/Strings.h"
#include "project/ProjectView.h"
#include "project/clsFiles_DE.h"
#include "project/clsFiles_DJ.h"
#include "project/clsFiles_FL.h"
#include "project/clsProject.h"
#include "quota/clsFile_DE.h"
#include "unitprice/clsFile_DJ.h"

using ProjImport::RowWriter;
using ProjImport::V5Int;
using ProjImport::V5Num;
using ProjImport::V5NumberText;
using ProjImport::V5Txt;
using ProjImport::V5Val;

namespace {

// The library of a kind and name in the open project: the member that holds it
// already, else registered (the registry row of that name and kind is reused)
// and linked as a new library is, its node selected.
std::shared_ptr<clsFile_DE> Tarvo5Library(std::int16_t kind, const QString& strName, const QString& strTitle) {
    clsProject& project = *basMain::gclsProject;
    clsFiles_DE& libraries = project.mFiles_DE();
    for (int i = 1; i <= libraries.FileCount(); ++i) {
        auto lib = libraries.Item(QString::number(i));
        if (lib && lib->intFType == kind && lib->Name == strTitle) return lib;
    }
    const QString key = project.AddItem(static_cast<FType>(kind), strName);
    auto lib = libraries.Item(key);
    if (!lib) throw platform::Error(dao::errGeneric, QStringLiteral("不能建立定额库：") + strName);
    if (ProjectView* view = ProjectView::Get()) view->Node_Select(project, key);
    return lib;
}

// A new unit-price or fee-rate file: registered, linked and opened, so that it
// is the selected file of its collection; named when the name is not Null.
template <class Files>
auto Tarvo5PricingFile(Files& files, FType type, const platform::Variant& name,
                       const std::function<void(const QString&)>& clickNode) {
    clsProject& project = *basMain::gclsProject;
    const QString key = project.AddItem(type, QString());
    auto file = files.Item(key);
    if (!file) throw platform::Error(dao::errGeneric, QStringLiteral("不能建立文件"));
    clickNode(key);
    if (files.SelectedFile() != file) throw platform::Error(dao::errGeneric, QStringLiteral("不能打开文件"));
    if (!name.IsMissing()) {
        file->File_SetName(name.ToString());
        if (ProjectView* view = ProjectView::Get()) view->Node_SetText(project, key, name.ToString());
    }
    return file;
}

}  // namespace

std::shared_ptr<clsFile_DE> clsProjInput_Tarvo5::DEFile_Input(const QString& n, std::int16_t kind) {
    if (n.isEmpty()) return nullptr;
    clsProject& project = *basMain::gclsProject;
    if (auto lib = project.mFiles_DE().FindFile_DE(n, static_cast<FType>(kind))) return lib;
    auto rsFileMng = FileMng_Seek(kind, n);
    if (!rsFileMng) {
        vb::MsgBox(QStringLiteral("找不到补充定额！") + n, vb::vbOKOnly);
        return nullptr;
    }
    const Tarvo5Kinds::LibraryKind& libraryKind = *Tarvo5Kinds::FindLibraryKind(kind);
    const QString listTable = QString::fromLatin1(libraryKind.listTable);
    const QString valueTable = QString::fromLatin1(libraryKind.valueTable);
    if (const QString damage = RelatedFile_Damage(n, static_cast<FType>(kind), *rsFileMng); !damage.isEmpty()) {
        Skipped_File(QStringLiteral("补充定额") + n + QStringLiteral("（") + damage + QStringLiteral("）"));
        return nullptr;
    }
    // The registry keeps the name's file title (without folder and last
    // extension): the existence test, the question, the copy and the library
    // all use the path of that title.
    const QString strName = V5Txt(*rsFileMng, QStringLiteral("Name"));
    const QString strTitle = basPublic::File_Title(basPublic::Path_File(strName));
    const QString strTarget = QuotaLibraryDb::LibraryPath(basMain::strAppPath, strTitle, kind);
    if (QFileInfo::exists(strTarget)) {
        if (!vb::AskDestructive(QStringLiteral("'定额标准'目录中已存在同名的定额：'") + strTarget +
                                QStringLiteral("'，是否覆盖！")))
            return Tarvo5Library(kind, strName, strTitle);
        QuotaLibraryDb::ImportUndo::Keep(strTarget);
        try {
            dao::Database::CopyDatabaseFile(QuotaLibraryDb::TemplatePath(basMain::strAppPath, kind), strTarget);
        } catch (const platform::Error& e) {
            vb::MsgBox(e.Description(), vb::vbOKOnly);
            return nullptr;
        }
    } else {
        QuotaLibraryDb::ImportUndo::Keep(strTarget);
    }
    vb::HourglassGuard busy;
    std::shared_ptr<clsFile_DE> lib = Tarvo5Library(kind, strName, strTitle);
    lib->FileNo = n;
    dao::Database& target = *lib->Database();
    // The library's rows are written in one transaction of its own database:
    // a library of 20,000 rows is one commit, not 20,000.
    dao::Transaction writes(target);
    target.Execute(QStringLiteral("DELETE FROM List"));

    // Chapters and sections: a code above 10 is cut into its first digit
    // (Parent) and the rest (SerialNo), with its first quota and the count of
    // the version-5 quotas from code x m to (code + 1) x m, both ends included
    // (1001 of kind 1: First 1001001, counted over 1001000..1002000); a code of
    // 10 or less has Parent 0, SerialNo = code and no First or Count.
    dao::Database& source = *Source();
    const QString& table = listTable;
    Reading(table, [&] {
        RowWriter list(target, QStringLiteral("List"));
        auto rs = source.OpenRecordset(QStringLiteral("SELECT * FROM [") + table +
                                           QStringLiteral("] WHERE FileNo = :n AND Code < :b ORDER BY rowid"),
                                       dao::dbOpenSnapshot,
                                       {{QStringLiteral("n"), n}, {QStringLiteral("b"), libraryKind.bound}});
        for (; !rs->IsEOF(); rs->MoveNext()) {
            const platform::Variant code = V5Val(*rs, QStringLiteral("Code"));
            if (code.IsMissing()) continue;
            const std::int32_t p = vb::CLng(code);
            list.Set(QStringLiteral("Code"), p);
            list.Set(QStringLiteral("Name"), V5Val(*rs, QStringLiteral("Name")));
            if (p > 10) {
                const QString digits = QString::number(p);
                list.Set(QStringLiteral("Parent"), digits.left(1).toInt());
                list.Set(QStringLiteral("SerialNo"), digits.mid(1).toInt());
                list.Set(QStringLiteral("First"), lib->FirstCode(p));
                auto count = source.OpenRecordset(
                    QStringLiteral("SELECT COUNT(*) AS RecordCount FROM [") + table +
                        QStringLiteral("] WHERE FileNo = :n AND Code BETWEEN :a AND :b"),
                    dao::dbOpenSnapshot,
                    {{QStringLiteral("n"), n},
                     {QStringLiteral("a"), static_cast<double>(libraryKind.countFactor) * p},
                     {QStringLiteral("b"), static_cast<double>(libraryKind.countFactor) * (p + 1.0)}});
                list.Set(QStringLiteral("Count"), V5Val(*count, QStringLiteral("RecordCount")));
            } else {
                list.Set(QStringLiteral("Parent"), 0);
                list.Set(QStringLiteral("SerialNo"), p);
            }
            list.Insert();
        }
    });
    // Quotas.
    Reading(table, [&] {
        RowWriter quotas(target, QStringLiteral("SubList"));
        auto rs = source.OpenRecordset(QStringLiteral("SELECT * FROM [") + table +
                                           QStringLiteral("] WHERE FileNo = :n AND Code > :b ORDER BY rowid"),
                                       dao::dbOpenSnapshot,
                                       {{QStringLiteral("n"), n}, {QStringLiteral("b"), libraryKind.bound}});
        for (; !rs->IsEOF(); rs->MoveNext()) {
            if (V5Val(*rs, QStringLiteral("Code")).IsMissing()) continue;
            for (const char* column : {"Code", "Name", "Unit", "DE999"})
                quotas.Set(QString::fromLatin1(column), V5Val(*rs, QString::fromLatin1(column)));
            quotas.Insert();
        }
    });
    // Consumption, and the resources by their first consumption row.
    Reading(valueTable, [&] {
        QSet<std::int32_t> resources;
        auto have = target.OpenRecordset(QStringLiteral("SELECT Code FROM List_DEDJ"), dao::dbOpenSnapshot);
        for (; !have->IsEOF(); have->MoveNext()) resources.insert(V5Int(*have, QStringLiteral("Code")));
        RowWriter values(target, QStringLiteral("Value"));
        RowWriter catalogue(target, QStringLiteral("List_DEDJ"));
        auto rs = FileNo_Load(valueTable, n);
        for (; !rs->IsEOF(); rs->MoveNext()) {
            const platform::Variant code = V5Val(*rs, QStringLiteral("RCJCode"));
            if (code.IsMissing() || V5Val(*rs, QStringLiteral("DECode")).IsMissing()) continue;
            values.Set(QStringLiteral("DECode"), V5Val(*rs, QStringLiteral("DECode")));
            values.Set(QStringLiteral("RCJCode"), code);
            values.Set(QStringLiteral("Value"), V5Val(*rs, QStringLiteral("Value")));
            values.Insert();
            if (resources.contains(code.ToInt())) continue;
            resources.insert(code.ToInt());
            catalogue.Set(QStringLiteral("Code"), code);
            catalogue.Set(QStringLiteral("Name"), V5Val(*rs, QStringLiteral("Name")));
            catalogue.Set(QStringLiteral("Unit"), V5Val(*rs, QStringLiteral("Unit")));
            catalogue.Set(QStringLiteral("Value"), V5Val(*rs, QStringLiteral("DJValue")));
            catalogue.Insert();
        }
    });
    writes.Commit();
    lib->List_Load();
    return lib;
}

std::shared_ptr<clsFile_DJ> clsProjInput_Tarvo5::DJFile_Input(const QString& n) {
    if (n.isEmpty()) return nullptr;
    auto rsFileMng = FileMng_Seek(8, n);
    if (!rsFileMng) {
        vb::MsgBox(QStringLiteral("找不到单价文件") + n, vb::vbOKOnly);
        return nullptr;
    }
    if (const QString damage = RelatedFile_Damage(n, FType::DJ, *rsFileMng); !damage.isEmpty()) {
        Skipped_File(QStringLiteral("单价文件") + n + QStringLiteral("（") + damage + QStringLiteral("）"));
        return nullptr;
    }
    clsDB_Tarvo& db = *basMain::gclsDB_Tarvo;
    auto file = Tarvo5PricingFile(basMain::gclsProject->mFiles_DJ(), FType::DJ,
                                  V5Val(*rsFileMng, QStringLiteral("Name")), &ClickNode);
    file->FileNo = n;
    // The file's prices and computed materials are written here: told at the
    // import's commit.
    file->Changes_Mark(clsFile_DJ::Change::Prices);
    file->Changes_Mark(clsFile_DJ::Change::Materials);
    file->DJComput_MarkDue();
    Reading(QStringLiteral("DJParam"), [&] { DJParam_Input(n); });

    // The version-5 catalogue, read once: the first row of each code.
    struct Resource {
        platform::Variant name, unit, value;
    };
    QHash<std::int32_t, Resource> catalogue;
    if (Source()->TableExists(QStringLiteral("DEDJFile")))
        Reading(QStringLiteral("DEDJFile"), [&] {
            auto rs =
                Source()->OpenRecordset(QStringLiteral("SELECT * FROM DEDJFile ORDER BY rowid"), dao::dbOpenSnapshot);
            for (; !rs->IsEOF(); rs->MoveNext()) {
                const platform::Variant code = V5Val(*rs, QStringLiteral("Code"));
                if (code.IsMissing() || catalogue.contains(code.ToInt())) continue;
                catalogue.insert(code.ToInt(), {V5Val(*rs, QStringLiteral("Name")), V5Val(*rs, QStringLiteral("Unit")),
                                                V5Val(*rs, QStringLiteral("Value"))});
            }
        });
    // The prices: the first of a code repeated within the file.
    Reading(QStringLiteral("DJFile"), [&] {
        RowWriter prices(*db.Database(), QStringLiteral("List_DJ"));
        QSet<std::int32_t> codes;
        dao::Recordset& system = *db.tblList_DEDJ;
        auto rs = FileNo_Load(QStringLiteral("DJFile"), n);
        for (; !rs->IsEOF(); rs->MoveNext()) {
            const platform::Variant code = V5Val(*rs, QStringLiteral("Code"));
            if (code.IsMissing() || codes.contains(code.ToInt())) continue;
            codes.insert(code.ToInt());
            const auto v = catalogue.constFind(code.ToInt());
            if (v != catalogue.constEnd()) {
                // The system catalogue: a missing code is added; a code users
                // added (isNew) and that differs is replaced when the user says
                // so; a code shipped with the system stays. Texts compare exactly,
                // values as numbers; a Null on either side is no difference.
                system.Seek(QStringLiteral("="), {code.ToInt()});
                if (system.NoMatch()) {
                    system.AddNew();
                    system.Fields(QStringLiteral("Code")) = code;
                    system.Fields(QStringLiteral("Name")) = v->name;
                    system.Fields(QStringLiteral("Unit")) = v->unit;
                    system.Fields(QStringLiteral("Value")) = v->value;
                    system.Update();
                } else if (!V5Val(system, QStringLiteral("isNew")).IsMissing() &&
                           V5Val(system, QStringLiteral("isNew")).ToDouble() != 0) {
                    const platform::Variant sName = V5Val(system, QStringLiteral("Name"));
                    const platform::Variant sUnit = V5Val(system, QStringLiteral("Unit"));
                    const platform::Variant sValue = V5Val(system, QStringLiteral("Value"));
                    const auto textDiffers = [](const platform::Variant& a, const platform::Variant& b) {
                        return !a.IsNull() && !b.IsNull() && a.ToString() != b.ToString();
                    };
                    const bool valueDiffers =
                        !sValue.IsNull() && !v->value.IsNull() && sValue.ToDouble() != v->value.ToDouble();
                    if (textDiffers(sName, v->name) || textDiffers(sUnit, v->unit) || valueDiffers) {
                        const auto text = [](const platform::Variant& x) {
                            return x.IsMissing() ? QString() : x.IsNumber() ? V5NumberText(x.ToDouble()) : x.ToString();
                        };
                        const QString question = QStringLiteral("系统已存在代号为：") + code.ToString() +
                                                 QStringLiteral("的工料机，是否替换？") + vb::vbCrLf + text(sName) +
                                                 QStringLiteral("  ") + text(sUnit) + QStringLiteral("  ") +
                                                 text(sValue) + vb::vbCrLf + QStringLiteral("替换为：") + vb::vbCrLf +
                                                 text(v->name) + QStringLiteral("  ") + text(v->unit) +
                                                 QStringLiteral("  ") + text(v->value);
                        if (vb::AskDestructive(question)) {
                            system.Edit();
                            system.Fields(QStringLiteral("Name")) = v->name;
                            system.Fields(QStringLiteral("Unit")) = v->unit;
                            system.Fields(QStringLiteral("Value")) = v->value;
                            system.Update();
                        }
                    }
                }
            }
            prices.Set(QStringLiteral("FID"), file->FID());
            prices.Set(QStringLiteral("Code"), code);
            prices.Set(QStringLiteral("Value"), V5Val(*rs, QStringLiteral("Value")));
            prices.Insert();
        }
    });
    // The material price tables, by name: Where from Name, TZText from FZValue.
    static const std::pair<const char*, const char*> kTables[] = {
        {"CLComput", "CLComput"},      {"CLYJComput", "CLYJ_List"}, {"CLYJ_No1Comput", "CLYJ_SubList"},
        {"CLYJ_No1RCJ", "CLYJ_Value"}, {"CLYFComput", "CLYF_List"}, {"CLYF_No1Comput", "CLYF_SubList"},
        {"CLYF_No1RCJ", "CLYF_Value"},
    };
    for (const auto& [from, to] : kTables) {
        Reading(QString::fromLatin1(from), [&, from = from, to = to] {
            auto rsFrom = FileNo_Load(QString::fromLatin1(from), n);
            auto rsTo = db.Table_Get(QString::fromLatin1(to));
            if (rsTo) file->TableCopy(*rsFrom, *rsTo, true);
        });
    }
    file->List_Load();
    return file;
}

std::shared_ptr<clsFile_FL> clsProjInput_Tarvo5::FLFile_Input(const QString& n) {
    if (n.isEmpty()) return nullptr;
    auto rsFileMng = FileMng_Seek(9, n);
    if (!rsFileMng) {
        vb::MsgBox(QStringLiteral("找不到费率文件") + n, vb::vbOKOnly);
        return nullptr;
    }
    if (const QString damage = RelatedFile_Damage(n, FType::FL, *rsFileMng); !damage.isEmpty()) {
        Skipped_File(QStringLiteral("费率文件") + n + QStringLiteral("（") + damage + QStringLiteral("）"));
        return nullptr;
    }
    // Made without blnNewFL: no fee-category rows until GYBB04 adds them.
    FlagGuard noCategories(basMain::blnNewFL, false);
    auto file = Tarvo5PricingFile(basMain::gclsProject->mFiles_FL(), FType::FL,
                                  V5Val(*rsFileMng, QStringLiteral("Name")), &ClickNode);
    file->FileNo = n;
    // The file's rates are written here: told at the import's commit.
    file->Rates_Mark();
    Reading(QStringLiteral("FLParam"), [&] { FLParam_Input(n); });
    // GYBB04 merged into List_FL by Code: a new code adds a row, a repeated one
    // overwrites its columns; every column after the first (FileNo) by name.
    dao::Recordset& rsList = *file->rsList;
    Reading(QStringLiteral("GYBB04"), [&] {
        auto rs = FileNo_Load(QStringLiteral("GYBB04"), n);
        for (; !rs->IsEOF(); rs->MoveNext()) {
            const platform::Variant code = V5Val(*rs, QStringLiteral("Code"));
            if (code.IsMissing()) continue;
            // Every value one its column holds (never a rate taken as another
            // number), checked before the row is touched.
            for (int i = 1; i < rs->FieldCount(); ++i) {
                dao::Field& f = rs->Fields(i);
                if (rsList.HasField(f.Name()) && !TransferCheck::HoldsNumber(rsList.Fields(f.Name()).Type(), f.Value()))
                    throw platform::Error(TransferCheck::kErrDamaged,
                                          f.Name() + QStringLiteral("：") + TransferCheck::NotANumberText(f.Value()));
            }
            rsList.FindFirst(QStringLiteral("Code=") + QString::number(code.ToInt()));
            if (rsList.NoMatch()) {
                rsList.AddNew();
                rsList.Fields(QStringLiteral("FID")) = platform::Variant(file->FID());
            } else {
                rsList.Edit();
            }
            for (int i = 1; i < rs->FieldCount(); ++i) {
                dao::Field& f = rs->Fields(i);
                if (f.Name().compare(QStringLiteral("FID"), Qt::CaseInsensitive) == 0 || !rsList.HasField(f.Name()))
                    continue;
                rsList.Fields(f.Name()) = f.Value();
            }
            rsList.Update();
        }
    });
    rsList.Requery();
    return file;
}
