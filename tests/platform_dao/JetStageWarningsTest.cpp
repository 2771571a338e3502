// The Jet helper's catch of libmdb's warnings (tools/mdbstage/JetStage.h):
// what libmdb writes through the C library's stderr is caught and reported
// after the helper's own line; what is written to descriptor 2 itself, as the
// sanitizers and the fuzzer write their reports of a crash, reaches the real
// standard error at once and is never taken for a warning.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <string>

#include <fcntl.h>
#include <unistd.h>

#include "JetStage.h"

namespace {

// Descriptor 2 turned to a file while the object lives.
class StandardErrorToFile {
public:
    explicit StandardErrorToFile(const QString& path) {
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(fd, STDERR_FILENO);
        ::close(fd);
    }
    ~StandardErrorToFile() {
        std::fflush(stderr);
        dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }
    StandardErrorToFile(const StandardErrorToFile&) = delete;
    StandardErrorToFile& operator=(const StandardErrorToFile&) = delete;

private:
    int saved_ = -1;
};

TEST(JetStageWarnings, LibmdbsWarningsAreCaughtAndACrashReportOnDescriptorTwoGoesStraightOut) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("stderr.txt"));
    {
        StandardErrorToFile redirect(path);
        const mdbstage::WarningsCatch warnings;
        std::fprintf(stderr, "Unable to read page 7\n");  // as libmdb writes
        const char report[] = "==1==ERROR: AddressSanitizer: heap-buffer-overflow\n";
        ASSERT_EQ(write(STDERR_FILENO, report, sizeof report - 1), static_cast<ssize_t>(sizeof report - 1));
        warnings.Report("libmdb reported an error");
    }
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    EXPECT_EQ(out.readAll().toStdString(),
              "==1==ERROR: AddressSanitizer: heap-buffer-overflow\n"
              "tarvo-mdbstage: libmdb reported an error\n"
              "Unable to read page 7\n\n");
}

}  // namespace
