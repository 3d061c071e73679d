// Writing the loaded catalogue out as the built-in rows of resources/nutrients:
// the files' shape, their value formats, the escaping of texts (read back by
// kv_nutgen), the shipped definitions written back as the repository's rows,
// and failures reaching the caller.

#include "FoodDatabaseFixture.h"
#include "RowsTool.h"

#include "core/GlobalX.h"
#include "nutrition/Nutrients.h"
#include "support/FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <map>

using namespace NutritionTest;

namespace {

using NutritionTest::kRowsFolder;
// The files of the rows folder that the catalogue does not write.
const QStringList kOtherTables = {QStringLiteral("measures.tsv"), QStringLiteral("retention-profiles.tsv"),
                                  QStringLiteral("retention-factors.tsv")};

// Each call loads a catalogue of its own, so a test can hold the one from before a rewrite beside
// the one from after it.
std::shared_ptr<Nutrients> Loaded(const QString& path)
{
    auto nuts = std::make_shared<Nutrients>();
    bool quickload = true;
    nuts->Init(path, quickload);
    return nuts;
}

// Returns a folder that exists. A test that checks whether the folder gets created must take the
// bare path from NewFilePath instead.
QString NewFolder(const QString& name)
{
    const QString folder = NewFilePath(name, QStringLiteral("d"));
    QDir().mkpath(folder);
    return folder;
}

// An unreadable file comes back as one marker line, so a comparison fails with the path in view.
// The final line break is required and then cut off, otherwise split() would add an empty last
// line: "a\nb\n" gives two lines, not three. The file is opened without text translation, so a
// stray carriage return stays visible.
QStringList Lines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("<cannot read %1>").arg(path)};
    QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.endsWith(QLatin1Char('\n'))) << path.toStdString();
    text.chop(1);
    return text.split(QLatin1Char('\n'));
}

// The column header is no comment, so it stays as element 0 and the data rows start at 1.
QStringList RowsOf(const QStringList& lines)
{
    QStringList rows;
    for (const QString& line : lines)
        if (!line.startsWith(QLatin1Char('#')))
            rows << line;
    return rows;
}

// An unreadable file and an empty one both give empty bytes, so two missing files would compare
// equal. Check that the files exist before relying on such a comparison.
QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Sorting by name gives lists that can be compared directly. Folders are left out, even one whose
// name ends in .tsv.
QStringList TsvFiles(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral("*.tsv")}, QDir::Files, QDir::Name);
}

// The definitions reduced to the first three entries of "General": weight
// (id 0), weight of proximates (1000) and dry weight (1045). None of them may
// be shown in a nutrition panel, so the label list is empty.
QString ThreeEntryDefinitions()
{
    const QString path = CopyOfDefinitions();
    // Only entries are deleted and the group table stays as it was. A groups.tsv that lists just
    // "General" therefore shows that groups without entries are not written.
    RawExec(path, QStringLiteral("DELETE FROM Nutrients WHERE ID NOT IN (0, 1000, 1045)"));
    return path;
}

// Returns 0 when the call raises nothing, and then leaves the description untouched. Only KvError
// is caught; another exception type escapes and fails the test.
int ErrorNumberOf(const std::function<void()>& call, QString* description = nullptr)
{
    try {
        call();
    } catch (const KvError& e) {
        if (description)
            *description = e.Description();
        return e.Number();
    }
    return 0;
}

class NutrientsGenerateTest : public ::testing::Test
{
protected:
    void SetUp() override { TestSupport::ResetRuntime(); }
};

TEST_F(NutrientsGenerateTest, ThreeEntriesGiveThreeRowsInLoadOrderAndAnEmptyLabelList)
{
    const QString folder = NewFolder(QStringLiteral("three"));
    Loaded(ThreeEntryDefinitions())->GenerateCode(folder);

    EXPECT_EQ(TsvFiles(folder),
              QStringList({QStringLiteral("01-general.tsv"), QStringLiteral("groups.tsv"),
                           QStringLiteral("label-nutrients.tsv")}));
    EXPECT_EQ(RowsOf(Lines(folder + QStringLiteral("/groups.tsv"))),
              QStringList({QStringLiteral("DisplayOrder\tID\tName\tGroupType\tFile"),
                           QStringLiteral("10\t33\t\"General\"\t0\t\"01-general.tsv\"")}));

    const QStringList general = Lines(folder + QStringLiteral("/01-general.tsv"));
    EXPECT_EQ(general.value(0), QStringLiteral("# Built-in nutrient catalogue, category \"General\" (CategoryID 33): "
                                               "3 entries, load positions 1 to 3."));
    const QStringList rows = RowsOf(general);
    // An ASSERT, because the code below indexes rows 0 to 3: the header and three entries.
    ASSERT_EQ(rows.size(), 4);
    EXPECT_TRUE(rows[0].startsWith(QStringLiteral("Position\tUSDANutrientNumber\tNuttabID\t")));
    // indexOf() on the list compares whole cells, so "ID" does not stop at NuttabID or CategoryID.
    const int idColumn = static_cast<int>(rows[0].split(QLatin1Char('\t')).indexOf(QStringLiteral("ID")));
    const int expectedIds[] = {0, 1000, 1045};
    for (int i = 0; i < 3; ++i) {
        const QStringList cells = rows[i + 1].split(QLatin1Char('\t'));
        // Position and 50 further columns. A tab written unescaped inside a text would raise this
        // count.
        EXPECT_EQ(cells.size(), 51);
        EXPECT_EQ(cells[0], QString::number(i + 1)) << "positions count from 1";
        EXPECT_EQ(cells[idColumn], QString::number(expectedIds[i]));
    }

    const QStringList labels = Lines(folder + QStringLiteral("/label-nutrients.tsv"));
    // With no label entries the file is still written, with its header.
    EXPECT_EQ(RowsOf(labels), QStringList({QStringLiteral("Order\tID")}));
    EXPECT_EQ(labels.size(), 4) << "three comment lines and the header";
}

TEST_F(NutrientsGenerateTest, CellsUseTheFormatsOfTheRowsFiles)
{
    const QString folder = NewFolder(QStringLiteral("formats"));
    Loaded(ThreeEntryDefinitions())->GenerateCode(folder);
    const QStringList rows = RowsOf(Lines(folder + QStringLiteral("/01-general.tsv")));
    ASSERT_EQ(rows.size(), 4);
    const QStringList header = rows[0].split(QLatin1Char('\t'));
    const QStringList weightOfProximates = rows[2].split(QLatin1Char('\t'));  // id 1000

    struct Case {
        const char* column;
        const char* cell;
    };
    // These are the raw cells, quotes included. ANZFALabelMinValue2 is the telling number: a
    // Single 0.1 widened to double and printed in full would read 0.10000000149011612.
    const Case cases[] = {
        {"USDANutrientNumber", "-1"},          // none: whole number with its sign
        {"NuttabID", "\"\""},                  // the empty text
        {"DisplayOrder", "11"},                // a whole Single has no decimals
        {"name", "\"Weight of proximates\""},  // text in quotes
        {"IsEnabledForView", "-1"},            // true
        {"IsEnabledForEdit", "0"},             // false: a calculated entry
        {"ANZFALabelMinValue2", "0.1"},        // shortest decimal of the single
        {"ANZFALabelMinValue", "-32"},         // not set
        {"LabelDisplayOrder", "10011"},
        {"Datatype", "1"},
        {"CalcNutID", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        const auto column = header.indexOf(QString::fromLatin1(c.column));
        // Stops the test for a missing column, as a lookup at -1 would only yield an empty cell
        // and hide the cause.
        ASSERT_GE(column, 0);
        EXPECT_EQ(weightOfProximates.value(column), QString::fromLatin1(c.cell));
    }
    EXPECT_FALSE(header.contains(QStringLiteral("USDANutrientComnversionFactor")))
        << "built-in rows carry no conversion factor";
}

TEST_F(NutrientsGenerateTest, WithoutAFolderWritesIntoTheProgramFoldersLoadNutrients)
{
    const QString folder = GlobalX::GetAppFolder() + QStringLiteral("/LoadNutrients");
    // Files left by an earlier run would otherwise count towards the three expected below. That
    // check is an EXPECT, so the clean-up after it still runs when the count is wrong.
    QDir(folder).removeRecursively();
    Loaded(ThreeEntryDefinitions())->GenerateCode();
    EXPECT_EQ(TsvFiles(folder).size(), 3);
    QDir(folder).removeRecursively();
}

// Every character that could end a text, its cell or its line survives the
// way through the written rows, kv_nutgen and the database it builds.
TEST_F(NutrientsGenerateTest, TextsWithQuotesTabsLineBreaksAndBackslashesRoundTripThroughTheBuildTool)
{
    struct Case {
        int32_t id;
        const char* column;
        const char* text;
    };
    // The C++ literals add a level of escaping. Entry 6 stores one backslash and a t, which must
    // not come back as a tab. Entry 5 ends in a backslash, which lands right before the cell's
    // closing quote. Entry 1 is a text of two quote characters, not the empty text that a cell of
    // "" stands for. Entry 9 must keep its leading zeros and so must not be read as a number.
    const Case cases[] = {
        {0, "Description", "a \"quoted\" word"},
        {1, "Description", "\"\""},
        {2, "Description", "before\tafter a tab"},
        {3, "Description", "two\nlines"},
        {4, "Description", "carriage\rreturn"},
        {5, "Description", "C:\\temp\\new\\"},
        {6, "Description", "\\t is not a tab, \\\\ not one backslash"},
        {7, "Description", "all: \" \t \n \r \\ \"\" \r\n µg ≤ 5"},
        {8, "LabelName", "Label \"8\"\twith\\slash"},
        {9, "Description", "007"},
    };
    // The load trims entry 132's name but builds its full name from the name
    // as stored, so its full name loses a blank once written rows are built
    // again; stored trimmed, the entry comes back exactly.
    const QString definitions = CopyOfDefinitions();
    RawExec(definitions, QStringLiteral("UPDATE Nutrients SET Name = 'Malvidin' WHERE ID = 132"));
    for (const Case& c : cases) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open_v2(definitions.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        sqlite3_stmt* stmt = nullptr;
        // SQLite cannot bind a column name, so it goes into the statement text, while the text and
        // the id are bound.
        const QByteArray sql = QStringLiteral("UPDATE Nutrients SET %1 = ? WHERE ID = ?").arg(c.column).toUtf8();
        ASSERT_EQ(sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr), SQLITE_OK);
        // SQLITE_STATIC makes SQLite use the pointer without copying. That holds because the texts
        // are string literals, which outlive the statement.
        sqlite3_bind_text(stmt, 1, c.text, -1, SQLITE_STATIC);
        sqlite3_bind_int(stmt, 2, c.id);
        // An UPDATE that matches no row also ends in SQLITE_DONE. A wrong id shows up only when
        // the reloaded text is compared below.
        EXPECT_EQ(sqlite3_step(stmt), SQLITE_DONE);
        // The order matters: sqlite3_close() refuses to close a connection that still has an
        // unfinalized statement.
        sqlite3_finalize(stmt);
        sqlite3_close(db);
    }
    const auto before = Loaded(definitions);

    const QString folder = NewFolder(QStringLiteral("roundtrip"));
    // The rows subfolder does not exist yet, so this also relies on GenerateCode creating it.
    before->GenerateCode(folder + QStringLiteral("/rows"));
    // These tables complete the set handed to the build tool. QFile::copy() never overwrites, so
    // the assertion also fails if the catalogue has written one of them itself.
    for (const QString& table : kOtherTables)
        ASSERT_TRUE(QFile::copy(kRowsFolder + QLatin1Char('/') + table, folder + QStringLiteral("/rows/") + table));
    const NutritionTest::RowsToolRun tool = NutritionTest::RunRowsTool(folder + QStringLiteral("/rows"), folder);
    ASSERT_TRUE(tool.finished);
    ASSERT_EQ(tool.exitCode, 0) << tool.errors.toStdString();

    const auto after = Loaded(folder + QStringLiteral("/nutrients.mdb"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const QString expected = QString::fromUtf8(c.text);
        const nutrient& entry = *after->Item2(c.id);
        // The comparison is with the literal, not with the first load, so a character lost while
        // loading the definitions cannot pass unnoticed on both sides.
        EXPECT_EQ(QString::fromLatin1(c.column) == QLatin1String("LabelName") ? entry.LabelName : entry.Description,
                  expected);
    }
    // Equal counts keep items(i) within range for both catalogues in the loop below.
    ASSERT_EQ(after->Count(), before->Count());
    // IsEqual() leaves out the USDA conversion factor, which the written rows do not carry either.
    // If it became part of the comparison, entries with a factor could no longer come back equal.
    for (int16_t i = 0; i < before->Count(); ++i)
        EXPECT_TRUE(before->items(i)->IsEqual(*after->items(i))) << "entry " << before->items(i)->ID;
    EXPECT_EQ(after->LabelNuts()->Ids(), before->LabelNuts()->Ids());
}

TEST_F(NutrientsGenerateTest, BuildToolRefusesABrokenEscapeInAText)
{
    struct Case {
        const char* name;
        const char* cell;
    };
    // Without the C++ escaping, the first cell holds a backslash followed by q. In the second the
    // backslash takes the closing quote for itself, so the text never ends. In the third a bare
    // quote ends the text before the cell does.
    const Case cases[] = {
        {"unknown backslash sequence", "\"Specific\\qGravity\""},
        {"backslash before the closing quote", "\"Specific Gravity\\\""},
        {"lone quote inside", "\"Specific \"Gravity\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = NewFolder(QStringLiteral("broken"));
        // Swaps one cell in a copy of the repository's rows, so the rest of the input stays as
        // shipped and the refusal can be traced to that cell.
        ASSERT_TRUE(NutritionTest::CopyRowsChanging(kRowsFolder, folder + QStringLiteral("/rows"),
                                                    QStringLiteral("01-general.tsv"), "\"Specific Gravity\"",
                                                    c.cell));
        const NutritionTest::RowsToolRun tool = NutritionTest::RunRowsTool(folder + QStringLiteral("/rows"), folder);
        ASSERT_TRUE(tool.finished);
        EXPECT_EQ(tool.exitCode, 1);
        const QString& message = tool.errors;
        // The 11 is the line of the changed row in the shipped file, counting comments and header.
        // A line added or removed above that row moves it.
        EXPECT_TRUE(message.contains(QStringLiteral("01-general.tsv:11: Description must be a text in double quotes")))
            << message.toStdString();
    }
}

// One cell of the repository's rows that the catalogue's database load reads
// differently, so that the written rows differ there and only there.
struct KnownDifference {
    // Both texts are whole cells with their quotes, as they are compared with and put into lines
    // split at the tabs.
    const char* file;
    int32_t id;
    const char* column;
    const char* repository;
    const char* written;
};

// The load trims the blanks off the ends of a name (README.md, "What the
// database reader does differently"); FullName and the other texts keep them.
const KnownDifference kKnownDifferences[] = {
    {"23-anthocyanidin.tsv", 132, "name", "\"Malvidin \"", "\"Malvidin\""},
    {"23-anthocyanidin.tsv", 132, "ORIGINALNAME", "\"Malvidin \"", "\"Malvidin\""},
};

QStringList RepositoryLinesWithKnownDifferences(const QString& file)
{
    QStringList lines = Lines(kRowsFolder + QLatin1Char('/') + file);
    QStringList header;
    // Lines are changed in place and none is dropped, so an index in the result still matches the
    // line number in the file.
    for (QString& line : lines) {
        if (line.startsWith(QLatin1Char('#')))
            continue;
        QStringList cells = line.split(QLatin1Char('\t'));
        // The first line that is no comment is the header. It must be seen before any row, since
        // the columns are looked up in it by name.
        if (header.isEmpty()) {
            header = cells;
            continue;
        }
        for (const KnownDifference& d : kKnownDifferences) {
            if (file != QLatin1String(d.file) || cells.value(header.indexOf(QStringLiteral("ID"))) != QString::number(d.id))
                continue;
            const auto column = header.indexOf(QString::fromLatin1(d.column));
            // The repository must still hold the listed text. Once a row there is corrected, this
            // fails and points to the outdated list entry instead of covering the change.
            EXPECT_EQ(cells.value(column), QString::fromUtf8(d.repository)) << file.toStdString() << " id " << d.id;
            cells[column] = QString::fromUtf8(d.written);
        }
        // Splitting and joining at the same tab leaves a row without a listed difference exactly
        // as it was.
        line = cells.join(QLatin1Char('\t'));
    }
    return lines;
}

TEST_F(NutrientsGenerateTest, ShippedDefinitionsGiveTheRepositoryRowsTwiceOver)
{
    const auto nuts = Loaded(kDefinitionsPath);
    const QString first = NewFolder(QStringLiteral("shipped-1"));
    const QString second = NewFolder(QStringLiteral("shipped-2"));
    // Both runs use one loaded catalogue, so a first run that altered the catalogue would show as
    // a difference in the second.
    nuts->GenerateCode(first);
    nuts->GenerateCode(second);

    // The expected names come from the rows folder itself, so a new category file there is covered
    // without a change here.
    QStringList expectedFiles = TsvFiles(kRowsFolder);
    for (const QString& table : kOtherTables)
        expectedFiles.removeAll(table);
    // Must come before the byte comparison, in which two missing files would look equal.
    ASSERT_EQ(TsvFiles(first), expectedFiles);
    ASSERT_EQ(TsvFiles(second), expectedFiles);

    for (const QString& file : expectedFiles) {
        SCOPED_TRACE(file.toStdString());
        // Comparing inside EXPECT_TRUE keeps a mismatch from printing two whole files; the loop
        // below reports the differing lines.
        EXPECT_TRUE(Bytes(first + QLatin1Char('/') + file) == Bytes(second + QLatin1Char('/') + file));
        const QStringList written = Lines(first + QLatin1Char('/') + file);
        const QStringList repository = RepositoryLinesWithKnownDifferences(file);
        EXPECT_EQ(written.size(), repository.size());
        int mismatches = 0;
        // Runs to the shorter length, so files of unequal size still show where they part. It
        // stops after five differences in a file, because one shifted line would make almost every
        // later line differ.
        for (qsizetype i = 0; i < std::min(written.size(), repository.size()) && mismatches < 5; ++i)
            if (written[i] != repository[i]) {
                ++mismatches;
                ADD_FAILURE() << "line " << i + 1 << "\n written:    " << written[i].toStdString()
                              << "\n repository: " << repository[i].toStdString();
            }
    }

    // The written files can stand in for the repository's: the build takes them.
    for (const QString& table : kOtherTables)
        ASSERT_TRUE(QFile::copy(kRowsFolder + QLatin1Char('/') + table, first + QLatin1Char('/') + table));
    // The tool reads from and writes to the same folder. That does no harm here, as the file lists
    // and contents have already been compared.
    const NutritionTest::RowsToolRun tool = NutritionTest::RunRowsTool(first, first);
    ASSERT_TRUE(tool.finished);
    EXPECT_EQ(tool.exitCode, 0) << tool.errors.toStdString();
}

TEST_F(NutrientsGenerateTest, RunningAgainReplacesEveryFile)
{
    const QString folder = NewFolder(QStringLiteral("again"));
    for (const char* name : {"groups.tsv", "01-general.tsv", "label-nutrients.tsv"}) {
        QFile stale(folder + QLatin1Char('/') + QLatin1String(name));
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        // Far longer than the rows of three entries. Writing over the old file without truncating
        // it would leave a tail of x's, which the search below finds. Each file is closed when its
        // QFile goes out of scope, before the catalogue writes.
        stale.write(QByteArray(100000, 'x'));
    }
    Loaded(ThreeEntryDefinitions())->GenerateCode(folder);
    for (const QString& file : TsvFiles(folder)) {
        SCOPED_TRACE(file.toStdString());
        EXPECT_FALSE(Bytes(folder + QLatin1Char('/') + file).contains(QByteArray(11, 'x')));
        EXPECT_TRUE(Lines(folder + QLatin1Char('/') + file).value(0).startsWith(QLatin1Char('#')));
    }
}

TEST_F(NutrientsGenerateTest, AWriteCutShortByAFullDiskKeepsTheOldFile)
{
    // The catalogue is loaded before the size limit is set, so the limit can only affect the
    // writing.
    const auto nuts = Loaded(ThreeEntryDefinitions());
    const QString folder = NewFolder(QStringLiteral("full-disk"));
    const QByteArray old = "# the old groups, byte for byte\n";
    {
        // The inner scope closes the file, so the old bytes are on disk before the failing write.
        QFile groups(folder + QStringLiteral("/groups.tsv"));
        ASSERT_TRUE(groups.open(QIODevice::WriteOnly));
        groups.write(old);
    }
    QString description;
    {
        // Held in a scope of its own, so the limit covers just the one call.
        TestSupport::FileSizeLimit fullDisk(100);
        EXPECT_EQ(ErrorNumberOf([&] { nuts->GenerateCode(folder); }, &description), ErrNo::PathFileAccess);
    }
    EXPECT_TRUE(description.contains(folder + QStringLiteral("/groups.tsv"))) << description.toStdString();
    EXPECT_EQ(Bytes(folder + QStringLiteral("/groups.tsv")), old);
    // Lists files of every extension, unlike TsvFiles, so a partly written file left under another
    // name would show too. It also shows that no category file follows once groups.tsv has failed.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("groups.tsv")});
}

TEST_F(NutrientsGenerateTest, AFolderThatCannotBeWrittenRaisesAnErrorToTheCaller)
{
    const auto nuts = Loaded(ThreeEntryDefinitions());
    const QString base = NewFolder(QStringLiteral("unwritable"));
    // A plain file used as a parent folder and a folder bearing an output file's name cannot be
    // written through even by a user whom permission bits do not stop.
    QFile plainFile(base + QStringLiteral("/plain-file"));
    ASSERT_TRUE(plainFile.open(QIODevice::WriteOnly));
    plainFile.close();
    // A folder in the way of an output file.
    QDir().mkpath(base + QStringLiteral("/blocked/groups.tsv"));
    QDir().mkpath(base + QStringLiteral("/blocked-later/label-nutrients.tsv"));

    struct Case {
        const char* name;
        QString folder;
        int error;
        QString inDescription;
    };
    // The error tells the stages apart: a folder that cannot be made gives PathNotFound, a file
    // that cannot be written in an existing folder gives PathFileAccess. The description must name
    // the path concerned. In the last case the failure must be reported although it comes at the
    // end of the writing.
    const Case cases[] = {
        {"folder below a plain file", base + QStringLiteral("/plain-file/rows"), ErrNo::PathNotFound,
         base + QStringLiteral("/plain-file/rows")},
        {"first file cannot be created", base + QStringLiteral("/blocked"), ErrNo::PathFileAccess,
         base + QStringLiteral("/blocked/groups.tsv")},
        {"last file cannot be created", base + QStringLiteral("/blocked-later"), ErrNo::PathFileAccess,
         base + QStringLiteral("/blocked-later/label-nutrients.tsv")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared anew for each case, so text from an earlier failure cannot satisfy the check.
        QString description;
        // All cases use the same catalogue, so a failed write must leave it fit for another
        // attempt.
        EXPECT_EQ(ErrorNumberOf([&] { nuts->GenerateCode(c.folder); }, &description), c.error);
        EXPECT_TRUE(description.contains(c.inDescription)) << description.toStdString();
    }
}

TEST_F(NutrientsGenerateTest, CategoriesSplitByAnotherCannotBeWrittenAndNothingIsWritten)
{
    // Two groups with one display order: their entries mix in load order, and
    // a category file holds one unbroken run of load positions.
    const QString definitions = CopyOfDefinitions();
    // 10 is the display order of "General", as its row in groups.tsv shows, so group 2 now ties
    // with it.
    RawExec(definitions, QStringLiteral("UPDATE NutrientGroups SET DisplayOrder = 10 WHERE ID = 2"));
    const auto nuts = Loaded(definitions);
    // Only the path is taken and no folder is made. The last check can then show that the refusal
    // comes before even the folder is created.
    const QString folder = NewFilePath(QStringLiteral("mixed"), QStringLiteral("d"));
    EXPECT_EQ(ErrorNumberOf([&] { nuts->GenerateCode(folder); }), ErrNo::InvalidCall);
    EXPECT_FALSE(QFileInfo::exists(folder));
}

}  // namespace
