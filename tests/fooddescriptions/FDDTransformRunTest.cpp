// The full run of the food description transforms over a source and a
// working file of their settings' folders: its questions, its order, the
// dated result beside the source, and a source that is never written.

#include "FDDTransformFixture.h"

#include "core/GlobalX.h"
#include "core/Win32API.h"
#include "support/TempSettings.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

using namespace FDDTest;

// Gives the SHA-256 of the file's bytes, or an empty array when it cannot be opened. Two
// unreadable files therefore compare equal, so an equality of hashes proves something only where
// the file is known to exist.
QByteArray Hash(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256)
                                          : QByteArray();
}

class FDDTransformRun : public FDDTransformTest {
protected:
    // The base set-up runs first, and the temporary settings are made before the two SaveSetting
    // calls, so the folders are saved into this test's own settings and go away with them.
    void SetUp() override
    {
        FDDTransformTest::SetUp();
        settings = std::make_unique<TestSupport::TempSettings>();
        // Just the folder of this path is used; the file name is cut off. Source and working file
        // get separate folders below it, so a result written beside the source cannot be mistaken
        // for a working file.
        const QString base =
            QFileInfo(TestSupport::NewFoodDatabasePath(QStringLiteral("fdd-run"), QStringLiteral("x"))).absolutePath();
        sourceFolder = base + QStringLiteral("/share/project");
        workingFolder = base + QStringLiteral("/local");
        QDir().mkpath(sourceFolder);
        QDir().mkpath(workingFolder);
        Win32API::SaveSetting(FDDTransformFunctionsClass::kSettingsSection, QStringLiteral("SourceFolder"), sourceFolder);
        Win32API::SaveSetting(FDDTransformFunctionsClass::kSettingsSection, QStringLiteral("WorkingFolder"), workingFolder);
        // The lambda reads the member at each call, so a test moves the clock for later runs by
        // assigning to now, without calling SetNow again.
        fdd.SetNow([this] { return now; });
    }
    // The base class is torn down while the temporary settings still exist; they are released
    // last.
    void TearDown() override
    {
        FDDTransformTest::TearDown();
        settings.reset();
    }
    // A food description database of the run: descriptions in two food
    // groups, a term table, a "cm cubed" measure.
    static void FillRunDatabase(MyDatabase& d, const QString& marker)
    {
        // Group 12 brings the question B1, which its document "milk,skim" shows as " B1; " after a
        // run. "bread,white" is the one document of group 10, and a run turns it into three names,
        // one for each way of preparation.
        AddGroup(d, 10, true);
        AddGroup(d, 12, false, QStringLiteral("B1"));
        AddDoc(d, {100, QStringLiteral("bread,white"), kFoods, 10});
        AddDoc(d, {101, QStringLiteral("jam,strawberry&rhubarb"), kFoods, 12});
        AddDoc(d, {102, QStringLiteral("muffin,(blueberry, banana),toasted"), kFoods, 12});
        AddDoc(d, {103, QStringLiteral("milk,dk type,skim/full cream"), kFoods, 12});
        AddDoc(d, {104, QStringLiteral("milk,skim"), kFoods, 12});
        AddDoc(d, {105, QStringLiteral("fish,raw"), kFoods, 12});
        // The marker is a document name that differs between the source and the working file, so a
        // result shows which of the two it was made from.
        AddDoc(d, {106, marker, kFoods});
        AddDoc(d, {107, QStringLiteral("milk,skim,uht"), kFoods, 12});
        // The last flag disqualifies a food with this term, which sends "fish,raw" to the dropped
        // folder. The third value of the next row marks its term for splitting, so document 103
        // becomes a skim and a full cream milk.
        AddTerm(d, {QStringLiteral("raw"), QVariant(), false, false, true});
        AddTerm(d, {QStringLiteral("skim/full cream"), QVariant(), true});
        d.Execute(QStringLiteral("INSERT INTO DocMeasures (Id, Measure, EPWeight) VALUES (104, 'cm cubed', 1.03)"));
    }
    QString MakeRunFile(const QString& folder, const QString& name, const QString& marker)
    {
        return MakeFDD(name, [&marker](MyDatabase& d) { FillRunDatabase(d, marker); }, folder);
    }
    QString SourcePath() const { return sourceFolder + QStringLiteral("/ternel.mdb"); }
    QString WorkingPath() const { return workingFolder + QStringLiteral("/delvana2009.mdb"); }

    std::unique_ptr<TestSupport::TempSettings> settings;
    QString sourceFolder;
    QString workingFolder;
    // The result's name takes its stamp from this time: 1 February 2025, 14:30 gives
    // "010225_1430", day before month.
    QDateTime now = QDateTime(QDate(2025, 2, 1), QTime(14, 30));
};

TEST_F(FDDTransformRun, NoToTheCopyRunsEveryTransformOnTheWorkingFileAndLeavesTheResultBesideTheSource)
{
    const QString source = MakeRunFile(sourceFolder, QStringLiteral("ternel.mdb"), QStringLiteral("from,source"));
    MakeRunFile(workingFolder, QStringLiteral("delvana2009.mdb"), QStringLiteral("from,working"));
    ASSERT_EQ(source, SourcePath());
    const QByteArray sourceHash = Hash(source);
    const QDateTime sourceTime = QFileInfo(source).lastModified();
    messages.Answer(GlobalX::MsgResult::No);
    fdd.ApplyTransforms();
    // With a No there are two messages; the third, which names the source to be copied, belongs to
    // the Yes path.
    ASSERT_EQ(messages.Count(), 2);
    EXPECT_EQ(messages.Messages()[0].text, QStringLiteral("using fixed dfid = 15."));
    EXPECT_EQ(messages.Messages()[1].text, QStringLiteral("is copy from source?"));
    // Equal bytes alone would not show a source rewritten with the same content, so the
    // modification time is compared as well.
    EXPECT_EQ(Hash(source), sourceHash);
    EXPECT_EQ(QFileInfo(source).lastModified(), sourceTime);
    EXPECT_EQ(fdd.WorkingDatabase(), nullptr);

    const QString result = sourceFolder + QStringLiteral("/ternel_010225_1430.mdb");
    ASSERT_TRUE(QFileInfo::exists(result));
    // The dated result is byte for byte the working file as the run left it. From the Open below,
    // the checks read the result itself.
    EXPECT_EQ(Hash(result), Hash(WorkingPath()));
    ASSERT_NO_FATAL_FAILURE(Open(result));
    // "from,working" shows that the source was not copied in. The other names show single steps:
    // "&" gets spaces around it, the comma inside the parentheses becomes "~", and "dk type"
    // becomes "DK".
    EXPECT_EQ(Names(kFoods), (QStringList{"bread,white,homemade", "from,working", "jam,strawberry & rhubarb",
                                          "milk,DK,skim", "milk,skim,uht", "muffin,(blueberry~ banana),toasted"}));
    // A document that is split keeps one variant in its own folder, and the others become copies
    // here: "bread,white" stays as homemade, and "skim/full cream" stays as skim.
    EXPECT_EQ(Names(FolderId(QStringLiteral("NewFoods"))),
              (QStringList{"bread,white,packaged", "bread,white,takeaway~restaurant~cafe", "milk,DK,full cream"}));
    // "milk,skim" is moved here while the longer "milk,skim,uht", which begins with the same
    // terms, stays among the foods.
    EXPECT_EQ(Names(FolderId(QStringLiteral("Problem1"))), QStringList{"milk,skim"});
    // The category documents' names begin with the template's name; the
    // template stays where it is.
    EXPECT_EQ(FolderOf(TestSupport::kRecipeTemplate), 3);
    EXPECT_EQ(DescriptionOf(QStringLiteral("bread,white,homemade")), QStringLiteral(" R1; "));
    EXPECT_EQ(Names(kDropped), QStringList{"fish,raw"});
    EXPECT_EQ(Names(FolderId(QStringLiteral("Categories"))).size(), 9);
    EXPECT_EQ(DescriptionOf(QStringLiteral("milk,skim")), QStringLiteral(" B1; "));
    EXPECT_EQ(DescriptionOf(QStringLiteral("bread,white,packaged")), QStringLiteral(" B1; "));
    // The measure row is gone and its weight of 1.03 now stands in the document's VolumeG. The
    // value is read back as text and converted, hence the tolerance.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM DocMeasures WHERE Measure = 'cm cubed'")), 0);
    EXPECT_NEAR(Text(QStringLiteral("SELECT VolumeG FROM Documents WHERE ID = 104")).toDouble(), 1.03, 1e-5);
}

TEST_F(FDDTransformRun, YesCopiesTheSourceOverTheWorkingFileWhateverTheSecondAnswer)
{
    for (const int second : {GlobalX::MsgResult::Yes, GlobalX::MsgResult::No}) {
        const QString source = MakeRunFile(sourceFolder, QStringLiteral("ternel.mdb"), QStringLiteral("from,source"));
        MakeRunFile(workingFolder, QStringLiteral("delvana2009.mdb"), QStringLiteral("from,working"));
        const QByteArray sourceHash = Hash(source);
        // Without this the second round would also count the first round's messages, and the count
        // of 3 below would fail.
        messages.Clear();
        messages.Answer(GlobalX::MsgResult::Yes);
        messages.Answer(second);
        fdd.ApplyTransforms();
        ASSERT_EQ(messages.Count(), 3);
        EXPECT_EQ(TestSupport::Unwrapped(messages.Messages()[2].text), QStringLiteral("copy source is ") + source + QLatin1Char('.'));
        EXPECT_EQ(Hash(source), sourceHash);
        ASSERT_NO_FATAL_FAILURE(Open(WorkingPath()));
        // Both checks are needed: the source's marker shows that the copy took place, and the
        // missing working marker shows that it replaced the old content instead of adding to it.
        EXPECT_TRUE(Names(kFoods).contains(QStringLiteral("from,source")));
        EXPECT_FALSE(Names(kFoods).contains(QStringLiteral("from,working")));
        // The database must be closed before its file is removed, since Windows refuses to delete
        // a file that is held open. The next round makes both files again under the same names.
        db->CloseDB();
        db.reset();
        QFile::remove(source);
        QFile::remove(WorkingPath());
        // The first round's result stays in the source folder, and a run in the same minute would
        // be refused for it, so the second round runs at 14:31.
        now = now.addSecs(60);
    }
}

TEST_F(FDDTransformRun, TwoRunsInDifferentMinutesLeaveTwoDatedCopiesAndASecondInTheSameMinuteIsRefused)
{
    MakeRunFile(sourceFolder, QStringLiteral("ternel.mdb"), QStringLiteral("from,source"));
    // Every run starts again from the source.
    messages.SetDefaultAnswer(GlobalX::MsgResult::Yes);
    fdd.ApplyTransforms();
    now = QDateTime(QDate(2025, 2, 1), QTime(14, 31));
    fdd.ApplyTransforms();
    EXPECT_EQ(QDir(sourceFolder).entryList({QStringLiteral("ternel_*.mdb")}, QDir::Files),
              (QStringList{"ternel_010225_1430.mdb", "ternel_010225_1431.mdb"}));
    // Taken before the third run, whose clock still stands at 14:31, so the comparison at the end
    // shows that the refused run did not overwrite the earlier result.
    const QByteArray first = Hash(sourceFolder + QStringLiteral("/ternel_010225_1431.mdb"));
    const Err::Info error = ErrorOf([&] { fdd.ApplyTransforms(); });
    EXPECT_EQ(error.number, 58);
    EXPECT_TRUE(error.description.contains(QStringLiteral("ternel_010225_1431.mdb")));
    EXPECT_EQ(Hash(sourceFolder + QStringLiteral("/ternel_010225_1431.mdb")), first);
}

TEST_F(FDDTransformRun, AStepThatFailsEndsTheRunWithTheWorkingFileClosedAndNoResult)
{
    const QString source = MakeRunFile(sourceFolder, QStringLiteral("ternel.mdb"), QStringLiteral("from,source"));
    MakeFDD(QStringLiteral("delvana2009.mdb"), [](MyDatabase& d) {
        FillRunDatabase(d, QStringLiteral("from,working"));
        // Terms are compared without regard to letter case, so these two rows give one term two
        // replacements. The error names the second spelling, "SKIM". The rows are in the working
        // file alone, and the No keeps that file in use.
        AddTerm(d, {QStringLiteral("skim"), QStringLiteral("trim")});
        AddTerm(d, {QStringLiteral("SKIM"), QStringLiteral("lean")});
    }, workingFolder);
    const QByteArray sourceHash = Hash(source);
    messages.Answer(GlobalX::MsgResult::No);
    const Err::Info error = ErrorOf([&] { fdd.ApplyTransforms(); });
    EXPECT_TRUE(error.description.contains(QStringLiteral("\"SKIM\""))) << error.description.toStdString();
    EXPECT_EQ(fdd.WorkingDatabase(), nullptr);
    EXPECT_EQ(Hash(source), sourceHash);
    EXPECT_TRUE(QDir(sourceFolder).entryList({QStringLiteral("ternel_*")}, QDir::Files).isEmpty());
    // The steps before the failing one stay written.
    ASSERT_NO_FATAL_FAILURE(Open(WorkingPath()));
    // The run is not one transaction: the comma step came before the failing one, and its "~" is
    // still in the file. A new run with No would start from this half-changed state.
    EXPECT_TRUE(Names(kFoods).contains(QStringLiteral("muffin,(blueberry~ banana),toasted")));
}

TEST_F(FDDTransformRun, AMissingSourceIsNamedAndTheWorkingFileIsLeftAlone)
{
    MakeRunFile(workingFolder, QStringLiteral("delvana2009.mdb"), QStringLiteral("from,working"));
    // The hash is taken before the run, so a copy that deleted or emptied its target before
    // looking for the source would be caught here.
    const QByteArray workingHash = Hash(WorkingPath());
    messages.Answer(GlobalX::MsgResult::Yes);
    messages.Answer(GlobalX::MsgResult::Yes);
    const Err::Info error = ErrorOf([&] { fdd.ApplyTransforms(); });
    EXPECT_EQ(error.number, ErrNo::FileNotFound);
    EXPECT_TRUE(error.description.contains(SourcePath()));
    EXPECT_EQ(Hash(WorkingPath()), workingHash);
}

TEST_F(FDDTransformRun, TheFilesAreSettingsWithTheirFixedNames)
{
    EXPECT_EQ(fdd.SourcePath(), SourcePath());
    EXPECT_EQ(fdd.WorkingPath(), WorkingPath());
    // The stamp comes from the argument and not from the clock. Each part has two digits, so 31
    // December 2009, 9:05 gives "311209_0905".
    EXPECT_EQ(fdd.ResultPath(QDateTime(QDate(2009, 12, 31), QTime(9, 5))),
              sourceFolder + QStringLiteral("/ternel_311209_0905.mdb"));
    // The old settings are destroyed before the new ones are made; a plain assignment would build
    // the second object while the first still lives. With the saved folders gone, the paths fall
    // back to their defaults, of which just the ending is fixed.
    settings.reset();
    settings = std::make_unique<TestSupport::TempSettings>();
    EXPECT_TRUE(fdd.SourcePath().endsWith(QStringLiteral("/FDD/Source/ternel.mdb"))) << fdd.SourcePath().toStdString();
    EXPECT_TRUE(fdd.WorkingPath().endsWith(QStringLiteral("/FDD/Working/delvana2009.mdb")));
}

}  // namespace
