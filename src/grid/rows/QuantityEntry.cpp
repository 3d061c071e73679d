#include "grid/rows/QuantityEntry.h"

#include "core/GlobalX.h"
#include "db/AccessFunctions.h"
#include "nutrition/CalcFunctions.h"
#include "nutrition/UnitSpellings.h"

#include <QRegularExpression>

#include <initializer_list>

const QString QuantityEntry::kGrams = QStringLiteral("g");
const QString QuantityEntry::kPercent = QStringLiteral("%");
const QString QuantityEntry::kServe = QStringLiteral("Serve");

namespace {

const QString kChooseMessage =
    QStringLiteral("\"@\" begins more than one measure of this food: choose one in the list with the arrow keys.");
const QString kUnknownMessage = QStringLiteral("\"@\" is no measure of this food: the quantity is kept as typed.");
const QString kNoDensityMessage =
    QStringLiteral("\"@\" is a volume and this food has no density: the quantity is kept as typed.");
const QString kPercentRefused =
    QStringLiteral("A percentage can stand only in a recipe whose other quantities are percentages too. "
                   "Type this quantity in grams or in a measure.");

using UnitSpellings::KitchenNames;
using UnitSpellings::UnitNames;
using UnitSpellings::UnitOf;

// The entry of names that lists the kitchen measure the unit names in
// words; empty when the unit is no such word or none lists it.
QString ListedKitchenMeasure(const QString& unit, const QStringList& names)
{
    const QString lower = unit.trimmed().toLower();
    for (const KitchenNames& measure : UnitSpellings::KitchenMeasures())
        for (const char* word : measure.words)
            if (lower == QLatin1String(word))
                for (const char* listed : measure.listed)
                    for (const QString& name : names)
                        if (name.trimmed().compare(QLatin1String(listed), Qt::CaseInsensitive) == 0)
                            return name;
    return QString();
}

// A kitchen measure's short name that a beginning of its words lists
// ("tables" lists "tbsp"), as a standard unit's longer names list it.
bool KitchenWordsBegin(const QString& typed, const QString& name)
{
    const QString listedName = name.trimmed();
    for (const KitchenNames& measure : UnitSpellings::KitchenMeasures())
        for (const char* listed : measure.listed)
            if (listedName.compare(QLatin1String(listed), Qt::CaseInsensitive) == 0)
                for (const char* word : measure.words)
                    if (QString::fromLatin1(word).startsWith(typed, Qt::CaseInsensitive))
                        return true;
    return false;
}

bool IsVolumeUnit(const QString& unit)
{
    const UnitNames* names = UnitOf(unit);
    return names && names->isVolume;
}

// One word in its singular, as far as a measure's words need: "cups",
// "slices", "tomatoes", "pieces", "berries", "lbs"; "glass" stays.
QString SingularWord(const QString& word)
{
    const QString lower = word.toLower();
    if (lower.size() > 4 && lower.endsWith(QLatin1String("ies")))
        return word.left(word.size() - 3) + QLatin1Char('y');
    for (const char* ending : {"oes", "ches", "shes", "sses", "xes", "zes"})
        if (lower.size() > 4 && lower.endsWith(QLatin1String(ending)))
            return word.left(word.size() - 2);
    if (lower.size() > 2 && lower.endsWith(QLatin1Char('s')) && !lower.endsWith(QLatin1String("ss")) &&
        !lower.endsWith(QLatin1String("us")))
        return word.left(word.size() - 1);
    return word;
}

// Every word of a measure's name in its singular; what follows a word's
// letters (a comma, a bracket) stays where it is.
QString SingularPhrase(const QString& text)
{
    QString result;
    qsizetype i = 0;
    while (i < text.size()) {
        if (!text.at(i).isLetter()) {
            result += text.at(i++);
            continue;
        }
        qsizetype end = i;
        while (end < text.size() && text.at(end).isLetter())
            ++end;
        result += SingularWord(text.mid(i, end - i));
        i = end;
    }
    return result;
}

QString Message(const QString& pattern, const QString& unit) { return GlobalX::FormatAt(pattern, unit); }

// A measure's name as a typed unit is compared with it: every word in its
// singular, commas left out and blanks single, so that "cups chopped" reads
// as "cup, chopped".
QString ComparedName(const QString& text)
{
    QString compared = SingularPhrase(text.trimmed());
    compared.remove(QLatin1Char(','));
    return compared.simplified();
}

// Whether a name matches the pattern followed by anything, the pattern's
// "*", "?" and "#" as wildcards and a bracket as itself.
bool MatchesFrom(const QString& pattern, const QString& prefix, const QString& name)
{
    QString escaped = pattern;
    escaped.replace(QLatin1Char('['), QLatin1Char('_')).replace(QLatin1Char(']'), QLatin1Char('_'));
    return AccessFunctions::LikeMatches(prefix + escaped + QLatin1Char('*'), name);
}

// A measure's name begins with the typed unit, as typed or compared
// (ComparedName): its own first words, never a word after them.
bool BeginsName(const QString& typed, const QString& name)
{
    return MatchesFrom(typed, QString(), name) || MatchesFrom(ComparedName(typed), QString(), ComparedName(name));
}

// The picker's filter also lists a measure a later word of which the filter
// begins ("ground" lists "cup, ground").
bool BeginsALaterWord(const QString& typed, const QString& name)
{
    return MatchesFrom(typed, QStringLiteral("* "), name) ||
           MatchesFrom(SingularPhrase(typed), QStringLiteral("* "), name);
}

// The unit without the words of the food's name that end it ("large egg"
// of an egg is "large", "eggs" is nothing); the unit itself when no such
// word ends it.
QString WithoutFoodWords(const QString& unit, const QString& foodName)
{
    static const QRegularExpression kNonLetters(QStringLiteral("[^\\p{L}]+"));
    QStringList foodWords;
    for (const QString& word : foodName.split(kNonLetters, Qt::SkipEmptyParts))
        foodWords.append(SingularWord(word).toLower());
    QStringList words = unit.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    while (!words.isEmpty() && foodWords.contains(SingularWord(words.last()).toLower()))
        words.removeLast();
    return words.join(QLatin1Char(' '));
}

}  // namespace

QStringList QuantityEntry::StandardUnits(bool hasDensity)
{
    QStringList units;
    for (const UnitNames& unit : UnitSpellings::StandardUnits())
        if (hasDensity || !unit.isVolume)
            units.append(QString::fromLatin1(unit.unit));
    return units;
}

QString QuantityEntry::StandardUnit(const QString& unit, bool hasDensity)
{
    const UnitNames* names = UnitOf(unit);
    if (!names || (names->isVolume && !hasDensity))
        return QString();
    return QString::fromLatin1(names->unit);
}

bool QuantityEntry::SameMeasure(const QString& a, const QString& b)
{
    const QString left = a.trimmed();
    const QString right = b.trimmed();
    if (left.isEmpty() || right.isEmpty())
        return false;
    return left.compare(right, Qt::CaseInsensitive) == 0 ||
           ComparedName(left).compare(ComparedName(right), Qt::CaseInsensitive) == 0;
}

QString QuantityEntry::ExactMeasure(const QString& unit, const QStringList& names)
{
    for (const QString& name : names)
        if (SameMeasure(unit, name))
            return name;
    const QString standard = StandardUnit(unit, true);
    if (!standard.isEmpty())
        for (const QString& name : names)
            if (name.trimmed().compare(standard, Qt::CaseInsensitive) == 0)
                return name;
    return ListedKitchenMeasure(unit, names);
}

bool QuantityEntry::BeginsMeasure(const QString& unit, const QString& name)
{
    const QString typed = unit.trimmed();
    if (typed.isEmpty())
        return true;
    if (BeginsName(typed, name))
        return true;
    if (const UnitNames* standard = UnitOf(name);
        standard && name.trimmed().compare(QLatin1String(standard->unit), Qt::CaseInsensitive) == 0)
        for (const char* longer : standard->names)
            if (QString::fromLatin1(longer).startsWith(typed, Qt::CaseInsensitive))
                return true;
    return typed.size() > 1 && KitchenWordsBegin(typed, name);
}

bool QuantityEntry::ListMatches(const QString& filter, const QString& name)
{
    return BeginsMeasure(filter, name) || BeginsALaterWord(filter.trimmed(), name);
}

QStringList QuantityEntry::BegunMeasures(const QString& unit, const QStringList& names)
{
    QStringList begun;
    for (const QString& name : names)
        if (BeginsMeasure(unit, name))
            begun.append(name);
    return begun;
}

QString QuantityEntry::NamedMeasure(const QString& unit, const QStringList& names, bool hasDensity)
{
    const QString exact = ExactMeasure(unit, names);
    return exact.isEmpty() ? StandardUnit(unit, hasDensity) : exact;
}

QString QuantityEntry::DefaultMeasure(const Context& context)
{
    QString own = context.defaultMeasure.trimmed();
    if (own.startsWith(QLatin1Char('@')))
        own = own.mid(1).trimmed();
    return own;
}

QString QuantityEntry::BareNumberMeasure(const Context& context)
{
    if (context.isPercentOnly)
        return kPercent;
    const QString own = DefaultMeasure(context);
    if (!own.isEmpty()) {
        const QString offered = NamedMeasure(own, context.measures, context.hasDensity);
        if (!offered.isEmpty())
            return offered;
    }
    if (context.isDietDocument) {
        const QString serve = ExactMeasure(kServe, context.measures);
        if (!serve.isEmpty())
            return serve;
    }
    return kGrams;
}

QString QuantityEntry::InterviewMeasure(const QString& unit, const QStringList& shown, const Context& context)
{
    // The rows shown stand for the measures the cell's rules choose among.
    Context listed = context;
    listed.measures = shown;
    listed.isPercentOnly = false;
    if (!unit.trimmed().isEmpty()) {
        QString named = NamedMeasure(unit, shown, context.hasDensity);
        if (named.isEmpty() && !UnitOf(unit)) {
            const QStringList begun = BegunMeasures(unit, shown);
            if (begun.size() == 1)
                named = begun.first();
        }
        const bool unweighable = !context.hasDensity && !ExactMeasure(named, context.householdVolumes).isEmpty() &&
                                 ExactMeasure(named, context.ownMeasures).isEmpty();
        if (unweighable)
            for (const QString& name : shown)
                if (name != named && BeginsMeasure(unit, name))
                    return QString();
        return named;
    }
    // The food's default measure first, as a bare number takes it in the
    // grid; else the first of the food's own measures, which the list shows
    // before the household ones; else what the grid gives a bare number.
    const QString own = DefaultMeasure(context);
    if (!own.isEmpty() && !ExactMeasure(own, shown).isEmpty())
        return BareNumberMeasure(listed);
    for (const QString& name : shown)
        if (SameMeasure(name, kServe) || !ExactMeasure(name, context.ownMeasures).isEmpty())
            return name;
    return BareNumberMeasure(listed);
}

int QuantityEntry::HighlightRow(const QString& filter, const QStringList& shown, const QString& bareMeasure)
{
    const QString typed = filter.trimmed();
    if (typed.isEmpty()) {
        if (bareMeasure.isEmpty())
            return shown.isEmpty() ? -1 : 0;
        for (int i = 0; i < shown.size(); ++i)
            if (SameMeasure(shown.at(i), bareMeasure))
                return i;
        return -1;
    }
    const QString exact = ExactMeasure(typed, shown);
    if (!exact.isEmpty())
        return static_cast<int>(shown.indexOf(exact));
    // A unit typed whole ("l" for a food without a density) is no beginning of another ("lb").
    if (UnitOf(typed))
        return -1;
    const QStringList begun = BegunMeasures(typed, shown);
    return begun.size() == 1 ? static_cast<int>(shown.indexOf(begun.first())) : -1;
}

QString QuantityEntry::Join(const QString& amount, const QString& measure)
{
    if (measure.compare(kGrams, Qt::CaseInsensitive) == 0 || measure == kPercent)
        return (amount + measure).trimmed();
    if (amount.isEmpty())
        return measure.trimmed();
    return (amount + QLatin1Char(' ') + measure).trimmed();
}

QuantityEntry::Result QuantityEntry::Stored(const QString& amount, const QString& measure, const Context& context)
{
    Result result;
    if (measure == kPercent && !context.isPercentAllowed) {
        result.action = Action::Refuse;
        result.message = kPercentRefused;
        return result;
    }
    result.text = Join(amount, measure);
    return result;
}

QStringList QuantityEntry::Candidates(const Context& context)
{
    QStringList candidates = context.measures;
    for (const QString& standard : StandardUnits(context.hasDensity))
        if (ExactMeasure(standard, candidates).isEmpty())
            candidates.append(standard);
    return candidates;
}

bool QuantityEntry::NamesAnything(const QString& unit, const Context& context)
{
    return !NamedMeasure(unit, context.measures, context.hasDensity).isEmpty() || unit == kPercent ||
           IsVolumeUnit(unit) || !BegunMeasures(unit, Candidates(context)).isEmpty();
}

QuantityEntry::Result QuantityEntry::Commit(const QString& typed, const QString& chosen, const Context& context)
{
    const QString text = typed.trimmed();
    Result result;
    if (text.startsWith(QLatin1Char('=')) || text.startsWith(QLatin1Char('+'))) {
        result.text = text;
        return result;
    }
    QString amount;
    QString unit;
    CalcFunctions::SplitQuantity(text, amount, unit);
    // A quantity not known or not asked is kept as said; an empty box empties the cell.
    const bool unknown = amount.isEmpty() && (unit.compare(QLatin1String("DK"), Qt::CaseInsensitive) == 0 ||
                                              unit.compare(QLatin1String("NA"), Qt::CaseInsensitive) == 0);
    if (unknown || (amount.isEmpty() && unit.isEmpty())) {
        result.text = Join(amount, unit);
        return result;
    }
    if (!chosen.trimmed().isEmpty())
        return Stored(amount, chosen.trimmed(), context);
    if (unit.isEmpty())
        return Stored(amount, BareNumberMeasure(context), context);

    // "1 large egg" of an egg: the words of the food's name that end a unit
    // naming nothing are no part of its measure.
    if (!NamesAnything(unit, context)) {
        const QString shorter = WithoutFoodWords(unit, context.foodName);
        if (!shorter.isEmpty() && NamesAnything(shorter, context))
            unit = shorter;
    }
    QString measure = NamedMeasure(unit, context.measures, context.hasDensity);
    if (measure.isEmpty() && unit == kPercent)
        measure = kPercent;
    if (!measure.isEmpty())
        return Stored(amount, measure, context);
    // A volume typed for a food without a density ("1 l") names that volume,
    // never a measure its letters begin ("lb").
    if (IsVolumeUnit(unit)) {
        result.text = Join(amount, unit);
        result.message = Message(kNoDensityMessage, unit);
        return result;
    }

    const QStringList begun = BegunMeasures(unit, Candidates(context));
    if (begun.size() == 1)
        return Stored(amount, begun.first(), context);
    if (begun.size() > 1) {
        result.action = Action::Choose;
        result.choices = begun;
        result.message = Message(kChooseMessage, unit);
        return result;
    }
    result.text = Join(amount, unit);
    result.message = Message(kUnknownMessage, unit);
    return result;
}
