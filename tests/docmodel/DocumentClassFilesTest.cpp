// Document files of the first version read into new documents, and the
// recovery copy of a document's values.

#include "DocumentDatabase.h"
#include "LegacyFileBuilder.h"

#include "core/KvError.h"
#include "core/VariantArray.h"
#include "docmodel/LegacyDocumentFile.h"
#include "nutrition/NutList.h"

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <map>

namespace DocModelTest {
namespace {

// Lets a test compare a message without its line breaks: each \r becomes a space and simplified()
// joins runs of white space, so "exist \r\nbut" becomes "exist but". A std::string is answered
// because googletest prints it readably.
std::string Flat(const QString& shown)
{
    return QString(shown).replace(QLatin1Char('\r'), QLatin1Char(' ')).simplified().toStdString();
}

// A value as text, arrays element by element with their kinds and types,
// so that two values compare as the document holds them.
QString Described(const QVariant& value)
{
    if (!VariantKind::IsArray(value))
        return QStringLiteral("%1:%2").arg(QString::fromLatin1(value.typeName()), value.toString());
    const VariantArray array = value.value<VariantArray>();
    QStringList items;
    for (const QVariant& item : array.items)
        items << Described(item);
    // The joined items go in last, so a %1 inside a text is not taken for a place marker.
    return QStringLiteral("[%1 from %2: %3]").arg(array.elementType).arg(array.lowerBound).arg(items.join(QStringLiteral(", ")));
}

class DocumentClassFilesTest : public DocumentDatabaseTest
{
protected:
    // A file of the same name is replaced, which lets a loop write one name again and again. The
    // QFile closes when it goes out of scope, so the bytes are written before the caller uses the
    // path.
    QString Write(const QString& name, const QByteArray& bytes)
    {
        const QString file = dir.filePath(name);
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        return file;
    }

    // The error OpenFile raised; number 0 when it raised none.
    KvError OpenFileError(const QString& file, bool& success)
    {
        // success belongs to the caller, so the value OpenFile() gave it before raising an error
        // can still be checked. An exception of another type is not caught here and fails the
        // test.
        try {
            doc.OpenFile(file, true, success);
        } catch (const KvError& e) {
            return e;
        }
        return KvError(0, QString(), QString());
    }

    // A file with no foods and nothing filled in, its sections in the order of version 8: foods,
    // details, overrides, notes, goals. Version 7 has its details and overrides ahead of the
    // foods, so this order does not suit it.
    static LegacyFileBuilder Plain(int16_t version)
    {
        LegacyFileBuilder b;
        b.Header(version).Foods({}).Details().Overrides().Notes().Goals();
        return b;
    }

    QTemporaryDir dir;
};

// ---- Refusals ---------------------------------------------------------------------------

struct RefusedFile {
    const char* why;
    QByteArray bytes;
    int number;
    const char* description;
};

TEST_F(DocumentClassFilesTest, FilesThatCannotBeReadRaiseTheirErrorAndLeaveTheDocumentAsItWas)
{
    Open();
    LegacyFileBuilder cut = Plain(8);
    // The cut is at the end, so the header stays whole and the error can still name version 8.
    cut.bytes.truncate(cut.bytes.size() - 30);
    LegacyFileBuilder cutInFoods;
    cutInFoods.Header(8).I16(3).I16(2).I16(1).Zeros(4).Text("").Zeros(316).Zeros(42).Text("a\tb").I16(40).Zeros(3);
    LegacyFileBuilder negativeText;
    // The -2 stands where cutInFoods writes its first text, in the place of that text's length.
    negativeText.Header(8).I16(3).I16(1).I16(1).Zeros(4).I16(-2);
    LegacyFileBuilder badOverrides;
    badOverrides.Header(8).Foods({}).Details().I16(2).I16(0).Notes().Goals();
    LegacyFileBuilder version5;
    version5.Header(5);
    LegacyFileBuilder version300;
    // Nothing follows the version number, so this refusal cannot depend on a complete header, as
    // the one for version 5 might.
    version300.I16(19291).I16(300);
    // There are three errors: 10100 for no bytes at all, 10102 when the first number is not 19291
    // or is cut short, and -2147221399 for what goes wrong after that. A damaged file of version 8
    // thus gets "Incompatible version (8)." too, although version 8 itself can be read.
    const std::vector<RefusedFile> cases = {
        {"an empty file", QByteArray(), 10100, "File is empty."},
        {"another first number", LegacyFileBuilder().I16(19292).I16(8).bytes, 10102, "File has an invalid file format."},
        {"one byte", QByteArray(1, 'K'), 10102, "File has an invalid file format."},
        {"version 5 after its header", version5.bytes, -2147221399, "Incompatible version (5)."},
        {"version 300 before any header", version300.bytes, -2147221399, "Incompatible version (300)."},
        {"cut off in its details", cut.bytes, -2147221399, "Incompatible version (8)."},
        {"cut off inside its foods", cutInFoods.bytes, -2147221399, "Incompatible version (8)."},
        {"a negative text length", negativeText.bytes, -2147221399, "Incompatible version (8)."},
        {"an overrides section of version 2", badOverrides.bytes, -2147221399, "Incompatible version (8)."},
    };
    for (const RefusedFile& c : cases) {
        SCOPED_TRACE(c.why);
        // Each case begins with document 1 open and a note changed in it, so a reading that stored
        // values before failing would show. success starts as true to prove that OpenFile() sets
        // it to false.
        ASSERT_TRUE(OpenDoc(1));
        doc.SetDataProperty(QStringLiteral("Notes"), QStringLiteral("kept"));
        bool success = true;
        const KvError e = OpenFileError(Write(QStringLiteral("a.kvr"), c.bytes), success);
        EXPECT_EQ(e.Number(), c.number);
        EXPECT_EQ(e.Source(), QStringLiteral("Kalorvane.Document"));
        EXPECT_EQ(e.Description(), QString::fromLatin1(c.description));
        EXPECT_FALSE(success);
        EXPECT_EQ(doc.docid(), 1);
        EXPECT_FALSE(doc.IsFile());
        EXPECT_EQ(doc.DataProperty(u"Notes").toString(), QStringLiteral("kept"));
    }
    // These refusals are raised as errors and show no message, unlike a wrong extension or a
    // missing template.
    EXPECT_EQ(messages.Count(), 0);
}

TEST_F(DocumentClassFilesTest, AnExtensionOfNoDocumentFileIsRefusedWithAMessage)
{
    Open();
    bool success = true;
    // The bytes are a readable version 8 file, so the refusal rests on the extension alone. It
    // comes as a message and a false success, not as an error.
    doc.OpenFile(Write(QStringLiteral("x.txt"), Plain(8).bytes), true, success);
    EXPECT_FALSE(success);
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(Flat(messages.Last().mainInstruction), "Cannot open document with this extension (txt).");
    EXPECT_FALSE(doc.IsFile());
}

TEST_F(DocumentClassFilesTest, ADatabaseWithoutTheTemplateRefusesTheFile)
{
    // The template is looked for by its name: once document 2 is renamed it counts as missing,
    // although its row is still there.
    Open(3, [](MyDatabase& d) { d.Execute(QStringLiteral("UPDATE Documents SET Name='Old recipe' WHERE ID=2")); });
    bool success = true;
    doc.OpenFile(Write(QStringLiteral("pie.KVF"), Plain(8).bytes), true, success);
    EXPECT_FALSE(success);
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(Flat(messages.Last().text),
              Flat(QStringLiteral("The template Recipe does not exist \r\nbut is required to open this document.")));
}

// ---- What a file sets -------------------------------------------------------------------

TEST_F(DocumentClassFilesTest, AVersion8FileBecomesANewDocumentOfItsTemplate)
{
    Open();
    bool success = false;
    const QString file = Write(QStringLiteral("Apple pie.kvr"), Plain(8).bytes);
    doc.OpenFile(file, true, success);
    ASSERT_TRUE(success);
    // The list starts with the mark "1" of a file's foods, which is there even when no rows
    // follow. ShownItems() below tells a file's rows by it.
    EXPECT_EQ(Items(doc.DataProperty(u"Foods")), QVariantList{QStringLiteral("1")});
    EXPECT_EQ(doc.DataProperty(u"Method"), QVariant(QString()));
    for (const char16_t* name : {u"VolumeG", u"VolumeML", u"YieldValue", u"ServeValue", u"ServesPerPack"}) {
        SCOPED_TRACE(QString::fromUtf16(name).toStdString());
        EXPECT_EQ(doc.DataProperty(name), QVariant(-32.0f));
    }
    EXPECT_EQ(doc.DataProperty(u"ServeType").toString(), QStringLiteral("NumServes"));
    EXPECT_EQ(doc.DataProperty(u"YieldType").toString(), QStringLiteral("Weight"));
    // The document is not in the database yet, hence -1; Save As gives it an id above 0.
    EXPECT_EQ(doc.docid(), -1);
    EXPECT_TRUE(doc.IsFile());
    EXPECT_EQ(doc.FilePath(), file);
    EXPECT_EQ(doc.DocName(), QStringLiteral("Apple pie"));
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.BasedOnTemplateID(), 2);
    const QVariantList person = Items(doc.DataProperty(u"PersonInfo"));
    ASSERT_EQ(person.size(), 11);
    EXPECT_EQ(person[0], QVariant::fromValue<int16_t>(1));
    EXPECT_EQ(person[2], QVariant(-32.0f));
    EXPECT_EQ(person[6], QVariant(false));
}

TEST_F(DocumentClassFilesTest, OverridesGoalsFoodsAndNotesOfAFile)
{
    Open();
    LegacyFileBuilder b;
    b.Header(8)
        .Foods({"a\tb\r\nc", "d"})
        .Details({{1, 30.0f}})
        .Overrides({{3, 1.5f}, {7, 2.5f}})
        .Notes("Bake well")
        .Goals({{5, 10.0f}}, {{5, 20.0f}, {9, 30.0f}});
    bool success = false;
    doc.OpenFile(Write(QStringLiteral("pie.kvr"), b.bytes), false, success);
    ASSERT_TRUE(success);
    // The \r and the \n each become a space, hence the two spaces between b and c. The tab stays,
    // as it separates the cells of the row.
    EXPECT_EQ(Items(doc.DataProperty(u"Foods")),
              (QVariantList{QStringLiteral("1"), QStringLiteral("a\tb  c"), QStringLiteral("d")}));
    const QVariantList overrides = Items(doc.DataProperty(u"Overrides"));
    ASSERT_EQ(overrides.size(), 3);
    EXPECT_EQ(overrides[0], QVariant::fromValue<int16_t>(1));
    // Element 0 of both arrays is a filler, so the pairs start at element 1: number 3 with 1.5,
    // then number 7 with 2.5.
    EXPECT_EQ(Items(overrides[1]), (QVariantList{0, 3, 7}));
    EXPECT_EQ(Items(overrides[2]), (QVariantList{0.0f, 1.5f, 2.5f}));
    const QVariantList goals = Items(doc.DataProperty(u"Goals"));
    ASSERT_EQ(goals.size(), 4);
    EXPECT_EQ(goals[0], QVariant::fromValue<int16_t>(2));
    // The two lists of goals are merged by number: 5 is in both and gets 10 and 20, while 9 is in
    // the second alone and so has -32 in the first column.
    EXPECT_EQ(Items(goals[1]), (QVariantList{0, 5, 9}));
    EXPECT_EQ(Items(goals[2]), (QVariantList{0.0f, 10.0f, -32.0f}));
    EXPECT_EQ(Items(goals[3]), (QVariantList{0.0f, 20.0f, 30.0f}));
    EXPECT_EQ(doc.DataProperty(u"Notes").toString(), QStringLiteral("Bake well"));
    EXPECT_EQ(Items(doc.DataProperty(u"PersonInfo"))[2], QVariant(30.0f)) << "the age";
    EXPECT_FALSE(doc.isnew());
}

// The overrides of a file carry no notes; stored overrides read back with
// a note each, here all empty.
QVariant WithoutEmptyNotes(const QVariant& overrides)
{
    VariantArray read = overrides.value<VariantArray>();
    // A fourth element holds the notes. It is dropped when all of them are empty; a note with text
    // stays and makes the comparison with the file's three elements fail.
    if (read.items.size() == 4) {
        const QVariantList notes = Items(read.items[3]);
        if (std::all_of(notes.begin(), notes.end(), [](const QVariant& note) { return note.toString().isEmpty(); }))
            read.items.removeLast();
    }
    return QVariant::fromValue(read);
}

// A food row of a file: cells of grid columns 2 to 16, empty unless given.
QByteArray LegacyRow(const std::map<int, QByteArray>& cells)
{
    // Column col becomes cell col - 2, giving 15 cells joined by 14 tabs. Column 7, the day, is
    // cell 5 and column 12, the food, is cell 10.
    QByteArrayList row;
    for (int col = 2; col <= 16; ++col)
        row << (cells.count(col) ? cells.at(col) : QByteArray());
    return row.join('\t');
}

// The food items as the grid shows them: day, food, quantity (a file's unit
// joined to its amount) and note.
QStringList ShownItems(const QVariant& foods)
{
    const QVariantList items = Items(foods);
    // The mark "1" tells a file's rows, with the unit in column 14, from stored rows, where the
    // quantity already includes it.
    const bool legacy = !items.isEmpty() && items[0].toString() == QStringLiteral("1");
    QStringList shown;
    // The items start at 2: in a file's list, element 0 is the mark and element 1 the header row.
    // A shorter list gives no rows.
    for (qsizetype k = 2; k < items.size(); ++k) {
        const QStringList cells = items[k].toString().split(QLatin1Char('\t'));
        const auto cell = [&cells](int col) { return cells.value(col - 2); };
        // Amount and unit are joined with no space added: "600" and "g" give 600g, "1/2" and "
        // cup" give 1/2 cup.
        shown << QStringList{cell(7), cell(12), cell(13) + (legacy ? cell(14) : QString()), cell(16)}.join(
            QLatin1Char('|'));
    }
    return shown;
}

// A file's document is stored with Save As, and the stored document opens
// with every value the file gave it: an empty date of birth included, which
// the date column of the person takes as the zero date. The file's first
// food row is its grid's header row.
TEST_F(DocumentClassFilesTest, AVersion8FileSavedAsANewDocumentReadsBackEqual)
{
    Open();
    LegacyFileBuilder full;
    full.Header(8)
        .Foods({LegacyRow({{12, "Food"}, {13, "Quantity"}}),
                LegacyRow({{7, "Monday"}, {12, "Apples,raw,with skin"}, {13, "600"}, {14, "g"}, {16, "ripe"}}),
                LegacyRow({{7, "Monday"}, {12, "Butter,salted"}, {13, "1/2"}, {14, " cup"}})})
        .FullDetails()
        .Overrides({{3, 1.5f}, {7, 2.5f}})
        .Notes("Bake well")
        .Goals({{5, 10.0f}}, {{5, 20.0f}, {9, 30.0f}});
    struct File {
        const char* name;
        QByteArray bytes;
        QStringList items;
    };
    const std::vector<File> files = {
        {"Empty pie", Plain(8).bytes, {}},
        {"Full pie", full.bytes, {"Monday|Apples,raw,with skin|600g|ripe", "Monday|Butter,salted|1/2 cup|"}}};
    for (const auto& [name, bytes, items] : files) {
        SCOPED_TRACE(name);
        bool success = false;
        doc.OpenFile(Write(QString::fromLatin1(name) + QStringLiteral(".kvr"), bytes), true, success);
        ASSERT_TRUE(success);
        // The bytes are read a second time just for the names of the values the file sets; the
        // values to compare come from the document.
        const auto written = LegacyDocumentFile::Read(bytes).values;
        EXPECT_EQ(ShownItems(doc.DataProperty(u"Foods")), items);
        EXPECT_EQ(Items(doc.DataProperty(u"PersonInfo"))[10], QVariant(DocumentClass::DateZero()));
        // Taken before the reopening replaces what the document holds. opened[k] belongs to the
        // name in written[k], so the two must keep the same order.
        std::vector<QVariant> opened;
        for (const auto& [value, ignored] : written)
            opened.push_back(doc.DataProperty(value));

        ASSERT_TRUE(SaveAs(QString::fromLatin1(name), 1));
        EXPECT_EQ(messages.Count(), 0) << Flat(messages.Count() ? messages.Last().text : QString());
        const int32_t stored = doc.docid();
        ASSERT_GT(stored, 0);
        ASSERT_TRUE(OpenDoc(stored));
        for (size_t k = 0; k < written.size(); ++k) {
            const QString& value = written[k].first;
            // Stored rows have another layout than a file's, so equal foods would differ here;
            // they are compared through ShownItems() after the loop.
            if (value == QStringLiteral("Foods"))
                continue;
            QVariant read = doc.DataProperty(value);
            if (value == QStringLiteral("Overrides"))
                read = WithoutEmptyNotes(read);
            EXPECT_TRUE(read == opened[k]) << value.toStdString() << ": " << Described(read).toStdString()
                                           << " read back, " << Described(opened[k]).toStdString() << " opened";
        }
        // The rows come back in the grid's layout.
        EXPECT_EQ(ShownItems(doc.DataProperty(u"Foods")), items);
        // The header row is not stored: Full pie has three rows in its file and two in DocFoods,
        // Empty pie has none in either.
        EXPECT_EQ(Count(QStringLiteral("DocFoods"), QStringLiteral("ID=?"), {stored}), items.size());
        EXPECT_EQ(doc.DocName(), QString::fromLatin1(name));
    }
}

TEST_F(DocumentClassFilesTest, AVersion7FileReadsItsDetailsBeforeItsFoods)
{
    Open();
    LegacyFileBuilder v7;
    v7.Header(7).Details({{1, 44.0f}}).Overrides().Foods({"x"}).Notes().Goals();
    bool success = false;
    doc.OpenFile(Write(QStringLiteral("v7.kvr"), v7.bytes), true, success);
    ASSERT_TRUE(success);
    EXPECT_EQ(Items(doc.DataProperty(u"Foods")), (QVariantList{QStringLiteral("1"), QStringLiteral("x")}));
    EXPECT_EQ(Items(doc.DataProperty(u"PersonInfo"))[2], QVariant(44.0f));

    LegacyFileBuilder v8 = v7;
    // The version is the second 16-bit number, low byte first, so putting 8 into byte 2 turns
    // version 7 into 8 without moving a section.
    v8.bytes[2] = 8;
    const KvError e = OpenFileError(Write(QStringLiteral("v8.kvr"), v8.bytes), success);
    EXPECT_EQ(e.Number(), -2147221399) << "read as foods first, the details are no foods section";
}

TEST_F(DocumentClassFilesTest, ABetaFoodsSectionIsReadWithoutItsRowsAndSaysSo)
{
    Open();
    LegacyFileBuilder b;
    // The foods section is put together by hand, in a form whose rows are not read. The sections
    // behind it must still be found, or the file would be refused instead of opening without
    // foods.
    b.Header(6).I16(2).I16(3).Zeros(42).Text("beta rows").Details().Overrides().Notes().Goals();
    bool success = false;
    doc.OpenFile(Write(QStringLiteral("beta.kvr"), b.bytes), true, success);
    ASSERT_TRUE(success);
    EXPECT_TRUE(VariantKind::IsEmpty(doc.DataProperty(u"Foods")));
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(Flat(messages.Last().mainInstruction), "Cannot read food items (data is Beta version format).");
}

// ---- The recovery copy ------------------------------------------------------------------

QByteArray Hex(const char* text)
{
    return QByteArray::fromHex(text);
}

TEST(DocumentRecoveryCopy, AnEmptyStoreWritesTheIdAndAnEmptyListOfNames)
{
    QTemporaryDir dir;
    DocumentClass doc;
    const QString path = dir.filePath(QStringLiteral("a.KVA"));
    doc.xxAutoSaveWriteToFile(path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // These 20 bytes are the whole copy of an empty store; the last test below relies on that
    // size.
    EXPECT_EQ(file.readAll().toHex(), Hex("d36b7700" "00000000" "0c20" "0100" "00000000" "00000000").toHex());
}

TEST(DocumentRecoveryCopy, NamesThenValuesInTheOrderTheyWereFirstWritten)
{
    QTemporaryDir dir;
    DocumentClass doc;
    doc.SetDataProperty(QStringLiteral("DocType"), QVariant::fromValue<int16_t>(2));
    doc.SetDataProperty(QStringLiteral("Notes"), QStringLiteral("ab"));
    const QString path = dir.filePath(QStringLiteral("a.KVA"));
    doc.xxAutoSaveWriteToFile(path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Both names come before the first value, and names and values follow the order of the two
    // SetDataProperty() calls. The first twelve bytes are the same as for an empty store.
    EXPECT_EQ(file.readAll().toHex(),
              Hex("d36b7700" "00000000"
                  "0c20" "0100" "02000000" "00000000"
                  "0800" "0700" "446f6354797065"
                  "0800" "0500" "4e6f746573"
                  "0200" "0200"
                  "0800" "0200" "6162")
                  .toHex());
}

TEST(DocumentRecoveryCopy, ArraysAndLabelNutrientListsHaveTheirStoredForms)
{
    QTemporaryDir dir;
    DocumentClass doc;
    doc.SetDataProperty(QStringLiteral("Foods"),
                        QVariant::fromValue(VariantArray(VariantKind::Text, 0, {QString(), QStringLiteral("x")})));
    auto list = std::make_shared<NutList>();
    list->Add(7);
    doc.SetNutLabelDefs(list);
    const QString path = dir.filePath(QStringLiteral("a.KVA"));
    doc.xxAutoSaveWriteToFile(path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Just the end of the copy is compared, the values of Foods and of the label list in the order
    // they were set. The names ahead of them are not checked here.
    EXPECT_TRUE(bytes.endsWith(Hex("0820" "0100" "02000000" "00000000" "0000" "0100" "78"
                                   "0320" "0100" "01000000" "00000000" "07000000")))
        << bytes.toHex().toStdString();
}

TEST(DocumentRecoveryCopy, AValueWithNoStoredFormLeavesTheEarlierCopy)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.KVA"));
    DocumentClass doc;
    doc.xxAutoSaveWriteToFile(path);
    // A dictionary has no stored form. The error has to come before the earlier file is touched,
    // or a failed copy would destroy the last good one.
    doc.SetDataProperty(QStringLiteral("Groups"), QVariant::fromValue(std::make_shared<TextDictionary>()));
    EXPECT_THROW(doc.xxAutoSaveWriteToFile(path), KvError);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Still the size of the empty store's copy written first, so nothing was cut off or added.
    EXPECT_EQ(file.size(), 20);
}

}  // namespace
}  // namespace DocModelTest
