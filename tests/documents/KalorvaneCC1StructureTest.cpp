// The document window's structure: its binding to the database control of
// its host form, the refresh of its panes and folder box, the view, the
// modified flags and the design-time properties.

#include "docmodel/DocumentDatabase.h"

#include "controls/DBCC.h"
#include "controls/KVTabStrip.h"
#include "controls/KvTitle.h"
#include "controls/KvTextBox.h"
#include "controls/kvObjectsComboBox.h"
#include "core/AppEvents.h"
#include "core/KvError.h"
#include "panes/AnalysesClass.h"
#include "controls/DocumentControl.h"
#include "grid/window/FooditemsArray.h"
#include "panes/GoalsGrid.h"
#include "documents/KalorvaneCC1.h"
#include "panes/LabelIngredientsPane.h"
#include "panes/PersonInfo.h"
#include "panes/RDIS.h"
#include "panes/Summaries2.h"
#include "panes/WarningsCtl.h"
#include "panes/fi.h"
#include "panes/maxgoals.h"
#include "panes/mingoals.h"
#include "nutrition/Composition.h"

#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

using namespace DocModelTest;

// The folders inserted by SetUp. The first has a name that begins with an underscore, which gives
// the folder box another object type than the second.
constexpr int32_t kUnderscoreFolder = 10;
constexpr int32_t kOrdinaryFolder = 11;

// Documents of the test database, all based on the Recipe template (2)
// unless said otherwise.
enum Document : int32_t {
    // The members that follow count on from here, up to kWithTexts = 105. AddRow builds the names
    // from these ids, so this one is Soup 101.
    kInTemplates = 101,
    kInDeletedItems,
    kInUnderscoreFolder,
    kInOrdinaryFolder,
    kWithTexts,
};

// Inserts one document with three texts made from a common beginning: Clear gives Clear method,
// Clear notes and Clear description. With no beginning given, the texts start with a space.
void AddRow(MyDatabase& d, int32_t id, int32_t folder, int32_t templateId, const QString& texts = QString())
{
    d.Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID, DocType, Method, Notes, "
                             "Description) VALUES (?, ?, ?, ?, 1, ?, ?, ?)"),
              {id, QStringLiteral("Soup %1").arg(id), folder, templateId, texts + QStringLiteral(" method"),
               texts + QStringLiteral(" notes"), texts + QStringLiteral(" description")});
}

// Hosts an uninitialized window and a database control on one form, as a program's form would.
// Tests that want the bound window call Bind first; the others set their own properties and call
// Init themselves, or leave it out.
class KalorvaneCC1Structure : public DocumentDatabaseTest
{
protected:
    void SetUp() override
    {
        DocumentDatabaseTest::SetUp();
        Open(3, [](MyDatabase& d) {
            d.Execute(QStringLiteral("INSERT INTO Folders (ID, Name) VALUES (10, '_Hidden')"));
            d.Execute(QStringLiteral("INSERT INTO Folders (ID, Name) VALUES (11, 'Soups')"));
            AddRow(d, kInTemplates, kTemplatesFolder, 2);
            // Inserted into an ordinary folder for now, because the id of the Deleted Items folder
            // is asked of the opened database. The document is moved there once Open has returned.
            AddRow(d, kInDeletedItems, kOrdinaryFolder, 2);
            AddRow(d, kInUnderscoreFolder, kUnderscoreFolder, 2);
            AddRow(d, kInOrdinaryFolder, kOrdinaryFolder, 2);
            AddRow(d, kWithTexts, kOrdinaryFolder, 2, QStringLiteral("Clear"));
        });
        db->SetDocFolderId(kInDeletedItems, db->DeletedItemsFolderID());
        dbcc = new DBCC(&form);
        // The name by which a data source finds the control among the form's children.
        dbcc->setObjectName(QStringLiteral("DB"));
        dbcc->SetDBClass(db);
        window = new KalorvaneCC1(&form);
        window->Move(0, 0, 12000, 8000);
    }
    void TearDown() override
    {
        // The window goes first, while the control and the database its panes refer to still
        // exist. The control then lets go of the database before the base class ends it, and is
        // itself deleted with the form.
        delete window;
        dbcc->SetDBClass(nullptr);
        DocumentDatabaseTest::TearDown();
    }

    // The window as its host makes it: properties read, then Init.
    void Bind()
    {
        // Reading the properties only stores the name; it is Init that looks the control up, so
        // the order matters.
        window->UserControl_ReadProperties({{QStringLiteral("DataSource"), QStringLiteral("DB")}});
        window->Init();
    }
    DocumentControl& host() { return *window->GetDocumentControl(); }
    const KalorvaneCC1::Ui& ui() { return window->ui(); }
    void OpenDocument(int32_t id)
    {
        bool success = false;
        host().OpenDoc(id, false, success);
        ASSERT_TRUE(success);
    }
    // The argument is a variant because a caller may pass Null, which counts as no database
    // refresh. The second result is not needed by these tests and is dropped.
    void Refresh(const QVariant& isDatabaseRefresh = false)
    {
        bool recalcAll = false;
        window->Refresh2(isDatabaseRefresh, recalcAll);
    }

    // Parent of the control and the window. Deleting the window in TearDown takes it off the
    // form's list of children, so it is not deleted a second time.
    QWidget form;
    DBCC* dbcc = nullptr;
    KalorvaneCC1* window = nullptr;
};

// The document host and the person pane hold the database control, but the analysis pane holds the
// database behind it. The goals and analysis objects must share the window's one grid and one
// goals pane, or they would calculate from different data.
TEST_F(KalorvaneCC1Structure, InitBindsTheDocumentHostAndPanesToTheNamedDatabaseControl)
{
    Bind();
    EXPECT_EQ(window->View(), 0);
    EXPECT_EQ(host().DB(), dbcc);
    EXPECT_EQ(window->GetDBCC(), dbcc);
    EXPECT_EQ(ui().Person->DatabaseControl(), dbcc);
    EXPECT_EQ(ui().Summaries->Database(), db);
    EXPECT_EQ(ui().Summaries->FoodItems(), ui().FoodItemsGrid);
    EXPECT_EQ(ui().Summaries->Goals(), ui().Goals);
    EXPECT_EQ(ui().Summaries->ReferenceValues(), window->RDIS());
    EXPECT_EQ(window->GetFi()->FoodItems(), ui().FoodItemsGrid);
    EXPECT_EQ(window->GetAnalyses()->FoodItems(), ui().FoodItemsGrid);
    EXPECT_EQ(window->mingoals()->Goals(), ui().Goals);
    EXPECT_EQ(window->maxgoals()->FoodItems(), ui().FoodItemsGrid);
    EXPECT_EQ(window->RDIS()->Person(), ui().Person);
    EXPECT_EQ(ui().Info->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_EQ(ui().StartInterviewCmd->text(), QStringLiteral("Start Interview"));
}

TEST_F(KalorvaneCC1Structure, InitCaptionsTheInterviewButtonForAnInterviewInProgress)
{
    // The caption is decided by asking whoever listens, through a reference that the listener
    // sets. It must therefore be connected before Init, which asks.
    const QMetaObject::Connection asked =
        QObject::connect(&AppEvents::Instance(), &AppEvents::InterviewInProgressAsked, [](bool& inProgress) {
            inProgress = true;
        });
    Bind();
    // The events object is shared by the whole process, so a connection left in place would answer
    // for later tests too.
    QObject::disconnect(asked);
    EXPECT_EQ(ui().StartInterviewCmd->text(), QStringLiteral("Resume Interview"));
}

TEST_F(KalorvaneCC1Structure, ADataSourceNamingNoControlBindsToNone)
{
    // An unknown name is no error: the window simply stays without a control, and its panes with
    // it.
    window->UserControl_ReadProperties({{QStringLiteral("DataSource"), QStringLiteral("Elsewhere")}});
    window->Init();
    EXPECT_EQ(window->GetDBCC(), nullptr);
    EXPECT_EQ(ui().Person->DatabaseControl(), nullptr);
    EXPECT_EQ(ui().Summaries->Database(), nullptr);

    QSignalSpy changed(window, &KalorvaneCC1::PropertyChanged);
    // The control is called DB, so the name is matched without regard to case, while the property
    // gives back the spelling it was set to.
    window->SetDataSource(QStringLiteral("db"));
    EXPECT_EQ(window->DataSource(), QStringLiteral("db"));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(window->GetDBCC(), dbcc);
    EXPECT_EQ(ui().Person->DatabaseControl(), dbcc);
    EXPECT_TRUE(ui().Summaries->IsFullRefreshPending()) << "the data source's refresh reaches the analysis pane";
}

TEST_F(KalorvaneCC1Structure, ARefreshWithoutADatabaseControlChangesNothing)
{
    host().SetDB(nullptr);
    ASSERT_NE(host().Doc(), nullptr);
    // The flag and the dirty mark are set to what a refresh could change, so that it shows if the
    // refresh does anything at all.
    host().Doc()->SetAllowFoodSelectionsFromDatasources(true);
    host().SetDirty(true);
    Refresh(true);
    EXPECT_FALSE(ui().Summaries->IsRefreshPending());
    EXPECT_EQ(ui().FolderBox->ObjectType(), 0);
    EXPECT_TRUE(host().Doc()->AllowFoodSelectionsFromDatasources());
    EXPECT_TRUE(window->Dirty());
}

TEST_F(KalorvaneCC1Structure, WithAnUnboundDatabaseControlTheDocumentTakesNoFoodsFromDataSources)
{
    // A control without a database is not the same as no control. Here the refresh does run and
    // switches the flag off, while with no control at all it leaves the flag as it was.
    auto* unbound = new DBCC(&form);
    unbound->setObjectName(QStringLiteral("Unbound"));
    window->UserControl_ReadProperties({{QStringLiteral("DataSource"), QStringLiteral("Unbound")}});
    window->Init();
    ASSERT_EQ(window->GetDBCC(), unbound);
    host().Doc()->SetAllowFoodSelectionsFromDatasources(true);
    Refresh();
    EXPECT_FALSE(host().Doc()->AllowFoodSelectionsFromDatasources());
}

TEST_F(KalorvaneCC1Structure, TheFolderBoxFollowsTheFolderOfTheDocument)
{
    Bind();
    window->SetDataSource(QStringLiteral("DB"));
    ASSERT_GT(db->DeletedItemsFolderID(), 0);
    struct Case {
        int32_t document;
        int32_t folderId;
        int32_t objectType;
        bool enabled;
    };
    // Templates and Deleted Items both give type 5, but only Templates also locks the box. A name
    // with an underscore gives 6 and an ordinary folder 4.
    const Case cases[] = {{kInTemplates, kTemplatesFolder, 5, false},
                          {kInDeletedItems, db->DeletedItemsFolderID(), 5, true},
                          {kInUnderscoreFolder, kUnderscoreFolder, 6, true},
                          {kInOrdinaryFolder, kOrdinaryFolder, 4, true}};
    for (const Case& c : cases) {
        OpenDocument(c.document);
        Refresh();
        EXPECT_EQ(ui().FolderBox->ObjectType(), c.objectType) << c.document;
        EXPECT_EQ(ui().FolderBox->ID(), c.folderId) << c.document;
        EXPECT_EQ(ui().FolderBox->Enabled(), c.enabled) << c.document;
        // An empty text has to be ruled out first, since every caption ends with an empty string.
        EXPECT_TRUE(!ui().FolderBox->Text().isEmpty() && ui().Label->Caption().endsWith(ui().FolderBox->Text()))
            << c.document << " the title names the folder";
    }
}

TEST_F(KalorvaneCC1Structure, ANewDocumentLeavesTheFolderBoxAlone)
{
    Bind();
    bool success = false;
    host().OpenDoc(2, true, success);
    ASSERT_TRUE(success);
    // A default QVariant stands for Null here. The folder box still has type 0, as before any
    // document's folder was loaded into it.
    Refresh(QVariant());
    EXPECT_EQ(ui().FolderBox->ObjectType(), 0);
    EXPECT_FALSE(ui().Summaries->IsFullRefreshPending()) << "Null is no database refresh";
}

TEST_F(KalorvaneCC1Structure, TheDataSourceSelectionFlagFollowsAnExistingTemplate)
{
    Bind();
    // Only template 2 allows the selections. Template 999 does not exist, so those two cases must
    // come out with the flag they went in with.
    db->SetAllowFoodSelectionsFromDataSourcesFor(2, true);
    struct Case {
        int32_t templateId;
        bool before;
        bool after;
    };
    for (Case c : {Case{2, false, true}, {999, false, false}, {999, true, true}}) {
        OpenDocument(kInOrdinaryFolder);
        // Changes the open document only, not its row, so opening it again at the start of each
        // case brings template 2 back.
        host().SetDataProperty(QStringLiteral("BasedOnTemplateID"), c.templateId);
        host().Doc()->SetAllowFoodSelectionsFromDatasources(c.before);
        Refresh();
        EXPECT_EQ(host().Doc()->AllowFoodSelectionsFromDatasources(), c.after) << c.templateId << " " << c.before;
    }
}

TEST_F(KalorvaneCC1Structure, ARefreshPutsTheHostsOwnFlagBackButNotAPanes)
{
    Bind();
    OpenDocument(kInOrdinaryFolder);
    // A refresh fills the controls again, so the mark has to be the same afterwards or changes
    // could be lost without a question.
    host().SetDirty(true);
    Refresh();
    EXPECT_TRUE(window->Dirty());
    window->SetDirty(false);
    EXPECT_FALSE(window->Dirty());

    // The pane keeps a modified mark of its own. Clearing the window's mark does not reach it, and
    // the window counts as modified while either is set.
    ui().NotesBox->SetText(QStringLiteral("Stir well"));
    window->SetDirty(false);
    EXPECT_TRUE(window->Dirty()) << "the notes pane is still modified";
    EXPECT_TRUE(window->Dirty2());
}

TEST_F(KalorvaneCC1Structure, SettingDirtyWhileTheFormIsDesignedIsError382)
{
    // The window learns from this property of its form whether it runs or is being designed.
    form.setProperty("UserMode", false);
    try {
        window->SetDirty(true);
        // Reached only if nothing was thrown. It records the failure and returns from the test, so
        // the handler below does not see it.
        FAIL() << "no error";
    } catch (const KvError& e) {
        EXPECT_EQ(e.Number(), 382);
    }
    EXPECT_FALSE(window->Dirty());
}

TEST_F(KalorvaneCC1Structure, ViewSelectsTheTabOfItsKeyOrTheFirst)
{
    KVTabStrip& tabs = *ui().TabStrip;
    ASSERT_EQ(tabs.TabCount(), 0);
    EXPECT_EQ(TestSupport::ErrorOf([this] { window->SetView(3); }), 0) << "a window without tabs selects nothing";
    EXPECT_EQ(tabs.SelectedTab(), -1);
    // The keys differ from the positions on purpose: view 3 must select position 2, and view 5,
    // which has no tab, falls back to position 0.
    const char* keys[] = {"0", "1", "3", "7"};
    for (int16_t i = 0; i < 4; ++i) {
        tabs.SetTabCaption(i, QStringLiteral("Pane %1").arg(keys[i]));
        tabs.SetTabKey(i, QString::fromLatin1(keys[i]));
    }
    window->SetView(3);
    EXPECT_EQ(tabs.SelectedTab(), 2);
    window->SetView(5);
    EXPECT_EQ(tabs.SelectedTab(), 0);

    // A selection that asks for another view while it runs is not followed.
    QObject::connect(&tabs, &KVTabStrip::Click, window, [this](int32_t&) { window->SetView(7); });
    window->SetView(1);
    EXPECT_EQ(tabs.SelectedTab(), 1);
}

TEST_F(KalorvaneCC1Structure, TheDesignTimePropertiesGoBackAsTheyCameWithDefaultsLeftOut)
{
    // None of these values is a default, so all four have to come back. The empty bag further down
    // shows the other side: with defaults throughout nothing is written.
    const QVariantMap bag{{QStringLiteral("View"), 3},
                          {QStringLiteral("DataSource"), QStringLiteral("DB")},
                          {QStringLiteral("ShowTabstrip"), false},
                          {QStringLiteral("Style"), 2}};
    window->UserControl_ReadProperties(bag);
    EXPECT_EQ(window->DataSource(), QStringLiteral("DB"));
    EXPECT_EQ(window->GetDBCC(), nullptr) << "reading stores the name only";
    QVariantMap written;
    window->UserControl_WriteProperties(written);
    EXPECT_EQ(written, bag);

    KalorvaneCC1 plain;
    plain.UserControl_ReadProperties({});
    // A window read from an empty bag starts with view 1, which is a default of its own and not
    // the first view, 0, that Init leads to in the bound window.
    EXPECT_EQ(plain.View(), 1);
    written.clear();
    plain.UserControl_WriteProperties(written);
    EXPECT_TRUE(written.isEmpty());
}

TEST_F(KalorvaneCC1Structure, TheTextPanesAndTheGridLoadFromTheDocumentHost)
{
    Bind();
    OpenDocument(kWithTexts);
    EXPECT_EQ(ui().MethodBox->Text(), QStringLiteral("Clear method"));
    EXPECT_EQ(ui().NotesBox->Text(), QStringLiteral("Clear notes"));
    EXPECT_EQ(ui().DescriptionBox->Text(), QStringLiteral("Clear description"));
    // The grid is given the host itself and not a copy of its data, so both work on the same
    // document.
    EXPECT_EQ(ui().FoodItemsGrid->DocHost(), &host());
    EXPECT_EQ(qobject_cast<LabelIngredientsPane*>(ui().IListPane), nullptr)
        << "without the label editors a placeholder stands in";
}

}  // namespace

namespace {

// ---- The panes the window holds ------------------------------------------------------------

TEST(KalorvaneCC1Panes, TheAnalysisPaneRefreshesOnceShortlyAfterRequests)
{
    Summaries2 pane;
    pane.Refresh2(true);
    pane.Refresh2(false);
    // Pending and full are separate marks. The first says that a refresh is due and the second how
    // much it must do, so a plain request may not weaken a full one still waiting.
    EXPECT_TRUE(pane.IsRefreshPending());
    EXPECT_TRUE(pane.IsFullRefreshPending()) << "a later plain request keeps the refresh full";
    // Lets the event loop run, since the refresh comes later from there and not within Refresh2.
    // Five seconds is only the longest wait.
    EXPECT_TRUE(QTest::qWaitFor([&pane] { return !pane.IsRefreshPending(); }, 5000));
    EXPECT_TRUE(pane.IsFullRefreshPending()) << "without food items to analyse nothing is filled";
    pane.SetView(3);
    EXPECT_EQ(pane.View(), 3);
    EXPECT_TRUE(pane.IsRefreshPending()) << "a new view refreshes";
    pane.SetDefaultView();
    EXPECT_EQ(pane.View(), 3) << "without a database there is no stored view to go back to";
}

TEST(KalorvaneCC1Panes, TheWarningsStripListsEachLineOfTheWarnings)
{
    WarningsCtl strip;
    CompositionWarningLines lines;
    // Two lines share the number 1 and one has -1, yet the count is three: lines are neither
    // merged by number nor left out.
    lines.AddLine(1, QStringLiteral("Energy is low"));
    lines.AddLine(1, QStringLiteral("Energy is not from the label"));
    lines.AddLine(-1, QStringLiteral("Weight unknown"));
    strip.SetWarnings(&lines);
    EXPECT_EQ(strip.Count(), 3);
    // Null empties the strip, so the lines shown before do not stay.
    strip.SetWarnings(nullptr);
    EXPECT_EQ(strip.Count(), 0);
}

TEST(KalorvaneCC1Panes, PersonDetailsWrittenIntoThePane)
{
    PersonInfo pane;
    // The arguments are age, weight, height and sex. Whole numbers are shown without decimals and
    // 172.5 keeps its half; the letter for the sex is accepted in either case, with m giving 0 and
    // F giving 1.
    pane.SetAgeWeightSex(34.0f, -1.0f, 172.5f, QStringLiteral("m"));
    EXPECT_EQ(pane.AgeText(), QStringLiteral("34"));
    EXPECT_EQ(pane.WeightText(), QString()) << "-1 leaves the box empty";
    EXPECT_EQ(pane.HeightText(), QStringLiteral("172.5"));
    EXPECT_EQ(pane.SexIndex(), 0);
    pane.SetAgeWeightSex(34.0f, 60.0f, 165.0f, QStringLiteral("F"));
    EXPECT_EQ(pane.SexIndex(), 1);
}

}  // namespace

namespace {

// ---- Pictures -------------------------------------------------------------------------------------

TEST_F(KalorvaneCC1Structure, AWindowOfEachStyleOnATestDatabase)
{
    Bind();
    struct Case {
        int32_t style;
        bool tabs;
    };
    // Style 3 is the one without tabs, so setting view 0 there also goes through the path of a
    // window that has nothing to select.
    for (Case c : {Case{1, true}, {2, true}, {3, false}}) {
        OpenDocument(kWithTexts);
        window->SetStyle(c.style);
        window->SetShowSummary(true);
        // The window is a child at 0, 0, so a form of the same size makes the picture show the
        // whole window.
        form.resize(window->size());
        form.show();
        window->SetView(0);
        // Waits until the form is really on the screen, so that the picture is not taken of a
        // window still to be painted.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        EXPECT_EQ(ui().TabStrip->TabCount() > 0, c.tabs) << c.style;
        const QString name = QStringLiteral("KalorvaneCC1-Style%1").arg(c.style);
        TestSupport::SaveScreenshot(&form, name);
        // The folder comes from the environment variable if it is set and otherwise from the build
        // folder. The name carries the style, so the three pictures do not overwrite each other.
        EXPECT_TRUE(QFileInfo::exists(qEnvironmentVariable("KV_SCREENSHOTS", QStringLiteral(KV_BINARY_DIR "/screenshots")) +
                                      QLatin1Char('/') + name + QStringLiteral(".png")))
            << c.style;
    }
}

}  // namespace
