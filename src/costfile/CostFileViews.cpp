/*
 * Keeps one program-wide bottom pane alive until another, or null, replaces it.
 */
#include "costfile/CostFileViews.h"

namespace costfile {

namespace {
std::shared_ptr<BottomPane>& Installed() {
    static std::shared_ptr<BottomPane> pane;
    return pane;
}
}  // namespace

std::shared_ptr<BottomPane> SetBottomPane(std::shared_ptr<BottomPane> pane) {
    // After the swap, pane holds the previous one, null at first.
    std::swap(Installed(), pane);
    return pane;
}

BottomPane* CurrentBottomPane() { return Installed().get(); }

}  // namespace costfile
