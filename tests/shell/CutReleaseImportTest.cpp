// A USDA release that arrives short, imported with File > Import > USDA
// Standard Reference into the shipped sample: a table cut inside a row, an
// empty table and a table cut at a line end are refused before anything is
// written, naming the file; a single bad row inside whole files is left out
// only when the user says so (No is the default), and the food it belongs to
// keeps the values the release could not give it.

#include "NewDatabaseFixture.h"

#include "core/WER.h"
#include "support/FullRelease.h"
#include "support/TestEnvironment.h"

#include <QCryptographicHash>
#include <QLocale>
#include <QProcess>

// A namespace of its own: the shell's tests build in unity batches.
namespace CutReleaseImportTests {

const QString kFullRelease = TestSupport::FullReleaseFolder();
const QString kSampleRelease = QStringLiteral(KV_SOURCE_DIR "/resources/sr28-sample");
const QStringList kImportFiles{QStringLiteral("NUTR_DEF.txt"), QStringLiteral("FOOD_DES.txt"),
                               QStringLiteral("NUT_DATA.txt"), QStringLiteral("WEIGHT.txt")};

// The whole release's values unpacked once per program (the shared data
// keeps NUT_DATA.txt compressed).
QByteArray FullValues()
{
    static const QByteArray values = [] {
        QProcess xz;
        xz.start(QStringLiteral("xz"), {QStringLiteral("-dc"), kFullRelease + QStringLiteral("/NUT_DATA.txt.xz")});
        if (!xz.waitForFinished(TestSupport::TimeLimitMs(300000)) || xz.exitCode() != 0)
            return QByteArray();
        return xz.readAllStandardOutput();
    }();
    return values;
}

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The bytes up to the last line end at or before `size`.
QByteArray ToLineEnd(const QByteArray& bytes, qsizetype size)
{
    return bytes.left(bytes.lastIndexOf('\n', size - 1) + 1);
}

// The line number of the line that holds byte `at`.
int LineAt(const QByteArray& bytes, qsizetype at) { return static_cast<int>(bytes.left(at).count('\n')) + 1; }

// Foods of the sample release and entries of the catalogue the bad rows touch.
constexpr int32_t kButter = 1001;
constexpr int32_t kCheese = 1009;
constexpr int32_t kProtein = 3;
constexpr int32_t kFat = 4;
constexpr int32_t kIron = 24;

struct CutCase {
    const char* name;
    const char* file;  // the table cut short
    // The table's bytes as the copy has them, from the whole table's.
    std::function<QByteArray(const QByteArray&)> cut;
    // The message's reason, from the whole table's bytes.
    std::function<QString(const QByteArray&)> reason;
};

class CutReleaseImport : public NewDatabaseFixture {
protected:
    // The whole release in a folder of the test's own, one table as the case
    // cuts it.
    QString CutRelease(const CutCase& c)
    {
        const QString folder = TestSupport::TempFolder() + QStringLiteral("/cut-") + QLatin1String(c.name);
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        for (const QString& name : kImportFiles) {
            QByteArray bytes = name == QLatin1String("NUT_DATA.txt") ? FullValues()
                                                                     : ReadAll(kFullRelease + QLatin1Char('/') + name);
            if (name == QLatin1String(c.file))
                bytes = c.cut(bytes);
            QFile file(folder + QLatin1Char('/') + name);
            if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
                return QString();
        }
        return folder;
    }
    // The sample's release copied, then changed by `edit`.
    QString SampleRelease(const std::function<void(QByteArray& values)>& edit)
    {
        const QString folder = TestSupport::TempFolder() + QStringLiteral("/sample-bad-row");
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        for (const QString& name : kImportFiles) {
            QByteArray bytes = ReadAll(kSampleRelease + QLatin1Char('/') + name);
            if (name == QLatin1String("NUT_DATA.txt"))
                edit(bytes);
            QFile file(folder + QLatin1Char('/') + name);
            if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
                return QString();
        }
        return folder;
    }
    // The whole database as the sqlite3 program dumps it, by its digest.
    QByteArray DumpDigest() const
    {
        QProcess dump;
        dump.start(QStringLiteral("sqlite3"), {sample, QStringLiteral(".dump")});
        if (!dump.waitForFinished(TestSupport::TimeLimitMs(60000)) || dump.exitCode() != 0)
            return QByteArray();
        return QCryptographicHash::hash(dump.readAllStandardOutput(), QCryptographicHash::Md5).toHex();
    }
    // Two values of butter and of the cheese set to one the release would not
    // give, to see which are kept.
    void MarkValues(int32_t first, int32_t second)
    {
        Database()->DB()->Execute(
            QStringLiteral("UPDATE DocNutrients SET Value=9.5 WHERE Id IN (?, ?) AND Nutrient IN (?, ?)"),
            {kButter, kCheese, first, second});
    }
    float Stored(int32_t id, int32_t nutrient) const
    {
        return Scalar(QStringLiteral("SELECT Value FROM DocNutrients WHERE Id=? AND Nutrient=?"), {id, nutrient})
            .toFloat();
    }
};

class CutReleaseTable : public CutReleaseImport, public testing::WithParamInterface<CutCase> {
};

TEST_P(CutReleaseTable, IsRefusedNamingTheFileAndTheDatabaseStaysAsItWas)
{
    const CutCase& c = GetParam();
    ASSERT_FALSE(FullValues().isEmpty()) << "the release's values cannot be unpacked from " << kFullRelease.toStdString();
    const QString release = CutRelease(c);
    ASSERT_FALSE(release.isEmpty());
    const QByteArray before = DumpDigest();
    ASSERT_FALSE(before.isEmpty());
    messages.Clear();
    ImportRelease(release);
    ASSERT_EQ(messages.Count(), 1) << "no question, only the refusal";
    const ScriptedMessages::Shown& shown = messages.Last();
    EXPECT_EQ(shown.buttons(), GlobalX::MsgStyle::OKOnly);
    const QString text = TestSupport::Unwrapped(shown.text).simplified();
    const QByteArray whole = QLatin1String(c.file) == QLatin1String("NUT_DATA.txt")
                                 ? FullValues()
                                 : ReadAll(kFullRelease + QLatin1Char('/') + QLatin1String(c.file));
    EXPECT_TRUE(text.contains(c.reason(whole))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Finished"))) << text.toStdString();
    EXPECT_FALSE(WER::Terminating());
    EXPECT_EQ(DumpDigest(), before);
}

INSTANTIATE_TEST_SUITE_P(
    UsdaRelease, CutReleaseTable,
    testing::Values(
        CutCase{"ValuesCutInsideARow", "NUT_DATA.txt", [](const QByteArray& b) { return b.left(20000000); },
                [](const QByteArray& b) {
                    return QStringLiteral("NUT_DATA.txt ends inside a row at line %1: the file is cut short.")
                        .arg(QLocale().toString(LineAt(b, 20000000)));
                }},
        CutCase{"ValuesEmpty", "NUT_DATA.txt", [](const QByteArray&) { return QByteArray(); },
                [](const QByteArray&) { return QStringLiteral("NUT_DATA.txt is empty: the release is not whole."); }},
        CutCase{"ValuesCutAtALineEnd", "NUT_DATA.txt", [](const QByteArray& b) { return ToLineEnd(b, 20000000); },
                [](const QByteArray&) {
                    return QStringLiteral("NUT_DATA.txt holds no value of ");
                }},
        CutCase{"FoodsCutInsideARow", "FOOD_DES.txt", [](const QByteArray& b) { return b.left(500000); },
                [](const QByteArray& b) {
                    return QStringLiteral("FOOD_DES.txt ends inside a row at line %1: the file is cut short.")
                        .arg(QLocale().toString(LineAt(b, 500000)));
                }},
        CutCase{"FoodsCutAtALineEnd", "FOOD_DES.txt", [](const QByteArray& b) { return ToLineEnd(b, 500000); },
                [](const QByteArray&) { return QStringLiteral("FOOD_DES.txt does not list "); }},
        CutCase{"WeightsEmpty", "WEIGHT.txt", [](const QByteArray&) { return QByteArray(); },
                [](const QByteArray&) { return QStringLiteral("WEIGHT.txt is empty: the release is not whole."); }}),
    [](const testing::TestParamInfo<CutCase>& info) { return std::string(info.param.name); });

// Butter, salted (01001): its protein (USDA 203, the catalogue's entry 3)
// given as a number that does not read.
void SpoilButtersProtein(QByteArray& values)
{
    const QByteArray row = "~01001~^~203~^0.85^";
    const qsizetype at = values.indexOf(row);
    ASSERT_GE(at, 0);
    values.replace(at, row.size(), "~01001~^~203~^0.8x5^");
}

TEST_F(CutReleaseImport, ABadRowIsLeftOutOnlyWhenTheUserSaysSoAndItsFoodKeepsWhatItHad)
{
    bool spoiled = false;
    const QString release = SampleRelease([&spoiled](QByteArray& values) {
        SpoilButtersProtein(values);
        spoiled = true;
    });
    ASSERT_TRUE(spoiled);
    ASSERT_FALSE(release.isEmpty());
    MarkValues(kProtein, kFat);
    const QByteArray before = DumpDigest();

    // The question, No its default; No leaves everything as it was.
    messages.Clear();
    messages.Answer(GlobalX::MsgResult::No);
    dialogs.Answer(release + QStringLiteral("/FOOD_DES.txt"));
    Trigger(QStringLiteral("ImportUSDACmd"));
    ASSERT_EQ(messages.Count(), 1);
    const ScriptedMessages::Shown& question = messages.Last();
    EXPECT_EQ(question.buttons(), GlobalX::MsgStyle::YesNo);
    EXPECT_EQ(question.style & 0x300, GlobalX::MsgStyle::DefaultButton2) << "No is the default";
    const QString text = TestSupport::Unwrapped(question.text).simplified();
    EXPECT_TRUE(text.contains(QStringLiteral("1 row of the release cannot be read and will be left out."))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("NUT_DATA.txt:"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Nutr_Val \"0.8x5\" is not a number"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("The foods of these rows keep what the release cannot give them: 01001 "
                                             "Butter, salted.")))
        << text.toStdString();
    EXPECT_EQ(DumpDigest(), before);

    // Yes: the row is left out; butter keeps its protein, gets the rest anew.
    messages.Clear();
    messages.Answer(GlobalX::MsgResult::Yes);
    ImportRelease(release);
    EXPECT_TRUE(TestSupport::Unwrapped(messages.Last().text).startsWith(QStringLiteral("Finished importing from")))
        << messages.Last().text.toStdString();
    EXPECT_FLOAT_EQ(Stored(kButter, kProtein), 9.5f) << "the value the release could not give is kept";
    EXPECT_FLOAT_EQ(Stored(kButter, kFat), 81.11f) << "the release's own value of butter's fat";
    EXPECT_FLOAT_EQ(Stored(kCheese, kProtein), 22.87f) << "every other food takes the release's values";
    EXPECT_FALSE(WER::Terminating());
}

// Butter's iron (USDA 303, the catalogue's entry 24) in a row whose food
// number does not read: the question names the row by its line and text,
// and after Yes no food loses a value it had, butter its iron least of all,
// while every value the release gives is taken.
TEST_F(CutReleaseImport, ARowWhoseFoodCannotBeToldIsNamedByItsLineAndTextAndNoFoodLosesAValue)
{
    int line = 0;
    QString text;
    const QString release = SampleRelease([&](QByteArray& values) {
        const QByteArray row = "~01001~^~303~^0.02^";
        const qsizetype at = values.indexOf(row);
        ASSERT_GE(at, 0);
        values.replace(at, row.size(), "~01x01~^~303~^0.02^");
        line = LineAt(values, at);
        const qsizetype end = values.indexOf('\n', at);
        text = QString::fromLatin1(values.mid(at, end - at)).trimmed();
    });
    ASSERT_FALSE(release.isEmpty());
    ASSERT_GT(line, 0);
    MarkValues(kIron, kProtein);
    const QString had = Scalar(QStringLiteral("SELECT count(*) FROM DocNutrients"), {}).toString();

    messages.Clear();
    ImportRelease(release);
    ASSERT_GE(messages.Count(), 1);
    const QString question = TestSupport::Unwrapped(messages.Messages().front().text).simplified();
    EXPECT_TRUE(question.contains(QStringLiteral("These rows name no food that can be told, so every food keeps what "
                                                 "the release cannot give it: NUT_DATA.txt:%1: ")
                                      .arg(line) +
                                  text.left(80)))
        << question.toStdString();
    EXPECT_TRUE(TestSupport::Unwrapped(messages.Last().text).startsWith(QStringLiteral("Finished importing from")))
        << messages.Last().text.toStdString();
    EXPECT_FLOAT_EQ(Stored(kButter, kIron), 9.5f) << "the value the release could not give is kept";
    EXPECT_FLOAT_EQ(Stored(kButter, kProtein), 0.85f) << "the release's own value of butter's protein";
    EXPECT_FLOAT_EQ(Stored(kCheese, kIron), 0.14f) << "the release's own value of the cheese's iron (line 135)";
    EXPECT_GE(Scalar(QStringLiteral("SELECT count(*) FROM DocNutrients"), {}).toInt(), had.toInt())
        << "no value row is lost";
    EXPECT_FALSE(WER::Terminating());
}

}  // namespace CutReleaseImportTests
