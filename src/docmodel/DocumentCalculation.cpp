/*
 * Runs the database's document calculation for a stored document, unless a replacement has been
 * set. Callers reach it through Instance, which looks up the replacement on each call, so
 * SetInstance takes effect from the next call on.
 */
#include "docmodel/DocumentCalculation.h"

#include "data/DBClass.h"
#include "nutrition/DocCalc.h"

namespace {

class StoredRowsCalculation : public DocumentCalculation
{
public:
    void Calculate(DBClass& db, const CompositionRef& c, const QString& docKey, int16_t& errorCode) override
    {
        QString newName;
        QString newKey;
        QString newMeasureWeight;
        int16_t mapStatus = 0;
        // Inside a whole-database step the database's calculator keeps the
        // recipes and rows each document meets for the next.
        if (const std::shared_ptr<DocCalc> shared = db.CalculatorOfRun()) {
            // Only c and errorCode matter to the caller; the name, key, weight and map status that
            // CalcAmt also hands back are dropped.
            shared->CalcAmt(c, QString(), docKey, QStringLiteral("100"), QStringLiteral("%%"), QString(), QString(),
                            newName, newKey, newMeasureWeight, mapStatus, errorCode, nullptr, false, true);
            return;
        }
        DocCalc calc;
        calc.Init(db);
        calc.CalcAmt(c, QString(), docKey, QStringLiteral("100"), QStringLiteral("%%"), QString(), QString(), newName,
                     newKey, newMeasureWeight, mapStatus, errorCode, nullptr, false, true);
    }
};

DocumentCalculation*& Replacement()
{
    static DocumentCalculation* replacement = nullptr;
    return replacement;
}

}  // namespace

DocumentCalculation& DocumentCalculation::Instance()
{
    static StoredRowsCalculation stored;
    return Replacement() ? *Replacement() : stored;
}

void DocumentCalculation::SetInstance(DocumentCalculation* calculation)
{
    // The pointer is not owned: the replacement must outlive its use here, until another pointer
    // or nullptr is set.
    Replacement() = calculation;
}
