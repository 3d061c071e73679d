// The open food database's own copy of the nutrient definitions: brought into
// line with the master catalogue, then laid over the entries.

#include "nutrition/Nutrients.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/Switches.h"
#include "core/WER.h"
#include "db/GlobalDBFunctions.h"
#include "db/MyDatabase.h"
#include "db/MyRecordset.h"
#include "db/MyTableDefs.h"
#include "nutrition/FoodDatabase.h"
#include "nutrition/NutrientDefinitions.h"
#include "nutrition/RecordReads.h"

#include <QHash>
#include <QSet>
#include <QScopeGuard>

namespace {

using namespace RecordReads;

const QString kNutrientsTable = QStringLiteral("Nutrients");

}  // namespace

void Nutrients::InitFor(FoodDatabase& db)
{
    DebugMod::Proc trace(3103001);
    m_enabledGroups.reset();
    const std::shared_ptr<MyDatabase> connection = db.DB();
    WER::Assert(connection != nullptr, QStringLiteral("NU923923821"));

    bool quickload = true;
    Init(NutrientDefinitions::Path(), quickload);

    WER::Assert(TableExists(*connection, kNutrientsTable), QStringLiteral("NUT872871872"));
    // A database opened read-only, or held by another program now, is shown
    // with its own settings as they stand: its table cannot be brought into
    // line, and that is no reason to end the program.
    if (connection->WriteRefusal().isEmpty()) {
        MyTableDef table = connection->TableDefs()[kNutrientsTable];
        GlobalDBFunctions::AddBoolField(table, QStringLiteral("IsPublished"), false, true, false);
        DebugMod::MarkLine(1);
        // One transaction: a process ended half-way leaves the table as it
        // was, and the rows cost one commit, not one each.
        db.BeginTrans();
        auto unfinished = qScopeGuard([&db] { Err::Trap([&db] { db.Rollback(); }); });
        const auto rs = db.OpenRecordset(QStringLiteral("SELECT * FROM Nutrients"), 0);
        SyncDatabaseNutrients(*rs);
        rs->CloseRS();
        db.CommitTrans();
        unfinished.dismiss();
    }

    DebugMod::MarkLine(2);
    LayOverDatabase(db);
}

void Nutrients::LayOverDatabase(FoodDatabase& db)
{
    OverlayDatabaseFlags(db);

    // Energy: kind 1 is EnergyNoDF (1, 1068), 2 EnergyDF (111, 1069), 4
    // EnergySE (112, 1067).
    RenameSingleKind({1068, 1, -1}, {1069, 111, -1}, {1067, 112, -1}, {1, 1068, 111, 1069, 112, 1067},
                     QStringLiteral("Energy"));
    RenameSingleKind({5, -1, -1}, {110, -1, -1}, {68, -1, -1}, {5, 110, 68}, QStringLiteral("Carbohydrate"));

    ApplyLabelEnergyAndCarbohydrate();
    if (MainModule::IsMenuvale())
        ApplyMenuvaleLabelRules();

    BuildEnabledFlags();
    SetDefaultEnergyAndCHOForDB();
}

void Nutrients::OverlayDatabaseFlags(FoodDatabase& db)
{
    DebugMod::Proc trace(3103002);
    const auto rs = db.OpenRecordset(kNutrientsTable, 0);
    const bool hasPublished = HasField(*rs, QStringLiteral("IsPublished"));
    QSet<int32_t> withRow;
    while (!rs->IsEOF()) {
        const QString key = Str(*rs, QStringLiteral("id"));
        if (m_nutDict.Exists(key)) {
            const NutrientRef& n = m_nutDict.Item(key);
            withRow.insert(n->ID);
            WER::Assert(!n->IsEnabledForDB, QStringLiteral("NUTS76273"));
            n->IsEnabledForDB = n->CanBeEnabled && (BoolOr(*rs, QStringLiteral("IsEnabledForEdit"), false) ||
                                                    BoolOr(*rs, QStringLiteral("IsEnabledForView"), false));
            n->ShowInSummaryView = BoolOr(*rs, QStringLiteral("ShowInSummaryView"), false) && n->IsEnabledForDB;
            // A database older than the column publishes everything.
            n->IsPublished = hasPublished ? BoolOr(*rs, QStringLiteral("IsPublished"), true) : true;
        }
        rs->MoveNext();
    }
    rs->CloseRS();
    // A database that could not be written lacks the rows its open adds to
    // any other: its entries read as such a new row reads (its Yes/No
    // settings No), so a read-only copy shows what a writable one shows.
    for (const NutrientRef& n : m_nutsInOrder) {
        if (!n->CanBeEnabled || withRow.contains(n->ID))
            continue;
        n->IsEnabledForDB = false;
        n->ShowInSummaryView = false;
        n->IsPublished = !hasPublished;
    }
}

void Nutrients::RenameSingleKind(const std::array<int32_t, 3>& kind1, const std::array<int32_t, 3>& kind2,
                                 const std::array<int32_t, 3>& kind4, const std::vector<int32_t>& renameOrder,
                                 const QString& newName)
{
    DebugMod::Proc trace(3103003);
    auto in = [](const std::array<int32_t, 3>& ids, int32_t id) {
        return id == ids[0] || id == ids[1] || id == ids[2];
    };
    int kinds = 0;
    for (const NutrientRef& n : m_nutsInOrder) {
        if (!n->IsEnabledForDB || !(n->IsEnabledForView || n->IsEnabledForEdit))
            continue;
        if (in(kind1, n->ID))
            kinds |= 1;
        else if (in(kind2, n->ID))
            kinds |= 2;
        else if (in(kind4, n->ID))
            kinds |= 4;
    }
    if (kinds != 1 && kinds != 2 && kinds != 4)
        return;
    for (const int32_t id : renameOrder)
        RenameNutrient(id, newName);
}

void Nutrients::RenameNutrient(int32_t id, const QString& newName)
{
    DebugMod::Proc trace(3103004);
    WER::Assert(exists2(id), QStringLiteral("NU9848984-") + QString::number(id));
    const NutrientRef& n = Item2(id);
    n->name = newName;
    n->ShortName = newName;
    n->Abbreviation = newName;
    n->AltDisplayName = newName;
    n->FullName = newName + QStringLiteral(" (") + n->units + QLatin1Char(')');
}

NutrientRef Nutrients::FirstShownOf(std::initializer_list<int32_t> ids) const
{
    for (const int32_t id : ids) {
        const NutrientRef entry = EntryOrNull(id);
        if (entry && entry->IsEnabledForDB && (entry->IsEnabledForView || entry->IsEnabledForEdit))
            return entry;
    }
    return nullptr;
}

// The entry takes the label's place of the one it stands in for: its name,
// its order, its row of the label list and, in the same unit, its daily
// intakes, so that the panel's row shows its percentage of the daily intake
// whichever entry fills it.
void Nutrients::StandInOnLabel(nutrient& entry, int32_t labelId, const QString& labelName)
{
    const nutrient& label = *Item2(labelId);
    entry.IsMandatoryNutrient = true;
    entry.CanShowInNIP = true;
    entry.LabelName = labelName;
    entry.LabelDisplayOrder = label.LabelDisplayOrder;
    if (entry.units.compare(label.units, Qt::CaseInsensitive) == 0) {
        entry.AnzfaDI = label.AnzfaDI;
        entry.AnzfaRDI = label.AnzfaRDI;
    } else {
        DebugMod::WriteLog(QStringLiteral("Nutrient %1 stands in for %2 on labels in %3, not %4: it keeps its own "
                                          "daily intakes.")
                               .arg(entry.ID)
                               .arg(labelId)
                               .arg(entry.units, label.units),
                           false, false);
    }
    auto labelNuts = std::make_shared<NutList>();
    for (const int32_t id : m_labelNuts->Ids())
        if (const int32_t kept = id == labelId ? entry.ID : id; !labelNuts->Exists(kept))
            labelNuts->Add(kept);
    m_labelNuts = std::move(labelNuts);
}

// The panel's energy and carbohydrate are the database's own: a database
// that shows the label's energy (112) and carbohydrate (110) keeps them, any
// other has the energy figure and the carbohydrate it does show stand in
// their place under the label's names, with sugars beneath that
// carbohydrate.
void Nutrients::ApplyLabelEnergyAndCarbohydrate()
{
    DebugMod::Proc trace(3103007);
    m_labelEnergy = FirstShownOf({kLabelEnergyId, 111, 1});
    m_labelCarbohydrate = FirstShownOf({kLabelCarbohydrateId, 5, 68});
    if (!m_labelEnergy) {
        DebugMod::WriteLog(QStringLiteral("The food database enables no energy figure: its labels have no energy."),
                           false, false);
    } else if (m_labelEnergy->ID != kLabelEnergyId) {
        StandInOnLabel(*m_labelEnergy, kLabelEnergyId, QStringLiteral("Energy"));
        DebugMod::WriteLog(QStringLiteral("Labels take their energy from nutrient %1 (%2).")
                               .arg(m_labelEnergy->ID)
                               .arg(m_labelEnergy->ORIGINALNAME),
                           false, false);
    }
    if (!m_labelCarbohydrate) {
        DebugMod::WriteLog(QStringLiteral("The food database enables no carbohydrate: its labels have none."), false,
                           false);
        return;
    }
    if (m_labelCarbohydrate->ID != kLabelCarbohydrateId) {
        StandInOnLabel(*m_labelCarbohydrate, kLabelCarbohydrateId, QStringLiteral("Carbohydrate"));
        DebugMod::WriteLog(QStringLiteral("Labels take their carbohydrate from nutrient %1 (%2).")
                               .arg(m_labelCarbohydrate->ID)
                               .arg(m_labelCarbohydrate->ORIGINALNAME),
                           false, false);
    }
    Item2(kSugarsId)->LabelParentNutID = m_labelCarbohydrate->ID;
}

// The second product's label: energy, protein, fat, saturated fat,
// carbohydrate, sugars and sodium, the carbohydrate just above sugars.
void Nutrients::ApplyMenuvaleLabelRules()
{
    DebugMod::Proc trace(3103005);
    const int32_t energy = m_labelEnergy ? m_labelEnergy->ID : 111;
    const int32_t carbohydrate = m_labelCarbohydrate ? m_labelCarbohydrate->ID : 5;
    if (m_labelCarbohydrate && carbohydrate != kLabelCarbohydrateId)
        m_labelCarbohydrate->LabelDisplayOrder = Item2(kSugarsId)->LabelDisplayOrder - 1.0f;
    auto labelNuts = std::make_shared<NutList>();
    for (const int32_t id : {energy, 3, 4, 8, carbohydrate, kSugarsId, 18})
        labelNuts->Add(id);
    m_labelNuts = std::move(labelNuts);
}

void Nutrients::SyncDatabaseNutrients(MyRecordset& rs)
{
    DebugMod::Proc trace(3103006);
    QHash<int32_t, bool> present;
    while (!rs.IsEOF()) {
        const int32_t id = Lng(rs, QStringLiteral("id"), -1);
        if (present.contains(id))
            throw KvError(457, QStringLiteral("Nutrients"),
                          QStringLiteral("The database's Nutrients table holds id %1 more than once.").arg(id));
        // A row for an id these definitions do not know stays as it is: it
        // may come from newer definitions, and its settings are the
        // database's own.
        present.insert(id, exists2(id));
        if (exists2(id) && RowDiffers(rs, *Item2(id))) {
            rs.Edit();
            WriteNutrientRow(rs, *Item2(id), false);
            rs.Update();
        }
        rs.MoveNext();
    }
    DebugMod::MarkLine(1);
    for (const NutrientRef& n : m_nutsInOrder) {
        if (!n->CanBeEnabled || present.value(n->ID, false))
            continue;
        rs.AddNew();
        WriteNutrientRow(rs, *n, true);
        rs.Update();
    }
}

bool Nutrients::RowDiffers(MyRecordset& rs, const nutrient& n) const
{
    WER::Assert(Int(rs, QStringLiteral("id"), -1) == n.ID, QStringLiteral("NU878372"));
    auto differsText = [&](const QString& column, const QString& value) {
        return Str(rs, column).compare(value, Qt::CaseInsensitive) != 0;
    };
    auto differsFlag = [&](const QString& column, bool value) { return BoolOr(rs, column, false) != value; };
    if (differsText(QStringLiteral("Name"), n.name) || differsText(QStringLiteral("Units"), n.units))
        return true;
    // A short name cut to the column's size still matches.
    if (!GlobalX::Contains(n.ShortName, Str(rs, QStringLiteral("ShortName"))))
        return true;
    if (Sng(rs, QStringLiteral("DisplayOrder"), 0.0f) != n.DisplayOrder)
        return true;
    if (differsFlag(QStringLiteral("CanBeEnabled"), n.CanBeEnabled) || differsFlag(QStringLiteral("IsRDI"), n.IsRDI) ||
        differsFlag(QStringLiteral("IsEnergy"), n.isenergy) || differsFlag(QStringLiteral("CanSetAsGoal"), n.CanSetAsGoal) ||
        differsFlag(QStringLiteral("IsEnergyRatio"), n.IsEnergyRatio) ||
        differsFlag(QStringLiteral("IsPMSFatRatio"), n.IsPMSFatRatio))
        return true;
    if (Str(rs, QStringLiteral("AltDisplayName")) != n.AltDisplayName)
        return true;
    return HasField(rs, QStringLiteral("DecimalPlaces")) && Int(rs, QStringLiteral("DecimalPlaces"), 0) != n.DecimalPlaces;
}

void Nutrients::WriteNutrientRow(MyRecordset& rs, const nutrient& n, bool isNew) const
{
    if (!isNew)
        WER::Assert(Int(rs, QStringLiteral("id"), -1) == n.ID, QStringLiteral("NU878372"));
    SetValue(rs, QStringLiteral("Id"), n.ID);
    SetStr(rs, QStringLiteral("Name"), n.name);
    SetStr(rs, QStringLiteral("ShortName"), n.ShortName);
    SetStr(rs, QStringLiteral("Units"), n.units);
    SetValue(rs, QStringLiteral("DisplayOrder"), n.DisplayOrder);
    SetBool(rs, QStringLiteral("CanBeEnabled"), n.CanBeEnabled);
    SetBool(rs, QStringLiteral("IsRDI"), n.IsRDI);
    SetBool(rs, QStringLiteral("IsEnergy"), n.isenergy);
    SetBool(rs, QStringLiteral("CanSetAsGoal"), n.CanSetAsGoal);
    SetValue(rs, QStringLiteral("INFOODSTagName"), QVariant());
    SetBool(rs, QStringLiteral("IsEnergyRatio"), n.IsEnergyRatio);
    SetBool(rs, QStringLiteral("IsPMSFatRatio"), n.IsPMSFatRatio);
    SetStr(rs, QStringLiteral("AltDisplayName"), n.AltDisplayName);
    if (HasField(rs, QStringLiteral("DecimalPlaces")))
        SetValue(rs, QStringLiteral("DecimalPlaces"), n.DecimalPlaces);
}
