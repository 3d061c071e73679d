/*
 * Keeps the process-wide start-up state in file-level variables that plain getters and setters
 * expose. Switches travel through a set owned by the caller: Parse builds it from the command
 * line, ReadSettingsFile may turn on more of it, and Set publishes it to what Current returns. Set
 * therefore has to come after ReadSettingsFile, or the additions from kv.ini stay in the caller's
 * copy. The kv.ini store itself remains available afterwards for settings that are looked up on
 * demand. Nothing here locks the shared variables.
 */
#include "core/Switches.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/INIFile.h"
#include "core/KvError.h"

#include <QFileInfo>

namespace {
SwitchSet g_switches;
bool g_stressTestRunning = false;
bool g_24HourRecallMode = false;
bool g_flagNaBrands = false;
QString g_productString;
QString g_executableName = QStringLiteral("kalorvane");
INIFile g_settingsFile;
MainModule::WelcomeHook g_welcome;

// Only the word itself counts, in any case; "1" or "yes" reads as off.
bool IsTrue(const QString& value) { return value.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0; }
}  // namespace

namespace SwitchFlags {

// Tests the four places a whole word can stand, so "-log" is found in "-debug -log" but not in
// "-logfile". Only a blank separates words; a tab or a quote beside the switch prevents the match.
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

// Fills the flags only. updateSchemaPath and runPliPath stay empty, because a joined command line
// no longer shows where an argument with blanks ends; ArgumentAfter works on the separate list
// instead.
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
    // The one inverted switch: its presence turns the feature off.
    s.errorTrapping = !HasSwitch(commandLine, QStringLiteral("-noerrh"));
    s.extendedFeatures = HasSwitch(commandLine, QStringLiteral("-tarvoex"));
    s.imagingProject = HasSwitch(commandLine, QStringLiteral("-imagingproject"));
    s.sync = HasSwitch(commandLine, QStringLiteral("-sync"));
    s.autoSave = HasSwitch(commandLine, QStringLiteral("-autosave"));
    s.pomra = HasSwitch(commandLine, QStringLiteral("-pomra"));
    s.updateSchema = HasSwitch(commandLine, QStringLiteral("-updateschema"));
    s.runPli = HasSwitch(commandLine, QStringLiteral("-run:pli"));
    return s;
}

QString ArgumentAfter(const QStringList& arguments, const QString& sw)
{
    // Stopping one short of the end keeps i + 1 in range, and an empty list never enters the loop.
    // The first match that has a follower wins.
    for (qsizetype i = 0; i + 1 < arguments.size(); ++i)
        if (arguments[i].compare(sw, Qt::CaseInsensitive) == 0)
            return arguments[i + 1];
    return QString();
}

// Hands out the shared set itself, so a reference that is kept shows the values of a later Set;
// copy it to preserve the old ones.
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
    // Asked afresh on each call, so the answer follows a change of product. Any text other than
    // the two names, including an empty one, means Kalorvane.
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

INIFile& SettingsFile() { return g_settingsFile; }

void ReadSettingsFile(const QString& programFolder, SwitchSet& switches)
{
    DebugMod::Proc trace(13010010);
    // Clears the store before looking for the file, so a second call for a folder without kv.ini
    // does not keep the earlier folder's settings.
    g_settingsFile.InitFromString(QString());
    const QString path = programFolder + QStringLiteral("/kv.ini");
    if (!QFileInfo(path).isFile())
        return;
    // A failed load may have filled part of the store, so it is emptied again, and the return
    // leaves the caller's switches untouched.
    if (!Err::Trap([&] { g_settingsFile.InitFromFile(path); })) {
        DebugMod::WriteLog(QStringLiteral("kv.ini cannot be read: ") + Err::Current().description, false, true);
        g_settingsFile.InitFromString(QString());
        return;
    }
    // Joined by "or", so the file can only add: with -tarvoex given, "ExtendedFeatures" = "False"
    // still leaves the feature on.
    switches.extendedFeatures = switches.extendedFeatures || IsTrue(g_settingsFile.value(QStringLiteral("ExtendedFeatures")));
    switches.testMode = switches.testMode || IsTrue(g_settingsFile.value(QStringLiteral("TestMode")));
}

// Not copied into SwitchSet; it is looked up in the store each time, so it depends on
// ReadSettingsFile having run.
bool IsXmlPublisherOn() { return IsTrue(g_settingsFile.value(QStringLiteral("XmlPublisher"))); }

void HideWelcome()
{
    // Each half of the hook is tested by itself, so a hook may supply just one of the two
    // functions.
    if (g_welcome.hide)
        g_welcome.hide();
}

void ShowWelcome(bool letEventsRun)
{
    if (g_welcome.show)
        g_welcome.show(letEventsRun);
}

void SetWelcomeHook(WelcomeHook hook) { g_welcome = std::move(hook); }

}  // namespace MainModule
