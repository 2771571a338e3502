// Imports × windows: every import that changes the stored rows of the open
// project, run from the menu of the real main window over the sample budget
// project with a window open that shows those rows. After an import the
// windows show what they show when those rows are chosen afresh, and that
// differs from what they showed before; after a refused import they show
// what they showed before it. The sources are made by the program's own
// exports and changed a little, so that the imported figures differ from the
// exported ones. A new import, or a new window that shows what one changes,
// joins the table.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <functional>

#include "MainWindowFixture.h"
#include "database/QuotaLibraryDb.h"
#include "feerate_gui/frmList_FL.h"
#include "feerate_gui/frmSubList_FL.h"
#include "itemlist_gui/frmList_XM.h"
#include "itemlist_gui/frmSubList_XM.h"
#include "platform/Errors.h"
#include "platform/dao/Database.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/ListView.h"
#include "platform/grid/TabStrip.h"
#include "platform/grid/TreeView.h"
#include "platform/vb/CommonDialog.h"
#include "project/clsFiles_XX.h"
#include "project_gui/ProjectFixture.h"
#include "quota_gui/frmList_DE.h"
#include "quota_gui/frmSubList_DE.h"
#include "reportview_gui/frmReport.h"
#include "shell/clsFormsManager.h"
#include "shell_gui/frmMain.h"
#include "support/ScriptedMsgBox.h"
#include "support/TestSupport.h"
#include "unitprice_gui/frmCLGYSelect.h"
#include "unitprice_gui/frmList_DJ.h"
#include "unitprice_gui/frmSubList_CL.h"

namespace itemlisttest {
namespace {

constexpr std::int32_t kImpRoute = 110, kImpPrices = 108, kImpRates = 109;

class ImportsWindows : public MainWindowFixture {
public:
    // The table's rows choose files too.
    using ProjectFixture::ClickFile;
    void SetUp() override {
        SampleProgram_SetUp();
        QFile::copy(testsupport::SourceDir() + QStringLiteral("/data/Report.grx"),
                    folder + QStringLiteral("Report.grx"));
        QuotaLibraryDb::EnsureTemplates(folder);
        basMain::FLClass_Init();
        // The file dialog answers with the path set, under the filter of its extension.
        previousChooser_ = vb::SetFileChooser([this](const vb::FileDialogRequest& r) {
            if (path.isEmpty()) return vb::FileDialogAnswer::Cancel();
            const QString suffix = QStringLiteral("*.") + QFileInfo(path).suffix().toUpper();
            for (std::size_t i = 0; i < r.filters.size(); ++i)
                for (const QString& pattern : r.filters[i].patterns)
                    if (pattern.toUpper() == suffix) return vb::FileDialogAnswer::Choose({path}, int(i) + 1);
            return vb::FileDialogAnswer::Choose({path}, r.filterIndex);
        });
        MainWindow_Show();
        // A bid section with an empty bill, and a library of the user's.
        bid = NewFile(12, QStringLiteral("标段"), 1);
        Build().Item(bid, QStringLiteral("1"), 0, QStringLiteral("工程量清单"));
        for (const auto& [name, fid] : {std::pair{"预算单价文件", kImpPrices}, {"综合费率文件", kImpRates}})
            Build().Property(bid,
                             Count(QStringLiteral("SELECT Row FROM ParamXM WHERE TableNo = 1 AND Name = '%1'")
                                       .arg(QString::fromUtf8(name))),
                             fid);
        lib = Build().File(1, QStringLiteral("养护补充"), QStringLiteral("ADMIN"));
        Link(1, lib, 1);
        QuotaLibraryDb::CreateTemplate(QuotaLibraryDb::LibraryPath(folder, QStringLiteral("养护补充"), 1));
        {
            auto db = dao::Database::OpenDatabase(QuotaLibraryDb::LibraryPath(folder, QStringLiteral("养护补充"), 1));
            db->Execute(QStringLiteral("INSERT INTO List (Code, Name, Parent) VALUES (1010, '路基', 0)"));
            db->Execute(QStringLiteral("INSERT INTO SubList (Code, Name, Unit) VALUES (1010001, '挖土', 'm3')"));
        }
        Settle();
    }
    void TearDown() override {
        vb::SetFileChooser(previousChooser_);
        frmCLGYSelect::Runner() = nullptr;
        MainWindowFixture::TearDown();
    }
    static void Run(const char* command) {
        frmMain::Instance().Menu_Click(QString::fromLatin1(command));
        Settle();
    }
    // The file clicked again after the project's first unit-price file.
    void ClickAgain(std::int16_t fType, std::int32_t fid) {
        Tree().ClickNode(Tree().ItemByKey(QStringLiteral("R单价")).Child());
        Settle();
        ClickFile(fType, fid);
    }
    // A transfer of the file exported by the program into the work folder.
    QString Exported(std::int16_t fType, std::int32_t fid, const QString& name) {
        ClickFile(fType, fid);
        path = folder + name;
        testsupport::ScriptedMsgBox boxes;
        Run("mnuFileOutput");
        EXPECT_TRUE(QFile::exists(path)) << name.toStdString();
        return path;
    }
    static QStringList Texts(const grid::TreeView& tree) {
        QStringList texts;
        for (const grid::TreeNode& node : tree.Nodes()) texts << node.Text();
        return texts;
    }
    // The caption and the project tree.
    QStringList Project() { return QStringList{frmMain::Instance().windowTitle()} + Texts(Tree()); }

    using ProjectFixture::Build;
    using ProjectFixture::Exec;
    using ProjectFixture::folder;
    using ProjectFixture::Key;
    using ProjectFixture::sys;
    using ProjectFixture::Tree;
    QString path;
    std::int32_t bid = 0, lib = 0;

private:
    vb::FileChooser previousChooser_;
};

// What the windows show, how they are opened on the rows and chosen afresh.
struct ImportWindow {
    const char* name;
    std::function<void(ImportsWindows&)> open;
    std::function<QStringList(ImportsWindows&)> shown;
    std::function<void(ImportsWindows&)> afresh;
};

struct ImportRow {
    const char* command;
    const char* source;  // what is imported
    ImportWindow window;
    // Makes the source and sets the path the dialog answers with.
    std::function<void(ImportsWindows&)> make;
    // The boxes the import shows (a refusal's, a question), in order; a
    // refused import changes nothing that is shown.
    std::vector<std::pair<const char*, int>> boxes;
    bool refused = false;
};

class ImportsWindowsTable : public ImportsWindows {
public:
    void Run(const ImportRow& r) {
        SCOPED_TRACE(std::string(r.command) + " " + r.source + " × " + r.window.name);
        path.clear();
        Open(1);
        Settle();
        // What a row's source puts in the way of the import, put back after it.
        const auto remap = sys->db->ProjectFileRefsRemapper;
        r.make(*this);
        if (HasFatalFailure()) return;
        const QString source = path;
        r.window.open(*this);
        if (HasFatalFailure()) return;
        // 标表2 of a bill not yet imported shows no row.
        const QStringList before = r.window.shown(*this);
        {
            testsupport::ScriptedMsgBox boxes;
            for (const auto& [text, answer] : r.boxes) boxes.ExpectContaining(QString::fromUtf8(text), answer);
            path = source;
            ImportsWindows::Run(r.command);
            path.clear();
        }
        sys->db->ProjectFileRefsRemapper = remap;
        const QStringList followed = r.window.shown(*this);
        if (r.refused) {
            EXPECT_EQ(followed, before) << "a refused import leaves what was shown";
        } else {
            r.window.afresh(*this);
            const QStringList fresh = r.window.shown(*this);
            EXPECT_NE(fresh, before) << "the imported figures show in the rows chosen afresh";
            EXPECT_EQ(followed, fresh) << "the window shows the imported figures at once";
        }
        basMain::File_Close();
        Settle();
    }
};

// The item list of the route or the bid section on its page, with the
// project tree and the caption.
ImportWindow ImportItemList(std::int16_t fType, const char* page) {
    return {page,
            [fType, page](ImportsWindows& t) {
                t.ClickFile(fType, fType == 10 ? kImpRoute : t.bid);
                ASSERT_TRUE(t.W().tbList_XM->Select(QString::fromUtf8(page)));
                ImportsWindows::Settle();
            },
            [page](ImportsWindows& t) {
                QStringList shown = t.Project();
                if (!frmList_XM::Exists() || !t.W().isVisible()) return shown << QStringLiteral("—");
                shown << t.W().tbList_XM->SelectedKey();
                if (QString::fromUtf8(page) == QStringLiteral("层次"))
                    shown += ImportsWindows::Texts(t.W().treList_XM());
                else
                    shown += ImportsWindows::Cells(*t.W().tdbgList_XM);
                return shown;
            },
            [page](ImportsWindows& t) {
                const auto file = basMain::gclsProject->mFiles_XX().SelectedFile();
                ASSERT_TRUE(file);
                t.ClickAgain(file->intFType, file->FID());
                t.W().tbList_XM->Select(QString::fromUtf8(page));
                ImportsWindows::Settle();
            }};
}

// The bill's report window, 标表2 of the bid section.
ImportWindow ImportBill() {
    const auto click = [](const char* key) {
        grid::ListView& list = *frmList_XM::Instance().lvList_XM;
        QListWidgetItem* item = list.Item(QString::fromLatin1(key));
        ASSERT_TRUE(item) << key;
        list.ClickItem(item);
        ImportsWindows::Settle();
    };
    return {"标表2",
            [click](ImportsWindows& t) {
                t.ClickFile(12, t.bid);
                ASSERT_TRUE(t.W().tbList_XM->Select(QStringLiteral("报表")));
                click("BD02");
            },
            [](ImportsWindows&) { return ImportsWindows::Cells(*frmReport::Instance().tdbgReport); },
            [click](ImportsWindows&) {
                click("BD01");
                click("BD02");
            }};
}

ImportWindow ImportPriceList() {
    return {"the price list",
            [](ImportsWindows& t) {
                t.ClickFile(8, kImpPrices);
                ASSERT_TRUE(frmList_DJ::Instance().tbList_DJ->Select(QStringLiteral("材料")));
            },
            [](ImportsWindows& t) { return t.Project() + ImportsWindows::Cells(*frmList_DJ::Instance().tdbgList_DJ); },
            [](ImportsWindows& t) {
                const auto file = basMain::gclsProject->mFiles_DJ().SelectedFile();
                ASSERT_TRUE(file);
                t.ClickFile(9, kImpRates);
                t.ClickFile(8, file->FID());
                frmList_DJ::Instance().tbList_DJ->Select(QStringLiteral("材料"));
            }};
}

ImportWindow ImportFeeRates() {
    return {"the fee-rate panes", [](ImportsWindows& t) { t.ClickFile(9, kImpRates); },
            [](ImportsWindows& t) {
                return t.Project() + ImportsWindows::Cells(*frmList_FL::Instance().tdbgList_FL) + QStringList{"|"} +
                       ImportsWindows::Cells(*frmSubList_FL::Instance().tdbgSubList_FL);
            },
            [](ImportsWindows& t) {
                const auto file = basMain::gclsProject->mFiles_FL().SelectedFile();
                ASSERT_TRUE(file);
                t.ClickFile(8, kImpPrices);
                t.ClickFile(9, file->FID());
            }};
}

// The user's library open in the quota windows, its first section clicked.
ImportWindow ImportQuotaLibrary() {
    const auto openIt = [](ImportsWindows& t) {
        t.Tree().DoubleClickNode(t.Tree().ItemByKey(ImportsWindows::Key(1, t.lib)));
        ImportsWindows::Settle();
        ASSERT_TRUE(frmList_DE::Exists());
        grid::TreeView& tree = *frmList_DE::Instance().treList;
        ASSERT_GT(tree.Count(), 1);
        tree.ClickNode(tree.Nodes()[1]);
        ImportsWindows::Settle();
    };
    return {"the quota library", openIt,
            [](ImportsWindows&) {
                if (!frmList_DE::Exists() || !frmSubList_DE::Exists()) return QStringList{"—"};
                return ImportsWindows::Texts(*frmList_DE::Instance().treList) + QStringList{"|"} +
                       ImportsWindows::Cells(*frmSubList_DE::Instance().tdbgSubList_DE);
            },
            [openIt](ImportsWindows& t) {
                t.ClickFile(10, kImpRoute);
                openIt(t);
            }};
}

void SourceChange(const QString& database, const QString& sql) {
    auto db = dao::Database::OpenDatabase(database);
    db->Execute(sql);
}

// A file of bytes that is no database.
void SpoiltSource(ImportsWindows& t, const char* name) {
    t.path = t.folder + QString::fromUtf8(name);
    QFile f(t.path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(4096, 'x'));
}

// A bill to import into the bid section's empty bill.
void BillSource(ImportsWindows& t, const char* text) {
    t.Exec(QStringLiteral("DELETE FROM List WHERE FID = %1 AND WBS <> '1'").arg(t.bid));
    t.path = t.folder + QStringLiteral("清单.CSV");
    QFile f(t.path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Written as UTF-8 with its byte-order mark.
    f.write(QByteArray("\xEF\xBB\xBF") + QByteArray(text));
}

TEST_F(ImportsWindowsTable, EachWindowShowsWhatEachImportStored) {
    const auto route = [](ImportsWindows& t) {
        static int n = 0;
        SourceChange(t.Exported(10, kImpRoute, QStringLiteral("路线乙%1.LX").arg(++n)),
                     QStringLiteral("UPDATE List SET Name = Name || '乙'"));
    };
    const auto prices = [](ImportsWindows& t) {
        SourceChange(t.Exported(8, kImpPrices, QStringLiteral("单价乙.DJ")),
                     QStringLiteral("UPDATE List_DJ SET Value = Value + 1"));
    };
    const auto rates = [](ImportsWindows& t) {
        SourceChange(t.Exported(9, kImpRates, QStringLiteral("费率乙.FL")),
                     QStringLiteral("UPDATE List_FL SET Name = Name || '乙', ZJFL = ZJFL + 1"));
    };
    const auto library = [](ImportsWindows& t) {
        t.path = t.folder + QStringLiteral("导入/养护补充.DE1");
        QDir().mkpath(QFileInfo(t.path).absolutePath());
        QuotaLibraryDb::CreateTemplate(t.path);
        SourceChange(t.path, QStringLiteral("INSERT INTO List (Code, Name, Parent) VALUES (1020, '路面', 0)"));
        SourceChange(t.path, QStringLiteral("INSERT INTO SubList (Code, Name, Unit) VALUES (1020001, '铺砂', 'm2')"));
    };
    const auto bill = [](ImportsWindows& t) {
        BillSource(t, ",第100章 总则\r\n101,通则,总额,1\r\n102,工程管理,总额,2\r\n");
    };
    const auto badBill = [](ImportsWindows& t) {
        BillSource(t, ",第100章 总则\r\n101,通则,总额,1\r\n102,工程管理,总额,2,乙\r\n");
    };
    const auto project = [](ImportsWindows& t) {
        ImportsWindows::Settle();
        QDir(t.folder + QStringLiteral("预算项目")).removeRecursively();
        t.path = t.folder + QStringLiteral("项目.TVP");
        testsupport::ScriptedMsgBox boxes;
        ImportsWindows::Run("mnuProjOutput");
        ASSERT_TRUE(QFile::exists(t.path));
        // The route travels beside the project's transfer database.
        const QDir travelled = QFileInfo(t.path).absoluteDir();
        const QStringList routes = travelled.entryList({QStringLiteral("*.LX")});
        ASSERT_FALSE(routes.isEmpty());
        for (const QString& name : routes)
            SourceChange(travelled.filePath(name), QStringLiteral("UPDATE List SET Name = Name || '乙'"));
    };
    // The project, whose import fails at its last step, after the project
    // that was open was closed.
    const auto failing = [project](ImportsWindows& t) {
        project(t);
        t.sys->db->ProjectFileRefsRemapper = [] { throw platform::Error(61, QStringLiteral("磁盘已满。")); };
    };
    // A supply price of a standard of the user's, taken by the picker as the
    // budget price of material 10.
    const auto supply = [](ImportsWindows& t) {
        const std::int32_t standard = t.Build().File(20, QStringLiteral("本期价格"), QStringLiteral("ADMIN"));
        t.Exec(QStringLiteral("INSERT INTO CLGYSave (FID, Code, Name, Unit, [Where], DJValue) "
                              "VALUES (%1, 10, '原木', 'm3', '甲厂', 1500)")
                   .arg(standard));
        frmCLGYSelect::Runner() = [](frmCLGYSelect& picker) {
            ASSERT_TRUE(picker.tdbgCLGYSelect->TypeInto(0, 0, QStringLiteral("-1")));
            ASSERT_TRUE(picker.tdbgCLGYSelect->Update());
            picker.btnOK->click();
        };
    };
    const ImportRow table[] = {
        {"mnuCLGYSelect", "a supply price", ImportPriceList(), supply, {}},
        {"mnuProjInput",
         "the project",
         ImportItemList(10, "层次"),
         project,
         {{"是否覆盖", vb::vbYes}, {"导入的建设项目已命名为", vb::vbOK}}},
        {"mnuProjInput",
         "the project, failing at its end",
         ImportItemList(10, "层次"),
         failing,
         {{"是否覆盖", vb::vbYes}, {"磁盘已满。", vb::vbOK}},
         true},
        {"mnuFileInput", "a route file", ImportItemList(10, "层次"), route, {}},
        {"mnuFileInput", "a route file", ImportItemList(10, "表格"), route, {}},
        {"mnuFileInput",
         "a spoilt route file",
         ImportItemList(10, "层次"),
         [](ImportsWindows& t) { SpoiltSource(t, "坏.LX"); },
         {{"坏.LX", vb::vbOK}},
         true},
        {"mnuFileInput", "a unit-price file", ImportPriceList(), prices, {}},
        {"mnuFileInput",
         "a spoilt unit-price file",
         ImportPriceList(),
         [](ImportsWindows& t) { SpoiltSource(t, "坏.DJ"); },
         {{"坏.DJ", vb::vbOK}},
         true},
        {"mnuFileInput", "a fee-rate file", ImportFeeRates(), rates, {}},
        {"mnuFileInput",
         "a spoilt fee-rate file",
         ImportFeeRates(),
         [](ImportsWindows& t) { SpoiltSource(t, "坏.FL"); },
         {{"坏.FL", vb::vbOK}},
         true},
        {"mnuFileInput", "the user's library again", ImportQuotaLibrary(), library, {{"是否覆盖", vb::vbYes}}},
        {"mnuFileInput",
         "the user's library again, not overwritten",
         ImportQuotaLibrary(),
         library,
         {{"是否覆盖", vb::vbNo}},
         true},
        {"mnuListInput", "a bill", ImportItemList(12, "层次"), bill, {}},
        {"mnuListInput", "a bill", ImportItemList(12, "表格"), bill, {}},
        {"mnuListInput", "a bill", ImportBill(), bill, {}},
        {"mnuListInput",
         "a bill refused at its third line",
         ImportItemList(12, "层次"),
         badBill,
         {{"有多余列数据", vb::vbOK}},
         true},
        {"mnuListInput",
         "a bill refused at its third line",
         ImportItemList(12, "表格"),
         badBill,
         {{"有多余列数据", vb::vbOK}},
         true},
        {"mnuListInput", "a bill refused at its third line", ImportBill(), badBill, {{"有多余列数据", vb::vbOK}}, true},
        {"mnuProjInput",
         "a spoilt project",
         ImportItemList(10, "层次"),
         [](ImportsWindows& t) { SpoiltSource(t, "坏.TVP"); },
         {{"坏.TVP", vb::vbOK}},
         true},
    };
    for (const ImportRow& r : table) {
        try {
            Run(r);
        } catch (const std::exception& e) {
            ADD_FAILURE() << r.command << " " << r.source << " × " << r.window.name << ": " << e.what();
            basMain::File_Close();
            Settle();
        }
    }
}

}  // namespace
}  // namespace itemlisttest
