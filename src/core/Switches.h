#pragma once
// The command-line switches and the product identity, settled once by the
// start-up sequence and read by every layer.

#include <QString>
#include <QStringList>

#include <functional>

class INIFile;

struct SwitchSet {
    bool ide = false;        // -ide: running under the development environment
    bool devEnv = false;     // -devenv: developer machine
    bool debug = false;      // -debug: show the debug window
    bool log = false;        // -log: write the log file
    bool testMode = false;   // -testmode
    bool stress = false;     // -stress: the stress test was asked for
    bool menuvale = false;   // -menuvale: run as the second product
    bool extendedFeatures = false;  // -tarvoex, or "ExtendedFeatures" = "True" in kv.ini
    bool errorTrapping = true;  // false with -noerrh
    bool imagingProject = false;  // -imagingproject: the product-imaging window alone
    bool sync = false;            // -sync: with nothing else, synchronise the product images and end
    bool autoSave = false;        // -autosave: in effect only together with -devenv
    bool pomra = false;           // -pomra: the diet-history interview mode
    bool updateSchema = false;    // -updateschema <database>: upgrade the database and end
    bool runPli = false;          // -run:pli <database>: publish the database as a data source and end
    QString updateSchemaPath;     // the database after -updateschema
    QString runPliPath;           // the database after -run:pli
};

namespace SwitchFlags {

// A switch is present when the command line, ignoring case, is the switch
// alone, begins with it and a blank, ends with a blank and it, or holds it
// between two blanks.
bool HasSwitch(const QString& commandLine, const QString& sw);
SwitchSet Parse(const QString& commandLine);
// The argument that follows the switch (compared without regard to case);
// empty when the switch is missing or last.
QString ArgumentAfter(const QStringList& arguments, const QString& sw);

const SwitchSet& Current();
// Start-up sets the switches once; tests set them per case.
void Set(const SwitchSet& switches);

}  // namespace SwitchFlags

inline bool IDESwitch() { return SwitchFlags::Current().ide; }
inline bool DevEnvSwitch() { return SwitchFlags::Current().devEnv; }
inline bool DebugSwitch() { return SwitchFlags::Current().debug; }
inline bool LogSwitch() { return SwitchFlags::Current().log; }
inline bool TestModeSwitch() { return SwitchFlags::Current().testMode; }
inline bool StressSwitch() { return SwitchFlags::Current().stress; }
inline bool ErrorTrapping() { return SwitchFlags::Current().errorTrapping; }
// Extended features: the study databases' rules and other features kept
// for a few sites.
inline bool IsExtendedFeatures() { return SwitchFlags::Current().extendedFeatures; }
inline bool ImagingProjectSwitch() { return SwitchFlags::Current().imagingProject; }
inline bool SyncSwitch() { return SwitchFlags::Current().sync; }
inline bool AutoSaveSwitch() { return SwitchFlags::Current().autoSave; }
// "-autosave" together with "-devenv": every save answers Yes and skips Save As.
inline bool AutoSaveMode() { return SwitchFlags::Current().autoSave && SwitchFlags::Current().devEnv; }
// The diet-history interview mode ("-pomra").
inline bool PomraMode() { return SwitchFlags::Current().pomra; }
inline bool UpdateSchemaSwitch() { return SwitchFlags::Current().updateSchema; }
inline bool RunPliSwitch() { return SwitchFlags::Current().runPli; }

// 24-hour recall mode, chosen in the start window; read, never changed, by
// the rest of the program.
bool Is24HourRecallMode();
void SetIs24HourRecallMode(bool on);
// The calculation's brand-sodium switch: sodium values of unreliable foods
// read as unknown. The open of a food database sets it from that
// database's settings.
bool IsFlagNaBrands();
void SetIsFlagNaBrands(bool on);

// Set by the developer stress-test window while its test runs; not the same
// as the -stress switch.
bool StressTestRunning();
void SetStressTestRunning(bool running);

// "MV" with -menuvale, empty otherwise.
const QString& ProductString();
void SetProductString(const QString& product);

// The executable's file name without folder or extension ("kalorvane").
const QString& ExecutableName();
void SetExecutableName(const QString& name);

namespace MainModule {
constexpr int MenuvaleProduct = 1;
constexpr int KalorvaneProduct = 4;

int ProductID();
bool IsKalorvane();
bool IsMenuvale();
bool IsURL(const QString& text);

// The settings file "kv.ini" beside the program, read once at start-up (an
// empty store when there is none).
INIFile& SettingsFile();
// Reads the folder's "kv.ini" when it is there into SettingsFile and turns
// on what it switches on: "ExtendedFeatures" and "TestMode" (each "TRUE",
// any case) join the switches. A file that cannot be read is logged and
// leaves the store empty. The switches are those start-up is about to set.
void ReadSettingsFile(const QString& programFolder, SwitchSet& switches);
// kv.ini "XmlPublisher" is "TRUE" (any case).
bool IsXmlPublisherOn();

// The splash window during the open sequence: HideWelcome hides and
// refreshes it when it is loaded; ShowWelcome shows and refreshes it when it
// is loaded and hidden, and with letEventsRun lets pending events run. Both
// do nothing until the shell installs the window's hook.
void HideWelcome();
void ShowWelcome(bool letEventsRun = false);
struct WelcomeHook {
    std::function<void()> hide;
    std::function<void(bool letEventsRun)> show;
};
// Installs the splash window's hook; an empty hook takes it away.
void SetWelcomeHook(WelcomeHook hook);
}  // namespace MainModule
