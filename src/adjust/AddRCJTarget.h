#pragma once

#include <memory>
#include <utility>

namespace dao {
class Recordset;
}

// The quota adjustment dialog (frmDETZ) as the add-resource dialog (frmAddRCJ,
// a window of a lower floor) reaches it in its modes "调整增加" and "调整替换".
// The adjustment dialog registers one while its picker is open and takes it
// away when the picker closes; without one those two modes only write the cost
// file's consumption rows (rsValue) and replace nothing.
class AddRCJTarget {
public:
    virtual ~AddRCJTarget() = default;
    // The recordset of datValue: the consumption rows of the adjusted sub-item,
    // standing on the grid's current row, whose RCJCode is the resource that
    // "调整替换" replaces.
    virtual std::shared_ptr<dao::Recordset> datValue() = 0;
    // The recordset of datTZRCJ: the sub-item's replacement records (table TZRCJ);
    // "调整替换" appends FID, DEID, DERCJCode and TZRCJCode to it.
    virtual std::shared_ptr<dao::Recordset> datTZRCJ() = 0;
    // Shows the consumption rows again (datValue's Requery) after an add or a
    // replacement.
    virtual void datValue_Requery() = 0;
};

namespace addrcj_detail {
inline std::shared_ptr<AddRCJTarget>& Slot() {
    static std::shared_ptr<AddRCJTarget> target;
    return target;
}
}  // namespace addrcj_detail

// Registers the adjustment dialog's target (nullptr: none) and returns the one
// registered before.
inline std::shared_ptr<AddRCJTarget> AddRCJTarget_Register(std::shared_ptr<AddRCJTarget> target) {
    std::swap(addrcj_detail::Slot(), target);
    return target;
}
// The registered target, or nullptr.
inline AddRCJTarget* AddRCJTarget_Get() { return addrcj_detail::Slot().get(); }
