/*
 * Reads the text tables of a food release, lines of fields parted by "^" with texts wrapped in
 * "~", along two paths. On the first, ForEachRow decodes lines to QString and passes views on;
 * ReadRelease builds checked records from it and WriteSource builds a database file, both leaving
 * bad rows out with a problem noted. On the second, ReadImportRows splits raw bytes and raises
 * PathFileAccess when a table is missing, cut short or at odds with the others. The rest reads
 * recipes, converts units, tidies names and turns measures into grams per measure or a reference
 * volume.
 */
#include "nutrition/Sr28Release.h"

#include "db/BatchedInsert.h"
#include "db/MyDatabase.h"
#include "db/MyFields.h"
#include "db/MyRecordset.h"
#include "core/FolderFile.h"
#include "core/KvError.h"
#include "nutrition/Measures.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QSet>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <functional>

namespace Sr28 {

namespace {

QString Where(const QString& file, int line) { return file + QLatin1Char(':') + QString::number(line) + QStringLiteral(": "); }

// One line split into its fields, views into the line; false when a "~"
// text is not closed or not followed by "^" or the end of the line.
bool SplitLine(QStringView line, QList<QStringView>& fields)
{
    // A "^" inside a "~" text belongs to the text, so the closing "~" is looked for first. The
    // line ~01001~^~a^b~^5^ gives four fields: 01001, a^b, 5 and an empty one, because a "^" at
    // the very end still opens a last, empty field.
    fields.clear();
    qsizetype at = 0;
    while (true) {
        QStringView field;
        if (at < line.size() && line[at] == QLatin1Char('~')) {
            const qsizetype close = line.indexOf(QLatin1Char('~'), at + 1);
            if (close < 0)
                return false;
            field = line.mid(at + 1, close - at - 1);
            at = close + 1;
            if (at < line.size() && line[at] != QLatin1Char('^'))
                return false;
        } else {
            qsizetype end = line.indexOf(QLatin1Char('^'), at);
            if (end < 0)
                end = line.size();
            field = line.mid(at, end - at);
            at = end;
        }
        fields << field;
        if (at >= line.size())
            return true;
        ++at;  // the "^"
    }
}

// A number as the release writes it (C form); false for anything else,
// infinities and NaN included.
bool ToNumber(QStringView text, double& value)
{
    bool ok = false;
    value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(value);
}

// The largest table of a release, NUT_DATA.txt, holds some 35 MB; no file of
// a release comes near this.
constexpr qint64 kMaxReleaseFile = 256 * 1024 * 1024;
const QString kReleaseFile = QStringLiteral("release file");

// A file that is refused or cannot be read adds a problem and does not raise, so ReadRelease and
// WriteSource go on to the next table. ReadImportFile is the strict counterpart that raises
// instead.
QByteArray ReadFile(const QString& path, QStringList& problems)
{
    GlobalX::FolderFile file = GlobalX::ReadFolderFile(path, kMaxReleaseFile, kReleaseFile);
    if (!file.refusal.isEmpty())
        problems << file.refusal;
    else if (!file.error.isEmpty())
        problems << path + QStringLiteral(": cannot be read");
    return std::move(file.bytes);
}

}  // namespace

// The views in row point into the one line buffer that the next line overwrites, so take must copy
// whatever it keeps. Bytes are decoded as Latin-1, one character a byte. Rows reach take with
// exactly `fields` fields, which lets it index them without a check.
void ForEachRow(const QByteArray& bytes, const QString& file, int fields, QStringList& problems,
                const std::function<void(const QList<QStringView>& row, int line)>& take)
{
    QList<QStringView> row;
    QString line;
    int number = 0;
    for (qsizetype at = 0; at < bytes.size();) {
        qsizetype end = bytes.indexOf('\n', at);
        if (end < 0)
            end = bytes.size();
        // Counted before blank and bad lines are skipped, so the number in a message matches the
        // line as an editor shows it.
        ++number;
        qsizetype length = end - at;
        // Drops the "\r" of a CRLF line end. The length test comes first because in an empty line
        // the byte before end belongs to the previous line or, at the start of the file, does not
        // exist.
        if (length > 0 && bytes[end - 1] == '\r')
            --length;
        line = QString::fromLatin1(bytes.constData() + at, length);
        at = end + 1;
        if (line.isEmpty())
            continue;
        if (!SplitLine(line, row)) {
            problems << Where(file, number) + QStringLiteral("a text field is not closed by \"~\"");
            continue;
        }
        if (row.size() != fields) {
            problems << Where(file, number) +
                            QStringLiteral("%1 fields where %2 belong").arg(row.size()).arg(fields);
            continue;
        }
        take(row, number);
    }
}

// Keeps the rows beyond the reading by copying each view to a string of its own. This holds the
// whole table in memory, where ForEachRow alone holds one decoded line at a time.
QList<QStringList> ReadRows(const QByteArray& bytes, const QString& file, int fields, QStringList& problems)
{
    QList<QStringList> rows;
    ForEachRow(bytes, file, fields, problems, [&rows](const QList<QStringView>& row, int) {
        QStringList texts;
        texts.reserve(row.size());
        for (const QStringView field : row)
            texts << field.toString();
        rows << texts;
    });
    return rows;
}

// The order of the tables matters: foods are checked against the groups, values against the foods
// and the nutrients, and weights against the foods. Reading a table ahead of the one it refers to
// would turn its rows away as unknown.
Release ReadRelease(const QString& folder, QStringList& problems)
{
    Release release;
    const auto read = [&](const char* name, int fields) {
        const QString file = QString::fromLatin1(name);
        return ReadRows(ReadFile(folder + QLatin1Char('/') + file, problems), file, fields, problems);
    };
    for (const QStringList& row : read("FD_GROUP.txt", 2))
        release.groups.insert(row[0], row[1]);
    for (const QStringList& row : read("NUTR_DEF.txt", 6))
        release.nutrientUnits.insert(row[0], row[1]);

    // The numbers of the foods accepted so far. It catches a food listed twice, where the first
    // listing stands, and later decides which value and weight rows have a food to belong to.
    QSet<QString> foods;
    for (const QStringList& row : read("FOOD_DES.txt", 14)) {
        if (!release.groups.contains(row[1]) || row[2].trimmed().isEmpty() || foods.contains(row[0])) {
            problems << QStringLiteral("FOOD_DES.txt: food %1 has no group, no name or is listed twice").arg(row[0]);
            continue;
        }
        foods.insert(row[0]);
        release.foods.append({row[0], row[1], row[2].trimmed()});
    }
    for (const QStringList& row : read("NUT_DATA.txt", 18)) {
        Value value{row[0], row[1], 0};
        // ToNumber fills value.value, so it has to stand before the comparison with zero. An
        // amount of 0 is accepted, a negative one is not, and an empty amount fails to parse and
        // is reported.
        if (!foods.contains(value.food) || !release.nutrientUnits.contains(value.nutrient) ||
            !ToNumber(row[2], value.value) || value.value < 0) {
            problems << QStringLiteral("NUT_DATA.txt: the value of nutrient %1 of food %2 is not a known "
                                       "nutrient of a known food with an amount (\"%3\")")
                            .arg(row[1], row[0], row[2].left(40));
            continue;
        }
        release.values << value;
    }
    for (const QStringList& row : read("WEIGHT.txt", 7)) {
        Weight weight{row[0], 0, row[3].trimmed(), 0};
        // Unlike a nutrient value, an amount of 0 is refused here: MeasureRows divides the grams
        // by the amount and relies on it being above zero.
        if (!foods.contains(weight.food) || weight.measure.isEmpty() || !ToNumber(row[2], weight.amount) ||
            !ToNumber(row[4], weight.grams) || weight.amount <= 0 || weight.grams <= 0) {
            problems << QStringLiteral("WEIGHT.txt: the measure \"%1\" of food %2 has no amount or weight")
                            .arg(row[3].left(40), row[0]);
            continue;
        }
        release.weights << weight;
    }
    return release;
}

// Reads tab-separated recipe lines, one ingredient a line, so a recipe of three foods takes three
// lines with the same name. The text is decoded as UTF-8, unlike the release tables. A bad line is
// reported and left out, and reading goes on.
QList<RecipeItem> ReadRecipes(const QByteArray& bytes, const QString& file, const Release& release,
                              QStringList& problems)
{
    QSet<QString> foods;
    for (const Food& food : release.foods)
        foods.insert(food.id);
    QList<RecipeItem> items;
    bool header = true;
    const QStringList lines = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // Taken from the position in the file, so blank lines and "#" lines count towards the
        // number although they are skipped.
        const int number = static_cast<int>(i) + 1;
        const QStringList cells = line.split(QLatin1Char('\t'));
        // The first line that is neither blank nor a comment is used up as the header even when
        // its cells are wrong; the problem is noted and the lines after it are still read as data.
        if (header) {
            header = false;
            if (cells != QStringList{QStringLiteral("Recipe"), QStringLiteral("NDB_No"), QStringLiteral("Grams")})
                problems << Where(file, number) + QStringLiteral("the header must be Recipe, NDB_No, Grams");
            continue;
        }
        RecipeItem item;
        // The size test must stay first, as it guards the three cell accesses after it. The food
        // number is compared as written, without trimming and with its leading zeros, while the
        // recipe name and the grams are trimmed.
        if (cells.size() != 3 || (item.recipe = cells[0].trimmed()).isEmpty() || !foods.contains(cells[1]) ||
            !ToNumber(cells[2], item.grams) || item.grams <= 0) {
            problems << Where(file, number) + QStringLiteral("a recipe name, a food of the release and its grams belong here");
            continue;
        }
        item.food = cells[1];
        items << item;
    }
    // Still true when the file is empty or holds nothing but blank lines and comments.
    if (header)
        problems << file + QStringLiteral(": no header");
    return items;
}

// Brings spellings of a unit to one form so that UnitFactor can compare them as text. The
// microgram comes with two look-alike characters, the micro sign U+00B5 and the Greek letter mu
// U+03BC, and both become "ug". A unit it does not know comes back trimmed and in lower case.
QString NormalUnit(const QString& units)
{
    const QString unit = units.trimmed().toLower();
    if (unit == QStringLiteral("\u00b5g") || unit == QStringLiteral("\u03bcg") || unit == QLatin1String("mcg"))
        return QStringLiteral("ug");
    // The catalogue writes kilocalories as Calories.
    if (unit == QLatin1String("cals") || unit == QLatin1String("cal"))
        return QStringLiteral("kcal");
    return unit;
}

// The number that turns an amount in `from` into an amount in `to` when multiplied: "g" to "mg"
// gives 1 / 0.001 = 1000, "mg" to "g" gives 0.001. A result of 0 means that the units cannot be
// converted, so callers must test for it before they multiply.
double UnitFactor(const QString& from, const QString& to)
{
    const QString a = NormalUnit(from);
    const QString b = NormalUnit(to);
    // Equal units are settled before the table of weights is asked, so units that are no weight,
    // such as kcal, still convert to themselves with factor 1.
    if (a == b)
        return 1.0;
    static const QMap<QString, double> grams{
        {QStringLiteral("g"), 1.0}, {QStringLiteral("mg"), 1e-3}, {QStringLiteral("ug"), 1e-6}};
    if (!grams.contains(a) || !grams.contains(b))
        return 0.0;
    return grams[a] / grams[b];
}

// Picks the factor from a release amount to an entry amount: a positive conversion factor wins
// over the units, blank entry units mean the amount is taken as it is, and otherwise the units
// decide. With release units "mg", entry units "g" and no factor the result is 0.001; units that
// do not convert give 0, as in UnitFactor.
double EntryFactor(double conversionFactor, const QString& entryUnits, const QString& releaseUnits)
{
    if (conversionFactor > 0.0)
        return conversionFactor;
    return entryUnits.trimmed().isEmpty() ? 1.0 : UnitFactor(releaseUnits, entryUnits);
}

namespace {

// One column of a source table: its name, its type and whether it holds a
// number (empty reads as Null) or the NDB number (a whole number).
struct SourceColumn {
    const char* name;
    const char* type;
    int field;  // the field of the release row
    enum Kind { Text, Number, FoodNumber } kind;
};

// Pairs a release file with the database table made from it. `fields` is the count a row must have
// to be taken, while `columns` may pick just some of them: NUTR_DEF has 6 fields and stores fields
// 0, 1 and 3.
struct SourceTable {
    const char* file;
    const char* table;
    int fields;
    std::vector<SourceColumn> columns;
};

// The texts the source keeps: the release's are at most 200 characters.
constexpr int kSourceTextSize = 255;

// The list drives both the CREATE TABLE statements and the reading of rows. A column's field index
// has to stay below the table's `fields`, because WriteSourceTable indexes the row with it
// unchecked.
const std::vector<SourceTable>& SourceTables()
{
    static const std::vector<SourceTable> tables{
        {"FD_GROUP.txt", "FD_GROUP", 2,
         {{"FdGrp_CD", "TEXT(255)", 0, SourceColumn::Text}, {"FdGrp_Desc", "TEXT(255)", 1, SourceColumn::Text}}},
        {"NUTR_DEF.txt", "NUTR_DEF", 6,
         {{"Nutr_No", "TEXT(255)", 0, SourceColumn::Text},
          {"Units", "TEXT(255)", 1, SourceColumn::Text},
          {"NutrDesc", "TEXT(255)", 3, SourceColumn::Text}}},
        {"FOOD_DES.txt", "FOOD_DES", 14,
         {{"NDB_No", "TEXT(255)", 0, SourceColumn::FoodNumber},
          {"FdGrp_Cd", "TEXT(255)", 1, SourceColumn::Text},
          {"Long_Desc", "TEXT(255)", 2, SourceColumn::Text},
          {"Shrt_Desc", "TEXT(255)", 3, SourceColumn::Text}}},
        {"NUT_DATA.txt", "NUT_DATA", 18,
         {{"NDB_No", "TEXT(255)", 0, SourceColumn::FoodNumber},
          {"Nutr_No", "TEXT(255)", 1, SourceColumn::Text},
          {"Nutr_Val", "DOUBLE", 2, SourceColumn::Number}}},
        {"WEIGHT.txt", "WEIGHT", 7,
         {{"NDB_No", "TEXT(255)", 0, SourceColumn::FoodNumber},
          {"Seq", "TEXT(255)", 1, SourceColumn::Text},
          {"Amount", "DOUBLE", 2, SourceColumn::Number},
          {"Msre_Desc", "TEXT(255)", 3, SourceColumn::Text},
          {"Gm_Wgt", "DOUBLE", 4, SourceColumn::Number}}},
    };
    return tables;
}

// The value of one field of a release row; false, with the problem said,
// when a number does not parse or an NDB number is not a whole number.
bool SourceValue(const SourceColumn& column, QStringView text, QVariant& value, QString& problem)
{
    const QStringView trimmed = text.trimmed();
    switch (column.kind) {
    case SourceColumn::Text:
        // The trimmed text merely decides whether the field is blank and becomes Null; what is
        // stored is the untrimmed text, cut to the size of the column.
        value = trimmed.isEmpty() ? QVariant() : QVariant(text.left(kSourceTextSize).toString());
        return true;
    case SourceColumn::Number: {
        double number = 0;
        if (trimmed.isEmpty()) {
            value = QVariant();
            return true;
        }
        if (!ToNumber(trimmed, number)) {
            problem = QStringLiteral("%1 \"%2\" is not a number").arg(QLatin1String(column.name), trimmed.left(40));
            return false;
        }
        value = number;
        return true;
    }
    case SourceColumn::FoodNumber: {
        bool ok = false;
        const int32_t id = trimmed.toInt(&ok);
        if (!ok || id < 0) {
            problem = QStringLiteral("the NDB number \"%1\" is not a whole number").arg(trimmed.left(40));
            return false;
        }
        // The number is parsed as a check but stored as text, which keeps leading zeros: "01001"
        // stays "01001" and does not become 1001.
        value = trimmed.toString();
        return true;
    }
    }
    return false;
}

// Creates one table and fills it from its file. It must run inside the transaction that
// WriteSource opens, on a database that does not hold the table yet. A bad row adds a problem and
// is left out without stopping the rest.
void WriteSourceTable(MyDatabase& db, const QString& folder, const SourceTable& table, QStringList& problems)
{
    QStringList declarations;
    for (const SourceColumn& column : table.columns)
        declarations << QLatin1String(column.name) + QLatin1Char(' ') + QLatin1String(column.type);
    const QString name = QLatin1String(table.table);
    db.Execute(QStringLiteral("CREATE TABLE %1 (%2)").arg(name, declarations.join(QStringLiteral(", "))));
    const QString file = QLatin1String(table.file);
    QStringList columns;
    for (const SourceColumn& column : table.columns)
        columns << QLatin1String(column.name);
    BatchedInsert rows(db, name, columns);
    QVariantList row;
    ForEachRow(ReadFile(folder + QLatin1Char('/') + file, problems), file, table.fields, problems,
               [&](const QList<QStringView>& fields, int line) {
                   row.clear();
                   QString problem;
                   // Values are appended in the order of table.columns, the same order the column
                   // names were given to BatchedInsert. A failed value ends the loop with row half
                   // filled; the problem test below then keeps that row from being added.
                   for (const SourceColumn& column : table.columns) {
                       QVariant value;
                       if (!SourceValue(column, fields[column.field], value, problem))
                           break;
                       row << value;
                   }
                   if (!problem.isEmpty()) {
                       problems << Where(file, line) + problem;
                       return;
                   }
                   rows.Add(row);
               });
    // Comes after the last Add and before WriteSource commits.
    rows.Flush();
}

}  // namespace

// Builds the database beside the target and swaps it in at the end, so a failure while the tables
// are being built leaves the old target untouched. Bad rows do not stop the swap: they are listed
// in problems, which the caller has to look at.
void WriteSource(const QString& folder, const QString& target, QStringList& problems)
{
    const QString building = target + QStringLiteral(".building");
    // A file left behind by a run that was broken off would otherwise still hold tables, and
    // CREATE TABLE would fail on them.
    QFile::remove(building);
    DAODBEngine::CreateDatabase(building);
    const auto db = DAODBEngine::OpenDatabase(building, true, false, false, true, false);
    if (!db)
        Err::Raise(DAODBEngine::LastErrorNumber(), QStringLiteral("Sr28"), DAODBEngine::LastErrorDescription());
    try {
        // The file is built under another name and only then moved into
        // place: it needs no journal, and a large cache saves writing pages
        // twice while the tables grow.
        db->RunEngineSql(QStringLiteral("PRAGMA journal_mode = OFF"));
        // SQLite reads a negative cache size as KiB, so this is 64 MiB. The journal mode is set
        // ahead of BeginTrans because SQLite does not change it while a transaction is open.
        db->RunEngineSql(QStringLiteral("PRAGMA cache_size = -65536"));
        db->BeginTrans();
        for (const SourceTable& table : SourceTables())
            WriteSourceTable(*db, folder, table, problems);
        db->CommitTrans();
        db->CloseDB();
    } catch (...) {
        // With the journal off there is nothing to roll back to, so the half-built file is thrown
        // away as a whole. It is closed first because Windows does not delete a file that is open.
        // The error then goes on to the caller.
        db->CloseDB();
        QFile::remove(building);
        throw;
    }
    // QFile::rename does not overwrite an existing file, so the old target has to go first.
    QFile::remove(target);
    if (!QFile::rename(building, target))
        Err::Raise(ErrNo::PathFileAccess, QStringLiteral("Sr28"), target + QStringLiteral(": cannot be written"));
}

namespace {

// The widest table the importer reads (NUT_DATA) has 18 fields.
constexpr int kMostImportFields = 18;

using RawFields = std::array<QByteArrayView, kMostImportFields>;

// One line of bytes split into its fields, texts without their "~"; the
// number of fields, or -1 when a "~" text is not closed or not followed by
// "^" or the end of the line. Fields beyond the array are counted only.
int SplitRawLine(QByteArrayView line, RawFields& fields)
{
    // Follows the same rules as SplitLine, but on bytes and without making strings, as the import
    // goes through the largest table this way. The fields are views into the line and last as long
    // as the bytes behind it.
    int count = 0;
    qsizetype at = 0;
    const qsizetype size = line.size();
    const char* data = line.data();
    while (true) {
        QByteArrayView field;
        if (at < size && data[at] == '~') {
            const void* close = std::memchr(data + at + 1, '~', static_cast<size_t>(size - at - 1));
            if (!close)
                return -1;
            const qsizetype end = static_cast<const char*>(close) - data;
            field = line.sliced(at + 1, end - at - 1);
            at = end + 1;
            if (at < size && data[at] != '^')
                return -1;
        } else {
            const void* caret = std::memchr(data + at, '^', static_cast<size_t>(size - at));
            const qsizetype end = caret ? static_cast<const char*>(caret) - data : size;
            field = line.sliced(at, end - at);
            at = end;
        }
        // A line with 20 fields fills the 18 places and still returns 20, so the caller can report
        // the true count. Places past the count keep views from an earlier line, which is why a
        // row may be used only after its count was checked.
        if (count < kMostImportFields)
            fields[count] = field;
        ++count;
        if (at >= size)
            return count;
        ++at;  // the "^"
    }
}

// Cuts spaces and tabs from both ends and returns a view into the same bytes. The number readers
// need it because std::from_chars does not skip leading blanks.
QByteArrayView TrimmedBytes(QByteArrayView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && (text[begin] == ' ' || text[begin] == '\t'))
        ++begin;
    while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t'))
        --end;
    return text.sliced(begin, end - begin);
}

// Accepts a text when the whole of it is one number that fits in 32 bits: "01001" gives 1001,
// while "12.5" stops at the point and fails, as do an empty text and one that overflows. A minus
// sign passes, so callers that need a non-negative number test for that themselves.
bool ToWhole(QByteArrayView text, int32_t& value)
{
    const QByteArrayView trimmed = TrimmedBytes(text);
    const char* end = trimmed.data() + trimmed.size();
    const auto [last, error] = std::from_chars(trimmed.data(), end, value);
    return error == std::errc() && last == end && !trimmed.isEmpty();
}

// False for anything but a finite number in C form; empty is unknown.
bool ToAmount(QByteArrayView text, double& value, bool& known)
{
    // A blank text is a success with known set to false and value left as it was, so the caller
    // must read known before value. That separates an amount nobody gave from an amount of 0.
    const QByteArrayView trimmed = TrimmedBytes(text);
    known = !trimmed.isEmpty();
    if (!known)
        return true;
    const char* end = trimmed.data() + trimmed.size();
    const auto [last, error] = std::from_chars(trimmed.data(), end, value);
    // from_chars takes "inf" and "nan" as numbers, hence the finite test; text left over after the
    // number, as in "1.5g", fails the comparison with end.
    return error == std::errc() && last == end && std::isfinite(value);
}

// The file of that name in the folder, its name in any case; the bytes, or
// PathFileAccess naming the file when it is missing, cannot be read, is no
// plain file (a pipe, a device, a folder of that name) or is larger than any
// release file.
QByteArray ReadImportFile(const QString& folder, const QString& name)
{
    // QDir matches name filters without regard to case unless told otherwise, so "nut_data.txt" is
    // found for "NUT_DATA.txt". Where several entries match, the first of the list is taken.
    const QDir dir(folder);
    // Every kind of entry, so that a pipe or a folder of the name is named as
    // such rather than missing.
    const QStringList found =
        dir.entryList({name}, QDir::Files | QDir::Dirs | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    if (found.isEmpty())
        Err::Raise(ErrNo::PathFileAccess, QStringLiteral("Sr28"),
                   QStringLiteral("The release has no %1 (in %2), a table the import cannot do without.")
                       .arg(name, QDir::toNativeSeparators(folder)));
    const QString path = QDir::toNativeSeparators(dir.filePath(found.first()));
    GlobalX::FolderFile file = GlobalX::ReadFolderFile(path, kMaxReleaseFile, kReleaseFile);
    if (!file.refusal.isEmpty())
        Err::Raise(ErrNo::PathFileAccess, QStringLiteral("Sr28"), file.refusal);
    if (!file.error.isEmpty())
        Err::Raise(ErrNo::PathFileAccess, QStringLiteral("Sr28"),
                   QStringLiteral("%1 cannot be read: %2").arg(path, file.error));
    return std::move(file.bytes);
}

// The NDB number a row that cannot be read still names in its first field,
// or -1: the food whose data that row would have carried.
int32_t FoodOfBadRow(QByteArrayView line)
{
    // Works without SplitRawLine, which may be what failed on this row. From ~01001~^~203~^abc it
    // takes the part before the first "^", strips the "~" at either end and gets 1001; a first
    // field such as ~Butter gives -1.
    const qsizetype caret = line.indexOf('^');
    QByteArrayView first = caret < 0 ? line : line.first(caret);
    if (first.startsWith('~'))
        first = first.sliced(1);
    if (first.endsWith('~'))
        first.chop(1);
    int32_t id = -1;
    return ToWhole(first, id) && id >= 0 ? id : -1;
}

// What one table of the release gave: the rows taken, and the foods named
// by rows that were left out.
struct TableReading {
    // Counts the rows that take accepted, not the lines seen; a table that ends with 0 here is
    // refused.
    int rows = 0;
    QSet<int32_t> foodsOfBadRows;
    // "file:line: " and the text of each left-out row that names no food.
    QStringList untiedRows;
};

// So many characters of a row that names no food are quoted.
constexpr qsizetype kUntiedRowShown = 80;

// A left-out row as the question quotes it: its text, cut short.
QString UntiedRowText(QByteArrayView line)
{
    // A row of 90 characters is shown as its first 80 followed by "...".
    const QString text = QString::fromLatin1(line.data(), line.size()).trimmed();
    return text.size() > kUntiedRowShown ? text.left(kUntiedRowShown) + QStringLiteral("...") : text;
}

// Files the row that was left out under its food, or among the rows that
// name none.
void NoteBadRow(TableReading& reading, QByteArrayView line, const QString& file, int number)
{
    // The food numbers kept here let CheckWhole tell a food with an unreadable row from a food the
    // table does not have at all.
    if (const int32_t food = FoodOfBadRow(line); food >= 0)
        reading.foodsOfBadRows.insert(food);
    else
        reading.untiedRows << Where(file, number) + UntiedRowText(line);
}

// Hands each row of the table with exactly `fields` fields to take, with its
// line number; a row that is not well formed is a problem and left out. A
// last line that is not well formed is where a copy stopped, not one bad
// row: the table is refused whole, naming the file and the line.
template <typename Take>
TableReading ForEachRawRow(const QByteArray& bytes, const QString& file, int fields, QStringList& problems, Take take)
{
    // take reports a row it cannot use by setting problem; an empty problem counts the row as
    // taken. The views it receives point into bytes, so the caller must keep those alive until the
    // reading is over.
    TableReading reading;
    RawFields row;
    int number = 0;
    const char* data = bytes.constData();
    const qsizetype size = bytes.size();
    for (qsizetype at = 0; at < size;) {
        const void* newline = std::memchr(data + at, '\n', static_cast<size_t>(size - at));
        const qsizetype end = newline ? static_cast<const char*>(newline) - data : size;
        ++number;
        qsizetype length = end - at;
        if (length > 0 && data[end - 1] == '\r')
            --length;
        const QByteArrayView line(data + at, length);
        at = end + 1;
        if (line.isEmpty())
            continue;
        const int count = SplitRawLine(line, row);
        // Applies to a line that has no newline behind it. A last line with the right number of
        // fields is taken even without one, and a malformed line that does end in a newline is
        // left out like other bad rows.
        if (count != fields && !newline)
            Err::Raise(ErrNo::PathFileAccess, QStringLiteral("Sr28"),
                       QStringLiteral("%1 ends inside a row at line %2: the file is cut short.")
                           .arg(file, QLocale().toString(number)));
        if (count < 0 || count != fields) {
            problems << Where(file, number) +
                            (count < 0 ? QStringLiteral("a text field is not closed by \"~\"")
                                       : QStringLiteral("%1 fields where %2 belong").arg(count).arg(fields));
            NoteBadRow(reading, line, file, number);
            continue;
        }
        // Made anew for each row, so the complaint about one row cannot be held against the next.
        QString problem;
        take(row, problem);
        if (problem.isEmpty()) {
            ++reading.rows;
            continue;
        }
        problems << Where(file, number) + problem;
        NoteBadRow(reading, line, file, number);
    }
    // Also reached when each row was left out with a problem; the message tells a file of nothing
    // but white space from one whose rows could not be read.
    if (reading.rows == 0)
        Err::Raise(ErrNo::PathFileAccess, QStringLiteral("Sr28"),
                   bytes.trimmed().isEmpty()
                       ? QStringLiteral("%1 is empty: the release is not whole.").arg(file)
                       : QStringLiteral("%1 holds no row that can be read.").arg(file));
    return reading;
}

// The foods of `needed` that `given` lacks, counted, the first few named by
// number.
QString Lacking(const QSet<int32_t>& needed, const QSet<int32_t>& given, int& count)
{
    // The set yields its numbers in no fixed order, so they are sorted to make the message the
    // same each time. Numbers are padded to five digits as the release writes them: 1001 shows as
    // 01001. With seven missing, count is 7 and the text names five and ends in ", ...".
    QList<int32_t> lacking;
    for (const int32_t id : needed)
        if (!given.contains(id))
            lacking << id;
    count = static_cast<int>(lacking.size());
    std::sort(lacking.begin(), lacking.end());
    QStringList named;
    for (qsizetype i = 0; i < std::min<qsizetype>(lacking.size(), 5); ++i)
        named << QStringLiteral("%1").arg(lacking[i], 5, 10, QLatin1Char('0'));
    return named.join(QStringLiteral(", ")) + (lacking.size() > 5 ? QStringLiteral(", ...") : QString());
}

// QByteArrayView::first must not be asked for more bytes than there are, hence the smaller of 40
// and the trimmed size; NotANumber does the same.
QString NotWhole(QByteArrayView text)
{
    return QStringLiteral("the NDB number \"%1\" is not a whole number")
        .arg(QString::fromLatin1(TrimmedBytes(text).first(std::min<qsizetype>(40, TrimmedBytes(text).size()))));
}

QString NotANumber(const char* column, QByteArrayView text)
{
    return QStringLiteral("%1 \"%2\" is not a number")
        .arg(QLatin1String(column), QString::fromLatin1(TrimmedBytes(text).first(std::min<qsizetype>(40, TrimmedBytes(text).size()))));
}

bool ReadFoodNumber(QByteArrayView text, int32_t& id, QString& problem)
{
    if (ToWhole(text, id) && id >= 0)
        return true;
    problem = NotWhole(text);
    return false;
}

}  // namespace

// Raises when the tables do not fit together, in both directions: a listed food without values, or
// data of a food that is not listed. If the food table lists 1001 and 1002 and the value table
// holds 1001 alone, it raises and names 01002. `files` must have the order of ImportFiles, since
// the messages pick names by index.
void CheckWhole(const ImportRows& rows, const QSet<int32_t>& badFoodRows, const QSet<int32_t>& badValueRows,
                const QStringList& files)
{
    // A food whose own row was left out still counts as listed, and below, one with an unreadable
    // value row counts as valued. Without this a single bad row would get the whole release
    // refused as cut short.
    QSet<int32_t> listed = badFoodRows;
    for (const ImportRows::Food& food : rows.foods)
        listed.insert(food.id);
    QSet<int32_t> valued = badValueRows;
    // Foods that a readable value or weight row refers to, as the second test needs them. Left-out
    // rows add nothing here.
    QSet<int32_t> named;
    for (const ImportRows::Value& value : rows.values) {
        valued.insert(value.food);
        named.insert(value.food);
    }
    for (const ImportRows::Weight& weight : rows.weights)
        named.insert(weight.food);
    int count = 0;
    // A food without a single value would lose every value it had; values
    // of foods the food table does not list show that table ends early.
    QString first = Lacking(listed, valued, count);
    if (count > 0)
        Err::Raise(ErrNo::PathFileAccess, QStringLiteral("Sr28"),
                   QStringLiteral("%1 holds no value of %2 of the %3 foods %4 lists (%5): the table is cut short or "
                                  "belongs to another release.")
                       .arg(files[2], QLocale().toString(count), QLocale().toString(listed.size()), files[1], first));
    first = Lacking(named, listed, count);
    if (count > 0)
        Err::Raise(ErrNo::PathFileAccess, QStringLiteral("Sr28"),
                   QStringLiteral("%1 does not list %2 foods that %3 and %4 hold data of (%5): the table is cut short "
                                  "or belongs to another release.")
                       .arg(files[1], QLocale().toString(count), files[2], files[3], first));
}

// The order is relied upon: ReadImportRows and CheckWhole reach the files by index, 0 for
// nutrients, 1 for foods, 2 for values and 3 for weights.
QStringList ImportFiles()
{
    return {QStringLiteral("NUTR_DEF.txt"), QStringLiteral("FOOD_DES.txt"), QStringLiteral("NUT_DATA.txt"),
            QStringLiteral("WEIGHT.txt")};
}

// Returns rows once the tables were read and found to fit together; otherwise it raises and the
// caller gets none. Single bad rows do not raise: they go to problems, and their foods to
// foodsOfBadRows or their text to untiedRows.
ImportRows ReadImportRows(const QString& folder, QStringList& problems)
{
    const QStringList files = ImportFiles();
    // Every table is read before a row is taken: a release without one is
    // refused whole.
    QList<QByteArray> bytes;
    for (const QString& file : files)
        bytes << ReadImportFile(folder, file);
    ImportRows rows;
    rows.name = QDir(folder).dirName();
    // The reading this returns is dropped on purpose of the data: the first field here is a
    // nutrient number, which NoteBadRow would file as if it were a food. Bad rows still reach
    // problems.
    ForEachRawRow(bytes[0], files[0], 6, problems, [&](const RawFields& f, QString& problem) {
        int32_t number = 0;
        if (!ToWhole(f[0], number)) {
            problem = NotANumber("Nutr_No", f[0]);
            return;
        }
        rows.units.insert(number, QString::fromLatin1(TrimmedBytes(f[1])));
        rows.names.insert(number, QString::fromLatin1(TrimmedBytes(f[3])));
    });
    const TableReading foods = ForEachRawRow(bytes[1], files[1], 14, problems, [&](const RawFields& f, QString& problem) {
        ImportRows::Food food;
        if (ReadFoodNumber(f[0], food.id, problem)) {
            food.name = QString::fromLatin1(f[2]);
            rows.foods.push_back(std::move(food));
        }
    });
    // The names were copied into strings, so nothing points into these bytes any more. Freeing
    // them before the largest table is taken apart keeps the peak of memory down; the value table
    // is freed the same way.
    bytes[1].clear();
    // A release has about 77 value rows a food.
    rows.values.reserve(rows.foods.size() * 80);
    const TableReading values = ForEachRawRow(bytes[2], files[2], 18, problems, [&](const RawFields& f, QString& problem) {
        ImportRows::Value value;
        if (!ReadFoodNumber(f[0], value.food, problem))
            return;
        if (!ToWhole(f[1], value.number)) {
            problem = NotANumber("Nutr_No", f[1]);
            return;
        }
        // An empty Nutr_Val is no problem: the row is kept with known set to false. Text that is
        // not a number makes the row a bad one.
        if (!ToAmount(f[2], value.value, value.known)) {
            problem = NotANumber("Nutr_Val", f[2]);
            return;
        }
        rows.values.push_back(value);
    });
    bytes[2].clear();
    const TableReading weights = ForEachRawRow(bytes[3], files[3], 7, problems, [&](const RawFields& f, QString& problem) {
        ImportRows::Weight weight;
        if (!ReadFoodNumber(f[0], weight.food, problem))
            return;
        if (!ToAmount(f[2], weight.amount, weight.hasAmount)) {
            problem = NotANumber("Amount", f[2]);
            return;
        }
        if (!ToAmount(f[4], weight.grams, weight.hasGrams)) {
            problem = NotANumber("Gm_Wgt", f[4]);
            return;
        }
        weight.measure = QString::fromLatin1(f[3]);
        rows.weights.push_back(std::move(weight));
    });
    rows.foodsOfBadRows = foods.foodsOfBadRows + values.foodsOfBadRows + weights.foodsOfBadRows;
    // A table gets an entry here only if it has rows that name no food, so an empty map means
    // there were none.
    for (const auto& [file, reading] : {std::pair{files[1], &foods}, std::pair{files[2], &values}, std::pair{files[3], &weights}})
        if (!reading->untiedRows.isEmpty())
            rows.untiedRows.insert(file, reading->untiedRows);
    // Bad weight rows are not passed on, as they tell neither that a food is listed nor that it
    // has values.
    CheckWhole(rows, foods.foodsOfBadRows, values.foodsOfBadRows);
    return rows;
}

// Takes the blank out after commas and leaves one capital, at the start: "BUTTER, WITH SALT"
// becomes "Butter,with salt". Proper names inside the text lose their capitals too.
QString TidyName(const QString& description)
{
    QString name = description;
    name.replace(QStringLiteral(", "), QStringLiteral(","), Qt::CaseInsensitive);
    name = name.trimmed();
    if (name.isEmpty())
        return name;
    return name.left(1).toUpper() + name.mid(1).toLower();
}

// Sorts a measure by what the household measures know of it. The name is cut to size before the
// search, so the name looked up is the one that would be stored. Kinds Weight and Neither carry no
// name, and MeasureRows makes no row of them.
MeasureName NameMeasure(const Measures& measures, const QString& measure)
{
    const QString name = measure.left(kMeasureNameSize);
    const int16_t household = measures.Find(name);
    if (household == -1)
        return {MeasureName::Kind::Own, name};
    if (measures.IsWeight(household))
        return {MeasureName::Kind::Weight, QString()};
    if (!measures.isvolume(household))
        return {MeasureName::Kind::Neither, QString()};
    // The "@" sets a household volume apart from a food's own measure of that name. The result is
    // cut again because the mark makes it one character longer: a name that already has the full
    // size loses its last character.
    return {MeasureName::Kind::Volume, (QLatin1Char('@') + name).left(kMeasureNameSize)};
}

// Makes one row per food and stored measure name, with the grams of a single measure. Two kinds of
// repeats are treated differently: where the full text is the same but for case the first weight
// stands, and where only the stored names meet the last one does.
QList<MeasureRow> MeasureRows(const Release& release, const Measures& measures, QStringList& problems)
{
    QList<MeasureRow> rows;
    QMap<QString, qsizetype> rowByName;
    QSet<QString> seen;
    for (const Weight& weight : release.weights) {
        // The tab keeps food and measure apart within the key, so that no two pairs run together
        // into one text.
        const QString sourceKey = weight.food + QLatin1Char('\t') + weight.measure.toLower();
        if (seen.contains(sourceKey))
            continue;
        seen.insert(sourceKey);
        const MeasureName stored = NameMeasure(measures, weight.measure);
        if (stored.kind == MeasureName::Kind::Weight)
            continue;
        if (stored.kind == MeasureName::Kind::Neither) {
            problems << QStringLiteral("WEIGHT.txt: the measure \"%1\" of food %2 is a household measure that "
                                       "is neither a volume nor a weight")
                            .arg(weight.measure.left(kMeasureNameSize), weight.food);
            continue;
        }
        // An amount of 2 weighing 30 g gives 15 g for one measure. The amount must not be 0, which
        // ReadRelease sees to for the weights it returns.
        const MeasureRow row{weight.food.toInt(), stored.name, static_cast<float>(weight.grams / weight.amount)};
        // Names that agree in their first characters meet in one row.
        const QString key = weight.food + QLatin1Char('\t') + stored.name.toLower();
        // The later weight takes over the place of the earlier one, so the order of the rows stays
        // that of first appearance. The map holds positions, which remain valid while the list
        // grows.
        if (const auto at = rowByName.constFind(key); at != rowByName.constEnd()) {
            rows[*at] = row;
            continue;
        }
        rowByName.insert(key, rows.size());
        rows << row;
    }
    return rows;
}

// Millilitres of a measure whose whole name is one of the few below, or 0 for other names. "Cup "
// matches after trimming and lower-casing, giving about 236.59, while "cup, chopped" gives 0,
// since how a food is cut changes what a cup of it weighs.
double PlainVolume(const QString& measure)
{
    // US customary measures: the cup of 8 fluid ounces, the fluid ounce of
    // 1/128 US gallon (231 cubic inches of 16.387064 ml), the tablespoon of
    // half a fluid ounce.
    constexpr double kFluidOunce = 231.0 * 16.387064 / 128.0;
    static const QHash<QString, double> volumes{
        {QStringLiteral("cup"), 8 * kFluidOunce},        {QStringLiteral("cup (8 fl oz)"), 8 * kFluidOunce},
        {QStringLiteral("fl oz"), kFluidOunce},          {QStringLiteral("tbsp"), kFluidOunce / 2},
        {QStringLiteral("tablespoon"), kFluidOunce / 2},
    };
    return volumes.value(measure.trimmed().toLower(), 0.0);
}

// Keeps the offer with the largest unit, and the earlier one when units are equal: a cup replaces
// a tablespoon, and a later fluid ounce changes nothing. Half a cup weighing 120 g is stored as
// about 118.29 ml, 120 g and the unit 236.59 ml.
void OfferVolume(ReferenceVolume& volume, const QString& measure, double amount, double grams)
{
    const double unit = PlainVolume(measure);
    // Written as !(amount > 0) so that NaN is turned away along with zero and negative numbers.
    // The product catches infinities and amounts too large to multiply.
    if (unit <= volume.unit || !(amount > 0) || !(grams > 0) || !std::isfinite(amount * grams))
        return;
    volume = {amount * unit, grams, unit};
}

QHash<QString, ReferenceVolume> ReferenceVolumes(const QList<Weight>& weights)
{
    QHash<QString, ReferenceVolume> volumes;
    // The test comes before volumes[weight.food] because the operator adds an entry for a food it
    // does not find; without it, foods with no plain volume would appear in the result.
    for (const Weight& weight : weights)
        if (PlainVolume(weight.measure) > 0)
            OfferVolume(volumes[weight.food], weight.measure, weight.amount, weight.grams);
    return volumes;
}

// The same choice for import rows, where amount and grams may be unknown. The two flags are tested
// first, as the numbers mean nothing without them.
QHash<int32_t, ReferenceVolume> ReferenceVolumes(const std::vector<ImportRows::Weight>& weights)
{
    QHash<int32_t, ReferenceVolume> volumes;
    for (const ImportRows::Weight& weight : weights)
        if (weight.hasAmount && weight.hasGrams && PlainVolume(weight.measure) > 0)
            OfferVolume(volumes[weight.food], weight.measure, weight.amount, weight.grams);
    return volumes;
}

}  // namespace Sr28
