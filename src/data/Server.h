#pragma once
// The program's one food data server. It holds what every open database
// shares, such as the retention factor profiles.

#include <cstdint>
#include <memory>

class Composition;
class DataSources;
class QString;
class RetentionFactorProfiles;

class Server
{
public:
    static Server& Instance();

    // The profile set, created and loaded on first use. The set is kept
    // before it loads, so a load that fails reaches the caller and leaves
    // the server an empty set until Refresh.
    std::shared_ptr<::RetentionFactorProfiles> RetentionFactorProfiles();
    // Forgets the profile set: the next use loads a new one.
    void Refresh();
    // The data sources the server holds.
    ::DataSources& DataSources();
    // DataSources().CalcAmount without the source's name.
    void CalcAmount(const std::shared_ptr<Composition>& c, const QString& foodName, const QString& foodKey,
                    const QString& amount, const QString& unit, const QString& measureG, const QString& freq,
                    QString& newFoodName, QString& newFoodKey, QString& newMeasureG, int16_t& mapStatus,
                    int16_t& errorCode);

private:
    Server() = default;

    std::shared_ptr<::RetentionFactorProfiles> m_retentionFactorProfiles;
    std::shared_ptr<::DataSources> m_dataSources;
};
