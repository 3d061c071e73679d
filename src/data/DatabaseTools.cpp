/*
 * Words the short texts the tools show; a size is divided as a double, so 1,536 bytes reach the
 * number format as 1.5, not 1.
 */
#include "data/DatabaseTools.h"

#include "core/GlobalX.h"
#include "db/AccessFormat.h"

namespace DatabaseTools {

QString NotAvailableText(const QString& toolName)
{
    return GlobalX::FormatAt(QStringLiteral("@ is not available yet."), toolName);
}

void ShowNotAvailable(const QString& toolName)
{
    GlobalX::ShowInfo(NotAvailableText(toolName));
}

QString FileSizeText(qint64 bytes)
{
    return AccessFormat::Format(static_cast<double>(bytes) / 1024.0, QStringLiteral("#,##0 KB"));
}

}  // namespace DatabaseTools
