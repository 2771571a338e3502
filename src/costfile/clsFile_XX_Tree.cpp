// The item tree of a cost file: nodes keyed by rsList bookmarks, filled in the
// order of rsList (Parent, then intMe), so that a parent's node always exists
// before its children's. A row's parent node is found through the tree's
// look-up of codes, one hash look-up per row.

#include "costfile/CostFileViews.h"
#include "costfile/clsFile_XX.h"
#include "database/Kinds.h"
#include "platform/dao/Dao.h"
#include "platform/vb/App.h"

namespace {

// Runs one step of the tree building; a step that fails is skipped.
template <class Step>
void TryStep(Step&& step) {
    try {
        step();
    } catch (const std::exception&) {
        // ignored: the tree shows what could be placed
    }
}

}  // namespace

void clsFile_XX::initTreeView(costfile::ItemTreeTarget& treList_XM) {
    TryStep([&] {
        if (treList_XM.Count() > 0) treList_XM.Clear();
    });
    // Clearing the nodes of a large file is a wait of its own.
    vb::ProgressPoint();
    if (!rsList || (rsList->IsBOF() && rsList->IsEOF())) return;

    TryStep([&] { rsList->MoveFirst(); });
    // Below the top level a bid section numbers its items by strMe (its own
    // numbering of bill items), every other file by intMe. A node reads as an
    // added one does: "2.路基工程" in route and bridge files, "2 路基工程" and
    // "101 通则" in a bid section.
    const Kinds::FileKind* kind = Kinds::FindFile(intFType);
    const bool blnStrMe = kind && kind->bidSection;
    const QChar separator = blnStrMe ? QLatin1Char(' ') : QLatin1Char('.');
    while (!rsList->IsEOF()) {
        vb::ProgressPoint();
        TryStep([&] {
            if (rsList->Fields(QStringLiteral("Name")).Value().IsNull()) {
                rsList->Edit();
                rsList->Fields(QStringLiteral("Name")) = QStringLiteral("请输入名称");
                rsList->Update();
            }
        });
        TryStep([&] {
            const QString key = dao::BookmarkToText(rsList->Bookmark());
            const platform::Variant parent = rsList->Fields(QStringLiteral("Parent")).Value();
            const QString name = rsList->Fields(QStringLiteral("Name")).Value().ToString();
            const QString wbs = rsList->Fields(QStringLiteral("WBS")).Value().ToString();
            if (parent.IsNull()) return;  // only "0" and "" mark the top level
            const QString strParent = parent.ToString();
            if (strParent == QLatin1String("0") || strParent.isEmpty()) {
                treList_XM.Add(QString(), key,
                               rsList->Fields(QStringLiteral("intMe")).Value().ToString() + separator + name,
                               wbs);
                return;
            }
            // The parent's node by the tree's look-up of codes: the rows come
            // parents first, so a parent that has a node has it by now.
            const QString parentKey = treList_XM.KeyOf(strParent);
            if (parentKey.isEmpty()) return;
            const QString number =
                rsList->Fields(blnStrMe ? QStringLiteral("strMe") : QStringLiteral("intMe")).Value().ToString();
            treList_XM.Add(parentKey, key, number + separator + name, wbs);
        });
        try {
            rsList->MoveNext();
        } catch (const std::exception&) {
            break;
        }
    }
    TryStep([&] { treList_XM.SetImages(); });
    TryStep([&] {
        // The current item's row by the tree's look-up of codes; a search of the
        // rows only for an item without a node.
        const QString key = WBS().isEmpty() ? QString() : treList_XM.KeyOf(WBS());
        if (!key.isEmpty())
            rsList->SetBookmark(dao::BookmarkFromText(key));
        else if (!WBS().isEmpty())
            rsList->FindFirst(QStringLiteral("WBS = ") + dao::Quote(WBS()));
        else
            rsList->MoveFirst();
    });
    TryStep([&] { treList_XM.Select(dao::BookmarkToText(rsList->Bookmark())); });
    TryStep([&] { SetWBS(rsList->Fields(QStringLiteral("WBS")).Value().ToString()); });
}
