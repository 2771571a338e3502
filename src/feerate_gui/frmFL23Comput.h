#pragma once

#include <QDialog>
#include <QString>
#include <array>
#include <functional>
#include <optional>

#include "platform/gui/DialogRunner.h"

class QLabel;
class QLineEdit;
class QPushButton;

// "食品运距综合里程计算": the weighted food-transport mileage of a fee-rate
// file from the distances of grain, fuel, vegetable and water transport, km:
// m = 0.06 g + 0.09 f + 0.15 v + 0.70 w (each distance read as a
// single-precision number, the sum in double precision in this order), shown
// "0.00": 10, 20, 30 and 40 give 34.90. Opened by the property window
// (frmProperty) from the cell button of the mileage row; starts from zeros each
// time.
class frmFL23Comput : public QDialog, public DialogRunner<frmFL23Comput> {
    Q_OBJECT
public:
    frmFL23Comput();

    // Makes the dialog, lets run drive it (the program: exec()) and returns the
    // mileage confirmed with "确认", nothing after "放弃" or the close box.
    static std::optional<double> Show(const std::function<void(frmFL23Comput&)>& run);
    // The dialog shown modally, what the property window's button calls:
    // through the runner when one is set (tests drive the dialog there), else
    // exec().
    static std::optional<double> Run();

    // Computes the mileage into sspResult; a box that does not hold a
    // distance (no number, or one outside the distances' range) brings
    // "请输入各分项的运距，不要输入非数字字符！" with the box's name, the text and
    // why on the next line, gives that box the keys and leaves the label as
    // it was (false).
    bool sspResult_Click();
    // Computes and, when that succeeds, hands the mileage back and closes; a
    // failed computation keeps the dialog open.
    void btnOK_Click();
    void btnCancel_Click();

    std::array<QLineEdit*, 4> tbIn{};
    std::array<QLabel*, 5> Label1{};
    QLabel* sspResult = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

protected:
    // Key preview: Enter in a box moves to the next control, on a button
    // presses it; a box selects its whole text when it gets the focus.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    std::optional<double> mileage_;  // the last computed value
    std::optional<double> result_;   // handed back
};
