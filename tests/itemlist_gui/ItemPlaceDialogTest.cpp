// What the two item dialogs share, driven by real clicks and keys: the
// options propose the number beside the reference item, Enter presses the
// focused button or 确定, a number the item cannot hold is
// refused with the dialog's message and the dialog stays, and 放弃 closes it
// with nothing stored. A dialog that places an item joins the table.

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <memory>

#include "itemlist_gui/ItemListWindowFixture.h"
#include "itemlist_gui/ItemPlaceDialog.h"

namespace itemlisttest {
namespace {

struct PlaceDialog {
    const char* name;
    std::function<ItemPlaceDialog*(frmList_XM&)> open;
    const char* numberBox;
    const char* refusal;
};

const PlaceDialog kPlaceDialogs[] = {
    {"增加非标准项", [](frmList_XM& w) { return new frmDataNew_XM(w); }, "tbData0", "编号必须为整数！"},
    {"复制到", [](frmList_XM& w) { return new frmEditTo_XM(w, QStringLiteral("“2.n1.2”　复制到"), true); }, "tbMe",
     "编号必须是整数！"},
};

class ItemPlace : public ItemListWindowFixture {
protected:
    void SetUp() override {
        ItemListWindowFixture::SetUp();
        Items(lx, {"1", "1.1", "1.2", "1.3"});
        OpenFile(10, lx);
        Click("1.2");
    }
    // The dialog shown and active, as the user meets it.
    std::unique_ptr<ItemPlaceDialog> Show(const PlaceDialog& d) {
        std::unique_ptr<ItemPlaceDialog> dialog(d.open(W()));
        dialog->show();
        dialog->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
        return dialog;
    }
    template <class T>
    static T* Child(QWidget& dialog, const char* name) {
        T* child = dialog.findChild<T*>(QString::fromLatin1(name));
        EXPECT_TRUE(child) << name;
        return child;
    }
    static void Retype(QLineEdit* box, const char* text) {
        QTest::mouseClick(box, Qt::LeftButton);
        box->selectAll();
        QTest::keyClicks(box, QString::fromUtf8(text));
    }
};

TEST_F(ItemPlace, TheOptionsProposeTheNumberBesideTheReferenceItem) {
    // 1.2 is the reference: 子项 its first child, 前项 its own number, 后项 the next.
    const char* const proposals[] = {"1", "2", "3"};
    for (const PlaceDialog& d : kPlaceDialogs) {
        SCOPED_TRACE(d.name);
        const auto dialog = Show(d);
        auto* box = Child<QLineEdit>(*dialog, d.numberBox);
        ASSERT_TRUE(box);
        for (int option : {2, 0, 1, 2}) {
            Retype(box, "9");
            QTest::mouseClick(dialog->optNM[option], Qt::LeftButton);
            EXPECT_TRUE(dialog->optNM[option]->isChecked());
            EXPECT_EQ(box->text(), QString::fromUtf8(proposals[option])) << "option " << option;
        }
    }
}

// Enter presses the button that has the focus, else 确定: in the number box
// it is a click on 确定 (a number the item cannot hold gets the dialog's
// message and the dialog stays); on 放弃, reached with Tab, it closes the
// dialog with nothing stored.
TEST_F(ItemPlace, EnterPressesTheFocusedButtonElseOK) {
    for (const PlaceDialog& d : kPlaceDialogs) {
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
            SCOPED_TRACE(std::string(d.name) + (key == Qt::Key_Return ? " Return" : " Enter"));
            const QStringList before = Names(lx);
            const auto dialog = Show(d);
            auto* box = Child<QLineEdit>(*dialog, d.numberBox);
            auto* cancel = Child<QPushButton>(*dialog, "btnCancel");
            ASSERT_TRUE(box && cancel);
            Retype(box, "abc");
            ASSERT_EQ(QApplication::focusWidget(), box);
            {
                testsupport::ScriptedMsgBox boxes;
                boxes.Expect(QString::fromUtf8(d.refusal), vb::vbOK);
                QTest::keyClick(box, key);
            }
            EXPECT_TRUE(dialog->isVisible());
            for (int i = 0; i < 10 && QApplication::focusWidget() != cancel; ++i)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            ASSERT_EQ(QApplication::focusWidget(), cancel) << "Tab does not reach 放弃";
            testsupport::ScriptedMsgBox boxes;  // none expected
            QTest::keyClick(cancel, key);
            EXPECT_FALSE(dialog->isVisible());
            EXPECT_EQ(dialog->result(), QDialog::Rejected);
            EXPECT_EQ(Names(lx), before);
            EXPECT_EQ(W().strWBS_EditTo, QString());
        }
    }
}

TEST_F(ItemPlace, ANumberTheItemCannotHoldIsRefusedAndTheDialogStays) {
    for (const PlaceDialog& d : kPlaceDialogs) {
        SCOPED_TRACE(d.name);
        const QStringList before = Names(lx);
        const auto dialog = Show(d);
        auto* box = Child<QLineEdit>(*dialog, d.numberBox);
        auto* ok = Child<QPushButton>(*dialog, "bntOK");
        ASSERT_TRUE(box && ok);
        // A name, as an input method commits it, where the dialog asks for one.
        if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("tbData1"))) {
            QTest::mouseClick(name, Qt::LeftButton);
            QInputMethodEvent commit;
            commit.setCommitString(QStringLiteral("新项"));
            QApplication::sendEvent(name, &commit);
            EXPECT_EQ(name->text(), QStringLiteral("新项"));
        }
        // A number outside the item numbers is told with the range.
        for (const char* number : {"abc", "0", "0.4", "-3", "40000", "32768"}) {
            SCOPED_TRACE(number);
            testsupport::ScriptedMsgBox boxes;
            QString refusal = QString::fromUtf8(d.refusal);
            if (QString::fromLatin1(number) != QLatin1String("abc"))
                refusal += QStringLiteral("\n编号只能是 1 到 32767 之间的整数，“%1”不在其中。").arg(number);
            boxes.Expect(refusal, vb::vbOK);
            Retype(box, number);
            QTest::mouseClick(ok, Qt::LeftButton);
            EXPECT_TRUE(dialog->isVisible());
            EXPECT_EQ(box->text(), QString::fromUtf8(number));
        }
        EXPECT_EQ(Names(lx), before);
        EXPECT_EQ(W().strWBS_EditTo, QString());
    }
}

TEST_F(ItemPlace, CancelClosesWithNothingStored) {
    for (const PlaceDialog& d : kPlaceDialogs) {
        SCOPED_TRACE(d.name);
        testsupport::ScriptedMsgBox boxes;  // none expected
        const QStringList before = Names(lx);
        const auto dialog = Show(d);
        auto* box = Child<QLineEdit>(*dialog, d.numberBox);
        ASSERT_TRUE(box);
        Retype(box, "5");
        QTest::mouseClick(Child<QPushButton>(*dialog, "btnCancel"), Qt::LeftButton);
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(dialog->result(), QDialog::Rejected);
        EXPECT_EQ(Names(lx), before);
        EXPECT_EQ(W().strWBS_EditTo, QString());
    }
}

}  // namespace
}  // namespace itemlisttest
