// Access files made by other programs, read through a reader and worked on
// as SQLite copies: the copy's tables, types and values, its reuse, and the
// files that are refused.

#include "db/AccessFileConverter.h"

#include "core/GlobalX.h"
#include "core/KvError.h"
#include "db/DaoTypes.h"
#include "db/MyDatabase.h"
#include "db/MyFields.h"
#include "db/MyTableDefs.h"
#include "support/SqliteCli.h"
#include "support/TestEnvironment.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QUuid>

#include <gtest/gtest.h>

namespace {

// A reader of one table, "Food File", with one row.
class FakeAccessReader : public AccessSourceReader {
public:
    QStringList TableNames() override { return {QStringLiteral("Food File")}; }
    QList<Column> Columns(const QString&) override
    {
        return {{QStringLiteral("Food ID"), DaoType::Text, 8},
                {QStringLiteral("Value"), DaoType::Memo, 0},
                {QStringLiteral("IsBrand"), DaoType::Boolean, 0},
                {QStringLiteral("DOB"), DaoType::Date, 0}};
    }
    void ReadRows(const QString&, const std::function<void(const QVariantList&)>& row) override
    {
        row({QStringLiteral("F1"), QString(70000, QLatin1Char('m')), true, QDateTime(QDate(1980, 5, 6), QTime(0, 0))});
    }
};

class AccessFileConverterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        folder = TestSupport::TempFolder() + QStringLiteral("/access-") + QUuid::createUuid().toString(QUuid::Id128);
        QDir().mkpath(folder);
        AccessFileConverter::SetReaderFactory([this](const QString&) {
            ++readers;
            return std::make_unique<FakeAccessReader>();
        });
    }
    void TearDown() override { AccessFileConverter::SetReaderFactory({}); }

    // A file that begins as a Jet file does.
    QString JetFile(const QString& name) const
    {
        const QString path = folder + QLatin1Char('/') + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        QByteArray page(2048, '\0');
        page.replace(4, 15, "Standard Jet DB");
        file.write(page);
        return path;
    }
    static QByteArray Bytes(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QString folder;
    int readers = 0;
};

TEST_F(AccessFileConverterTest, AJetFileArrivesAsACopyWithItsNamesTypesAndWholeValues)
{
    const QString original = JetFile(QStringLiteral("Study.MDB"));
    const QString copy = AccessFileConverter::OpenablePath(original);
    EXPECT_EQ(copy, original + QStringLiteral(".sqlite"));
    auto db = DAODBEngine::OpenDatabase(copy, false, true);
    MyTableDef table = db->TableDefs().Item(QStringLiteral("Food File"));
    EXPECT_EQ(table.Fields().Item(QStringLiteral("Food ID")).ftype(), DaoType::Text);
    EXPECT_EQ(table.Fields().Item(QStringLiteral("Food ID")).Size(), 8);
    EXPECT_EQ(table.Fields().Item(QStringLiteral("Value")).ftype(), DaoType::Memo);
    EXPECT_EQ(table.Fields().Item(QStringLiteral("IsBrand")).ftype(), DaoType::Boolean);
    EXPECT_EQ(table.Fields().Item(QStringLiteral("DOB")).ftype(), DaoType::Date);
    db->CloseDB();
    EXPECT_EQ(TestSupport::SqliteCli(copy, QStringLiteral("SELECT [Food ID], length(Value), IsBrand, DOB FROM "
                                                          "[Food File]")),
              QStringLiteral("F1|70000|-1|1980-05-06 00:00:00"));
    EXPECT_EQ(readers, 1);
}

TEST_F(AccessFileConverterTest, TheCopyIsReusedAndWrittenWhileTheOriginalStaysAsItWas)
{
    const QString original = JetFile(QStringLiteral("Interviews.mdb"));
    const QByteArray before = Bytes(original);
    const QString copy = AccessFileConverter::OpenablePath(original);
    {
        auto db = DAODBEngine::OpenDatabase(copy);
        db->Execute(QStringLiteral("UPDATE [Food File] SET IsBrand=False"));
        db->CloseDB();
    }
    EXPECT_EQ(AccessFileConverter::OpenablePath(original), copy);
    EXPECT_EQ(readers, 1) << "the newer copy is reused";
    EXPECT_EQ(TestSupport::SqliteCli(copy, QStringLiteral("SELECT IsBrand FROM [Food File]")), QStringLiteral("0"));
    EXPECT_EQ(Bytes(original), before);
}

TEST_F(AccessFileConverterTest, NothingIsWrittenBesideTheInstalledProgram)
{
    GlobalX::SetAppFolder(folder);
    const QString original = JetFile(QStringLiteral("Shipped.mdb"));
    const QString copy = AccessFileConverter::OpenablePath(original);
    GlobalX::SetAppFolder(QString());
    EXPECT_TRUE(copy.startsWith(QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
                                QStringLiteral("/access-copies/")))
        << copy.toStdString();
    EXPECT_TRUE(copy.endsWith(QStringLiteral("/Shipped.mdb.sqlite"))) << copy.toStdString();
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("Shipped.mdb")});
    EXPECT_EQ(TestSupport::SqliteCli(copy, QStringLiteral("SELECT [Food ID] FROM [Food File]")), QStringLiteral("F1"));
}

TEST_F(AccessFileConverterTest, ASQLiteFileOpensAsItIsAndAnythingElseIsRefusedByName)
{
    const QString sqlite = folder + QStringLiteral("/Own.kvb");
    DAODBEngine::CreateDatabase(sqlite);
    EXPECT_EQ(AccessFileConverter::OpenablePath(sqlite), sqlite);

    const QString text = folder + QStringLiteral("/notes.mdb");
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("just some text, no database");
    file.close();
    EXPECT_FALSE(Err::Trap([&] { AccessFileConverter::OpenablePath(text); }));
    EXPECT_EQ(Err::Current().number, 3343);
    EXPECT_TRUE(Err::Current().description.contains(text)) << Err::Current().description.toStdString();
    EXPECT_EQ(readers, 0);

    // Without a reader an Access file cannot be read either.
    AccessFileConverter::SetReaderFactory({});
    EXPECT_FALSE(Err::Trap([&] { AccessFileConverter::OpenablePath(JetFile(QStringLiteral("Other.mdb"))); }));
    EXPECT_EQ(Err::Current().number, 3343);
    Err::Clear();
}

}  // namespace
