// Fuzzed entry "jet_stage": the staging of a Jet file through libmdb, as the
// helper tarvo-mdbstage runs it (tools/mdbstage/JetStage.h). Each input is the
// bytes of a Jet file: it is written to a file and staged into a new SQLite
// file. A file that the staging refuses (std::runtime_error: cut short, no Jet
// header, a libmdb failure or warning) is an answer; a crash, a sanitizer
// report, a leak, a loop past the time limit or memory past the bound is a
// finding. The helper's own bound (RLIMIT_AS) cannot work under the
// sanitizers, which map terabytes of shadow memory: scripts/fuzz.sh gives
// libFuzzer the bound instead (fuzz/jet_stage/libfuzzer.options).

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "JetStage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static QTemporaryDir* const dir = [] {
        // As the helper reads Chinese Jet 3 files.
        setenv("MDB_JET3_CHARSET", "GB18030", 1);
        unsetenv("MDBICONV");
        return new QTemporaryDir(QDir::tempPath() + QStringLiteral("/tarvo-fuzz-jet-XXXXXX"));
    }();
    const QString source = dir->filePath(QStringLiteral("source.mdb"));
    const QString staged = dir->filePath(QStringLiteral("staged.db"));
    {
        QFile f(source);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
        f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    QFile::remove(staged);
    try {
        const mdbstage::WarningsCatch warnings;
        mdbstage::StageJetFile(QFile::encodeName(source).constData(), QFile::encodeName(staged).constData(),
                               /*bounded=*/false);
    } catch (const std::runtime_error&) {
        // refused: the answer for a file libmdb cannot read
    }
    return 0;
}
