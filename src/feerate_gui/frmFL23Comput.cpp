/*
 * A modal calculator that turns four distances into one weighted mileage. Run or Show makes a
 * fresh dialog and, once it has been driven, reads result_ from it. A click on the result label
 * and the OK button go through the same computation, which fills mileage_; only OK copies that to
 * result_, so closing the window in another way hands back nothing. An event filter on the boxes
 * and buttons gives Enter and the focus their special handling.
 */
#include "feerate_gui/frmFL23Comput.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include "database/FieldRanges.h"
#include "platform/Errors.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/MsgBox.h"

namespace {

// The result label: a click computes.
class ClickLabel : public QLabel {
public:
    ClickLabel(std::function<void()> onClick, QWidget* parent) : QLabel(parent), onClick_(std::move(onClick)) {}

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        QLabel::mouseReleaseEvent(event);
        if (event->button() == Qt::LeftButton) onClick_();
    }

private:
    std::function<void()> onClick_;
};

// Weights of grain, fuel, vegetables and water.
constexpr double kWeights[4] = {0.06, 0.09, 0.15, 0.70};

}  // namespace

frmFL23Comput::frmFL23Comput() : QDialog(nullptr) {
    setObjectName(QStringLiteral("frmFL23Comput"));
    setWindowTitle(QStringLiteral("食品运距综合里程计算"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);

    auto* frame = new QGroupBox(QStringLiteral("公里运距"), this);
    auto* grid = new QGridLayout(frame);
    // The order is shared with tbIn and kWeights: index i means the same item in each. The fifth
    // caption belongs to the result and has no box.
    static const char16_t* const captions[] = {u"粮食：", u"燃料：", u"蔬菜：", u"水：", u"综合里程："};
    for (int i = 0; i < 5; ++i) {
        Label1[i] = new QLabel(QString::fromUtf16(captions[i]), frame);
        Label1[i]->setObjectName(QStringLiteral("Label1_%1").arg(i));
        grid->addWidget(Label1[i], i, 0);
    }
    for (int i = 0; i < 4; ++i) {
        tbIn[i] = new QLineEdit(frame);
        tbIn[i]->setObjectName(QStringLiteral("tbIn_%1").arg(i));
        tbIn[i]->installEventFilter(this);
        grid->addWidget(tbIn[i], i, 1);
    }
    sspResult = new ClickLabel([this] { sspResult_Click(); }, frame);
    sspResult->setObjectName(QStringLiteral("sspResult"));
    sspResult->setFrameShape(QFrame::Panel);
    sspResult->setFrameShadow(QFrame::Sunken);
    sspResult->setToolTip(QStringLiteral("单击计算综合里程"));
    grid->addWidget(sspResult, 4, 1);

    btnOK = new QPushButton(QStringLiteral("确认"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter would then press one
    // from inside a box.
    btnOK->setAutoDefault(false);
    btnOK->installEventFilter(this);
    btnCancel = new QPushButton(QStringLiteral("放弃"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setAutoDefault(false);
    btnCancel->installEventFilter(this);
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOK_Click(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancel_Click(); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Comes last because it fills the boxes and measures the finished layout.
    Form_Load();
}

void frmFL23Comput::Form_Load() {
    for (QLineEdit* box : tbIn) box->setText(QStringLiteral("0"));
    // The size must be settled before the centre is worked out from rect() below.
    adjustSize();
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - rect().center());
    }
}

std::optional<double> frmFL23Comput::Show(const std::function<void(frmFL23Comput&)>& run) {
    frmFL23Comput dialog;
    run(dialog);
    // Read before the local dialog is destroyed; run must not keep its reference to the dialog.
    return dialog.result_;
}

std::optional<double> frmFL23Comput::Run() {
    return Show([](frmFL23Comput& dialog) {
        RunModal(dialog);
    });
}

bool frmFL23Comput::sspResult_Click() {
    double m = 0;
    for (int i = 0; i < 4; ++i) {
        // Each distance within its range, named by its label ("粮食"); the
        // box refused keeps its text and takes the keys.
        QString name = Label1[i]->text();
        // Takes off exactly one character, so each caption of a box has to end in the single
        // full-width colon.
        name.chop(1);  // the label's "："
        const platform::FieldVerdict v =
            fieldranges::CheckTextAs(fieldranges::Place::Box, fieldranges::kBoxFoodDistance, name, tbIn[i]->text());
        if (!v) {
            // A text that is no number is told so; a number outside the
            // distances' range under the program's words for it.
            vb::MsgBox(v.Told(QStringLiteral("请输入各分项的运距，不要输入非数字字符！")), vb::vbOKOnly);
            tbIn[i]->setFocus();
            tbIn[i]->selectAll();
            // The first box refused ends the check. mileage_ and the label are written only after
            // the loop, so both keep their earlier values.
            return false;
        }
        // The weights add up to 1, so four equal distances give that distance back. 100, 0, 0 and
        // 10 give 6 + 7 = 13.
        m += kWeights[i] * static_cast<double>(static_cast<float>(v.value));
    }
    // Kept unrounded: 10.33 for water alone shows 7.23, but about 7.231 is handed back.
    mileage_ = m;
    sspResult->setText(vb::Format(platform::Variant(m), QStringLiteral("0.00")));
    return true;
}

void frmFL23Comput::btnOK_Click() {
    // Computes again even after a click on the label, so a distance changed since then is counted.
    if (!sspResult_Click()) return;  // the message was shown; the inputs can be corrected
    result_ = mileage_;
    accept();
}

void frmFL23Comput::btnCancel_Click() {
    result_.reset();
    reject();
}

bool frmFL23Comput::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Enter presses the button that has the keys; in a box it goes
            // on to the next control, as Tab does.
            if (auto* button = qobject_cast<QPushButton*>(watched))
                button->click();
            else
                focusNextChild();
            // Consumed here, so neither the box nor the dialog handles the same Enter again.
            return true;
        }
    } else if (event->type() == QEvent::FocusIn) {
        // Delayed until the event loop runs again, because the mouse press that brought the focus
        // would otherwise set the cursor and clear the selection. With box as context the call is
        // dropped if the box is gone.
        if (auto* box = qobject_cast<QLineEdit*>(watched)) QTimer::singleShot(0, box, [box] { box->selectAll(); });
    }
    return QDialog::eventFilter(watched, event);
}
