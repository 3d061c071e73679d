#pragma once
// What a quantity typed into a food row's Quantity cell stores: the rules
// that turn "25 g", "2 large", "1 cup" or a bare "250" into the cell's text,
// without a window, so that what the user typed is what the grid keeps.
//
// A typed unit that names one of the food's measures exactly (any case,
// singular or plural, with or without its comma: "cup chopped" is "cup,
// chopped") takes that measure before any measure it merely begins; grams, kilograms, milligrams, ounces and pounds, and millilitres
// and litres for a food with a density, are understood for every food,
// whatever household measures the database enables; a kitchen measure
// typed in words ("tablespoon", "teaspoons") names the one the list shows
// by its short name ("tbsp", "tsp"). A unit that begins the name of one
// measure takes it ("medium" is a tomato's "medium whole", never its
// "slice, medium"); a word inside a measure's parenthesis or a describing
// word after its first ones is no beginning ("2 eggs" is no "cup (4.86
// large eggs)"); a unit that begins several is never settled by the first
// of them: the user chooses. Words of the food's name ending a unit are
// left out of it ("1 large egg"). A unit that names nothing is kept as
// typed, and the row's calculation marks it. A bare number takes the document's default measure, never a
// percentage in a document whose quantities are weights. A percentage is
// refused in a document whose other quantities are not percentages, so
// that no entry turns the document into a percentage recipe behind the
// user's back.
//
// The measure picker asks the same rules which of its rows to highlight, so
// the row it highlights is the measure Enter stores.

#include <QString>
#include <QStringList>

class QuantityEntry
{
public:
    // What the grid knows of the row being typed on and of its document.
    struct Context {
        // The measures the picker offers for the row's food, in its order and
        // as it shows them ("Serve" and "%" among them when offered).
        QStringList measures;
        // The food's name as the row shows it: words of it that end a typed
        // unit ("1 large egg") are no part of the measure.
        QString foodName;
        // The food has a density: a volume weighs something.
        bool hasDensity = false;
        // The food's own default measure; empty when it names none.
        QString defaultMeasure;
        // The food's own measures ("Serve" not among them), as the picker
        // names them.
        QStringList ownMeasures;
        // The household volume measures the database enables (cup, tbsp ...).
        QStringList householdVolumes;
        // A food record, menu or meal plan rather than a recipe or a food.
        bool isDietDocument = false;
        // Every other quantity of the document is a percentage, and one at least.
        bool isPercentOnly = false;
        // No other quantity of the document is anything but a percentage, and
        // the document is one whose quantities may be percentages.
        bool isPercentAllowed = false;
    };

    enum class Action {
        Store,   // the cell takes text
        Choose,  // the unit begins several measures: the user picks one of choices
        Refuse,  // nothing is written; message says why
    };
    struct Result {
        Action action = Action::Store;
        QString text;
        QStringList choices;
        // Choose and Refuse: what the user is told; Store: a warning about the
        // text kept, empty when there is none.
        QString message;
    };

    // The measure every food is weighed in by a bare number in a recipe.
    static const QString kGrams;
    static const QString kPercent;
    static const QString kServe;

    // The units understood for every food: g, kg, mg, oz and lb, and ml and l
    // when the food has a density.
    static QStringList StandardUnits(bool hasDensity);
    // The standard unit a typed unit names ("g" for "grams" or "G", "l" for
    // "litres" when the food has a density); empty when it names none.
    static QString StandardUnit(const QString& unit, bool hasDensity);
    // Two measure names are the same measure: equal in any case, or equal
    // once every word of both is in its singular ("cups" and "cup").
    static bool SameMeasure(const QString& a, const QString& b);
    // The entry of names that the unit names exactly, as SameMeasure, as a
    // standard unit's longer name or as a kitchen measure's words; empty
    // when none does.
    static QString ExactMeasure(const QString& unit, const QStringList& names);
    // The measure a typed unit names: the entry of names it names exactly,
    // else the standard unit it names; empty when it names neither.
    static QString NamedMeasure(const QString& unit, const QStringList& names, bool hasDensity);
    // Whether a typed unit begins a measure's own name: the name begins with
    // it (the unit's "*", "?" and "#" acting as wildcards, a bracket as
    // itself), as typed or with both in their singular and without commas
    // ("cup chopped" begins "cup, chopped"); a standard unit also for its
    // longer names ("gr" begins "g", as "gram" begins with it), a kitchen
    // measure for its words ("tables" begins "tbsp"). A later word of the
    // name never counts: "pieces" begins no "cup 1/2\" pieces", "eggs" no
    // "cup (4.86 large eggs)".
    static bool BeginsMeasure(const QString& unit, const QString& name);
    // Whether the picker lists a measure for a typed filter: the filter
    // begins the measure (BeginsMeasure) or a word of it after a blank.
    static bool ListMatches(const QString& filter, const QString& name);
    // The names a typed unit begins (BeginsMeasure), in their order.
    static QStringList BegunMeasures(const QString& unit, const QStringList& names);
    // The measure a bare number takes: a percentage in a recipe of
    // percentages; the food's default measure when the picker offers it; the
    // food's serve in a food record, menu or meal plan when it has one;
    // otherwise grams.
    static QString BareNumberMeasure(const Context& context);
    // The row of the picker's shown measures that stands for a typed filter,
    // -1 for none: for an empty filter the bare number's measure (the first
    // row when no bare measure is given); else the row the filter names
    // exactly, else the only row the filter begins (BegunMeasures).
    static int HighlightRow(const QString& filter, const QStringList& shown, const QString& bareMeasure);
    // The measure an amount typed in an interview takes when the picker has
    // no row chosen, by the cell's own rules over the rows it shows: for a
    // unit, the measure it names (NamedMeasure), else the one measure it
    // begins (BegunMeasures), else none (the interviewer chooses); for an
    // amount alone, the food's default measure, else the first of its own
    // measures the picker shows, else what a bare number takes
    // (BareNumberMeasure), never a household measure or a percentage that
    // happens to come first.
    // A household volume the food cannot weigh (it has no density and no
    // weight of its own for it) is no answer while the unit begins another
    // measure shown: the interviewer chooses, the food's own cup perhaps.
    static QString InterviewMeasure(const QString& unit, const QStringList& shown, const Context& context);
    // What the cell stores for the typed text, chosen being the measure the
    // user highlighted in the picker (empty when none).
    static Result Commit(const QString& typed, const QString& chosen, const Context& context);
    // An amount and a measure as the cell holds them: grams and percentages
    // without a blank ("25g", "5%"), every other measure after one ("2 large").
    static QString Join(const QString& amount, const QString& measure);

private:
    // The food's default measure without its "@" (a household volume the
    // food weighs itself); empty when it names none.
    static QString DefaultMeasure(const Context& context);
    static Result Stored(const QString& amount, const QString& measure, const Context& context);
    // The measures a typed unit may begin: those offered, and the standard
    // units the list does not offer.
    static QStringList Candidates(const Context& context);
    // The unit names a measure, a standard unit or a volume, or begins one.
    static bool NamesAnything(const QString& unit, const Context& context);
};
