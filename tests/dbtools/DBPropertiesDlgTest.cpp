// The database properties dialog as the food database opens it: bound to the
// open database, its pages filled from it, read-only databases locked, the
// second product's one page, and OK or Cancel telling the caller whether the
// user confirmed.

#include "DBPropertiesFixture.h"

#include "controls/CountriesDropDownList.h"
#include "controls/DatasourceSelListBox2.h"
#include "controls/ProgressBarEx.h"
#include "controls/kvObjectsComboBox.h"
#include "controls/kvObjectsComboDropDownListBox.h"
#include "controls/kvObjectsSelListBox.h"
#include "core/WER.h"
#include "data/CompactAndRepairTool.h"
#include "data/DatabaseTools.h"
#include "data/Server.h"
#include "data/DatabaseDialogs.h"
#include "dbtools/CompactAndRepairDlg.h"
#include "dbtools/StandardMeasuresLB.h"
#include "nutrition/NutListCtl.h"
#include "platform/GridView.h"
#include "support/ModalWindows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace DBPropertiesTestSupport;

namespace {

// The tests use the control, path, dialog and messages of the base fixture. Some bind a dialog
// directly with Open or Bind and inspect it; others let the database open it through
// ShowPropertiesDlg and act on it from a WhenShown callback.
class DBPropertiesDlgTest : public DBPropertiesTest
{
protected:
    void TearDown() override
    {
        // The opener is set through a static call and would outlive the test, so it is cleared
        // before the base fixture takes down the rest.
        DatabaseDialogs::SetPropertiesDialogOpener({});
        DBPropertiesTest::TearDown();
    }
};

TEST_F(DBPropertiesDlgTest, BoundToTheDatabaseItNamesItInItsCaptionAndGeneralPage)
{
    // A failed ASSERT inside a helper only leaves that helper. The wrapper stops the test as well,
    // so the lines below never use a dialog that was not made.
    ASSERT_NO_FATAL_FAILURE(Open());
    DBClass& db = *control.DBClass();
    EXPECT_EQ(dialog->windowTitle(), db.DatabaseName() + QStringLiteral(" Properties"));
    EXPECT_EQ(dialog->FileNameLabel()->text(), QStringLiteral("File Name:"));
    EXPECT_EQ(dialog->LocationLabel()->text(), QStringLiteral("Location:"));
    EXPECT_EQ(dialog->FileNameBox()->text(), db.DatabaseName());
    EXPECT_EQ(dialog->Location()->text(), db.DatabaseLocation());
    EXPECT_FALSE(dialog->Modified()->text().isEmpty());
    EXPECT_EQ(dialog->DBVersion()->text(), QStringLiteral("4"));
    EXPECT_FALSE(dialog->ConvertCmd()->isEnabled());
    EXPECT_FALSE(dialog->OKCmd()->isEnabled()) << "nothing changed yet";
    EXPECT_FALSE(dialog->ApplyCmd()->isEnabled());
    EXPECT_EQ(dialog->Tabs()->count(), 6);
    // Qt reads a single ampersand in a tab caption as a shortcut mark, so the doubled one shows as
    // one; tabText returns the caption as it was set, with both.
    const QStringList captions{"General", "Food Selections", "Nutrients && Components", "Local Copies", "Measures",
                               "Advanced"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(dialog->Tabs()->tabText(i), captions[i]);
    // CurrentTab counts pages from 1, while tabText and the tab widget count from 0.
    EXPECT_EQ(dialog->CurrentTab(), 1);
    ASSERT_NO_FATAL_FAILURE(Show());
    for (int32_t page = 1; page <= 6; ++page) {
        ClickTab(page);
        EXPECT_EQ(dialog->CurrentTab(), page);
        TestSupport::SaveScreenshot(dialog.get(), QStringLiteral("DBPropertiesDlg-page%1").arg(page));
    }
    EXPECT_EQ(messages.Count(), 0);
}

// The general page says who has the database open: this copy alone, or
// this copy and each other copy the lock file beside it names (a copy
// whose process is gone is not named).
TEST_F(DBPropertiesDlgTest, TheGeneralPageNamesTheOtherCopiesThatHaveTheDatabaseOpen)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_EQ(dialog->OpenBy()->text(), QStringLiteral("This copy of Kalorvane only"));
    const QString lock = control.databasepath() + QStringLiteral(".ldb");
    {
        QFile file(lock);
        // Append keeps the entry this copy already wrote. The added entry names the machine, then
        // the user, then a line of numbers of which the first, 77, is shown as the process.
        // Leaving the block closes the file, so the text is on disk before it is read again.
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write(QStringLiteral("far-away\nann\n77 12\n").toUtf8());
    }
    // The dialog is bound again so that the text about who has the database open is built from the
    // changed lock file.
    ASSERT_NO_FATAL_FAILURE(Bind());
    EXPECT_EQ(dialog->OpenBy()->text(), QStringLiteral("This copy of Kalorvane, ann on far-away (process 77)"));
    EXPECT_EQ(messages.Count(), 0);
}

TEST_F(DBPropertiesDlgTest, TheFoodDatabaseOpensItAtThePageAskedAndHearsWhetherTheUserCancelled)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    DBPropertiesDlg::Register();
    // One way of closing the dialog: close runs while the dialog is on screen, and cancelled is
    // what the caller should hear afterwards.
    struct Case {
        const char* name;
        std::function<void(DBPropertiesDlg&)> close;
        bool cancelled;
    };
    // OK is disabled until something changes, so the first case types a description before
    // clicking it. The other three close the dialog without confirming and must all report a
    // cancel.
    const Case cases[] = {
        {"OK after a change",
         [](DBPropertiesDlg& d) {
             QTest::keyClicks(d.DescriptionBox(), QStringLiteral("Clinic foods"));
             QTest::mouseClick(d.OKCmd(), Qt::LeftButton);
         },
         false},
        {"Cancel", [](DBPropertiesDlg& d) { QTest::mouseClick(d.CancelCmd(), Qt::LeftButton); }, true},
        {"Escape", [](DBPropertiesDlg& d) { QTest::keyClick(&d, Qt::Key_Escape); }, true},
        {"closed by its close box", [](DBPropertiesDlg& d) { d.close(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int32_t tab = 0;
        QString group;
        // The callback has to be in place before ShowPropertiesDlg, which returns only after the
        // dialog closes. It reads the page and group first, because closing the dialog is its last
        // act.
        TestSupport::WhenShown<DBPropertiesDlg>([&](DBPropertiesDlg& shown) {
            tab = shown.CurrentTab();
            group = shown.CurrentNutrientGroup();
            c.close(shown);
        });
        // Starts with the opposite of the expected value, so a call that never writes the argument
        // fails the test.
        bool cancelled = !c.cancelled;
        control.DBClass()->ShowPropertiesDlg(nullptr, cancelled, 3, QStringLiteral("Allergens"));
        EXPECT_EQ(cancelled, c.cancelled);
        EXPECT_EQ(tab, 3);
        EXPECT_EQ(group, QStringLiteral("Allergens"));
    }
    // Only the first case confirmed its change; its text still being there shows that the three
    // cancels after it did not alter the stored value.
    EXPECT_EQ(Stored(QStringLiteral("SELECT Description FROM Properties")), QStringLiteral("Clinic foods"));
    EXPECT_EQ(messages.Count(), 0);
}

TEST_F(DBPropertiesDlgTest, TheLabelSettingsGroupAskedForIsListedAndOKStoresItsTicks)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    DBPropertiesDlg::Register();
    // Cancel comes first and must leave the database as it was, so the OK pass starts from the
    // same tick and has a real change to store.
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        QString group;
        // Stays -1 when no matching row is found, which the check after the dialog closes then
        // reports.
        int32_t ticked = -1;
        bool tickedBefore = false;
        TestSupport::WhenShown<DBPropertiesDlg>([&](DBPropertiesDlg& shown) {
            auto* groups = shown.findChild<QListWidget*>(QStringLiteral("NGroups"));
            auto* rows = shown.findChild<QListWidget*>(QStringLiteral("NutListbox"));
            ASSERT_TRUE(groups && groups->currentItem() && rows);
            group = groups->currentItem()->text();
            // The first nutrient row of the group: the row after its heading.
            const int32_t first = groups->currentItem()->data(Qt::UserRole).toInt();
            // The group item and the nutrient rows both carry a nutrient id as user data. The loop
            // takes the first row whose id equals the one of the group and stops there, because
            // ticked is then no longer negative.
            for (int i = 0; i < rows->count() && ticked < 0; ++i) {
                if (rows->item(i)->data(Qt::UserRole).toInt() != first)
                    continue;
                ticked = first;
                tickedBefore = rows->item(i)->checkState() == Qt::Checked;
                // A row outside the visible part has a rectangle outside the viewport, and a click
                // there would miss it, so it is scrolled into view first.
                rows->scrollToItem(rows->item(i));
                QTest::mouseClick(rows->viewport(), Qt::LeftButton, Qt::NoModifier,
                                  rows->visualItemRect(rows->item(i)).center());
                // The click makes the row current and the space bar then toggles its check box;
                // the next check confirms that the tick changed on screen before either button is
                // pressed.
                QTest::keyClick(rows, Qt::Key_Space);
                EXPECT_NE(rows->item(i)->checkState() == Qt::Checked, tickedBefore);
            }
            QTest::mouseClick(ok ? shown.OKCmd() : shown.CancelCmd(), Qt::LeftButton);
        });
        // Set to the opposite of what is expected, as OK should give false and Cancel true.
        bool cancelled = ok;
        control.DBClass()->ShowPropertiesDlg(nullptr, cancelled, 3, QStringLiteral("Allergens"));
        EXPECT_EQ(cancelled, !ok);
        EXPECT_EQ(group, QStringLiteral("Allergens"));
        ASSERT_GT(ticked, 0) << "the allergens are listed";
        // True is stored as -1 and false as 0. For a nutrient that starts unticked, the cancelled
        // pass must still read 0 and the confirmed pass must read -1.
        const QString stored =
            Stored(QStringLiteral("SELECT IsEnabledForView FROM Nutrients WHERE id=") + QString::number(ticked));
        // The first pass cancels: the choice stays; the second saves the tick.
        EXPECT_EQ(stored, (ok ? !tickedBefore : tickedBefore) ? QStringLiteral("-1") : QStringLiteral("0"));
    }
    EXPECT_EQ(messages.Count(), 0);
}

// ---- Binding ------------------------------------------------------------------------

TEST_F(DBPropertiesDlgTest, TheSavedComponentsChoiceIsRestored)
{
    // The saved value, the list position it should lead to and the text shown there. An invalid
    // QVariant marks the case with nothing saved.
    struct Case {
        const char* name;
        QVariant saved;
        int position;
        const char* text;
    };
    // A valid position is used as it is. Values outside the list, whether 5 or -1, give entry 1,
    // which differs from entry 0, the choice when nothing was saved.
    const Case cases[] = {
        {"nothing saved", QVariant(), 0, "commonly used for labelling"},
        {"2", 2, 2, "that are currently selected"},
        {"5, past the entries", 5, 1, "all nutrients available in Kalorvane"},
        {"-1, closed with nothing chosen", -1, 1, "all nutrients available in Kalorvane"},
    };
    ASSERT_NO_FATAL_FAILURE(Open());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The dialog of the previous round goes before the setting is written, so Bind builds a
        // new one that has to read the new value.
        dialog.reset();
        if (c.saved.isValid())
            control.SaveUserSetting(QStringLiteral("General"), QStringLiteral("ShowWhichNutrients"), c.saved);
        else
            control.SaveUserSetting(QStringLiteral("General"), QStringLiteral("ShowWhichNutrients"), QString());
        Bind();
        EXPECT_EQ(dialog->ShowAvailableNutrients()->currentIndex(), c.position);
        EXPECT_EQ(dialog->ShowAvailableNutrients()->currentText(), QString::fromLatin1(c.text));
    }
}

TEST_F(DBPropertiesDlgTest, ThePublishingIdShowsAsNotPublishedOrItsNumber)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_EQ(dialog->DSIDBox()->text(), QStringLiteral("Not published"));
    EXPECT_EQ(dialog->DBIDlabel()->text(), QStringLiteral("Database ID:"));
    // The dialog is bound to the open database, so it is destroyed before the control moves to
    // another file.
    dialog.reset();
    control.Setdatabasepath(QString());
    // Zero is a real number here and shows as "0"; only a database without an id shows as not
    // published.
    ASSERT_NO_FATAL_FAILURE(Open([](MyDatabase& db) { db.Execute(QStringLiteral("UPDATE Properties SET PublishID=0")); }));
    EXPECT_EQ(dialog->DSIDBox()->text(), QStringLiteral("0"));
}

TEST_F(DBPropertiesDlgTest, TheTemplatesThatAllowDataSourceSelectionsAreNamedInListOrder)
{
    // Every existing document is shut out first, which leaves the two new ones as the only names
    // to show. Lunch has the lower ID and is inserted first, so the expected "Breakfast, Lunch"
    // shows that neither of these sets the order.
    ASSERT_NO_FATAL_FAILURE(Open([](MyDatabase& db) {
        db.Execute(QStringLiteral("UPDATE Documents SET DoNotAllowFoodSelectionsFromDataSources=True"));
        db.Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID, DocType, "
                                  "DoNotAllowFoodSelectionsFromDataSources) VALUES (30, 'Lunch', 3, 30, 1, False), "
                                  "(31, 'Breakfast', 3, 31, 1, False)"));
    }));
    EXPECT_EQ(dialog->TemplatesBox()->text(), QStringLiteral("Breakfast, Lunch"));
}

TEST_F(DBPropertiesDlgTest, TheFileSizeShowsInKilobytesWithTheUsersGrouping)
{
    // A kilobyte is 1024 bytes: 245760 / 1024 is exactly 240, and 1234567 / 1024 is about 1205.6,
    // shown as 1,206. 1023 bytes show as 1 KB rather than 0, and only an empty file shows 0. The
    // comma is the grouping of the locale the test runs in.
    const struct {
        qint64 bytes;
        const char* shown;
    } sizes[] = {{245760, "240 KB"}, {1234567, "1,206 KB"}, {0, "0 KB"}, {1023, "1 KB"}, {1024, "1 KB"}};
    for (const auto& size : sizes)
        EXPECT_EQ(DatabaseTools::FileSizeText(size.bytes), QString::fromLatin1(size.shown)) << size.bytes;
    ASSERT_NO_FATAL_FAILURE(Open());
    // The dialog and the control let go of the file before its length is changed, and it is opened
    // again afterwards so that the new size is read.
    dialog.reset();
    control.Setdatabasepath(QString());
    // The engine reads the pages it knows and leaves the bytes after them.
    QFile file(path);
    ASSERT_TRUE(file.resize(1234567));
    control.Setdatabasepath(path);
    Bind();
    EXPECT_EQ(dialog->Size()->text(), QStringLiteral("1,206 KB"));
}

// ---- Read-only databases and the second product ---------------------------------------

TEST_F(DBPropertiesDlgTest, AReadOnlyDatabaseLocksEveryEditableControlAndWritesNothing)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    dialog.reset();
    control.Setdatabasepath(QString());
    // The read-only open goes through a separate DBClass, so the dialog is made and bound by hand
    // here and not by the helpers, which use the control's own database.
    DBClass readOnly;
    ASSERT_TRUE(readOnly.OpenDB2(path, true));
    ASSERT_TRUE(readOnly.IsReadOnly());
    // The whole Properties row is kept as text, so a change to any of its columns shows in the
    // comparison at the end.
    const QString before = Stored(QStringLiteral("SELECT * FROM Properties"));
    dialog = std::make_unique<DBPropertiesDlg>();
    dialog->SetDB(readOnly);
    ASSERT_NO_FATAL_FAILURE(Show());

    // The description is only made read-only, while the controls in the list below are disabled
    // outright, so the two need different checks.
    EXPECT_TRUE(dialog->DescriptionBox()->isReadOnly());
    // Inside this loop the name control means the widget being checked and hides the fixture's
    // control. The trace names the widget, since one failing line serves them all.
    for (QWidget* control : std::initializer_list<QWidget*>{
             dialog->StartUpTemplateID(), dialog->Profiles(), dialog->IncludeDB(), dialog->Country(),
             dialog->AdvancedFoodSelectionsCmd(), dialog->ShowAvailableNutrients(), dialog->CreateLocalDocsFromFoodsCB(),
             dialog->DefaultLocalDocTemplate(), dialog->DefaultLocalDocFolder(), dialog->CreateLocalDocsFromFoodsCmd(),
             dialog->StandardMeasuresLB(), dialog->RDSource(), dialog->CompactCmd(), dialog->CopyFromCmd()}) {
        SCOPED_TRACE(control->objectName().toStdString());
        EXPECT_FALSE(control->isEnabled());
    }
    EXPECT_FALSE(dialog->OKCmd()->isEnabled());
    EXPECT_FALSE(dialog->ApplyCmd()->isEnabled());
    EXPECT_TRUE(dialog->CancelCmd()->isEnabled());
    // Locking the controls must not lock the pages: the user can still move between them.
    ClickTab(DBPropertiesDlg::AdvancedPage);
    EXPECT_EQ(dialog->CurrentTab(), DBPropertiesDlg::AdvancedPage);
    TestSupport::SaveScreenshot(dialog.get(), QStringLiteral("DBPropertiesDlg-read-only"));
    // The description box is on the general page, which has to be in front again before keys are
    // sent to it.
    ClickTab(DBPropertiesDlg::GeneralPage);
    QTest::keyClicks(dialog->DescriptionBox(), QStringLiteral("typed"));
    EXPECT_EQ(dialog->DescriptionBox()->toPlainText(), QString());

    // Saving reports success even though there is nothing it may write; the comparison below shows
    // that the stored row stayed the same.
    EXPECT_TRUE(dialog->SaveDatabaseProperties());
    // The dialog is bound to readOnly, a local object, while the fixture owns the dialog. It has
    // to go first, or it would outlive the database it refers to.
    dialog.reset();
    readOnly.CloseDB();
    EXPECT_EQ(Stored(QStringLiteral("SELECT * FROM Properties")), before);
}

TEST_F(DBPropertiesDlgTest, TheSecondProductShowsOneGeneralPageAndClose)
{
    // A database of the second product carries energy and carbohydrate.
    path = TemplateCopy([](MyDatabase& db) {
        db.Execute(QStringLiteral("UPDATE Nutrients SET IsEnabledForEdit=True, IsEnabledForView=True "
                                  "WHERE id IN (111, 5)"));
    });
    // The product is switched before the database is opened and the dialog bound. The check on the
    // path then shows that the control took this database under the new product.
    SetProductString(QStringLiteral("MV"));
    control.Setdatabasepath(path);
    ASSERT_EQ(control.databasepath(), path);
    Bind();
    ASSERT_NO_FATAL_FAILURE(Show());
    ASSERT_EQ(dialog->Tabs()->count(), 1);
    EXPECT_EQ(dialog->Tabs()->tabText(0), QStringLiteral("General"));
    // A widget counts as visible only when its window is shown as well. That is why the dialog is
    // shown first: before that, the checks for hidden controls would pass whatever the page looked
    // like.
    EXPECT_TRUE(dialog->CloseCmd()->isVisible());
    EXPECT_FALSE(dialog->ApplyCmd()->isVisible());
    EXPECT_FALSE(dialog->OKCmd()->isVisible());
    EXPECT_FALSE(dialog->CancelCmd()->isVisible());
    EXPECT_FALSE(dialog->DBIDlabel()->isVisible());
    EXPECT_FALSE(dialog->DSIDBox()->isVisible());
    EXPECT_FALSE(dialog->CopyFromCmd()->isVisible());
    EXPECT_FALSE(dialog->StartupLabel()->isVisible());
    // No visible text speaks of the start-up template the page hides.
    for (const QLabel* label : dialog->findChildren<QLabel*>())
        EXPECT_FALSE(label->isVisible() && label->text().contains(QStringLiteral("template specified here")))
            << label->objectName().toStdString();
    EXPECT_TRUE(dialog->DescriptionBox()->isReadOnly());
    TestSupport::SaveScreenshot(dialog.get(), QStringLiteral("DBPropertiesDlg-second-product"));
    QTest::mouseClick(dialog->CloseCmd(), Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
    // The only button on this page closes the dialog without confirming anything, so the caller is
    // told of a cancel.
    EXPECT_TRUE(dialog->Cancelled());
}

// ---- The labels of the dialog left no placeholder behind -----------------------------------

TEST_F(DBPropertiesDlgTest, NoPlaceholderTextIsLeftInTheDatabaseTools)
{
    // Reads the source files themselves through a path fixed at build time. The iterator has no
    // flag for subfolders, so it covers only the files directly in this folder.
    QDirIterator files(QStringLiteral(KV_SOURCE_DIR "/src/dbtools"), QDir::Files);
    while (files.hasNext()) {
        QFile file(files.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_FALSE(file.readAll().contains("properties is not available yet")) << file.fileName().toStdString();
    }
}

}  // namespace

namespace {

TEST_F(DBPropertiesDlgTest, ClickingADataSourceShowsItsInformation)
{
    // The source is installed before the database is opened, so it is already there when the
    // dialog fills its list.
    ASSERT_NO_FATAL_FAILURE(InstallFoods(2001, QStringLiteral("Apple foods"), {{1, QStringLiteral("Apple")}}));
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_NO_FATAL_FAILURE(Show());
    ClickTab(DBPropertiesDlg::FoodSelectionsPage);
    EXPECT_TRUE(dialog->DSDescription()->toPlainText().startsWith(
        QStringLiteral("Foods and/or ingredients  in the data sources you select here will be shown")));
    // The information appears after a short delay run by this timer. An interval of 0 makes it
    // fire at the next turn of the event loop, so the test need not wait out the usual time.
    dialog->InfoTimer()->setInterval(0);
    GridView* list = dialog->Profiles()->Grid();
    // The middle of the row is clear of the check box, so this click only selects the source and
    // does not tick it.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualRect(list->model()->index(0, 0)).center());
    // The wait keeps the event loop running, without which the timer could not fire; it ends when
    // the timer has stopped.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !dialog->InfoTimer()->isActive(); }));
    EXPECT_TRUE(dialog->DSDescription()->toPlainText().startsWith(QStringLiteral("Apple foods [2001]\n\nNo additional")))
        << dialog->DSDescription()->toPlainText().toStdString();
    EXPECT_FALSE(dialog->OKCmd()->isEnabled()) << "looking at a source changes nothing";
}

// A data source that an interrupted copy cut short: a click on its check
// box says why it cannot be chosen and leaves it unticked, so OK stores no
// choice of it, and the dialog goes on.
TEST_F(DBPropertiesDlgTest, ADataSourceCutShortCannotBeChosen)
{
    ASSERT_NO_FATAL_FAILURE(InstallFoods(2001, QStringLiteral("Apple foods"), {{1, QStringLiteral("Apple")}}));
    const QString file = TestSupport::TempFolder() + QStringLiteral("/list-sources/shared/2001.kvs");
    QFile whole(file);
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    // The content is read into memory first, because opening with Truncate empties the file. All
    // but its last 40 bytes are then written back.
    const QByteArray bytes = whole.readAll();
    whole.close();
    ASSERT_TRUE(whole.open(QIODevice::WriteOnly | QIODevice::Truncate));
    whole.write(bytes.left(bytes.size() - 40));
    whole.close();
    // The source was whole when it was installed, so the server has to look at the files again to
    // see the shortened one.
    Server::Instance().Refresh();
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_NO_FATAL_FAILURE(Show());
    ClickTab(DBPropertiesDlg::FoodSelectionsPage);
    DatasourceSelListBox2* list = dialog->Profiles();
    // The damaged source must still be listed, as the test depends on having a row to click.
    ASSERT_EQ(list->ListCount(), 1);
    GridView* grid = list->Grid();
    const QRect row = grid->visualRect(grid->model()->index(0, 0));
    // Six pixels from the left edge of the row is on the check box, unlike a click on the middle,
    // which would only select the row.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(row.left() + 6, row.center().y()));
    // Stops the test when there is no message, because the lines below read the last one.
    ASSERT_EQ(messages.Count(), 1);
    // The message text is broken into lines with carriage returns, so these become spaces before
    // the path and the wording are searched for.
    const QString shown = QString(messages.Last().text).replace(QLatin1Char('\r'), QLatin1Char(' '));
    EXPECT_TRUE(shown.contains(file)) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("file is damaged"))) << shown.toStdString();
    EXPECT_FALSE(list->Selected(0));
    EXPECT_FALSE(WER::Terminating());
    QTest::mouseClick(dialog->OKCmd(), Qt::LeftButton);
    EXPECT_EQ(Stored(QStringLiteral("SELECT COUNT(*) FROM SelectFromDataSources WHERE DSId=2001")), "0");
}

TEST_F(DBPropertiesDlgTest, TheCountryChosenFiltersTheDataSources)
{
    // 1 is an Australian source (61), 2 a New Zealand one (64); 2001 has no country.
    ASSERT_NO_FATAL_FAILURE(InstallFoods(1, QStringLiteral("Australian foods"), {{1, QStringLiteral("Milk")}}));
    ASSERT_NO_FATAL_FAILURE(InstallFoods(2, QStringLiteral("New Zealand foods"), {{1, QStringLiteral("Milk")}}));
    ASSERT_NO_FATAL_FAILURE(InstallFoods(2001, QStringLiteral("Apple foods"), {{1, QStringLiteral("Apple")}}));
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_NO_FATAL_FAILURE(Show());
    ClickTab(DBPropertiesDlg::FoodSelectionsPage);
    QComboBox* countries = dialog->Country()->Countries();
    countries->setFocus();
    // The country is picked as a user would at the keyboard: the box has focus and the typed
    // letters select the entry that starts with them.
    QTest::keyClicks(countries, QStringLiteral("New"));
    ASSERT_EQ(dialog->Country()->Country(), 64);
    DatasourceSelListBox2* list = dialog->Profiles();
    QStringList shown;
    // ListCount includes hidden rows, so the filter shows only through IsItemHidden. Choosing 64
    // hides source 1 and keeps source 2; source 2001 also stays, as one without a country is shown
    // whatever is chosen.
    for (int32_t i = 0; i < list->ListCount(); ++i)
        if (!list->IsItemHidden(i))
            shown.append(QString::number(list->ItemData(i)));
    EXPECT_EQ(shown, (QStringList{"2", "2001"}));
    TestSupport::SaveScreenshot(dialog.get(), QStringLiteral("DBPropertiesDlg-country"));
}

TEST_F(DBPropertiesDlgTest, CompactDatabaseCompactsTheOpenFileAndShowsItsNewSize)
{
    CompactAndRepairDlg::Register();
    ASSERT_NO_FATAL_FAILURE(Open([](MyDatabase& db) {
        // Writes 400 notes of 400 characters, about 160,000 in all, and deletes them again. The
        // space stays in the file after the delete, which gives the compaction something to
        // remove.
        db.Execute(QStringLiteral("CREATE TABLE Scratch (Id LONG, Note MEMO)"));
        for (int i = 0; i < 400; ++i)
            db.Execute(QStringLiteral("INSERT INTO Scratch VALUES (?, ?)"),
                       QVariantList{i, QString(400, QLatin1Char('x'))});
        db.Execute(QStringLiteral("DELETE FROM Scratch"));
    }));
    // Kept as the text on screen, because the closing message has to quote the old size in this
    // same form.
    const QString before = dialog->Size()->text();
    ASSERT_NO_FATAL_FAILURE(Show());
    // Only the question needs an answer; the second message just reports the result.
    messages.Answer(GlobalX::MsgResult::Yes);
    QTest::mouseClick(dialog->CompactCmd(), Qt::LeftButton);
    ASSERT_EQ(messages.Count(), 2) << "the question, then the end";
    // The expected text is worked out from the file on disk, so a dialog that kept its old size
    // would fail here.
    EXPECT_EQ(dialog->Size()->text(), DatabaseTools::FileSizeText(QFileInfo(path).size()));
    EXPECT_NE(dialog->Size()->text(), before);
    EXPECT_EQ(TestSupport::Unwrapped(messages.Last().explanation),
              QStringLiteral("It was ") + before + QStringLiteral(" and is now ") + dialog->Size()->text() +
                  QLatin1Char('.'));
    EXPECT_NE(control.DBClass()->DB(), nullptr) << "the database is open again";
    // The handler is set through a static call, so it is cleared to keep this dialog out of later
    // tests.
    CompactAndRepairTool::SetHandler({});
}

}  // namespace

namespace {

TEST_F(DBPropertiesDlgTest, TheDefaultTemplateMessageOpensTheAdvancedPage)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    DBPropertiesDlg::Register();
    QString shownPage;
    // The caption is copied inside the callback, while the dialog is still on screen, and Cancel
    // then lets ShowPropertiesDlg return.
    TestSupport::WhenShown<DBPropertiesDlg>([&](DBPropertiesDlg& shown) {
        shownPage = shown.Tabs()->tabText(shown.Tabs()->currentIndex());
        QTest::mouseClick(shown.CancelCmd(), Qt::LeftButton);
    });
    bool cancelled = false;
    // The page number counts from 1, so 6 is the last page, at tab index 5. Since cancelled starts
    // as false, finding it true shows that the call reported the cancel.
    control.DBClass()->ShowPropertiesDlg(nullptr, cancelled, 6, QString());
    EXPECT_EQ(shownPage, QStringLiteral("Advanced"));
    EXPECT_TRUE(cancelled);
}

}  // namespace
