#pragma once

#include <QDialog>
#include <cstdint>
#include <functional>
#include <optional>

class QGroupBox;
class QHBoxLayout;
class QLineEdit;
class QRadioButton;
namespace dao {
class Recordset;
}
namespace grid {
class TreeNode;
}

// What the two item dialogs, frmDataNew_XM (a new item) and frmEditTo_XM (the
// target of a copy or move), have in common: a place beside a reference item of
// an item tree, chosen with the option buttons optNM (0 子项, 1 前项, 2 后项);
// the number proposed for that place; the reading of the number typed; the
// buttons bntOK "确定" and btnCancel "放弃"; and the key Enter, which anywhere in
// the dialog moves the focus to the next control.
class ItemPlaceDialog : public QDialog {
    Q_OBJECT
public:
    // Chooses an option as a click on it does; the proposal follows.
    void optNM_Click(int index);
    // Writes the proposed number into the dialog's number box.
    virtual void ProposeNumber() = 0;

    QRadioButton* optNM[3] = {};

protected:
    ItemPlaceDialog() = default;

    // The frame with the three options under its caption ("当前项之").
    QGroupBox* Options_Make(const QString& caption);
    // The row of bntOK and btnCancel. Enter presses the button that has the
    // focus, else bntOK, the default.
    QHBoxLayout* Buttons_Make(const std::function<void()>& ok, const std::function<void()>& cancel);

    // The proposal for the option chosen, beside node of a tree whose keys are
    // bookmarks of rs, written into box: 子项 1; 前项 the intMe of the sibling
    // shown just before node plus 1 (1 for a first sibling); 后项 node's intMe
    // plus 1. Nothing without rs or node.
    void Propose(dao::Recordset* rs, const grid::TreeNode& node, QLineEdit& box) const;

    // How a typed number becomes an item number: Whole takes a whole number
    // only (1.5 is no item's number: an item 1.2.2 made of it would be an
    // item the user never typed), Down to the whole number below (2.7 gives 2).
    enum class Rounding { Whole, Down };
    // The item number of text, 1 to 32767 once rounded; none for a text that
    // is no number or a number outside.
    static std::optional<std::int16_t> Number_Read(const QString& text, Rounding rounding);
    // The message that refuses a typed number: the dialog's own words, and for
    // a number outside the item numbers, on the next line, what is wrong
    // ("编号只能是 1 到 32767 之间的整数，“99999”不在其中。").
    static QString Number_Refusal(const QString& words, const QString& text);
};
