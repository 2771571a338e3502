#include "shell_gui/basMainGui.h"

#include "project_gui/frmFileOpen.h"
#include "project_gui/frmProperty.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMenu>
#include <QScreen>
#include <QStyle>
#include <QTreeWidget>

#include "adjust_gui/frmDETZ.h"
#include "costfile/clsFile_XX.h"
#include "database/clsDB_Tarvo.h"
#include "itemlist_gui/frmList_XM.h"
#include "platform/Errors.h"
#include "platform/grid/ListView.h"
#include "platform/grid/TreeView.h"
#include "platform/gui/PaneCommands.h"
#include "platform/report/DaoRowReader.h"
#include "platform/report_gui/ReportRenderer.h"
#include "platform/vb/App.h"
#include "platform/vb/MsgBox.h"
#include "platform/vb/Screen.h"
#include "platform/vb/Session.h"
#include "project/basPublic.h"
#include "project/clsFiles_XX.h"
#include "project/clsProject.h"
#include "project_gui/frmProject.h"
#include "reportview/ReportCatalog.h"
#include "reportview/basPublic_Report.h"
#include "reportview_gui/ReportListGui.h"
#include "reportview_gui/frmPageSetup.h"
#include "reportview_gui/frmPreview.h"
#include "shell/HelpPages.h"
#include "shell/basMain.h"
#include "shell/clsFormsManager.h"
#include "shell/clsUser.h"
#include "shell_gui/basMainHooksGui.h"
#include "shell_gui/frmHelp.h"
#include "shell_gui/frmLogin.h"
#include "shell_gui/frmMain.h"
#include "shell_gui/frmSplash.h"
#include "shell_gui/frmUserInput.h"

namespace basMain {

// Start-up: the login decides whether the program runs; then the splash shows
// while the main window loads, and the project manager opens modeless.
void Main() {
    gclsDB_Tarvo = std::make_shared<clsDB_Tarvo>();
    Hooks_InstallParts();  // again: the data-access object's hooks, now that it exists
    {
        frmLogin login;
        if (!login.Form_Load()) return;  // another instance runs
        login.exec();
    }
    if (!gclsUser || !gclsUser->OK) return;  // cancelled or never logged in

    vb::HourglassGuard busy;
    auto* splash = new frmSplash;
    splash->show();
    splash->repaint();
    frmMain& main = frmMain::Instance();
    if (!main.Form_Load()) {
        SplashUnload(splash);
        delete splash;
        delete &main;
        return;
    }
    vb::DoEvents();
    SplashUnload(splash);
    splash->deleteLater();
    main.SetEndsProgram(true);
    main.showMaximized();
    busy.Release();
    File_Open();
    FLClass_Init();
    Menu_SetChecked(QStringLiteral("mnuFileProperties"), false);
    // The name is stored in upper case at login: "admin" qualifies too.
    if (gclsUser->UserName == QLatin1String("ADMIN")) Menu_SetEnabled(QStringLiteral("mnuUserAdmin"), true);
    basPublic::Margin_Set();
}

bool Document_Open(const QString& path) {
    try {
        vb::OpenDocument(path);
        return true;
    } catch (const platform::Error&) {
        return false;
    }
}


// Copy and paste act on the active pane window; a window without the pane
// commands is left alone, and an error of the member reaches the caller.
void Edit_Copy() {
    if (!frmMain::Exists()) return;
    if (PaneCommands* pane = PaneCommands_Of(frmMain::Instance().ActiveForm())) pane->Data_Copy();
}

void Edit_Paste() {
    if (!frmMain::Exists()) return;
    if (PaneCommands* pane = PaneCommands_Of(frmMain::Instance().ActiveForm())) pane->Data_Paste();
}

// Shows the project manager. The project it opens becomes the open project
// through the data-access object's ProjOpen, which leaves the making of the
// project object to the project part.
// The manager belongs to the main window, as the other dialogs do: it stays
// above it and moves with it.
void File_Open() {
    if (!gclsDB_Tarvo) return;
    frmFileOpen& manager = frmFileOpen::Instance();
    if (frmMain::Exists() && manager.parentWidget() != &frmMain::Instance()) {
        manager.setParent(&frmMain::Instance(), manager.windowFlags() | Qt::Dialog);
        basMain::Form_Center(&manager);
    }
    manager.show();
    manager.raise();
}

namespace {

// The help window at a page ("" the contents), beside the main window; null
// (after the message) when the help is not installed.
frmHelp* Help_Open(const QString& page) {
    const QString folder = HelpPages::Folder();
    const QString contents = HelpPages::Contents(folder);
    if (!QFileInfo::exists(contents)) {
        vb::MsgBox(QStringLiteral("找不到帮助文件：") + QDir::toNativeSeparators(contents) + QStringLiteral("\r\n") +
                       QStringLiteral("请把程序的 help 文件夹（帮助页面）复制到程序所在的文件夹：") +
                       QDir::toNativeSeparators(basMain::strAppPath),
                   vb::vbOKOnly, QStringLiteral("帮助"));
        return nullptr;
    }
    frmHelp& help = frmHelp::Instance();
    // Beside a modal dialog that is up, so that the help can be read and closed
    // while the dialog waits; otherwise beside the main window.
    QWidget* owner = QApplication::activeModalWidget();
    if (owner == &help) owner = nullptr;
    if (!owner && frmMain::Exists()) owner = &frmMain::Instance();
    if (owner && help.parentWidget() != owner) help.setParent(owner, help.windowFlags() | Qt::Window);
    help.Help_Open(folder, page);
    help.show();
    help.raise();
    help.activateWindow();
    return &help;
}

}  // namespace

void Help_Show() { Help_Open(QString()); }

void Help_ShowFor(QWidget* focus) {
    const std::vector<HelpPages::Page> pages = HelpPages::Pages_Load(HelpPages::Folder());
    QString page;
    for (QWidget* w = focus; w && page.isEmpty(); w = w->parentWidget()) page = HelpPages::PageOf(pages, w->objectName());
    Help_Open(page);
}

namespace {

// F1 pressed in a window of its own (a dialog, modal or not, the page set-up,
// the project manager): the main window's F1 is the shortcut of its menu entry
// 目录, which reaches only the main window.
class HelpKeys : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier) return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget) return false;
        QWidget* window = widget->window();
        if (frmMain::Exists() && window == &frmMain::Instance()) return false;
        if (frmHelp::Exists() && window == &frmHelp::Instance()) return true;
        Help_ShowFor(widget);
        return true;
    }
};

}  // namespace

void Help_KeysInstall(QObject* owner) {
    const QString name = QStringLiteral("helpKeys");
    if (!owner || owner->findChild<QObject*>(name, Qt::FindDirectChildrenOnly)) return;
    auto* keys = new HelpKeys(owner);
    keys->setObjectName(name);
    qApp->installEventFilter(keys);
}

void Help_Search() {
    if (frmHelp* help = Help_Open(QString())) help->Search_Show();
}

// Closing the project releases the project object and the pane layout (which
// unloads the pane windows) and puts the project menus back.
void File_Close() {
    if (!gclsFormsManager) return;
    // The quota adjustment dialog belongs to the project: the next one starts afresh.
    if (frmDETZ::Exists()) frmDETZ::Unload();
    // The page setup's header style is the project's: it closes unstored.
    if (frmPageSetup::Exists()) frmPageSetup::Unload();
    if (gclsProject) gclsProject->Changes_Stamp();
    gclsProject.reset();
    gclsFormsManager.reset();
    Menu_SetVisible(QStringLiteral("mnuProject"), false);
    Menu_SetEnabled(QStringLiteral("mnuProjOutput"), false);
    Menu_SetVisible(QStringLiteral("mnuList_XM"), false);
    Menu_SetVisible(QStringLiteral("mnuList_BD"), false);
    Menu_SetEnabled(QStringLiteral("mnuFilePrintPreview"), false);
    Menu_SetEnabled(QStringLiteral("mnuFilePrint"), false);
    Menu_SetEnabled(QStringLiteral("mnuPageSetup"), false);
    Menu_SetVisible(QStringLiteral("mnuList_DJ"), false);
    Menu_SetEnabled(QStringLiteral("mnuOption"), false);
}

// The file property window belongs to the projects part; until it exists the
// toggle has nothing to show or hide.
void File_Properties() {
    if (!frmMain::Exists() || !frmMain::Instance().ActiveForm()) return;
    if (Menu_Checked(QStringLiteral("mnuFileProperties")))
        basProperty::Property_Hide();
    else if (Menu_Enabled(QStringLiteral("mnuFileProperties")))
        basProperty::Property_Show();
}

void File_PrintPreview() { frmPreview::Preview_Show(ReportListGui::SelectedKey()); }

// The batch print: every entry of the report list in list order puts
// "打印：" & its caption into the status bar; a ticked or the selected entry is
// printed on the current printer without a dialog (FB01 after the file's
// property sheet, a job of its own). A failure other than a cancel (32755),
// a key without a printed report included, is shown with its description and
// ends the run. The pointer is the hourglass until the end.
// Jobs of the virtual PDF printer go to files: when the run has written any,
// the status bar names their folder ("已打印到文件夹：" & folder) and a message
// says what was written and where, and offers to open the folder: "已将 17 张
// 报表打印为 PDF 文件", or with the property sheet "已将 17 张报表和文件属性表
// 打印为 18 个 PDF 文件" (every file written counts).
void File_Print() {
    if (!frmList_XM::Exists()) return;
    grid::ListView& list = *frmList_XM::Instance().lvList_XM;
    QStringList written;
    int reports = 0;
    auto tellWhere = [&written, &reports] {
        if (written.isEmpty()) return;
        const QString folder = QDir::toNativeSeparators(QFileInfo(written.back()).absolutePath());
        vb::SetStatusText(QStringLiteral("已打印到文件夹：") + folder);
        const QString what =
            reports == written.size()
                ? QStringLiteral("已将 %1 张报表打印为 PDF 文件").arg(reports)
                : QStringLiteral("已将 %1 张报表和文件属性表打印为 %2 个 PDF 文件").arg(reports).arg(written.size());
        if (vb::MsgBox(what + QStringLiteral("，保存在文件夹：\n%1\n\n是否打开该文件夹？").arg(folder),
                       vb::vbYesNo + vb::vbInformation, vb::kAppTitle) != vb::vbYes)
            return;
        // Where the desktop has no program to open a folder, the message says
        // where the files are and how to reach them.
        try {
            vb::OpenDocument(folder);
        } catch (const platform::Error&) {
            vb::MsgBox(QStringLiteral("无法打开文件夹：本机没有设置打开文件夹的程序。\nPDF 文件保存在：\n%1\n"
                                      "处理建议：请在文件管理器中打开该文件夹，或用 PDF 阅读器打开其中的文件。")
                           .arg(folder),
                       vb::vbOKOnly + vb::vbInformation, vb::kAppTitle);
        }
    };
    vb::HourglassGuard busy;
    try {
        for (int i = 1; i <= list.Count(); ++i) {
            QListWidgetItem* item = list.Item(i);
            const QString caption = item->text();
            vb::SetStatusText(QStringLiteral("打印：") + caption);
            if (!grid::ListView::Checked(item) && item != list.SelectedItem()) continue;
            const QString key = grid::ListView::Key(item);
            const ReportCatalog::Row* row = ReportCatalog::Find(key);
            if (row && row->rawData && gclsProject) {
                if (const auto file = gclsProject->mFiles_XX().SelectedFile()) {
                    const QString sheet = file->Property_Print();
                    if (!sheet.isEmpty()) written << sheet;
                }
            }
            const std::unique_ptr<report::Report> rpt = basPublic::Report_Get(key);
            if (!rpt) platform::RaiseNoObject();
            report::DaoRowReader reader(gclsDB_Tarvo->Database());
            const QString path =
                report::ReportRenderer::PrintToCurrentPrinter(report::Compute(*rpt, reader), caption);
            if (!path.isEmpty()) {
                written << path;
                ++reports;
            }
        }
    } catch (const platform::Error& e) {
        if (e.Number() != 32755) vb::ShowError(e);
    } catch (const std::exception& e) {
        vb::ShowError(e);
    }
    tellWhere();
}
void Program_End() {
    File_Close();
    gclsProject.reset();
    gclsFormsManager.reset();
    if (frmFileOpen::Exists()) frmFileOpen::Unload();
    if (frmMain::Exists()) delete &frmMain::Instance();
    // Windows whose deletion was posted (pane windows, the project manager).
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Database_Close();
}

}  // namespace basMain
