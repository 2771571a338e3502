#include "platform/dao/ListPosition.h"

#include <exception>

#include "platform/dao/Recordset.h"

namespace dao {

ListPosition::ListPosition(std::shared_ptr<Recordset> rs, AtEnd atEnd) : rs_(std::move(rs)) {
    if (!rs_ || (rs_->IsEOF() && rs_->IsBOF())) return;
    if (atEnd == AtEnd::MoveFirst && rs_->IsEOF()) rs_->MoveFirst();
    if (!rs_->IsEOF() && !rs_->IsBOF()) bookmark_ = rs_->Bookmark();
}

ListPosition::~ListPosition() {
    if (bookmark_.isEmpty()) return;
    try {
        rs_->SetBookmark(bookmark_);
    } catch (const std::exception&) {  // the row is gone: the recordset stays where it is
    }
}

}  // namespace dao
