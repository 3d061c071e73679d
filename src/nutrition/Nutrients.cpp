/*
 * Reads the catalogue from the definitions database and answers lookups by id, by key text and by
 * display position. Init drives it: the rows become shared entry objects in the dictionary, and
 * from there go into the display-order list, the table indexed by id and the two indexes by
 * outside number. These containers refer to the same objects, so a field changed through one shows
 * through the others. The enabled flags and the default entries are worked out from IsEnabledForDB
 * at one moment, so they must be rebuilt when that field changes.
 */
#include "nutrition/Nutrients.h"

#include "core/DebugMod.h"
#include "core/KvError.h"
#include "core/Rounding.h"
#include "core/Switches.h"
#include "core/VariantConvert.h"
#include "core/WER.h"
#include "db/MyDatabase.h"
#include "db/MyRecordset.h"
#include "nutrition/Composition.h"
#include "nutrition/RecordReads.h"

const QString Nutrients::kErrorSource = QStringLiteral("Nutrients");

namespace {

using namespace RecordReads;

// The catalogue's query: groups in display order, then nutrients in display
// order; ids 500 to 999 are never catalogue entries.
QString CatalogueQuery()
{
    // The join leaves out a nutrient whose Category matches no group. The group's name and id get
    // names of their own because n.* brings the nutrient's Name and ID into the same row.
    return QStringLiteral("SELECT g.Name AS CategoryName,g.GroupType,g.ID as CategoryID,n.* ") +
           QStringLiteral(" FROM Nutrients AS n, NutrientGroups AS g") + QStringLiteral(" WHERE n.Category=g.ID") +
           QStringLiteral(" AND (n.ID<500 or n.ID>=1000)") + QStringLiteral(" order by g.displayorder,n.displayorder;");
}

QString LabelListQuery()
{
    return QStringLiteral("SELECT ID") + QStringLiteral(" FROM Nutrients ") + QStringLiteral(" WHERE CanShowInNIP") +
           QStringLiteral(" ORDER by LabelDisplayOrder;");
}

// The smallest amount a label with that many decimal places can show: one
// division by ten per place, in single precision, as labels compute it.
float LabelMinValue2(int32_t places)
{
    // Without this case the loop below would not run for -1 and the result would be 1. As it is,
    // -1 gives 0.1, the same as one place; 0 gives 1, and 2 gives 1 / 10 / 10, about 0.01.
    if (places == -1)
        return 0.1f;
    float v = 1.0f;
    for (int32_t i = 0; i < places; ++i)
        v = v / 10.0f;
    return v;
}

// The fallback -1 is a value of its own, which LabelMinValue2 handles apart from real place
// counts; the assertion admits nothing lower.
int32_t LabelDecimalPlaces(MyRecordset& rs)
{
    const float places = Sng(rs, QStringLiteral("LabelDecimalPlaces"), -1.0f);
    const int32_t rounded = Rounding::CLng(places);
    WER::Assert(rounded >= -1, QStringLiteral("NUT87821783"));
    return rounded;
}

// One catalogue entry from the current row of the catalogue's query.
NutrientRef ReadEntry(MyRecordset& rs, bool hasDataType, bool hasDecimalPlaces)
{
    auto n = std::make_shared<nutrient>();
    const QString rawName = Str(rs, QStringLiteral("Name"));
    const QString units = Str(rs, QStringLiteral("Units"));
    const QString shortName = Str(rs, QStringLiteral("ShortName"));

    n->ID = VariantConvert::ToLong(Value(rs, QStringLiteral("id")));
    n->name = VariantConvert::Trim(rawName);
    n->ORIGINALNAME = n->name;
    n->Abbreviation = shortName.isEmpty() ? n->name : shortName;
    n->units = units;
    n->FormattedUnit = units;
    n->CategoryName = Str(rs, QStringLiteral("CategoryName"));
    n->CategoryID = Lng(rs, QStringLiteral("CategoryID"), 0);
    n->ShortName = shortName.isEmpty() ? n->name : shortName;
    // Built from the name as read, before trimming: "Protein" with units "g" gives "Protein (g)",
    // and empty units leave the name alone.
    n->FullName = units.isEmpty() ? rawName : rawName + QStringLiteral(" (") + units + QLatin1Char(')');
    n->DisplayOrder = Int(rs, QStringLiteral("DisplayOrder"), 0);
    // Ids from 1000 up count as calculated whatever the row says. This must be set before
    // IsEnabledForEdit, which is refused to calculated entries.
    n->IsCalculated = n->ID >= 1000 || Bool(rs, QStringLiteral("IsCalculated"));
    n->IsEnabledForView = true;
    n->IsEnabledForEdit = !n->IsCalculated && Bool(rs, QStringLiteral("IsEnabledForEdit"));
    // The definitions enable nothing for a database, so straight after Init no entry has this set;
    // the flags and defaults built there rest on that.
    n->IsEnabledForDB = false;
    n->CanBeEnabled = Bool(rs, QStringLiteral("CanBeEnabled"));
    n->IsRDI = Bool(rs, QStringLiteral("IsRDI"));
    n->isenergy = Bool(rs, QStringLiteral("IsEnergy"));
    n->CanSetAsGoal = Bool(rs, QStringLiteral("CanSetAsGoal"));
    n->ShowInSummaryView = false;
    n->IsPublished = false;
    n->InFoodsId = Str(rs, QStringLiteral("INFOODSTagName"));
    n->IsEnergyRatio = BoolOr(rs, QStringLiteral("IsEnergyRatio"), false);
    n->IsPMSFatRatio = BoolOr(rs, QStringLiteral("IsPMSFatRatio"), false);
    // Either special kind of ratio makes the entry a ratio, even where the row's own IsRatio is
    // false, so both must be read first.
    n->IsRatio = BoolOr(rs, QStringLiteral("IsRatio"), false) || n->IsEnergyRatio || n->IsPMSFatRatio;
    n->AltDisplayName = Str(rs, QStringLiteral("AltDisplayName"));
    n->Description = Str(rs, QStringLiteral("Description"));
    n->AltNameWhenParentIsVisible = Str(rs, QStringLiteral("AltNameWhenParentIsVisible"));
    n->ParentNutID = Lng(rs, QStringLiteral("ParentNutID"), -1);
    n->LabelParentNutID = Lng(rs, QStringLiteral("LabelParentNutID"), -1);
    n->BaseNutrientID = Lng(rs, QStringLiteral("BaseNutrientID"), -1);
    n->LabelDisplayOrder = static_cast<float>(Lng(rs, QStringLiteral("LabelDisplayOrder"), -1));
    const QString labelName = Str(rs, QStringLiteral("LabelName"));
    n->LabelName = labelName.isEmpty() ? n->name : labelName;
    n->ANZFALabelMinValue = Sng(rs, QStringLiteral("ANZFALabelMinValue"), -32.0f);
    n->ANZFALabelDecimalPlaces = LabelDecimalPlaces(rs);
    n->USDANutrientNumber = Int(rs, QStringLiteral("USDA_NutrientID"), -1);
    n->USDANutrientComnversionFactor = KvNum(rs, QStringLiteral("USDA_NutrientConversionFactor"));
    n->NuttabID = Str(rs, QStringLiteral("Nuttab2010NutrientID"));
    // Derived from the decimal places, which therefore have to be set before this line.
    n->ANZFALabelMinValue2 = LabelMinValue2(n->ANZFALabelDecimalPlaces);
    n->IsMandatoryNutrient = BoolOr(rs, QStringLiteral("IsMandatoryNutrientForLabelling"), false);
    n->CanShowInNIP = BoolOr(rs, QStringLiteral("CanShowInNIP"), false);
    n->Datatype = hasDataType ? Lng(rs, QStringLiteral("DataType"), 1) : 1;
    // Where the table has no DecimalPlaces column the entry gets 2; where it has one, the fallback
    // passed to the read is 0.
    n->DecimalPlaces = hasDecimalPlaces ? Int(rs, QStringLiteral("DecimalPlaces"), 0) : int16_t(2);
    n->AnzfaDI = Sng(rs, QStringLiteral("AnzfaDailyIntakeRefValue"), -32.0f);
    n->AnzfaRDI = Sng(rs, QStringLiteral("AnzfaRDIRefValue"), -32.0f);
    n->CalcNutID = Int(rs, QStringLiteral("CalcNutID"), 0);
    n->IsWarningOrAdvisory = Bool(rs, QStringLiteral("IsAdvisoryOrWarning"));
    n->isallergen = Bool(rs, QStringLiteral("IsAllergen"));
    // GroupType comes from the joined group row, so the entries of one group share the answer.
    n->IsCharacterisingComponent = VariantConvert::ToLong(Value(rs, QStringLiteral("GroupType"))) == 4;
    const QString statement = Str(rs, QStringLiteral("LabelStatement"));
    n->LabelStatement = statement.isEmpty() ? n->name : statement;
    return n;
}

int32_t KeyToId(const QString& key)
{
    return VariantConvert::ToLong(QVariant(key));
}

}  // namespace

// Gathers rows in a local dictionary and a new label list, and moves both into the members after
// the last read. A failure on the way leaves the member dictionary empty and the label list as it
// was. The other lookup members are not touched here; Init rebuilds them from the result.
void Nutrients::LoadFromDatabase(const QString& nutpath)
{
    DebugMod::Proc trace(3102001);
    const auto db = DAODBEngine::OpenDatabase(nutpath, !DevEnvSwitch(), true, false, true, true);
    NutrientDictionary loaded;
    m_nutDict.RemoveAll();

    const auto rs = db->OpenRecordset(CatalogueQuery(), DAOConst::dbOpenDynaset);
    const bool hasDataType = HasField(*rs, QStringLiteral("DataType"));
    const bool hasDecimalPlaces = HasField(*rs, QStringLiteral("DecimalPlaces"));
    int32_t count = 0;
    while (!rs->IsEOF()) {
        NutrientRef n = ReadEntry(*rs, hasDataType, hasDecimalPlaces);
        // The key is taken before the entry is moved into the dictionary, since n is empty
        // afterwards. An id that occurs twice ends the load with the dictionary's duplicate-key
        // error.
        const QString key = QString::number(n->ID);
        loaded.Add(key, std::move(n));
        ++count;
        rs->MoveNext();
    }
    WER::Assert(count > 0, QStringLiteral("NU738278371"));
    rs->CloseRS();

    DebugMod::MarkLine(1);
    // A new list object, so a caller that copied the pointer from LabelNuts keeps the former list
    // unchanged.
    auto labelNuts = std::make_shared<NutList>();
    const auto labels = db->OpenRecordset(LabelListQuery(), DAOConst::dbOpenDynaset);
    while (!labels->IsEOF()) {
        labelNuts->Add(VariantConvert::ToLong(Value(*labels, QStringLiteral("ID"))));
        labels->MoveNext();
    }
    labels->CloseRS();
    db->CloseDB();

    m_labelNuts = std::move(labelNuts);
    m_nutDict = std::move(loaded);
}

// The order matters: the id table is filled from the display-order list, and the flags and
// defaults at the end look entries up in the id table.
void Nutrients::Init(const QString& nutpath, bool& quickload)
{
    DebugMod::Proc trace(3102002);
    quickload = false;
    LoadFromDatabase(nutpath);

    const int32_t n = m_nutDict.Count();
    WER::Assert(n > 0, QStringLiteral("NU8723827837"));
    // Positions are passed to items() as int16_t, whose largest value is 32767.
    if (n > 32767)
        throw KvError(ErrNo::Overflow, kErrorSource, QStringLiteral("The nutrient definitions hold more than 32767 entries."));
    m_nutsInOrder = m_nutDict.Items();
    WER::Assert(static_cast<int32_t>(m_nutsInOrder.size()) == n, QStringLiteral("NU872918"));
    WER::Assert(static_cast<int32_t>(m_nutsInOrder.size()) - 1 == Count() - 1, QStringLiteral("NU989189281"));

    // One slot more than kMaxId, so that id 5000 itself has a place. Overwriting all slots with
    // null drops entries of an earlier load, and null is how exists2 recognises an absent id.
    m_nutById.assign(kMaxId + 1, nullptr);
    for (const NutrientRef& entry : m_nutsInOrder) {
        if (entry->ID < 0 || entry->ID > kMaxId)
            throw KvError(ErrNo::SubscriptOutOfRange, kErrorSource,
                          QStringLiteral("Nutrient id %1 lies outside 0 to 5000.").arg(entry->ID));
        m_nutById[static_cast<size_t>(entry->ID)] = entry;
    }

    m_byUSDANumber.RemoveAll();
    m_byNuttabID.RemoveAll();
    for (const NutrientRef& entry : m_nutsInOrder) {
        // The first entry in display order keeps a shared number.
        const QString usda = QString::number(entry->USDANutrientNumber);
        // -1 is the fallback ReadEntry stores, so it is kept out of the index, as an empty Nuttab
        // id is below. Without the Exists test a shared number would make Add throw.
        if (entry->USDANutrientNumber != -1 && !m_byUSDANumber.Exists(usda))
            m_byUSDANumber.Add(usda, entry);
        if (!entry->NuttabID.isEmpty() && !m_byNuttabID.Exists(entry->NuttabID))
            m_byNuttabID.Add(entry->NuttabID, entry);
    }
    // The cached group answers were worked out from the former entries.
    m_enabledGroups.reset();
    BuildEnabledFlags();
    SetDefaultEnergyAndCHOForDB();
}

// The reference is to the slot in the id table, and a later Init overwrites that slot. Copy the
// NutrientRef to hold on to an entry across a reload.
const NutrientRef& Nutrients::Item2(int32_t id) const
{
    if (id < 0 || id > kMaxId)
        throw KvError(ErrNo::SubscriptOutOfRange, kErrorSource,
                      QStringLiteral("Nutrient id %1 lies outside 0 to 5000.").arg(id));
    const NutrientRef& entry = m_nutById[static_cast<size_t>(id)];
    if (!entry)
        WER::Assert(false, QStringLiteral("NU8237873"));
    return entry;
}

const NutrientRef& Nutrients::items(int16_t index) const
{
    if (index < 0)
        WER::Assert(false, QStringLiteral("NL2982398"));
    if (index >= static_cast<int32_t>(m_nutsInOrder.size()))
        WER::Assert(false, QStringLiteral("NL928139"));
    return m_nutsInOrder[static_cast<size_t>(index)];
}

// The id table gives the answer. Under the development switch the key text is also looked up in
// the dictionary, and the two answers are asserted to agree; "-1" skips that lookup and counts as
// absent, as exists2 has it for negative ids.
bool Nutrients::Exists(const QString& key) const
{
    DebugMod::Proc trace(3102003);
    const bool byId = exists2(KeyToId(key));
    if (!DevEnvSwitch())
        return byId;
    const bool byKey = key != QLatin1String("-1") && m_nutDict.Exists(key);
    WER::Assert(byKey == byId, QStringLiteral("NU827387"));
    return byKey;
}

const NutrientRef& Nutrients::Item(const QString& key) const
{
    DebugMod::Proc trace(3102004);
    const int32_t id = KeyToId(key);
    // The id lookup comes first, so a number outside 0 to 5000 raises its error here, before the
    // dictionary is asked.
    const NutrientRef& entry = Item2(id);
    if (!DevEnvSwitch())
        return entry;
    const NutrientRef& keyed = m_nutDict.Item(key);
    WER::Assert(keyed->ID == entry->ID, QStringLiteral("NU9829812"));
    return keyed;
}

void Nutrients::BuildEnabledFlags()
{
    DebugMod::Proc trace(3102005);
    // Sums still waiting were made under the flags as they are.
    Composition::SettleAllPending();
    m_enabledFlags.fill(false);
    m_maxEnabledNutrientId = 0;
    for (int32_t id = 0; id < kStoredIdCount; ++id) {
        const NutrientRef& entry = m_nutById[static_cast<size_t>(id)];
        if (!entry)
            continue;
        // 159 and 160 are flagged whenever the catalogue has them, but they raise the maximum only
        // when enabled for the database. With 3 and 111 enabled, the flags set are 0, 3, 111, 159
        // and 160, and the maximum is 111.
        m_enabledFlags[static_cast<size_t>(id)] = entry->ID == 159 || entry->ID == 160 || entry->IsEnabledForDB;
        if (entry->IsEnabledForDB && entry->ID > m_maxEnabledNutrientId)
            m_maxEnabledNutrientId = entry->ID;
    }
    // Set after the loop, which would otherwise overwrite it from the entry's own setting; id 0 is
    // flagged even if the catalogue has no such entry.
    m_enabledFlags[0] = true;
}

// Tests IsEnabledForDB on the entries themselves, not the flags, which also hold 159 and 160.
void Nutrients::SetDefaultEnergyAndCHOForDB()
{
    DebugMod::Proc trace(3102006);
    // A candidate the catalogue lacks counts as not enabled.
    auto enabled = [this](int32_t id) {
        const NutrientRef entry = EntryOrNull(id);
        return entry && entry->IsEnabledForDB ? entry : nullptr;
    };
    NutrientRef energy = enabled(112);
    if (!energy)
        energy = enabled(111);
    if (!energy)
        energy = enabled(1);
    // With nothing enabled, as straight after Init, 111 is taken although it is not enabled, and 5
    // likewise for carbohydrate. The result is null if the catalogue lacks that entry too.
    if (!energy)
        energy = EntryOrNull(111);
    NutrientRef cho = enabled(110);
    if (!cho)
        cho = EntryOrNull(5);
    m_defaultEnergy = std::move(energy);
    m_defaultCHO = std::move(cho);
}
