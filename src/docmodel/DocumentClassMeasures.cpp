// The measures and ingredient-statement information a document takes over
// from the food it stands for, and where other documents use this one with
// one of its measures.

#include "docmodel/DocumentClass.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/VariantArray.h"
#include "core/VariantConvert.h"
#include "data/DBClass.h"
#include "data/DataSources.h"
#include "data/Server.h"
#include "db/MyDatabase.h"
#include "db/MyRecordset.h"
#include "nutrition/CalcFunctions.h"

namespace {

// The measure as a pattern that matches it and nothing else: the
// wildcards and the list bracket of the pattern language as literals.
QString LiteralPattern(const QString& text)
{
    QString pattern;
    pattern.reserve(text.size() + 8);
    for (const QChar c : text) {
        if (c == QLatin1Char('*') || c == QLatin1Char('?') || c == QLatin1Char('#') || c == QLatin1Char('['))
            pattern += QLatin1Char('[') + QString(c) + QLatin1Char(']');
        else
            pattern += c;
    }
    return pattern;
}

// The text after the quantity's first blank, trimmed; "" without a blank.
QString MeasurePart(const QString& quantity)
{
    const qsizetype blank = quantity.indexOf(QLatin1Char(' '));
    return blank < 0 ? QString() : VariantConvert::Trim(quantity.mid(blank + 1));
}

}  // namespace

void DocumentClass::SetMeasuresTo(const QString& foodid, const QString& Source, bool RecoverHiddenMeasures)
{
    DebugMod::Proc trace(8118001);
    QStringList names;
    QVector<float> weights;
    float volumeML = CalcFunctions::kUnknown;
    float volumeG = CalcFunctions::kUnknown;
    float ediblePortion = CalcFunctions::kUnknown;
    QString defaultMeasure;
    bool isLiquid = false;
    if (foodid.contains(QLatin1Char(':'))) {
        bool isServe = false;
        bool isVolume = false;
        Server::Instance().GetMeasInfo(foodid, names, weights, isServe, isVolume, isLiquid, defaultMeasure, volumeML,
                                       volumeG, ediblePortion);
    } else {
        mDB->GetMeasures(foodid, names, weights, volumeML, volumeG, defaultMeasure, ediblePortion, isLiquid);
        // A food of the database is measured by its own measures alone.
        defaultMeasure.clear();
    }
    // The unknown value and coded lower bounds carry nothing to take over.
    if (volumeML > CalcFunctions::kUnknown)
        SetDataProperty(QStringLiteral("VolumeML"), volumeML);
    if (volumeG > CalcFunctions::kUnknown)
        SetDataProperty(QStringLiteral("VolumeG"), volumeG);
    if (ediblePortion > CalcFunctions::kUnknown)
        SetDataProperty(QStringLiteral("EdiblePortion"), ediblePortion);
    SetDataProperty(QStringLiteral("IsLiquid"), isLiquid);
    SetDataProperty(QStringLiteral("DefaultMeasure"), defaultMeasure);

    const QString source = (Source.isEmpty() ? QString() : Source + QStringLiteral("; ")) + QStringLiteral("Source: ") +
                           mDB->FoodNameFromId(foodid, true);
    if (RecoverHiddenMeasures) {
        for (QString& name : names) {
            if (name.startsWith(QLatin1Char('_')))
                name.remove(0, 1);
        }
    }
    // Element 0 of the lists carries no measure.
    if (names.size() <= 1)
        return;
    VariantArray nameArray(VariantKind::Text, 0, {});
    VariantArray weightArray(VariantKind::Single, 0, {});
    VariantArray descriptions(VariantKind::Text, 0, {});
    for (qsizetype i = 0; i < names.size(); ++i) {
        nameArray.items.append(names[i]);
        weightArray.items.append(i < weights.size() ? weights[i] : CalcFunctions::kUnknown);
        descriptions.items.append(i == 0 ? QString() : source + QStringLiteral("; "));
    }
    SetDataProperty(QStringLiteral("Measures"),
                    QVariant::fromValue(VariantArray(VariantKind::Variant, 0,
                                                     {QVariant::fromValue<int16_t>(1), QVariant::fromValue(nameArray),
                                                      QVariant::fromValue(weightArray), QVariant::fromValue(descriptions)})));
}

void DocumentClass::SetIListInfo(const QString& foodid)
{
    DebugMod::Proc trace(8118002);
    QString declarationName;
    bool isAdditive = false;
    QString additiveCode;
    QString statement;
    Server::Instance().DataSources().GetIListInfo(foodid, declarationName, isAdditive, additiveCode, statement);
    SetDataProperty(QStringLiteral("IListName"), declarationName);
    SetDataProperty(QStringLiteral("IsShowInIngredientStatement"), true);
    SetDataProperty(QStringLiteral("IlistAdditiveCodeNumber"), isAdditive ? additiveCode : QString());
    SetDataProperty(QStringLiteral("IListSubIngredientStatement"), isAdditive ? QString() : statement);
}

TextDictionary DocumentClass::MeasureUsage(const QString& measure) const
{
    DebugMod::Proc trace(8118003);
    TextDictionary usage(TextDictionary::Compare::Binary);
    if (mIsNew || measure.isEmpty())
        return usage;
    // The measure is bound as a pattern of literals: a name holding a
    // wildcard or a bracket finds only itself.
    const auto rs = mDB->DB()->OpenRecordset(
        QStringLiteral("SELECT d!ID as DocID, d!Name AS DocName, f!Name as DocFolderName, df!Qty as Qty"
                       " FROM DocFoods df, Documents d, Folders f"
                       " WHERE FoodID=? AND FoodDSId IS NULL AND df!Qty LIKE ?"
                       " AND d!ID=DF!ID AND d!FolderID=f!ID ORDER BY d!Name;"),
        DAOConst::dbOpenSnapshot, false, {mDocID, QStringLiteral("*") + LiteralPattern(measure)});
    while (!rs->IsEOF()) {
        const QString quantity = GlobalX::NullToEmpty(rs->FValue(QStringLiteral("Qty")));
        const QString key = GlobalX::NullToEmpty(rs->FValue(QStringLiteral("DocID")));
        if (MeasurePart(quantity).compare(measure, Qt::CaseInsensitive) == 0 && !usage.Exists(key))
            usage.Add(key, GlobalX::NullToEmpty(rs->FValue(QStringLiteral("DocName"))) + QStringLiteral(" in ") +
                               GlobalX::NullToEmpty(rs->FValue(QStringLiteral("DocFolderName"))) +
                               QStringLiteral(" [") + quantity + QStringLiteral("]"));
        rs->MoveNext();
    }
    rs->CloseRS();
    return usage;
}
