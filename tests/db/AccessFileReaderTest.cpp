// Access files made by Microsoft Access, read through the program's Access
// file reader: their tables, columns and values, the SQLite copy the
// converter makes of them, and damaged files refused with a clear error.

#include "db/AccessFileReader.h"

#include "core/GlobalX.h"
#include "core/KvError.h"
#include "db/DaoTypes.h"
#include "db/MyDatabase.h"
#include "db/MyRecordset.h"
#include "support/TestEnvironment.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QUuid>

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

class AccessFileReaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        folder = TestSupport::TempFolder() + QStringLiteral("/mdb-") + QUuid::createUuid().toString(QUuid::Id128);
        QDir().mkpath(folder);
    }
    void TearDown() override { AccessFileConverter::SetReaderFactory({}); }

    // A copy of one of the sample files beside these tests, in the test's folder.
    QString Sample(const QString& name) const
    {
        const QString target = folder + QLatin1Char('/') + name;
        QFile::copy(QStringLiteral(KV_SOURCE_DIR "/tests/db/") + name, target);
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
        return target;
    }

    QString folder;
};

QStringList ColumnNames(AccessFileReader& reader, const QString& table)
{
    QStringList names;
    for (const AccessSourceReader::Column& column : reader.Columns(table))
        names << column.name;
    return names;
}

TEST_F(AccessFileReaderTest, ListsTheTablesOfNorthwindWithTheirColumns)
{
    AccessFileReader reader(Sample(QStringLiteral("nwind.mdb")));
    const QStringList tables = reader.TableNames();
    EXPECT_TRUE(tables.contains(QStringLiteral("Orders")));
    EXPECT_TRUE(tables.contains(QStringLiteral("Order Details")));
    EXPECT_TRUE(tables.contains(QStringLiteral("Umsätze")));
    EXPECT_FALSE(tables.contains(QStringLiteral("MSysObjects")));
    const QStringList orders{QStringLiteral("OrderID"),      QStringLiteral("CustomerID"),   QStringLiteral("EmployeeID"),
                             QStringLiteral("OrderDate"),    QStringLiteral("RequiredDate"), QStringLiteral("ShippedDate"),
                             QStringLiteral("ShipVia"),      QStringLiteral("Freight"),      QStringLiteral("ShipName"),
                             QStringLiteral("ShipAddress"),  QStringLiteral("ShipCity"),     QStringLiteral("ShipRegion"),
                             QStringLiteral("ShipPostalCode"), QStringLiteral("ShipCountry")};
    EXPECT_EQ(ColumnNames(reader, QStringLiteral("Orders")), orders);
    EXPECT_EQ(ColumnNames(reader, QStringLiteral("Umsätze")), orders);
    const QList<AccessSourceReader::Column> columns = reader.Columns(QStringLiteral("Orders"));
    EXPECT_EQ(columns.at(0).type, DaoType::Long);
    EXPECT_EQ(columns.at(1).type, DaoType::Text);
    EXPECT_EQ(columns.at(1).size, 5);
    EXPECT_EQ(columns.at(3).type, DaoType::Date);
    EXPECT_EQ(columns.at(7).type, DaoType::Currency);
    EXPECT_EQ(ColumnNames(reader, QStringLiteral("Order Details")),
              (QStringList{QStringLiteral("OrderID"), QStringLiteral("ProductID"), QStringLiteral("UnitPrice"),
                           QStringLiteral("Quantity"), QStringLiteral("Discount")}));
}

TEST_F(AccessFileReaderTest, ReadsTheRowsOfATableInOrderWithTheirValues)
{
    AccessFileReader reader(Sample(QStringLiteral("nwind.mdb")));
    QList<QVariantList> rows;
    reader.ReadRows(QStringLiteral("Orders"), [&](const QVariantList& row) { rows << row; });
    ASSERT_FALSE(rows.isEmpty());
    const QVariantList& first = rows.first();
    EXPECT_EQ(first.at(0).toLongLong(), 10330);
    EXPECT_EQ(first.at(1).toString(), QStringLiteral("LILAS"));
    EXPECT_EQ(first.at(3).toDateTime(), QDateTime(QDate(1994, 11, 16), QTime(0, 0)));
    EXPECT_DOUBLE_EQ(first.at(7).toDouble(), 12.75);
    EXPECT_EQ(first.at(9).toString(), QStringLiteral("Carrera 52 con Ave. Bolívar #65-98 Llano Largo"));
    // An empty field is Null.
    EXPECT_TRUE(rows.at(1).at(11).isNull());
}

TEST_F(AccessFileReaderTest, ReadsBackTheDatesOfDateTest)
{
    AccessFileReader reader(Sample(QStringLiteral("DateTestDatabase.mdb")));
    EXPECT_EQ(reader.TableNames(), QStringList{QStringLiteral("DateTest")});
    QList<QVariantList> rows;
    reader.ReadRows(QStringLiteral("DateTest"), [&](const QVariantList& row) { rows << row; });
    ASSERT_EQ(rows.size(), 6);
    EXPECT_EQ(rows.at(0).at(0).toLongLong(), 1);
    EXPECT_EQ(rows.at(0).at(1).toDateTime(), QDateTime(QDate(2021, 12, 2), QTime(0, 0)));
    EXPECT_EQ(rows.at(0).at(2).toDateTime(), QDateTime(QDate(2021, 12, 2), QTime(0, 0)));
    // Dates libmdb's own text cannot show: the year 9999 and years before 1900.
    EXPECT_EQ(rows.at(1).at(4).toString(), QStringLiteral("Year 9999"));
    EXPECT_EQ(rows.at(1).at(1).toDateTime().date().year(), 9999);
    EXPECT_EQ(rows.at(2).at(4).toString(), QStringLiteral("Pre-1900 years"));
    EXPECT_LT(rows.at(2).at(1).toDateTime().date().year(), 1900);
    EXPECT_EQ(rows.at(5).at(4).toString(), QStringLiteral("New line\r\nin field"));
}

TEST_F(AccessFileReaderTest, RegisteredReaderLetsTheConverterOpenAnAccessFile)
{
    AccessFileReader::Register();
    const QString path = Sample(QStringLiteral("DateTestDatabase.mdb"));
    const QByteArray before = [&] {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }();
    const QString copy = AccessFileConverter::OpenablePath(path);
    EXPECT_EQ(copy, path + QStringLiteral(".sqlite"));
    const auto db = DAODBEngine::OpenDatabase(copy, false, true, false, true, false);
    ASSERT_TRUE(db);
    const auto rs = db->OpenRecordset(QStringLiteral("SELECT * FROM DateTest ORDER BY IDCol"));
    ASSERT_FALSE(rs->IsEOF());
    EXPECT_EQ(rs->Fields().FValue(QStringLiteral("ShortTextCol")).toString(), QStringLiteral("Hello"));
    EXPECT_EQ(rs->Fields().FValue(QStringLiteral("DateTimeCol")).toDateTime(), QDateTime(QDate(2021, 12, 2), QTime(0, 0)));
    db->CloseDB();
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    EXPECT_EQ(file.readAll(), before);
}

struct DamagedAccessCase {
    const char* name;
    int keep;  // bytes of the real file kept; negative: none, the bytes are text
    // False: the file is cut after its catalogue and the table it holds whole.
    bool refused;
};

// Every table's rows, as the reader gives them.
std::map<QString, std::vector<QVariantList>> EveryRow(AccessFileReader& reader)
{
    std::map<QString, std::vector<QVariantList>> rows;
    for (const QString& table : reader.TableNames())
        reader.ReadRows(table, [&](const QVariantList& row) { rows[table].push_back(row); });
    return rows;
}

class AccessFileReaderDamagedTest : public AccessFileReaderTest,
                                    public ::testing::WithParamInterface<DamagedAccessCase> {};

TEST_P(AccessFileReaderDamagedTest, RefusesTheFileNamingItOrReadsTheTablesItKeepsWhole)
{
    const DamagedAccessCase& damaged = GetParam();
    const QString original = QStringLiteral(KV_SOURCE_DIR "/tests/db/DateTestDatabase.mdb");
    const QString path = folder + QStringLiteral("/Damaged.mdb");
    {
        QFile whole(original);
        whole.open(QIODevice::ReadOnly);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(damaged.keep < 0 ? QByteArray("no Access file at all") : whole.read(damaged.keep));
    }
    int errorNumber = 0;
    QString description;
    std::map<QString, std::vector<QVariantList>> rows;
    try {
        AccessFileReader reader(path);
        rows = EveryRow(reader);
    } catch (const KvError& error) {
        errorNumber = error.Number();
        description = error.Description();
    }
    if (damaged.refused) {
        EXPECT_EQ(errorNumber, 3343);
        EXPECT_TRUE(description.contains(path)) << description.toStdString();
        return;
    }
    EXPECT_EQ(errorNumber, 0) << description.toStdString();
    AccessFileReader whole(original);
    EXPECT_EQ(rows, EveryRow(whole)) << "the rows the cut file still holds are the whole file's";
    EXPECT_FALSE(rows.empty());
}

INSTANTIATE_TEST_SUITE_P(Files, AccessFileReaderDamagedTest,
                         ::testing::Values(DamagedAccessCase{"text", -1, true}, DamagedAccessCase{"empty", 0, true},
                                           DamagedAccessCase{"header", 2048, true},
                                           DamagedAccessCase{"twopages", 8192, true},
                                           DamagedAccessCase{"half", 137216, false}),
                         [](const ::testing::TestParamInfo<DamagedAccessCase>& info) { return info.param.name; });

TEST_F(AccessFileReaderTest, AnUnknownTableRaises3078)
{
    AccessFileReader reader(Sample(QStringLiteral("DateTestDatabase.mdb")));
    try {
        reader.Columns(QStringLiteral("Nothing"));
        FAIL() << "no error";
    } catch (const KvError& error) {
        EXPECT_EQ(error.Number(), 3078);
    }
}

// A read past its bounds (here: any memory at all; a malformed file makes
// libmdb allocate or loop without end) is stopped and the file refused by
// name as one that cannot be read; the program goes on and reads the next
// file within the usual bounds.
TEST_F(AccessFileReaderTest, AReadPastItsBoundsIsStoppedAndTheFileRefusedByName)
{
    const QString path = Sample(QStringLiteral("nwind.mdb"));
    AccessFileReader::SetLimits(AccessFileReader::kQuietMilliseconds, 1);
    try {
        AccessFileReader reader(path);
        FAIL() << "the read was not stopped";
    } catch (const KvError& error) {
        EXPECT_EQ(error.Number(), 3343);
        EXPECT_TRUE(error.Description().startsWith(QStringLiteral("The file ") + path + QStringLiteral(" cannot be read: ")))
            << error.Description().toStdString();
    }
    AccessFileReader::SetLimits(AccessFileReader::kQuietMilliseconds, AccessFileReader::kMemoryBytes);
    AccessFileReader reader(path);
    EXPECT_FALSE(reader.TableNames().isEmpty());
}

// Two Jet 3 files mutated from the Access 97 sample by two and three bytes of
// their catalogue's property blocks: libmdb's catalogue read allocates
// without end on the first (gigabytes in seconds) and loops on the second.
// Each read is stopped within its bounds and the file refused by name.
TEST_F(AccessFileReaderTest, ARunawayCatalogueEndsTheReadWithCannotBeRead)
{
    AccessFileReader::SetLimits(2000, qint64(512) << 20);
    for (const char* name : {"jet3-runaway-catalogue.mdb", "jet3-looping-catalogue.mdb"}) {
        SCOPED_TRACE(name);
        const QString path = Sample(QString::fromLatin1(name));
        try {
            AccessFileReader reader(path);
            FAIL() << "the read was not stopped";
        } catch (const KvError& error) {
            EXPECT_EQ(error.Number(), 3343);
            EXPECT_TRUE(error.Description().startsWith(QStringLiteral("The file ") + path +
                                                       QStringLiteral(" cannot be read: its reading ")))
                << error.Description().toStdString();
        }
    }
    AccessFileReader::SetLimits(AccessFileReader::kQuietMilliseconds, AccessFileReader::kMemoryBytes);
}

}  // namespace
