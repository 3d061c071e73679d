/*
 * Checks TableRows, a forward reader given a file path, a table name and a list of columns. Next()
 * must succeed before a row's values are read, and Value and Text take a position in that column
 * list. The tests set it beside a recordset on the same table, then try it with the database
 * closed, inside an open transaction and on input it must refuse.
 */
#include "db/TableRows.h"

#include "AccessTestSupport.h"
#include "db/DaoErrors.h"
#include "db/MyRecordset.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

using AccessTest::ErrorOf;

class TableRowsTest : public AccessTest::ValuesTableTest {
protected:
    // The row test uses an index into this list for the reader and the name at that index for the
    // recordset, so both look at the same field.
    const QStringList columns{QStringLiteral("Txt"), QStringLiteral("Num"), QStringLiteral("Flag"), QStringLiteral("Notes")};
};

TEST_F(TableRowsTest, EveryRowInTableOrderWithTheValuesARecordsetGives)
{
    // The rows mix Null with an empty string, a number in the text column, a negative fraction, a
    // very large number, accented letters and a 2000-character note.
    const QVariantList rows[] = {
        {1, QStringLiteral("bread, white"), 2.5, -1, QString(2000, QLatin1Char('m'))},
        {2, QVariant(), QVariant(), 0, QVariant()},
        {3, 12, -0.125, 0, QStringLiteral("")},
        {4, QStringLiteral("crème fraîche"), 1e20, 1, QStringLiteral("a;b;")},
    };
    for (const QVariantList& row : rows)
        db->Execute(QStringLiteral("INSERT INTO V (ID, Txt, Num, Flag, Notes) VALUES (?, ?, ?, ?, ?)"), row);
    TableRows read(path, QStringLiteral("V"), columns);
    const auto rs = db->OpenRecordset(QStringLiteral("SELECT * FROM V"), DAOConst::dbOpenSnapshot);
    int count = 0;
    // The reader starts before its first row while the recordset opens on its first, so Next()
    // runs before the body and MoveNext() after it.
    for (; read.Next(); rs->MoveNext(), ++count) {
        ASSERT_FALSE(rs->IsEOF());
        for (int c = 0; c < columns.size(); ++c) {
            EXPECT_EQ(read.Value(c), rs->FValue(columns[c])) << "row " << count << ", " << columns[c].toStdString();
            EXPECT_EQ(read.Text(c), rs->FValueStr(columns[c])) << "row " << count << ", " << columns[c].toStdString();
        }
    }
    // Without this count, a reader that returned no rows would skip the loop and its comparisons.
    EXPECT_EQ(count, 4);
    EXPECT_TRUE(rs->IsEOF());
    EXPECT_FALSE(read.Next()) << "the end stays the end";
}

TEST_F(TableRowsTest, AClosedFileIsReadOnItsOwnAndANumberInATextFieldAndABooleanReadAsTheirText)
{
    db->Execute(QStringLiteral("INSERT INTO V (ID, Txt, Flag) VALUES (1, 7, -1)"));
    db->CloseDB();
    // The names differ in case from those in the other tests, and ID comes last, so position 2 is
    // ID.
    TableRows read(path, QStringLiteral("v"), {QStringLiteral("txt"), QStringLiteral("Flag"), QStringLiteral("ID")});
    ASSERT_TRUE(read.Next());
    EXPECT_EQ(read.Text(0), QStringLiteral("7"));
    // The -1 inserted above comes back as a Boolean, not as a number.
    EXPECT_EQ(read.Value(1), QVariant(true));
    EXPECT_EQ(read.Text(1), QStringLiteral("True"));
    EXPECT_EQ(read.Value(2), QVariant(1));
    EXPECT_FALSE(read.Next());
    // The file opens for writing beside the reader, which left no lock.
    const auto reopened = DAODBEngine::OpenDatabase(path, false, false, false, true, false);
    ASSERT_TRUE(reopened);
    reopened->Execute(QStringLiteral("DELETE FROM V"));
    reopened->CloseDB();
}

TEST_F(TableRowsTest, TheOpenDatabasesConnectionIsSharedWithWhatItWrote)
{
    db->BeginTrans();
    db->Execute(QStringLiteral("INSERT INTO V (ID, Txt) VALUES (1, 'not yet committed')"));
    TableRows read(path, QStringLiteral("V"), {QStringLiteral("Txt")});
    // The row is still uncommitted, so a separate connection to the file would not see it.
    ASSERT_TRUE(read.Next());
    EXPECT_EQ(read.Text(0), QStringLiteral("not yet committed"));
    EXPECT_FALSE(read.Next());
    db->Rollback();
}

TEST_F(TableRowsTest, AMissingFileTableOrColumnAndAFileThatIsNoDatabaseRaiseTheEngineError)
{
    const QString text = AccessTest::NewPath(QStringLiteral("text"));
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(4096, 'x'));
    // Closing flushes the buffered bytes, so the file has its full content before the reader opens
    // it.
    file.close();
    struct Case {
        const char* name;
        QString path;
        QString table;
        QStringList columns;
        int error;
    } cases[] = {
        {"missing file", AccessTest::NewPath(QStringLiteral("missing")), QStringLiteral("V"), {QStringLiteral("Txt")},
         DaoErr::FileNotFound},
        {"missing table", path, QStringLiteral("FDDMatchingTerms"), {QStringLiteral("Txt")}, DaoErr::NoSuchTable},
        {"missing column", path, QStringLiteral("V"), {QStringLiteral("Txt"), QStringLiteral("Keyword")},
         DaoErr::ItemNotFound},
        {"no database", text, QStringLiteral("V"), {QStringLiteral("Txt")}, DaoErr::NotRecognised},
    };
    // Building the reader is enough to raise each error; Next() isn't called. In the missing
    // column case Txt is valid, so one unknown name among good ones must fail.
    for (const Case& c : cases)
        EXPECT_EQ(ErrorOf([&] { TableRows read(c.path, c.table, c.columns); }), c.error) << c.name;
}

}  // namespace
