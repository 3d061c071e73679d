#pragma once
// What the nutrient list control shows and saves, without the widgets: the
// groups for navigation, the checkable rows of the open food database's
// catalogue (a heading row before each run of one group), the text of the
// information pane, and the write-back of the checks into IsEnabledForDB.

#include "nutrition/CheckListRows.h"
#include "nutrition/NutList.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class FoodDatabase;
class Nutrients;
class nutrient;

class NutListCtlModel
{
public:
    // A nutrient row's item data is the entry's id; a heading row's is the
    // bitwise complement of its group's first id, always negative.
    using Row = CheckListRow;
    // A group of the navigation list: its name and the id of its first row.
    struct Group {
        QString text;
        int32_t itemData = 0;
    };

    static const QString kLabelNutsCaption;        // before any group is clicked
    static const QString kLabelNutsGroupCaption;   // once a group has been clicked
    static const QString kRebuiltDescription;
    static const QString kHeadingDescription;

    // ---- Settings the host makes ----------------------------------------------
    // The database whose catalogue is shown and saved; not owned: the host
    // keeps it open while the control shows it. Rebuilds from its own flags.
    void SetDatabase(FoodDatabase* db);
    FoodDatabase* Database() const { return m_database; }
    // Rebuilds from these nutrients: those outside the list are marked and,
    // unless already enabled, not shown. Null shows every nutrient unmarked.
    void SetAvailableNutrients(std::shared_ptr<NutList> an);
    const std::shared_ptr<NutList>& AvailableNutrients() const { return m_availableNutrients; }
    // Shows only what is checked now; forgets the available list.
    void SetOnlyShowSelectedNutrients(bool on);
    bool OnlyShowSelectedNutrients() const { return m_onlyShowSelected; }
    void SetLocked(bool locked) { m_locked = locked; }
    bool Locked() const { return m_locked; }
    // Kept for the host; the control itself does not use it.
    void SetRegKey(const QString& key) { m_regKey = key; }
    const QString& RegKey() const { return m_regKey; }

    // ---- Building the lists -----------------------------------------------------
    // Rebuilds both lists. The checks come from db's enabled flags, or with
    // null from the checks shown before the rebuild.
    void UpdateSettingsFrom(FoodDatabase* db);
    bool IsAvailable(const nutrient& n) const;
    const std::vector<Row>& Rows() const { return m_rows; }
    const std::vector<Group>& Groups() const { return m_groups; }

    // ---- What the user does -----------------------------------------------------
    // Sets one row's box. A heading's state runs down to the next heading,
    // or to the end of the list for the last one; returns the rows below it
    // whose box changed.
    std::vector<int> SetChecked(int row, bool checked);
    // The row to bring to the top for a group: its heading (or its first row
    // when that is the top of the list); -1 when the group has no row.
    int GroupClick(int group);
    // The group whose name is exactly the text (case counts); -1 for none.
    int FindGroup(const QString& name) const;
    // Lists the labelling entries of the group of that name too (the label
    // settings ask for "Allergens" or "Characterising Components") and
    // rebuilds, keeping the checks shown; its newly listed entries show
    // their stored choice. False when the catalogue has no such entry.
    bool RevealGroup(const QString& name);
    // Fills the information pane for a row; true when it is a nutrient row,
    // whose click counts as an edit of the choice.
    bool NutrientClick(int row);
    const QString& Description() const { return m_description; }
    const QString& LabelNutsCaption() const { return m_labelNutsCaption; }

    // Writes the checks of the listed nutrients into the catalogue's
    // IsEnabledForDB and commits them to the database; false when the
    // database refused them (the user has been told, the file is unchanged).
    bool Save();

    // ---- Texts ------------------------------------------------------------------
    static QString RowText(const nutrient& n, bool available);
    static QString HeadingText(const QString& category);
    static QString DescriptionText(const nutrient& n);
    // Statements, allergens, characterising components and the Allergens and
    // Extended Info groups: labelling entries that the list keeps out of
    // sight unless only the selected nutrients are shown.
    static bool IsLabellingEntry(const nutrient& n);

private:
    std::shared_ptr<Nutrients> Catalogue() const;
    bool IsShown(const nutrient& n, bool selected) const;
    bool IsRevealed(const nutrient& n) const;

    FoodDatabase* m_database = nullptr;
    bool m_locked = false;
    QString m_regKey;
    std::shared_ptr<NutList> m_availableNutrients;
    QString m_revealedGroup;
    bool m_onlyShowSelected = false;

    std::vector<Row> m_rows;
    std::vector<Group> m_groups;
    QString m_description;
    QString m_labelNutsCaption = kLabelNutsCaption;
};
