// The first food search list's narrowing step: the keywords of the best
// matches (the term after what they all share and the filter already
// names), the keyword rows, and the question above the grid.

#include "foodlists/FoodList.h"

#include "core/GlobalX.h"
#include "core/Switches.h"

#include <QLabel>

namespace {

// Names beginning with these take no part in the base or the keywords.
bool IsOtherName(const QString& name) { return name.startsWith(u';') || name.startsWith(u'.'); }

// A next term that says "not specified" gives no keyword.
bool IsUnspecifiedTerm(const QString& item)
{
    return item.startsWith(QStringLiteral("ns "), Qt::CaseInsensitive) ||
           item.compare(QStringLiteral("nfs"), Qt::CaseInsensitive) == 0;
}

// GlobalX::Contains gets the term in this form, so a term of several words reaches it as one
// piece: "low fat" becomes "low~fat".
QString WithTildes(QString text) { return text.replace(u' ', u'~'); }

}  // namespace

// Creates the table on first use, so the reference is valid even before a search. CollectKeywords
// and CollectAnswerCategories replace the table, so don't hold the reference across a call to
// either.
TextDictionary& FoodList::xxKeyWords()
{
    if (!mKeyWords)
        mKeyWords = std::make_unique<TextDictionary>(TextDictionary::Compare::Binary);
    return *mKeyWords;
}

// The entries of list are positions in names. An interrupted run returns with the tables empty or
// half filled, so the caller has to start over rather than use them.
void FoodList::CollectKeywords(TextDictionary& keywords, const QStringList& names, const std::vector<int32_t>& list,
                               bool& interrupted)
{
    keywords = TextDictionary(TextDictionary::Compare::Text);
    mBaseQName.clear();
    // Replaced before the empty-list return, so that no matches leave an empty table rather than a
    // null one: DisambiguationQuestion answers the first with "No item found..." and the second
    // with no text.
    mKeyWords = std::make_unique<TextDictionary>(TextDictionary::Compare::Binary);
    const size_t n = list.size();
    if (n == 0)
        return;
    const QString& first = names[list[0]];

    // The base: the leading terms every match shares and the filter names.
    qsizetype base = 0;
    // Each pass tries to lengthen the base by one term with its comma. With "Milk,whole,raw" and
    // "Milk,skim" and a filter naming Milk, the first pass sets base to 5 ("Milk,"). The second
    // tests "Milk,whole,", which "Milk,skim" does not share, and the loop ends with base still 5.
    for (;;) {
        const qsizetype comma = first.indexOf(u',', base);
        if (comma < 0)
            break;
        const qsizetype length = comma + 1;
        bool shared = true;
        // Starts at the second match because the first is the one compared against; a single match
        // therefore counts as shared at once.
        for (size_t i = 2; i <= n && shared; ++i) {
            const QString& name = names[list[i - 1]];
            if (IsOtherName(name))
                continue;
            if (QStringView(name).left(length).compare(QStringView(first).left(length), Qt::CaseInsensitive) != 0) {
                shared = false;
                break;
            }
            if (i % kInputCheckEvery == 0 && InputWaiting()) {
                interrupted = true;
                return;
            }
        }
        if (!shared)
            break;
        const QString term = WithTildes(first.mid(base, comma - base));
        // A shared term must also be named by the filter, or the base would swallow a term the
        // user has yet to be asked about. Names beginning with a colon are exempt from this.
        if (!first.startsWith(u':') && !GlobalX::Contains(mFilter, term))
            break;
        base = length;
    }
    // The base is empty or ends in a comma, so the next term starts exactly at this offset in each
    // name that takes part.
    mBaseQName = first.left(base);

    // The next term of each match.
    for (size_t i = 1; i <= n; ++i) {
        const QString& name = names[list[i - 1]];
        if (!IsOtherName(name)) {
            const qsizetype comma = name.indexOf(u',', base);
            const QString item = comma < 0 ? name.mid(base) : name.mid(base, comma + 1 - base);
            // The key is the whole name up to and including the next term, the item that term
            // alone. With the base "Milk,", "Milk,whole,raw" gives the key "Milk,whole," and the
            // item "whole,", while "Milk,skim" gives "Milk,skim" and "skim". The comma left at the
            // end shows that further terms follow.
            const QString key = comma < 0 ? name : name.left(comma + 1);
            if (!IsUnspecifiedTerm(item)) {
                if (!keywords.Exists(key))
                    keywords.Add(key, item);
                if (!mKeyWords->Exists(key))
                    mKeyWords->Add(key, item);
            }
        }
        if (i % kInputCheckEvery == 0 && InputWaiting()) {
            interrupted = true;
            return;
        }
    }
    // A single keyword the filter already holds needs no row; the question
    // still asks about it.
    if (keywords.Count() == 1 && GlobalX::Contains(mFilter, WithTildes(keywords.Items()[0].toString())))
        keywords = TextDictionary(TextDictionary::Compare::Text);
}

void FoodList::BuildDisambiguationPrompt() { mLabel->setText(DisambiguationQuestion(mKeyWords.get(), mFilter)); }

// Chooses the wording by the number of keywords. It works on copies of the items, so the table
// keeps its underscores.
QString FoodList::DisambiguationQuestion(const TextDictionary* table, const QString& filter)
{
    if (!table)
        return QString();
    const int k = table->Count();
    QStringList items;
    for (const QVariant& item : table->Items())
        items.append(item.toString());
    if (k >= 2)
        for (const QString& item : items)
            if (item.startsWith(filter, Qt::CaseInsensitive))
                return QStringLiteral("Was that...");
    // Only the filter's first comma term counts, with its joining marks read as spaces:
    // "milk~whole,raw" becomes "milk whole".
    QString f = filter.section(u',', 0, 0).trimmed();
    f.replace(u'-', u' ').replace(u'~', u' ').replace(u'_', u' ');
    // What is read out names the terms as words, not as keys.
    for (QString& item : items)
        item.replace(u'_', u' ');
    if (f.isEmpty())
        return QString();
    if (k == 0)
        return QStringLiteral("No item found... <try again or verbatim response>");
    if (k == 1) {
        // A leading colon turns the keyword into a source and is dropped from the text: ":Dairy"
        // asks "Was that from Dairy?".
        const QString& x = items[0];
        if (x.compare(f, Qt::CaseInsensitive) != 0 && x.startsWith(u':'))
            return QStringLiteral("Was that from ") + x.mid(1) + u'?';
        return QStringLiteral("Was that ") + x + u'?';
    }
    if (k == 2) {
        QString both = items[0] + u',' + items[1];
        both = both.replace(QStringLiteral(", ,"), QStringLiteral(",")).toLower();
        return QStringLiteral("Was that ") + both + QStringLiteral(" or something else?");
    }
    // Items may bring their own trailing comma, which doubles with the joining one and would yield
    // empty pieces that use up the limit of six. "whole,", "dry," and "skim" join to
    // "whole,,dry,,skim", shrink to "whole,dry,skim" and are listed as "whole, dry, skim or
    // something else".
    const QString joined = items.join(u',').replace(QStringLiteral(",,"), QStringLiteral(","));
    const QStringList pieces = joined.split(u',').mid(0, 6);
    QString listed = pieces.join(QStringLiteral(", ")) + QStringLiteral(" or something else");
    listed = listed.replace(QStringLiteral(", ,"), QStringLiteral(",")).toLower();
    return QStringLiteral("What kind was it? (Was it ") + listed + u')';
}

// Goes through the names term by term and stops at the first level that offers a real choice. For
// "Milk,whole" and "Milk,skim" with Milk typed, level 0 adds only "Milk,", which is taken out
// again; level 1 adds "whole" and "skim" and ends the loop.
void FoodList::CollectAnswerCategories(TextDictionary& categories, const QStringList& names,
                                       const std::vector<int32_t>& list, bool& interrupted)
{
    categories = TextDictionary(TextDictionary::Compare::Text);
    const size_t n = list.size();
    // This branch leaves mKeyWords as it was, so only categories describes the new list
    // afterwards.
    if (n > 1000) {
        // Too many to go through level by level: the first terms only.
        for (size_t i = 1; i <= n; ++i) {
            const QString& name = names[list[i - 1]];
            const qsizetype comma = name.indexOf(u',');
            if (comma >= 0) {
                const QString key = name.left(comma).trimmed() + u',';
                if (!categories.Exists(key))
                    categories.Add(key, key);
            }
            if (i % kInputCheckEvery == 0 && InputWaiting()) {
                interrupted = true;
                return;
            }
        }
        return;
    }
    std::vector<QStringList> terms;
    terms.reserve(n);
    for (size_t i = 1; i <= n; ++i) {
        QString name = names[list[i - 1]];
        for (const QString& mark : {QStringLiteral("--"), QStringLiteral("[")}) {
            // A mark at the very start does not cut, since that would leave an empty name.
            const qsizetype at = name.indexOf(mark);
            if (at > 0)
                name = name.left(at).trimmed();
        }
        terms.push_back(name.split(u','));
        if (i % kInputCheckEvery == 0 && InputWaiting()) {
            interrupted = true;
            return;
        }
    }
    mKeyWords = std::make_unique<TextDictionary>(TextDictionary::Compare::Binary);
    const QString typed = mFilter.trimmed();
    for (qsizetype level = 0;; ++level) {
        int added = 0;
        QString lastKey;
        bool anyTerm = false;
        for (const QStringList& entry : terms) {
            if (level >= entry.size())
                continue;
            anyTerm = true;
            const QString term = entry[level].trimmed();
            // The comma marks a term with more behind it, so the same word can be listed both as
            // "whole," and as a final "whole".
            const QString key = level + 1 < entry.size() ? term + u',' : term;
            if (key.isEmpty() || categories.Exists(key) || categories.Exists(term))
                continue;
            categories.Add(key, key);
            ++added;
            lastKey = key;
            if (!mKeyWords->Exists(term))
                mKeyWords->Add(term, term);
        }
        // A level that is passed over has its one keyword removed, so the table starts each level
        // empty and Items()[0] is the term just added.
        const bool typedAlready = added == 1 && mKeyWords->Count() > 0 &&
                                  GlobalX::Contains(typed, mKeyWords->Items()[0].toString().replace(u' ', u'_'));
        if (typedAlready) {
            FoodSearchWords::RemoveEntry(categories, lastKey);
            FoodSearchWords::RemoveEntry(*mKeyWords, mKeyWords->Keys().last());
        }
        if (InputWaiting()) {
            interrupted = true;
            return;
        }
        // Goes deeper only after dropping a term already typed. Running past the longest name
        // finds no term and ends the loop too.
        if (!anyTerm || !typedAlready)
            break;
    }
    if (DevEnvSwitch())
        FoodSearchWords::ArrangeAnswerCategories(categories);
}
