#pragma once

// The keys every grid of the program is driven with, as a user types them:
// digits, a point, a sign, brackets and a word an input method commits, each
// into its cell, then Enter, and Tab from the cell, which go on alike to the
// next cell that takes input (an editable grid), or the same keys on a
// grid that only lists (nothing changes, nothing is deleted, the cell stays).
// Then the texts that are no number ("-", "abc", "1..2") into every number
// column typed: each refused with "请输入数字！", once, and nothing stored.
// Then the numbers no amount can hold (1e23, 1e308, 99999999999) into every
// number column typed: each refused as out of range, once, nothing stored.
// Then, in every grid: Escape twice on a row begun on the new-row line leaves
// nothing behind and shows no message; Delete on the row deletes it after the
// grid's question where the grid deletes rows (编辑 → 删除 deletes there
// too), and nothing, without a word, where it does not. Last, over the grid
// and its layouts, every cell whose button opens a dialog ("…") opens it by F4
// and by Alt+Down as well, as the keys page says of a list cell's button; and
// every column, the Right arrow walking the row across a split a few pixels
// too narrow for its columns, shows its texts from their first characters.
// The cases of the windows (EveryGrid*Test.cpp) give each grid its window on a
// small fixture, its row and cells and the rows it keeps in the database.

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>
#include <algorithm>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/grid/Controls.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/GridModel.h"
#include "platform/grid/GridSplit.h"
#include "platform/grid/GridCommitGui.h"
#include "support/ScriptedMsgBox.h"
#include "support/gui/GridMouse.h"
#include "support/gui/QtWarnings.h"

namespace everygrid {

// One value typed into a cell: the first key into the view, which opens the
// editor, the others into the editor (a word of an input method comes as one
// commit), then Enter; then Tab from the same cell. Enter and Tab go on alike,
// in every editable grid, to the next cell that takes input (rowStep 1: at
// the row's end, on to the next row).
struct Typed {
    int col;
    const char* text;
    bool inputMethod;
    int rowStep;
    int nextCol;
    const char* query;  // the stored value; %1 is the case's key (a file's FID, a line's DEID …)
    const char* stored;
    // The question the grid asks of the value before it stores it (answered
    // 是), nullptr for none: a negative quantity of the bill.
    const char* asks = nullptr;
};

// Another layout a case's grid shows (a tab of its pane): its name, how the
// fixture turns the grid to it after the case's own, and the row typed into.
template <class Fixture>
struct Layout {
    const char* name;
    std::function<grid::DataGrid&(Fixture&)> open;
    int row;
};

// A grid of a window: how the fixture opens it (setting the key the queries
// name), the row typed into (-1: the row the fixture's open found, its member
// row), the query counting the grid's rows in the
// database, and the values typed. A grid with no values typed only lists: the
// keys go to the cell (row, listCol) and change nothing.
template <class Fixture>
struct GridCase {
    const char* name;
    std::function<grid::DataGrid&(Fixture&)> open;
    int row;
    const char* countQuery;
    std::vector<Typed> typed;
    int listCol = 0;
    // Delete on the row: nullptr deletes nothing, else the question asked
    // first (a part of its text); 是 deletes the row (with what hangs on it).
    const char* deletes = nullptr;
    // The message that refuses a text that is no number in a number column.
    const char* notANumber = "请输入数字！";
    // The grid's other layouts, whose number columns hold their kinds too
    // (EveryGridKinds.h).
    std::vector<Layout<Fixture>> layouts = {};
    // The columns whose cells open a dialog by their button ("…"), as
    // "layout:caption" (the case's own layout named by the case), over the
    // grid and its layouts: each opens by F4 and by Alt+Down too.
    std::vector<const char*> dialogCells = {};
};

template <class Fixture>
void PrintTo(const GridCase<Fixture>& c, std::ostream* os) {
    *os << c.name;
}

// The texts the queries keep while the cases live.
inline const char* Keep(const QString& text) {
    static std::vector<std::unique_ptr<std::string>> kept;
    kept.push_back(std::make_unique<std::string>(text.toStdString()));
    return kept.back()->c_str();
}

// The keys typed into a listing grid: each of the editable grids' values.
inline const char* const kListKeys[] = {"12", "0.5", "-1", ".25", "(2)"};
inline const char* const kWord = "便道养护";

// The database as a case reads it: the texts of a query's first column.
using Texts = std::function<QStringList(const QString& sql)>;

inline grid::GridView* ViewOfCol(grid::DataGrid& g) { return testsupport::ViewOf(g, g.Col()); }

// The open cell editor of the current cell's view, nullptr when none.
inline QLineEdit* OpenEditor(grid::DataGrid& g) {
    grid::GridView* view = ViewOfCol(g);
    if (!view) return nullptr;
    for (QLineEdit* line : view->viewport()->findChildren<QLineEdit*>())
        if (line->isVisible()) return line;
    return nullptr;
}

inline void ClickCell(grid::DataGrid& g, int row, int col) {
    grid::GridView* view = testsupport::ViewOf(g, col);
    ASSERT_TRUE(view);
    const QModelIndex cell = g.Model()->index(row, col);
    view->scrollTo(cell);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                      view->visualRect(cell).topLeft() + QPoint(4, 4));
    QCoreApplication::processEvents();
}

inline void Commit(QWidget* to, const QString& text) {
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(to, &event);
}

inline QString Cell(grid::DataGrid& g) { return QStringLiteral("%1,%2").arg(g.Row()).arg(g.Col()); }

// The widget with the focus, by class and name up to its window.
inline std::string FocusPath() {
    QStringList path;
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
        path << QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(':') + w->objectName();
    return path.isEmpty() ? std::string("no focus") : path.join(QStringLiteral(" < ")).toStdString();
}

// Every shown text of the grid, row by row.
inline QStringList Shown(grid::DataGrid& g) {
    QStringList rows;
    for (int row = 0; row < g.RowCount(); ++row) {
        QStringList cells;
        for (int col = 0; col < g.ColumnCount(); ++col) cells << g.CellText(row, col);
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

inline void ShowAndActivate(grid::DataGrid& g) {
    testsupport::ShowGrid(g);
    g.window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(g.window()));
}

// Types each value into its cell of the row, then Enter and Tab.
inline void TypeAndGoOn(grid::DataGrid& g, int row, const std::vector<Typed>& typed, const Texts& texts,
                        const QString& countQuery, std::int32_t key) {
    ShowAndActivate(g);
    if (::testing::Test::HasFatalFailure()) return;
    testsupport::QtWarnings warnings;
    auto count = [&] { return texts(countQuery.arg(key)); };
    const QStringList rows = count();
    for (const Typed& t : typed) {
        SCOPED_TRACE(t.text);
        testsupport::ScriptedMsgBox boxes;  // none expected but the value's question
        if (t.asks) boxes.Expect(QString::fromUtf8(t.asks), vb::vbYes);
        ClickCell(g, row, t.col);
        ASSERT_EQ(Cell(g), QStringLiteral("%1,%2").arg(row).arg(t.col));
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(focus == ViewOfCol(g)) << FocusPath() << "; the cell's view is "
                                            << (ViewOfCol(g)->isVisible() ? "shown" : "hidden");
        const QString text = QString::fromUtf8(t.text);
        if (t.inputMethod) {
            Commit(focus, text);
        } else {
            testsupport::TypeKeys(focus, text.left(1));
            QWidget* editor = OpenEditor(g);
            ASSERT_TRUE(editor) << "no editor at " << Cell(g).toStdString();
            testsupport::TypeKeys(editor, text.mid(1));
        }
        QLineEdit* editor = OpenEditor(g);
        ASSERT_TRUE(editor) << "no editor at " << Cell(g).toStdString();
        EXPECT_EQ(editor->text(), text);
        const QString next = QStringLiteral("%1,%2").arg(row + t.rowStep).arg(t.nextCol);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_EQ(Cell(g), next) << "Enter";
        EXPECT_FALSE(OpenEditor(g));
        EXPECT_TRUE(g.isAncestorOf(QApplication::focusWidget())) << FocusPath();
        ClickCell(g, row, t.col);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCoreApplication::processEvents();
        EXPECT_EQ(Cell(g), next) << "Tab";
        EXPECT_TRUE(g.isAncestorOf(QApplication::focusWidget()));
        basPublic::Grid_Update(g);
        EXPECT_EQ(texts(QString::fromUtf8(t.query).arg(key)), QStringList{QString::fromUtf8(t.stored)});
        EXPECT_EQ(count(), rows);
    }
    EXPECT_EQ(warnings.With(QStringLiteral("editor")), QStringList());
}

// Types text into the cell (row, col), then Enter.
inline void TypeInto(grid::DataGrid& g, int row, int col, const QString& text) {
    ClickCell(g, row, col);
    ASSERT_EQ(Cell(g), QStringLiteral("%1,%2").arg(row).arg(col));
    testsupport::TypeKeys(QApplication::focusWidget(), text.left(1));
    QLineEdit* editor = OpenEditor(g);
    ASSERT_TRUE(editor) << "no editor at " << Cell(g).toStdString();
    testsupport::TypeKeys(editor, text.mid(1));
    ASSERT_EQ(editor->text(), text);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
}

// A typed value that reads as a number: its column is a number column.
inline bool IsNumberText(const char* text) {
    static const QRegularExpression number(QStringLiteral("^-?([0-9]+\\.?[0-9]*|\\.[0-9]+)$"));
    return number.match(QString::fromUtf8(text)).hasMatch();
}

// Texts typed into every number column of the row (each column a value typed
// into reads as a number), each then Enter: one message, which words judges
// (text typed, text told), whose details name no statement, table or column;
// the cell keeps its editor with the text typed, or shows its old value; the
// database holds what it held; Escape drops what is left of the typing.
inline void TypedTextsRefused(grid::DataGrid& g, int row, const std::vector<Typed>& typed,
                              std::initializer_list<const char*> refused,
                              const std::function<bool(const QString&, const QString&)>& words, const Texts& texts,
                              const QString& countQuery, std::int32_t key) {
    std::vector<const Typed*> columns;
    for (const Typed& t : typed)
        if (IsNumberText(t.text) && std::none_of(columns.begin(), columns.end(),
                                                   [&](const Typed* c) { return c->col == t.col; }))
            columns.push_back(&t);
    testsupport::QtWarnings warnings;
    for (const Typed* t : columns)
        for (const char* bad : refused) {
            SCOPED_TRACE(QStringLiteral("%1 in column %2").arg(QString::fromUtf8(bad)).arg(t->col).toStdString());
            const QString query = QString::fromUtf8(t->query).arg(key);
            const QStringList stored = texts(query);
            const QStringList rows = texts(countQuery.arg(key));
            testsupport::ScriptedMsgBox boxes;
            boxes.Expect(vb::vbOK);
            const QString before = g.CellText(row, t->col);
            const QString text = QString::fromUtf8(bad);
            TypeInto(g, row, t->col, text);
            if (::testing::Test::HasFatalFailure()) return;
            EXPECT_EQ(boxes.Pending(), 0);
            ASSERT_EQ(boxes.Texts().size(), 1);
            EXPECT_TRUE(words(text, boxes.Texts().front())) << boxes.Texts().front().toStdString();
            const QString details = boxes.Last().details;
            const QString field = g.Columns(t->col)->DataField();
            for (const QString& word : {QStringLiteral("INSERT"), QStringLiteral("UPDATE"), QStringLiteral("SELECT"),
                                        QStringLiteral("main.")})
                EXPECT_FALSE(details.contains(word, Qt::CaseInsensitive)) << details.toStdString();
            if (!field.isEmpty()) {
                EXPECT_FALSE(details.contains(field)) << details.toStdString();
            }
            EXPECT_EQ(Cell(g), QStringLiteral("%1,%2").arg(row).arg(t->col));
            if (QLineEdit* kept = OpenEditor(g)) {
                EXPECT_EQ(kept->text(), text);
            } else {
                EXPECT_EQ(g.CellText(row, t->col), before);
            }
            for (int i = 0; i < 2 && g.DataChanged(); ++i) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
                QCoreApplication::processEvents();
            }
            EXPECT_FALSE(g.DataChanged());
            EXPECT_EQ(g.CellText(row, t->col), before);
            basPublic::Grid_Update(g);
            EXPECT_EQ(texts(query), stored);
            EXPECT_EQ(texts(countQuery.arg(key)), rows);
        }
    EXPECT_EQ(warnings.With(QStringLiteral("editor")), QStringList());
}

// The texts that are no number ("-", "abc", "1..2"): refused with the grid's
// words, "请输入数字！" (the property sheet's own words for a value:
// "请在英文或中文半角状态下输入数值！"), alone or with what is wrong on the
// next line (the row and the text).
inline void BadNumbersRefused(grid::DataGrid& g, int row, const std::vector<Typed>& typed, const char* message,
                              const Texts& texts, const QString& countQuery, std::int32_t key) {
    const QString refusal = QString::fromUtf8(message);
    TypedTextsRefused(
        g, row, typed, {"-", "abc", "1..2"},
        [&](const QString&, const QString& told) {
            return told == refusal || told.startsWith(refusal + QLatin1Char('\n'));
        },
        texts, countQuery, key);
}

// The numbers no amount can hold (1e23, 1e308, 99999999999): refused with
// "输入的数字超出允许的范围，请重新输入！", alone (an integer field's) or with
// the column's bounds on the next line; a window that reads no exponent as a
// number refuses 1e23 and 1e308 with its words for a text that is no number.
inline void TooLargeRefused(grid::DataGrid& g, int row, const std::vector<Typed>& typed, const char* notANumber,
                            const Texts& texts, const QString& countQuery, std::int32_t key) {
    const QString refusal = QStringLiteral("输入的数字超出允许的范围，请重新输入！");
    const QString words = QString::fromUtf8(notANumber);
    TypedTextsRefused(
        g, row, typed, {"1e23", "1e308", "99999999999"},
        [&](const QString& text, const QString& told) {
            return told == refusal || told.startsWith(refusal + QLatin1Char('\n')) ||
                   (text.contains(QLatin1Char('e')) && told.startsWith(words));
        },
        texts, countQuery, key);
}

// Types the values of the editable grids into a grid that only lists: no
// editor opens, nothing shown or stored changes, no row goes and the current
// cell stays where it was clicked.
inline void TypeIntoList(grid::DataGrid& g, int row, int col, const Texts& texts, const QString& countQuery,
                         std::int32_t key) {
    ShowAndActivate(g);
    if (::testing::Test::HasFatalFailure()) return;
    testsupport::QtWarnings warnings;
    testsupport::ScriptedMsgBox boxes;  // none expected
    ClickCell(g, row, col);
    ASSERT_EQ(Cell(g), QStringLiteral("%1,%2").arg(row).arg(col));
    const QStringList shown = Shown(g);
    ASSERT_FALSE(shown.isEmpty());
    const QStringList stored = texts(countQuery.arg(key));
    std::vector<QString> keys;
    for (const char* k : kListKeys) keys.push_back(QString::fromUtf8(k));
    keys.push_back(QString::fromUtf8(kWord));
    for (const QString& k : keys) {
        SCOPED_TRACE(k.toStdString());
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(focus && g.isAncestorOf(focus)) << FocusPath();
        if (k == QString::fromUtf8(kWord))
            Commit(focus, k);
        else
            testsupport::TypeKeys(focus, k);
        QCoreApplication::processEvents();
        EXPECT_FALSE(OpenEditor(g)) << "an editor opened";
        EXPECT_EQ(Cell(g), QStringLiteral("%1,%2").arg(row).arg(col));
        EXPECT_EQ(Shown(g), shown);
        EXPECT_EQ(texts(countQuery.arg(key)), stored);
    }
    EXPECT_EQ(warnings.With(QStringLiteral("editor")), QStringList());
}

// A row begun on the new-row line with one key, then Escape twice: the row
// goes, nothing is written, no message is shown, and leaving the line writes
// nothing either.
inline void EscapeDropsANewRow(grid::DataGrid& g, const Texts& texts, const QString& countQuery, std::int32_t key) {
    const int col = g.FirstInputColumn();
    if (!g.AllowAddNew() || col < 0) return;
    SCOPED_TRACE("Escape on a new row");
    testsupport::QtWarnings warnings;
    const QStringList stored = texts(countQuery.arg(key));
    const int rows = g.RowCount();
    testsupport::ScriptedMsgBox boxes;  // none expected
    ClickCell(g, rows, col);
    ASSERT_TRUE(g.IsAddNewRow()) << Cell(g).toStdString();
    testsupport::TypeKeys(QApplication::focusWidget(), QStringLiteral("1"));
    QCoreApplication::processEvents();
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(QApplication::focusWidget() && g.isAncestorOf(QApplication::focusWidget())) << FocusPath();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCoreApplication::processEvents();
    }
    EXPECT_FALSE(OpenEditor(g));
    EXPECT_FALSE(g.DataChanged());
    EXPECT_EQ(g.RowCount(), rows);
    EXPECT_EQ(texts(countQuery.arg(key)), stored);
    if (rows > 0) ClickCell(g, 0, col);
    EXPECT_EQ(g.RowCount(), rows);
    EXPECT_EQ(texts(countQuery.arg(key)), stored);
    EXPECT_EQ(warnings.With(QStringLiteral("editor")), QStringList());
}

// Delete on the row (no cell in editing): where the grid deletes rows, its
// question, answered 否 (nothing goes), then 是 (the row goes); elsewhere
// nothing goes and nothing is asked.
inline void DeleteKeyDeletes(grid::DataGrid& g, int row, int col, const char* question, const Texts& texts,
                             const QString& countQuery, std::int32_t key) {
    SCOPED_TRACE("Delete");
    const QStringList stored = texts(countQuery.arg(key));
    const int rows = g.RowCount();
    ASSERT_LT(row, rows);
    auto press = [&](int answer) {
        testsupport::ScriptedMsgBox boxes;
        if (question) boxes.ExpectContaining(QString::fromUtf8(question), answer);
        ClickCell(g, row, col);
        ASSERT_FALSE(OpenEditor(g));
        ASSERT_TRUE(QApplication::focusWidget() && g.isAncestorOf(QApplication::focusWidget())) << FocusPath();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
        QCoreApplication::processEvents();
    };
    press(vb::vbNo);
    EXPECT_EQ(g.RowCount(), rows);
    EXPECT_EQ(texts(countQuery.arg(key)), stored);
    if (!question) return;
    press(vb::vbYes);
    EXPECT_EQ(g.RowCount(), rows - 1);
    EXPECT_LT(texts(countQuery.arg(key)).value(0).toInt(), stored.value(0).toInt());
}

// The cells of the grid's data rows whose button opens a dialog rather than a
// list ("…"): F4 and Alt+Down on each press the button as a click does (the
// window's handler, whose dialog is modal, stands aside meanwhile). The
// columns found, as "layout:caption".
inline QStringList DialogCellsOpenByKeys(grid::DataGrid& g, const QString& layout) {
    ShowAndActivate(g);
    if (::testing::Test::HasFatalFailure()) return {};
    testsupport::ScriptedMsgBox boxes;  // none expected
    int pressed = 0;
    const auto handler = std::exchange(g.on.ButtonClick, [&pressed](int) { ++pressed; });
    QStringList found;
    for (int row = 0; row < std::min(g.RowCount(), 40); ++row)
        for (int col = 0; col < g.ColumnCount(); ++col) {
            if (!g.MoveTo(row, col) || Cell(g) != QStringLiteral("%1,%2").arg(row).arg(col) || !ViewOfCol(g)) continue;
            const grid::GridColumn& column = *g.Columns(col);
            const grid::ValuePresentation shown = column.GetValueItems().presentation;
            if (!column.Button() || column.GetDropDown() || shown == grid::ValuePresentation::DropdownList ||
                shown == grid::ValuePresentation::ComboBox)
                continue;
            found << layout + QLatin1Char(':') + column.Caption();
            for (const Qt::KeyboardModifier modifier : {Qt::NoModifier, Qt::AltModifier}) {
                SCOPED_TRACE((modifier ? "Alt+Down at " : "F4 at ") + Cell(g).toStdString());
                pressed = 0;
                QTest::keyClick(ViewOfCol(g), modifier ? Qt::Key_Down : Qt::Key_F4, modifier);
                QCoreApplication::processEvents();
                EXPECT_EQ(pressed, 1);
                EXPECT_EQ(Cell(g), QStringLiteral("%1,%2").arg(row).arg(col));
                if (g.EditActive()) g.CancelEdit();
            }
        }
    g.on.ButtonClick = handler;
    found.removeDuplicates();
    return found;
}

// Every column of the grid shows its cells' texts from their first
// character. Each split that scrolls is made a few pixels narrower than its
// columns, then the Right arrow walks the row across every column from the
// first: after each key the column at the left edge of every split begins
// there, none scrolled partly out of sight. The columns found cut, as
// "layout:caption".
inline QStringList ColumnsCutAtTheLeft(grid::DataGrid& g, int row, const QString& layout) {
    ShowAndActivate(g);
    if (::testing::Test::HasFatalFailure() || row < 0 || row >= g.RowCount()) return {};
    testsupport::ScriptedMsgBox boxes;  // none expected
    const QList<grid::GridView*> views = g.findChildren<grid::GridView*>();
    for (grid::GridView* view : views) {
        if (view->minimumWidth() == view->maximumWidth()) continue;  // sized by its columns
        for (int pass = 0; pass < 3; ++pass) {
            const int wanted = view->horizontalHeader()->length() - 3;
            view->setFixedWidth(std::max(view->width() + wanted - view->viewport()->width(), 40));
            QCoreApplication::processEvents();
        }
    }
    QStringList cut;
    const auto check = [&] {
        for (grid::GridView* view : views) {
            const int col = view->columnAt(0);
            if (col >= 0 && view->columnViewportPosition(col) != 0)
                cut << layout + QLatin1Char(':') + g.Columns(col)->Caption();
        }
    };
    int first = 0;
    while (first < g.ColumnCount() && !(g.MoveTo(row, first) && g.Col() == first && ViewOfCol(g))) ++first;
    if (first < g.ColumnCount()) {
        ClickCell(g, row, first);
        check();
        for (int steps = 0; steps < g.ColumnCount(); ++steps) {
            const int before = g.Col();
            QTest::keyClick(ViewOfCol(g), Qt::Key_Right);
            QCoreApplication::processEvents();
            if (g.Row() != row || g.Col() <= before) break;
            check();
        }
    }
    for (grid::GridView* view : views) {
        view->setMinimumWidth(0);
        view->setMaximumWidth(QWIDGETSIZE_MAX);
    }
    g.SyncViews();
    cut.removeDuplicates();
    return cut;
}

// Runs a case on the fixture's grid.
template <class Fixture>
void Drive(std::type_identity_t<Fixture>& fixture, const GridCase<Fixture>& c, const Texts& texts) {
    grid::DataGrid& g = c.open(fixture);
    if (::testing::Test::HasFatalFailure()) return;
    int row = c.row;
    if constexpr (requires(Fixture& f) { f.row; })
        if (row < 0) row = fixture.row;
    const QString countQuery = QString::fromUtf8(c.countQuery);
    if (c.typed.empty())
        TypeIntoList(g, row, c.listCol, texts, countQuery, fixture.key);
    else
        TypeAndGoOn(g, row, c.typed, texts, countQuery, fixture.key);
    if (::testing::Test::HasFatalFailure()) return;
    BadNumbersRefused(g, row, c.typed, c.notANumber, texts, countQuery, fixture.key);
    if (::testing::Test::HasFatalFailure()) return;
    TooLargeRefused(g, row, c.typed, c.notANumber, texts, countQuery, fixture.key);
    if (::testing::Test::HasFatalFailure()) return;
    EscapeDropsANewRow(g, texts, countQuery, fixture.key);
    if (::testing::Test::HasFatalFailure()) return;
    DeleteKeyDeletes(g, row, c.typed.empty() ? c.listCol : c.typed.front().col, c.deletes, texts, countQuery,
                     fixture.key);
    if (::testing::Test::HasFatalFailure()) return;
    QStringList dialogCells = DialogCellsOpenByKeys(g, QString::fromUtf8(c.name));
    QStringList cut = ColumnsCutAtTheLeft(g, row, QString::fromUtf8(c.name));
    for (const Layout<Fixture>& layout : c.layouts) {
        if (::testing::Test::HasFatalFailure()) return;
        grid::DataGrid& shown = layout.open(fixture);
        dialogCells << DialogCellsOpenByKeys(shown, QString::fromUtf8(layout.name));
        cut << ColumnsCutAtTheLeft(shown, layout.row, QString::fromUtf8(layout.name));
    }
    QStringList listed;
    for (const char* cell : c.dialogCells) listed << QString::fromUtf8(cell);
    EXPECT_EQ(dialogCells, listed) << "the \"…\" cells of the grid and its layouts";
    EXPECT_EQ(cut, QStringList()) << "columns whose texts show cut at their first characters";
}

// The window a grid belongs to: its outermost ancestor of the program's own
// window classes, short of the main window.
inline QWidget* FormOf(grid::DataGrid& g) {
    QWidget* form = nullptr;
    for (QWidget* w = &g; w; w = w->parentWidget()) {
        const QString name = QString::fromLatin1(w->metaObject()->className());
        if (name.startsWith(QStringLiteral("frm")) && name != QStringLiteral("frmMain")) form = w;
    }
    return form;
}

// The focus handlers of the window's grids, text boxes and combo boxes that
// run while *going is true, by the control's name.
inline std::shared_ptr<QStringList> SpyOnFocusHandlers(QWidget& form, std::shared_ptr<bool> going) {
    auto ran = std::make_shared<QStringList>();
    const auto spy = [&](std::function<void()>& handler, const QString& name) {
        if (!handler) return;
        handler = [ran, going, name, original = handler] {
            if (*going) *ran << name;
            original();
        };
    };
    for (grid::DataGrid* c : form.findChildren<grid::DataGrid*>()) {
        spy(c->on.GotFocus, c->objectName() + QStringLiteral(".GotFocus"));
        spy(c->on.LostFocus, c->objectName() + QStringLiteral(".LostFocus"));
    }
    for (grid::TextBox* c : form.findChildren<grid::TextBox*>()) {
        spy(c->on.GotFocus, c->objectName() + QStringLiteral(".GotFocus"));
        spy(c->on.LostFocus, c->objectName() + QStringLiteral(".LostFocus"));
    }
    for (grid::ComboBox* c : form.findChildren<grid::ComboBox*>())
        spy(c->on.LostFocus, c->objectName() + QStringLiteral(".LostFocus"));
    return ran;
}

// The case's grid clicked, so that it has the focus, then its window
// destroyed (by the fixture when it owns the window, else deleted): Qt moves
// the focus out of the grid while the window's bases are destroyed, and no
// focus handler of its controls, which reach into the window, runs then.
template <class Fixture>
void DestroyWhileFocused(std::type_identity_t<Fixture>& fixture, const GridCase<Fixture>& c) {
    grid::DataGrid& g = c.open(fixture);
    if (::testing::Test::HasFatalFailure()) return;
    ShowAndActivate(g);
    if (::testing::Test::HasFatalFailure()) return;
    int row = c.row;
    if constexpr (requires(Fixture& f) { f.row; })
        if (row < 0) row = fixture.row;
    {
        testsupport::ScriptedMsgBox boxes;  // none expected
        ClickCell(g, row, c.typed.empty() ? c.listCol : c.typed.front().col);
    }
    ASSERT_TRUE(QApplication::focusWidget() && g.isAncestorOf(QApplication::focusWidget())) << FocusPath();
    QWidget* form = FormOf(g);
    ASSERT_TRUE(form);
    const std::string className = form->metaObject()->className();
    auto going = std::make_shared<bool>(false);
    const std::shared_ptr<QStringList> ran = SpyOnFocusHandlers(*form, going);
    *going = true;
    if constexpr (requires(Fixture& f, QWidget* w) { f.DestroyWindow(w); })
        fixture.DestroyWindow(form);
    else
        delete form;
    *going = false;
    EXPECT_EQ(*ran, QStringList()) << className;
}

// The cases the test program holds, by name: the instances of the suites
// "Grids/Every…" (the table's check ties the driven grids to them).
inline QStringList CaseNames() {
    QStringList names;
    const ::testing::UnitTest& all = *::testing::UnitTest::GetInstance();
    for (int i = 0; i < all.total_test_suite_count(); ++i) {
        const ::testing::TestSuite& suite = *all.GetTestSuite(i);
        if (!QString::fromUtf8(suite.name()).startsWith(QStringLiteral("Grids/Every"))) continue;
        for (int j = 0; j < suite.total_test_count(); ++j)
            names << QString::fromUtf8(suite.GetTestInfo(j)->name()).section(QLatin1Char('/'), -1);
    }
    names.removeDuplicates();
    names.sort();
    return names;
}

}  // namespace everygrid
