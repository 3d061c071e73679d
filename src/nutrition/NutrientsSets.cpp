// The sets, flags and write-back of a loaded (and overlaid) catalogue.

#include "nutrition/Nutrients.h"

#include "core/DebugMod.h"
#include "core/KvError.h"
#include "core/Switches.h"
#include "core/WER.h"
#include "db/MyRecordset.h"
#include "nutrition/FoodDatabase.h"
#include "nutrition/NutrientDefinitions.h"
#include "nutrition/RecordReads.h"

#include <QHash>

#include <exception>

namespace {

using namespace RecordReads;

// Ids in the order a labelling database is recommended to enable them after
// the mandatory nutrients, the allergens and the sugar alcohols.
constexpr int32_t kLabellingBasics[] = {0, 7, 26, 28};
constexpr int32_t kLabellingOthers[] = {115, 120, 135, 152, 119, 190, 191, 192, 150, 9, 10, 107};
constexpr int32_t kSugarAlcohols[] = {122, 123, 124, 125, 126, 127, 128, 129, 250};

void AddOnce(NutList& list, int32_t id)
{
    if (!list.Exists(id))
        list.Add(id);
}

}  // namespace

template <typename Pick>
NutList Nutrients::Collect(Pick pick) const
{
    NutList list;
    for (const NutrientRef& n : m_nutsInOrder) {
        if (pick(*n))
            list.Add(n->ID);
    }
    return list;
}

int16_t Nutrients::Count() const
{
    const auto count = static_cast<int16_t>(m_nutsInOrder.size());
    if (!DevEnvSwitch())
        return count;
    WER::Assert(m_nutDict.Count() == count, QStringLiteral("NU98998"));
    return static_cast<int16_t>(m_nutDict.Count());
}

bool Nutrients::isenablednutrient(int32_t id) const
{
    if (id < 0)
        return false;
    if (id >= kStoredIdCount)
        throw KvError(ErrNo::SubscriptOutOfRange, QStringLiteral("Nutrients"),
                      QStringLiteral("Nutrient id %1 is not a stored id (0 to 299).").arg(id));
    return m_enabledFlags[static_cast<size_t>(id)];
}

NutList Nutrients::MandatoryNutrients() const
{
    DebugMod::Proc trace(3111001);
    return Collect([](const nutrient& n) { return n.IsMandatoryNutrient && n.CanBeEnabled; });
}

NutList Nutrients::Allergens() const
{
    DebugMod::Proc trace(3111002);
    return Collect([](const nutrient& n) { return n.isallergen && n.CanBeEnabled; });
}

NutList Nutrients::SugarAlcohols() const
{
    DebugMod::Proc trace(3111003);
    NutList list;
    for (const int32_t id : kSugarAlcohols)
        list.Add(id);
    return list;
}

NutList Nutrients::RecommendedForLabelling() const
{
    DebugMod::Proc trace(3111004);
    NutList list = MandatoryNutrients();
    list.ORMerge(Allergens());
    for (const int32_t id : kLabellingBasics)
        AddOnce(list, id);
    list.ORMerge(SugarAlcohols());
    for (const int32_t id : kLabellingOthers)
        AddOnce(list, id);
    return list;
}

NutrientRef Nutrients::NutrienFromUSDANutrientNumber(int16_t USDANumber) const
{
    DebugMod::Proc trace(3111005);
    const QString key = QString::number(USDANumber);
    return m_byUSDANumber.Exists(key) ? m_byUSDANumber.Item(key) : nullptr;
}

NutrientRef Nutrients::NutrienFromNuttabID(const QString& NuttabID) const
{
    DebugMod::Proc trace(3111006);
    return m_byNuttabID.Exists(NuttabID) ? m_byNuttabID.Item(NuttabID) : nullptr;
}

bool Nutrients::IsEnabledForGroup(const QString& g) const
{
    DebugMod::Proc trace(3111007);
    if (!m_enabledGroups) {
        m_enabledGroups.emplace();
        for (const NutrientRef& n : m_nutsInOrder) {
            if (n->IsEnabledForDB && n->IsEnabledForEdit)
                m_enabledGroups->insert(n->CategoryName);
        }
    }
    return m_enabledGroups->contains(g);
}

bool Nutrients::IsNutrientGroupEnabled(const QString& g) const
{
    DebugMod::Proc trace(3111008);
    for (const NutrientRef& n : m_nutsInOrder) {
        if (n->CategoryName.compare(g, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool Nutrients::IsEnergyRatios() const
{
    for (const NutrientRef& n : m_nutsInOrder) {
        if (n->IsEnabledForDB && n->IsEnabledForView && n->IsEnergyRatio)
            return true;
    }
    return false;
}

bool Nutrients::IsPMSRatios() const
{
    for (const NutrientRef& n : m_nutsInOrder) {
        if (n->IsEnabledForDB && n->IsEnabledForView && n->IsPMSFatRatio)
            return true;
    }
    return false;
}

void Nutrients::AssertIsSame(const Nutrients& testnuts8, const QString& msgchange, const QString& msgnew) const
{
    DebugMod::Proc trace(3111009);
    Q_UNUSED(msgchange);
    Q_UNUSED(msgnew);
    for (const NutrientRef& n : m_nutsInOrder) {
        if (!testnuts8.exists2(n->ID))
            continue;
        const NutrientRef& other = testnuts8.Item2(n->ID);
        if (!n->IsEqual(*other))
            n->AssertIsSame(*other);
    }
    // Ids only one of the two catalogues has are passed over.
}

bool Nutrients::Commit(FoodDatabase& db)
{
    DebugMod::Proc trace(3111010);
    std::vector<bool> marks;
    marks.reserve(m_nutDict.Items().size());
    for (const NutrientRef& n : m_nutDict.Items())
        marks.push_back(n->IsModified);
    const auto restoreMarks = [this, &marks] {
        for (size_t i = 0; i < marks.size(); ++i)
            m_nutDict.Items()[i]->IsModified = marks[i];
    };
    bool written = false;
    std::exception_ptr failure;
    try {
        written = db.WriteAsOneTransaction(QStringLiteral("The choice of nutrients"), [this, &db] { WriteEnableFlags(db); });
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // Refused inside the caller's transaction: the catalogue goes back
        // to what the file holds, and the caller tells the user. (The
        // reload runs outside the handler: code it calls that asks for the
        // exception in flight must not find this one.)
        restoreMarks();
        Err::Trap([this, &db] { Reload(db); });
        std::rethrow_exception(failure);
    }
    if (!written)
        restoreMarks();
    Reload(db);
    return written;
}

void Nutrients::Reload(FoodDatabase& db)
{
    DebugMod::Proc trace(3111011);
    // The marks the database stores only when it closes, and Commit's own,
    // are the running program's: the reload keeps them.
    struct Marks {
        bool summary = false;
        bool published = false;
        bool modified = false;
    };
    QHash<int32_t, Marks> kept;
    for (const NutrientRef& n : m_nutsInOrder)
        kept.insert(n->ID, {n->ShowInSummaryView, n->IsPublished, n->IsModified});
    if (!Err::Trap([this, &db] { InitFor(db); })) {
        // The table refuses to be brought into line (a disk that refuses
        // writes): its settings are laid over as it holds them.
        bool quickload = true;
        Init(NutrientDefinitions::Path(), quickload);
        m_enabledGroups.reset();
        LayOverDatabase(db);
    }
    for (const NutrientRef& n : m_nutsInOrder) {
        const auto mark = kept.constFind(n->ID);
        if (mark == kept.constEnd())
            continue;
        n->ShowInSummaryView = mark->summary && n->IsEnabledForDB;
        n->IsPublished = mark->published;
        n->IsModified = mark->modified;
    }
    if (CurrentNutrients().get() == this) {
        SetDefaultEnergyNutrientID(m_defaultEnergy ? m_defaultEnergy->ID : 0);
        SetDefaultCHONutrientID(m_defaultCHO ? m_defaultCHO->ID : 0);
    }
}

void Nutrients::WriteEnableFlags(FoodDatabase& db)
{
    for (const NutrientRef& n : m_nutsInOrder)
        n->IsModified = true;

    const auto rs = db.OpenRecordset(QStringLiteral("Nutrients"), 0);
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const QString key = QString::number(Lng(*rs, QStringLiteral("id"), -1));
        // A row the definitions do not know belongs to a newer release or to
        // the user: its settings are kept, as the overlay keeps them.
        if (!m_nutDict.Exists(key))
            continue;
        const NutrientRef& n = m_nutDict.Item(key);
        db.EditRecord(*rs);
        SetBool(*rs, QStringLiteral("IsEnabledForEdit"), n->IsEnabledForDB && n->CanBeEnabled && !n->IsCalculated);
        SetBool(*rs, QStringLiteral("IsEnabledForView"), n->IsEnabledForDB && n->CanBeEnabled);
        db.UpdateRecord(*rs);
        n->IsModified = false;
    }

    DebugMod::MarkLine(1);
    for (const NutrientRef& n : m_nutDict.Items()) {
        if (!n->IsModified || !n->IsEnabledForDB)
            continue;
        rs->AddNew();
        SetValue(*rs, QStringLiteral("id"), n->ID);
        SetStr(*rs, QStringLiteral("Name"), n->name);
        SetBool(*rs, QStringLiteral("IsEnabledForEdit"), n->IsEnabledForDB && !n->IsCalculated);
        SetBool(*rs, QStringLiteral("IsEnabledForView"), n->IsEnabledForDB);
        db.UpdateRecord(*rs);
        n->IsModified = false;
    }
    rs->CloseRS();
}
