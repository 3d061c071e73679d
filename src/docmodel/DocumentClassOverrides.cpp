// The document's household measures and nutrient overrides: the values
// `Measures` (version 1: names, weights in grams, descriptions) and
// `Overrides` (version 1: nutrient ids, values, notes), each three parallel
// arrays whose element 0 holds no entry, against the DocMeasures and
// DocNutrients rows.
//
// An override is a coded value. An amount is stored in Value; a word code
// (-1 Yes, -2 No, -4 Trace ...) has no place there and is stored negated
// in Status; unknown values and lower bounds store neither. The record
// caches and the calculation of stored documents read these rows too.

#include "docmodel/DocumentClass.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/Rounding.h"
#include "core/VariantArray.h"
#include "core/VariantConvert.h"
#include "core/WER.h"
#include "data/DBClass.h"
#include "db/GlobalDBFunctions.h"
#include "db/MyDatabase.h"
#include "db/MyFields.h"
#include "db/MyRecordset.h"
#include "docmodel/StoredValues.h"
#include "nutrition/CalcFunctions.h"

#include <QSet>

using namespace GlobalDBFunctions;

namespace {

constexpr int16_t kListVersion = 1;

using StoredValues::Inner;

VariantArray Outer(const QVariant& value)
{
    return VariantKind::IsArray(value) ? value.value<VariantArray>() : VariantArray();
}

// A list value of three parallel arrays of the kinds given, element 0 of
// each holding no entry.
struct ParallelLists {
    ParallelLists(int firstKind, const QVariant& firstEmpty, int secondKind, const QVariant& secondEmpty)
        : first(firstKind, 0, {firstEmpty}), second(secondKind, 0, {secondEmpty}), third(VariantKind::Text, 0, {QString()})
    {
    }
    void Append(const QVariant& a, const QVariant& b, const QVariant& c)
    {
        first.items.append(a);
        second.items.append(b);
        third.items.append(c);
    }
    QVariant Value() const
    {
        return QVariant::fromValue(VariantArray(VariantKind::Variant, 0,
                                                {QVariant::fromValue(kListVersion), QVariant::fromValue(first),
                                                 QVariant::fromValue(second), QVariant::fromValue(third)}));
    }
    VariantArray first;
    VariantArray second;
    VariantArray third;
};

// The rows of the table for the document whose id is bound to it.
QString ChildRowsSql(const char* table)
{
    return QStringLiteral("SELECT * FROM ") + QLatin1String(table) + QStringLiteral(" WHERE Id=?;");
}

using StoredValues::IsWholeNumber;

// The override a row holds: its amount, else minus its word code, else
// unknown.
float OverrideValue(MyFields& fields)
{
    const float amount = ReadAmountField(fields[QStringLiteral("Value")]);
    const QVariant status = fields[QStringLiteral("Status")].value();
    if (!CalcFunctions::IsUnknown(amount) || status.isNull())
        return amount;
    return -static_cast<float>(Rounding::RoundHalfEven(VariantConvert::ToDouble(status)));
}

// A measure's name as the table keys it: without its trailing blanks
// (letter case is ignored where names are compared).
QString MeasureNameKey(QString name)
{
    while (name.endsWith(QLatin1Char(' ')))
        name.chop(1);
    return name;
}

// The table keys measures by name (compared without regard to case) and
// requires one: a list that breaks either rule is refused with the name at
// fault before anything is written, rather than with the engine's error.
void CheckMeasureNames(const VariantArray& names)
{
    QSet<QString> seen;
    for (int32_t k = 1; k <= names.UBound(); ++k) {
        const QString name = MeasureNameKey(GlobalX::NullToEmpty(names.At(k)));
        if (name.isEmpty())
            Err::Raise(ErrNo::InvalidCall, QStringLiteral("DocumentClass"),
                       QStringLiteral("Measure %1 of the document has no name.").arg(k));
        if (seen.contains(name.toCaseFolded()))
            Err::Raise(ErrNo::InvalidCall, QStringLiteral("DocumentClass"),
                       QStringLiteral("The document has two measures named \"%1\".").arg(name));
        seen.insert(name.toCaseFolded());
    }
}

}  // namespace

bool DocumentClass::SameMeasureName(const QString& a, const QString& b)
{
    return MeasureNameKey(a).compare(MeasureNameKey(b), Qt::CaseInsensitive) == 0;
}

// ---- Save ------------------------------------------------------------------------------

void DocumentClass::SaveMeasures(int32_t id)
{
    DebugMod::Proc trace(8108001);
    const VariantArray measures = Outer(DataProperty(u"Measures"));
    const VariantArray names = Inner(measures, 1);
    if (names.UBound() < 1)
        return;
    CheckMeasureNames(names);
    const VariantArray weights = Inner(measures, 2);
    const VariantArray descriptions = Inner(measures, 3);
    const auto rs = mDB->OpenRecordset(QStringLiteral("DocMeasures"), 0);
    rs->SetLockEdits(false);
    for (int32_t k = 1; k <= names.UBound(); ++k) {
        rs->AddNew();
        MyFields fields = rs->Fields();
        fields[QStringLiteral("Id")].SetValue(id);
        SetStrField(fields[QStringLiteral("Measure")], GlobalX::NullToEmpty(names.At(k)));
        WriteAmountValue(fields[QStringLiteral("EPWeight")], weights.At(k));
        SetStrField(fields[QStringLiteral("Description")],
                    descriptions.Has(k) ? GlobalX::NullToEmpty(descriptions.At(k)) : QString());
        mDB->UpdateRecord(*rs);
    }
    rs->CloseRS();
}

void DocumentClass::SaveOverrides(int32_t id)
{
    DebugMod::Proc trace(8108002);
    const VariantArray overrides = Outer(DataProperty(u"Overrides"));
    const VariantArray ids = Inner(overrides, 1);
    if (ids.UBound() < 1)
        return;
    const VariantArray values = Inner(overrides, 2);
    // Overrides read from legacy files carry no notes.
    const bool hasNotes = overrides.Has(3);
    const VariantArray notes = Inner(overrides, 3);
    const auto rs = mDB->OpenRecordset(QStringLiteral("DocNutrients"), 0);
    rs->SetLockEdits(false);
    for (int32_t k = 1; k <= ids.UBound(); ++k) {
        rs->AddNew();
        MyFields fields = rs->Fields();
        fields[QStringLiteral("id")].SetValue(id);
        WER::Assert(IsWholeNumber(ids.At(k)), QStringLiteral("DC7 5489"));
        fields[QStringLiteral("Nutrient")].SetValue(VariantConvert::ToLong(ids.At(k)));
        WER::Assert(VariantConvert::IsNumeric(values.At(k)), QStringLiteral("DC87827382"));
        const float v = VariantConvert::ToSingle(values.At(k));
        if (CalcFunctions::IsUnknown(v) || v >= 0) {
            SetAmountField(fields[QStringLiteral("value")], v);
            fields[QStringLiteral("Status")].SetValue(QVariant());
        } else {
            fields[QStringLiteral("value")].SetValue(QVariant());
            fields[QStringLiteral("Status")].SetValue(-v);
        }
        if (hasNotes)
            SetStrField(fields[QStringLiteral("Note")], notes.Has(k) ? GlobalX::NullToEmpty(notes.At(k)) : QString());
        else
            fields[QStringLiteral("Note")].SetValue(QVariant());
        mDB->UpdateRecord(*rs);
    }
    rs->CloseRS();
}

// ---- Open ------------------------------------------------------------------------------

void DocumentClass::LoadMeasures(int32_t docid)
{
    DebugMod::Proc trace(8108003);
    ParallelLists measures(VariantKind::Text, QString(), VariantKind::Single, 0.0f);
    const auto rs = mDB->OpenRecordset(ChildRowsSql("DocMeasures"), DAOConst::dbOpenSnapshot, {docid});
    while (!rs->IsEOF()) {
        MyFields fields = rs->Fields();
        measures.Append(ReadStrField(fields[QStringLiteral("Measure")], QString()),
                        ReadAmountField(fields[QStringLiteral("EPWeight")]),
                        ReadStrField(fields[QStringLiteral("Description")], QString()));
        rs->MoveNext();
    }
    rs->CloseRS();
    SetDataProperty(QStringLiteral("Measures"), measures.Value());
}

void DocumentClass::LoadOverrides(int32_t docid)
{
    DebugMod::Proc trace(8108004);
    ParallelLists overrides(VariantKind::Long, 0, VariantKind::Single, 0.0f);
    const auto rs = mDB->OpenRecordset(ChildRowsSql("DocNutrients"), DAOConst::dbOpenSnapshot, {docid});
    while (!rs->IsEOF()) {
        MyFields fields = rs->Fields();
        if (const auto id =
                RowNutrientId(fields[QStringLiteral("Nutrient")].value(), QStringLiteral("DocNutrients"), docid))
            overrides.Append(*id, OverrideValue(fields), ReadStrField(fields[QStringLiteral("Note")], QString()));
        rs->MoveNext();
    }
    rs->CloseRS();
    SetDataProperty(QStringLiteral("Overrides"), overrides.Value());
}
