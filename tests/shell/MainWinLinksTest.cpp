// The links to outside recipe systems and the export as the user reaches
// them from the main window, with every window registered as start-up
// registers it: Tools > Synchronise > Update All runs a real
// synchronisation, and no command says that its tool is not available.

#include "shell/MainWin.h"

#include "controls/DBCC.h"
#include "controls/DBCCToolOpeners.h"
#include "controls/DatabaseLink.h"
#include "import/ExportKVDataAsMDBWiz.h"
#include "import/LinkedApplicationFixture.h"
#include "import/MapIngredientsForm.h"
#include "platform/GridModel.h"
#include "core/GlobalX.h"
#include "core/Win32API.h"
#include "data/Server.h"
#include "db/MyDatabase.h"
#include "db/MyRecordset.h"
#include "nutrition/NutrientDefinitions.h"
#include "shell/Startup.h"
#include "support/FoodDatabaseTemplates.h"
#include "support/ModalWindows.h"
#include "support/OtherProgram.h"
#include "support/ScriptedMessages.h"
#include "support/TempSettings.h"
#include "support/TestEnvironment.h"

#include <QAction>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QMenu>

namespace {

// Fixture that starts the runtime as the program does, then opens a main window on a copied food
// database, with or without a linked KitchenHand database in the same folder. Tests trigger menu
// commands and read the result from the database and from the scripted messages.
class MainWinLinksTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        // The path of the nutrient definitions is set after the reset and before the runtime
        // starts, so that the start-up already finds the built file.
        NutrientDefinitions::SetPath(QStringLiteral(KV_BINARY_DIR "/nutrients.mdb"));
        MainModule::StartRuntime();
        // Synchronised from the menu only.
        Win32API::SaveSetting(QStringLiteral("General"), QStringLiteral("AutoSynchronise"), QStringLiteral("False"));
    }
    void TearDown() override
    {
        // The window is missing when a test never calls Start, as in the registration test.
        // Otherwise the database path is cleared while the window still exists, and only then is
        // the window destroyed.
        if (window)
            window->DB()->Setdatabasepath(QString());
        window.reset();
        NutrientDefinitions::SetPath(QString());
        Server::Instance().Refresh();
        TestSupport::ResetRuntime();
    }

    // A food database with KitchenHand's database beside it: beef mince
    // and the cottage pie made with it.
    QString KitchenHandDatabase()
    {
        // Each test gets a copy of the template, because synchronising writes to the food
        // database.
        const QString path = TestSupport::CopyFoodDatabaseTemplate(4, QStringLiteral("mainwinlinks"));
        // The linked file goes into the same folder as the food database, under the name that the
        // tests later look for in messages.
        const QString linked = QFileInfo(path).absolutePath() + QStringLiteral("/KHDATA.MDB");
        DAODBEngine::CreateDatabase(linked);
        auto d = DAODBEngine::OpenDatabase(linked, false, false, false, true, true);
        LinkTestSupport::CreateKitchenHandTables(*d);
        const QDateTime monday(QDate(2024, 3, 4), QTime(9, 30));
        // The rows hang together by number: recipe 50 has one item, which names ingredient 7 with
        // the amount 2, and ingredient 7 is measured in kg. The date is bound as a parameter, so
        // its text format does not matter.
        d->Execute(QStringLiteral("INSERT INTO R_Ingredient VALUES (7, 'Beef mince', 'B12', ?, 'kg', 0.25)"), {monday});
        d->Execute(QStringLiteral("INSERT INTO R_Recipe VALUES (50, 'Cottage pie', NULL, ?, 4)"), {monday});
        d->Execute(QStringLiteral("INSERT INTO R_RecipeItem VALUES (50, 1, 7, 2)"));
        // Closed before the path is handed out, so this helper no longer holds the linked file
        // when the synchronisation opens it.
        d->CloseDB();
        return path;
    }
    void Start(const QString& path)
    {
        window = std::make_unique<MainWin>();
        window->Init(path);
        // Checks that Init really opened the database asked for.
        ASSERT_EQ(window->DB()->databasepath(), path);
    }
    QVariant Value(const QString& sql)
    {
        // Returns the first field of the first row. Without a row the result is an invalid
        // QVariant, whose toString is empty, so a comparison fails plainly instead of reading a
        // missing record.
        const auto rs = window->DB()->OpenRecordset(sql, DAOConst::dbOpenSnapshot);
        const QVariant value = rs->IsEOF() ? QVariant() : rs->FValue(rs->FieldAt(0).name);
        rs->CloseRS();
        return value;
    }
    bool AnyPlaceholderShown() const
    {
        // Looks through the messages since the last Clear, not just the latest, as a placeholder
        // may be followed by other messages.
        for (const auto& shown : messages.Messages())
            if (TestSupport::Unwrapped(shown.text).contains(QStringLiteral("not available yet")))
                return true;
        return false;
    }

    TestSupport::TempSettings settings;
    ScriptedMessages messages;
    // Declared last and so destroyed first: a window still open at the end goes before the
    // messages and settings it may use.
    std::unique_ptr<MainWin> window;
};

TEST_F(MainWinLinksTest, UpdateAllOnAKitchenHandDatabaseRunsTheSynchronisation)
{
    Start(KitchenHandDatabase());
    QMenu* synchronise = window->Menu(QStringLiteral("SynchroniseMenu"));
    ASSERT_TRUE(synchronise->menuAction()->isVisible());
    EXPECT_EQ(synchronise->title(), QStringLiteral("&Synchronise with KitchenHand"));
    QAction* updateAll = window->Command(QStringLiteral("SynchroniseUpdateAllCmd"));
    ASSERT_TRUE(synchronise->actions().contains(updateAll));
    EXPECT_EQ(updateAll->text(), QStringLiteral("Update &All"));
    updateAll->trigger();

    // Ingredient 7 arrives as document 1000007, that is 1000000 + 7, and its code is added to the
    // name: "Beef mince" with B12 becomes "Beef mince (B12)". The recipe keeps its number 50, and
    // its item of 2 with the unit kg becomes the quantity "2 *kg".
    EXPECT_EQ(Value(QStringLiteral("SELECT Name FROM Documents WHERE ID=1000007")).toString(),
              QStringLiteral("Beef mince (B12)"));
    EXPECT_EQ(Value(QStringLiteral("SELECT Qty FROM DocFoods WHERE Id=50")).toString(), QStringLiteral("2 *kg"));
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_TRUE(TestSupport::Unwrapped(messages.Last().mainInstruction)
                    .startsWith(QStringLiteral("New Ingredients have been added: to map each new ingredient")));
    EXPECT_FALSE(AnyPlaceholderShown());
}

// Update All while another program holds the food database: refused up
// front by the food database's name and the hold, not blamed on the linked
// file; nothing is written, and once the hold ends the run goes through.
TEST_F(MainWinLinksTest, UpdateAllOnAFoodDatabaseAnotherProgramHoldsNamesTheFoodDatabaseAndItsHold)
{
    const QString path = KitchenHandDatabase();
    Start(path);
    // Hashes the whole content, so a write shows even if the file's size stays the same.
    const auto md5 = [&path] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Md5).toHex()
                                              : QByteArray();
    };
    {
        // The holder lives only in this block. Leaving it ends the hold, which the second run
        // below depends on.
        TestSupport::OtherProgram holder(path);
        ASSERT_TRUE(holder.Started() && holder.Hold());
        // Taken once the hold is in place, so that only a write during the refused command can
        // change it.
        const QByteArray before = md5();
        messages.Clear();
        window->Command(QStringLiteral("SynchroniseUpdateAllCmd"))->trigger();
        ASSERT_EQ(messages.Count(), 1);
        const QString told = TestSupport::Unwrapped(messages.Last().text).simplified();
        // The wording is taken from MyDatabase itself, and endsWith allows an introduction before
        // it.
        EXPECT_TRUE(told.endsWith(MyDatabase::HeldRefusal(path))) << told.toStdString();
        // Fails only when both parts occur together, that is when the linked file is blamed for
        // not opening. A mere mention of KHDATA is allowed.
        EXPECT_FALSE(told.contains(QStringLiteral("KHDATA"), Qt::CaseInsensitive) &&
                     told.contains(QStringLiteral("Unable to open")))
            << told.toStdString();
        EXPECT_EQ(md5(), before) << "the held file was written";
    }
    messages.Clear();
    window->Command(QStringLiteral("SynchroniseUpdateAllCmd"))->trigger();
    EXPECT_EQ(Value(QStringLiteral("SELECT Name FROM Documents WHERE ID=1000007")).toString(),
              QStringLiteral("Beef mince (B12)"));
}

TEST_F(MainWinLinksTest, ToolsExportOpensTheExportWizardWhichWritesTheFile)
{
    // The export command is shown only when its template lies in the program's folder. The folder
    // may not exist yet under test, and an old copy must go first because QFile::copy does not
    // overwrite.
    QDir().mkpath(GlobalX::GetAppFolder());
    const QString programTemplate = GlobalX::GetAppFolder() + QStringLiteral("/ExpTempl2K.mdb");
    QFile::remove(programTemplate);
    ASSERT_TRUE(QFile::copy(QStringLiteral(KV_BINARY_DIR "/ExpTempl2K.mdb"), programTemplate));
    const QString path = TestSupport::CopyFoodDatabaseTemplate(4, QStringLiteral("mainwinlinks"));
    Start(path);
    // Brings the menus up to date, so that the visibility checked next reflects the template just
    // copied.
    window->RefreshMenus();
    QAction* exportCommand = window->Command(QStringLiteral("ToolsExportMenu"));
    ASSERT_TRUE(exportCommand->isVisible()) << "the template lies in the program's folder";
    EXPECT_EQ(exportCommand->text(), QStringLiteral("&Export"));
    const QString destination = QFileInfo(path).absolutePath() + QStringLiteral("/Exported.mdb");
    bool shown = false;
    // The path is typed in before Export is clicked, as the wizard writes to whatever the box
    // holds at that moment.
    TestSupport::WhenShown<ExportKVDataAsMDBWiz>([&](ExportKVDataAsMDBWiz& wizard) {
        shown = true;
        wizard.ExportFilePathBox()->setText(destination);
        QTest::mouseClick(wizard.ExportCmd(), Qt::LeftButton);
    });
    exportCommand->trigger();
    EXPECT_TRUE(shown);
    EXPECT_TRUE(QFileInfo::exists(destination));
    EXPECT_FALSE(AnyPlaceholderShown());
    // The program's folder is shared, and a template left there would show the export command in
    // other tests too.
    QFile::remove(programTemplate);
}

TEST_F(MainWinLinksTest, MapIngredientsToFoodsOpensTheMappingToolOnTheNewIngredients)
{
    Start(KitchenHandDatabase());
    // The mapping tool lists what a synchronisation brought in, so one has to run first. Its
    // message about new ingredients is then cleared, so the final count of 0 covers the mapping
    // tool alone.
    window->Command(QStringLiteral("SynchroniseUpdateAllCmd"))->trigger();
    messages.Clear();
    QAction* map = window->Command(QStringLiteral("MapIngredientsCmd"));
    ASSERT_TRUE(map->isVisible()) << "shown for a linked database";
    EXPECT_EQ(map->text(), QStringLiteral("&Map Ingredients To Foods"));
    QStringList listed;
    TestSupport::WhenShown<MapIngredientsForm>([&](MapIngredientsForm& tool) {
        // Row 0 holds the headings, so the data starts at row 1. Name and calculation column are
        // joined with a space: "Beef mince (B12)" and "M" give the one entry expected below.
        for (int32_t r = 1; r < tool.Grid().Rows(); ++r)
            listed << tool.Grid().TextMatrix(r, MapIngredientsForm::kColName) + QLatin1Char(' ') +
                          tool.Grid().TextMatrix(r, MapIngredientsForm::kColCalc);
        TestSupport::SaveScreenshot(&tool, QStringLiteral("MainWinMapIngredients"));
        QTest::mouseClick(tool.CloseCmd(), Qt::LeftButton);
    });
    map->trigger();
    EXPECT_EQ(listed, QStringList{QStringLiteral("Beef mince (B12) M")}) << "the new ingredient, mapped to no food";
    EXPECT_FALSE(AnyPlaceholderShown());
    EXPECT_EQ(messages.Count(), 0);
}

TEST_F(MainWinLinksTest, StartUpRegistersTheLinkTheMappingToolAndTheExport)
{
    // Without them the database control would say that the tool is not
    // available yet.
    EXPECT_NE(DatabaseLinkOpener::Open(), nullptr);
    // The cast gives null both when no window is made and when it is of another class, so one
    // check covers both. The temporary owner keeps the window alive until the comparison is done.
    EXPECT_NE(dynamic_cast<MapIngredientsForm*>(DBCCToolOpeners::IngredientMappingOpener::Open().get()), nullptr);
    EXPECT_NE(dynamic_cast<ExportKVDataAsMDBWiz*>(DBCCToolOpeners::ExportAsAccessFileOpener::Open().get()), nullptr);
}

}  // namespace
