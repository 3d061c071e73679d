// The controls around the overrides grid: the calculation-method row with
// its food picker and food drops, the category list, the base-on rows and
// the final-moisture row below the grid, their layout, the column widths,
// the pane's look, and the controls the pane keeps hidden.

#include "panes/Overrides.h"

#include "controls/BoundPane.h"
#include "controls/DBCC.h"
#include "controls/ListBoxEx.h"
#include "controls/OLEDragDropObject.h"
#include "controls/vsFlexArrayFunctions.h"
#include "core/AppColours.h"
#include "core/ControlInfo.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/VariantArray.h"
#include "core/Switches.h"
#include "core/WER.h"
#include "data/DBClass.h"
#include "docmodel/DocumentClass.h"
#include "controls/DocumentControl.h"
#include "panes/FoodPicker.h"
#include "grid/window/FooditemsArray.h"
#include "panes/OverridesBaseOnSetUC.h"
#include "panes/OverridesBaseOnUC.h"
#include "panes/WarningsCtl.h"
#include "nutrition/CalcFunctions.h"
#include "platform/ControlPlacement.h"
#include "platform/GridModel.h"
#include "platform/GridView.h"
#include "platform/SystemColours.h"
#include "platform/Twips.h"

#include <QAction>
#include <QComboBox>
#include <QCursor>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>

#include <algorithm>
#include <cmath>

namespace {

const QString kPickerCaption = QStringLiteral("Select Food/Recipe");
const QString kPickerKey = QStringLiteral("Default");
// These sizes are in twips, the unit ControlPlacement takes and Twips::FromPixels gives.
constexpr double kTopPaneHeight = 450.0;
constexpr double kBottomPaneHeight = 510.0;
constexpr double kListHeight = 315.0;
constexpr double kBrowseButtonWidth = 330.0;
constexpr double kCategoriesWidth = 2265.0;
constexpr double kWarningHeight = 285.0;
// Compared with the text of the result cells in ViewButton_Click, so it must stay the same text
// that those cells show for an unknown result.
const QString kResultUnknown = QStringLiteral("?");
constexpr int32_t kFoodItemsTab = 1;

// Drags over the calculation-method list reach the pane's handlers.
class DropRelay : public QObject
{
public:
    // The list is passed as the parent, so the relay is deleted together with the list it watches.
    DropRelay(Overrides* pane, QObject* parent) : QObject(parent), mPane(pane) {}

protected:
    // True ends the event here, before the combo box sees it. That holds for drags the relay has
    // dealt with; all other events go on to the list as usual.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const bool relayed = OLEDragDropObject::RelayDragEvent(
            event,
            [this](const QMimeData* data, Qt::MouseButtons buttons, Qt::DropActions offered) {
                return mPane->calcmethods_OLEDragOver(data, buttons, offered);
            },
            [this](const QMimeData* data, const QPoint& at) { mPane->calcmethods_OLEDragDrop(data, at); });
        return relayed || QObject::eventFilter(watched, event);
    }

private:
    Overrides* mPane;
};

// Filling the background matters: without it, the colour that ApplyLook sets on the box would not
// be painted by a plain widget.
QWidget* PictureBox(QWidget* parent, const char* name)
{
    auto* box = new QWidget(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setAutoFillBackground(true);
    return box;
}

}  // namespace

// ---- Controls ------------------------------------------------------------------------------

void Overrides::BuildLayoutControls()
{
    // Creates the controls at provisional places. Resize sets the final ones, and the signals are
    // connected at the end, once every control a handler may touch exists.
    MethodControls& c = mMethodUi;
    c.AdvancedPaneTop = PictureBox(this, "AdvancedPaneTop");
    ControlPlacement::Move(c.AdvancedPaneTop, 0, 0, 9000, kTopPaneHeight);
    c.BaseAnalysisOnLabel = new QLabel(QStringLiteral("Base analysis on:"), c.AdvancedPaneTop);
    c.BaseAnalysisOnLabel->setObjectName(QStringLiteral("BaseAnalysisOnLabel"));
    ControlPlacement::Move(c.BaseAnalysisOnLabel, 0, 90, 1230, 195);
    // The caption is read whole in any font: the list starts after it.
    c.BaseAnalysisOnLabel->adjustSize();
    c.CalcMethods = new QComboBox(c.AdvancedPaneTop);
    c.CalcMethods->setObjectName(QStringLiteral("CalcMethods"));
    c.CalcMethods->setToolTip(QStringLiteral("Specifies how nutrients are calculated for this document."));
    c.CalcMethods->setAcceptDrops(true);
    c.CalcMethods->installEventFilter(new DropRelay(this, c.CalcMethods));
    // 1330 is the label's nominal width of 1230 plus a gap of 100. Resize works it out again from
    // the label's real width with the same gap.
    ControlPlacement::Move(c.CalcMethods, 1330, 45, OverridesBaseOnUC::kMinListWidth, kListHeight);
    c.BrowseFoodsCmd = new QPushButton(QStringLiteral("..."), c.AdvancedPaneTop);
    c.BrowseFoodsCmd->setObjectName(QStringLiteral("BrowseFoodsCmd"));
    ControlPlacement::Move(c.BrowseFoodsCmd, 1330 + OverridesBaseOnUC::kMinListWidth, 45, kBrowseButtonWidth,
                           kListHeight);

    c.NutrientCategories = new ListBoxEx(this);
    c.NutrientCategories->setObjectName(QStringLiteral("NutrientCategories"));
    c.NutrientCategories->Move(0, kTopPaneHeight, kCategoriesWidth, 3000);
    c.NutrientCategories->hide();
    // The list only moves the grid: a click leaves the keyboard where the
    // values are typed (Tab still reaches the list).
    c.NutrientCategories->Grid()->setFocusPolicy(Qt::TabFocus);

    c.AdvancedPaneBottomB = new OverridesBaseOnSetUC(this);
    c.AdvancedPaneBottomB->setObjectName(QStringLiteral("AdvancedPaneBottomB"));
    c.AdvancedPaneBottomA = PictureBox(this, "AdvancedPaneBottomA");
    ControlPlacement::Move(c.AdvancedPaneBottomA, 0, 0, 9000, kBottomPaneHeight);

    c.WarningMsg = new WarningsCtl(this);
    c.WarningMsg->setObjectName(QStringLiteral("WarningMsg"));
    ControlPlacement::Move(c.WarningMsg, 20, 0, 9000, kWarningHeight);
    // Stays hidden until mShowWarning is set, when Resize reserves room for it below the other
    // rows.
    c.WarningMsg->hide();
    c.CGroups = new QTabBar(this);
    c.CGroups->setObjectName(QStringLiteral("CGroups"));
    c.CGroups->hide();
    c.ViewButton = new QPushButton(this);
    c.ViewButton->setObjectName(QStringLiteral("ViewButton"));
    ControlPlacement::Move(c.ViewButton, 0, 0, 375, 240);
    c.ViewButton->hide();

    c.DragDropMenu = new QMenu(this);
    c.DragDropMenu->setObjectName(QStringLiteral("DragDropMenu"));
    c.CopyCmd = c.DragDropMenu->addAction(QStringLiteral("Copy"));
    c.CopyCmd->setObjectName(QStringLiteral("CopyCmd"));
    c.CancelCmd = c.DragDropMenu->addAction(QStringLiteral("Cancel"));
    c.CancelCmd->setObjectName(QStringLiteral("CancelCmd"));
    // The default entry is shown emphasised, and it is what a plain left-button drop does without
    // asking.
    c.DragDropMenu->setDefaultAction(c.CopyCmd);

    // Connected after the setup above, so none of it runs a handler. LoadCalcSettings fills the
    // method list later and blocks this signal itself.
    connect(c.CalcMethods, &QComboBox::currentIndexChanged, this, [this] { calcmethods_Click(); });
    connect(c.BrowseFoodsCmd, &QPushButton::clicked, this, [this] { BrowseFoodsCmd_Click(); });
    connect(c.CopyCmd, &QAction::triggered, this, [this] { CopyCmd_Click(); });
    connect(c.CancelCmd, &QAction::triggered, this, [this] { CancelCmd_Click(); });
    connect(c.NutrientCategories, &ListBoxEx::Click, this, [this] { NutrientCategories_Click(); });
    connect(c.CGroups, &QTabBar::currentChanged, this, [this] { CGroups_Click(); });
    connect(c.WarningMsg, &WarningsCtl::Click, this, [this] { WarningMsg_Click(); });
    connect(c.ViewButton, &QPushButton::clicked, this, [this] { ViewButton_Click(); });
    connect(c.AdvancedPaneBottomB, &OverridesBaseOnSetUC::Changed, this, [this] { AdvancedPaneBottomB_Changed(); });
    connect(c.AdvancedPaneBottomB, &OverridesBaseOnSetUC::Resized, this, [this] { AdvancedPaneBottomB_Resized(); });
}

void Overrides::InitBaseOnRows(DocumentControl* host)
{
    mMethodUi.AdvancedPaneBottomB->Init(host);
}

// ---- Partners ------------------------------------------------------------------------------

std::shared_ptr<::DBClass> Overrides::GetDatabaseObject()
{
    // Null when the pane has no document control, no open document or no database. Callers take
    // that as an ordinary state and skip what needs the database.
    DocumentControl* host = GetDocumentControl();
    if (!host || !host->Doc() || !host->DB())
        return nullptr;
    return host->DB()->DBClass();
}

// Also null when the host's database is of another type than DBCC, since the cast then fails.
DBCC* Overrides::GetDatabaseControl()
{
    DocumentControl* host = GetDocumentControl();
    return host && host->Doc() ? dynamic_cast<DBCC*>(host->DB()) : nullptr;
}

// The food item grids depend on the chosen method and base food, so each change made here ends in
// this call. It refreshes the grids in the same container that are bound to the same data source
// name, whatever its case.
void Overrides::RefreshBoundFoodItems()
{
    DebugMod::Proc trace(18104001);
    // Selecting the stored method during a load runs calcmethods_Click, which would otherwise
    // refresh the grids for a change nobody made.
    if (mLoading)
        return;
    const QObject* form = BoundPanes::Container(this);
    if (!form)
        return;
    for (QObject* control : ControlInfo::Controls(form)) {
        auto* grid = qobject_cast<FooditemsArray*>(control);
        if (grid && grid->DataSource().compare(mDataSource, Qt::CaseInsensitive) == 0)
            grid->Refresh2(false, false);
    }
}

// ---- Layout --------------------------------------------------------------------------------

void Overrides::UserControl_Resize()
{
    Handle("UserControl_Resize", [this] { Resize(); });
}

// The base-on rows took another height, so the grid above must give or take room. When Resize
// itself caused this, mResizing makes the call return at once.
void Overrides::AdvancedPaneBottomB_Resized()
{
    Handle("AdvancedPaneBottomB_Resized", [this] { Resize(); });
}

void Overrides::AdvancedPaneBottomB_Changed()
{
    Handle("AdvancedPaneBottomB_Changed", [this] { RefreshBoundFoodItems(); });
}

// Stacks the pane from top to bottom: method row, grid with the category list at its left, base-on
// rows, moisture row, warning. The variable top runs down as each part is placed, and the grid
// gets the height the others leave.
void Overrides::Resize()
{
    if (mResizing)
        return;
    Handle("Resize", [this] {
        DebugMod::Proc trace(18104002);
        MethodControls& c = mMethodUi;
        WidenOptionLabels();
        const double listLeft = ControlPlacement::Width(c.BaseAnalysisOnLabel) + 100;
        ControlPlacement::SetLeft(c.CalcMethods, listLeft);
        ControlPlacement::SetLeft(c.BrowseFoodsCmd, listLeft + ControlPlacement::Width(c.CalcMethods));
        ControlPlacement::SetHeight(c.BrowseFoodsCmd, ControlPlacement::Height(c.CalcMethods));
        // The method row above is lined up in any case; placing the rest waits until there is a
        // database.
        if (!GetDatabaseObject())
            return;

        const bool advanced = MainModule::IsKalorvane();
        double top = 0;
        const double left = 0;
        const double width = ScaleWidth();
        c.AdvancedPaneTop->setVisible(advanced);
        if (advanced) {
            ControlPlacement::Move(c.AdvancedPaneTop, left, top, width, ControlPlacement::Height(c.AdvancedPaneTop));
            top += ControlPlacement::Height(c.AdvancedPaneTop);
        }
        // For a pane 6000 high: 6000 - 450 for the method row = 5550, less 800 for the base-on
        // rows and 510 for the moisture row = 4240, less 285 + 50 for a shown warning = 3905.
        double gridHeight = ScaleHeight() - top;
        if (advanced)
            gridHeight -= c.AdvancedPaneBottomB->Height() + ControlPlacement::Height(c.AdvancedPaneBottomA);
        if (mShowWarning)
            gridHeight -= ControlPlacement::Height(c.WarningMsg) + 50;
        // In a very low pane the fixed rows need more than there is; the grid then shrinks to
        // nothing instead of getting a negative height.
        gridHeight = std::max(0.0, gridHeight);

        GridView* grid = mUi.Grid;
        bool showCategories = advanced && Grid().Rows() >= 2;
        if (showCategories) {
            // The grid takes its new height first, because RowIsVisible answers for the height it
            // has at that moment.
            ControlPlacement::SetHeight(grid, gridHeight);
            // The list is a help for moving about, so it shows when the first or the last entry is
            // out of sight. When all rows fit, the grid has the full width.
            showCategories = !grid->RowIsVisible(1) || !grid->RowIsVisible(Grid().Rows() - 1);
        }
        const double categoriesWidth = c.NutrientCategories->Width();
        // With the list shown at 2265, a pane 9000 wide leaves 6735 for the grid.
        const double gridLeft = showCategories ? left + categoriesWidth : left;
        const double gridWidth = std::max(0.0, width - gridLeft);

        c.CGroups->setVisible(false);
        c.NutrientCategories->setVisible(showCategories);
        c.NutrientCategories->Move(left, top, categoriesWidth, gridHeight);
        ControlPlacement::Move(grid, gridLeft, top, gridWidth, gridHeight);
        // After the move, as the name column is fitted to the width the view has now.
        FitNameColumn();
        top += gridHeight;

        // Moving the base-on rows can raise Resized, which calls back into Resize. The flag stops
        // that inner run, which would otherwise lay out the pane again from within this one.
        mResizing = true;
        c.AdvancedPaneBottomB->setVisible(advanced);
        if (advanced) {
            c.AdvancedPaneBottomB->Move(left, top, width, c.AdvancedPaneBottomB->Height());
            // The height is read again after the move, so the rows below follow the height the
            // control has at its new width.
            top += c.AdvancedPaneBottomB->Height();
        }
        mResizing = false;

        c.AdvancedPaneBottomA->setVisible(advanced);
        if (advanced) {
            ControlPlacement::Move(c.AdvancedPaneBottomA, left, top, width,
                                   ControlPlacement::Height(c.AdvancedPaneBottomA));
            top += ControlPlacement::Height(c.AdvancedPaneBottomA);
        }

        // Placed even while hidden, with a margin of 20 on both sides, hence the 40 taken off the
        // width.
        ControlPlacement::Move(c.WarningMsg, 20, top, std::max(0.0, width - 40),
                               ControlPlacement::Height(c.WarningMsg));
        c.WarningMsg->setVisible(mShowWarning);

        // Worked out last, because it needs the list's left edge set at the start. The browse
        // button is then moved again to stay at the list's right edge.
        const double listWidth = CalcMethodsWidth(width);
        ControlPlacement::SetWidth(c.CalcMethods, listWidth);
        ControlPlacement::SetLeft(c.BrowseFoodsCmd, ControlPlacement::Left(c.CalcMethods) + listWidth);
    });
}

// Wide enough for the chosen text, at least the minimum, at most what fits. In a pane of 9000 with
// the list at 1330 and a button of 330, 9000 - 1330 - 330 - 50 = 7290 is available. In a narrow
// pane the available width wins, even below the minimum.
double Overrides::CalcMethodsWidth(double paneWidth) const
{
    const MethodControls& c = mMethodUi;
    const double available = std::max(
        0.0, paneWidth - ControlPlacement::Left(c.CalcMethods) - ControlPlacement::Width(c.BrowseFoodsCmd) - 50);
    const double textWidth =
        std::round(Twips::FromPixels(QFontMetrics(font()).horizontalAdvance(c.CalcMethods->currentText())));
    const double wanted = std::max(textWidth + OverridesBaseOnUC::kListTextMargin, OverridesBaseOnUC::kMinListWidth);
    return std::min(wanted, available);
}

// ---- Calculation method --------------------------------------------------------------------

int32_t Overrides::SelectedMethodData() const
{
    const QComboBox* list = mMethodUi.CalcMethods;
    const int index = list->currentIndex();
    // An empty selection has no item data, so it is answered with -1 before the list is asked.
    return index < 0 ? -1 : list->itemData(index).toInt();
}

// Reads the list, not the document, so the list must be filled before this is called. Ingredients
// are the default where that entry is offered, which depends on the food items tab.
int16_t Overrides::DefaultCalcMethod() const
{
    return mMethodUi.CalcMethods->findData(kMethodIngredients) >= 0 ? kMethodIngredients : kMethodUnknown;
}

// Fills the list with the methods this document offers, then selects the stored one and loads the
// moisture row. The order counts: the default method and the selection both look into the filled
// list.
void Overrides::LoadCalcSettings(DocumentControl* host)
{
    DebugMod::Proc trace(18104003);
    QComboBox* list = mMethodUi.CalcMethods;
    {
        // Entries added to an empty list would select themselves: only
        // SelectCalcMethod chooses, so the method is stored once.
        const QSignalBlocker quiet(list);
        list->clear();
        // A document that never went through a full open keeps no tab
        // settings: its tabs show as they do by default.
        const bool foodItemsTab = VariantKind::IsArray(host->DataProperty(u"IsTabVisible"))
                                      ? host->Doc()->IsTabVisible(kFoodItemsTab)
                                      : DocumentClass::IsTabVisibleByDefault(kFoodItemsTab);
        if (foodItemsTab)
            list->addItem(QStringLiteral("Ingredients"), kMethodIngredients);
        list->addItem(QStringLiteral("0 for all nutrients"), kMethodZero);
        list->addItem(QStringLiteral("Unknown for all nutrients"), kMethodUnknown);
        list->addItem(QStringLiteral("Other item..."), kMethodOtherItem);
        // Leaves nothing selected, so the choice below is the first one and goes through
        // calcmethods_Click.
        list->setCurrentIndex(-1);
    }
    // A document without a stored method gets the default. The food key matters for
    // kMethodOtherItem alone.
    SelectCalcMethod(GlobalX::NullToInteger(host->DataProperty(u"CalcMethod"), DefaultCalcMethod()),
                     GlobalX::NullToEmpty(host->DataProperty(u"MapToID")));
    LoadMoisture(host);
}

// Shows a method in the list. A chosen food is a special case: it has no fixed entry, so one is
// made with the food's name and replaces the one for the previous food. Other methods are looked
// up by their item data.
void Overrides::SelectCalcMethod(int16_t method, const QString& foodKey)
{
    DebugMod::Proc trace(18104004);
    if (!GetDocumentControl())
        return;
    QComboBox* list = mMethodUi.CalcMethods;
    if (method == kMethodOtherItem) {
        {
            // Removing the selected entry makes the combo box select another one, and
            // calcmethods_Click would store that as if it had been chosen.
            const QSignalBlocker quiet(list);
            // Backwards, so that removing an entry does not shift those still to be looked at.
            for (int index = list->count() - 1; index >= 0; --index) {
                if (list->itemData(index).toInt() == kMethodChosenFood)
                    list->removeItem(index);
            }
        }
        // The method calls for a food but none is known, so the list shows no choice at all.
        if (foodKey.isEmpty()) {
            SelectMethodEntry(-1);
            return;
        }
        list->addItem(ChosenFoodText(foodKey), kMethodChosenFood);
        // New entries go to the end: after the four fixed ones the food is at index 4.
        SelectMethodEntry(list->count() - 1);
        return;
    }
    int index = list->findData(method);
    // The document can hold a method the list does not offer, such as ingredients while the food
    // items tab is hidden. The entry for unknown takes its place; a list lacking even that is a
    // fatal error.
    if (index < 0) {
        WER::Assert(list->count() > 0, QStringLiteral("OV872837812"));
        index = list->findData(kMethodUnknown);
        if (index < 0)
            WER::FatalError(QStringLiteral("OV72637626"), false);
    }
    SelectMethodEntry(index);
}

// Gives the food's name, with its data source behind it when the key belongs to one, as in "Flour
// -- Supplier". BrowseFoodsCmd_Click cuts the text at the dashes again, so the separator must stay
// the same in both. When no text comes out, the key itself is shown after "Invalid-".
QString Overrides::ChosenFoodText(const QString& foodKey)
{
    const std::shared_ptr<::DBClass> database = GetDatabaseObject();
    QString text = database ? database->FoodNameFromId(foodKey, false) : QString();
    if (GlobalX::IsDataSourceFoodId(foodKey)) {
        DBCC* db = GetDatabaseControl();
        const QString source = db ? db->DataSourceName(GlobalX::GetDataSourceIdPart(foodKey)) : QString();
        if (!source.isEmpty())
            text += QStringLiteral(" -- ") + source;
    }
    return text.isEmpty() ? QStringLiteral("Invalid-") + foodKey : text;
}

// Makes sure calcmethods_Click runs for each selection: a changed index gets there through the
// combo box's signal, an unchanged one raises no signal and needs the direct call.
void Overrides::SelectMethodEntry(int index)
{
    QComboBox* list = mMethodUi.CalcMethods;
    if (list->currentIndex() == index) {
        // Choosing the entry already chosen is still a choice.
        calcmethods_Click();
        return;
    }
    list->setCurrentIndex(index);
}

// Stores the selected method in the document and updates what depends on it. It runs for the
// user's choices and also for selections made by SelectCalcMethod, so it may be entered again from
// within itself through the picker.
void Overrides::calcmethods_Click()
{
    Handle("calcmethods_Click", [this] {
        DebugMod::Proc trace(18104005);
        DocumentControl* host = GetDocumentControl();
        if (!host || !host->Doc())
            return;
        const int32_t data = SelectedMethodData();
        if (data == kMethodChosenFood) {
            // kMethodChosenFood marks the entry in the list; the document stores kMethodOtherItem
            // for it. The food's key is stored apart from this, by TakeFood under MapToID.
            host->SetDataProperty(QStringLiteral("CalcMethod"), QVariant::fromValue<int16_t>(kMethodOtherItem));
        } else if (data == kMethodOtherItem) {
            BrowseFoodsCmd_Click();
            // A picked food has moved the selection to its own entry by now. If "Other item..." is
            // still selected, nothing was picked, and the list goes back to the method the
            // document holds.
            if (SelectedMethodData() == kMethodOtherItem)
                SelectCalcMethod(GlobalX::NullToInteger(host->DataProperty(u"CalcMethod"), DefaultCalcMethod()),
                                 GlobalX::NullToEmpty(host->DataProperty(u"MapToID")));
        } else if (data >= 0) {
            host->SetDataProperty(QStringLiteral("CalcMethod"), QVariant::fromValue<int32_t>(data));
        }
        // The list is as wide as its chosen text, so a new choice can change its width and the
        // button's place.
        Resize();
        // Showing the stored method while the pane loads changes nothing the
        // user did, so the document stays unmodified.
        if (!mLoading)
            host->SetDirty(true);
        RefreshBoundFoodItems();
    });
}

void Overrides::BrowseFoodsCmd_Click()
{
    Handle("BrowseFoodsCmd_Click", [this] {
        DebugMod::Proc trace(18104006);
        DocumentControl* host = GetDocumentControl();
        if (!host || !host->Doc())
            return;
        QString filter;
        // The picker opens on the name of the food now in use. For "Flour -- Supplier" the filter
        // is "Flour": the text is cut at the first pair of dashes and trimmed. With any other
        // method the filter stays empty.
        if (SelectedMethodData() == kMethodChosenFood) {
            filter = mMethodUi.CalcMethods->currentText();
            const qsizetype dashes = filter.indexOf(QStringLiteral("--"));
            if (dashes >= 0)
                filter = filter.left(dashes).trimmed();
        }
        const QString key = PickFood(filter, kPickerCaption);
        // An empty key means that no food was picked, and the document is left untouched.
        if (!key.isEmpty())
            TakeFood(key);
    });
}

// Returns the picked food's key, or an empty string when there is none. Without a database it
// shows an error and also returns an empty string, so callers need a single test.
QString Overrides::PickFood(const QString& filterText, const QString& caption)
{
    DBCC* db = GetDatabaseControl();
    if (!db) {
        GlobalX::ShowErrorWithDetail(DBCC::kNoDatabase, QString(), QString());
        return QString();
    }
    // No check is needed here: GetDatabaseControl gives a database only when there is a host with
    // a document.
    DocumentControl* host = GetDocumentControl();
    // A saved document is never offered as its own base.
    const int32_t leftOut = host->isnew() ? -1 : host->docid();
    return FoodPicker::GetFoodID(db, caption, kPickerKey, filterText, leftOut);
}

// Makes a food the base of the calculation, whether it was picked or dropped. The host is used
// without a check, so callers must have made sure that there is one.
void Overrides::TakeFood(const QString& foodKey)
{
    DocumentControl* host = GetDocumentControl();
    SelectCalcMethod(kMethodOtherItem, foodKey);
    host->SetDataProperty(QStringLiteral("MapToID"), foodKey);
    host->SetDataProperty(QStringLiteral("CalcMethod"), QVariant::fromValue<int16_t>(kMethodOtherItem));
    host->SetDirty(true);
    // Selecting the entry above has refreshed the grids already, but before MapToID was stored.
    // This second refresh lets them see the new food.
    RefreshBoundFoodItems();
}

// ---- A food dropped on the list ------------------------------------------------------------

Qt::DropAction Overrides::calcmethods_OLEDragOver(const QMimeData* data, Qt::MouseButtons buttons,
                                                  Qt::DropActions offered)
{
    // Refusing is the starting point, so a drag is accepted only after the test below has passed.
    Qt::DropAction effect = Qt::IgnoreAction;
    Handle("calcmethods_OLEDragOver", [&] {
        // Kept for calcmethods_OLEDragDrop, which is not told which button was used.
        mRightButtonDrop = buttons.testFlag(Qt::RightButton);
        if (OLEDragDropObject::CarriesOneDocument(data, offered))
            effect = Qt::CopyAction;
    });
    return effect;
}

void Overrides::calcmethods_OLEDragDrop(const QMimeData* data, const QPoint& at)
{
    Handle("calcmethods_OLEDragDrop", [&] {
        DebugMod::Proc trace(18104007);
        const QString id = OLEDragDropObject::FirstID(data);
        // Without an id in the dragged data there is nothing to take over, and no menu appears.
        if (id.isEmpty())
            return;
        if (mRightButtonDrop) {
            // Cleared before the menu opens, so closing it without choosing an entry counts as a
            // cancel.
            mDropAccepted = false;
            // Waits until the menu is closed. CopyCmd_Click or CancelCmd_Click has set
            // mDropAccepted by the time it returns.
            mMethodUi.DragDropMenu->exec(at);
        } else {
            mDropAccepted = true;
        }
        if (!mDropAccepted)
            return;
        DocumentControl* host = GetDocumentControl();
        WER::Assert(host != nullptr, QStringLiteral("OV2832873"));
        if (host && host->Doc())
            TakeFood(id);
    });
}

void Overrides::CopyCmd_Click()
{
    Handle("CopyCmd_Click", [this] { mDropAccepted = true; });
}

void Overrides::CancelCmd_Click()
{
    Handle("CancelCmd_Click", [this] { mDropAccepted = false; });
}

// ---- Categories ----------------------------------------------------------------------------

void Overrides::ClearCategoryLists()
{
    // The list and the tabs hold the same categories in the same order, so they are emptied
    // together here and filled together in AddCategory.
    ListBoxEx* list = mMethodUi.NutrientCategories;
    list->Clear();
    list->SetListIndex(-1);
    // Removing tabs changes the current one, which would call CGroups_Click and move the grid
    // while it is being rebuilt.
    const QSignalBlocker quiet(mMethodUi.CGroups);
    while (mMethodUi.CGroups->count() > 0)
        mMethodUi.CGroups->removeTab(0);
}

void Overrides::AddCategory(const QString& caption)
{
    mMethodUi.NutrientCategories->AddItem(caption);
    // The first tab added to an empty bar becomes the current one by itself; unblocked, that would
    // move the grid and take the focus.
    const QSignalBlocker quiet(mMethodUi.CGroups);
    mMethodUi.CGroups->addTab(caption);
    mMethodUi.CGroups->setCurrentIndex(-1);
}

// Finds the category row with this caption, whatever its case, and brings it to the top of the
// grid. Returns false when there is none. Nutrient rows are passed over, so a nutrient that shares
// a category's name is not mistaken for it.
bool Overrides::MoveToCategory(const QString& caption, bool expand)
{
    GridModel& grid = Grid();
    for (int32_t row = 1; row < grid.Rows(); ++row) {
        const QVariant key = grid.RowData(row);
        if (key.isValid() && key.toInt() == kCategoryKey) {
            // A null caption means that no category is chosen; the search ends at the first
            // category row. An empty caption is still compared.
            if (caption.isNull())
                return false;
            if (caption.compare(grid.TextMatrix(row, kNameCol), Qt::CaseInsensitive) == 0) {
                SetGridRedraw(false);
                // The cursor goes to the category's first nutrient, where a value can be typed,
                // while the category row itself is on top. A category in the grid's last row has
                // nothing below it, so the cursor stays there.
                const int32_t target = row == grid.Rows() - 1 ? row : row + 1;
                grid.Select(target, kOverrideCol, target, kOverrideCol);
                mUi.Grid->SetTopRow(row);
                if (expand && grid.IsCollapsed(row) == GridModel::Collapsed)
                    grid.SetIsCollapsed(row, GridModel::Expanded);
                SetGridRedraw(true);
                return true;
            }
        }
        WER::Assert(key.isValid(), QStringLiteral("OVR2356532658-") + QString::number(row));
    }
    return false;
}

void Overrides::NutrientCategories_Click()
{
    Handle("NutrientCategories_Click", [this] {
        const ListBoxEx* list = mMethodUi.NutrientCategories;
        // A value being typed is stored before the cursor leaves its cell.
        CommitEdit();
        // With nothing selected, a null caption is passed and the grid stays where it is.
        MoveToCategory(list->ListIndex() < 0 ? QString() : list->List(list->ListIndex()), true);
        if (list->isVisible())
            FocusGrid();
    });
}

void Overrides::CGroups_Click()
{
    Handle("CGroups_Click", [this] {
        const QTabBar* tabs = mMethodUi.CGroups;
        if (tabs->currentIndex() < 0)
            return;
        // Unlike the category list, a tab does not open a collapsed category.
        MoveToCategory(tabs->tabText(tabs->currentIndex()), false);
        mUi.Grid->setFocus();
    });
}

void Overrides::Grid_ScrollCategories(int32_t newTopRow)
{
    // A chosen tab lasts until the grid scrolls away from its category.
    QTabBar* tabs = mMethodUi.CGroups;
    // MoveToCategory puts the category's own row on top, where the name cell equals the tab's
    // text. A nutrient row on top differs, so it already counts as having left the category.
    if (tabs->currentIndex() < 0 || newTopRow < 0 || newTopRow >= Grid().Rows())
        return;
    if (tabs->tabText(tabs->currentIndex()).compare(Grid().TextMatrix(newTopRow, kNameCol), Qt::CaseInsensitive) != 0) {
        const QSignalBlocker quiet(tabs);
        tabs->setCurrentIndex(-1);
    }
}

// ---- Column widths and look ----------------------------------------------------------------

void Overrides::Grid_AfterUserResize()
{
    const std::shared_ptr<::DBClass> db = GetDatabaseObject();
    if (!db)
        return;
    // All columns are stored, not just the one dragged. RestoreColumnWidths reads them back under
    // the same "Column" keys and section.
    for (int32_t col = 0; col < Grid().Cols(); ++col)
        db->SaveUserSetting(QString::fromLatin1(kWidthsSection), QStringLiteral("Column") + QString::number(col),
                            Grid().ColWidth(col));
}

// Sets the state only when it differs, so asking twice for the same one costs nothing. Calls do
// not nest: the first true switches painting on again however many times false was asked for.
void Overrides::SetGridRedraw(bool redraw)
{
    if (Grid().Redraw() != redraw)
        Grid().SetRedraw(redraw);
}

void Overrides::ApplyLook()
{
    vsFlexArrayFunctions::ApplyGridStyle(Grid(), MainModule::ProgramGridStyle, false);
    // The background is kept as a number that can stand for a system colour, so it is resolved
    // against the palette before the boxes get it.
    const QColor colour = SystemColours::Resolve(BackColor(), palette());
    ControlInfo::SetBackColour(mMethodUi.AdvancedPaneTop, colour);
    ControlInfo::SetBackColour(mMethodUi.AdvancedPaneBottomA, colour);
}

void Overrides::SetBackColor(int32_t colour)
{
    // The base class has to store the colour first, as ApplyLook reads it back through BackColor.
    UserControl::SetBackColor(colour);
    ApplyLook();
}

void Overrides::UserControl_AmbientChanged(const QString& propertyName)
{
    Handle("UserControl_AmbientChanged", [this, &propertyName] {
        // Of the container's ambient properties, the font is the one followed here.
        if (propertyName.compare(QStringLiteral("Font"), Qt::CaseInsensitive) == 0)
            FollowAmbientFont();
    });
}

// ---- Hidden controls -----------------------------------------------------------------------

void Overrides::WarningMsg_Click()
{
    Handle("WarningMsg_Click", [this] {
        const int32_t id = mMethodUi.WarningMsg->CurrentNutID();
        // A negative id means the warning names no nutrient, and the grid keeps its position.
        if (id < 0)
            return;
        GridModel& grid = Grid();
        for (int32_t row = 1; row < grid.Rows(); ++row) {
            if (grid.RowData(row).toInt() == id) {
                grid.Select(row, kOverrideCol, row, kOverrideCol);
                mUi.Grid->SetTopRow(row);
                mUi.Grid->setFocus();
            }
        }
    });
}

void Overrides::ViewButton_Click()
{
    Handle("ViewButton_Click", [this] {
        GridModel& grid = Grid();
        // The filter concerns values, so it does nothing unless the cursor is in the override or
        // the result column.
        if (grid.Col() != kOverrideCol && grid.Col() != kResultCol)
            return;
        mViewFilter = !mViewFilter;
        if (mViewFilter) {
            for (int32_t row = 1; row < grid.Rows(); ++row) {
                WER::Assert(grid.RowData(row).isValid(), QStringLiteral("OVR22343253265-") + QString::number(row));
                // Hides nutrients whose result is unknown. Category rows have an empty result
                // cell, which is not "?", so they stay in sight.
                grid.SetRowHidden(row, grid.TextMatrix(row, kResultCol) == kResultUnknown);
            }
        } else {
            for (int32_t row = 0; row < grid.Rows(); ++row)
                grid.SetRowHidden(row, false);
        }
        mUi.Grid->setFocus();
        // Hiding or showing rows shifts the current cell, and the button has to follow it.
        PlaceViewButton();
    });
}

void Overrides::PlaceViewButton()
{
    GridView* grid = mUi.Grid;
    ControlPlacement::Move(mMethodUi.ViewButton, grid->CellLeft() + grid->CellWidth(),
                           grid->Top() + grid->CellTop(), ControlPlacement::Width(mMethodUi.ViewButton),
                           ControlPlacement::Height(mMethodUi.ViewButton));
}
