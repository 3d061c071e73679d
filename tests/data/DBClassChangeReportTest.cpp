// The change report against the published data source: the page it writes
// and which documents it finds changed, new or unchanged.

#include "FoodListsTest.h"

#include "db/MyRecordset.h"
#include "nutrition/CalcFunctions.h"
#include "nutrition/Composition.h"
#include "nutrition/NutrientDefinitions.h"
#include "nutrition/NutrientIds.h"
#include "nutrition/Nutrients.h"
#include "nutrition/nutrient.h"

#include <QFile>
#include <QTextStream>

#include <sqlite3.h>

#include <map>

namespace {

using NutrientIds::kProtein;
using CalcFunctions::kUnknown;

// One food of a data source: its name and the values it holds per 100 g;
// in a data source also its declaration name and ingredient statement.
struct Food {
    // The same id is used on both sides, and it is what pairs a document with its published food.
    // A name may therefore differ, as with 206, and still be reported as a rename.
    int32_t id;
    QString name;
    // The keys are nutrient ids. On the published side they index a vector of 300 elements, so a
    // food given to Source may use ids from 0 to 299. An entry such as 1048 cannot be given there.
    std::map<int32_t, float> values;
    // The defaults let most tests write a food as id, name and values. Open does not store these
    // two texts in the database, so they matter for the published side alone.
    QString declaration = QString();
    QString statement = QString();
};

// Adds one food at a position that Alloc has already made room for. The map is spread into a full
// vector first, because the data source takes its values by position.
void AddFood(kvsdrv& drv, int32_t index, const Food& food)
{
    // The vector starts out unknown instead of zero, so a nutrient the food does not list is not
    // mistaken for a measured 0.
    std::vector<float> values(300, kUnknown);
    values[0] = 100.0f;
    for (const auto& [id, value] : food.values)
        values[size_t(id)] = value;
    drv.Add(index, food.name, food.id, {}, {}, {}, true, -32, -32, -32, values, food.declaration, food.statement,
            QStringList{QString()},
            QVector<float>{0.0f}, {}, false, 0, {}, 0, nullptr, {});
}

// The foods written to path as the data source id, then read back.
std::shared_ptr<kvsdrv> Source(const std::vector<Food>& foods, const QString& path, int32_t id = 700)
{
    // One object writes the file and a second one reads it back, so the tests compare against what
    // the file holds and not against what the writer still has in memory.
    kvsdrv drv;
    bool version7 = false;
    drv.Init1(version7);
    drv.SetID(id);
    drv.SetName(QStringLiteral("Published foods"));
    // Alloc is told the number of foods before the first Add, and the positions passed afterwards
    // run from 0 to that number less one.
    drv.Alloc(static_cast<int32_t>(foods.size()));
    for (size_t i = 0; i < foods.size(); ++i)
        AddFood(drv, static_cast<int32_t>(i), foods[i]);
    // A null result stands for a file that could not be written. Open asserts on it before it
    // opens the database.
    if (!drv.WriteFile(path))
        return nullptr;
    auto read = std::make_shared<kvsdrv>();
    read->Init(path, false);
    return read;
}

// A data source whose calculation of some foods fails with a code: no
// readable file gives that for grams of a food it holds.
struct FailingSource : kvsdrv {
    // Maps a food id to the error code to report for it. A food without an entry keeps the code of
    // the real calculation.
    std::map<int32_t, int16_t> codes;
    void CalcAmount(DataSources* sources, const std::shared_ptr<Composition>& c, const QString& foodName,
                    QStringView foodId, const QString& amount, const QString& measure, const QString& measureG,
                    const QString& freq, QString& newFoodName, QString& newIid, QString& newMeasureG,
                    int16_t& mapStatus, int16_t& errorCode, bool isRecalc) override
    {
        // The real calculation runs first, so the names, the measure and the composition are
        // filled in as usual. The code is replaced afterwards; set earlier, it could be
        // overwritten by this call.
        kvsdrv::CalcAmount(sources, c, foodName, foodId, amount, measure, measureG, freq, newFoodName, newIid,
                           newMeasureG, mapStatus, errorCode, isRecalc);
        const auto found = codes.find(foodId.toInt());
        if (found != codes.end())
            errorCode = found->second;
    }
};

// A copy of the nutrient definitions changed by the statements.
QString DefinitionsCopy(const QString& folder, const char* statements)
{
    const QString path = folder + QStringLiteral("/nutrients-changed.mdb");
    // QFile::copy refuses to overwrite an existing file, so a copy left by an earlier call has to
    // go first.
    QFile::remove(path);
    if (!QFile::copy(QStringLiteral(KV_BINARY_DIR "/nutrients.mdb"), path))
        return QString();
    // QFile::copy can carry the permissions of the original over to the copy. Without write
    // permission for the owner the statements could not change it.
    QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    sqlite3* file = nullptr;
    char* error = nullptr;
    // The statements run only if the file opened. When opening fails, error stays null and the
    // message comes from the handle instead. sqlite3_exec stops at the first statement that fails,
    // and the path is then withheld, so no test goes on with half-changed definitions.
    const bool ok = sqlite3_open(QFile::encodeName(path).constData(), &file) == SQLITE_OK &&
                    sqlite3_exec(file, statements, nullptr, nullptr, &error) == SQLITE_OK;
    if (!ok)
        ADD_FAILURE() << (error ? error : sqlite3_errmsg(file));
    // The message was allocated by SQLite and must be released by it, after it has been printed;
    // freeing null does nothing. Closing the connection also drops temporary tables the statements
    // made.
    sqlite3_free(error);
    sqlite3_close(file);
    return ok ? path : QString();
}

// Each test builds its two sides with Open, runs the comparison into a string with Body, and then
// looks in that string for a whole section (Section) or for the names under a heading (Listed).
// Display names end in "  (Foods)" because Open puts its documents in that folder.
class DBClassChangeReportTest : public FoodListsTest
{
protected:
    // Published documents of the folder Foods holding their own values, and
    // a data source of the published values beside the database. With a
    // publishID the database was published as that data source, which is
    // then installed; more adds to the database.
    void Open(const std::vector<Food>& current, const std::vector<Food>& published, int32_t publishID = -1,
              int edition = 4, const std::function<void(MyDatabase&)>& more = {})
    {
        // The rows are written in an order that lets later steps build on earlier ones: the
        // folder, its documents, their values, the nutrient list, the PublishID and last the
        // caller's additions.
        const QString path = Copy(edition, [&](MyDatabase& f) {
            f.Execute(QStringLiteral("INSERT INTO Folders (ID, Name) VALUES (10, 'Foods')"));
            for (const Food& food : current)
                f.Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID, DocType, "
                                         "Icon, IsPublished, CalcMethod) VALUES (?, ?, 10, 1, 1, 1, -1, 0)"),
                          QVariantList{food.id, food.name});
            // An unknown value gets no row at all, which is how the database side comes to lack
            // it. Case 203 of the value test depends on this.
            for (const Food& food : current)
                for (const auto& [id, value] : food.values)
                    if (value != kUnknown)
                        f.Execute(QStringLiteral("INSERT INTO DocNutrients VALUES (?, ?, ?, NULL, NULL)"),
                                  QVariantList{food.id, id, value});
            // The nutrient list is cut down to Protein, so other nutrients cannot add rows to the
            // report. A test that needs more of them has to insert them through more.
            f.Execute(QStringLiteral("DELETE FROM Nutrients"));
            f.Execute(QStringLiteral("INSERT INTO Nutrients (id, Name, IsEnabledForEdit) VALUES (3, 'Protein', -1)"));
            if (publishID != -1)
                f.Execute(QStringLiteral("UPDATE Properties SET PublishID=?"), QVariantList{publishID});
            // Runs last, so a test can refer to the folder and the documents above or replace
            // nutrient rows.
            if (more)
                more(f);
        });
        ASSERT_FALSE(path.isEmpty());
        // The file goes into the database's own folder and gets the id the database names as its
        // PublishID. Without a publishID it gets 700 and Properties is left as it was.
        source = Source(published, QFileInfo(path).absolutePath() + QStringLiteral("/Published.kvs"),
                        publishID == -1 ? 700 : publishID);
        ASSERT_TRUE(source);
        ASSERT_TRUE(db.OpenDB2(path));
    }

    // The report body against the data source given, or without one against
    // the installed data source of the database's PublishID.
    QString Body(const std::shared_ptr<kvsdrv>& against)
    {
        QString text;
        QTextStream out(&text);
        db.CompareToDatasource2(out, nullptr, against);
        out.flush();
        return text;
    }
    // Body() and Body(nullptr) are different calls. This one passes the source that Open built,
    // while Body(nullptr) makes the report find the installed one through the PublishID.
    QString Body() { return Body(source); }
    // The section a document's changes make.
    static QString Section(const QString& display, const QStringList& entries)
    {
        // The display name and the entries are inserted as given, so a caller must pass text that
        // is already escaped for HTML. Entries are joined by line breaks, and the whole string is
        // compared, so their order counts.
        return QStringLiteral("<tr><td><table><tr><td><p><b>") + display +
               QStringLiteral("</b></p></td></tr><tr><td><table><tr><td><table>\n") + entries.join(QLatin1Char('\n')) +
               QStringLiteral("\n</table></td></tr></table></tr></table></td></tr></table>\n");
    }
    // The display names listed after a heading, up to the next heading.
    static QStringList Listed(const QString& body, const QString& heading)
    {
        QStringList names;
        const QStringList lines = body.split(QLatin1Char('\n'));
        // The heading must be a complete line. If it is missing, at is -1 and the loop condition
        // stops at once; otherwise the scan would begin at the top of the page. An empty result
        // can therefore mean a missing heading as well as an empty list.
        const qsizetype at = lines.indexOf(heading);
        for (qsizetype i = at + 1; at >= 0 && i < lines.size() && !lines[i].startsWith(QLatin1String("<h3>")); ++i)
            if (lines[i].endsWith(QLatin1String("<br>")))
                names << lines[i].chopped(4);
        return names;
    }

    // Set by Open and used by Body(). Tests also calculate with it directly or open its file a
    // second time through path().
    std::shared_ptr<kvsdrv> source;
};

TEST_F(DBClassChangeReportTest, ThePageIsWindows1252WithItsFrameAndHeader)
{
    Open({{200, QStringLiteral("Café"), {{kProtein, 1.0f}}}}, {{200, QStringLiteral("Café"), {{kProtein, 1.0f}}}});
    const QString file = QFileInfo(db.databasepath()).absolutePath() + QStringLiteral("/report.htm");
    db.CompareToDatasource(file, nullptr, source);
    QFile in(file);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QByteArray bytes = in.readAll();
    // The blank after \xe9 ends the hexadecimal escape; a hexadecimal digit directly behind it
    // would be read as part of the same character.
    EXPECT_TRUE(bytes.contains("Caf\xe9  (Foods)<br>")) << "é as the one byte of Windows-1252";
    const QList<QByteArray> lines = bytes.split('\n');
    // The highest line index used below is 19, so with fewer than 20 lines the test must stop here
    // and not read past the end.
    ASSERT_GE(lines.size(), 20);
    // The heading is the database name with its first letter in upper case and the rest in lower
    // case: a name "myFoods" would give "Myfoods change report".
    QString title = db.DatabaseName();
    // These eleven lines have the indexes 0 to 10, and the separate checks below go on from 11. A
    // line added here moves all of them.
    const QList<QByteArray> expected = {
        "<html>",
        "<head>",
        "<meta http-equiv=Content-Type content=\"text/html; charset=windows-1252\">",
        "<Style>",
        "span.ChangedText{color:#0070C0;font-weight:bold;}",
        "span.NewText{color:#0070C0;}",
        "span.UnchangedText{}",
        "span.DeletedText{text-decoration:line-through;}",
        "</style>",
        "</head>",
        ("<h1>" + title.left(1).toUpper() + title.mid(1).toLower() + " change report</h1>").toLatin1()};
    for (qsizetype i = 0; i < expected.size(); ++i)
        EXPECT_EQ(lines[i], expected[i]) << "line " << i + 1;
    // The rest of this line and of the date lines depends on where and when the test runs, so just
    // their beginnings are compared.
    EXPECT_TRUE(lines[11].startsWith("<p>Database: "));
    EXPECT_TRUE(lines[12].startsWith("Date: "));
    EXPECT_EQ(lines[13], "Data Source Name:\tPublished foods<br>");
    EXPECT_EQ(lines[15], "Data Source ID:\t700<br>");
    EXPECT_TRUE(lines[17].startsWith("Last Published: \t"));
    EXPECT_EQ(lines[18], "");
    EXPECT_EQ(lines[19], "<h3>CHANGED DOCUMENTS</h3>");
    EXPECT_TRUE(bytes.endsWith("</body>\n</html>\n"));
}

TEST_F(DBClassChangeReportTest, ValuesAgainstTheDataSource)
{
    struct Case {
        int32_t id;
        const char* name;
        int32_t nutrient;
        float published;
        float current;
        bool changed;
    };
    // The first two cases enclose the limit: on an amount of 100 a difference of 0.005 is a change
    // and one of 0.004 is not. The third shows that the limit is not one fixed amount, since
    // 0.00001 against 0 counts although it is far smaller than 0.004.
    const Case cases[] = {
        {200, "A 100 against 100.005", kProtein, 100.005f, 100.0f, true},
        {201, "B 100 against 100.004", kProtein, 100.004f, 100.0f, false},
        {202, "C 0 against 0.00001", kProtein, 0.00001f, 0.0f, true},
        {203, "D unknown against an amount", kProtein, 5.0f, kUnknown, true},
        {204, "E Trace against Trace", kProtein, CalcFunctions::Code::Trace, CalcFunctions::Code::Trace, false},
    };
    std::vector<Food> current, published;
    for (const Case& c : cases) {
        // Id and name are the same on both sides, so the value alone decides the outcome.
        current.push_back({c.id, QString::fromLatin1(c.name), {{c.nutrient, c.current}}});
        published.push_back({c.id, QString::fromLatin1(c.name), {{c.nutrient, c.published}}});
    }
    Open(current, published);
    const QString body = Body();
    const QStringList unchanged = Listed(body, QStringLiteral("<h3>UNCHANGED DOCUMENTS</h3>"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString display = QString::fromLatin1(c.name) + QStringLiteral("  (Foods)");
        // Each case is checked in both places: a changed document has a section and is absent from
        // the unchanged list, and an unchanged one the other way round.
        EXPECT_EQ(body.contains(QStringLiteral("<p><b>") + display + QStringLiteral("</b>")), c.changed);
        EXPECT_EQ(unchanged.contains(display), !c.changed);
    }
    EXPECT_TRUE(body.contains(QStringLiteral("<td valign=top><p><i>Protein (g)</i></p></td>")));
    // A document without a value of its own is unknown on its side, shown
    // as "?" against the published amount.
    EXPECT_TRUE(body.contains(Section(QStringLiteral("D unknown against an amount  (Foods)"),
                                      {QStringLiteral("<tr><td valign=top><p><i>Protein (g)</i></p></td><td><p>"
                                                      "<span class=DeletedText>5.00000</span>"
                                                      "<span class=NewText>?</span></p></td></tr>")})))
        << body.toStdString();
}

TEST_F(DBClassChangeReportTest, ARenameAloneAndNamesEscaped)
{
    // Protein is 7 on both sides, so the name is the sole difference. The two names together hold
    // an ampersand, angle brackets and quotation marks, each of which must appear escaped in the
    // page.
    const Food now{206, QStringLiteral("Fish & Chips <new>"), {{kProtein, 7.0f}}};
    Open({now}, {{206, QStringLiteral("Fish \"old\""), {{kProtein, 7.0f}}}});
    const QString body = Body();
    const QString display = QStringLiteral("Fish &amp; Chips &lt;new&gt;  (Foods)");
    EXPECT_TRUE(body.contains(QStringLiteral("<tr><td><table><tr><td><p><b>") + display +
                              QStringLiteral("</b></p></td></tr><tr><td><table><tr><td><table>\n"
                                             "Renamed from: Fish &quot;old&quot;\n"
                                             "</table></td></tr></table></tr></table></td></tr></table>\n")))
        << body.toStdString();
    // The new name alone is enough to keep the document out of the unchanged list, even though its
    // values agree.
    EXPECT_TRUE(Listed(body, QStringLiteral("<h3>UNCHANGED DOCUMENTS</h3>")).isEmpty());
    EXPECT_FALSE(body.contains(QStringLiteral("NEW DOCUMENTS"))) << "lists of changed and new need the own source";
}

TEST_F(DBClassChangeReportTest, ADocumentTheSourceLacksIsNamedNowhereWithASourcePassedIn)
{
    // Each side holds a food the other lacks, 207 here and 300 there. The Newcomer of the test
    // against the installed source is the counterpart, where such a document is listed as new.
    Open({{207, QStringLiteral("Newcomer"), {{kProtein, 1.0f}}}}, {{300, QStringLiteral("Other"), {}}});
    EXPECT_FALSE(Body().contains(QStringLiteral("Newcomer")));
}

// The kilocalorie entries follow the energies they come from, which the
// two sides may reckon differently; a difference in them alone is never a
// change. Here 1052 and 1054 are entries of the catalogue too, and the
// energies are not compared, so only the kilocalories differ.
TEST_F(DBClassChangeReportTest, ADifferenceOnlyInTheKilocalorieEntriesIsNoChange)
{
    // The copies in t are made after CanBeEnabled is set, so both new entries inherit it. t is
    // updated in place, so DisplayOrder grows twice: 1052 comes one place after 1048 and 1054 two
    // places after it.
    const QString definitions = DefinitionsCopy(
        TestSupport::TempFolder(),
        "UPDATE Nutrients SET CanBeEnabled=-1 WHERE ID=1048;"
        "CREATE TEMP TABLE t AS SELECT * FROM Nutrients WHERE ID=1048;"
        "UPDATE t SET ID=1052, name='Energy1052', DisplayOrder=DisplayOrder+1;"
        "INSERT INTO Nutrients SELECT * FROM t;"
        "UPDATE t SET ID=1054, name='Energy1054', DisplayOrder=DisplayOrder+1;"
        "INSERT INTO Nutrients SELECT * FROM t;"
        "UPDATE Nutrients SET IsCalculated=-1 WHERE ID IN (1, 111, 112);");
    ASSERT_FALSE(definitions.isEmpty());
    // The path is set before Open, so the data source is written and the database opened with the
    // changed definitions in place.
    NutrientDefinitions::SetPath(definitions);
    struct Case {
        int32_t id;
        const char* name;
        int32_t energy;  // the energy the kilocalories come from
        int32_t kilocalories;
    };
    const Case cases[] = {{250, "Energy 112", 112, 1048}, {251, "Energy 111", 111, 1052}, {252, "Energy 1", 1, 1054}};
    std::vector<Food> current, published;
    for (const Case& c : cases) {
        // Both sides start with 500 for all three energies, and then one published energy is
        // raised to 900. For 250 that is 112, so entry 1048 is reckoned from 500 here and from 900
        // there, while 1 and 111 still agree.
        current.push_back({c.id, QString::fromLatin1(c.name), {{kProtein, 1.0f}, {1, 500.0f}, {111, 500.0f}, {112, 500.0f}}});
        published.push_back(current.back());
        published.back().values[c.energy] = 900.0f;
    }
    // Open leaves Protein as the only nutrient, so the energies and the kilocalorie entries have
    // to be listed again before the database knows them.
    Open(current, published, -1, 4, [](MyDatabase& f) {
        f.Execute(QStringLiteral("DELETE FROM Nutrients WHERE id IN (1, 111, 112, 1048, 1052, 1054)"));
        for (int32_t id : {1, 111, 112, 1048, 1052, 1054})
            f.Execute(QStringLiteral("INSERT INTO Nutrients (id, Name, IsEnabledForView) VALUES (?, ?, -1)"),
                      QVariantList{id, QStringLiteral("E%1").arg(id)});
    });
    // The loop proves the premises of the test. If an entry were missing, not enabled or equal on
    // both sides, the report would find no change for the wrong reason.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(db.Nutrients()->exists2(c.kilocalories));
        EXPECT_TRUE(db.Nutrients()->Item2(c.kilocalories)->IsEnabledForDB);
        // The two sides do differ in the kilocalories.
        auto mine = std::make_shared<Composition>();
        auto theirs = std::make_shared<Composition>();
        QString name, key, measure;
        int16_t status = 0, error = 0;
        db.CalcAmount(mine, QString(), QString::number(c.id), 100.0f, QStringLiteral("g"), QString(), QString(), name,
                      key, measure, status, error, nullptr, false, true);
        source->CalcAmount(nullptr, theirs, QString(), QString::number(c.id), QStringLiteral("100"),
                           QStringLiteral("g"), QString(), QString(), name, key, measure, status, error);
        EXPECT_NE(mine->NutrientPer100G(c.kilocalories), theirs->NutrientPer100G(c.kilocalories));
    }
    const QString body = Body();
    const QStringList unchanged = Listed(body, QStringLiteral("<h3>UNCHANGED DOCUMENTS</h3>"));
    for (const Case& c : cases)
        EXPECT_TRUE(unchanged.contains(QString::fromLatin1(c.name) + QStringLiteral("  (Foods)"))) << c.name << "\n"
                                                                                                  << body.toStdString();
    EXPECT_FALSE(body.contains(QStringLiteral("<p><b>"))) << body.toStdString();
}

// A failed calculation on either side skips the document's comparisons; the
// codes are listed when the two sides differ in them.
TEST_F(DBClassChangeReportTest, ErrorsOfTheTwoSides)
{
    constexpr int16_t kNotFound = 1;
    constexpr int16_t kIngredientFailed = 98;  // a recipe whose ingredient is missing
    struct Case {
        int32_t id;
        const char* name;
        // Zero means that no failure is forced and the published side is calculated normally.
        int16_t published;
        bool databaseFails;
        QStringList lines;  // the section's lines; none: no section
    };
    // Equal codes produce no lines, as 98 and 98 for 260. Where the codes differ, each failing
    // side gives its own line, the published one first, as 1 and 98 for 263.
    const Case cases[] = {
        {260, "Both fail alike", kIngredientFailed, true, {}},
        {261, "Published fails", kNotFound, false, {QStringLiteral("Error Analysing Published Item: 1")}},
        {262, "Database fails", 0, true, {QStringLiteral("Error Analysing Database Item: 98")}},
        {263, "Both fail differently", kNotFound, true,
         {QStringLiteral("Error Analysing Published Item: 1"), QStringLiteral("Error Analysing Database Item: 98")}},
    };
    std::vector<Food> foods;
    for (const Case& c : cases)
        foods.push_back({c.id, QString::fromLatin1(c.name), {{kProtein, 1.0f}}});
    // The recipe row names food 999, an id that none of the cases has, and this is what makes the
    // database side fail.
    Open(foods, foods, -1, 4, [&cases](MyDatabase& f) {
        for (const Case& c : cases)
            if (c.databaseFails)
                f.Execute(QStringLiteral("INSERT INTO DocFoods (Id, SeqNo, FoodID, Qty) VALUES (?, 1, 999, '10 G')"),
                          QVariantList{c.id});
    });
    auto failing = std::make_shared<FailingSource>();
    // It reads the same file as source, so the values agree with the database and the error codes
    // are all that can differ.
    failing->Init(source->path(), false);
    for (const Case& c : cases)
        if (c.published != 0)
            failing->codes[c.id] = c.published;
    const QString body = Body(failing);
    const QStringList unchanged = Listed(body, QStringLiteral("<h3>UNCHANGED DOCUMENTS</h3>"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString display = QString::fromLatin1(c.name) + QStringLiteral("  (Foods)");
        if (c.lines.isEmpty())
            EXPECT_FALSE(body.contains(QStringLiteral("<p><b>") + display)) << body.toStdString();
        else
            EXPECT_TRUE(body.contains(Section(display, c.lines))) << body.toStdString();
        // Holds for every case: a document that could not be compared is not called unchanged. 260
        // has no section either, so neither place mentions it.
        EXPECT_FALSE(unchanged.contains(display));
    }
}

// Against its own installed data source the report also lists the changed
// and the new documents.
TEST_F(DBClassChangeReportTest, AgainstItsOwnDataSourceChangedAndNewDocumentsAreListed)
{
    // One document for each outcome: 270 agrees, 271 has 2 against a published 1, and 272 is not
    // in the data source.
    Open({{270, QStringLiteral("Kept"), {{kProtein, 1.0f}}},
          {271, QStringLiteral("Changed"), {{kProtein, 2.0f}}},
          {272, QStringLiteral("Newcomer"), {{kProtein, 1.0f}}}},
         {{270, QStringLiteral("Kept"), {{kProtein, 1.0f}}}, {271, QStringLiteral("Changed"), {{kProtein, 1.0f}}}},
         710);
    const QString body = Body(nullptr);
    EXPECT_TRUE(body.contains(QStringLiteral("Data Source ID:\t710<br>")));
    EXPECT_EQ(Listed(body, QStringLiteral("<h3>SUMMARY OF CHANGED DOCUMENTS</h3>")),
              QStringList{QStringLiteral("Changed  (Foods)")});
    EXPECT_EQ(Listed(body, QStringLiteral("<h3>NEW DOCUMENTS</h3>")), QStringList{QStringLiteral("Newcomer  (Foods)")});
    EXPECT_EQ(Listed(body, QStringLiteral("<h3>UNCHANGED DOCUMENTS</h3>")), QStringList{QStringLiteral("Kept  (Foods)")});
    // The list of unchanged documents ends the body. The closing tags of the page are not part of
    // what CompareToDatasource2 writes.
    EXPECT_TRUE(body.endsWith(QStringLiteral("\n<h3>UNCHANGED DOCUMENTS</h3>\n\nKept  (Foods)<br>\n\n")));
}

// A labelling database compared with its own data source: the declaration
// name and the ingredient statement, each written at once under the
// document's name.
TEST_F(DBClassChangeReportTest, ALabellingDatabaseComparesDeclarationAndStatement)
{
    // Cake has no values of its own and gets them from its recipe: 60 g of Flour with 10 and 40 g
    // of Sugar with 0 make 6 per 100 g, exactly the published amount. That leaves the two texts as
    // the difference.
    Open({{280, QStringLiteral("Cake"), {}}},
         {{280, QStringLiteral("Cake"), {{kProtein, 6.0f}}, QStringLiteral("Sponge & cream"),
           QStringLiteral("flour, butter")}},
         720, 3, [](MyDatabase& f) {
             f.Execute(QStringLiteral("INSERT INTO Folders (ID, Name) VALUES (13, 'Basics')"));
             f.Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID, DocType, Icon, "
                                      "IsPublished, CalcMethod) VALUES (281, 'Flour', 13, 1, 1, 1, 0, 0), "
                                      "(282, 'Sugar', 13, 1, 1, 1, 0, 0)"));
             f.Execute(QStringLiteral("INSERT INTO DocNutrients VALUES (281, 3, 10, NULL, NULL)"));
             // The 0 is stored as a row because a missing row would make Sugar's protein unknown
             // instead of none.
             f.Execute(QStringLiteral("INSERT INTO DocNutrients VALUES (282, 3, 0, NULL, NULL)"));
             f.Execute(QStringLiteral("INSERT INTO DocFoods (Id, SeqNo, FoodID, Qty) VALUES (280, 1, 281, '60 G'), "
                                      "(280, 2, 282, '40 G')"));
         });
    const QString body = Body(nullptr);
    EXPECT_TRUE(body.contains(QStringLiteral("<h3>CHANGED DOCUMENTS</h3>\n"
                                             "Cake  (Foods)\n"
                                             "\tOld Declaration Name=Sponge &amp; cream\n"
                                             "\tNew Declaration Name=Cake\n"
                                             "\tOld Ingredient Statement=flour, butter\n"
                                             "\tNew Ingredient Statement=Flour, Sugar\n")))
        << body.toStdString();
    EXPECT_FALSE(body.contains(QStringLiteral("<p><b>Cake"))) << "the values agree: no table";
    // The texts alone put Cake in the summary, though no value differs.
    EXPECT_EQ(Listed(body, QStringLiteral("<h3>SUMMARY OF CHANGED DOCUMENTS</h3>")),
              QStringList{QStringLiteral("Cake  (Foods)")});
}

}  // namespace
