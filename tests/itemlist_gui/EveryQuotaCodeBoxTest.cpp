// A quota number typed the way the sheets print it (its parts joined by a
// dash, a wave, a full-width dash or a tilde, the library's mark before them)
// is read into its code by every box that takes a quota number; a number the
// library lacks, or a text that is no number, is told in the box's own words.
// One table of what is typed, driven over every such box with the keys a
// user leaves it by (Enter, Tab): the sub-item pane's 定额表号 and the three
// 辅助定额 boxes of the quota adjustment. A box that takes a quota number
// joins with a case below. Not driven here: the 定额号 of a material's
// quotas in a unit-price file reads the same shapes, and its fixture's
// libraries hold no quotas: its refusals of printed numbers are checked with
// the pane's other checks (DJPanesTest).

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <string>
#include <type_traits>

#include "adjust/TZText.h"
#include "adjust_gui/DETZFixture.h"
#include "database/QuotaLibraryDb.h"
#include "itemlist_gui/SubListFixture.h"
#include "platform/grid/GridModel.h"
#include "support/ScriptedMsgBox.h"
#include "support/gui/GridMouse.h"

namespace quotacodebox {
namespace {

// What is typed and the code it reads as (null: no code at all); known: the
// library holds that quota.
const struct {
    const char* typed;
    const char* code;
    bool known;
} kTyped[] = {
    {"1-2-4", "1002004", true},       {"1～2～4", "1002004", true}, {"1－2－4", "1002004", true},
    {"1~2~4", "1002004", true},       {"预1-2-4", "1002004", true}, {"1002004", "1002004", true},
    {"1-2-9", "1002009", false},      {"1-2", nullptr, false},      {"1-1000-1", nullptr, false},
};

template <class Fixture>
struct BoxCase {
    const char* name;
    // The box's window opened, its box holding no quota the table types.
    std::function<void(Fixture&)> open;
    // The text typed into the box as a user types it, then the key; what the
    // box's column holds afterwards ("" for Null).
    std::function<QString(Fixture&, const QString&, Qt::Key)> enter;
    // The message of a text refused; what is stored then (code: what the text reads as).
    std::function<QString(const QString& typed)> refusal;
    std::function<QString(const QString& before, const char* code)> storedWhenRefused;
};

template <class Fixture>
void PrintTo(const BoxCase<Fixture>& c, std::ostream* os) {
    *os << c.name;
}

template <class Fixture>
void Drive(std::type_identity_t<Fixture>& f, const BoxCase<Fixture>& c) {
    c.open(f);
    if (::testing::Test::HasFatalFailure()) return;
    QString stored;
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Tab}) {
        for (const auto& t : kTyped) {
            const QString typed = QString::fromUtf8(t.typed);
            SCOPED_TRACE(
                (typed + (key == Qt::Key_Tab ? QStringLiteral(", Tab") : QStringLiteral(", Enter"))).toStdString());
            testsupport::ScriptedMsgBox boxes;
            if (!t.known) boxes.Expect(c.refusal(typed), vb::vbOK);
            const QString now = c.enter(f, typed, key);
            if (::testing::Test::HasFatalFailure()) return;
            EXPECT_EQ(boxes.Pending(), 0) << "told once";
            EXPECT_EQ(now, t.known ? QString::fromUtf8(t.code) : c.storedWhenRefused(stored, t.code));
            stored = now;
        }
    }
}

// ---- the sub-item pane's 定额表号 --------------------------------------------------

class QuotaCodeCell;
using CellCase = BoxCase<QuotaCodeCell>;

class QuotaCodeCell : public itemlisttest::SubListFixture, public ::testing::WithParamInterface<CellCase> {
public:
    void SetUp() override {
        SubListFixture::SetUp();
        auto lib = dao::Database::OpenDatabase(QuotaLibraryDb::LibraryPath(folder, QStringLiteral("示例预算定额"), 1));
        lib->Execute(QStringLiteral("INSERT INTO List (Code, Name) VALUES (1002, '淤泥')"));
        lib->Execute(QStringLiteral("INSERT INTO SubList (Code, Name, Unit) VALUES (1002004, '挖淤泥', 'm3')"));
        lib->Execute(QStringLiteral("INSERT INTO [Value] (DECode, RCJCode, Value) VALUES (1002004, 1, 2)"));
        lib->Close();
    }
    void OpenPane() {
        Line("1.1", 1, 1001001);
        KeysOnPane("1.1");
        if (HasFatalFailure()) return;
        ASSERT_EQ(Lines("1.1"), QStringList{QStringLiteral("1:1001001")});
        ASSERT_EQ(SG().RowCount(), 1) << TabKey().toStdString();
    }
    QWidget* Editor() {
        QCoreApplication::sendPostedEvents();
        grid::GridView* view = testsupport::ViewOf(SG(), SG().Col());
        if (!view) return nullptr;
        for (QLineEdit* line : view->viewport()->findChildren<QLineEdit*>())
            if (line->isVisible()) return line;
        return nullptr;
    }
    // A click on the first line's code, the text typed (the first key opens
    // the editor), then the key; a refused text left in editing is undone by
    // Escape.
    QString Enter(const QString& typed, Qt::Key key) {
        testsupport::ClickCell(SG(), 0, 1);
        testsupport::ViewOf(SG(), 1)->setFocus(Qt::MouseFocusReason);  // as the click of a user gives it
        testsupport::TypeKeys(QApplication::focusWidget(), typed.left(1));
        QWidget* editor = Editor();
        EXPECT_TRUE(editor);
        if (!editor) return {};
        testsupport::TypeKeys(editor, typed.mid(1));
        QTest::keyClick(editor, key);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        if (QWidget* left = Editor()) QTest::keyClick(left, Qt::Key_Escape);
        QCoreApplication::processEvents();
        const QStringList lines = Lines("1.1");
        return lines.isEmpty() ? QString() : lines.front().section(QLatin1Char(':'), 1);
    }
};

TEST_P(QuotaCodeCell, TakesThePrintedShapesAndTellsTheRest) { Drive(*this, GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Boxes, QuotaCodeCell,
    ::testing::Values(
        // The code cell of the line: a refused text leaves the line's code.
        CellCase{"定额表号", [](QuotaCodeCell& f) { f.OpenPane(); },
                 [](QuotaCodeCell& f, const QString& typed, Qt::Key key) { return f.Enter(typed, key); },
                 [](const QString& typed) { return QStringLiteral("找不到定额 ") + typed; },
                 [](const QString& before, const char*) { return before; }}),
    [](const ::testing::TestParamInfo<CellCase>& info) { return std::to_string(info.index); });

// ---- the quota adjustment's 辅助定额 -------------------------------------------------

class AuxiliaryQuotaBox;
using AuxCase = BoxCase<AuxiliaryQuotaBox>;

class AuxiliaryQuotaBox : public detztest::DETZFixture, public ::testing::WithParamInterface<AuxCase> {
public:
    void OpenPage() {
        moreRows << QStringLiteral("INSERT INTO SubList (Code, Name, Unit, DE999) VALUES (1002004, '挖淤泥', 'm3', 0)");
        Make();
        testsupport::ScriptedMsgBox boxes;
        Open();
        D().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&D()));
        Go(adjust::kPageFZ);
    }
    // A click into the box, its text selected by Ctrl+A and typed over, then
    // the key; the page left and come back to, which stores it.
    QString Enter(int index, const char* column, const QString& typed, Qt::Key key) {
        grid::TextBox* box = D().tbFZ[static_cast<size_t>(index)];
        QTest::mouseClick(box, Qt::LeftButton);
        EXPECT_EQ(QApplication::focusWidget(), box);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        testsupport::TypeKeys(box, typed);
        QTest::keyClick(box, key);
        QCoreApplication::processEvents();
        // The focus leaves the box before the page is left, as a click on the tab does.
        if (QApplication::focusWidget() == box) D().tbFZ[1]->setFocus();
        Go(adjust::kPageRCJ);
        Go(adjust::kPageFZ);
        const platform::Variant v = LineValue(column);
        return v.IsMissing() ? QString() : v.ToString();
    }
};

TEST_P(AuxiliaryQuotaBox, TakesThePrintedShapesAndTellsTheRest) { Drive(*this, GetParam()); }

// A number the library lacks is told with the page's own words and kept as
// its code; a text that reads as no number is told and stores nothing.
AuxCase Aux(const char* name, int index, const char* column) {
    return AuxCase{name, [](AuxiliaryQuotaBox& f) { f.OpenPage(); },
                   [index, column](AuxiliaryQuotaBox& f, const QString& typed, Qt::Key key) {
                       return f.Enter(index, column, typed, key);
                   },
                   [](const QString&) { return QStringLiteral("没有相应辅助定额！"); },
                   [](const QString&, const char* code) { return code ? QString::fromUtf8(code) : QString(); }};
}

INSTANTIATE_TEST_SUITE_P(Boxes, AuxiliaryQuotaBox,
                         ::testing::Values(Aux("辅助定额１", 0, "FZDECode"), Aux("辅助定额２", 2, "FZ1DECode"),
                                           Aux("辅助定额３", 4, "FZ2DECode")),
                         [](const ::testing::TestParamInfo<AuxCase>& info) { return std::to_string(info.index); });

}  // namespace
}  // namespace quotacodebox
