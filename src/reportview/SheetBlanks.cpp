/*
 * Composes cell texts whose parts line up by means of counted spaces, and prepares the grid and
 * fee rates for the sheets that use them. The constructor measures one blank, Room turns free
 * width into a fractional number of blanks, and Blanks rounds that number and makes the spaces.
 * The line builders add rooms together before rounding, so that a sum is rounded once and not part
 * by part. SheetFeeClasses stands apart from this and reads the rates into a map by class code.
 */
#include "reportview/SheetBlanks.h"

#include <QStringList>

#include "costfile/clsFile_XX.h"
#include "database/Kinds.h"
#include "database/ProgramState.h"
#include "database/basPublic_Codes.h"
#include "feerate/clsFile_FL.h"
#include "platform/Errors.h"
#include "platform/dao/Recordset.h"
#include "platform/vb/Arithmetic.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/MsgBox.h"
#include "project/clsFiles_FL.h"
#include "project/clsProject.h"

namespace {

// A missing value becomes an empty text here and does not reach vb::CStr.
QString SheetText(const platform::Variant& v) { return v.IsMissing() ? QString() : vb::CStr(v); }

}  // namespace

SheetBlanks::SheetBlanks(const vb::FontSpec& font) : font_(font) { blank_ = vb::TextWidth(QStringLiteral(" "), font_); }

double SheetBlanks::Width(const QString& text) const { return text.isEmpty() ? 0 : vb::TextWidth(text, font_); }

QString SheetBlanks::Blanks(double count) const {
    // Written as a negated test so that a count that is not a number also ends here, before the
    // cast to int.
    if (!(count > 0)) return QString();
    const double n = vb::Round(count);
    return n > 0 ? QString(static_cast<int>(n), QLatin1Char(' ')) : QString();
}

double SheetBlanks::Room(int fieldTwips, const QString& text) const {
    // A font without a measurable blank lines nothing up.
    if (!(blank_ > 0)) return 0;
    // Negative when the text is wider than its field: 720 twips in a field of 600 with a blank of
    // 80 gives -1.5. Callers that add rooms rely on the sign.
    return (fieldTwips - Width(text)) / blank_;
}

QString SheetBlanks::Right(const QString& text, int fieldTwips) const {
    return Blanks(Room(fieldTwips, text)) + text;
}

QString SheetBlanks::Heading() const {
    const QString title = QStringLiteral("工 料 机 名 称");
    const QString unit = QStringLiteral("单位");
    const double h = Room(kNameField, title);
    const double u = Room(kUnitField, unit);
    // Half of the name field's room goes before the title to centre it, and the other half joins
    // the unit's room. With a blank of 80, a title of 1240 and a unit of 360, h is 30 and u is 3,
    // which gives 15 blanks before the title and 18 after it.
    return Blanks(h / 2) + title + Blanks(h / 2 + u) + unit + Right(QStringLiteral("单价(元)"), kPriceField);
}

QString SheetBlanks::Resource(const platform::Variant& name, const platform::Variant& unit,
                              const platform::Variant& price, bool unitNotBelowZero) const {
    const QString n = SheetText(name);
    const QString u = SheetText(unit);
    const double a = Room(kNameField, n);
    double c = Room(kUnitField, u);
    // With a = 10 and c = -1.5 the sum 8.5 rounds to 8 blanks, so the unit starts further left;
    // raised to 0, c leaves the full 10.
    if (unitNotBelowZero && c < 0) c = 0;
    return n + Blanks(a + c) + u + Right(vb::Format(price, QStringLiteral("0.00")), kPriceField);
}

QString SheetBlanks::FeeLabel(const QString& label) const {
    // The two fields end at 3640 + 600 = 4240 twips, where the unit of a resource line ends too.
    return Right(label, kNameField) + Right(QStringLiteral("元"), kUnitField);
}

QString SheetBlanks::QuotaHeading() const {
    return Right(QStringLiteral("定额"), kField) + Right(QStringLiteral("数量"), kField) +
           Right(QStringLiteral("金额(元)"), kField);
}

QString SheetBlanks::Consumption(const platform::Variant& consumption, const platform::Variant& quantity,
                                 const QString& amount) const {
    const QString mask = QStringLiteral("0.000");
    // The extra blank is added before rounding, which can differ from adding it afterwards: a room
    // of 9.5 becomes 10.5 and rounds to 10, not to 11.
    return Right(vb::Format(consumption, mask), kField) + Right(vb::Format(quantity, mask), kField) +
           Blanks(Room(kField, amount) + 1) + amount;
}

QString SheetBlanks::RateLine(const QString& rate, const QString& amount) const {
    // 1200 + 2400 makes 3600, so the amount ends where the third field of QuotaHeading and the
    // field of Single end.
    return Right(rate, kField) + Right(amount, kRateAmountField);
}

QString SheetBlanks::LabelCaption() {
    // These lines must keep the order of the fields in QuotaCaption, because each label names the
    // value on the same line of a quota column.
    return QStringList{QStringLiteral("工  程  项  目"), QStringLiteral("工  程  细  目"),
                       QStringLiteral("定  额  单  位"), QStringLiteral("工  程  数  量"),
                       QStringLiteral("定  额  表  号")}
        .join(QStringLiteral("\r\n"));
}

QString SheetBlanks::QuotaCaption(dao::Recordset& subItem) {
    QStringList lines;
    for (const char* field : {"ItemName", "SubItemName", "Unit", "Value", "CodeText"})
        lines << SheetText(subItem.Fields(QString::fromLatin1(field)).Value());
    // Missing parts stay in the list as empty texts, so there are five lines in every case and
    // later values do not move up beside the wrong label.
    return lines.join(QStringLiteral("\r\n"));
}

StorageGridFormat::Sources SheetBlanks::Begin(basPublic::StorageGrid& grid) {
    // Runs before the columns are removed, so an error raised here leaves the grid's present
    // columns in place.
    StorageGridFormat::Sources sources = StorageGridFormat::Begin(grid, 5, 1);
    grid.RemoveColumns();
    grid.AddColumn(0, 0, LabelCaption(), kLabelWidth, basPublic::StorageAlign::General, true);
    return sources;
}

std::map<int, SheetFeeRates> SheetFeeClasses(clsFile_XX& file) {
    const auto number = file.FID_FL();
    const auto fl =
        basMain::gclsProject ? basMain::gclsProject->mFiles_FL().Item(basPublic::File_Key(FType::FL, number)) : nullptr;
    // Stops with the same message for a missing project, an unknown file and a file without a
    // loaded list.
    if (!fl || !fl->rsList) throw StorageGridFormat::Stop(QStringLiteral("费率文件不存在，请在属性表中选择综合费率文件！"));
    std::map<int, SheetFeeRates> classes;
    const auto rows = fl->rsList->Clone();
    // An empty list gives an empty map; MoveFirst needs at least one row.
    if (rows->IsEOF() && rows->IsBOF()) return classes;
    for (rows->MoveFirst(); !rows->IsEOF(); rows->MoveNext()) {
        const platform::Variant code = rows->Fields(QStringLiteral("Code")).Value();
        // A row without a code belongs to no class and would have no key in the map.
        if (code.IsMissing()) continue;
        // The first row of a class counts, as a find from the top gives it.
        classes.emplace(code.ToInt(), SheetFeeRates{rows->Fields(QStringLiteral("ZJFL")).Value(),
                                                    rows->Fields(QStringLiteral("XCFL")).Value(),
                                                    rows->Fields(QStringLiteral("JJFL")).Value()});
    }
    return classes;
}

