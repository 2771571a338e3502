// The kind table: every file and project kind with its stored number and the
// keys, texts and table numbers that the code tables give for it. A changed row
// shows here as the figure that moved.

#include <gtest/gtest.h>

#include <array>
#include <iterator>
#include <vector>

#include <QString>
#include <QStringList>

#include "database/Kinds.h"
#include "database/basPublic_Codes.h"

namespace {

using Kinds::FileGroup;

QString Text(const char16_t* s) { return QString::fromUtf16(s); }

// ---- File kinds ---------------------------------------------------------------------

struct FileCase {
    std::int16_t stored;
    FileGroup group;
    const char* rootKey;
    const char* rootText;
    const char* ext;
    std::array<std::int16_t, 5> tableNo;  // project kinds 0, 2, 4, 6 and none open (-1)
    std::int16_t shareRow;
    std::int16_t itemTemplate;
    std::int16_t deSelectTo;  // where a selected quota goes while a file of the kind is open; -1 unchanged
};

// In table order, which is the order of the project-tree roots.
const FileCase kFileCases[] = {
    {10, FileGroup::XX, "R路线", "路线", ".LX", {1, 3, 5, 7, 0}, -1, 10, 3},
    {11, FileGroup::XX, "R桥梁", "独立桥梁", ".DQ", {2, 4, 6, 8, 0}, -1, 11, 3},
    {12, FileGroup::XX, "R路标", "路线标", ".LXB", {11, 11, 11, 11, 11}, -1, 12, 3},
    {13, FileGroup::XX, "R桥标", "独立桥梁标", ".DQB", {12, 12, 12, 12, 12}, -1, 12, 3},
    {8, FileGroup::DJ, "R单价", "单价", ".DJ", {10, 10, 10, 10, 10}, 6, 8, 0},
    {9, FileGroup::FL, "R费率", "费率", ".FL", {0, 0, 0, 0, 0}, 17, 9, 0},
    {1, FileGroup::DE, "R定额", "定额", ".DE1", {0, 0, 0, 0, 0}, -1, 1, -1},
    {3, FileGroup::DE, "R定额", "定额", ".DE3", {0, 0, 0, 0, 0}, -1, 3, -1},
    {5, FileGroup::DE, "R定额", "定额", ".DE5", {0, 0, 0, 0, 0}, -1, 5, -1},
    {7, FileGroup::DE, "R定额", "定额", ".DE7", {0, 0, 0, 0, 0}, -1, 7, -1},
    {17, FileGroup::None, "", "", "", {0, 0, 0, 0, 0}, -1, 17, -1},
    {18, FileGroup::None, "", "", "", {0, 0, 0, 0, 0}, -1, 18, -1},
    {19, FileGroup::None, "", "", "", {0, 0, 0, 0, 0}, -1, 19, -1},
    {20, FileGroup::None, "", "", "", {0, 0, 0, 0, 0}, -1, 20, -1},
};

TEST(KindTable, EachFileKindHasItsStoredNumberKeysExtensionAndTemplateTables) {
    const auto rows = Kinds::FileKinds();
    ASSERT_EQ(rows.size(), std::size(kFileCases));
    const std::int16_t projectKinds[] = {0, 2, 4, 6, -1};
    for (size_t i = 0; i < rows.size(); ++i) {
        const FileCase& c = kFileCases[i];
        const Kinds::FileKind& row = rows[i];
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(Kinds::ToInt(row.type), c.stored);
        EXPECT_EQ(row.group, c.group);
        EXPECT_EQ(Text(row.rootKey), QString::fromUtf8(c.rootKey));
        EXPECT_EQ(Text(row.rootText), QString::fromUtf8(c.rootText));
        EXPECT_EQ(row.shareRow, c.shareRow);
        EXPECT_EQ(Kinds::ToInt(row.itemTemplate), c.itemTemplate);
        EXPECT_EQ(row.deSelectTo, c.deSelectTo);
        EXPECT_EQ(row.library != nullptr, c.group == FileGroup::DE);
        // What the code tables make of the stored number.
        EXPECT_EQ(basPublic::File_Key(FType{c.stored}, 0), QString::fromUtf8(c.rootKey));
        EXPECT_EQ(basPublic::File_Ext(FType{c.stored}), QString::fromUtf8(c.ext));
        for (size_t p = 0; p < std::size(projectKinds); ++p)
            EXPECT_EQ(basPublic::File_TableNo(FType{c.stored}, projectKinds[p]), c.tableNo[p])
                << "project kind " << projectKinds[p];
        EXPECT_EQ(Kinds::ToFType(c.stored), row.type);
        EXPECT_EQ(&Kinds::Of(row.type), &row);
    }
}

TEST(KindTable, OnlyBidSectionsAreBidSections) {
    for (const Kinds::FileKind& row : Kinds::FileKinds())
        EXPECT_EQ(row.bidSection, row.type == FType::LXB || row.type == FType::DQB) << Kinds::ToInt(row.type);
}

TEST(KindTable, EveryRootKeyIsThreeCharactersForFileKeyFID) {
    for (const Kinds::FileKind& row : Kinds::FileKinds()) {
        if (Text(row.rootKey).isEmpty()) continue;
        EXPECT_EQ(Text(row.rootKey).size(), 3) << Kinds::ToInt(row.type);
        EXPECT_EQ(basPublic::File_KeyFID(basPublic::File_Key(row.type, 4321)), 4321);
    }
}

// The roots a project of each kind shows, in tree order: seven in a budget
// project, five in design-estimate and feasibility projects, four in a proposal.
TEST(KindTable, TheProjectTreeRootsOfEachProjectKind) {
    const std::pair<PType, QStringList> cases[] = {
        {PType::YS, {"R路线", "R桥梁", "R路标", "R桥标", "R单价", "R费率", "R定额"}},
        {PType::GS, {"R路线", "R桥梁", "R单价", "R费率", "R定额"}},
        {PType::KXGS, {"R路线", "R桥梁", "R单价", "R费率", "R定额"}},
        {PType::JYGS, {"R路线", "R桥梁", "R单价", "R定额"}},
    };
    for (const auto& [type, roots] : cases) {
        const int column = Kinds::Of(type).column;
        QStringList shown;
        for (const Kinds::FileKind& row : Kinds::FileKinds()) {
            const QString key = Text(row.rootKey);
            if (!key.isEmpty() && row.inProject[column] && !shown.contains(key)) shown << key;
        }
        EXPECT_EQ(shown, roots) << Kinds::ToInt(type);
    }
}

// The roots in tree order with the kind each opens (the first of the four
// library kinds for "R定额"), and what FindRoot makes of other keys.
TEST(KindTable, EachRootKeyFindsTheKindThatOpensIt) {
    const std::pair<const char*, FType> roots[] = {
        {"R路线", FType::LX}, {"R桥梁", FType::DQ}, {"R路标", FType::LXB},  {"R桥标", FType::DQB},
        {"R单价", FType::DJ}, {"R费率", FType::FL}, {"R定额", FType::YSDE},
    };
    const std::vector<const Kinds::FileKind*> rows = Kinds::Roots();
    ASSERT_EQ(rows.size(), std::size(roots));
    for (size_t i = 0; i < rows.size(); ++i) {
        const QString key = QString::fromUtf8(roots[i].first);
        EXPECT_EQ(rows[i]->type, roots[i].second) << roots[i].first;
        EXPECT_EQ(Text(rows[i]->rootKey), key);
        const Kinds::FileKind* found = Kinds::FindRoot(key);
        ASSERT_NE(found, nullptr) << roots[i].first;
        EXPECT_EQ(found->type, roots[i].second) << roots[i].first;
    }
    for (const char* key : {"", "R路线12", "R定额1", "R", "X10_123", "r路线"})
        EXPECT_EQ(Kinds::FindRoot(QString::fromUtf8(key)), nullptr) << key;
}

// The roots shown by stored project kind; a project of no known kind (a stored
// number outside 0, 2, 4, 6) shows every root but the bid sections'.
TEST(KindTable, RootsShownInAProjectOfEachStoredKind) {
    const std::pair<std::int16_t, QStringList> cases[] = {
        {0, {"R路线", "R桥梁", "R路标", "R桥标", "R单价", "R费率", "R定额"}},
        {2, {"R路线", "R桥梁", "R单价", "R费率", "R定额"}},
        {4, {"R路线", "R桥梁", "R单价", "R费率", "R定额"}},
        {6, {"R路线", "R桥梁", "R单价", "R定额"}},
        {1, {"R路线", "R桥梁", "R单价", "R费率", "R定额"}},
        {-1, {"R路线", "R桥梁", "R单价", "R费率", "R定额"}},
    };
    for (const auto& [stored, roots] : cases) {
        QStringList shown;
        for (const Kinds::FileKind* root : Kinds::Roots())
            if (Kinds::RootShown(*root, stored)) shown << Text(root->rootKey);
        EXPECT_EQ(shown, roots) << stored;
    }
}

// ---- Quota library kinds ------------------------------------------------------------

struct LibraryCase {
    FType type;
    const char* name;
    const char* mark;
    std::int32_t systemFID;
    std::int32_t firstCode, lastCode;
    const char* sampleCode;
    const char* sampleText;  // in a project of another kind
};

const LibraryCase kLibraryCases[] = {
    {FType::YSDE, "预算定额", "预", 1, 1000001, 10000000, "1010001", "预1～10～1"},
    {FType::GSDE, "概算定额", "概", 2, 100001, 1000000, "210123", "概2～10～123"},
    {FType::FXZB, "分项指标", "分", 3, 10001, 100000, "31205", "分3～12～5"},
    {FType::ZHZB, "综合指标", "综", 4, 1001, 10000, "2003", "综2～3"},
};

TEST(KindTable, EachLibraryKindHasItsNameMarkSystemLibraryAndCodeBand) {
    for (const LibraryCase& c : kLibraryCases) {
        const Kinds::QuotaLibraryKind* library = Kinds::Of(c.type).library;
        SCOPED_TRACE(c.name);
        ASSERT_NE(library, nullptr);
        EXPECT_EQ(Text(library->name), QString::fromUtf8(c.name));
        EXPECT_EQ(Text(library->mark), QString::fromUtf8(c.mark));
        EXPECT_EQ(library->systemFID, c.systemFID);
        const QString systemKey = QStringLiteral("R定额") + QString::number(c.systemFID);
        EXPECT_EQ(basPublic::DEID_FileKey(c.firstCode), systemKey);
        EXPECT_EQ(basPublic::DEID_FileKey(c.lastCode), systemKey);
        EXPECT_NE(basPublic::DEID_FileKey(c.firstCode - 1), systemKey);
        int digits = 0;
        for (int part : library->parts) digits += part;
        EXPECT_EQ(digits, library->codeLength);
        EXPECT_EQ(QString::fromUtf8(c.sampleCode).size(), library->codeLength);
        // Shown with its mark in a project whose own library is another kind, without it in its own.
        const PType own = c.type == FType::YSDE ? PType::GS : PType::YS;
        EXPECT_EQ(basPublic::DE_Text(c.systemFID, c.sampleCode, Kinds::ToInt(own)), QString::fromUtf8(c.sampleText));
        for (const Kinds::ProjectKind& project : Kinds::ProjectKinds()) {
            if (project.ownLibrary != c.type) continue;
            EXPECT_EQ(basPublic::DE_Text(c.systemFID, c.sampleCode, Kinds::ToInt(project.type)),
                      QString::fromUtf8(c.sampleText).mid(1));
        }
    }
}

// ---- Project kinds ------------------------------------------------------------------

struct ProjectCase {
    std::int16_t stored;
    const char* name;
    const char* caption;
    FType ownLibrary;
    std::int32_t linkFID1;
    FType linkType1;
    std::int32_t linkFID2;
    FType linkType2;
    Kinds::NewFileItems newFileItems;
    bool indexTables;
};

const ProjectCase kProjectCases[] = {
    {0, "预算", "预算/标底", FType::YSDE, 1, FType::YSDE, 10, FType::YSDE, Kinds::NewFileItems::TopLevelAndSummary,
     false},
    {2, "概算", "概算", FType::GSDE, 1, FType::YSDE, 2, FType::GSDE, Kinds::NewFileItems::PartOneToSecondLevel, false},
    {4, "可行估算", "可行估算", FType::FXZB, 2, FType::GSDE, 3, FType::FXZB, Kinds::NewFileItems::PartOneToSecondLevel,
     true},
    {6, "建议估算", "建议估算", FType::ZHZB, 3, FType::FXZB, 4, FType::ZHZB, Kinds::NewFileItems::PartOneToSecondLevel,
     true},
};

TEST(KindTable, EachProjectKindHasItsStoredNumberCaptionAndLibraries) {
    const auto rows = Kinds::ProjectKinds();
    ASSERT_EQ(rows.size(), std::size(kProjectCases));
    for (size_t i = 0; i < rows.size(); ++i) {
        const ProjectCase& c = kProjectCases[i];
        const Kinds::ProjectKind& row = rows[i];
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(Kinds::ToInt(row.type), c.stored);
        EXPECT_EQ(row.column, static_cast<int>(i));
        EXPECT_EQ(Text(row.name), QString::fromUtf8(c.name));
        EXPECT_EQ(Text(row.caption), QString::fromUtf8(c.caption));
        EXPECT_EQ(row.ownLibrary, c.ownLibrary);
        EXPECT_EQ(row.libraries[0].FID, c.linkFID1);
        EXPECT_EQ(row.libraries[0].type, c.linkType1);
        EXPECT_EQ(row.libraries[1].FID, c.linkFID2);
        EXPECT_EQ(row.libraries[1].type, c.linkType2);
        EXPECT_EQ(row.newFileItems, c.newFileItems);
        EXPECT_EQ(row.indexTables, c.indexTables);
        EXPECT_EQ(Kinds::ToPType(c.stored), row.type);
        EXPECT_EQ(&Kinds::Of(row.type), &row);
    }
}

TEST(KindTable, NumbersThatAreNoKindHaveNoRow) {
    for (std::int16_t n : {-1, 0, 2, 4, 6, 14, 16, 21}) {
        EXPECT_FALSE(Kinds::ToFType(n).has_value()) << n;
        EXPECT_EQ(Kinds::FindFile(n), nullptr) << n;
    }
    for (std::int16_t n : {-1, 1, 3, 5, 7, 8}) {
        EXPECT_FALSE(Kinds::ToPType(n).has_value()) << n;
        EXPECT_EQ(Kinds::FindProject(n), nullptr) << n;
    }
}

// What differs between the four cost-file kinds beyond their keys: the kind of
// their season rates and the property that gives the quantity of items measured
// in the file's own length; and which adjustment tables travel with them.
TEST(KindTable, CostFileKindsTakeSeasonRatesAndLengthsFromTheirRouteOrBridgeKind) {
    struct Case {
        FType type;
        FType seasonKind;
        const char* lengthUnit;
        const char* lengthProperty;
    } cases[] = {{FType::LX, FType::LX, "公路公里", "路线公里长"},
                 {FType::DQ, FType::DQ, "桥长米", "桥长米"},
                 {FType::LXB, FType::LX, "", ""},
                 {FType::DQB, FType::DQ, "", ""}};
    for (const Case& c : cases) {
        const Kinds::FileKind& row = Kinds::Of(c.type);
        SCOPED_TRACE(Kinds::ToInt(c.type));
        EXPECT_EQ(row.seasonKind, c.seasonKind);
        EXPECT_EQ(Text(row.lengthUnit), QString::fromUtf8(c.lengthUnit));
        EXPECT_EQ(Text(row.lengthProperty), QString::fromUtf8(c.lengthProperty));
    }
    const bool feeRows[] = {false, false, true, true}, indicatorRows[] = {false, false, false, true};
    for (const Kinds::ProjectKind& p : Kinds::ProjectKinds()) {
        EXPECT_EQ(p.indexTables, feeRows[p.column]) << p.column;
        EXPECT_EQ(p.indicatorRows, indicatorRows[p.column]) << p.column;
    }
}

// ---- What code that behaves by kind reads ---------------------------------------------

// A number that is no file kind behaves as no kind at all (a cost file of such a
// number is neither a route or bridge file nor a bid section), one that is no
// project kind as a budget (a file computed while no project is open), one that
// is no library kind takes no adjustment of a library kind.
TEST(KindTable, NumbersThatAreNoKindBehaveAsNoKindOrAsABudget) {
    for (std::int16_t n : {-1, 0, 2, 4, 6, 14, 16, 21}) {
        SCOPED_TRACE(n);
        const Kinds::FileKind& kind = Kinds::FileOf(n);
        EXPECT_EQ(kind.group, FileGroup::None);
        EXPECT_FALSE(kind.bidSection);
        EXPECT_EQ(kind.works, Kinds::Works::None);
        EXPECT_EQ(kind.library, nullptr);
        for (const char16_t* text :
             {kind.rootKey, kind.ext, kind.maintenanceItem, kind.totalLengthUnit, kind.totalLengthProperty})
            EXPECT_EQ(Text(text), QString());
    }
    for (const Kinds::FileKind& row : Kinds::FileKinds()) EXPECT_EQ(&Kinds::FileOf(Kinds::ToInt(row.type)), &row);

    for (std::int16_t n : {-1, 1, 3, 5, 7, 8}) EXPECT_EQ(&Kinds::ProjectOf(n), &Kinds::Of(PType::YS)) << n;
    for (const Kinds::ProjectKind& row : Kinds::ProjectKinds())
        EXPECT_EQ(&Kinds::ProjectOf(Kinds::ToInt(row.type)), &row);

    for (std::int16_t n : {-1, 0, 2, 8, 10, 12, 17}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(Kinds::FindLibrary(n), nullptr);
        const Kinds::QuotaLibraryKind& library = Kinds::LibraryOf(n);
        EXPECT_FALSE(library.indicatorAdjustment);
        EXPECT_FALSE(library.mixSubstitution);
        EXPECT_FALSE(library.stabilisedSoil);
        EXPECT_FALSE(library.tunnelAndGravel);
        EXPECT_EQ(library.mixing, Kinds::Mixing::None);
    }
    for (FType type : {FType::YSDE, FType::GSDE, FType::FXZB, FType::ZHZB}) {
        EXPECT_EQ(Kinds::FindLibrary(Kinds::ToInt(type)), Kinds::Of(type).library);
        EXPECT_EQ(&Kinds::LibraryOf(Kinds::ToInt(type)), Kinds::Of(type).library);
    }
}

// Proposal estimates have no fee-rate file: the computation takes none, and the
// project shows no fee-rate root. The two fields say one thing.
TEST(KindTable, AProjectKindTakesAFeeRateFileWhereItShowsTheFeeRateRoot) {
    for (const Kinds::ProjectKind& project : Kinds::ProjectKinds())
        EXPECT_EQ(project.feeRateFile, Kinds::Of(FType::FL).inProject[project.column]) << Kinds::ToInt(project.type);
}

// The adjustment aggregates a line whose library kind has a smaller number than
// the project's own library: the library kinds are numbered from the finest
// (budget quotas) to the coarsest (composite indices), and every project kind
// that aggregates owns a library above the budget quotas.
TEST(KindTable, LibraryKindsAreNumberedFromTheFinestToTheCoarsest) {
    std::vector<FType> libraries;
    for (const Kinds::FileKind& row : Kinds::FileKinds())
        if (row.library) libraries.push_back(row.type);
    EXPECT_EQ(libraries, (std::vector<FType>{FType::YSDE, FType::GSDE, FType::FXZB, FType::ZHZB}));
    for (size_t i = 1; i < libraries.size(); ++i) EXPECT_LT(Kinds::ToInt(libraries[i - 1]), Kinds::ToInt(libraries[i]));
    for (const Kinds::ProjectKind& project : Kinds::ProjectKinds())
        EXPECT_EQ(project.aggregation != Kinds::Aggregation::None, project.ownLibrary != FType::YSDE)
            << Kinds::ToInt(project.type);
}

}  // namespace
