// Two programs on one copy of the sample (this test's window, B, and the
// same test program started again as A, each a process with its own
// window): what A saves is what B publishes, compares and nests once B is
// activated again. Every figure is worked out by hand from the rows the
// file holds (sqlite3), never by the program under test.

#include "shell/GridEntryFixture.h"

#include "controls/DBCCToolOpeners.h"
#include "controls/Wizard.h"
#include "controls/kvObjectsSelListBox.h"
#include "core/WER.h"
#include "controls/TextBox2.h"
#include "foodlists/FoodList2.h"
#include "foodlists/QueryCtrl.h"
#include "platform/GridView.h"
#include <QCheckBox>
#include "labelling/PublishLabellingInfoWizard.h"
#include "nutrition/Nutrients.h"
#include "reports/CompareDocumentsFrm.h"
#include "shell/OpenSaveAsDialog.h"
#include "support/ModalWindows.h"
#include "support/PeerProgram.h"
#include "support/RecordingLauncher.h"
#include "support/SqliteCli.h"
#include "support/XFocus.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QStatusBar>
#include <QStandardPaths>
#include <QTableWidget>

#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

// A namespace of its own: the shell's tests build in unity batches.
namespace FiguresFromTheFileTests {

// Names the file the second program opens.
constexpr const char* kSharedFile = "KV_TEST_FIGURES_SHARED_FILE";
// Starts each line the second program answers with.
constexpr const char* kAnswerMark = "COPY-A ";
// A user's file: its UpdateID is never the shipped sample's 0.
constexpr const char* kUsersUpdateId = "867048554";
constexpr int32_t kEnergyKJ = 1;
constexpr int32_t kSodium = 18;

// The locks this process holds on the file's inode now, from /proc/locks.
int LocksHeld(const QString& path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return -1;
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray pid = QByteArray::number(QCoreApplication::applicationPid());
    const QByteArray suffix = ':' + QByteArray::number(qulonglong(info.st_ino));
    int held = 0;
    for (const QByteArray& line : locks.readAll().split('\n')) {
        // "1: POSIX ADVISORY READ <pid> <major>:<minor>:<inode> <start> <end>"
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() >= 6 && fields[4] == pid && fields[5].endsWith(suffix))
            ++held;
    }
    return held;
}

class FiguresFromTheFileTest : public GridEntryFixture {
protected:
    void SetUp() override
    {
        if (QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty())
            GTEST_SKIP() << "the sqlite3 program is not installed";
        GridEntryFixture::SetUp();
        if (const QString shared = qEnvironmentVariable(kSharedFile); !shared.isEmpty())
            sample = shared;
        else
            ASSERT_EQ(TestSupport::SqliteCliChange(
                          sample, QStringLiteral("UPDATE Properties SET UpdateID = %1;").arg(QLatin1String(kUsersUpdateId))),
                      QString());
        ASSERT_NO_FATAL_FAILURE(RemakeWithRuntime());
        window->resize(1200, 760);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        scrambledEggs = window->DB()->docid(QStringLiteral("Scrambled eggs"));
        ASSERT_GT(scrambledEggs, 0);
        messages.Clear();
    }
    void TearDown() override
    {
        peer.End();
        fresh.End();
        // Registered by the walk that publishes, for the suites after it.
        Wizard::UnregisterPage(QString::fromLatin1(DBCCToolOpeners::kPublishLabellingInfoPage));
        GridEntryFixture::TearDown();
    }

    // ---- The other program, A ----
    bool StartA() { return StartOn(peer, QStringLiteral("a")); }
    bool StartFresh() { return StartOn(fresh, QStringLiteral("c")); }
    bool StartOn(TestSupport::PeerProgram& program, const QString& name)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kSharedFile), sample);
        environment.insert(QStringLiteral("XDG_CACHE_HOME"),
                           TestSupport::TempFolder() + QStringLiteral("/copy-%1-cache").arg(name));
        return program.Start(environment, QStringLiteral("FiguresFromTheFileTest.DISABLED_CopyADoesWhatItIsAsked"));
    }
    // A's next answer, this window going on with its events meanwhile as
    // an idle window does; empty when none came in time or A ended.
    QString NextAnswer(int ms = 30000) { return peer.NextAnswer(ms); }
    QString Ask(const QString& request) { return peer.Ask(request, 30000); }
    // A's side: each line a request on its window, each answered in one line.
    void Serve()
    {
        std::string line;
        while (std::getline(std::cin, line)) {
            const QString request = QString::fromStdString(line);
            const QString word = request.section(QLatin1Char(' '), 0, 0);
            const QStringList rest = request.section(QLatin1Char(' '), 1).split(QLatin1Char('|'));
            QString answer = QStringLiteral("ok");
            if (word == QLatin1String("open")) {
                Open(rest.value(0).toInt());
            } else if (word == QLatin1String("quantity")) {
                // quantity <food>|<text>: the quantity of that food's row typed.
                const int32_t row = RowOfFood(rest.value(0));
                if (row < 0)
                    answer = QStringLiteral("no row of ") + rest.value(0);
                else
                    TypeQuantity(row, rest.value(1));
            } else if (word == QLatin1String("save")) {
                messages.Clear();
                ComeBackToTheWindow();
                QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
                answer = QStringLiteral("asked %1 dirty %2").arg(messages.Count()).arg(Doc().Dirty() ? 1 : 0);
            } else if (word == QLatin1String("newrecipe")) {
                // newrecipe <name>|<food>|<quantity>|...: File > New > Recipe,
                // its rows typed, saved under the name; "saved <id>".
                NewDocument(QStringLiteral("Recipe"), QStringLiteral("Ingredients"));
                for (qsizetype i = 1; i + 1 < rest.size(); i += 2)
                    TypeRow(FreeRow(0), rest.value(i), rest.value(i + 1));
                TestSupport::WhenShown<OpenSaveAsDialog>([&](OpenSaveAsDialog& dialog) {
                    dialog.NameBox()->setText(rest.value(0));
                    dialog.OKCmd()->click();
                });
                ComeBackToTheWindow();
                QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
                answer = Doc().isnew() ? QStringLiteral("not saved") : QStringLiteral("saved %1").arg(Doc().DocC()->docid());
            } else if (word == QLatin1String("compare")) {
                // compare: Apple pie beside Fruit salad, as "serves|kJ a serve".
                const Comparison compared = CompareApplePie();
                answer = compared.serves + QLatin1Char('|') + compared.energyPerServe;
            } else if (word == QLatin1String("serve")) {
                // serve <document>|<nutrient>: its value a serve, one decimal.
                Open(rest.value(0).toInt());
                Settle();
                answer = QString::number(Items().NutrientValue(rest.value(1).toInt(), QStringLiteral("PerServe")), 'f', 1);
            } else if (word == QLatin1String("nested")) {
                // nested <food>|<quantity>: a row typed into Fruit salad, its kJ.
                answer = NestedEnergy(rest.value(0), rest.value(1));
            } else if (word == QLatin1String("quit")) {
                Answer(QStringLiteral("bye"));
                return;
            }
            Answer(answer);
        }
    }
    static void Answer(const QString& answer) { std::cout << kAnswerMark << answer.toStdString() << std::endl; }

    // ---- Either window ----
    int32_t RowOfFood(const QString& food)
    {
        for (int32_t row = 0; row < Cells().Rows(); ++row)
            if (Cells().TextMatrix(row, FoodItemsModel::kFoodCol) == food)
                return row;
        return -1;
    }
    // The window loses its activation to another window and gets it back,
    // as a user comes back to it.
    void ComeBackToTheWindow() { TestSupport::ComeBackToTheWindow(*window); }

    // View > Compare Documents on Apple pie and Fruit salad: the serves
    // line (its lines joined by " / ") and Apple pie's energy a serve.
    struct Comparison {
        QString serves;
        QString energyPerServe;
    };
    Comparison CompareApplePie()
    {
        Comparison compared;
        window->Command(QStringLiteral("ViewCompareDocuments"))->trigger();
        CompareDocumentsFrm* frm = window->findChild<CompareDocumentsFrm*>();
        if (!frm)
            return compared;
        frm->SetTicked(applePie, true);
        frm->SetTicked(fruitSalad, true);
        compared.serves = frm->findChild<QLabel*>(QStringLiteral("Serves"))->text().replace(QLatin1Char('\n'), QStringLiteral(" / "));
        const QTableWidget& table = *frm->findChild<QTableWidget*>(QStringLiteral("Comparison"));
        const QString energyName = window->DB()->DBClass()->Nutrients()->Item2(kEnergyKJ)->name;
        for (int r = 0; r < table.rowCount(); ++r)
            for (int c = 0; c < table.columnCount(); ++c)
                if (table.item(r, 0)->text() == energyName &&
                    table.horizontalHeaderItem(c)->text() == QStringLiteral("Apple pie\nper serve"))
                    compared.energyPerServe = table.item(r, c)->text();
        frm->close();
        delete frm;
        return compared;
    }
    // A row of food and quantity typed into Fruit salad: the energy its
    // cell shows.
    QString NestedEnergy(const QString& food, const QString& quantity)
    {
        Open(fruitSalad);
        Items().Setnutrient(kEnergyKJ);
        const int32_t row = FreeRow(1);
        TypeRow(row, food, quantity);
        Settle();
        return Cells().TextMatrix(row, FoodItemsModel::kNutrientCol);
    }

    // ---- What the file holds, by hand ----
    // A document's nutrient summed from its stored rows (every quantity in
    // grams, "100 g" or "2g", each food's value per 100 g in DocNutrients).
    double StoredSum(int32_t id, int32_t nutrientId)
    {
        return TestSupport::SqliteCli(sample, QStringLiteral("SELECT SUM(CAST(REPLACE(REPLACE(f.Qty, ' ', ''), 'g', '') AS REAL) * n.Value) / 100 "
                                                             "FROM DocFoods AS f JOIN DocNutrients AS n ON n.Id = f.FoodID "
                                                             "AND n.Nutrient = %2 WHERE f.Id = %1;")
                                              .arg(id)
                                              .arg(nutrientId))
            .toDouble();
    }
    double StoredWeight(int32_t id)
    {
        return TestSupport::SqliteCli(sample, QStringLiteral("SELECT SUM(CAST(REPLACE(REPLACE(Qty, ' ', ''), 'g', '') AS REAL)) FROM DocFoods "
                                                             "WHERE Id = %1;")
                                              .arg(id))
            .toDouble();
    }

    // ---- Tools > Publish Labelling Information ----
    // The wizard from the Tools menu, Recipes ticked; step runs on its page.
    void WithLabellingWizard(const std::function<void(Wizard&, PublishLabellingInfoWizard&)>& step)
    {
        TestSupport::WhenShown<Wizard>([&](Wizard& frame) {
            auto* page = qobject_cast<PublishLabellingInfoWizard*>(frame.Page());
            ASSERT_NE(page, nullptr);
            QListWidget* folders = page->FoldersToPublish()->InnerList();
            const QList<QListWidgetItem*> recipes = folders->findItems(QStringLiteral("Recipes"), Qt::MatchExactly);
            ASSERT_EQ(recipes.size(), 1);
            if (recipes.front()->checkState() != Qt::Checked) {
                const QRect row = folders->visualItemRect(recipes.front());
                QTest::mouseClick(folders->viewport(), Qt::LeftButton, {}, QPoint(row.right() - 4, row.center().y()));
                QTest::keyClick(folders, Qt::Key_Space);
            }
            ASSERT_EQ(recipes.front()->checkState(), Qt::Checked);
            step(frame, *page);
        });
        QMenu* tools = window->Menu(QStringLiteral("mnuTools"));
        tools->popup(window->mapToGlobal(QPoint(0, 0)));
        tools->setActiveAction(window->Command(QStringLiteral("ToolsPublishLabellingInfoCmd")));
        QTest::keyClick(tools, Qt::Key_Return);
    }
    // Published to the end with Next, then Finish; the last pane's text.
    QString PublishLabels()
    {
        QString finished;
        WithLabellingWizard([&](Wizard& frame, PublishLabellingInfoWizard& page) {
            for (int click = 0; click < 4 && frame.CurrentState() != Wizard::Finished; ++click)
                QTest::mouseClick(frame.NextCmd(), Qt::LeftButton);
            finished = page.FinishedText()->text();
            QTest::mouseClick(frame.NextCmd(), Qt::LeftButton);
        });
        return finished;
    }
    // Show Changes clicked, the wizard cancelled; the report's lines.
    QStringList ShowChanges()
    {
        const QString report = QFileInfo(sample).absolutePath() + QLatin1Char('/') + QFileInfo(sample).completeBaseName() +
                               QStringLiteral(" label changes.TXT");
        QFile::remove(report);
        WithLabellingWizard([&](Wizard& frame, PublishLabellingInfoWizard& page) {
            QTest::mouseClick(page.CommandShowChanges(), Qt::LeftButton);
            frame.reject();
        });
        QFile file(report);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QStringList lines;
        for (const QByteArray& line : file.readAll().split('\n'))
            lines << QString::fromUtf8(line).trimmed();
        return lines;
    }
    // The document's label row of that nutrient, per serve: in the label
    // database published beside the sample and in the sample's own record.
    QString PublishedPerServe(const QString& file, int32_t id, const QString& nutrientName)
    {
        return TestSupport::SqliteCli(file, QStringLiteral("SELECT PerServe || ' ' || round(PerServeValue) FROM kv_labelnutrients "
                                                           "WHERE DocID = %1 AND NutrientName = '%2';")
                                                .arg(id)
                                                .arg(nutrientName));
    }

    TestSupport::RecordingLauncher launcher;
    TestSupport::PeerProgram peer{kAnswerMark, "A"};
    // A third program started on the file once A saved: what a fresh
    // start of the program computes from it.
    TestSupport::PeerProgram fresh{kAnswerMark, "C"};
    int32_t scrambledEggs = -1;
};

// A's side of the walks below: it says when its window lists the
// documents, then does what B asks until B says quit.
TEST_F(FiguresFromTheFileTest, DISABLED_CopyADoesWhatItIsAsked)
{
    if (qEnvironmentVariableIsEmpty(kSharedFile))
        GTEST_SKIP() << "runs only as the other program of FiguresFromTheFileTest";
    Answer(QStringLiteral("ready %1").arg(messages.Count()));
    Serve();
    EXPECT_FALSE(WER::Terminating()) << WER::Signature().toStdString();
}

// B publishes the Recipes' labels (Scrambled eggs with 1 g of salt: 607 mg
// of sodium a serve) and compares Apple pie with Fruit salad; A sets the
// salt to 2 g and Apple pie's apples to 650 g and saves both. B, activated
// again, lists Scrambled eggs among the changed documents in Show Changes,
// publishes 994 mg a serve into the label database and the database's own
// record, compares Apple pie at 1030 g, and a row "Apple pie 100 g" typed
// into Fruit salad gives the stored recipe's energy for 100 g.
TEST_F(FiguresFromTheFileTest, WhatAnotherCopySavedIsWhatThisCopyPublishesComparesAndNests)
{
    Wizard::Register();
    PublishLabellingInfoWizard::Register();
    launcher.opensFiles = true;
    const QString labels = QFileInfo(sample).absolutePath() + QStringLiteral("/Sample labels.MDB");
    const QString sodium = window->DB()->DBClass()->Nutrients()->Item2(kSodium)->name;
    ASSERT_EQ(PublishLabels(), QStringLiteral("Finished publishing data."));
    EXPECT_EQ(std::lround(StoredSum(scrambledEggs, kSodium)), 607);
    EXPECT_EQ(PublishedPerServe(labels, scrambledEggs, sodium), QStringLiteral("607mg 607.0"));
    // B's calculation has met Apple pie in a comparison too.
    window->Command(QStringLiteral("ViewCompareDocuments"))->trigger();
    CompareDocumentsFrm* frm = window->findChild<CompareDocumentsFrm*>();
    ASSERT_NE(frm, nullptr);
    frm->SetTicked(applePie, true);
    frm->SetTicked(fruitSalad, true);
    EXPECT_TRUE(frm->findChild<QLabel*>(QStringLiteral("Serves"))->text().contains(QStringLiteral("Apple pie: 980.0 g in all")))
        << frm->findChild<QLabel*>(QStringLiteral("Serves"))->text().toStdString();
    frm->close();
    delete frm;
    // Idle, the window holds nothing on the file.
    EXPECT_TRUE(QTest::qWaitFor([&] { return LocksHeld(sample) == 0; }, 2000)) << LocksHeld(sample);

    ASSERT_TRUE(StartA());
    ASSERT_EQ(NextAnswer(60000), QStringLiteral("ready 0")) << peer.readAllStandardOutput().toStdString() << peer.readAllStandardError().toStdString();
    const QString updateIdBefore = TestSupport::SqliteCli(sample, QStringLiteral("SELECT UpdateID FROM Properties"));
    EXPECT_EQ(Ask(QStringLiteral("open %1").arg(scrambledEggs)), QStringLiteral("ok"));
    EXPECT_EQ(Ask(QStringLiteral("quantity Salt,table|2 g")), QStringLiteral("ok"));
    EXPECT_EQ(Ask(QStringLiteral("save")), QStringLiteral("asked 0 dirty 0"));
    EXPECT_EQ(Ask(QStringLiteral("open %1").arg(applePie)), QStringLiteral("ok"));
    EXPECT_EQ(Ask(QStringLiteral("quantity Apples,raw,with skin|650 g")), QStringLiteral("ok"));
    EXPECT_EQ(Ask(QStringLiteral("save")), QStringLiteral("asked 0 dirty 0"));
    ASSERT_EQ(TestSupport::SqliteCli(sample, QStringLiteral("SELECT Qty FROM DocFoods WHERE Id = %1 AND FoodID = '2047'")
                                                 .arg(scrambledEggs)),
              QStringLiteral("2g"));
    ASSERT_NE(TestSupport::SqliteCli(sample, QStringLiteral("SELECT UpdateID FROM Properties")), updateIdBefore);
    // By hand: 142 g of eggs, milk, butter and salt; 994.36 mg of sodium.
    const double eggsSodium = StoredSum(scrambledEggs, kSodium);
    ASSERT_EQ(std::lround(eggsSodium), 994);
    ASSERT_EQ(StoredWeight(applePie), 1030.0);

    ComeBackToTheWindow();
    EXPECT_TRUE(QTest::qWaitFor([&] { return LocksHeld(sample) == 0; }, 2000)) << LocksHeld(sample);
    const QStringList changes = ShowChanges();
    const qsizetype changedAt = changes.indexOf(QStringLiteral("SUMMARY OF CHANGED DOCUMENTS"));
    const qsizetype unchangedAt = changes.indexOf(QStringLiteral("UNCHANGED DOCUMENTS"));
    ASSERT_GE(changedAt, 0) << changes.join(QLatin1Char('\n')).toStdString();
    ASSERT_GT(unchangedAt, changedAt) << changes.join(QLatin1Char('\n')).toStdString();
    const QStringList changed = changes.mid(changedAt, unchangedAt - changedAt);
    EXPECT_TRUE(changed.filter(QStringLiteral("Scrambled eggs")).size() > 0) << changes.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(changes.mid(unchangedAt).filter(QStringLiteral("Scrambled eggs")).isEmpty())
        << changes.join(QLatin1Char('\n')).toStdString();

    ASSERT_EQ(PublishLabels(), QStringLiteral("Finished publishing data."));
    EXPECT_EQ(messages.Count(), 0) << TestSupport::Unwrapped(messages.Last().text).toStdString();
    EXPECT_EQ(PublishedPerServe(labels, scrambledEggs, sodium), QStringLiteral("994mg 994.0"));
    EXPECT_EQ(PublishedPerServe(sample, scrambledEggs, sodium), QStringLiteral("994mg 994.0"));

    const Comparison compared = CompareApplePie();
    const double pieEnergy = StoredSum(applePie, kEnergyKJ);
    EXPECT_TRUE(compared.serves.contains(QStringLiteral("Apple pie: 1030.0 g in all, a serve 128.8 g"))) << compared.serves.toStdString();
    // 8756.4 kJ in 1030 g, eight serves: 1094.550 kJ a serve (1080.925 before A's save).
    EXPECT_EQ(compared.energyPerServe, QString::number(pieEnergy / 8, 'f', 3)) << "of " << pieEnergy;
    EXPECT_EQ(compared.energyPerServe, QStringLiteral("1094.550"));

    // Apple pie 100 g typed into Fruit salad: the stored recipe's kJ for 100 g.
    const QString nested = NestedEnergy(QStringLiteral("Apple pie"), QStringLiteral("100 g"));
    EXPECT_NEAR(nested.toDouble(), pieEnergy / 1030.0 * 100.0, 0.05) << nested.toStdString();
    EXPECT_EQ(nested, QStringLiteral("850.14"));

    EXPECT_EQ(Ask(QStringLiteral("quit")), QStringLiteral("bye"));
    ASSERT_TRUE(peer.waitForFinished(TestSupport::TimeLimitMs(20000)));
    EXPECT_EQ(peer.exitCode(), 0) << peer.readAllStandardOutput().toStdString() << peer.readAllStandardError().toStdString();

    // A fresh start of the program on the same file computes the same
    // figures: the label's sodium a serve, the comparison, the nested row.
    ASSERT_TRUE(StartFresh());
    ASSERT_EQ(fresh.NextAnswer(60000), QStringLiteral("ready 0"));
    EXPECT_EQ(fresh.Ask(QStringLiteral("compare"), 30000), compared.serves + QLatin1Char('|') + compared.energyPerServe);
    const QString freshSodium = fresh.Ask(QStringLiteral("serve %1|%2").arg(scrambledEggs).arg(kSodium), 30000);
    EXPECT_EQ(freshSodium, QString::number(eggsSodium, 'f', 1));
    const QString publishedSodium = QStringLiteral("SELECT printf('%.1f', PerServeValue) FROM kv_labelnutrients "
                                                   "WHERE DocID = %1 AND NutrientName = '%2';")
                                        .arg(scrambledEggs)
                                        .arg(sodium);
    EXPECT_EQ(TestSupport::SqliteCli(labels, publishedSodium), freshSodium);
    EXPECT_EQ(TestSupport::SqliteCli(sample, publishedSodium), freshSodium);
    EXPECT_EQ(fresh.Ask(QStringLiteral("nested Apple pie|100 g"), 30000), nested);
    EXPECT_EQ(fresh.Ask(QStringLiteral("quit"), 30000), QStringLiteral("bye"));
    ASSERT_TRUE(fresh.waitForFinished(TestSupport::TimeLimitMs(20000)));
    EXPECT_EQ(fresh.exitCode(), 0) << fresh.readAllStandardError().toStdString();
    EXPECT_FALSE(WER::Terminating()) << WER::Signature().toStdString();
}

// B has Apple pie open, unedited; A sets its apples to 650 g and saves: B,
// activated again, shows 650 g and the stored recipe's energy, and says in
// the status line that it read the document again. B then edits its name;
// A sets the apples to 700 g and saves: B keeps its edit (650 g, its name),
// says the stored document changed, and its Ctrl+S asks; No keeps A's 700 g.
TEST_F(FiguresFromTheFileTest, TheOpenDocumentFollowsAnotherCopysSaveUnlessEdited)
{
    using GlobalX::MsgResult::No;
    const QString apples = QStringLiteral("Apples,raw,with skin");
    const auto shownQuantity = [&] { return Cells().TextMatrix(RowOfFood(apples), FoodItemsModel::kQuantityCol); };
    const QString storedApples = QStringLiteral("SELECT Qty FROM DocFoods WHERE Id = %1 AND FoodID = '9003'").arg(applePie);
    ASSERT_NO_FATAL_FAILURE(Open(applePie));
    ASSERT_EQ(shownQuantity(), QStringLiteral("600 g"));
    ASSERT_TRUE(StartA());
    ASSERT_EQ(NextAnswer(60000), QStringLiteral("ready 0"));
    EXPECT_EQ(Ask(QStringLiteral("open %1").arg(applePie)), QStringLiteral("ok"));
    EXPECT_EQ(Ask(QStringLiteral("quantity %1|650 g").arg(apples)), QStringLiteral("ok"));
    EXPECT_EQ(Ask(QStringLiteral("save")), QStringLiteral("asked 0 dirty 0"));
    ASSERT_EQ(TestSupport::SqliteCli(sample, storedApples), QStringLiteral("650g"));

    ComeBackToTheWindow();
    EXPECT_EQ(shownQuantity(), QStringLiteral("650g"));
    EXPECT_FALSE(Doc().Dirty());
    EXPECT_EQ(window->statusBar()->currentMessage(),
              QStringLiteral("Apple pie was changed in the database and has been read again."));
    Settle();
    // 8756.4 kJ in eight serves, by hand from the stored rows.
    EXPECT_NEAR(Items().NutrientValue(kEnergyKJ, QStringLiteral("PerServe")), StoredSum(applePie, kEnergyKJ) / 8, 0.05);
    EXPECT_EQ(messages.Count(), 0) << TestSupport::Unwrapped(messages.Last().text).toStdString();

    ASSERT_NO_FATAL_FAILURE(TypeAtEndOfName(QStringLiteral(" by Ben")));
    EXPECT_EQ(Ask(QStringLiteral("quantity %1|700 g").arg(apples)), QStringLiteral("ok"));
    EXPECT_EQ(Ask(QStringLiteral("save")), QStringLiteral("asked 0 dirty 0"));
    ASSERT_EQ(TestSupport::SqliteCli(sample, storedApples), QStringLiteral("700g"));
    ComeBackToTheWindow();
    EXPECT_EQ(shownQuantity(), QStringLiteral("650g"));
    EXPECT_TRUE(Doc().Dirty());
    EXPECT_EQ(Doc().ui().NameBox->text(), QStringLiteral("Apple pie by Ben"));
    EXPECT_EQ(window->statusBar()->currentMessage(),
              QStringLiteral("Apple pie by Ben was changed in the database after you opened it; your changes here are "
                             "kept and not yet saved."));
    messages.Clear();
    messages.Answer(No);
    QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(messages.Count(), 1);
    EXPECT_EQ(TestSupport::SqliteCli(sample, storedApples), QStringLiteral("700g"));
    EXPECT_TRUE(Doc().Dirty());

    EXPECT_EQ(Ask(QStringLiteral("quit")), QStringLiteral("bye"));
    ASSERT_TRUE(peer.waitForFinished(TestSupport::TimeLimitMs(20000)));
    EXPECT_EQ(peer.exitCode(), 0);
    EXPECT_FALSE(WER::Terminating()) << WER::Signature().toStdString();
}

// A quantity typed into Apple pie's grid, its box still open, when another
// program's save of Apple pie (its apples 650 g, a new UpdateID) is
// noticed at the window's activation: what was typed stays, the document
// is not read again over it, and nothing is written.
TEST_F(FiguresFromTheFileTest, WhatIsTypedInAnOpenBoxIsNotReadOverWhenAnotherCopySaves)
{
    const QString apples = QStringLiteral("Apples,raw,with skin");
    ASSERT_NO_FATAL_FAILURE(Open(applePie));
    const int32_t row = RowOfFood(apples);
    ASSERT_GT(row, 0);
    ASSERT_NO_FATAL_FAILURE(TypeInto(row, FoodItemsModel::kQuantityCol, QStringLiteral("7")));
    ASSERT_EQ(TestSupport::SqliteCliChange(sample, QStringLiteral("UPDATE DocFoods SET Qty = '650g' WHERE Id = %1 AND FoodID = '9003';"
                                                                  "UPDATE Properties SET UpdateID = 424242;")
                                                       .arg(applePie)),
              QString());
    // Leaving the window ends the entry into the document, which is then
    // an edited one: kept, and the stored change told.
    ComeBackToTheWindow();
    EXPECT_EQ(Cells().TextMatrix(row, FoodItemsModel::kQuantityCol).left(1), QStringLiteral("7"))
        << Cells().TextMatrix(row, FoodItemsModel::kQuantityCol).toStdString();
    EXPECT_TRUE(Doc().Dirty());
    EXPECT_EQ(window->statusBar()->currentMessage(),
              QStringLiteral("Apple pie was changed in the database after you opened it; your changes here are kept "
                             "and not yet saved."));
    EXPECT_EQ(TestSupport::SqliteCli(sample, QStringLiteral("SELECT Qty FROM DocFoods WHERE Id = %1 AND FoodID = '9003'").arg(applePie)),
              QStringLiteral("650g"));
    EXPECT_EQ(messages.Count(), 0) << TestSupport::Unwrapped(messages.Last().text).toStdString();
}


// B's query pane lists Scrambled eggs with its sodium per 100 g, from the
// data source the program keeps of the database's own foods. A sets the
// salt to 2 g and saves: B, activated again, shows the stored recipe's
// value without a key pressed, and so does the pick of it. A sets it to
// 3 g and saves while B is not activated: B's next search and pick show
// it. A saves a new recipe: B, activated, lists it with its value. B's own
// save of 4 g shows too.
// Every value is the stored rows' sodium over their weight, by hand.
TEST_F(FiguresFromTheFileTest, TheQueryPaneShowsTheValuesEitherCopySaved)
{
    const QString salt = QStringLiteral("Salt,table");
    const QString storedSalt = QStringLiteral("SELECT Qty FROM DocFoods WHERE Id = %1 AND FoodID = '2047'").arg(scrambledEggs);
    const auto byHand = [&] {
        return QString::number(StoredSum(scrambledEggs, kSodium) / StoredWeight(scrambledEggs) * 100, 'f', 2);
    };
    // View > Query, which turns the query pane on and off.
    const auto viewQuery = [&] {
        ComeBackToTheWindow();
        QMenu* view = window->Menu(QStringLiteral("mnuView"));
        view->popup(window->mapToGlobal(QPoint(0, 0)));
        ASSERT_TRUE(QTest::qWaitFor([&] { return view->isVisible(); })) << "View did not open";
        view->setActiveAction(window->Command(QStringLiteral("ViewQuery")));
        QTest::keyClick(view, Qt::Key_Return);
    };
    ASSERT_NO_FATAL_FAILURE(viewQuery());
    ASSERT_TRUE(window->IsQueryView());
    QueryCtrl* pane = window->QueryPane();
    auto* ownDocuments = pane->findChild<QCheckBox*>(QStringLiteral("CheckLocalData"));
    ASSERT_NE(ownDocuments, nullptr);
    ASSERT_FALSE(ownDocuments->isChecked());
    QTest::mouseClick(ownDocuments, Qt::LeftButton, {}, QPoint(8, ownDocuments->height() / 2));
    ASSERT_TRUE(ownDocuments->isChecked());
    // Sodium from the nutrient button's menu.
    QTest::mouseClick(pane->NutrientBtn(), Qt::LeftButton);
    QMenu* nutrients = pane->NutrientsMenu();
    ASSERT_TRUE(QTest::qWaitFor([&] { return nutrients->isVisible(); }));
    QAction* sodiumItem = nullptr;
    for (QAction* item : nutrients->actions())
        if (item->isVisible() && item->data().toInt() == kSodium)
            sodiumItem = item;
    ASSERT_NE(sodiumItem, nullptr);
    QTest::mouseClick(nutrients, Qt::LeftButton, {}, nutrients->actionGeometry(sodiumItem).center());
    ASSERT_EQ(pane->FoodsLB()->nutrient(), QString::number(kSodium));
    QTest::mouseClick(pane->NameBox()->InnerBox(), Qt::LeftButton);
    QTest::keyClicks(pane->NameBox()->InnerBox(), QStringLiteral("scrambled"));
    GridModel& foods = pane->FoodsLB()->Foods()->Grid();
    const auto shownFor = [&](const QString& name) {
        for (int32_t r = 1; r < foods.Rows(); ++r)
            if (foods.TextMatrix(r, FoodList2::kColName) == name)
                return foods.TextMatrix(r, FoodList2::kColPer100g);
        return QString();
    };
    const auto shown = [&] { return shownFor(QStringLiteral("Scrambled eggs")); };
    const auto listed = [&] {
        QStringList names;
        for (int32_t r = 1; r < foods.Rows(); ++r)
            names << foods.TextMatrix(r, FoodList2::kColName);
        return names.join(QStringLiteral("; "));
    };
    const auto shows = [&](const QString& value) {
        return QTest::qWaitFor([&] { return shown() == value; }, TestSupport::TimeLimitMs(30000));
    };
    // Down from the name box picks the first row, whose figures the
    // analysis beside the list shows; Up goes back to the box.
    const auto pick = [&] {
        QTest::keyClick(pane->NameBox()->InnerBox(), Qt::Key_Down);
        QApplication::processEvents();
        EXPECT_EQ(foods.TextMatrix(foods.Row(), FoodList2::kColName), QStringLiteral("Scrambled eggs"));
        const QString value = QString::number(pane->FoodsLB()->NutrientValue(kSodium, QStringLiteral("Per100g")), 'f', 2);
        QTest::keyClick(pane->NameBox()->InnerBox(), Qt::Key_Up);
        return value;
    };
    // 607.0 mg in 141 g.
    ASSERT_EQ(byHand(), QStringLiteral("430.34"));
    EXPECT_TRUE(shows(byHand())) << shown().toStdString();

    ASSERT_TRUE(StartA());
    ASSERT_EQ(NextAnswer(60000), QStringLiteral("ready 0"));
    EXPECT_EQ(Ask(QStringLiteral("open %1").arg(scrambledEggs)), QStringLiteral("ok"));
    EXPECT_EQ(Ask(QStringLiteral("quantity %1|2 g").arg(salt)), QStringLiteral("ok"));
    EXPECT_EQ(Ask(QStringLiteral("save")), QStringLiteral("asked 0 dirty 0"));
    ASSERT_EQ(TestSupport::SqliteCli(sample, storedSalt), QStringLiteral("2g"));
    ComeBackToTheWindow();
    // 994.4 mg in 142 g.
    ASSERT_EQ(byHand(), QStringLiteral("700.25"));
    EXPECT_TRUE(shows(byHand())) << shown().toStdString();
    EXPECT_EQ(pick(), byHand());

    EXPECT_EQ(Ask(QStringLiteral("quantity %1|3 g").arg(salt)), QStringLiteral("ok"));
    EXPECT_EQ(Ask(QStringLiteral("save")), QStringLiteral("asked 0 dirty 0"));
    ASSERT_EQ(TestSupport::SqliteCli(sample, storedSalt), QStringLiteral("3g"));
    // 1381.9 mg in 143 g.
    ASSERT_EQ(byHand(), QStringLiteral("966.39"));
    // No activation: the next search reads what the file holds.
    QTest::keyClick(pane->NameBox()->InnerBox(), Qt::Key_Backspace);
    EXPECT_TRUE(shows(byHand())) << shown().toStdString();
    EXPECT_EQ(pick(), byHand());

    // A's new recipe of 100 g of egg and 2 g of salt: listed at B's
    // activation with its value, 917.2 mg in 102 g.
    const QString newRecipe = QStringLiteral("Scrambled eggs Ann");
    const QString saved = Ask(QStringLiteral("newrecipe %1|Egg,whole,raw,fresh|100 g|%2|2 g").arg(newRecipe, salt));
    ASSERT_TRUE(saved.startsWith(QLatin1String("saved "))) << saved.toStdString();
    const int32_t newId = saved.mid(6).toInt();
    ASSERT_EQ(TestSupport::SqliteCli(sample, QStringLiteral("SELECT Name FROM Documents WHERE ID = %1").arg(newId)), newRecipe);
    const QString newByHand = QString::number(StoredSum(newId, kSodium) / StoredWeight(newId) * 100, 'f', 2);
    ASSERT_EQ(newByHand, QStringLiteral("899.18"));
    ComeBackToTheWindow();
    EXPECT_TRUE(QTest::qWaitFor([&] { return shownFor(newRecipe) == newByHand; }, TestSupport::TimeLimitMs(30000)))
        << shownFor(newRecipe).toStdString() << " among " << listed().toStdString();
    EXPECT_EQ(shown(), byHand());
    EXPECT_EQ(Ask(QStringLiteral("quit")), QStringLiteral("bye"));
    ASSERT_TRUE(peer.waitForFinished(TestSupport::TimeLimitMs(20000)));
    EXPECT_EQ(peer.exitCode(), 0);

    // This copy's own save.
    ASSERT_NO_FATAL_FAILURE(viewQuery());
    ASSERT_FALSE(window->IsQueryView());
    ASSERT_NO_FATAL_FAILURE(Open(scrambledEggs));
    ASSERT_NO_FATAL_FAILURE(TypeQuantity(RowOfFood(salt), QStringLiteral("4 g")));
    ComeBackToTheWindow();
    QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(TestSupport::SqliteCli(sample, storedSalt), QStringLiteral("4g"));
    ASSERT_NO_FATAL_FAILURE(viewQuery());
    ASSERT_TRUE(window->IsQueryView());
    // 1769.5 mg in 144 g.
    ASSERT_EQ(byHand(), QStringLiteral("1228.83"));
    EXPECT_TRUE(shows(byHand())) << shown().toStdString();
    EXPECT_EQ(messages.Count(), 0) << TestSupport::Unwrapped(messages.Last().text).toStdString();
    EXPECT_FALSE(WER::Terminating()) << WER::Signature().toStdString();
}

}  // namespace FiguresFromTheFileTests
