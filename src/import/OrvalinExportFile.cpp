#include "import/OrvalinExportFile.h"

#include "core/FolderFile.h"
#include "core/GlobalX.h"
#include "core/KvError.h"

#include <QFile>
#include <QLocale>
#include <QStringDecoder>

#include <cmath>
#include <limits>

namespace {

// The fewest items of one entry of each list: a value pair, an ingredient
// line, a food item of a day, a day ("DAY", label, "FoodItems", count), a
// food record with empty lists and a person without days.
constexpr int kPairItems = 2;
constexpr int kIngredientItems = 6;
constexpr int kDayFoodItems = 8;
constexpr int kDayItems = 4;
constexpr int kRecordItems = 27;
constexpr int kPersonItems = 11;


bool IsItemBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }
bool IsItemLineEnd(QChar c) { return c == QLatin1Char('\r') || c == QLatin1Char('\n'); }

// Moves past one line end (CR LF, CR or LF) at position at.
void SkipItemLineEnd(const QString& text, qsizetype& at)
{
    if (at < text.size() && text[at] == QLatin1Char('\r'))
        ++at;
    if (at < text.size() && text[at] == QLatin1Char('\n'))
        ++at;
}

}  // namespace

OrvalinExportFile::OrvalinExportFile(const QByteArray& bytes)
{
    QStringDecoder decoder("windows-1252");
    m_text = decoder.decode(bytes);
    qsizetype at = 0;
    while (Next(at, nullptr))
        ++m_items;
}

OrvalinExportFile OrvalinExportFile::Read(const QString& path)
{
    GlobalX::FolderFile file = GlobalX::ReadFolderFile(path, kMaxFileSize, QStringLiteral("Orvalin data file"));
    if (!file.refusal.isEmpty())
        Err::Raise(ErrNo::PathFileAccess, ErrorSource(), file.refusal);
    if (!file.error.isEmpty())
        Err::Raise(ErrNo::PathFileAccess, ErrorSource(),
                   QStringLiteral("The Orvalin data file %1 cannot be read: %2").arg(path, file.error));
    return OrvalinExportFile(file.bytes);
}

bool OrvalinExportFile::Next(qsizetype& at, QString* item) const
{
    const QString& text = m_text;
    const qsizetype end = text.size();
    // Blanks and empty lines before an item separate nothing.
    while (at < end && (IsItemBlank(text[at]) || IsItemLineEnd(text[at])))
        ++at;
    if (at >= end)
        return false;
    if (text[at] == QLatin1Char('"')) {
        const qsizetype close = text.indexOf(QLatin1Char('"'), at + 1);
        const qsizetype stop = close < 0 ? end : close;
        if (item)
            *item = text.mid(at + 1, stop - at - 1);
        at = close < 0 ? end : close + 1;
        // Anything between the closing quote and the separator is no part of
        // the item.
        while (at < end && text[at] != QLatin1Char(',') && !IsItemLineEnd(text[at]))
            ++at;
    } else {
        qsizetype stop = at;
        while (stop < end && text[stop] != QLatin1Char(',') && !IsItemLineEnd(text[stop]))
            ++stop;
        if (item)
            *item = text.mid(at, stop - at).trimmed();
        at = stop;
    }
    if (at < end && text[at] == QLatin1Char(',')) {
        ++at;
        qsizetype after = at;
        while (after < end && IsItemBlank(text[after]))
            ++after;
        if (after < end && IsItemLineEnd(text[after])) {
            at = after;
            SkipItemLineEnd(text, at);
        }
    } else {
        SkipItemLineEnd(text, at);
    }
    return true;
}

std::optional<QString> OrvalinExportFile::Text()
{
    QString item;
    if (!Next(m_at, &item))
        return std::nullopt;
    ++m_read;
    return item;
}

std::optional<int32_t> OrvalinExportFile::Count()
{
    const std::optional<QString> item = Text();
    if (!item)
        return std::nullopt;
    bool ok = false;
    const int value = item->toInt(&ok);
    if (!ok || value < std::numeric_limits<int16_t>::min() || value > std::numeric_limits<int16_t>::max())
        return std::nullopt;
    return value;
}

std::optional<QVariant> OrvalinExportFile::Value()
{
    const std::optional<QString> item = Text();
    if (!item)
        return std::nullopt;
    if (item->isEmpty())
        return QVariant();
    double number = 0;
    if (IsNumber(*item, &number))
        return QVariant(number);
    return QVariant(*item);
}

bool OrvalinExportFile::IsNumber(const QString& text, double* value)
{
    bool ok = false;
    const double number = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(number))
        return false;
    if (value)
        *value = number;
    return true;
}

// ---- The sections ------------------------------------------------------------------------

const QString& OrvalinExportFile::ErrorSource()
{
    static const QString source = QStringLiteral("Kalorvane.OrvalinImport");
    return source;
}

void OrvalinExportFile::Fail(const QString& check, const QString& found)
{
    throw KvError(kCheckFailed, ErrorSource(), found.isEmpty() ? check : check + QStringLiteral(" (") + found + ')');
}

QString OrvalinExportFile::CheckedText(const QString& check)
{
    const std::optional<QString> item = Text();
    if (!item)
        Fail(check, QStringLiteral("the file ends here"));
    return *item;
}

QVariant OrvalinExportFile::CheckedValue(const QString& check)
{
    const std::optional<QVariant> item = Value();
    if (!item)
        Fail(check, QStringLiteral("the file ends here"));
    return *item;
}

int32_t OrvalinExportFile::CheckedCount(int itemsPerEntry, const QString& check)
{
    if (AtEnd())
        Fail(check, QStringLiteral("the file ends here"));
    const std::optional<int32_t> count = Count();
    if (!count || *count < 0)
        Fail(check, QStringLiteral("a count that is no whole number from 0 to 32767"));
    if (qint64(*count) * itemsPerEntry > ItemsLeft())
        Fail(check, QStringLiteral("the count %1 is larger than the rest of the file holds").arg(*count));
    return *count;
}

void OrvalinExportFile::Expect(const QString& tag, const QString& check)
{
    if (!GlobalX::SameText(CheckedText(check), tag))
        Fail(check);
}

int32_t OrvalinExportFile::CheckedList(const QString& tag, int itemsPerEntry, const QString& check)
{
    Expect(tag, check);
    return CheckedCount(itemsPerEntry, check);
}

bool OrvalinExportFile::IsExport(const QString& path, QString& reason)
{
    const QString notExport = QStringLiteral("%1 is not an Orvalin export data file: %2").arg(path);
    try {
        OrvalinExportFile file = Read(path);
        file.ReadHeader();
        const std::optional<QString> tag = file.Text();
        if (tag && tag->compare(QStringLiteral("FOODS"), Qt::CaseInsensitive) == 0)
            return true;
        reason = notExport.arg(QStringLiteral("no food section follows its header."));
    } catch (const KvError& error) {
        reason = error.Number() == kCheckFailed ? notExport.arg(QStringLiteral("its header is not whole."))
                                                : error.Description();
    }
    return false;
}

QString OrvalinExportFile::ReadHeader()
{
    const QString check = QStringLiteral("Invalid File: HEADER");
    for (int i = 0; i < kUnusedHeaderItems; ++i)
        CheckedText(check);
    return CheckedText(check);
}

int32_t OrvalinExportFile::BeginSection(bool isFood)
{
    return CheckedList(isFood ? QStringLiteral("FOODS") : QStringLiteral("RECIPES"), kRecordItems,
                       QStringLiteral("Invalid File: CFR01"));
}

OrvalinFoodRecord OrvalinExportFile::ReadRecord(bool isFood, int32_t index)
{
    const QString kind = isFood ? QStringLiteral("FOOD") : QStringLiteral("RECIPE");
    const QString tagCheck = QStringLiteral("Invalid File: FOOD 01-%1:").arg(index);
    const QString tag = CheckedText(tagCheck);
    if (!GlobalX::SameText(tag, kind))
        Fail(tagCheck + tag);

    OrvalinFoodRecord record;
    QString check = QStringLiteral("Invalid File: FOOD 02-");
    record.code = CheckedText(check);
    record.name = CheckedText(check);
    check += record.code + QLatin1Char(':') + record.name + QLatin1Char(':');
    CheckedText(check);
    record.nutrientSet = CheckedText(check);
    record.volume = CheckedText(check);
    record.volumeUnit = CheckedText(check);
    record.referenceWeight = CheckedText(check);
    record.referenceWeightUnit = CheckedText(check);
    record.serveValue = CheckedText(check);
    record.yield = CheckedText(check);
    for (int unused = 0; unused < 3; ++unused)
        CheckedText(check);
    const QString measures = CheckedText(check);
    if (!GlobalX::SameText(measures, QStringLiteral("Measures")))
        Fail(check + measures);
    for (int m = 0; m < 3; ++m) {
        record.measureNames[m] = CheckedValue(check);
        record.measureWeights[m] = CheckedValue(check);
    }

    // The first nutrient list is read past: nothing uses it.
    const QString nutrientsCheck = QStringLiteral("Invalid File: FOOD 03");
    const int32_t unused = CheckedList(QStringLiteral("Nutrients"), kPairItems, nutrientsCheck);
    for (int32_t k = 0; k < unused * kPairItems; ++k)
        CheckedValue(nutrientsCheck);

    if (!record.yield.isEmpty() && !IsNumber(record.yield))
        Fail(QStringLiteral("X9343331"), record.yield);

    const QString ingredientsCheck = QStringLiteral("Invalid File: RECIPE 03");
    const int32_t ingredients = CheckedList(QStringLiteral("Ingredients"), kIngredientItems, ingredientsCheck);
    record.ingredients.reserve(static_cast<size_t>(ingredients));
    for (int32_t k = 0; k < ingredients; ++k) {
        OrvalinFoodRecord::Ingredient line;
        line.seqNo = CheckedValue(ingredientsCheck);
        CheckedText(ingredientsCheck);
        line.quantity = CheckedValue(ingredientsCheck);
        line.unitWord = CheckedText(ingredientsCheck);
        line.foodName = CheckedText(ingredientsCheck);
        CheckedText(ingredientsCheck);
        record.ingredients.push_back(line);
    }

    const int32_t values = CheckedList(QStringLiteral("Nutrients"), kPairItems, nutrientsCheck);
    record.nutrients.reserve(static_cast<size_t>(values));
    for (int32_t k = 0; k < values; ++k) {
        const QVariant nutrient = CheckedValue(nutrientsCheck);
        record.nutrients.emplace_back(nutrient, CheckedValue(nutrientsCheck));
    }
    return record;
}

int32_t OrvalinExportFile::BeginDiets()
{
    return CheckedList(QStringLiteral("PERSONS"), kPersonItems, QStringLiteral("Invalid File: PERSONS 01"));
}

OrvalinPerson OrvalinExportFile::ReadPerson()
{
    const QString personCheck = QStringLiteral("Invalid File: PERSON 01");
    Expect(QStringLiteral("PERSON"), personCheck);
    OrvalinPerson person;
    for (QVariant* item : {&person.name, &person.age, &person.gender, &person.pregnancy, &person.lactation,
                           &person.activity, &person.weight, &person.height})
        *item = CheckedValue(personCheck);
    const QString daysCheck = QStringLiteral("Invalid File: PERSON 03");
    const int32_t days = CheckedList(QStringLiteral("Days"), kDayItems, daysCheck);
    person.days.reserve(static_cast<size_t>(days));
    const QString dayCheck = QStringLiteral("Invalid File: PERSON 05");
    const QString itemsCheck = QStringLiteral("Invalid File: PERSON 06");
    for (int32_t d = 0; d < days; ++d) {
        OrvalinPerson::Day day;
        Expect(QStringLiteral("DAY"), dayCheck);
        day.label = CheckedText(dayCheck);
        const int32_t count = CheckedList(QStringLiteral("FoodItems"), kDayFoodItems, itemsCheck);
        day.items.reserve(static_cast<size_t>(count));
        for (int32_t k = 0; k < count; ++k) {
            OrvalinPerson::FoodItem item;
            item.meal = CheckedText(itemsCheck);
            CheckedText(itemsCheck);
            CheckedText(itemsCheck);
            item.foodName = CheckedText(itemsCheck);
            CheckedText(itemsCheck);
            item.quantity = CheckedText(itemsCheck);
            item.unitWord = CheckedText(itemsCheck);
            item.frequency = CheckedText(itemsCheck);
            day.items.push_back(item);
        }
        person.days.push_back(std::move(day));
    }
    return person;
}
