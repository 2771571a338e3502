// The replay of a fuzzed entry in the ordinary build: every file of the
// entry's seed corpus and of its crashers folder goes through the entry's
// harness once (LLVMFuzzerTestOneInput), in name order. A harness aborts on a
// failure, with the input printed; the program prints how many inputs ran.

#include <QDir>
#include <QFile>
#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main() {
    int runs = 0;
    for (const char* folder : {"corpus", "crashers"}) {
        const QDir dir(QStringLiteral(FUZZ_ENTRY_DIR "/") + QLatin1String(folder));
        for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
            if (name.startsWith(QLatin1Char('.'))) continue;
            QFile f(dir.filePath(name));
            if (!f.open(QIODevice::ReadOnly)) {
                std::fprintf(stderr, "cannot read %s\n", qPrintable(f.fileName()));
                return 1;
            }
            const QByteArray bytes = f.readAll();
            std::printf("%s/%s\n", folder, qPrintable(name));
            LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                   static_cast<std::size_t>(bytes.size()));
            ++runs;
        }
    }
    std::printf("%d inputs replayed\n", runs);
    return runs > 0 ? 0 : 1;
}
