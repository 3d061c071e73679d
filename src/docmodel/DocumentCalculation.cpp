#include "docmodel/DocumentCalculation.h"

#include "data/DBClass.h"
#include "nutrition/DocCalc.h"

namespace {

class StoredRowsCalculation : public DocumentCalculation
{
public:
    void Calculate(DBClass& db, const CompositionRef& c, const QString& docKey, int16_t& errorCode) override
    {
        DocCalc calc;
        calc.Init(db);
        QString newName;
        QString newKey;
        QString newMeasureWeight;
        int16_t mapStatus = 0;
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
    Replacement() = calculation;
}
