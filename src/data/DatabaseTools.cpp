#include "data/DatabaseTools.h"

#include "core/GlobalX.h"

namespace DatabaseTools {

QString NotAvailableText(const QString& toolName)
{
    return GlobalX::FormatAt(QStringLiteral("@ is not available yet."), toolName);
}

void ShowNotAvailable(const QString& toolName)
{
    GlobalX::ShowInfo(NotAvailableText(toolName));
}

}  // namespace DatabaseTools
