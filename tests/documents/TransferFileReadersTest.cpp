// The readers of the transfer files, without a window: a ZAVO file's lines
// and a diary's JSON turned into the rows the document window writes, and
// the files they refuse.

#include "core/GlobalX.h"
#include "TransferTexts.h"
#include "documents/DiaryTransferFile.h"
#include "documents/ZavoTransferFile.h"

#include <QDate>
#include <QLocale>

#include <gtest/gtest.h>

namespace {

// ---- ZAVO ------------------------------------------------------------------------------------

// A version 1.0 file with the given record lines, lines joined by sep.
QByteArray Zavo10(const QStringList& records, const QString& header = QStringLiteral("ZAVO"),
                  const QString& sep = QStringLiteral("\n"))
{
    QStringList lines{header, QStringLiteral("1.0"), QStringLiteral("Jane Doe"), QStringLiteral("12/05/2013\t10:00"),
                      QStringLiteral("F\t35\t62.5\t168"), QStringLiteral("Code\tx")};
    lines += records;
    return lines.join(sep).toLatin1();
}

QString FoodRecord(const QString& code, const QString& count, const QString& unit, const QString& amount = QStringLiteral("2"),
             const QString& grams = QStringLiteral("75"))
{
    // Nine fields joined by tabs. The weight of a row is amount times grams, by default 2 × 75 =
    // 150 g; count and unit together make the frequency.
    return QStringList{code, QStringLiteral("1"), QStringLiteral("F123"), QStringLiteral("Apple"),
                       QStringLiteral("medium"), amount, count, unit, grams}
        .join(QLatin1Char('\t'));
}

TEST(ZavoTransferFile, ASmallLetterHeaderPasses)
{
    ZavoTransferFile file;
    ASSERT_TRUE(file.Read(Zavo10({}, QStringLiteral("zavo")))) << file.Error().toStdString();
    EXPECT_EQ(file.Name(), QStringLiteral("Jane Doe"));
    ASSERT_TRUE(file.PersonDetails().has_value());
    EXPECT_EQ(file.PersonDetails()->gender, QStringLiteral("F"));
    EXPECT_FLOAT_EQ(file.PersonDetails()->weight, 62.5f);
    EXPECT_FALSE(file.Description().has_value());
}

// count, unit and amount go into the food record as the file would hold them; quantity and
// frequency are the cells expected from them. The grams stay at FoodRecord's 75 throughout.
struct FoodCase {
    const char* name;
    const char* count;
    const char* unit;
    const char* amount;
    const char* quantity;
    const char* frequency;
};

class ZavoFoodCells : public ::testing::TestWithParam<FoodCase> {};

TEST_P(ZavoFoodCells, QuantityAndFrequency)
{
    const FoodCase& c = GetParam();
    ZavoTransferFile file;
    ASSERT_TRUE(file.Read(Zavo10({FoodRecord(QStringLiteral("FT"), QString::fromUtf8(c.count), QString::fromUtf8(c.unit),
                                       QString::fromUtf8(c.amount))})));
    ASSERT_EQ(file.Rows().size(), 1u);
    EXPECT_EQ(file.Rows()[0].quantity, QString::fromUtf8(c.quantity));
    EXPECT_EQ(file.Rows()[0].frequency, QString::fromUtf8(c.frequency));
}

// The quantity is written with two decimals, 2 × 75 giving "150.00g", and the frequency is the
// count followed by the unit. "<1" turns into 0 with the unit W but is kept with d. An amount that
// is no number empties the quantity alone: the row and its frequency stay. The word null, in small
// or capital letters, counts as an empty field.
INSTANTIATE_TEST_SUITE_P(
    Cases, ZavoFoodCells,
    ::testing::Values(FoodCase{"GramsAreAmountTimesMeasure", "3", "d", "2", "150.00g", "3d"},
                      FoodCase{"LessThanOnceAWeekIsNever", "<1", "W", "2", "150.00g", "0W"},
                      FoodCase{"LessThanOnceADayStays", "<1", "d", "2", "150.00g", "<1d"},
                      FoodCase{"AnAmountThatIsNoNumberGivesNoQuantity", "3", "d", "some", "", "3d"},
                      FoodCase{"NullFieldsAreEmpty", "null", "NULL", "2", "150.00g", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ZavoTransferFile, FoodRowCells)
{
    ZavoTransferFile file;
    // The record codes are read without regard to case, as "ft" shows.
    ASSERT_TRUE(file.Read(Zavo10({FoodRecord(QStringLiteral("ft"), QStringLiteral("3"), QStringLiteral("d")),
                                  FoodRecord(QStringLiteral("AF"), QStringLiteral("3"), QStringLiteral("d"))})));
    ASSERT_EQ(file.Rows().size(), 2u);
    const ZavoTransferFile::Row& row = file.Rows()[0];
    EXPECT_EQ(row.foodId, QStringLiteral("F123"));
    // The name is followed by the food's id in brackets and two blanks, which are part of the
    // cell.
    EXPECT_EQ(row.foodName, QStringLiteral("Apple [F123]  "));
    // The note gives the amount in the file's own measure, not in grams. Its indent shows the
    // level: four blanks for an FT record, eight for an AF record.
    EXPECT_EQ(row.note, QStringLiteral("    Apple [2 medium 3d]"));
    EXPECT_EQ(file.Rows()[1].note, QStringLiteral("        Apple [2 medium 3d]"));
}

TEST(ZavoTransferFile, HeadingsAreIndentedCapitalsAndMealsKeepTheirName)
{
    ZavoTransferFile file;
    // A heading's text is its fourth field. As a meal's name "NULL" stays as it is, unlike in the
    // count and unit of a food record, where it means empty. SC is indented by two blanks and AS
    // by six, one level above the FT and AF foods.
    ASSERT_TRUE(file.Read(Zavo10({QStringLiteral("ME\t1\t\tNULL"), QStringLiteral("SC\t1\t\tvegetables"),
                                  QStringLiteral("AS\t1\t\tvegetables")})));
    ASSERT_EQ(file.Rows().size(), 3u);
    EXPECT_EQ(file.Rows()[0].kind, ZavoTransferFile::RowKind::Meal);
    EXPECT_EQ(file.Rows()[0].mealName, QStringLiteral("NULL"));
    EXPECT_EQ(file.Rows()[1].note, QStringLiteral("  VEGETABLES"));
    EXPECT_EQ(file.Rows()[2].note, QStringLiteral("      VEGETABLES"));
}

TEST(ZavoTransferFile, NumbersEmptyLinesAndEndMarksAddNothingAndOtherCodesWarn)
{
    ZavoTransferFile file;
    // The first three records are passed over in silence. XX leaves a warning but does not end the
    // reading, so the meal after it still becomes the one row.
    ASSERT_TRUE(file.Read(Zavo10({QStringLiteral("12\tx"), QString(), QStringLiteral("ATEND"), QStringLiteral("XX\t1"),
                                  QStringLiteral("ME\t1\t\tBreakfast")})));
    ASSERT_EQ(file.Rows().size(), 1u);
    EXPECT_EQ(file.Warnings(), QStringList{QStringLiteral("Invalid row header: XX")});
}

TEST(ZavoTransferFile, WarningsForTheDateAndAPersonLineOfOtherFields)
{
    ZavoTransferFile file;
    // The empty sixth line matters: with a line after it, a person line of two fields is only a
    // warning, while the same line at the end of the file is refused as cut off. Joining with a
    // lone carriage return also shows that this ends a line.
    QStringList lines{QStringLiteral("ZAVO"), QStringLiteral("1.0"), QStringLiteral("N"), QStringLiteral("today"),
                      QStringLiteral("F\t35"), QString()};
    ASSERT_TRUE(file.Read(lines.join(QLatin1Char('\r')).toLatin1()));
    // The warnings stand in the order of the file's lines.
    EXPECT_EQ(file.Warnings(), (QStringList{QStringLiteral("Error: Invalid date format: today"),
                                            QStringLiteral("Error: Invalid personal details: F\t35")}));
    EXPECT_FALSE(file.PersonDetails().has_value());
}

// The file is held as bytes, since Read takes the undecoded content; error is the whole message,
// with the offending line repeated in it.
struct Refusal {
    const char* name;
    QByteArray file;
    const char* error;
};

class ZavoRefusals : public ::testing::TestWithParam<Refusal> {};

TEST_P(ZavoRefusals, RefusedWithTheirMessageAndNothingKept)
{
    ZavoTransferFile file;
    EXPECT_FALSE(file.Read(GetParam().file));
    EXPECT_EQ(file.Error(), QString::fromUtf8(GetParam().error));
    // Several of the files fail late, such as a short food record after a good person line. What
    // was read up to then must be gone as well, so that a caller never sees half a file.
    EXPECT_TRUE(file.Rows().empty());
    EXPECT_FALSE(file.PersonDetails().has_value());
}

// A carriage return ends a line by itself, so in a file with CR LF ends the line feed opens the
// next line and the version reads "\n1.0". The version is not trimmed either. Numbers need a
// decimal point whatever the user's locale, so "60,5" is refused. A food record has nine fields
// and the one here six; a heading needs its fourth field, and "ME\t1\t" has three.
INSTANTIATE_TEST_SUITE_P(
    Cases, ZavoRefusals,
    ::testing::Values(
        Refusal{"NotAZavoHeader", "ZAVA\n1.0\n", "Error: Invalid ZAVO header: ZAVA"},
        Refusal{"EmptyFile", "", "Error: Invalid ZAVO header: "},
        Refusal{"CrLfLineEnds", Zavo10({}, QStringLiteral("ZAVO"), QStringLiteral("\r\n")),
                "Error: Invalid Version: \n1.0"},
        Refusal{"VersionWithALeadingBlank", "ZAVO\n 1.0\nN\n", "Error: Invalid Version:  1.0"},
        Refusal{"CutOffInThePersonDetails", "ZAVO\n1.0\nN\nd\tt\nF\t35", "Error: Invalid personal details: F\t35"},
        Refusal{"EndsBeforeTheDate", "ZAVO\n1.0\nN", "Error: Invalid ZAVO file: the file ends before line 4"},
        Refusal{"GenderNeitherFNorM", "ZAVO\n1.0\nN\nd\tt\nX\t35\t60\t170\n", "Invalid type for gender: X\t35\t60\t170"},
        Refusal{"AgeNoNumber", "ZAVO\n1.0\nN\nd\tt\nM\tabc\t60\t170\n", "Invalid type in age: M\tabc\t60\t170"},
        Refusal{"WeightInTheUsersFormat", "ZAVO\n1.0\nN\nd\tt\nM\t35\t60,5\t170\n",
                "Invalid type for weight: M\t35\t60,5\t170"},
        Refusal{"FoodRecordWithTooFewFields", Zavo10({QStringLiteral("FT\t1\tF1\tApple\tcup\t2")}),
                "Error: Invalid record on line 7: FT\t1\tF1\tApple\tcup\t2"},
        Refusal{"HeadingWithTooFewFields", Zavo10({QStringLiteral("ME\t1\t")}), "Error: Invalid record on line 7: ME\t1\t"}),
    [](const auto& info) { return std::string(info.param.name); });

// A version 1.1 file: description lines, three blocks, the lifestyle lines.
QByteArray Zavo11(const QString& sitting, const QString& smoking, const QStringList& records)
{
    // After the person line come five single lines, Home to None, then three blocks each closed by
    // an end mark in any case; the second block is empty. The activity lines follow: days, hours
    // and minutes, or for sitting hours and minutes only. The line "unread" is the last before the
    // records. Sitting and smoking are parameters because the tests need them both empty and
    // filled.
    QStringList lines{QStringLiteral("ZAVO"), QStringLiteral("1.1"), QStringLiteral("N"), QStringLiteral("d\tt"),
                      QStringLiteral("M\t40\t80\t180"), QStringLiteral("Home"), QStringLiteral("No"),
                      QStringLiteral("NZ"), QStringLiteral("en"), QStringLiteral("None"),
                      QStringLiteral("a"), QStringLiteral("[END]"), QStringLiteral("[end]"), QStringLiteral("b"),
                      QStringLiteral("[End]"), QStringLiteral("3\t1\t30"), QString(), QStringLiteral("7\t0\t20"),
                      sitting, QStringLiteral("high"), QStringLiteral("1200"), smoking, QStringLiteral("single"),
                      QStringLiteral("2"), QStringLiteral("weekly"), QStringLiteral("unread")};
    lines += records;
    return lines.join(QLatin1Char('\n')).toLatin1();
}

TEST(ZavoTransferFile, Version11BuildsTheDescriptionAndReadsRecordsAfterIt)
{
    ZavoTransferFile file;
    ASSERT_TRUE(file.Read(Zavo11(QString(), QString(), {QStringLiteral("ME\t1\t\tLunch")})))
        << file.Error().toStdString();
    ASSERT_TRUE(file.Description().has_value());
    // An empty activity line leaves its entry out, as with the second activity and sitting here,
    // but an empty smoking line still gives "Smoking:". The text of the three blocks does not
    // appear. The parts are joined by CR LF with none after the last.
    EXPECT_EQ(*file.Description(), QStringLiteral("Location:Home\r\nVegetarian:No\r\nCountry:NZ\r\nLanguage:en\r\n"
                                                  "Supplements:None\r\nVigorousActivity: 3 days 1 hours 30 minutes\r\n"
                                                  "Walking: 7 days 0 hours 20 minutes\r\nActivity: high\r\n"
                                                  "TotalMets:1200\r\nSmoking:\r\nMarrital Status:single\r\n"
                                                  "Children:2\r\nShopping:weekly"));
    ASSERT_EQ(file.Rows().size(), 1u);
    EXPECT_EQ(file.Rows()[0].mealName, QStringLiteral("Lunch"));

    // The same object reads a second file, and its description replaces the first one.
    ASSERT_TRUE(file.Read(Zavo11(QStringLiteral("6\t15"), QStringLiteral("no"), {})));
    EXPECT_TRUE(file.Description()->contains(QStringLiteral("\r\nSitting: 6 hours 15 minutes\r\n")));
}

TEST(ZavoTransferFile, Version11RefusesAShortActivityLineAndAMissingEndLine)
{
    ZavoTransferFile file;
    // An empty sitting line is allowed, but one that has hours must have minutes too.
    EXPECT_FALSE(file.Read(Zavo11(QStringLiteral("6"), QString(), {})));
    EXPECT_EQ(file.Error(), QStringLiteral("Error: Invalid activity: 6"));
    // Five single lines and two end marks: blocks 1 and 2 are closed, empty as they are, and the
    // file runs out in block 3, which the message names.
    EXPECT_FALSE(file.Read(QByteArray("ZAVO\n1.1\nN\nd\tt\nM\t1\t2\t3\nL\nV\nC\nL\nS\n[END]\n[END]\n")));
    EXPECT_EQ(file.Error(), QStringLiteral("Error: Invalid ZAVO file: the file ends before block 3 is closed by [END]"));
}

TEST(ZavoTransferFile, TheTextIsReadAsWindows1252)
{
    ZavoTransferFile file;
    // Byte 80 tells the encodings apart: it is the euro sign in Windows-1252 but a control
    // character in Latin-1, while E9 is é in both. The blank after \xe9 also ends the escape,
    // which would otherwise take in any hex digit that followed.
    ASSERT_TRUE(file.Read(QByteArray("ZAVO\n1.0\nCaf\xe9 \x80\nd\tt\nF\t1\t2\t3\n\n")));
    EXPECT_EQ(file.Name(), QString::fromUtf8("Café €"));
}

// ---- Diary ------------------------------------------------------------------------------------

using TransferTexts::Diary;
using TransferTexts::Entry;
using TransferTexts::Meal;

bool ReadDiary(DiaryTransferFile& diary, const QString& text)
{
    // The program's own version is what a file's minimum is compared with. Taking it from GlobalX
    // keeps the tests valid when the version number moves on.
    return diary.Read(text, GlobalX::GetVersionMajor(), GlobalX::GetVersionRevision());
}

TEST(DiaryTransferFile, FoodIdsByDatabaseAndMeasures)
{
    DiaryTransferFile diary;
    // One product number under three databases. Database 1 gives the prefix 36 and database 2 the
    // prefix 35, so equal numbers stay different foods. Database 0 is the user's own foods: the
    // row is kept, but without an id and with a note that says why. With the day and the meal that
    // makes five rows.
    ASSERT_TRUE(ReadDiary(diary, Diary({Meal(QStringLiteral("20130512"), QStringLiteral("Breakfast"),
                                             {Entry(1, 1234), Entry(2, 1234, QStringLiteral("cup"), QStringLiteral("trim")),
                                              Entry(0, 1234)})})))
        << diary.Detail().toStdString();
    const auto& rows = diary.Rows();
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0].kind, DiaryTransferFile::RowKind::Day);
    EXPECT_EQ(rows[1].text, QStringLiteral("Breakfast"));
    EXPECT_EQ(rows[2].foodId, QStringLiteral("36:1234"));
    EXPECT_EQ(rows[2].quantity, QStringLiteral("2 cup"));
    EXPECT_EQ(rows[2].text, QStringLiteral("Milk"));
    EXPECT_EQ(rows[2].note, QString());
    EXPECT_EQ(rows[3].foodId, QStringLiteral("35:1234"));
    // The extra text follows the name after a comma without a blank.
    EXPECT_EQ(rows[3].text, QStringLiteral("Milk,trim"));
    EXPECT_EQ(rows[4].foodId, QString());
    EXPECT_EQ(rows[4].note, QStringLiteral("** Note: My Foods cannot be imported **"));
}

TEST(DiaryTransferFile, DaysAndMeals)
{
    const QString day = QStringLiteral("20130512");
    DiaryTransferFile diary;
    // A day or meal row is written when the date or the name changes. "dinner" after "Dinner" is
    // the same meal, so its food follows on directly. A new date starts the meal again even under
    // the same name, which is why the last Dinner has its own row.
    ASSERT_TRUE(ReadDiary(diary, Diary({Meal(day, QStringLiteral("Lunch"), {Entry(1, 1)}),
                                        Meal(day, QStringLiteral("Dinner"), {Entry(1, 2)}),
                                        Meal(day, QStringLiteral("dinner"), {Entry(1, 3)}),
                                        Meal(QStringLiteral("20130513"), QStringLiteral("Dinner"), {Entry(1, 4)})})));
    using K = DiaryTransferFile::RowKind;
    std::vector<K> kinds;
    for (const auto& row : diary.Rows())
        kinds.push_back(row.kind);
    EXPECT_EQ(kinds, (std::vector<K>{K::Day, K::Meal, K::Food, K::Meal, K::Food, K::Food, K::Day, K::Meal, K::Food}));
    EXPECT_EQ(diary.Rows()[0].text, QLocale().toString(QDate(2013, 5, 12), QLocale::LongFormat));
}

TEST(DiaryTransferFile, AFirstMealWithoutDateOrNameWritesNoDayOrMealRow)
{
    DiaryTransferFile diary;
    // With neither a date nor a name there is nothing to head the food with, so its row stands
    // alone.
    ASSERT_TRUE(ReadDiary(diary, Diary({Meal(QString(), QString(), {Entry(1, 1)})})));
    ASSERT_EQ(diary.Rows().size(), 1u);
    EXPECT_EQ(diary.Rows()[0].kind, DiaryTransferFile::RowKind::Food);
}

TEST(DiaryTransferFile, TwoMealsOfThreeEntriesSizeTheGridTo62Rows)
{
    DiaryTransferFile diary;
    const QStringList three{Entry(1, 1), Entry(1, 2), Entry(1, 3)};
    ASSERT_TRUE(ReadDiary(diary, Diary({Meal(QStringLiteral("20130512"), QStringLiteral("Lunch"), three),
                                        Meal(QStringLiteral("20130512"), QStringLiteral("Dinner"), three)})));
    // The size is more than the 9 rows the diary fills. It fits entries plus 3 for each meal plus
    // 50: 6 + 6 + 50 = 62. The refusal of a too long diary, further down, gives a figure that fits
    // the same sum.
    EXPECT_EQ(diary.GridRows(), 62);
}

TEST(DiaryTransferFile, DayLabels)
{
    const auto longDate = [](int y, int m, int d) { return QLocale().toString(QDate(y, m, d), QLocale::LongFormat); };
    // Eight digits are read as year, month and day, and values out of range carry over: month 13
    // of 2013 is January 2014, and 30 February 2013, a month of 28 days, is 2 March. Text of
    // another form comes back unchanged, so a label is never refused.
    EXPECT_EQ(DiaryTransferFile::DayLabel(QStringLiteral("20130512")), longDate(2013, 5, 12));
    EXPECT_EQ(DiaryTransferFile::DayLabel(QStringLiteral("20131305")), longDate(2014, 1, 5)) << "months carry over";
    EXPECT_EQ(DiaryTransferFile::DayLabel(QStringLiteral("20130230")), longDate(2013, 3, 2)) << "days carry over";
    EXPECT_EQ(DiaryTransferFile::DayLabel(QStringLiteral("2013May12")), QStringLiteral("2013May12"));
    EXPECT_EQ(DiaryTransferFile::DayLabel(QStringLiteral("2013")), QStringLiteral("2013"));
}

TEST(DiaryTransferFile, TheMinimumBuildIsTheFirstThatFails)
{
    const int major = GlobalX::GetVersionMajor();
    const int revision = GlobalX::GetVersionRevision();
    const auto version = [&](int m, int build) {
        // Replaces the version part of the diary's JSON, so that each case sets its own minimum.
        return QStringLiteral("\"PLGVersion\": \"1.0\", \"KVMinVersionFail\": %1, \"KVMinBuildFail\": %2").arg(m).arg(build);
    };
    DiaryTransferFile diary;
    // The running build itself already fails, and one below it passes. The build counts only when
    // the major numbers are equal: a higher major fails even with build 0, and a lower one passes
    // even with a build above the running one.
    EXPECT_FALSE(ReadDiary(diary, Diary({}, version(major, revision))));
    EXPECT_EQ(diary.Detail(), QStringLiteral("You will need to install a newer version of ") + GlobalX::GetAppTitle() +
                                  QStringLiteral(" to open this file."));
    EXPECT_TRUE(ReadDiary(diary, Diary({}, version(major, revision - 1))));
    EXPECT_FALSE(ReadDiary(diary, Diary({}, version(major + 1, 0))));
    EXPECT_TRUE(ReadDiary(diary, Diary({}, version(major - 1, revision + 5))));
}

// detail is the text the user would be shown; apart from a missing version, the cases below share
// one message.
struct DiaryRefusal {
    const char* name;
    const char* text;
    const char* detail;
};

class DiaryRefusals : public ::testing::TestWithParam<DiaryRefusal> {};

TEST_P(DiaryRefusals, RefusedWithTheirDetail)
{
    DiaryTransferFile diary;
    EXPECT_FALSE(ReadDiary(diary, QString::fromUtf8(GetParam().text)));
    EXPECT_EQ(diary.Detail(), QString::fromUtf8(GetParam().detail));
    // A fault in a single entry refuses the whole diary, with no rows left from the meals before
    // it.
    EXPECT_TRUE(diary.Rows().empty());
}

// Only a version object without PLGVersion has a message of its own. A missing list of meals is
// refused, though an empty one is accepted elsewhere in these tests. An id must be a whole number,
// so 12.5 is not rounded, and a missing DatabaseID is not taken as 0, which would mean the user's
// own foods.
INSTANTIATE_TEST_SUITE_P(
    Cases, DiaryRefusals,
    ::testing::Values(
        DiaryRefusal{"NotJson", "PLGVersion=1", "The file format is invalid or corrupt."},
        DiaryRefusal{"Unfinished", "{\"V\": {\"PLGVersion\": \"1\"}, \"M\": [", "The file format is invalid or corrupt."},
        DiaryRefusal{"NoMeals", "{\"V\": {\"PLGVersion\": \"1\"}}", "The file format is invalid or corrupt."},
        DiaryRefusal{"NoVersion", "{\"V\": {\"PLGSchemaVersionMajor\": 1}, \"M\": []}",
                     "The file does not have a valid version"},
        DiaryRefusal{"VersionNoObject", "[1, []]", "The file format is invalid or corrupt."},
        DiaryRefusal{"MinimumVersionNoNumber", "{\"V\": {\"PLGVersion\": \"1\", \"KVMinVersionFail\": \"x\"}, \"M\": []}",
                     "The file format is invalid or corrupt."},
        DiaryRefusal{"MealWithoutEntries", "{\"V\": {\"PLGVersion\": \"1\"}, \"M\": [{\"MealDate\": \"1\"}]}",
                     "The file format is invalid or corrupt."},
        DiaryRefusal{"EntryNoObject",
                     "{\"V\": {\"PLGVersion\": \"1\"}, \"M\": [{\"MealDate\": \"1\", \"MealName\": \"L\", \"T\": 1, "
                     "\"Foods\": [3]}]}",
                     "The file format is invalid or corrupt."},
        DiaryRefusal{"ProductIdNoWholeNumber",
                     "{\"V\": {\"PLGVersion\": \"1\"}, \"M\": [{\"MealDate\": \"1\", \"MealName\": \"L\", \"T\": 1, "
                     "\"Foods\": [{\"DatabaseID\": 1, \"ProductID\": 12.5}]}]}",
                     "The file format is invalid or corrupt."},
        DiaryRefusal{"DatabaseIdMissing",
                     "{\"V\": {\"PLGVersion\": \"1\"}, \"M\": [{\"MealDate\": \"1\", \"MealName\": \"L\", \"T\": 1, "
                     "\"Foods\": [{\"ProductID\": 12}]}]}",
                     "The file format is invalid or corrupt."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DiaryTransferFile, ADiaryBeyondTheGridsRowsIsRefused)
{
    // 82 meals of 400 entries are 32800 foods, and with 3 rows for each meal and 50 more that
    // gives 32800 + 246 + 50 = 33096. By the same sum 81 meals would need 32693 and stay below the
    // limit. The meals share one date and name, yet each is counted.
    QStringList entries;
    for (int i = 0; i < 400; ++i)
        entries.append(Entry(1, i));
    QStringList meals;
    for (int i = 0; i < 82; ++i)
        meals.append(Meal(QStringLiteral("20130512"), QStringLiteral("Lunch"), entries));
    DiaryTransferFile diary;
    EXPECT_FALSE(ReadDiary(diary, Diary(meals)));
    EXPECT_EQ(diary.Detail(), QStringLiteral("The diary needs 33096 rows, more than a document can hold (32767)."));
}

}  // namespace
