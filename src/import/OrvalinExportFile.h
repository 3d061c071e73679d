#pragma once
// The data file in which the export tool of Orvalin, the maker's earlier
// diet-analysis program, writes a whole Orvalin database: one sequence of
// items. An item is either text in double quotes (the quotes removed,
// commas and blanks inside kept) or unquoted text up to the next comma or
// line end, the blanks around it removed. A comma or a line end separates
// two items; a line end right after a comma, and an empty line, separate
// nothing more, so the file's lines carry no meaning. A quote left open
// runs to the end of the file. The text is Windows-1252.
//
// The file holds, in this order, a header (497 items nothing reads, then
// the country code), the food section ("FOODS", a count and that many
// records), the recipe section ("RECIPES", laid out as the foods) and the
// diet section ("PERSONS", a count and that many persons). The section
// readers below read one record at a time, whole.
//
// The file comes from outside. It is read whole within a size limit and
// its items are counted before the first is handed out. Every record is
// checked as it is read: a record that does not begin with its tag, a
// missing tag, a count that is negative or larger than the items left, a
// yield that is no number, or the end of the file inside a record fails
// the check of that point of the file (raised as kCheckFailed, its
// description the check's text), so the file is never read out of step.

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <optional>
#include <vector>

// One food or recipe record: the items that are used.
struct OrvalinFoodRecord {
    QString code;
    QString name;
    QString nutrientSet;
    QString volume;
    QString volumeUnit;
    QString referenceWeight;
    QString referenceWeightUnit;
    QString serveValue;
    QString yield;
    // Three measures, each a name and a weight (value items).
    QVariant measureNames[3];
    QVariant measureWeights[3];
    struct Ingredient {
        QVariant seqNo;
        QVariant quantity;
        QString unitWord;
        QString foodName;
    };
    std::vector<Ingredient> ingredients;
    // The second nutrient list: nutrient ids and amounts.
    std::vector<std::pair<QVariant, QVariant>> nutrients;
};

// One person of the diet section.
struct OrvalinPerson {
    QVariant name;
    QVariant age;
    QVariant gender;
    QVariant pregnancy;
    QVariant lactation;
    QVariant activity;
    QVariant weight;
    QVariant height;
    struct FoodItem {
        QString meal;
        QString foodName;
        QString quantity;
        QString unitWord;
        QString frequency;
    };
    struct Day {
        QString label;
        std::vector<FoodItem> items;
    };
    std::vector<Day> days;
};

class OrvalinExportFile
{
public:
    // Larger files are refused: a whole Orvalin database exports to a few
    // megabytes.
    static constexpr qint64 kMaxFileSize = 64 * 1024 * 1024;
    // The error of a failed check; its description is the check's text.
    static constexpr int kCheckFailed = 10210;
    static const QString& ErrorSource();
    // The header items before the country code that nothing reads.
    static constexpr int kUnusedHeaderItems = 497;

    explicit OrvalinExportFile(const QByteArray& bytes);
    // The file at path; one that cannot be read, or is larger than
    // kMaxFileSize, raises an error naming it.
    static OrvalinExportFile Read(const QString& path);

    // Whether the file at path is an export of Orvalin's tool: its header
    // read whole, then the food section's tag. When not, why: the reason
    // names the file.
    static bool IsExport(const QString& path, QString& reason);

    // The items not read yet.
    qsizetype ItemsLeft() const { return m_items - m_read; }
    bool AtEnd() const { return ItemsLeft() == 0; }

    // The next item as text; nothing at the end of the file.
    std::optional<QString> Text();
    // The next item as a count: a whole number from -32768 to 32767 (the
    // caller decides which of them it takes); nothing at the end of the
    // file or for any other text.
    std::optional<int32_t> Count();
    // The next item as a value: a number (a double) when its text is one,
    // Null when it is empty, else the text; nothing at the end of the file.
    std::optional<QVariant> Value();

    // Whether the text is a number as a value item reads one.
    static bool IsNumber(const QString& text, double* value = nullptr);

    // ---- The sections -----------------------------------------------------------
    // The header: 497 items that are not used, then the country code.
    QString ReadHeader();
    // The header of the food section (isFood) or of the recipe section:
    // "FOODS" or "RECIPES" and the count of its records.
    int32_t BeginSection(bool isFood);
    // Record index of the section.
    OrvalinFoodRecord ReadRecord(bool isFood, int32_t index);
    // "PERSONS" and the count of persons.
    int32_t BeginDiets();
    OrvalinPerson ReadPerson();

private:
    // Fails the check: raises kCheckFailed with the check's text and, when
    // given, what was found there.
    [[noreturn]] static void Fail(const QString& check, const QString& found = QString());
    // The next item, or the check fails at the end of the file.
    QString CheckedText(const QString& check);
    QVariant CheckedValue(const QString& check);
    // A count of entries of at least itemsPerEntry items each: a whole
    // number of 0 or more that the items left can hold.
    int32_t CheckedCount(int itemsPerEntry, const QString& check);
    // Reads the tag and fails the check when it is another (any case).
    void Expect(const QString& tag, const QString& check);
    // The tag of a list, then the count of its entries (as CheckedCount).
    int32_t CheckedList(const QString& tag, int itemsPerEntry, const QString& check);

    // The next item from position at, which moves past it and its separator;
    // false when no item is left.
    bool Next(qsizetype& at, QString* item) const;

    QString m_text;
    qsizetype m_at = 0;
    qsizetype m_items = 0;
    qsizetype m_read = 0;
};
