/*
 * Checks how long a SingleInstance window lives: Instance creates it on first use and returns the
 * same object until Unload, which forgets it at once but leaves the deletion to the event loop.
 * The tests send the pending deferred deletes themselves, so no unloaded dialog outlives its test.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>

#include "platform/gui/SingleInstance.h"

namespace {

int g_loads = 0;

class LoadedDialog : public QDialog, public SingleInstance<LoadedDialog> {
public:
    static constexpr bool kLoadOnFirstUse = true;

private:
    // Friendship lets the base reach the private constructor and Form_Load.
    friend class SingleInstance<LoadedDialog>;
    LoadedDialog() = default;
    void Form_Load() { ++g_loads; }
};

class PlainPane : public QWidget, public SingleInstance<PlainPane> {
private:
    friend class SingleInstance<PlainPane>;
    PlainPane() = default;
};

TEST(SingleInstance, InstanceLoadsOnceAndUnloadLetsGoAtOnce) {
    g_loads = 0;
    EXPECT_FALSE(LoadedDialog::Exists());
    LoadedDialog& first = LoadedDialog::Instance();
    EXPECT_EQ(&LoadedDialog::Instance(), &first);
    EXPECT_EQ(g_loads, 1);
    QPointer<LoadedDialog> old(&first);
    LoadedDialog::Unload();
    EXPECT_FALSE(LoadedDialog::Exists());
    EXPECT_FALSE(old.isNull());  // deleted when control returns to the event loop
    EXPECT_FALSE(old->isVisible());
    LoadedDialog& second = LoadedDialog::Instance();
    // The old dialog is still allocated here, so the two addresses are bound to differ if a new
    // one was made.
    EXPECT_NE(&second, old.data());
    EXPECT_EQ(g_loads, 2);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(old.isNull());
    LoadedDialog::Unload();
    LoadedDialog::Unload();  // a second unload does nothing
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(SingleInstance, UnloadEndsTheModalLoopOfADialog) {
    LoadedDialog& dialog = LoadedDialog::Instance();
    // The timer can fire only inside exec's own loop, so Unload arrives while the dialog is modal.
    QTimer::singleShot(0, [] { LoadedDialog::Unload(); });
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    EXPECT_FALSE(LoadedDialog::Exists());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(SingleInstance, AWindowDeletedDirectlyNoLongerExists) {
    PlainPane& pane = PlainPane::Instance();
    EXPECT_TRUE(PlainPane::Exists());
    delete &pane;
    EXPECT_FALSE(PlainPane::Exists());
}

}  // namespace
