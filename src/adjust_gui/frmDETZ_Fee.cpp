// The estimate fee page "其他费用" of the quota adjustment dialog: the widgets
// over the page's rules (FeePageRules.h), which decide the lists' entries,
// selections and enabled states.

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "adjust/clsFile_XX_TZ.h"
#include "adjust_gui/frmDETZ.h"
#include "costfile/clsFile_XX.h"
#include "database/ProgramState.h"
#include "database/clsDB_Tarvo.h"
#include "platform/dao/Dao.h"
#include "platform/grid/Controls.h"
#include "platform/vb/Conversions.h"
#include "project/clsProject.h"

namespace {

// The page of a project without a fee-rate file (proposal estimates): the
// item's own fee rates, land and quantity show and are stored.
bool Proposal() { return !ProjectKind().feeRateFile; }

// A missing or non-numeric field gives no value instead of 0, so FeePage::Fill can tell an unset
// parameter from a stored zero.
std::optional<int> IntOf(const platform::Variant& v) {
    if (v.IsMissing() || !vb::IsNumeric(v)) return std::nullopt;
    return vb::CInt(v);
}

QString PlainText(const platform::Variant& v) { return v.IsMissing() ? QString() : vb::CStr(v); }

}  // namespace

// Boxes are created on the page first and move into their frames when placed. txtFY(i) holds field
// FLi: box 0 stands beside the button, 3 and 4 in the land frame, the other six in the rates
// frame. A new box has to keep this numbering, because loading, look-up and storing all go by the
// index.
QWidget* frmDETZ::BuildPageKXJY() {
    auto* page = new QWidget(this);
    auto* note = new QLabel(QStringLiteral("注意：调整后费率将影响本分项所有工程"), page);
    note->setObjectName(QStringLiteral("lblTemp(34)"));
    auto* params = new QGroupBox(QStringLiteral("费用参数"), page);
    params->setObjectName(QStringLiteral("fraTemp(4)"));
    auto* paramsLayout = new QGridLayout(params);
    const char16_t* const captions[5] = {u"工程所在地", u"工程类", u"工程等级", u"新建/改建", u"地形"};
    for (int i = 0; i < 5; ++i) {
        auto* list = new grid::ComboBox(params);
        list->setObjectName(QStringLiteral("cbParam(%1)").arg(i));
        list->setEditable(false);
        list->on.Click = [this, i] { cbParam_Click(i); };
        cbParam[static_cast<size_t>(i)] = list;
        paramsLayout->addWidget(new QLabel(QString::fromUtf16(captions[i]), params), i, 0);
        paramsLayout->addWidget(list, i, 1);
    }
    btnOK = new QPushButton(QStringLiteral("确定 》"), page);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOK_Click(); });
    auto box = [&](QWidget* parent, const QString& name) {
        auto* b = new grid::TextBox(parent);
        b->setObjectName(name);
        return b;
    };
    for (int i = 0; i < 9; ++i) txtFY[static_cast<size_t>(i)] = box(page, QStringLiteral("txtFY(%1)").arg(i));
    for (int i = 0; i < 2; ++i) txtDJ[static_cast<size_t>(i)] = box(page, QStringLiteral("txtDJ(%1)").arg(i));
    txtSL = box(page, QStringLiteral("txtSL"));
    lblFL = new QLabel(QStringLiteral("其他工程费%"), page);
    lblFL->setObjectName(QStringLiteral("lblFL"));

    fraFY[0] = new QGroupBox(QStringLiteral("费用取定"), page);
    fraFY[0]->setObjectName(QStringLiteral("fraFY(0)"));
    auto* rates = new QGridLayout(fraFY[0]);
    // The first number of a pair is the index into txtFY, not the grid row. 3 and 4 are absent
    // because the land frame takes those boxes.
    const std::pair<int, const char16_t*> rateBoxes[] = {{1, u"综合费率%"},   {2, u"设备购置费%"}, {5, u"拆迁赔偿%"},
                                                         {6, u"研究试验费%"}, {7, u"勘察设计费%"}, {8, u"供电贴费%"}};
    int row = 0;
    for (const auto& [i, caption] : rateBoxes) {
        txtFY[static_cast<size_t>(i)]->setParent(fraFY[0]);
        rates->addWidget(new QLabel(QString::fromUtf16(caption), fraFY[0]), row, 0);
        // The row advances here, after the caption has used it, so caption and box share a row:
        // pair {5, ...} is third in the list and lands in row 2.
        rates->addWidget(txtFY[static_cast<size_t>(i)], row++, 1);
    }
    fraFY[1] = new QGroupBox(QStringLiteral("征用土地"), page);
    fraFY[1]->setObjectName(QStringLiteral("fraFY(1)"));
    auto* land = new QGridLayout(fraFY[1]);
    // This caption is only a start value; FeeMirror replaces it with the text held in feeLists_.
    lblSL = new QLabel(QStringLiteral("公路公里："), fraFY[1]);
    lblSL->setObjectName(QStringLiteral("lblSL"));
    land->addWidget(new QLabel(QStringLiteral("永久占地（市亩）"), fraFY[1]), 0, 0);
    land->addWidget(txtFY[3], 0, 1);
    land->addWidget(new QLabel(QStringLiteral("单价（元）"), fraFY[1]), 0, 2);
    land->addWidget(txtDJ[0], 0, 3);
    land->addWidget(lblSL, 0, 4);
    land->addWidget(txtSL, 0, 5);
    land->addWidget(new QLabel(QStringLiteral("临时占地（市亩）"), fraFY[1]), 1, 0);
    land->addWidget(txtFY[4], 1, 1);
    land->addWidget(new QLabel(QStringLiteral("单价（元）"), fraFY[1]), 1, 2);
    land->addWidget(txtDJ[1], 1, 3);

    // "其他工程费%" stands at the height of "确定 》".
    auto* right = new QVBoxLayout;
    auto* ok = new QHBoxLayout;
    ok->addWidget(btnOK);
    ok->addWidget(lblFL);
    ok->addWidget(txtFY[0]);
    right->addLayout(ok);
    right->addWidget(fraFY[0]);
    auto* top = new QHBoxLayout;
    top->addWidget(params, 1);
    top->addLayout(right, 1);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(note);
    layout->addLayout(top);
    layout->addWidget(fraFY[1]);
    layout->addStretch(1);
    return page;
}

// Copies feeLists_ into the widgets and never the other way. The lists are the state and the combo
// boxes only display it, so code that changes feeLists_ has to call this afterwards. While
// mirroring_ is set, cbParam_Click ignores the clicks that filling and selecting may raise.
void frmDETZ::FeeMirror() {
    mirroring_ = true;
    for (int i = 0; i < 5; ++i) {
        const FeePage::List& list = feeLists_[i];
        grid::ComboBox& box = *cbParam[static_cast<size_t>(i)];
        // Compares the count and then the texts, stopping at the first difference, so a box whose
        // entries are unchanged is not cleared and refilled.
        bool same = box.ListCount() == list.Count();
        for (int e = 0; same && e < list.Count(); ++e) same = box.List(e) == list.entries[e];
        if (!same) {
            box.Clear();
            // An entry without data of its own carries its position instead: with three entries
            // and data {10, 20} the items get 10, 20 and 2.
            for (int e = 0; e < list.Count(); ++e)
                box.AddItem(list.entries[e],
                            e < static_cast<int>(list.data.size()) ? list.data[static_cast<size_t>(e)] : e);
        }
        // The selection is set after the refill, since the index refers to the new entries; -1
        // stands for no selection.
        if (box.ListIndex() != list.index) box.SetListIndex(list.index);
        box.setEnabled(list.enabled);
    }
    lblSL->setText(feeLists_.lblSL);
    mirroring_ = false;
}

// The user's choice goes into feeLists_ through FeePage::Choose, and the whole state is then
// mirrored back, because one choice may alter the other lists as well.
void frmDETZ::cbParam_Click(int index) {
    if (mirroring_) return;
    FeePage::Choose(feeLists_, index, cbParam[static_cast<size_t>(index)]->ListIndex(), Proposal());
    FeeMirror();
}

// Loads the page from the fee row found by FID and WBS. Needs a current line, as the result of
// Line() is used unchecked.
void frmDETZ::initPT_KXJY() {
    clsDB_Tarvo& db = *basMain::gclsDB_Tarvo;
    dao::Recordset& line = *Line();
    const bool proposal = Proposal();
    // Everything emptied first: a field that is empty shows an empty box, which
    // stores nothing, and every selection below is a change that runs its rule.
    for (int i = 0; i < 5; ++i) feeLists_[i].index = -1;
    for (grid::TextBox* b : txtFY) b->SetText(QString());
    for (grid::TextBox* b : txtDJ) b->SetText(QString());
    txtSL->SetText(QString());
    // The remembered texts are emptied with the boxes, so they still agree if the method returns
    // early for want of a row.
    shownFY_.fill(QString());
    const QString wbs = line.Fields(QStringLiteral("WBS")).Value().ToString();
    db.tblTZFL->Seek(QStringLiteral("="), {line.Fields(QStringLiteral("FID")).Value().ToInt(), wbs});
    // A line without a fee row gets TZFL_Init first. The position is tested afterwards, and if the
    // table still stands on no row the page stays empty.
    if (db.tblTZFL->NoMatch()) adjust::TZFL_Init(*File(), wbs);
    if (db.tblTZFL->IsEOF() || db.tblTZFL->IsBOF()) {
        FeeMirror();
        return;
    }
    dao::Recordset& row = *db.tblTZFL;
    auto field = [&](const char* name) { return row.Fields(QLatin1String(name)).Value(); };
    // The five values go in by position, in the order of cbParam(0) to cbParam(4), so they must
    // not be rearranged.
    FeePage::Fill(feeLists_,
                  {IntOf(field("DQNo")), IntOf(field("GCType")), IntOf(field("LXClass")), IntOf(field("NewOld")),
                   IntOf(field("LXDX"))},
                  proposal);
    FeeMirror();
    txtFY[0]->SetText(vb::Format(field("FL0"), QStringLiteral("0.000")));
    // For other projects boxes 1 to 8, the prices and the quantity keep the empty text given
    // above.
    if (proposal) {
        for (int i = 1; i <= 8; ++i)
            txtFY[static_cast<size_t>(i)]->SetText(
                vb::Format(row.Fields(QStringLiteral("FL%1").arg(i)).Value(), QStringLiteral("0.000")));
        txtDJ[0]->SetText(PlainText(field("DJ3")));
        txtDJ[1]->SetText(PlainText(field("DJ4")));
        txtSL->SetText(PlainText(field("SL3")));
    }
    // Taken from the boxes after formatting, not from the fields. A stored 1.23456 shows as
    // "1.235", and comparing with that text finds no edit when the user typed nothing.
    for (std::size_t i = 0; i < shownFY_.size(); ++i) shownFY_[i] = txtFY[i]->Text();
    // A feasibility estimate shows only "其他工程费%".
    fraFY[0]->setVisible(proposal);
    fraFY[1]->setVisible(proposal);
}

// Fetches the rates for the chosen parameters into the boxes; nothing is written to the database
// here. If the look-up gives no result, the boxes keep what they hold.
void frmDETZ::btnOK_Click() {
    const std::optional<FeePage::Rates> rates =
        FeePage::LookUp(*basMain::gclsDB_Tarvo, FeePage::OkKey(feeLists_), Proposal());
    if (!rates) return;
    // A rate without a text leaves its box alone. shownFY_ is not renewed, so a rate taken here
    // differs from the loaded text when StoreKXJY hands over both.
    for (int i = 0; i < 9; ++i)
        if (const auto& text = rates->FL[static_cast<size_t>(i)]) txtFY[static_cast<size_t>(i)]->SetText(*text);
}

// Hands the page's state to FeePage::Store: the lists, the current texts and the texts as loaded.
// Without a current line nothing is stored.
void frmDETZ::StoreKXJY() {
    dao::Recordset* line = Line();
    if (!line) return;
    FeePage::Texts texts;
    for (int i = 0; i < 9; ++i) texts.txtFY[static_cast<size_t>(i)] = txtFY[static_cast<size_t>(i)]->Text();
    for (int i = 0; i < 2; ++i) texts.txtDJ[static_cast<size_t>(i)] = txtDJ[static_cast<size_t>(i)]->Text();
    texts.txtSL = txtSL->Text();
    // The texts as initPT_KXJY showed them travel with the current ones, so an edited box can be
    // told from an untouched one.
    texts.shownFY = shownFY_;
    FeePage::Store(*basMain::gclsDB_Tarvo, line->Fields(QStringLiteral("FID")).Value().ToInt(),
                   line->Fields(QStringLiteral("WBS")).Value().ToString(), feeLists_, texts, Proposal());
}
