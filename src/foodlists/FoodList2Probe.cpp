// Interview probing: the question above the list while a described food is
// narrowed down.

#include "foodlists/FoodList2.h"

#include "core/AppColours.h"
#include "core/GlobalX.h"
#include "core/Switches.h"
#include "platform/GridModel.h"

#include <QLabel>

// Turns the matches of a search into rows of candidate terms and words the question that goes with
// them. The two Build functions collect the terms, one by walking the comma-separated levels of
// the names, the other by finding the part the matches share. They pass them on through mKeyWords,
// which UpdateProbePrompt reads once a search has finished. A builder that meets waiting input
// sets cancelled and returns rows that are incomplete. Rows written to the grid from here carry an
// empty key, which tells them from foods.
void FoodList2::SetHeaderPrompt(const QString& text)
{
    // The question of the next search takes the prompt's place.
    mHeaderPrompt = text;
    mPrompt->setText(QString());
    LayoutControls();
}

void FoodList2::SetIsInterviewMode(bool on)
{
    // Starts no search: FillSharedList reads the flag on its next pass, so the rows stay as they
    // are until then.
    mInterviewMode = on;
    LayoutControls();
}

// ---- keyword rows ----

namespace {

// The terms of a described food, cut before a "--" or "[" that follows its
// first character.
QStringList DescriptionTerms(const QString& name)
{
    // "Bread,white -- sliced [pack]" is cut to "Bread,white" and gives two terms. A name that
    // starts with "[" is not cut there, as that would leave nothing.
    QString cleaned = name;
    for (const QString& cut : {QStringLiteral("--"), QStringLiteral("[")}) {
        const qsizetype at = cleaned.indexOf(cut);
        if (at > 0)
            cleaned = cleaned.left(at).trimmed();
    }
    // Empty pieces are kept and terms are not trimmed, so positions stay aligned with the commas
    // and the caller trims.
    return cleaned.split(u',');
}

// Removes the key added last.
void RemoveLast(TextDictionary& dictionary)
{
    if (dictionary.Count() > 0)
        FoodSearchWords::RemoveEntry(dictionary, dictionary.Keys().last());
}

}  // namespace

// Offers the terms of the first level that still leaves something to ask. Level 0 is the text
// before the first comma of each name, level 1 the text after it, and so on; levels whose only new
// term is already typed are passed over.
TextDictionary FoodList2::BuildKeywordRows(const QStringList& names, const std::vector<int32_t>& matches,
                                           bool& cancelled)
{
    TextDictionary rows(TextDictionary::Compare::Text);
    cancelled = false;
    if (matches.size() > 1000) {
        // Too many to analyse term by term: their keywords only.
        for (size_t i = 0; i < matches.size(); ++i) {
            // "Bread,white" yields "Bread,", while a name without a comma yields nothing.
            // mKeyWords is not rebuilt on this path and keeps what it held before.
            const QString& name = names[matches[i]];
            const qsizetype comma = name.indexOf(u',');
            if (comma >= 0) {
                const QString keyword = name.left(comma).trimmed() + u',';
                if (!rows.Exists(keyword))
                    rows.Add(keyword, keyword);
            }
            // Input is checked once per 100 matches, here and in the loops below, so a long list
            // gives way without a check for each name.
            if ((i + 1) % 100 == 0 && InputWaiting()) {
                cancelled = true;
                return rows;
            }
        }
        return rows;
    }
    std::vector<QStringList> descriptions;
    descriptions.reserve(matches.size());
    for (size_t i = 0; i < matches.size(); ++i) {
        descriptions.push_back(DescriptionTerms(names[matches[i]]));
        if ((i + 1) % 100 == 0 && InputWaiting()) {
            cancelled = true;
            return rows;
        }
    }
    mKeyWords = std::make_unique<TextDictionary>(TextDictionary::Compare::Binary);
    const QString typed = mFilter.trimmed();
    // With "bread," typed and the matches "Bread,white" and "Bread,brown", level 0 adds only
    // "Bread,", which is typed already and is taken out again. Level 1 adds "white" and "brown";
    // two new rows end the loop and become the answers.
    for (qsizetype level = 0;; ++level) {
        const int before = rows.Count();
        bool anyTerm = false;
        for (const QStringList& terms : descriptions) {
            if (level >= terms.size())
                continue;
            anyTerm = true;
            const QString bare = terms[level].trimmed();
            // A trailing comma marks a term that has more terms after it in its name.
            const QString entry = level + 1 < terms.size() ? bare + u',' : bare;
            // The bare form is looked up as well, so once "Bread" is listed, a later "Bread," adds
            // no second row.
            if (entry.isEmpty() || rows.Exists(entry) || rows.Exists(bare))
                continue;
            rows.Add(entry, entry);
            if (!mKeyWords->Exists(bare))
                mKeyWords->Add(bare, bare);
        }
        if (!anyTerm)
            break;
        // The typed text has underscores within a term, so "reduced fat" must become "reduced_fat"
        // before it can be found there.
        QString named = mKeyWords->Count() > 0 ? mKeyWords->Items().first().toString() : QString();
        named.replace(u' ', u'_');
        if (rows.Count() - before != 1 || !typed.contains(named, Qt::CaseInsensitive))
            break;
        // The single term of this level is named already: ask about the next.
        RemoveLast(rows);
        // Both dictionaries have to shrink together: the next round takes the first item of
        // mKeyWords to be the term of its own level.
        RemoveLast(*mKeyWords);
        if (InputWaiting()) {
            cancelled = true;
            return rows;
        }
    }
    if (DevEnvSwitch())
        FoodSearchWords::ArrangeAnswerCategories(rows);
    return rows;
}

// Keys each match by its text up to and including the next open term, with that term alone as the
// value. With "milk," typed, "Milk,whole,fresh" and "Milk,skimmed" share the prefix "Milk," and
// give "Milk,whole," with "whole," and "Milk,skimmed" with "skimmed". The prefix is left in
// mBaseQName.
TextDictionary FoodList2::BuildNextTermRows(const QStringList& names, const std::vector<int32_t>& matches,
                                            bool& cancelled)
{
    TextDictionary rows(TextDictionary::Compare::Text);
    cancelled = false;
    mBaseQName.clear();
    mKeyWords = std::make_unique<TextDictionary>(TextDictionary::Compare::Text);
    if (matches.empty())
        return rows;
    QString typed = mFilter;
    // The names are compared with spaces, so the underscores within typed terms are turned back
    // first.
    typed.replace(u'_', u' ');
    // Names starting with ";" or "." neither break a shared prefix nor contribute a next term.
    const auto isOther = [](const QString& name) { return name.startsWith(u';') || name.startsWith(u'.'); };

    // The terms every match shares and the typed text names already.
    const QString& firstName = names[matches.front()];
    qsizetype prefix = 0;
    qsizetype counter = 0;
    for (;;) {
        const qsizetype comma = firstName.indexOf(u',', prefix);
        if (comma < 0)
            break;
        const QString head = firstName.left(comma + 1);
        bool shared = true;
        for (size_t i = 1; i < matches.size() && shared; ++i) {
            const QString& name = names[matches[i]];
            if (!isOther(name) && !name.startsWith(head, Qt::CaseInsensitive))
                shared = false;
            // The counter runs on across the prefix rounds, so input is also checked when each
            // round has few matches but there are many rounds.
            if (++counter % 100 == 0 && InputWaiting()) {
                cancelled = true;
                return rows;
            }
        }
        if (!shared)
            break;
        const QString term = firstName.mid(prefix, comma - prefix);
        // A term counts as named only with its comma. "milk" without one leaves the prefix empty,
        // so "Milk," itself is still offered.
        if (term.compare(typed, Qt::CaseInsensitive) == 0 || !typed.contains(term + u',', Qt::CaseInsensitive))
            break;
        prefix = comma + 1;
    }
    mBaseQName = firstName.left(prefix);

    // The next term of each match.
    for (size_t i = 0; i < matches.size(); ++i) {
        const QString& name = names[matches[i]];
        if (!isOther(name)) {
            const qsizetype comma = name.indexOf(u',', prefix);
            const QString next = comma < 0 ? name.mid(prefix) : name.mid(prefix, comma + 1 - prefix);
            const QString key = comma < 0 ? name : name.left(comma + 1);
            // Terms that start with "ns " and the closing term "nfs" are not offered as answers.
            if (!next.startsWith(QStringLiteral("ns "), Qt::CaseInsensitive) &&
                next.compare(QStringLiteral("nfs"), Qt::CaseInsensitive) != 0) {
                if (!rows.Exists(key))
                    rows.Add(key, next);
                if (!mKeyWords->Exists(next))
                    mKeyWords->Add(next, next);
            }
        }
        if ((i + 1) % 100 == 0 && InputWaiting()) {
            cancelled = true;
            return rows;
        }
    }
    // A single answer that is typed already is no choice. Both dictionaries are emptied together,
    // and ProbeQuestion then falls to "Was that...".
    if (rows.Count() == 1 && typed.contains(rows.Items().first().toString(), Qt::CaseInsensitive)) {
        rows = TextDictionary(TextDictionary::Compare::Text);
        mKeyWords = std::make_unique<TextDictionary>(TextDictionary::Compare::Text);
    }
    return rows;
}

// ---- the question ----

QString FoodList2::FirstTerm(const QString& text)
{
    const qsizetype comma = text.indexOf(u',');
    return comma < 0 ? text : text.left(comma);
}

QString FoodList2::ChoiceListText(const TextDictionary& choices)
{
    QStringList values;
    for (const QVariant& value : choices.Items())
        values.append(value.toString());
    // Values may bring their own comma, so "Whole," and "Skimmed" join as "Whole,,Skimmed".
    // Collapsing the pair avoids an empty choice, and the result reads "whole, skimmed or
    // something else".
    QString joined = GlobalX::ReplaceUntilStable(values.join(u','), QStringLiteral(",,"), QStringLiteral(","));
    joined.remove(u';');
    joined.replace(u'_', u' ');
    QStringList pieces = joined.split(u',');
    // The spoken question names at most four choices; the rows in the list are not cut by this.
    if (pieces.size() > 4)
        pieces = pieces.mid(0, 4);
    return pieces.join(QStringLiteral(", ")).toLower().trimmed() + QStringLiteral(" or something else");
}

QString FoodList2::ProbeFoodPhrase(const QString& typed)
{
    // "milk,reduced_fat," splits into three pieces, the last one empty, so the second term goes
    // before the first: "For the reduced fat milk". "milk," gives only two pieces and becomes "For
    // the milk".
    const QStringList terms = typed.split(u',');
    // The typed text holds the terms as keys ("reduced_fat"): the
    // respondent hears them as words.
    const QString food = GlobalX::SpokenWords(terms.size() >= 3 ? terms[1] + u' ' + terms[0] : FirstTerm(typed));
    QString phrase = (QStringLiteral("For the ") + food).trimmed();
    return GlobalX::CapitaliseFirst(phrase);
}

// Without a dictionary the notice is returned as it is, and an empty dictionary gets a fixed text.
// Only a question built from the choices sets highlight. "milk," with "whole" and "skimmed" gives
// "For the milk was it whole, skimmed or something else?".
QString FoodList2::ProbeQuestion(const QString& typed, const TextDictionary* keyWords, const QString& notice,
                                 bool& highlight)
{
    highlight = false;
    if (!keyWords)
        return notice;
    if (keyWords->Count() == 0)
        return QStringLiteral("Was that...");
    const qsizetype commas = typed.count(u',');
    if (commas == 0)
        return QStringLiteral("Select to begin probing questions...");
    highlight = true;
    const QString phrase = ProbeFoodPhrase(typed);
    const QString choices = ChoiceListText(*keyWords);
    // More than three choices straight after the first term call for the open wording; later terms
    // are asked about directly.
    if (keyWords->Count() > 3 && commas == 1)
        return phrase + QStringLiteral(" what kind was it? (Was it ") + choices + QStringLiteral("?)");
    return phrase + QStringLiteral(" was it ") + choices + u'?';
}

void FoodList2::UpdateProbePrompt()
{
    bool highlight = false;
    const QString question = ProbeQuestion(mFilter, mKeyWords.get(), mProbeQuestion, highlight);
    ShowPrompt(question, highlight);
}

void FoodList2::ShowPrompt(const QString& text, bool highlight)
{
    mPrompt->setText(text);
    QFont font = mPrompt->font();
    font.setPointSizeF(10);
    mPrompt->setFont(font);
    QPalette look = mPrompt->palette();
    // The plain colour comes from the list's own palette, not the label's, which may still hold
    // the highlight of the last question.
    look.setColor(QPalette::WindowText, highlight ? GlobalX::ToQColor(MainModule::PromptColour)
                                                  : palette().color(QPalette::WindowText));
    mPrompt->setPalette(look);
    LayoutControls();
    // Paints the question at once instead of waiting for the event loop to reach it.
    mPrompt->repaint();
}

// ---- keyword and category rows ----

void FoodList2::AddKeywordRow(const QString& text, bool selectable, bool category)
{
    GridModel& grid = FoodsGrid();
    // The row count before growing is the index of the row being added.
    const int32_t row = grid.Rows();
    grid.SetRows(row + 1);
    WriteKeywordRow(row, text, selectable, category);
    CheckCellFonts();
}

int32_t FoodList2::AnswerRowColour(bool selectable, bool category) const
{
    // Category is tested first, so its colour wins whatever selectable says.
    if (category)
        return GlobalX::RGB(50, 50, 155);
    return selectable ? GridModel::kNoColour : GlobalX::RGB(0, 0, 255);
}

void FoodList2::WriteKeywordRow(int32_t row, const QString& text, bool selectable, bool category)
{
    GridModel& grid = FoodsGrid();
    // Spaces after commas are dropped: "Milk, whole" is shown as "Milk,whole".
    grid.SetTextMatrix(row, kColName, GlobalX::ReplaceUntilStable(text, QStringLiteral(", "), QStringLiteral(",")));
    grid.SetTextMatrix(row, kColSource, QString());
    // With an empty key the row is skipped by the nutrient refill, and foodid returns nothing for
    // it.
    grid.SetTextMatrix(row, kColKey, QString());
    // This is the value TType hands to the host.
    grid.SetRowData(row, selectable ? kRowKeyword : kRowTyped);
    grid.SetCell(GridModel::CellProperty::ForeColor, row, kColName, -1, -1, AnswerRowColour(selectable, category));
    grid.SetCell(GridModel::CellProperty::Picture, row, kColName, -1, -1, QVariant());
}

const QStringList& FoodList2::CategoryRowTexts()
{
    // Built once and kept, so the returned reference stays valid for the callers.
    static const QStringList kRows{
        QStringLiteral("Recipe,"), QStringLiteral("Supplement"), QStringLiteral("Snack Food,"),
        QStringLiteral("Cake,"),   QStringLiteral("Cheese,"),    QStringLiteral("Dip,"),
        QStringLiteral("Drink,"),  QStringLiteral("Sandwich,"),  QStringLiteral("Sauce,"),
        QStringLiteral("Soup,"),   QStringLiteral("Pastry,"),    QStringLiteral("Dessert,"),
        QStringLiteral("Cereal,"), QStringLiteral("Meat,"),      QStringLiteral("Fruit,"),
        QStringLiteral("Vegetable"), QStringLiteral("DK")};
    return kRows;
}

void FoodList2::AddCategoryRows()
{
    for (const QString& text : CategoryRowTexts())
        AddKeywordRow(text, true, true);
}
