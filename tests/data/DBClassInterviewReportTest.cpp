// The change report against the interview system's data source: groups of
// changed names, new, renamed and deleted foods.

#include "FoodListsTest.h"

#include "support/RecordingProgress.h"

#include <QTextStream>

namespace {

struct SourceFood {
    const char* name;
    int32_t id;
    bool hidden;
};

class DBClassInterviewReportTest : public FoodListsTest
{
protected:
    // Published food documents of the folder Foods and of the draft folder
    // _Drafts, and a data source of the published foods beside the
    // database; with a publishID the database was published as it.
    void Open(int32_t publishID = -1)
    {
        const QString path = Copy(4, [publishID](MyDatabase& f) {
            f.Execute(QStringLiteral("INSERT INTO Folders (ID, Name, IsPublished) VALUES (10, 'Foods', -1), "
                                     "(11, '_Drafts', -1), (12, 'Kitchen', 0)"));
            f.Execute(QStringLiteral(
                "INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID, DocType, Icon, IsPublished) VALUES "
                "(205, 'Almond', 10, 1, 1, 1, 0), (200, 'Apple, baked', 10, 1, 1, 1, 0), "
                "(201, 'Apple, raw', 10, 1, 1, 1, 0), (207, 'Draft fig', 11, 1, 1, 1, 0), "
                "(203, 'pear, dried', 10, 1, 1, 1, 0), (204, 'Pear, nashi', 12, 1, 1, 1, -1), "
                "(208, 'Kitchen plum', 12, 1, 1, 1, 0)"));
            if (publishID != -1)
                f.Execute(QStringLiteral("UPDATE Properties SET PublishID=?"), QVariantList{publishID});
        });
        ASSERT_FALSE(path.isEmpty());
        const SourceFood foods[] = {{"Apple, raw", 201, false}, {"Pear, dry", 203, false}, {"Quince", 300, true},
                                    {"Old plum", 301, false},   {"Almond", 302, false}};
        kvsdrv drv;
        KvsTestFiles::NewDriver(drv, false);
        drv.SetID(publishID == -1 ? 731 : publishID);
        drv.SetName(QStringLiteral("INTERVIEW foods"));
        drv.Alloc(5);
        for (int32_t i = 0; i < 5; ++i)
            KvsTestFiles::PutFood(drv, i, QString::fromLatin1(foods[i].name), foods[i].id, foods[i].hidden);
        const QString sourcePath = QFileInfo(path).absolutePath() + QStringLiteral("/Interview.kvs");
        ASSERT_TRUE(drv.WriteFile(sourcePath));
        source = std::make_shared<kvsdrv>();
        source->Init(sourcePath, false);
        ASSERT_TRUE(db.OpenDB2(path));
    }

    std::shared_ptr<kvsdrv> source;
};

// "Kitchen plum" lies in an unpublished folder and is not published itself;
// "Pear, nashi" is published itself. "Draft fig" lies in a draft folder.
TEST_F(DBClassInterviewReportTest, GroupsNewRenamedAndDeletedFoods)
{
    Open();
    RecordingProgress progress;
    QString text;
    QTextStream stream(&text);
    db.CompareToInterviewDS(stream, nullptr, source);
    stream.flush();
    const QStringList lines = text.split(QLatin1Char('\n'));
    const QStringList expected = {
        QStringLiteral("Interview foods Change Report"),
        QStringLiteral("Showing changes from version "),
        QString(),
        QStringLiteral("Report Date: "),
        QString(),
        QStringLiteral("------------------"),
        QStringLiteral("Summary of Changes"),
        QStringLiteral("Apple"),
        QStringLiteral("pear"),  // names differing only in case are two groups
        QStringLiteral("Pear"),
        QString(),
        QStringLiteral("------------------"),
        QStringLiteral("Detailed Changes"),
        QStringLiteral("***\tApple, baked"),
        QStringLiteral("   \t       raw"),
        QStringLiteral("REN\tpear, dried  [from Pear, dry]"),
        QStringLiteral("***\t      nashi"),
        QString(),
        QStringLiteral("------------------------"),
        QStringLiteral("Deleted/Superseded Items"),
        QStringLiteral("DEL\tOld plum"),  // hidden Quince is not listed
        QStringLiteral("DEL\tAlmond"),    // matched by name, its id carried by no document
        QString(),
        QStringLiteral("------------------------"),
        QStringLiteral("End of Report"),
        QString()};
    ASSERT_EQ(lines.size(), expected.size()) << text.toStdString();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i == 1 || i == 3)
            EXPECT_TRUE(lines[i].startsWith(expected[i])) << "line " << i + 1 << ": " << lines[i].toStdString();
        else
            EXPECT_EQ(lines[i], expected[i]) << "line " << i + 1;
    }
    EXPECT_EQ(progress.calls.first(), QStringLiteral("show 5 Analysing..."));
    EXPECT_EQ(progress.Calls(QStringLiteral("text")).first(), QStringLiteral("text Analysing Almond..."));
    EXPECT_EQ(progress.calls.last(), QStringLiteral("hide"));
}

// The second form: one pass over the draft folders too, every item marked,
// every food no item carries deleted (hidden ones too), and against its own
// data source the two empty lists.
TEST_F(DBClassInterviewReportTest, TheSecondFormListsEveryItem)
{
    Open(731);
    struct Bar : DBClass::ProgressSteps {
        void SetMax(int32_t value) override { max = value; }
        void Start() override {}
        void Increment() override { ++steps; }
        int32_t max = 0;
        int32_t steps = 0;
    } bar;
    QString text;
    QTextStream stream(&text);
    db.CompareToInterviewDS_XXXX(stream, &bar, nullptr);
    stream.flush();
    EXPECT_EQ(text, QStringLiteral("   \tAlmond\n"
                                   "NEW\tApple, baked\n"
                                   "   \t       raw\n"
                                   "NEW\tDraft fig\n"
                                   "REN\tpear, dried  [from Pear, dry]\n"
                                   "NEW\t      nashi\n"
                                   "DEL\tQuince\n"
                                   "DEL\tOld plum\n"
                                   "DEL\tAlmond\n"
                                   "\nSUMMARY OF CHANGED DOCUMENTS\n\n\nNEW DOCUMENTS\n\n\n"));
    EXPECT_EQ(bar.max, 6);
    EXPECT_EQ(bar.steps, 5);
}

}  // namespace
