// The second layout of Database Properties: its "Show Components" list, the
// choice it restores, its captions, and a failed save.

#include "DBPropertiesFixture.h"

#include "controls/kvObjectsComboBox.h"
#include "controls/kvObjectsSelListBox.h"
#include "core/Switches.h"
#include "dbtools/DBPropertiesDlgV7.h"
#include "dbtools/GetDBDlg.h"
#include "support/FoodDatabaseTemplates.h"
#include "support/ModalWindows.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

namespace {

class DBPropertiesDlgV7Test : public DBPropertiesTestSupport::DBPropertiesTest {
protected:
    void BindSecondLayout()
    {
        auto made = std::make_unique<DBPropertiesDlgV7>();
        second = made.get();
        dialog = std::move(made);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Database Properties"));
        dialog->SetDB(control);
    }
    DBPropertiesDlgV7* second = nullptr;
    QStringList Entries() const
    {
        QStringList entries;
        for (int i = 0; i < dialog->ShowAvailableNutrients()->count(); ++i)
            entries << dialog->ShowAvailableNutrients()->itemText(i);
        return entries;
    }
};

TEST_F(DBPropertiesDlgV7Test, ShowComponentsHasFourEntriesAndSixWithIde)
{
    const QStringList always = {QStringLiteral("commonly used for labelling"),
                                QStringLiteral("that are currently selected"),
                                QStringLiteral("all nutrients available in Kalorvane"),
                                QStringLiteral("where no foods in the selected datasources have missing values")};
    const QStringList withIde =
        always + QStringList{QStringLiteral("where less than 5% of foods in the selected datasources have missing values"),
                             QStringLiteral("used in any datasource")};
    for (bool ide : {false, true}) {
        SCOPED_TRACE(ide);
        SwitchSet switches;
        switches.ide = ide;
        SwitchFlags::Set(switches);
        ASSERT_NO_FATAL_FAILURE(Open());
        BindSecondLayout();
        EXPECT_EQ(Entries(), ide ? withIde : always);
        if (ide)
            EXPECT_EQ(dialog->ShowAvailableNutrients()->itemData(5).toInt(), DBPropertiesDlg::kShowAll);
        dialog.reset();
        control.Setdatabasepath(QString());
    }
    SwitchFlags::Set(SwitchSet());
}

TEST_F(DBPropertiesDlgV7Test, TheSavedChoiceIsRestoredWithPosition1AsDefault)
{
    struct Case {
        const char* name;
        QVariant saved;
        int position;
    };
    const Case cases[] = {
        {"nothing saved: that are currently selected", QVariant(), 1},
        {"5 with four entries: the bound choice stays", 5, 2},
        {"a negative value counts as 1", -1, 1},
        {"3", 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(Open());
        if (!c.saved.isNull())
            control.SaveUserSetting(QStringLiteral("General"), QStringLiteral("ShowWhichNutrients"), c.saved);
        BindSecondLayout();
        EXPECT_EQ(dialog->ShowAvailableNutrients()->currentIndex(), c.position);
        dialog.reset();
        control.Setdatabasepath(QString());
    }
}

TEST_F(DBPropertiesDlgV7Test, CaptionsOfTheSecondLayout)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    BindSecondLayout();
    ASSERT_NO_FATAL_FAILURE(Show());
    ClickTab(DBPropertiesDlg::NutrientsPage);
    EXPECT_EQ(dialog->CopyFromCmd()->text(), QStringLiteral("Reset..."));
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("Label22"))->text(),
              QStringLiteral("Allow food and ingredient selections from the following data sources:"));
    EXPECT_NE(dialog->windowTitle(), QStringLiteral("Form1"));
    TestSupport::SaveScreenshot(dialog.get(), QStringLiteral("DBPropertiesDlgV7"));
}

TEST_F(DBPropertiesDlgV7Test, ResetAsksForTheTypeOfDatabase)
{
    QDir(GlobalX::GetTemplatesFolder()).removeRecursively();
    QDir().mkpath(GlobalX::GetTemplatesFolder());
    for (const char* name : {"/Clinic.KVT", "/Sports.KVT"})
        ASSERT_TRUE(QFile::copy(TestSupport::FoodDatabaseTemplatePath(4), GlobalX::GetTemplatesFolder() + QString::fromLatin1(name)));
    ASSERT_NO_FATAL_FAILURE(Open());
    BindSecondLayout();
    ASSERT_NO_FATAL_FAILURE(Show());
    QString caption;
    QString prompt;
    TestSupport::WhenShown<GetDBDlg>([&](GetDBDlg& shown) {
        caption = shown.windowTitle();
        prompt = shown.LBCaption()->text();
        QTest::mouseClick(shown.CancelCmd(), Qt::LeftButton);
    });
    QTest::mouseClick(dialog->CopyFromCmd(), Qt::LeftButton);
    EXPECT_EQ(caption, QStringLiteral("Database Configuration"));
    EXPECT_EQ(prompt, QStringLiteral("Select the type of database on which to base this database:"));
    QDir(GlobalX::GetTemplatesFolder()).removeRecursively();
}

TEST_F(DBPropertiesDlgV7Test, ClickingADataSourceShowsItsNameIdRevisionAndFile)
{
    ASSERT_NO_FATAL_FAILURE(InstallFoods(2001, QStringLiteral("Apple foods"), {{1, QStringLiteral("Apple")}}));
    ASSERT_NO_FATAL_FAILURE(Open());
    BindSecondLayout();
    ASSERT_NO_FATAL_FAILURE(Show());
    ClickTab(DBPropertiesDlg::FoodSelectionsPage);
    dialog->InfoTimer()->setInterval(0);
    QListWidget* list = second->Profiles()->InnerList();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(list->item(0)).center());
    EXPECT_TRUE(QTest::qWaitFor([this] { return !dialog->InfoTimer()->isActive(); }));
    const QString shown = dialog->DSDescription()->toPlainText();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Apple foods [2001]\nID: 2001  Rev: "))) << shown.toStdString();
    // No description: the text ends with the file.
    EXPECT_TRUE(shown.section(QLatin1Char('\n'), -1).startsWith(QStringLiteral("File: "))) << shown.toStdString();
}

TEST_F(DBPropertiesDlgV7Test, LocalCopiesShowOnlyStoredValuesWithoutFallingBack)
{
    for (bool secondLayout : {false, true}) {
        SCOPED_TRACE(secondLayout);
        ASSERT_NO_FATAL_FAILURE(Open([](MyDatabase& db) {
            db.Execute(QStringLiteral("INSERT INTO Folders (ID, Name) VALUES (40, 'Documents')"));
            db.Execute(QStringLiteral("UPDATE Properties SET DefaultLocalDocFolder=NULL, DefaultLocalDocTemplate=NULL"));
        }));
        if (secondLayout)
            BindSecondLayout();
        EXPECT_EQ(dialog->DefaultLocalDocFolder()->ID() == 40, !secondLayout);
        dialog.reset();
        control.Setdatabasepath(QString());
    }
}

TEST_F(DBPropertiesDlgV7Test, AnEngineErrorWhileSavingRollsBackAndKeepsTheDialogOpen)
{
    ASSERT_NO_FATAL_FAILURE(InstallFoods(2001, QStringLiteral("Apple foods"), {{1, QStringLiteral("Apple")}}));
    ASSERT_NO_FATAL_FAILURE(Open());
    const QString before = Stored(QStringLiteral("SELECT * FROM Properties"));
    ASSERT_NO_FATAL_FAILURE(RefuseDataSourceRows());
    BindSecondLayout();
    ASSERT_NO_FATAL_FAILURE(Show());
    QTest::keyClicks(dialog->DescriptionBox(), QStringLiteral("Soups"));
    second->Profiles()->SetSelected(0, true);
    QTest::mouseClick(dialog->OKCmd(), Qt::LeftButton);
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(Shown().rfind("Unable to save changes: ", 0), 0u) << Shown();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->DescriptionBox()->toPlainText(), QStringLiteral("Soups"));
    EXPECT_EQ(Stored(QStringLiteral("SELECT * FROM Properties")), before);
}

TEST_F(DBPropertiesDlgV7Test, TheInstalledDataSourcesAreTickedByIdAndSavedFromTheTicks)
{
    ASSERT_NO_FATAL_FAILURE(InstallFoods(2001, QStringLiteral("Apple foods"), {{1, QStringLiteral("Apple")}}));
    ASSERT_NO_FATAL_FAILURE(InstallFoods(2002, QStringLiteral("Zucchini foods"), {{1, QStringLiteral("Zucchini")}}));
    // A stored id no installed source has ticks nothing and raises nothing.
    ASSERT_NO_FATAL_FAILURE(Open([](MyDatabase& db) {
        db.Execute(QStringLiteral("INSERT INTO SelectFromDataSources (DSId, DSName, IsSelected) VALUES "
                                  "(2002, 'Zucchini foods', True), (9999, 'Gone', True)"));
    }));
    BindSecondLayout();
    kvObjectsSelListBox* list = second->Profiles();
    ASSERT_EQ(list->ListCount(), 2);
    EXPECT_EQ(list->ItemData(0), QStringLiteral("2001"));
    EXPECT_EQ(list->ItemData(1), QStringLiteral("2002"));
    EXPECT_FALSE(list->Selected(0));
    EXPECT_TRUE(list->Selected(1));
    EXPECT_FALSE(dialog->ApplyCmd()->isEnabled()) << "marking the saved choice changes nothing";
    EXPECT_EQ(messages.Count(), 0);

    ASSERT_NO_FATAL_FAILURE(Show());
    ClickTab(DBPropertiesDlg::FoodSelectionsPage);
    QListWidget* rows = list->InnerList();
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, Qt::NoModifier, rows->visualItemRect(rows->item(0)).center());
    QTest::keyClick(rows, Qt::Key_Space);
    EXPECT_TRUE(list->Selected(0));
    EXPECT_TRUE(dialog->ApplyCmd()->isEnabled());
    QTest::mouseClick(dialog->ApplyCmd(), Qt::LeftButton);
    EXPECT_EQ(Stored(QStringLiteral("SELECT DSId, DSName, IsSelected FROM SelectFromDataSources ORDER BY DSId")),
              QStringLiteral("2001|Apple foods [2001]|-1\n2002|Zucchini foods [2002]|-1"));
    TestSupport::SaveScreenshot(dialog.get(), QStringLiteral("DBPropertiesDlgV7-sources"));

    QTest::mouseClick(dialog->CancelCmd(), Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(dialog->Cancelled());
}

}  // namespace
