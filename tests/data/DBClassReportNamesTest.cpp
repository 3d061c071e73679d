// How the interview change report lays names out, and the test data tools.

#include "FoodDatabaseTest.h"

#include <QDir>
#include <QTextStream>

namespace {

struct IndentCase {
    const char* current;
    const char* previous;
    const char* expected;
};

class IndentedNameTest : public ::testing::TestWithParam<IndentCase> {};

TEST_P(IndentedNameTest, BlanksTheLeadingPartsSharedWithThePreviousName)
{
    EXPECT_EQ(DBClass::IndentedName(QString::fromUtf8(GetParam().current), QString::fromUtf8(GetParam().previous)),
              QString::fromUtf8(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Names, IndentedNameTest,
    ::testing::Values(IndentCase{"Apple, raw", "Apple", "       raw"},
                      IndentCase{"Apple, raw, peeled", "Apple, raw, unpeeled", "            peeled"},
                      IndentCase{"apple, RAW", "Apple, raw", "          "},        // equal names: blanks only
                      IndentCase{"Pear, raw", "Apple, raw", "Pear, raw"},          // first part differs: whole
                      IndentCase{"Pear , raw", "Apple", "Pear   raw"},             // " ," still becomes blanks
                      IndentCase{"Apple", "", "Apple"},
                      IndentCase{"", "Apple", ""}));

TEST(PrimaryName, IsTheTextBeforeTheFirstComma)
{
    EXPECT_EQ(DBClass::PrimaryName(QStringLiteral("Apple, baked, with skin")), QStringLiteral("Apple"));
    EXPECT_EQ(DBClass::PrimaryName(QStringLiteral("Apple")), QStringLiteral("Apple"));
    EXPECT_EQ(DBClass::PrimaryName(QStringLiteral(",raw")), QString());
}

TEST(WriteLogLine, WritesTheTextAndALineBreak)
{
    QString text;
    QTextStream stream(&text);
    DBClass::WriteLogLine(stream, QStringLiteral("first"));
    DBClass::WriteLogLine(stream, QString());
    stream.flush();
    EXPECT_EQ(text, QStringLiteral("first\n\n"));
}

class TestDataTest : public FoodDatabaseTest {};

TEST_F(TestDataTest, GenerateKV3TestDataFailsAtOnceAndLeavesNoFile)
{
    OpenCopy(4);
    const QDir folder = QFileInfo(db.Path()).dir();
    const QStringList before = folder.entryList(QDir::Files);
    const QStringList temporaryBefore = QDir::temp().entryList(QDir::Files);
    bool succeeded = true;
    db.GenerateKV3TestData(db.Path(), succeeded);
    EXPECT_FALSE(succeeded);
    EXPECT_EQ(folder.entryList(QDir::Files), before);
    EXPECT_EQ(QDir::temp().entryList(QDir::Files), temporaryBefore);
    EXPECT_EQ(messages.Count(), 0);
}

}  // namespace

namespace {

class FieldListTest : public FoodDatabaseTest {};

TEST_F(FieldListTest, CommonFieldsLeaveOutGeneratedAndReplicationFields)
{
    OpenCopy(4, [](MyDatabase& file) {
        file.Execute(QStringLiteral("CREATE TABLE Source (ID LONG, Name TEXT(50), gen_Extra LONG, s_GUID TEXT(38), "
                                    "OnlyHere LONG, Notes MEMO)"));
        file.Execute(QStringLiteral("CREATE TABLE Target (notes MEMO, id LONG, name TEXT(50), GEN_Extra LONG, "
                                    "s_GUID TEXT(38))"));
    });
    MyTableDefs tables = db.DB()->TableDefs();
    const MyTableDef source = tables[QStringLiteral("Source")];
    const MyTableDef target = tables[QStringLiteral("Target")];
    EXPECT_EQ(db.BuildCommonFieldList(source, target), QStringLiteral("[ID],[Name],[Notes]"))
        << "source order, source spelling";
    EXPECT_TRUE(db.TableDefHasField(target, QStringLiteral("NAME")));
    EXPECT_FALSE(db.TableDefHasField(target, QStringLiteral("OnlyHere")));
}

}  // namespace
