#pragma once

// The keys of every dialog of the program, as a user meets them: when the
// dialog opens, the keys are in the control the user types into first (the
// project list, the name of a new item, the property sheet …); Enter there
// presses the dialog's default button (where it has one: the case types the
// keys that come before it, then Enter, and checks what the button did);
// Escape and the close box (the title bar's ✕, Alt+F4) leave as the dialog's
// own way out does (the case checks what that leaves), also with a cell
// left open where the case types into one first: the close box does what
// Escape does at rest; and Tab from the first stop reaches every control of
// the dialog, none keeping the keys (a grid is left by Ctrl+Tab, a group of
// radio buttons is one stop). Each dialog opens anew for each of the four. The cases of the dialogs are in
// EveryDialogKeysTest.cpp, one suite per fixture.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <string>
#include <type_traits>

#include "platform/grid/DataGrid.h"
#include "platform/grid/GridColumn.h"
#include "support/ScriptedMsgBox.h"

namespace everydialog {

template <class Fixture>
struct DialogCase {
    const char* name;
    // The dialog, loaded and shown (not yet active).
    std::function<QDialog*(Fixture&)> open;
    // The object name of the control that has the keys when the dialog opens
    // (the focus is in it or in one of its parts).
    const char* firstStop;
    // The keys typed at the first stop before Enter; null: the dialog has no
    // default button, Enter is left out.
    std::function<void(Fixture&)> typeBeforeEnter;
    // What Enter did: the default button's work.
    std::function<void(Fixture&)> afterEnter;
    // What Escape and the close box left: the dialog's own way out.
    std::function<void(Fixture&)> afterLeave;
    // Keys typed at the first stop before Escape and the close box (a cell
    // left open); null: they leave a dialog with nothing typed. Escape then
    // first drops what is being typed and is pressed until the dialog goes.
    std::function<void(Fixture&)> typeBeforeLeave = nullptr;
};

template <class Fixture>
void PrintTo(const DialogCase<Fixture>& c, std::ostream* os) {
    *os << c.name;
}

// The control of the dialog that has the keys while it is active (its focus
// widget), else the dialog.
inline QWidget* Keys(QDialog& dialog) { return dialog.focusWidget() ? dialog.focusWidget() : &dialog; }

// The dialog's focus widget and its ancestors up to the window, by object name.
inline QString FocusPath(QDialog& dialog) {
    QStringList path;
    for (QWidget* w = dialog.focusWidget(); w; w = w->parentWidget())
        path << QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(':') + w->objectName();
    return path.isEmpty() ? QStringLiteral("no focus") : path.join(QStringLiteral(" < "));
}

inline bool FocusIn(QDialog& dialog, const char* name) {
    for (QWidget* w = dialog.focusWidget(); w; w = w->parentWidget()) {
        if (w->objectName() == QString::fromLatin1(name)) return dialog.isAncestorOf(w);
        if (w == &dialog) return false;
    }
    return false;
}

// A grid that takes typing has the keys on a cell that takes it: a locked
// column current while another takes input is a first stop the keys typed
// there go nowhere from. Empty when the start is sound, else what is wrong.
inline std::string LockedStart(QDialog& dialog) {
    for (QWidget* w = dialog.focusWidget(); w && w != &dialog; w = w->parentWidget()) {
        auto* g = qobject_cast<grid::DataGrid*>(w);
        if (!g) continue;
        const grid::GridColumn* current = g->Columns(g->Col());
        if (!g->AllowUpdate() || !current || !current->Locked()) return {};
        for (int col = 0; col < g->ColumnCount(); ++col)
            if (!g->Columns(col)->Locked())
                return "the keys start on the locked column " + current->Caption().toStdString() + " of " +
                       g->objectName().toStdString() + ", not on " + g->Columns(col)->Caption().toStdString();
        return {};
    }
    return {};
}

// The stop a control of the dialog stands for: a grid by its own name; the
// radio buttons of one group as the group (Tab stops on its chosen button,
// the arrows choose among them); any other control by its name.
inline QString StopName(QDialog& dialog, QWidget* w) {
    if (!w) return QString();
    QWidget* named = w;
    for (QWidget* p = w; p && p != &dialog; p = p->parentWidget())
        if (qobject_cast<grid::DataGrid*>(p)) named = p;
    if (auto* radio = qobject_cast<QRadioButton*>(named); radio && radio->autoExclusive())
        return QStringLiteral("radio buttons of ") + radio->parentWidget()->objectName() +
               QString::number(reinterpret_cast<quintptr>(radio->parentWidget()), 16);
    return named->objectName();
}

// The controls of the dialog that Tab may stop on: shown, enabled, taking
// the keys by Tab, named as StopName names them.
inline QStringList TabStops(QDialog& dialog) {
    QStringList stops;
    for (QWidget* w : dialog.findChildren<QWidget*>()) {
        if (!w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus) || w->focusProxy()) continue;
        const QString name = StopName(dialog, w);
        if (!name.isEmpty()) stops << name;
    }
    stops.removeDuplicates();
    stops.sort();
    return stops;
}

// The stop that has the keys.
inline QString StopOf(QDialog& dialog) { return StopName(dialog, dialog.focusWidget()); }

// Tab from the first stop reaches every control of the dialog, and no
// control keeps the keys: a grid is left by Ctrl+Tab as the keys page says.
// Empty when sound, else the controls Tab never reached.
inline QStringList TabTrap(QDialog& dialog) {
    const QStringList stops = TabStops(dialog);
    QStringList reached;
    for (int i = 0; i < 4 * stops.size() + 4 && dialog.isVisible(); ++i) {
        reached << StopOf(dialog);
        QWidget* keys = dialog.focusWidget() ? dialog.focusWidget() : &dialog;
        bool inGrid = false;
        for (QWidget* p = keys; p && p != &dialog; p = p->parentWidget())
            inGrid = inGrid || qobject_cast<grid::DataGrid*>(p);
        QTest::keyClick(keys, Qt::Key_Tab, inGrid ? Qt::ControlModifier : Qt::NoModifier);
        QCoreApplication::processEvents();
    }
    QStringList missed;
    for (const QString& s : stops)
        if (!reached.contains(s)) missed << s;
    return missed;
}

template <class Fixture>
void Drive(std::type_identity_t<Fixture>& fixture, const DialogCase<Fixture>& c) {
    enum Way { Enter, Escape, CloseBox, TabWalk };
    for (Way way : {Enter, Escape, CloseBox, TabWalk}) {
        if (way == Enter && !c.typeBeforeEnter) continue;
        SCOPED_TRACE(way == Enter    ? "Enter"
                     : way == Escape ? "Escape"
                     : way == CloseBox ? "close box"
                                       : "Tab");
        // Guarded: a dialog that leaves by unloading itself is deleted on the way.
        const QPointer<QDialog> dialog = c.open(fixture);
        ASSERT_TRUE(dialog);
        dialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
        QCoreApplication::processEvents();
        EXPECT_TRUE(FocusIn(*dialog, c.firstStop)) << FocusPath(*dialog).toStdString();
        EXPECT_EQ(LockedStart(*dialog), std::string());
        switch (way) {
            case Enter:
                c.typeBeforeEnter(fixture);
                QTest::keyClick(Keys(*dialog), Qt::Key_Return);
                QCoreApplication::processEvents();
                c.afterEnter(fixture);
                break;
            case Escape:
                if (c.typeBeforeLeave) c.typeBeforeLeave(fixture);
                for (int i = 0; i < (c.typeBeforeLeave ? 3 : 1) && dialog && dialog->isVisible(); ++i) {
                    QTest::keyClick(Keys(*dialog), Qt::Key_Escape);
                    QCoreApplication::processEvents();
                }
                EXPECT_FALSE(dialog && dialog->isVisible());
                c.afterLeave(fixture);
                break;
            case CloseBox:
                if (c.typeBeforeLeave) c.typeBeforeLeave(fixture);
                dialog->close();
                QCoreApplication::processEvents();
                EXPECT_FALSE(dialog && dialog->isVisible());
                c.afterLeave(fixture);
                break;
            case TabWalk:
                EXPECT_EQ(TabTrap(*dialog), QStringList()) << "controls Tab never reaches";
                if (dialog && dialog->isVisible()) dialog->close();
                QCoreApplication::processEvents();
                break;
        }
        if (::testing::Test::HasFatalFailure()) return;
    }
}

}  // namespace everydialog
