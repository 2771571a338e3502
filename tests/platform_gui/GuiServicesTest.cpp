/*
 * Drives the Qt message box, file dialog, printer and service code through real widgets and
 * compares the outcome with what the vb layer expects. Tests of a blocking dialog first queue a
 * callback with OnModal and then open the dialog. The callback runs inside the dialog's own event
 * loop, records what is on screen into locals of the test and dismisses the window, after which
 * the blocked call returns and the answer is checked. The vb handlers are process-wide, and each
 * setter hands back the previous one, so a test that installs a handler puts the old one back at
 * its end.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLocale>
#include <QMessageBox>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

#include "platform/Errors.h"
#include "platform/gui/FileDialogGui.h"
#include "platform/gui/GuiServices.h"
#include "platform/gui/MsgBoxGui.h"
#include "platform/gui/PrinterGui.h"
#include "platform/vb/App.h"
#include "platform/vb/Clipboard.h"
#include "platform/vb/CommonDialog.h"
#include "platform/vb/MsgBox.h"
#include "platform/vb/Printer.h"
#include "platform/vb/Screen.h"
#include "platform/vb/Session.h"
#include "support/TestSupport.h"

namespace {

using testsupport::U;

// Runs f on the modal window once it is shown (from inside its event loop).
template <class W>
void OnModal(std::function<void(W*)> f) {
    // A zero timer fires only once an event loop runs, so OnModal has to be called before the
    // blocking call, not after it. f is copied into the timer's lambda, but the locals it captures
    // by reference must outlive the dialog. They do here, because the dialog is opened in the same
    // scope.
    QTimer::singleShot(0, [f] {
        W* w = qobject_cast<W*>(QApplication::activeModalWidget());
        // The cast also gives null for a modal window of another type. ASSERT_NE returns from this
        // lambda only, so f is skipped while the test itself carries on.
        ASSERT_NE(w, nullptr) << "no modal window";
        f(w);
    });
}

// Compares the whole label, so an ampersand marking a shortcut would count as part of it. Gives
// nullptr when no label matches or the match is not a QPushButton.
QPushButton* ButtonWithText(QMessageBox* box, const QString& text) {
    for (QAbstractButton* b : box->buttons())
        if (b->text() == text) return qobject_cast<QPushButton*>(b);
    return nullptr;
}

QStringList ButtonTexts(QMessageBox* box) {
    QStringList texts;
    for (QAbstractButton* b : box->buttons()) texts << b->text();
    // Sorting by character code makes the result independent of button order and platform layout.
    // The expected lists must be written in the same order: 不保存, 保存, 取消.
    texts.sort();
    return texts;
}

// Delivers the key straight to the widget and returns after it is handled, so it works without
// keyboard focus. sendEvent takes no ownership, which is why the event can live on the stack.
void PressEscape(QWidget* w) {
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(w, &esc);
}

TEST(MessageBoxGui, ChineseButtonsIconDefaultAndAnswers) {
    struct Case {
        int style;
        QStringList buttons;  // sorted
        QMessageBox::Icon icon;
        // Label of the button Enter would press. It is the first one unless the style adds
        // vbDefaultButton2, which moves it from 是 to 否.
        const char* defaultButton;
        const char* click;  // nullptr: press Esc
        // Expected return value. In the save style 保存 counts as vbYes and 不保存 as vbNo. Esc gives
        // 取消 where the box has it, else 否, and in a box with only 确定 it gives vbOK.
        int answer;
    } cases[] = {
        {vb::vbOKOnly, {U("确定")}, QMessageBox::NoIcon, "确定", "确定", vb::vbOK},
        {vb::vbOKOnly + vb::vbInformation, {U("确定")}, QMessageBox::Information, "确定", nullptr, vb::vbOK},
        {vb::vbOKCancel + vb::vbExclamation,
         {U("取消"), U("确定")},
         QMessageBox::Warning,
         "确定",
         "取消",
         vb::vbCancel},
        {vb::vbOKCancel, {U("取消"), U("确定")}, QMessageBox::NoIcon, "确定", nullptr, vb::vbCancel},
        {vb::vbYesNo + vb::vbQuestion, {U("否"), U("是")}, QMessageBox::Question, "是", "否", vb::vbNo},
        {vb::vbYesNo + vb::vbDefaultButton2, {U("否"), U("是")}, QMessageBox::NoIcon, "否", "是", vb::vbYes},
        {vb::vbYesNo + vb::vbQuestion, {U("否"), U("是")}, QMessageBox::Question, "是", nullptr, vb::vbNo},
        {vb::vbSaveDiscardCancel + vb::vbQuestion,
         {U("不保存"), U("保存"), U("取消")},
         QMessageBox::Question,
         "保存",
         "不保存",
         vb::vbNo},
        {vb::vbSaveDiscardCancel, {U("不保存"), U("保存"), U("取消")}, QMessageBox::NoIcon, "保存", "保存", vb::vbYes},
        {vb::vbSaveDiscardCancel, {U("不保存"), U("保存"), U("取消")}, QMessageBox::NoIcon, "保存", nullptr, vb::vbCancel},
        {vb::vbOKOnly + vb::vbCritical, {U("确定")}, QMessageBox::Critical, "确定", "确定", vb::vbOK},
    };
    for (const Case& c : cases) {
        // Fresh and empty for each case, so a callback that did not run shows up as a mismatch
        // instead of passing on the previous case's text.
        QString seenTitle, seenText;
        OnModal<QMessageBox>([&](QMessageBox* box) {
            seenTitle = box->windowTitle();
            seenText = box->text();
            EXPECT_EQ(ButtonTexts(box), c.buttons);
            EXPECT_EQ(box->icon(), c.icon);
            ASSERT_NE(box->defaultButton(), nullptr);
            EXPECT_EQ(box->defaultButton()->text(), U(c.defaultButton));
            if (c.click)
                ButtonWithText(box, U(c.click))->click();
            else
                PressEscape(box);
        });
        // The request is text, style, title. The text goes in with a CR LF pair and must reach the
        // box with a single LF, so 8 characters become 7. The style is printed to tell which case
        // failed.
        EXPECT_EQ(platform::gui::ShowMessageBox({U("第一行\r\n第二行"), c.style, U("警告")}), c.answer) << c.style;
        EXPECT_EQ(seenTitle, U("警告"));
        EXPECT_EQ(seenText, U("第一行\n第二行"));
    }
}

// Enter on a deleting or replacing question keeps what is stored: it presses
// the default button, 否 or 取消, which has the keys.
TEST(MessageBoxGui, EnterOnADestructiveQuestionAnswersNoOrCancel) {
    // AskDestructive puts its question through the installed responder, so the real box has to be
    // registered for the callback to find one.
    const vb::MsgBoxResponder before = vb::SetMsgBoxResponder(&platform::gui::ShowMessageBox);
    const struct {
        // Neither style names a default button. Plain vbYesNo would default to 是, as the table in
        // the test above shows, so moving the default to the harmless button is up to
        // AskDestructive.
        int style;
        const char* kept;
    } cases[] = {{vb::vbYesNo, "否"}, {vb::vbOKCancel + vb::vbQuestion, "取消"}};
    for (const auto& c : cases) {
        QString focused;
        OnModal<QMessageBox>([&](QMessageBox* box) {
            box->activateWindow();
            // focusWidget gives the child that holds focus within the box, even if the window
            // system has not activated the window. With no such child the key goes to the box
            // itself.
            QWidget* keys = box->focusWidget() ? box->focusWidget() : box;
            // If something other than a push button has the keys, focused stays empty and the
            // comparison with the kept label fails.
            if (auto* button = qobject_cast<QPushButton*>(keys)) focused = button->text();
            QTest::keyClick(keys, Qt::Key_Return);
        });
        EXPECT_FALSE(vb::AskDestructive(U("您正删除文件:R路线，是否继续？"), c.style)) << c.style;
        EXPECT_EQ(focused, U(c.kept));
    }
    vb::SetMsgBoxResponder(before);
}

// Closing a Yes/No box by its title bar answers 否, as Esc does: the box
// never keeps the user from going on.
TEST(MessageBoxGui, ClosingAYesNoBoxAnswersNo) {
    // close() sends the same close event as the title bar button. QMessageBox ignores that event
    // when it has no escape button, in which case the call below would go on waiting.
    OnModal<QMessageBox>([&](QMessageBox* box) { box->close(); });
    EXPECT_EQ(platform::gui::ShowMessageBox({U("是否继续？"), vb::vbYesNo, U("TARVO")}), vb::vbNo);
}

// An error's technical text is offered for expanding, not shown in the box's text.
TEST(MessageBoxGui, DetailsAreOfferedForExpandingOnly) {
    QString text, details;
    OnModal<QMessageBox>([&](QMessageBox* box) {
        // Both texts are copied while the box is open, since the pointer is not to be used once
        // ShowMessageBox has returned.
        text = box->text();
        details = box->detailedText();
        ButtonWithText(box, U("确定"))->click();
    });
    vb::MsgBoxRequest request{U("找不到输入表或查询：Propertys"), vb::vbOKOnly, U("TARVO")};
    request.details = U("no such table: Propertys\nSELECT * FROM Propertys");
    EXPECT_EQ(platform::gui::ShowMessageBox(request), vb::vbOK);
    EXPECT_EQ(text, U("找不到输入表或查询：Propertys"));
    EXPECT_EQ(details, U("no such table: Propertys\nSELECT * FROM Propertys"));
}

// A box with a short text is as wide as its title needs: "TARVO" shows whole
// in the title bar, not "…".
TEST(MessageBoxGui, AShortTextLeavesRoomForTheTitle) {
    int width = 0;
    OnModal<QMessageBox>([&](QMessageBox* box) {
        // Read while the box is shown, after its layout has settled the size. The starting 0 makes
        // the check below fail if this did not run.
        width = box->width();
        ButtonWithText(box, U("确定"))->click();
    });
    EXPECT_EQ(platform::gui::ShowMessageBox({U("好"), vb::vbOKOnly, U("TARVO")}), vb::vbOK);
    EXPECT_GE(width, platform::gui::TitleWidth(U("TARVO")));
    // The title bar needs room beyond the letters. Without this check, a TitleWidth that measured
    // the bare text would satisfy the line above and still let the title be cut.
    EXPECT_GT(platform::gui::TitleWidth(U("TARVO")), QFontMetrics(QApplication::font()).horizontalAdvance(U("TARVO")));
}

// Every window carries the program's icon, not Qt's, and Qt's own dialogs
// speak the default locale: Chinese.
TEST(ApplicationGui, TheProgramsIconAndTheChineseLocale) {
    EXPECT_FALSE(QApplication::windowIcon().isNull());
    QDialog dialog;
    // A dialog with no icon of its own falls back to the application's, and equal cache keys mean
    // both share the same icon data. Nothing here sets icon or locale, so both must be in place
    // before the test runs.
    EXPECT_EQ(dialog.windowIcon().cacheKey(), QApplication::windowIcon().cacheKey());
    EXPECT_EQ(QLocale().language(), QLocale::Chinese);
    EXPECT_EQ(QLocale().territory(), QLocale::China);
}

TEST(FileDialogGui, FiltersMatchWithoutRegardToCase) {
    // Each letter of a pattern becomes a pair such as [tT], while digits, dots and stars stay. The
    // result is appended in its own parentheses, because Qt reads the patterns from the last pair
    // and the description may already contain one.
    EXPECT_EQ(platform::gui::QtNameFilter({U("TARVO6.0以上版本 (*.TVP)"), {U("*.TVP")}}),
              U("TARVO6.0以上版本 (*.TVP) (*.[tT][vV][pP])"));
    // Several patterns are joined by a space inside one pair of parentheses, whatever separator
    // the description uses.
    EXPECT_EQ(platform::gui::QtNameFilter({U("逗号分隔文本(*.CSV;*.TXT)"), {U("*.CSV"), U("*.TXT")}}),
              U("逗号分隔文本(*.CSV;*.TXT) (*.[cC][sS][vV] *.[tT][xX][tT])"));
    EXPECT_EQ(platform::gui::QtNameFilter({U("XJTU (LH0-*)"), {U("LH0-*")}}), U("XJTU (LH0-*) ([lL][hH]0-*)"));
}

TEST(FileDialogGui, ConfiguredFromTheRequest) {
    QTemporaryDir dir;
    vb::FileDialogRequest r;
    r.initDir = dir.path();
    // The string alternates description and pattern, so its six parts make three filters.
    r.filters = vb::ParseFilter(U("TARVO6.0以上版本 (*.TVP)|*.TVP|TARVO5.0 (*.MDB)|*.MDB|XJTU (LH0-*)|LH0-*"));
    // Counts from 1, so 3 selects the last filter, and AnswerOf must report it on the same scale.
    r.filterIndex = 3;
    r.flags = 0x81201;
    QFileDialog open;
    platform::gui::ConfigureFileDialog(open, r);
    EXPECT_EQ(open.acceptMode(), QFileDialog::AcceptOpen);
    EXPECT_EQ(open.fileMode(), QFileDialog::ExistingFiles);
    // The request has no title yet, so the dialog supplies its own. The save case below shows that
    // a given title wins.
    EXPECT_EQ(open.windowTitle(), U("打开"));
    EXPECT_EQ(open.nameFilters().size(), 3);
    EXPECT_EQ(open.selectedNameFilter(), U("XJTU (LH0-*)"));  // shown without the pattern part
    EXPECT_EQ(platform::gui::AnswerOf(open).filterIndex, 3);

    r.save = true;
    // Qt's option is the negative of this flag: with the flag set DontConfirmOverwrite must be
    // off, and with flags 0 it must be on.
    r.flags = vb::cdlOFNOverwritePrompt;
    r.filterIndex = 1;
    r.defaultExt = U("CSV");
    r.title = U("导出清单");
    QFileDialog save;
    platform::gui::ConfigureFileDialog(save, r);
    EXPECT_EQ(save.acceptMode(), QFileDialog::AcceptSave);
    EXPECT_FALSE(save.testOption(QFileDialog::DontConfirmOverwrite));
    EXPECT_EQ(save.defaultSuffix(), U("CSV"));
    EXPECT_EQ(save.windowTitle(), U("导出清单"));
    r.flags = 0;
    // A new dialog, so that nothing set by the previous configuration can decide the result.
    QFileDialog noPrompt;
    platform::gui::ConfigureFileDialog(noPrompt, r);
    EXPECT_TRUE(noPrompt.testOption(QFileDialog::DontConfirmOverwrite));
}

// The extension a name without one gets follows the filter the user picks in
// the dialog.
TEST(FileDialogGui, TheDefaultExtensionFollowsTheFilterPicked) {
    QTemporaryDir dir;
    vb::FileDialogRequest r;
    r.save = true;
    r.initDir = dir.path();
    r.filters = vb::ParseFilter(U("预算定额（*.DE1）|*.DE1|概算定额（*.DE3）|*.DE3|分项指标（*.DE5）|*.DE5"));
    r.filterIndex = 1;
    r.defaultExt = U("DE1");
    QFileDialog save;
    platform::gui::ConfigureFileDialog(save, r);
    EXPECT_EQ(save.defaultSuffix(), U("DE1"));
    // This is the object name of the type box in Qt's own widget dialog. A native system dialog
    // has no such child, so the lookup also depends on the widget version being used.
    auto* types = save.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    ASSERT_NE(types, nullptr);
    // The user's pick: the box activates the entry, by index and by text.
    types->setCurrentIndex(2);
    // setCurrentIndex does not emit activated or textActivated, which Qt keeps for user action, so
    // both are sent by hand. The combo box counts from 0: entry 2 is the third filter, *.DE5,
    // although filterIndex 1 meant the first.
    emit types->activated(2);
    emit types->textActivated(types->itemText(2));
    EXPECT_EQ(save.defaultSuffix(), U("DE5"));
}

TEST(FileDialogGui, TheCommonDialogThroughAQFileDialog) {
    QTemporaryDir dir;
    // The file has to exist on disk, because accepting an open dialog checks the chosen name.
    QFile file(dir.filePath(U("a.tvp")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const vb::FileChooser before = vb::SetFileChooser(&platform::gui::ChooseFile);
    vb::CommonDialog dlg;
    dlg.InitDir = dir.path();
    dlg.Filter = U("XJTU (LH0-*)|LH0-*|TARVO6.0以上版本 (*.TVP)|*.TVP");
    // Picks the *.TVP filter, the second of the two. The file is a.tvp in lower case, so this also
    // relies on matching without regard to case.
    dlg.FilterIndex = 2;
    dlg.CancelError = true;
    dlg.Flags = 0x81201;
    OnModal<QFileDialog>([&](QFileDialog* d) {
        d->selectFile(dir.filePath(U("a.tvp")));
        // accept is protected in QFileDialog but public in QDialog. The cast only gets past the
        // access rule; the call is virtual and still reaches QFileDialog's version.
        static_cast<QDialog*>(d)->accept();  // QFileDialog::accept checks the name like the OK button
    });
    dlg.ShowOpen();
    EXPECT_EQ(dlg.FileName, QDir::toNativeSeparators(dir.filePath(U("a.tvp"))));
    EXPECT_EQ(dlg.FilterIndex, 2);

    OnModal<QFileDialog>([](QFileDialog* d) { d->reject(); });
    // Stays 0 if ShowOpen returns normally, so a cancel that raises nothing fails the check. The
    // raise depends on CancelError, set above and still in force for this second call.
    int error = 0;
    try {
        dlg.ShowOpen();
    } catch (const platform::Error& e) {
        error = e.Number();
    }
    EXPECT_EQ(error, 32755);
    vb::SetFileChooser(before);
}

TEST(PrinterGui, PaperCodesAndSettingsRoundTrip) {
    struct Case {
        QPageSize::PageSizeId id;
        int code;
    } cases[] = {{QPageSize::A3, 8}, {QPageSize::A4, 9}, {QPageSize::A5, 11}, {QPageSize::Letter, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(platform::gui::PaperCodeOf(c.id), c.code);
        EXPECT_EQ(platform::gui::PageSizeOfCode(c.code), c.id);
    }
    // These two are not round trips: Tabloid maps to 256, and the unknown code 999 falls back to
    // A4 instead of failing.
    EXPECT_EQ(platform::gui::PaperCodeOf(QPageSize::Tabloid), 256);
    EXPECT_EQ(platform::gui::PageSizeOfCode(999), QPageSize::A4);

    QPrinter printer(QPrinter::HighResolution);
    vb::Printer settings;
    // A3, landscape and two copies all differ from the usual A4, portrait and single copy, so a
    // setting lost on the way through QPrinter would be noticed.
    settings.PaperSize = vb::vbPRPSA3;
    settings.Orientation = vb::vbPRORLandscape;
    settings.Copies = 2;
    settings.ColorMode = vb::vbPRCMColor;
    platform::gui::ApplyPrinter(settings, printer);
    const vb::Printer back = platform::gui::PrinterOf(printer);
    EXPECT_EQ(back.PaperSize, vb::vbPRPSA3);
    EXPECT_EQ(back.Orientation, vb::vbPRORLandscape);
    EXPECT_EQ(back.Copies, 2);
    EXPECT_EQ(back.ColorMode, vb::vbPRCMColor);
}

TEST(GuiServices, InstallRegistersTheQtServices) {
    // Keep what the test program had, to put it back afterwards.
    const vb::MsgBoxResponder msgBox = vb::SetMsgBoxResponder({});
    const vb::FileChooser chooser = vb::SetFileChooser({});
    const vb::BusyCursorSink busy = vb::SetBusyCursorSink({});
    const vb::Clipboard::Backend clipboard = vb::Clipboard::SetBackend({});
    const vb::ScreenMetricsProvider screen = vb::SetScreenMetricsProvider({});
    const vb::TextWidthMeasure measure = vb::SetTextWidthMeasure({});
    const vb::DocumentOpener opener = vb::SetDocumentOpener({});
    const vb::PrinterListProvider printers = vb::SetPrinterListProvider({});
    const vb::PrintSetupDialog setup = vb::SetPrintSetupDialog({});

    platform::gui::InstallGuiServices();

    // Checked in both directions, with Qt reading what vb wrote and then vb reading what Qt wrote,
    // so a private buffer on the vb side would not pass.
    vb::Clipboard::SetText(U("定额计算类,DEID"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), U("定额计算类,DEID"));
    QGuiApplication::clipboard()->setText(U("定额管理,R定额12,1010001"));
    EXPECT_EQ(vb::Clipboard::GetText(), U("定额管理,R定额12,1010001"));

    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    {
        // Qt keeps override cursors on a stack. Two nested guards must leave it empty again, so a
        // push without its matching pop would show as a cursor left over after the block.
        vb::HourglassGuard outer;
        vb::HourglassGuard inner;
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    const QScreen* primary = QGuiApplication::primaryScreen();
    ASSERT_NE(primary, nullptr);
    // The width is in twips, 1440 to the inch: 1920 pixels at 96 dots per inch are 20 inches, or
    // 28800.
    EXPECT_FLOAT_EQ(vb::ScreenWidth(),
                    static_cast<float>(primary->size().width() * 1440.0 / primary->logicalDotsPerInch()));
    const vb::FontSpec font{QString(), 10.0, false};
    EXPECT_GT(vb::TextWidth(U("0"), font), 0.0f);
    // Four equal digits should take four times the width of one. The tolerance of 1 leaves room
    // for rounding in the font metrics.
    EXPECT_NEAR(vb::TextWidth(U("0000"), font), 4 * vb::TextWidth(U("0"), font), 1.0);

    OnModal<QMessageBox>([](QMessageBox* box) { ButtonWithText(box, U("否"))->click(); });
    EXPECT_EQ(vb::MsgBox(U("是否保存？"), vb::vbYesNo), vb::vbNo);
    // Compares the two answers with each other, so it holds on machines with and without a
    // printer.
    EXPECT_EQ(vb::HasPrinter(), !vb::Printers().empty());

    vb::SetMsgBoxResponder(msgBox);
    vb::SetFileChooser(chooser);
    vb::SetBusyCursorSink(busy);
    vb::Clipboard::SetBackend(clipboard);
    vb::SetScreenMetricsProvider(screen);
    vb::SetTextWidthMeasure(measure);
    vb::SetDocumentOpener(opener);
    vb::SetPrinterListProvider(printers);
    vb::SetPrintSetupDialog(setup);
    // The current printer is not among the values saved above, so it is cleared instead of
    // restored.
    vb::SetCurrentPrinter(std::nullopt);
}

}  // namespace
