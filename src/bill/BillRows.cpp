#include "bill/BillRows.h"

#include <QSet>
#include <algorithm>

#include "bill/BillWindow.h"
#include "costfile/clsFile_XX.h"
#include "database/Kinds.h"
#include "database/ProgramState.h"
#include "database/basPublic_Codes.h"
#include "platform/Errors.h"
#include "platform/dao/Recordset.h"
#include "platform/vb/MsgBox.h"
#include "project/clsFiles_XX.h"
#include "project/clsProject.h"

namespace bill::rows {

QString Text(dao::Recordset& rs, const QString& field) {
    const platform::Variant v = rs.Fields(field).Value();
    return v.IsNull() ? QString() : v.ToString();
}

std::int32_t Int(dao::Recordset& rs, const QString& field) {
    const platform::Variant v = rs.Fields(field).Value();
    return v.IsNull() ? 0 : v.ToInt();
}

clsFile_XX& OpenFile() {
    std::shared_ptr<clsFile_XX> file;
    if (basMain::gclsProject) file = basMain::gclsProject->mFiles_XX().SelectedFile();
    if (!file) throw platform::Error(91, QStringLiteral("没有打开的项目文件"));
    return *file;
}

bool BidSection() {
    const Kinds::FileKind* kind = Kinds::FindFile(OpenFile().intFType);
    return kind && kind->bidSection;
}

QString AddRow(dao::Recordset& rs, std::int32_t lngFID, const QString& strParent, std::int32_t intMe,
               std::int32_t intClass, std::int32_t lngSort) {
    const QString strWBS = basPublic::WBS_Make(strParent, QString::number(intMe));
    rs.AddNew();
    rs.Fields(QStringLiteral("FID")) = platform::Variant(lngFID);
    rs.Fields(QStringLiteral("WBS")) = platform::Variant(strWBS);
    rs.Fields(QStringLiteral("Parent")) = platform::Variant(strParent);
    rs.Fields(QStringLiteral("intMe")) = platform::Variant(intMe);
    rs.Fields(QStringLiteral("Class")) = platform::Variant(intClass);
    rs.Fields(QStringLiteral("lngSort")) = platform::Variant(lngSort);
    rs.Update();
    rs.SetBookmark(rs.LastModified());
    return strWBS;
}

void AddSort(dao::Recordset& rs, std::int32_t d) {
    if (d == 0) return;
    rs.Edit();
    rs.Fields(QStringLiteral("lngSort")) = platform::Variant(Int(rs, QStringLiteral("lngSort")) + d);
    rs.Update();
}

std::vector<Selected> ReadSelection(BillGrid& grid) {
    std::vector<Selected> out;
    auto rs = grid.Recordset().Clone();
    for (int i = 0; i < grid.SelCount(); ++i) {
        Selected s;
        s.bookmark = grid.SelItem(i);
        rs->SetBookmark(s.bookmark);
        s.wbs = Text(*rs, QStringLiteral("WBS"));
        s.parent = Text(*rs, QStringLiteral("Parent"));
        s.intMe = Int(*rs, QStringLiteral("intMe"));
        out.push_back(s);
    }
    return out;
}

bool OneRun(const std::vector<Selected>& sel) {
    if (sel.empty()) return false;
    std::vector<std::int32_t> numbers;
    for (const Selected& s : sel) {
        if (s.parent != sel.front().parent) return false;
        numbers.push_back(s.intMe);
    }
    std::sort(numbers.begin(), numbers.end());
    for (size_t i = 1; i < numbers.size(); ++i)
        if (numbers[i] != numbers[i - 1] + 1) return false;
    return true;
}

QByteArray AfterSubtree(dao::Recordset& grid, const QByteArray& bookmark) {
    auto rs = grid.Clone();
    rs->SetBookmark(bookmark);
    const QString prefix = Text(*rs, QStringLiteral("WBS")) + QLatin1Char('.');
    for (rs->MoveNext(); !rs->IsEOF(); rs->MoveNext())
        if (!Text(*rs, QStringLiteral("WBS")).startsWith(prefix)) return rs->Bookmark();
    return QByteArray();
}

void ShowError(const platform::Error& e) {
    vb::MsgBox(QStringLiteral("错误") + QString::number(e.Number()) + QStringLiteral("：") + e.Description(),
               vb::vbOKOnly);
}

}  // namespace bill::rows
