// The upgrade report from the older program's results beside a database.

#include "FoodDatabaseTest.h"
#include "KvsTestFiles.h"

#include "core/GlobalX.h"
#include "data/LabellingPublisher.h"
#include "support/RecordingProgress.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace {

// The template lies in the application folder and not beside the test database, so all tests share
// this one path and have to leave it clean.
QString TemplatePath()
{
    return GlobalX::GetAppFolder() + QStringLiteral("/kv3report.htm");
}

// Only the last extension is dropped, so "/d/a.b.kvb" with ".KV3" gives "/d/a.b.KV3". The suffix
// brings its own dot or space.
QString Beside(const QString& dbPath, const QString& suffix)
{
    const QFileInfo info(dbPath);
    return info.path() + QLatin1Char('/') + info.completeBaseName() + suffix;
}

// Latin-1 turns each byte into one character, so reading cannot fail on odd bytes. The texts
// searched for are plain ASCII.
QString ReadText(const QString& path)
{
    return QString::fromLatin1(KvsTestFiles::ReadAll(path));
}

// A labelling publisher that notes what it was given and writes a marker.
struct NotingPublisher : LabellingPublisher::Publisher {
    // The notes live in the test and not in the publisher, because the factory gives each
    // publisher away in a unique_ptr. The two flags start at the opposite of what is expected, so
    // a call that never came is noticed.
    struct Noted {
        DBClass* db = nullptr;
        bool initBar = true;
        QString path;
        bool reportBar = false;
    };
    explicit NotingPublisher(Noted& n) : noted(n) {}
    void Init(DBClass& db, DBClass::ProgressSteps* progress) override
    {
        noted.db = &db;
        noted.initBar = progress != nullptr;
    }
    void GenerateRegressionReport(const QString& dbpath, QTextStream& stream,
                                  DBClass::ProgressSteps* progress) override
    {
        noted.path = dbpath;
        noted.reportBar = progress != nullptr;
        // This marker shows where the label part lands in the finished report.
        stream << "<labels/>";
    }
    Noted& noted;
};

}  // namespace

// The tests place result files beside a database, have the report made and then check the HTML and
// which files are left. The report is made either by OpenDB2, when the results are there before
// the open, or by a direct call to GenerateUpgradeReport.
class DBClassUpgradeReportTest : public FoodDatabaseTest
{
protected:
    void SetUp() override
    {
        FoodDatabaseTest::SetUp();
        QFile::remove(TemplatePath());
        // Three marks split the template into four pieces, and the tags p0 to p3 show in the
        // output which pieces were used and what was put between them.
        KvsTestFiles::WriteAll(TemplatePath(), "<p0>##report##<p1>##report##<p2>##report##<p3>");
    }
    void TearDown() override
    {
        // The factories set by the tests refer to a local variable that is gone by now, so the
        // factory is cleared before anything else is torn down.
        LabellingPublisher::SetFactory({});
        QFile::remove(TemplatePath());
        FoodDatabaseTest::TearDown();
    }
    // Opens a copy of the edition's template with the older program's
    // results beside it: ".KV3" always, ".KV3L" when withLabels.
    void OpenWithResults(int edition, bool withLabels, const QString& fileName = QString())
    {
        const QString path = Copy(edition, {}, fileName);
        ASSERT_FALSE(path.isEmpty());
        // The open comes before the result files are written, so it finds none and the test can
        // start the report itself.
        ASSERT_TRUE(db.OpenDB2(path));
        ASSERT_TRUE(KvsTestFiles::WriteFoods(Beside(path, QStringLiteral(".KV3")), false, 300, 1,
                                             [](kvsdrv& drv, int32_t i) {
                                                 KvsTestFiles::PutFood(drv, i, QStringLiteral("Milk"), 1);
                                             }));
        if (withLabels)
            KvsTestFiles::WriteAll(Beside(path, QStringLiteral(".KV3L")), "labels");
    }
    // Takes a path and not the open database, because it is meant to run before OpenDB2. The
    // return value covers the .KV3 file only.
    static bool WriteResults(const QString& dbPath, bool withLabels)
    {
        if (withLabels)
            KvsTestFiles::WriteAll(Beside(dbPath, QStringLiteral(".KV3L")), "labels");
        return KvsTestFiles::WriteFoods(Beside(dbPath, QStringLiteral(".KV3")), false, 300, 1,
                                        [](kvsdrv& drv, int32_t i) {
                                            KvsTestFiles::PutFood(drv, i, QStringLiteral("Milk"), 1);
                                        });
    }
    // Built from the open database's path, so "Foods.kvb" gives "Foods Upgrade Report.htm" in the
    // same folder.
    QString ReportPath() const { return Beside(db.Path(), QStringLiteral(" Upgrade Report.htm")); }
};

// The full open turns the results it finds beside the database into the
// report; the label part comes from the labelling publisher, each part under
// its own progress text.
TEST_F(DBClassUpgradeReportTest, TheOpenWritesTheReportWithTheLabelChanges)
{
    NotingPublisher::Noted noted;
    LabellingPublisher::SetFactory([&noted] { return std::make_unique<NotingPublisher>(noted); });
    const QString path = Copy(3);
    ASSERT_TRUE(WriteResults(path, true));
    // The recorder is not passed to db, so it has to exist before the open starts to show
    // progress.
    RecordingProgress progress;
    ASSERT_TRUE(db.OpenDB2(path));
    ASSERT_TRUE(db.IsUpgradeReport());
    // The label marker stands directly between the third and fourth pieces, so nothing else was
    // written into part 2.
    EXPECT_TRUE(ReadText(ReportPath()).endsWith(QStringLiteral("<p2><labels/><p3>"))) << ReadText(ReportPath()).toStdString();
    EXPECT_EQ(noted.db, &db);
    // Init gets no progress bar, while the report step below does.
    EXPECT_FALSE(noted.initBar);
    EXPECT_EQ(noted.path, Beside(path, QStringLiteral(".KV3L")));
    EXPECT_TRUE(noted.reportBar);
    // The progress is shown once for each part, and a final hide ends the run.
    EXPECT_EQ(progress.Calls(QStringLiteral("show")), QStringList({QStringLiteral("show 1 "), QStringLiteral("show 1 ")}));
    EXPECT_EQ(progress.Calls(QStringLiteral("text")),
              QStringList({QStringLiteral("text Generating part 1 of upgrade report"),
                           QStringLiteral("text Generating part 2 of upgrade report")}));
    EXPECT_EQ(progress.calls.last(), QStringLiteral("hide"));
    // Both result files are used up by the report, so the next open does not make it again.
    EXPECT_FALSE(QFileInfo::exists(Beside(path, QStringLiteral(".KV3"))));
    EXPECT_FALSE(QFileInfo::exists(Beside(path, QStringLiteral(".KV3L"))));
}

// A .KV3L file alone does not start a report; it is neither read nor removed, and the user gets no
// message.
TEST_F(DBClassUpgradeReportTest, WithoutKV3NothingIsWrittenOrDeleted)
{
    OpenCopy(3);
    const QString labels = Beside(db.Path(), QStringLiteral(".KV3L"));
    KvsTestFiles::WriteAll(labels, "labels");
    db.GenerateUpgradeReport();
    EXPECT_FALSE(QFileInfo::exists(ReportPath()));
    EXPECT_TRUE(QFileInfo::exists(labels));
    EXPECT_FALSE(db.IsUpgradeReport());
    EXPECT_EQ(messages.Count(), 0);
}

TEST_F(DBClassUpgradeReportTest, PartsOfTheTemplateByEdition)
{
    // The first row has label results, but edition 4 leaves part 2 out. The second has part 2 but
    // no label results, so only its heading text appears. Neither case may reach the publisher,
    // which the null noted.db proves.
    struct Row {
        int edition;
        bool withLabels;
        bool hasPart2;
    };
    // The publisher is there but is asked for neither.
    NotingPublisher::Noted noted;
    LabellingPublisher::SetFactory([&noted] { return std::make_unique<NotingPublisher>(noted); });
    for (const Row& row : {Row{4, true, false}, Row{3, false, true}}) {
        SCOPED_TRACE(row.edition);
        OpenWithResults(row.edition, row.withLabels);
        db.GenerateUpgradeReport();
        ASSERT_TRUE(db.IsUpgradeReport());
        EXPECT_EQ(db.UpgradeReportPath(), ReportPath());
        const QString html = ReadText(ReportPath());
        // Part 1 replaces the first mark, so its first table row follows <p0> directly, and its
        // last one ends just before <p1>.
        EXPECT_TRUE(html.startsWith(QStringLiteral("<p0><tr>\n<td valign=top><p>Folder:\t"))) << html.toStdString();
        EXPECT_TRUE(html.contains(QStringLiteral("<td valign=top><p>Database Name:\t") +
                                  QFileInfo(db.Path()).completeBaseName() + QStringLiteral("</p></td>\n")));
        EXPECT_TRUE(html.contains(QStringLiteral("<td valign=top><p>Upgrade Report Date: \t")));
        EXPECT_TRUE(html.contains(QStringLiteral("</tr>\n\n<p1>")));
        EXPECT_EQ(html.contains(QStringLiteral("<p2>")), row.hasPart2);
        if (row.hasPart2)  // only its own text: no label changes
            EXPECT_TRUE(html.endsWith(QStringLiteral("<p2><p3>"))) << html.toStdString();
        else
            EXPECT_TRUE(html.endsWith(QStringLiteral("<p3>"))) << html.toStdString();
        // Both of the older program's files are gone afterwards.
        EXPECT_FALSE(QFileInfo::exists(Beside(db.Path(), QStringLiteral(".KV3"))));
        EXPECT_FALSE(QFileInfo::exists(Beside(db.Path(), QStringLiteral(".KV3L"))));
        EXPECT_EQ(noted.db, nullptr);
        db.CloseDB();
    }
}

TEST_F(DBClassUpgradeReportTest, ASecondRunKeepsTheFirstAsTheOldReport)
{
    OpenWithResults(4, true);
    db.GenerateUpgradeReport();
    const QByteArray first = KvsTestFiles::ReadAll(ReportPath());
    // The added marker tells the two reports apart, as their own text could be the same.
    KvsTestFiles::WriteAll(ReportPath(), first + "<first/>");
    // The first run deleted the .KV3 file, so it has to be written again for the second run to do
    // anything.
    ASSERT_TRUE(KvsTestFiles::WriteFoods(Beside(db.Path(), QStringLiteral(".KV3")), false, 300, 1,
                                         [](kvsdrv& drv, int32_t i) {
                                             KvsTestFiles::PutFood(drv, i, QStringLiteral("Milk"), 1);
                                         }));
    db.GenerateUpgradeReport();
    const QString old = Beside(db.Path(), QStringLiteral(" Upgrade Report (old).htm"));
    EXPECT_EQ(KvsTestFiles::ReadAll(old), first + "<first/>");
    EXPECT_FALSE(ReadText(ReportPath()).contains(QStringLiteral("<first/>")));
}

TEST_F(DBClassUpgradeReportTest, NamesAreEscapedInTheReport)
{
    // The name holds an ampersand and both angle brackets. The report shows it without the .kvb
    // extension and with all three characters escaped.
    OpenWithResults(4, false, QStringLiteral("Fish & Chips <new>.kvb"));
    db.GenerateUpgradeReport();
    const QString html = ReadText(ReportPath());
    EXPECT_TRUE(html.contains(QStringLiteral("Database Name:\tFish &amp; Chips &lt;new&gt;</p></td>")))
        << html.toStdString();
}

// Without a usable template the user is told, no report is written and the
// results stay for the next open.
TEST_F(DBClassUpgradeReportTest, AMissingOrMalformedTemplateWritesNoReport)
{
    // The cast gives both list entries one type. The null stands for no template at all, and the
    // other text has two marks where three are needed. It must be refused even for edition 4,
    // whose report leaves out part 2.
    for (const char* text : {static_cast<const char*>(nullptr), "<p0>##report##<p1>##report##<p3>"}) {
        SCOPED_TRACE(text ? text : "missing");
        QFile::remove(TemplatePath());
        if (text)
            KvsTestFiles::WriteAll(TemplatePath(), text);
        OpenWithResults(4, true);
        // Clearing here makes the count of one stand for GenerateUpgradeReport alone, without
        // messages from the open or the pass before.
        messages.Clear();
        db.GenerateUpgradeReport();
        EXPECT_FALSE(db.IsUpgradeReport());
        EXPECT_FALSE(QFileInfo::exists(ReportPath()));
        ASSERT_EQ(messages.Count(), 1);
        EXPECT_TRUE(messages.Last().text.startsWith(QStringLiteral("The upgrade report cannot be written")))
            << messages.Last().text.toStdString();
        // Unlike after a finished report, both result files must survive a failure, or the changes
        // could not be reported later.
        EXPECT_TRUE(QFileInfo::exists(Beside(db.Path(), QStringLiteral(".KV3"))));
        EXPECT_TRUE(QFileInfo::exists(Beside(db.Path(), QStringLiteral(".KV3L"))));
        db.CloseDB();
    }
}
