// The matching of one description against the reference data sources: the
// word forms and synonyms of each term, the count of matched terms per
// food, the score, and the choice of the best matches.

#include "fooddescriptions/MapFDDFoodsBuilder.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "data/Server.h"
#include "data/kvsdrv.h"
#include "db/AccessFunctions.h"

#include <algorithm>

namespace {

bool BeginsWith(const QString& text, const char* start)
{
    // The case is ignored, so "Unsalted" and "unsalted" give the same further forms.
    return text.startsWith(QLatin1String(start), Qt::CaseInsensitive);
}

// The past form of a verb: "bake" gives "baked", "fry" is handled apart.
QString PastForm(const QString& term)
{
    return term.endsWith(QLatin1Char('e'), Qt::CaseInsensitive) ? term + QLatin1Char('d') : term + QStringLiteral("ed");
}

}  // namespace

// The fewest terms a food must share with a description of n terms to count as more than weak. The
// table serves 1 to 9 terms, so 5 terms need 3; any other n gives 6.
int32_t MapFDDFoodsBuilder::MinimumMatchedTerms(int32_t n)
{
    static constexpr int32_t kMinimum[] = {1, 2, 2, 2, 3, 3, 4, 5, 5};
    return n >= 1 && n <= 9 ? kMinimum[n - 1] : 6;
}

// Lower is better. With 5 terms and a name of 6 parts, 4 matched terms give 5 - 4 + 1 = 2, which
// is good, and 3 matched give 3, which is weak. If the name has only 3 parts, those 3 matches
// cover it and the score is 1.
int32_t MapFDDFoodsBuilder::Score(int32_t matched, int32_t terms, int32_t parts, int32_t position)
{
    int32_t score = 0;
    if (matched >= terms)
        score = 1;
    else if (matched < MinimumMatchedTerms(terms))
        score = 3;
    else if (matched >= parts)
        score = 1;
    else
        score = terms - matched + 1;
    // The food term has to stand in one of the first two parts of the
    // food's name; the third part costs one, a later one (or none) puts the
    // food out of reach.
    if (position > 2)
        return score + 10;
    // Positions count from 0, so 2 is the third part. The extra point turns a 1 into a 2, still
    // good, a 2 into a weak 3, and a 3 into a 4, which ScoreDescription drops.
    return position == 2 ? score + 1 : score;
}

void MapFDDFoodsBuilder::MergeMatches(Postings& target, const Postings& source)
{
    MergeMatches(target, PostingSpan{source.data(), source.data() + source.size()});
}

// Both lists must be sorted by food with each food once, and the result keeps that rule. Foods 3
// and 7 merged with 5 and 7 give 3, 5 and 7, with the target's position for 7. ScoreDescription
// counts one per entry, so a food listed twice would count one term twice.
void MapFDDFoodsBuilder::MergeMatches(Postings& target, PostingSpan source)
{
    if (source.empty())
        return;
    if (target.empty()) {
        target.assign(source.begin(), source.end());
        return;
    }
    // Both lists run by food: a food already in the target keeps its
    // position (the first form that found it gives it).
    Postings merged;
    // The sum is the most the merge can need, reached when the lists share no food, so the vector
    // does not grow inside the loop.
    merged.reserve(target.size() + source.size());
    auto t = target.cbegin();
    const Posting* s = source.begin();
    while (t != target.cend() || s != source.end()) {
        if (s == source.end() || (t != target.cend() && t->food < s->food)) {
            merged.push_back(*t++);
        } else if (t == target.cend() || s->food < t->food) {
            merged.push_back(*s++);
        } else {
            merged.push_back(*t++);
            ++s;
        }
    }
    target.swap(merged);
}

// The term as written is merged first, so its position wins over those of the singular and the
// plural.
MapFDDFoodsBuilder::Postings MapFDDFoodsBuilder::LookupTermNumberForms(const QString& term, const Source& source) const
{
    Postings found;
    MergeMatches(found, source.index.Find(term));
    MergeMatches(found, source.index.Find(GlobalX::Singularise(term)));
    MergeMatches(found, source.index.Find(GlobalX::Pluralise(term)));
    return found;
}

MapFDDFoodsBuilder::Postings MapFDDFoodsBuilder::LookupTermForms(const QString& term, const Source& source) const
{
    Postings found = LookupTermNumberForms(term, source);
    // Exactly one blank means a two-word term. "whole meal" is also looked up joined as
    // "wholemeal" and with its words swapped as "meal whole", each again in its number forms.
    if (term.count(QLatin1Char(' ')) == 1) {
        MergeMatches(found, LookupTermNumberForms(QString(term).remove(QLatin1Char(' ')), source));
        MergeMatches(found, LookupTermNumberForms(SwapFirstTwoWords(term), source));
    }
    return found;
}

void MapFDDFoodsBuilder::AddSynonymMatches(Postings& target, const QString& term, const QString& sourceKey,
                                           int32_t level, const QString& keyword, const Source& source,
                                           const QString& description) const
{
    if (!AllowTermSubs)
        return;
    const TermDictionary* terms = GetTermDictionary(sourceKey, QString::number(level), keyword);
    if (!terms)
        return;
    // The dictionary's keys are case-folded, so the term has to be folded for the lookup.
    const auto found = terms->constFind(term.toCaseFolded());
    if (found == terms->cend())
        return;
    // The commas around the description make the test below compare whole terms: "read" is not
    // found in ",bread,toasted,", but "toasted" is.
    const QString wrapped = QLatin1Char(',') + description + QLatin1Char(',');
    // A droppable term is stored as ";", which splits into empty texts only, so it adds no matches
    // here. A synonym with a comma is passed over because the lookup is for single terms.
    for (const QString& synonym : found->split(QLatin1Char(';'))) {
        // A synonym the description says already adds nothing of its own.
        if (synonym.isEmpty() || synonym.contains(QLatin1Char(',')) ||
            wrapped.contains(QLatin1Char(',') + synonym + QLatin1Char(','), Qt::CaseInsensitive))
            continue;
        MergeMatches(target, LookupTermForms(synonym, source));
    }
}

// Collects the foods that carry the term in some form, each food once, so that one term adds at
// most one to a food's count. The forms run from the closest to the furthest, and the first that
// finds a food sets its position.
MapFDDFoodsBuilder::Postings MapFDDFoodsBuilder::FindTermMatches(const QString& term, const Source& source,
                                                                 const QString& firstTerm,
                                                                 const QString& description) const
{
    Postings found = LookupTermForms(term, source);
    const auto merge = [&](const QString& form) { MergeMatches(found, LookupTermForms(form, source)); };
    // This form and the next are each other's reverse: "unsalted" also looks up "not salted", and
    // "not salted" looks up "unsalted".
    if (BeginsWith(term, "un"))
        merge(QStringLiteral("not ") + term.mid(2));
    if (BeginsWith(term, "not "))
        merge(QStringLiteral("un") + term.mid(4));
    // Tried for every term, verb or not, since a form that is not indexed simply finds nothing.
    merge(PastForm(term));
    // The first "y" of the term has to be its last letter: "fry" gives "fried".
    if (term.indexOf(QLatin1Char('y'), 0, Qt::CaseInsensitive) == term.size() - 1)
        merge(term.left(term.size() - 1) + QStringLiteral("ied"));
    // The first "ed" has to end the term, and the term must be longer than 5 letters: "toasted"
    // gives "toasting", while "baked" with its 5 letters gets no such form.
    const int ed = term.indexOf(QLatin1String("ed"), 0, Qt::CaseInsensitive);
    if (ed >= 0 && ed + 2 == term.size() && term.size() > 5)
        merge(term.left(term.size() - 2) + QStringLiteral("ing"));
    const QString any = QStringLiteral("*");
    // The levels add up: with priority 2 the synonyms of levels 1 and 2 are both used. Each level
    // is asked for all sources and for this one, first for every keyword and then for the
    // description's own food keyword.
    for (int32_t level = 1; level <= priority; ++level) {
        AddSynonymMatches(found, term, any, level, any, source, description);
        AddSynonymMatches(found, term, source.abbrev, level, any, source, description);
        AddSynonymMatches(found, term, any, level, firstTerm, source, description);
        AddSynonymMatches(found, term, source.abbrev, level, firstTerm, source, description);
    }
    return found;
}

// Gives the source's abbreviation, the food's name, the map-to food if there is one, and in braces
// the number of matched terms and the description that matched, as in "{2-bread,toasted}".
QString MapFDDFoodsBuilder::MatchText(Source& source, int32_t food, int32_t matched, const QString& description)
{
    QString& mapTo = source.mapToTexts[static_cast<size_t>(food)];
    if (!source.mapToKnown[static_cast<size_t>(food)]) {
        // Marked before the outcome is known, so a food without a map-to name is remembered too
        // and the driver is not asked for it again.
        source.mapToKnown[static_cast<size_t>(food)] = true;
        QString sourceId, user1, user2, key, group;
        source.driver->GetAdvancedInfo(QString::number(source.driver->FoodIDs(food)), sourceId, user1, user2, key, group);
        const QString name = key.isEmpty() ? QString() : Server::Instance().foodname1(key);
        if (!name.isEmpty())
            mapTo = QStringLiteral(" -> ") + name;
    }
    return source.abbrev + QStringLiteral(": ") + source.driver->FoodNames(food) + QLatin1Char(' ') + mapTo +
           QStringLiteral(" {") + QString::number(matched) + QLatin1Char('-') + description + QLatin1Char('}');
}

// One run over one source. It relies on the counts being 0, the positions 99 and touched empty at
// the start, and leaves them so at the end; several runs follow each other on the same source.
void MapFDDFoodsBuilder::ScoreDescription(const QString& description, Source& source)
{
    const QString normalised = NormaliseDescription(description);
    // An empty description has no terms to count by.
    if (normalised.trimmed().isEmpty())
        return;
    const QStringList terms = normalised.split(QLatin1Char(','));
    const int32_t n = static_cast<int32_t>(terms.size());
    for (int32_t k = 0; k < n; ++k) {
        if (terms[k].trimmed().isEmpty())
            continue;
        // Only the food keyword sets the position that Score judges. In a description of more than
        // 4 terms the second term may set it too, and the smaller position counts.
        const bool sets = k == 0 || (k == 1 && n > 4);
        for (const Posting& match : FindTermMatches(terms[k], source, terms[0], normalised)) {
            const size_t f = static_cast<size_t>(match.food);
            // The count is 0 only at the first match of the run, so each food enters touched once.
            if (source.counts[f]++ == 0)
                source.touched.push_back(match.food);
            if (sets && match.position < source.positions[f])
                source.positions[f] = match.position;
        }
    }
    // The foods were touched term by term. Sorting them puts the results in the data source's
    // order, which also decides which weak matches get in before the cap.
    std::sort(source.touched.begin(), source.touched.end());
    for (const int32_t food : source.touched) {
        const size_t f = static_cast<size_t>(food);
        const int32_t matched = source.counts[f];
        const int32_t score = Score(matched, n, source.index.PartCount(food), source.positions[f]);
        // The counters are reset before the score is looked at, so that foods out of reach are
        // cleared as well. A count left here would be added to the next run.
        source.counts[f] = 0;
        source.positions[f] = Source::kNoPosition;
        if (score > 3)
            continue;
        const QString key = QString::number(source.id) + QLatin1Char(':') + QString::number(source.driver->FoodIDs(food));
        if (score < 3) {
            // An earlier run of the same description may have found the food already. It then
            // stays one entry and only its count can rise, which ChooseBestMatches goes by.
            if (Matches1.Exists(key)) {
                int32_t& count = m_matchCounts[key];
                count = std::max(count, matched);
            } else {
                Matches1.Add(key, MatchText(source, food, matched, normalised));
                m_matchCounts.insert(key, matched);
            }
        } else if (Matches2.Count() + Matches3.Count() < kMaxWeakMatches && !Matches3.Exists(key)) {
            Matches3.Add(key, MatchText(source, food, matched, normalised));
        }
    }
    source.touched.clear();
}

void MapFDDFoodsBuilder::MatchDescription(const QString& description, Source& source)
{
    ScoreDescription(description, source);
}

bool MapFDDFoodsBuilder::ContainsTermSequence(const QString& description, const QString& key)
{
    // A quick test that spares most pairs the pattern matching: a text that does not occur at all
    // cannot occur as whole terms.
    if (!description.contains(key, Qt::CaseInsensitive))
        return false;
    const QString comma = QStringLiteral(",");
    const QString any = QStringLiteral("*");
    // The key must be the whole description or stand at its start, its end or between two commas.
    // "milk" is thus found in "coffee,milk" but not in "coffee,buttermilk".
    return GlobalX::SameText(description, key) || AccessFunctions::LikeMatches(key + comma + any, description) ||
           AccessFunctions::LikeMatches(any + comma + key, description) ||
           AccessFunctions::LikeMatches(any + comma + key + comma + any, description);
}

// Each substitution is applied to the description as given and matched in a run of its own. They
// do not build on one another, so their order does not change which texts are matched.
void MapFDDFoodsBuilder::ApplyMultiTermSubstitutions(const QString& description, Source& source)
{
    for (const Substitution& substitution : m_substitutions)
        if (ContainsTermSequence(description, substitution.term))
            MatchDescription(GlobalX::ReplaceText(description, substitution.term, substitution.replacement), source);
}

// The best matches have the highest count and, among those, come from the most preferred source.
// If 30:11 has 3 matched terms and 20:5 and 6:9 have 4, only 20:5 becomes best: 30 is preferred
// but matched less, and 6 ranks after 20. Without good matches both lists stay empty.
void MapFDDFoodsBuilder::ChooseBestMatches()
{
    int32_t most = 0;
    for (const int32_t count : std::as_const(m_matchCounts))
        most = std::max(most, count);
    const auto preferenceOf = [this](const QString& key) {
        // The key starts with the source id before the colon, as ScoreDescription builds it:
        // "20:5" gives 20.
        return DataSourcePreference(key.section(QLatin1Char(':'), 0, 0).toInt());
    };
    int32_t best = 99;
    for (const QString& key : Matches1.Keys())
        if (m_matchCounts.value(key) == most)
            best = std::min(best, preferenceOf(key));
    for (const QString& key : Matches1.Keys()) {
        // Several foods of the chosen source can share the highest count, and all of them are
        // best.
        if (m_matchCounts.value(key) == most && preferenceOf(key) == best)
            Matches1A.Add(key, Matches1.Item(key));
        else
            Matches1B.Add(key, Matches1.Item(key));
    }
}

// Runs up to three kinds of matching per source, all adding to the same lists: the description
// itself, its multi-term substitutions, and the description without its droppable terms. The
// choice of the best has to wait until the last source is done, because it compares counts across
// sources.
void MapFDDFoodsBuilder::ProcessFoodDescription(const QString& description)
{
    DebugMod::Proc trace(28202001);
    const QString normalised =
        NormaliseDescription(GlobalX::ReplaceText(description, QStringLiteral("-"), QStringLiteral(" ")));
    // Cleared before the check for an empty description, so that one leaves empty lists and not
    // the results of the description before.
    for (MatchList* list : {&Matches1, &Matches1A, &Matches1B, &Matches2, &Matches3})
        list->Clear();
    m_matchCounts.clear();
    for (const std::unique_ptr<Source>& source : m_sources) {
        if (normalised.trimmed().isEmpty())
            break;
        MatchDescription(normalised, *source);
        ApplyMultiTermSubstitutions(normalised, *source);
        // Worked out for each source, since the droppable terms depend on the driver. When nothing
        // was dropped the text is the same, and a second run would only repeat the first.
        const QString kept = DropIgnorableTerms(normalised, *source->driver);
        // Every term droppable: the data source has nothing left to match.
        if (!kept.trimmed().isEmpty() && !GlobalX::SameText(kept, normalised))
            MatchDescription(kept, *source);
    }
    ChooseBestMatches();
}
