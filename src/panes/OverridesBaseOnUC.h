#pragma once
// One base-on row of the overrides pane: for one nutrient group of the open
// document it shows and edits how the group's values are obtained when the
// document is analysed: as usual, all 0, all unknown, or taken from another
// food or recipe. The row is a caption, a drop-down list of choices and a
// "..." button that opens the food picker; a food dragged onto the list is
// taken as the group's food too.
//
// The row writes the group's calculation code and food key straight into
// the document (its CalcMethod2 and MappedToID2) at the moment the user
// chooses, marks the document host changed and raises Changed, on which the
// overrides pane has the window's food-items grids recalculate. Loading never
// raises Changed.

#include "platform/UserControl.h"

#include <QPointer>
#include <QString>

#include <cstdint>

class DBCC;
class DocumentControl;
class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QMimeData;
class QPushButton;

class OverridesBaseOnUC : public UserControl
{
    Q_OBJECT
public:
    // The calculation-method list is as wide as its text with room beside it
    // for the drop-down arrow, and never narrower than the minimum, in twips.
    static constexpr double kListTextMargin = 700.0;
    static constexpr double kMinListWidth = 5000.0;
    // Nutrient groups; 1 stands for the whole analysis.
    static constexpr int32_t kAnalyses = 1;
    static constexpr int32_t kGlycemicIndex = 2;
    static constexpr int32_t kAminoAcids = 4;
    static constexpr int32_t kCarotenoids = 8;
    static constexpr int32_t kFlavonoids = 16;
    static constexpr int32_t kFattyAcids = 32;
    // Calculation codes: as usual, from the chosen food, all 0, all unknown.
    static constexpr int32_t kAsUsual = 0;
    static constexpr int32_t kOtherItem = 1;
    static constexpr int32_t kZero = 2;
    static constexpr int32_t kUnknown = 3;
    // The data value of the list entry that names the chosen food.
    static constexpr int32_t kChosenFood = 99;
    // Where the list starts, in twips from the row's left edge.
    static constexpr double kListLeft = 2200.0;
    // The module name of the control's error reports.
    static const QString kModule;

    explicit OverridesBaseOnUC(QWidget* parent = nullptr);

    // Keeps the host and the group and shows the group's stored choice. A
    // group row writes the code it shows back into the document and marks
    // the host changed, without raising Changed.
    void Init(DocumentControl* host, int32_t groupCode);
    int32_t GroupCode() const { return mGroupCode; }
    // "Glycemic Index" and the like; "?" for a code that is no group.
    static QString GroupName(int32_t groupCode);
    // Whether the group has an entry enabled for the document's database
    // and for editing; False without a host, database or catalogue.
    bool IsDefinedForDoc() const;

    // The row's font; a font written is copied into the row's own and given
    // to every control it holds.
    QFont Font() const { return font(); }
    void SetFont(const QFont& font);

    // ---- Handlers (run through the handler guard) ----------------------------------
    // A change of the list's selection, by the user or by code.
    void CalcMethods_Click();
    // The "..." button: the food picker, its choice becoming the group's food.
    void BrowseFoodsCmd_Click();
    // The effect a drag over the list may have: a copy when the data carries
    // exactly one food, none otherwise. Records whether the right button is down.
    Qt::DropAction calcmethods_OLEDragOver(const QMimeData* data, Qt::MouseButtons buttons,
                                           Qt::DropActions offered);
    // A drop on the list; a right-button drop asks through the drop menu.
    void calcmethods_OLEDragDrop(const QMimeData* data, const QPoint& at);
    void CopyCmd_Click();
    void CancelCmd_Click();

    QLabel* Label() const { return mLabel; }
    QComboBox* CalcMethods() const { return mCalcMethods; }
    QPushButton* BrowseFoodsCmd() const { return mBrowseFoodsCmd; }
    QMenu* DragDropMenu() const { return mDragDropMenu; }
    // Whether the last drop was taken; False from the moment the drop menu shows.
    bool CopyConfirmed() const { return mCopyConfirmed; }

Q_SIGNALS:
    void Changed();

protected:
    void UserControl_Resize() override;
    void UserControl_AmbientChanged(const QString& propertyName) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The document host's database control; null without one.
    DBCC* Database() const;
    // The group's stored code and food key; the whole analysis reads its own
    // pair, which the document offers only under those names.
    int32_t StoredMethod() const;
    QString StoredFoodKey() const;
    void FillChoices(int32_t method, const QString& foodKey);
    void ShowChoice(int32_t method, const QString& foodKey);
    // The text of the chosen-food entry.
    QString ChosenFoodText(const QString& foodKey) const;
    // The food becomes the group's chosen food, shown and stored.
    void TakeFood(const QString& foodKey);
    QString PickFood(const QString& filterText, const QString& caption);
    void SelectEntry(int32_t index);
    int32_t SelectedData() const;
    bool IsCategoryInUse(const QString& category) const;
    void ArrangeControls();

    QLabel* mLabel;
    QComboBox* mCalcMethods;
    QPushButton* mBrowseFoodsCmd;
    QMenu* mDragDropMenu;
    QAction* mCopyCmd;
    QAction* mCancelCmd;

    QPointer<DocumentControl> mHost;
    int32_t mGroupCode = 0;
    bool mLoading = false;
    bool mRightButton = false;
    bool mCopyConfirmed = false;
};
