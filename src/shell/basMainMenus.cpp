/*
 * Turns the design-time menu table into a hash of live states keyed by entry name, and reports
 * changes through one callback. The hash is filled from the table whenever it is found empty, so
 * the first access and a reset both lead back to the design flags. A setter looks the name up,
 * writes one flag and then passes the name alone to the callback, which can read the new state
 * through the getters. Hash and callback are process-wide and take no lock, so all calls belong on
 * one thread.
 */
#include <QHash>

#include "shell/basMain.h"

// The main window's menu bar and toolbar, declared once. The window builds its
// menus from these tables; the state (visible, enabled, checked) lives here so
// that code without windows can read and change it, and the window mirrors each
// change.
namespace basMain {

namespace {

// level 0 a menu of the bar, 1 an entry, 2 an entry of a submenu; "-" a separator.
// D disabled, H hidden, C checked at design time.
constexpr int D = 1, H = 2, C = 4;

// Row order is structure: an entry belongs to the nearest row above it with a lower level, so
// mnuChild, mnuPrevious and mnuNext hang under mnuDataNew_XM, and moving a row can put it into
// another menu. Names other than "-" must stay unique, since a second row of the same name would
// overwrite the state of the first. mnuFileBarMRU has "-" as its caption, not its name, so it has
// a state and can be shown or hidden.
const std::vector<MenuEntry> kMenus = {
    {"mnuFile", "文件(&F)", "", 0, 0},
    {"mnuFileOpen", "建设项目管理(&O)...", "Ctrl+O", 1, 0},
    {"mnuProjInput", "导入建设项目(&I)...", "", 1, 0},
    {"mnuFileClose", "关闭(&C)", "", 1, 0},
    {"-", "", "", 1, 0},
    {"mnuProjOutput", "导出建设项目(&A)...", "", 1, D},
    {"-", "", "", 1, 0},
    {"mnuPageSetup", "页面设置(&T)...", "", 1, D},
    {"mnuFilePrintPreview", "打印预览(&V)", "", 1, D},
    {"mnuFilePrint", "打印(&P)", "Ctrl+P", 1, D},
    {"-", "", "", 1, 0},
    {"mnuFileMRU(0)", "", "", 1, H},
    {"mnuFileMRU(1)", "", "", 1, H},
    {"mnuFileMRU(2)", "", "", 1, H},
    {"mnuFileMRU(3)", "", "", 1, H},
    {"mnuFileBarMRU", "-", "", 1, H},
    {"mnuFileExit", "退出(&X)", "", 1, 0},
    {"mnuEdit", "编辑(&E)", "", 0, 0},
    {"mnuEditCopy", "复制(&C)", "Ctrl+C", 1, 0},
    {"mnuEditPaste", "粘贴(&P)", "Ctrl+V", 1, 0},
    {"-", "", "", 1, 0},
    {"mnuEditDel", "删除(&D)", "", 1, 0},
    {"mnuProject", "建设项目(&P)", "", 0, H},
    {"mnuNewLX", "新建路线(&L)...", "", 1, 0},
    {"mnuNewDQ", "新建大桥(&B)...", "", 1, 0},
    {"mnuNewLXB", "新建路线标(&R)...", "", 1, 0},
    {"mnuNewDQB", "新建独立桥梁标(&Q)...", "", 1, 0},
    {"-", "", "", 1, 0},
    {"mnuNewDJ", "新建单价文件(&D)", "", 1, 0},
    {"mnuNewFL", "新建综合费率(&F)", "", 1, 0},
    {"mnuNewDE", "新建补充定额(&E)", "", 1, 0},
    {"-", "", "", 1, 0},
    {"mnuFileShare", "共享文件(&H)...", "", 1, 0},
    {"mnuFileInput", "导入文件(&M)...", "", 1, 0},
    {"mnuFileOutput", "导出文件(&O)...", "", 1, 0},
    {"-", "", "", 1, 0},
    {"mnuSum", "汇总计算(&S)", "", 1, 0},
    {"-", "", "", 1, 0},
    {"mnuFileProperties", "文件属性(&I)", "", 1, D | C},
    {"mnuList_XM", "项目文件(&X)", "", 0, H},
    {"mnuXMSelect", "增加标准项(&A)...", "", 1, 0},
    {"mnuDataNew_XM", "增加非标准项(&N)", "", 1, 0},
    {"mnuChild", "子项(&C)...", "", 2, 0},
    {"mnuPrevious", "前项(&P)...", "", 2, 0},
    {"mnuNext", "后项(&N)...", "", 2, 0},
    {"mnuSort", "项目排序(&O)", "", 1, 0},
    {"mnuSetSLValue1", "填写公路公里（桥长米）数量(&L)", "", 1, 0},
    {"-", "", "", 1, 0},
    {"mnuNodesCopyTo", "复制项目到(&Y)...", "", 1, 0},
    {"mnuNodesMoveTo", "移动项目到(&V)...", "", 1, 0},
    {"-", "", "", 1, 0},
    {"mnuFXDESelect", "分项模板(&T)...", "", 1, D},
    {"mnuDETZ", "定额调整(&J)...", "", 1, D},
    {"-", "", "", 1, 0},
    {"mnuRCJComput", "工料机分析(&M)", "", 1, 0},
    {"-", "", "", 1, 0},
    {"mnuComput_FX", "分项剖析(&F)", "", 1, 0},
    {"mnuComput", "造价计算(&C)", "", 1, 0},
    {"mnuList_BD", "工程量清单(&B)", "", 0, H},
    {"mnuListInput", "导入清单(&I)...", "", 1, 0},
    {"mnuListOutput", "导出清单(&O)...", "", 1, 0},
    {"-", "", "", 1, 0},
    {"mnuClassUp", "层次提升(&U)", "", 1, 0},
    {"mnuClassDown", "层次降低(&D)", "", 1, 0},
    {"mnuCodingRule", "清单编码(&R)...", "", 1, 0},
    {"-", "", "", 1, 0},
    {"mnuShare", "摊销费分摊(&S)...", "", 1, 0},
    {"mnuShareClear", "取消所有分摊(&C)...", "", 1, 0},
    {"mnuShareComput", "分摊计算(&A)", "", 1, 0},
    {"-", "", "", 1, 0},
    {"mnuXS", "乘系数调价(&X)...", "", 1, 0},
    {"mnuUnDo", "恢复调价前结果(&Z)", "", 1, 0},
    {"mnuList_DJ", "单价文件(&D)", "", 0, H},
    {"mnuDataNew_DJ", "增加工料机(&A)...", "", 1, 0},
    {"mnuDataNew_CLComput", "添加计算材料(&C)", "", 1, 0},
    {"-", "", "", 1, 0},
    {"mnuCLGYSelect", "选取材料供应价(&G)...", "", 1, 0},
    {"-", "", "", 1, 0},
    {"mnuSaveCLYF", "保存起迄地点数据(&S)", "", 1, 0},
    {"mnuCLYFSave", "维护起迄地点数据(&W)...", "", 1, 0},
    {"-", "", "", 1, 0},
    {"mnuDJCheck", "检查 预算价＝0(&K)", "", 1, 0},
    {"mnuInitDJ", "预算价＝定额价(&E)", "", 1, 0},
    {"mnuDJComput", "预算价计算(&Y)", "", 1, 0},
    {"mnuList_DE", "定额管理(&G)", "", 0, H},
    {"mnuList_DE_AddNew", "增加定额项目(&A)", "", 1, 0},
    {"mnuValue_DE_AddNew", "增加定额消耗(&V)...", "", 1, D},
    {"-", "", "", 1, 0},
    {"mnuDE999", "计算定额基价(&J)", "", 1, D},
    {"mnuTools", "工具(&T)", "", 0, 0},
    {"mnuCustom_Copy", "另存标准(&S)", "", 1, D},
    {"mnuCustom_Del", "删除标准(&D)", "", 1, D},
    {"-", "", "", 1, 0},
    {"mnuCustomInput", "导入标准(&I)...", "", 1, D},
    {"mnuCustomOutput", "导出标准(&E)...", "", 1, D},
    {"-", "", "", 1, 0},
    {"mnuCustom", "定制《编制办法》补充规定(&B)", "", 1, 0},
    {"mnuFLDE", "其他直接费、现场经费及间接费(&F)...", "", 2, 0},
    {"mnuSJDE", "养路费及车船税(&Y)...", "", 2, 0},
    {"mnuJGDE", "建管费累进费率(&J)...", "", 2, 0},
    {"mnuCLGYSave", "维护材料供应价(&G)...", "", 1, 0},
    {"mnuCustom_Exit", "退出定制(&X)", "", 1, D},
    {"-", "", "", 1, 0},
    {"mnuUserAdmin", "用户管理(&U)...", "", 1, D},
    {"mnuPassWord", "密码更改(&P)...", "", 1, 0},
    {"-", "", "", 1, 0},
    {"mnuOption", "选项(&O)...", "", 1, D},
    {"mnuHelp", "帮助(&H)", "", 0, 0},
    {"mnuHelpContents", "目录(&C)", "F1", 1, 0},
    {"mnuHelpSearch", "搜索帮助主题(&S)...", "", 1, 0},
    {"-", "", "", 1, 0},
    {"mnuReadMe", "版本最新说明(&R)...", "", 1, 0},
    {"mnuHelpAbout", "关于(&A) TARVO...", "", 1, 0},
};

// Keep buttons of one group adjacent and the group numbers rising, because a change of number
// marks a separator. The keys are no menu names: Menu_Enabled("Copy") finds nothing and gives
// false.
const std::vector<ToolButtonEntry> kToolBar = {
    {"Open", "打开项目管理", 1, "document-open"},
    {"New", "新建文件", 1, "document-new"},
    {"FileProperties", "文件属性", 1, "document-properties"},
    {"Print", "打印", 2, "document-print"},
    {"Preview", "打印预览", 2, "document-print-preview"},
    {"Copy", "复制定额", 3, "edit-copy"},
    {"Paste", "粘贴定额", 3, "edit-paste"},
    {"MoveTo", "移至", 4, "go-jump"},
    {"CopyTo", "复制到", 4, "document-send"},
    {"XMSelect", "增加标准项", 5, "list-add"},
    {"Child", "追加子项", 5, "insert-object"},
    {"Previous", "插入前项", 5, "go-up"},
    {"Next", "追加后项", 5, "go-down"},
    {"ClassUp", "层次提升", 6, "format-indent-less"},
    {"ClassDown", "层次降低", 6, "format-indent-more"},
    {"FXDESelect", "分项模板", 7, "x-office-document-template"},
    {"DETZ", "定额调整", 7, "preferences-system"},
    {"乘系数", "乘系数", 8, "accessories-calculator"},
};

// The brace lists below fill these fields by position, so their order must stay visible, enabled,
// checked.
struct MenuState {
    bool visible = true;
    bool enabled = true;
    bool checked = false;
};

QHash<QString, MenuState>& states() {
    static QHash<QString, MenuState> s;
    // An empty hash means "not built yet" or "just reset"; both cases are refilled here, before a
    // caller sees the hash.
    if (s.isEmpty()) {
        for (const MenuEntry& e : kMenus) {
            // Separators share one name, so they could not be told apart and get no state.
            if (QLatin1String(e.name) == QLatin1String("-")) continue;
            // The design bits are negative for visible and enabled, positive for checked:
            // mnuFileProperties with D | C = 5 becomes visible, disabled and checked. The flags
            // are the entry's own, so mnuNewLX reads as visible even while its menu mnuProject is
            // hidden.
            s.insert(QString::fromUtf8(e.name), {!(e.design & H), !(e.design & D), (e.design & C) != 0});
        }
    }
    return s;
}

std::function<void(const QString&)>& sink() {
    static std::function<void(const QString&)> f;
    return f;
}

// Without a callback the state still changes and nobody is told.
void changed(const QString& name) {
    if (sink()) sink()(name);
}

}  // namespace

const std::vector<MenuEntry>& MenuTable() { return kMenus; }
const std::vector<ToolButtonEntry>& ToolBarTable() { return kToolBar; }

void Menus_Reset() {
    // Clearing must come before the loop: the next call of states() rebuilds the design state, so
    // a callback that reads an entry already sees its reset value.
    states().clear();
    // Every named entry is reported, whether or not its state differed from the design.
    for (const MenuEntry& e : kMenus)
        if (QLatin1String(e.name) != QLatin1String("-")) changed(QString::fromUtf8(e.name));
}

// Replaces the former callback; an empty function ends the reports. Nothing is reported on
// installation, so a new listener has to read the current states itself or have Menus_Reset
// called. Whatever the callback captures must live until it is replaced.
void Menus_SetSink(std::function<void(const QString& name)> onChange) { sink() = std::move(onChange); }

bool Menu_Exists(const QString& name) { return states().contains(name); }
// value() returns the all-false default without inserting it, so asking for an unknown name does
// not make Menu_Exists true afterwards.
bool Menu_Visible(const QString& name) { return states().value(name, {false, false, false}).visible; }
bool Menu_Enabled(const QString& name) { return states().value(name, {false, false, false}).enabled; }
bool Menu_Checked(const QString& name) { return states().value(name, {false, false, false}).checked; }

// Reports even when the value is the same as before. A callback that sets the same entry again
// would therefore recurse without end.
void Menu_SetVisible(const QString& name, bool visible) {
    auto it = states().find(name);
    if (it == states().end()) return;
    it->visible = visible;
    // Comes after the write, so that the callback reads the new value.
    changed(name);
}

void Menu_SetEnabled(const QString& name, bool enabled) {
    auto it = states().find(name);
    if (it == states().end()) return;
    it->enabled = enabled;
    changed(name);
}

void Menu_SetChecked(const QString& name, bool checked) {
    auto it = states().find(name);
    if (it == states().end()) return;
    it->checked = checked;
    changed(name);
}

}  // namespace basMain
