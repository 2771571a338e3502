// Criteria texts that reach the limits of numbers and of nesting: each gives a
// run-time error the command shows, never a signal or a stack overflow. The
// texts of the cases are the ones that once ended the program.

#include "DaoTestSupport.h"

using daotest::DaoTest;
using namespace dao;

namespace {

const QStringList kSchema = {
    "CREATE TABLE List (FID INTEGER NOT NULL, WBS TEXT COLLATE NOCASE NOT NULL, JEValue DOUBLE DEFAULT 0, "
    "PRIMARY KEY (FID, WBS))",
    "INSERT INTO List VALUES (5, '1', 7), (5, '2', 1e300), (5, '3', -4)",
};

// The number of the error that a find raises; 0 when it raises none.
int FindError(Recordset& rs, const QString& criteria) {
    try {
        rs.FindFirst(criteria);
    } catch (const platform::Error& e) {
        return e.Number();
    }
    return 0;
}

QString Repeated(const char* piece, int n) { return QString::fromUtf8(piece).repeated(n); }

}  // namespace

class CriteriaLimitsTest : public DaoTest {
protected:
    void SetUp() override {
        DaoTest::SetUp();
        db = Make("sys.mdb", kSchema);
        rs = db->OpenRecordset("SELECT * FROM List ORDER BY WBS");
    }
    std::shared_ptr<Database> db;
    std::shared_ptr<Recordset> rs;
};

// Mod and \ work on whole numbers: an operand that has no 64-bit whole value
// raises 6 "溢出", a divisor of 0 raises 11 "除数为零". Operands within range
// keep the run time's results: 7 Mod 3 = 1, -7 Mod 3 = -1 (the dividend's
// sign), 7 \ 2 = 3, x Mod -1 = 0.
TEST_F(CriteriaLimitsTest, WholeNumberOperatorsRaiseOverflowAndDivisionByZero) {
    struct Case {
        const char* criteria;
        int error;
        const char* found;  // WBS of the first match when there is no error; "" none
    } cases[] = {
        {"WBS = '2' AND JEValue Mod -1 = 0", 6, ""},  // 1e300 Mod -1 ended the program with SIGFPE
        {"JEValue * 1e298 Mod -1 = 0", 6, ""},
        {"JEValue \\ 2 = 0 AND WBS = '2'", 6, ""},
        {"7 Mod JEValue = 0 AND WBS = '2'", 6, ""},
        {"JEValue Mod 0 = 0", 11, ""},
        {"JEValue \\ 0 = 0", 11, ""},
        {"JEValue \\ (FID - 5) = 0", 11, ""},
        {"-9223372036854775807 - 1 Mod -1 = 0", 0, ""},
        {"(-9223372036854775807 - 1) \\ -1 = 0", 6, ""},
        {"(-9223372036854775807 - 1) Mod -1 = 0", 0, "1"},
        {"JEValue Mod 3 = 1", 0, "1"},
        {"WBS <> '2' AND JEValue Mod 3 = -1", 0, "3"},
        {"JEValue \\ 2 = 3", 0, "1"},
        {"WBS = '1' AND JEValue Mod -1 = 0", 0, "1"},
        {"JEValue / 0 IS NULL", 0, "1"},
    };
    for (const Case& c : cases) {
        const int error = FindError(*rs, QString::fromUtf8(c.criteria));
        EXPECT_EQ(error, c.error) << c.criteria;
        if (c.error == 0 && error == 0) {
            EXPECT_EQ(rs->NoMatch() ? QString() : rs->Fields("WBS").Value().ToString(), QString::fromUtf8(c.found))
                << c.criteria;
        }
    }
}

// Parentheses, NOT, signs and function calls nest at most 200 deep, as in the
// formula evaluator; deeper texts are refused as a syntax error (3075). Long
// chains of one level ("a OR b OR c ...") are not nesting and stay allowed.
TEST_F(CriteriaLimitsTest, NestingDeeperThanTwoHundredIsRefused) {
    struct Case {
        const char* name;
        QString criteria;
        int error;
    } cases[] = {
        {"200 parentheses", Repeated("(", 200) + "WBS = '1'" + Repeated(")", 200), 0},
        {"201 parentheses", Repeated("(", 201) + "WBS = '1'" + Repeated(")", 201), errSyntax},
        {"10000 parentheses", Repeated("(", 10000) + "WBS = '1'" + Repeated(")", 10000), errSyntax},
        {"10000 unclosed parentheses", Repeated("(", 10000), errSyntax},
        {"10000 NOT", Repeated("NOT ", 10000) + "WBS = '1'", errSyntax},
        {"10000 signs", Repeated("- ", 10000) + "1 = FID", errSyntax},
        {"10000 nested calls", Repeated("Abs(", 10000) + "1" + Repeated(")", 10000) + " = 1", errSyntax},
        {"200 signs", Repeated("- ", 200) + "5 = FID", 0},
        {"5000 terms of OR", Repeated("WBS = '9' OR ", 5000) + "WBS = '1'", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(FindError(*rs, c.criteria), c.error) << c.name;
}

// Chains of one level are read and evaluated term after term, whatever their
// length: 50,000 terms of OR, AND, +, -, *, & or Mod find the row their value
// selects, as a short chain does, and take no more stack than three terms.
TEST_F(CriteriaLimitsTest, ChainsOfFiftyThousandTermsAreEvaluated) {
    const int n = 50000;
    struct Case {
        const char* name;
        QString criteria;
        const char* found;  // WBS of the first match; "" none
    } cases[] = {
        {"OR", Repeated("WBS = '9' OR ", n) + "WBS = '3'", "3"},
        {"OR of Null terms", Repeated("Null OR ", n) + "WBS = '2'", "2"},
        {"AND", Repeated("FID = 5 AND ", n) + "WBS = '2'", "2"},
        {"AND with one false term", "WBS = '1' AND " + Repeated("FID = 5 AND ", n) + "FID = 6", ""},
        {"+", "JEValue = " + Repeated("1 + ", n) + "-49993", "1"},
        {"- and +", "JEValue = 0" + Repeated(" - 1 + 1", n) + " - 4", "3"},
        {"*", "JEValue = 7" + Repeated(" * 1", n), "1"},
        {"Mod", "FID Mod 8" + Repeated(" Mod 8", n) + " = 5 AND WBS > '1'", "2"},
        {"&", "WBS" + Repeated(" & ''", n) + " = '2'", "2"},
        {"OR of ANDs", Repeated("WBS = '9' AND FID = 5 OR ", n) + "WBS = '2' AND FID = 5", "2"},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(FindError(*rs, c.criteria), 0) << c.name;
        EXPECT_EQ(rs->NoMatch() ? QString() : rs->Fields("WBS").Value().ToString(), QString::fromUtf8(c.found))
            << c.name;
    }
}
