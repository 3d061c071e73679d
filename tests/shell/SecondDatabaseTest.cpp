// The main window over a copy of the sample with a user's data source beside
// it, and each command that opens a second database for a moment: a saved
// copy of a read-only file, an import's source as it stands or upgraded on a
// copy (into the sample and into a new labelling database), version-1
// documents and a data source imported, a template read by Copy From..., a
// template or a version-1 database picked with Other..., a study step's
// database in another folder, a post-processing step and its backup, Match
// FDD Foods on a study copy, the copy a compaction works on. After each the
// user goes on (in a database the command opened, first there, then back in
// the sample): opens a document of each kind, previews and labels one and
// types a row of the user's source into a new recipe. Nothing ends the
// program, every analysis is the one a fresh start shows, and the user's
// source is still found.

#include "shell/GridEntryFixture.h"
#include "ImportOpeners.h"
#include "StudyUtilities.h"

#include "controls/DBCCToolOpeners.h"
#include "controls/kvObjectsListBox.h"
#include "core/SettingsStore.h"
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
#include "docmodel/LegacyFileBuilder.h"
#include "fooddescriptions/FDDBuilder.h"
#include "fooddescriptions/MapFDDFoodsBuilder.h"
#include "import/ImportFromDataSourceDlg.h"
#include "import/ImportFromKalorvaneDatabaseFrm.h"
#include "import/ImportKVVersion1Wiz.h"
#include "labelling/LabelForm.h"
#include "labelling/LabelIngredientsCtl.h"
#include "nutrition/Composition.h"
#include "nutrition/NutrientCatalogue.h"
#include "platform/Printers.h"
#include "reports/KVPrinter.h"
#include "support/FakeVolumes.h"
#include "support/ModalWindows.h"
#include "support/OldFoodDatabases.h"
#include "support/PeerTools.h"
#include "support/ScriptedFileDialogs.h"
#include "support/SqliteCli.h"

#include <QCryptographicHash>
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
    ImportWithoutACopy,
    ImportIntoALabellingDatabase,
    ImportALabellingDatabaseAsItStands,
    ImportVersion1Documents,
    ImportADataSource,
    NewFromATemplatePickedWithOther,
    NewFromAVersion1DatabasePickedWithOther,
    CopyFrom,
    AStudyStepReadingADatabaseInAnotherFolder,
    APostProcessingStep,
    MatchFDDFoodsOnAStudyCopy,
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
        ImportFromDataSourceDlg::Register();
        ImportKVVersion1Wiz::Register();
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
        delete FDDBuilder::Instance();
        QFile::setPermissions(sample, QFile::ReadOwner | QFile::WriteOwner);
        GridEntryFixture::TearDown();
        LabelIngredientsPane::SetFactory({});
        DBCCToolOpeners::DatabaseImportOpener::Set({});
        MainWinTestSupport::ForgetImportOpeners();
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
    // The copy asked for by Ctrl+S, or by opening another document from the
    // navigation pane.
    void SaveACopy(bool bySwitching)
    {
        QDir(QFileInfo(CopyPath()).absolutePath()).removeRecursively();
        QDir().mkpath(QFileInfo(CopyPath()).absolutePath());
        ASSERT_NO_FATAL_FAILURE(Open(applePie));
        ASSERT_NO_FATAL_FAILURE(TypeAtEndOfName(QStringLiteral(" crumble")));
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
    // File > Import > Kalorvane Database of the file, its one folder ticked
    // and Import clicked; Yes to reading from an upgraded copy when the file
    // needs one, and the question asked only then.
    void ImportAFolderFrom(const QString& file, const QString& folder, bool upgradedCopy)
    {
        messages.Clear();
        if (upgradedCopy)
            messages.Answer(GlobalX::MsgResult::Yes);
        dialogs.Answer(file);
        bool shown = false;
        TestSupport::WhenShown<ImportFromKalorvaneDatabaseFrm>([&shown, folder](ImportFromKalorvaneDatabaseFrm& chooser) {
            shown = true;
            QListWidget* folders = chooser.ImportFromFolders();
            const QList<QListWidgetItem*> found = folders->findItems(folder, Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1) << folder.toStdString();
            const QRect row = folders->visualItemRect(found.front());
            QTest::mouseClick(folders->viewport(), Qt::LeftButton, {}, QPoint(row.left() + 10, row.center().y()));
            QTest::mouseClick(chooser.ImportCmd(), Qt::LeftButton);
        });
        window->Command(QStringLiteral("ImportKalorvaneDatabaseCmd"))->trigger();
        ASSERT_TRUE(shown) << (messages.Count() ? TestSupport::Unwrapped(messages.Last().text).toStdString() : "");
        const QString first = messages.Count() ? TestSupport::Unwrapped(messages.Messages().front().text) : QString();
        EXPECT_EQ(first.contains(QStringLiteral("upgraded")), upgradedCopy) << first.toStdString();
        ASSERT_NO_FATAL_FAILURE(ExpectAlive("the import"));
    }
    static QByteArray FileDigest(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Md5).toHex()
                                              : QByteArray();
    }
    // File > Import > Kalorvane Database of a version-1 file in another
    // folder: read from a copy upgraded to the current version.
    void ImportFromAnUpgradedCopy()
    {
        const QString old = TestSupport::NewOldFoodDatabase(1, QStringLiteral("second-import"), [](MyDatabase& db) {
            db.Execute(QStringLiteral("INSERT INTO Folders (ID, Name) VALUES (17, 'Soups')"));
            // As version 1 left its files: no kind recorded (no StatusID),
            // which the upgrade makes a standard database, as the sample is.
            db.Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID) "
                                      "VALUES (10, 'Pea soup', 17, 2)"));
        }, QStringLiteral("Soups.kvb"));
        const QByteArray before = FileDigest(old);
        ASSERT_NO_FATAL_FAILURE(ImportAFolderFrom(old, QStringLiteral("Soups"), true));
        EXPECT_EQ(TestSupport::SqliteCli(sample, QStringLiteral("SELECT count(*) FROM Documents WHERE Name = 'Pea soup'")),
                  QStringLiteral("1"))
            << "the document came in";
        EXPECT_EQ(FileDigest(old), before) << "the file itself is unchanged: the copy was upgraded";
    }
    // A copy of the shipped sample in a folder of the test's, or at that path.
    static QString KeptSample(const QString& folder, const QString& path = QString())
    {
        const QString kept =
            path.isEmpty() ? TestSupport::TempFolder() + QLatin1Char('/') + folder + QStringLiteral("/Sample.kvb") : path;
        QDir().mkpath(QFileInfo(kept).absolutePath());
        QFile::remove(kept);
        EXPECT_TRUE(QFile::copy(QStringLiteral(KV_BINARY_DIR "/Databases/Sample.kvb"), kept));
        QFile(kept).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        return kept;
    }
    // File > Import > Kalorvane Database of a copy of the shipped sample, a
    // standard database of the current version as the open one is: read as
    // it stands.
    void ImportWithoutACopy()
    {
        const QString kept = KeptSample(QStringLiteral("kept-current"));
        const QString before =
            TestSupport::SqliteCli(sample, QStringLiteral("SELECT count(*) FROM Documents WHERE Name = 'Apple pie'"));
        ASSERT_NO_FATAL_FAILURE(ImportAFolderFrom(kept, TestSupport::SqliteCli(sample, QStringLiteral(
            "SELECT f.Name FROM Folders f JOIN Documents d ON d.FolderID = f.ID WHERE d.ID = %1").arg(applePie)), false));
        EXPECT_EQ(TestSupport::SqliteCli(sample, QStringLiteral("SELECT count(*) FROM Documents WHERE Name = 'Apple pie'")),
                  QString::number(before.toInt() + 1))
            << "the folder's recipe came in beside the one there";
        EXPECT_EQ(QDir(QFileInfo(kept).absolutePath()).entryList(QDir::Files), QStringList{QStringLiteral("Sample.kvb")})
            << "no copy was made";
    }
    // File > Import > Kalorvane Version 1 Documents... from a stick holding
    // one version-1 recipe that names a food of the sample.
    void ImportVersion1Documents()
    {
        const QString stick = TestSupport::TempFolder() + QStringLiteral("/second-stick");
        QDir(stick).removeRecursively();
        QDir().mkpath(stick + QStringLiteral("/Soups"));
        const QString food = TestSupport::SqliteCli(
            sample, QStringLiteral("SELECT Name FROM Documents WHERE ID = %1").arg(documents[1].second));
        {
            QFile file(stick + QStringLiteral("/Soups/Pea soup.kvr"));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(DocModelTest::V1DocumentFile({food.toUtf8()}));
        }
        TestSupport::FakeVolumes volumes;
        volumes.volumes = {{stick, QStringLiteral("/dev/sdz1"), QStringLiteral("vfat"), QStringLiteral("STICK"), true}};
        SettingsStore::Write(QStringLiteral("Control Panel\\International"), QStringLiteral("iCountry"),
                             QStringLiteral("61"));
        messages.Answer(GlobalX::MsgResult::Yes);
        bool finished = false;
        TestSupport::WhenShown<ImportKVVersion1Wiz>([&finished, stick](ImportKVVersion1Wiz& wizard) {
            QTest::mouseClick(wizard.NextBtn(), Qt::LeftButton);
            ASSERT_EQ(wizard.CurrentPage(), ImportKVVersion1Wiz::DrivePage);
            wizard.Drive()->setCurrentIndex(wizard.Drive()->findText(stick));
            ASSERT_EQ(wizard.Drive()->currentText(), stick);
            QTest::mouseClick(wizard.NextBtn(), Qt::LeftButton);
            ASSERT_EQ(wizard.CurrentPage(), ImportKVVersion1Wiz::FoldersPage);
            QTest::mouseClick(wizard.NextBtn(), Qt::LeftButton);
            ASSERT_EQ(wizard.CurrentPage(), ImportKVVersion1Wiz::Ready);
            QTest::mouseClick(wizard.FinishCmd(), Qt::LeftButton);
            finished = true;
        });
        window->Command(QStringLiteral("ImportVersion1Cmd"))->trigger();
        ASSERT_TRUE(finished) << (messages.Count() ? TestSupport::Unwrapped(messages.Last().text).toStdString() : "");
        EXPECT_EQ(TestSupport::Unwrapped(messages.Last().text), QStringLiteral("Finished importing data."));
        EXPECT_EQ(TestSupport::SqliteCli(sample, QStringLiteral("SELECT d.Name FROM Documents d JOIN Folders f ON "
                                                                "f.ID = d.FolderID WHERE f.Name = 'Soups'")),
                  QStringLiteral("Pea soup"));
        EXPECT_EQ(TestSupport::SqliteCli(sample, QStringLiteral("SELECT i.FoodID FROM DocFoods i JOIN Documents d ON "
                                                                "d.ID = i.Id WHERE d.Name = 'Pea soup'")),
                  QString::number(documents[1].second))
            << "the recipe's row names the sample's food";
    }
    // The shipped templates where File > New finds them.
    static void ShipTemplates()
    {
        QDir().mkpath(GlobalX::GetTemplatesFolder());
        for (const QString& name : QDir(QStringLiteral(KV_BINARY_DIR "/Templates")).entryList({QStringLiteral("*.kvt")}))
            QFile::copy(QStringLiteral(KV_BINARY_DIR "/Templates/") + name,
                        GlobalX::GetTemplatesFolder() + QLatin1Char('/') + name);
    }
    // File > Import > Data Source File... of a source in another folder:
    // its foods come in as documents.
    void ImportADataSource()
    {
        const QString kvs = TestSupport::TempFolder() + QStringLiteral("/pantry/Pantry Foods.kvs");
        QDir().mkpath(QFileInfo(kvs).absolutePath());
        QFile::remove(kvs);
        ASSERT_TRUE(KvsTestFiles::WriteFoods(kvs, false, 9, 1, [](kvsdrv& drv, int32_t i) {
            KvsTestFiles::PutFood(drv, i, QStringLiteral("Carrot"), 4501);
        }));
        dialogs.Answer(kvs);
        window->Command(QStringLiteral("ImportDataSourceCmd"))->trigger();
        ASSERT_GE(messages.Count(), 1);
        EXPECT_EQ(TestSupport::Unwrapped(messages.Last().text), QStringLiteral("Finished importing from Pantry Foods."));
        EXPECT_EQ(TestSupport::SqliteCli(sample, QStringLiteral("SELECT d.Name FROM Documents d JOIN Folders f ON "
                                                                "f.ID = d.FolderID WHERE f.Name = 'Pantry Foods'")),
                  QStringLiteral("Carrot"))
            << "the source's food came in";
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
        ASSERT_NO_FATAL_FAILURE(ImportAFolderFrom(KeptSample(QStringLiteral("kept")), QStringLiteral("Foods"), true));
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
    // File > New > Labelling, then File > Import > Kalorvane Database of
    // another labelling database of the current version: read as it stands.
    void ImportALabellingDatabaseIntoALabellingDatabase()
    {
        ASSERT_NO_FATAL_FAILURE(NewDatabase(QStringLiteral("Labelling")));
        const QString labels = TestSupport::TempFolder() + QStringLiteral("/kept-labels/Labels.kvb");
        QDir(QFileInfo(labels).absolutePath()).removeRecursively();
        QDir().mkpath(QFileInfo(labels).absolutePath());
        ASSERT_TRUE(QFile::copy(QStringLiteral(KV_BINARY_DIR "/Templates/Labelling.kvt"), labels));
        QFile(labels).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        {
            auto file = DAODBEngine::OpenDatabase(labels, false, false, false, true, true);
            file->Execute(QStringLiteral("INSERT INTO Folders (ID, Name) VALUES (17, 'Sauces')"));
            file->Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID, DocType) "
                                         "VALUES (5000, 'Tomato sauce', 17, 2, 1)"));
            file->CloseDB();
        }
        ASSERT_NO_FATAL_FAILURE(ImportAFolderFrom(labels, QStringLiteral("Sauces"), false));
        EXPECT_GT(window->DB()->docid(QStringLiteral("Tomato sauce")), 0) << "the recipe came in";
        EXPECT_EQ(QDir(QFileInfo(labels).absolutePath()).entryList(QDir::Files), QStringList{QStringLiteral("Labels.kvb")})
            << "no copy was made";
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
    // File > Open of a copy of the sample as a Vollarn study (the open
    // database as it is, with the user's source beside it, and what the
    // interviews left in it), then Tools > DBUtils on it.
    DBUtilsFrm* OpenAStudyCopy(const std::function<void(const QString&)>& interviews = {})
    {
        const QString study = QFileInfo(sample).absolutePath() + QStringLiteral("/Vollarn_Interviews study.kvb");
        QFile::remove(study);
        EXPECT_TRUE(QFile::copy(sample, study));
        QFile(study).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        if (interviews)
            interviews(study);
        window->OpenDatabaseFile(study);
        EXPECT_EQ(window->DB()->databasepath(), study);
        return StudyUtilities::ShowUtilities(*window);
    }
    // The step clicked in the list and run.
    void RunStep(DBUtilsFrm& utilities, const QString& caption)
    {
        ASSERT_NO_FATAL_FAILURE(StudyUtilities::ClickStep(utilities, caption));
        QTest::mouseClick(utilities.UtilCmd(), Qt::LeftButton);
        ASSERT_NO_FATAL_FAILURE(ExpectAlive("the step"));
    }
    // A step that reads a study database of its own in another folder (the
    // study's reference data, with a data source of its own beside it).
    void AStudyStepReadingADatabaseInAnotherFolder()
    {
        const QString reference = QFileInfo(sample).absolutePath() + QStringLiteral("/referencedata");
        QDir(reference).removeRecursively();
        KeptSample(QString(), reference + QStringLiteral("/RevisedMappinsWithCategoriesAndbrandNameFoods.KVB"));
        ASSERT_TRUE(KvsTestFiles::WriteFoods(reference + QStringLiteral("/Mapping Foods.kvs"), false, kUserSource + 1, 1,
                                             [](kvsdrv& drv, int32_t i) { KvsTestFiles::PutFood(drv, i, QStringLiteral("Kelp"), 4501); }));
        DBUtilsFrm* utilities = OpenAStudyCopy();
        ASSERT_NE(utilities, nullptr);
        messages.Clear();
        ASSERT_NO_FATAL_FAILURE(RunStep(*utilities, QStringLiteral("Step 5a: Map Vollarn FoodsTo VollarnBaseFoods")));
        ASSERT_GE(messages.Count(), 1);
        EXPECT_EQ(TestSupport::Unwrapped(messages.Messages().front().text), QStringLiteral("done."))
            << "the mapping database was read";
        EXPECT_TRUE(Server::Instance().DataSources().Exists(kUserSource)) << "the study's sources stay its own";
        EXPECT_FALSE(Server::Instance().DataSources().Exists(kUserSource + 1));
    }
    // A step that changes the study, after the backup it asks for: a food
    // the interviewer typed as text into the recall becomes a local food.
    void APostProcessingStep()
    {
        const int32_t recall = documents[3].second;
        DBUtilsFrm* utilities = OpenAStudyCopy([recall](const QString& study) {
            EXPECT_EQ(TestSupport::SqliteCliChange(study, QStringLiteral("INSERT INTO DocFoods (Id, SeqNo, FoodName, "
                                                                         "Qty) VALUES (%1, 900, 'grandma''s scone', "
                                                                         "'1 scone')")
                                                              .arg(recall)),
                      QString());
        });
        ASSERT_NE(utilities, nullptr);
        const QString study = window->DB()->databasepath();
        messages.Clear();
        // No message is shown while the step's transaction is open.
        messages.RefuseInsideTransaction();
        messages.Answer(GlobalX::MsgResult::Yes);
        ASSERT_NO_FATAL_FAILURE(
            RunStep(*utilities, QStringLiteral("Step 2b: Convert interview food descriptions to local foods")));
        EXPECT_EQ(messages.PendingAnswers(), 0) << "the backup was asked for";
    }
    // What the step wrote, in the study's file once the user has gone on.
    void ThePostProcessingStepIsInTheStudy()
    {
        const QString study = QFileInfo(sample).absolutePath() + QStringLiteral("/Vollarn_Interviews study.kvb");
        EXPECT_EQ(TestSupport::SqliteCli(study, QStringLiteral("SELECT d.Name FROM Documents d JOIN Folders f ON "
                                                               "f.ID = d.FolderID WHERE f.Name = 'Foods-Pending'")),
                  QStringLiteral("grandma's scone"));
        EXPECT_EQ(QDir(QFileInfo(study).absolutePath()).entryList({QStringLiteral("Vollarn_Interviews study Backup *")}).size(), 1)
            << "after its backup";
    }
    // Tools > Match FDD Foods on a study copy of the sample in a folder of
    // its own, the terms file of its kind beside it.
    void MatchFDDFoodsOnAStudyCopy()
    {
        const QString folder = TestSupport::TempFolder() + QStringLiteral("/fdd-study");
        QDir(folder).removeRecursively();
        const QString study = KeptSample(QString(), folder + QStringLiteral("/Vollarn sample study.kvb"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(KV_BINARY_DIR "/Databases/VollarnFDDMatchingTerms.MDB"),
                                folder + QStringLiteral("/VollarnFDDMatchingTerms.MDB")));
        window->OpenDatabaseFile(study);
        ASSERT_EQ(window->DB()->databasepath(), study);
        StudyUtilities::TurnOnTheExtendedFeatures();
        window->RefreshMenus();
        window->Command(QStringLiteral("MatchFDDFoodsCmd"))->trigger();
        FDDBuilder* builder = FDDBuilder::Instance();
        ASSERT_TRUE(builder->isVisible());
        EXPECT_EQ(builder->Database(), window->DB()->DBClass());
        ASSERT_NE(builder->Engine(), nullptr);
        EXPECT_EQ(builder->Engine()->SynonymList(QStringLiteral("*"), QStringLiteral("1"), QStringLiteral("*"),
                                                 QStringLiteral("ketchup")),
                  QStringLiteral("catsup;"))
            << "the study's terms were read";
        builder->close();
        ASSERT_NO_FATAL_FAILURE(ExpectAlive("Match FDD Foods"));
    }
    // The user goes on in the database the window shows: a new recipe, a change
    // typed, its analysis; then opens the sample again.
    void GoOnInTheDatabaseShown()
    {
        ASSERT_NO_FATAL_FAILURE(ExpectAlive("the new database"));
        ASSERT_NO_FATAL_FAILURE(NewDocument(QStringLiteral("Recipe"), QStringLiteral("Ingredients")));
        ASSERT_NO_FATAL_FAILURE(TypeAtEndOfName(QStringLiteral("Soup")));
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
        case Way::ImportWithoutACopy:
            return ImportWithoutACopy();
        case Way::ImportALabellingDatabaseAsItStands:
            ASSERT_NO_FATAL_FAILURE(ImportALabellingDatabaseIntoALabellingDatabase());
            return GoOnInTheDatabaseShown();
        case Way::ImportVersion1Documents:
            return ImportVersion1Documents();
        case Way::ImportIntoALabellingDatabase:
            ASSERT_NO_FATAL_FAILURE(ImportIntoALabellingDatabase());
            return GoOnInTheDatabaseShown();
        case Way::ImportADataSource:
            return ImportADataSource();
        case Way::NewFromATemplatePickedWithOther:
        case Way::NewFromAVersion1DatabasePickedWithOther:
            ASSERT_NO_FATAL_FAILURE(NewFromOther(way == Way::NewFromAVersion1DatabasePickedWithOther));
            return GoOnInTheDatabaseShown();
        case Way::CopyFrom:
            return CopyFromATemplate();
        case Way::AStudyStepReadingADatabaseInAnotherFolder:
            ASSERT_NO_FATAL_FAILURE(AStudyStepReadingADatabaseInAnotherFolder());
            return GoOnInTheDatabaseShown();
        case Way::APostProcessingStep:
            ASSERT_NO_FATAL_FAILURE(APostProcessingStep());
            ASSERT_NO_FATAL_FAILURE(GoOnInTheDatabaseShown());
            return ThePostProcessingStepIsInTheStudy();
        case Way::MatchFDDFoodsOnAStudyCopy:
            ASSERT_NO_FATAL_FAILURE(MatchFDDFoodsOnAStudyCopy());
            return GoOnInTheDatabaseShown();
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
    {"ImportACurrentStandardDatabaseAsItStands", false, Way::ImportWithoutACopy},
    {"ImportIntoANewLabellingDatabaseFromAnUpgradedCopy", false, Way::ImportIntoALabellingDatabase},
    {"ImportALabellingDatabaseAsItStandsIntoANewLabellingDatabase", false, Way::ImportALabellingDatabaseAsItStands},
    {"ImportVersion1DocumentsFromAStick", false, Way::ImportVersion1Documents},
    {"ImportADataSourceFromAnotherFolder", false, Way::ImportADataSource},
    {"NewFromATemplatePickedWithOther", false, Way::NewFromATemplatePickedWithOther},
    {"NewFromAVersion1DatabasePickedWithOther", false, Way::NewFromAVersion1DatabasePickedWithOther},
    {"CopyFromInTheDatabaseProperties", false, Way::CopyFrom},
    {"AStudyStepReadingADatabaseInAnotherFolder", false, Way::AStudyStepReadingADatabaseInAnotherFolder},
    {"APostProcessingStepAfterItsBackup", false, Way::APostProcessingStep},
    {"MatchFDDFoodsOnAStudyCopy", false, Way::MatchFDDFoodsOnAStudyCopy},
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
