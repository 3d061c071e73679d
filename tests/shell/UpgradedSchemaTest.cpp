// A food database of schema version 1 upgraded, by the window as a user
// opens it and by "-updateschema" as a batch run does: the upgraded file has
// every table and column of the shipped Standard.kvt, each with its type and
// default, opens in the window, and each of its documents opens.

#include "NewDatabaseFixture.h"

#include "core/WER.h"
#include "support/OldFoodDatabases.h"
#include "support/OtherProgram.h"
#include "support/SqliteCli.h"
#include "controls/DocWhereUsedCtl.h"
#include "reports/CompareDocumentsFrm.h"
#include "shell/DBView.h"
#include "shell/DocumentsView.h"
#include "shell/FoldersView.h"
#include "support/TestEnvironment.h"

#include <QCryptographicHash>
#include <QDir>
#include <QMap>
#include <QProcess>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

#include <sys/stat.h>

#include <cstdio>

// A namespace of its own: the shell's tests build in unity batches.
namespace UpgradedSchemaTests {

// The program started by "-updateschema" on the file, offscreen.
inline void StartUpdateSchema(QProcess& program, const QString& database)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(KV_BINARY_DIR "/kalorvane"), {QStringLiteral("-updateschema"), database});
}

// Every table's columns, "table|column" to "type|not null|default", names
// in lower case; the engine's own tables left out.
QMap<QString, QString> Columns(const QString& path)
{
    const QString rows = TestSupport::SqliteCli(
        path, QStringLiteral("SELECT lower(m.name) || '|' || lower(p.name), upper(p.type) || '|' || p.\"notnull\" || "
                             "'|' || ifnull(p.dflt_value, '') "
                             "FROM sqlite_master AS m, pragma_table_info(m.name) AS p "
                             "WHERE m.type = 'table' AND m.name NOT LIKE 'sqlite%'"));
    QMap<QString, QString> columns;
    for (const QString& line : rows.split(QLatin1Char('\n')))
        columns.insert(line.section(QLatin1Char('|'), 0, 1), line.section(QLatin1Char('|'), 2));
    return columns;
}

QStringList Tables(const QString& path)
{
    return TestSupport::SqliteCli(path, QStringLiteral("SELECT lower(name) FROM sqlite_master WHERE type = 'table' "
                                                       "AND name NOT LIKE 'sqlite%' ORDER BY lower(name)"))
        .split(QLatin1Char('\n'));
}

// What the upgraded file lacks of the template: each table and column, and
// each default the template gives a column. A column the file kept from its
// own version may be wider than the template's or lack its NOT NULL: the
// upgrade keeps the rows there as they are.
QStringList Lacking(const QString& upgraded, const QString& model)
{
    QStringList lacking;
    const QStringList tables = Tables(upgraded);
    for (const QString& table : Tables(model))
        if (!tables.contains(table))
            lacking << QStringLiteral("table ") + table;
    const QMap<QString, QString> have = Columns(upgraded);
    const QMap<QString, QString> want = Columns(model);
    for (auto it = want.cbegin(); it != want.cend(); ++it) {
        const auto found = have.constFind(it.key());
        const QString wantedDefault = it.value().section(QLatin1Char('|'), 2);
        if (found == have.cend())
            lacking << QStringLiteral("column ") + it.key() + QStringLiteral(" ") + it.value();
        else if (!wantedDefault.isEmpty() && found->section(QLatin1Char('|'), 2) != wantedDefault)
            lacking << QStringLiteral("default of ") + it.key() + QStringLiteral(": ") + wantedDefault +
                           QStringLiteral(", not ") + found->section(QLatin1Char('|'), 2);
    }
    return lacking;
}

QString VersionOneFile(const QString& subfolder)
{
    return TestSupport::NewOldFoodDatabase(1, subfolder, [](MyDatabase& db) {
        db.Execute(QStringLiteral("INSERT INTO Folders (ID, Name) VALUES (17, 'Soups')"));
        for (int id = 10; id < 13; ++id)
            db.Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID) VALUES (?, ?, 17, 2)"),
                       QVariantList{id, QStringLiteral("Soup %1").arg(id)});
        db.Execute(QStringLiteral("INSERT INTO DocFoods (Id, SeqNo, Weight, FoodName, Qty, FoodID) "
                                  "VALUES (10, 1, 100, 'Soup 11', '100 g', 11)"));
    }, QStringLiteral("Soups.kvb"));
}

// The window of the program as it starts, the shipped templates where it
// finds them.
class UpgradedSchemaTest : public NewDatabaseFixture {
protected:
    QString Template() const { return shipped + QStringLiteral("/Templates/Standard.kvt"); }

    void ExpectTheTemplatesSchema(const QString& path)
    {
        EXPECT_EQ(TestSupport::SqliteCli(path, QStringLiteral("SELECT DBVersion FROM Properties")), QStringLiteral("19"));
        EXPECT_EQ(Lacking(path, Template()), QStringList());
        EXPECT_EQ(TestSupport::SqliteCli(path, QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
    }
    // The file opened in the window, then each of its documents.
    void ExpectEachDocumentOpens(const QString& path)
    {
        window->OpenDatabasePath(path);
        ASSERT_EQ(window->DB()->databasepath(), path);
        ASSERT_FALSE(window->DB()->iserror());
        const QStringList ids =
            TestSupport::SqliteCli(path, QStringLiteral("SELECT ID FROM Documents ORDER BY ID")).split(QLatin1Char('\n'));
        ASSERT_GE(ids.size(), 5);
        for (const QString& id : ids) {
            SCOPED_TRACE(id.toStdString());
            bool success = false;
            window->OpenDocument(id.toInt(), success);
            EXPECT_TRUE(success);
            ASSERT_FALSE(WER::Terminating()) << WER::Signature().toStdString();
            ASSERT_NE(window->DocWindow(), nullptr);
            EXPECT_EQ(window->DocWindow()->docid(), id.toInt());
        }
    }
    // Every document of the open file as a user reaches it: its folder
    // clicked in the folder tree, then the document clicked once in the
    // list (the where-used list follows it) and twice (it opens).
    void ExpectEachDocumentOpensFromTheList(const QString& path)
    {
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        FoldersView* folders = window->NavigationPane()->Folders();
        DocumentsView* list = window->NavigationPane()->Documents();
        const QStringList rows = TestSupport::SqliteCli(
            path, QStringLiteral("SELECT ID || '|' || FolderID FROM Documents ORDER BY ID")).split(QLatin1Char('\n'));
        int walked = 0;
        for (const QString& row : rows) {
            const int32_t id = row.section(QLatin1Char('|'), 0, 0).toInt();
            const int32_t folder = row.section(QLatin1Char('|'), 1, 1).toInt();
            SCOPED_TRACE(row.toStdString());
            QTreeWidgetItem* node =
                folders->getNode(folder == -1 ? QStringLiteral("ROOT") : FoldersView::KeyFromId(folder));
            ASSERT_NE(node, nullptr) << "the folder shows in the tree";
            folders->Tree()->scrollToItem(node);
            QTest::mouseClick(folders->Tree()->viewport(), Qt::LeftButton, {},
                              folders->Tree()->visualItemRect(node).center());
            ASSERT_TRUE(QTest::qWaitFor([&] { return list->CurrentFolder() == folder && !list->IsBusy(); }, 5000));
            const int shown = list->RowOfDocument(id);
            ASSERT_GE(shown, 0) << "the document shows in its folder's list";
            list->ScrollToItem(shown);
            const QPoint at = list->ItemRect(shown).center();
            QTest::mouseClick(list->Docs()->viewport(), Qt::LeftButton, {}, at);
            QApplication::processEvents();
            // The where-used list is filled on its timer's tick, run here
            // instead of waited for.
            DocWhereUsedCtl* whereUsed = window->NavigationPane()->WhereUsedCtl();
            ASSERT_TRUE(whereUsed->IsRefreshScheduled());
            whereUsed->Timer_Timer();
            ASSERT_FALSE(WER::Terminating()) << WER::Signature().toStdString();
            EXPECT_EQ(list->docid().toInt(), id);
            EXPECT_EQ(whereUsed->isVisible(), window->DB()->DBClass()->doctype(id) == 1)
                << "a food's users show below the list";
            QTest::mouseDClick(list->Docs()->viewport(), Qt::LeftButton, {}, at);
            QApplication::processEvents();
            ASSERT_FALSE(WER::Terminating()) << WER::Signature().toStdString();
            ASSERT_NE(window->DocWindow(), nullptr);
            EXPECT_EQ(window->DocWindow()->docid(), id);
            ++walked;
        }
        EXPECT_EQ(walked, rows.size());
        TestSupport::SaveScreenshot(window.get(), QStringLiteral("UpgradedSchema-DocumentList"));
    }
};

TEST_F(UpgradedSchemaTest, UpdateSchemaGivesAVersion1FileTheTemplatesTablesAndColumnsAndItsDocumentsOpen)
{
    const QString database = VersionOneFile(QStringLiteral("upgrade-batch"));
    QProcess program;
    StartUpdateSchema(program, database);
    ASSERT_TRUE(program.waitForFinished(TestSupport::TimeLimitMs(120000)));
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    ExpectTheTemplatesSchema(database);
    ExpectEachDocumentOpens(database);
    ExpectEachDocumentOpensFromTheList(database);
}

TEST_F(UpgradedSchemaTest, TheWindowsUpgradeGivesAVersion1FileTheTemplatesTablesAndColumnsAndItsDocumentsOpen)
{
    const QString database = VersionOneFile(QStringLiteral("upgrade-window"));
    messages.SetDefaultAnswer(GlobalX::MsgResult::Yes);
    window->OpenDatabasePath(database);
    ASSERT_EQ(window->DB()->databasepath(), database);
    ASSERT_FALSE(window->DB()->iserror());
    ASSERT_FALSE(WER::Terminating()) << WER::Signature().toStdString();
    ExpectTheTemplatesSchema(database);
    ExpectEachDocumentOpens(database);
    ExpectEachDocumentOpensFromTheList(database);
}

}  // namespace UpgradedSchemaTests

namespace UpgradedSchemaTests {

// The file's inode, 0 when it cannot be read.
quint64 Inode(const QString& path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? quint64(info.st_ino) : 0;
}

QByteArray Md5(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Md5).toHex();
}

// The files beside the database other than the database itself.
QStringList Beside(const QString& path)
{
    const QFileInfo info(path);
    QStringList names = info.dir().entryList(QDir::Files);
    names.removeAll(info.fileName());
    return names;
}

// Another program keeps the file open and commits every 3 ms while the
// file is upgraded, by the window (Yes to its question) or by
// "-updateschema": the file keeps its inode, every commit the program was
// told had succeeded is in the upgraded file, and none of its commits
// fails for a file made read-only under it; it goes on committing after.
TEST_F(UpgradedSchemaTest, TheUpgradeBesideAProgramCommittingEvery3msKeepsEachOfItsCommits)
{
    for (const bool inTheWindow : {true, false}) {
        SCOPED_TRACE(inTheWindow ? "in the window" : "by -updateschema");
        const QString database =
            VersionOneFile(inTheWindow ? QStringLiteral("upgrade-writer-window") : QStringLiteral("upgrade-writer-batch"));
        const quint64 inode = Inode(database);
        TestSupport::CommittingWriter writer(database, 3);
        ASSERT_TRUE(QTest::qWaitFor([&] { return writer.Commits() >= 20; }, TestSupport::TimeLimitMs(10000)));
        if (inTheWindow) {
            messages.SetDefaultAnswer(GlobalX::MsgResult::Yes);
            window->OpenDatabasePath(database);
            ASSERT_FALSE(WER::Terminating()) << WER::Signature().toStdString();
            ASSERT_FALSE(window->DB()->iserror());
        } else {
            QProcess program;
            StartUpdateSchema(program, database);
            ASSERT_TRUE(program.waitForFinished(TestSupport::TimeLimitMs(120000)));
            EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
        }
        const int atTheEnd = writer.Commits();
        EXPECT_TRUE(QTest::qWaitFor([&] { return writer.Commits() >= atTheEnd + 20; }, TestSupport::TimeLimitMs(10000)))
            << "the program goes on committing into the upgraded file";
        writer.Stop();
        std::fprintf(stderr, "commits beside the upgrade: %d\n", writer.Commits());
        EXPECT_EQ(Inode(database), inode);
        EXPECT_EQ(TestSupport::SqliteCli(database, QStringLiteral("SELECT count(*) FROM OtherProgramTicks")),
                  QString::number(writer.Commits()));
        EXPECT_FALSE(writer.Failures().contains(QStringLiteral("readonly"))) << writer.Failures().toStdString();
        ExpectTheTemplatesSchema(database);
    }
}

// Another program holds the file (a write transaction begun) while the
// upgrade is asked for: in the window it is refused, naming the file, and
// by "-updateschema" too; the file is byte for byte as it was and no backup
// is made.
TEST_F(UpgradedSchemaTest, TheUpgradeUnderAnotherProgramsHoldIsRefusedAndChangesNothing)
{
    for (const bool inTheWindow : {true, false}) {
        SCOPED_TRACE(inTheWindow ? "in the window" : "by -updateschema");
        const QString database =
            VersionOneFile(inTheWindow ? QStringLiteral("upgrade-held-window") : QStringLiteral("upgrade-held-batch"));
        const QByteArray before = Md5(database);
        const QStringList besideBefore = Beside(database);
        TestSupport::OtherProgram other(database);
        ASSERT_TRUE(other.Started());
        ASSERT_TRUE(other.Hold());
        if (inTheWindow) {
            messages.Clear();
            messages.SetDefaultAnswer(GlobalX::MsgResult::Yes);
            window->OpenDatabasePath(database);
            ASSERT_FALSE(WER::Terminating()) << WER::Signature().toStdString();
            ASSERT_GE(messages.Count(), 1);
            EXPECT_TRUE(messages.Last().text.startsWith(QStringLiteral("Cannot open database Soups.")))
                << TestSupport::Unwrapped(messages.Last().text).toStdString();
        } else {
            QProcess program;
            StartUpdateSchema(program, database);
            ASSERT_TRUE(program.waitForFinished(TestSupport::TimeLimitMs(120000)));
            EXPECT_EQ(program.exitCode(), 1);
        }
        ASSERT_TRUE(other.Release());
        EXPECT_EQ(Md5(database), before);
        EXPECT_EQ(Beside(database), besideBefore);
    }
}

}  // namespace UpgradedSchemaTests

namespace UpgradedSchemaTests {

// Another copy of the program has the version-1 file open (its entry in the
// lock file beside it): the window's upgrade, Yes to its question, then
// asks for that copy to close the file, naming it, and No changes nothing;
// "-updateschema", which asks nobody, refuses and changes nothing.
TEST_F(UpgradedSchemaTest, TheUpgradeWithAnotherCopyOpenOnTheFileAsksNamingItAndNoChangesNothing)
{
    for (const bool inTheWindow : {true, false}) {
        SCOPED_TRACE(inTheWindow ? "in the window" : "by -updateschema");
        const QString database =
            VersionOneFile(inTheWindow ? QStringLiteral("upgrade-copy-window") : QStringLiteral("upgrade-copy-batch"));
        {
            QFile lock(database + QStringLiteral(".ldb"));
            ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
            lock.write("far-away\nann\n77 12\n");
        }
        const QByteArray before = Md5(database);
        const QStringList besideBefore = Beside(database);
        if (inTheWindow) {
            messages.Clear();
            messages.Answer(GlobalX::MsgResult::Yes);
            messages.Answer(GlobalX::MsgResult::No);
            window->OpenDatabasePath(database);
            ASSERT_FALSE(WER::Terminating()) << WER::Signature().toStdString();
            ASSERT_GE(messages.Count(), 2);
            const QString asked = TestSupport::Unwrapped(messages.Messages()[1].text);
            EXPECT_TRUE(asked.startsWith(QStringLiteral(
                "This database cannot opened for exclusive access at this time. You need to ask other users to close "
                "this database. try again?")))
                << asked.toStdString();
            EXPECT_TRUE(asked.contains(QStringLiteral("ann on far-away (process 77)"))) << asked.toStdString();
        } else {
            QProcess program;
            StartUpdateSchema(program, database);
            ASSERT_TRUE(program.waitForFinished(TestSupport::TimeLimitMs(120000)));
            EXPECT_EQ(program.exitCode(), 1);
        }
        EXPECT_EQ(Md5(database), before);
        EXPECT_EQ(Beside(database), besideBefore);
    }
}

}  // namespace UpgradedSchemaTests

namespace UpgradedSchemaTests {

// The soups of the version-1 file and a food with stored values, in a file
// whose Nutrients rows enable energy and fat and show them in the summary:
// Soup 12 is 250 g of the carrots, Soup 13 150 g of the carrots and 50 g of
// the empty Soup 11.
QString VersionOneFileWithFigures(const QString& subfolder)
{
    return TestSupport::NewOldFoodDatabase(1, subfolder, [](MyDatabase& db) {
        db.Execute(QStringLiteral("INSERT INTO Folders (ID, Name) VALUES (17, 'Soups')"));
        for (int id = 10; id < 14; ++id)
            db.Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID) VALUES (?, ?, 17, 2)"),
                       QVariantList{id, QStringLiteral("Soup %1").arg(id)});
        db.Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID, DocType) "
                                  "VALUES (20, 'Carrots', -1, 1, 1)"));
        for (const auto& [nutrient, value] : {std::pair{1, 137.5}, std::pair{4, 0.24}})
            db.Execute(QStringLiteral("INSERT INTO DocNutrients (Id, Nutrient, Value) VALUES (20, ?, ?)"),
                       QVariantList{nutrient, value});
        for (const int nutrient : {1, 4})
            db.Execute(QStringLiteral("INSERT INTO Nutrients (id, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView) "
                                      "VALUES (?, True, True, True)"),
                       QVariantList{nutrient});
        db.Execute(QStringLiteral("INSERT INTO DocFoods (Id, SeqNo, Weight, FoodName, Qty, FoodID) "
                                  "VALUES (10, 1, 100, 'Soup 11', '100 g', 11)"));
        db.Execute(QStringLiteral("INSERT INTO DocFoods (Id, SeqNo, Weight, FoodName, Qty, FoodID) "
                                  "VALUES (12, 1, 250, 'Carrots', '250 g', 20)"));
        db.Execute(QStringLiteral("INSERT INTO DocFoods (Id, SeqNo, Weight, FoodName, Qty, FoodID) "
                                  "VALUES (13, 1, 150, 'Carrots', '150 g', 20)"));
        db.Execute(QStringLiteral("INSERT INTO DocFoods (Id, SeqNo, Weight, FoodName, Qty, FoodID) "
                                  "VALUES (13, 2, 50, 'Soup 11', '50 g', 11)"));
    }, QStringLiteral("Soups.kvb"));
}

class UpgradedSoupsComparedTest : public UpgradedSchemaTest {
protected:
    // The file upgraded by the window (Yes to its question), Soup 10 opened,
    // View > Compare Documents..., then each other soup ticked with a click
    // on its row and Space; the lines above the table.
    QStringList CompareTheSoups(const QString& database, const QStringList& others)
    {
        messages.SetDefaultAnswer(GlobalX::MsgResult::Yes);
        window->OpenDatabasePath(database);
        EXPECT_EQ(window->DB()->databasepath(), database);
        EXPECT_FALSE(window->DB()->iserror());
        EXPECT_EQ(TestSupport::SqliteCli(database, QStringLiteral("SELECT DBVersion FROM Properties")),
                  QStringLiteral("19"));
        bool success = false;
        window->OpenDocument(10, success);
        EXPECT_TRUE(success);
        window->Command(QStringLiteral("ViewCompareDocuments"))->trigger();
        frm = window->findChild<CompareDocumentsFrm*>();
        if (!frm) {
            ADD_FAILURE() << "no comparison window";
            return {};
        }
        EXPECT_TRUE(QTest::qWaitForWindowExposed(frm));
        auto* list = frm->findChild<QListWidget*>(QStringLiteral("Documents"));
        for (const QString& name : others) {
            const QList<QListWidgetItem*> found = list->findItems(name, Qt::MatchStartsWith);
            EXPECT_EQ(found.size(), 1) << name.toStdString();
            if (found.size() != 1)
                continue;
            list->scrollToItem(found.front());
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.front()).center());
            QTest::keyClick(list, Qt::Key_Space);
            EXPECT_EQ(found.front()->checkState(), Qt::Checked) << name.toStdString();
        }
        QCoreApplication::processEvents();
        EXPECT_FALSE(WER::Terminating()) << WER::Signature().toStdString();
        return frm->findChild<QLabel*>(QStringLiteral("Serves"))->text().split(QLatin1Char('\n'));
    }
    QTableWidget& Table() { return *frm->findChild<QTableWidget*>(QStringLiteral("Comparison")); }
    QPointer<CompareDocumentsFrm> frm;
};

// The file as the suite's other upgrades have it: no Nutrients row, so no
// nutrient is enabled or in the summary. Every column and the empty table
// say why; nothing reads "? g in all".
TEST_F(UpgradedSoupsComparedTest, TheSoupsOfAFileWithoutNutrientRowsSayWhyTheTableIsEmpty)
{
    const QString database = VersionOneFile(QStringLiteral("upgrade-compare-bare"));
    const QStringList lines = CompareTheSoups(database, {QStringLiteral("Soup 11"), QStringLiteral("Soup 12")});
    EXPECT_EQ(lines, (QStringList{
                         QStringLiteral("Soup 10: 100.0 g in all, a serve ? g"),
                         QStringLiteral("Soup 11: Its figures are not known: it has no ingredients or foods."),
                         QStringLiteral("Soup 12: Its figures are not known: it has no ingredients or foods."),
                         QStringLiteral("No nutrient of this database is shown in its summary view: the table has "
                                        "no rows."),
                     }));
    ASSERT_NE(frm, nullptr);
    EXPECT_EQ(Table().rowCount(), 0);
    TestSupport::SaveScreenshot(frm, QStringLiteral("UpgradedSoups-Compare-Bare"));
}

// The file with its Nutrients rows: each soup's energy and fat per 100 g by
// hand from the stored rows, and the empty soups' reasons. Soup 13 holds 50 g
// of a recipe with no figures: its figures are lower bounds, the carrots'
// share over all its grams.
TEST_F(UpgradedSoupsComparedTest, TheSoupsOfAFileWithNutrientRowsShowTheirFiguresByHand)
{
    const QString database = VersionOneFileWithFigures(QStringLiteral("upgrade-compare-figures"));
    const QStringList lines = CompareTheSoups(
        database, {QStringLiteral("Soup 11"), QStringLiteral("Soup 12"), QStringLiteral("Soup 13")});
    ASSERT_EQ(lines.size(), 4) << lines.join(u'|').toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("Soup 10: Its figures are not known: none of its foods holds a value of these "
                                       "nutrients."));
    EXPECT_EQ(lines[1], QStringLiteral("Soup 11: Its figures are not known: it has no ingredients or foods."));
    EXPECT_EQ(lines[2], QStringLiteral("Soup 12: 250.0 g in all, a serve ? g"));
    EXPECT_EQ(lines[3], QStringLiteral("Soup 13: 200.0 g in all, a serve ? g"));
    ASSERT_NE(frm, nullptr);
    QTableWidget& table = Table();
    ASSERT_EQ(table.rowCount(), 2);
    // Per 100 g by hand: the known rows' grams times the food's value per
    // 100 g, over all the soup's grams; Soup 13's is at least that.
    const auto byHand = [&](int soup, int nutrient) {
        return TestSupport::SqliteCli(
            database,
            QStringLiteral("SELECT printf('%.3f', (SELECT SUM(f.Weight * n.Value) FROM DocFoods AS f JOIN DocNutrients "
                           "AS n ON n.Id = f.FoodID AND n.Nutrient = %2 WHERE f.Id = %1) / (SELECT SUM(Weight) FROM "
                           "DocFoods WHERE Id = %1))")
                .arg(soup)
                .arg(nutrient));
    };
    for (const int row : {0, 1}) {
        const int nutrient = row == 0 ? 1 : 4;
        SCOPED_TRACE(nutrient);
        EXPECT_EQ(table.item(row, 6)->text(), byHand(12, nutrient));
        EXPECT_EQ(table.item(row, 8)->text(), QStringLiteral(">") + byHand(13, nutrient));
        for (const int column : {7, 9})
            EXPECT_EQ(table.item(row, column)->text(), QStringLiteral("?")) << "no serve size";
        for (const int column : {2, 3, 4, 5})
            EXPECT_EQ(table.item(row, column)->text(), QStringLiteral("?")) << column;
    }
    EXPECT_EQ(table.item(0, 6)->text(), QStringLiteral("137.500"));
    EXPECT_EQ(table.item(1, 6)->text(), QStringLiteral("0.240"));
    EXPECT_EQ(table.item(0, 8)->text(), QStringLiteral(">103.125"));
    EXPECT_EQ(table.item(1, 8)->text(), QStringLiteral(">0.180"));
    TestSupport::SaveScreenshot(frm, QStringLiteral("UpgradedSoups-Compare-Figures"));
}

}  // namespace UpgradedSchemaTests
