#include "core/GlobalX.h"

#include "core/Switches.h"
#include "core/WER.h"

namespace GlobalX {

namespace {
const QString kDefaultProduct = QStringLiteral("Kalorvane");
}

QString GetProductString()
{
    if (!ProductString().isEmpty())
        return ProductString();
    return ExecutableName();
}

QString GetProductName()
{
    switch (MainModule::ProductID()) {
    case MainModule::MenuvaleProduct:
        return QStringLiteral("Menuvale");
    case MainModule::KalorvaneProduct:
        return kDefaultProduct;
    default:
        WER::FatalError(QStringLiteral("GX8728738"), false);
        return kDefaultProduct;
    }
}

QString GetAppTitle() { return GetProductName(); }

int GetVersionMajor() { return KV_VERSION_MAJOR; }
int GetVersionMinor() { return KV_VERSION_MINOR; }
int GetVersionRevision() { return KV_VERSION_REVISION; }

QString GetTitleWithVersion() { return GetAppTitle() + QLatin1Char(' ') + QString::number(GetVersionMajor()); }

QString GetVersionString()
{
    return QStringLiteral("%1.%2.%3")
        .arg(GetVersionMajor())
        .arg(GetVersionMinor())
        .arg(GetVersionRevision(), 2, 10, QLatin1Char('0'));
}

QString GetVersionText() { return GetVersionString(); }

void SetAppTitleEnv(const QString& title) { qputenv("APPTITLE", title.toUtf8()); }

QString SubstituteProductName(const QString& text)
{
    const QString title = GetAppTitle();
    if (title.compare(kDefaultProduct, Qt::CaseInsensitive) == 0)
        return text;
    return ReplaceText(text, kDefaultProduct, title);
}

}  // namespace GlobalX
