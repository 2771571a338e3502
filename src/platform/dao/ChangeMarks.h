#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "platform/dao/Database.h"
#include "platform/dao/MarkCheck.h"

namespace dao {

// What a file object's command changed, told once: each step that changes
// rows marks them (bits of the object's own choosing), and the commit of the
// outermost transaction of the database tells the marks gathered once
// (tell(bits)); with no transaction open the mark is told at once. A rollback
// of the outermost level drops the marks untold: what they stood for is gone.
// An object destroyed before the commit is told nothing. The map names the
// tables whose rows call for each mark (MarkCheck.h: the tests check that a
// command that writes them marks them, for the file (fid) it wrote).
//   marks.Mark(db, kItems, tell, fid); marks.Mark(db, kSubItems, tell, fid);  // in one transaction
//   ... commit: tell(kItems | kSubItems), once
class ChangeMarks {
public:
    using Tell = std::function<void(unsigned bits)>;

    explicit ChangeMarks(const MarkMap& map) : map_(&map) {}

    void Mark(Database* db, unsigned bits, const Tell& tell, std::int64_t fid = 0) {
        state_->bits |= bits;
        if (db && MarkCheck_On()) MarkCheck_Gather(*db, map_, bits, fid);
        const std::weak_ptr<State> weak = state_;
        auto done = [weak, tell](bool committed) {
            const std::shared_ptr<State> state = weak.lock();
            if (!state) return;
            const unsigned marked = std::exchange(state->bits, 0u);
            if (committed && marked != 0) tell(marked);
        };
        if (db)
            db->AfterCommit(state_.get(), done);
        else
            done(true);
    }

private:
    struct State {
        unsigned bits = 0;
    };
    const MarkMap* map_;
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace dao
