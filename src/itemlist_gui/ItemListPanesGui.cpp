#include "itemlist_gui/ItemListPanesGui.h"

#include <memory>
#include <utility>

#include "costfile/CostFileViews.h"
#include "itemlist_gui/frmList_XM.h"
#include "itemlist_gui/frmSubList_XM.h"
#include "platform/grid/ListView.h"
#include "platform/grid/TabStrip.h"
#include "platform/gui/ShellHost.h"
#include "project/KindPanes.h"

void ItemListPanes_Register(KindPanes& panes) {
    KindPanes::Windows windows;
    windows.leftTop = KindPanes::Window::Of<frmList_XM>();
    windows.bottom = KindPanes::Window::Of<frmSubList_XM>();
    windows.bottomHidden = true;
    windows.leftTopWorksUnderLibrary = true;
    // Placed, the window is bound to the file (its activation) and its report
    // list is enabled; then, with the sub-item pane in the bottom pane at last,
    // the selected item is chosen again, so that the pane shows its rows (or
    // goes for a summary item).
    windows.shown = [] {
        frmList_XM& list = frmList_XM::Instance();
        list.Form_Activate();
        list.lvList_XM->setEnabled(true);
        frmList_XM::Instance().SelectedItem_Show();
    };
    windows.reselected = [] { frmList_XM::Instance().tbList_XM_Reselect(); };
    // Under a quota library the item list keeps working but for its tab strip.
    windows.savedUnderLibrary = [] {
        if (frmList_XM::Exists()) frmList_XM::Instance().tbList_XM->setEnabled(false);
    };
    // Back from the library, the sub-item pane is in the bottom pane again:
    // it shows the item the user selected meanwhile (RestorForm).
    windows.restored = [](QObject* bottom) {
        if (!frmList_XM::Exists() || ShellHost_Get().Pane_Window(ShellHost::Pane::LeftTop) != &frmList_XM::Instance())
            return;
        frmList_XM::Instance().tbList_XM->setEnabled(true);
        if (frmSubList_XM::Exists() && bottom == &frmSubList_XM::Instance()) frmList_XM::Instance().SelectedItem_Show();
    };
    panes.Panes_Set(Kinds::FileGroup::XX, windows);
}

namespace itemlist {
namespace {

class SubListBottomPane final : public costfile::BottomPane {
public:
    explicit SubListBottomPane(std::shared_ptr<costfile::BottomPane> next) : next_(std::move(next)) {}
    Window Current() const override {
        if (Shown()) return Window::SubList_XM;
        return next_ ? next_->Current() : Window::Other;
    }
    void SelectTab(const QString& key) override {
        if (Shown())
            frmSubList_XM::Instance().SelectTab(key);
        else if (next_)
            next_->SelectTab(key);
    }
    void BindSelected(std::shared_ptr<dao::Recordset> rs) override {
        if (Shown())
            frmSubList_XM::Instance().BindSelected(std::move(rs));
        else if (next_)
            next_->BindSelected(std::move(rs));
    }
    void SetRemoveEnabled(bool enabled) override {
        if (!Shown() && next_) next_->SetRemoveEnabled(enabled);
    }

private:
    // The sub-item pane is the window of the bottom pane.
    static bool Shown() {
        QObject* bottom = ShellHost_Get().Pane_Window(ShellHost::Pane::Bottom);
        return bottom && frmSubList_XM::Exists() && bottom == &frmSubList_XM::Instance();
    }
    std::shared_ptr<costfile::BottomPane> next_;
};

}  // namespace

void SubListBottomPane_Install() {
    // The port installed before is taken out and answers what is not ours.
    std::shared_ptr<costfile::BottomPane> before = costfile::SetBottomPane(nullptr);
    costfile::SetBottomPane(std::make_shared<SubListBottomPane>(std::move(before)));
}

}  // namespace itemlist
