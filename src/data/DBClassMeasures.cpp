// Measure lists of foods: a food's own measure data and the ordered pick
// list of the measure picker.

#include "data/DBClass.h"

#include "core/DebugMod.h"
#include "core/KvError.h"
#include "core/Switches.h"
#include "core/VariantArray.h"
#include "core/VariantConvert.h"
#include "core/WER.h"
#include "data/DatabaseControls.h"
#include "data/DatabaseTools.h"
#include "data/Server.h"
#include "db/MyDatabase.h"
#include "db/MyRecordset.h"
#include "nutrition/CalcFunctions.h"
#include "nutrition/Measures.h"

namespace {

using CalcFunctions::kUnknown;
// Both entries go into pick lists with kUnknown as their weight, as neither stands for a fixed
// number of grams.
const QString kServe = QStringLiteral("Serve");
const QString kPercent = QStringLiteral("%");

// Null has to be tested apart from the conversion, because a null variant can convert to 0, which
// would pass for a real number. So "2.5" gives 2.5, while null and "abc" give kUnknown.
float SingleOf(const QVariant& value)
{
    bool ok = false;
    const float number = value.toFloat(&ok);
    return value.isNull() || !ok ? kUnknown : number;
}

// The element at index of an array value: the document model's arrays keep
// their own lower bound, a plain list starts at 0. Null when there is none.
QVariant ElementOf(const QVariant& array, int32_t index)
{
    if (VariantKind::IsArray(array)) {
        const VariantArray a = array.value<VariantArray>();
        return a.Has(index) ? a.At(index) : QVariant();
    }
    // QList::value gives a null variant for an index outside the list, where operator[] would not
    // tolerate it.
    return array.toList().value(index);
}

// The last index of an array value; one below the lower bound when empty.
int32_t UpperBoundOf(const QVariant& array)
{
    if (VariantKind::IsArray(array))
        return array.value<VariantArray>().UBound();
    return static_cast<int32_t>(array.toList().size()) - 1;
}

// Null counts as false and is never passed to the conversion.
bool FlagOf(const QVariant& value)
{
    return !value.isNull() && VariantConvert::ToBoolean(value);
}

// Element 0 is a filler in both lists, so measures start at 1 and one index serves a name and its
// weight. A list without measures therefore has size 1, not 0.
void ResetList(QStringList& names, QVector<float>& weights)
{
    names = QStringList{QString()};
    weights = QVector<float>{0.0f};
}

}  // namespace

// What is known of one food's measures, whichever source it came from. The two lists run in
// parallel and start with the filler element, so a fresh object is already a valid empty list.
struct DBClass::MeasureData {
    QStringList names{QString()};
    QVector<float> weights{0.0f};
    // Says only that the food has a serve value; the value itself isn't kept.
    bool isServe = false;
    bool isVolume = false;
    bool IsLiquid = false;
    QString DefMeasure;
    float VolumeML = kUnknown;
    float VolumeG = kUnknown;
    float EdiblePortion = kUnknown;
};

// Compares the paths exactly, case included, and returns the first match. An unset path is turned
// away first, as it would otherwise match an entry whose path is empty too. Null means no entry
// has this database open.
DatabaseControlEntry* DBClass::FindDatabaseControl() const
{
    if (m_path.isEmpty())
        return nullptr;
    for (DatabaseControlEntry* control : DatabaseControls::Entries()) {
        if (control && control->databasepath() == m_path)
            return control;
    }
    return nullptr;
}

// Position 0 means "append", and the new item's index is then handed back through position. Later
// calls with that position insert there and leave it as it is, so newer items come before older
// ones: from {""}, adding "a" gives {"", "a"} with position 1, and adding "b" then gives {"", "b",
// "a"}.
void DBClass::InsertListItem(QStringList& list, const QString& text, int32_t& position)
{
    if (list.isEmpty())
        list.append(QString());
    if (position == 0) {
        list.append(text);
        position = static_cast<int32_t>(list.size()) - 1;
        return;
    }
    list.insert(position, text);
}

void DBClass::ReadDocumentMeasures(const QString& foodid, MeasureData& data)
{
    DebugMod::Proc trace(6112004);
    ResetList(data.names, data.weights);
    std::unique_ptr<DatabaseTools::StoredDocument> doc;
    try {
        doc = DatabaseTools::DocumentOpener::Open(*this, FindDatabaseControl());
        // Raised as an error so that a missing document model takes the same path as a failed
        // open.
        if (!doc)
            Err::Raise(ErrNo::ObjectNotSet, QStringLiteral("DBClass"), QStringLiteral("No document model"));
        bool success = false;
        doc->OpenDoc(VariantConvert::ToLong(foodid), false, true, success);
    } catch (...) {
        // The error isn't passed on. Once the assert returns, the lists hold only the filler, the
        // other fields keep what the caller put in them, and found stays true in ReadMeasureData.
        WER::Assert(false, QStringLiteral("DBCC988-") + Err::Current().description);
        return;
    }
    data.DefMeasure = doc->DataProperty(u"DefaultMeasure").toString();
    data.IsLiquid = FlagOf(doc->DataProperty(u"IsLiquid"));
    data.isServe = SingleOf(doc->DataProperty(u"ServeValue")) != kUnknown;
    const QVariant measures = doc->DataProperty(u"Measures");
    // Element 1 of Measures holds the names and element 2 the weights, each counted from 1. Names
    // "cup", "slice" with weights 240, 30 become {"", "cup", "slice"} and {0, 240, 30}.
    const QVariant names = ElementOf(measures, 1);
    const QVariant weights = ElementOf(measures, 2);
    for (int32_t i = 1; i <= UpperBoundOf(names); ++i) {
        const QString name = ElementOf(names, i).toString();
        WER::Assert(!name.isEmpty(), QStringLiteral("DBCC7587"));
        data.names.append(name);
        // A weight that is missing becomes kUnknown rather than being skipped, which keeps the
        // lists the same length.
        data.weights.append(SingleOf(ElementOf(weights, i)));
    }
    data.VolumeML = SingleOf(doc->DataProperty(u"VolumeML"));
    data.VolumeG = SingleOf(doc->DataProperty(u"VolumeG"));
    // Both halves are needed, since millilitres without their grams give no weight for a volume.
    data.isVolume = data.VolumeML != kUnknown && data.VolumeG != kUnknown;
    data.EdiblePortion = SingleOf(doc->DataProperty(u"EdiblePortion"));
    data.IsLiquid = FlagOf(doc->DataProperty(u"IsLiquid"));
}

void DBClass::ReadMeasureData(const QString& foodid, MeasureData& data, bool& found)
{
    DebugMod::Proc trace(6112005);
    // A colon in the ID sends the request to the server, and found then stays true whatever comes
    // back. Other IDs are document numbers in this database; for one that doesn't exist, found
    // turns false and data is left untouched.
    found = true;
    if (foodid.contains(QLatin1Char(':'))) {
        Server::Instance().GetMeasInfo(foodid, data.names, data.weights, data.isServe, data.isVolume, data.IsLiquid,
                                       data.DefMeasure, data.VolumeML, data.VolumeG, data.EdiblePortion);
        return;
    }
    WER::Assert(VariantConvert::IsNumeric(foodid), QStringLiteral("DBC871"));
    found = DocExists(VariantConvert::ToLong(foodid));
    if (found)
        ReadDocumentMeasures(foodid, data);
}

void DBClass::GetMeasures(const QString& foodid, QStringList& MeasNames, QVector<float>& MeasWeights,
                          float& VolumeML, float& VolumeG, QString& DefMeasure, float& EdiblePortion, bool& IsLiquid)
{
    DebugMod::Proc trace(6112001);
    ResetList(MeasNames, MeasWeights);
    MeasureData data;
    // The caller's values go in first, so a document that fails to open hands them back instead of
    // the defaults of MeasureData. For a food that isn't found, only the lists are reset.
    data.VolumeML = VolumeML;
    data.VolumeG = VolumeG;
    data.DefMeasure = DefMeasure;
    data.EdiblePortion = EdiblePortion;
    data.IsLiquid = IsLiquid;
    bool found = false;
    ReadMeasureData(foodid, data, found);
    if (!found)
        return;
    MeasNames = data.names;
    MeasWeights = data.weights;
    VolumeML = data.VolumeML;
    VolumeG = data.VolumeG;
    DefMeasure = data.DefMeasure;
    EdiblePortion = data.EdiblePortion;
    IsLiquid = data.IsLiquid;
}

// Expects both lists to hold the filler already, because the default measure is inserted at index
// 1. Names are compared without regard to case. If two items match the default, the later one ends
// up first.
void DBClass::AddMeasureItem(QStringList& names, QVector<float>& grams, const QString& name, float weight,
                             const QString& defaultName)
{
    if (name.compare(defaultName, Qt::CaseInsensitive) != 0) {
        names.append(name);
        grams.append(weight);
        return;
    }
    // The default measure comes first, after the unused element 0.
    names.insert(1, name);
    // Has to mirror the insertion into names, or the weights after it would belong to the wrong
    // measures.
    grams.insert(1, weight);
}

void DBClass::AddHouseholdMeasures(QStringList& names, QVector<float>& grams, const MeasureData& data)
{
    const std::shared_ptr<::Measures> household = Measures();
    if (!household)
        return;
    // Adds the enabled household measures of one kind, either volumes or weights; the order of the
    // calls below sets the order of the groups.
    const auto addEnabled = [&](bool volumes) {
        for (int16_t i = 1; i <= household->Count(); ++i) {
            const bool kind = volumes ? household->isvolume(i) : household->IsWeight(i);
            if (kind && household->isenabled(i))
                AddMeasureItem(names, grams, household->name(i), kUnknown, data.DefMeasure);
        }
    };
    // Liquids list volumes before weights and other foods with volume data the reverse. Without
    // volume data, volumes are left out altogether.
    if (data.isVolume && data.IsLiquid) {
        addEnabled(true);
        addEnabled(false);
    } else if (data.isVolume) {
        addEnabled(false);
        addEnabled(true);
    } else {
        addEnabled(false);
    }
}

void DBClass::GetMeasureList(const QString& foodid, QStringList& names, QVector<float>& grams,
                             bool isIncludeCommonMeasures, bool isAllowPercents, bool isShowCommonMeasuresFirst)
{
    DebugMod::Proc trace(6112002);
    ResetList(names, grams);
    const std::shared_ptr<::Measures> household = Measures();
    MeasureData data;
    // Recall mode ignores the three flags: the food's own measures, enabled household measures of
    // both kinds and the percent sign are offered in that order.
    if (Is24HourRecallMode()) {
        if (!foodid.isEmpty()) {
            bool found = false;
            ReadMeasureData(foodid, data, found);
            if (!found)
                return;
            // Upper case doesn't stop the default measure from being recognised, as the comparison
            // ignores case.
            for (qsizetype i = 1; i < data.names.size(); ++i)
                AddMeasureItem(names, grams, data.names[i].toUpper(), data.weights.value(i), data.DefMeasure);
        }
        for (int16_t i = 1; household && i <= household->Count(); ++i) {
            if (household->isenabled(i) && !household->name(i).isEmpty())
                AddMeasureItem(names, grams, household->name(i), kUnknown, QString());
        }
        AddMeasureItem(names, grams, kPercent, kUnknown, QString());
        return;
    }
    // With no food there is nothing to relate a volume to, so only weights are listed, whether
    // enabled or not, and the percent sign is added regardless of isAllowPercents.
    if (foodid.isEmpty()) {
        for (int16_t i = 1; household && i <= household->Count(); ++i) {
            if (household->IsWeight(i))
                AddMeasureItem(names, grams, household->name(i), kUnknown, QString());
        }
        AddMeasureItem(names, grams, kPercent, kUnknown, QString());
        return;
    }
    bool found = false;
    ReadMeasureData(foodid, data, found);
    if (!found)
        return;
    const auto addOwn = [&] {
        if (data.isServe)
            AddMeasureItem(names, grams, kServe, kUnknown, data.DefMeasure);
        for (qsizetype i = 1; i < data.names.size(); ++i)
            AddMeasureItem(names, grams, data.names[i], data.weights.value(i), data.DefMeasure);
    };
    // This test and the one at the end exclude each other, so the food's own measures are added at
    // most once. The flag moves them as a group, but the default still goes to index 1: with
    // default "slice" added last to {"", "g", "%"}, the result is {"", "slice", "g", "%"}.
    if (isIncludeCommonMeasures && isShowCommonMeasuresFirst)
        addOwn();
    AddHouseholdMeasures(names, grams, data);
    if (isAllowPercents)
        AddMeasureItem(names, grams, kPercent, kUnknown, data.DefMeasure);
    if (isIncludeCommonMeasures && !isShowCommonMeasuresFirst)
        addOwn();
}
