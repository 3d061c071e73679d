/*
 * Keeps the log of a post-processing run and holds the text rules by which descriptions, notes and
 * ids are taken apart. Init binds the database and opens the log, so it must run before
 * WriteLogLine or GetReferenceDataFolder. A log line goes straight to the file, or waits in
 * mHeldLog from HoldLog until the held lines are written or dropped. The text helpers are static
 * and keep no state: SplitDescription does the cutting, and the getters and the dk and other tests
 * build on it.
 */
#include "postprocessing/PostInterviewProcessingTasks.h"

#include "core/Clock.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/ProgressReporter.h"
#include "data/DBClass.h"
#include "db/GlobalDBFunctions.h"
#include "db/MyDatabase.h"
#include "db/MyTableDefs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTextStream>

#include <utility>

namespace {

// Blanks only, as the descriptions and notes are trimmed.
QString TrimBlanksOfDescription(const QString& text)
{
    // The two ends stop at each other, so a text of blanks alone gives an empty string. Tabs and
    // line breaks stay, unlike with QString::trimmed().
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && text.at(start) == QLatin1Char(' '))
        ++start;
    while (end > start && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.mid(start, end - start);
}

// Keywords of the foods whose names keep their QL words, and their brand.
const QString kQLKeywords = QStringLiteral(
    ";Biscuit;Cereal;chinese;chinese cuisine;Dairy snack;Dessert Snacks;DRINK;Fruit;indian cuisine;Infant;Infant "
    "food;International foods;lebanese cuisine;Lollies;Lolly;Meat;Meat paste;Meat spread;Meat sticks;Ready to eat "
    "meal;Recipe;Recipe Base;Savoury;Snack;Snack bar;SNACK FOOD;SUPPLEMENT;Tofu Dessert;Vegetable;Vegetables;"
    "Vegetarian loaf;Vegetarian patty;Vegetarian products;");
// Both lists begin and end with a semicolon, which lets the first and last entries be found like
// the others. An entry added without its semicolon would merge with its neighbour and neither
// would match.
const QString kBrandKeywords = QStringLiteral(
    ";Biscuit;Bread;Carbohydrate supplement;Cereal;Dairy snack;Dessert Snacks;DRINK;Fish;Infant;Infant food;Infant "
    "formula;Lollies;Lolly;Margarine;Meal replacement bar;Meal replacement drink;Meal replacement drinks;Meal "
    "replacement powder;Meal replacement product;Powdered beverage;Protein bar;Protein Powder;Protein Shake;Ready "
    "to eat meal;Recipe;Recipe Base;Snack;Snack bar;SNACK FOOD;Sport bar;Sports drink;SUPPLEMENT;Toddler "
    "formula;Tuna;Tuna fish;Vegetarian products;");

bool IsListedKeyword(const QString& list, const QString& description)
{
    // The search is for the first term with a semicolon on each side, so only a whole entry
    // counts: "Meat,raw" looks for ";Meat;" and is listed, while "Meat pie,raw" looks for ";Meat
    // pie;" and is not. An empty description looks for ";;", which neither list holds.
    const QString keyword = PostInterviewProcessingTasks::FirstTerm(description);
    return list.contains(QLatin1Char(';') + keyword + QLatin1Char(';'), Qt::CaseInsensitive);
}

bool NameHasTerm(const QString& description, const QString& term)
{
    // The added commas let a term at either end of the name match like one in the middle, and keep
    // parts of words out: "Milk,other" becomes ",Milk,other," and has the term "other",
    // "Milk,another" does not.
    const QString name = QLatin1Char(',') + PostInterviewProcessingTasks::GetDescriptionName(description) +
                         QLatin1Char(',');
    return name.contains(QLatin1Char(',') + term + QLatin1Char(','), Qt::CaseInsensitive);
}

}  // namespace

PostInterviewProcessingTasks::PostInterviewProcessingTasks() = default;

PostInterviewProcessingTasks::~PostInterviewProcessingTasks()
{
    // The stream buffers its text, so it is flushed while the file is still open. The stream is
    // also declared after the file in the class and is therefore destroyed first, before the
    // device it points to. Lines still held are not written here.
    if (mLog)
        mLog->flush();
    if (mLogFile)
        mLogFile->close();
}

QString PostInterviewProcessingTasks::FileInFolder(const QString& folder, const QString& name)
{
    // The name as given is tried first, and the folder is listed only when that fails. This
    // matters on file systems that tell letter cases apart.
    const QString exact = folder + QLatin1Char('/') + name;
    if (QFileInfo::exists(exact))
        return exact;
    for (const QString& entry : QDir(folder).entryList(QDir::Files | QDir::Hidden))
        if (GlobalX::SameText(entry, name))
            return folder + QLatin1Char('/') + entry;
    // The path is returned although nothing is there, so that the caller can test it and name it
    // in its message.
    return exact;
}

QString PostInterviewProcessingTasks::MissingColumn(MyDatabase& db, const QString& table, const QStringList& columns)
{
    // The table is tested before its definition is asked for. The columns are then tried in the
    // order given, so the caller's order decides which missing one is reported.
    if (!GlobalDBFunctions::TableExists(db, table))
        return table;
    const MyTableDef definition = db.TableDefs().Item(table);
    for (const QString& column : columns)
        if (!GlobalDBFunctions::FieldExists(definition, column))
            return table + QLatin1Char('.') + column;
    return QString();
}

int32_t PostInterviewProcessingTasks::FolderOrNew(DBClass& db, const QString& name)
{
    if (!db.FolderExists(name))
        return db.FolderAddNew2(name);
    return db.FolderIdFromName(name);
}

QString PostInterviewProcessingTasks::LogPath(const QString& databasePath)
{
    return GlobalX::GetParentFolderPath(databasePath) + QLatin1Char('/') + GlobalX::GetFileTitle(databasePath) +
           QStringLiteral(".log");
}

void PostInterviewProcessingTasks::Init(std::shared_ptr<DBClass> db, ProgressReporter& progress)
{
    DebugMod::Proc trace(27101001);
    mDB = std::move(db);
    mWorkDB = mDB;
    mProgress = &progress;
    const QString path = LogPath(mDB->databasepath());
    // The file stays in a local pointer until it is open. When opening fails, mLog is still unset
    // on a new object, and a later WriteLogLine raises instead of losing its line.
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        Err::Raise(ErrNo::PathFileAccess, QStringLiteral("PostInterviewProcessingTasks"),
                   QStringLiteral("The task log ") + path + QStringLiteral(" cannot be created: ") +
                       file->errorString());
    mLogFile = std::move(file);
    // The stream keeps a plain pointer to the file, so mLogFile must own it for as long as mLog
    // exists.
    mLog = std::make_unique<QTextStream>(mLogFile.get());
}

void PostInterviewProcessingTasks::WriteLogLine(const QString& a, const QString& b, const QString& c)
{
    // Tested before the hold, so a step cannot gather lines for a log that was never opened.
    if (!mLog)
        Err::Raise(ErrNo::ObjectNotSet, QStringLiteral("PostInterviewProcessingTasks"),
                   QStringLiteral("The task log is not open."));
    // The date is put in now, so a held line bears the day it was logged and not the day it is
    // written out. Empty parts still add their separating blanks.
    const QString line = QLocale().toString(Clock::Today(), QLocale::LongFormat) + QStringLiteral(": ") + a +
                         QLatin1Char(' ') + b + QLatin1Char(' ') + c;
    if (mHoldLog) {
        mHeldLog << line;
        return;
    }
    DBClass::WriteLogLine(*mLog, line);
    // Flushing after each line keeps the file up to date if the step later ends with an error. It
    // also has to come before the test below, since a failed write of buffered text shows only
    // once the buffer is emptied.
    mLog->flush();
    if (mLog->status() != QTextStream::Ok || mLogFile->error() != QFileDevice::NoError)
        Err::Raise(ErrNo::PathFileAccess, QStringLiteral("PostInterviewProcessingTasks"),
                   QStringLiteral("The task log cannot be written: ") + mLogFile->errorString());
}

void PostInterviewProcessingTasks::HoldLog()
{
    mHoldLog = true;
}

void PostInterviewProcessingTasks::WriteHeldLog()
{
    mHoldLog = false;
    // The lines are taken out of the member before they are written, so an error raised below
    // cannot leave them to be written a second time.
    const QStringList lines = std::exchange(mHeldLog, QStringList());
    if (lines.isEmpty() || !mLog)
        return;
    for (const QString& line : lines)
        DBClass::WriteLogLine(*mLog, line);
    mLog->flush();
    if (mLog->status() != QTextStream::Ok || mLogFile->error() != QFileDevice::NoError)
        Err::Raise(ErrNo::PathFileAccess, QStringLiteral("PostInterviewProcessingTasks"),
                   QStringLiteral("The task log cannot be written: ") + mLogFile->errorString());
}

void PostInterviewProcessingTasks::DropHeldLog()
{
    mHoldLog = false;
    mHeldLog.clear();
}

// The brand is cut off first, then the QL words, then any bracket part.
// "Bread,[x],{white}::BrandX" gives brand "BrandX" and leaves "Bread,[x],{white}"; the last ",{"
// gives ql "white" and name "Bread,[x]", which ends at ",[" as "Bread". The outputs are cleared
// before the description is read, so none of them may be the same string as the description.
void PostInterviewProcessingTasks::SplitDescription(const QString& description, QString& ql, QString& name,
                                                    QString& brand)
{
    ql.clear();
    name.clear();
    brand.clear();
    if (description.isEmpty())
        return;
    QString left = description;
    if (const qsizetype p = description.lastIndexOf(QStringLiteral("::")); p >= 0) {
        brand = description.mid(p + 2);
        left = description.left(p);
    }
    brand = TrimBlanksOfDescription(brand);
    // This trim must come before the QL cut, which drops the last character as the closing brace.
    // With a blank left in "Bread,{white} ::BrandX" the blank would go and the brace would stay.
    left = TrimBlanksOfDescription(left);
    if (const qsizetype q = left.lastIndexOf(QStringLiteral(",{")); q >= 0) {
        ql = left.mid(q + 2);
        ql.chop(1);  // the closing brace
        name = left.left(q);
    } else {
        name = left;
    }
    ql = TrimBlanksOfDescription(ql);
    name = TrimBlanksOfDescription(name);
    if (const qsizetype b = name.indexOf(QStringLiteral(",[")); b >= 0)
        name = TrimBlanksOfDescription(name.left(b));
}

QString PostInterviewProcessingTasks::GetDescriptionName(const QString& description)
{
    QString ql, name, brand;
    SplitDescription(description, ql, name, brand);
    return name;
}

QString PostInterviewProcessingTasks::GetDescriptionQL(const QString& description)
{
    QString ql, name, brand;
    SplitDescription(description, ql, name, brand);
    return ql;
}

QString PostInterviewProcessingTasks::GetDescriptionBrand(const QString& description)
{
    QString ql, name, brand;
    SplitDescription(description, ql, name, brand);
    return brand;
}

QString PostInterviewProcessingTasks::FirstTerm(const QString& text)
{
    return GlobalX::TextBeforeOrAll(text, QStringLiteral(","));
}

void PostInterviewProcessingTasks::ExtractTaggedValue(const QString& tag, const QString& text, QString& rest,
                                                      QString& value)
{
    // Both outputs are set before the search, so either early return leaves them as for a note
    // without the entry.
    value.clear();
    rest = text;
    const qsizetype p = text.indexOf(tag + QLatin1Char(':'), 0, Qt::CaseInsensitive);
    if (p < 0)
        return;
    const qsizetype s = p + tag.size() + 1;
    // An entry counts only when a semicolon closes it; a tag whose value runs to the end of the
    // note is left in the text.
    const qsizetype e = text.indexOf(QLatin1Char(';'), s);
    if (e < 0)
        return;
    value = text.mid(s, e - s);
    // With tag HOW_MUCH, ";HOW_MUCH:half;b" gives the value "half" and joins ";" and "b" with a
    // blank to "; b". The semicolon now in front separates nothing, so it is taken off and the
    // rest is "b".
    rest = TrimBlanksOfDescription(text.left(p) + QLatin1Char(' ') + text.mid(e + 1));
    if (rest.startsWith(QLatin1Char(';')))
        rest = TrimBlanksOfDescription(rest.mid(1));
}

bool PostInterviewProcessingTasks::IsQLKeywordFood(const QString& description)
{
    return IsListedKeyword(kQLKeywords, description) || HasDKTerm(description) || HasOtherTerm(description);
}

bool PostInterviewProcessingTasks::IsBrandKeywordFood(const QString& description)
{
    return IsListedKeyword(kBrandKeywords, description) || HasDKTerm(description) || HasOtherTerm(description);
}

bool PostInterviewProcessingTasks::HasOtherTerm(const QString& description)
{
    return NameHasTerm(description, QStringLiteral("other"));
}

bool PostInterviewProcessingTasks::HasDKTerm(const QString& description)
{
    return NameHasTerm(description, QStringLiteral("dk"));
}

QString PostInterviewProcessingTasks::GetReferenceDataFolder() const
{
    return GlobalX::GetParentFolderPath(mDB->databasepath()) + QStringLiteral("/referencedata");
}

bool PostInterviewProcessingTasks::IsAllDigits(const QString& text)
{
    // Only the digits 0 to 9 pass, so a sign, a decimal point or a digit of another script fails.
    // Blanks around the digits are allowed, so a caller that puts the text into a query must trim
    // it itself.
    const QString t = TrimBlanksOfDescription(text);
    if (t.isEmpty())
        return false;
    for (const QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// Recognises the form by the characters at fixed places from the start or the end, and the first
// form that fits wins. What it returns is not checked to be a number: "d1-12a" gives "12a".
QString PostInterviewProcessingTasks::ExtractNumericId(const QString& text)
{
    // A place outside the text reads as a null character, which equals none of the letters
    // compared, and letters are lowered so that "D1-1234" fits too.
    const auto at = [&text](qsizetype i) { return i >= 0 && i < text.size() ? text.at(i).toLower() : QChar(); };
    const qsizetype n = text.size();
    const auto beforeFirstBlank = [](const QString& t) { return GlobalX::TextBeforeOrAll(t, QStringLiteral(" ")); };
    // "d1-1234", "d1_1234"
    if (n >= 3 && at(0) == QLatin1Char('d') && (at(2) == QLatin1Char('-') || at(2) == QLatin1Char('_')))
        return text.mid(3);
    // "1234(d2)"
    if (n >= 4 && at(n - 1) == QLatin1Char(')') && at(n - 3) == QLatin1Char('d') && at(n - 4) == QLatin1Char('('))
        return beforeFirstBlank(QString(text).replace(QLatin1Char('('), QLatin1Char(' ')));
    // "1234d 2", "1234d2", "1234x1"
    if ((n >= 3 && at(n - 3) == QLatin1Char('d') && at(n - 2) == QLatin1Char(' ')) ||
        (n >= 2 && (at(n - 2) == QLatin1Char('d') || at(n - 2) == QLatin1Char('x')))) {
        // Each d and x becomes a blank and the text before the first blank is kept: "1234d 2"
        // turns into "1234  2" and "1234x1" into "1234 1", both giving "1234". The same cut serves
        // "1234(d2)" above, where the bracket becomes the blank.
        QString t = text;
        for (const QChar c : {QLatin1Char('d'), QLatin1Char('x')})
            t.replace(c, QLatin1Char(' '), Qt::CaseInsensitive);
        return beforeFirstBlank(t);
    }
    return QString();
}
