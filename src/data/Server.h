#pragma once
// The program's one food data server: the data sources every open database
// shares and the retention factor profiles. Most lookups are handed to its
// collection of data sources unchanged.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <cstdint>
#include <memory>
#include <utility>

class BrandDS;
class Composition;
class DataSources;
class RecipeInfoClass;
class RetentionFactorProfiles;

class Server
{
public:
    static Server& Instance();

    // The profile set, created and loaded on first use. The set is kept
    // before it loads, so a load that fails reaches the caller and leaves
    // the server an empty set until Refresh.
    std::shared_ptr<::RetentionFactorProfiles> RetentionFactorProfiles();
    // Forgets the profile set and replaces the data sources by a new
    // collection that has loaded nothing yet; loads the brand-names source
    // in the 24-hour-recall start mode, else lets it go.
    void Refresh();
    // When the last Refresh began.
    const QDateTime& LastModified() const { return m_lastModified; }
    // The data sources the server holds.
    ::DataSources& DataSources();
    // DataSources().CalcAmount without the source's name.
    void CalcAmount(const std::shared_ptr<Composition>& c, const QString& foodName, const QString& foodKey,
                    const QString& amount, const QString& unit, const QString& measureG, const QString& freq,
                    QString& newFoodName, QString& newFoodKey, QString& newMeasureG, int16_t& mapStatus,
                    int16_t& errorCode);
    // The revision of a loaded source; 0 when it is not loaded.
    int32_t DSRevision(int32_t sourceId);
    // The first six characters of a loaded source's abbreviation.
    QString DSAbbreviation(int32_t sourceId);
    // The food key of the name in the one listed source that has it
    // (element 0 of the list is not a source); "" when none or several do.
    QString FindFoodID(const QString& foodName, const QVector<int32_t>& sourceIds);

    // The brand-names source, loaded on first use; null when its file is
    // missing.
    std::shared_ptr<BrandDS> BrandsDS();
    // Replaces the brand-names source until the next refresh; null forgets it.
    void SetBrandsDS(std::shared_ptr<BrandDS> brands) { m_brands = std::move(brands); }
    // Where the brand-names file is looked for.
    static QString BrandsPath();

    // Handed to the collection unchanged.
    void Refresh2(bool& changed);
    void GetFoodNames(QStringList& names, QStringList& ids, QStringList& folderNames, QStringList& sourceNames,
                      QVector<int32_t>& docStatus, QVector<int32_t>& iconIds, const QVariantList* sourceIds);
    QString foodid(const QString& foodName, const QString& sourceId);
    QString foodid2(const QString& foodName, int32_t sourceId);
    QString dsname(int32_t sourceId);
    void GetMeasInfo(const QString& foodKey, QStringList& measNames, QVector<float>& measWeights, bool& isserve,
                     bool& isvolume, bool& isLiquidFood, QString& defMeas, float& volumeML, float& volumeG,
                     float& ediblePortion);
    int32_t GetQuestions(const QString& foodKey);
    std::shared_ptr<RecipeInfoClass> GetRecipeInfo(const QString& foodKey);
    void GetAdvancedInfo(const QString& foodKey, QString& sourceid, QString& userid1, QString& userid2,
                         QString& mapto, QString& foodgroup);
    QString FoodName(int32_t sourceId, int32_t foodId);
    QString foodname1(const QString& foodKey);
    bool FoodExists(const QString& foodKey);
    void PreLoad(int32_t sourceId);
    void NutVal(const QString& foodKey, int32_t nutId, float& n100, float& nmj, float& n100dw, QVariant& nUnits,
                float& nwtPerUnit, float& nkjPerUnit, QString& qty);

private:
    Server();
    void LoadBrands();

    std::shared_ptr<BrandDS> m_brands;
    std::shared_ptr<::RetentionFactorProfiles> m_retentionFactorProfiles;
    std::shared_ptr<::DataSources> m_dataSources;
    QDateTime m_lastModified;
};
