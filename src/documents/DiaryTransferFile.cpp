#include "documents/DiaryTransferFile.h"

#include "core/CNumber.h"

#include "core/GlobalX.h"
#include "core/JSONReader.h"
#include "docmodel/FoodRowText.h"

#include <QDate>
#include <QLocale>

#include <cmath>
#include <limits>

const QString DiaryTransferFile::kCannotImport = QStringLiteral("Cannot import data.");
const QString DiaryTransferFile::kCorrupt = QStringLiteral("The file format is invalid or corrupt.");
const QString DiaryTransferFile::kMyFoodsNote = QStringLiteral("** Note: My Foods cannot be imported **");

namespace {

using FoodRowText::CellText;

// A meal's food entries are its fourth member.
constexpr int32_t kEntriesPosition = 3;
// Rows a meal may need besides its entries: a day row, a meal row and one
// more, as the grid has always been sized.
constexpr int32_t kRowsPerMeal = 3;

// The member under the key; null when the node has none (looking a key up
// by Item would add it).
const JsonValue* Member(JsonNode& node, const char* key)
{
    const JsonKey k = JsonKey::FromText(QString::fromLatin1(key));
    return node.Exists(k) ? &node.Item(k) : nullptr;
}

// A member read as text: missing and null read as ""; an object or array
// is no text.
bool TextOf(JsonNode& node, const char* key, QString& text)
{
    const JsonValue* value = Member(node, key);
    text.clear();
    if (!value || value->kind() == JsonValue::Kind::Null || value->kind() == JsonValue::Kind::Empty)
        return true;
    if (value->kind() == JsonValue::Kind::Node)
        return false;
    text = value->ToText();
    return true;
}

// A member read as a 32-bit whole number, written as a number or as text;
// a missing, null or empty member gives 0 unless it is required.
bool WholeOf(JsonNode& node, const char* key, bool required, int32_t& number)
{
    number = 0;
    QString text;
    if (!TextOf(node, key, text))
        return false;
    text = text.trimmed();
    if (text.isEmpty())
        return !required;
    double value = 0;
    if (!CNumber::Parse(text, value) || value != std::floor(value)
        || value < static_cast<double>(std::numeric_limits<int32_t>::min())
        || value > static_cast<double>(std::numeric_limits<int32_t>::max()))
        return false;
    number = static_cast<int32_t>(value);
    return true;
}

// The node at the position, or null when the value there is no object or array.
JsonNode* NodeAt(JsonNode& node, int32_t position)
{
    if (position >= node.Count())
        return nullptr;
    const JsonValue& value = node.ValueAt(position);
    return value.kind() == JsonValue::Kind::Node ? value.Node().get() : nullptr;
}

// A part of the date as a whole number; false for anything else.
bool DatePart(const QString& text, int& value)
{
    bool ok = false;
    value = text.trimmed().toInt(&ok);
    return ok && !text.trimmed().isEmpty();
}

}  // namespace

bool DiaryTransferFile::Refuse(const QString& detail)
{
    mDetail = detail;
    mGridRows = 0;
    mRows.clear();
    return false;
}

bool DiaryTransferFile::Read(const QString& text, int32_t runningMajor, int32_t runningRevision)
{
    mDetail.clear();
    mRows.clear();
    mGridRows = 0;
    JSONReader reader;
    reader.Init(text);
    if (!reader.ParserErrors().isEmpty() || !reader.Root())
        return Refuse(kCorrupt);
    JsonNode& top = *reader.Root();
    JsonNode* version = NodeAt(top, 0);
    JsonNode* meals = NodeAt(top, 1);
    if (!version)
        return Refuse(kCorrupt);
    // A file made for a newer program may lay its meals out differently:
    // its version is tested before anything else is.
    if (!CheckVersion(*version, runningMajor, runningRevision))
        return false;
    if (!meals)
        return Refuse(kCorrupt);
    return ReadMealNodes(*meals);
}

bool DiaryTransferFile::CheckVersion(JsonNode& version, int32_t runningMajor, int32_t runningRevision)
{
    QString name;
    if (!TextOf(version, "PLGVersion", name))
        return Refuse(kCorrupt);
    if (name.isEmpty())
        return Refuse(QStringLiteral("The file does not have a valid version"));
    int32_t minVersion = 0;
    int32_t minBuild = 0;
    int32_t ignored = 0;
    if (!WholeOf(version, "PLGSchemaVersionMajor", false, ignored)
        || !WholeOf(version, "PLGSchemaVersionMinor", false, ignored)
        || !WholeOf(version, "KVMinVersionFail", false, minVersion)
        || !WholeOf(version, "KVMinBuildFail", false, minBuild)
        || !WholeOf(version, "KVMinVersionWarn", false, ignored)
        || !WholeOf(version, "KVMinBuildWarn", false, ignored))
        return Refuse(kCorrupt);
    // The build named is the first that fails, so the running revision must
    // be above it.
    if (minVersion > runningMajor || (minVersion == runningMajor && minBuild >= runningRevision))
        return Refuse(GlobalX::FormatAt(QStringLiteral("You will need to install a newer version of @ to open this file."),
                                        GlobalX::GetAppTitle()));
    return true;
}

bool DiaryTransferFile::ReadMeals(const JSONReader& meals)
{
    mDetail.clear();
    mRows.clear();
    mGridRows = 0;
    if (!meals.Root())
        return Refuse(kCorrupt);
    return ReadMealNodes(*meals.Root());
}

bool DiaryTransferFile::ReadMealNodes(JsonNode& meals)
{
    int64_t gridRows = kSpareRows;
    for (int32_t m = 0; m < meals.Count(); ++m) {
        JsonNode* meal = NodeAt(meals, m);
        JsonNode* entries = meal ? NodeAt(*meal, kEntriesPosition) : nullptr;
        if (!entries)
            return Refuse(kCorrupt);
        gridRows += kRowsPerMeal + entries->Count();
    }
    if (gridRows > kMaxGridRows)
        return Refuse(GlobalX::FormatAt(QStringLiteral("The diary needs @ rows, more than a document can hold (@)."),
                                        gridRows, kMaxGridRows));

    QString previousDate;
    QString previousMeal;
    for (int32_t m = 0; m < meals.Count(); ++m) {
        JsonNode& meal = *NodeAt(meals, m);
        QString date;
        QString mealName;
        if (!TextOf(meal, "MealDate", date) || !TextOf(meal, "MealName", mealName))
            return Refuse(kCorrupt);
        // Both start empty, so a first meal of no date and no name writes
        // no day row and no meal row.
        if (date.compare(previousDate, Qt::CaseInsensitive) != 0) {
            previousDate = date;
            previousMeal.clear();
            mRows.push_back(Row{RowKind::Day, CellText(DayLabel(date)), {}, 0, 0, {}, {}});
        }
        if (mealName.compare(previousMeal, Qt::CaseInsensitive) != 0) {
            previousMeal = mealName;
            mRows.push_back(Row{RowKind::Meal, CellText(mealName), {}, 0, 0, {}, {}});
        }
        JsonNode& entries = *NodeAt(meal, kEntriesPosition);
        for (int32_t e = 0; e < entries.Count(); ++e) {
            JsonNode* entry = NodeAt(entries, e);
            Row row;
            if (!entry || !ReadEntry(*entry, row))
                return Refuse(kCorrupt);
            mRows.push_back(row);
        }
    }
    mGridRows = static_cast<int32_t>(gridRows);
    return true;
}

bool DiaryTransferFile::ReadEntry(JsonNode& entry, Row& row)
{
    int32_t database = 0;
    QString keyword;
    QString choicePath;
    QString servings;
    QString measure;
    if (!WholeOf(entry, "DatabaseID", true, database) || !TextOf(entry, "Keyword", keyword)
        || !TextOf(entry, "ChoicePath", choicePath) || !TextOf(entry, "ServingsQuantity", servings)
        || !TextOf(entry, "MeasureName", measure))
        return false;
    row.kind = RowKind::Food;
    row.dataSourceId = database == 1 ? kFoodCompositionSource : database == 2 ? kBrandFoodSource : 0;
    // A food of the person's own has no id the program could use.
    if (!WholeOf(entry, "ProductID", row.dataSourceId != 0, row.productId))
        return false;
    row.text = CellText(choicePath.isEmpty() ? keyword : keyword + QLatin1Char(',') + choicePath);
    if (measure.startsWith(QLatin1Char('@')))
        measure.remove(0, 1);
    row.quantity = CellText(servings + QLatin1Char(' ') + measure);
    if (row.dataSourceId != 0) {
        row.foodId = GlobalX::MakeDataSourceFoodId(row.dataSourceId, row.productId);
    } else {
        row.productId = 0;
        row.note = kMyFoodsNote;
    }
    return true;
}

QString DiaryTransferFile::DayLabel(const QString& mealDate)
{
    int year = 0;
    int month = 0;
    int day = 0;
    if (!DatePart(mealDate.mid(0, 4), year) || !DatePart(mealDate.mid(4, 2), month)
        || !DatePart(mealDate.mid(6, 2), day))
        return mealDate;
    // Two-digit years fall in the window 1930 to 2029.
    if (year >= 0 && year < 30)
        year += 2000;
    else if (year >= 30 && year < 100)
        year += 1900;
    if (year < 100 || year > 9999)
        return mealDate;
    const QDate date = QDate(year, 1, 1).addMonths(month - 1).addDays(day - 1);
    if (!date.isValid() || date.year() < 100 || date.year() > 9999)
        return mealDate;
    return QLocale().toString(date, QLocale::LongFormat);
}
