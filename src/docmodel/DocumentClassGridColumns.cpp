// The layout of the food-items grid: the widths (negative for a hidden
// column) and captions of its columns, `FoodGridColWidths` and
// `FoodGridColNames`, whose index k stands for grid column k - 1, against
// the document's DocFoodItemsGridCols rows. A template's rows serve its
// documents that have none of their own, and the widths the user last gave
// a template's documents, kept in the database's user settings, win over
// the stored ones when a document of that template opens. The grid's fixed
// information columns are never stored.
//
// Templates also keep the formats of cells (`DocCellFormats`) when the
// program runs with "-devenv": entries 1 to n, each an array whose
// elements 1 to 5 are the grid row, the grid column, a state and the
// foreground and background colours.

#include "docmodel/DocumentClass.h"

#include "core/DebugMod.h"
#include "core/GlobalConstants.h"
#include "core/GlobalX.h"
#include "core/Switches.h"
#include "core/VariantArray.h"
#include "core/VariantConvert.h"
#include "core/WER.h"
#include "data/DBClass.h"
#include "db/GlobalDBFunctions.h"
#include "db/MyDatabase.h"
#include "db/MyFields.h"
#include "db/MyRecordset.h"
#include "docmodel/StoredValues.h"

using namespace GlobalDBFunctions;

namespace {

QString TemplateSection(int32_t templateId)
{
    return QStringLiteral("Templates\\") + QString::number(templateId) + QStringLiteral("\\FoodItemGridCols");
}

QString WidthKey(int32_t k)
{
    return QStringLiteral("Col") + QString::number(k);
}

// Index k stands for grid column k - 1.
bool IsInfoColumn(int32_t k)
{
    return GlobalConstants::IsFixedInfoColumn(k - 1);
}

using StoredValues::IsWholeNumber;

VariantArray ArrayOrNone(const QVariant& value)
{
    return VariantKind::IsArray(value) ? value.value<VariantArray>() : VariantArray();
}

// The grid columns of the document whose id is bound to it.
const QString kGridColumnsSql = QStringLiteral("SELECT * FROM DocFoodItemsGridCols WHERE Id=? ORDER BY ColNo DESC;");

}  // namespace

// ---- Save ------------------------------------------------------------------------------

void DocumentClass::SaveGridColumns(int32_t id)
{
    DebugMod::Proc trace(8107001);
    const VariantArray widths = ArrayOrNone(DataProperty(u"FoodGridColWidths"));
    if (widths.UBound() < 1)
        return;
    const VariantArray names = ArrayOrNone(DataProperty(u"FoodGridColNames"));
    const auto rs = mDB->OpenRecordset(QStringLiteral("DocFoodItemsGridCols"), 0);
    rs->SetLockEdits(false);
    for (int32_t k = std::max(widths.lowerBound, 1); k <= widths.UBound(); ++k) {
        WER::Assert(IsWholeNumber(widths.At(k)), QStringLiteral("DC768789"));
        const int32_t width = VariantConvert::ToLong(widths.At(k));
        // Grid column 0 and the information columns keep no width of their
        // own; a column of no width needs no row.
        if (k == 1 || IsInfoColumn(k) || width == 0)
            continue;
        rs->AddNew();
        MyFields fields = rs->Fields();
        fields[QStringLiteral("id")].SetValue(id);
        fields[QStringLiteral("ColNo")].SetValue(QVariant::fromValue<int16_t>(static_cast<int16_t>(k)));
        fields[QStringLiteral("colid")].SetValue(QVariant::fromValue<int16_t>(static_cast<int16_t>(k)));
        fields[QStringLiteral("Width")].SetValue(width);
        const QString caption = names.Has(k) ? GlobalX::NullToEmpty(names.At(k)) : QString();
        SetStrField(fields[QStringLiteral("Caption")], VariantConvert::Trim(caption));
        mDB->UpdateRecord(*rs);
    }
    rs->CloseRS();
}

void DocumentClass::SaveCellFormats(int32_t id, bool isTemplateRow)
{
    DebugMod::Proc trace(8107002);
    if (!isTemplateRow || !DevEnvSwitch())
        return;
    const VariantArray entries = ArrayOrNone(DataProperty(u"DocCellFormats"));
    if (entries.UBound() < 1)
        return;
    static const QString columns[] = {QStringLiteral("RowNo"), QStringLiteral("ColNo"), QStringLiteral("Status"),
                                      QStringLiteral("ForeColor"), QStringLiteral("BackColor")};
    const auto rs = mDB->OpenRecordset(QStringLiteral("DocCellFormats"), 0);
    rs->SetLockEdits(false);
    for (int32_t r = std::max(entries.lowerBound, 1); r <= entries.UBound(); ++r) {
        const VariantArray entry = ArrayOrNone(entries.At(r));
        rs->AddNew();
        MyFields fields = rs->Fields();
        fields[QStringLiteral("DocID")].SetValue(id);
        for (int32_t f = 1; f <= 5; ++f)
            fields[columns[f - 1]].SetValue(entry.At(f));
        mDB->UpdateRecord(*rs);
    }
    rs->CloseRS();
}

// Every document of the template opens with the widths its user last gave
// the shown columns: the template's own save writes them under its id, a
// document's under its template's.
void DocumentClass::SaveTemplateColumnWidths(int32_t id, bool isTemplateRow)
{
    DebugMod::Proc trace(8107003);
    const int32_t templateId = isTemplateRow ? id : VariantConvert::ToLong(DataProperty(u"BasedOnTemplateID"));
    WER::Assert(templateId >= 0, QStringLiteral("DC7687"));
    const VariantArray widths = ArrayOrNone(DataProperty(u"FoodGridColWidths"));
    const QString section = TemplateSection(templateId);
    // The last column takes the width the others leave: it keeps none.
    for (int32_t k = std::max(widths.lowerBound, 1); k < widths.UBound(); ++k) {
        if (!IsInfoColumn(k))
            mDB->SaveUserSetting(section, WidthKey(k), VariantConvert::ToLong(widths.At(k)));
    }
}

// ---- Open ------------------------------------------------------------------------------

void DocumentClass::LoadGridColumns(int32_t docid, int32_t templateId)
{
    DebugMod::Proc trace(8107004);
    auto rs = mDB->OpenRecordset(kGridColumnsSql, DAOConst::dbOpenSnapshot, {docid});
    if (rs->IsEOF()) {
        rs->CloseRS();
        rs = mDB->OpenRecordset(kGridColumnsSql, DAOConst::dbOpenSnapshot, {templateId});
    }
    VariantArray widths(VariantKind::Long, 0, {});
    VariantArray names(VariantKind::Text, 0, {});
    while (!rs->IsEOF()) {
        MyFields fields = rs->Fields();
        // A row without a usable column number (written elsewhere) has no place.
        const int32_t k = ReadIntField(fields[QStringLiteral("ColNo")], -1);
        if (k >= 0) {
            while (widths.UBound() < k) {
                widths.items.append(0);
                names.items.append(QString());
            }
            widths.Set(k, GlobalX::NullToLong(fields[QStringLiteral("Width")].value(), 0));
            names.Set(k, GlobalX::NullToEmpty(fields[QStringLiteral("Caption")].value()));
        }
        rs->MoveNext();
    }
    rs->CloseRS();

    const QString section = TemplateSection(templateId);
    for (int32_t k = 0; k <= widths.UBound(); ++k) {
        const int32_t setting = mDB->GetUserSettingLong(section, WidthKey(k), -1);
        // Only a shown column takes the user's width; hidden columns and
        // columns of no width stay as stored.
        if (setting > 0 && widths.At(k).toInt() > 0)
            widths.Set(k, setting);
        if (IsInfoColumn(k))
            widths.Set(k, 0);
    }
    SetDataProperty(QStringLiteral("FoodGridColWidths"), QVariant::fromValue(widths));
    SetDataProperty(QStringLiteral("FoodGridColNames"), QVariant::fromValue(names));
}
