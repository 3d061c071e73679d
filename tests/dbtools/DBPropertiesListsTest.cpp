// The lists of the properties dialog's pages: the templates whose documents
// take foods only from the chosen data sources ("Select Templates"), and the
// standard measures the database offers.

#include "DBPropertiesFixture.h"

#include "controls/kvObjectsSelListBox.h"
#include "dbtools/DBSelectTemplatesDlg.h"
#include "dbtools/StandardMeasuresLB.h"
#include "nutrition/NutListCtl.h"
#include "nutrition/Measures.h"
#include "support/ModalWindows.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace DBPropertiesTestSupport;

namespace {

using DBPropertiesListsTest = DBPropertiesTest;

// The template database with "Breakfast" and "Lunch" beside "Food" and
// "Recipe"; only Lunch takes foods from the data sources.
void AddMealTemplates(MyDatabase& db)
{
    db.Execute(QStringLiteral("UPDATE Documents SET DoNotAllowFoodSelectionsFromDataSources=True"));
    db.Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID, DocType, "
                              "DoNotAllowFoodSelectionsFromDataSources) VALUES (30, 'Lunch', 3, 30, 1, False), "
                              "(31, 'Breakfast', 3, 31, 1, True)"));
}

QStringList Ticked(const kvObjectsSelListBox& list)
{
    QStringList names;
    for (int16_t i = 0; i < list.ListCount(); ++i) {
        if (list.Selected(i))
            names.append(list.List(i));
    }
    return names;
}

TEST_F(DBPropertiesListsTest, TheTemplateChooserChangesTheTicksOnlyThroughOK)
{
    ASSERT_NO_FATAL_FAILURE(Open(AddMealTemplates));
    ASSERT_NO_FATAL_FAILURE(Show());
    ClickTab(DBPropertiesDlg::FoodSelectionsPage);
    ASSERT_EQ(dialog->TemplatesBox()->text(), QStringLiteral("Lunch"));
    struct Case {
        const char* name;
        std::function<void(DBSelectTemplatesDlg&)> close;
        QStringList ticks;
        const char* box;
        bool changed;
    };
    const Case cases[] = {
        {"Cancel",
         [](DBSelectTemplatesDlg& d) {
             d.TemplatesLB()->SetSelected(0, true);
             QTest::mouseClick(d.CancelButton(), Qt::LeftButton);
         },
         {QStringLiteral("Lunch")}, "Lunch", false},
        {"the close box",
         [](DBSelectTemplatesDlg& d) {
             d.TemplatesLB()->SetSelected(0, true);
             d.close();
         },
         {QStringLiteral("Lunch")}, "Lunch", false},
        {"OK with nothing ticked",
         [](DBSelectTemplatesDlg& d) {
             for (int16_t i = 0; i < d.TemplatesLB()->ListCount(); ++i)
                 d.TemplatesLB()->SetSelected(i, false);
             QTest::mouseClick(d.OKButton(), Qt::LeftButton);
         },
         {}, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList offered;
        const QStringList before = Ticked(*dialog->TemplatesLB());
        TestSupport::WhenShown<DBSelectTemplatesDlg>([&](DBSelectTemplatesDlg& chooser) {
            EXPECT_EQ(chooser.windowTitle(), QStringLiteral("Select Templates"));
            offered = Ticked(*chooser.TemplatesLB());
            TestSupport::SaveScreenshot(&chooser, QStringLiteral("DBSelectTemplatesDlg"));
            c.close(chooser);
        });
        QTest::mouseClick(dialog->AdvancedFoodSelectionsCmd(), Qt::LeftButton);
        EXPECT_EQ(offered, before) << "the chooser starts from the dialog's ticks";
        EXPECT_EQ(Ticked(*dialog->TemplatesLB()), c.ticks);
        EXPECT_EQ(dialog->TemplatesBox()->text(), QString::fromLatin1(c.box));
        EXPECT_EQ(dialog->OKCmd()->isEnabled(), c.changed);
    }
    QTest::mouseClick(dialog->OKCmd(), Qt::LeftButton);
    EXPECT_EQ(Stored(QStringLiteral("SELECT Name, DoNotAllowFoodSelectionsFromDataSources FROM Documents "
                                    "WHERE ID IN (30, 31) ORDER BY Name")),
              QStringLiteral("Breakfast|-1\nLunch|-1"));
}

TEST(StandardMeasuresLBText, TheSuffixNamesTheFactorUnlessItIsOne)
{
    struct Case {
        const char* name;
        bool volume;
        bool weight;
        float factor;
        const char* text;
    };
    const Case cases[] = {
        {"a volume", true, false, 250.0f, "cup - 250 mL"},
        {"a volume of factor 1", true, false, 1.0f, "cup"},
        {"a weight", false, true, 30.0f, "cup - 30g"},
        {"a weight of factor 1", false, true, 1.0f, "cup"},
        {"a fraction", true, false, 2.5f, "cup - 2.5 mL"},
        {"neither volume nor weight", false, false, 250.0f, "cup"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(StandardMeasuresLB::EntryText(QStringLiteral("cup"), c.volume, c.weight, c.factor),
                  QString::fromLatin1(c.text));
    }
}

TEST_F(DBPropertiesListsTest, TheMeasuresListShowsTheEnabledMeasuresFirstAndSavesTheSameSetUnchanged)
{
    ASSERT_NO_FATAL_FAILURE(Open([](MyDatabase& db) {
        db.Execute(QStringLiteral("DELETE FROM EnabledMeasures"));
        db.Execute(QStringLiteral("INSERT INTO EnabledMeasures (Measure, Enabled) VALUES (2, True), (5, True)"));
    }));
    const QString enabled = QStringLiteral("SELECT Measure FROM EnabledMeasures WHERE Enabled<>0 ORDER BY Measure");
    const QString before = Stored(enabled);
    ASSERT_EQ(before, QStringLiteral("2\n5"));
    ::StandardMeasuresLB* list = dialog->StandardMeasuresLB();
    ASSERT_GT(list->ListCount(), 0);
    EXPECT_TRUE(list->Measures()->isEnabled());
    EXPECT_TRUE(dialog->V3Msg()->isHidden());
    // The enabled ones come first.
    bool seenUnticked = false;
    for (int i = 0; i < list->ListCount(); ++i) {
        if (!list->Selected(i))
            seenUnticked = true;
        else
            EXPECT_FALSE(seenUnticked) << "row " << i;
    }
    list->Refresh();
    list->SaveChanges();
    EXPECT_EQ(Stored(enabled), before);

    // A tick the user changes lives in the list until it is saved.
    ASSERT_NO_FATAL_FAILURE(Show());
    ClickTab(DBPropertiesDlg::MeasuresPage);
    QListWidget* inner = list->Measures();
    const int last = list->ListCount() - 1;
    const bool was = list->Selected(last);
    const QRect box = inner->visualItemRect(inner->item(last));
    inner->scrollToItem(inner->item(last));
    QTest::mouseClick(inner->viewport(), Qt::LeftButton, Qt::NoModifier,
                      inner->visualItemRect(inner->item(last)).topLeft() + QPoint(8, box.height() / 2));
    EXPECT_NE(list->Selected(last), was);
    EXPECT_TRUE(dialog->ApplyCmd()->isEnabled());
    TestSupport::SaveScreenshot(dialog.get(), QStringLiteral("DBPropertiesDlg-measures"));
    list->SetDB(control.DBClass().get());
    EXPECT_EQ(list->Selected(list->ListCount() - 1), was);
}

// A database that reports the oldest file format.
class Generation3Database : public DBClass
{
public:
    int AccessVersion() const override { return 3; }
};

TEST_F(DBPropertiesListsTest, AGeneration3DatabaseShowsItsMeasuresUnchangeableAndKeepsThem)
{
    ASSERT_NO_FATAL_FAILURE(Open([](MyDatabase& db) {
        db.Execute(QStringLiteral("CREATE TABLE Measures (ID LONG, Name TEXT(50), SeqNo LONG, Enabled BIT, "
                                  "ConvFactor SINGLE, IsVolume BIT, IsWeight BIT, FullName TEXT(50))"));
        db.Execute(QStringLiteral("INSERT INTO Measures VALUES (1, 'cup', 1, True, 250, True, False, 'cup')"));
    }));
    dialog.reset();
    control.Setdatabasepath(QString());
    const QString before = Stored(QStringLiteral("SELECT * FROM EnabledMeasures ORDER BY Measure"));
    Generation3Database old;
    ASSERT_TRUE(old.OpenDB2(path));
    dialog = std::make_unique<DBPropertiesDlg>();
    dialog->SetDB(old);
    EXPECT_FALSE(dialog->V3Msg()->isHidden());
    EXPECT_FALSE(dialog->StandardMeasuresLB()->Measures()->isEnabled());
    EXPECT_EQ(dialog->DBVersion()->text(), QStringLiteral("3"));
    EXPECT_FALSE(dialog->ConvertCmd()->isEnabled());
    EXPECT_TRUE(dialog->SaveDatabaseProperties());
    dialog.reset();
    old.CloseDB();
    EXPECT_EQ(Stored(QStringLiteral("SELECT * FROM EnabledMeasures ORDER BY Measure")), before);
    EXPECT_EQ(messages.Count(), 0);
}

}  // namespace

namespace {

TEST_F(DBPropertiesListsTest, TheNutrientsPageFollowsTheComponentsChoice)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_NO_FATAL_FAILURE(Show());
    QComboBox* choice = dialog->ShowAvailableNutrients();
    choice->setCurrentIndex(2);
    ClickTab(DBPropertiesDlg::NutrientsPage);
    EXPECT_TRUE(dialog->NutList()->OnlyShowSelectedNutrients());
    const size_t selectedRows = dialog->NutList()->Model().Rows().size();
    // Choosing another entry on the page rebuilds the list at once.
    QTest::keyClick(choice, Qt::Key_Up);
    EXPECT_EQ(choice->currentText(), QStringLiteral("all nutrients available in Kalorvane"));
    EXPECT_FALSE(dialog->NutList()->OnlyShowSelectedNutrients());
    EXPECT_GT(dialog->NutList()->Model().Rows().size(), selectedRows);
    QTest::keyClick(choice, Qt::Key_Up);
    ASSERT_NE(dialog->CachedNutrients(), nullptr) << "the labelling set is built for the page";
    EXPECT_EQ(dialog->NutList()->AvailableNutrients(), dialog->CachedNutrients());
    // Closing keeps the choice for the next time.
    QTest::mouseClick(dialog->CancelCmd(), Qt::LeftButton);
    EXPECT_EQ(control.GetUserSettingLong(QStringLiteral("General"), QStringLiteral("ShowWhichNutrients"), -5), 0);
}

TEST_F(DBPropertiesListsTest, TheDataSourceInformationNamesItsFactsAndThePublishedDateOfLaterSources)
{
    struct Case {
        const char* name;
        int32_t id;
        const char* description;
        QDate released;
        bool published;
    };
    const Case cases[] = {
        {"a described source published in 2015", 2001, "Foods of the clinic", QDate(2015, 3, 9), true},
        {"no description", 2002, "", QDate(2015, 3, 9), true},
        {"released before 1990", 2003, "Old", QDate(1989, 5, 1), false},
        {"a reserved id", 1000, "Ours", QDate(2015, 3, 9), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kvsdrv drv;
        KvsTestFiles::NewDriver(drv, false);
        drv.SetID(c.id);
        drv.SetName(QStringLiteral("Clinic"));
        drv.SetDescription(QString::fromLatin1(c.description));
        drv.SetReleaseDate(QDateTime(c.released, QTime(0, 0)));
        drv.SetRevision(3);
        const QString text = DBPropertiesDlg::DataSourceInfoText(drv);
        const QStringList lines = text.split(QStringLiteral("\r\n"));
        ASSERT_GE(lines.size(), 6);
        EXPECT_EQ(lines[0], QStringLiteral("Clinic"));
        EXPECT_EQ(lines[1], QString());
        EXPECT_EQ(lines[2], *c.description ? QString::fromLatin1(c.description)
                                           : QStringLiteral("No additional information is available."));
        EXPECT_EQ(lines[4], QStringLiteral("ID: %1 Rev: 3 Loc: %2 Count: 0").arg(c.id).arg(drv.PathType()));
        EXPECT_EQ(lines[5].startsWith(QStringLiteral("Last published: ")), c.published);
        EXPECT_TRUE(lines[c.published ? 6 : 5].startsWith(QStringLiteral("File: ")));
        EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n")));
    }
}

}  // namespace
