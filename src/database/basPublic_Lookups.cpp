/*
 * Supplies the functions of basPublic_Codes with what they need from the open project and the
 * database. OpenProject is the common source of the project kind: it asks the reader set by
 * SetOpenProjectReader, or else looks at the current row of tblProject. The price and parameter
 * look-ups and the fee scale go through basMain::gclsDB_Tarvo, which must be set before they are
 * called.
 */
#include "database/basPublic_Lookups.h"

#include "database/ProgramState.h"
#include "database/clsDB_Tarvo.h"
#include "platform/dao/Recordset.h"
#include "platform/vb/MsgBox.h"

namespace basPublic {

namespace {

std::function<OpenProjectInfo()>& ProjectReader() {
    // A local static is built on first use, so a reader can be set even while other globals are
    // still being initialised.
    static std::function<OpenProjectInfo()> reader;
    return reader;
}

}  // namespace

// A later reader replaces the earlier one, and an empty function brings back the fallback to
// tblProject.
void SetOpenProjectReader(std::function<OpenProjectInfo()> reader) { ProjectReader() = std::move(reader); }

OpenProjectInfo OpenProject() {
    if (ProjectReader()) return ProjectReader()();
    // Without a project object the row on which tblProject stands is the open
    // project: its kind is all that is known.
    OpenProjectInfo info;
    const auto& db = basMain::gclsDB_Tarvo;
    if (!db || !db->tblProject || !db->tblProject->IsOpen()) return info;
    dao::Recordset& project = *db->tblProject;
    // The fields can be read only while the recordset stands on a row.
    if (project.IsEOF() || project.IsBOF()) return info;
    const platform::Variant pType = project.Fields(QStringLiteral("PType")).Value();
    if (pType.IsNull()) return info;
    info.isOpen = true;
    info.PType = static_cast<std::int16_t>(pType.ToInt());
    return info;
}

// ---- Code tables for the open project ---------------------------------------------

QString DE_Text(std::int32_t lngFID_DE, const QString& strDECode) {
    return DE_Text(lngFID_DE, strDECode, OpenProject().PType);
}

QString DE_Code(const QString& strText) {
    const OpenProjectInfo project = OpenProject();
    // The test is needed because the conversion returns plain digits unchanged whatever the
    // project kind; without a project even those must give an empty text.
    return project.isOpen ? DE_Code(strText, project.PType) : QString();
}

std::int16_t File_TableNo(FType type) { return File_TableNo(type, OpenProject().PType); }

std::int16_t XM_ChapterCount() {
    const OpenProjectInfo project = OpenProject();
    // No selected file (0) is no kind: the count of the kinds other than the route's.
    return XM_ChapterCount(project.PType, static_cast<FType>(project.SelectedXXFType));
}

std::int16_t Param_Row(FType type, const QString& strName) {
    auto rs = basMain::gclsDB_Tarvo->Table_Get(QStringLiteral("ParamXM"));
    rs->SetIndex(QStringLiteral("TableNo_Name"));
    // Seek searches the index chosen just before, so the values must follow its order, table
    // number and then name.
    rs->Seek(QStringLiteral("="), {File_TableNo(type), strName});
    if (rs->NoMatch()) {
        vb::MsgBox(QStringLiteral("ParamXM中找不到属性 '") + strName + QStringLiteral("'"), vb::vbOKOnly);
        // The message is already shown at this point; the caller still has to test for this value
        // before using the result as a row.
        return kNoParamRow;
    }
    return static_cast<std::int16_t>(rs->Fields(QStringLiteral("Row")).Value().ToInt());
}

// ---- Look-ups ---------------------------------------------------------------------

float DJ_Value(std::int32_t lngFID, std::int16_t intCode) {
    auto rs = basMain::gclsDB_Tarvo->Table_Get(QStringLiteral("List_DJ"));
    // A missing table and a missing price both give 0, so a caller cannot tell them from a price
    // of 0.
    if (!rs) return 0;
    rs->Seek(QStringLiteral("="), {lngFID, intCode});
    if (rs->NoMatch()) return 0;
    return static_cast<float>(rs->Fields(QStringLiteral("Value")).Value().ToDouble());
}

float DEDJ_Value(std::int16_t intCode) {
    dao::Recordset& rs = *basMain::gclsDB_Tarvo->tblList_DEDJ;
    // This moves the current row of the shared recordset and relies on the index already set on
    // it.
    rs.Seek(QStringLiteral("="), {intCode});
    if (rs.NoMatch()) return 0;
    return static_cast<float>(rs.Fields(QStringLiteral("Value")).Value().ToDouble());  // Null reads 0
}

// ---- Settings ---------------------------------------------------------------------

void Margin_Set() {
    // The twips are derived values, so this has to run again after a margin in centimetres
    // changes.
    basMain::lngTopTwips = Margin_Twips(basMain::TopMargin);
    basMain::lngBottomTwips = Margin_Twips(basMain::BottomMargin);
    basMain::lngLeftTwips = Margin_Twips(basMain::LeftMargin);
    basMain::lngRightTwips = Margin_Twips(basMain::RightMargin);
}

// ---- Progressive fee --------------------------------------------------------------

platform::Currency JG_Comput(platform::Currency curBase, std::int32_t lngFID) {
    auto rs = basMain::gclsDB_Tarvo->Value_JGDE_Load(lngFID);
    std::vector<JGBand> bands;
    // Bands are taken in the order the recordset delivers them, which must be ascending by Start
    // for the calculation. A scale without rows gives a fee of 0.
    for (; !rs->IsEOF(); rs->MoveNext()) {
        JGBand band;
        band.Start = rs->Fields(QStringLiteral("Start")).Value().ToDouble();
        band.FLValue = static_cast<float>(rs->Fields(QStringLiteral("FLValue")).Value().ToDouble());
        bands.push_back(band);
    }
    return JG_Comput(curBase, bands);
}

}  // namespace basPublic
