// The missing-documents window on a copy of the food database template:
// the folder a template preselects, the folder box the user touched, and
// what OK does with a folder text the database has no folder for.

#include "controls/MissingDocsFrm.h"

#include "controls/DBCC.h"
#include "controls/kvObjectsComboBox.h"
#include "data/DBClass.h"
#include "data/Server.h"
#include "db/MyDatabase.h"
#include "db/MyFields.h"
#include "db/MyRecordset.h"
#include "support/ModalWindows.h"
#include "nutrition/NutrientDefinitions.h"
#include "support/FoodDatabaseTemplates.h"
#include "support/OpenFoodDatabaseTest.h"
#include "support/TempSettings.h"
#include "support/TestEnvironment.h"

#include <QComboBox>
#include <QPushButton>

#include <functional>
#include <memory>

namespace {

// The template's templates folder; the template "Soup" is filed there.
constexpr int32_t kTemplatesFolder = 3;
constexpr int32_t kSoupTemplate = 50;
// The ids are written explicitly, so this one must stay clear of the folders the template brings
// and of 20 upwards, which Open gives to the extra folders.
constexpr int32_t kBreads = 7;

// Runs the window against an open copy of the template database. A test calls Open first, then
// Run, and looks at the dialog and the folder count once the window has closed.
class MissingDocsFrmTest : public TestSupport::OpenFoodDatabaseTest
{
protected:
    // A template copy with the template "Soup", the folder "Breads" and
    // the folders named.
    void Open(const QStringList& folders)
    {
        const QString path = TestSupport::CopyFoodDatabaseTemplate(3, QStringLiteral("missingdocs"), [&](MyDatabase& d) {
            // The template names itself as the one it is based on, so the same id is passed twice.
            // The rows go in before the copy is opened for the test.
            d.Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID, DocType, Icon, "
                                     "TemplateRanking) VALUES (?, 'Soup', ?, ?, 1, 3, 3)"),
                      {kSoupTemplate, kTemplatesFolder, kSoupTemplate});
            d.Execute(QStringLiteral("INSERT INTO Folders (ID, Name) VALUES (?, 'Breads')"), QVariantList{kBreads});
            // The folders get ids in list order: "Soups" and "Soup" become 20 and 21.
            for (int i = 0; i < folders.size(); ++i)
                d.Execute(QStringLiteral("INSERT INTO Folders (ID, Name) VALUES (?, ?)"), {20 + i, folders.at(i)});
        });
        ASSERT_NO_FATAL_FAILURE(OpenCopy(path));
    }

    // The template has folders of its own, so tests compare this count before and after instead of
    // expecting a fixed number.
    int FolderCount()
    {
        const auto rs = control.DB()->OpenRecordset(QStringLiteral("SELECT Count(*) AS N FROM Folders;"));
        return rs->Fields()[QStringLiteral("N")].value().toInt();
    }

    // Shows the window, runs the step on it while it is up, and closes it
    // with Cancel if the step left it open on purpose.
    void Run(const std::function<void(MissingDocsFrm&)>& step)
    {
        // The step must be registered before ShowDlg, which does not return while the window is
        // up. Cancel is clicked just when the window is still visible; after an OK that closed it,
        // the accepted result is left alone.
        TestSupport::WhenShown<MissingDocsFrm>([step](MissingDocsFrm& window) {
            step(window);
            if (window.isVisible())
                window.CancelCmd()->click();
        });
        dialog.ShowDlg(&control);
    }

    static void PickTemplate(MissingDocsFrm& window)
    {
        window.DocTemplate()->SetID(kSoupTemplate);
        // Qt sends activated for a user's choice and not for a change made by code, so it is
        // emitted by hand to make the window treat this as the user's pick.
        Q_EMIT window.DocTemplate()->Combo()->activated(window.DocTemplate()->Combo()->currentIndex());
    }

    MissingDocsFrm dialog;
};

TEST_F(MissingDocsFrmTest, ATemplatePreselectsTheFolderNamedAfterIt)
{
    const struct {
        const char* name;
        QStringList folders;
        QString expected;
    } cases[] = {
        {"its own name first", {QStringLiteral("Soups"), QStringLiteral("Soup")}, QStringLiteral("Soup")},
        {"else the name and s", {QStringLiteral("Soups")}, QStringLiteral("Soups")},
        {"else the box keeps its folder", {}, QStringLiteral("Breads")},
    };
    for (const auto& c : cases) {
        Open(c.folders);
        Run([&](MissingDocsFrm& window) {
            // Setting the folder by id does not count as the user touching the box, so picking the
            // template may still replace Breads.
            window.FolderBox()->SetID(kBreads);
            PickTemplate(window);
            EXPECT_EQ(window.FolderBox()->Text(), c.expected) << c.name;
        });
        // Each case opens a fresh copy, so the control lets go of the database before it is
        // closed.
        control.SetDBClass(nullptr);
        db->CloseDB();
    }
}

TEST_F(MissingDocsFrmTest, OnceTheUserTouchedTheFolderBoxTemplatesLeaveIt)
{
    Open({QStringLiteral("Soup")});
    Run([](MissingDocsFrm& window) {
        QComboBox* folders = window.FolderBox()->Combo();
        folders->setCurrentIndex(folders->findText(QStringLiteral("Breads")));
        // This signal is what marks the box as touched by the user; changing the index alone does
        // not send it. A folder "Soup" exists, so without the mark the template would replace
        // Breads.
        Q_EMIT folders->activated(folders->currentIndex());
        PickTemplate(window);
        EXPECT_EQ(window.FolderBox()->Text(), QStringLiteral("Breads"));
    });
}

TEST_F(MissingDocsFrmTest, OKWithABlankUnmatchedFolderStaysOpenAndCreatesNothing)
{
    Open({});
    const int before = FolderCount();
    Run([](MissingDocsFrm& window) {
        // Three blanks are neither an existing folder nor a name for a new one, so OK must leave
        // the window open. Run then closes it with Cancel, which is why the dialog does not end
        // accepted.
        window.FolderBox()->Combo()->setEditText(QStringLiteral("   "));
        window.OKCmd()->click();
        EXPECT_TRUE(window.isVisible());
    });
    EXPECT_EQ(FolderCount(), before);
    EXPECT_FALSE(dialog.Accepted());
}

TEST_F(MissingDocsFrmTest, OKWithANewFolderNameCreatesExactlyThatFolderAndSelectsIt)
{
    Open({});
    const int before = FolderCount();
    Run([](MissingDocsFrm& window) {
        window.FolderBox()->Combo()->setEditText(QStringLiteral("Stews"));
        window.OKCmd()->click();
        EXPECT_FALSE(window.isVisible());
    });
    EXPECT_EQ(FolderCount(), before + 1);
    EXPECT_TRUE(dialog.Accepted());
    // The dialog is a member of the fixture, so its boxes can still be read after the window has
    // closed.
    EXPECT_EQ(dialog.FolderBox()->Text(), QStringLiteral("Stews"));
    EXPECT_EQ(dialog.FolderBox()->ID(), control.FolderIdFromName(QStringLiteral("Stews")));
    // Without this check the comparison above would also hold if both the box and the lookup had
    // found no folder and given -1.
    EXPECT_NE(dialog.FolderBox()->ID(), -1);
}

TEST_F(MissingDocsFrmTest, CreateAndSkipChangeNothing)
{
    Open({});
    const int before = FolderCount();
    Run([](MissingDocsFrm& window) {
        window.FolderBox()->SetID(kBreads);
        // Neither button may close the window or change the chosen folder. As it is still open
        // after the step, Run clicks Cancel, and the dialog ends cancelled.
        window.CommandYes()->click();
        window.CommandNo()->click();
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(window.FolderBox()->ID(), kBreads);
        TestSupport::SaveScreenshot(&window, QStringLiteral("missing-documents"));
    });
    EXPECT_EQ(FolderCount(), before);
    EXPECT_TRUE(dialog.Cancelled());
}

}  // namespace
