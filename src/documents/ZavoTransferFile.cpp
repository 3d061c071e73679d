#include "documents/ZavoTransferFile.h"

#include "core/CNumber.h"
#include "core/GlobalX.h"
#include "docmodel/FoodRowText.h"

#include <cmath>

namespace {

using FoodRowText::CellText;
using GlobalX::kCrLf;
using GlobalX::SameText;

// Its length also gives the position of the separator character in SplitLines.
const QString kFileHeader = QStringLiteral("ZAVO");
const QString kEndOfBlock = QStringLiteral("[END]");

// Lines every version has: 0 header, 1 version, 2 name, 3 date, 4 person.
constexpr int32_t kNameLine = 2;
constexpr int32_t kDateLine = 3;
constexpr int32_t kPersonLine = 4;
// A date line with another number of fields brings a warning, not a refusal.
constexpr int32_t kDateFields = 2;
constexpr int32_t kPersonFields = 4;
constexpr int32_t kFirstRecordLine10 = 6;
// Version 1.1: the description lines, then the blocks closed by "[END]".
constexpr int32_t kFirstDescriptionLine = 5;
constexpr int32_t kFirstBlockLine = 10;
constexpr int32_t kBlocks = 3;
// After the third "[END]": ten lifestyle lines, one unread, then records.
constexpr int32_t kRecordsAfterEnd = 12;
// Fields a record of each kind needs: code, an unread field, then the
// food code and description (and for foods measure, amount, count, unit,
// grams per measure).
constexpr int32_t kHeadingFields = 4;
// The highest field FoodRow reads is number 8, the grams per measure, hence nine.
constexpr int32_t kFoodFields = 9;

// Used for the test alone; the parsed value is dropped.
bool ParsesAsNumber(const QString& text)
{
    double ignored = 0;
    return CNumber::Parse(text, ignored);
}

}  // namespace

// ---- Field helpers ---------------------------------------------------------------------------

QString ZavoTransferFile::CleanZAVOField(const QString& field)
{
    return SameText(field, QStringLiteral("NULL")) ? QString() : field.trimmed();
}

// Level 3 gives six blanks; zero or a negative level gives none, as QString must not get a
// negative length here.
QString ZavoTransferFile::ZAVOIndent(int16_t level) { return QString(level > 0 ? 2 * level : 0, QLatin1Char(' ')); }

QString ZavoTransferFile::ZAVOGramsText(const QString& amount, const QString& grams)
{
    double a = 0;
    double g = 0;
    if (!CNumber::Parse(amount, a) || !CNumber::Parse(grams, g))
        return QString();
    // Multiplied in single precision and then written with a point and two decimals: "1.5" and
    // "30" give "45.00g".
    const float product = static_cast<float>(a) * static_cast<float>(g);
    return QString::number(static_cast<double>(product), 'f', 2) + QLatin1Char('g');
}

// "<1" with "w" gives "0w", "3" with "d" gives "3d", and a "NULL" count leaves the unit alone.
QString ZavoTransferFile::ZAVOFrequencyText(const QString& count, const QString& unit)
{
    // Less than once a week counts as never.
    if (count.startsWith(QLatin1Char('<')) && SameText(unit, QStringLiteral("w")))
        return QLatin1Char('0') + unit;
    return CleanZAVOField(count) + CleanZAVOField(unit);
}

// Splitting an empty string would give one empty field; returning none lets ReadRecords recognise
// an empty line by its empty list.
QStringList ZavoTransferFile::Fields(const QString& line)
{
    return line.isEmpty() ? QStringList() : line.split(QLatin1Char('\t'));
}

// ---- Reading ---------------------------------------------------------------------------------

bool ZavoTransferFile::Read(const QByteArray& bytes)
{
    QString text;
    GlobalX::BytesToString(bytes, text);
    QStringList lines;
    if (!SplitLines(text, lines))
        return false;
    const QString& version = lines.value(1);
    if (version == QStringLiteral("1.0"))
        return ReadVersion10(lines);
    if (version == QStringLiteral("1.1"))
        return ReadVersion11(lines);
    return Refuse(QStringLiteral("Error: Invalid Version: ") + version);
}

bool ZavoTransferFile::SplitLines(const QString& text, QStringList& lines)
{
    Clear();
    lines.clear();
    // A text no longer than the header has no separator; the null character matches neither line
    // break, so it is refused below.
    const QChar separator = text.size() > kFileHeader.size() ? text.at(kFileHeader.size()) : QChar();
    if (!SameText(text.left(kFileHeader.size()), kFileHeader)
        || (separator != QLatin1Char('\r') && separator != QLatin1Char('\n'))) {
        // Finds the end of the first line, so the message quotes that line and not the whole file.
        qsizetype end = 0;
        while (end < text.size() && text.at(end) != QLatin1Char('\r') && text.at(end) != QLatin1Char('\n'))
            ++end;
        return Refuse(QStringLiteral("Error: Invalid ZAVO header: ") + text.left(end));
    }
    // One separator for the whole file: a line feed after a carriage return
    // stays at the start of the next line.
    lines = text.split(separator);
    return true;
}

bool ZavoTransferFile::ReadVersion10(const QStringList& lines)
{
    // Cleared here as well as in SplitLines, because this method is public and may be called again
    // with other lines.
    Clear();
    return ReadOpeningLines(lines) && ReadRecords(lines, kFirstRecordLine10);
}

bool ZavoTransferFile::ReadVersion11(const QStringList& lines)
{
    Clear();
    int32_t firstRecordLine = 0;
    // The order matters: ReadDescription works out where the records start, and ReadRecords needs
    // that number.
    return ReadOpeningLines(lines) && ReadDescription(lines, firstRecordLine) && ReadRecords(lines, firstRecordLine);
}

void ZavoTransferFile::Clear()
{
    mError.clear();
    mWarnings.clear();
    mName.clear();
    mPerson.reset();
    mDescription.reset();
    mRows.clear();
}

// Returns false in every case, so a caller can refuse and leave in one statement. Rows and
// warnings gathered before the fault are dropped with the person and description.
bool ZavoTransferFile::Refuse(const QString& message)
{
    mError = message;
    mWarnings.clear();
    mPerson.reset();
    mDescription.reset();
    mRows.clear();
    return false;
}

bool ZavoTransferFile::EndsBefore(const QStringList& lines, int32_t index)
{
    if (index < lines.size())
        return false;
    Refuse(QStringLiteral("Error: Invalid ZAVO file: the file ends before line ") + QString::number(index + 1));
    return true;
}

bool ZavoTransferFile::ReadOpeningLines(const QStringList& lines)
{
    // Tested one after the other so that the message names the first missing line.
    if (EndsBefore(lines, kNameLine) || EndsBefore(lines, kDateLine))
        return false;
    // The person's line must be followed by another: a file that ends in it
    // has been cut off.
    if (lines.size() <= kPersonLine + 1)
        return Refuse(QStringLiteral("Error: Invalid personal details: ") + lines.value(kPersonLine));
    mName = lines.at(kNameLine);
    // Just the number of fields is looked at; the date itself is neither parsed nor kept.
    if (Fields(lines.at(kDateLine)).size() != kDateFields)
        mWarnings.append(QStringLiteral("Error: Invalid date format: ") + lines.at(kDateLine));
    return ReadPerson(lines.at(kPersonLine));
}

bool ZavoTransferFile::ReadPerson(const QString& line)
{
    const QStringList fields = Fields(line);
    // A wrong number of fields leaves the person missing and the file accepted, while four fields
    // with a bad value refuse the file.
    if (fields.size() != kPersonFields) {
        mWarnings.append(QStringLiteral("Error: Invalid personal details: ") + line);
        return true;
    }
    Person person;
    person.gender = fields.at(0);
    if (!SameText(person.gender, QStringLiteral("F")) && !SameText(person.gender, QStringLiteral("M")))
        return Refuse(QStringLiteral("Invalid type for gender: ") + line);
    double value = 0;
    if (!CNumber::Parse(fields.at(1), value))
        return Refuse(QStringLiteral("Invalid type in age: ") + line);
    person.age = static_cast<float>(value);
    if (!CNumber::Parse(fields.at(2), value))
        return Refuse(QStringLiteral("Invalid type for weight: ") + line);
    person.weight = static_cast<float>(value);
    if (!CNumber::Parse(fields.at(3), value))
        return Refuse(QStringLiteral("Invalid type for height: ") + line);
    person.height = static_cast<float>(value);
    // Stored after all four fields have passed, so a half-read person is never kept.
    mPerson = person;
    return true;
}

bool ZavoTransferFile::ReadDescription(const QStringList& lines, int32_t& firstRecordLine)
{
    static const char* const kLabels[] = {"Location:", "Vegetarian:", "Country:", "Language:", "Supplements:"};
    QStringList parts;
    for (int32_t i = 0; i < 5; ++i) {
        if (EndsBefore(lines, kFirstDescriptionLine + i))
            return false;
        parts.append(QString::fromLatin1(kLabels[i]) + lines.at(kFirstDescriptionLine + i));
    }
    int32_t end = kFirstBlockLine - 1;
    for (int32_t block = 0; block < kBlocks; ++block) {
        do {
            ++end;
            if (end >= lines.size())
                return Refuse(QStringLiteral("Error: Invalid ZAVO file: the file ends before block ") +
                              QString::number(block + 1) + QStringLiteral(" is closed by ") + kEndOfBlock);
        } while (!SameText(lines.at(end), kEndOfBlock));
    }
    if (EndsBefore(lines, end + kRecordsAfterEnd - 1))
        return false;
    // Offsets count from the third "[END]"; the check above makes 1 to 11 valid.
    const auto line = [&](int32_t offset) -> const QString& { return lines.at(end + offset); };
    // The first three activities have days, hours and minutes, sitting has hours and minutes
    // alone. The chain stops at the first refusal, so its message is the one kept.
    if (!ReadActivity(line(1), QStringLiteral("VigorousActivity: "), 3, parts)
        || !ReadActivity(line(2), QStringLiteral("ModerateActivity: "), 3, parts)
        || !ReadActivity(line(3), QStringLiteral("Walking: "), 3, parts)
        || !ReadActivity(line(4), QStringLiteral("Sitting: "), 2, parts))
        return false;
    static const char* const kLifestyle[] = {"Activity: ", "TotalMets:", "Smoking:",
                                             "Marrital Status:", "Children:", "Shopping:"};
    // Offsets 5 to 10, directly after the four activity lines.
    for (int32_t i = 0; i < 6; ++i)
        parts.append(QString::fromLatin1(kLifestyle[i]) + line(5 + i));
    // Set once every part has been accepted; until then the text lives in the local list.
    mDescription = parts.join(kCrLf);
    firstRecordLine = end + kRecordsAfterEnd;
    return true;
}

bool ZavoTransferFile::ReadActivity(const QString& line, const QString& label, int32_t fieldCount, QStringList& parts)
{
    // An activity left empty adds no part to the description and is no error.
    if (line.isEmpty())
        return true;
    const QStringList f = Fields(line);
    // Extra fields are ignored. "3", "1" and "30" under the walking label become "Walking: 3 days
    // 1 hours 30 minutes".
    if (f.size() < fieldCount)
        return Refuse(QStringLiteral("Error: Invalid activity: ") + line);
    if (fieldCount == 3)
        parts.append(label + f.at(0) + QStringLiteral(" days ") + f.at(1) + QStringLiteral(" hours ") + f.at(2) +
                     QStringLiteral(" minutes"));
    else
        parts.append(label + f.at(0) + QStringLiteral(" hours ") + f.at(1) + QStringLiteral(" minutes"));
    return true;
}

bool ZavoTransferFile::ReadRecords(const QStringList& lines, int32_t first)
{
    // Finds the last line that is not empty, so empty lines at the end do not hide a record that
    // was cut off.
    int32_t last = static_cast<int32_t>(lines.size()) - 1;
    while (last >= first && Fields(lines.at(last)).isEmpty())
        --last;
    for (int32_t n = first; n < lines.size(); ++n) {
        const QStringList fields = Fields(lines.at(n));
        // An empty line is handled like "ATEND". Neither ends the loop, so records after them are
        // still read.
        const QString code = fields.isEmpty() ? QStringLiteral("ATEND") : fields.at(0).toUpper();
        const bool isFood = code == QStringLiteral("FT") || code == QStringLiteral("AF");
        const bool isRow = isFood || code == QStringLiteral("ME") || code == QStringLiteral("SC")
                           || code == QStringLiteral("AS");
        if (!isRow) {
            // These lines are passed over without a warning, even as the last line of the file.
            if (code == QStringLiteral("ATEND") || ParsesAsNumber(code))
                continue;
            // A file cut short ends in a piece of a record: nothing of it is taken.
            if (n == last)
                return Refuse(QStringLiteral("Error: Invalid ZAVO file: it ends inside a record on line ") +
                              QString::number(n + 1) + QStringLiteral(": ") + lines.at(n));
            // Elsewhere than on the last line an unknown code costs only this line; the import
            // goes on.
            mWarnings.append(QStringLiteral("Invalid row header: ") + fields.at(0));
            continue;
        }
        // Guards the fixed field numbers used below, up to 3 for headings and meals and 8 for
        // foods. Longer records are accepted.
        if (fields.size() < (isFood ? kFoodFields : kHeadingFields))
            return Refuse(QStringLiteral("Error: Invalid record on line ") + QString::number(n + 1) +
                          QStringLiteral(": ") + lines.at(n));
        // Tested before a row is added, so row 32766 is still taken and one more refuses the whole
        // file.
        if (static_cast<int32_t>(mRows.size()) >= kMaxRows)
            return Refuse(QStringLiteral("Error: Invalid ZAVO file: it has more than ") + QString::number(kMaxRows) +
                          QStringLiteral(" rows"));
        if (code == QStringLiteral("ME")) {
            Row row;
            row.kind = RowKind::Meal;
            row.mealName = CellText(fields.at(3));
            mRows.push_back(row);
        } else if (code == QStringLiteral("SC") || code == QStringLiteral("AS")) {
            Row row;
            row.kind = RowKind::Heading;
            // Levels interleave with those of the foods: "SC" 1, "FT" 2, "AS" 3, "AF" 4, so foods
            // sit one level below their kind of heading.
            row.level = code == QStringLiteral("SC") ? 1 : 3;
            row.note = CellText(ZAVOIndent(row.level) + CleanZAVOField(fields.at(3)).toUpper());
            mRows.push_back(row);
        } else {
            // The field count was checked above, which FoodRow relies on.
            mRows.push_back(FoodRow(fields, code == QStringLiteral("FT") ? 2 : 4));
        }
    }
    return true;
}

// Needs at least nine fields, as it reads f.at(8) without a check.
ZavoTransferFile::Row ZavoTransferFile::FoodRow(const QStringList& f, int16_t level) const
{
    const QString code = CleanZAVOField(f.at(2));
    const QString description = CleanZAVOField(f.at(3));
    Row row;
    row.kind = RowKind::Food;
    row.level = level;
    row.foodId = CellText(code);
    row.foodName = CellText(description + QStringLiteral(" [") + code + QStringLiteral("]  "));
    // Amount times grams per measure: "2" and "150" give "300.00g". The cell stays empty when
    // either is not a number.
    row.quantity = CellText(ZAVOGramsText(f.at(5), f.at(8)));
    row.frequency = CellText(ZAVOFrequencyText(f.at(6), f.at(7)));
    // For level 2, "Apple", amount 2, measure "piece", count 3 and unit "d", the text is four
    // blanks and "Apple [2 piece 3d]". The count is shown as written here, so "<1" stays "<1"
    // although the frequency cell has "0".
    row.note = CellText(ZAVOIndent(level) + description + QStringLiteral(" [") + CleanZAVOField(f.at(5)) +
                    QLatin1Char(' ') + CleanZAVOField(f.at(4)) + QLatin1Char(' ') + CleanZAVOField(f.at(6)) +
                    CleanZAVOField(f.at(7)) + QLatin1Char(']'));
    return row;
}
