// The main window's File > Import commands that copy documents from other
// food databases of this program.

#include "MainWinFixture.h"

#include "controls/DBCCToolOpeners.h"
#include "import/ImportDatabasesFrm.h"
#include "import/ImportFromKalorvaneDatabaseFrm.h"
#include "support/FoodDatabaseTemplates.h"
#include "support/LaterFoodDatabases.h"
#include "support/ModalWindows.h"
#include "support/QStringPrinting.h"
#include "support/ScriptedFileDialogs.h"
#include "support/ScriptedMessages.h"

#include <QDir>
#include <QMenu>
#include <QPushButton>

namespace {

class MainWinDatabaseImportTest : public MainWinTestSupport::MainWinFixture {
protected:
    void SetUp() override
    {
        MainWinFixture::SetUp();
        ImportFromKalorvaneDatabaseFrm::Register();
    }
    void TearDown() override
    {
        DBCCToolOpeners::DatabaseImportOpener::Set({});
        MainWinFixture::TearDown();
    }

    // Whether File > Import > Kalorvane Database, given the file, shows the
    // folder chooser; Cancel closes it.
    bool ChooserShownFor(const QString& source)
    {
        dialogs.Answer(source);
        bool shown = false;
        TestSupport::WhenShown<ImportFromKalorvaneDatabaseFrm>([&shown](ImportFromKalorvaneDatabaseFrm& w) {
            shown = true;
            QTest::mouseClick(w.CancelCmd(), Qt::LeftButton);
        });
        Trigger(QStringLiteral("ImportKalorvaneDatabaseCmd"));
        return shown;
    }

    ScriptedFileDialogs dialogs;
};

TEST_F(MainWinDatabaseImportTest, KalorvaneDatabaseCommandOpensTheChooser)
{
    QMenu* import = window->Menu(QStringLiteral("mnuImport"));
    ASSERT_NE(import, nullptr);
    EXPECT_TRUE(import->actions().contains(window->Command(QStringLiteral("ImportKalorvaneDatabaseCmd"))));
    EXPECT_EQ(window->Command(QStringLiteral("ImportKalorvaneDatabaseCmd"))->text(), "Kalorvane Database...");
    // A copy of the open database: of its version and type.
    const QString source = TestSupport::NewFoodDatabasePath(QStringLiteral("dbsource"), QStringLiteral("Other.kvb"));
    ASSERT_TRUE(QFile::copy(path, source));
    EXPECT_TRUE(ChooserShownFor(source));
}

TEST_F(MainWinDatabaseImportTest, FileThatIsNoDatabaseIsRefusedByTheCommand)
{
    const QString path = TestSupport::NewFoodDatabasePath(QStringLiteral("notdb"), QStringLiteral("x.kvb"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("no database");
    file.close();
    dialogs.Answer(path);
    Trigger(QStringLiteral("ImportKalorvaneDatabaseCmd"));
    EXPECT_EQ(TestSupport::Unwrapped(messages.Last().text).simplified(),
              "Unable to import data. The file 'x' does not appear to be a valid Kalorvane database.");
}

// A database of a later version than this program's, of either kind: the
// command refuses it as the open does, before the folder choice, and the
// file keeps its bytes.
TEST_F(MainWinDatabaseImportTest, ALaterVersionsFileIsRefusedBeforeTheFolderChoice)
{
    for (const TestSupport::LaterVersion& later : TestSupport::kLaterVersions) {
        SCOPED_TRACE(later.why);
        messages.Clear();
        const QString source = TestSupport::NewLaterVersionDatabase(later, QStringLiteral("later-source"),
                                                                    QStringLiteral("Later %1.kvb").arg(later.version));
        QFile file(source);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        file.close();
        EXPECT_FALSE(ChooserShownFor(source)) << "no folder is offered";
        ASSERT_EQ(messages.Count(), 1);
        EXPECT_EQ(TestSupport::Unwrapped(messages.Last().text).simplified(),
                  QStringLiteral("Unable to import data. The database ") + source +
                      QStringLiteral(" was created by a more recent version of Kalorvane. You will need to update "
                                     "your version of Kalorvane to open this database."));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), before);
        file.close();
    }
}

TEST_F(MainWinDatabaseImportTest, RecallCommandAsksForTheFolderOnceAndOpensTheBatchWindow)
{
    QMenu* import = window->Menu(QStringLiteral("mnuImport"));
    ASSERT_NE(import, nullptr);
    EXPECT_EQ(window->Command(QStringLiteral("ImportAllFromFolder"))->text(), "24 Hour Recall Interviews");
    const QString folder = TestSupport::TempFolder() + QStringLiteral("/recalls");
    QDir().mkpath(folder);
    dialogs.Answer(folder);
    for (int run = 0; run < 2; ++run) {
        Trigger(QStringLiteral("ImportAllFromFolder"));
        auto* batch = window->findChild<ImportDatabasesFrm*>();
        ASSERT_NE(batch, nullptr);
        EXPECT_EQ(batch->windowTitle(), "Quarl Importer");
        // An empty folder ends the run at the first tick and the window goes.
        EXPECT_TRUE(QTest::qWaitFor([this] { return window->findChild<ImportDatabasesFrm*>() == nullptr; }, 10000));
    }
    // The folder was asked for once and kept.
    EXPECT_EQ(dialogs.Count(), 1);
}

}  // namespace
