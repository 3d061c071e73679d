// The main window over a copy of the sample with a user's data source beside
// it, and each command that opens a second database for a moment (a saved
// copy of a read-only file, an import's source upgraded on a copy, a
// template read by Copy From..., the copy a compaction works on, a template
// or a version-1 database picked with Other..., an import into a new
// labelling database). After each the user goes on (in a database just made,
// first there, then back in the sample): opens a document of each kind,
// previews and labels one and types a row of the user's source into a new
// recipe. Nothing ends the program, every analysis is the one a fresh start
// shows, and the user's source is still found.

#include "shell/GridEntryFixture.h"

#include "controls/DBCCToolOpeners.h"
#include "controls/kvObjectsListBox.h"
#include "core/WER.h"
#include "data/DBClass.h"
#include "data/DataSources.h"
#include "data/KvsTestFiles.h"
#include "db/GlobalDBFunctions.h"
#include "db/MyDatabase.h"
#include "db/MyTableDefs.h"
#include "dbtools/DBPropertiesDlg.h"
#include "dbtools/GetDBDlg.h"
#include "docmodel/DocumentClass.h"
#include "import/ImportFromKalorvaneDatabaseFrm.h"
#include "labelling/LabelForm.h"
#include "labelling/LabelIngredientsCtl.h"
#include "nutrition/Composition.h"
#include "nutrition/NutrientCatalogue.h"
#include "platform/Printers.h"
#include "reports/KVPrinter.h"
#include "support/ModalWindows.h"
#include "support/OldFoodDatabases.h"
#include "support/PeerTools.h"
#include "support/ScriptedFileDialogs.h"
#include "support/SqliteCli.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>


// A namespace of its own: the shell's tests build in unity batches.
namespace SecondDatabaseTests {

constexpr int32_t kEnergyKJ = 1;
constexpr int32_t kUserSource = 512;
const QString kUserFood = QStringLiteral("Sea moss");

enum class Way {
    SaveByCtrlS,
    SaveBySwitching,
    ImportFromAnUpgradedCopy,
    ImportIntoALabellingDatabase,
    NewFromATemplatePickedWithOther,
    NewFromAVersion1DatabasePickedWithOther,
    CopyFrom,
    Compact
};

struct Command {
    const char* name;
    // The sample opened as its user may only read it.
    bool readOnly;
    Way way;
};

class SecondDatabaseTest : public GridEntryFixture, public ::testing::WithParamInterface<Command> {
public:
    void SetUp() override
    {
        LabelIngredientsCtl::Register();
        DBPropertiesDlg::Register();
        ImportFromKalorvaneDatabaseFrm::Register();
        GridEntryFixture::SetUp();
        Printers::SetSource(Printers::FromQueues({}, {}, {}, QString()));
        window.reset();
        const QString folder = QFileInfo(sample).absolutePath();
        ASSERT_TRUE(KvsTestFiles::WriteFoods(folder + QStringLiteral("/Garden Foods.kvs"), false, kUserSource, 1,
                                             [](kvsdrv& drv, int32_t i) { KvsTestFiles::PutFood(drv, i, kUserFood, 4501); }));
        {
            auto file = DAODBEngine::OpenDatabase(sample, false, false, false, true, true);
            file->Execute(QStringLiteral("INSERT INTO SelectFromDataSources VALUES (?, 'Garden Foods', -1)"),
                          QVariantList{kUserSource});
            file->CloseDB();
        }
        if (GetParam().readOnly)
            ASSERT_TRUE(QFile::setPermissions(sample, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        ASSERT_NO_FATAL_FAILURE(RemakeWithRuntime());
        window->resize(1200, 760);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        documents = {{"a recipe", applePie},
                     {"a food", TestSupport::SqliteCli(sample, QStringLiteral("SELECT min(d.ID) FROM Documents d JOIN "
                                                                              "Folders f ON f.ID = d.FolderID WHERE "
                                                                              "f.Name = 'Foods'"))
                                    .toInt()},
                     {"a food record", window->DB()->docid(QStringLiteral("Day of eating"))},
                     {"the 24 hour recall", window->DB()->docid(QStringLiteral("24 hour recall"))}};
        for (const auto& [kind, id] : documents) {
            SCOPED_TRACE(kind);
            ASSERT_GT(id, 0);
            ASSERT_NO_FATAL_FAILURE(Open(id));
            fresh.append(Energy());
        }
        messages.Clear();
    }
    void TearDown() override
    {
        if (window && window->DocWindow())
            Doc().SetDirty(false);
        Printers::SetSource(std::nullopt);
        QFile::setPermissions(sample, QFile::ReadOwner | QFile::WriteOwner);
        GridEntryFixture::TearDown();
        LabelIngredientsPane::SetFactory({});
        DBCCToolOpeners::DatabaseImportOpener::Set({});
    }

    // The open document's energy once its calculation has settled.
    double Energy()
    {
        EXPECT_TRUE(QTest::qWaitFor([this] { return !Items().IsRecalculating(); }, kEntryPatience));
        QApplication::processEvents();
        const CompositionRef analysis = Doc().DocC()->GetCalculatedAnalysis();
        return analysis ? analysis->nutrient(kEnergyKJ) : -1;
    }
    void ExpectAlive(const char* after)
    {
        ASSERT_FALSE(WER::Terminating()) << after << ": " << WER::Signature().toStdString();
        EXPECT_EQ(WER::CrashLogPath(), QString()) << after;
        EXPECT_NE(CurrentNutrients(), nullptr) << after << ": the open database's catalogue is installed";
    }
    // Typed into the name box: the document is changed.
    void TypeIntoTheName(const QString& text)
    {
        QLineEdit* name = Doc().ui().NameBox;
        QTest::mouseClick(name, Qt::LeftButton);
        QTest::keyClick(name, Qt::Key_End);
        QTest::keyClicks(name, text);
        ASSERT_TRUE(Doc().Dirty());
    }
    // The copy asked for by Ctrl+S, or by opening another document from the
    // navigation pane.
    void SaveACopy(bool bySwitching)
    {
        QDir(QFileInfo(CopyPath()).absolutePath()).removeRecursively();
        QDir().mkpath(QFileInfo(CopyPath()).absolutePath());
        ASSERT_NO_FATAL_FAILURE(Open(applePie));
        ASSERT_NO_FATAL_FAILURE(TypeIntoTheName(QStringLiteral(" crumble")));
        messages.Answer(GlobalX::MsgResult::Yes);
        dialogs.Answer(CopyPath());
        if (bySwitching) {
            window->DBView_RequestOpenDocument(fruitSalad);
        } else {
            window->activateWindow();
            QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
        }
        ASSERT_FALSE(WER::Terminating()) << WER::Signature().toStdString();
        EXPECT_EQ(TestSupport::SqliteCli(CopyPath(),
                                         QStringLiteral("SELECT Name FROM Documents WHERE ID = %1").arg(applePie)),
                  QStringLiteral("Apple pie crumble"))
            << "the change is in the copy";
    }

    void CopyFromATemplate()
    {
        ShipTemplates();
        bool chosen = false;
        TestSupport::WhenShown<DBPropertiesDlg>([&chosen](DBPropertiesDlg& dialog) {
            TestSupport::WhenShown<GetDBDlg>([&chosen](GetDBDlg& chooser) {
                QListWidget* list = chooser.DBTemplates()->InnerList();
                const QList<QListWidgetItem*> found = list->findItems(QStringLiteral("Standard"), Qt::MatchExactly);
                ASSERT_EQ(found.size(), 1);
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.front()).center());
                QTest::mouseClick(chooser.OKCmd(), Qt::LeftButton);
                chosen = true;
            });
            QTest::mouseClick(dialog.CopyFromCmd(), Qt::LeftButton);
            QTest::mouseClick(dialog.CancelCmd(), Qt::LeftButton);
        });
        window->Command(QStringLiteral("FileDatabasePropertiesCmd"))->trigger();
        EXPECT_TRUE(chosen) << "the template was picked";
        QDir(GlobalX::GetTemplatesFolder()).removeRecursively();

    }
    // File > Import > Kalorvane Database of a version-1 file in another
    // folder: read from a copy upgraded to the current version.
    void ImportFromAnUpgradedCopy()
    {
        const QString old = TestSupport::NewOldFoodDatabase(1, QStringLiteral("second-import"), [](MyDatabase& db) {
            db.Execute(QStringLiteral("INSERT INTO Folders (ID, Name) VALUES (17, 'Soups')"));
            db.Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID) "
                                      "VALUES (10, 'Pea soup', 17, 2)"));
            // A standard database, as the sample is.
            MyTableDef properties = db.TableDefs().Item(QStringLiteral("Properties"));
            GlobalDBFunctions::AddIntField(properties, QStringLiteral("StatusID"), 4, false, false);
            db.Execute(QStringLiteral("UPDATE Properties SET StatusID = 4"));
        }, QStringLiteral("Soups.kvb"));
        messages.Answer(GlobalX::MsgResult::Yes);
        dialogs.Answer(old);
        bool shown = false;
        TestSupport::WhenShown<ImportFromKalorvaneDatabaseFrm>([&shown](ImportFromKalorvaneDatabaseFrm& chooser) {
            shown = true;
            QListWidget* folders = chooser.ImportFromFolders();
            const QList<QListWidgetItem*> soups = folders->findItems(QStringLiteral("Soups"), Qt::MatchExactly);
            ASSERT_EQ(soups.size(), 1);
            const QRect row = folders->visualItemRect(soups.front());
            QTest::mouseClick(folders->viewport(), Qt::LeftButton, {}, QPoint(row.left() + 10, row.center().y()));
            QTest::mouseClick(chooser.ImportCmd(), Qt::LeftButton);
        });
        window->Command(QStringLiteral("ImportKalorvaneDatabaseCmd"))->trigger();
        EXPECT_TRUE(shown) << (messages.Count() ? TestSupport::Unwrapped(messages.Last().text).toStdString() : "");
        EXPECT_TRUE(TestSupport::Unwrapped(messages.Messages().front().text).contains(QStringLiteral("upgraded copy")))
            << TestSupport::Unwrapped(messages.Messages().front().text).toStdString();
        EXPECT_EQ(TestSupport::SqliteCli(sample, QStringLiteral("SELECT count(*) FROM Documents WHERE Name = 'Pea soup'")),
                  QStringLiteral("1"))
            << "the document came in";
    }
    // The shipped templates where File > New finds them.
    static void ShipTemplates()
    {
        QDir().mkpath(GlobalX::GetTemplatesFolder());
        for (const QString& name : QDir(QStringLiteral(KV_BINARY_DIR "/Templates")).entryList({QStringLiteral("*.kvt")}))
            QFile::copy(QStringLiteral(KV_BINARY_DIR "/Templates/") + name,
                        GlobalX::GetTemplatesFolder() + QLatin1Char('/') + name);
    }
    // File > New > Kalorvane Database File...: the kind clicked, or Other...
    // with the file picked; the new database beside the sample, where the
    // user's source lies too. The window then shows the new database.
    void NewDatabase(const QString& kind, const QString& picked = QString())
    {
        ShipTemplates();
        made = QFileInfo(sample).absolutePath() + QStringLiteral("/Made.kvb");
        QFile::remove(made);
        TestSupport::WhenShown<GetDBDlg>([kind](GetDBDlg& chooser) {
            if (kind.isEmpty()) {
                QTest::mouseClick(chooser.FindTemplateCmd(), Qt::LeftButton);
                return;
            }
            QListWidget* list = chooser.DBTemplates()->InnerList();
            const QList<QListWidgetItem*> found = list->findItems(kind, Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1) << kind.toStdString();
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.front()).center());
            QTest::mouseClick(chooser.OKCmd(), Qt::LeftButton);
        });
        if (!picked.isEmpty())
            dialogs.Answer(picked);
        dialogs.Answer(made);
        window->Command(QStringLiteral("NewDBCmd"))->trigger();
        QDir(GlobalX::GetTemplatesFolder()).removeRecursively();
        ASSERT_FALSE(WER::Terminating()) << WER::Signature().toStdString();
        ASSERT_EQ(window->DB()->databasepath(), made)
            << (messages.Count() ? TestSupport::Unwrapped(messages.Last().text).toStdString() : "");
        ASSERT_FALSE(window->DB()->iserror());
    }
    // File > New > Labelling, then File > Import > Kalorvane Database of a
    // copy of the sample, a standard database: read from a copy upgraded to
    // a labelling database.
    void ImportIntoALabellingDatabase()
    {
        ASSERT_NO_FATAL_FAILURE(NewDatabase(QStringLiteral("Labelling")));
        ASSERT_EQ(window->DB()->DBClass()->DatabaseApplicationEdition(), DBClass::LabellingEdition);
        const QString kept = TestSupport::TempFolder() + QStringLiteral("/kept/Sample.kvb");
        QDir().mkpath(QFileInfo(kept).absolutePath());
        QFile::remove(kept);
        ASSERT_TRUE(QFile::copy(QStringLiteral(KV_BINARY_DIR "/Databases/Sample.kvb"), kept));
        messages.Clear();
        messages.Answer(GlobalX::MsgResult::Yes);
        dialogs.Answer(kept);
        bool shown = false;
        TestSupport::WhenShown<ImportFromKalorvaneDatabaseFrm>([&shown](ImportFromKalorvaneDatabaseFrm& chooser) {
            shown = true;
            QListWidget* folders = chooser.ImportFromFolders();
            const QList<QListWidgetItem*> foods = folders->findItems(QStringLiteral("Foods"), Qt::MatchExactly);
            ASSERT_EQ(foods.size(), 1);
            const QRect row = folders->visualItemRect(foods.front());
            QTest::mouseClick(folders->viewport(), Qt::LeftButton, {}, QPoint(row.left() + 10, row.center().y()));
            QTest::mouseClick(chooser.ImportCmd(), Qt::LeftButton);
        });
        window->Command(QStringLiteral("ImportKalorvaneDatabaseCmd"))->trigger();
        ASSERT_TRUE(shown) << (messages.Count() ? TestSupport::Unwrapped(messages.Last().text).toStdString() : "");
        EXPECT_TRUE(TestSupport::Unwrapped(messages.Messages().front().text).contains(QStringLiteral("upgraded")))
            << TestSupport::Unwrapped(messages.Messages().front().text).toStdString();
        ASSERT_NO_FATAL_FAILURE(ExpectAlive("the import"));
        // The sample's food, imported with its values, analyses as it does
        // in the sample.
        const QString name = TestSupport::SqliteCli(
            sample, QStringLiteral("SELECT Name FROM Documents WHERE ID = %1").arg(documents[1].second));
        const int32_t imported = window->DB()->docid(name);
        ASSERT_GT(imported, 0) << name.toStdString();
        ASSERT_NO_FATAL_FAILURE(Open(imported));
        ASSERT_NO_FATAL_FAILURE(ExpectAlive("the imported food opened"));
        EXPECT_NEAR(Energy(), fresh[1], 1e-6) << "the imported food's analysis";
    }
    // File > New > Kalorvane Database File... > Other..., the file picked.
    void NewFromOther(bool version1)
    {
        QString picked = QStringLiteral(KV_BINARY_DIR "/Templates/Standard.kvt");
        if (version1) {
            picked = TestSupport::NewOldFoodDatabase(1, QStringLiteral("second-template"), [](MyDatabase& db) {
                db.Execute(QStringLiteral("INSERT INTO Folders (ID, Name) VALUES (17, 'Soups')"));
                db.Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID) "
                                          "VALUES (10, 'Pea soup', 17, 2)"));
            }, QStringLiteral("Soups.kvt"));
            QFile(picked).setPermissions(QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        }
        const QByteArray before = TestSupport::FileBytes(picked);
        ASSERT_NO_FATAL_FAILURE(NewDatabase(QString(), picked));
        EXPECT_EQ(TestSupport::FileBytes(picked), before) << "the picked file is only read";
        EXPECT_EQ(TestSupport::SqliteCli(made, QStringLiteral("SELECT DBVersion FROM Properties")),
                  TestSupport::SqliteCli(QStringLiteral(KV_BINARY_DIR "/Templates/Standard.kvt"),
                                         QStringLiteral("SELECT DBVersion FROM Properties")))
            << "a database of the current version";
        if (version1)
            EXPECT_GT(window->DB()->docid(QStringLiteral("Pea soup")), 0);
    }
    // The user goes on in the database just made: a new recipe, a change
    // typed, its analysis; then opens the sample again.
    void GoOnInTheNewDatabase()
    {
        ASSERT_NO_FATAL_FAILURE(ExpectAlive("the new database"));
        ASSERT_NO_FATAL_FAILURE(NewDocument(QStringLiteral("Recipe"), QStringLiteral("Ingredients")));
        ASSERT_NO_FATAL_FAILURE(TypeIntoTheName(QStringLiteral("Soup")));
        Energy();
        ASSERT_NO_FATAL_FAILURE(ExpectAlive("a recipe begun in the new database"));
        Doc().SetDirty(false);
        window->OpenDatabaseFile(sample);
        ASSERT_EQ(window->DB()->databasepath(), sample);
    }
    void Compact()
    {
        messages.Answer(GlobalX::MsgResult::Yes);
        window->Command(QStringLiteral("ToolsCompactDatabase"))->trigger();
    }
    void Run(Way way)
    {
        switch (way) {
        case Way::SaveByCtrlS:
            return SaveACopy(false);
        case Way::SaveBySwitching:
            return SaveACopy(true);
        case Way::ImportFromAnUpgradedCopy:
            return ImportFromAnUpgradedCopy();
        case Way::ImportIntoALabellingDatabase:
            ASSERT_NO_FATAL_FAILURE(ImportIntoALabellingDatabase());
            return GoOnInTheNewDatabase();
        case Way::NewFromATemplatePickedWithOther:
        case Way::NewFromAVersion1DatabasePickedWithOther:
            ASSERT_NO_FATAL_FAILURE(NewFromOther(way == Way::NewFromAVersion1DatabasePickedWithOther));
            return GoOnInTheNewDatabase();
        case Way::CopyFrom:
            return CopyFromATemplate();
        case Way::Compact:
            return Compact();
        }
    }

    QString CopyPath() const { return TestSupport::TempFolder() + QStringLiteral("/second-copy/Sample copy.kvb"); }

    QString made;
    QList<std::pair<const char*, int32_t>> documents;
    QList<double> fresh;
    ScriptedFileDialogs dialogs;
};

const Command kCommands[] = {
    {"SaveACopyFromCtrlS", true, Way::SaveByCtrlS},
    {"SaveACopyWhenSwitchingDocuments", true, Way::SaveBySwitching},
    {"ImportFromAnUpgradedCopyOfAVersion1Database", false, Way::ImportFromAnUpgradedCopy},
    {"ImportIntoANewLabellingDatabaseFromAnUpgradedCopy", false, Way::ImportIntoALabellingDatabase},
    {"NewFromATemplatePickedWithOther", false, Way::NewFromATemplatePickedWithOther},
    {"NewFromAVersion1DatabasePickedWithOther", false, Way::NewFromAVersion1DatabasePickedWithOther},
    {"CopyFromInTheDatabaseProperties", false, Way::CopyFrom},
    {"CompactTheDatabase", false, Way::Compact},
};

TEST_P(SecondDatabaseTest, TheUserGoesOnWithTheOpenDatabaseAsAtAFreshStart)
{
    ASSERT_NO_FATAL_FAILURE(Run(GetParam().way));
    ASSERT_NO_FATAL_FAILURE(ExpectAlive("the command"));
    messages.Clear();
    EXPECT_TRUE(Server::Instance().DataSources().Exists(kUserSource)) << "the user's source beside the database";
    for (qsizetype i = 0; i < documents.size(); ++i) {
        SCOPED_TRACE(documents[i].first);
        if (window->DocWindow())
            Doc().SetDirty(false);
        ASSERT_NO_FATAL_FAILURE(Open(documents[i].second));
        ASSERT_NO_FATAL_FAILURE(ExpectAlive("the document opened"));
        EXPECT_NEAR(Energy(), fresh[i], 1e-6) << "the analysis of a fresh start";
    }

    ASSERT_NO_FATAL_FAILURE(Open(applePie));
    window->Command(QStringLiteral("ViewReports"))->trigger();
    ASSERT_NO_FATAL_FAILURE(ExpectAlive("View > Label"));
    ASSERT_NE(window->LabelWin(), nullptr);
    EXPECT_TRUE(window->LabelWin()->isVisible());
    window->Command(QStringLiteral("ViewReports"))->trigger();
    window->Command(QStringLiteral("PrintpreviewCmd"))->trigger();
    ASSERT_NO_FATAL_FAILURE(ExpectAlive("Print Preview"));
    EXPECT_GE(window->ReportControl()->PreviewWidget()->PageCount(), 1);
    window->Command(QStringLiteral("PrintpreviewCmd"))->trigger();

    ASSERT_NO_FATAL_FAILURE(NewDocument(QStringLiteral("Recipe"), QStringLiteral("Ingredients")));
    const int32_t row = FreeRow(1);
    ASSERT_NO_FATAL_FAILURE(TypeFood(row, kUserFood));
    ASSERT_NO_FATAL_FAILURE(TypeQuantity(row, QStringLiteral("100 g")));
    Energy();
    ASSERT_NO_FATAL_FAILURE(ExpectAlive("a row typed"));
    EXPECT_TRUE(Items().Items().FoodKey(row).startsWith(QString::number(kUserSource)))
        << "the user's source's food: " << Items().Items().FoodKey(row).toStdString();
    EXPECT_EQ(messages.Count(), 0) << TestSupport::Unwrapped(messages.Last().text).toStdString();
}

INSTANTIATE_TEST_SUITE_P(EachCommandThatOpensASecondDatabase, SecondDatabaseTest, ::testing::ValuesIn(kCommands),
                         [](const ::testing::TestParamInfo<Command>& info) { return std::string(info.param.name); });

}  // namespace SecondDatabaseTests
