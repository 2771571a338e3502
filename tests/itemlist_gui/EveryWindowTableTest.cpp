// The window table's check: every window class of the window folders that is
// not a dialog (the main window, the panes and the windows over them, the
// help and report windows) stands in the list below with the key tables'
// cases of this program that drive it, or why none does yet; the dialog
// classes stand in the every-dialog table (EveryDialogKeysTest.cpp). A new
// window fails the check until it joins by its row.

#include <gtest/gtest.h>

#include <QFileInfo>
#include <algorithm>
#include <QRegularExpression>
#include <QStringList>

#include "support/SourceFiles.h"
#include "support/TestSupport.h"

namespace {

const struct {
    const char* window;
    const char* cases;  // full names, or their beginnings, of cases of this program
    const char* left;   // why no key table drives it yet
} kWindows[] = {
    {"frmMain", "Panes/EveryPane. PaneKeys.", ""},
    {"frmProject", "Panes/EveryPane.F6LandsOnItsFirstStopAndLeavesItAgain/0", ""},
    {"frmList_XM",
     "Panes/EveryPane.F6LandsOnItsFirstStopAndLeavesItAgain/1 Panes/EveryPane.F6LandsOnItsFirstStopAndLeavesItAgain/2 "
     "Panes/EveryPane.F6LandsOnItsFirstStopAndLeavesItAgain/3 PaneKeys.F6OntoTheItemListLandsOnWhatItsPageShows",
     ""},
    {"frmSubList_XM",
     "Panes/EveryPane.F6LandsOnItsFirstStopAndLeavesItAgain/4 KeysAfterCellQuestions.TheNextKeysLandInTheGrid", ""},
    {"frmReport", "Panes/EveryPane.F6LandsOnItsFirstStopAndLeavesItAgain/5", ""},
    {"frmList_DJ", "Panes/EveryPane.F6LandsOnItsFirstStopAndLeavesItAgain/6", ""},
    {"frmSubList_CL", "Panes/EveryPane.F6LandsOnItsFirstStopAndLeavesItAgain/7", ""},
    {"frmSubList_JX", "Panes/EveryPane.F6LandsOnItsFirstStopAndLeavesItAgain/8", ""},
    {"frmList_FL", "Panes/EveryPane.F6LandsOnItsFirstStopAndLeavesItAgain/9", ""},
    {"frmSubList_FL", "Panes/EveryPane.F6LandsOnItsFirstStopAndLeavesItAgain/10", ""},
    {"frmList_DE",
     "Panes/EveryPane.F6LandsOnItsFirstStopAndLeavesItAgain/11 "
     "Windows/EveryPaneWindow.OpensWithTheKeysWhereWantedAndNoArrowKeyClosesIt/0",
     ""},
    {"frmSubList_DE",
     "Windows/EveryPaneWindow.OpensWithTheKeysWhereWantedAndNoArrowKeyClosesIt/0 "
     "EveryPaneWindow.BackFromTheLibraryTheReportPagePrintsAgain",
     ""},
    {"frmStandardEditor", "Windows/EveryPaneWindow.OpensWithTheKeysWhereWantedAndNoArrowKeyClosesIt/", ""},
    {"frmFLDE", "Windows/EveryPaneWindow.OpensWithTheKeysWhereWantedAndNoArrowKeyClosesIt/1", ""},
    {"frmDEJX_SJ", "Windows/EveryPaneWindow.OpensWithTheKeysWhereWantedAndNoArrowKeyClosesIt/2", ""},
    {"frmJGDE", "Windows/EveryPaneWindow.OpensWithTheKeysWhereWantedAndNoArrowKeyClosesIt/3", ""},
    {"frmCLGYSave", "Windows/EveryPaneWindow.OpensWithTheKeysWhereWantedAndNoArrowKeyClosesIt/4", ""},
    {"frmPageSetup", "Windows/EveryOwnWindowCases.FirstStopEscapeAndTheCloseBox/0", ""},
    {"frmPreview", "Windows/EveryOwnWindowCases.FirstStopEscapeAndTheCloseBox/1", ""},
    {"frmHelp", "Windows/EveryOwnWindowCases.FirstStopEscapeAndTheCloseBox/2", ""},
    {"frmReadMe", "Windows/EveryOwnWindowCases.FirstStopEscapeAndTheCloseBox/3", ""},
};

// The full names of the cases of this program.
QStringList CasesOfThisProgram() {
    QStringList names;
    const ::testing::UnitTest& all = *::testing::UnitTest::GetInstance();
    for (int i = 0; i < all.total_test_suite_count(); ++i) {
        const ::testing::TestSuite& suite = *all.GetTestSuite(i);
        for (int j = 0; j < suite.total_test_count(); ++j)
            names << QString::fromLatin1(suite.name()) + QLatin1Char('.') +
                         QString::fromLatin1(suite.GetTestInfo(j)->name());
    }
    return names;
}

TEST(EveryWindowTable, NamesEveryWindowTheWindowFoldersDeclare) {
    // The classes of the window folders that are windows and not dialogs.
    QStringList found;
    const QRegularExpression declared(
        QStringLiteral(R"(class (\w+)(?: final)? : public (QWidget|QMainWindow|frmStandardEditor)\b)"));
    for (const auto& [path, text] : testsupport::SourceFiles(QStringLiteral("*.h"))) {
        const QString folder = QFileInfo(path).path();
        // The platform's window folder; its grid and report folders hold controls.
        const bool platform = folder.startsWith(QLatin1String("platform/"));
        if (platform ? folder != QLatin1String("platform/gui") : !folder.endsWith(QLatin1String("_gui"))) continue;
        for (auto m = declared.globalMatch(text); m.hasNext();) found << m.next().captured(1);
    }
    found.removeDuplicates();
    found.sort();
    QStringList listed;
    for (const auto& w : kWindows) listed << QString::fromLatin1(w.window);
    listed.sort();
    EXPECT_EQ(found, listed);

    // Each row names cases that this program has, or why none drives it.
    const QStringList cases = CasesOfThisProgram();
    for (const auto& w : kWindows) {
        SCOPED_TRACE(w.window);
        const QStringList named = QString::fromLatin1(w.cases).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        EXPECT_TRUE(!named.isEmpty() || *w.left) << "no case and no reason";
        for (const QString& name : named) {
            const bool present = std::any_of(cases.begin(), cases.end(),
                                             [&name](const QString& c) { return c.startsWith(name); });
            EXPECT_TRUE(present) << name.toStdString() << " is no case of this program";
        }
    }
}

}  // namespace
