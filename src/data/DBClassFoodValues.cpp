// The value of one nutrient, the weight of a quantity and the composition
// of one food item, for foods of the open database and of the data
// sources: the food key decides who answers.

#include "data/DBClass.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/VariantConvert.h"
#include "core/WER.h"
#include "data/DataSources.h"
#include "data/Server.h"
#include "data/kvsdrv.h"
#include "nutrition/CalcFunctions.h"
#include "nutrition/Composition.h"
#include "nutrition/DocCalc.h"
#include "nutrition/IList.h"

void DBClass::NutVal(const QString& foodid, int32_t nutid, float& n100, float& nmj, float& n100dw, QVariant& NUnits,
                     float& nwtperunit, float& nkjperunit, QString& Qty)
{
    DebugMod::Proc trace(6110005);
    if (foodid.contains(QLatin1Char(':'))) {
        Server::Instance().DataSources().NutVal(foodid, nutid, n100, nmj, n100dw, NUnits, nwtperunit, nkjperunit,
                                                Qty);
        return;
    }
    // The database's own foods are read from their cache file only; until
    // it is there they are unknown.
    if (!m_nutrientDataCache) {
        n100 = nmj = n100dw = nwtperunit = nkjperunit = CalcFunctions::kUnknown;
        Qty.clear();
        return;
    }
    WER::Assert(VariantConvert::IsNumeric(foodid), QStringLiteral("DBC98329283"));
    m_nutrientDataCache->NutVal3(&Server::Instance().DataSources(), VariantConvert::ToLong(foodid), nutid, n100, nmj,
                                 n100dw, NUnits, nwtperunit, nkjperunit, Qty);
}

void DBClass::CalcWeight(float& wt, const QString& foodid, const QString& Qty, const QString& Freq)
{
    DebugMod::Proc trace(6110006);
    // A second quantity "<...>" after the unit (how much of a recipe) is no
    // part of this one.
    const QString quantity = GlobalX::TextBeforeOrAll(Qty, QStringLiteral("<")).trimmed();
    float amount = CalcFunctions::kUnknown;
    QString unit;
    CalcFunctions::ParseQuantity(quantity, amount, unit);
    // A bare number has no weight here: it names no unit.
    if (CalcFunctions::IsUnknown(amount) || unit.trimmed().isEmpty()) {
        wt = CalcFunctions::kUnknown;
        return;
    }
    // The calculation turns the database's household measures into grams
    // for this food, with the food's own weight of a cup where it has one.
    wt = m_calculator->CalcNutrient(0, foodid, quantity, Freq);
}

void DBClass::CalcAmount(CompositionRef& c, const QString& FoodName, const QString& foodid, float Amount,
                         const QString& measure, const QString& MeasureG, const QString& Freq, QString& newfoodname,
                         QString& newiid, QString& newmeasureg, int16_t& mapstatus, int16_t& errorcode,
                         const RetentionFactorProfile* rf, bool IsBackground, bool istoplevel)
{
    DebugMod::Proc trace(6110007);
    if (!c)
        c = std::make_shared<Composition>();
    c->IList()->SetDeclarationName(IList::basename(FoodName));
    m_calculator->CalcAmt(c, FoodName, foodid, CalcFunctions::FormatValue(Amount, QString(), QString(), -1), measure,
                          MeasureG, Freq, newfoodname, newiid, newmeasureg, mapstatus, errorcode, rf, IsBackground,
                          istoplevel);
}

DBClass::CalculationRun::CalculationRun(DBClass& db, Whole whole)
{
    // A run over many documents starts from what the file holds now.
    if (!db.CalculatorOfRun())
        db.CatchUpWithFile();
    if (db.m_calculator && !db.m_calculator->InRun()) {
        m_calculator = db.m_calculator;
        m_calculator->BeginRun(whole == Whole::Kept);
    }
}

DBClass::CalculationRun::~CalculationRun()
{
    if (m_calculator)
        m_calculator->EndRun();
}

std::shared_ptr<DocCalc> DBClass::CalculatorOfRun() const
{
    return m_calculator && m_calculator->InRun() ? m_calculator : nullptr;
}

uint64_t DBClass::CalculationRun::Taken() const
{
    return m_calculator ? m_calculator->KeptTaken() : 0;
}

QString DBClass::DataSourceFoodId(const QString& foodName, const QString& dataSourceId)
{
    DebugMod::Proc trace(6110008);
    return Server::Instance().foodid(foodName, dataSourceId);
}
