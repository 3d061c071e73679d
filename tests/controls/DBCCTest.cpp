// The database control: binding and sharing by path, the answers of an
// unbound control, the panes it reloads, and its catalogue. The control is
// found by name on its form like any control.

#include "DBCCFixture.h"

#include "core/ControlInfo.h"
#include "core/KvError.h"
#include "core/Publics.h"
#include "support/FoodDatabaseTemplates.h"
#include "nutrition/Nutrients.h"

#include <QLineEdit>

using namespace DBCCTestSupport;

namespace {

// Two different states without a catalogue: no database object at all, and an object whose file
// was never opened. A caller has to test the result for null in both.
TEST_F(DBCCTest, NoCatalogueWithoutAnOpenDatabase)
{
    DBCC control;
    EXPECT_EQ(control.Nutrients(), nullptr) << "bound to nothing";
    control.SetDBClass(std::make_shared<DBClass>());
    EXPECT_EQ(control.Nutrients(), nullptr) << "bound to a database object with no file open";
}

TEST_F(DBCCTest, TheOpenDatabasesCatalogue)
{
    auto database = std::make_shared<DBClass>();
    ASSERT_TRUE(database->OpenDB2(TestSupport::NewFoodDatabase(QStringLiteral("dbcc"), [](MyDatabase&) {})));
    DBCC control;
    control.SetDBClass(database);
    const auto catalogue = control.Nutrients();
    ASSERT_NE(catalogue, nullptr);
    // The control hands on the very object its database holds, not a catalogue of its own.
    EXPECT_EQ(catalogue, database->Nutrients());
    EXPECT_TRUE(catalogue->Exists(QStringLiteral("4")));

    // Closed through the database object, without the control being told. The control must ask the
    // database each time; a pointer kept from the earlier call would still be answered here.
    database->CloseDB();
    EXPECT_EQ(control.Nutrients(), nullptr) << "after the database was closed";
}

TEST_F(DBCCTest, IsFoundByNameOnItsForm)
{
    QWidget form;
    auto* frame = new QWidget(&form);
    // Placed inside a frame, two levels below the form, so a search of the form's direct children
    // alone would miss it. The form owns both objects and deletes them.
    auto* control = new DBCC(frame);
    control->setObjectName(QStringLiteral("DBCC1"));

    EXPECT_EQ(Publics::FindDBCCByName(&form, QStringLiteral("DBCC1")), control);
    // Names are compared without regard to case, so "dbcc1" finds the control named DBCC1.
    EXPECT_EQ(qobject_cast<DBCC*>(Publics::FindDBCCByName(&form, QStringLiteral("dbcc1"))), control);
    EXPECT_EQ(Publics::FindControlByName(&form, QStringLiteral("DBCC1")), control);
    EXPECT_EQ(Publics::FindControlByName(&form, QStringLiteral("DBCC1"), QStringLiteral("DBCC")), control);
    // The list holds the unnamed frame as well, a container coming before what it contains.
    EXPECT_EQ(ControlInfo::Controls(&form), (QList<QObject*>{frame, control}));
}

// Control names are not unique across types. A lookup that wants a database control must check the
// type too, or it would return the line edit.
TEST_F(DBCCTest, AWidgetOfTheSameNameIsNoDatabaseControl)
{
    QWidget form;
    auto* box = new QLineEdit(&form);
    box->setObjectName(QStringLiteral("DBCC1"));
    EXPECT_EQ(Publics::FindDBCCByName(&form, QStringLiteral("DBCC1")), nullptr);
    EXPECT_EQ(Publics::FindControlByName(&form, QStringLiteral("DBCC1"), QStringLiteral("DBCC")), nullptr);

    // With the database control beside it, the lookup by type passes the box
    // over; the lookup by name alone takes the first of that name.
    auto* control = new DBCC(&form);
    control->setObjectName(QStringLiteral("DBCC1"));
    EXPECT_EQ(Publics::FindDBCCByName(&form, QStringLiteral("DBCC1")), control);
    // The box was added to the form first, so it is the one found when no type is asked for.
    EXPECT_EQ(Publics::FindControlByName(&form, QStringLiteral("DBCC1")), box);
}

// ---- Binding --------------------------------------------------------------------------

TEST_F(DBCCTest, ASecondControlOnAHeldPathSharesItsDatabase)
{
    const QString path = NewDatabase();
    DBCC first;
    first.Setdatabasepath(path);
    ASSERT_FALSE(first.iserror());
    DBCC second;
    second.Setdatabasepath(path);
    // Both controls hold one database object, so closing it through either affects the other; the
    // tests on rebinding and unbinding below rest on this.
    EXPECT_EQ(second.DBClass(), first.DBClass()) << "nothing opened a second time";
    EXPECT_EQ(second.databasepath(), path);
    EXPECT_FALSE(second.iserror());
}

// The upper-case path names the same file, so the database stays open, but the control takes over
// the new spelling and its panes are reloaded as for any bind. The pane asks for "db" and the
// control is named "DB", which also match.
TEST_F(DBCCTest, RebindingToItsOwnPathInOtherCaseKeepsTheDatabaseAndReloads)
{
    QWidget form;
    auto* control = new DBCC(&form);
    control->setObjectName(QStringLiteral("DB"));
    new RecordingPane(&form, QStringLiteral("Folders"), QStringLiteral("db"), &updates);
    const QString path = NewDatabase();
    // Binding through Setpath opens the database just as Setdatabasepath does, and both getters
    // report the same text afterwards.
    control->Setpath(path);
    const auto database = control->DBClass();
    // The first bind sent messages and reloads of its own; they are cleared so that only the
    // second bind is counted.
    statusMessages.clear();
    updates.clear();

    control->Setdatabasepath(path.toUpper());
    EXPECT_EQ(control->DBClass(), database) << "not opened again";
    EXPECT_TRUE(IsOpen(*control)) << "not terminated";
    EXPECT_EQ(control->databasepath(), path.toUpper());
    EXPECT_EQ(control->path(), path.toUpper());
    EXPECT_EQ(updates, QStringList{QStringLiteral("Folders:DB")});
    EXPECT_EQ(statusMessages, BindMessages());
}

// With nothing to close and nothing to open, the call does not count as a bind: not even the two
// status messages are sent.
TEST_F(DBCCTest, AnEmptyPathOnAnUnboundControlChangesNothing)
{
    DBCC control;
    control.Setdatabasepath(QString());
    EXPECT_TRUE(control.iserror());
    EXPECT_EQ(control.databasepath(), QString());
    EXPECT_EQ(control.DBClass(), nullptr);
    EXPECT_TRUE(statusMessages.isEmpty());
}

// Holding a database object does not keep its file open. When one control moves to another path,
// the old database is terminated for everybody, and the other control is left with an object whose
// DB() is null.
TEST_F(DBCCTest, RebindingTerminatesTheOldDatabaseEvenWhileAnotherControlHoldsIt)
{
    const QString pathA = NewDatabase();
    const QString pathB = NewDatabase();
    DBCC control;
    DBCC other;
    control.Setdatabasepath(pathA);
    other.Setdatabasepath(pathA);
    const auto databaseA = control.DBClass();

    control.Setdatabasepath(pathB);
    EXPECT_EQ(control.databasepath(), pathB);
    EXPECT_NE(control.DBClass(), databaseA);
    EXPECT_TRUE(IsOpen(control));
    EXPECT_EQ(other.DBClass(), databaseA) << "the other control keeps its object";
    EXPECT_EQ(databaseA->DB(), nullptr) << "but its database was terminated";
}

TEST_F(DBCCTest, UnbindingClosesTheDatabaseEvenWhenShared)
{
    const QString path = NewDatabase();
    DBCC control;
    DBCC other;
    control.Setdatabasepath(path);
    other.Setdatabasepath(path);
    statusMessages.clear();

    // An empty path on a bound control unbinds it: the object is released, the file closed, and
    // the messages are sent as for a bind.
    control.Setdatabasepath(QString());
    EXPECT_TRUE(control.iserror());
    EXPECT_EQ(control.DBClass(), nullptr);
    EXPECT_EQ(control.databasepath(), QString());
    EXPECT_EQ(other.DBClass()->DB(), nullptr) << "closed for the control sharing it";
    EXPECT_EQ(statusMessages, BindMessages());
}

// The new file is tried before the old one is given up, so a path that cannot be opened leaves the
// control working on its old database. The panes are reloaded even so.
TEST_F(DBCCTest, AFailedBindKeepsThePathAndDatabaseAndStillReloads)
{
    QWidget form;
    auto* control = new DBCC(&form);
    // No name is set on the control here, yet the pane finds it as "DBCC" and logs "List:DBCC";
    // the control carries that object name from the start.
    new RecordingPane(&form, QStringLiteral("List"), QStringLiteral("DBCC"), &updates);
    const QString path = NewDatabase();
    control->Setdatabasepath(path);
    const auto database = control->DBClass();
    statusMessages.clear();
    updates.clear();

    control->Setdatabasepath(TestSupport::TempFolder() + QStringLiteral("/dbcc/no such file.kvb"));
    EXPECT_EQ(control->databasepath(), path);
    EXPECT_EQ(control->DBClass(), database);
    EXPECT_TRUE(IsOpen(*control));
    EXPECT_EQ(statusMessages, BindMessages());
    EXPECT_EQ(updates, QStringList{QStringLiteral("List:DBCC")});
}

// Unlike an empty path, a path that fails to open does send both messages, although the control
// ends up as unbound as it was.
TEST_F(DBCCTest, AFailedBindOfAnUnboundControlLeavesItInError)
{
    DBCC control;
    control.Setdatabasepath(TestSupport::TempFolder() + QStringLiteral("/dbcc/no such file.kvb"));
    EXPECT_TRUE(control.iserror());
    EXPECT_EQ(control.databasepath(), QString());
    EXPECT_EQ(statusMessages, BindMessages());
}

// A pane's error during a reload is not passed to whoever set the path. It ends the process with a
// report, which the test runtime turns into the exception ProcessEnded.
TEST_F(DBCCTest, AnErrorOfABoundPaneDuringTheBindIsAFatalReport)
{
    class FailingPane : public QWidget, public BoundPane
    {
    public:
        using QWidget::QWidget;
        QString DataSource() const override { return QStringLiteral("DBCC"); }
        void Update(QObject*, bool, bool) override { Err::Raise(ErrNo::InvalidCall, QStringLiteral("Pane"), QStringLiteral("refused")); }
        bool Dirty() override { return false; }
    };
    QWidget form;
    auto* control = new DBCC(&form);
    new FailingPane(&form);
    EXPECT_THROW(control->Setdatabasepath(NewDatabase()), TestSupport::ProcessEnded);
    EXPECT_TRUE(WER::Signature().contains(QStringLiteral("b3BDBCC"))) << WER::Signature().toStdString();
}

// ---- Bound panes --------------------------------------------------------------------

TEST_F(DBCCTest, BoundPanesReloadInTheOrderTheWindowKeepsThem)
{
    // Of the seven widgets besides the control, three are panes bound to it. The walk follows the
    // order of the children and goes down into the frame, giving Tree, then List inside the frame,
    // then WhereUsed. Tree is found although it was made before the control.
    QWidget form;
    auto* first = new RecordingPane(&form, QStringLiteral("Tree"), QStringLiteral("db"), &updates);
    auto* frame = new QWidget(&form);
    auto* control = new DBCC(frame);
    control->setObjectName(QStringLiteral("DB"));
    new RecordingPane(frame, QStringLiteral("List"), QStringLiteral("DB"), &updates);
    // "DB2" begins with the control's name but is a different one; the whole name has to match.
    new RecordingPane(&form, QStringLiteral("Other"), QStringLiteral("DB2"), &updates);
    // An empty data source binds a pane to nothing, so it is passed over.
    new RecordingPane(&form, QStringLiteral("Unbound"), QString(), &updates);
    new RecordingPane(&form, QStringLiteral("WhereUsed"), QStringLiteral("Db"), &updates);
    new QLineEdit(&form);

    control->Setdatabasepath(NewDatabase());
    EXPECT_EQ(updates, (QStringList{QStringLiteral("Tree:DB"), QStringLiteral("List:DB"),
                                    QStringLiteral("WhereUsed:DB")}));
    EXPECT_EQ(BoundPanes::Of(control).size(), 3);
    EXPECT_EQ(BoundPanes::Of(control).first(), first);
    EXPECT_TRUE(BoundPanes::IsBoundTo(first, control));
    EXPECT_FALSE(BoundPanes::IsBoundTo(control, control)) << "not a pane";

    updates.clear();
    // Reloads the same three panes without a bind, so the path and the database need not change
    // for it.
    control->RefreshBoundControls();
    EXPECT_EQ(updates.size(), 3);
}

// The control has no parent, so there is no container to search. The list is empty and the
// container null, and neither call fails.
TEST_F(DBCCTest, AControlOutsideAWindowHasNoPanes)
{
    DBCC control;
    EXPECT_TRUE(BoundPanes::Of(&control).isEmpty());
    EXPECT_EQ(BoundPanes::Container(&control), nullptr);
}

// ---- Refresh --------------------------------------------------------------------------

TEST_F(DBCCTest, RefreshReloadsThePanesOfTheControlsOnItsPathOrOfEveryControl)
{
    const QString pathA = NewDatabase();
    const QString pathB = NewDatabase();
    QWidget formA, formA2, formB, formGone;
    auto* a = new DBCC(&formA);
    auto* a2 = new DBCC(&formA2);
    auto* b = new DBCC(&formB);
    auto* gone = new DBCC(&formGone);
    new RecordingPane(&formA, QStringLiteral("A"), QStringLiteral("DBCC"), &updates);
    new RecordingPane(&formA2, QStringLiteral("A2"), QStringLiteral("DBCC"), &updates);
    new RecordingPane(&formB, QStringLiteral("B"), QStringLiteral("DBCC"), &updates);
    a->Setdatabasepath(pathA);
    // Bound with the path in upper case, yet it counts as being on the same path as the first
    // control when that one refreshes.
    a2->Setdatabasepath(pathA.toUpper());
    b->Setdatabasepath(pathB);
    gone->Setdatabasepath(pathA);
    // Deleted while others are still bound to its path. The refreshes that follow go through the
    // living controls, so a destroyed one must have dropped out. Deleting it also takes it off its
    // form, which will not delete it again.
    delete gone;
    updates.clear();

    // With false only the controls on this control's path reload, here A and A2. With true the
    // control on the other path joins in, so B follows.
    a->Refresh(false);
    EXPECT_EQ(updates, (QStringList{QStringLiteral("A:DBCC"), QStringLiteral("A2:DBCC")}));
    updates.clear();
    a->Refresh(true);
    EXPECT_EQ(updates, (QStringList{QStringLiteral("A:DBCC"), QStringLiteral("A2:DBCC"), QStringLiteral("B:DBCC")}));
    EXPECT_TRUE(IsOpen(*a));

    updates.clear();
    DBCC unbound;
    // Asked for every control, and three bound ones exist, yet nothing reloads: the control that
    // is asked must itself be bound.
    unbound.Refresh(true);
    EXPECT_TRUE(updates.isEmpty()) << "an unbound control refreshes nothing";
}

// ---- Answers without a database ---------------------------------------------------------

TEST_F(DBCCTest, UnboundAnswers)
{
    // These members can be called at any time. Without a database they give a fixed answer, such
    // as "?" for a name, -1 for an id, false for a flag and null for an object, and raise nothing.
    DBCC control;
    EXPECT_TRUE(control.iserror());
    EXPECT_EQ(control.PublishID(), QVariant(QString())) << "the empty text, not -1";
    EXPECT_EQ(control.PublishID().typeId(), QMetaType::QString);
    EXPECT_EQ(control.DocName(1), QStringLiteral("?"));
    EXPECT_EQ(control.FolderName(1), QStringLiteral("?"));
    EXPECT_EQ(control.templatesfolderid(), -1);
    EXPECT_EQ(control.DeletedItemsFolderID(), -1);
    EXPECT_EQ(control.StartUpTemplateID(), -1);
    EXPECT_FALSE(control.IsAllowSelectionFromDataSources());
    EXPECT_FALSE(control.IsAllowSelectionFromDatabase());
    EXPECT_FALSE(control.IsReadOnly());
    EXPECT_EQ(control.GetTemplates(-1).Count(), 0);
    EXPECT_EQ(control.DB(), nullptr);
    EXPECT_EQ(control.ReferenceSource(), nullptr);
    // Without a database the statement is dropped silently. The caller gets no sign that nothing
    // was run.
    control.Execute(QStringLiteral("DELETE FROM Documents"));
    bool refreshed = false;
    control.RefreshFoodNamesList(true, refreshed);
    EXPECT_FALSE(refreshed);
    // Static, so it needs no control and judges by the text alone: "12:345" has two parts joined
    // by a colon, "345" has one.
    EXPECT_TRUE(DBCC::IsDataSourceFoodId(QStringLiteral("12:345")));
    EXPECT_FALSE(DBCC::IsDataSourceFoodId(QStringLiteral("345")));
}

// A second group of members treats a missing database as a fatal condition. The caller cannot
// catch an error and go on, so it must check iserror before calling them.
TEST_F(DBCCTest, AssertingMembersAreFatalWithoutADatabase)
{
    const std::pair<const char*, std::function<void(DBCC&)>> cases[] = {
        {"docid", [](DBCC& c) { c.docid(QStringLiteral("Pie"), 10); }},
        {"DocExists", [](DBCC& c) { c.DocExists(1); }},
        {"FolderExists2", [](DBCC& c) { c.FolderExists2(1); }},
    };
    for (const auto& [name, call] : cases) {
        // Each member starts from a reset runtime and a new control, since the one before ended in
        // a fatal report.
        TestSupport::ResetRuntime();
        DBCC control;
        EXPECT_THROW(call(control), TestSupport::ProcessEnded) << name;
        EXPECT_TRUE(WER::Signature().endsWith(QStringLiteral("A-DBCC56565"))) << name << " "
                                                                              << WER::Signature().toStdString();
    }
}

// The third group raises the ordinary error for an object that is not set, which a caller can
// handle. Moving a member from one group to another changes what its callers must be ready for.
TEST_F(DBCCTest, UnguardedMembersRaiseObjectNotSetWithoutADatabase)
{
    DBCC control;
    bool flag = false;
    QString name;
    int32_t id = 0;
    // The calls refer to the variables above by reference and run only in the loop at the end,
    // while those are still alive.
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"FolderIdFromName", [&] { control.FolderIdFromName(QStringLiteral("Foods")); }},
        {"FolderAddNew", [&] { control.FolderAddNew(name, id, QStringLiteral("New")); }},
        {"DeleteDocument", [&] { control.DeleteDocument(1, flag, false); }},
        {"RenameFolder", [&] { control.RenameFolder(1, name); }},
        {"BeginTrans", [&] { control.BeginTrans(); }},
        {"OpenRecordset", [&] { control.OpenRecordset(QStringLiteral("Documents"), 0); }},
        {"IsPublishedDatabase", [&] { control.IsPublishedDatabase(); }},
        {"GetMeasures", [&] {
             QStringList names;
             QVector<float> grams;
             control.GetMeasures(QStringLiteral("1"), names, grams, true, true, false);
         }},
        {"DataSourceName", [&] { control.DataSourceName(1); }},
        {"FoodName", [&] { control.FoodName(1, 2); }},
        {"CreateDocsForUnlinkedFoods", [&] { control.CreateDocsForUnlinkedFoods(QVariant(), name, nullptr); }},
    };
    for (const auto& [member, call] : cases)
        EXPECT_EQ(TestSupport::ErrorOf(call), ErrNo::ObjectNotSet) << member;
}

// ---- Answers with a database -------------------------------------------------------------

TEST_F(DBCCTest, BoundMembersAnswerForTheDatabase)
{
    DBCC control;
    // Only folder 10 and document 700 are added here. The other folder and template ids checked
    // below come with the new database file.
    control.Setdatabasepath(NewDatabase([](MyDatabase& db) {
        db.Execute(QStringLiteral("INSERT INTO Folders VALUES (10, 'Foods')"));
        db.Execute(QStringLiteral("INSERT INTO Documents (Id, Name) VALUES (700, 'Pie')"));
    }));
    ASSERT_FALSE(control.iserror());
    EXPECT_EQ(control.templatesfolderid(), 3);
    EXPECT_EQ(control.DeletedItemsFolderID(), 2);
    EXPECT_EQ(control.StartUpTemplateID(), 2);
    // Bound, the answer is the number -1; unbound it was an empty text. A caller that expects a
    // number has to allow for both.
    EXPECT_EQ(control.PublishID(), QVariant(-1));
    EXPECT_TRUE(control.IsAllowSelectionFromDataSources());
    EXPECT_EQ(control.FolderName(3), QStringLiteral("Templates"));
    EXPECT_EQ(control.DocName(700), QStringLiteral("Pie"));
    EXPECT_EQ(control.FolderIdFromName(QStringLiteral("Foods")), 10);
    EXPECT_TRUE(control.FolderExists2(10));
    EXPECT_TRUE(control.DocExists(700));
    EXPECT_EQ(control.docid(QStringLiteral("Pie")), 700);
    EXPECT_EQ(control.DB(), control.DBClass()->DB());

    QString name;
    int32_t id = 0;
    // Name and id are filled in by the call, and the id is the one under which the new folder is
    // then found.
    control.FolderAddNew(name, id, QStringLiteral("Soups"));
    EXPECT_EQ(name, QStringLiteral("Soups"));
    EXPECT_EQ(control.FolderIdFromName(QStringLiteral("Soups")), id);
    // The spaces around the name are cut off before it is stored, so "  Broths " becomes "Broths".
    // The third argument has no effect on the result.
    name = QStringLiteral("  Broths ");
    control.RenameFolder(id, name, QStringLiteral("ignored"));
    EXPECT_EQ(control.FolderName(id), QStringLiteral("Broths"));

    // The delete runs inside the transaction opened by the control, so the rollback brings
    // document 700 back.
    control.BeginTrans();
    control.Execute(QStringLiteral("DELETE FROM Documents WHERE Id=700"));
    control.Rollback();
    EXPECT_TRUE(control.DocExists(700)) << "rolled back";
    // No transaction is open any more, as the first rollback ended it.
    EXPECT_EQ(TestSupport::ErrorOf([&] { control.Rollback(); }), 3034) << "the rollback's own error reaches the caller";
}

TEST_F(DBCCTest, TheFoodNamesListOfAWholeDatabase)
{
    DBCC control;
    // Uses a copy of a full template, not the least tables that NewDatabase makes.
    control.Setdatabasepath(TestSupport::CopyFoodDatabaseTemplate(4, QStringLiteral("dbcc")));
    ASSERT_FALSE(control.iserror());
    bool refreshed = false;
    control.RefreshFoodNamesList(true, refreshed);
    EXPECT_TRUE(refreshed);
    // The variable is still true from the first call, so the false expected next must have been
    // written by this one.
    control.RefreshFoodNamesList(false, refreshed);
    EXPECT_FALSE(refreshed) << "the database has not changed";
}

// A new control starts out enabled, and DisableUI works on one that is bound to nothing.
TEST_F(DBCCTest, DisableUIDisablesTheControl)
{
    DBCC control;
    EXPECT_TRUE(control.Enabled());
    control.DisableUI();
    EXPECT_FALSE(control.Enabled());
}

}  // namespace
