// A document of 5,000 food items and 300 nutrient overrides saved and
// opened again through DocumentClass, against the same rows written and
// read through the raw SQLite C API with prepared statements in one
// transaction (the old rows deleted first, as the save does; the rows read
// back into the same texts and numbers). Goal: the save and the open each
// within 2x of the raw API, the medians of the rounds' paired ratios in
// processor time (each side the least of three passes in its turn). The
// document writes and reads its rows through the access layer's
// recordsets, with each cell's text checked against its column and the
// food keys split and joined: as much again as the raw API at most. A food
// record of a month is saved at every save and opened at every open.

#include "core/GlobalX.h"
#include "core/VariantArray.h"
#include "data/DBClass.h"
#include "db/MyDatabase.h"
#include "docmodel/DocumentClass.h"
#include "docmodel/FoodRowText.h"
#include "nutrition/NutrientDefinitions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include "BenchSupport.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <memory>

namespace {

constexpr int kFoodRows = 5000;
constexpr int kOverrides = 300;
constexpr int kDocument = 700;

QTemporaryDir& Folder()
{
    static QTemporaryDir folder;
    return folder;
}

// A copy of the shipped template with a template and one document of it.
QString NewDatabase(const QString& name)
{
    const QString path = Folder().path() + QLatin1Char('/') + name;
    QFile::remove(path);
    QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/../Templates/Labelling.kvt"), path);
    QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    auto db = DAODBEngine::OpenDatabase(path, false, false, false, true, false);
    db->Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID, DocType) "
                               "VALUES (57, 'Recipe', 3, 57, 3)"));
    db->Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID, DocType) "
                               "VALUES (700, 'Survey day', 10, 57, 3)"));
    db->CloseDB();
    return path;
}

// The rows of a day-by-day food record: every tenth row starts a day.
QStringList FoodRows()
{
    QStringList rows;
    for (int i = 0; i < kFoodRows; ++i) {
        const bool newDay = i % 10 == 0;
        rows.append(FoodRowText::JoinCells(
            {QString(), QString(), i % 3 == 0 ? QStringLiteral("12:%1").arg(1000 + i) : QString::number(2000 + i),
             QString::number(i % 5), QString(), newDay ? QStringLiteral("Day %1").arg(i / 10) : QString(),
             newDay ? QStringLiteral("Breakfast") : QString(), QStringLiteral("07:30"), QString(), QString(),
             QStringLiteral("Food item number %1").arg(i), QString::number(1 + i % 4), QStringLiteral("cup"),
             QStringLiteral("1"), i % 7 == 0 ? QStringLiteral("eaten at home") : QString()}));
    }
    return rows;
}

QVariant FoodsValue(const QStringList& rows)
{
    QVariantList items = {QString(), QString()};
    for (const QString& row : rows)
        items.append(row);
    return QVariant::fromValue(VariantArray(VariantKind::Text, 0, items));
}

QVariant OverridesValue()
{
    QVariantList ids = {0}, values = {0.0f}, notes = {QString()};
    for (int i = 1; i <= kOverrides; ++i) {
        ids.append(i);
        values.append(i % 9 == 0 ? -1.0f : i * 0.25f);
        notes.append(i % 4 == 0 ? QStringLiteral("from the label") : QString());
    }
    return QVariant::fromValue(VariantArray(
        VariantKind::Variant, 0,
        {QVariant::fromValue<int16_t>(1), QVariant::fromValue(VariantArray(VariantKind::Long, 0, ids)),
         QVariant::fromValue(VariantArray(VariantKind::Single, 0, values)),
         QVariant::fromValue(VariantArray(VariantKind::Text, 0, notes))}));
}

// ---- Through the document ---------------------------------------------------------------

struct Document {
    std::shared_ptr<DBClass> db = std::make_shared<DBClass>();
    DocumentClass doc;

    // The rows and overrides put into the document, as an edit does: the
    // save after an open then writes them all again.
    void Edit()
    {
        doc.SetDataProperty(QStringLiteral("Foods"), FoodsValue(FoodRows()));
        doc.SetDataProperty(QStringLiteral("Overrides"), OverridesValue());
    }
    bool Open()
    {
        bool success = false;
        doc.OpenDoc(kDocument, false, true, success);
        return success;
    }
};

Document& TheDocument()
{
    static Document* document = [] {
        auto* d = new Document;
        NutrientDefinitions::SetPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../nutrients.mdb"));
        d->db->OpenDB2(NewDatabase(QStringLiteral("document.kvb")));
        d->doc.SetDB2(d->db);
        d->Open();
        // Saved once, so that an open run before any save reads the rows.
        d->Edit();
        bool success = false;
        bool history = false;
        int32_t preferred = 0;
        d->doc.Save(success, false, history, preferred);
        return d;
    }();
    return *document;
}

double DocumentSave()
{
    Document& d = TheDocument();
    // The runs are shuffled: an open may have come between two saves.
    d.Edit();
    const double start = BenchSupport::Now();
    bool success = false;
    bool history = false;
    int32_t preferred = 0;
    d.doc.Save(success, false, history, preferred);
    const double seconds = BenchSupport::Now() - start;
    if (!success)
        BenchSupport::Fail("the save failed");
    return seconds;
}

double DocumentOpen()
{
    Document& d = TheDocument();
    const double start = BenchSupport::Now();
    const bool opened = d.Open();
    const double seconds = BenchSupport::Now() - start;
    const int32_t rows = d.doc.DataProperty(u"Foods").value<VariantArray>().UBound() - 1;
    if (!opened || rows != kFoodRows)
        BenchSupport::Fail("the open lacks rows");
    return seconds;
}

// ---- Through the raw API ------------------------------------------------------------------

void RawSave(sqlite3* db, const QStringList& rows, const VariantArray& overrides);

sqlite3* RawDatabase()
{
    static sqlite3* raw = [] {
        sqlite3* db = nullptr;
        sqlite3_open_v2(NewDatabase(QStringLiteral("raw.kvb")).toUtf8().constData(), &db, SQLITE_OPEN_READWRITE,
                        nullptr);
        // Saved once, so that an open run before any save reads the rows.
        RawSave(db, FoodRows(), OverridesValue().value<VariantArray>());
        return db;
    }();
    return raw;
}

void BindText(sqlite3_stmt* stmt, int column, const QString& text)
{
    if (text.isEmpty()) {
        sqlite3_bind_null(stmt, column);
        return;
    }
    const QByteArray utf8 = text.toUtf8();
    sqlite3_bind_text(stmt, column, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
}

void RawSave(sqlite3* db, const QStringList& rows, const VariantArray& overrides)
{
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "DELETE FROM DocFoods WHERE Id=700; DELETE FROM DocNutrients WHERE Id=700;", nullptr, nullptr,
                 nullptr);
    sqlite3_stmt* food = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO DocFoods (Id, SeqNo, Reserved1, RetentionFactorID, Weight, Day, Meal, Time, "
                       "Reserved4, Reserved5, FoodName, Qty, Freq, Note, FoodID, FoodDSID, FoodDSRevision) "
                       "VALUES (?, ?, ?, ?, NULL, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       -1, &food, nullptr);
    QString day, meal;
    for (int i = 0; i < rows.size(); ++i) {
        const QStringList cells = rows[i].split(QLatin1Char('\t'));
        if (!cells[5].isEmpty())
            day = cells[5];
        if (!cells[6].isEmpty())
            meal = cells[6];
        sqlite3_bind_int(food, 1, kDocument);
        sqlite3_bind_int(food, 2, i + 2);
        BindText(food, 3, cells[0]);
        sqlite3_bind_int(food, 4, cells[3].toInt());
        BindText(food, 5, day);
        BindText(food, 6, meal);
        for (int c = 7; c <= 11; ++c)
            BindText(food, c, cells[c]);
        BindText(food, 12, cells[13]);
        BindText(food, 13, cells[14]);
        const qsizetype colon = cells[2].indexOf(QLatin1Char(':'));
        if (colon >= 0) {
            sqlite3_bind_int(food, 14, cells[2].mid(colon + 1).toInt());
            sqlite3_bind_int(food, 15, cells[2].left(colon).toInt());
            sqlite3_bind_int(food, 16, 0);
        } else {
            sqlite3_bind_int(food, 14, cells[2].toInt());
            sqlite3_bind_null(food, 15);
            sqlite3_bind_null(food, 16);
        }
        sqlite3_step(food);
        sqlite3_reset(food);
    }
    sqlite3_finalize(food);

    sqlite3_stmt* nutrient = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO DocNutrients (Id, Nutrient, Value, Status, Note) VALUES (?, ?, ?, ?, ?)", -1,
                       &nutrient, nullptr);
    const VariantArray ids = overrides.At(1).value<VariantArray>();
    const VariantArray values = overrides.At(2).value<VariantArray>();
    const VariantArray notes = overrides.At(3).value<VariantArray>();
    for (int32_t k = 1; k <= ids.UBound(); ++k) {
        const float v = values.At(k).toFloat();
        sqlite3_bind_int(nutrient, 1, kDocument);
        sqlite3_bind_int(nutrient, 2, ids.At(k).toInt());
        if (v >= 0) {
            sqlite3_bind_double(nutrient, 3, v);
            sqlite3_bind_null(nutrient, 4);
        } else {
            sqlite3_bind_null(nutrient, 3);
            sqlite3_bind_double(nutrient, 4, -v);
        }
        BindText(nutrient, 5, notes.At(k).toString());
        sqlite3_step(nutrient);
        sqlite3_reset(nutrient);
    }
    sqlite3_finalize(nutrient);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
}

QString ColumnText(sqlite3_stmt* stmt, int column)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return text ? QString::fromUtf8(text, sqlite3_column_bytes(stmt, column)) : QString();
}

// The rows read back into the texts and numbers the document holds.
int RawOpen(sqlite3* db)
{
    sqlite3_stmt* food = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT Reserved1, Reserved2, FoodDSID, FoodID, RetentionFactorID, Weight, Day, Meal, Time, "
                       "Reserved4, Reserved5, FoodName, Qty, Reserved6, Freq, Note FROM DocFoods WHERE Id=700 "
                       "ORDER BY SeqNo",
                       -1, &food, nullptr);
    QVariantList foods = {QString(), QString()};
    QStringList cells;
    while (sqlite3_step(food) == SQLITE_ROW) {
        cells.clear();
        cells.append(ColumnText(food, 0));
        cells.append(ColumnText(food, 1));
        cells.append(sqlite3_column_type(food, 2) == SQLITE_NULL
                         ? ColumnText(food, 3)
                         : ColumnText(food, 2) + QLatin1Char(':') + ColumnText(food, 3));
        for (int c = 4; c <= 15; ++c)
            cells.append(ColumnText(food, c));
        cells.append(QString());
        foods.append(FoodRowText::JoinCells(cells));
    }
    sqlite3_finalize(food);

    sqlite3_stmt* nutrient = nullptr;
    sqlite3_prepare_v2(db, "SELECT Nutrient, Value, Status, Note FROM DocNutrients WHERE Id=700", -1, &nutrient,
                       nullptr);
    QVariantList ids = {0}, values = {0.0f}, notes = {QString()};
    while (sqlite3_step(nutrient) == SQLITE_ROW) {
        ids.append(sqlite3_column_int(nutrient, 0));
        const bool hasValue = sqlite3_column_type(nutrient, 1) != SQLITE_NULL;
        const bool hasStatus = sqlite3_column_type(nutrient, 2) != SQLITE_NULL;
        values.append(hasValue ? static_cast<float>(sqlite3_column_double(nutrient, 1))
                               : hasStatus ? -static_cast<float>(sqlite3_column_double(nutrient, 2)) : -32.0f);
        notes.append(ColumnText(nutrient, 3));
    }
    sqlite3_finalize(nutrient);
    benchmark::DoNotOptimize(values);
    benchmark::DoNotOptimize(notes);
    return static_cast<int>(foods.size()) - 2;
}

double RawSaveRows()
{
    static const QStringList rows = FoodRows();
    static const VariantArray overrides = OverridesValue().value<VariantArray>();
    const double start = BenchSupport::Now();
    RawSave(RawDatabase(), rows, overrides);
    return BenchSupport::Now() - start;
}

double RawOpenRows()
{
    const double start = BenchSupport::Now();
    const int rows = RawOpen(RawDatabase());
    const double seconds = BenchSupport::Now() - start;
    if (rows != kFoodRows)
        BenchSupport::Fail("the raw file lacks rows");
    return seconds;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The open scans the program's data folder for data sources.
    QDir().mkpath(GlobalX::GetDataFolder());
    using BenchSupport::Side;
    BenchSupport::RegisterRounds("save", {Side{"save_raw", RawSaveRows, 3}, Side{"save_document", DocumentSave, 3}});
    BenchSupport::RegisterRounds("open", {Side{"open_raw", RawOpenRows, 3}, Side{"open_document", DocumentOpen, 3}});
    BenchSupport::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    using BenchSupport::Bound;
    std::printf("%d food items and %d overrides\n", kFoodRows, kOverrides);
    BenchSupport::PrintSides("save_document", "save_raw");
    BenchSupport::PrintPairedRatio("save / raw API", "save_document", "save_raw", Bound::AtMost, 2.0);
    BenchSupport::PrintSides("open_document", "open_raw");
    BenchSupport::PrintPairedRatio("open / raw API", "open_document", "open_raw", Bound::AtMost, 2.0);
    BenchSupport::PrintProcessor();
    return 0;
}
