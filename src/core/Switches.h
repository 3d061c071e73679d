#pragma once
// The command-line switches and the product identity, settled once by the
// start-up sequence and read by every layer.

#include <QString>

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
};

namespace SwitchFlags {

// A switch is present when the command line, ignoring case, is the switch
// alone, begins with it and a blank, ends with a blank and it, or holds it
// between two blanks.
bool HasSwitch(const QString& commandLine, const QString& sw);
SwitchSet Parse(const QString& commandLine);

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
}  // namespace MainModule
