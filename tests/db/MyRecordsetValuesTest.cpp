#include "db/MyRecordset.h"

#include "AccessTestSupport.h"
#include "core/WER.h"
#include "db/DaoErrors.h"
#include "db/GlobalDBFunctions.h"
#include "db/MyFields.h"
#include "support/DefaultLocale.h"
#include "support/RecordingLauncher.h"

#include <gtest/gtest.h>

namespace {

using AccessTest::ErrorOf;

class MyRecordsetValuesTest : public AccessTest::ValuesTableTest {
protected:
    // A recordset standing on one row holding the value in the column.
    std::shared_ptr<MyRecordset> RowWith(const QString& column, const QVariant& value)
    {
        db->Execute(QStringLiteral("DELETE FROM V"));
        db->Execute(QStringLiteral("INSERT INTO V (ID, %1) VALUES (1, ?)").arg(column), {value});
        return db->OpenRecordset(QStringLiteral("SELECT * FROM V"));
    }
};

TEST_F(MyRecordsetValuesTest, IntegerReadsRoundHalfToEven)
{
    EXPECT_EQ(RowWith(QStringLiteral("Num"), 2.5)->FValueInt(QStringLiteral("Num"), 0), 2);
    EXPECT_EQ(RowWith(QStringLiteral("Num"), 3.5)->FValueInt(QStringLiteral("Num"), 0), 4);
    EXPECT_EQ(RowWith(QStringLiteral("Num"), QVariant())->FValueInt(QStringLiteral("Num"), 7), 7);
    EXPECT_EQ(ErrorOf([&] { RowWith(QStringLiteral("Txt"), QStringLiteral("abc"))->FValueInt(QStringLiteral("Txt"), 0); }),
              13);
}

TEST_F(MyRecordsetValuesTest, TypedReadsWithDefaults)
{
    EXPECT_EQ(RowWith(QStringLiteral("Txt"), QVariant())->FValueStr(QStringLiteral("Txt")), QString());
    EXPECT_EQ(RowWith(QStringLiteral("Txt"), QStringLiteral(""))->FValueLng(QStringLiteral("Txt"), 9), 9);
    EXPECT_EQ(RowWith(QStringLiteral("Txt"), QStringLiteral("abc"))->FValueSng(QStringLiteral("Txt"), 1.5f), 1.5f);
    struct BoolCase {
        QString column;
        QVariant value;
        bool expected;
    } bools[] = {{QStringLiteral("Txt"), QVariant(), true},
                 {QStringLiteral("Txt"), QStringLiteral("maybe"), true},
                 {QStringLiteral("Num"), 0, false},
                 {QStringLiteral("Num"), -1, true},
                 {QStringLiteral("Num"), 7, true}};
    for (const BoolCase& c : bools)
        EXPECT_EQ(RowWith(c.column, c.value)->FValueBool(c.column, true), c.expected) << c.value.toString().toStdString();
    struct AmountCase {
        QString column;
        QVariant value;
        float expected;
    } amounts[] = {{QStringLiteral("Num"), QVariant(), -32.0f},
                   {QStringLiteral("Txt"), QStringLiteral("abc"), -32.0f},
                   {QStringLiteral("Num"), -4, -32.0f},
                   {QStringLiteral("Txt"), QStringLiteral("12.5"), 12.5f}};
    for (const AmountCase& c : amounts)
        EXPECT_EQ(RowWith(c.column, c.value)->FValueKvNum(c.column), c.expected) << c.value.toString().toStdString();
}

TEST_F(MyRecordsetValuesTest, FValueReadsWholeMemoAndEmptyText)
{
    const QString longText(70000, QLatin1Char('m'));
    EXPECT_EQ(RowWith(QStringLiteral("Notes"), longText)->FValue(QStringLiteral("Notes")).toString().size(), 70000);
    EXPECT_EQ(RowWith(QStringLiteral("Notes"), QString(""))->FValue(QStringLiteral("Notes")), QVariant(QString()));
}

TEST_F(MyRecordsetValuesTest, FValueOfMissingFieldIsFatal)
{
    auto rs = RowWith(QStringLiteral("Txt"), QStringLiteral("a"));
    TestSupport::RecordingLauncher launcher;
    EXPECT_THROW(rs->FValue(QStringLiteral("Nope")), TestSupport::ProcessEnded);
    EXPECT_TRUE(WER::Signature().contains(QStringLiteral("FValue-Nope"))) << WER::Signature().toStdString();
}

TEST_F(MyRecordsetValuesTest, StoringTextTrimsAndCuts)
{
    struct Case {
        const char* why;
        QString text;
        QString stored;
    } cases[] = {{"trailing blanks go", QStringLiteral("Apple   "), QStringLiteral("Apple")},
                 {"blanks only is Null", QStringLiteral("   "), QStringLiteral("NULL")},
                 {"cut to 50", QString(60, QLatin1Char('z')), QString(50, QLatin1Char('z'))}};
    for (const Case& c : cases) {
        auto rs = RowWith(QStringLiteral("Txt"), QStringLiteral("old"));
        rs->Edit();
        rs->SetStr2DBStr(QStringLiteral("Txt"), c.text, false);
        rs->Update();
        EXPECT_EQ(AccessTest::RawValue(path, QStringLiteral("SELECT Txt FROM V")), c.stored) << c.why;
    }
    auto rs = RowWith(QStringLiteral("Txt"), QStringLiteral("old"));
    rs->Edit();
    rs->SetFValueStr(QStringLiteral("Notes"), QStringLiteral("kept  "));
    rs->Update();
    EXPECT_EQ(AccessTest::RawValue(path, QStringLiteral("SELECT Notes FROM V")), QStringLiteral("kept"));
    rs->Edit();
    TestSupport::RecordingLauncher launcher;
    EXPECT_THROW(rs->SetFValueStr(QStringLiteral("Nope"), QStringLiteral("x")), TestSupport::ProcessEnded);
    EXPECT_TRUE(WER::Signature().endsWith(QStringLiteral("F-MYR7263736")));
}

TEST_F(MyRecordsetValuesTest, StoringTextIntoNumberKeepsEngineErrorWithLocation)
{
    auto rs = RowWith(QStringLiteral("Txt"), QStringLiteral("old"));
    rs->Edit();
    try {
        MyRecordset::SetStr2DBStr0(rs->Fields()[QStringLiteral("Num")], QStringLiteral("abc"), false);
        FAIL() << "a text that is no number";
    } catch (const KvError& e) {
        EXPECT_EQ(e.Number(), DaoErr::ConversionError);
        EXPECT_EQ(e.Description(), QStringLiteral("L=DC61-Num E=3421"));
    }
}

TEST_F(MyRecordsetValuesTest, CopyRowFromFilters)
{
    db->Execute(QStringLiteral("CREATE TABLE S (Flag BOOLEAN, Txt TEXT(50), Extra LONG, Num DOUBLE)"));
    db->Execute(QStringLiteral("INSERT INTO S VALUES (0, NULL, 5, 2.5)"));
    struct Case {
        const char* why;
        bool ignoreIfNull;
        bool ignoreIfFalse;
        QString stored;     // Flag/Txt/Num after the copy
    } cases[] = {
        {"everything written", false, false, QStringLiteral("0/-/2.5")},
        {"Null left alone", true, false, QStringLiteral("0/keep/2.5")},
        {"False left alone, Null still written", false, true, QStringLiteral("-1/-/2.5")},
        {"both filters", true, true, QStringLiteral("-1/keep/2.5")},
    };
    for (const Case& c : cases) {
        db->Execute(QStringLiteral("DELETE FROM V"));
        db->Execute(QStringLiteral("INSERT INTO V (ID, Txt, Num, Flag) VALUES (1, 'keep', 1, -1)"));
        auto target = db->OpenRecordset(QStringLiteral("V"));
        auto source = db->OpenRecordset(QStringLiteral("S"));
        target->Edit();
        target->CopyRowFrom(*source, true, c.ignoreIfNull, c.ignoreIfFalse);
        target->Update();
        EXPECT_EQ(AccessTest::RawValue(path, QStringLiteral("SELECT Flag || '/' || coalesce(Txt, '-') || '/' || Num FROM V")),
                  c.stored)
            << c.why;
    }
    auto target = db->OpenRecordset(QStringLiteral("V"));
    auto source = db->OpenRecordset(QStringLiteral("S"));
    target->Edit();
    TestSupport::RecordingLauncher launcher;
    EXPECT_THROW(target->CopyRowFrom(*source, false, false, false), TestSupport::ProcessEnded);
    EXPECT_TRUE(WER::Signature().endsWith(QStringLiteral("F-MYR82738273-ID")));
}

TEST_F(MyRecordsetValuesTest, CopyRowFrom2WritesOnlyIntoNull)
{
    db->Execute(QStringLiteral("CREATE TABLE S (Txt TEXT(50), Num DOUBLE)"));
    db->Execute(QStringLiteral("INSERT INTO S VALUES ('new', 9)"));
    db->Execute(QStringLiteral("INSERT INTO V (ID, Txt, Num) VALUES (1, NULL, 1)"));
    auto target = db->OpenRecordset(QStringLiteral("V"));
    auto source = db->OpenRecordset(QStringLiteral("S"));
    target->Edit();
    target->CopyRowFrom2(*source, true, false, false);
    target->Update();
    EXPECT_EQ(AccessTest::RawValue(path, QStringLiteral("SELECT Txt || '/' || Num FROM V")), QStringLiteral("new/1.0"));
}

TEST_F(MyRecordsetValuesTest, GuidTextDropsJetPrefix)
{
    const QString guid = QStringLiteral("{12345678-1234-1234-1234-123456789ABC}");
    EXPECT_EQ(MyRecordset::GuidText(QStringLiteral("{guid ") + guid + QStringLiteral("}")), guid);
    EXPECT_EQ(MyRecordset::GuidText(QStringLiteral("{GUID ") + guid + QStringLiteral("}")).size(), 38);
    TestSupport::RecordingLauncher launcher;
    EXPECT_THROW(MyRecordset::GuidText(guid), TestSupport::ProcessEnded);
    EXPECT_TRUE(WER::Signature().endsWith(QStringLiteral("A-MYR99293821")));
}

TEST_F(MyRecordsetValuesTest, GetRowsOfEmptyAndFullResults)
{
    EXPECT_TRUE(db->OpenRecordset(QStringLiteral("SELECT * FROM V"))->GetRows(-1).isEmpty());
    db->Execute(QStringLiteral("INSERT INTO V (ID) VALUES (1), (2), (3)"));
    const QList<QVariantList> rows = db->OpenRecordset(QStringLiteral("SELECT ID, Txt, Num, Flag FROM V"))->GetRows(-1);
    ASSERT_EQ(rows.size(), 4) << "by field";
    EXPECT_EQ(rows[0].size(), 3) << "then by row";
}

TEST_F(MyRecordsetValuesTest, NumberTextNeverGroupsDigits)
{
    db->Execute(QStringLiteral("CREATE TABLE N (D DOUBLE, S SINGLE, L LONG)"));
    db->Execute(QStringLiteral("INSERT INTO N VALUES (1234.5, 2500, 1234567)"));
    struct Case {
        QLocale locale;
        QString doubleText;
        QString singleText;
    };
    const Case cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), QStringLiteral("1234.5"), QStringLiteral("2500")},
        {QLocale(QLocale::German, QLocale::Germany), QStringLiteral("1234,5"), QStringLiteral("2500")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString());
        const TestSupport::DefaultLocale locale{c.locale};
        const auto rs = db->OpenRecordset(QStringLiteral("SELECT * FROM N"));
        EXPECT_EQ(rs->FValueStr(QStringLiteral("D")), c.doubleText);
        EXPECT_EQ(rs->FValueStr(QStringLiteral("S")), c.singleText);
        EXPECT_EQ(rs->FValueStr(QStringLiteral("L")), QStringLiteral("1234567")) << "integers are unchanged";
        EXPECT_EQ(GlobalDBFunctions::EscapeSQLString(rs->FValue(QStringLiteral("D"))), c.doubleText);
        rs->CloseRS();
    }
}

}  // namespace
