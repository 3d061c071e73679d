// The change report against the published data source: the page it writes
// and which documents it finds changed, new or unchanged.

#include "FoodListsTest.h"

#include "db/MyRecordset.h"
#include "nutrition/CalcFunctions.h"

#include <QFile>
#include <QTextStream>

#include <map>

namespace {

constexpr int32_t kProtein = 3;
constexpr float kUnknown = -32.0f;

// One food of a data source: its name and the values it holds per 100 g.
struct Food {
    int32_t id;
    QString name;
    std::map<int32_t, float> values;
};

void AddFood(kvsdrv& drv, int32_t index, const Food& food)
{
    std::vector<float> values(300, kUnknown);
    values[0] = 100.0f;
    for (const auto& [id, value] : food.values)
        values[size_t(id)] = value;
    drv.Add(index, food.name, food.id, {}, {}, {}, true, -32, -32, -32, values, {}, {}, QStringList{QString()},
            QVector<float>{0.0f}, {}, false, 0, {}, 0, nullptr, {});
}

// The foods written to path as a data source, then read back.
std::shared_ptr<kvsdrv> Source(const std::vector<Food>& foods, const QString& path)
{
    kvsdrv drv;
    bool version7 = false;
    drv.Init1(version7);
    drv.SetID(700);
    drv.SetName(QStringLiteral("Published foods"));
    drv.Alloc(static_cast<int32_t>(foods.size()));
    for (size_t i = 0; i < foods.size(); ++i)
        AddFood(drv, static_cast<int32_t>(i), foods[i]);
    if (!drv.WriteFile(path))
        return nullptr;
    auto read = std::make_shared<kvsdrv>();
    read->Init(path, false);
    return read;
}

class DBClassChangeReportTest : public FoodListsTest
{
protected:
    // Published documents of the folder Foods holding their own values, and
    // a data source of the published values.
    void Open(const std::vector<Food>& current, const std::vector<Food>& published)
    {
        ASSERT_TRUE(db.OpenDB2(Copy(4, [&current](MyDatabase& f) {
            f.Execute(QStringLiteral("INSERT INTO Folders (ID, Name) VALUES (10, 'Foods')"));
            for (const Food& food : current)
                f.Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID, DocType, "
                                         "Icon, IsPublished, CalcMethod) VALUES (?, ?, 10, 1, 1, 1, -1, 0)"),
                          QVariantList{food.id, food.name});
            for (const Food& food : current)
                for (const auto& [id, value] : food.values)
                    if (value != kUnknown)
                        f.Execute(QStringLiteral("INSERT INTO DocNutrients VALUES (?, ?, ?, NULL, NULL)"),
                                  QVariantList{food.id, id, value});
            f.Execute(QStringLiteral("DELETE FROM Nutrients WHERE id=3"));
            f.Execute(QStringLiteral("INSERT INTO Nutrients (id, Name, IsEnabledForEdit) VALUES (3, 'Protein', -1)"));
        })));
        source = Source(published, QFileInfo(db.databasepath()).absolutePath() + QStringLiteral("/Published.kvs"));
        ASSERT_TRUE(source);
    }

    QString Body()
    {
        QString text;
        QTextStream out(&text);
        db.CompareToDatasource2(out, nullptr, source);
        out.flush();
        return text;
    }
    // The display names listed after a heading, up to the next heading.
    static QStringList Listed(const QString& body, const QString& heading)
    {
        QStringList names;
        const QStringList lines = body.split(QLatin1Char('\n'));
        const qsizetype at = lines.indexOf(heading);
        for (qsizetype i = at + 1; at >= 0 && i < lines.size() && !lines[i].startsWith(QLatin1String("<h3>")); ++i)
            if (lines[i].endsWith(QLatin1String("<br>")))
                names << lines[i].chopped(4);
        return names;
    }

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
    EXPECT_TRUE(bytes.contains("Caf\xe9  (Foods)<br>")) << "é as the one byte of Windows-1252";
    const QList<QByteArray> lines = bytes.split('\n');
    ASSERT_GE(lines.size(), 20);
    QString title = db.DatabaseName();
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
    const Case cases[] = {
        {200, "A 100 against 100.005", kProtein, 100.005f, 100.0f, true},
        {201, "B 100 against 100.004", kProtein, 100.004f, 100.0f, false},
        {202, "C 0 against 0.00001", kProtein, 0.00001f, 0.0f, true},
        {203, "D unknown against an amount", kProtein, 5.0f, kUnknown, true},
        {204, "E Trace against Trace", kProtein, CalcFunctions::Code::Trace, CalcFunctions::Code::Trace, false},
    };
    std::vector<Food> current, published;
    for (const Case& c : cases) {
        current.push_back({c.id, QString::fromLatin1(c.name), {{c.nutrient, c.current}}});
        published.push_back({c.id, QString::fromLatin1(c.name), {{c.nutrient, c.published}}});
    }
    Open(current, published);
    const QString body = Body();
    const QStringList unchanged = Listed(body, QStringLiteral("<h3>UNCHANGED DOCUMENTS</h3>"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString display = QString::fromLatin1(c.name) + QStringLiteral("  (Foods)");
        EXPECT_EQ(body.contains(QStringLiteral("<p><b>") + display + QStringLiteral("</b>")), c.changed);
        EXPECT_EQ(unchanged.contains(display), !c.changed);
    }
    EXPECT_TRUE(body.contains(QStringLiteral("<td valign=top><p><i>Protein (g)</i></p></td>")));
}

TEST_F(DBClassChangeReportTest, ARenameAloneAndNamesEscaped)
{
    const Food now{206, QStringLiteral("Fish & Chips <new>"), {{kProtein, 7.0f}}};
    Open({now}, {{206, QStringLiteral("Fish \"old\""), {{kProtein, 7.0f}}}});
    const QString body = Body();
    const QString display = QStringLiteral("Fish &amp; Chips &lt;new&gt;  (Foods)");
    EXPECT_TRUE(body.contains(QStringLiteral("<tr><td><table><tr><td><p><b>") + display +
                              QStringLiteral("</b></p></td></tr><tr><td><table><tr><td><table>\n"
                                             "Renamed from: Fish &quot;old&quot;\n"
                                             "</table></td></tr></table></tr></table></td></tr></table>\n")))
        << body.toStdString();
    EXPECT_TRUE(Listed(body, QStringLiteral("<h3>UNCHANGED DOCUMENTS</h3>")).isEmpty());
    EXPECT_FALSE(body.contains(QStringLiteral("NEW DOCUMENTS"))) << "lists of changed and new need the own source";
}

TEST_F(DBClassChangeReportTest, ADocumentTheSourceLacksIsNamedNowhereWithASourcePassedIn)
{
    Open({{207, QStringLiteral("Newcomer"), {{kProtein, 1.0f}}}}, {{300, QStringLiteral("Other"), {}}});
    EXPECT_FALSE(Body().contains(QStringLiteral("Newcomer")));
}

}  // namespace
