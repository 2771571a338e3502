/*
 * Checks the file dialog without opening a window, by replacing the function that asks the user
 * for a file. Properties set on CommonDialog become a FileDialogRequest, the chooser returns a
 * FileDialogAnswer, and the dialog turns that into FileName, FileTitle and FilterIndex; the tests
 * look at both ends of this path. Most of the cases concern which extension a typed name receives,
 * which depends on the filter chosen, the default extension and the files on disk. The chooser,
 * the program folder and the shared dialog outlive a test, so what a test replaces is put back.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "ErrorOf.h"
#include "platform/vb/App.h"
#include "platform/vb/CommonDialog.h"
#include "support/TestSupport.h"

namespace {

using testsupport::ErrorOf;
using vb::FileDialogAnswer;
using vb::FileDialogRequest;

using testsupport::U;

// Installs a chooser that records the requests and gives the queued answers.
class ScriptedChooser {
public:
    // The installed lambda captures this, so the object must stay where it is, uncopied, for as
    // long as a dialog may be shown.
    ScriptedChooser() {
        previous_ = vb::SetFileChooser([this](const FileDialogRequest& r) {
            // Recorded before the answer is picked, so cancelled dialogs count in requests as
            // well.
            requests.push_back(r);
            // With no answers left the user is taken to cancel, so a test about cancelling needs
            // no script.
            if (answers.empty()) return FileDialogAnswer::Cancel();
            FileDialogAnswer a = answers.front();
            answers.erase(answers.begin());
            return a;
        });
    }
    // Runs also when an ASSERT leaves the test early, so the lambda is not called after its object
    // is gone.
    ~ScriptedChooser() { vb::SetFileChooser(previous_); }
    // Used from the front, one for each Show call.
    std::vector<FileDialogAnswer> answers;
    std::vector<FileDialogRequest> requests;

private:
    vb::FileChooser previous_;
};

TEST(ParseFilter, PairsOfDescriptionAndPatterns) {
    const auto f = vb::ParseFilter(U("TARVO6.0以上版本 (*.TVP)|*.TVP|TARVO5.0 (*.MDB)|*.MDB|XJTU (LH0-*)|LH0-*"));
    // ASSERT rather than EXPECT, because the lines below index into the result.
    ASSERT_EQ(f.size(), 3u);
    EXPECT_EQ(f[0].description, U("TARVO6.0以上版本 (*.TVP)"));
    EXPECT_EQ(f[0].patterns, QStringList{U("*.TVP")});
    // A pattern need not name an extension; later tests depend on this one being kept as it is.
    EXPECT_EQ(f[2].patterns, QStringList{U("LH0-*")});
    const auto csv = vb::ParseFilter(U("逗号分隔文本(*.CSV;*.TXT)|*.CSV;*.TXT"));
    ASSERT_EQ(csv.size(), 1u);
    EXPECT_EQ(csv[0].patterns, (QStringList{U("*.CSV"), U("*.TXT")}));
    EXPECT_TRUE(vb::ParseFilter(QString()).empty());
}

TEST(FileDialogResult, OnePathOrFolderAndNamesSeparatedByNul) {
    EXPECT_EQ(vb::FileDialogResult({U("/p/预算项目/a.TVP")}), QDir::toNativeSeparators(U("/p/预算项目/a.TVP")));
    const QString multi = vb::FileDialogResult({U("/p/预算项目/a.TVP"), U("/p/预算项目/b.TVP")});
    // Several paths become the folder once, then the bare names, each after a NUL. Two files
    // therefore split into three parts, and a caller must join the folder to each name itself.
    EXPECT_EQ(multi, QDir::toNativeSeparators(U("/p/预算项目")) + QChar(0) + U("a.TVP") + QChar(0) + U("b.TVP"));
    EXPECT_EQ(multi.split(QChar(0)).size(), 3);
    EXPECT_EQ(vb::FileDialogResult({}), QString());
}

TEST(CommonDialog, CancelRaises32755OnlyWithCancelError) {
    ScriptedChooser chooser;
    vb::CommonDialog dlg;
    dlg.FileName = U("proposal.csv");
    // This property decides whether a cancel raises an error or returns quietly; in both cases
    // FileName keeps the value it had.
    dlg.CancelError = true;
    try {
        dlg.ShowSave();
        FAIL() << "no error";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.Number(), 32755);
    }
    EXPECT_EQ(dlg.FileName, U("proposal.csv"));
    dlg.CancelError = false;
    // ErrorOf gives 0 when nothing was raised.
    EXPECT_EQ(ErrorOf([&] { dlg.ShowOpen(); }), 0);
    EXPECT_EQ(dlg.FileName, U("proposal.csv"));
    EXPECT_EQ(chooser.requests.size(), 2u);
    EXPECT_TRUE(chooser.requests[0].save);
    EXPECT_FALSE(chooser.requests[1].save);
}

// A chooser that gives an empty name cancels: the name never becomes ".CSV"
// in the current folder, for opening or saving.
TEST(CommonDialog, AnEmptyNameIsACancel) {
    ScriptedChooser chooser;
    // The second name is only blanks and must count as empty too.
    chooser.answers = {FileDialogAnswer::Choose({QString()}), FileDialogAnswer::Choose({U("  ")})};
    vb::CommonDialog dlg;
    dlg.Filter = U("逗号分隔文本(*.CSV)|*.CSV");
    dlg.DefaultExt = U("CSV");
    dlg.FileName = U("清单");
    dlg.CancelError = true;
    EXPECT_EQ(ErrorOf([&] { dlg.ShowOpen(); }), 32755);
    EXPECT_EQ(ErrorOf([&] { dlg.ShowSave(); }), 32755);
    // Had the extension been added before the check for an empty name, FileName would have been
    // overwritten.
    EXPECT_EQ(dlg.FileName, U("清单"));
}

TEST(CommonDialog, SingleAndMultipleChoicesAndTheFilterIndexReadBack) {
    QTemporaryDir dir;
    ScriptedChooser chooser;
    const QString folder = QDir::toNativeSeparators(dir.path());
    // One answer for each Show call below: two files under the first filter, one file under the
    // third, and a name without extension under the first.
    chooser.answers = {FileDialogAnswer::Choose({dir.filePath(U("a.TVP")), dir.filePath(U("b.TVP"))}, 1),
                       FileDialogAnswer::Choose({dir.filePath(U("LH0-17"))}, 3),
                       FileDialogAnswer::Choose({dir.filePath(U("清单"))}, 1)};
    vb::CommonDialog dlg;
    dlg.InitDir = dir.path();
    dlg.Filter = U("TARVO6.0以上版本 (*.TVP)|*.TVP|TARVO5.0 (*.MDB)|*.MDB|XJTU (LH0-*)|LH0-*");
    dlg.Flags = 0x81201;
    dlg.CancelError = true;
    dlg.ShowOpen();
    EXPECT_EQ(dlg.FileName, folder + QChar(0) + U("a.TVP") + QChar(0) + U("b.TVP"));
    // With several files there is no single title, so it stays empty.
    EXPECT_EQ(dlg.FileTitle, QString());
    EXPECT_EQ(dlg.FilterIndex, 1);
    // This reference points into a vector that grows with the next Show call, so it must not be
    // used after that.
    const FileDialogRequest& r = chooser.requests[0];
    EXPECT_TRUE(r.MultiSelect());
    EXPECT_TRUE(r.FileMustExist());
    EXPECT_FALSE(r.OverwritePrompt());
    EXPECT_EQ(r.filters.size(), 3u);
    EXPECT_EQ(r.initDir, folder);

    dlg.FileName = QString();
    dlg.ShowOpen();
    EXPECT_EQ(dlg.FileName, QDir::toNativeSeparators(dir.filePath(U("LH0-17"))));
    EXPECT_EQ(dlg.FileTitle, U("LH0-17"));
    EXPECT_EQ(dlg.FilterIndex, 3);  // the kind comes from the filter, not the extension

    // A property not set again keeps its value; a name without extension gets
    // the extension of the filter chosen (*.TVP), not a DefaultExt naming another.
    dlg.DefaultExt = U("CSV");
    dlg.Flags = vb::cdlOFNOverwritePrompt + vb::cdlOFNHideReadOnly;
    dlg.ShowSave();
    EXPECT_EQ(dlg.FileName, QDir::toNativeSeparators(dir.filePath(U("清单.TVP"))));
    // The index chosen in the previous dialog goes out with the next request. The answer then
    // changes it to 1, and it is this new choice that decides the extension.
    EXPECT_EQ(chooser.requests[2].filterIndex, 3);
    EXPECT_EQ(chooser.requests[2].initDir, folder);
    EXPECT_TRUE(chooser.requests[2].OverwritePrompt());
    EXPECT_EQ(chooser.requests[2].defaultExt, U("CSV"));
}

TEST(CommonDialog, DefaultExtOnlyForANameWithoutAnExistingFile) {
    QTemporaryDir dir;
    // Only LH0-17 exists on disk; LH0-18 is never created.
    QFile existing(dir.filePath(U("LH0-17")));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    ScriptedChooser chooser;
    chooser.answers = {
        FileDialogAnswer::Choose({dir.filePath(U("LH0-17"))}), FileDialogAnswer::Choose({dir.filePath(U("LH0-18"))}),
        FileDialogAnswer::Choose({dir.filePath(U("LH0-17"))}), FileDialogAnswer::Choose({dir.filePath(U("a.txt"))})};
    vb::CommonDialog dlg;
    dlg.DefaultExt = U("TVP");
    // Opening first looks for the name as typed: LH0-17 is found and stays, while LH0-18 is not
    // and becomes LH0-18.TVP.
    dlg.ShowOpen();
    EXPECT_EQ(dlg.FileName, QDir::toNativeSeparators(dir.filePath(U("LH0-17"))));
    dlg.ShowOpen();
    EXPECT_EQ(dlg.FileName, QDir::toNativeSeparators(dir.filePath(U("LH0-18.TVP"))));
    // Saving adds the extension even though a file with the bare name exists.
    dlg.ShowSave();
    EXPECT_EQ(dlg.FileName, QDir::toNativeSeparators(dir.filePath(U("LH0-17.TVP"))));
    // A name that has an extension keeps it, whatever the default says.
    dlg.ShowSave();
    EXPECT_EQ(dlg.FileName, QDir::toNativeSeparators(dir.filePath(U("a.txt"))));
}

// The import dialog: a path typed under "XJTU (LH0-*)", whose files have no
// extension, stays as typed; under the filters that name an extension it gets
// the filter's own (or the default).
TEST(CommonDialog, AFilterWhoseFilesHaveNoExtensionAddsNone) {
    QTemporaryDir dir;
    const struct {
        // Counted from 1, in the order of the pairs in Filter: 3 is the LH0-* filter and 4 is *.*,
        // which names no extension and so falls back to the default.
        int filterIndex;
        const char* typed;
        const char* result;
    } cases[] = {{3, "LH0-20", "LH0-20"}, {1, "LH0-20", "LH0-20.TVP"}, {2, "旧项目", "旧项目.MDB"},
                 {4, "旧项目", "旧项目.TVP"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filterIndex);
        // Made anew in each round, so one case's answer cannot reach the next.
        ScriptedChooser chooser;
        chooser.answers = {FileDialogAnswer::Choose({dir.filePath(QString::fromUtf8(c.typed))}, c.filterIndex)};
        vb::CommonDialog dlg;
        dlg.Filter = U("TARVO6.0以上版本 (*.TVP)|*.TVP|TARVO5.0 (*.MDB)|*.MDB|XJTU (LH0-*)|LH0-*|所有文件|*.*");
        dlg.DefaultExt = U("TVP");
        dlg.ShowOpen();
        EXPECT_EQ(dlg.FileName, QDir::toNativeSeparators(dir.filePath(QString::fromUtf8(c.result))));
    }
}

// A name typed without its extension takes the extension of the filter the
// user chose ("桥梁补充" under 分项指标（*.DE5） is saved as 桥梁补充.DE5); a filter
// without one extension of its own leaves the default extension.
TEST(CommonDialog, ANameWithoutExtensionTakesTheExtensionOfTheFilterChosen) {
    QTemporaryDir dir;
    ScriptedChooser chooser;
    // The filters are chosen in the order 2, 3, 1, so the only result that differs from the
    // default extension comes first.
    chooser.answers = {FileDialogAnswer::Choose({dir.filePath(U("桥梁补充"))}, 2),
                       FileDialogAnswer::Choose({dir.filePath(U("桥梁补充"))}, 3),
                       FileDialogAnswer::Choose({dir.filePath(U("桥梁补充"))}, 1)};
    vb::CommonDialog dlg;
    dlg.Filter = U("预算定额（*.DE1）|*.DE1|分项指标（*.DE5）|*.DE5|所有文件|*.*");
    dlg.DefaultExt = U("DE1");
    dlg.ShowSave();
    EXPECT_EQ(dlg.FileName, QDir::toNativeSeparators(dir.filePath(U("桥梁补充.DE5"))));
    dlg.ShowSave();
    // The pattern *.* gives no extension to take, so the default DE1 is used and the DE5 of the
    // previous save does not linger.
    EXPECT_EQ(dlg.FileName, QDir::toNativeSeparators(dir.filePath(U("桥梁补充.DE1"))));
    dlg.ShowSave();
    EXPECT_EQ(dlg.FileName, QDir::toNativeSeparators(dir.filePath(U("桥梁补充.DE1"))));
}

TEST(CommonDialog, AMissingInitialFolderFallsBackToTheProgramFolder) {
    QTemporaryDir dir;
    vb::SetAppPath(dir.path());
    ScriptedChooser chooser;
    vb::CommonDialog dlg;
    // A path inside the temporary folder that was never created.
    dlg.InitDir = dir.filePath(U("可行估算"));
    dlg.ShowOpen();
    // No folder at all is treated like a missing one.
    dlg.InitDir = QString();
    dlg.ShowOpen();
    ASSERT_EQ(chooser.requests.size(), 2u);
    EXPECT_EQ(chooser.requests[0].initDir, vb::AppPath());
    EXPECT_EQ(chooser.requests[1].initDir, vb::AppPath());
    // The temporary folder is deleted when this test ends, so the program folder must not keep
    // pointing at it.
    vb::SetAppPath(QString());
}

TEST(CommonDialog, OneSharedDialog) {
    vb::CommonDialog& dialog = vb::CommonDialog::Shared();
    dialog.Filter = U("费率文件(.FL)|*.FL");
    EXPECT_EQ(dialog.Filter, U("费率文件(.FL)|*.FL"));
    // Every caller gets the same object, so a reference kept from an earlier use also sees what
    // the next user does to it.
    EXPECT_EQ(&vb::CommonDialog::Shared(), &vb::CommonDialog::Shared());
}

// A command that takes the shared dialog finds nothing of the previous use:
// every property is back at its default, the chosen name and filter included.
TEST(CommonDialog, TheSharedDialogStartsEachUseAtItsDefaults) {
    QTemporaryDir dir;
    ScriptedChooser chooser;
    vb::CommonDialog& used = vb::CommonDialog::Shared();
    used.DialogTitle = U("导入建设项目");
    used.InitDir = dir.path();
    used.FileName = U("LH0-03");
    used.DefaultExt = U("TVP");
    used.Filter = U("TARVO6.0以上版本 (*.TVP)|*.TVP|TARVO5.0 (*.MDB)|*.MDB|XJTU (LH0-*)|LH0-*");
    used.FilterIndex = 1;
    used.Flags = vb::cdlOFNAllowMultiselect;
    used.CancelError = true;
    // The user picks another filter than the one preset, so FilterIndex goes from 1 to 3 and the
    // properties written by the dialog are changed too, not just those set by the caller.
    chooser.answers = {FileDialogAnswer::Choose({dir.filePath(U("LH0-03"))}, 3)};
    used.ShowOpen();
    ASSERT_EQ(used.FilterIndex, 3);
    // A newly made dialog supplies the expected values, so the test follows the defaults if they
    // change.
    const vb::CommonDialog fresh;
    // The call to Shared itself does the reset, and used refers to the same object. A command
    // should therefore take the dialog once and keep the reference, since a second call would wipe
    // the properties it has set or the answer it has not yet read.
    vb::CommonDialog& next = vb::CommonDialog::Shared();
    EXPECT_EQ(next.DialogTitle, fresh.DialogTitle);
    EXPECT_EQ(next.InitDir, fresh.InitDir);
    EXPECT_EQ(next.FileName, fresh.FileName);
    EXPECT_EQ(next.FileTitle, fresh.FileTitle);
    EXPECT_EQ(next.DefaultExt, fresh.DefaultExt);
    EXPECT_EQ(next.Filter, fresh.Filter);
    EXPECT_EQ(next.FilterIndex, fresh.FilterIndex);
    EXPECT_EQ(next.Flags, fresh.Flags);
    EXPECT_EQ(next.CancelError, fresh.CancelError);
}

}  // namespace
