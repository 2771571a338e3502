/*
 * Supplies the parts that a derived item dialog puts together: the option buttons, the button row,
 * the proposed number and the check of the typed one. Options_Make has to run before optNM_Click
 * or Propose, since both dereference the buttons it stores in optNM. A click on an option passes
 * through optNM_Click to the derived ProposeNumber, which can hand its own rows, node and box to
 * Propose.
 */
#include "itemlist_gui/ItemPlaceDialog.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>

#include "platform/dao/Dao.h"
#include "platform/dao/Recordset.h"
#include "platform/grid/TreeView.h"
#include "platform/vb/Conversions.h"

void ItemPlaceDialog::optNM_Click(int index) {
    // Checking a button from code does not emit clicked, so the connection made in Options_Make
    // does not call this method again.
    optNM[index]->setChecked(true);
    ProposeNumber();
}

QGroupBox* ItemPlaceDialog::Options_Make(const QString& caption) {
    auto* frame = new QGroupBox(caption, this);
    auto* options = new QHBoxLayout(frame);
    const char16_t* const captions[] = {u"子项", u"前项", u"后项"};
    for (int i = 0; i < 3; ++i) {
        optNM[i] = new QRadioButton(QString::fromUtf16(captions[i]), frame);
        optNM[i]->setObjectName(QStringLiteral("optNM%1").arg(i));
        options->addWidget(optNM[i]);
        connect(optNM[i], &QRadioButton::clicked, this, [this, i] { optNM_Click(i); });
    }
    return frame;
}

QHBoxLayout* ItemPlaceDialog::Buttons_Make(const std::function<void()>& ok, const std::function<void()>& cancel) {
    auto* buttons = new QHBoxLayout;
    auto* bntOK = new QPushButton(QStringLiteral("确定"), this);
    bntOK->setObjectName(QStringLiteral("bntOK"));
    bntOK->setDefault(true);
    auto* btnCancel = new QPushButton(QStringLiteral("放弃"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(bntOK);
    buttons->addWidget(btnCancel);
    connect(bntOK, &QPushButton::clicked, this, ok);
    connect(btnCancel, &QPushButton::clicked, this, cancel);
    return buttons;
}

void ItemPlaceDialog::Propose(dao::Recordset* rs, const grid::TreeNode& node, QLineEdit& box) const {
    if (!rs || !node) return;
    // The intMe of a node's row, read through a clone of the rows.
    auto ordinal = [rs](const grid::TreeNode& n) {
        // The clone has a current row of its own, so reading a sibling's number does not move rs.
        const auto row = rs->Clone();
        row->SetBookmark(dao::BookmarkFromText(n.Key()));
        return row->Fields(QStringLiteral("intMe")).Value().ToInt();
    };
    int proposal = 1;
    if (optNM[1]->isChecked()) {
        // Gaps in the numbering count: with siblings 2 and 5 and node at 5, this proposes 3, while
        // the third option proposes 6.
        if (const grid::TreeNode before = node.Previous()) proposal = ordinal(before) + 1;
    } else if (optNM[2]->isChecked()) {
        proposal = ordinal(node) + 1;
    }
    box.setText(QString::number(proposal));
}

std::optional<std::int16_t> ItemPlaceDialog::Number_Read(const QString& text, Rounding rounding) {
    const platform::Variant typed(text);
    if (!vb::IsNumeric(typed)) return std::nullopt;
    const double value = vb::CDbl(typed);
    if (rounding == Rounding::Down) {
        // Rounding comes before the range check: 0.9 becomes 0 and is refused, 32767.5 becomes
        // 32767 and is accepted.
        const double whole = std::floor(value);
        if (whole < 1 || whole > 32767) return std::nullopt;
        return static_cast<std::int16_t>(whole);
    }
    // The range is checked before the cast, as a larger value would not fit into 16 bits.
    if (value != std::trunc(value) || value < 1 || value > 32767) return std::nullopt;
    return static_cast<std::int16_t>(value);
}

QString ItemPlaceDialog::Number_Refusal(const QString& words, const QString& text) {
    if (!vb::IsNumeric(platform::Variant(text))) return words;
    return words + QStringLiteral("\n编号只能是 1 到 32767 之间的整数，“") + text.trimmed() +
           QStringLiteral("”不在其中。");
}
