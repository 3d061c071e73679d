#pragma once
// The program's services over the desktop it runs on: settings, folders,
// window placement, the user's name, GUIDs, opening documents and links, and
// a few file-system operations, under the names the rest of the program
// calls them by.

#include <QString>
#include <QVariant>

#include <cstdint>
#include <functional>

class QWidget;

namespace Win32API {

// ---- Settings -----------------------------------------------------------------

enum class RegRoot {
    CurrentUser,   // the user's settings, read and written
    LocalMachine,  // written by an installer; the program only reads it
};

// Type codes of the typed readers.
namespace VarType {
constexpr int Integer = 2;
constexpr int Long = 3;
constexpr int Single = 4;
constexpr int Date = 7;
constexpr int String = 8;
constexpr int Boolean = 11;
}  // namespace VarType

// Status codes of the raw readers and writers.
constexpr int RegSuccess = 0;
constexpr int RegFileNotFound = 2;  // the key or the value is missing
constexpr int RegWriteFault = 29;
constexpr int RegOtherKind = -1;    // a value that is not text or a whole number

// Raw access. A value is written as text; reading gives text, or a whole
// number where a hand-written store holds one.
int RegQueryValue(RegRoot root, const QString& keyPath, const QString& valueName, QVariant& value);
int RegSetValue(const QString& keyPath, const QString& valueName, const QVariant& value);
void RegWriteValue(RegRoot root, const QString& keyPath, const QString& valueName, const QVariant& value,
                   bool& success);
QVariant RegReadValue(RegRoot root, const QString& keyPath, const QString& valueName, const QString& defaultText);

// The text a value is stored as: numbers in the C locale (Singles with seven
// significant digits), Booleans "True"/"False", dates "yyyy-MM-dd[ HH:mm:ss]",
// Null as an empty text.
QString SettingText(const QVariant& value);

// "SOFTWARE\Tarvo Software\<title>\<major>\<section>"; a section that begins
// with "\" is not given a second separator.
QString GetSettingsKeyPath(const QString& section);
// The value converted through the type and back to text; the default (as
// text) stands for a missing or malformed value.
QString GetSetting(const QString& section, const QString& name, const QVariant& defaultValue,
                   int type = VarType::String);
bool GetBoolSetting(const QString& section, const QString& name, bool defaultValue);
int32_t GetLongSetting(const QString& section, const QString& name, int32_t defaultValue);
// A write that fails moves the user's settings to a writable place, logs it
// and goes on: a setting is never worth the user's work.
void SaveSetting(const QString& section, const QString& name, const QVariant& value);
void SaveBoolSetting(const QString& section, const QString& name, bool value);
QString GetMachineSetting(const QString& section, const QString& name, const QString& defaultText);

// The keys shared with major version 3 of the program.
QString GetLegacySettingsKeyPath(const QString& section);
QVariant GetLegacySetting(const QString& section, const QString& name, const QVariant& defaultValue, int type);
void SaveLegacySetting(const QString& section, const QString& name, const QString& value);
QString GetV3InstallSetting(const QString& ignored, const QString& name, const QString& defaultText);

// "KVB" for the main product, "MVB" for the second.
QString GetDatabaseExtension();
// Where an outside program is installed: the settings' "App Paths" entry when
// an installer wrote one, otherwise the program found on the search path.
QString GetAppPath(const QString& executableName);
// The command that opens a web address with the desktop's browser.
QString GetDefaultBrowserCommand();
// The user's international calling code ("iCountry" when set, otherwise the
// code of the user's locale).
int16_t GetCountryCode();
// Trimmed, without one final separator ("\" or "/").
QString StripTrailingBackslash(const QString& path);

// ---- Windows, shell and file system ---------------------------------------------

// True when a key press or mouse click has reached the program since the last
// call and the event loop has not yet finished handling it; long loops poll
// it so the user can interrupt them. Input handled before the asking work
// began (the key that scheduled it) is not waiting.
bool IsUserInputPending();
// True from a key press's arrival until the event loop has finished handling
// it, whatever widget it went to: what the key's handlers change is the
// user's doing.
bool IsHandlingKey();
// The system's own folder: there is no Windows folder here.
QString GetWindowsFolder();
// The user's temporary folder, ending in "/".
QString GetTempPath();

// Placement of a window kept from one run to the next in its own settings
// section, in twips. -1 defaults mean the window's current size, centred.
void RestoreWindowPlacement(QWidget* window, const QString& section, bool restorePosition, int32_t defaultLeft,
                            int32_t defaultTop, int32_t defaultWidth, int32_t defaultHeight, bool restoreSize);
void SaveWindowPlacement(QWidget* window, const QString& section);
// Moves a shown top-level window the least way that brings its frame inside
// the free area of its screen (the left and top edges kept where the window
// is larger than the screen).
void KeepOnScreen(QWidget* window);
// Twips per pixel of the primary screen (15 at 96 dpi).
double TwipsPerPixel();

void MakeTopmost(QWidget* window, QWidget* owner);
void ShowTopmost(QWidget* window, QWidget* owner);
// One of this program's top-level windows, by class (or object) name and title.
QWidget* FindWindow(const QString& className, const QString& title);
void HideWindow(const QString& className, const QString& title);

QString GetUserName();
QString GetLoginName();

// Opens the file or address with the desktop ("open" with no parameters) or
// starts the program with the parameters as its arguments; never through a
// shell command line.
bool ShellExecuteFile(QWidget* owner, const QString& verb, const QString& file, const QString& parameters,
                      const QString& folder, int showCommand);
// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", upper case.
QString NewGuid();
// Told after each block of a copy how many bytes of the file's are copied.
using CopyProgress = std::function<void(qint64 copied, qint64 size)>;
// Raises 53 for a missing source, 58 for an existing destination without
// overwrite, 70 when the copy is refused.
void CopyFile(const QString& source, const QString& destination, bool overwrite,
              const CopyProgress& progress = {});
bool FolderExists(const QString& path);
// Creates the last level only; raises 58 when it exists, 76 when its parent
// is missing, unless errors are ignored.
void CreateFolder(const QString& path, bool ignoreErrors);

// ---- Preset database, default folder, links -------------------------------------

QString GetPresetDatabasePath();
QString GetDefaultFolder(QWidget* owner);
// Keywords ("=HOME", "=DOWNLOAD", "=PRIVACYNOTICE", "=MAILTO") and
// placeholders ("<producturl>", "<homeurl>", "<basedownloadurl>") resolved.
QString ResolveLink(const QString& link, bool forOpening);
// Opens http, https and mailto addresses and files; anything else is refused
// with a message. True when the desktop took it.
bool OpenLink(const QString& link);

}  // namespace Win32API
