/*
 * Edits the text of a grid's current cell in a small modal dialog, with a keypad and a list of
 * named bases as input aids. The cell's text is copied into the line on loading; keypad and list
 * both insert at the caret through Type, so typed and clicked input mix freely. The grid is
 * touched again only on OK, which puts the cell into editing and sets its text. Cancelling
 * therefore needs no undo. The dialog holds the grid by reference, so the grid must outlive it.
 */
#include "itemlist_gui/frmFmlEdit.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "database/basPublic_Codes.h"
#include "platform/Errors.h"
#include "platform/grid/DataGrid.h"
#include "platform/gui/FormGui.h"

namespace {

// The keypad: index and caption (17 and 18 do not exist).
struct FmlKey {
    // Identifies the key in btnFml, in its object name and in btnFml_Click; its place on the
    // keypad comes from the order of the table instead.
    int index;
    const char16_t* caption;
};
const FmlKey kFmlKeys[] = {{0, u"0"},   {1, u"1"},   {2, u"2"},   {3, u"3"},     {4, u"4"},    {5, u"5"},
                           {6, u"6"},   {7, u"7"},   {8, u"8"},   {9, u"9"},     {10, u"."},   {11, u"+"},
                           {12, u"-"},  {13, u"*"},  {14, u"/"},  {15, u"( )"}, {16, u"{ }"}, {19, u"%"}};

}  // namespace

frmFmlEdit::frmFmlEdit(grid::DataGrid& grid, QWidget* parent) : QDialog(parent), grid_(grid) {
    setObjectName(QStringLiteral("frmFmlEdit"));
    setWindowTitle(QStringLiteral("计算式编辑"));
    setWindowFlags((windowFlags() | Qt::MSWindowsFixedSizeDialogHint) & ~Qt::WindowMaximizeButtonHint &
                   ~Qt::WindowContextHelpButtonHint);
    auto* layout = new QVBoxLayout(this);
    auto* line = new QHBoxLayout;
    line->addWidget(new QLabel(QStringLiteral("计算式："), this));
    tbFml = new QLineEdit(this);
    tbFml->setObjectName(QStringLiteral("tbFml"));
    line->addWidget(tbFml, 1);
    layout->addLayout(line);

    auto* middle = new QHBoxLayout;
    auto* frame = new QGroupBox(QStringLiteral("计算基数选择"), this);
    auto* frameLayout = new QVBoxLayout(frame);
    lbValue = new QListWidget(frame);
    lbValue->setObjectName(QStringLiteral("lbValue"));
    frameLayout->addWidget(lbValue);
    middle->addWidget(frame, 1);
    connect(lbValue, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { lbValue_DblClick(lbValue->row(item)); });

    auto* keys = new QGridLayout;
    // Counts the keys laid out, four to a row, so the gap in the indexes leaves no hole: key 19 is
    // the 18th entry, place 17, and lands in row 4, column 1.
    int place = 0;
    for (const FmlKey& key : kFmlKeys) {
        auto* button = new QPushButton(QString::fromUtf16(key.caption), this);
        button->setObjectName(QStringLiteral("btnFml_%1").arg(key.index));
        // Keeps the keypad out of the dialog's handling of Enter, which would otherwise click an
        // auto-default key and type its caption.
        button->setAutoDefault(false);
        btnFml[key.index] = button;
        keys->addWidget(button, place / 4, place % 4);
        ++place;
        // Copied by value into the handler, which runs long after the loop has ended.
        const int index = key.index;
        connect(button, &QPushButton::clicked, this, [this, index] { btnFml_Click(index); });
    }
    middle->addLayout(keys);
    layout->addLayout(middle);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnOK = new QPushButton(QStringLiteral("确定"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancel = new QPushButton(QStringLiteral("放弃"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOK_Click(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancel_Click(); });
    // Comes last because it fills tbFml and lbValue, which must exist by then.
    Form_Load();
}

void frmFmlEdit::Run(grid::DataGrid& grid) {
    frmFmlEdit dialog(grid, grid.window());
    RunModal(dialog);
}

// Errors are passed over: without a current cell the box starts empty.
void frmFmlEdit::Form_Load() {
    try {
        if (grid::GridColumn* column = grid_.Row() >= 0 ? grid_.Columns(grid_.Col()) : nullptr)
            tbFml->setText(column->Text());
    } catch (const platform::Error&) {
        tbFml->clear();
    }
    basMain::Form_Center(this);
    // The named bases the computation knows, but the second spelling of one.
    for (const basPublic::FmlName& name : basPublic::Fml_Names())
        if (name.offered) lbValue->addItem(QString::fromUtf16(name.name));
}

void frmFmlEdit::Type(const QString& text, int back) {
    tbFml->setFocus();
    tbFml->insert(text);
    // For "()" with back 1 and the caret at 3, the insertion leaves the caret at 5 and this moves
    // it to 4, between the brackets.
    if (back > 0) tbFml->setCursorPosition(tbFml->cursorPosition() - back);
}

void frmFmlEdit::lbValue_DblClick(int row) {
    const QListWidgetItem* item = lbValue->item(row);
    if (!item) return;
    Type(QStringLiteral("{") + item->text() + QStringLiteral("}"));
}

void frmFmlEdit::btnFml_Click(int index) {
    // The pair keys are handled by index because their captions contain a space that must not
    // reach the formula.
    if (index == 15)
        Type(QStringLiteral("()"), 1);
    else if (index == 16)
        Type(QStringLiteral("{}"), 1);
    else if (const auto it = btnFml.find(index); it != btnFml.end())
        Type(it->second->text());
}

void frmFmlEdit::btnOK_Click() {
    try {
        if (grid::GridColumn* column = grid_.Row() >= 0 ? grid_.Columns(grid_.Col()) : nullptr) {
            // The cell goes into editing as typing does, so that leaving it runs
            // the grid's update events.
            if (!grid_.EditActive()) grid_.TypeText(QString());
            column->SetText(tbFml->text());
        }
    } catch (const platform::Error&) {
        // passed over: the cell keeps its text
    }
    // Reached without a current cell and after a platform error too, so OK closes the dialog in
    // those cases as well.
    accept();
}
