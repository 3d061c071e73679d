#pragma once
// The Measures pane of a document: the household measures of a food or
// recipe (name, weight in grams, description), its density as a volume and
// what it weighs, the liquid flag, the default measure and the edible
// portion.
//
// A measure turns "1 cup" into grams in every recipe that uses the food, so
// the pane guards the measures other documents rely on: in a published
// document a named measure may be neither renamed nor deleted, a hidden
// measure ("_" in front of its stored name) is never deleted from the grid,
// and no row reaches the document twice under one name. The density and the
// liquid flag are written through to the document at once, so the window's
// analysis follows them; everything else reaches the document through
// Update.
//
// The measures value: element 0 the format mark 1, then names, weights
// (-32 unknown) and descriptions as three arrays from index 1 (element 0 of
// each carries no measure).
//
// Definitions: MeasuresDefinitionGrid.cpp (controls, value, loading,
// storing, write-through, layout), MeasuresDefinitionGridEditing.cpp (cell
// editing, keys, warnings and notes, copying and dropping, stress test).

#include "controls/BoundPane.h"
#include "controls/CellEditController.h"
#include "platform/UserControl.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <memory>

class DBClass;
class DocumentControl;
class GridModel;
class GridView;
class InfoBox;
class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMimeData;
class QPushButton;
struct KeyArgs;
struct MouseArgs;

class MeasuresDefinitionGrid : public UserControl, public BoundPane
{
    Q_OBJECT
public:
    explicit MeasuresDefinitionGrid(QWidget* parent = nullptr);
    ~MeasuresDefinitionGrid() override;

    struct Controls {
        GridView* Grid = nullptr;
        // The cell editor laid over the current cell.
        QLineEdit* CellEditor = nullptr;
        QWidget* BottomPane = nullptr;
        QLineEdit* VolML = nullptr;
        QLineEdit* VolG = nullptr;
        QCheckBox* IsLiquid = nullptr;
        QWidget* Advanced = nullptr;
        QLineEdit* DefaultMeasure = nullptr;
        QLineEdit* EdiblePortion = nullptr;
        QPushButton* CopyFromCmd = nullptr;
        ::InfoBox* InfoBox = nullptr;
        QMenu* CopyFromMenu = nullptr;
        QAction* CopyFromBasedOnDocumentCmd = nullptr;
        QAction* CopyFromFoodOrRecipeCmd = nullptr;
        QMenu* DragDropMenu = nullptr;
        QAction* CopyCmd = nullptr;
        QAction* CancelCmd = nullptr;
    };
    const Controls& ui() const { return mUi; }
    GridModel& Grid() const;

    // Grid columns.
    static constexpr int32_t kCheckCol = 0;
    static constexpr int32_t kNameCol = 1;
    static constexpr int32_t kWeightCol = 2;
    static constexpr int32_t kDescriptionCol = 3;
    // Names of hidden measures begin with this.
    static constexpr char16_t kHiddenMark = u'_';
    // Hidden measures show at most this many characters of their name.
    static constexpr int32_t kMaxNameChars = 100;
    // Colours of the info label and of the text of hidden rows.
    static int32_t WarningColour();
    static int32_t NoteColour();
    static int32_t HiddenRowColour();
    // Tags of the fatal paths.
    static constexpr const char* kRefreshTag = "MSF8273827";
    static constexpr const char* kLockTag = "MDG787832737";

    // ---- The bound pane ----
    QString DataSource() const override { return mDataSource; }
    void SetDataSource(const QString& name);
    // Stores the six document values (toDocument) or loads them; the pane is
    // clean after either.
    void Update(QObject* host, bool toDocument, bool force) override;
    bool Dirty() override { return mDirty; }
    bool Dirty2() const { return mDirty; }
    void SetDirty(bool dirty) { mDirty = dirty; }
    // Not supported: a fatal error.
    void Refresh();

    // The measures value built from the grid, and loading one, hidden
    // measures included. Null loads as an empty grid.
    QVariant value() const;
    void Setvalue(const QVariant& measures);
    // Empties every cell, writes the headers and puts the cursor on row 1,
    // column 1.
    void Clear();

    // ---- Rows ----
    // Whether column 0 of the row holds a check box, and whether it is ticked.
    bool HasCheckBox(int32_t row) const;
    bool IsChecked(int32_t row) const;
    // Ticks or unticks the row's check box, as a click on it does: an edit of
    // column 0.
    void SetChecked(int32_t row, bool checked);
    // An unticked check box: the measure is hidden.
    bool IsHiddenRow(int32_t row) const;
    bool IsRowLocked(int32_t row) const;
    // The info label's text and colour.
    QString InfoText() const;
    int32_t InfoColour() const { return mInfoColour; }

    // ---- Editing as the user does it ----
    // Opens the editor on the current cell with the text, unless the rename
    // guard refuses it; commits the edit, false when a name another measure
    // has is refused (the cell keeps its text).
    void EditCurrentCell(const QString& initialText);
    bool CommitEdit();
    bool IsEditing() const;

    // ---- Copying ----
    void CopyFromCmd_Click();
    void CopyFromBasedOnDocumentCmd_Click();
    void CopyFromFoodOrRecipeCmd_Click();
    // The measures and food settings of the food (a data-source food key or
    // a document id) replace the pane's.
    void CopyMeasuresFrom(const QString& foodKey);
    // The drag over the grid is accepted (copy) for one document of this
    // program; the drop copies from it, after a right-button drag only when
    // "Copy" is chosen in the drop menu.
    Qt::DropAction Grid_OLEDragOver(const QMimeData* data, Qt::MouseButtons buttons, Qt::DropActions offered);
    void Grid_OLEDragDrop(const QMimeData* data, const QPoint& at);

    void ArrangePane();
    // The stress test: types random measures and settings.
    Q_INVOKABLE void TestModify();
    Q_INVOKABLE void DisableUI() override;

protected:
    void UserControl_Resize() override;
    void UserControl_AmbientChanged(const QString& propertyName) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // ---- controls and partners (MeasuresDefinitionGrid.cpp) ----
    void BuildBottomPane();
    void ConnectBoxes();
    DocumentControl* Host();
    std::shared_ptr<::DBClass> Database();
    void SetColumnHeaders();
    void ApplyFont();

    // ---- loading and storing ----
    void LoadMeasures(const QVariant& measures, bool includeHidden);
    void PutMeasure(int32_t row, const QString& name, bool shown, const QVariant& weight, const QVariant& description);
    int32_t LastUsedRow() const;
    // The row's name as the document stores it: "_" in front of a hidden one.
    QString StoredName(int32_t row) const;
    void SetCheckBox(int32_t row, int state);
    void RemoveCheckBoxes();
    void ColourRow(int32_t row);
    void SetRowLock(int32_t row);
    void SetLockFlags();
    void RefreshWindow();
    void WriteThrough(const QString& name, const QVariant& value);

    // ---- editing (MeasuresDefinitionGridEditing.cpp) ----
    void ConnectGrid();
    void Grid_KeyDown(KeyArgs& key);
    void Grid_KeyPress(int16_t& keyAscii);
    void Grid_MouseDown(const MouseArgs& mouse);
    void CellEditor_KeyPress(int16_t& keyAscii);
    // Writes the entry into its cell, unless it names a measure the document
    // has already (mEntryRefused then).
    void StoreCellEntry(int32_t row, int32_t col, const QString& text);
    bool RefuseTakenName(int32_t row, const QString& typed);
    void AfterEdit(int32_t row, int32_t col);
    void FollowDensity(int32_t row, const QString& before);
    // The weights Delete cleared, by row, until a new one is typed there.
    QHash<int32_t, QString> mClearedWeights;
    bool IsVolumeMeasure(int32_t row);
    void MoveOnAfterEnter();
    void DeleteCells();
    bool IsCurrentRowLocked() const;
    void ShowRowInfo(int32_t row);
    void ShowInfoWarning(const QString& text);
    void ShowInfoNote(const QString& text);
    void ShowInfo(const QString& text, int32_t colour);
    bool IsVolumeReferenceMeasure(const QString& name);
    bool IsWeightReferenceMeasure(const QString& name);
    bool IsReferenceMeasure(const QString& name, bool volume);
    void ChooseFoodToCopyFrom();
    void FilterValueKey(const QString& textSoFar, int16_t& keyAscii);

    Controls mUi;
    QPointer<DocumentControl> mHost;
    QString mDataSource;
    bool mDirty = false;
    bool mLoading = false;
    int32_t mInfoColour = 0;
    // The cell editor's life: opening, keys, commit, moving on.
    CellEditController* mEditor = nullptr;
    // The last entry committed named a measure the document has already.
    bool mEntryRefused = false;
    // The warning of the last edit and its row: the info line shows it while
    // the cursor is on that row.
    int32_t mNoticeRow = -1;
    QString mNotice;
    // The drop menu's answer, and whether the drag is made with the right
    // button.
    bool mDropChoice = false;
    bool mRightButton = false;
};
