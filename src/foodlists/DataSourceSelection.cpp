/*
 * Lets the user tick the data sources a food list searches and choose whether the database's own
 * documents are shown, and remembers both in settings. Open binds the database control and the
 * food list, and Restore then brings back the saved choice. Changes to the ticks end in
 * ApplyDataSourceSelection, which rebuilds the food list's sources and saves each tick. While
 * ticks are set in bulk mLoading holds that step back, so it runs once at the end. What is left
 * out of a search is kept as bits in the food list's exclude status, and the options decide where
 * settings are stored.
 */
#include "foodlists/DataSourceSelection.h"

#include "controls/DBCC.h"
#include "controls/DatasourceSelListBox2.h"
#include "core/DebugMod.h"
#include "core/Win32API.h"
#include "data/DBClass.h"
#include "foodlists/FoodList2.h"
#include "platform/HandlerGuard.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

namespace {

// Shares a section with the ticks, whose keys are data source ids written as numbers, so this word
// cannot clash with them.
const QString kFirstUse = QStringLiteral("FirstUse");
const QString kExcludeLocal = QStringLiteral("FLSearchExclLocal");

}  // namespace

// Each caller key has sections of its own: "Recipes" gives "GetFood\Recipes" for the local
// documents setting and "GetFood\Recipes\DSList" for the ticks. One caller's choice therefore
// leaves another's alone. Both settings go through the database control.
DataSourceSelection::Options DataSourceSelection::ForFoodPicker(const QString& callerKey)
{
    Options options;
    options.module = QStringLiteral("GetFoodDlg");
    options.localSection = QStringLiteral("GetFood\\") + callerKey;
    options.listSection = options.localSection + QStringLiteral("\\DSList");
    options.listThroughControl = true;
    options.localPerUser = false;
    options.checkCaption = QStringLiteral("Also show foods/recipes in this database");
    options.buttonCaption = QStringLiteral("&Select Data Sources >");
    options.labelCaption = QStringLiteral("Search these data sources:");
    options.defaultCaption = QStringLiteral("&Default");
    options.allCaption = QStringLiteral("&All");
    options.noneCaption = QStringLiteral("&None");
    options.popupOffsetByFrame = false;
    return options;
}

// The sections are fixed, so query panes share one remembered choice. The ticks are stored through
// the list's database, but the local documents setting goes through Win32API.
DataSourceSelection::Options DataSourceSelection::ForQueryPane()
{
    Options options;
    options.module = QStringLiteral("QueryCtrl");
    options.listSection = QStringLiteral("Query\\DSList");
    options.localSection = QStringLiteral("Query");
    options.listThroughControl = false;
    options.localPerUser = true;
    options.checkCaption = QStringLiteral("Show documents from this database");
    options.buttonCaption = QStringLiteral("&Select Data Sources");
    options.labelCaption = QStringLiteral("Search In:");
    options.defaultCaption = QStringLiteral("Default");
    options.allCaption = QStringLiteral("All");
    options.noneCaption = QStringLiteral("None");
    options.popupOffsetByFrame = true;
    return options;
}

// The host becomes the parent of this object and of the widgets and menu, and so owns them all.
// The texts come from the options; the object names are the same for every host.
DataSourceSelection::DataSourceSelection(const Options& options, QWidget* host)
    : QObject(host),
      mOptions(options),
      mHost(host),
      mDataSources(new DatasourceSelListBox2(host)),
      mCheckLocalData(new QCheckBox(options.checkCaption, host)),
      mSelectCmd(new QPushButton(options.buttonCaption, host)),
      mListLabel(new QLabel(options.labelCaption, host)),
      mSelectMenu(new QMenu(host))
{
    mDataSources->setObjectName(QStringLiteral("DataSources"));
    mCheckLocalData->setObjectName(QStringLiteral("CheckLocalData"));
    mSelectCmd->setObjectName(QStringLiteral("SelectCmd"));
    mListLabel->setObjectName(QStringLiteral("DataSourcesLabel"));
    mSelectMenu->setObjectName(QStringLiteral("SelectMenu"));
    mSelectDefault = mSelectMenu->addAction(options.defaultCaption);
    mSelectAll = mSelectMenu->addAction(options.allCaption);
    mSelectNone = mSelectMenu->addAction(options.noneCaption);
    mSelectDefault->setObjectName(QStringLiteral("SelectDefault"));
    mSelectAll->setObjectName(QStringLiteral("SelectAll"));
    mSelectNone->setObjectName(QStringLiteral("SelectNone"));

    connect(mDataSources, &DatasourceSelListBox2::Click, this,
            [this] { Handle("DataSources_Click", &DataSourceSelection::DataSources_Click); });
    connect(mDataSources, &DatasourceSelListBox2::ItemCheck, this,
            [this] { Handle("DataSources_ItemCheck", &DataSourceSelection::DataSources_ItemCheck); });
    // The clicked signal answers the user only. Restore calls setChecked, which would raise
    // toggled and save the setting again while it is being restored.
    connect(mCheckLocalData, &QCheckBox::clicked, this,
            [this] { Handle("CheckLocalData_Click", &DataSourceSelection::CheckLocalData_Click); });
    connect(mSelectCmd, &QPushButton::clicked, this,
            [this] { Handle("SelectCmd_Click", &DataSourceSelection::SelectCmd_Click); });
    connect(mSelectDefault, &QAction::triggered, this,
            [this] { Handle("SelectDefault_Click", &DataSourceSelection::SelectDefault_Click); });
    connect(mSelectAll, &QAction::triggered, this,
            [this] { Handle("SelectAll_Click", &DataSourceSelection::SelectAll_Click); });
    connect(mSelectNone, &QAction::triggered, this,
            [this] { Handle("SelectNone_Click", &DataSourceSelection::SelectNone_Click); });
}

DataSourceSelection::~DataSourceSelection() = default;

// Common way in for the signals connected in the constructor: the handler's name and the options'
// module identify it to HandlerGuard.
void DataSourceSelection::Handle(const char* routine, void (DataSourceSelection::*body)())
{
    HandlerGuard::Run(mOptions.module, QString::fromLatin1(routine), [this, body] { (this->*body)(); });
}

void DataSourceSelection::Open(DBCC* dbcc, FoodList2* foodList)
{
    DebugMod::Proc trace(16111001);
    mDBCC = dbcc;
    mFoodList = foodList;
    // The database must be set before Restore, which walks the list's rows and, depending on the
    // options, reads the settings through this database or through mDBCC.
    mDataSources->SetDB(dbcc ? dbcc->DBClass() : nullptr);
    Restore();
}

// Three cases follow from the settings. A saved tick is applied as it stands. With no tick and
// FirstUse not yet cleared, the database's defaults are taken. With no tick and FirstUse cleared,
// the user chose nothing, and that empty choice is kept.
void DataSourceSelection::Restore()
{
    DebugMod::Proc trace(16111002);
    mLoading = true;
    bool found = false;
    for (int32_t i = 0; i < mDataSources->ListCount(); ++i) {
        // A source without a saved setting reads as false, so one added to the database later does
        // not tick itself.
        if (GetListSetting(QString::number(mDataSources->ItemData(i)), false)) {
            mDataSources->SetSelected(i, true);
            found = true;
        }
    }
    mLoading = false;
    if (mFoodList) {
        // Cleared before the selection is applied, because the steps below change single bits and
        // would let bits from an earlier search live on.
        mFoodList->SetSearchIncludeStatusSettings(0);
        mFoodList->SetSearchExcludeStatusSettings(0);
    }
    if (found)
        ApplyDataSourceSelection();
    else if (GetListSetting(kFirstUse, true))
        SelectDefaultDataSources();
    else
        ApplyDataSourceSelection();
    SetExcludeStatusBit(kExcludeDatabaseDocuments, GetExcludeLocal());
    const bool documentsShown =
        mFoodList && (mFoodList->SearchExcludeStatusSettings() & kExcludeDatabaseDocuments) == 0;
    // The box shows what the food list holds after the bit was set; without a food list it stays
    // clear.
    mCheckLocalData->setChecked(documentsShown);
}

// Brings the food list and the settings in line with the ticks. Called while mLoading is set it
// does nothing, so whoever sets the flag must clear it and then call this.
void DataSourceSelection::ApplyDataSourceSelection()
{
    DebugMod::Proc trace(16111003);
    if (mLoading)
        return;
    // Sources are added one at a time below, so the old ones must go first or a source just
    // unticked would still be searched.
    if (mFoodList)
        mFoodList->ResetDataSources();
    bool anyChecked = false;
    const int32_t count = mDataSources->ListCount();
    for (int32_t i = 0; i < count; ++i) {
        const bool checked = mDataSources->Selected(i);
        // Unticked sources are written too; otherwise a true saved earlier would bring the tick
        // back at the next Restore.
        SaveListSetting(QString::number(mDataSources->ItemData(i)), checked);
        if (checked) {
            if (mFoodList)
                mFoodList->AddDataSource(mDataSources->ItemData(i));
            anyChecked = true;
        }
    }
    // The first use ends with the first choice made over a listed source.
    if (count > 0)
        SaveListSetting(kFirstUse, false);
    // With nothing ticked the foods of data sources are excluded altogether; a single tick clears
    // the bit again.
    SetExcludeStatusBit(kExcludeDataSourceFoods, !anyChecked);
}

// Changes one bit and keeps the rest, since two independent choices share the value. With settings
// 5, turning bit 2 on gives 7 and turning bit 4 off gives 1.
void DataSourceSelection::SetExcludeStatusBit(int32_t bit, bool on)
{
    if (!mFoodList)
        return;
    const int32_t settings = mFoodList->SearchExcludeStatusSettings();
    mFoodList->SetSearchExcludeStatusSettings(on ? (settings | bit) : (settings & ~bit));
}

// Expects the caller to have set mLoading, so that a signal raised by a single row does not apply
// and save a half finished selection.
void DataSourceSelection::SetAllChecks(bool checked)
{
    for (int32_t i = 0; i < mDataSources->ListCount(); ++i)
        mDataSources->SetSelected(i, checked);
}

void DataSourceSelection::SelectAllDataSources()
{
    mLoading = true;
    SetAllChecks(true);
    // The flag has to drop before the selection is applied, which would otherwise return at once
    // and leave the ticks unsaved.
    mLoading = false;
    ApplyDataSourceSelection();
}

void DataSourceSelection::SelectNoDataSources()
{
    mLoading = true;
    SetAllChecks(false);
    mLoading = false;
    ApplyDataSourceSelection();
}

// Replaces the ticks by the database's own default sources. With rows 3, 7 and 9 listed and
// defaults 7 and 12, only 7 ends up ticked; 12 has no row and is passed over. Without an open
// database the ids stay empty and no source is ticked.
void DataSourceSelection::SelectDefaultDataSources()
{
    DebugMod::Proc trace(16111004);
    mLoading = true;
    QVector<int32_t> ids;
    if (const std::shared_ptr<DBClass>& db = mDataSources->DB(); db && db->DB())
        db->FoodSelectionDSIds(ids);
    SetAllChecks(false);
    for (int32_t j = 0; j < mDataSources->ListCount(); ++j) {
        if (ids.contains(mDataSources->ItemData(j)))
            mDataSources->SetSelected(j, true);
    }
    // Done while mLoading is still set, so a click signal from the change of row would not apply
    // the selection early.
    mDataSources->SetListIndex(0);
    mLoading = false;
    ApplyDataSourceSelection();
}

// Gives the button's top right corner in the host's coordinates. The button's own position is
// relative to its parent, so one moved into a frame directly inside the host needs the frame's
// position added: x 10, width 90 and y 5 in a frame at (20, 30) give (120, 35).
QPoint DataSourceSelection::PopupPosition() const
{
    QPoint at(mSelectCmd->x() + mSelectCmd->width(), mSelectCmd->y());
    QWidget* frame = mSelectCmd->parentWidget();
    if (mOptions.popupOffsetByFrame && frame && frame != mHost)
        at += frame->pos();
    return at;
}

// The default answers only for a key that is not saved. Without a control, or without an open
// database on the other route, the result is false even when the default is true.
bool DataSourceSelection::GetListSetting(const QString& key, bool defaultValue) const
{
    if (mOptions.listThroughControl)
        return mDBCC && mDBCC->GetUserSettingBoolean(mOptions.listSection, key, defaultValue);
    const std::shared_ptr<DBClass>& db = mDataSources->DB();
    return db && db->DB() && db->GetUserSettingBoolean(mOptions.listSection, key, defaultValue);
}

// Takes the same route as GetListSetting, so a saved tick is found again. With no control or open
// database the value is dropped silently.
void DataSourceSelection::SaveListSetting(const QString& key, bool value)
{
    if (mOptions.listThroughControl) {
        if (mDBCC)
            mDBCC->SaveUserSettingBoolean(mOptions.listSection, key, value);
        return;
    }
    if (const std::shared_ptr<DBClass>& db = mDataSources->DB(); db && db->DB())
        db->SaveUserSettingBoolean(mOptions.listSection, key, value);
}

// Documents are excluded unless a saved setting says otherwise, so the box starts clear at first
// use. On the control route a missing control gives false, which means not excluded.
bool DataSourceSelection::GetExcludeLocal() const
{
    if (mOptions.localPerUser)
        return Win32API::GetBoolSetting(mOptions.localSection, kExcludeLocal, true);
    return mDBCC && mDBCC->GetUserSettingBoolean(mOptions.localSection, kExcludeLocal, true);
}

// Must keep to the section, key and storage that GetExcludeLocal reads.
void DataSourceSelection::SaveExcludeLocal(bool value)
{
    if (mOptions.localPerUser)
        Win32API::SaveBoolSetting(mOptions.localSection, kExcludeLocal, value);
    else if (mDBCC)
        mDBCC->SaveUserSettingBoolean(mOptions.localSection, kExcludeLocal, value);
}

// ---- Handlers ----

void DataSourceSelection::DataSources_Click() { ApplyDataSourceSelection(); }

void DataSourceSelection::DataSources_ItemCheck() { ApplyDataSourceSelection(); }

void DataSourceSelection::CheckLocalData_Click()
{
    // A cleared box leaves the database's own documents out.
    SetExcludeStatusBit(kExcludeDatabaseDocuments, !mCheckLocalData->isChecked());
    // The saved value is read back from the food list rather than from the box, so the setting
    // records what the list really holds.
    const bool excluded =
        mFoodList && (mFoodList->SearchExcludeStatusSettings() & kExcludeDatabaseDocuments) != 0;
    SaveExcludeLocal(excluded);
}

// The popup call returns at once; the choice arrives later through the triggered signals of the
// three actions. PopupPosition is in host coordinates, so the host does the mapping to the screen.
void DataSourceSelection::SelectCmd_Click() { mSelectMenu->popup(mHost->mapToGlobal(PopupPosition())); }

void DataSourceSelection::SelectDefault_Click() { SelectDefaultDataSources(); }

void DataSourceSelection::SelectAll_Click() { SelectAllDataSources(); }

void DataSourceSelection::SelectNone_Click() { SelectNoDataSources(); }
