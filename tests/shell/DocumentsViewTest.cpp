// The document list on a copy of the food database template: its listing,
// filter and display types, the timed load, the refreshes that notices and
// folder choices schedule, the Delete and Rename commands, the drag out of
// the list and the stress test's operations.

#include "shell/DocumentsView.h"

#include "ShellTestIds.h"
#include "controls/DBCC.h"
#include "controls/DocWhereUsedCtl.h"
#include "controls/OLEDragDropObject.h"
#include "controls/WhereUsedFrm.h"
#include "core/AppEvents.h"
#include "core/Clock.h"
#include "core/GlobalX.h"
#include "core/Switches.h"
#include "core/WER.h"
#include "data/DBClass.h"
#include "data/Server.h"
#include "db/MyDatabase.h"
#include "db/MyFields.h"
#include "db/MyRecordset.h"
#include "nutrition/NutrientDefinitions.h"
#include "support/FakeClock.h"
#include "support/FoodDatabaseTemplates.h"
#include "support/OpenFoodDatabaseTest.h"
#include "support/ScriptedMessages.h"
#include "support/SqliteCli.h"
#include "support/TempSettings.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QTest>
#include <QTreeWidget>

#include <functional>
#include <vector>

namespace {

// Folders of the fixture besides the template's deleted items (2) and
// templates (3); the start-up template is document 2.
constexpr int32_t kHidden = 9;
// The listings show this document as "Recipe". Tests move it into Breads with plain SQL to have
// one document there whose deletion is refused.
constexpr int32_t kStartUpTemplate = 2;

// A list whose drags end at once with the effect a test chose; the data
// each drag carried is kept.
class DragRecordingView : public DocumentsView {
public:
    // What the next drag reports as its outcome. IgnoreAction stands for a drop that nothing took.
    Qt::DropAction effect = Qt::IgnoreAction;
    // One entry for each drag started, so its size also tells whether a drag began at all.
    std::vector<OLEDragDropObject> dragged;

protected:
    // Takes the place of a real drag, which would wait for the mouse to be released. The data
    // belongs to this method once it is called, so the payload is read out first and the object
    // deleted afterwards.
    Qt::DropAction RunDrag(QMimeData* data) override
    {
        OLEDragDropObject payload;
        payload.FromMimeData(data);
        dragged.push_back(payload);
        delete data;
        return effect;
    }
};

// The arguments of one UserAction signal, copied because the signal hands them over by reference.
// The tests meet action 1 for a rename, with the ID and the new name, 3 for a deletion for good
// and 4 for a move to the deleted items, both with empty texts. The defaulted comparison lets a
// whole vector of them be checked in one go.
struct ListAction {
    int16_t action;
    QString id;
    QString text;
    bool operator==(const ListAction&) const = default;
};

class DocumentsViewTest : public TestSupport::OpenFoodDatabaseTest
{
protected:
    void TearDown() override
    {
        // The list was bound to the fixture's control by address, so it is destroyed before the
        // base class clears up.
        view.reset();
        OpenFoodDatabaseTest::TearDown();
    }

    // Opens a template copy with the folders Breads, Soups and _Old and
    // whatever fill adds, binds a list to it and shows that folder, loaded.
    void Open(const std::function<void(MyDatabase&)>& fill, int32_t folder = ShellTestIds::kBreads)
    {
        const QString path = TestSupport::CopyFoodDatabaseTemplate(3, QStringLiteral("docsview"), [&](MyDatabase& d) {
            // The IDs have to agree with kBreads, kSoups and kHidden. Among the views of all
            // folders, documents in _Old come up only in the one with hidden folders, -2.
            d.Execute(QStringLiteral("INSERT INTO Folders (ID, Name) VALUES (7, 'Breads'), (8, 'Soups'), (9, '_Old')"));
            fill(d);
        });
        ASSERT_NO_FATAL_FAILURE(OpenCopy(path));
        view = std::make_unique<DragRecordingView>();
        view->resize(240, 320);
        // Connected before the list gets its data, so no action goes unrecorded. The list is also
        // the context object, which ends the connection along with it.
        QObject::connect(view.get(), &DocumentsView::UserAction, view.get(),
                         [this](int16_t& action, QString& id, QString& text) { actions.push_back({action, id, text}); });
        view->SetDataSource(&control);
        Show(folder);
    }

    // Shows the folder and runs the load to its end.
    void Show(int32_t folder)
    {
        // Setfolderid leaves the change to a timer; calling Timer_Timer by hand runs the refresh
        // now, and Load then drains the batches. Tests also call Show for the folder already
        // shown, to have the list take up a DocShowType they have just stored.
        view->Setfolderid(folder);
        view->Timer_Timer();
        Load();
    }
    void Load()
    {
        // Each tick adds one batch of rows. The cap of 1000 ticks keeps a load that never ends
        // from hanging the test; the loop then stops without a failure of its own, and the checks
        // on the rows find the gap.
        for (int ticks = 0; view->IsLoading() && ticks < 1000; ++ticks)
            view->LoadDocListTimer_Timer();
    }

    // An empty user ID is stored as NULL in SourceID, the column that the listing gives back as
    // UserID. The default template, 1, matters for the views of all folders, which leave out
    // documents based on no template.
    static void AddDocument(MyDatabase& d, int32_t id, const QString& name, int32_t folder,
                            const QString& userId = QString(), int32_t templateId = 1)
    {
        d.Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID, DocType, Icon, "
                                 "SourceID) VALUES (?, ?, ?, ?, 1, 1, ?)"),
                  {id, name, folder, templateId, userId.isEmpty() ? QVariant() : QVariant(userId)});
    }
    // Documents 1000 to 999 + count in Breads, named "Recipe 00000"...
    static void AddRecipes(MyDatabase& d, int count)
    {
        // One transaction for all the rows; otherwise SQLite would commit after each insert, which
        // is slow for thousands of them. The five-digit padding makes the order by name the order
        // by number, so that Recipe 00010 follows Recipe 00009.
        d.Execute(QStringLiteral("BEGIN"));
        for (int i = 0; i < count; ++i)
            AddDocument(d, 1000 + i, QStringLiteral("Recipe %1").arg(i, 5, 10, QLatin1Char('0')), ShellTestIds::kBreads);
        d.Execute(QStringLiteral("COMMIT"));
    }
    // Documents 101 to 100 + count in the folder, named "Doc 01"...
    static void AddNumbered(MyDatabase& d, int count, int32_t folder)
    {
        // Counts from 1 so that position, name and ID go together: item 3 is Doc 03 with ID 103.
        // The two-digit padding keeps that order up to 99 documents.
        for (int i = 1; i <= count; ++i)
            AddDocument(d, 100 + i, QStringLiteral("Doc %1").arg(i, 2, 10, QLatin1Char('0')), folder);
    }

    QStringList Texts() const
    {
        // Reading every text has an effect on a long listing: it makes the list sort the rows it
        // has not sorted yet. Checks on the unsorted state have to come before this call.
        QStringList texts;
        for (int i = 0; i < view->Count(); ++i)
            texts << view->ItemText(i);
        return texts;
    }
    // The texts of the listing query's rows of the folder, in its order, as
    // the list's display type and filter give them.
    QStringList QueriedTexts(int32_t folder) const
    {
        // Works out the expected texts from the query's rows, apart from the list's own loading.
        // It takes the display type and the filter from the view, so call it after the refresh
        // that puts them in force.
        const DocumentsView::Listing listing = view->ListingQuery(folder);
        const auto rs = db->DB()->OpenRecordset(listing.sql, DAOConst::dbOpenSnapshot, false, listing.values);
        QStringList texts;
        for (; !rs->IsEOF(); rs->MoveNext()) {
            const QString name = rs->Fields()[QStringLiteral("Name")].value().toString();
            const QString userId = rs->Fields()[QStringLiteral("UserID")].value().toString();
            const QString folderName = rs->Fields()[QStringLiteral("Folder")].value().toString();
            // A document without a user ID shows its bare name under every display type. With ID
            // X12, Bread reads "Bread -- X12" under kNameAndId and "X12 -- Bread" under the
            // remaining type.
            const QString text = view->DisplayType() == DocumentsView::kNameOnly || userId.isEmpty()
                                     ? name
                                     : view->DisplayType() == DocumentsView::kNameAndId ? name + " -- " + userId
                                                                                        : userId + " -- " + name;
            // The filter is tried on the text before the folder is added, so a folder's name never
            // makes a row match.
            if (view->Filter().isEmpty() || DocumentsView::FilterMatch(text, view->FilterWords()))
                texts << text + (folderName.isEmpty() ? QString() : " [" + folderName + "]");
        }
        return texts;
    }
    QStringList SelectedTexts() const
    {
        QStringList texts;
        for (int i = 0; i < view->Count(); ++i) {
            if (view->IsItemSelected(i))
                texts << view->ItemText(i);
        }
        return texts;
    }
    // Selects the items at those 1-based positions, the first one current.
    void Select(std::initializer_list<int> positions)
    {
        // The first call makes its item the current one and the sole selection; the calls with
        // false add to it. Select({4, 1, 3}) thus calls SelectItem(3), then 3, 0 and 2 with false.
        // The list of positions must not be empty, since its first element is read at once.
        view->SelectItem(*positions.begin() - 1);
        for (int position : positions)
            view->SelectItem(position - 1, false);
    }
    // Gives -1 for a document that no longer exists, which is how the tests recognise a deletion
    // for good.
    int32_t FolderOf(int32_t docId) { return control.DocFolderID(docId); }
    QString NameOf(int32_t docId) { return db->DocName(docId); }
    void PointerMove(int row, Qt::MouseButtons buttons)
    {
        // Sends the move straight to the viewport, without a press before it and without moving
        // the real pointer. The event's own button is NoButton, as for any mouse move; the buttons
        // argument says which ones are held down meanwhile. The row must have a place on screen
        // for its rectangle to mean anything.
        QListView* list = view->Docs();
        const QPoint at = row < 0 ? QPoint(5, list->viewport()->height() - 2) : view->ItemRect(row).center();
        QMouseEvent move(QEvent::MouseMove, at, list->viewport()->mapToGlobal(at), Qt::NoButton, buttons,
                         Qt::NoModifier);
        QApplication::sendEvent(list->viewport(), &move);
    }

    ScriptedMessages messages;
    std::unique_ptr<DragRecordingView> view;
    // Filled by the connection made in Open. It is not emptied between two calls of Open, so a
    // test that opens twice clears it itself.
    std::vector<ListAction> actions;
};

// ---- Listing -----------------------------------------------------------------------

TEST_F(DocumentsViewTest, FilterIsTrimmedAndSplitAtEachBlank)
{
    Open([](MyDatabase& d) {
        AddDocument(d, 20, QStringLiteral("Apple and Pie"), ShellTestIds::kBreads);
        AddDocument(d, 21, QStringLiteral("Apple tart"), ShellTestIds::kBreads);
    });
    view->SetFilter(QStringLiteral("  apple   pie "));
    EXPECT_EQ(view->Filter(), QStringLiteral("  apple   pie ")) << "stored as written until a refresh";
    EXPECT_TRUE(view->IsRefreshScheduled());
    view->Timer_Timer();
    Load();
    EXPECT_EQ(view->Filter(), QStringLiteral("apple   pie"));
    // The three blanks between the words are three splits, which gives two empty words. They do no
    // harm, because an empty word is found in any text that is not empty itself.
    EXPECT_EQ(view->FilterWords(), (QStringList{QStringLiteral("apple"), QString(), QString(), QStringLiteral("pie")}));
    // "and" may stand between the two words, since each is looked for on its own; Apple tart drops
    // out for want of pie.
    EXPECT_EQ(Texts(), QStringList{QStringLiteral("Apple and Pie")});
}

TEST_F(DocumentsViewTest, OnADeveloperMachineTheFilterEndsAtASlash)
{
    Open([](MyDatabase& d) { AddDocument(d, 20, QStringLiteral("Apple pie"), ShellTestIds::kBreads); });
    SwitchSet switches;
    switches.devEnv = true;
    SwitchFlags::Set(switches);
    // Cut at the slash and trimmed, this leaves "apple", which finds Apple pie. Taken whole,
    // "apple/tart" would find nothing and the count below would be 0.
    view->SetFilter(QStringLiteral(" apple/tart "));
    Show(ShellTestIds::kBreads);
    EXPECT_EQ(view->Filter(), QStringLiteral("apple"));
    EXPECT_EQ(view->Count(), 1);
}

TEST_F(DocumentsViewTest, IdeSwitchStartsNoRename)
{
    Open([](MyDatabase& d) { AddNumbered(d, 1, ShellTestIds::kBreads); });
    // Names alone, in an ordinary folder, are the conditions under which a rename does start
    // elsewhere in these tests. That leaves the ide switch as the reason for the refusal.
    control.SaveUserSetting(QStringLiteral("View"), QStringLiteral("DocShowType"), 0);
    Show(ShellTestIds::kBreads);
    view->show();
    SwitchSet switches;
    switches.ide = true;
    SwitchFlags::Set(switches);
    Select({1});
    view->RenameCmd_Click();
    EXPECT_FALSE(view->IsEditingLabel());
}

// The name becomes the last part of the test's name, so GoogleTest accepts only letters, digits
// and underscores in it.
struct MatchCase {
    const char* name;
    QString text;
    QStringList words;
    bool match;
};

class FilterMatchCases : public testing::TestWithParam<MatchCase> {};

TEST_P(FilterMatchCases, EveryWordOccursIgnoringCase)
{
    EXPECT_EQ(DocumentsView::FilterMatch(GetParam().text, GetParam().words), GetParam().match);
}

// The last two cases mark the edge: an empty word is found in "x" but not in an empty text.
INSTANTIATE_TEST_SUITE_P(
    Cases, FilterMatchCases,
    testing::Values(MatchCase{"AllWords", QStringLiteral("Apple and Pie"), {QStringLiteral("apple"), QStringLiteral("PIE")}, true},
                    MatchCase{"OneWordMissing", QStringLiteral("Apple tart"), {QStringLiteral("apple"), QStringLiteral("pie")}, false},
                    MatchCase{"InsideAWord", QStringLiteral("Pineapple"), {QStringLiteral("apple")}, true},
                    MatchCase{"EmptyWordInText", QStringLiteral("x"), {QString()}, true},
                    MatchCase{"EmptyWordInEmptyText", QString(), {QString()}, false}),
    [](const testing::TestParamInfo<MatchCase>& info) { return std::string(info.param.name); });

TEST_F(DocumentsViewTest, DisplayTypeOneShowsTheUserIdAndTheFolderOnlyInAllFolders)
{
    Open([](MyDatabase& d) {
        AddDocument(d, 20, QStringLiteral("Bread"), ShellTestIds::kBreads, QStringLiteral("X12"));
        AddDocument(d, 21, QStringLiteral("Bun"), ShellTestIds::kBreads);
    });
    view->ApplyShowType(DocumentsView::kNameAndId);
    struct Case {
        int32_t folder;
        QString filter;
        QStringList texts;
    };
    // The last two cases show what the filter looks at. "x12" finds Bread by its user ID, whereas
    // "breads" finds nothing, although both rows end in [Breads].
    const Case cases[] = {
        {ShellTestIds::kBreads, QString(), {QStringLiteral("Bread -- X12"), QStringLiteral("Bun")}},
        {-1, QString(), {QStringLiteral("Bread -- X12 [Breads]"), QStringLiteral("Bun [Breads]")}},
        {-1, QStringLiteral("x12"), {QStringLiteral("Bread -- X12 [Breads]")}},
        {-1, QStringLiteral("breads"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        SCOPED_TRACE(c.filter.toStdString());
        // Set before Show, so that the one refresh there takes up both the folder and the filter.
        view->SetFilter(c.filter);
        Show(c.folder);
        EXPECT_EQ(Texts(), c.texts);
    }
}

// A listing of more rows than a first paint shows: the list paints its first
// rows sorted before it sorts the others, and every row it gives is in the
// order of the listing query, equal names in the query's order too; the
// search's texts are made once it has painted.
TEST_F(DocumentsViewTest, AListingOfManyRowsGivesEveryRowInTheQuerysOrderAndMakesItsSearchAfterItsPaint)
{
    Open([](MyDatabase& d) {
        d.Execute(QStringLiteral("BEGIN"));
        for (int i = 0; i < 700; ++i) {
            // 379 leaves 29 when divided by 350, and 29 shares no factor with 350. Each key from 0
            // to 349 therefore comes up twice, at i and at i + 350, in scattered order: 0, 29, 58
            // and so on. In about two pairs of three the names differ in case, DISH against dish,
            // which makes the order within such a pair visible.
            const int key = (i * 379) % 350;
            const QString name = (i % 3 == 0 ? QStringLiteral("DISH %1") : QStringLiteral("dish %1")).arg(key, 3, 10, QLatin1Char('0'));
            AddDocument(d, 1000 + i, name, i % 2 ? ShellTestIds::kBreads : ShellTestIds::kSoups);
        }
        d.Execute(QStringLiteral("COMMIT"));
    });
    // Shown, because the order of work under test hangs on the first paint.
    view->show();
    Show(DocumentsView::kAllFolders);
    EXPECT_TRUE(view->IsBusy()) << "the search's texts wait for the paint";
    const DocumentsView::Listing listing = view->ListingQuery(DocumentsView::kAllFolders);
    const auto rs = db->DB()->OpenRecordset(listing.sql, DAOConst::dbOpenSnapshot, false, listing.values);
    // No document here has a user ID, so name and folder make up the whole text whatever the
    // display type is.
    QStringList queried;
    for (; !rs->IsEOF(); rs->MoveNext())
        queried << rs->Fields()[QStringLiteral("Name")].value().toString() + QStringLiteral(" [") +
                       rs->Fields()[QStringLiteral("Folder")].value().toString() + QLatin1Char(']');
    rs->CloseRS();
    ASSERT_EQ(queried.size(), 700);
    // The first row and the last, whose size the list gives every row, are
    // there before the rest is sorted.
    const QAbstractItemModel& model = *view->Docs()->model();
    EXPECT_EQ(model.index(0, 0).data().toString(), queried.first());
    EXPECT_EQ(model.index(699, 0).data().toString(), queried.last());
    // Asked before Texts on purpose. Reading rows 0 and 699 through the model leaves the others
    // unsorted, while Texts goes through every row and brings the sort about.
    EXPECT_FALSE(view->IsListingSorted());
    EXPECT_EQ(Texts(), queried);
    EXPECT_TRUE(view->IsListingSorted());
    // The search's texts are made from the event loop, so the test has to let it run before the
    // filter is tried.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !view->IsBusy(); }, 5000));
    view->SetFilter(QStringLiteral("07"));
    view->Timer_Timer();
    Load();
    // The folder names hold no digits, so filtering the finished texts for "07" comes to the same
    // as filtering the names. It finds dish 070 as well as dish 107.
    EXPECT_EQ(Texts(), queried.filter(QStringLiteral("07"))) << "every word of the search found in the row";
}

// The rows a filter shows out of the rows read once equal, row for row, the
// listing query's rows that pass FilterMatch, in the query's order.
TEST_F(DocumentsViewTest, KeystrokesFilterTheRowsReadOnceAsTheQueryWould)
{
    Open([](MyDatabase& d) {
        AddDocument(d, 20, QStringLiteral("Apple pie"), ShellTestIds::kBreads, QStringLiteral("AP1"));
        AddDocument(d, 21, QStringLiteral("apple tart"), ShellTestIds::kSoups);
        // The name itself holds the dashes that otherwise join a name and its ID, so the filter
        // "--" finds this row even when only names are shown.
        AddDocument(d, 22, QStringLiteral("Pineapple -- rings"), ShellTestIds::kBreads, QStringLiteral("R7"));
        AddDocument(d, 23, QStringLiteral("Old apple roll"), kHidden);
        // Its user ID is "apple", so that filter finds it under the two display types that show
        // IDs and passes it over under the one that shows names alone.
        AddDocument(d, 24, QStringLiteral("Ärger-Brot"), ShellTestIds::kSoups, QStringLiteral("apple"));
        AddDocument(d, 25, QStringLiteral("Apple pie"), ShellTestIds::kSoups);
        // A Kelvin sign: the same letter as k when case is ignored.
        AddDocument(d, 26, QString::fromUtf8("\u212Aale soup"), ShellTestIds::kBreads);
        AddDocument(d, 27, QStringLiteral("Kale chips"), ShellTestIds::kSoups);
    });
    // One after the other, as typed: each longer word may look only at the
    // rows the shorter one let through.
    const char* const filters[] = {"",   "a",  "ap", "APPLE",  "apple pie", "pie  apple", " -- ", "r7", "ä",
                                   "är", "ÄRGER", "k", "ka", "KALE soup", "breads", "zz", "\u212Aale"};
    // Three views by three display types by 17 filters, 153 comparisons in all. Every one goes
    // against a fresh run of the listing query, so a row wrongly dropped by a shorter filter shows
    // up at the next longer one.
    for (const int32_t folder : {ShellTestIds::kBreads, -1, -2}) {
        for (int type = 0; type <= 2; ++type) {
            control.SaveUserSetting(QStringLiteral("View"), QStringLiteral("DocShowType"), type);
            // Empties the filter before the folder is shown, so each round starts from all the
            // rows and not from what the last filter of the round before let through.
            view->SetFilter(QString());
            Show(folder);
            for (const char* filter : filters) {
                SCOPED_TRACE(testing::Message() << folder << " " << type << " '" << filter << "'");
                view->SetFilter(QString::fromUtf8(filter));
                view->Timer_Timer();
                Load();
                // QueriedTexts uses the view's filter and words, which are trimmed and split by
                // the refresh just run. Before that refresh they would still be those of the
                // previous filter.
                EXPECT_EQ(Texts(), QueriedTexts(folder));
            }
        }
    }
}

TEST_F(DocumentsViewTest, ADocumentOrFolderChangeMakesTheNextKeystrokeReadTheRowsAgain)
{
    Open([](MyDatabase& d) { AddDocument(d, 20, QStringLiteral("Apple pie"), ShellTestIds::kBreads); });
    control.SaveUserSetting(QStringLiteral("View"), QStringLiteral("DocShowType"), 0);
    Show(-1);
    // Stands for one keystroke: the filter changes, the timer fires and the load runs to its end.
    const auto type = [&](const char* text) {
        view->SetFilter(QString::fromLatin1(text));
        view->Timer_Timer();
        Load();
        return Texts();
    };
    ASSERT_EQ(type("apple"), QStringList{QStringLiteral("Apple pie [Breads]")});
    // Plain SQL that goes past the list, so no notice is sent. The next filter still works on the
    // rows read earlier, and the new document stays out until AdviseDocumentChanged names it.
    AddDocument(*db->DB(), 21, QStringLiteral("Apple tart"), ShellTestIds::kBreads);
    EXPECT_EQ(type("appl"), QStringList{QStringLiteral("Apple pie [Breads]")}) << "the rows read before";
    AppEvents::Instance().AdviseDocumentChanged(db->databasepath(), 21);
    EXPECT_EQ(type("apple"), (QStringList{QStringLiteral("Apple pie [Breads]"), QStringLiteral("Apple tart [Breads]")}));
    // The rows hold the folder's name as well, so a renamed folder makes them stale in the same
    // way and needs a notice of its own.
    db->DB()->Execute(QStringLiteral("UPDATE Folders SET Name = 'Loaves' WHERE ID = 7"));
    AppEvents::Instance().AdviseFolderChanged(db->databasepath(), 7);
    EXPECT_EQ(type("appl"), (QStringList{QStringLiteral("Apple pie [Loaves]"), QStringLiteral("Apple tart [Loaves]")}));
}

TEST_F(DocumentsViewTest, DisplayTypesOrderNameAndUserId)
{
    Open([](MyDatabase& d) { AddDocument(d, 20, QStringLiteral("Bread"), ShellTestIds::kBreads, QStringLiteral("X12")); });
    // The place in this list is the display type: 0 for the name, 1 for name and ID, 2 for ID and
    // name.
    const QStringList expected{QStringLiteral("Bread"), QStringLiteral("Bread -- X12"), QStringLiteral("X12 -- Bread")};
    for (int type = 0; type <= 2; ++type) {
        control.SaveUserSetting(QStringLiteral("View"), QStringLiteral("DocShowType"), type);
        Show(ShellTestIds::kBreads);
        EXPECT_EQ(Texts(), QStringList{expected.at(type)});
        EXPECT_TRUE(view->ShowType(type)->isChecked());
    }
}

TEST_F(DocumentsViewTest, StoredDisplayTypeOutOfRangeShowsTypeOneAndStoresIt)
{
    Open([](MyDatabase&) {});
    control.SaveUserSetting(QStringLiteral("View"), QStringLiteral("DocShowType"), QStringLiteral("7"));
    view->Refresh();
    EXPECT_EQ(view->DisplayType(), 1);
    EXPECT_EQ(control.GetUserSetting(QStringLiteral("View"), QStringLiteral("DocShowType"), QString()),
              QStringLiteral("1"));
}

TEST_F(DocumentsViewTest, AllFolderViewsListTemplatedDocumentsOfOrdinaryFolders)
{
    Open([](MyDatabase& d) {
        AddDocument(d, 20, QStringLiteral("Bread"), ShellTestIds::kBreads);
        AddDocument(d, 21, QStringLiteral("Leek soup"), ShellTestIds::kSoups);
        AddDocument(d, 22, QStringLiteral("Old roll"), kHidden);
        AddDocument(d, 23, QStringLiteral("Gone"), ShellTestIds::kDeletedItems);
        d.Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, DocType) VALUES (24, 'Loose', 7, 1)"));
    });
    control.SaveUserSetting(QStringLiteral("View"), QStringLiteral("DocShowType"), 0);
    struct Case {
        int32_t folder;
        QStringList texts;
    };
    // Loose is based on no template, so it appears in its own folder but in neither view of all
    // folders. Gone lies in the deleted items and stays out of both as well, and Old roll appears
    // only when the hidden folders are included.
    const Case cases[] = {
        {ShellTestIds::kBreads, {QStringLiteral("Bread"), QStringLiteral("Loose")}},
        {-1, {QStringLiteral("Bread [Breads]"), QStringLiteral("Leek soup [Soups]")}},
        {-2, {QStringLiteral("Bread [Breads]"), QStringLiteral("Leek soup [Soups]"), QStringLiteral("Old roll [_Old]")}},
        {ShellTestIds::kTemplates,
         {"24 hour recall", "Diet History", "Food", "Food Record", "Meal Plan", "Menu", "Recipe"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        Show(c.folder);
        EXPECT_EQ(Texts(), c.texts);
    }
    TestSupport::SaveScreenshot(view.get(), QStringLiteral("DocumentsView"));
}

// The all-folders lists read the documents and the folders apart: they hold
// what the listing query's join holds, row for row and in its order, for
// documents of no folder, of a folder without a name, based on no template
// or on a document the table lacks, without a name, and of equal names
// stored out of id order.
TEST_F(DocumentsViewTest, AllFolderViewsListWhatTheListingQueryJoins)
{
    Open([](MyDatabase& d) {
        // One folder whose name is NULL and one whose name is an empty text, because the views
        // treat the two differently: documents of folder 10 count as hidden, those of folder 11
        // are listed with no folder after their name.
        d.Execute(QStringLiteral("INSERT INTO Folders (ID, Name) VALUES (10, NULL), (11, '')"));
        // The four buns go in as 40, 31, 35 and 30. The lists give them in just this order, so
        // neither the ID nor the case of the first letter settles the order of equal names.
        AddDocument(d, 40, QStringLiteral("Bun"), ShellTestIds::kSoups);
        AddDocument(d, 31, QStringLiteral("bun"), ShellTestIds::kBreads, QStringLiteral("B1"));
        AddDocument(d, 35, QStringLiteral("Bun"), 11);
        AddDocument(d, 30, QStringLiteral("Bun"), ShellTestIds::kBreads);
        AddDocument(d, 32, QStringLiteral("Nameless folder"), 10);
        AddDocument(d, 33, QStringLiteral("No folder"), 77);
        AddDocument(d, 34, QStringLiteral("Template gone"), ShellTestIds::kBreads, QString(), 999);
        AddDocument(d, 36, QStringLiteral("Old bun"), kHidden);
        AddDocument(d, 37, QStringLiteral("Binned bun"), ShellTestIds::kDeletedItems);
        AddDocument(d, 39, QStringLiteral("On a recipe"), ShellTestIds::kSoups, QString(), 38);
        AddDocument(d, 38, QStringLiteral("A recipe"), ShellTestIds::kBreads);
        d.Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, DocType) VALUES (41, 'Loose', 7, 1)"));
        d.Execute(QStringLiteral("INSERT INTO Documents (ID, FolderID, BasedOnTemplateID, DocType) VALUES (42, 8, 1, 1)"));
    });
    control.SaveUserSetting(QStringLiteral("View"), QStringLiteral("DocShowType"), 0);
    struct Case {
        int32_t folder;
        QStringList texts;
    };
    // Document 42 has no name and so comes first, as a bare " [Soups]". Four documents appear in
    // neither list: 33 in a folder that does not exist, 34 whose template does not exist, 37 in
    // the deleted items and 41 without a template. Document 39 stays, since what it is based on,
    // 38, does exist, even though that is no template.
    const Case cases[] = {
        {DocumentsView::kAllFolders,
         {" [Soups]", "A recipe [Breads]", "Bun [Soups]", "bun [Breads]", "Bun", "Bun [Breads]",
          "On a recipe [Soups]"}},
        {DocumentsView::kAllFoldersWithHidden,
         {" [Soups]", "A recipe [Breads]", "Bun [Soups]", "bun [Breads]", "Bun", "Bun [Breads]",
          "Nameless folder", "Old bun [_Old]", "On a recipe [Soups]"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        Show(c.folder);
        EXPECT_EQ(Texts(), c.texts);
        // The fixed texts above pin down what is right; this second comparison holds the query to
        // the same rows, since the list does not read them through its join.
        EXPECT_EQ(Texts(), QueriedTexts(c.folder));
    }
}

TEST_F(DocumentsViewTest, FindSelectsTheFirstItemBeginningWithTheText)
{
    Open([](MyDatabase& d) {
        AddDocument(d, 20, QStringLiteral("apple"), ShellTestIds::kBreads);
        AddDocument(d, 21, QStringLiteral("Bread"), ShellTestIds::kBreads);
        AddDocument(d, 22, QStringLiteral("brown rice"), ShellTestIds::kBreads);
    });
    control.SaveUserSetting(QStringLiteral("View"), QStringLiteral("DocShowType"), 0);
    Show(ShellTestIds::kBreads);
    // Case is ignored, so "BR" passes over apple and stops at Bread, the first of two matches.
    // CurrentIndex counts from 1, hence 2 for the second row.
    view->Find(QStringLiteral("BR"));
    EXPECT_EQ(view->DocName(), QStringLiteral("Bread"));
    EXPECT_EQ(view->value(), QStringLiteral("21"));
    EXPECT_EQ(view->docid(), QVariant(21));
    EXPECT_EQ(view->CurrentIndex(), 2);

    // A search that finds nothing does not keep the earlier selection: name and value turn empty,
    // the ID null and the index -1.
    view->Find(QStringLiteral("zz"));
    EXPECT_EQ(view->DocName(), QString());
    EXPECT_EQ(view->value(), QString());
    EXPECT_TRUE(view->docid().isNull());
    EXPECT_EQ(view->CurrentIndex(), -1);
}

TEST_F(DocumentsViewTest, KeysAreDAndTheId)
{
    EXPECT_EQ(DocumentsView::KeyFromId(4017), QStringLiteral("D4017"));
    EXPECT_EQ(DocumentsView::IdFromKey(QStringLiteral("D4017")), 4017);
}

TEST_F(DocumentsViewTest, WithoutADatabaseTheListIsEmptyAndTypeOne)
{
    DocumentsView alone;
    alone.Refresh();
    EXPECT_EQ(alone.DisplayType(), 1);
    EXPECT_EQ(alone.Count(), 0);
    EXPECT_FALSE(alone.IsLoading());
}

TEST_F(DocumentsViewTest, BindsToTheDatabaseControlItsDataSourceNames)
{
    Open([](MyDatabase& d) { AddNumbered(d, 2, ShellTestIds::kBreads); });
    QWidget window;
    // The control that the list is to find: it bears the object name DB, already has its database
    // and sits in the same window as the list.
    auto* named = new DBCC(&window);
    named->setObjectName(QStringLiteral("DB"));
    named->SetDBClass(db);
    auto* hosted = new DocumentsView(&window);
    hosted->UserControl_ReadProperties({{QStringLiteral("DataSource"), QStringLiteral("DB")}});
    EXPECT_EQ(hosted->DataSource(), QStringLiteral("DB"));
    hosted->SetFolder(ShellTestIds::kBreads);
    // SetFolder starts the load at once, with no refresh timer in between, so the load's own ticks
    // are all that is left to run.
    while (hosted->IsLoading())
        hosted->LoadDocListTimer_Timer();
    EXPECT_EQ(hosted->Count(), 2);

    hosted->SetDataSourceName(QStringLiteral("Other"));
    EXPECT_EQ(hosted->Count(), 0) << "no control of that name";
    EXPECT_EQ(hosted->TakeChangedProperties(), QStringList{QStringLiteral("DataSource")});
    QVariantMap bag;
    hosted->UserControl_WriteProperties(bag);
    EXPECT_EQ(bag.value(QStringLiteral("DataSource")).toString(), QStringLiteral("Other"));
    // An empty name counts as the default. The bag still holds "Other" from the write before, so
    // the next write has to take the entry out, not just leave it alone.
    hosted->SetDataSourceName(QString());
    hosted->UserControl_WriteProperties(bag);
    EXPECT_FALSE(bag.contains(QStringLiteral("DataSource")));
}

TEST_F(DocumentsViewTest, ListFillsTheFrameAndTakesTheHostsFont)
{
    QWidget host;
    QFont font(QStringLiteral("Liberation Serif"), 13);
    host.setFont(font);
    auto* hosted = new DocumentsView(&host);
    host.show();
    hosted->setGeometry(0, 0, 200, 100);
    // The list keeps 2 pixels free on the left and 3 at the top, and is 4 smaller than the frame
    // both ways: 200 by 100 gives 196 by 96. The message label stands 4 in from each side, 192
    // wide.
    EXPECT_EQ(hosted->Docs()->geometry(), QRect(2, 3, 196, 96));
    EXPECT_EQ(hosted->NotifyMsg()->geometry().left(), 4);
    EXPECT_EQ(hosted->NotifyMsg()->width(), 192);
    // Taking 4 from 2 would give a size of -2 by -2; it is held at 0 by 0.
    hosted->setGeometry(0, 0, 2, 2);
    EXPECT_EQ(hosted->Docs()->geometry().size(), QSize(0, 0));
    EXPECT_EQ(hosted->font().family(), font.family());
    EXPECT_EQ(hosted->Docs()->font().pointSize(), 13);
}

TEST_F(DocumentsViewTest, RightButtonSelectsFirstAndShowsTheMenuOnTheNextRelease)
{
    Open([](MyDatabase& d) { AddNumbered(d, 2, ShellTestIds::kBreads); });
    view->show();
    // Starts from item 1, so that the first right click on item 2 has a selection to change. The
    // second click falls on the item that is then already current.
    Select({1});
    QListView* list = view->Docs();
    const QPoint second = view->ItemRect(1).center();
    QTest::mouseClick(list->viewport(), Qt::RightButton, {}, second);
    EXPECT_EQ(view->CurrentIndex(), 2);
    EXPECT_FALSE(view->ContextMenu()->isVisible());
    QTest::mouseClick(list->viewport(), Qt::RightButton, {}, second);
    EXPECT_TRUE(view->ContextMenu()->isVisible());
    // Closes the popup, which would otherwise go on taking the mouse and the keys.
    view->ContextMenu()->hide();
}

// ---- Refreshes -------------------------------------------------------------------------

TEST_F(DocumentsViewTest, FolderChoiceSchedulesOnlyAChange)
{
    Open([](MyDatabase&) {});
    view->Setfolderid(ShellTestIds::kBreads);
    // Carries out the refresh that the first choice scheduled. Without it the check below would
    // still see that one pending.
    view->Timer_Timer();
    view->Setfolderid(ShellTestIds::kBreads);
    EXPECT_FALSE(view->IsRefreshScheduled()) << "7 while showing 7";
    view->Setfolderid(-1);
    view->Timer_Timer();
    view->Setfolderid(-1);
    EXPECT_TRUE(view->IsRefreshScheduled()) << "-1 while showing -1";
}

TEST_F(DocumentsViewTest, FilterChangeRefreshesWithThePendingFolder)
{
    Open([](MyDatabase&) {});
    view->Setfolderid(ShellTestIds::kSoups);
    // Shows Breads directly while the choice of Soups is still waiting for the timer. The filter's
    // refresh then goes by the waiting choice, so the list ends up in Soups.
    view->SetFolder(ShellTestIds::kBreads);
    view->SetFilter(QStringLiteral("x"));
    view->Timer_Timer();
    EXPECT_EQ(view->CurrentFolder(), ShellTestIds::kSoups);
}

TEST_F(DocumentsViewTest, NoticesRefreshTheViewsThatShowTheDocument)
{
    Open([](MyDatabase& d) {
        AddDocument(d, 20, QStringLiteral("Bread"), ShellTestIds::kBreads);
        AddDocument(d, 21, QStringLiteral("Leek soup"), ShellTestIds::kSoups);
    });
    struct Case {
        const char* name;
        int32_t folder;
        bool ownChange;
        int32_t document;
        bool scheduled;
        bool otherDatabase = false;
    };
    // Document 21 lies in Soups. Document 999 exists nowhere, so no folder can be looked up to
    // rule it out, and the list refreshes. The last case has a matching ID but another database
    // path, which is enough to leave the list as it is.
    const Case cases[] = {
        {"another folder", ShellTestIds::kBreads, false, 21, false},
        {"its folder", ShellTestIds::kSoups, false, 21, true},
        {"all folders", -1, false, 21, true},
        {"all folders with hidden, which show it", -2, false, 21, true},
        {"own change", ShellTestIds::kSoups, true, 21, false},
        {"no longer exists", -1, false, 999, true},
        {"the same id in another database", -1, false, 21, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Show(c.folder);
        // Set after Show and just before the notice, so that it bears on this notice alone.
        view->SetOwnChange(c.ownChange);
        const QString database = c.otherDatabase ? db->databasepath() + QStringLiteral(" copy.kvb") : db->databasepath();
        AppEvents::Instance().AdviseDocumentChanged(database, c.document);
        EXPECT_EQ(view->IsRefreshScheduled(), c.scheduled);
        // Clears the mark and runs any refresh still pending; otherwise the next case would find
        // the list scheduled before its own notice arrives.
        view->SetOwnChange(false);
        view->Timer_Timer();
    }
}

// A document the list shows that leaves the folder shown (restored from
// Deleted Items, moved) or is renamed elsewhere (the keyword editor renames
// through the database) leaves or changes in the list at once; the rename
// dates the document.
TEST_F(DocumentsViewTest, ARenameOrAMoveShowsInTheListAtOnce)
{
    TestSupport::FakeClock clock;
    // A fixed date and time make the stamp that the rename writes predictable to the second.
    clock.today = QDate(2026, 12, 30);
    clock.timeOfDay = QTime(10, 15);
    Open([](MyDatabase& d) {
        AddDocument(d, 20, QStringLiteral("Bread"), ShellTestIds::kBreads);
        AddDocument(d, 22, QStringLiteral("Rye bread"), ShellTestIds::kBreads);
    });
    ASSERT_EQ(Texts(), (QStringList{"Bread", "Rye bread"}));

    // Goes through the database and not through the list, so the list learns of it from a notice
    // and does not take it for its own change.
    db->SetDocName(20, QStringLiteral("Bread,white"));
    EXPECT_TRUE(view->IsRefreshScheduled());
    view->Timer_Timer();
    Load();
    EXPECT_EQ(Texts(), (QStringList{"Bread,white", "Rye bread"}));
    EXPECT_EQ(TestSupport::SqliteCli(db->databasepath(), QStringLiteral("SELECT DateLastModified FROM Documents WHERE ID=20")),
              QStringLiteral("2026-12-30 10:15:00"));

    // By the time the notice arrives the document already lies in Soups. The folder it is in now
    // does not tell the list enough; it also has to notice that it still shows the document.
    db->MoveDocument(22, ShellTestIds::kSoups);
    EXPECT_TRUE(view->IsRefreshScheduled()) << "the folder shown lists the document that left it";
    view->Timer_Timer();
    Load();
    EXPECT_EQ(Texts(), QStringList{"Bread,white"});
}

// Time moves on a little at every reading, as it does while rows go in.
class TickingClock : public Clock {
public:
    // Installs itself when constructed and puts the clock it found back when destroyed. Clocks of
    // this kind have to go in the reverse order of their making, which local variables do by
    // themselves.
    TickingClock() : m_previous(&Clock::Instance()) { Clock::SetInstance(this); }
    ~TickingClock() override { Clock::SetInstance(m_previous); }
    // Each reading adds a tenth of a millisecond, so time passes with the number of readings and
    // not with the speed of the machine. Sleep moves the time on without waiting.
    double Seconds() const override { return m_now += 0.0001; }
    void Sleep(int32_t milliseconds) override { m_now += milliseconds / 1000.0; }

private:
    // Mutable because Seconds is const and still has to move the time on.
    mutable double m_now = 1000.0;
    Clock* m_previous;
};

TEST_F(DocumentsViewTest, TwelveThousandDocumentsArriveOverSeveralTicks)
{
    // Opens on the empty Soups folder, so that the 12000 rows are not loaded before the ticking
    // clock is in place.
    Open([](MyDatabase& d) { AddRecipes(d, 12000); }, ShellTestIds::kSoups);
    TickingClock clock;
    view->SetFolder(ShellTestIds::kBreads);
    std::vector<int32_t> counts;
    while (view->IsLoading()) {
        view->LoadDocListTimer_Timer();
        counts.push_back(view->Count());
        // The list stays hidden while rows are still coming in and appears with the tick that ends
        // the load.
        EXPECT_EQ(view->Docs()->isHidden(), view->IsLoading());
    }
    // The load has to take more than two ticks, the first of them must not bring everything, and
    // the count may never fall from one tick to the next.
    EXPECT_GT(counts.size(), 2U);
    EXPECT_LT(counts.front(), 12000);
    EXPECT_TRUE(std::is_sorted(counts.begin(), counts.end()));
    EXPECT_EQ(view->Count(), 12000);
}

TEST_F(DocumentsViewTest, AFolderOfThousandsShowsItsFirstRowsAtOnceAndItsLastOnceScrolledTo)
{
    Open([](MyDatabase& d) { AddRecipes(d, 5000); }, ShellTestIds::kSoups);
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    Show(ShellTestIds::kBreads);
    ASSERT_EQ(view->Count(), 5000);
    QListView* list = view->Docs();
    EXPECT_TRUE(list->isVisible());
    EXPECT_TRUE(list->viewport()->rect().contains(view->ItemRect(0).center())) << "the first row shows at once";
    EXPECT_TRUE(QTest::qWaitFor([&] { return list->indexAt(view->ItemRect(0).center()).row() == 0; }, 1000));

    // The rows after the first batch are laid out in the moments after: the
    // last one, scrolled to, is where a click finds it.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            // Scrolls again at each try, because the last row has no final position until the rows
            // before it have been laid out.
            view->ScrollToItem(4999);
            return list->viewport()->rect().contains(view->ItemRect(4999).center());
        },
        5000));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, view->ItemRect(4999).center());
    // Row 4999 counted from 0 is item 5000 for CurrentIndex, which counts from 1.
    EXPECT_EQ(view->CurrentIndex(), 5000);
    EXPECT_EQ(view->DocName(), QStringLiteral("Recipe 04999"));
}

TEST_F(DocumentsViewTest, RefreshWithoutADatabaseStopsARunningLoad)
{
    Open([](MyDatabase& d) { AddNumbered(d, 5, ShellTestIds::kBreads); });
    // SetFolder starts the load and no tick is run, so the load is still under way when the
    // database goes.
    view->SetFolder(ShellTestIds::kBreads);
    ASSERT_TRUE(view->IsLoading());
    // An empty path leaves the control without a database. The refresh then has to drop the load
    // that was reading from it as well as empty the list.
    control.Setdatabasepath(QString());
    view->Refresh();
    EXPECT_FALSE(view->IsLoading());
    EXPECT_EQ(view->Count(), 0);
}

// ---- Delete -------------------------------------------------------------------------------

TEST_F(DocumentsViewTest, DeletingForGoodSelectsTheItemThatTookItsPlace)
{
    struct Case {
        int position;
        int selected;
        QString selectedText;
    };
    // Deleting item 3 of 5 moves Doc 04 up to position 3, and that is selected. Deleting item 5
    // leaves nothing to take its place, so the selection goes to the new last item, 4, which is
    // Doc 04 too.
    const Case cases[] = {{3, 3, QStringLiteral("Doc 04")}, {5, 4, QStringLiteral("Doc 04")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        Open([](MyDatabase& d) { AddNumbered(d, 5, ShellTestIds::kDeletedItems); }, ShellTestIds::kDeletedItems);
        Select({c.position});
        messages.Answer(GlobalX::MsgResult::Yes);
        view->DocDelete();
        EXPECT_EQ(view->Count(), 4);
        EXPECT_EQ(view->CurrentIndex(), c.selected);
        EXPECT_EQ(view->DocName(), c.selectedText);
        EXPECT_EQ(FolderOf(100 + c.position), -1);
        EXPECT_EQ(actions, (std::vector<ListAction>{{3, QString(), QString()}}));
        // The next round opens a new copy in the same fixture. The record of actions is emptied,
        // and the list is destroyed before the database it reads is closed.
        actions.clear();
        view.reset();
        db->CloseDB();
    }
}

TEST_F(DocumentsViewTest, DeleteQuestionsNameTheItemOrTheCount)
{
    Open([](MyDatabase& d) { AddNumbered(d, 3, ShellTestIds::kDeletedItems); }, ShellTestIds::kDeletedItems);
    Select({2});
    messages.Answer(GlobalX::MsgResult::Cancel);
    view->DocDelete();
    EXPECT_EQ(messages.Last().text, QStringLiteral("Are you sure you want to permanently delete \r\nDoc 02?\r\n\r\n"
                                                   "Note: You cannot undo this action."));
    Select({1, 2});
    messages.Answer(GlobalX::MsgResult::No);
    view->DocDelete();
    EXPECT_EQ(messages.Last().text, QStringLiteral("Are you sure you want to permanently delete all 2 items?\r\n\r\n"
                                                   "Note: You cannot undo this action."));
    EXPECT_EQ(messages.Last().title, GlobalX::GetAppTitle());
    EXPECT_EQ(view->Count(), 3) << "Cancel and No change nothing";
    EXPECT_EQ(FolderOf(101), ShellTestIds::kDeletedItems);
    EXPECT_TRUE(actions.empty());
    // The list is not on screen in this test, so there may be no widget with the focus at all; if
    // there is one, it has to be the list.
    EXPECT_TRUE(view->Docs()->hasFocus() || QApplication::focusWidget() == nullptr);
}

struct QuestionCase {
    const char* name;
    bool forGood;
    int32_t count;
    QString question;
};

class DeleteQuestions : public testing::TestWithParam<QuestionCase> {};

TEST_P(DeleteQuestions, NameTheItemOrTheCount)
{
    const QuestionCase& c = GetParam();
    // The name Bread is passed every time. For two or more items the question ignores it and gives
    // the number.
    EXPECT_EQ(DocumentsView::DeleteQuestion(c.forGood, c.count, QStringLiteral("Bread")), c.question);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DeleteQuestions,
    testing::Values(
        QuestionCase{"MoveOne", false, 1, QStringLiteral("Are you sure you want to delete \r\nBread?")},
        QuestionCase{"MoveThree", false, 3, QStringLiteral("Are you sure you want to delete all 3 items?")},
        QuestionCase{"ForGoodOne", true, 1,
                     QStringLiteral("Are you sure you want to permanently delete \r\nBread?\r\n\r\n"
                                    "Note: You cannot undo this action.")},
        QuestionCase{"ForGoodTwo", true, 2,
                     QStringLiteral("Are you sure you want to permanently delete all 2 items?\r\n\r\n"
                                    "Note: You cannot undo this action.")}),
    [](const testing::TestParamInfo<QuestionCase>& info) { return std::string(info.param.name); });

TEST_F(DocumentsViewTest, MovingAsksWithTheItemsText)
{
    Open([](MyDatabase& d) { AddNumbered(d, 3, ShellTestIds::kBreads); });
    control.SaveUserSetting(QStringLiteral("View"), QStringLiteral("DocShowType"), 0);
    Show(ShellTestIds::kBreads);
    Select({2});
    messages.Answer(GlobalX::MsgResult::No);
    view->DocDelete();
    // The question about moving carries the item's text in the main instruction, whereas the one
    // about deleting for good has it in the plain text.
    EXPECT_TRUE(messages.Last().mainInstruction.contains(QStringLiteral("Doc 02")));
    EXPECT_EQ(view->Count(), 3);
    EXPECT_TRUE(actions.empty());
}

TEST_F(DocumentsViewTest, DeletedItemsFolderKeepsWhatTheDatabaseRefuses)
{
    Open(
        [](MyDatabase& d) {
            AddNumbered(d, 3, ShellTestIds::kDeletedItems);
            // Published documents are what the database refuses to delete, so one of the three has
            // to stay behind.
            d.Execute(QStringLiteral("UPDATE Documents SET IsPublished=True WHERE ID=102"));
        },
        ShellTestIds::kDeletedItems);
    Select({1, 2, 3});
    // Yes is for the question itself; the default OK takes the message about the refused document.
    messages.Answer(GlobalX::MsgResult::Yes);
    messages.SetDefaultAnswer(GlobalX::MsgResult::OK);
    view->DocDelete();
    // The refusal does not stop the others: 101 and 103 go, while 102 stays in the list and stays
    // selected. The action is still reported, and just once for the whole command.
    EXPECT_EQ(Texts(), QStringList{QStringLiteral("Doc 02")});
    EXPECT_EQ(SelectedTexts(), QStringList{QStringLiteral("Doc 02")});
    EXPECT_EQ(FolderOf(101), -1);
    EXPECT_EQ(FolderOf(102), ShellTestIds::kDeletedItems);
    EXPECT_EQ(actions, (std::vector<ListAction>{{3, QString(), QString()}}));
}

TEST_F(DocumentsViewTest, MovingChecksEverySelectedDocumentAndKeepsTheStartUpTemplate)
{
    Open([](MyDatabase& d) {
        AddNumbered(d, 2, ShellTestIds::kBreads);
        // Puts the start-up template among the documents to be moved. By name it sorts after Doc
        // 01 and Doc 02, which makes it item 3.
        d.Execute(QStringLiteral("UPDATE Documents SET FolderID=7 WHERE ID=2"));
    });
    control.SaveUserSetting(QStringLiteral("View"), QStringLiteral("DocShowType"), 0);
    Show(ShellTestIds::kBreads);
    ASSERT_EQ(Texts(), (QStringList{QStringLiteral("Doc 01"), QStringLiteral("Doc 02"), QStringLiteral("Recipe")}));
    Select({1, 2, 3});
    messages.Answer(GlobalX::MsgResult::Yes);
    // The refusal of the start-up template shows once the move has ended:
    // the file then holds the other two in the deleted items.
    const QString file = db->DB()->name();
    QString foldersWhenRefused;
    // Runs while the message is on show. The sqlite3 program is a separate process, so it sees
    // only what has been committed. With a timeout of 0 it does not wait for a lock either, so a
    // move still in progress could not give the expected folders.
    messages.onShow = [&](const ScriptedMessages::Shown& shown) {
        if (shown.text.contains(QStringLiteral("cannot be deleted")))
            foldersWhenRefused = TestSupport::SqliteCli(
                file, QStringLiteral("SELECT group_concat(FolderID, ',') FROM (SELECT FolderID FROM Documents "
                                     "WHERE ID IN (101, 102) ORDER BY ID)"),
                {QStringLiteral("-cmd"), QStringLiteral(".timeout 0")});
    };
    view->DocDelete();
    // The handler refers to local variables of this test, so it is taken off before they go.
    messages.onShow = nullptr;
    EXPECT_EQ(foldersWhenRefused,
              QStringLiteral("%1,%1").arg(ShellTestIds::kDeletedItems));
    EXPECT_EQ(Texts(), QStringList{QStringLiteral("Recipe")});
    EXPECT_EQ(SelectedTexts(), QStringList{QStringLiteral("Recipe")});
    EXPECT_EQ(FolderOf(101), ShellTestIds::kDeletedItems);
    EXPECT_EQ(FolderOf(102), ShellTestIds::kDeletedItems);
    EXPECT_EQ(FolderOf(kStartUpTemplate), ShellTestIds::kBreads);
    EXPECT_TRUE(messages.Last().text.contains(QStringLiteral("default template")));
    // Reported as 4, a move to the deleted items, although one of the three documents was refused.
    EXPECT_EQ(actions, (std::vector<ListAction>{{4, QString(), QString()}}));
}

TEST_F(DocumentsViewTest, RefusedRememberedItemEndsTheCommandUnasked)
{
    Open([](MyDatabase& d) {
        AddNumbered(d, 2, ShellTestIds::kBreads);
        d.Execute(QStringLiteral("UPDATE Documents SET FolderID=7 WHERE ID=2"));
    });
    // Item 3 is the start-up template and, being named first, becomes the current item. The
    // refusal is met there before the question is asked, so the command ends with nothing moved,
    // not even item 1.
    Select({3, 1});
    messages.SetDefaultAnswer(GlobalX::MsgResult::OK);
    view->DocDelete();
    EXPECT_EQ(messages.Count(), 1) << "the refusal only";
    EXPECT_EQ(view->Count(), 3);
    EXPECT_EQ(FolderOf(101), ShellTestIds::kBreads);
}

TEST_F(DocumentsViewTest, DeleteKeyDeletesF2Renames)
{
    Open([](MyDatabase& d) { AddNumbered(d, 2, ShellTestIds::kBreads); });
    Select({1});
    messages.Answer(GlobalX::MsgResult::Yes);
    QTest::keyClick(view->Docs(), Qt::Key_Delete);
    // Breads is an ordinary folder, so Delete moves the document to the deleted items and does not
    // remove it for good.
    EXPECT_EQ(FolderOf(101), ShellTestIds::kDeletedItems);
    QTest::keyClick(view->Docs(), Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(FolderOf(102), ShellTestIds::kBreads) << "Shift+Delete is no Delete";
}

// ---- Rename ----------------------------------------------------------------------------------

TEST_F(DocumentsViewTest, BlankNameCancelsTheEdit)
{
    Open([](MyDatabase& d) { AddNumbered(d, 1, ShellTestIds::kBreads); });
    control.SaveUserSetting(QStringLiteral("View"), QStringLiteral("DocShowType"), 0);
    Show(ShellTestIds::kBreads);
    Select({1});
    bool cancel = false;
    // Calls the handler as the end of an edit would. The second argument is its answer: true tells
    // the list to drop the typed text, and neither the database nor the UserAction signal hears of
    // it.
    view->Docs_AfterLabelEdit(QStringLiteral("   "), cancel);
    EXPECT_TRUE(cancel);
    EXPECT_EQ(NameOf(101), QStringLiteral("Doc 01"));
    EXPECT_TRUE(actions.empty());
}

TEST_F(DocumentsViewTest, TypedNameIsStoredWithItsBlanks)
{
    Open([](MyDatabase& d) { AddNumbered(d, 1, ShellTestIds::kBreads); });
    control.SaveUserSetting(QStringLiteral("View"), QStringLiteral("DocShowType"), 0);
    Show(ShellTestIds::kBreads);
    view->show();
    Select({1});
    QTest::keyClick(view->Docs(), Qt::Key_F2);
    ASSERT_TRUE(view->IsEditingLabel());
    // The edit box is a child of the viewport that is there while an edit is open, hence the
    // search after F2 and the check for null.
    auto* editor = view->Docs()->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral(" Soup "));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();  // the edit ends after the key
    EXPECT_EQ(NameOf(101), QStringLiteral(" Soup "));
    EXPECT_EQ(view->ItemText(0), QStringLiteral(" Soup "));
    EXPECT_EQ(actions, (std::vector<ListAction>{{1, QStringLiteral("101"), QStringLiteral(" Soup ")}}));
    // Storing the name sends out a notice like any other rename. The list passes over it because
    // it made the change itself and already shows the new text.
    EXPECT_FALSE(view->IsRefreshScheduled()) << "its own change";
}

TEST_F(DocumentsViewTest, F2StartsAnEditOnlyOnNamesOfAFolderOrOfAllWithHidden)
{
    Open([](MyDatabase& d) { AddNumbered(d, 1, ShellTestIds::kBreads); });
    view->show();
    struct Case {
        int32_t type;
        int32_t folder;
        bool edits;
    };
    // An item can be edited when its text is the name and nothing else, hence display type 0.
    // Folder -1 takes no edits even then, while -2 does.
    const Case cases[] = {{1, ShellTestIds::kBreads, false}, {0, -1, false}, {0, -2, true}, {0, ShellTestIds::kBreads, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        SCOPED_TRACE(c.type);
        control.SaveUserSetting(QStringLiteral("View"), QStringLiteral("DocShowType"), c.type);
        Show(c.folder);
        Select({1});
        QTest::keyClick(view->Docs(), Qt::Key_F2);
        EXPECT_EQ(view->IsEditingLabel(), c.edits);
        view->DocumentsContextMenu_Click();
        EXPECT_EQ(view->RenameCmd()->isEnabled(), c.type == 0 && c.folder != -1);
        // Leaves an edit that did start, so the next case does not begin inside it. Where none
        // started, the search gives null.
        if (auto* editor = view->Docs()->viewport()->findChild<QLineEdit*>())
            QTest::keyClick(editor, Qt::Key_Escape);
    }
}

TEST_F(DocumentsViewTest, ContextMenuHidesNewAndFollowsTheSelection)
{
    Open([](MyDatabase& d) { AddNumbered(d, 1, ShellTestIds::kBreads); });
    view->DocumentsContextMenu_Click();
    EXPECT_FALSE(view->DeleteCmd()->isEnabled());
    EXPECT_FALSE(view->RenameCmd()->isEnabled());
    EXPECT_FALSE(view->NewCmd()->isVisible());
    Select({1});
    // The entries are switched on or off at the moment the menu is asked for. After a change of
    // selection this has to run again, or they would still stand as for the empty selection.
    view->DocumentsContextMenu_Click();
    EXPECT_TRUE(view->DeleteCmd()->isEnabled());
}

TEST_F(DocumentsViewTest, WhereUsedOpensTheSelectedDocumentsWindowWhoseRequestsComeOutOfTheList)
{
    Open([](MyDatabase& d) {
        AddNumbered(d, 2, ShellTestIds::kBreads);
        // Makes Doc 02 a user of Doc 01 in the quantity 3, which is what the window below has to
        // show.
        d.Execute(QStringLiteral("INSERT INTO DocFoods (Id, SeqNo, FoodID, Qty) VALUES (102, 1, 101, '3')"));
    });
    QStringList entries;
    // A separator has no text, so its object name stands for it in the comparison.
    for (const QAction* entry : view->ContextMenu()->actions())
        entries << (entry->isSeparator() ? entry->objectName() : entry->text());
    EXPECT_EQ(entries.mid(0, 5), (QStringList{QStringLiteral("&Delete\tDel"), QStringLiteral("&Rename\tF2"),
                                              QStringLiteral("BeforeWhereUsedSep"), QStringLiteral("Where &Used..."),
                                              QStringLiteral("&New")}));
    view->DocumentsContextMenu_Click();
    EXPECT_FALSE(view->WhereUsedCmd()->isEnabled());
    // With nothing selected no window is made and the result is null, so a caller has to check it
    // before use.
    EXPECT_EQ(view->WhereUsedCmd_Click(), nullptr);

    Select({1});
    view->DocumentsContextMenu_Click();
    EXPECT_TRUE(view->WhereUsedCmd()->isEnabled());
    std::vector<int32_t> requests;
    // The signal hands the ID over by reference, so its value is copied into the vector.
    QObject::connect(view.get(), &DocumentsView::RequestOpenDocument, view.get(),
                     [&](int32_t& id) { requests.push_back(id); });
    WhereUsedFrm* window = view->WhereUsedCmd_Click();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Where Used (Doc 01)"));
    // The window's list fills on its own timer. Running it by hand makes the tree ready for the
    // lines below, which go straight to its first branch.
    window->List()->Timer_Timer();
    QTreeWidgetItem* user = window->List()->Docs()->topLevelItem(0)->child(0);
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->text(0), QStringLiteral("Doc 02  [3]"));
    // Every node reads whole in the window's narrow tree.
    window->show();
    // Far narrower than the text. The row still has to measure at least the text plus the icon, so
    // the tree has to scroll sideways and not cut the text off.
    window->resize(60, window->height());
    QTreeWidget* tree = window->List()->Docs();
    const int needed = tree->fontMetrics().horizontalAdvance(user->text(0)) + tree->iconSize().width();
    EXPECT_GE(tree->visualItemRect(user).width(), needed) << "a node's text is cut";
    user->setSelected(true);
    window->List()->OpenSelected();
    // The request made inside the window comes out of the document list's own signal, with the ID
    // of the user, 102, and not that of the document asked about.
    EXPECT_EQ(requests, std::vector<int32_t>{102});
    window->close();
}

TEST_F(DocumentsViewTest, DocRenameIsRetired)
{
    DocumentsView alone;
    // The call ends the program; under test that arrives as a ProcessEnded exception. The
    // signature checked next tells that it ended at this very place.
    EXPECT_THROW(alone.DocRename(), TestSupport::ProcessEnded);
    EXPECT_TRUE(WER::Signature().endsWith(QStringLiteral("A-Dv7671"))) << WER::Signature().toStdString();
}

// ---- Drag ---------------------------------------------------------------------------------

TEST_F(DocumentsViewTest, DragCarriesEverySelectedDocumentInListOrder)
{
    Open([](MyDatabase& d) { AddNumbered(d, 4, ShellTestIds::kBreads); });
    view->show();
    // Selected out of order on purpose. The payload has to follow the list, 101, 103, 104, and not
    // the order of selection. The pointer then moves over index 2, which is item 3 and part of the
    // selection.
    Select({4, 1, 3});
    PointerMove(2, Qt::LeftButton);
    ASSERT_EQ(view->dragged.size(), 1U);
    const OLEDragDropObject& payload = view->dragged.front();
    EXPECT_TRUE(payload.IsValid());
    EXPECT_EQ(payload.dbpath(), control.databasepath());
    ASSERT_EQ(payload.Count(), 3);
    EXPECT_EQ((QStringList{payload.ID(1), payload.ID(2), payload.ID(3)}),
              (QStringList{QStringLiteral("101"), QStringLiteral("103"), QStringLiteral("104")}));
}

TEST_F(DocumentsViewTest, DragStartsOnceThePointerLeavesThePressedSpot)
{
    Open([](MyDatabase& d) { AddNumbered(d, 2, ShellTestIds::kBreads); });
    view->show();
    QListView* list = view->Docs();
    const QPoint at = view->ItemRect(0).center();
    // The press fixes the spot from which the distance is measured. In tests that use PointerMove
    // there is no press, and the first move with the button held starts the drag.
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, at);
    const auto moveTo = [&](const QPoint& to) {
        QMouseEvent move(QEvent::MouseMove, to, list->viewport()->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(list->viewport(), &move);
    };
    moveTo(at + QPoint(1, 0));
    EXPECT_TRUE(view->dragged.empty()) << "a shaking click";
    // Exactly the distance Qt sets for a drag is enough; the single pixel before it was not.
    moveTo(at + QPoint(QApplication::startDragDistance(), 0));
    EXPECT_EQ(view->dragged.size(), 1U);
}

TEST_F(DocumentsViewTest, EnterIsAClickOnlyOnTheControlItself)
{
    Open([](MyDatabase& d) { AddNumbered(d, 2, ShellTestIds::kBreads); });
    view->show();
    // setFocus takes effect only in an active window, and the test turns on which of the two
    // widgets has the focus.
    QApplication::setActiveWindow(view.get());
    int clicks = 0;
    QObject::connect(view.get(), &DocumentsView::Click, view.get(), [&clicks] { ++clicks; });
    view->Docs()->setFocus();
    QTest::keyClick(view->Docs(), Qt::Key_Return);
    EXPECT_EQ(clicks, 0);
    view->setFocus();
    QTest::keyClick(view.get(), Qt::Key_Return);
    EXPECT_EQ(clicks, 1);
}

TEST_F(DocumentsViewTest, NoDragStartsOverATemplate)
{
    Open([](MyDatabase&) {}, ShellTestIds::kTemplates);
    view->show();
    Select({1});
    // The same move that starts a drag from Breads. Here the item is selected as well, so the
    // folder is what holds it back.
    PointerMove(0, Qt::LeftButton);
    EXPECT_TRUE(view->dragged.empty());
}

TEST_F(DocumentsViewTest, MoveDropReloadsCopyDropDoesNot)
{
    Open([](MyDatabase& d) { AddNumbered(d, 2, ShellTestIds::kBreads); });
    view->show();
    Select({1});
    struct Case {
        Qt::DropAction effect;
        bool reloads;
    };
    for (const Case& c : {Case{Qt::CopyAction, false}, Case{Qt::MoveAction, true}}) {
        SCOPED_TRACE(int(c.effect));
        // Takes Doc 01 out of Breads, so after the reload Doc 02 is item 1, and it is the one
        // dragged in both rounds.
        control.MoveDocument(101, ShellTestIds::kSoups);
        view->Timer_Timer();  // no notice reached it: its own change
        Load();
        Select({1});
        view->effect = c.effect;
        PointerMove(0, Qt::LeftButton);
        // After a drop that moved, the load is under way as soon as the drag ends, with no refresh
        // timer to wait for. A copy takes nothing out of the folder, so the rows stay as they are.
        EXPECT_EQ(view->IsLoading(), c.reloads);
        // Brings Doc 01 back, so that the second round starts from the same two documents.
        control.MoveDocument(101, ShellTestIds::kBreads);
        Show(ShellTestIds::kBreads);
    }
}

TEST_F(DocumentsViewTest, TooltipTellsThePositionUnderThePointer)
{
    Open([](MyDatabase& d) {
        d.Execute(QStringLiteral("BEGIN"));
        for (int i = 1; i <= 340; ++i)
            AddDocument(d, 1000 + i, QStringLiteral("Doc %1").arg(i, 3, 10, QLatin1Char('0')), ShellTestIds::kBreads);
        d.Execute(QStringLiteral("COMMIT"));
    });
    // The row counts from 0 and the text from 1, so 11 gives "12 of 340". A row of -1 means the
    // pointer is over no item, and the tip is emptied.
    view->UpdateTooltip(11);
    EXPECT_EQ(view->Docs()->toolTip(), QStringLiteral("12 of 340"));
    view->UpdateTooltip(-1);
    EXPECT_EQ(view->Docs()->toolTip(), QString());
    view->show();
    // Without a button held, a move over the list updates the tip and starts no drag.
    PointerMove(0, Qt::NoButton);
    EXPECT_EQ(view->Docs()->toolTip(), QStringLiteral("1 of 340"));
}

// ---- The stress test's operations ------------------------------------------------------------

TEST_F(DocumentsViewTest, StressOperationsDoNothingOnAnEmptyList)
{
    Open([](MyDatabase&) {});
    TestSupport::FakeClock clock;
    view->show();
    view->GotoFirstItem();
    view->TestRenameCurrentItem();
    view->TestDeleteCurrentItem();
    EXPECT_EQ(view->Count(), 0);
    // No message also means that the deletion was not even asked about.
    EXPECT_EQ(messages.Count(), 0);
}

TEST_F(DocumentsViewTest, GotoFirstItemSelectsTheFirst)
{
    Open([](MyDatabase& d) { AddNumbered(d, 3, ShellTestIds::kBreads); });
    Select({3});
    view->GotoFirstItem();
    EXPECT_EQ(view->CurrentIndex(), 1);
}

TEST_F(DocumentsViewTest, GotoNextItemOnAHiddenListOnlyRefreshes)
{
    Open([](MyDatabase& d) { AddNumbered(d, 3, ShellTestIds::kBreads); });
    TestSupport::FakeClock clock;
    view->show();
    view->SetFolder(ShellTestIds::kBreads);
    // A single tick is enough for three rows. The list would then be visible, so the test hides it
    // by hand.
    view->LoadDocListTimer_Timer();
    view->Docs()->hide();
    int clicks = 0;
    QObject::connect(view.get(), &DocumentsView::Click, view.get(), [&clicks] { ++clicks; });
    view->GotoNextItem();
    // Sending keys goes along with waits on the clock, and the fake clock notes each one. An empty
    // record therefore means that no key went out.
    EXPECT_TRUE(clock.sleeps.empty()) << "no keys were sent";
}

TEST_F(DocumentsViewTest, GotoNextItemFromTheLastGoesBackToTheFirst)
{
    Open([](MyDatabase& d) { AddNumbered(d, 3, ShellTestIds::kBreads); });
    TestSupport::FakeClock clock;
    view->show();
    QApplication::setActiveWindow(view.get());
    Select({3});
    int enters = 0;
    // 13 is the carriage return, the character that Enter gives.
    QObject::connect(view.get(), &DocumentsView::KeyPress, view.get(), [&enters](int& keyAscii) {
        if (keyAscii == 13)
            ++enters;
    });
    view->GotoNextItem();
    // Lets anything still waiting in the event queue arrive before the selection and the keys are
    // counted.
    QCoreApplication::processEvents();
    EXPECT_EQ(view->CurrentIndex(), 1);
    EXPECT_EQ(enters, 2);
}

TEST_F(DocumentsViewTest, StressRenameTypesTheFirstTenCharactersAndANumber)
{
    Open([](MyDatabase& d) { AddDocument(d, 101, QStringLiteral("Chicken and leek soup"), ShellTestIds::kBreads); });
    control.SaveUserSetting(QStringLiteral("View"), QStringLiteral("DocShowType"), 0);
    Show(ShellTestIds::kBreads);
    TestSupport::FakeClock clock;
    view->show();
    QApplication::setActiveWindow(view.get());
    Select({1});
    view->TestRenameCurrentItem();
    QCoreApplication::processEvents();
    // The first ten characters of the name, the blank included, are "Chicken an". The number after
    // the hyphen is left open, hence a pattern and not a fixed text.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Chicken an-\\d+$")).match(NameOf(101)).hasMatch())
        << NameOf(101).toStdString();
}

// ---- Files and folders through the list ---------------------------------------------------------

TEST_F(DocumentsViewTest, FileHelpersMoveAndCopyOrTellWhyNot)
{
    // These helpers work on files alone, so a list without a database will do.
    DocumentsView alone;
    const QString folder = TestSupport::TempFolder() + QStringLiteral("/docsview-files");
    // Clears away what an earlier run may have left; an old c.txt would falsify the checks below.
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    const QString a = folder + QStringLiteral("/a.txt");
    QFile file(a);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("a");
    file.close();

    alone.CopyFile(a, folder + QStringLiteral("/b.txt"));
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/b.txt")));
    // The target exists by now. It is replaced without a question or a message, as the count below
    // shows.
    alone.CopyFile(a, folder + QStringLiteral("/b.txt"));  // overwrites
    EXPECT_EQ(messages.Count(), 0);
    alone.MoveFile(a, folder + QStringLiteral("/c.txt"));
    EXPECT_FALSE(QFile::exists(a));
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/c.txt")));
    // Names that differ only in case count as one file, so c.txt keeps its name and can serve as
    // the source further down.
    alone.MoveFile(folder + QStringLiteral("/c.txt"), folder + QStringLiteral("/C.TXT"));  // same but for case
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/c.txt")));

    // a.txt was moved away above, so the source is missing and the failure is told in a message.
    alone.MoveFile(a, folder + QStringLiteral("/d.txt"));
    EXPECT_TRUE(messages.Last().mainInstruction.startsWith(QStringLiteral("Unable to move file: ")));
    // A folder is refused with a message when no destination is given. With a destination, as in
    // the second call, the same folder is passed over in silence.
    alone.CopyItem(folder, QString());
    EXPECT_TRUE(messages.Last().mainInstruction.startsWith(QStringLiteral("Cannot copy folders")));
    const int shown = messages.Count();
    alone.CopyItem(folder, folder + QStringLiteral("/e"));
    EXPECT_EQ(messages.Count(), shown) << "a folder with a destination: nothing";
    alone.CopyItem(folder + QStringLiteral("/c.txt"), folder + QStringLiteral("/f.txt"));
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/f.txt")));
}

TEST_F(DocumentsViewTest, FolderReadersAndTheMoveStatement)
{
    Open([](MyDatabase& d) { AddNumbered(d, 2, ShellTestIds::kBreads); });
    const QList<QVariantList> documents = view->FolderDocuments(ShellTestIds::kBreads);
    ASSERT_EQ(documents.size(), 3);  // Name, ID, DocType
    // The result is laid out by column: the first index picks the field, the second the document.
    // For a folder without documents even the columns are missing, so check for empty before
    // taking one.
    EXPECT_EQ(documents.at(1), (QVariantList{101, 102}));
    EXPECT_TRUE(view->FolderDocuments(ShellTestIds::kSoups).isEmpty());

    const QList<QVariantList> folders = view->AllFolders();
    ASSERT_EQ(folders.size(), 3);
    // Keyed by name, so the order in which the folders come does not matter. Column 0 holds the
    // name and column 2 the type: 1 for the deleted items, 2 for the templates and 0 for an
    // ordinary folder.
    QMap<QString, int> types;
    for (int row = 0; row < folders.at(0).size(); ++row)
        types.insert(folders.at(0).at(row).toString(), folders.at(2).at(row).toInt());
    EXPECT_EQ(types.value(QStringLiteral("Deleted Items")), 1);
    EXPECT_EQ(types.value(QStringLiteral("Templates")), 2);
    EXPECT_EQ(types.value(QStringLiteral("Breads")), 0);

    view->MoveDocumentToFolder(101, ShellTestIds::kSoups);
    EXPECT_EQ(FolderOf(101), ShellTestIds::kSoups);
}

}  // namespace
