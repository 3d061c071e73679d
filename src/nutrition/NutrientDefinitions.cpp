/*
 * Supplies the path of nutrients.mdb in the application folder, unless SetPath has stored another;
 * storing an empty path restores that default.
 */
#include "nutrition/NutrientDefinitions.h"

#include "core/GlobalX.h"

namespace {

QString& OverridePath()
{
    static QString path;
    return path;
}

}  // namespace

namespace NutrientDefinitions {

QString Path()
{
    if (!OverridePath().isEmpty())
        return OverridePath();
    return GlobalX::GetAppFolder() + QStringLiteral("/nutrients.mdb");
}

void SetPath(const QString& path)
{
    OverridePath() = path;
}

}  // namespace NutrientDefinitions
