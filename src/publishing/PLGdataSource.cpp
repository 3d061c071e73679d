/*
 * Builds the diary app's SQLite file in a fixed order of calls: Init opens it, creates the schema,
 * fills the nutrient catalogue and leaves a transaction open; Add then writes foods into that
 * transaction; CloseDB writes what is known only at the end and finishes the file. Add turns a
 * food's name into a keyword and terms, stores the Documents row first and lets its outcome decide
 * whether nutrients and measures follow. Between calls the object holds the distinct keywords of
 * visible foods and the report of refused foods, and CloseDB uses both.
 */
#include "publishing/PLGdataSource.h"

#include "core/Clock.h"
#include "core/DebugMod.h"
#include "core/ProgressMod.h"
#include "nutrition/CalcFunctions.h"
#include "nutrition/Composition.h"
#include "nutrition/NutrientDefinitions.h"
#include "nutrition/Nutrients.h"
#include "nutrition/nutrient.h"


#include <charconv>

using SQLite3MOdule::ExecuteSQL;
using SQLite3MOdule::kRefused;

// Add uses each id directly as an index into the food's nutrient values, so an id here must not be
// negative.
const std::vector<int32_t> PLGdataSource::kNutrientIds = {0, 112, 3, 4, 8, 110, 27, 18};

namespace {

// GTIN may be missing for many foods: SQLText turns an empty one into NULL, and SQLite does not
// count NULLs as duplicates in a UNIQUE column. KeyWords is spelled Keywords in the index and the
// insert; SQLite matches table names without regard to case.
const QStringList kPlgTables = {
    QStringLiteral("CREATE TABLE Documents (Id INTEGER PRIMARY KEY, GTIN INTEGER UNIQUE, IsHidden INTEGER, "
                   "Name TEXT COLLATE NOCASE, Keyword TEXT COLLATE NOCASE, Terms TEXT COLLATE NOCASE)"),
    QStringLiteral("CREATE TABLE KeyWords (Id INTEGER PRIMARY KEY, Word TEXT COLLATE NOCASE)"),
    QStringLiteral("CREATE TABLE DocNutrients (Id INTEGER PRIMARY KEY, DocId INTEGER, NutrientId INTEGER, "
                   "Value REAL, Qualifier INTEGER)"),
    QStringLiteral("CREATE TABLE DocMeasures (Id INTEGER PRIMARY KEY, DocId INTEGER, Sequence INTEGER, "
                   "Name TEXT COLLATE NOCASE, EPWeight REAL, IsHidden INTEGER)"),
    QStringLiteral("CREATE TABLE food_groups (food_group_index INTEGER PRIMARY KEY, food_group_id INTEGER UNIQUE, "
                   "message TEXT COLLATE NOCASE, show_traffic_lights INTEGER, show_message INTEGER)"),
    QStringLiteral("CREATE TABLE Nutrients (Id INTEGER PRIMARY KEY, Name TEXT COLLATE NOCASE, "
                   "Units TEXT COLLATE NOCASE, IsEnabled INTEGER, DisplayOrder INTEGER, NumDecimalPlaces INTEGER)"),
};

const QStringList kPlgIndexes = {
    QStringLiteral("CREATE INDEX DocumentsIdx1 ON Documents (IsHidden)"),
    QStringLiteral("CREATE INDEX DocumentsIdx2 ON Documents (Keyword)"),
    QStringLiteral("CREATE INDEX KeywordsIdx1 ON Keywords (Word)"),
    QStringLiteral("CREATE INDEX DocNutrientsIdx1 ON DocNutrients (DocId)"),
    QStringLiteral("CREATE INDEX DocMeasuresIdx1 ON DocMeasures (DocId)"),
    QStringLiteral("CREATE INDEX DocMeasuresIdx2 ON DocMeasures (IsHidden)"),
    QStringLiteral("CREATE INDEX DocMeasuresIdx4 ON DocMeasures (DocId, IsHidden)"),
    QStringLiteral("CREATE INDEX DocMeasuresIdx3 ON DocMeasures (Name)"),
};

const QString kPlgInsertNutrient = QStringLiteral(
    "INSERT INTO Nutrients (Id , Name, Units, IsEnabled, DisplayOrder, NumDecimalPlaces) Values (?, ?, ?, ?, ?, ? )");
const QString kPlgInsertDocument =
    QStringLiteral("INSERT INTO Documents (Id,Name,GTIN,IsHidden,Keyword,Terms) Values (?, ?, ?, ?, ?, ? )");
const QString kPlgInsertValue = QStringLiteral("INSERT INTO DocNutrients (DocId,NutrientId,Value) Values (?, ?, ? )");
// Sequence is not filled here and stays NULL, as does Qualifier in DocNutrients.
const QString kPlgInsertMeasure =
    QStringLiteral("INSERT INTO DocMeasures (DocId,Name,IsHidden,EPWeight) Values (?, ?, ?, ? )");
const QString kPlgInsertKeyword = QStringLiteral("INSERT INTO Keywords (Word) Values (? )");

// The shortest text that reads back as the same single-precision number.
QString ShortestSingle(float value)
{
    // The shortest form of a float needs far fewer than 32 characters, so to_chars cannot run out
    // of room and its error code is not looked at. 0.1f gives "0.1", where widening to double
    // first would give 0.10000000149011612.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return QString::fromLatin1(buffer, int(result.ptr - buffer));
}

}  // namespace

void PLGdataSource::Init(const QString& path)
{
    DebugMod::Proc trace(33133001);
    m_file.Open(path);
    CreateSchema();
    // Must come after CreateSchema: FillNutrients begins and commits a transaction of its own, and
    // SQLite refuses a BEGIN inside another, which ExecuteSQL would raise as an error.
    ExecuteSQL(m_file.Connection(), QStringLiteral("BEGIN TRANSACTION"));
}

void PLGdataSource::CreateSchema()
{
    SQLiteConnection& db = m_file.Connection();
    SQLite3MOdule::CreateDatabasePropertiesTable(db);
    for (const QString& sql : kPlgTables)
        ExecuteSQL(db, sql);
    FillNutrients();
    for (const QString& sql : kPlgIndexes) {
        ExecuteSQL(db, sql);
        ProgressMod::StepProgress(-1);
    }
}

void PLGdataSource::FillNutrients()
{
    Nutrients catalogue;
    bool quickload = false;
    catalogue.Init(NutrientDefinitions::Path(), quickload);
    SQLiteConnection& db = m_file.Connection();
    // One transaction for the catalogue's rows; the tables and indexes stay
    // statements of their own.
    ExecuteSQL(db, QStringLiteral("BEGIN TRANSACTION"));
    for (int16_t i = 0; i < catalogue.Count(); ++i) {
        const nutrient& n = *catalogue.items(i);
        // DisplayOrder goes in as text so that SQLDouble neither rounds it to three decimals nor
        // turns a negative into NULL. The column's INTEGER affinity makes a number of it again:
        // "12" is stored as 12 and "1.5" as 1.5.
        ExecuteSQL(db, kPlgInsertNutrient,
                   {SQLite3MOdule::SQLLong(n.ID), SQLite3MOdule::SQLText(n.name), SQLite3MOdule::SQLText(n.units),
                    SQLite3MOdule::SQLBoolean(n.IsEnabledForDB), SQLite3MOdule::SQLText(ShortestSingle(n.DisplayOrder)),
                    SQLite3MOdule::SQLText(QString::number(n.DecimalPlaces))});
    }
    ExecuteSQL(db, QStringLiteral("COMMIT TRANSACTION"));
}

// The name is cut at its commas: the first piece is the keyword, the second is added in brackets,
// the rest become the terms. "Milk,whole,fresh,cold" gives the keyword "Milk (whole)" and the
// terms "fresh,cold"; "Milk" gives "Milk" and no terms. Both results are cleared first, so an
// empty name leaves both empty.
void PLGdataSource::MakeKeyword(const QString& name, QString& keyword, QString& terms)
{
    keyword.clear();
    terms.clear();
    if (name.isEmpty())
        return;
    const QStringList parts = name.split(QLatin1Char(','));
    keyword = parts[0];
    if (parts.size() >= 2)
        keyword += QStringLiteral(" (") + parts[1] + QLatin1Char(')');
    for (qsizetype i = 2; i < parts.size(); ++i) {
        if (!terms.isEmpty())
            terms += QLatin1Char(',');
        terms += parts[i];
    }
}

void PLGdataSource::Add(int32_t ID, const QString& name0, const QString& gtin, bool ishidden, const Composition& C,
                        const QVariantList& mi, const QStringList& mn, const QVector<float>& mf)
{
    Q_UNUSED(mi);
    QString name = name0;
    // A leading underscore hides the food even when the caller passed ishidden as false. The
    // keyword and terms come from the name without it, while the Name column gets name0 with the
    // underscore still in place.
    if (name.startsWith(QLatin1Char('_'))) {
        ishidden = true;
        name = name.mid(1);
    }
    QString keyword;
    QString terms;
    MakeKeyword(name, keyword, terms);
    SQLiteConnection& db = m_file.Connection();
    // A refused insert undoes just its own statement; the open transaction and the foods already
    // in it stay.
    const int stored = ExecuteSQL(db, kPlgInsertDocument,
                                  {SQLite3MOdule::SQLLong(ID), SQLite3MOdule::SQLText(name0),
                                   SQLite3MOdule::SQLText(gtin), SQLite3MOdule::SQLBoolean(ishidden),
                                   SQLite3MOdule::SQLText(keyword), SQLite3MOdule::SQLText(terms)});
    if (stored == kRefused) {
        // Its values and measures would belong to the food already written
        // under this id.
        m_report.append(QStringLiteral("Food %1 '%2' was left out: ").arg(ID).arg(name0) +
                        SQLite3MOdule::LastRefusal());
        return;
    }
    // The set answers whether a keyword was seen, the list keeps the order of first appearance for
    // CloseDB. The comparison is case-sensitive, so "Milk" and "milk" are both kept.
    if (!ishidden && !keyword.isEmpty() && !m_keywordSet.contains(keyword)) {
        m_keywordSet.insert(keyword);
        m_keywords.append(keyword);
    }
    // The app's nutrients whatever the database enables for its own windows:
    // the values as the food holds them.
    const auto held = C.Nutrients();
    for (const int32_t id : kNutrientIds) {
        // A food whose value list is too short for an id counts as unknown there, and an unknown
        // value gets no row at all rather than a NULL.
        const float value = static_cast<size_t>(id) < held.size() ? held[static_cast<size_t>(id)] : CalcFunctions::kUnknown;
        if (!CalcFunctions::IsUnknown(value))
            ExecuteSQL(db, kPlgInsertValue,
                       {SQLite3MOdule::SQLLong(ID), SQLite3MOdule::SQLLong(id), SQLite3MOdule::SQLSingle(value)});
    }
    // The shorter list sets the end: four names and three weights give last = 2, so elements 1 and
    // 2 are written. With an empty list last is -1 and the loop does not run.
    const qsizetype last = std::min(mn.size(), mf.size()) - 1;
    for (qsizetype i = 1; i <= last; ++i) {
        QString measure = mn[i];
        bool hidden = false;
        // The underscore is looked for before the at sign, so the order of the markers matters:
        // "_@cup" becomes a hidden "cup", while "@_cup" becomes a visible "_cup".
        if (measure.startsWith(QLatin1Char('_'))) {
            hidden = true;
            measure = measure.mid(1);
        }
        if (measure.startsWith(QLatin1Char('@')))
            measure = measure.mid(1);
        if (!CalcFunctions::IsUnknown(mf[i]))
            ExecuteSQL(db, kPlgInsertMeasure,
                       {SQLite3MOdule::SQLLong(ID), SQLite3MOdule::SQLText(measure),
                        SQLite3MOdule::SQLBoolean(hidden), SQLite3MOdule::SQLSingle(mf[i])});
    }
}

void PLGdataSource::CloseDB()
{
    DebugMod::Proc trace(33133002);
    SQLiteConnection& db = m_file.Connection();
    WriteProperties(db, QStringLiteral("PLG"), m_report);
    // Keywords can be written only now, when all foods have been added, and must be in before
    // Finish puts the file in place.
    for (const QString& keyword : std::as_const(m_keywords))
        ExecuteSQL(db, kPlgInsertKeyword, {SQLite3MOdule::SQLText(keyword)});
    m_file.Finish(Clock::Current());
}
