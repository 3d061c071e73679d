/*
 * Turns a stored calculation code and food key into a selected list entry, and turns a selection
 * back into document writes. Init fills the list and ShowChoice picks the entry; each selection,
 * by code or by the user, ends in CalcMethods_Click, which writes the code. The picker and a drop
 * both meet in TakeFood, which shows the food and stores its key. mLoading separates showing a
 * stored choice from choosing, and mGroupCode decides which pair of document values is read, so
 * Init has to run before the other methods mean anything.
 */
#include "panes/OverridesBaseOnUC.h"

#include "controls/DBCC.h"
#include "controls/DocumentControl.h"
#include "controls/DrawFunctions.h"
#include "controls/OLEDragDropObject.h"
#include "core/ControlInfo.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/WER.h"
#include "data/DBClass.h"
#include "docmodel/DocumentClass.h"
#include "nutrition/Nutrients.h"
#include "panes/FoodPicker.h"
#include "platform/ControlPlacement.h"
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

#include <algorithm>
#include <cmath>
#include <iterator>

const QString OverridesBaseOnUC::kModule = QStringLiteral("OverridesBaseOnUC");

namespace {

const QString kCaption = QStringLiteral("Select Food/Recipe");
// Twips, like the widths in the header: at 96 dpi a twip count is divided by 15, so the list
// starts 21 pixels high and the button 22 wide.
constexpr double kDesignListHeight = 315.0;
constexpr double kDesignButtonWidth = 330.0;

struct Choice {
    const char* caption;
    int32_t code;
};

// The order on screen is not the order of the codes: entries 0 to 3 here carry the codes 0, 3, 2
// and 1. An entry must therefore be looked up by its data, never by using the code as an index.
constexpr Choice kGroupChoices[] = {{"Default", OverridesBaseOnUC::kAsUsual},
                                    {"Unknown", OverridesBaseOnUC::kUnknown},
                                    {"0", OverridesBaseOnUC::kZero},
                                    {"Other item...", OverridesBaseOnUC::kOtherItem}};
// Holds the same four codes in another order and must stay as long as the group table, since
// FillChoices runs one loop over either.
constexpr Choice kAnalysesChoices[] = {{"Calculation from ingredients", OverridesBaseOnUC::kAsUsual},
                                       {"0", OverridesBaseOnUC::kZero},
                                       {"Unknown", OverridesBaseOnUC::kUnknown},
                                       {"Other item...", OverridesBaseOnUC::kOtherItem}};

// Leaves out kAnalyses, which is no nutrient group; Init admits that code separately.
bool IsGroup(int32_t code)
{
    switch (code) {
    case OverridesBaseOnUC::kGlycemicIndex:
    case OverridesBaseOnUC::kAminoAcids:
    case OverridesBaseOnUC::kCarotenoids:
    case OverridesBaseOnUC::kFlavonoids:
    case OverridesBaseOnUC::kFattyAcids:
        return true;
    default:
        return false;
    }
}

}  // namespace

OverridesBaseOnUC::OverridesBaseOnUC(QWidget* parent) : UserControl(kModule, parent)
{
    mLabel = new QLabel(this);
    mLabel->setObjectName(QStringLiteral("Label"));
    mCalcMethods = new QComboBox(this);
    mCalcMethods->setObjectName(QStringLiteral("CalcMethods"));
    mCalcMethods->setToolTip(QStringLiteral("Specifies how nutrients are calculated for this document."));
    mCalcMethods->setAcceptDrops(true);
    // Drags over the list reach this control through eventFilter, so the list needs both the
    // accepted drops and the filter.
    mCalcMethods->installEventFilter(this);
    mBrowseFoodsCmd = new QPushButton(QStringLiteral("..."), this);
    mBrowseFoodsCmd->setObjectName(QStringLiteral("BrowseFoodsCmd"));
    ControlPlacement::Move(mCalcMethods, kListLeft, 0, kMinListWidth, kDesignListHeight);
    ControlPlacement::Move(mBrowseFoodsCmd, kListLeft + kMinListWidth, 0, kDesignButtonWidth, kDesignListHeight);

    mDragDropMenu = new QMenu(this);
    mDragDropMenu->setObjectName(QStringLiteral("DragDropMenu"));
    mCopyCmd = mDragDropMenu->addAction(QStringLiteral("Copy"));
    mCopyCmd->setObjectName(QStringLiteral("CopyCmd"));
    mCancelCmd = mDragDropMenu->addAction(QStringLiteral("Cancel"));
    mCancelCmd->setObjectName(QStringLiteral("CancelCmd"));
    mDragDropMenu->setDefaultAction(mCopyCmd);

    // The signal also fires when code changes the selection, but not when the same entry is
    // selected again; SelectEntry covers that second case.
    connect(mCalcMethods, &QComboBox::currentIndexChanged, this, [this] { CalcMethods_Click(); });
    connect(mBrowseFoodsCmd, &QPushButton::clicked, this, [this] { BrowseFoodsCmd_Click(); });
    connect(mCopyCmd, &QAction::triggered, this, [this] { CopyCmd_Click(); });
    connect(mCancelCmd, &QAction::triggered, this, [this] { CancelCmd_Click(); });

    SetBackColor(DrawFunctions::Grey(245));
    SetHeight(kDesignListHeight);
}

// ---- Loading -------------------------------------------------------------------------------

void OverridesBaseOnUC::Init(DocumentControl* host, int32_t groupCode)
{
    DebugMod::Proc trace(18204001);
    mHost = host;
    mGroupCode = groupCode;
    // Selecting an entry runs CalcMethods_Click before the call returns, so the flag has to be up
    // before the list is filled. Otherwise merely opening a document would mark it changed and
    // raise Changed.
    mLoading = true;
    if (groupCode == kAnalyses || IsGroup(groupCode))
        FillChoices(StoredMethod(), StoredFoodKey());
    // CalcMethods_Click skips the arranging while mLoading is set, so the list gets its width for
    // the loaded text here.
    ArrangeControls();
    mLoading = false;
}

// These names do more than label the row: IsDefinedForDoc looks up the catalogue category of
// glycemic index, amino acids and fatty acids by them. Rewording one of those three also changes
// which category is asked for.
QString OverridesBaseOnUC::GroupName(int32_t groupCode)
{
    switch (groupCode) {
    case kAnalyses:
        return QStringLiteral("Analyses");
    case kGlycemicIndex:
        return QStringLiteral("Glycemic Index");
    case kAminoAcids:
        return QStringLiteral("Amino Acids");
    case kCarotenoids:
        return QStringLiteral("Carotenoids");
    case kFlavonoids:
        return QStringLiteral("Flavonoids");
    case kFattyAcids:
        return QStringLiteral("Fatty Acids");
    default:
        return QStringLiteral("?");
    }
}

int32_t OverridesBaseOnUC::StoredMethod() const
{
    const DocumentClass* doc = mHost ? mHost->Doc() : nullptr;
    if (!doc)
        return kAsUsual;
    return mGroupCode == kAnalyses ? doc->CalcMethod() : doc->CalcMethod2(mGroupCode);
}

QString OverridesBaseOnUC::StoredFoodKey() const
{
    const DocumentClass* doc = mHost ? mHost->Doc() : nullptr;
    if (!doc)
        return QString();
    return mGroupCode == kAnalyses ? doc->MappedToID() : doc->MappedToID2(mGroupCode);
}

void OverridesBaseOnUC::FillChoices(int32_t method, const QString& foodKey)
{
    {
        // Entries added to an empty list would select themselves; only
        // ShowChoice selects, so the selection reaction runs once.
        const QSignalBlocker quiet(mCalcMethods);
        mCalcMethods->clear();
        // With no host the list stays empty and ShowChoice, which asserts a host, is not reached.
        if (!mHost)
            return;
        const Choice* choices = mGroupCode == kAnalyses ? kAnalysesChoices : kGroupChoices;
        static_assert(std::size(kGroupChoices) == std::size(kAnalysesChoices));
        for (size_t i = 0; i < std::size(kGroupChoices); ++i)
            mCalcMethods->addItem(QString::fromLatin1(choices[i].caption), choices[i].code);
        // The first entry added has become the current one. Going back to -1 makes the selection
        // that follows a real change, and a stored code that no entry carries leaves the list
        // blank with nothing written.
        mCalcMethods->setCurrentIndex(-1);
    }
    ShowChoice(method, foodKey);
}

// A stored kOtherItem is shown by an entry naming the food, not by "Other item...", which is a
// command. In a freshly filled group list, code 1 with a food key adds entry 4 with data 99 and
// selects it, while code 3 selects entry 1, "Unknown".
void OverridesBaseOnUC::ShowChoice(int32_t method, const QString& foodKey)
{
    DebugMod::Proc trace(18204002);
    WER::Assert(!mHost.isNull(), QStringLiteral("OBOUC483271"));
    if (method == kOtherItem) {
        {
            // Removing the selected entry makes the list select a neighbour on its own. Unblocked,
            // that would run CalcMethods_Click for an entry nobody chose, and could even open the
            // picker.
            const QSignalBlocker quiet(mCalcMethods);
            // Counting down keeps the indexes still to be visited valid after a removal.
            for (int index = mCalcMethods->count() - 1; index >= 0; --index) {
                if (mCalcMethods->itemData(index).toInt() == kChosenFood)
                    mCalcMethods->removeItem(index);
            }
        }
        // With no food to name, the list goes blank; SelectedData then gives -1, for which
        // CalcMethods_Click writes no code.
        if (foodKey.isEmpty()) {
            SelectEntry(-1);
            return;
        }
        mCalcMethods->addItem(ChosenFoodText(foodKey), kChosenFood);
        SelectEntry(mCalcMethods->count() - 1);
        return;
    }
    SelectEntry(mCalcMethods->findData(method));
}

QString OverridesBaseOnUC::ChosenFoodText(const QString& foodKey) const
{
    DBCC* db = Database();
    const std::shared_ptr<DBClass> database = db ? db->DBClass() : nullptr;
    if (!database)
        return QString();
    QString text = database->FoodNameFromId(foodKey, false);
    if (GlobalX::IsDataSourceFoodId(foodKey)) {
        const QString source = db->DataSourceName(GlobalX::GetDataSourceIdPart(foodKey));
        // The "--" is also what BrowseFoodsCmd_Click cuts at: "Apple -- Source A" becomes the
        // filter "Apple". The two places have to change together.
        if (!source.isEmpty())
            text += QStringLiteral(" -- ") + source;
    }
    return text;
}

void OverridesBaseOnUC::SelectEntry(int32_t index)
{
    if (mCalcMethods->currentIndex() == index) {
        // Selecting the entry that is already selected still counts as a choice.
        CalcMethods_Click();
        return;
    }
    mCalcMethods->setCurrentIndex(index);
}

int32_t OverridesBaseOnUC::SelectedData() const
{
    const int index = mCalcMethods->currentIndex();
    // -1 lies outside the calculation codes and kChosenFood, so a blank list cannot be mistaken
    // for "as usual", which is 0.
    return index < 0 ? -1 : mCalcMethods->itemData(index).toInt();
}

DBCC* OverridesBaseOnUC::Database() const
{
    // Null also when the host has no document or its DB object is not a DBCC, so callers need just
    // one check.
    return mHost && mHost->Doc() ? dynamic_cast<DBCC*>(mHost->DB()) : nullptr;
}

// ---- Whether the group is in use ----------------------------------------------------------

bool OverridesBaseOnUC::IsCategoryInUse(const QString& category) const
{
    DBCC* db = Database();
    const std::shared_ptr<Nutrients> catalogue = db ? db->Nutrients() : nullptr;
    return catalogue && catalogue->IsEnabledForGroup(category);
}

bool OverridesBaseOnUC::IsDefinedForDoc() const
{
    DebugMod::Proc trace(18204003);
    switch (mGroupCode) {
    case kAnalyses:
        return true;
    case kGlycemicIndex:
    case kAminoAcids:
    case kFattyAcids:
        return IsCategoryInUse(GroupName(mGroupCode));
    case kCarotenoids:
        // Carotenoids sit in the catalogue's category without a name.
        return IsCategoryInUse(QString());
    case kFlavonoids: {
        bool inUse = false;
        // The call stands left of the ||, so all four categories are asked even once one is found;
        // a single enabled one is enough.
        for (const char* category : {"Flavanones", "Flavonols", "Flavones", "Flavan-3-ols"})
            inUse = IsCategoryInUse(QString::fromLatin1(category)) || inUse;
        return inUse;
    }
    default:
        return false;
    }
}

// ---- Choosing ------------------------------------------------------------------------------

void OverridesBaseOnUC::CalcMethods_Click()
{
    Handle("calcmethods_Click", [this] {
        DebugMod::Proc trace(18204004);
        WER::Assert(!mHost.isNull(), QStringLiteral("OBOUC4832782"));
        if (!mHost || !mHost->Doc())
            return;
        const int32_t data = SelectedData();
        // 99 exists in the list alone; the document gets kOtherItem for it. The food key is not
        // written here but by TakeFood.
        if (data == kChosenFood) {
            mHost->Doc()->SetCalcMethod2(mGroupCode, kOtherItem);
        } else if (data == kOtherItem) {
            // A picked food moves the selection to its own entry through TakeFood, which runs this
            // method again from inside. If the selection still stands on "Other item...", nothing
            // was picked and the stored choice is put back.
            BrowseFoodsCmd_Click();
            if (SelectedData() == kOtherItem)
                ShowChoice(StoredMethod(), StoredFoodKey());
        } else if (data >= 0) {
            mHost->Doc()->SetCalcMethod2(mGroupCode, data);
        }
        // Showing the stored choice while the row loads is no change of the
        // user's, so the document stays unmodified.
        if (!mLoading) {
            mHost->SetDirty(true);
            Q_EMIT Changed();
            ArrangeControls();
        }
    });
}

void OverridesBaseOnUC::BrowseFoodsCmd_Click()
{
    Handle("BrowseFoodsCmd_Click", [this] {
        DebugMod::Proc trace(18204005);
        WER::Assert(!mHost.isNull(), QStringLiteral("OBOUC483278"));
        if (!mHost)
            return;
        QString filter;
        // The picker opens with the name of the present food as its filter, without the source;
        // for the other entries the filter is empty.
        if (SelectedData() == kChosenFood) {
            filter = mCalcMethods->currentText();
            const qsizetype dashes = filter.indexOf(QStringLiteral("--"));
            if (dashes >= 0)
                filter = filter.left(dashes).trimmed();
        }
        const QString key = PickFood(filter, kCaption);
        if (!key.isEmpty())
            TakeFood(key);
    });
}

QString OverridesBaseOnUC::PickFood(const QString& filterText, const QString& caption)
{
    DBCC* db = Database();
    if (!db) {
        GlobalX::ShowErrorWithDetail(DBCC::kNoDatabase, QString(), QString());
        return QString();
    }
    // A saved document is never offered as its own base.
    const int32_t leftOut = mHost->isnew() ? -1 : mHost->docid();
    // The third argument differs by group: "OVERRIDE4" for amino acids, "OVERRIDE32" for fatty
    // acids.
    return FoodPicker::GetFoodID(db, caption, QStringLiteral("OVERRIDE") + QString::number(mGroupCode), filterText,
                                 leftOut);
}

// Needs a host with a document, which both callers make sure of: PickFood gives no key without
// one, and the drop handler checks. ShowChoice already writes the code and raises Changed through
// CalcMethods_Click, but the key is stored after that, so the closing Changed is the one at which
// listeners find the new food.
void OverridesBaseOnUC::TakeFood(const QString& foodKey)
{
    ShowChoice(kOtherItem, foodKey);
    mHost->Doc()->SetMappedToID2(mGroupCode, foodKey);
    mHost->Doc()->SetCalcMethod2(mGroupCode, kOtherItem);
    mHost->SetDirty(true);
    if (!mLoading)
        Q_EMIT Changed();
}

// ---- Drag and drop -------------------------------------------------------------------------

Qt::DropAction OverridesBaseOnUC::calcmethods_OLEDragOver(const QMimeData* data, Qt::MouseButtons buttons,
                                                          Qt::DropActions offered)
{
    Qt::DropAction effect = Qt::IgnoreAction;
    Handle("calcmethods_OLEDragOver", [&] {
        // The drop handler is not told the buttons, so the state of the last drag-over has to be
        // kept for it.
        mRightButton = buttons.testFlag(Qt::RightButton);
        if (OLEDragDropObject::CarriesOneDocument(data, offered))
            effect = Qt::CopyAction;
    });
    return effect;
}

void OverridesBaseOnUC::calcmethods_OLEDragDrop(const QMimeData* data, const QPoint& at)
{
    Handle("calcmethods_OLEDragDrop", [&] {
        DebugMod::Proc trace(18204006);
        const QString id = OLEDragDropObject::FirstID(data);
        if (id.isEmpty())
            return;
        if (mRightButton) {
            // Only a "Copy" chosen in this menu takes the drop: a menu closed
            // without a choice must not inherit an earlier drop's answer.
            mCopyConfirmed = false;
            // Returns once the menu is closed; CopyCmd_Click or CancelCmd_Click has run by then,
            // so the flag can be read right below.
            mDragDropMenu->exec(at);
        } else {
            mCopyConfirmed = true;
        }
        if (!mCopyConfirmed)
            return;
        WER::Assert(!mHost.isNull(), QStringLiteral("OV2832873"));
        if (mHost && mHost->Doc())
            TakeFood(id);
    });
}

void OverridesBaseOnUC::CopyCmd_Click()
{
    Handle("CopyCmd_Click", [this] { mCopyConfirmed = true; });
}

void OverridesBaseOnUC::CancelCmd_Click()
{
    Handle("CancelCmd_Click", [this] { mCopyConfirmed = false; });
}

bool OverridesBaseOnUC::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != mCalcMethods)
        return UserControl::eventFilter(watched, event);
    return OLEDragDropObject::RelayDragEvent(
        event,
        [this](const QMimeData* data, Qt::MouseButtons buttons, Qt::DropActions offered) {
            return calcmethods_OLEDragOver(data, buttons, offered);
        },
        [this](const QMimeData* data, const QPoint& at) { calcmethods_OLEDragDrop(data, at); });
}

// ---- Look and layout -----------------------------------------------------------------------

void OverridesBaseOnUC::SetFont(const QFont& given)
{
    ControlInfo::ApplyFontToAll(this, given);
}

void OverridesBaseOnUC::UserControl_Resize()
{
    Handle("UserControl_Resize", [this] { ArrangeControls(); });
}

void OverridesBaseOnUC::UserControl_AmbientChanged(const QString& propertyName)
{
    Handle("UserControl_AmbientChanged", [this, &propertyName] {
        if (propertyName.compare(QStringLiteral("Font"), Qt::CaseInsensitive) == 0)
            FollowAmbientFont();
        // Taken over on each ambient change, whichever property is named.
        SetBackColor(AmbientBackColor());
    });
}

void OverridesBaseOnUC::ArrangeControls()
{
    DebugMod::Proc trace(18204007);
    mLabel->setText(QStringLiteral("Base ") + GroupName(mGroupCode) + QStringLiteral(" on:"));
    mLabel->adjustSize();
    const double textWidth =
        std::round(Twips::FromPixels(QFontMetrics(font()).horizontalAdvance(mCalcMethods->currentText())));
    // A text 3000 twips wide asks for 3700 and gets the minimum of 5000; one of 5200 asks for
    // 5900.
    const double wanted = std::max(textWidth + kListTextMargin, kMinListWidth);
    const double buttonWidth = ControlPlacement::Width(mBrowseFoodsCmd);
    const double free = GlobalX::NonNegative(static_cast<int32_t>(std::round(ScaleWidth() - kListLeft - buttonWidth)));
    // The space left beats the minimum: a row 6000 wide with a 330 button leaves 3470 for the
    // list, so the button still fits. In a row too narrow for even that, the list shrinks to 0.
    const double listWidth = std::min(wanted, free);
    const double listHeight = ControlPlacement::Height(mCalcMethods);
    ControlPlacement::Move(mCalcMethods, kListLeft, 0, listWidth, listHeight);
    ControlPlacement::Move(mBrowseFoodsCmd, kListLeft + listWidth, 0, buttonWidth, listHeight);
    const double labelHeight = ControlPlacement::Height(mLabel);
    // Centres the caption on the list: at a list height of 315, a label 195 high starts at 60.
    ControlPlacement::Move(mLabel, ControlPlacement::Left(mLabel), (listHeight - labelHeight) / 2,
                           ControlPlacement::Width(mLabel), labelHeight);
    // The height comes from the list and is not changed here, so another pass through
    // UserControl_Resize ends at the same value.
    SetHeight(listHeight);
}
