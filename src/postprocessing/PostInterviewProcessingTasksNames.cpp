// Recall food names with their QL words and brand, and the quantity texts
// of recall rows in one layout.

#include "postprocessing/PostInterviewProcessingTasks.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/ProgressReporter.h"
#include "core/Switches.h"
#include "core/VariantConvert.h"
#include "data/DBClass.h"
#include "db/AccessFunctions.h"
#include "db/GlobalDBFunctions.h"
#include "db/MyDatabase.h"
#include "db/MyFields.h"
#include "db/MyRecordset.h"
#include "db/MyTableDefs.h"
#include "nutrition/CalcFunctions.h"

namespace {

QString NamesRowText(MyRecordset& rs, const QString& field)
{
    return GlobalX::NullToEmpty(rs.FValue(field));
}

// Turns the listed spellings into one short form and returns other units unchanged, including an
// empty one. The comparison ignores case, so "GMS" becomes "g".
QString FoldedUnit(const QString& unit)
{
    struct Fold {
        const char* forms;
        const char* unit;
    };
    static const Fold folds[] = {{";mls;ml.;mls.;", "ml"},
                                 {";liter;litre;liters;litres;", "L"},
                                 {";gm;g.;grams;gms;", "g"},
                                 {";kilo;", "kg"}};
    // The semicolons on both sides make a match cover a whole form: ";gms;" is found in the list
    // for grams, while ";gram;" is not, so "gram" stays. A new list must therefore start and end
    // with a semicolon too.
    const QString word = QLatin1Char(';') + unit + QLatin1Char(';');
    for (const Fold& fold : folds)
        if (QLatin1String(fold.forms).contains(word, Qt::CaseInsensitive))
            return QLatin1String(fold.unit);
    return unit;
}

// The QL text without its row marker, its first word when that is a count.
QString CleanedQL(const QString& ql)
{
    QString text = ql;
    if (AccessFunctions::LikeMatches(QStringLiteral("+ *"), text) ||
        AccessFunctions::LikeMatches(QStringLiteral("- *"), text))
        text = text.mid(2);
    // Runs after the marker test, which needs the leading "- " intact. Doubled blanks that arise
    // here vanish in the split below.
    text.replace(QLatin1Char('-'), QLatin1Char(' ')).replace(QLatin1Char(','), QLatin1Char(' '));
    QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    double number = 0;
    // Just the first word is tested: "+ 2 slices, white" ends as "slices white", but a number
    // further back stays.
    if (!words.isEmpty() && VariantConvert::ParseNumber(words.first(), number))
        words.removeFirst();
    return words.join(QLatin1Char(' '));
}

// The words of the QL text that the description does not say yet: a word
// goes when it, its plural or its singular is a term of the name, or a term
// of more than three letters lies within two edits of one of them.
QString NewQLWords(const QString& description, const QString& ql)
{
    const QStringList terms =
        QString(description).replace(QLatin1Char(' '), QLatin1Char(',')).replace(QStringLiteral("::"), QStringLiteral(","))
            .split(QLatin1Char(','));
    // Commas at both ends let the first and last term match like the others. "Bread,white::Tip"
    // becomes ",Bread,white,Tip,", in which ",white," is found but ",whit," is not.
    const QString joined = QLatin1Char(',') + terms.join(QLatin1Char(',')) + QLatin1Char(',');
    QStringList kept;
    for (const QString& word : ql.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString forms[] = {word, GlobalX::Pluralise(word), GlobalX::Singularise(word)};
        bool said = false;
        for (const QString& form : forms)
            said = said || joined.contains(QLatin1Char(',') + form + QLatin1Char(','), Qt::CaseInsensitive);
        for (const QString& term : terms) {
            // Short terms are exempt because two edits would make them match nearly anything:
            // "rye" and "raw" are just two apart. The length of the term decides, not that of the
            // word.
            if (said || term.size() <= 3)
                continue;
            int distance = GlobalX::EditDistance(term, forms[0]);
            for (const QString& form : forms)
                distance = std::min<int>(distance, GlobalX::EditDistance(term, form));
            // Accepts a distance of 0 to 2, so "whyte" counts as said when the name has "white".
            // Once a term matches, the remaining ones are skipped.
            said = distance < 3;
        }
        if (!said)
            kept << word;
    }
    return kept.join(QLatin1Char(' '));
}

}  // namespace

// Splits each quantity, folds its unit and puts it together again as amount, unit and portion in
// angle brackets. The one transaction around the loop means the new texts are committed together.
void PostInterviewProcessingTasks::patchmeasures()
{
    DebugMod::Proc trace(27104001);
    GlobalX::ShowErrorWithDetail(QStringLiteral("discard recipe portion information???"), QString(), QString());
    const auto rs = mDB->OpenRecordset(QStringLiteral("SELECT Id,FoodName,Qty,FoodId,FoodDSID ") +
                                           QStringLiteral(" FROM DocFoods") +
                                           QStringLiteral(" WHERE NOT foodname Is Null") +
                                           QStringLiteral(" ORDER BY FoodName"),
                                       0);
    mProgress->SetActionName(QStringLiteral("patch measures"));
    mProgress->Start();
    mProgress->SetMax(GlobalDBFunctions::GetRecordCount(*rs));
    // Told once the rows are committed: nobody waits for the file while
    // the user reads them.
    QStringList invalid;
    mDB->BeginTrans();
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const QString stored = NamesRowText(*rs, QStringLiteral("Qty"));
        QString amount, unit, portion;
        // "DK" is the interviewers' "dk" too, and takes its count the same way.
        QString text = GlobalX::ReplaceText(stored, QStringLiteral(" /"), QStringLiteral("/")).trimmed();
        if (text.compare(QLatin1String("dk"), Qt::CaseInsensitive) == 0 ||
            text.startsWith(QLatin1String("dk "), Qt::CaseInsensitive))
            text = QStringLiteral("dk") + text.mid(2);
        CalcFunctions::SplitQuantityText(text, amount, unit, portion);
        double number = 0;
        bool keep = true;
        // The parsed number itself is not used; the call just tests the portion. With devEnv set,
        // a portion that is not a number is accepted and written back.
        if (!portion.isEmpty() && !VariantConvert::ParseNumber(portion, number) && !SwitchFlags::Current().devEnv) {
            // The row keeps its quantity as it was; the others go on.
            invalid << portion;
            keep = false;
        }
        if (keep) {
            unit = FoldedUnit(unit);
            if (!portion.isEmpty())
                unit += QStringLiteral(" <") + portion + QLatin1Char('>');
            // Grams follow the amount directly, as in "250g", and other units after a blank, as in
            // "2 ml". The portion is already part of unit here, so grams with a portion do get the
            // blank: "100 g <1>".
            const bool blank = !amount.isEmpty() && !GlobalX::SameText(unit, QStringLiteral("g"));
            const QString quantity = amount + (blank ? QStringLiteral(" ") : QString()) + unit;
            // Compared with the text as stored, not with the adjusted copy, so closing up a " /"
            // is enough to have the row rewritten.
            if (!GlobalX::SameText(quantity, stored)) {
                rs->Edit();
                GlobalDBFunctions::SetStrField(rs->Fields().Item(QStringLiteral("Qty")), quantity);
                rs->Update();
            }
        }
        mProgress->Increment();
        DebugMod::SafeDoEvents();
    }
    mDB->CommitTrans();
    rs->CloseRS();
    for (const QString& portion : invalid)
        GlobalX::ShowInfo(QStringLiteral("invalid rp: ") + portion);
}

void PostInterviewProcessingTasks::UpdateFoodNamesWithQLAndBrandFix()
{
    DebugMod::Proc trace(27105001);
    {
        // The query below names Brand and FDDName, so the columns must exist before it is opened.
        // Each one is tested first, which lets the step run again on a database that has them.
        MyTableDef table = mDB->DB()->TableDefs().Item(QStringLiteral("DocFoods"));
        if (!GlobalDBFunctions::FieldExists(table, QStringLiteral("Brand")))
            GlobalDBFunctions::AddTextField(table, QStringLiteral("Brand"), QString(), 255, false, false);
        if (!GlobalDBFunctions::FieldExists(table, QStringLiteral("FDDName")))
            GlobalDBFunctions::AddTextField(table, QStringLiteral("FDDName"), QString(), 255, false, false);
        if (!GlobalDBFunctions::FieldExists(table, QStringLiteral("InterviewQuestion")))
            GlobalDBFunctions::AddLngField(table, QStringLiteral("InterviewQuestion"), false, false, false);
    }
    const bool vollarn = mDB->IsVollarn(QString());
    const auto rs = mDB->OpenRecordset(QStringLiteral("SELECT Id , Reserved5 AS QL , FoodName , Note, Brand, FDDname ") +
                                           QStringLiteral(" FROM DocFoods ") +
                                           QStringLiteral(" WHERE NOT FoodName IS NULL"),
                                       0);
    mProgress->SetMax(GlobalDBFunctions::GetRecordCount(*rs));
    mProgress->Start();
    mProgress->SetActionName(QStringLiteral("Update food names"));
    mDB->BeginTrans();
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const int32_t id = rs->FValueLng(QStringLiteral("Id"), 0);
        const QString description = NamesRowText(*rs, QStringLiteral("FoodName"));
        // A name that already carries QL words is done, and outside Vollarn so is one with a
        // brand. This keeps a second run from adding the same parts again.
        if (GetDescriptionQL(description).isEmpty() && (GetDescriptionBrand(description).isEmpty() || vollarn)) {
            const QString ql = CleanedQL(NamesRowText(*rs, QStringLiteral("QL")));
            const QString newWords = NewQLWords(description, ql);
            QString newName = description;
            // The new words just decide whether something is added; the full cleaned text is what
            // goes in. "Milk,skim" with the QL text "skim fresh" has "fresh" as its new word and
            // becomes "Milk,skim,{skim fresh}".
            if (!newWords.isEmpty() && (IsQLKeywordFood(description) || vollarn)) {
                // The QL words go in front of the brand. "Milk::Farm::x" has brandAt 4 and next
                // 10, so four characters from position 6 are kept, and with the QL text "fresh"
                // the name is "Milk,{fresh}::Farm"; what follows the second "::" is dropped.
                const qsizetype brandAt = description.indexOf(QStringLiteral("::"));
                newName = description.left(brandAt < 0 ? description.size() : brandAt) + QStringLiteral(",{") + ql +
                          QLatin1Char('}');
                if (brandAt >= 0) {
                    const qsizetype next = description.indexOf(QStringLiteral("::"), brandAt + 2);
                    newName += QStringLiteral("::") +
                               description.mid(brandAt + 2, next < 0 ? -1 : next - brandAt - 2);
                }
            }
            // The brand in the note is used just when the name has none. "DK" as a brand counts as
            // no answer.
            if (!newName.contains(QStringLiteral("::"))) {
                QString rest, brand;
                ExtractTaggedValue(QStringLiteral("BRAND"), NamesRowText(*rs, QStringLiteral("Note")), rest, brand);
                if (GlobalX::SameText(brand, QStringLiteral("DK")))
                    brand.clear();
                if (!brand.isEmpty() && IsBrandKeywordFood(description))
                    newName += QStringLiteral("::") + brand;
            }
            // Documents of another type are computed but not written: both conditions below
            // require this one.
            const bool recall = mDB->doctype(id) == 2;
            // Outside Vollarn the food must also be a brand keyword food, so QL words alone do not
            // get a new name stored.
            const bool writeName =
                !GlobalX::SameText(newName, description) && (IsBrandKeywordFood(description) || vollarn) && recall;
            // Both columns are taken from the name as it was read, so words or a brand added to
            // newName in this pass do not show in them.
            const QString namePart = GetDescriptionName(description);
            const QString brandPart =
                GlobalX::ReplaceText(GetDescriptionBrand(description), QStringLiteral("ANYTHING_ELSE:"), QString())
                    .trimmed();
            const bool writeColumns = recall &&
                                      (!GlobalX::SameText(NamesRowText(*rs, QStringLiteral("FDDName")), namePart) ||
                                       !GlobalX::SameText(NamesRowText(*rs, QStringLiteral("Brand")), brandPart));
            // Name and columns may change independently, but they share one Edit and Update, so
            // each row is written at most once.
            if (writeName || writeColumns) {
                rs->Edit();
                if (writeName)
                    GlobalDBFunctions::SetStrField(rs->Fields().Item(QStringLiteral("FoodName")), newName);
                if (writeColumns) {
                    GlobalDBFunctions::SetStrField(rs->Fields().Item(QStringLiteral("FDDName")), namePart);
                    GlobalDBFunctions::SetStrField(rs->Fields().Item(QStringLiteral("Brand")), brandPart);
                }
                rs->Update();
            }
        }
        mProgress->Increment();
        // Commits in batches to keep the transaction small; an error later on leaves the earlier
        // batches stored. A new transaction starts at once, so the final CommitTrans has one to
        // close even when the last row ends a batch.
        if (mProgress->value() % 1000 == 0) {
            mDB->CommitTrans();
            mDB->BeginTrans();
        }
    }
    mDB->CommitTrans();
    rs->CloseRS();
}
