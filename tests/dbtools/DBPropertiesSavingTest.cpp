// The database properties loaded into the dialog, validated and written back
// in one transaction: what the user sees after loading, the order of the
// validation messages, what each save stores, and a failed save that leaves
// the database and the dialog as they were.

#include "DBPropertiesFixture.h"

#include "controls/CountriesDropDownList.h"
#include "controls/DatasourceSelListBox2.h"
#include "controls/kvObjectsComboDropDownListBox.h"
#include "controls/kvObjectsComboBox.h"
#include "controls/kvObjectsSelListBox.h"
#include "dbtools/StandardMeasuresLB.h"
#include "core/SettingsStore.h"
#include "nutrition/NutrientCatalogue.h"
#include "nutrition/NutListCtl.h"
#include "nutrition/NutListCtlModel.h"
#include "nutrition/Nutrients.h"
#include "core/WER.h"
#include "core/Win32API.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QProcess>
#include <QPlainTextEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>

using namespace DBPropertiesTestSupport;

namespace {

// Tests either fill a database through Open or work on a copy of the shipped sample through
// ShowAFreshCopy. They act on the dialog and then compare the file's contents, read with Stored,
// and the recorded messages with what is expected.
class DBPropertiesSavingTest : public DBPropertiesTest {
protected:
    // The dialog shown again on a fresh, writable copy of the file.
    void ShowAFreshCopy(const QString& sample)
    {
        // The old dialog is released before the control's path changes under it; Bind makes the
        // new dialog once the copy is in place.
        dialog.reset();
        control.Setdatabasepath(QString());
        path = TestSupport::TempFolder() + QStringLiteral("/Sample.kvb");
        // QFile::copy does not overwrite: with the copy of an earlier case still there it would
        // return false and the assertion after it would fail.
        QFile::remove(path);
        ASSERT_TRUE(QFile::copy(sample, path));
        // QFile::copy carries the source's permissions over, so a write-protected sample would
        // otherwise give a copy that no save could change.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        control.Setdatabasepath(path);
        Bind();
        ASSERT_NO_FATAL_FAILURE(Show());
    }
};

// Stored puts a bar between columns and shows null as nothing, so "0||" means automatic copies off
// with neither folder nor template stored.
const QString kLocalCopyColumns =
    QStringLiteral("SELECT IsCreateLocalDocsFromFoods, DefaultLocalDocFolder, DefaultLocalDocTemplate FROM Properties");

// ---- Validation ---------------------------------------------------------------------

TEST_F(DBPropertiesSavingTest, ValidationTellsTheFirstMissingValueOnItsPageAndWritesNothing)
{
    // fill prepares the database before the dialog loads it, message is the one text the user
    // should see, and page is the tab the dialog should turn to.
    struct Case {
        const char* name;
        std::function<void(MyDatabase&)> fill;
        bool removeReferenceFile;
        const char* message;
        int32_t page;
    };
    // A missing folder or template stops the save only while this switch is on; the test after
    // this one saves with both empty and the switch off.
    const auto automatic = [](MyDatabase& db) {
        db.Execute(QStringLiteral("UPDATE Properties SET IsCreateLocalDocsFromFoods=True"));
    };
    const Case cases[] = {
        {"no start-up template",
         [](MyDatabase& db) { db.Execute(QStringLiteral("UPDATE Properties SET StartUpTemplateID=999")); }, false,
         "Startup template required.", DBPropertiesDlg::GeneralPage},
        {"no reference source", {}, true, "Reference source required.", DBPropertiesDlg::AdvancedPage},
        {"neither: only the first",
         [](MyDatabase& db) { db.Execute(QStringLiteral("UPDATE Properties SET StartUpTemplateID=999")); }, true,
         "Startup template required.", DBPropertiesDlg::GeneralPage},
        {"automatic copies without a folder", automatic, false, "Default local document folder required.",
         DBPropertiesDlg::LocalCopiesPage},
        {"automatic copies without a template",
         [automatic](MyDatabase& db) {
             automatic(db);
             // A folder called "Documents" is proposed when none is stored, so the folder check
             // passes and validation gets as far as the template.
             db.Execute(QStringLiteral("INSERT INTO Folders (ID, Name) VALUES (40, 'Documents')"));
             // The template is proposed by the name "Recipe"; with document 2 renamed nothing is
             // proposed and the field stays empty.
             db.Execute(QStringLiteral("UPDATE Documents SET Name='Stew base' WHERE ID=2"));
         },
         false, "Default local document template required.", DBPropertiesDlg::LocalCopiesPage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The file has to be gone before Open, since the dialog loads its reference sources there.
        if (c.removeReferenceFile)
            QFile::remove(GlobalX::GetDataFolder() + QLatin1Char('/') + kReferenceFile);
        ASSERT_NO_FATAL_FAILURE(Open(c.fill));
        // The row is read before anything is typed, so that the comparison after the click shows
        // whether the refused save wrote any of it.
        const QString before = Stored(QStringLiteral("SELECT * FROM Properties"));
        ASSERT_NO_FATAL_FAILURE(Show());
        // The typed description gives the save something to write; without it an unchanged row
        // would prove nothing.
        QTest::keyClicks(dialog->DescriptionBox(), QStringLiteral("Soups"));
        messages.Clear();
        QTest::mouseClick(dialog->OKCmd(), Qt::LeftButton);
        // Exactly one message must come even where two values are missing, as in the case
        // "neither": the start-up template is told and the reference source is not.
        ASSERT_EQ(messages.Count(), 1);
        EXPECT_EQ(Shown(), c.message);
        EXPECT_EQ(dialog->CurrentTab(), c.page);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(Stored(QStringLiteral("SELECT * FROM Properties")), before);
        dialog.reset();
        control.Setdatabasepath(QString());
        // The file is put back because the cases share the data folder: the automatic-copies cases
        // would otherwise stop at the reference source instead of their own message.
        if (c.removeReferenceFile) {
            ASSERT_NO_FATAL_FAILURE(PlaceFile(GlobalX::GetDataFolder(), kReferenceFile));
        }
    }
}

// A folder and template the user left empty are no choice: a save stores
// nothing for them.
TEST_F(DBPropertiesSavingTest, WithoutAutomaticCopiesAnEmptyFolderAndTemplateAreLeftAsStored)
{
    ASSERT_NO_FATAL_FAILURE(Open([](MyDatabase& db) {
        // The renamed document leaves no "Recipe" to propose, and the database has no "Documents"
        // folder, so both fields load empty.
        db.Execute(QStringLiteral("UPDATE Documents SET Name='Stew base' WHERE ID=2"));
    }));
    EXPECT_EQ(dialog->DefaultLocalDocFolder()->Text(), QString());
    EXPECT_EQ(dialog->DefaultLocalDocTemplate()->Text(), QString());
    // The save is called directly and must succeed: with automatic copies off, an empty folder and
    // template are allowed.
    EXPECT_TRUE(dialog->SaveDatabaseProperties());
    EXPECT_EQ(messages.Count(), 0);
    EXPECT_EQ(Stored(kLocalCopyColumns), QStringLiteral("0||"));
}

// ---- Loading --------------------------------------------------------------------------

TEST_F(DBPropertiesSavingTest, ANullFolderLoadsDocumentsWhenThereIsOneAndANullTemplateLoadsRecipe)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    // -1 means that no folder is chosen, because this database has none called "Documents". The
    // template does get its default, document 2.
    EXPECT_EQ(dialog->DefaultLocalDocFolder()->ID(), -1);
    EXPECT_EQ(dialog->DefaultLocalDocTemplate()->ID(), 2);
    EXPECT_EQ(dialog->DefaultLocalDocTemplate()->Text(), QStringLiteral("Recipe"));
    dialog.reset();
    control.Setdatabasepath(QString());
    ASSERT_NO_FATAL_FAILURE(Open([](MyDatabase& db) {
        db.Execute(QStringLiteral("INSERT INTO Folders (ID, Name) VALUES (40, 'Documents')"));
        // A folder that went is taken as none.
        db.Execute(QStringLiteral("UPDATE Properties SET DefaultLocalDocFolder=77"));
    }));
    // The stored id 77 matches no folder, so it is treated like null and the folder named
    // "Documents", 40, is proposed instead.
    EXPECT_EQ(dialog->DefaultLocalDocFolder()->ID(), 40);
    EXPECT_EQ(dialog->DefaultLocalDocFolder()->Text(), QStringLiteral("Documents"));
}

TEST_F(DBPropertiesSavingTest, AMissingOrNonNumericCountrySettingLoadsTheUsersOwnCountry)
{
    // The user is in New Zealand (64); the installed sources are of
    // Australia (61) and New Zealand.
    SettingsStore::Write(QStringLiteral("Control Panel\\International"), QStringLiteral("iCountry"), QStringLiteral("64"));
    ASSERT_NO_FATAL_FAILURE(InstallFoods(1, QStringLiteral("Australian foods"), {{1, QStringLiteral("Milk")}}));
    ASSERT_NO_FATAL_FAILURE(InstallFoods(2, QStringLiteral("New Zealand foods"), {{1, QStringLiteral("Milk")}}));
    ASSERT_NO_FATAL_FAILURE(Open());
    // The cases below rely on both countries being in the list: 61 and 64 can be chosen, while 44
    // can't.
    ASSERT_EQ(dialog->Country()->Countries()->count(), 3) << "All and the two countries";
    struct Case {
        const char* name;
        QVariant stored;
        int32_t chosen;
    };
    // "missing" must stay first: its invalid QVariant stores nothing, and no step in the loop
    // removes a setting that an earlier case stored. A valid number that no source belongs to,
    // such as 44, loads as -1 for all countries, not as the user's own 64.
    const Case cases[] = {{"missing", QVariant(), 64},
                          {"empty", QString(), 64},
                          {"not a number", QStringLiteral("Kiwi"), 64},
                          {"another country", 61, 61},
                          {"a country no source is of", 44, -1},
                          {"all countries", -1, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialog.reset();
        // The setting is written while no dialog exists, so the one that Bind makes next reads it
        // as it loads.
        if (c.stored.isValid())
            control.SaveUserSetting(QStringLiteral("DBPropertiesDlg"), QStringLiteral("Country"), c.stored);
        Bind();
        EXPECT_EQ(dialog->Country()->Country(), c.chosen);
        EXPECT_NE(dialog->Country()->Countries()->currentIndex(), -1) << "an entry is chosen";
        EXPECT_EQ(dialog->Profiles()->Country(), c.chosen) << "the data sources follow the country";
    }
    // The user's own country is stored as empty text.
    dialog->Country()->SetCountry(64);
    dialog->SaveCountrySetting();
    // The default "x" would come back if nothing were stored, so an empty result proves that empty
    // text was written. Loaded again, empty text gives the user's own country, as the case "empty"
    // shows.
    EXPECT_EQ(control.GetUserSetting(QStringLiteral("DBPropertiesDlg"), QStringLiteral("Country"), QStringLiteral("x")),
              QString());
    dialog->Country()->SetCountry(61);
    dialog->SaveCountrySetting();
    EXPECT_EQ(control.GetUserSetting(QStringLiteral("DBPropertiesDlg"), QStringLiteral("Country"), QString()),
              QStringLiteral("61"));
}

// ---- Saving ---------------------------------------------------------------------------

TEST_F(DBPropertiesSavingTest, TheDescriptionIsStoredRightTrimmedAndBlanksAsNull)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_NO_FATAL_FAILURE(Show());
    struct Case {
        const char* typed;
        const char* stored;
    };
    // The expected text is the value, a bar and its SQLite type. "Soups   " loses its trailing
    // blanks and gives "Soups|text"; blanks alone give "|null", whereas an empty string would give
    // "|text".
    for (const Case& c : {Case{"Soups   ", "Soups|text"}, Case{"   ", "|null"}, Case{"", "|null"}}) {
        SCOPED_TRACE(c.typed);
        dialog->DescriptionBox()->clear();
        QTest::keyClicks(dialog->DescriptionBox(), QString::fromLatin1(c.typed));
        // Clearing a box that is already empty and typing nothing is no change, and a disabled
        // button ignores the click, so the dialog is marked as changed by hand.
        if (!dialog->ApplyCmd()->isEnabled())
            dialog->SetChanged(true);
        QTest::mouseClick(dialog->ApplyCmd(), Qt::LeftButton);
        EXPECT_FALSE(dialog->ApplyCmd()->isEnabled()) << "Apply saved";
        EXPECT_EQ(Stored(QStringLiteral("SELECT Description, typeof(Description) FROM Properties")),
                  QString::fromLatin1(c.stored));
    }
    EXPECT_EQ(messages.Count(), 0);
}

TEST_F(DBPropertiesSavingTest, ATypedFolderNameBecomesAFolderInTheSameSaveAndItsIdIsStored)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_NO_FATAL_FAILURE(Show());
    ClickTab(DBPropertiesDlg::LocalCopiesPage);
    // The combo box is editable: the name is typed as text, and no folder of that name exists
    // until the save makes it.
    QComboBox* folder = dialog->DefaultLocalDocFolder()->Combo();
    folder->clearEditText();
    QTest::keyClicks(folder, QStringLiteral("Local foods"));
    EXPECT_TRUE(dialog->OKCmd()->isEnabled());
    // Apply and then OK save twice, and make the folder once.
    QTest::mouseClick(dialog->ApplyCmd(), Qt::LeftButton);
    // The second save must find the folder that Apply has just made instead of inserting another.
    QTest::mouseClick(dialog->OKCmd(), Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(dialog->Cancelled());
    // LIKE with the trailing % also counts a second folder whose name had something added to keep
    // it apart, which a plain comparison would miss.
    EXPECT_EQ(Stored(QStringLiteral("SELECT COUNT(*) FROM Folders WHERE Name LIKE 'Local foods%'")),
              QStringLiteral("1"));
    const QString id = Stored(QStringLiteral("SELECT ID FROM Folders WHERE Name='Local foods'"));
    // Without this check the comparison below could pass for the wrong reason: a folder that was
    // never made and a null in Properties both read as empty text.
    ASSERT_FALSE(id.isEmpty());
    EXPECT_EQ(Stored(QStringLiteral("SELECT DefaultLocalDocFolder FROM Properties")), id);
    EXPECT_EQ(messages.Count(), 0);
}

TEST_F(DBPropertiesSavingTest, DataSourcesAreRewrittenFromTheTickedEntriesSoAnUnknownIdIsDropped)
{
    ASSERT_NO_FATAL_FAILURE(InstallFoods(2001, QStringLiteral("Apple foods"), {{1, QStringLiteral("Apple")}}));
    ASSERT_NO_FATAL_FAILURE(InstallFoods(2002, QStringLiteral("Zucchini foods"), {{1, QStringLiteral("Zucchini")}}));
    ASSERT_NO_FATAL_FAILURE(Open([](MyDatabase& db) {
        // 2002 is an installed source and 9999 is not, so 9999 has no entry in the list that the
        // save reads.
        db.Execute(QStringLiteral("INSERT INTO SelectFromDataSources (DSId, DSName, IsSelected) VALUES "
                                  "(2002, 'Zucchini foods', True), (9999, 'Gone', True)"));
    }));
    DatasourceSelListBox2* list = dialog->Profiles();
    ASSERT_EQ(list->ListCount(), 2);
    // The entries stand in the order Apple, Zucchini: index 0 is source 2001, not yet ticked, and
    // index 1 is 2002, ticked from the stored row.
    EXPECT_FALSE(list->Selected(0));
    EXPECT_TRUE(list->Selected(1));
    ASSERT_NO_FATAL_FAILURE(Show());
    ClickTab(DBPropertiesDlg::FoodSelectionsPage);
    list->SetSelected(0, true);
    EXPECT_TRUE(dialog->ApplyCmd()->isEnabled());
    QTest::mouseClick(dialog->ApplyCmd(), Qt::LeftButton);
    // The table is written anew from the ticked entries: 2001 is added, 9999 is gone, the name is
    // stored with its id in brackets, and true is stored as -1.
    EXPECT_EQ(Stored(QStringLiteral("SELECT DSId, DSName, IsSelected FROM SelectFromDataSources")),
              QStringLiteral("2001|Apple foods [2001]|-1\n2002|Zucchini foods [2002]|-1"));
    EXPECT_EQ(messages.Count(), 0);
}

TEST_F(DBPropertiesSavingTest, AFailedSaveIsRolledBackToldAndLeavesTheDialogOpenWithItsValues)
{
    ASSERT_NO_FATAL_FAILURE(InstallFoods(2001, QStringLiteral("Apple foods"), {{1, QStringLiteral("Apple")}}));
    ASSERT_NO_FATAL_FAILURE(Open());
    // The row is read while the save can still work; after the failed save it must be the same,
    // column for column.
    const QString before = Stored(QStringLiteral("SELECT * FROM Properties"));
    dialog.reset();
    // The data-source rows are written after the Properties row.
    ASSERT_NO_FATAL_FAILURE(RefuseDataSourceRows());
    Bind();
    ASSERT_NO_FATAL_FAILURE(Show());
    QTest::keyClicks(dialog->DescriptionBox(), QStringLiteral("Soups"));
    dialog->Profiles()->SetSelected(0, true);
    QTest::mouseClick(dialog->OKCmd(), Qt::LeftButton);
    ASSERT_EQ(messages.Count(), 1);
    // rfind with position 0 looks only at the start of the text, so this asks whether the message
    // begins with these words.
    EXPECT_EQ(Shown().rfind("Unable to save changes: ", 0), 0u) << Shown();
    // The database's own reason has to reach the user, not just the fixed beginning of the
    // message.
    EXPECT_NE(Shown().find("the test refuses data sources"), std::string::npos) << Shown();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->OKCmd()->isEnabled());
    EXPECT_EQ(dialog->DescriptionBox()->toPlainText(), QStringLiteral("Soups"));
    EXPECT_TRUE(dialog->Profiles()->Selected(0));
    // The Properties row had already been written when the data-source rows were refused, so
    // finding it unchanged shows that the transaction was rolled back.
    EXPECT_EQ(Stored(QStringLiteral("SELECT * FROM Properties")), before);
    TestSupport::SaveScreenshot(dialog.get(), QStringLiteral("DBPropertiesDlg-failed-save"));
}

// A nutrient cleared on the Nutrients page, then OK: the running catalogue
// follows at once, its flags as a fresh open of the file shows them; a save
// the database refuses leaves it as the file holds it, with one message.
TEST_F(DBPropertiesSavingTest, TheRunningCatalogueFollowsTheSavedChoiceOfNutrients)
{
    constexpr int32_t kThiamin = 14;
    for (const bool refused : {false, true}) {
        SCOPED_TRACE(refused ? "refused" : "saved");
        messages.Clear();
        ASSERT_NO_FATAL_FAILURE(Open());
        // The test needs thiamin to start enabled, otherwise the click on its box would tick it
        // and the checks below would be turned round.
        const std::shared_ptr<Nutrients> catalogue = control.DBClass()->Nutrients();
        ASSERT_TRUE(catalogue->isenablednutrient(kThiamin)) << "the template enables thiamin";
        if (refused) {
            dialog.reset();
            // ABORT undoes the refused statement but leaves the transaction open, so the save
            // itself has to roll back; the transaction depth of 0 checked below shows that it did.
            // The trigger is added with no dialog bound to the file.
            ASSERT_NO_FATAL_FAILURE(RunOnTheFile(QStringLiteral(
                "CREATE TRIGGER RefuseNutrients BEFORE UPDATE ON Nutrients BEGIN "
                "SELECT RAISE(ABORT, 'the test refuses nutrients'); END;")));
            Bind();
        }
        ASSERT_NO_FATAL_FAILURE(Show());
        ClickTab(DBPropertiesDlg::NutrientsPage);
        auto* list = dialog->NutList()->findChild<QListWidget*>(QStringLiteral("NutListbox"));
        ASSERT_NE(list, nullptr);
        int row = -1;
        const auto& rows = dialog->NutList()->Model().Rows();
        // Model rows and list rows share their index, so the row found here can be used on the
        // list widget. Headings are passed over because they stand for no nutrient.
        for (size_t i = 0; i < rows.size(); ++i)
            if (!rows[i].IsHeading() && rows[i].itemData == kThiamin)
                row = static_cast<int>(i);
        ASSERT_NE(row, -1);
        // visualItemRect gives coordinates in the viewport, so the row must be scrolled into view
        // first or the click would miss it.
        list->scrollToItem(list->item(row));
        const QRect item = list->visualItemRect(list->item(row));
        const int box = list->style()->pixelMetric(QStyle::PM_IndicatorWidth);
        // The click has to land on the check box, not on the text: half the box's width plus 3
        // pixels from the left edge. For a box 14 pixels wide that is 10 pixels in.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(item.left() + box / 2 + 3, item.center().y()));
        // This shows that the click hit the box; a miss would otherwise look like a save that lost
        // the choice.
        ASSERT_EQ(list->item(row)->checkState(), Qt::Unchecked);
        QTest::mouseClick(dialog->OKCmd(), Qt::LeftButton);
        // The catalogue is fetched again after the save, so the checks hold whether the save
        // changed the object in place or put another in its stead.
        const std::shared_ptr<Nutrients> running = control.DBClass()->Nutrients();
        Nutrients fresh;
        // A second catalogue is read straight from the database, which tells what is stored apart
        // from what the running one holds in memory.
        fresh.InitFor(*control.DBClass());
        // refused is also the expected flag: after a good save thiamin is off (false), and after a
        // refused one it is still on (true).
        EXPECT_EQ(running->Item2(kThiamin)->IsEnabledForDB, refused);
        EXPECT_EQ(running->isenablednutrient(kThiamin), refused);
        EXPECT_EQ(fresh.Item2(kThiamin)->IsEnabledForDB, refused) << "the file";
        EXPECT_TRUE(running->isenablednutrient(3)) << "protein stays chosen";
        if (refused) {
            ASSERT_EQ(messages.Count(), 1);
            EXPECT_NE(Shown().find("Unable to save changes: "), std::string::npos) << Shown();
            EXPECT_EQ(control.DBClass()->DB()->TransactionDepth(), 0);
        } else {
            EXPECT_EQ(messages.Count(), 0);
        }
        dialog.reset();
    }
}

}  // namespace

namespace {

TEST_F(DBPropertiesSavingTest, CopyingFromATemplateFillsThePagesButKeepsTheDescriptionUntilOK)
{
    // The one template of the program: Food to start with, no selections
    // from the database itself.
    const QString source = TemplateCopy([](MyDatabase& db) {
        // Every value set here differs from what the open database holds, so each field shows
        // whether it was copied: Food against Recipe, unticked against ticked, and another
        // description.
        db.Execute(QStringLiteral("UPDATE Properties SET StartUpTemplateID=1, IsAllowSelectionFromDatabase=False, "
                                  "Description='The template'"));
    });
    // The folder is emptied first so that this template is the only one that can be copied from.
    QDir(GlobalX::GetTemplatesFolder()).removeRecursively();
    QDir().mkpath(GlobalX::GetTemplatesFolder());
    const QString templ = GlobalX::GetTemplatesFolder() + QStringLiteral("/Clinic.KVT");
    ASSERT_TRUE(QFile::copy(source, templ));
    // The bytes are kept to show later that copying from the template left its file untouched.
    const QByteArray templateBytes = KvsTestFiles::ReadAll(templ);

    ASSERT_NO_FATAL_FAILURE(Open([](MyDatabase& db) {
        db.Execute(QStringLiteral("UPDATE Properties SET Description='Clinic foods'"));
    }));
    ASSERT_NO_FATAL_FAILURE(Show());
    // These are the open database's own values; the checks after the click mean something only
    // because they start out different from the template's.
    ASSERT_TRUE(dialog->IncludeDB()->isChecked());
    ASSERT_EQ(dialog->StartUpTemplateID()->Text(), QStringLiteral("Recipe"));
    QTest::mouseClick(dialog->CopyFromCmd(), Qt::LeftButton);
    EXPECT_EQ(dialog->StartUpTemplateID()->Text(), QStringLiteral("Food"));
    EXPECT_FALSE(dialog->IncludeDB()->isChecked());
    EXPECT_EQ(dialog->DescriptionBox()->toPlainText(), QStringLiteral("Clinic foods"));
    EXPECT_TRUE(dialog->OKCmd()->isEnabled());
    // Copying fills the dialog only: the file still holds Recipe (2) until OK is clicked.
    EXPECT_EQ(Stored(QStringLiteral("SELECT StartUpTemplateID FROM Properties")), QStringLiteral("2"));
    QTest::mouseClick(dialog->OKCmd(), Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
    // The copied choices are stored, Food (1) and no selections from the database (0), while the
    // description remains that of the open database.
    EXPECT_EQ(Stored(QStringLiteral("SELECT StartUpTemplateID, IsAllowSelectionFromDatabase, Description FROM "
                                    "Properties")),
              QStringLiteral("1|0|Clinic foods"));
    EXPECT_EQ(KvsTestFiles::ReadAll(templ), templateBytes) << "the template is only read";
    // Copying reads another database's properties, so the current catalogue must point to the open
    // database's object again; the cast makes both pointers the same type for the comparison.
    EXPECT_EQ(CurrentNutrients(), std::shared_ptr<NutrientCatalogue>(control.DBClass()->Nutrients())) << "the open database's catalogue is current";

    // Copied again and cancelled: nothing is stored and the open database
    // is read afresh.
    control.Execute(QStringLiteral("UPDATE Properties SET StartUpTemplateID=2"));
    Bind();
    ASSERT_NO_FATAL_FAILURE(Show());
    QTest::mouseClick(dialog->CopyFromCmd(), Qt::LeftButton);
    EXPECT_EQ(dialog->StartUpTemplateID()->Text(), QStringLiteral("Food"));
    QTest::mouseClick(dialog->CancelCmd(), Qt::LeftButton);
    EXPECT_TRUE(dialog->Cancelled());
    EXPECT_EQ(Stored(QStringLiteral("SELECT StartUpTemplateID FROM Properties")), QStringLiteral("2"));
    // Cancel must leave the open database's catalogue current just as OK does.
    EXPECT_EQ(CurrentNutrients(), std::shared_ptr<NutrientCatalogue>(control.DBClass()->Nutrients()));
    QDir(GlobalX::GetTemplatesFolder()).removeRecursively();
    EXPECT_EQ(messages.Count(), 0);
}

// The shipped sample's properties open here while another copy of the
// program changes its Description (" Shared by Ann." appended) and clicks
// OK: this dialog's OK writes only what its user changed. A change of
// "Start up with" keeps Ann's description, asking nothing; a change of the
// Description too asks, and Yes stores this one, No keeps Ann's. The local
// copies' folder and template the dialog proposed (Documents, Recipe) are
// never stored unchosen.
// Another copy changes the choice of nutrients, of measures and a
// template's selections from data sources while the dialog is open here;
// here the user ticks other entries (or the same ones the same way) and
// clicks OK: the file holds both copies' choices, and nothing is asked.
TEST_F(DBPropertiesSavingTest, OKKeepsAnotherCopysNutrientsMeasuresAndTemplateFlagsBesideThisUsersOwn)
{
    const QString sample = QStringLiteral(KV_BINARY_DIR "/Databases/Sample.kvb");
    constexpr int32_t kThiamin = 14;
    constexpr int32_t kRiboflavin = 15;
    struct Case {
        const char* what;
        int32_t nutrientHere;  // unticked here
        int32_t measureHere;   // unticked here
        int32_t templateHere;  // its selections from data sources limited here
        QString nutrients;     // IsEnabledForView of protein, thiamin, riboflavin
        QString measures;      // Enabled of measures 1, 16, 18
        QString templates;     // DoNotAllow... of Food, Recipe, Menu
    };
    // The other copy: thiamin off, measure 1 off, Recipe limited.
    const std::vector<Case> cases = {
        {"each a different entry", kRiboflavin, 16, 992, QStringLiteral("-1|0|0"), QStringLiteral("0|0|-1"),
         QStringLiteral("0|-1|-1")},
        {"the same entries the same way", kThiamin, 1, 2, QStringLiteral("-1|0|-1"), QStringLiteral("0|-1|-1"),
         QStringLiteral("0|-1|0")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(ShowAFreshCopy(sample));
        // The change is made to the file after the dialog has loaded it, so the dialog still shows
        // the old values when the user clicks. An empty return value is taken as success.
        ASSERT_EQ(TestSupport::SqliteCliChange(
                      path, QStringLiteral("UPDATE Nutrients SET IsEnabledForView = 0, IsEnabledForEdit = 0 WHERE id = 14; "
                                           "UPDATE EnabledMeasures SET Enabled = 0 WHERE Measure = 1; "
                                           "UPDATE Documents SET DoNotAllowFoodSelectionsFromDataSources = -1 "
                                           "WHERE ID = 2")),
                  QString());

        ClickTab(DBPropertiesDlg::NutrientsPage);
        auto* nutrients = dialog->NutList()->findChild<QListWidget*>(QStringLiteral("NutListbox"));
        ASSERT_NE(nutrients, nullptr);
        const auto& rows = dialog->NutList()->Model().Rows();
        int row = -1;
        for (size_t i = 0; i < rows.size(); ++i)
            if (!rows[i].IsHeading() && rows[i].itemData == c.nutrientHere)
                row = static_cast<int>(i);
        ASSERT_NE(row, -1);
        const int box = nutrients->style()->pixelMetric(QStyle::PM_IndicatorWidth);
        nutrients->scrollToItem(nutrients->item(row));
        QRect item = nutrients->visualItemRect(nutrients->item(row));
        QTest::mouseClick(nutrients->viewport(), Qt::LeftButton, {}, QPoint(item.left() + box / 2 + 3, item.center().y()));
        // In the second case the file already has thiamin off, yet its box was still ticked here,
        // because the dialog works with what it loaded.
        ASSERT_EQ(nutrients->item(row)->checkState(), Qt::Unchecked);

        ClickTab(DBPropertiesDlg::MeasuresPage);
        QListWidget* measures = dialog->StandardMeasuresLB()->Measures();
        // row is used again, so it must go back to -1; otherwise the nutrient's row would let the
        // assertion pass when the measure is not found.
        row = -1;
        for (int i = 0; i < measures->count(); ++i)
            if (dialog->StandardMeasuresLB()->MeasureId(i) == c.measureHere)
                row = i;
        ASSERT_NE(row, -1);
        // A click toggles the box, so it has to be ticked beforehand for the click to untick it.
        ASSERT_EQ(measures->item(row)->checkState(), Qt::Checked);
        measures->scrollToItem(measures->item(row));
        item = measures->visualItemRect(measures->item(row));
        QTest::mouseClick(measures->viewport(), Qt::LeftButton, {}, QPoint(item.left() + box / 2 + 3, item.center().y()));
        ASSERT_EQ(measures->item(row)->checkState(), Qt::Unchecked);

        kvObjectsSelListBox* templates = dialog->TemplatesLB();
        // Taking the selection off a template is what sets its
        // DoNotAllowFoodSelectionsFromDataSources to -1 in the save.
        for (int16_t i = 0; i < templates->ListCount(); ++i)
            if (templates->ItemData(i).toInt() == c.templateHere)
                templates->SetSelected(i, false);
        dialog->SetChanged(true);

        messages.Clear();
        QTest::mouseClick(dialog->OKCmd(), Qt::LeftButton);
        // No question may come even where both copies changed the same entry, since both changed
        // it the same way.
        EXPECT_EQ(messages.Count(), 0) << Shown();
        // The inner query sorts by id before group_concat joins the values, so the text reads
        // protein, thiamin, riboflavin.
        EXPECT_EQ(Stored(QStringLiteral("SELECT group_concat(IsEnabledForView, '|') FROM (SELECT IsEnabledForView FROM "
                                        "Nutrients WHERE id IN (3, 14, 15) ORDER BY id)")),
                  c.nutrients);
        EXPECT_EQ(Stored(QStringLiteral("SELECT group_concat(Enabled, '|') FROM (SELECT Enabled FROM EnabledMeasures "
                                        "WHERE Measure IN (1, 16, 18) ORDER BY Measure)")),
                  c.measures);
        EXPECT_EQ(Stored(QStringLiteral("SELECT group_concat(DoNotAllowFoodSelectionsFromDataSources, '|') FROM (SELECT "
                                        "DoNotAllowFoodSelectionsFromDataSources FROM Documents WHERE ID IN (1, 2, 992) "
                                        "ORDER BY ID)")),
                  c.templates);
    }
}

TEST_F(DBPropertiesSavingTest, OKWritesOnlyWhatTheUserChangedAndAsksWhereAnotherCopyChangedItToo)
{
    using GlobalX::MsgResult::No;
    using GlobalX::MsgResult::Yes;
    const QString sample = QStringLiteral(KV_BINARY_DIR "/Databases/Sample.kvb");
    const QString original = TestSupport::SqliteCli(sample, QStringLiteral("SELECT Description FROM Properties"));
    // The expected texts are built from this description, so the test stops here if the sample
    // could not be read or holds something else.
    ASSERT_TRUE(original.startsWith(QStringLiteral("Sample foods and recipes."))) << original.toStdString();
    const QString ann = original + QStringLiteral(" Shared by Ann.");
    const QString ben = original + QStringLiteral(" Ben's.");
    // The first two flags say what is changed here; the other copy changes the description in
    // every case, so a question is due only when description is true.
    struct Case {
        const char* what;
        bool startUp;      // "Start up with" changed to Food here
        bool description;  // " Ben's." typed at the end of the description here
        int answer;        // 0: no question comes
        QString stored;    // Description|StartUpTemplateID|DefaultLocalDocFolder|DefaultLocalDocTemplate
    };
    // The third case shows that No gives up the description alone: Ann's text is kept and Food (1)
    // is still stored. The two empty fields at the end of each result are the folder and template,
    // shown in the dialog but not chosen by the user.
    const std::vector<Case> cases = {
        {"each a different field", true, false, 0, ann + QStringLiteral("|1||")},
        {"the same field, Yes", false, true, Yes, ben + QStringLiteral("|2||")},
        {"the same field, No", true, true, No, ann + QStringLiteral("|1||")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(ShowAFreshCopy(sample));
        // The dialog proposes values that the file does not hold; they are checked here so that
        // the empty columns at the end really show that a proposal is not stored.
        EXPECT_EQ(dialog->DefaultLocalDocFolder()->Text(), QStringLiteral("Documents"));
        EXPECT_EQ(dialog->DefaultLocalDocTemplate()->Text(), QStringLiteral("Recipe"));
        // The other copy writes after this dialog has loaded, so the description in the file no
        // longer matches the one this dialog started from. In SQL || joins text, which appends
        // Ann's words.
        ASSERT_EQ(TestSupport::SqliteCliChange(
                      path, QStringLiteral("UPDATE Properties SET Description = Description || ' Shared by Ann.'")),
                  QString());
        if (c.startUp) {
            QComboBox* startUp = dialog->StartUpTemplateID()->Combo();
            // findText gives -1 when there is no such entry, which would clear the choice; the
            // assertion on the id catches that.
            startUp->setCurrentIndex(startUp->findText(QStringLiteral("Food")));
            ASSERT_EQ(dialog->StartUpTemplateID()->ID(), 1);
        }
        if (c.description) {
            QTest::mouseClick(dialog->DescriptionBox()->viewport(), Qt::LeftButton);
            // Ctrl+End goes to the end of the whole text, while End alone would stop at the end of
            // the line; the result must equal the original with the words added last.
            QTest::keyClick(dialog->DescriptionBox(), Qt::Key_End, Qt::ControlModifier);
            QTest::keyClicks(dialog->DescriptionBox(), QStringLiteral(" Ben's."));
        }
        // OK takes a click only while it is enabled, so the dialog is marked as changed if the
        // steps above have not done so.
        if (!dialog->OKCmd()->isEnabled())
            dialog->SetChanged(true);
        messages.Clear();
        // An answer is set only where a question is due. 0 serves as "no question", so it must
        // differ from the values of both Yes and No.
        if (c.answer != 0)
            messages.Answer(c.answer);
        QTest::mouseClick(dialog->OKCmd(), Qt::LeftButton);
        if (c.answer == 0) {
            EXPECT_EQ(messages.Count(), 0) << Shown();
        } else {
            ASSERT_EQ(messages.Count(), 1);
            // The text is compared with its line breaks taken out, so the check does not depend on
            // where the message was wrapped.
            const QString asked = TestSupport::Unwrapped(messages.Last().text);
            EXPECT_TRUE(asked.startsWith(QStringLiteral("Another user changed \"Description\" in these properties after "
                                                        "you opened them. Save your change in place of theirs?")))
                << asked.toStdString();
            EXPECT_TRUE(asked.endsWith(QStringLiteral("Click No to keep theirs."))) << asked.toStdString();
        }
        // One row covers all the outcomes: whose description won, whether the start-up choice was
        // stored, and that folder and template are still null.
        EXPECT_EQ(Stored(QStringLiteral("SELECT Description, StartUpTemplateID, DefaultLocalDocFolder, "
                                        "DefaultLocalDocTemplate FROM Properties")),
                  c.stored);
    }
}

}  // namespace
