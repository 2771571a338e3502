// The driver of the text project import: the header files, the text buffer,
// its tokens, the project and one cost file per header file. The part readers
// are in clsProjInput_XJTU_LHA.cpp (part 1 and the file properties),
// clsProjInput_XJTU_TZ.cpp (adjustment groups) and clsProjInput_XJTU_LHB.cpp
// (parts 2 and 3).

#include "import/clsProjInput_XJTU.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <utility>

#include "costfile/clsFile_XX.h"
#include "database/FieldRanges.h"
#include "database/Kinds.h"
#include "database/ProgramState.h"
#include "database/ProjectName.h"
#include "database/basPublic_Codes.h"
#include "database/clsDB_Tarvo.h"
#include "import/XJTU_Kinds.h"
#include "itemlist/ItemListRows.h"
#include "platform/FlagGuard.h"
#include "platform/dao/Database.h"
#include "platform/dao/DbError.h"
#include "platform/dao/Recordset.h"
#include "platform/vb/App.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/Errors.h"
#include "platform/vb/MsgBox.h"
#include "platform/vb/TextFile.h"
#include "project/ProjectView.h"
#include "project/clsFiles_XX.h"
#include "project/clsProject.h"

namespace xjtu {

namespace {
// A token without the line end it carries: a token holds CR or LF only where
// its line ended (also when a token put back runs on past it).
QString WithoutLineEnd(const QString& token) {
    QString t = token;
    t.remove(QLatin1Char('\r'));
    t.remove(QLatin1Char('\n'));
    return t;
}
}  // namespace

bool IsNum(const QString& token) { return vb::IsNumeric(platform::Variant(WithoutLineEnd(token))); }

double SingleValue(const QString& token) {
    const float value = vb::CSng(platform::Variant(token));
    return vb::CStr(platform::Variant(value)).toDouble();
}

QString Num(double value) { return vb::CStr(platform::Variant(value)); }

}  // namespace xjtu

// One header file as read and checked.
struct clsProjInput_XJTU::Header {
    QString name;
    QString strFileNo, projectName, compiler, reviewer, fileName;
    std::int16_t intPType = 0;
    std::int16_t intFileKind = 0;
    std::int16_t intGrade = 0;
    double dblLength = 0, dblBridgeLength = 0, dblBridgeWidth = 0;
    QString partA, partB;  // the decoded data files
};

clsProjInput_XJTU::clsProjInput_XJTU() = default;
clsProjInput_XJTU::~clsProjInput_XJTU() = default;

QString clsProjInput_XJTU::WBS_XMJ() {
    const std::int16_t levels[] = {BNo, XNo, MNo, JNo};
    QString code;
    intClass = 0;
    for (std::int16_t level : levels) {
        if (level == 0) break;
        if (!code.isEmpty()) code += QLatin1Char('.');
        code += QString::number(level);
        ++intClass;
    }
    return code;
}

QString clsProjInput_XJTU::WBS_Parent() const {
    if (XNo == 0) return QStringLiteral("0");
    const std::int16_t levels[] = {BNo, XNo, MNo, JNo};
    int used = 0;
    while (used < 4 && levels[used] != 0) ++used;
    QString code;
    for (int i = 0; i < used - 1; ++i) {
        if (!code.isEmpty()) code += QLatin1Char('.');
        code += QString::number(levels[i]);
    }
    return code;
}

// ---- text buffer and tokens ------------------------------------------------------

QString clsProjInput_XJTU::Line_Normalise(const QString& strLine) {
    QString s = strLine;
    s.replace(QChar(0xFF4D), QLatin1Char('m'));
    s.replace(QChar(0xFF4B), QLatin1Char('k'));
    s.replace(QChar(0xE060), QLatin1Char('3'));
    s.replace(QChar(0xE05F), QLatin1Char('2'));
    s.replace(QChar(0xFF0C), QLatin1Char(','));
    qsizetype runStart = 0;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (c == QLatin1Char(' ')) {
            runStart = i + 1;
        } else if (c == QLatin1Char(',')) {
            const QString run = s.mid(runStart, i - runStart);
            if (run.isEmpty() || vb::IsNumeric(platform::Variant(run))) s[i] = QLatin1Char(' ');
            runStart = i + 1;
        }
    }
    return s;
}

QStringList clsProjInput_XJTU::Text_Lines(const QString& text) {
    QStringList lines;
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = text.indexOf(QLatin1Char('\n'), start);
        if (end < 0) end = text.size();
        QString line = text.mid(start, end - start);
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        lines << line;
        start = end + 1;
    }
    return lines;
}

void clsProjInput_XJTU::Text_Set(const QString& partA, const QString& partB) {
    const QString crlf = QStringLiteral("\r\n");
    strText = QStringLiteral("LHA-") + strFileNo + crlf;
    const QStringList linesA = Text_Lines(partA);
    partALines_ = linesA.size();
    for (const QString& line : linesA) strText += Line_Normalise(line) + crlf;
    partBStart_ = strText.size();
    strText += QStringLiteral("LHB-") + strFileNo + crlf;
    for (const QString& line : Text_Lines(partB)) strText += Line_Normalise(line) + crlf;
    pos_ = 0;
    strLine.clear();
}

void clsProjInput_XJTU::Line_Get() {
    const qsizetype p = strText.indexOf(QLatin1Char('\n'), pos_);
    const qsizetype q = p < 0 ? -1 : strText.indexOf(QLatin1Char('\n'), p + 1);
    // Part 1 ends before the parts-2/3 marker and the text at its last line:
    // a reader that wants more has a file cut short.
    if (q < 0 || (inPartA_ && p + 1 >= partBStart_))
        throw platform::Error(vb::kErrInvalidCall, QStringLiteral("数据不完整，文件在此行之后结束"));
    strLine = strText.mid(p + 1, q - p);
    pos_ = p + 1;
}

QString clsProjInput_XJTU::Token_Get(QChar sep) {
    const QString separator(sep);
    for (;;) {
        if (strLine.isEmpty() || strLine.startsWith(QLatin1Char('\r'))) {
            Line_Get();
            continue;
        }
        const QString token = basPublic::Str_Pop(strLine, separator);
        if (!token.isEmpty()) return token;
    }
}

QString clsProjInput_XJTU::Line_Where() const {
    // pos_ is the start of the line strLine came from; line 0 of strText is the
    // part-1 marker, line partALines_ + 1 the parts-2/3 marker.
    const qsizetype line = strText.left(pos_).count(QLatin1Char('\n'));
    const bool partA = line <= partALines_;
    const QString name = (partA ? QStringLiteral("LHA-") : QStringLiteral("LHB-")) + strFileNo;
    return QDir::toNativeSeparators(strDir + name) + QStringLiteral("第") +
           QString::number(partA ? line : line - partALines_ - 1) + QStringLiteral("行");
}

QString clsProjInput_XJTU::Read_Error(const platform::Error& e) const {
    QString text = QStringLiteral("文件") + Line_Where() + QStringLiteral("数据错误：") + e.Description();
    if (!strWBS.isEmpty()) text += QStringLiteral("\r\n错误发生在") + strWBS;
    return text + QStringLiteral("\r\n导入已取消，没有导入任何数据。");
}

QString clsProjInput_XJTU::Part_Error(const platform::Error& e) const {
    return QStringLiteral("错误发生在") + strWBS + QStringLiteral(",请查看文本中数据\r\n错误") +
           QString::number(e.Number()) + QStringLiteral("：") + e.Description();
}

void clsProjInput_XJTU::Edits_Cancel() {
    if (!basMain::gclsProject) return;
    if (std::shared_ptr<clsFile_XX> file = basMain::gclsProject->mFiles_XX().SelectedFile()) {
        for (dao::Recordset* rs : {file->rsList.get(), file->rsSubList.get()})
            if (rs && rs->EditMode() != dao::dbEditNone) rs->CancelUpdate();
    }
}

namespace {

// The error of a number its field's row refuses (VB's "overflow": the number
// read is none the field takes).
constexpr int kErrXjtuFieldRange = 6;

double XjtuChecked(fieldranges::Place place, const char16_t* key, const QString& token) {
    const platform::FieldVerdict verdict = fieldranges::CheckText(place, key, xjtu::WithoutLineEnd(token));
    if (!verdict.Ok()) throw platform::Error(kErrXjtuFieldRange, verdict.message);
    return verdict.value;
}

}  // namespace

double clsProjInput_XJTU::Column_Of(const char16_t* key, const QString& token) {
    return XjtuChecked(fieldranges::Place::Column, key, token);
}

double clsProjInput_XJTU::Column_Get(const char16_t* key) { return Column_Of(key, Token_Get(QLatin1Char(' '))); }

double clsProjInput_XJTU::Property_Get(const char16_t* name) {
    return XjtuChecked(fieldranges::Place::Property, name, Token_Get(QLatin1Char(' ')));
}

QString clsProjInput_XJTU::Text_Get() { return xjtu::WithoutLineEnd(Token_Get(QLatin1Char(','))); }

// ---- state -------------------------------------------------------------------------

void clsProjInput_XJTU::State_Reset() {
    intFileKind = intGrade = 0;
    dblLength = dblBridgeLength = dblBridgeWidth = 0;
    strText.clear();
    strLine.clear();
    pos_ = 0;
    lngFID = 0;
    BNo = XNo = MNo = JNo = 0;
    strWBS.clear();
    intClass = intItemNo = 0;
    strName.clear();
    strUnit.clear();
    dblSLValue1 = dblSLValue2 = 0;
    intLMKind = 0;
    curDJ = curJE = platform::Currency();
    intSubCount = intFLNo = intDELines = 0;
    lngDECode = lngDEID = 0;
    dblDEValue = 0;
    for (double& r : dblRates) r = 0;
    dblYHMonth = dblZZRate = dblZZYears = dblOptJG = 0;
    fml_.clear();
    listXM_.reset();
    partALines_ = 0;
    partBStart_ = 0;
    inPartA_ = false;
}

void clsProjInput_XJTU::Row_Clear() {
    intLMKind = 0;
    curDJ = platform::Currency();
    curJE = platform::Currency();
}

void clsProjInput_XJTU::Levels(std::int16_t b, std::int16_t x, std::int16_t m, std::int16_t j) {
    BNo = b;
    XNo = x;
    MNo = m;
    JNo = j;
    strWBS = WBS_XMJ();
}

void clsProjInput_XJTU::Note_Add(const QString& line) {
    notes_ << line;
    if (const std::shared_ptr<clsFile_XX> file = basMain::gclsProject->mFiles_XX().SelectedFile())
        emit file->NoteLineAdded(line);
}

clsFile_XX& clsProjInput_XJTU::File() {
    std::shared_ptr<clsFile_XX> file = basMain::gclsProject->mFiles_XX().SelectedFile();
    if (!file) vb::Raise(vb::kErrInvalidCall);
    return *file;
}

std::int16_t clsProjInput_XJTU::FType() const {
    std::shared_ptr<clsFile_XX> file = basMain::gclsProject->mFiles_XX().SelectedFile();
    return file ? file->intFType : 0;
}

// ---- headers -------------------------------------------------------------------------

namespace {

// The decoded text of a file that must exist and whose every byte decodes, as
// the bill import reads its files (vb::DecodeImportText); "" when it is sound,
// else the refusal: "找不到文件：" & path, or "错误:文件" & path &
// "含有无法识别的字符,请另存为GBK或UTF-8编码的文本!" & CR LF & "行号:" & line.
// The lines of a header file that the import reads (24: the reviewer's name).
constexpr qsizetype kHeaderLines = 24;

QString XjtuFileText(const QString& path, QString& text) {
    if (!QFileInfo(path).isFile()) return QStringLiteral("找不到文件：") + path;
    int badLine = 0;
    if (!vb::DecodeImportText(vb::ReadFileBytes(path), &text, &badLine))
        return vb::UndecodableText(QStringLiteral("错误:文件") + path, badLine);
    return QString();
}

}  // namespace

QString clsProjInput_XJTU::Headers_Read(const QString& strInputFrom, std::vector<Header>& headers) {
    strDir = basPublic::Path_Dir(strInputFrom);
    QString names = basPublic::Path_File(strInputFrom);
    while (!names.isEmpty()) {
        const QString name = basPublic::Str_Pop(names, QString(QChar(0)));
        if (name.isEmpty()) continue;
        Header h;
        h.name = name;
        const QString path = strDir + name;
        QString text;
        if (const QString refusal = XjtuFileText(path, text); !refusal.isEmpty()) return refusal;
        // A NUL byte is no character of a name (another program pads its
        // texts with them): "测试\0\0公路" is the project 测试公路.
        text.remove(QChar(0));
        const QStringList lines = Text_Lines(text);
        const auto line = [&lines](int n) { return n <= lines.size() ? lines.at(n - 1) : QString(); };
        const auto bad = [&](int n) {
            return QStringLiteral("头文件") + name + QStringLiteral("第") + QString::number(n) +
                   QStringLiteral("行数据错误：") + line(n);
        };
        // The header is read whole: one cut short of its lines would import
        // without the names of lines 23 and 24. Its last line needs no line
        // end.
        if (lines.size() < kHeaderLines)
            return QStringLiteral("头文件") + name + QStringLiteral("第") +
                   QString::number(std::max<qsizetype>(1, lines.size())) +
                   QStringLiteral("行数据错误：数据不完整，文件在此行之后结束");
        h.strFileNo = line(2);
        h.projectName = line(3);
        h.intPType = xjtu::ProjectKindOfLine(line(5));
        h.fileName = line(12);
        h.compiler = line(23);
        h.reviewer = line(24);
        try {
            h.intFileKind = static_cast<std::int16_t>(vb::CInt(platform::Variant(line(9))) - 1);
        } catch (const platform::Error&) {
            return bad(9);
        }
        // The file kind must be one the project kind (the first file's) holds:
        // bid sections belong to budget projects only.
        const std::int16_t projectKind = headers.empty() ? h.intPType : headers.front().intPType;
        const xjtu::HeaderKind* kind = xjtu::HeaderKindOf(h.intFileKind);
        if (!kind || !Kinds::RootShown(Kinds::Of(kind->type), projectKind)) return bad(9);
        try {
            h.intGrade = vb::CInt(platform::Variant(line(13)));
        } catch (const platform::Error&) {
            return bad(13);
        }
        try {
            const double line18 = vb::CDbl(platform::Variant(line(18)));
            (kind->line18IsLength ? h.dblLength : h.dblBridgeLength) = line18;
        } catch (const platform::Error&) {
            return bad(18);
        }
        if (kind->bridgeLines) {
            try {
                h.dblLength = vb::CDbl(platform::Variant(line(19)));
            } catch (const platform::Error&) {
                return bad(19);
            }
            try {
                h.dblBridgeWidth = vb::CDbl(platform::Variant(line(21)));
            } catch (const platform::Error&) {
                return bad(21);
            }
        }
        const QString partA = strDir + QStringLiteral("LHA-") + h.strFileNo;
        if (const QString refusal = XjtuFileText(partA, h.partA); !refusal.isEmpty()) return refusal;
        // Part 1 holds at least its header tokens.
        if (h.partA.trimmed().isEmpty()) return QStringLiteral("文件中没有数据：") + partA;
        const QString partB = strDir + QStringLiteral("LHB-") + h.strFileNo;
        if (const QString refusal = XjtuFileText(partB, h.partB); !refusal.isEmpty()) return refusal;
        // Parts 2 and 3 hold at least their 18 leads.
        if (h.partB.trimmed().isEmpty()) return QStringLiteral("文件中没有数据：") + partB;
        headers.push_back(std::move(h));
    }
    return QString();
}

// ---- the import ------------------------------------------------------------------------

void clsProjInput_XJTU::Project_AddNew(const QString& strInputFrom) {
    // The last file imported is the one the item list window shows, on its
    // tree, once the import is over.
    if (!Project_Import(strInputFrom) || !basMain::gclsProject) return;
    if (const std::shared_ptr<clsFile_XX> file = basMain::gclsProject->mFiles_XX().SelectedFile())
        emit file->Imported();
}

bool clsProjInput_XJTU::Project_Import(const QString& strInputFrom) {
    FlagGuard importing(basMain::blnImporting);
    vb::HourglassGuard busy;
    std::vector<Header> headers;
    QString refusal;
    try {
        refusal = Headers_Read(strInputFrom, headers);
    } catch (const platform::Error& e) {
        refusal = e.Description();  // a file that cannot be read
    }
    if (!refusal.isEmpty()) {
        vb::MsgBox(refusal);
        return false;
    }
    if (headers.empty()) return false;
    clsDB_Tarvo& db = *basMain::gclsDB_Tarvo;
    dao::Transaction trans(*db.Database());
    bool opened = false;
    // The first file names the project: a project of the user's of that name
    // and kind already makes this one "名(2)".
    const QString nameAsRead = headers.front().projectName;
    try {
        headers.front().projectName = ProjectName::Free(db, headers.front().intPType, nameAsRead);
        for (size_t i = 0; i < headers.size(); ++i) {
            opened = opened || i == 0;
            File_Import(headers[i], i == 0);
        }
        rows_.reset();
        trans.Commit();
    } catch (const std::exception& e) {
        Edits_Cancel();
        rows_.reset();
        trans.Rollback();
        if (db.tblProject && db.tblProject->EditMode() != dao::dbEditNone) db.tblProject->CancelUpdate();
        if (opened) {
            try {
                if (db.ProjectCloser) db.ProjectCloser();
            } catch (const std::exception&) {
                // The import's own error is the one to show.
            }
            basMain::gclsProject.reset();
        }
        const auto* error = dynamic_cast<const platform::Error*>(&e);
        if (error)
            vb::MsgBox(error->Description(), vb::vbOKOnly, QString(), error->Details());
        else
            vb::MsgBox(QString::fromUtf8(e.what()));
        return false;
    }
    busy.Release();
    ProjectName::Renamed_Tell(nameAsRead, headers.front().projectName);
    return true;
}

void clsProjInput_XJTU::File_Import(const Header& header, bool first) {
    clsDB_Tarvo& db = *basMain::gclsDB_Tarvo;
    vb::SetStatusText(QStringLiteral("装载") + header.name + QStringLiteral("......"));
    State_Reset();
    strFileNo = header.strFileNo;
    intFileKind = header.intFileKind;
    intGrade = header.intGrade;
    dblLength = header.dblLength;
    dblBridgeLength = header.dblBridgeLength;
    dblBridgeWidth = header.dblBridgeWidth;
    if (first) {
        intPType = header.intPType;
        db.Project_AddNew(intPType);
        dao::Recordset& row = *db.tblProject;
        row.Edit();
        row.Fields(QStringLiteral("Name")) = header.projectName;
        row.Fields(QStringLiteral("FileNo")) = header.strFileNo;
        row.Fields(QStringLiteral("BZName")) = header.compiler;
        row.Fields(QStringLiteral("FHName")) = header.reviewer;
        if (db.LoggedInUserName) row.Fields(QStringLiteral("UserName")) = db.LoggedInUserName();
        row.Update();
        row.SetBookmark(row.LastModified());
        db.ProjOpen();
        if (!basMain::gclsProject) vb::Raise(vb::kErrInvalidCall);
        // Without a project tree nothing loads the project's files (the tree
        // pane does): its standard libraries are loaded here.
        if (!ProjectView::Get()) basMain::gclsProject->LoadProject();
    }
    clsProject& project = *basMain::gclsProject;
    const xjtu::HeaderKind& kind = *xjtu::HeaderKindOf(intFileKind);
    QString strKey;
    {
        FlagGuard newXX(basMain::blnNewXX);
        strKey = project.AddItem(kind.type, QString());
    }
    if (!project.mFiles_XX().mFiles.Contains(strKey))
        throw platform::Error(vb::kErrInvalidCall, QStringLiteral("不能建立文件：") + header.fileName);
    project.treProject_NodeClick(strKey);
    std::shared_ptr<clsFile_XX> file = project.mFiles_XX().SelectedFile();
    if (!file || project.mFiles_XX().Item(strKey) != file)
        throw platform::Error(vb::kErrInvalidCall, QStringLiteral("不能打开文件：") + header.fileName);
    // The items go into the file's tree in memory; the windows read them
    // when the import is over.
    rows_ = std::make_unique<itemlist::ItemListRows>();
    file->Items_Mark();

    vb::SetStatusText(QStringLiteral("装载LHA-") + strFileNo + QStringLiteral("......"));
    vb::SetStatusText(QStringLiteral("装载LHB-") + strFileNo + QStringLiteral("......"));
    Text_Set(header.partA, header.partB);
    vb::DoEvents();
    if (ProjectView* view = ProjectView::Get()) view->Node_SetText(project, strKey, header.fileName);
    lngFID = file->FID();
    file->File_SetName(header.fileName);
    Text_Parse();
    rows_->aDeepSeach();
    // The file's items and calculation rows were written behind the windows:
    // the commit tells the windows that show them.
    file->Changes_Mark(clsFile_XX::Change::SubItems);
}

void clsProjInput_XJTU::Text_Parse() {
    try {
        pos_ = 0;
        inPartA_ = true;
        Line_Get();
        const xjtu::FileKindRules& rules = xjtu::RulesOf(static_cast<::FType>(FType()));
        Token_Get(QLatin1Char(','));
        Token_Get(QLatin1Char(','));
        for (int i = 0; i < rules.headerNumbers; ++i) Token_Get(QLatin1Char(' '));
        LHA_Read();
        inPartA_ = false;
        LHB_Read();
    } catch (const platform::Error& e) {
        inPartA_ = false;
        if (dao::IsDiskFailure(e)) throw;  // the disk's, not the text's
        throw platform::Error(e.Number(), Read_Error(e), e.Details());
    }
    Property_Input();
}
