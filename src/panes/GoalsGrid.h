#pragma once
// The nutrient goals pane of a document: one row per nutrient that can carry
// a goal, with its name and unit, the person's reference values (EAR, AI,
// RDI, UL, the SDT bounds) and the document's minimum and maximum goal,
// which the user types into the grid through an editor laid over the cell.
//
// The goals are the open document's (OpenDocument), which the pane shows
// and changes: two sets (minimum and maximum, by nutrient id); a nutrient
// without an entry has no goal and reads -32; without a document there are
// none. An entry may hold any
// number, negative ones included (clearing a cell stores -32); only entries
// of 0 or more are written to the document value "Goals" and survive a
// store and a load. The pane finds its document host by DataSource and the
// person details pane by RDISource among its window's controls, afresh at
// every use.
//
// "Goals" as written: element 0 the layout 2, 1 the nutrient ids, 2 the
// minimum goals, 3 the maximum goals (-32 where a nutrient has only the
// other goal), each array from index 1 (element 0 carries no goal), and 4
// empty. The older layout 1 (ids and values of the minimum goals, then of
// the maximum goals, negative values kept) is read as well.
//
// Definitions: GoalsGrid.cpp (layout, fill, reference columns, store and
// load), GoalsGridEditing.cpp (the editor, its keys and the commit).

#include "controls/BoundPane.h"
#include "controls/CellEditController.h"
#include "grid/window/Summaries2Sources.h"
#include "platform/UserControl.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <memory>
#include <vector>

class DBClass;
class DocumentControl;
class GridView;
class GridModel;
class Nutrients;
class OpenDocument;
class PersonInfo;
class QLineEdit;
struct KeyArgs;
struct MouseArgs;

class GoalsGrid : public UserControl, public BoundPane, public GoalsSource
{
    Q_OBJECT
public:
    explicit GoalsGrid(QWidget* parent = nullptr);
    ~GoalsGrid() override;

    struct Controls {
        GridView* NutrientsList = nullptr;
        QLineEdit* GoalGridEditCtrl = nullptr;
    };
    const Controls& ui() const { return mUi; }

    // Grid columns.
    static constexpr int32_t kNameCol = 1;
    static constexpr int32_t kEARCol = 2;
    static constexpr int32_t kSDTMaxCol = 7;
    static constexpr int32_t kMinGoalCol = 8;
    static constexpr int32_t kMaxGoalCol = 9;
    static constexpr int32_t kEnergyCol = 10;
    static constexpr int32_t kColCount = 11;
    // The per-database settings section of the column widths.
    static constexpr const char* kWidthsSection = "NGrid";

    // Dirty commits an open editor first; Dirty2 leaves it open.
    bool Dirty() override;
    bool Dirty2() const { return mDirty; }
    void SetDirty(bool dirty) { mDirty = dirty; }

    // The goal of a nutrient; -32 when the set has no entry for it.
    float MinGoal(int32_t nutid) override;
    float MaxGoal(int32_t nutid) override;
    // Adds or replaces the entry, whatever the value, and marks the pane
    // changed; the grid is not redrawn.
    void SetMinGoal(int32_t nutid, float goal);
    void SetMaxGoal(int32_t nutid, float goal);
    // Entries of each set, negative ones included.
    int16_t MinGoalCount() const;
    int16_t MaxGoalCount() const;
    // Empties both sets and marks the pane changed; the cells keep their
    // text until the next fill.
    void Clear();
    // Refills the reference columns from the person details pane.
    void Refresh2();

    QString DataSource() const override { return mDataSource; }
    void SetDataSource(const QString& name);
    QString RDISource() const { return mRDISource; }
    void SetRDISource(const QString& name) { mRDISource = name; }
    // toDocument: commits an open editor and writes "Goals"; otherwise
    // loads "Goals" and fills the rows. Either way the pane is clean after.
    void Update(QObject* host, bool toDocument, bool force) override;

    // The value "Goals" of the current sets, and loading one into them.
    // Without a nutrient catalogue the goals are written in id order.
    QVariant BuildGoalsValue() const;
    void LoadGoalsValue(const QVariant& value);
    void LayoutGoalsGrid();
    void FillGoalsGrid();

    // Opens the editor on the current cell with the text, in the goal
    // columns only, the whole text selected or the caret after it; commits
    // and hides it. A commit of a text that is no number, or of a number
    // below 0, takes nothing: the cell and its goal stay as they were, and a
    // note beside the cell says why until the editor opens again.
    void OpenGoalEditor(const QString& initialText, bool selectAll = false);
    void CommitGoalEdit();
    bool IsEditing() const;

    // The texts of the cells: a goal (empty below 0; a committed goal and a
    // loaded one read the same, without grouping), a reference value (one
    // blank for unknown) and the energy requirements of an energy row.
    static QString GoalText(float goal);
    static QString ReferenceText(float value);
    static QString EnergyText(float eerm, float deer, const QString& units);

Q_SIGNALS:
    // A goal cell was committed.
    void Change();

protected:
    void UserControl_Resize() override;
    void UserControl_AmbientChanged(const QString& propertyName) override;

private:
    GridModel& Grid() const;
    DocumentControl* Host() const;
    std::shared_ptr<::DBClass> Database() const;
    std::shared_ptr<::Nutrients> Catalogue() const;
    PersonInfo* Person() const;
    // The nutrients that have rows: those that can carry a goal and those
    // the person's reference values compare, in the catalogue's order; and
    // the ones the grid shows now.
    std::vector<int32_t> GoalNutrientIds() const;
    std::vector<int32_t> ShownNutrientIds() const;
    // Fills the rows and their goals, leaving the changed mark alone.
    void FillGoalRows();
    void ShadeReferenceColumns();
    void FitCols(int32_t col1, int32_t col2, int32_t extra);
    void ApplyLook();

    // ---- editing ----
    void ConnectEditing();
    void NutrientsList_KeyDown(KeyArgs& key);
    void NutrientsList_KeyPress(int16_t& keyAscii);
    void NutrientsList_MouseDown(const MouseArgs& mouse);
    // Stores a goal typed into the cell; false when it is not taken, the box
    // held open as typed with a note beside it that says why.
    bool StoreGoalEntry(int32_t row, int32_t col, const QString& text);
    // The cursor's move after the box's key committed the entry.
    void MoveOnAfterEntry(CellEditController::Key key);
    // The grid takes the focus, which commits an open editor.
    void FocusGrid();

    Controls mUi;
    // The open document of the host, which holds the goals; null without one.
    OpenDocument* HeldBy() const;
    QString mDataSource;
    // The host found last, kept while it lives under the same container by
    // that name: a report reads a goal of every nutrient it shows, and each
    // look-up walks every control of the window.
    mutable QPointer<DocumentControl> mHost;
    QString mRDISource;
    bool mDirty = false;
    // The goal box's life: opening, keys, commit, moving on.
    CellEditController* mEditor = nullptr;
    int32_t mPressedRow = 0;
    int32_t mPressedCol = 0;
};
