/*
 * Builds a document window from child panes and ties them to one hidden document host. The
 * constructor creates the controls, then the menus, the connections and the layout. Panes name the
 * host as their data source, while the window's own data source name is resolved to a DBCC and
 * handed to the host, the person pane and the summaries. UserControl_ReadProperties only stores
 * that name; Init or SetDataSource does the binding. Refresh2 then brings the panes, the folder
 * box and the document's food selection setting up to date without changing whether the document
 * counts as dirty.
 */
#include "documents/KalorvaneCC1.h"

#include "controls/DBCC.h"
#include "controls/DrawFunctions.h"
#include "controls/KVListModule.h"
#include "controls/KVTabStrip.h"
#include "controls/KvTextBox.h"
#include "controls/KvTitle.h"
#include "controls/NutrientTabButton.h"
#include "controls/ResizerBar.h"
#include "controls/kvObjectsComboBox.h"
#include "controls/PropertyBag.h"
#include "core/AppEvents.h"
#include "core/ControlInfo.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "data/DBClass.h"
#include "docmodel/DocumentClass.h"
#include "panes/AnalysesClass.h"
#include "documents/DocInfo.h"
#include "documents/DocStatus.h"
#include "controls/DocumentControl.h"
#include "grid/window/FooditemsArray.h"
#include "panes/GoalsGrid.h"
#include "panes/LabelIngredientsPane.h"
#include "panes/MeasuresDefinitionGrid.h"
#include "panes/Overrides.h"
#include "panes/PersonInfo.h"
#include "panes/RDIS.h"
#include "panes/Summaries2.h"
#include "panes/WarningsCtl.h"
#include "panes/fi.h"
#include "panes/maxgoals.h"
#include "panes/mingoals.h"
#include "platform/ControlPlacement.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

namespace {

// The name of the document host, which every document pane names as its
// data source.
const QString kDocHost = QStringLiteral("Doc");

const QString kViewProperty = QStringLiteral("View");
const QString kDataSourceProperty = QStringLiteral("DataSource");
const QString kShowTabstripProperty = QStringLiteral("ShowTabstrip");
const QString kStyleProperty = QStringLiteral("Style");
// These defaults go to both PropertyBag::Read and PropertyBag::Write, so the two sides agree on
// what an unset property means.
constexpr int32_t kDefaultView = 1;
constexpr int32_t kDefaultStyle = 1;
constexpr bool kDefaultShowTabstrip = true;

using ControlPlacement::Named;

// The parent owns the new widget, here and in the two helpers below, so the pointers kept in mUi
// are not deleted by hand.
QLabel* NewLabel(QWidget* parent, const char* name, const QString& caption)
{
    return Named(new QLabel(caption, parent), name);
}

QLineEdit* NewTextBox(QWidget* parent, const char* name, const QString& tip = QString())
{
    auto* box = Named(new QLineEdit(parent), name);
    box->setToolTip(tip);
    return box;
}

QPushButton* NewButton(QWidget* parent, const char* name, const QString& caption, const QString& tip = QString())
{
    auto* button = Named(new QPushButton(caption, parent), name);
    button->setToolTip(tip);
    return button;
}

}  // namespace

KalorvaneCC1::KalorvaneCC1(QWidget* parent) : UserControl(QStringLiteral("KalorvaneCC1"), parent)
{
    // Must come first: the connections below use the pointers in mUi that this call fills, and a
    // connect from a null sender has no effect.
    CreateControls();
    CreateMenus();
    ConnectEvents();
    ConnectTabs();
    connect(mUi.ChangeTemplateCmd, &QPushButton::clicked, this, &KalorvaneCC1::ChangeTemplateCmd_Click);
    // The warnings strip grows upwards when opened: the panes above give way.
    connect(mUi.Warnings, &WarningsCtl::Resized, this, [this] { Resize(); });
    ConnectUserIdFields();
    InitLayout();
    ConnectAutoSave();
}

// The rename box's watcher goes first: the box loses its focus as it dies,
// and the watcher would pass that on to a window whose members are gone.
KalorvaneCC1::~KalorvaneCC1() { delete mRenameWatcher; }

// The controls in the order of the window's design, each a child of the pane
// that holds it.
void KalorvaneCC1::CreateControls()
{
    // The name must stay equal to kDocHost, because the panes are bound to the host by that text
    // at the end of this method.
    mUi.Doc = Named(new DocumentControl(this), "Doc");
    // The document host does its work unseen.
    mUi.Doc->hide();
    mUi.FoodItemsGrid = Named(new FooditemsArray(this), "FoodItemsGrid");
    mUi.Summaries = Named(new Summaries2(this), "Summaries");
    mUi.MoveSlider = Named(new ResizerBar(this), "MoveSlider");
    mUi.AnalysisBarCloseBtn = NewButton(this, "AnalysisBarCloseBtn", QString());
    mUi.AnalysisBarCloseBtn->hide();
    mUi.TabStrip = Named(new KVTabStrip(this), "KVTabStrip");
    mUi.Label = Named(new KvTitle(this), "Label");
    mUi.rect = Named(new QFrame(this), "rect");
    mUi.rect->setFrameShape(QFrame::Box);
    // The frame is drawn over the window's area, so it lets mouse events through to what lies
    // beneath it.
    mUi.rect->setAttribute(Qt::WA_TransparentForMouseEvents);
    mUi.Warnings = Named(new WarningsCtl(this), "Warnings");
    mUi.NutrientBtn = Named(new NutrientTabButton(this), "NutrientBtn");
    mUi.MeasuresCC = Named(new MeasuresDefinitionGrid(this), "MeasuresCC");
    mUi.OverridesGrid = Named(new Overrides(this), "OverridesGrid");
    mUi.MethodBox = Named(new KvTextBox(this), "MethodBox");
    mUi.NotesBox = Named(new KvTextBox(this), "NotesBox");
    mUi.General = Named(new QWidget(this), "General");
    mUi.Settings = Named(new QWidget(this), "Settings");
    // A child of Settings, not of the window, so it shows, hides and moves with that pane.
    mUi.Goals = Named(new GoalsGrid(mUi.Settings), "GoalsGrid");
    mUi.DescriptionPane = Named(new QWidget(this), "DescriptionPane");
    mUi.Advanced = Named(new QWidget(this), "Advanced");
    mUi.RenameTabBox = NewTextBox(this, "RenameTabBox");
    mUi.RenameTabBox->hide();
    mUi.AutoSaveTimer = Named(new QTimer(this), "AutoSaveTimer");
    // 15000 milliseconds, so 15 seconds between ticks. The timer is not started here.
    mUi.AutoSaveTimer->setInterval(15000);
    CreateDietHistoryPane();
    // Has to run before the bindings below, which use the person pane, the statement pane, the
    // description box and the two information panes that it creates.
    CreateGeneralPane();

    // The design's bindings: the panes that load from and store into the
    // document do so through the document host.
    mUi.FoodItemsGrid->UserControl_ReadProperties({{kDataSourceProperty, kDocHost}});
    mUi.MeasuresCC->SetDataSource(kDocHost);
    mUi.OverridesGrid->SetDataSource(kDocHost);
    // The three text boxes bind to the same host and differ only in DataProperty: 2 here, 1 for
    // NotesBox and 0 for DescriptionBox. Each number must stay with its box.
    mUi.MethodBox->ReadProperties({{kDataSourceProperty, kDocHost}, {QStringLiteral("DataProperty"), 2}});
    mUi.NotesBox->ReadProperties({{kDataSourceProperty, kDocHost}, {QStringLiteral("DataProperty"), 1}});
    mUi.Goals->SetDataSource(kDocHost);
    // This is the object name CreateGeneralPane gives to mUi.Person; renaming that pane means
    // changing this text too.
    mUi.Goals->SetRDISource(QStringLiteral("PersonInfo"));
    if (auto* statement = qobject_cast<LabelIngredientsPane*>(mUi.IListPane))
        statement->SetDataSource(kDocHost);
    mUi.Person->SetDataSource(kDocHost);
    mUi.DescriptionBox->ReadProperties({{kDataSourceProperty, kDocHost}, {QStringLiteral("DataProperty"), 0}});
    mUi.Information->SetDataSource(kDocHost);
    mUi.Status->SetDataSource(kDocHost);
}

// Fills mUi.General, which must already exist. Nearly all controls here are its direct children,
// but the start button and the Info label sit in InterviewFrame and so appear and vanish with that
// frame.
void KalorvaneCC1::CreateGeneralPane()
{
    QWidget* general = mUi.General;
    mUi.NLabel = NewLabel(general, "NLabel", QStringLiteral("Name:"));
    mUi.NameBox = NewTextBox(general, "NameBox", QStringLiteral("Name of this document"));
    mUi.FLabel = NewLabel(general, "FLabel", QStringLiteral("Folder:"));
    mUi.FolderBox = Named(new kvObjectsComboBox(general), "FolderBox");
    mUi.FolderBox->setToolTip(QStringLiteral("Folder where this document is to be saved."));
    mUi.BLabel = NewLabel(general, "BLabel", QStringLiteral("Based on:"));
    mUi.BasedOnBox = NewTextBox(general, "BasedOnBox", QStringLiteral("Template this document is based on."));
    mUi.ChangeTemplateCmd = NewButton(general, "ChangeTemplateCmd", QStringLiteral("..."),
                                      QStringLiteral("Click to change template document is based on."));
    // All the ID boxes share one object name and are told apart by their Index property, counted
    // from 0. A search by name alone can't pick a particular one.
    for (size_t i = 0; i < mUi.UserIDBox.size(); ++i) {
        mUi.UserIDLabel[i] = NewLabel(general, "UserIDLabel", QStringLiteral("ID:"));
        mUi.UserIDBox[i] = NewTextBox(general, "UserIDBox", QStringLiteral("Optional ID to identify this document."));
        mUi.UserIDLabel[i]->setProperty("Index", static_cast<int>(i));
        mUi.UserIDBox[i]->setProperty("Index", static_cast<int>(i));
    }
    mUi.UID = NewTextBox(general, "UID");
    mUi.UID->hide();
    mUi.FoodGroupLabel = NewLabel(general, "FoodGroupLabel", QStringLiteral("Food Group:"));
    mUi.FoodGroupBox = NewTextBox(general, "FoodGroupBox");
    mUi.SetFoodGroupCmd = NewButton(general, "SetFoodGroupCmd", QStringLiteral("..."));
    mUi.CostLabel1 = NewLabel(general, "CostLabel1", QStringLiteral("Cost $"));
    mUi.CostBox = NewTextBox(general, "CostBox");
    mUi.CostLabel2 = NewLabel(general, "CostLabel2", QStringLiteral("per"));
    mUi.Text2 = NewTextBox(general, "Text2");
    mUi.CostUnitDD = Named(new QComboBox(general), "CostUnitDD");
    mUi.CostLabel3 = NewLabel(general, "CostLabel3", QStringLiteral("Waste (%)"));
    mUi.CostWasteBox = NewTextBox(general, "CostWasteBox");
    // The cost fields belong to the design only: nothing places or fills
    // them, so they stay out of sight.
    for (QWidget* cost : std::initializer_list<QWidget*>{mUi.CostLabel1, mUi.CostBox, mUi.CostLabel2, mUi.Text2,
                                                         mUi.CostUnitDD, mUi.CostLabel3, mUi.CostWasteBox})
        cost->hide();
    // The ingredient statement pane comes from the label editors when they
    // are part of the program; a plain placeholder stands in otherwise.
    if (std::unique_ptr<LabelIngredientsPane> statement = LabelIngredientsPane::Create()) {
        // The general pane takes ownership first, then release() drops the unique_ptr's hold.
        // Without the release the pane would be deleted at the end of this block and mUi.IListPane
        // would dangle.
        statement->setParent(general);
        mUi.IListPane = Named(statement.release(), "IListPane");
    } else {
        mUi.IListPane = Named(new QWidget(general), "IListPane");
    }
    mUi.Person = Named(new PersonInfo(general), "PersonInfo");
    mUi.InterviewFrame = Named(new QWidget(general), "InterviewFrame");
    mUi.StartInterviewCmd = NewButton(mUi.InterviewFrame, "StartInterviewCmd", kStartInterviewCaption);
    // The interviewer goes by keys: Enter on the focused button starts (or
    // resumes) the interview as Space and a click do, though the window is
    // no dialog with a default button.
    mUi.StartInterviewCmd->setAutoDefault(true);
    mUi.Info = NewLabel(mUi.InterviewFrame, "Info", QString());
    mUi.DLabel = NewLabel(general, "DLabel", QStringLiteral("Description:"));
    mUi.DescriptionBox = Named(new KvTextBox(general), "DescriptionBox");
    mUi.Information = Named(new DocInfo(general), "DocInfo");
    mUi.Status = Named(new DocStatus(general), "DocStatus");
}

void KalorvaneCC1::CreateMenus()
{
    mUi.EditMenu = Named(new QMenu(QStringLiteral("&Edit"), this), "EditMenu");
    mUi.UndoCmd = mUi.EditMenu->addAction(QStringLiteral("&Undo"));
    mUi.RedoCmd = mUi.EditMenu->addAction(QStringLiteral("&Redo"));
    mUi.EditMenu->addSeparator();
    mUi.CutCmd = mUi.EditMenu->addAction(QStringLiteral("Cu&t"));
    mUi.CopyCmd = mUi.EditMenu->addAction(QStringLiteral("&Copy"));
    mUi.PasteCmd = mUi.EditMenu->addAction(QStringLiteral("&Paste"));
    mUi.DeleteCmd = mUi.EditMenu->addAction(QStringLiteral("&Delete"));
    mUi.EditMenu->addSeparator();
    mUi.InsertCmd = mUi.EditMenu->addAction(QStringLiteral("&Insert"));

    mUi.TabStripPopupMenu = Named(new QMenu(this), "TabStripPopupMenu");
    mUi.RenamePaneCmd = mUi.TabStripPopupMenu->addAction(QStringLiteral("&Rename"));
    mUi.HidePaneCmd = mUi.TabStripPopupMenu->addAction(QStringLiteral("&Hide"));
    mUi.ShowPaneMenu = mUi.TabStripPopupMenu->addMenu(QStringLiteral("Show"));
    mUi.ShowAllpanesCmd = mUi.ShowPaneMenu->addAction(QStringLiteral("All"));
    mUi.ShowPaneMenu->addSeparator();
    // Caption i belongs to ShowPaneCmd[i]. The loop runs to the size of ShowPaneCmd, so that array
    // may not grow past these nine captions without a new one here, or the loop would read beyond
    // the list.
    static const char* const kPaneCaptions[] = {"General", "Foods/Ingredients", "Method", "Measures", "Overrides",
                                                "Goals",   "Description",       "Notes",  "Advanced"};
    for (size_t i = 0; i < mUi.ShowPaneCmd.size(); ++i)
        mUi.ShowPaneCmd[i] = mUi.ShowPaneMenu->addAction(QString::fromLatin1(kPaneCaptions[i]));

    // These two menus start without items.
    mUi.TemplatesMenu = Named(new QMenu(this), "TemplatesMenu");
    mUi.NutrientsMenu = Named(new QMenu(this), "NutrientsMenu");
}

// ---- Properties ---------------------------------------------------------------------------

bool KalorvaneCC1::AmbientUserMode() const
{
    // GetParentForm takes a pointer to non-const, hence the cast. Without a form, or with a form
    // that has no UserMode property, the QVariant is invalid and the answer is true; only a
    // UserMode that converts to false gives false.
    const QWidget* form = GlobalX::GetParentForm(const_cast<KalorvaneCC1*>(this));
    const QVariant userMode = form ? form->property("UserMode") : QVariant();
    return !userMode.isValid() || userMode.toBool();
}

// Selects the tab whose key is the view number, so view 4 looks for the key "4". A view without a
// tab falls back to the first tab.
void KalorvaneCC1::SetView(int32_t view)
{
    DebugMod::Proc trace(11110001);
    // Selecting a tab can lead back into this method; a nested call returns here, so the outer
    // selection stands and there is no endless recursion.
    if (mViewEntries > 0)
        return;
    ++mViewEntries;
    // Lowers the count on each way out, including the early return below and an exception. If it
    // stayed at 1, every later SetView would be ignored.
    struct Leave {
        int32_t& entries;
        ~Leave() { --entries; }
    } leave{mViewEntries};
    // A window of no tabs (style 3) has nothing to select.
    if (mUi.TabStrip->TabCount() == 0)
        return;
    const int32_t index = mUi.TabStrip->TabIndexFromKey(QString::number(view));
    mUi.TabStrip->SetSelectedTab(static_cast<int16_t>(index == -1 ? 0 : index));
}

// Rebinds the window to another database control by name. If no control is found, the host, the
// folder box and the person pane get a null pointer, and Refresh2 then stops at its first check.
void KalorvaneCC1::SetDataSource(const QString& name)
{
    DebugMod::Proc trace(11110002);
    mDataSource = name;
    // Sent once the name is stored but before the host is rebound, so a listener that runs at once
    // still meets the old database.
    Q_EMIT PropertyChanged(kDataSourceProperty);
    DBCC* dbcc = FindDBCCByName(name);
    mUi.Doc->SetDB(dbcc);
    mUi.FolderBox->SetDB(dbcc);
    mUi.Person->SetDB(dbcc);
    InitSummaries(dbcc);
    // Refresh2 takes this flag by reference, so it needs a variable. False asks the grid to keep
    // its row compositions; the true passed beside it makes the summaries refresh too.
    bool recalcAll = false;
    Refresh2(true, recalcAll);
}

bool KalorvaneCC1::Dirty2() const { return mUi.Doc->Dirty2(); }

bool KalorvaneCC1::Dirty() const { return mUi.Doc->Dirty(); }

void KalorvaneCC1::SetDirty(bool value)
{
    DebugMod::Proc trace(11110003);
    if (!AmbientUserMode())
        Err::Raise(382, Module(), QStringLiteral("Set not supported at runtime"));
    mUi.Doc->SetDirty(value);
}

// ---- Refresh and initialisation -----------------------------------------------------------

void KalorvaneCC1::Refresh2(const QVariant& IsDatabaseRefresh, bool& IsRecalcAll)
{
    DebugMod::Proc trace(11110004);
    // Null when the host has no document or its database is not a DBCC; there is nothing to
    // refresh from in either case.
    DBCC* dbcc = GetDBCC();
    if (!dbcc)
        return;
    if (!IsDatabaseRefresh.isNull() && IsDatabaseRefresh.toBool())
        mUi.Summaries->Refresh2(true);
    mUi.OverridesGrid->Refresh2();
    mUi.FoodItemsGrid->Refresh2(IsRecalcAll, true);
    // Read after the two refreshes above, so a change of state they cause is kept. Only what
    // happens from here on is undone at the end.
    const bool wasDirty = Dirty();

    // Not null here, because GetDBCC answers a control only when the host has a document.
    DocumentClass* doc = mUi.Doc->Doc();
    const std::shared_ptr<DBClass> db = dbcc->DBClass();
    // A new document has no stored folder to read back, and one whose record or folder is gone
    // leaves the folder box as it was.
    if (db && !mUi.Doc->isnew() && dbcc->DocExists(mUi.Doc->docid()) && dbcc->FolderExists2(mUi.Doc->folderid())) {
        const int32_t folder = dbcc->DocFolderID(mUi.Doc->docid());
        if (mUi.FolderBox->ID() != folder) {
            // Folder numbers and names are looked up in the document's own database when it has
            // one, otherwise in that of the control.
            const std::shared_ptr<DBClass> docDb = doc->db2() ? doc->db2() : db;
            // The kind of list is chosen to suit the folder before its ID is set. The deleted
            // items and templates folders need the list of all folders, a name such as "_Old"
            // needs the one with hidden folders, and the rest use the filing folders.
            int32_t objectType = KVListModule::kFilingFolders;
            if (folder == docDb->DeletedItemsFolderID() || folder == docDb->templatesfolderid())
                objectType = KVListModule::kAllFolders;
            else if (docDb->FolderName(folder).startsWith(QLatin1Char('_')))
                objectType = KVListModule::kFoldersWithHidden;
            mUi.FolderBox->SetObjectType(objectType);
            mUi.FolderBox->SetID(folder);
            // The folder can't be changed here while the document lies in the templates folder.
            mUi.FolderBox->SetEnabled(mUi.Doc->folderid() != dbcc->templatesfolderid());
            UpdateCaption();
        }
    }

    // Whether the document may take its foods from the data sources follows
    // its template, as long as the template is still there.
    if (!db) {
        doc->SetAllowFoodSelectionsFromDatasources(false);
    } else {
        // A document without a template reads as -1. If no such template exists, the setting the
        // document already has stays untouched.
        const int32_t templateId = GlobalX::NullToLong(mUi.Doc->DataProperty(u"BasedOnTemplateID"), -1);
        if (db->DocExists(templateId))
            doc->SetAllowFoodSelectionsFromDatasources(db->AllowFoodSelectionsFromDataSourcesFor(templateId));
    }

    // Filling the folder box or changing the setting above may mark the document as changed
    // although the user did nothing, so the earlier state is put back.
    if (Dirty() != wasDirty)
        SetDirty(wasDirty);
}

// Hands the window's grid, goals and person pane to the objects that calculate from them, then
// binds the data source if a name is stored. The sources are set before InitSummaries, which
// passes RDIS() on to the summaries.
void KalorvaneCC1::Init()
{
    DebugMod::Proc trace(11110005);
    Handle("Init", [this] {
        // Replaces whatever view number UserControl_ReadProperties stored.
        mView = 0;
        mAppEvents = &AppEvents::Instance();
        mUi.EditMenu->menuAction()->setVisible(false);
        GetFi()->SetFoodItems(mUi.FoodItemsGrid);
        GetAnalyses()->SetFoodItems(mUi.FoodItemsGrid);
        mingoals()->SetSources(mUi.FoodItemsGrid, mUi.Goals);
        maxgoals()->SetSources(mUi.FoodItemsGrid, mUi.Goals);
        RDIS()->SetSources(mUi.FoodItemsGrid, mUi.Person);
        // Without a stored name the binding waits for a call of SetDataSource.
        if (!mDataSource.isEmpty()) {
            DBCC* dbcc = FindDBCCByName(mDataSource);
            mUi.Doc->SetDB(dbcc);
            // The document reaches the grid through its host's analysis
            // request, which the window answers from FoodItemsGrid.
            mUi.Person->SetDB(dbcc);
            InitSummaries(dbcc);
        }
        ShowCurrentPane();
        RefreshInterviewCommand(false);
        // Sets the view the pane already has, now that its sources are in place.
        mUi.Summaries->SetView(mUi.Summaries->View());
    });
}

void KalorvaneCC1::InitSummaries(DBCC* dbcc)
{
    DebugMod::Proc trace(11110006);
    // Without a database control the summaries still get the grid, RDIS() and the goals, with a
    // null database.
    mUi.Summaries->Init(dbcc ? dbcc->DBClass() : nullptr, mUi.FoodItemsGrid, RDIS(), mUi.Goals);
}

void KalorvaneCC1::ResetDesignState()
{
    DebugMod::Proc trace(11110007);
    mUi.FoodItemsGrid->SetIsModifyDesign(false);
    LoadWindowSettings();
    // This is a tab position, not a view key as in SetView. It comes before SetDirty(false), so a
    // change mark left by loading the settings or switching tabs is cleared as well.
    mUi.TabStrip->SetSelectedTab(1);
    SetDirty(false);
    mIsNameChanged = 0;
}

// ---- Design-time properties -----------------------------------------------------------------

void KalorvaneCC1::UserControl_ReadProperties(const QVariantMap& bag)
{
    DebugMod::Proc trace(11110008);
    Handle("UserControl_ReadProperties", [&] {
        mView = PropertyBag::Read(bag, kViewProperty, kDefaultView).toInt();
        mShowTabstrip = PropertyBag::Read(bag, kShowTabstripProperty, kDefaultShowTabstrip).toBool();
        // Not taken from the bag, and UserControl_WriteProperties does not store it.
        mShowTitleBar = true;
        mStyle = PropertyBag::Read(bag, kStyleProperty, kDefaultStyle).toInt();
        mDataSource = PropertyBag::Read(bag, kDataSourceProperty, QString()).toString();
        // One grey for the general pane, the overrides grid and the window itself, so no edges
        // show between them.
        const int32_t grey = DrawFunctions::Grey(245);
        ControlInfo::SetBackColour(mUi.General, GlobalX::ToQColor(grey));
        mUi.OverridesGrid->SetBackColor(grey);
        SetBackColor(grey);
    });
}

void KalorvaneCC1::UserControl_WriteProperties(QVariantMap& bag) const
{
    DebugMod::Proc trace(11110009);
    // Writes nothing while the program is being shut down by the error handler.
    if (WER::Terminating())
        return;
    try {
        PropertyBag::Write(bag, kViewProperty, mView, kDefaultView);
        PropertyBag::Write(bag, kDataSourceProperty, mDataSource, QString());
        PropertyBag::Write(bag, kShowTabstripProperty, mShowTabstrip, kDefaultShowTabstrip);
        PropertyBag::Write(bag, kStyleProperty, mStyle, kDefaultStyle);
    } catch (...) {
        // The exception ends here and is only reported, so entries written before it stay in the
        // bag and the caller gets no sign of the failure.
        WER::ReportError(Module(), QStringLiteral("UserControl_WriteProperties"));
    }
}

// ---- Binding ----------------------------------------------------------------------------------

DBCC* KalorvaneCC1::GetDBCC() const
{
    // The host's database may be of another kind, in which case the cast gives null, as does a
    // host without a document. Callers must test the result.
    return mUi.Doc->Doc() ? dynamic_cast<DBCC*>(mUi.Doc->DB()) : nullptr;
}
