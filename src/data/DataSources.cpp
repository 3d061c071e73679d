#include "data/DataSources.h"

#include "core/DebugMod.h"
#include "core/WER.h"
#include "data/Server.h"

void DataSources::CalcAmount(const CompositionRef& c, const QString& /*foodName*/, const QString& foodKey,
                             const QString& /*amount*/, const QString& /*unit*/, const QString& /*measureG*/,
                             const QString& /*freq*/, QString& /*newFoodName*/, QString& /*newFoodKey*/,
                             QString& /*newMeasureG*/, int16_t& mapStatus, int16_t& errorCode, QString& sourceName)
{
    DebugMod::Proc trace(7100001);
    WER::Assert(c != nullptr, QStringLiteral("DS874873"));
    mapStatus = 3;
    errorCode = 0;
    // A source's driver may calculate another source's food in turn; a
    // chain this deep is a loop between sources.
    if (m_depth >= kMaxNesting) {
        c->SetNutrients2Unknown(-32.0f);
        errorCode = kNestedTooDeep;
        return;
    }
    ++m_depth;
    sourceName = foodKey.section(QLatin1Char(':'), 0, 0);
    // No driver is registered in this build: the source is unknown.
    c->SetNutrients2Unknown(-32.0f);
    errorCode = kUnknownSource;
    --m_depth;
}

// The server's share of the data sources is defined with them.

DataSources& Server::DataSources()
{
    if (!m_dataSources)
        m_dataSources = std::make_shared<::DataSources>();
    return *m_dataSources;
}

void Server::CalcAmount(const CompositionRef& c, const QString& foodName, const QString& foodKey,
                        const QString& amount, const QString& unit, const QString& measureG, const QString& freq,
                        QString& newFoodName, QString& newFoodKey, QString& newMeasureG, int16_t& mapStatus,
                        int16_t& errorCode)
{
    DebugMod::Proc trace(7100002);
    QString sourceName;
    DataSources().CalcAmount(c, foodName, foodKey, amount, unit, measureG, freq, newFoodName, newFoodKey,
                             newMeasureG, mapStatus, errorCode, sourceName);
}
