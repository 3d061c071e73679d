// The imaging window's product list as a keyer uses it: the find box, the
// filters, the deferred reload, the saved rows, the tooltip and the saved
// queries.

#include "core/GlobalX.h"
#include "core/Win32API.h"
#include "PhotoFrmV4Fixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QTest>

namespace {

// Adds a product table made for searching, and helpers that work the boxes with real key events
// and then run the waiting reload at once, so that a test can check the list straight after.
class ProductListTest : public ImagingTest::PhotoFrmV4Fixture {
protected:
    // Products of the test's own, for the find box: id, name, GTIN, country,
    // status, food group, newest photo.
    void FindProducts()
    {
        // The fixture's own products go first, so the expected lists can name every row. The tests
        // call this before they open the window.
        project.RunInProject(QStringLiteral("DELETE FROM Products"));
        // Twelve of the fifteen rows are Australian with status 1 and make up the list at opening.
        // Products 12 (status 2), 9300000 (status 4) and 40 (NZ) stay out of it, so a search that
        // finds or omits them shows which filters still hold. The Id 9300000 is also the start of
        // the GTINs of 20, 21 and 40.
        const struct {
            int id;
            const char* name;
            double gtin;
            const char* country;
            int status;
            // A default QVariant is bound as Null, which is how a product without a food group or
            // a photo is stored.
            QVariant group;
            QVariant photo;
        } rows[] = {
            {12, "Zesty lemon tart", 9312345000001.0, "AU", 2, QVariant(), QVariant()},
            {20, "Banana bread", 9300000111111.0, "AU", 1, 5, QVariant()},
            {21, "bread roll", 9300000222222.0, "AU", 1, 6, QVariant()},
            {22, "Brown bread rolls", 9400000000000.0, "AU", 1, 6, QVariant()},
            {23, "Roll of bread", 8000000000001.0, "AU", 1, QVariant(), QVariant()},
            {24, "O'Brien's scones", 8000000000002.0, "AU", 1, QVariant(), QVariant()},
            {25, "Cup [large]", 8000000000003.0, "AU", 1, QVariant(), QVariant()},
            {26, "Fat free 50% less", 8000000000004.0, "AU", 1, QVariant(), QVariant()},
            {27, "Price -1 deal", 8000000000005.0, "AU", 1, QVariant(), QVariant()},
            {28, "Cheese @ home", 8000000000006.0, "AU", 1, 3, QDateTime(QDate(2026, 3, 10), QTime(9, 0))},
            {29, "Cheese @ work", 8000000000007.0, "AU", 1, 3, QDateTime(QDate(2026, 1, 10), QTime(9, 0))},
            {30, "50 percent bread", 8000000000008.0, "AU", 1, QVariant(), QVariant()},
            {32, "[Draft] muesli", 8000000000009.0, "AU", 1, QVariant(), QVariant()},
            {40, "bread roll NZ", 9300000333333.0, "NZ", 1, QVariant(), QVariant()},
            {9300000, "Product nine three", 1.0, "AU", 4, QVariant(), QVariant()},
        };
        for (const auto& r : rows)
            project.RunInProject(QStringLiteral("INSERT INTO Products (Id, ProductName, GTIN, Country, Status, FoodGroupId, "
                                                "DateLatestPhoto) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                                 {r.id, QString::fromUtf8(r.name), r.gtin, QString::fromLatin1(r.country), r.status,
                                  r.group, r.photo});
    }
    static void Type(PhotoFrmV4& frm, QLineEdit* box, const QString& text)
    {
        // Select and Delete empty the box through key events, so the window's own handlers run as
        // they do for a keyer. Text left from an earlier case would otherwise run into the new
        // one.
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, text);
        Reload(frm);
    }
    static void Choose(PhotoFrmV4& frm, QComboBox* list, const QString& entry)
    {
        // findText gives -1 for an entry that is not there. The assertion then leaves this helper,
        // though not the calling test; without it the loop below would press Up for ever, as the
        // index never matches.
        const int index = list->findText(entry);
        ASSERT_GE(index, 0) << entry.toStdString();
        // One arrow key moves one entry, so the window sees each entry passed on the way as a
        // choice. The reload comes after the last of them.
        while (list->currentIndex() != index)
            QTest::keyClick(list, list->currentIndex() < index ? Qt::Key_Down : Qt::Key_Up);
        // If the entry was already the current one, no key was sent and there may be nothing to
        // load. Otherwise the handler is called directly, with no wait for the timer.
        if (frm.LoadProductsLBTimer()->isActive())
            frm.LoadProductsLBTimer_Timer();
    }
    static QStringList AllPending()
    {
        // Names in the list's own order: signs and digits come before letters and case is ignored,
        // so "bread roll" stands between "Banana bread" and "Brown bread rolls".
        return {QStringLiteral("50 percent bread"), QStringLiteral("[Draft] muesli"), QStringLiteral("Banana bread"),
                QStringLiteral("bread roll"), QStringLiteral("Brown bread rolls"), QStringLiteral("Cheese @ home"),
                QStringLiteral("Cheese @ work"), QStringLiteral("Cup [large]"), QStringLiteral("Fat free 50% less"),
                QStringLiteral("O'Brien's scones"), QStringLiteral("Price -1 deal"), QStringLiteral("Roll of bread")};
    }
};

TEST_F(ProductListTest, TheFindBoxFindsNamesNumbersAndItsOwnCharacters)
{
    FindProducts();
    auto frm = Open(false, false);
    EXPECT_EQ(Names(*frm), AllPending());
    // "b" is a prefix search, so "Roll of bread" is missing. "bread roll" needs its words in that
    // order, yet also finds "Brown bread rolls". "12" finds a product by Id in spite of its status
    // 2. "9300000" matches an Id and the start of two GTINs, but leaves out product 40, so the
    // country still counts. "50%" must not find "50 percent bread".
    const struct {
        const char* text;
        QStringList names;
    } cases[] = {
        {"b", {QStringLiteral("Banana bread"), QStringLiteral("bread roll"), QStringLiteral("Brown bread rolls")}},
        {"bread roll", {QStringLiteral("bread roll"), QStringLiteral("Brown bread rolls")}},
        {"12", {QStringLiteral("Zesty lemon tart")}},
        {"9300000", {QStringLiteral("Banana bread"), QStringLiteral("bread roll"), QStringLiteral("Product nine three")}},
        {"-1", {QStringLiteral("Price -1 deal")}},
        {"$$x", AllPending()},
        {"O'Brien's", {QStringLiteral("O'Brien's scones")}},
        {"[", {QStringLiteral("[Draft] muesli")}},
        {"50%", {QStringLiteral("Fat free 50% less")}},
        {"Cheese @", {QStringLiteral("Cheese @ home"), QStringLiteral("Cheese @ work")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Type(*frm, frm->FindBox(), QString::fromUtf8(c.text));
        EXPECT_EQ(Names(*frm), c.names);
    }
    // A date with a "@" in the name: both conditions hold.
    Type(*frm, frm->DatePhotosFromBox(), QStringLiteral("5/3/2026"));
    // The find box still holds "Cheese @" from the last case. The date then drops "Cheese @ work",
    // whose photo of 10 January is older than 5 March.
    EXPECT_EQ(Names(*frm), QStringList{QStringLiteral("Cheese @ home")});
    EXPECT_EQ(frm->LastStatement().values.last(), QStringLiteral("20260305"));
}

TEST_F(ProductListTest, TheNumberSearchIgnoresTheOtherFilters)
{
    FindProducts();
    auto frm = Open(false, false);
    Choose(*frm, frm->FoodGroupCB1(), QStringLiteral("Not Classified"));
    Type(*frm, frm->FindBox(), QStringLiteral("12"));
    // Product 12 has status 2, so it was not in the list before the number was typed.
    EXPECT_EQ(Names(*frm), QStringList{QStringLiteral("Zesty lemon tart")});
    EXPECT_EQ(frm->GetRowProductId(0), 12);
}

TEST_F(ProductListTest, NotClassifiedListsTheProductsWithoutAGroup)
{
    FindProducts();
    auto frm = Open(false, false);
    Choose(*frm, frm->FoodGroupCB1(), QStringLiteral("Not Classified"));
    // Of the twelve pending products, 20, 21, 22, 28 and 29 have a group and drop out, which
    // leaves seven. Products 12 and 9300000 have no group either, but their status still keeps
    // them out.
    EXPECT_EQ(Names(*frm), (QStringList{QStringLiteral("50 percent bread"), QStringLiteral("[Draft] muesli"),
                                        QStringLiteral("Cup [large]"), QStringLiteral("Fat free 50% less"),
                                        QStringLiteral("O'Brien's scones"), QStringLiteral("Price -1 deal"),
                                        QStringLiteral("Roll of bread")}));
    // The 1002 in the entry is not the stored key: the two products it lists carry FoodGroupId 6.
    Choose(*frm, frm->FoodGroupCB1(), QStringLiteral("1002 Bread rolls"));
    EXPECT_EQ(Names(*frm), (QStringList{QStringLiteral("bread roll"), QStringLiteral("Brown bread rolls")}));
}

TEST_F(ProductListTest, TheDateBoxFiltersByADayMonthAndFourDigitYear)
{
    FindProducts();
    auto frm = Open(false, false);
    const QColor red(255, 0, 0);
    const QColor black(0, 0, 0);
    // The cases share one window, so their order matters: "5/3/26" follows a valid date and must
    // bring the whole list back as well as turn red. A valid date also drops every product without
    // a photo. 1/1/2026 lists both cheeses, as their photos are from 10 January and 10 March.
    const struct {
        const char* text;
        QStringList names;
        QColor colour;
    } cases[] = {
        {"5/3/2026", {QStringLiteral("Cheese @ home")}, black},
        {"05-03-2026", {QStringLiteral("Cheese @ home")}, black},
        {"1/1/2026", {QStringLiteral("Cheese @ home"), QStringLiteral("Cheese @ work")}, black},
        {"5/3/26", AllPending(), red},
        {"2026-03-05", AllPending(), red},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        QLineEdit* box = frm->DatePhotosFromBox();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, QString::fromLatin1(c.text));
        // The reload runs only where the typing left one waiting, so the case holds whether or not
        // an unusable date starts the timer.
        if (frm->LoadProductsLBTimer()->isActive())
            frm->LoadProductsLBTimer_Timer();
        EXPECT_EQ(Names(*frm), c.names);
        EXPECT_EQ(box->palette().color(QPalette::Text), c.colour);
    }
}

TEST_F(ProductListTest, TheChosenViewIsKeptForTheNextStart)
{
    project.RunInProject(QStringLiteral("UPDATE Products SET IsPublished=True WHERE ProductName='Light milk 1L'"));
    {
        // The first window lives in this block alone, so the second one has to get the view from
        // the stored setting.
        auto frm = Open(false, false);
        Choose(*frm, frm->ShowPublishedProductsDD(), QStringLiteral("Show Unpublished Products Only"));
        // The default of -1 keeps a setting that was never written from passing. The stored 2 is
        // the entry's index in the list, which the second window is checked against below.
        EXPECT_EQ(Win32API::GetLongSetting(QStringLiteral("Imaging"), QStringLiteral("ShowPublishedProducts"), -1), 2);
        EXPECT_FALSE(Names(*frm).contains(QStringLiteral("Light milk 1L")));
        EXPECT_EQ(Names(*frm).size(), 4);
        frm->close();
    }
    auto again = OpenAsGranted();
    EXPECT_EQ(again->ShowPublishedProductsDD()->currentIndex(), 2);
    EXPECT_EQ(again->ShowPublishedProductsDD()->currentText(), QStringLiteral("Show Unpublished Products Only"));
    EXPECT_EQ(Names(*again).size(), 4);
}

TEST_F(ProductListTest, ASavedRowTurnsBlueAndAClearedNameShowsUnknown)
{
    auto frm = Open(false, false);
    // Item views take their mouse events on the viewport, and visualRect gives its rectangle in
    // viewport coordinates, so the two belong together.
    QTest::mouseClick(frm->ProductsLB()->viewport(), Qt::LeftButton, {},
                      frm->ProductsLB()->visualRect(frm->ProductsLB()->model()->index(1, 1)).center());
    // The id is read while row 1 is still current; it is needed later for the expected "Unknown"
    // name.
    const int32_t id = frm->CurrentProductId();
    ASSERT_EQ(frm->GetCurrentRow(), 1);
    KeyCell(frm->InfoGrid(), 0, 1, QString());
    // Moving to another product ends the work on the first one. Row 1 is checked after this move,
    // when its cleared name has been saved.
    QTest::mouseClick(frm->ProductsLB()->viewport(), Qt::LeftButton, {},
                      frm->ProductsLB()->visualRect(frm->ProductsLB()->model()->index(2, 1)).center());
    ProductListModel& rows = frm->ProductsLB()->Rows();
    EXPECT_EQ(rows.Text(1, ProductListModel::kNameCol), QStringLiteral("Unknown ") + QString::number(id));
    EXPECT_TRUE(rows.IsSaved(1));
    EXPECT_EQ(rows.data(rows.index(1, 1), Qt::ForegroundRole).value<QBrush>().color(), QColor(0, 0, 255));
    // Being selected does not mark a row: row 2 is current now but nothing in it was saved.
    EXPECT_FALSE(rows.IsSaved(2));
    // A filtered reload shows every row in black again.
    Type(*frm, frm->FindBox(), QStringLiteral("milk"));
    for (int32_t row = 0; row < frm->GetRowCount(); ++row)
        EXPECT_FALSE(rows.IsSaved(row));
}

TEST_F(ProductListTest, TheTooltipCountsTheProducts)
{
    std::vector<std::tuple<int, QString, QString, int>> rows;
    // Numbers are padded to two digits, "Product 01" to "Product 25", so sorting by name gives the
    // same order as sorting by number and row 24 is the last.
    for (int i = 1; i <= 25; ++i)
        rows.emplace_back(i, QStringLiteral("Product %1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("AU"), 1);
    Products(rows);
    auto frm = Open(false, false);
    // The window is made tall enough to leave empty space under the last row. The assertion below
    // asks for more than 10 pixels of it, because the second mouse move goes 8 pixels below that
    // row.
    frm->resize(1400, 1400);
    ASSERT_EQ(frm->GetRowCount(), 25);
    ProductListView* list = frm->ProductsLB();
    const QRect last = list->visualRect(list->model()->index(24, 1));
    ASSERT_LT(last.bottom() + 10, list->viewport()->height());
    QTest::mouseMove(list->viewport(), last.center());
    EXPECT_EQ(list->toolTip(), QStringLiteral("25 of 25 productss"));
    // No row lies under this point, so the tooltip gives the total without a position.
    QTest::mouseMove(list->viewport(), QPoint(last.center().x(), last.bottom() + 8));
    EXPECT_EQ(list->toolTip(), QStringLiteral("25 products"));
}

TEST_F(ProductListTest, ABurstOfTypingLoadsOnce)
{
    auto frm = Open(false, false);
    QTest::keyClicks(frm->FindBox(), QStringLiteral("milk"));
    EXPECT_TRUE(frm->LoadProductsLBTimer()->isActive());
    // Four keys have been typed and the list still shows the six rows from opening: typing starts
    // the timer and does not load by itself.
    EXPECT_EQ(Names(*frm).size(), 6);
    Reload(*frm);
    EXPECT_EQ(Names(*frm), (QStringList{QStringLiteral("Full cream milk 2L"), QStringLiteral("Light milk 1L")}));
    // The timer has to be stopped after the load, or the same burst would load a second time.
    EXPECT_FALSE(frm->LoadProductsLBTimer()->isActive());
}

TEST_F(ProductListTest, AReloadKeepsTheSelectedProduct)
{
    auto frm = Open(false, false);
    frm->SelectRow(3);
    // The product is remembered by id, since the filter can move it to another row.
    const int32_t id = frm->CurrentProductId();
    Type(*frm, frm->FindBox(), QStringLiteral("bread"));
    EXPECT_EQ(frm->GetRowCount(), 2);
    // GetRowProductId gives -1 for a row of -1, so a lost selection is caught here first.
    ASSERT_GE(frm->GetCurrentRow(), 0);
    EXPECT_EQ(frm->GetRowProductId(frm->GetCurrentRow()), id);
}

TEST_F(ProductListTest, RowOperations)
{
    auto frm = Open(false, false);
    const int32_t count = frm->GetRowCount();
    EXPECT_EQ(frm->GetRowProductId(-1), -1);
    // Rows run from 0 to count - 1, so count is the first number past the end.
    EXPECT_EQ(frm->GetRowProductId(count), -1);
    frm->AppendProductRow(QStringLiteral("Added"), 77);
    EXPECT_EQ(frm->GetRowCount(), count + 1);
    // A new row goes to the end, so its index is the old count.
    EXPECT_EQ(frm->GetRowProductId(count), 77);
    frm->SetRowProductName(count, QStringLiteral("Renamed"));
    EXPECT_EQ(frm->ProductsLB()->Rows().Text(count, ProductListModel::kNameCol), QStringLiteral("Renamed"));
    // The list now has count + 1 rows. Selecting one that does not exist clears the selection and
    // does not keep the old one.
    frm->SelectRow(count + 5);
    EXPECT_EQ(frm->GetCurrentRow(), -1);
    EXPECT_EQ(PhotoFrmV4::FlagColour(64), 255);
    // Bit 4 wins over bit 64: 64 alone gives 255, but 64 | 4, which is 68, gives 0.
    EXPECT_EQ(PhotoFrmV4::FlagColour(64 | 4), 0);
    EXPECT_TRUE(PhotoFrmV4::FlagHasBit4(4));
}

TEST_F(ProductListTest, TheImageDatesAreGroupedAsTexts)
{
    // Two products get the same day, which must show as one entry in the list of dates.
    project.RunInProject(QStringLiteral("UPDATE Products SET DateLastModified=#2026-03-05 10:00:00# WHERE Id<=2"));
    project.RunInProject(QStringLiteral("UPDATE Products SET DateLastModified=#2026-02-01 10:00:00# WHERE Id=3"));
    auto frm = Open(false, false);
    frm->LoadImageDates();
    QStringList dates;
    for (int i = 0; i < frm->ImageDates()->count(); ++i)
        dates << frm->ImageDates()->item(i)->text();
    // The later day stands first. Only the first two entries are compared, as other products may
    // add dates of their own.
    EXPECT_EQ(dates.mid(0, 2), (QStringList{QStringLiteral("2026-Mar-05"), QStringLiteral("2026-Feb-01")}));
    QTest::mouseClick(frm->ImageDates()->viewport(), Qt::LeftButton, {},
                      frm->ImageDates()->visualItemRect(frm->ImageDates()->item(0)).center());
    // A click on a date does not load at once; it starts the same timer as typing does.
    EXPECT_TRUE(frm->LoadProductsLBTimer()->isActive());
}

// Refreshing a saved query is withdrawn: a fatal report, after which the
// refresh runs only where that report returns (-ide with -devenv).
TEST_F(ProductListTest, ASavedQueryWithoutAStatementKeepsItsResultsOnNo)
{
    auto frm = Open(false, false);
    // This row stands for an earlier result of query 2. It is what the answer No has to leave in
    // place.
    project.RunInProject(QStringLiteral("INSERT INTO ProductQueries (QueryId, ProductId) VALUES (2, 99)"));
    SwitchSet switches;
    switches.ide = true;
    switches.devEnv = true;
    SwitchFlags::Set(switches);
    // The answer is set before the call, because the question is asked while RunSavedQuery is
    // running.
    messages.Answer(GlobalX::MsgResult::No);
    frm->RunSavedQuery(2);
    EXPECT_EQ(TestSupport::Unwrapped(messages.Last().text),
              QStringLiteral("query 'Checked by hand' (id=2) needs to be updated manually. do you want to delete current "
                             "results from the ProductQueries table now?"));
    // Query 1 has a statement, so it is run again and its results are stored without that
    // question.
    frm->RunSavedQuery(1);
    // The default switches come back here, before the last call, which expects the report to end
    // the process. They are not held by the window, so they would otherwise stay set after this
    // test.
    SwitchFlags::Set(SwitchSet());
    auto db = project.Project();
    auto results = db->OpenRecordset(
        QStringLiteral("SELECT QueryId, Count(*) AS Rows FROM ProductQueries GROUP BY QueryId ORDER BY QueryId"));
    std::map<int32_t, int32_t> rows;
    for (; !results->IsEOF(); results->MoveNext())
        rows[results->FValueLng(QStringLiteral("QueryId"), 0)] = results->FValueLng(QStringLiteral("Rows"), 0);
    results->CloseRS();
    db->CloseDB();
    // Query 1 has its three results, and query 2 still has the one row added above.
    EXPECT_EQ(rows, (std::map<int32_t, int32_t>{{1, 3}, {2, 1}}));
    EXPECT_THROW(frm->RunSavedQuery(1), TestSupport::ProcessEnded);
}

TEST_F(ProductListTest, AClickOnASavedQueryReloadsWithTheSameFilters)
{
    auto frm = Open(false, false);
    frm->LoadSavedQueries();
    EXPECT_EQ(frm->QueriesLB()->count(), 2);
    EXPECT_EQ(frm->GetSelectedQueryId(), -1);
    // This is a copy, so the reload after the click cannot change what it is compared with.
    const ProductListQuery::Statement before = frm->LastStatement();
    frm->QueriesLB()->show();
    QListWidget* queries = frm->QueriesLB();
    // Item 1 is the second entry, and it carries query id 2: the id comes from the entry and not
    // from its position.
    QTest::mouseClick(queries->viewport(), Qt::LeftButton, {}, queries->visualItemRect(queries->item(1)).center());
    EXPECT_EQ(frm->GetSelectedQueryId(), 2);
    Reload(*frm);
    // Choosing a saved query must leave both the SQL and the bound values of the product list as
    // they were.
    EXPECT_EQ(frm->LastStatement().sql, before.sql);
    EXPECT_EQ(frm->LastStatement().values, before.values);
}

}  // namespace
