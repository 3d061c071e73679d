#pragma once
// A diet record of the ZAVO questionnaire system, read from its transfer
// file (KVV, KVX): tab-separated Windows-1252 text of versions 1.0 and 1.1.
// The whole file is read and checked before anything is taken from it, so a
// damaged file is refused with one message and changes no document; what an
// accepted file holds (the record's name, the person details, the lifestyle
// description of version 1.1 and the grid rows with their cells) is kept
// here for the document window to write.
//
// The file's layout: "ZAVO" and one separator character (carriage return or
// line feed) that splits the whole text; line 1 the version, line 2 the
// record's name, line 3 the date (two fields), line 4 the person (gender,
// age, weight, height). Version 1.0 has its record lines from line 6;
// version 1.1 follows line 4 with five description lines, three blocks each
// closed by "[END]", ten lifestyle lines and an unread line, then the
// record lines. Numbers are read in the C locale, whatever the user's.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

class ZavoTransferFile
{
public:
    // The rows a file may put into a grid: row numbers are 16-bit and the
    // header row takes one.
    static constexpr int32_t kMaxRows = 32766;

    enum class RowKind { Meal, Heading, Food };

    // One grid row; every cell is already safe for the grid (no tabs or
    // line breaks).
    struct Row {
        RowKind kind = RowKind::Food;
        int16_t level = 0;  // outline level: 1 and 3 headings, 2 and 4 foods
        QString mealName;
        QString foodId;
        QString foodName;
        QString quantity;
        QString frequency;
        QString note;
    };

    struct Person {
        QString gender;  // "F" or "M" as written
        float age = 0;
        float weight = 0;
        float height = 0;
    };

    // Reads the file's bytes as Windows-1252 text and checks all of it.
    // False, with Error() set, for a file that is refused.
    bool Read(const QByteArray& bytes);
    // The header test and the split into lines; false with Error() set.
    bool SplitLines(const QString& text, QStringList& lines);
    // The version's lines after a successful split; false with Error() set.
    bool ReadVersion10(const QStringList& lines);
    bool ReadVersion11(const QStringList& lines);

    // The message of the refusal, as the user is shown it.
    const QString& Error() const { return mError; }
    // Doubtful lines of an accepted file that the import passes over, in
    // file order.
    const QStringList& Warnings() const { return mWarnings; }

    const QString& Name() const { return mName; }
    // Missing when line 4 does not have exactly four fields.
    const std::optional<Person>& PersonDetails() const { return mPerson; }
    // Version 1.1 only; the parts joined by carriage return and line feed.
    const std::optional<QString>& Description() const { return mDescription; }
    const std::vector<Row>& Rows() const { return mRows; }

    // "" for "NULL" in any letter case, otherwise the field trimmed.
    static QString CleanZAVOField(const QString& field);
    // 2 × level blanks.
    static QString ZAVOIndent(int16_t level);
    // The product of two numbers as "0.00" with "g"; "" unless both are numbers.
    static QString ZAVOGramsText(const QString& amount, const QString& grams);
    // "0" and the unit for a count below one a week, else count and unit cleaned.
    static QString ZAVOFrequencyText(const QString& count, const QString& unit);
    // A line's tab-separated fields; an empty line has none.
    static QStringList Fields(const QString& line);

private:
    void Clear();
    bool Refuse(const QString& message);
    bool EndsBefore(const QStringList& lines, int32_t index);
    bool ReadOpeningLines(const QStringList& lines);
    bool ReadPerson(const QString& line);
    bool ReadDescription(const QStringList& lines, int32_t& firstRecordLine);
    bool ReadActivity(const QString& line, const QString& label, int32_t fieldCount, QStringList& parts);
    bool ReadRecords(const QStringList& lines, int32_t first);
    Row FoodRow(const QStringList& fields, int16_t level) const;

    QString mError;
    QStringList mWarnings;
    QString mName;
    std::optional<Person> mPerson;
    std::optional<QString> mDescription;
    std::vector<Row> mRows;
};
