/*
 * Exercises the vb path, listing and file functions, using real files in a temporary folder
 * wherever a disk is needed. Path places a name inside that folder, Touch creates a file there and
 * Content reads one back to show which data survived a rename or copy. googletest builds a new
 * fixture for each test, so no files carry over from one test to the next. Failures are checked by
 * their run-time error numbers.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "ErrorOf.h"
#include "platform/vb/FileSystem.h"
#include "support/TestSupport.h"

namespace {

using testsupport::ErrorOf;

using testsupport::U;

// Replaces whatever the file held. The QFile closes on return, so the content is on disk before
// the caller goes on. A failed ASSERT_TRUE leaves only this helper; the calling test continues.
void Touch(const QString& path, const QByteArray& content = "x") {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

// A file that cannot be opened and an empty one both give an empty array, so compare against
// non-empty content.
QByteArray Content(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class FileSystem : public ::testing::Test {
protected:
    QString Path(const QString& name) const { return dir_.filePath(name); }
    // Deletes the folder and its files when the fixture is destroyed.
    QTemporaryDir dir_;
};

// Either kind of slash at the joint is reduced to one separator, a trailing one in the name is
// kept, and an empty folder adds none, so "a.txt" stays relative.
TEST_F(FileSystem, BuildPathPutsOneSeparatorBetween) {
    const QString sep = QDir::separator();
    struct Case {
        const char* folder;
        const char* name;
        QString path;
    } cases[] = {
        {"/opt/tarvo/", "TARVO.MDB", "/opt/tarvo/TARVO.MDB"},
        {"/opt/tarvo", "TARVO.MDB", "/opt/tarvo/TARVO.MDB"},
        {"/opt/tarvo/", "定额标准\\", "/opt/tarvo/定额标准/"},
        {"/opt/tarvo\\", "\\分项模板\\a.txt", "/opt/tarvo/分项模板/a.txt"},
        {"", "a.txt", "a.txt"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vb::BuildPath(U(c.folder), U(c.name)), QDir::toNativeSeparators(c.path)) << c.folder << c.name;
    EXPECT_EQ(vb::NativePath(U("a\\b/c")), QDir::toNativeSeparators(U("a/b/c")));
}

// Matching ignores case but sorting does not: "C.Tvp" comes before "a.tvp" because capitals have
// lower codes. The pattern must cover the whole name, which drops "a.tvpx", and the folder
// "sub.tvp" is left out.
TEST_F(FileSystem, ListsByPatternWithoutRegardToCaseSortedByName) {
    for (const char* name : {"b.TVP", "a.tvp", "C.Tvp", "x.mdb", "LH0-001", "lh0-002", "分项.txt", "a.tvpx"})
        Touch(Path(U(name)));
    QDir(dir_.path()).mkdir(U("sub.tvp"));
    EXPECT_EQ(vb::ListFiles(dir_.path(), U("*.TVP")), (QStringList{U("C.Tvp"), U("a.tvp"), U("b.TVP")}));
    EXPECT_EQ(vb::ListFiles(dir_.path(), U("LH0-*")), (QStringList{U("LH0-001"), U("lh0-002")}));
    EXPECT_EQ(vb::ListFiles(dir_.path(), U("*.txt")), (QStringList{U("分项.txt")}));
    EXPECT_EQ(vb::ListFiles(dir_.path(), U("?.mdb")), (QStringList{U("x.mdb")}));
    EXPECT_EQ(vb::ListFiles(Path(U("missing")), U("*")), QStringList());
    // Dir gives the first name of the sorted matches, without its folder, or an empty string.
    EXPECT_EQ(vb::Dir(dir_.path() + U("/*.tvp")), U("C.Tvp"));
    EXPECT_EQ(vb::Dir(dir_.path() + U("\\*.TXT")), U("分项.txt"));
    EXPECT_EQ(vb::Dir(dir_.path() + U("/*.doc")), QString());
    EXPECT_EQ(vb::Dir(Path(U("x.mdb"))), U("x.mdb"));
    EXPECT_TRUE(vb::FileExists(Path(U("x.mdb"))));
    EXPECT_FALSE(vb::FileExists(Path(U("sub.tvp"))));
    EXPECT_TRUE(vb::FolderExists(Path(U("sub.tvp"))));
    EXPECT_FALSE(vb::FileExists(Path(U("y.mdb"))));
}

// The steps build on each other: TARVO.BAK must be killed before TARVO.MDB can take its name,
// since Name raises 58 when the target exists.
TEST_F(FileSystem, KillNameFileCopyMkDir) {
    Touch(Path(U("TARVO.MDB")), "new");
    Touch(Path(U("TARVO.BAK")), "old");
    vb::Kill(Path(U("TARVO.BAK")));
    EXPECT_FALSE(QFile::exists(Path(U("TARVO.BAK"))));
    EXPECT_EQ(ErrorOf([&] { vb::Kill(Path(U("TARVO.BAK"))); }), 53);

    vb::Name(Path(U("TARVO.MDB")), Path(U("TARVO.BAK")));
    EXPECT_EQ(Content(Path(U("TARVO.BAK"))), QByteArray("new"));
    EXPECT_EQ(ErrorOf([&] { vb::Name(Path(U("TARVO.MDB")), Path(U("x"))); }), 53);
    Touch(Path(U("TARVO.NEW")));
    EXPECT_EQ(ErrorOf([&] { vb::Name(Path(U("TARVO.NEW")), Path(U("TARVO.BAK"))); }), 58);

    Touch(Path(U("target.de1")), "previous");
    vb::FileCopy(Path(U("TARVO.BAK")), Path(U("target.de1")));  // overwrites
    EXPECT_EQ(Content(Path(U("target.de1"))), QByteArray("new"));
    EXPECT_EQ(Content(Path(U("TARVO.BAK"))), QByteArray("new"));
    EXPECT_EQ(ErrorOf([&] { vb::FileCopy(Path(U("none")), Path(U("t"))); }), 53);
    EXPECT_EQ(ErrorOf([&] { vb::FileCopy(Path(U("TARVO.BAK")), Path(U("no/dir/t"))); }), 76);

    vb::MkDir(Path(U("预算项目")));
    // MkDir makes one level at a time, so the parent comes first; a missing parent raises 76 and
    // an existing folder 75.
    vb::MkDir(Path(U("预算项目")) + U("\\工程1"));
    EXPECT_TRUE(QDir(Path(U("预算项目/工程1"))).exists());
    EXPECT_EQ(ErrorOf([&] { vb::MkDir(Path(U("预算项目"))); }), 75);
    EXPECT_EQ(ErrorOf([&] { vb::MkDir(Path(U("a/b"))); }), 76);
    // ErrorOf passes on only the number, so the description needs a catch of its own; FAIL covers
    // a Kill that returns normally.
    try {
        vb::Kill(Path(U("missing.txt")));
        FAIL();
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.Description(), U("文件未找到"));
    }
}

}  // namespace
