// The bill text reader fed generated and mutated inputs from a seeded
// generator (random bytes, GBK characters cut in half, a byte-order mark in
// the middle, NUL, lone and doubled quotes, both commas, lines of separators
// only, very long fields, fifth fields of every shape, counters past 32767),
// a share of them through the import into the empty bill of a fresh file.
// Each must end with the rows of a valid bill or with one of the import's
// messages and the bill as before (fuzz/bill_text/BillTextCheck.h). A failure
// prints the seed and the input; TARVO_FUZZ_SEED sets another seed.

#include <QFile>
#include <random>

#include "../fuzz/bill_text/BillTextCheck.h"
#include "bill/BillFixture.h"
#include "bill/BillText.h"
#include "platform/vb/CommonDialog.h"

namespace billtest {
namespace {

class Generator {
public:
    explicit Generator(std::uint32_t seed) : rng_(seed) {}

    int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    bool Chance(int percent) { return Int(0, 99) < percent; }
    template <typename T>
    const T& Pick(const std::vector<T>& v) {
        return v[static_cast<size_t>(Int(0, static_cast<int>(v.size()) - 1))];
    }

    QByteArray Bytes(int n) {
        QByteArray b;
        for (int i = 0; i < n; ++i) b += static_cast<char>(Int(0, 255));
        return b;
    }
    // A text field: plain, GBK, quoted, with commas, quotes, NUL, long.
    QByteArray Text() {
        static const std::vector<QByteArray> parts = {
            "a", "101-1", "\xCD\xC1\xB7\xBD", "\xCB\xED\xB5\xC0", ",", "\xA3\xAC", "\"", "\"\"", " ", "m3",
            QByteArray("\0", 1), "\xEF\xBB\xBF", "\xCD", "\x81\x20", "\t", "|", "1.5",
        };
        QByteArray t;
        const int n = Int(0, 4);
        for (int i = 0; i < n; ++i) t += Pick(parts);
        if (Chance(5)) t += QByteArray(Int(300, 3000), 'x');
        if (Chance(10)) t = "\"" + t + "\"";
        return t;
    }
    QByteArray Quantity() {
        static const std::vector<QByteArray> q = {"", "1", "0.5", "12.50", " 3 ", "-2", "1e5", "1,000", "\xCA\xAE",
                                                  "abc", ".", "+.5", "99999999999999999999", "\t1"};
        return Pick(q);
    }
    QByteArray Code() {
        static const std::vector<QByteArray> c = {"", "", "", " ", "1", "100", "1.1", "1.2", "1.3.7", "12.50",
                                                  "1.0", "1.01", "2.3", "1..2", "1.1.1", "1.1.2", "1.2.1.1",
                                                  "1.32767", "1.32768", "1.40000", "15.1.1", "15.1.9", "0.1", "a",
                                                  "1.1.", ".1", " 1.1 ", "1.1\xA3\xAC" "2", "\"1.1\""};
        QByteArray code = Pick(c);
        if (Chance(10)) code = "1." + QByteArray::number(Int(1, 40)) + "." + QByteArray::number(Int(1, 40));
        return code;
    }
    QByteArray Line() {
        switch (Int(0, 9)) {
            case 0: return QByteArray(Int(0, 6), Chance(50) ? ',' : ' ');
            case 1: return QByteArray("\xA3\xAC\xA3\xAC\xA3\xAC");
            case 2: return Bytes(Int(0, 30));
            default: break;
        }
        QByteArray line = Chance(35) ? QByteArray() : Text();
        const int fields = Int(1, 7);
        for (int f = 2; f <= fields; ++f) {
            line += Chance(10) ? "\xA3\xAC" : ",";
            line += f == 4 ? Quantity() : f == 5 ? Code() : Text();
        }
        return line;
    }
    QByteArray Ending() {
        static const std::vector<QByteArray> e = {"\r\n", "\r\n", "\n", "\r", "\n\r"};
        return Pick(e);
    }
    // A bill text: a chapter first (mostly), then lines of every shape.
    QByteArray Bill() {
        QByteArray b = Chance(10) ? QByteArray("\xEF\xBB\xBF") : QByteArray();
        if (Chance(85)) b += ",\xD5\xC2," + Ending();
        const int n = Int(0, 25);
        for (int i = 0; i < n; ++i) b += Line() + Ending();
        if (Chance(30)) b.chop(Int(0, 2));
        return b;
    }
    // A few changes of the bytes: flipped, inserted, deleted, cut, doubled.
    QByteArray Mutate(QByteArray b) {
        const int n = Int(1, 6);
        for (int i = 0; i < n && !b.isEmpty(); ++i) {
            const int at = Int(0, static_cast<int>(b.size()) - 1);
            switch (Int(0, 5)) {
                case 0: b[at] = static_cast<char>(Int(0, 255)); break;
                case 1: b.insert(at, Pick(std::vector<QByteArray>{"\"", ",", "\xA3\xAC", "\r", "\xEF\xBB\xBF",
                                                                  QByteArray("\0", 1), "\xD5"})); break;
                case 2: b.remove(at, Int(1, 4)); break;
                case 3: b.truncate(at); break;
                case 4: b += b.mid(at, Int(1, 40)); break;
                default: b.insert(at, Line() + Ending()); break;
            }
        }
        return b;
    }
    QByteArray Next() {
        switch (Int(0, 9)) {
            case 0: return Bytes(Int(0, 120));
            case 1:
            case 2: return Mutate(Bill());
            default: return Bill();
        }
    }

private:
    std::mt19937 rng_;
};

std::uint32_t Seed() {
    const QByteArray env = qgetenv("TARVO_FUZZ_SEED");
    return env.isEmpty() ? 20240613u : env.toUInt();
}

QString Shown(const QByteArray& input) { return QString::fromLatin1(input.toHex(' ')); }

class BillTextFuzz : public BillFixture {};

TEST_F(BillTextFuzz, SeededInputsEndWithAValidBillOrAMessageAndTheBillAsBefore) {
    const std::uint32_t seed = Seed();
    Generator gen(seed);
    const QSet<QString> codes{"1", "11", "12", "15", "15.1", "15.1.1", "18", "20"};
    // Counters driven past 32767, through the reader only.
    {
        QByteArray chapters;
        for (int i = 0; i < 32768; ++i) chapters += ",c\r\n";
        bool stops = false;
        int count = 0;
        EXPECT_EQ(billfuzz::CheckRead(chapters, codes, &stops, &count), QString());
        EXPECT_TRUE(stops);
    }
    const int kInputs = 3000, kImportEvery = 30;
    for (int i = 0; i < kInputs; ++i) {
        const QByteArray input = gen.Next();
        bool stops = false;
        int count = 0;
        const QString read = billfuzz::CheckRead(input, codes, &stops, &count);
        if (!read.isEmpty()) {
            ADD_FAILURE() << "seed " << seed << ", input " << i << " [" << Shown(input).toStdString()
                          << "]: " << read.toStdString();
            continue;
        }
        if (i % kImportEvery != 0) continue;

        Bill({"1", "11", "12", "15", "15.1", "15.1.1", "18", "20"});
        const QString path = sys.Folder() + QStringLiteral("/in%1.csv").arg(i);
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(input);
        }
        vb::SetFileChooser([path](const vb::FileDialogRequest&) { return vb::FileDialogAnswer::Choose({path}); });
        QStringList shown;
        vb::SetMsgBoxResponder([&shown](const vb::MsgBoxRequest& r) {
            shown << r.prompt;
            return r.DefaultAnswer();
        });
        const billfuzz::Rows before = billfuzz::Dump(*sys.db->Database(), fid);
        try {
            bill::ListInput(*rows);
        } catch (const std::exception& e) {
            ADD_FAILURE() << "seed " << seed << ", input " << i << " [" << Shown(input).toStdString()
                          << "]: an exception escaped: " << e.what();
            continue;
        }
        const QString imported = billfuzz::CheckImport(*sys.db->Database(), fid, before, shown, stops, count);
        if (!imported.isEmpty())
            ADD_FAILURE() << "seed " << seed << ", input " << i << " [" << Shown(input).toStdString()
                          << "]: " << imported.toStdString();
        EXPECT_EQ(sys.db->Database()->TransactionDepth(), 0);
    }
}

}  // namespace
}  // namespace billtest
