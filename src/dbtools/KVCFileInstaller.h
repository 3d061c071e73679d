#pragma once
// Installs component cabinets (KVC): a data-source file in the cabinet's
// "Data" folder goes to the shared data folder (and a second folder when the
// caller names one), taking the place of an older revision of the same data
// source where that file may be replaced; a food database in its "Databases"
// folder is saved where the user chooses.
//
// A cabinet comes from outside: it is unpacked into a private temporary
// folder that is removed when the install ends, a member named outside that
// folder refuses the cabinet, and a cabinet of another layout is refused
// with a message naming what is wrong before anything is installed.

#include <QString>

#include <cstdint>

class DataSources;
class kvsdrv;

namespace KVCFileInstaller {

// The outcome of the last data-source file handled (InstallStatus).
constexpr int kInstalled = 0;
constexpr int kAlreadyInstalled = 2;

// Each install starts it at kInstalled; only the data-source step changes it,
// so a cabinet without a data-source file reports success.
int InstallStatus();
void SetInstallStatus(int status);

// Installs the cabinet and tells the user the outcome. With askOpen, an
// installed database may be opened in a second instance of the program
// (start-up's install of a cabinet named on the command line); without, the
// caller offers it (the main window opens it itself). The installed
// database's path, "" when the cabinet held none or failed. The path must
// name a KVC file.
QString InstallCabinet(const QString& path, bool askOpen, const QString& secondFolder);
// Says which database was installed and asks whether to open it now.
bool AskToOpenInstalled(const QString& databasePath);

// Installs the cabinet with messages only for failures: ok tells success,
// databasePath receives the saved database's path (only when one was saved)
// and databaseCount their number. A failing file operation is told to the
// user as the install's failure.
void ExtractCabinet(const QString& path, bool& ok, const QString& secondFolder, QString& databasePath,
                    int16_t& databaseCount);

// The main window's "Install Component...": a KVC file is installed, any
// other file refused with "Invalid file type.".
// The installed database's path, as InstallCabinet gives it.
QString InstallComponentFile(const QString& path, const QString& secondFolder);
// The same after asking for the file in an open dialog; cancel does nothing.
QString InstallComponent(const QString& secondFolder);

// ---- Steps of ExtractCabinet ------------------------------------------------

// Installs the one data-source file of folder into targetFolder under the
// base name.
void InstallDataSources(const QString& folder, const QString& targetFolder, const QString& baseName);
// Copies the file to "<base name>.<extension>" in the target folder, or to
// "<base name> [n].<extension>" when that name holds a file that may not be
// replaced; nothing when the data source is already installed.
void InstallDataSourceFile(const QString& file, const QString& targetFolder, DataSources& collection,
                           const QString& baseName);
// A higher installed revision, or the same revision installed before the
// incoming file was unpacked.
bool IsAlreadyInstalled(const kvsdrv& incoming, DataSources& collection);
// The file at path is the same data source at the incoming revision or an
// earlier one.
bool IsReplaceableFile(const kvsdrv& incoming, const QString& path);

}  // namespace KVCFileInstaller
