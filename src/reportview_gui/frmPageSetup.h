#pragma once

#include <QWidget>

#include "platform/FieldRange.h"
#include "platform/grid/Controls.h"
#include "platform/gui/SingleInstance.h"

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

// The page setup "页面设置" (not modal): the layout of the item estimate sheets
// (PaperSize 0 "不排版", 1 "排成A3版面", 2 "排成A4版面"), the four margins in
// centimetres and the open project's header style (JSTitle 0 "估概预算",
// 1 "决    算", 2 "结    算"). OK stores them (the header style at once in the
// project's row) and recomputes the margins in twips; Cancel (or Escape)
// stores nothing. Enter presses the button that has the focus, else OK.
// The printer button changes the current printer at once.
class frmPageSetup : public QWidget, public SingleInstance<frmPageSetup> {
    Q_OBJECT
public:
    static constexpr bool kLoadOnFirstUse = true;
    ~frmPageSetup() override;

    // Shows the dialog modeless (made and loaded when not loaded).
    static void PageSetup_Show();

    grid::ControlArray<QRadioButton> optPublish;
    grid::ControlArray<grid::TextBox> tbMargin;  // 0 top, 1 bottom, 2 left, 3 right
    grid::ControlArray<QLabel> Label2;
    QComboBox* cbTitle = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnPrinter = nullptr;

    // The margins as VB writes a Single ("1", "1.5", "2.54"), the project's
    // header style, the ticked layout; centred on the screen.
    void Form_Load();
    // A margin box left for another control of the dialog: a text that is not
    // a number (an empty one included) shows "请输入数字！" and the focus goes
    // back. "1.5" and "-1" pass. False when refused.
    bool tbMargin_LostFocus(int index);
    // Checks the four margins again (a non-number "请输入数字！", a negative
    // one "页边距不能为负数！", the focus to that box, the dialog stays open),
    // then stores the header style, margins and layout, runs Margin_Set and
    // closes. The printer is not touched.
    void btnOK_Click();
    void btnCancel_Click();
    // With a current printer: the print-setup dialog preset from it; on OK the
    // chosen printer and its values become current (vb::ShowPrintSetup) and the
    // layout option follows its paper (A4 "排成A4版面", else "排成A3版面").
    // Cancel changes nothing.
    void btnPrinter_Click();

    // The index of the ticked layout option.
    int PaperSizeChosen() const;
    // The margin box's text against the range of a margin, named by its side
    // ("上边距" …).
    platform::FieldVerdict MarginVerdict(int index);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend class SingleInstance<frmPageSetup>;
    frmPageSetup();
};
