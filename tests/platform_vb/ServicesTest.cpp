/*
 * Checks the desktop services of the vb layer: clipboard, printers, screen units, text width,
 * logon name, single-instance lock and opening of documents. Where a service would reach the
 * desktop, a test puts a lambda in its place through a setter and reads the outcome through the
 * public functions. Those replacements outlive the call that sets them, so the clipboard, screen,
 * text width and opener tests keep what the setter returned and hand it back at the end, while the
 * printer tests share a fixture. The lock tests work on real files in temporary directories.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/file.h>

#include "ErrorOf.h"
#include "platform/vb/Clipboard.h"
#include "platform/vb/Printer.h"
#include "platform/vb/Screen.h"
#include "platform/vb/Session.h"
#include "support/GlobalsGuard.h"
#include "support/TestSupport.h"

namespace {

using testsupport::ErrorOf;

using testsupport::U;

TEST(Clipboard, InjectedBackendAndInProcessStore) {
    QString system;
    // Both lambdas refer to the local variable system, so this backend must be out of use before
    // the test returns; the last line puts the earlier one back.
    const vb::Clipboard::Backend before =
        vb::Clipboard::SetBackend({[&] { return system; }, [&](const QString& t) { system = t; }});
    vb::Clipboard::SetText(U("定额管理,R定额12,1010001"));
    EXPECT_EQ(system, U("定额管理,R定额12,1010001"));
    EXPECT_EQ(vb::Clipboard::GetText(), U("定额管理,R定额12,1010001"));
    // An empty backend switches to a store inside the process: the text set next comes back
    // although no lambda is there to keep it.
    vb::Clipboard::SetBackend({});
    vb::Clipboard::SetText(U("定额计算类,DEID"));
    EXPECT_EQ(vb::Clipboard::GetText(), U("定额计算类,DEID"));
    vb::Clipboard::Clear();
    EXPECT_EQ(vb::Clipboard::GetText(), QString());
    vb::Clipboard::SetBackend(before);
}

vb::Printer MakePrinter(const char* name, int paper) {
    vb::Printer p;
    p.DeviceName = QString::fromUtf8(name);
    p.PaperSize = paper;
    return p;
}

class PrinterTest : public ::testing::Test {
protected:
    // gtest builds a new fixture for each test, so this member lives exactly around one test body.
    // The bodies set the current printer, the printer list and the setup dialog and contain no
    // restoring calls of their own.
    testsupport::GlobalsGuard globals;
};

// Setting 1 gives A3; the other values tried, 0 and 2, give A4. The paper the printer had before
// does not matter: an A3 printer with setting 0 ends on A4. Without a printer the setting is
// accepted and there is still no printer afterwards.
TEST_F(PrinterTest, StartUpPaperRule) {
    struct Case {
        std::optional<vb::Printer> printer;
        int setting;
        int paper;  // 0: no printer
    } cases[] = {
        {std::nullopt, 1, 0},
        {MakePrinter("A4 printer", vb::vbPRPSA4), 1, vb::vbPRPSA3},
        {MakePrinter("A4 printer", vb::vbPRPSA4), 0, vb::vbPRPSA4},
        {MakePrinter("A3 printer", vb::vbPRPSA3), 0, vb::vbPRPSA4},
        {MakePrinter("A3 printer", vb::vbPRPSA3), 2, vb::vbPRPSA4},
        {MakePrinter("A3 printer", vb::vbPRPSA3), 1, vb::vbPRPSA3},
    };
    for (const Case& c : cases) {
        vb::SetCurrentPrinter(c.printer);
        vb::ApplyPaperSizeSetting(c.setting);
        EXPECT_EQ(vb::HasPrinter(), c.paper != 0);
        // The row without a printer must skip this check, as there is no current printer to read a
        // paper size from.
        if (c.paper != 0) {
            EXPECT_EQ(vb::CurrentPrinter()->PaperSize, c.paper);
        }
    }
}

TEST_F(PrinterTest, FindsAnInstalledPrinterWithoutRegardToCase) {
    vb::SetPrinterListProvider([] {
        return std::vector<vb::Printer>{MakePrinter("HP LaserJet", 9), MakePrinter("Office-A3", 8)};
    });
    EXPECT_EQ(vb::Printers().size(), 2u);
    // ASSERT rather than EXPECT, because the next line dereferences the result.
    ASSERT_TRUE(vb::FindPrinter(U("office-a3")).has_value());
    EXPECT_EQ(vb::FindPrinter(U("office-a3"))->DeviceName, U("Office-A3"));
    // The whole name has to match: "Office" is only the beginning of "Office-A3" and finds
    // nothing.
    EXPECT_FALSE(vb::FindPrinter(U("Office")).has_value());
}

TEST_F(PrinterTest, SetupCopiesBackOnOkAndChangesNothingOnCancel) {
    EXPECT_FALSE(vb::ShowPrintSetup());  // no printer
    vb::SetCurrentPrinter(MakePrinter("HP LaserJet", vb::vbPRPSA4));
    // Empty stands for Cancel. The dialog lambda refers to this variable, so assigning it later
    // changes the next answer without installing the dialog again.
    std::optional<vb::Printer> answer;
    vb::Printer seen;
    vb::SetPrintSetupDialog([&](const vb::Printer& preset, QWidget*) {
        seen = preset;
        return answer;
    });
    const vb::Printer before = *vb::CurrentPrinter();
    EXPECT_FALSE(vb::ShowPrintSetup());  // Cancel
    EXPECT_EQ(*vb::CurrentPrinter(), before);
    // The dialog is preset with the current printer's values, and it was really called: seen
    // started as a default printer.
    EXPECT_EQ(seen, before);

    // Starting from a copy keeps the device name, so this covers new settings for the same
    // printer. The final comparison then takes in all the values changed below at once.
    vb::Printer chosen = before;
    chosen.PaperSize = vb::vbPRPSA3;
    chosen.Orientation = vb::vbPRORLandscape;
    chosen.Copies = 2;
    chosen.ColorMode = vb::vbPRCMColor;
    chosen.Duplex = vb::vbPRDPVertical;
    chosen.PaperBin = 3;
    chosen.PrintQuality = 600;
    answer = chosen;
    EXPECT_TRUE(vb::ShowPrintSetup());
    EXPECT_EQ(*vb::CurrentPrinter(), chosen);
}

TEST_F(PrinterTest, AnotherPrinterChosenBecomesCurrentByNameWithoutRegardToCase) {
    vb::SetPrinterListProvider([] {
        return std::vector<vb::Printer>{MakePrinter("HP LaserJet", 9), MakePrinter("Office-A3", 8)};
    });
    vb::SetCurrentPrinter(MakePrinter("HP LaserJet", vb::vbPRPSA4));
    vb::Printer chosen = MakePrinter("OFFICE-A3", vb::vbPRPSA3);
    chosen.Orientation = vb::vbPRORLandscape;
    // chosen is captured by reference, so the second ShowPrintSetup below gets the "Ghost" printer
    // from this same lambda.
    vb::SetPrintSetupDialog([&](const vb::Printer&, QWidget*) { return std::optional<vb::Printer>(chosen); });
    EXPECT_TRUE(vb::ShowPrintSetup());
    EXPECT_EQ(vb::CurrentPrinter()->DeviceName, U("Office-A3"));  // the installed printer's own spelling
    EXPECT_EQ(vb::CurrentPrinter()->PaperSize, vb::vbPRPSA3);
    EXPECT_EQ(vb::CurrentPrinter()->Orientation, vb::vbPRORLandscape);

    // A name that no installed printer has: the current printer stays and takes the values.
    chosen = MakePrinter("Ghost", vb::vbPRPSA4);
    EXPECT_TRUE(vb::ShowPrintSetup());
    EXPECT_EQ(vb::CurrentPrinter()->DeviceName, U("Office-A3"));
    EXPECT_EQ(vb::CurrentPrinter()->PaperSize, vb::vbPRPSA4);
}

TEST(Screen, TwipsAndPixels) {
    const vb::ScreenMetricsProvider before = vb::SetScreenMetricsProvider([] {
        return vb::ScreenMetrics{1920, 1080, 120.0};
    });
    EXPECT_EQ(vb::ScreenWidth(), 23040.0f);  // 1920 px × 1440 / 120
    EXPECT_EQ(vb::ScreenHeight(), 12960.0f);
    // Without a resolution argument the provider's 120 dpi applies: 1440 twips are one inch, hence
    // 120 pixels. The next line passes 96 and gets 96 from the same length.
    EXPECT_EQ(vb::TwipsToPixels(1440), 120.0);
    EXPECT_EQ(vb::TwipsToPixels(1440, 96), 96.0);
    EXPECT_EQ(vb::PixelsToTwips(96, 96), 1440.0);
    // An empty provider brings fixed default metrics back. The sizes below are those of 1024 × 768
    // pixels at 96 dpi: 1024 × 1440 / 96 = 15360 and 768 × 15 = 11520.
    vb::SetScreenMetricsProvider({});
    EXPECT_EQ(vb::ScreenWidth(), 15360.0f);
    EXPECT_EQ(vb::ScreenHeight(), 11520.0f);
    // A centimetre counts as 567 twips and the product is not rounded: 2.5 × 567 = 1417.5.
    EXPECT_EQ(vb::CmToTwips(2.5f), 1417.5f);
    EXPECT_EQ(vb::CmToTwips(1.0f), 567.0f);
    vb::SetScreenMetricsProvider(before);
}

TEST(Screen, TextWidthIsInjectable) {
    const vb::FontSpec font{U("宋体"), 10.0, false};
    // With the default measure at size 10, an ASCII character is 100 wide and a Han character or
    // the ideographic space 200, so "a隧" makes 100 + 200 = 300.
    EXPECT_EQ(vb::TextWidth(U("0"), font), 100.0f);
    EXPECT_EQ(vb::TextWidth(U("隧道"), font), 400.0f);
    EXPECT_EQ(vb::TextWidth(U("　"), font), 200.0f);
    EXPECT_EQ(vb::TextWidth(U("a隧"), font), 300.0f);
    const vb::TextWidthMeasure before =
        vb::SetTextWidthMeasure([](const QString& text, const vb::FontSpec&) { return 120.0 * text.size(); });
    // The replacement ignores the font and counts UTF-16 units: 3 × 120 = 360.
    EXPECT_EQ(vb::TextWidth(U("隧道0")), 360.0f);
    vb::SetTextWidthMeasure(before);
}

TEST(Session, LogonNameAndItsProposal) {
    // The real logon name differs from machine to machine, so only the relation is checked: the
    // proposal is either that name or empty, and empty exactly when the name is not proposable.
    const QString name = vb::UserLogonName();
    EXPECT_FALSE(name.isEmpty());
    const QString proposed = vb::ProposedLogonName();
    EXPECT_TRUE(proposed.isEmpty() || proposed == name);
    EXPECT_EQ(proposed.isEmpty(), !vb::IsProposableLogonName(name));
    // The rows fit a limit of 8 with a Han character counted as two: 张三abcd is 2 × 2 + 4 = 8 and
    // passes, 张三abcde is 9 and does not. An empty name is refused, and so is a😀 in spite of its
    // shortness.
    struct Case {
        const char* name;
        bool proposed;
    } cases[] = {
        {"zhangsan", true},    {"zhangsan1", false}, {"a", true},          {"", false},   {"张三四五", true},
        {"张三四五六", false}, {"张三abcd", true},   {"张三abcde", false}, {"a😀", false},
    };
    for (const Case& c : cases) EXPECT_EQ(vb::IsProposableLogonName(U(c.name)), c.proposed) << c.name;
}

TEST(SingleInstanceLock, ASecondInstanceIsRefused) {
    QTemporaryDir dir;
    const QString path = dir.filePath(U("TARVO.lock"));
    vb::SingleInstanceLock first(path);
    EXPECT_TRUE(first.TryLock());
    // Asking again through the object that already holds the lock succeeds; it does not block
    // itself.
    EXPECT_TRUE(first.TryLock());
    vb::SingleInstanceLock second(path);
    // Ownership belongs to the object, not the process: another object on the same path is refused
    // even here.
    EXPECT_FALSE(second.TryLock());
    first.Unlock();
    EXPECT_TRUE(second.TryLock());
}

TEST(SingleInstanceLock, AStaleLockOfACrashedRunIsTakenOver) {
    QTemporaryDir dir;
    const QString path = dir.filePath(U("TARVO.lock"));
    // The lock file a crashed run leaves: a process number that no longer runs.
    {
        // A real lock writes the record, so all lines but the first keep their genuine form. The
        // record has to be read while the lock is held, and is written back only after Unlock,
        // when the file no longer belongs to this object.
        vb::SingleInstanceLock crashed(path);
        ASSERT_TRUE(crashed.TryLock());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QList<QByteArray> info = f.readAll().split('\n');
        f.close();
        info[0] = "999999999";  // beyond any process number
        crashed.Unlock();
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(info.join('\n'));
    }
    // By now the block's end has closed f, which puts the bytes on disk, and destroyed the lock
    // object; the file must have survived both.
    ASSERT_TRUE(QFile::exists(path));
    vb::SingleInstanceLock next(path);
    EXPECT_TRUE(next.TryLock());
    EXPECT_EQ(vb::SingleInstanceLock::PathFor(dir.path()), dir.filePath(U("TARVO.lock")));
}

// A lock file that holds no lock record (left empty by a run killed while it
// made it, or written over with a PDF or a text) is stale when no process
// holds it: the next start takes it over. While a process holds the file
// (Qt's lock keeps it locked with flock), it is another instance whatever it
// holds.
TEST(SingleInstanceLock, ALockFileWithoutRecordOrHolderIsStale) {
    const struct Case {
        const char* name;
        QByteArray content;
        bool held;
        bool taken;
    } cases[] = {
        {"empty", QByteArray(), false, true},
        {"a PDF", QByteArray("%PDF-1.4\n%\xe2\xe3\xcf\xd3\n1 0 obj\n<< /Type /Catalog >>\nendobj\n"), false, true},
        {"a text", QByteArray("1,第一部分\r\n"), false, true},
        {"empty, held", QByteArray(), true, false},
        {"a PDF, held", QByteArray("%PDF-1.4\n"), true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(U("TARVO.lock"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.content);
        // The file stays open for the flock, so the buffered bytes have to be pushed out before
        // the lock object looks at them.
        file.flush();
        if (c.held) {
            // flock belongs to the open file description, so the lock object's own open of the
            // path conflicts with it even within one process. LOCK_NB makes a conflict here fail
            // the test instead of hanging it.
            ASSERT_EQ(::flock(file.handle(), LOCK_EX | LOCK_NB), 0);
        }
        vb::SingleInstanceLock next(path);
        // In the rows that are not held the file is still open at this point, but without an
        // flock, and being open alone does not count as being held.
        EXPECT_EQ(next.TryLock(), c.taken);
        EXPECT_EQ(next.HeldByAnother(), !c.taken);
        EXPECT_TRUE(QFile::exists(path));
        file.close();
        if (c.taken) {
            // The lock is this run's now: its record, and a second start is refused.
            vb::SingleInstanceLock second(path);
            EXPECT_FALSE(second.TryLock());
            EXPECT_TRUE(second.HeldByAnother());
        }
    }
}

TEST(OpenDocument, MissingFileAndFailingOpener) {
    QTemporaryDir dir;
    const QString chm = dir.filePath(U("TARVO.CHM"));
    // The missing file is reported as error 53 while the opener in force is still the original
    // one.
    EXPECT_EQ(ErrorOf([&] { vb::OpenDocument(chm); }), 53);
    // An empty file is enough, since the opener is replaced and nothing reads the content.
    QFile f(chm);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    QStringList opened;
    const vb::DocumentOpener before = vb::SetDocumentOpener([&](const QString& p) {
        opened << p;
        return true;
    });
    EXPECT_EQ(ErrorOf([&] { vb::OpenDocument(chm); }), 0);
    EXPECT_EQ(opened, QStringList{QDir::toNativeSeparators(chm)});
    // An opener that returns false turns into error 5. The value returned here is dropped on
    // purpose: before must keep the opener from the start of the test.
    vb::SetDocumentOpener([](const QString&) { return false; });
    EXPECT_EQ(ErrorOf([&] { vb::OpenDocument(chm); }), 5);
    vb::SetDocumentOpener(before);
}

}  // namespace
