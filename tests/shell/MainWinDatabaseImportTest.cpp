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
    dialogs.Answer(source);
    bool shown = false;
    TestSupport::WhenShown<ImportFromKalorvaneDatabaseFrm>([&shown](ImportFromKalorvaneDatabaseFrm& w) {
        shown = true;
        QTest::mouseClick(w.CancelCmd(), Qt::LeftButton);
    });
    Trigger(QStringLiteral("ImportKalorvaneDatabaseCmd"));
    EXPECT_TRUE(shown);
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
    struct Case {
        const char* why;
        int version;
        int edition;
    };
    for (const Case c : {Case{"version 20 of a standard database", 20, 4}, Case{"version 21 of a labelling one", 21, 3}}) {
        SCOPED_TRACE(c.why);
        messages.Clear();
        const QString source = TestSupport::CopyFoodDatabaseTemplate(
            4, QStringLiteral("later-source"),
            [&c](MyDatabase& d) { TestSupport::SetVersionAndEdition(d, c.version, c.edition); },
            QStringLiteral("Later %1.kvb").arg(c.version));
        QFile file(source);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        file.close();
        dialogs.Answer(source);
        bool shown = false;
        TestSupport::WhenShown<ImportFromKalorvaneDatabaseFrm>([&shown](ImportFromKalorvaneDatabaseFrm& w) {
            shown = true;
            QTest::mouseClick(w.CancelCmd(), Qt::LeftButton);
        });
        Trigger(QStringLiteral("ImportKalorvaneDatabaseCmd"));
        EXPECT_FALSE(shown) << "no folder is offered";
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
