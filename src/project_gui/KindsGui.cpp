#include "project_gui/KindsGui.h"

#include <map>
#include <vector>

#include "feerate_gui/frmList_FL.h"
#include "feerate_gui/frmSubList_FL.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/TabStrip.h"
#include "quota_gui/frmList_DE.h"
#include "quota_gui/frmSubList_DE.h"
#include "unitprice_gui/frmList_DJ.h"
#include "unitprice_gui/frmSubList_CL.h"

namespace KindsGui {

namespace {

// clang-format off
constexpr FileKindGui kRows[] = {
    // type       menus of an open file                list menu       new file     shared-files tab  picture
    {FType::LX,   {"mnuList_XM", nullptr},             "mnuList_XM",   "mnuNewLX",  nullptr, "x-office-document"},
    {FType::DQ,   {"mnuList_XM", nullptr},             "mnuList_XM",   "mnuNewDQ",  nullptr, "x-office-drawing"},
    {FType::LXB,  {"mnuList_XM", "mnuList_BD"},        "mnuList_XM",   "mnuNewLXB", nullptr, "x-office-spreadsheet"},
    {FType::DQB,  {"mnuList_XM", "mnuList_BD"},        "mnuList_XM",   "mnuNewDQB", nullptr, "x-office-spreadsheet"},
    {FType::DJ,   {"mnuList_DJ", nullptr},             "mnuList_DJ",   "mnuNewDJ",  u"单价文件", "accessories-calculator"},
    {FType::FL,   {nullptr, nullptr},                  nullptr,        "mnuNewFL",  u"费率文件", "x-office-presentation"},
    {FType::YSDE, {nullptr, nullptr},                  "mnuList_DE",   "mnuNewDE",  nullptr, "x-office-address-book"},
    {FType::GSDE, {nullptr, nullptr},                  "mnuList_DE",   "mnuNewDE",  nullptr, "x-office-address-book"},
    {FType::FXZB, {nullptr, nullptr},                  "mnuList_DE",   "mnuNewDE",  nullptr, "x-office-address-book"},
    {FType::ZHZB, {nullptr, nullptr},                  "mnuList_DE",   "mnuNewDE",  nullptr, "x-office-address-book"},
};
// clang-format on

// The pane windows of the groups whose windows stand on the file objects'
// floor, below the project tree: named here. The item list, a floor above,
// registers its own (KindPanes).
KindPanes::Windows UnitPricePanes() {
    KindPanes::Windows windows;
    windows.leftTop = KindPanes::Window::Of<frmList_DJ>();
    // The materials tab, which puts the material pane into the bottom pane.
    windows.shown = [] { frmList_DJ::Instance().tbList_DJ->Select(QStringLiteral("材料")); };
    // The material pane back in the bottom pane on "单价计算" shows no quota grid.
    windows.restored = [](QObject* bottom) {
        if (!frmSubList_CL::Exists() || bottom != &frmSubList_CL::Instance()) return;
        frmSubList_CL& pane = frmSubList_CL::Instance();
        if (pane.tbSubList_CL->SelectedKey() == QStringLiteral("单价计算")) pane.tdbgCLComput_DE->setVisible(false);
    };
    return windows;
}

KindPanes::Windows FeeRatePanes() {
    KindPanes::Windows windows;
    windows.leftTop = KindPanes::Window::Of<frmList_FL>();
    windows.bottom = KindPanes::Window::Of<frmSubList_FL>();
    return windows;
}

KindPanes::Windows QuotaPanes() {
    KindPanes::Windows windows;
    windows.rightTop = KindPanes::Window::Of<frmList_DE>();
    windows.bottom = KindPanes::Window::Of<frmSubList_DE>();
    // The library opens with the keys in its chapter tree: the arrows choose
    // the chapter whose quotas the lower pane lists.
    windows.shown = [] { frmList_DE::Instance().treList->setFocus(Qt::OtherFocusReason); };
    return windows;
}

class PaneTable final : public KindPanes {
public:
    PaneTable()
        : groups_{{Kinds::FileGroup::DJ, UnitPricePanes()},
                  {Kinds::FileGroup::FL, FeeRatePanes()},
                  {Kinds::FileGroup::DE, QuotaPanes()}} {}
    void Panes_Set(Kinds::FileGroup group, const Windows& windows) override { groups_[group] = windows; }
    const Windows& Of(Kinds::FileGroup group) const {
        static const Windows none;
        const auto it = groups_.find(group);
        return it == groups_.end() ? none : it->second;
    }

private:
    std::map<Kinds::FileGroup, Windows> groups_;
};

PaneTable& Table() {
    static PaneTable table;
    return table;
}

}  // namespace

std::span<const FileKindGui> FileKinds() { return kRows; }

const FileKindGui* Find(FType type) {
    for (const FileKindGui& row : kRows)
        if (row.type == type) return &row;
    return nullptr;
}

const FileKindGui* FindRoot(const QString& rootKey) {
    const Kinds::FileKind* kind = Kinds::FindRoot(rootKey);
    return kind ? Find(kind->type) : nullptr;
}

std::span<const char* const> FileMenus() {
    static const std::vector<const char*> menus = [] {
        std::vector<const char*> v;
        for (const FileKindGui& row : kRows)
            for (const char* menu : row.fileMenus) {
                if (!menu) continue;
                bool seen = false;
                for (const char* m : v) seen = seen || QByteArrayView(m) == QByteArrayView(menu);
                if (!seen) v.push_back(menu);
            }
        return v;
    }();
    return menus;
}

KindPanes& Panes() { return Table(); }

const KindPanes::Windows& PanesOf(Kinds::FileGroup group) { return Table().Of(group); }

}  // namespace KindsGui
