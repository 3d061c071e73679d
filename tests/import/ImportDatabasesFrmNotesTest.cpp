// The clean-ups of imported interview notes, each over a small database.

#include "DatabaseImportFixture.h"

#include "core/GlobalX.h"
#include "import/ImportDatabasesFrm.h"
#include "support/DefaultLocale.h"

#include <QDir>
#include <QFile>

namespace {

// Runs the note clean-ups of the import window one at a time, without a folder of files or a run
// of the import. SetUp gives the window the open database and makes document 500 in folder 300; a
// test then puts rows into DocFoods, calls one clean-up and reads the columns back through Field.
// The rows all belong to document 500, so SeqNo alone tells them apart. The flag report works on
// the notes of the document itself, and the tests of single note items need no database because
// those methods are static.
class NoteCleanUpTest : public DatabaseImportSupport::DatabaseImportFixture
{
protected:
    void SetUp() override
    {
        DatabaseImportFixture::SetUp();
        frm.SetDatabase(*db);
        db->Execute(QStringLiteral("INSERT INTO Folders (ID, Name) VALUES (300, 'Wave 1')"));
        db->Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID) VALUES (500, 'Day', 300, 1)"));
    }
    void AddRow(int seqNo, const QVariant& foodName, const QVariant& note, const QVariant& qty = QVariant())
    {
        db->DB()->Execute(QStringLiteral("INSERT INTO DocFoods (Id, SeqNo, FoodName, Note, Qty) VALUES (500, ?, ?, ?, ?)"),
                          QVariantList{seqNo, foodName, note, qty});
    }
    // The column name is joined into the SQL because a name cannot be bound as a parameter; only
    // the row number is bound.
    QVariant Field(int seqNo, const QString& field) const
    {
        return Scalar(QStringLiteral("SELECT ") + field + QStringLiteral(" FROM DocFoods WHERE Id=500 AND SeqNo=?"), {seqNo});
    }

    ImportDatabasesFrm frm;
};

TEST(NoteItemTest, TakeNoteItemGivesTheValueAndTheRest)
{
    QString rest;
    QString value;
    // The value loses the blank after the colon, and the rest gains a closing semicolon that the
    // input did not have.
    ImportDatabasesFrm::TakeNoteItem(QStringLiteral("BRAND"), QStringLiteral("BRAND: Acme; cooked"), rest, value);
    EXPECT_EQ(value, QStringLiteral("Acme"));
    EXPECT_EQ(rest, QStringLiteral("cooked;"));
    // A double dollar sign ends an item just as a semicolon does, so the value is Acme and not
    // Acme$$HOW_MUCH:half. Both output strings are used again here, so what the first call left in
    // them must not show.
    ImportDatabasesFrm::TakeNoteItem(QStringLiteral("BRAND"), QStringLiteral("BRAND:Acme$$HOW_MUCH:half"), rest, value);
    EXPECT_EQ(value, QStringLiteral("Acme"));
    EXPECT_EQ(ImportDatabasesFrm::SetNoteItem(QStringLiteral("BRAND"), QStringLiteral("Bell"), QStringLiteral("BRAND:Acme; x")),
              QStringLiteral("BRAND:Bell; x;"));
}

TEST_F(NoteCleanUpTest, SplitNoteItemsMovesBrandAndAmount)
{
    // The brand from the note replaces the one after the double colon: Brook gives way to Acme,
    // and only cooked; stays in the note.
    AddRow(1, QStringLiteral("beans::Brook"), QStringLiteral("BRAND:Acme;cooked"));
    // The amount goes behind the quantity in angle brackets. Nothing is left of this note, and it
    // must then be Null rather than an empty string.
    AddRow(2, QStringLiteral("milk"), QStringLiteral("HOW_MUCH: half full;"), QStringLiteral("2 cups"));
    frm.SplitNoteItems();
    EXPECT_EQ(Field(1, QStringLiteral("FoodName")).toString(), QStringLiteral("beans::Acme"));
    EXPECT_EQ(Field(1, QStringLiteral("Note")).toString(), QStringLiteral("cooked;"));
    EXPECT_EQ(Field(2, QStringLiteral("Qty")).toString(), QStringLiteral("2 cups <half full>"));
    EXPECT_TRUE(Field(2, QStringLiteral("Note")).isNull());
}

TEST_F(NoteCleanUpTest, DontKnowNotesAreCleared)
{
    // The first five notes say nothing beyond not knowing, whatever their case, punctuation or
    // item name. The sixth has a further word and must stay, which is why the loop over cleared
    // notes stops at five.
    const QStringList notes = {QStringLiteral("DK"), QStringLiteral("dk;"), QStringLiteral("ANYTHING_ELSE:DK;"),
                               QStringLiteral("Brand"), QStringLiteral("- dk -"), QStringLiteral("dk milk")};
    for (int i = 0; i < notes.size(); ++i)
        AddRow(i + 1, QStringLiteral("milk"), notes[i]);
    frm.RemoveDontKnowNotes();
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(Field(i + 1, QStringLiteral("Note")).isNull()) << notes[i].toStdString();
    EXPECT_EQ(Field(6, QStringLiteral("Note")).toString(), QStringLiteral("dk milk"));
}

TEST_F(NoteCleanUpTest, BakeryNoteBecomesAQuantityMarker)
{
    // Both rows get the marker, but only a note that is nothing more than the word is cleared. The
    // second note says more than the marker can hold, so it stays whole.
    AddRow(1, QStringLiteral("bread"), QStringLiteral("bakery"), QStringLiteral("1 slice"));
    AddRow(2, QStringLiteral("bread"), QStringLiteral("white bread bakery style"), QStringLiteral("1 slice"));
    frm.AddQuantityMarkers();
    EXPECT_EQ(Field(1, QStringLiteral("Qty")).toString(), QStringLiteral("1 slice <bakery>"));
    EXPECT_TRUE(Field(1, QStringLiteral("Note")).isNull());
    EXPECT_EQ(Field(2, QStringLiteral("Qty")).toString(), QStringLiteral("1 slice <bakery>"));
    EXPECT_EQ(Field(2, QStringLiteral("Note")).toString(), QStringLiteral("white bread bakery style"));
}

TEST_F(NoteCleanUpTest, ProposedBrandRewritesTheNote)
{
    // The test makes this table itself. The brackets are needed because the column name contains
    // blanks.
    db->DB()->Execute(QStringLiteral("CREATE TABLE ProposedBrands (FoodName TEXT(255), Note TEXT(255), IsBRAND BOOLEAN, "
                                     "[Proposed Brand And Product Name] TEXT(255))"));
    db->DB()->Execute(QStringLiteral("INSERT INTO ProposedBrands VALUES ('baked beans', 'acme', True, 'Acme Baked Beans')"));
    // The proposal's acme matches Acme whatever the case. Only the matched word is replaced by the
    // brand item, so tin stays behind it.
    AddRow(1, QStringLiteral("baked beans"), QStringLiteral("Acme tin"));
    // This note has quotation marks and a brand item of its own, and it must come through
    // unchanged although the food and the word acme match.
    AddRow(2, QStringLiteral("baked beans"), QStringLiteral("Acme \"x\" brand:Old"));
    frm.ApplyProposedBrands();
    EXPECT_EQ(Field(1, QStringLiteral("Note")).toString(), QStringLiteral("BRAND:Acme Baked Beans; tin"));
    EXPECT_EQ(Field(2, QStringLiteral("Note")).toString(), QStringLiteral("Acme \"x\" brand:Old"));
}

TEST_F(NoteCleanUpTest, DataSourceLinksAreCleared)
{
    // The food link must go while the name stays, so the row still tells which food it was.
    db->DB()->Execute(QStringLiteral("INSERT INTO DocFoods (Id, SeqNo, FoodName, FoodID, FoodDSID) VALUES (500, 1, 'x', 5, 1694411823)"));
    frm.ClearDataSourceFoodLinks();
    EXPECT_TRUE(Field(1, QStringLiteral("FoodID")).isNull());
    EXPECT_EQ(Field(1, QStringLiteral("FoodName")).toString(), QStringLiteral("x"));
}

TEST_F(NoteCleanUpTest, FlagReportListsEachFlagAndEndsWithAnEmptyLine)
{
    // The report's date is compared as text, so the test sets a locale of its own instead of
    // relying on the machine's.
    const TestSupport::DefaultLocale locale(QLocale(QLocale::English, QLocale::UnitedKingdom));
    db->DB()->Execute(QStringLiteral("UPDATE Documents SET Notes=?, UserName='int01', DateCreated=? WHERE ID=500"),
                      QVariantList{QStringLiteral("ok [FLAG$portion unclear$FLAG] end"), QDateTime(QDate(2012, 3, 3), QTime(10, 0))});
    frm.WriteFlagReport();
    // The report lies in the database's own folder and takes its name from the database.
    const QString path = GlobalX::GetParentFolderPath(db->databasepath()) + QLatin1Char('/') + db->DatabaseName() +
                         QStringLiteral("_REPORT.TXT");
    QFile report(path);
    ASSERT_TRUE(report.open(QIODevice::ReadOnly));
    // The file is opened without text mode, so the carriage returns are compared too. Of the note,
    // only the flagged part is reported: the opening FLAG$ stays, while the closing mark and the
    // words around the brackets are dropped.
    EXPECT_EQ(report.readAll(), QByteArray("03/03/2012 by int01: FLAG$portion unclear\r\n\r\n"));
}

}  // namespace
