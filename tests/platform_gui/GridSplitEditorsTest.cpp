// The cell editors of a grid in two splits: each split's view opens and
// closes only its own editors. An editor whose text is committed while the
// rows are read again (the grid writes the row at once) is released by its
// view; nothing closes it a second time, and Qt has nothing to warn of.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

#include "GridFixtures.h"
#include "support/gui/QtWarnings.h"

using grid::DataGrid;
using platform::Variant;

namespace {

constexpr const char* kNotOwn = "does not belong to this view";

// Three columns: split 0 holds column 0, split 1 columns 1 (a list) and 2 (a
// text). Every changed cell writes its row at once, which reads the rows again.
struct SplitEditors : ::testing::Test {
    std::shared_ptr<VariantArray> xa = std::make_shared<VariantArray>();
    DataGrid g;
    grid::GridView* views[2] = {nullptr, nullptr};

    void SetUp() override {
        xa->ReDim(2, 3);
        for (int r = 0; r < 2; ++r) {
            xa->SetValue(r, 0, Variant(QStringLiteral("a%1").arg(r)));
            xa->SetValue(r, 1, Variant(std::int16_t(0)));
            xa->SetValue(r, 2, Variant(QStringLiteral("c%1").arg(r)));
        }
        g.AddColumn();
        grid::ValueItems tools;
        tools.presentation = grid::ValuePresentation::DropdownList;
        tools.translate = true;
        tools.maxComboItems = 5;
        tools.Add(Variant(std::int16_t(0)), QStringLiteral("自办运输"));
        tools.Add(Variant(std::int16_t(1)), QStringLiteral("汽车"));
        g.AddColumn().SetValueItems(tools);
        g.AddColumn();
        g.SetArray(xa);
        g.AddSplit();
        for (int split = 0; split <= 1; ++split)
            for (int col = 0; col < g.ColumnCount(); ++col) g.Splits(split).Column(col).member = (col < 1) == (split == 0);
        g.on.AfterColUpdate = [this](int) { g.Update(); };
        g.on.ComboSelect = [this](int) { g.Update(); };
        g.resize(700, 300);
        g.show();
        QApplication::setActiveWindow(&g);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&g));
        for (grid::GridView* v : g.findChildren<grid::GridView*>())
            if (v->SplitIndex() >= 0 && v->SplitIndex() < 2) views[v->SplitIndex()] = v;
        ASSERT_TRUE(views[0] && views[1]);
    }

    // Opens the editor of the cell in split 1's view with a key, as typed.
    QWidget* TypeInto(int row, int col, Qt::Key key, const QString& text) {
        grid::GridView* v = views[1];
        v->setFocus();
        v->setCurrentIndex(g.Model()->index(row, col));
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(v, &press);
        for (QWidget* w : v->viewport()->findChildren<QWidget*>())
            if (w->isVisible() && (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w)) &&
                !qobject_cast<QComboBox*>(w->parentWidget()))
                return w;
        return nullptr;
    }
};

TEST_F(SplitEditors, AClickIntoTheOtherSplitCommitsTheTextAndClosesTheEditorOnce) {
    testsupport::QtWarnings warnings;
    ASSERT_NE(TypeInto(0, 2, Qt::Key_X, QStringLiteral("x")), nullptr);
    const QRect cell = views[0]->visualRect(g.Model()->index(1, 0));
    QTest::mouseClick(views[0]->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(xa->Text(0, 2), QStringLiteral("x"));
    EXPECT_FALSE(g.EditActive());
    EXPECT_EQ(warnings.With(QString::fromLatin1(kNotOwn)), QStringList());
}

TEST_F(SplitEditors, APickFromACellListThatWritesTheRowClosesTheListOnce) {
    testsupport::QtWarnings warnings;
    QWidget* editor = TypeInto(1, 1, Qt::Key_F2, QString());
    auto* combo = qobject_cast<QComboBox*>(editor);
    ASSERT_NE(combo, nullptr);
    combo->setCurrentIndex(1);
    emit combo->activated(1);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(xa->Text(1, 1), QStringLiteral("1"));
    EXPECT_EQ(warnings.With(QString::fromLatin1(kNotOwn)), QStringList());
}

TEST_F(SplitEditors, FocusLeavingForTheOtherSplitWhileTheRowIsWrittenWarnsOfNothing) {
    testsupport::QtWarnings warnings;
    ASSERT_NE(TypeInto(0, 2, Qt::Key_Y, QStringLiteral("y")), nullptr);
    views[0]->setFocus(Qt::OtherFocusReason);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(xa->Text(0, 2), QStringLiteral("y"));
    EXPECT_EQ(warnings.With(QString::fromLatin1(kNotOwn)), QStringList());
}

}  // namespace
