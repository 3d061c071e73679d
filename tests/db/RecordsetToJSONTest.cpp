/*
 * Builds a small table for each test, reads it through a recordset and checks the JSON text made
 * from it. The main test compares one exact string, so key order, spacing and CRLF line ends all
 * count, then feeds the same string to JSONReader to show that it parses.
 */
#include "db/RecordsetToJSON.h"

#include "AccessTestSupport.h"
#include "core/JSONReader.h"
#include "db/MyRecordset.h"

#include <gtest/gtest.h>

namespace {

class RecordsetToJSONTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        db = AccessTest::NewDatabase();
        db->Execute(QStringLiteral("CREATE TABLE J (ID LONG, Name TEXT(50), Qty DOUBLE)"));
    }
    void TearDown() override { TestSupport::ResetRuntime(); }

    std::shared_ptr<MyDatabase> db;
};

TEST_F(RecordsetToJSONTest, RowsFromTheCurrentOneBecomeRecords)
{
    db->Execute(QStringLiteral("INSERT INTO J VALUES (1, 'Say \"hi\" {x}', 2.5), (2, NULL, NULL)"));
    auto rs = db->OpenRecordset(QStringLiteral("SELECT * FROM J ORDER BY ID"));
    const QString json = RecordsetToJSON(*rs);
    EXPECT_EQ(json, QStringLiteral("( {\"Records\": [\r\n"
                                   "{\"ID\":\"1\",\"Name\":\"Say \\\"hi\\\" \\u007Bx\\u007D\",\"Qty\":\"2.5\"},\r\n"
                                   "{\"ID\":\"2\",\"Name\":\"\",\"Qty\":\"\"}\r\n"
                                   "], \"RecordCount\":\"2\" } )"));
    EXPECT_TRUE(rs->IsEOF()) << "the recordset is moved past the rows";
    // The first call used up the rows, so a second finds no current row.
    EXPECT_EQ(RecordsetToJSON(*rs), QStringLiteral("null")) << "at its end";
    JSONReader reader;
    reader.Init(json);
    EXPECT_TRUE(reader.ParserErrors().isEmpty()) << reader.ParserErrors().toStdString();
}

TEST_F(RecordsetToJSONTest, EmptyOrClosedRecordsetIsNull)
{
    auto rs = db->OpenRecordset(QStringLiteral("SELECT * FROM J"));
    EXPECT_EQ(RecordsetToJSON(*rs), QStringLiteral("null"));
    rs->CloseRS();
    EXPECT_EQ(RecordsetToJSON(*rs), QStringLiteral("null"));
}

}  // namespace
