/*
 * Turns the open database's nutrient catalogue into group headings and checkable rows, and the
 * checks back into the catalogue's flags. The setters here and RevealGroup store their setting
 * first and then run UpdateSettingsFrom, which rebuilds m_rows and m_groups from scratch. Between
 * rebuilds m_rows alone holds the user's unsaved checks; this class writes the flags only in Save.
 * A database has to be set first: without a catalogue the lists stay empty and Save throws.
 */
#include "nutrition/NutListCtlModel.h"

#include "core/DebugMod.h"
#include "core/KvError.h"
#include "nutrition/FoodDatabase.h"
#include "nutrition/Nutrients.h"

#include <QHash>
#include <QSet>

namespace {

const QString kSource = QStringLiteral("NutListCtl");
// Groups whose entries serve labelling only.
constexpr int32_t kAllergensGroup = 25;
constexpr int32_t kExtendedInfoGroup = 31;

}  // namespace

const QString NutListCtlModel::kLabelNutsCaption = QStringLiteral("Nutrients/Components:  ");
const QString NutListCtlModel::kLabelNutsGroupCaption = QStringLiteral("Nutrients & Components");
const QString NutListCtlModel::kRebuiltDescription = QStringLiteral("Click a nutrient for more information.");
const QString NutListCtlModel::kHeadingDescription = QStringLiteral("Click on a nutrient for more information.");

// With null the rebuild finds no catalogue and leaves both lists empty. The pointer is stored
// first because the rebuild reads the catalogue through it.
void NutListCtlModel::SetDatabase(FoodDatabase* db)
{
    DebugMod::Proc trace(3123101);
    m_database = db;
    UpdateSettingsFrom(db);
}

void NutListCtlModel::SetAvailableNutrients(std::shared_ptr<NutList> an)
{
    DebugMod::Proc trace(3123102);
    m_availableNutrients = std::move(an);
    m_onlyShowSelected = false;
    UpdateSettingsFrom(nullptr);
}

void NutListCtlModel::SetOnlyShowSelectedNutrients(bool on)
{
    DebugMod::Proc trace(3123103);
    // Dropped whether the mode is switched on or off, so the rows after either rebuild carry no
    // "*".
    m_availableNutrients.reset();
    m_onlyShowSelected = on;
    UpdateSettingsFrom(nullptr);
}

std::shared_ptr<Nutrients> NutListCtlModel::Catalogue() const
{
    return m_database ? m_database->Nutrients() : nullptr;
}

bool NutListCtlModel::IsAvailable(const nutrient& n) const
{
    return !m_availableNutrients || m_availableNutrients->Exists(n.ID);
}

bool NutListCtlModel::IsLabellingEntry(const nutrient& n)
{
    return n.IsWarningOrAdvisory || n.isallergen || n.IsCharacterisingComponent || n.CategoryID == kAllergensGroup ||
           n.CategoryID == kExtendedInfoGroup;
}

bool NutListCtlModel::IsShown(const nutrient& n, bool selected) const
{
    if (m_onlyShowSelected)
        return n.CanBeEnabled && selected;
    // An entry outside the available list stays visible while checked; once cleared, it drops out
    // at the next rebuild that keeps the shown checks. A labelling entry needs its group revealed
    // even when it is checked.
    return n.CanBeEnabled && (IsAvailable(n) || selected) && (!IsLabellingEntry(n) || IsRevealed(n));
}

bool NutListCtlModel::IsRevealed(const nutrient& n) const
{
    // Without the empty test, entries with an empty category name would count as revealed before
    // any group has been asked for.
    return !m_revealedGroup.isEmpty() && n.CategoryName == m_revealedGroup;
}

bool NutListCtlModel::RevealGroup(const QString& name)
{
    DebugMod::Proc trace(3123109);
    const std::shared_ptr<Nutrients> catalogue = Catalogue();
    if (!catalogue || name.isEmpty())
        return false;
    bool found = false;
    for (int16_t i = 0; i < catalogue->Count() && !found; ++i)
        found = catalogue->items(i)->CategoryName == name;
    if (!found)
        return false;
    // One name is held at a time, so revealing another group hides the labelling entries of the
    // previous one. An unknown name returns earlier and leaves the current one in place.
    m_revealedGroup = name;
    UpdateSettingsFrom(nullptr);
    return true;
}

void NutListCtlModel::UpdateSettingsFrom(FoodDatabase* db)
{
    DebugMod::Proc trace(3123104);
    const std::shared_ptr<Nutrients> catalogue = Catalogue();
    const std::shared_ptr<Nutrients> source = db ? db->Nutrients() : nullptr;
    m_groups.clear();

    // The checks must be collected before m_rows is cleared, since they exist nowhere else. The
    // second set tells a row that was listed but unchecked from an entry that was not listed at
    // all.
    QSet<int32_t> checkedBefore;
    QSet<int32_t> listedBefore;
    if (!source) {
        for (const Row& row : m_rows) {
            if (row.IsHeading())
                continue;
            listedBefore.insert(row.itemData);
            if (row.checked)
                checkedBefore.insert(row.itemData);
        }
    }
    m_rows.clear();
    if (!catalogue)
        return;

    DebugMod::MarkLine(1);
    // A first entry with an empty category name would equal this start value, so the loop also
    // tests for empty m_rows to give it a heading.
    QString lastCategory;
    const int16_t count = catalogue->Count();
    for (int16_t i = 0; i < count; ++i) {
        const NutrientRef& n = catalogue->items(i);
        // A revealed entry that was not listed shows what is stored for it.
        const bool selected = source                                                     ? source->Item2(n->ID)->IsEnabledForDB
                              : IsRevealed(*n) && !listedBefore.contains(n->ID) ? n->IsEnabledForDB
                                                                                : checkedBefore.contains(n->ID);
        if (!IsShown(*n, selected))
            continue;
        // A group that comes back later in catalogue order gets a second
        // heading and a second entry in the group list.
        if (m_rows.empty() || n->CategoryName != lastCategory) {
            lastCategory = n->CategoryName;
            // The complement keeps headings apart from nutrients: a group whose first id is 5 gets
            // a heading with -6, while its m_groups entry holds 5.
            m_rows.push_back(Row{HeadingText(n->CategoryName), ~n->ID, false});
            m_groups.push_back(Group{n->CategoryName, n->ID});
        }
        m_rows.push_back(Row{RowText(*n, IsAvailable(*n)), n->ID, selected});
    }

    DebugMod::MarkLine(2);
    if (!m_groups.empty())
        GroupClick(0);
    m_description = kRebuiltDescription;
}

// Changes m_rows only; the catalogue keeps its flags until Save.
std::vector<int> NutListCtlModel::SetChecked(int row, bool checked)
{
    DebugMod::Proc trace(3123105);
    return CheckListRows::SetChecked(m_rows, row, checked, kSource);
}

int NutListCtlModel::GroupClick(int group)
{
    DebugMod::Proc trace(3123106);
    if (group < 0 || group >= static_cast<int>(m_groups.size()))
        return -1;
    m_labelNutsCaption = kLabelNutsGroupCaption;
    const int32_t firstId = m_groups[static_cast<size_t>(group)].itemData;
    // The group stores its first nutrient's id, and the heading sits one row above that nutrient.
    // With item data -6, 5, 7, -10, 9 the second group holds 9, found at index 4, so the result is
    // 3.
    for (size_t i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].itemData == firstId)
            return i == 0 ? 0 : static_cast<int>(i) - 1;
    }
    return -1;
}

// When a group occurs twice in the list, the first occurrence is returned.
int NutListCtlModel::FindGroup(const QString& name) const
{
    for (size_t i = 0; i < m_groups.size(); ++i) {
        if (m_groups[i].text == name)
            return static_cast<int>(i);
    }
    return -1;
}

bool NutListCtlModel::NutrientClick(int row)
{
    DebugMod::Proc trace(3123107);
    if (row < 0 || row >= static_cast<int>(m_rows.size()))
        return false;
    const Row& clicked = m_rows[static_cast<size_t>(row)];
    if (clicked.IsHeading()) {
        m_description = kHeadingDescription;
        return false;
    }
    const std::shared_ptr<Nutrients> catalogue = Catalogue();
    if (catalogue)
        m_description = DescriptionText(*catalogue->Item(QString::number(clicked.itemData)));
    return true;
}

bool NutListCtlModel::Save()
{
    DebugMod::Proc trace(3123108);
    const std::shared_ptr<Nutrients> catalogue = Catalogue();
    if (!catalogue)
        throw KvError(ErrNo::ObjectNotSet, kSource,
                      QStringLiteral("The nutrient list has no open food database to save its choice to."));

    QHash<int32_t, bool> listed;
    for (const Row& row : m_rows) {
        if (!row.IsHeading())
            listed.insert(row.itemData, row.checked);
    }
    // An unlisted nutrient is one the user chose not to keep, except the
    // labelling entries, which the list does not show at all: a labelling
    // database must keep its allergens and statements however its nutrients
    // are chosen here.
    const int16_t count = catalogue->Count();
    for (int16_t i = 0; i < count; ++i) {
        const NutrientRef& n = catalogue->items(i);
        // A lookup with constFind keeps "listed but cleared" apart from "not listed", which a
        // plain value() would both report as false. Only the second case spares labelling entries.
        const auto row = listed.constFind(n->ID);
        if (row != listed.constEnd())
            n->IsEnabledForDB = row.value();
        else if (!IsLabellingEntry(*n))
            n->IsEnabledForDB = false;
    }
    // The flags are already set in the catalogue when Commit runs, and its result is passed on
    // unchanged.
    DebugMod::MarkLine(1);
    return catalogue->Commit(*m_database);
}

// An entry "Iron" with units "mg" gives "Iron (mg)", or "*Iron (mg)" when it is not available;
// without units the brackets are left out.
QString NutListCtlModel::RowText(const nutrient& n, bool available)
{
    QString text = n.ORIGINALNAME;
    if (!n.units.isEmpty())
        text += QStringLiteral(" (") + n.units + QLatin1Char(')');
    return available ? text : QLatin1Char('*') + text;
}

QString NutListCtlModel::HeadingText(const QString& category)
{
    return QStringLiteral("______________ ") + category +
           QStringLiteral(" ______________________________________________");
}

QString NutListCtlModel::DescriptionText(const nutrient& n)
{
    QString text = QStringLiteral("Name: ") + n.name + QLatin1Char('\n');
    // The original and short names are each compared with the name, so an entry whose three names
    // agree shows a single name line.
    if (n.ORIGINALNAME != n.name)
        text += QStringLiteral("Original Name: ") + n.ORIGINALNAME + QLatin1Char('\n');
    if (n.ShortName != n.name)
        text += QStringLiteral("Short Name: ") + n.ShortName + QLatin1Char('\n');
    text += QLatin1Char('\n');
    if (!n.Description.isEmpty())
        text += n.Description + QStringLiteral("\n\n");
    if (!n.InFoodsId.isEmpty())
        text += QStringLiteral("TagName: ") + n.InFoodsId;
    return text;
}
