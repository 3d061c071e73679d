/*
 * Gives callers one place to ask about foods, and passes most questions on to the data sources.
 * The constructor runs Refresh, so the first Instance call pays for the whole load. Refresh
 * replaces the data sources and drops the retention profiles, which are built again on the next
 * request. Brands are loaded at once in recall mode and otherwise when BrandsDS is first asked.
 */
#include "data/Server.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/SHFolders.h"
#include "core/Switches.h"
#include "data/BrandDS.h"
#include "data/DataSources.h"
#include "data/kvsdrv.h"
#include "nutrition/RetentionFactorProfiles.h"

#include <QElapsedTimer>

Server::Server()
{
    Refresh();
}

Server& Server::Instance()
{
    // Code that runs inside this first construction must not call Instance itself, as re-entering
    // the initialisation of a static is undefined.
    static Server server;
    return server;
}

std::shared_ptr<RetentionFactorProfiles> Server::RetentionFactorProfiles()
{
    DebugMod::Proc trace(7101001);
    if (!m_retentionFactorProfiles) {
        // The method hides the class of the same name, so the class needs the leading "::".
        m_retentionFactorProfiles = std::make_shared<::RetentionFactorProfiles>();
        m_retentionFactorProfiles->Init();
    }
    return m_retentionFactorProfiles;
}

void Server::Refresh()
{
    DebugMod::Proc trace(7101002);
    // A caller still holding the old profiles keeps that object alive, and does not see the new
    // one until it asks again.
    m_retentionFactorProfiles.reset();
    DebugMod::WriteLog(QStringLiteral("BEGIN DATA SERVER REFRESH"), false, false);
    QElapsedTimer timer;
    timer.start();
    m_lastModified = QDateTime::currentDateTime();
    // The new object is complete before the assignment lets go of the old one.
    m_dataSources = std::make_shared<::DataSources>();
    if (DataSources::Folders().IsRecallMode())
        LoadBrands();
    else
        m_brands.reset();
    // Nanoseconds become seconds with five decimals: 1234567890 is logged as 1.23457secs.
    DebugMod::WriteLog(QStringLiteral("END DATA SERVER REFRESH %1secs")
                           .arg(static_cast<double>(timer.nsecsElapsed()) / 1e9, 0, 'f', 5),
                       false, false);
}

QString Server::BrandsPath()
{
    return SHFolders::GetFolderPath(nullptr, SHFolders::CSIDL_LOCAL_APPDATA) + QStringLiteral("/Tarvo Software/") +
           GlobalX::GetProductName() + QStringLiteral("/Database Files/brands.kvp");
}

void Server::LoadBrands()
{
    DebugMod::Proc trace(7140002);
    m_brands.reset();
    const QString path = BrandsPath();
    // A missing file is no error; the brands just stay unset.
    if (!GlobalX::FileExists(path))
        return;
    // Init works on a local pointer, so m_brands is set only after Init has returned, and an
    // exception from it would leave the brands unset.
    auto brands = std::make_shared<BrandDS>();
    brands->Init(path, false, !DevEnvSwitch());
    m_brands = std::move(brands);
}

std::shared_ptr<BrandDS> Server::BrandsDS()
{
    // Callers must expect null when there is no brands file. Each call then looks for the file
    // again, so one that appears later is found without a Refresh.
    if (!m_brands)
        LoadBrands();
    return m_brands;
}

int32_t Server::DSRevision(int32_t sourceId)
{
    return DataSources().SourceRevision(sourceId);
}

QString Server::DSAbbreviation(int32_t sourceId)
{
    const std::shared_ptr<kvsdrv> driver = DataSources().Item(sourceId);
    // The raise must leave the method, as the driver is used right after it.
    if (!driver)
        Err::Raise(ErrNo::ObjectNotSet, QStringLiteral("Server"),
                   QStringLiteral("Object variable not set: no data source %1").arg(sourceId));
    return driver->Abbrev().left(6);
}

// Gives "source:food" when exactly one of the listed sources knows the name, else an empty text.
// With {0, 3, 7} and the name found only in source 7 under "42", the result is "7:42".
QString Server::FindFoodID(const QString& foodName, const QVector<int32_t>& sourceIds)
{
    DebugMod::Proc trace(7140001);
    QString result;
    // The element at index 0 is not searched, so a list of one element finds nothing.
    for (qsizetype i = 1; i < sourceIds.size(); ++i) {
        const QString id = DataSources().foodid(foodName, QString::number(sourceIds[i]));
        if (id.isEmpty())
            continue;
        // A second hit makes the name ambiguous and ends the search; a source listed twice counts
        // as two hits.
        if (!result.isEmpty())
            return QString();
        result = QString::number(sourceIds[i]) + QLatin1Char(':') + QString::number(id.toLongLong());
    }
    return result;
}

// Unlike Refresh, this leaves the brands, the profiles and m_lastModified as they are.
void Server::Refresh2(bool& changed)
{
    DataSources().Refresh2(changed);
}

void Server::GetFoodNames(QStringList& names, QStringList& ids, QStringList& folderNames, QStringList& sourceNames,
                          QVector<int32_t>& docStatus, QVector<int32_t>& iconIds, const QVariantList* sourceIds)
{
    DataSources().GetFoodNames(names, ids, folderNames, sourceNames, docStatus, iconIds, sourceIds);
}

QString Server::foodid(const QString& foodName, const QString& sourceId)
{
    return DataSources().foodid(foodName, sourceId);
}

QString Server::foodid2(const QString& foodName, int32_t sourceId)
{
    return DataSources().foodid2(foodName, sourceId);
}

QString Server::dsname(int32_t sourceId)
{
    return DataSources().dsname(sourceId);
}

// The outputs go through by reference, so what they hold for an unknown food is decided by the
// data sources.
void Server::GetMeasInfo(const QString& foodKey, QStringList& measNames, QVector<float>& measWeights, bool& isserve,
                         bool& isvolume, bool& isLiquidFood, QString& defMeas, float& volumeML, float& volumeG,
                         float& ediblePortion)
{
    DataSources().GetMeasInfo(foodKey, measNames, measWeights, isserve, isvolume, isLiquidFood, defMeas, volumeML,
                              volumeG, ediblePortion);
}

int32_t Server::GetQuestions(const QString& foodKey)
{
    return DataSources().GetQuestions(foodKey);
}

std::shared_ptr<RecipeInfoClass> Server::GetRecipeInfo(const QString& foodKey)
{
    // GetIngredient takes lines off the object itself, so readers sharing one pointer also share
    // what is left to read.
    return DataSources().GetRecipeInfo(foodKey);
}

void Server::GetAdvancedInfo(const QString& foodKey, QString& sourceid, QString& userid1, QString& userid2,
                             QString& mapto, QString& foodgroup)
{
    DataSources().GetAdvancedInfo(foodKey, sourceid, userid1, userid2, mapto, foodgroup);
}

QString Server::FoodName(int32_t sourceId, int32_t foodId)
{
    return DataSources().FoodName(sourceId, foodId);
}

QString Server::foodname1(const QString& foodKey)
{
    return DataSources().foodname1(foodKey);
}

bool Server::FoodExists(const QString& foodKey)
{
    return DataSources().FoodExists2(foodKey);
}

void Server::PreLoad(int32_t sourceId)
{
    DataSources().PreLoad(sourceId);
}

void Server::NutVal(const QString& foodKey, int32_t nutId, float& n100, float& nmj, float& n100dw, QVariant& nUnits,
                    float& nwtPerUnit, float& nkjPerUnit, QString& qty)
{
    // Several neighbouring outputs are floats, so a swapped pair would still compile; keep the
    // order the same on both sides.
    DataSources().NutVal(foodKey, nutId, n100, nmj, n100dw, nUnits, nwtPerUnit, nkjPerUnit, qty);
}
