// Cleaning typed label text, the case styles, and the statements worded from
// a document's label fields: country of origin, date marking, net weight.

#include "labelmodel/LabelSpec.h"

#include "core/Clock.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvNumerics.h"
#include "docmodel/DocumentClass.h"
#include "nutrition/CalcFunctions.h"

#include <QLocale>

namespace {

// The country-of-origin templates by number; 0 and 9 make no statement.
const QStringList& CountryOfOriginTemplates()
{
    static const QStringList templates =
        QStringLiteral("|Made in @|Made in @ from Local and Imported Ingredients|Made in @ from Imported and Local "
                       "Ingredients|Packaged in @|Packaged in @ from Local and Imported Ingredients|Packaged in @ "
                       "from Imported and Local Ingredients|Grown in @|Product of @|")
            .split(QLatin1Char('|'));
    return templates;
}

constexpr int32_t kUseBy = 1;
constexpr int32_t kBestBefore = 2;

// A blank or full stop against these goes.
bool IsBeforePunctuation(QChar c)
{
    return c == QLatin1Char(',') || c == QLatin1Char('(') || c == QLatin1Char(')') || c == QLatin1Char('[') ||
           c == QLatin1Char(']');
}

bool IsAfterPunctuation(QChar c)
{
    return c == QLatin1Char(',') || c == QLatin1Char('(') || c == QLatin1Char('[');
}

// Whether the character at i goes: a line break, or a blank or full stop
// standing against a comma or bracket. Only blanks, full stops and line
// breaks are ever taken out, so the neighbours tested are the typed ones.
bool IsDropped(const QString& text, qsizetype i)
{
    const QChar c = text.at(i);
    if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
        return true;
    if (c != QLatin1Char(' ') && c != QLatin1Char('.'))
        return false;
    return (i + 1 < text.size() && IsBeforePunctuation(text.at(i + 1))) ||
           (i > 0 && IsAfterPunctuation(text.at(i - 1)));
}

}  // namespace

// ---- Text -------------------------------------------------------------------------------------

QString LabelSpec::FormatLabelStr(const QString& text)
{
    DebugMod::Proc trace(22105001);
    if (text.isEmpty())
        return text;
    QString kept;
    kept.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!IsDropped(text, i))
            kept.append(text.at(i));
    }
    // Each replacement is one left-to-right pass that never rescans what it
    // put in: three blanks in a row leave two.
    kept.replace(QLatin1Char(','), QStringLiteral(", "));
    kept.replace(QLatin1Char('('), QStringLiteral(" ("));
    kept.replace(QLatin1Char('['), QStringLiteral(" ["));
    kept.replace(QStringLiteral(")."), QStringLiteral(")"));
    kept.replace(QStringLiteral("  "), QStringLiteral(" "));
    // Full stops go before the trim: "Contains milk. " keeps its stop.
    while (kept.endsWith(QLatin1Char('.')))
        kept.chop(1);
    return kept.trimmed();
}

namespace {

// An ingredient whose share is unknown stands between "?" marks: the
// capital belongs to its name, not to the mark before it. With every word
// capitalised each marked name takes one, else only a mark opening the text.
void CapitaliseAfterUnknownMarks(QString& text, bool everyWord)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text.at(i) != QLatin1Char('?'))
            continue;
        const bool opens = i == 0 || (everyWord && GlobalX::IsWordBreakChar(QString(text.at(i - 1))));
        if (opens)
            text[i + 1] = text.at(i + 1).toUpper();
        if (!everyWord)
            return;
    }
}

}  // namespace

void LabelSpec::ApplyCaseStyle(QString& text, int32_t style)
{
    switch (style) {
    case CaseLower:
        text = text.toLower();
        break;
    case CaseUpper:
        text = text.toUpper();
        break;
    case CaseFirstWordCaps:
        GlobalX::CapitaliseFirst(text);
        CapitaliseAfterUnknownMarks(text, false);
        break;
    case CaseAllWordsCaps:
        text = GlobalX::TitleCase(text);
        CapitaliseAfterUnknownMarks(text, true);
        break;
    default:
        break;
    }
}

// ---- Fixed statements ---------------------------------------------------------------------------

// A stored number past the last template names no statement: the label
// shows none, and the log says which document holds it.
QString LabelSpec::CountryOfOriginStatement() const
{
    DebugMod::Proc trace(22105002);
    DocumentClass& doc = BoundDoc("LS22105002");
    const int32_t type = doc.CountryOfOriginStatementType();
    QString statement;
    if (type > 0 && type < CountryOfOriginTemplates().size()) {
        QString country = doc.CountryOfOrigin().trimmed();
        if (country.isEmpty())
            country = QStringLiteral("?");
        statement = GlobalX::FormatAt(CountryOfOriginTemplates().at(type), country);
    } else if (type > 0) {
        DebugMod::WriteLog(QStringLiteral("Warning: Document %1 \"%2\" holds the country-of-origin statement type %3, "
                                          "which names no statement; its label shows none.")
                               .arg(doc.docid())
                               .arg(doc.DocName())
                               .arg(type),
                           false, true);
    }
    // No statement needs no style: a standard-edition database has none
    // stored, and no style column either.
    if (!statement.isEmpty())
        ApplyCaseStyle(statement, CountryOfOriginCase());
    return statement;
}

QString LabelSpec::ShelfLifeStatement() const
{
    DebugMod::Proc trace(22105003);
    DocumentClass& doc = BoundDoc("LS22105003");
    const int32_t type = doc.LabelShelfLifeType();
    if (KvNumerics::IsMissing(type) || type <= 0)
        return QString();
    const int32_t days = doc.LabelShelfLife();
    // Labels are worded in English: the month is its English abbreviation.
    const QString date = KvNumerics::IsMissing(days)
                             ? QStringLiteral("?")
                             : QLocale::c().toString(Clock::Today().addDays(days), QStringLiteral("dd MMM yyyy"));
    QString statement = GlobalX::FormatAt(QStringLiteral("@ @"), DateMarkingWords(), date).trimmed();
    ApplyCaseStyle(statement, DateMarkingCase());
    return statement;
}

QString LabelSpec::NetWeightStatement() const
{
    DebugMod::Proc trace(22105004);
    const float weight = BoundDoc("LS22105004").LabelNetWeight();
    if (CalcFunctions::IsUnknown(weight))
        return QString();
    QString statement = GlobalX::FormatAt(QStringLiteral("Net Weight: @g"),
                                          CalcFunctions::FormatValue(weight, QStringLiteral("?"), QString(), -1));
    ApplyCaseStyle(statement, NetWeightCase());
    return statement;
}

int32_t LabelSpec::DateMarkingType() const
{
    return BoundDoc("LS22105005").LabelShelfLifeType();
}

QString LabelSpec::DateMarkingWords() const
{
    switch (DateMarkingType()) {
    case kUseBy:
        return QStringLiteral("Use By");
    case kBestBefore:
        return QStringLiteral("Best Before");
    default:
        return QString();
    }
}
