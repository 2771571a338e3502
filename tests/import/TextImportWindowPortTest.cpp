// With an item list window installed, the import shows its notes there: the
// tab "文本" is selected for each file, every note line is appended to the
// note box, new rows go into the window's tree and the window renumbers.

#include "TextImportFixture.h"

#include "itemlist/ItemListView.h"

namespace {

using xjtutest::TextImport;

class RecordingItemList final : public ItemListView {
public:
    void AddNode() override { ++added; }
    void aDeepSeach() override { ++renumbered; }
    void RecordUpdate() override {}
    void datList_Requery() override {}
    void datList_Find(const QString&) override {}
    void tbList_XM_Select(const QString& key) override { tabs << key; }
    void SubList_Show() override {}
    void treList_XM_Select(const QString&) override {}
    void txtList_XM_AddLine(const QString& line) override { lines << line; }
    std::int32_t FID() override { return 0; }
    int added = 0, renumbered = 0;
    QStringList tabs, lines;
};

TEST_F(TextImport, TheItemListWindowShowsTheNotesOnItsTextTab) {
    RecordingItemList window;
    ItemListView::Install(&window);
    // Record 16 (the 20th token) in a mode that has no formula.
    Route(xjtutest::RoutePartA(QStringLiteral("2\r\n10 5 0 0 1 2\r\n1001001 2 8 3 0\r\n1003001 1 1 4117002 0 3 1 1 0\r\n"
                                              "60 新增,处,1 0 0 1 0 5 1\r\n")),
          QStringLiteral("0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 3 0 0\r\n"));
    testsupport::ScriptedMsgBox boxes;
    Import();
    ItemListView::Install(nullptr);
    EXPECT_EQ(window.tabs, QStringList({QStringLiteral("文本")}));
    EXPECT_EQ(window.lines,
              QStringList({QStringLiteral("项目编号：1.1.10  改为3号单价  处理提示：请转换完后建立单价文件并重新调整！"),
                           QStringLiteral("项目编号：1.1.10  定额号：1003001  处理提示：原配合比不是4117002,"
                                          "请转换完后进入调整，纠正错误！"),
                           QStringLiteral("项目编号：10.2  处理提示：费用计算方式不能识别，请转换完后补充公式！")}));
    EXPECT_EQ(window.lines, importer.Notes());
    // A new route file holds the top-level and summary rows only: 1.1, 1.1.10,
    // 1.1.60, 10 and 10.2 are new rows. The window renumbers once.
    EXPECT_EQ(window.added, 5);
    EXPECT_EQ(window.renumbered, 1);
}

}  // namespace
