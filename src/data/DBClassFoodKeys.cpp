// Food keys and names: the texts that name a food key, and the key of a
// food name.

#include "data/DBClass.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/VariantConvert.h"
#include "data/Server.h"

QString DBClass::DataSourceName(int32_t dsid)
{
    return Server::Instance().dsname(dsid);
}

QString DBClass::DataSourceFoodName(int32_t dsid, int32_t foodId)
{
    return Server::Instance().FoodName(dsid, foodId);
}

QString DBClass::FoodNameFromId(const QString& key, bool withSource)
{
    DebugMod::Proc trace(6123001);
    if (key.isEmpty())
        return QString();
    QString sourcePart;
    QString foodPart;
    GlobalX::SplitDataSourceFoodId(key, sourcePart, foodPart);
    if (sourcePart.isEmpty())
        return DocName(VariantConvert::ToLong(foodPart));
    const int32_t dsid = VariantConvert::ToLong(sourcePart);
    const QString name = DataSourceFoodName(dsid, VariantConvert::ToLong(foodPart));
    if (!withSource)
        return name;
    const QString sourceName = DataSourceName(dsid);
    // Joined directly: a name holding "@" must not take the source's place.
    return sourceName.isEmpty() ? name : name + QStringLiteral(" [") + sourceName + QLatin1Char(']');
}

QString DBClass::FoodIDFromName(const QString& name)
{
    DebugMod::Proc trace(6202001);
    const int32_t id = docid(name);
    if (id == -1) {
        QVector<int32_t> sources;
        FoodSelectionDSIds(sources);
        return Server::Instance().FindFoodID(name, sources);
    }
    return IsDuplicateFoodName(name) ? QString() : QString::number(id);
}
