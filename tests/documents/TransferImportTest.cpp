// The document window's imports of transfer files: what an accepted file
// writes into the window and its grid, and that a refused file leaves the
// document, the grid and the modified mark exactly as they were.

#include "OpenDocumentWindow.h"

#include "TransferTexts.h"
#include "core/GlobalX.h"
#include "panes/PersonInfo.h"
#include "support/NonFileEntries.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QLocale>
#include <QUuid>

#include <gtest/gtest.h>

namespace {

using namespace DocModelTest;

// Feeds ZAVO and diary transfer files to an open document window and checks what the window shows
// afterwards. The fixture opens document 1 with one food row and a clean modified mark, and adds
// the 'Food Record' template that an import builds on. The import helpers write the bytes to a
// fresh file, remember its name in lastFile and pass the path to the window; messages are then
// read from the scripted message list. Refusal cases take a Snapshot before the import and compare
// it with one taken after. Accepted files are checked cell by cell in the grid and in the personal
// details.
class TransferImportTest : public OpenDocumentWindow<>
{
protected:
    void SetUp() override
    {
        OpenDocumentWindow::SetUp();
        AddDocument(50, QStringLiteral("Food Record"), kTemplatesFolder, QVariant());
        OpenInWindow(1);
        // Gives the open document a row of its own, so that a refused import which cleared or
        // overwrote the grid would show up in the snapshot.
        Grid().Items().SetText(1, FoodItemsModel::kFoodCol, QStringLiteral("Existing food"));
        // Has to follow the SetText above: the refusal cases expect an unmodified document, and
        // the row written here is not the change they look for.
        Grid().SetDirty(false);
    }

    // The bytes as a file of the test's own.
    static QString WriteFile(const QByteArray& bytes)
    {
        // The unique name keeps tests that share the temporary folder from reading each other's
        // files. Id128 gives 32 hex digits without braces or hyphens, so the name can go into a
        // message as it is.
        const QString path =
            TestSupport::TempFolder() + QStringLiteral("/transfer-") + QUuid::createUuid().toString(QUuid::Id128);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // The bytes reach the disk when the local QFile is destroyed on return, which is before a
        // caller can hand the path to the importer.
        file.write(bytes);
        return path;
    }

    // The message as it names the file last imported, before its full stop.
    QString NamingFile(const QString& message) const
    {
        // Takes the full stop off and puts it back behind the name: "It is corrupt." becomes "It
        // is corrupt (transfer-1a2b)." The message must therefore end in exactly one closing
        // character, and an import helper must have run first, or the brackets are empty.
        return message.chopped(1) + QStringLiteral(" (") + lastFile + QStringLiteral(").");
    }

    void ImportZavo(const QByteArray& bytes)
    {
        QString path = WriteFile(bytes);
        // Keeps the bare file name, since the messages name the file without its folder.
        lastFile = QFileInfo(path).fileName();
        window->ImportZAVOTransferData(path);
    }
    void ImportDiary(const QString& text)
    {
        // Diary files are written as UTF-8, while the ZAVO texts of StudyZavo10 are Latin-1 bytes.
        QString path = WriteFile(text.toUtf8());
        lastFile = QFileInfo(path).fileName();
        window->ImportPLGTransferData(path);
    }

    QString lastFile;
    // The cell as stored; the row accessors trim what they read.
    QString Cell(int32_t row, int32_t col) { return Grid().Items().Text(row, col); }
    // A message's text as written, before the message box wrapped it.
    static QString Unwrapped(QString text) { return text.replace(QLatin1Char('\r'), QLatin1Char(' ')); }

    // What a refusal must leave as it was.
    struct State {
        QStringList foods;
        QString name;
        QString userId;
        bool dirty = false;
        int32_t docid = 0;
        // Compares each field, so a changed document id or modified mark counts as much as a
        // changed food row.
        bool operator==(const State& o) const
        {
            return foods == o.foods && name == o.name && userId == o.userId && dirty == o.dirty && docid == o.docid;
        }
    };
    State Snapshot()
    {
        // Copies the values out of the live widgets and the host, so the result stays as it was
        // while a later import changes the window.
        return State{Grid().Items().FoodsValue(), window->ui().NameBox->text(), window->ui().UserIDBox[0]->text(),
                     Host().Dirty(), Host().docid()};
    }

};

QByteArray StudyZavo10(const QStringList& records, const QString& person = QStringLiteral("F\t35\t62.5\t168"))
{
    QStringList lines{QStringLiteral("ZAVO"), QStringLiteral("1.0"), QStringLiteral("Study 7"),
                      QStringLiteral("12/05/2013\t10:00"), person, QStringLiteral("Code\tx")};
    lines += records;
    return lines.join(QLatin1Char('\n')).toLatin1();
}

// ---- ZAVO ------------------------------------------------------------------------------------

// The record is a person's own: a new food record from the template, none of
// its rows, never the document that was open.
TEST_F(TransferImportTest, AZavoRecordBecomesANewFoodRecordOfItsOwnRows)
{
    // The id is taken before the import, because afterwards the host already holds the new
    // document.
    const int32_t before = Host().docid();
    ImportZavo(StudyZavo10({QStringLiteral("ME\t1\t\tBreakfast"), QStringLiteral("SC\t1\t\tvegetables"),
                       QStringLiteral("FT\t1\tF123\tApple\tmedium\t2\t3\td\t75")}));
    EXPECT_EQ(messages.Count(), 0);
    EXPECT_TRUE(Host().isnew());
    EXPECT_NE(Host().docid(), before);
    EXPECT_EQ(Grid().Items().Meal(1), QStringLiteral("Breakfast"));
    // Reads the raw cell: the two leading spaces are part of what is stored, and the row accessor
    // would trim them away. The record's "vegetables" arrives in capitals.
    EXPECT_EQ(Cell(2, FoodItemsModel::kNoteCol), QStringLiteral("  VEGETABLES"));
    EXPECT_EQ(Grid().Items().FoodKey(3), QStringLiteral("F123"));
    EXPECT_EQ(Cell(3, FoodItemsModel::kFoodCol), QStringLiteral("Apple [F123]  "));
    // The amount is 2 servings of 75 each: 2 x 75 = 150, shown with two decimals.
    EXPECT_EQ(Grid().Items().Quantity(3), QStringLiteral("150.00g"));
    // Joins the record's fields "3" and "d" into one cell.
    EXPECT_EQ(Cell(3, FoodItemsModel::kFreqCol), QStringLiteral("3d"));
    // Three records fill rows 1 to 3, so row 4 has to be free; a leftover from the earlier
    // document or the template would show here.
    EXPECT_TRUE(Grid().Items().HasNoItemOrNote(4));
    EXPECT_GT(Grid().Items().RowCount(), 40) << "blank rows to go on with";
    EXPECT_EQ(window->ui().NameBox->text(), QStringLiteral("Study 7"));
    EXPECT_EQ(window->ui().UserIDBox[0]->text(), QStringLiteral("Study 7"));
    EXPECT_EQ(window->ui().Person->SexIndex(), 1) << "F is the second entry";
    EXPECT_EQ(window->ui().Person->WeightText(), QStringLiteral("62.5"));
    EXPECT_TRUE(Host().Dirty());
    TestSupport::SaveScreenshot(window.get(), QStringLiteral("zavo-import"));
}

// Two faults that do not stop an import: a person line with two fields instead of four, and a
// record header that is not known. The messages come in file order, person line first. The unknown
// record takes up no grid row, so the meal after it still lands in row 1.
TEST_F(TransferImportTest, ZavoWarningsShowAndTheImportGoesOn)
{
    ImportZavo(StudyZavo10({QStringLiteral("XX\t1"), QStringLiteral("ME\t1\t\tLunch")}, QStringLiteral("F\t35")));
    ASSERT_EQ(messages.Count(), 2);
    EXPECT_EQ(messages.Messages()[0].mainInstruction, QStringLiteral("Error: Invalid personal details: F\t35."));
    EXPECT_EQ(messages.Messages()[1].mainInstruction, QStringLiteral("Invalid row header: XX."));
    EXPECT_EQ(Grid().Items().Meal(1), QStringLiteral("Lunch"));
}

// One refused file. The name becomes part of the test's name, so it must be unique and hold only
// letters, digits or underscores. The message is only the start of the expected text; the test
// checks the file name at the end separately.
struct ZavoRefusal {
    const char* name;
    QByteArray file;
    const char* message;
};

class ZavoRefusedByTheWindow : public TransferImportTest, public ::testing::WithParamInterface<ZavoRefusal> {};

TEST_P(ZavoRefusedByTheWindow, NothingChanges)
{
    const State before = Snapshot();
    ImportZavo(GetParam().file);
    // Exactly one message: a refusal is not preceded by warnings about the same file.
    ASSERT_EQ(messages.Count(), 1);
    const QString shown = Unwrapped(messages.Last().mainInstruction);
    EXPECT_TRUE(shown.startsWith(QString::fromUtf8(GetParam().message))) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(QStringLiteral(" (") + lastFile + QStringLiteral(")."))) << shown.toStdString();
    EXPECT_TRUE(Snapshot() == before);
    EXPECT_FALSE(Host().Dirty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ZavoRefusedByTheWindow,
    ::testing::Values(
        ZavoRefusal{"FoodRecordWithTooFewFields",
                    StudyZavo10({QStringLiteral("ME\t1\t\tBreakfast"), QStringLiteral("FT\t1\tF1\tApple\tcup\t2")}),
                    "Error: Invalid record on line 8"},
        ZavoRefusal{"CutOffInThePersonDetails", QByteArray("ZAVO\n1.0\nStudy 7\nd\tt\nF\t35"),
                    "Error: Invalid personal details"},
        ZavoRefusal{"CrLfLineEnds", QByteArray("ZAVO\r\n1.0\r\nStudy 7\r\nd\tt\r\nF\t1\t2\t3\r\n\r\n"),
                    "Error: Invalid Version: "},
        ZavoRefusal{"CutShortInsideTheLastRecord",
                    StudyZavo10({QStringLiteral("ME\t1\t\tBreakfast"), QStringLiteral("FT\t1\tF1\tApple\tcup\t2\t1\td\t50"),
                                 QStringLiteral("F")}),
                    "Error: Invalid ZAVO file: it ends inside a record on line 9"},
        ZavoRefusal{"GenderNeitherFNorM", StudyZavo10({QStringLiteral("ME\t1\t\tBreakfast")}, QStringLiteral("X\t1\t2\t3")),
                    "Invalid type for gender"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TransferImportTest, AZavoFileThatCannotBeReadSaysSo)
{
    QString path = TestSupport::TempFolder() + QStringLiteral("/no-such-transfer-file.kvv");
    // No file is written, so lastFile stays empty and only the start of the message is compared.
    window->ImportZAVOTransferData(path);
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_TRUE(messages.Last().mainInstruction.startsWith(QStringLiteral("Error: Invalid ZAVO file: cannot read")));
    EXPECT_FALSE(Host().Dirty());
}

// A transfer file, of either kind, that is a link to an endless device, a
// named pipe, a folder or an outsize sparse file is refused at once by what
// it is, and the window is left as it was.
class TransferNonFileTest : public TransferImportTest,
                            public testing::WithParamInterface<std::tuple<bool, TestSupport::NonFileCase>>
{
};

TEST_P(TransferNonFileTest, ATransferFileThatIsNoneIsRefusedAtOnceByWhatItIs)
{
    const bool zavo = std::get<0>(GetParam());
    const TestSupport::NonFile kind = std::get<1>(GetParam()).kind;
    QString path = TestSupport::TempFolder() + QStringLiteral("/transfer-") +
                   QUuid::createUuid().toString(QUuid::Id128) + (zavo ? QStringLiteral(".kvv") : QStringLiteral(".kvplg"));
    // Stops the test if the entry cannot be made, since the import would then meet a missing path
    // and be refused for another reason.
    ASSERT_TRUE(TestSupport::MakeNonFile(kind, path));
    const State before = Snapshot();
    // Only the import call is measured, so making the entry and taking the snapshot do not count
    // towards the limits.
    TestSupport::ExpectQuickAndSmall(TestSupport::Measure([&] {
        if (zavo)
            window->ImportZAVOTransferData(path);
        else
            window->ImportPLGTransferData(path);
    }));
    const QString sentence =
        TestSupport::NonFileSentence(kind, path, QStringLiteral("transfer file"), QStringLiteral("64 MB"));
    ASSERT_EQ(messages.Count(), 1);
    // The two importers place the reason differently: ZAVO appends it to its prefix in the main
    // instruction, while the diary keeps a fixed main instruction and gives the reason as the
    // explanation.
    if (zavo) {
        EXPECT_EQ(Unwrapped(messages.Last().mainInstruction), QStringLiteral("Error: Invalid ZAVO file: ") + sentence);
    } else {
        EXPECT_EQ(messages.Last().mainInstruction, QStringLiteral("Cannot import data."));
        EXPECT_EQ(Unwrapped(messages.Last().explanation), sentence);
    }
    EXPECT_EQ(Snapshot(), before);
    // The entry may be a folder or a single file, link or pipe. The first call clears a folder
    // with its contents; QFile::remove takes the others, as it does not delete folders.
    QDir(path).removeRecursively();
    QFile::remove(path);
}

INSTANTIATE_TEST_SUITE_P(EveryEntry, TransferNonFileTest,
                         testing::Combine(testing::Bool(), testing::ValuesIn(TestSupport::NonFileCases())),
                         [](const auto& info) {
                             // The prefix tells the two importers apart, because each kind of
                             // entry runs once for either and test names must not repeat.
                             return std::string(std::get<0>(info.param) ? "Zavo" : "Diary") +
                                    std::get<1>(info.param).name;
                         });

// ---- Diary ------------------------------------------------------------------------------------

using TransferTexts::Diary;
using TransferTexts::Entry;

// A meal of 12 May 2013.
QString MayMeal(const QString& name, const QStringList& entries)
{
    return TransferTexts::Meal(QStringLiteral("20130512"), name, entries);
}

TEST_F(TransferImportTest, ADiaryBecomesANewFoodRecord)
{
    // The same product number under three databases shows that the database decides the outcome: 1
    // gives the key "36:1234", 2 gives "35:1234", and 0 gives no key but a note in the food's
    // place.
    const QStringList three{Entry(1, 1234), Entry(2, 1234), Entry(0, 1234)};
    ImportDiary(Diary({MayMeal(QStringLiteral("Lunch"), three), MayMeal(QStringLiteral("Dinner"), three)}));
    EXPECT_EQ(messages.Count(), 0) << messages.Last().text.toStdString();
    EXPECT_TRUE(Host().isnew());
    // The first meal takes row 1 for the day, row 2 for its name and rows 3 to 5 for its entries.
    // Row 6 is the added blank, so the second meal starts at row 7.
    EXPECT_EQ(Grid().Items().RowCount(), 62 + 1) << "62 rows, and the blank row the outline puts before the second meal";
    EXPECT_EQ(Grid().Items().Day(1), QLocale().toString(QDate(2013, 5, 12), QLocale::LongFormat));
    EXPECT_EQ(Grid().Items().Meal(2), QStringLiteral("Lunch"));
    EXPECT_EQ(Grid().Items().FoodKey(3), QStringLiteral("36:1234"));
    EXPECT_EQ(Grid().Items().Food(3), QStringLiteral("Milk"));
    // The entry's measure is "@cup"; the mark in front is dropped and the quantity "2" put before
    // it.
    EXPECT_EQ(Grid().Items().Quantity(3), QStringLiteral("2 cup"));
    EXPECT_EQ(Grid().Items().FoodKey(4), QStringLiteral("35:1234"));
    EXPECT_EQ(Grid().Items().FoodKey(5), QString());
    EXPECT_EQ(Grid().Items().Note(5), QStringLiteral("** Note: My Foods cannot be imported **"));
    EXPECT_TRUE(Grid().Items().HasNoItemOrNote(6));
    EXPECT_EQ(Grid().Items().Day(7), QString()) << "the same date writes no second day row";
    EXPECT_EQ(Grid().Items().Meal(7), QStringLiteral("Dinner"));
    EXPECT_TRUE(Host().Dirty());
}

// One refused diary. The detail is the whole explanation without the file name, which NamingFile
// adds once the file has been written.
struct WindowDiaryRefusal {
    const char* name;
    QString text;
    QString detail;
};

class DiaryRefusedByTheWindow : public TransferImportTest, public ::testing::WithParamInterface<WindowDiaryRefusal> {};

TEST_P(DiaryRefusedByTheWindow, TheDocumentStaysAsItWas)
{
    const State before = Snapshot();
    ImportDiary(GetParam().text);
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(messages.Last().mainInstruction, QStringLiteral("Cannot import data."));
    EXPECT_EQ(Unwrapped(messages.Last().explanation), NamingFile(GetParam().detail));
    EXPECT_TRUE(Snapshot() == before);
    EXPECT_FALSE(Host().Dirty());
}

// The second case asks for the running application's own version numbers, so it needs no change
// when the version moves on. It also pins the limit as inclusive: a build equal to the stated
// minimum failing build is refused, even though the diary holds no meals.
INSTANTIATE_TEST_SUITE_P(
    Cases, DiaryRefusedByTheWindow,
    ::testing::Values(
        WindowDiaryRefusal{"NotJson", QStringLiteral("PLGVersion 1.0"), QStringLiteral("The file format is invalid or corrupt.")},
        WindowDiaryRefusal{"NeedsANewerBuild",
                     Diary({}, QStringLiteral("\"PLGVersion\": \"1.0\", \"KVMinVersionFail\": %1, \"KVMinBuildFail\": %2")
                                   .arg(GlobalX::GetVersionMajor())
                                   .arg(GlobalX::GetVersionRevision())),
                     QStringLiteral("You will need to install a newer version of ") + GlobalX::GetAppTitle() +
                         QStringLiteral(" to open this file.")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TransferImportTest, ADiaryWithoutAFoodRecordTemplateIsRefused)
{
    // The template is removed after the window has opened, so a valid diary fails only when the
    // import comes to look for it.
    Execute(QStringLiteral("DELETE FROM Documents WHERE Name='Food Record'"));
    const State before = Snapshot();
    ImportDiary(Diary({MayMeal(QStringLiteral("Lunch"), {Entry(1, 1)})}));
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(messages.Last().mainInstruction, QStringLiteral("Cannot import data."));
    EXPECT_EQ(Unwrapped(messages.Last().explanation), NamingFile(QStringLiteral("Could not find the document template 'Food Record'.")));
    EXPECT_TRUE(Snapshot() == before);
}

// The other refusals start from an unmodified document and could not show a mark being cleared.
// Starting from a modified one does.
TEST_F(TransferImportTest, AModifiedWindowStaysModifiedAfterARefusal)
{
    Host().SetDirty(true);
    ImportDiary(QStringLiteral("not a diary"));
    EXPECT_TRUE(Host().Dirty());
}

}  // namespace
