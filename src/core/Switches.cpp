#include "core/Switches.h"

#include "core/GlobalX.h"

namespace {
SwitchSet g_switches;
bool g_stressTestRunning = false;
bool g_24HourRecallMode = false;
bool g_flagNaBrands = false;
QString g_productString;
QString g_executableName = QStringLiteral("kalorvane");
}  // namespace

namespace SwitchFlags {

bool HasSwitch(const QString& commandLine, const QString& sw)
{
    const Qt::CaseSensitivity ci = Qt::CaseInsensitive;
    if (commandLine.compare(sw, ci) == 0)
        return true;
    if (commandLine.startsWith(sw + QLatin1Char(' '), ci))
        return true;
    if (commandLine.endsWith(QLatin1Char(' ') + sw, ci))
        return true;
    return commandLine.contains(QLatin1Char(' ') + sw + QLatin1Char(' '), ci);
}

SwitchSet Parse(const QString& commandLine)
{
    SwitchSet s;
    s.ide = HasSwitch(commandLine, QStringLiteral("-ide"));
    s.devEnv = HasSwitch(commandLine, QStringLiteral("-devenv"));
    s.debug = HasSwitch(commandLine, QStringLiteral("-debug"));
    s.log = HasSwitch(commandLine, QStringLiteral("-log"));
    s.testMode = HasSwitch(commandLine, QStringLiteral("-testmode"));
    s.stress = HasSwitch(commandLine, QStringLiteral("-stress"));
    s.menuvale = HasSwitch(commandLine, QStringLiteral("-menuvale"));
    s.errorTrapping = !HasSwitch(commandLine, QStringLiteral("-noerrh"));
    s.extendedFeatures = HasSwitch(commandLine, QStringLiteral("-tarvoex"));
    return s;
}

const SwitchSet& Current() { return g_switches; }

void Set(const SwitchSet& switches) { g_switches = switches; }

}  // namespace SwitchFlags

bool Is24HourRecallMode() { return g_24HourRecallMode; }
void SetIs24HourRecallMode(bool on) { g_24HourRecallMode = on; }
bool IsFlagNaBrands() { return g_flagNaBrands; }
void SetIsFlagNaBrands(bool on) { g_flagNaBrands = on; }

bool StressTestRunning() { return g_stressTestRunning; }
void SetStressTestRunning(bool running) { g_stressTestRunning = running; }

const QString& ProductString() { return g_productString; }
void SetProductString(const QString& product) { g_productString = product; }

const QString& ExecutableName() { return g_executableName; }
void SetExecutableName(const QString& name) { g_executableName = name; }

namespace MainModule {

int ProductID()
{
    const QString product = GlobalX::GetProductString();
    if (product.compare(QLatin1String("MV"), Qt::CaseInsensitive) == 0
        || product.compare(QLatin1String("Menuvale"), Qt::CaseInsensitive) == 0)
        return MenuvaleProduct;
    return KalorvaneProduct;
}

bool IsKalorvane() { return ProductID() == KalorvaneProduct; }
bool IsMenuvale() { return ProductID() == MenuvaleProduct; }

bool IsURL(const QString& text)
{
    const QString trimmed = text.trimmed();
    return trimmed.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
        || trimmed.startsWith(QLatin1String("https://"), Qt::CaseInsensitive)
        || text.startsWith(QLatin1String("www."), Qt::CaseInsensitive);
}

}  // namespace MainModule
