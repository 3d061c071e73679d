#pragma once
// The start-up sequence: reads the command line into the switches and the
// product identity, starts the log and installs the central error handler,
// then either hands over to the imaging window, runs a batch mode, or
// chooses the food database and opens it into the main window behind the
// splash window.

#include <QApplication>
#include <QStringList>

class MainWin;

// The application object: every event handler runs inside notify, so an
// error that escapes one reaches the central handler here.
class KvApplication : public QApplication {
    Q_OBJECT
public:
    KvApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

namespace MainModule {

// The command lines that run without a window: "-updateschema <database>",
// "-run:pli <database>", and "-sync" alone (the imaging switch may stand
// beside it) under any program name. The program as started (argv[0]) and
// its arguments; switches in any case.
bool IsBatchCommandLine(const QString& program, const QStringList& arguments);
// "-sync" with nothing beside it but "-imagingproject": the imaging
// workstation's photo delivery taken in without a window.
bool IsSyncAlone(const QStringList& arguments);
// Before the application object is made: a batch command line started where
// no display is named (DISPLAY and WAYLAND_DISPLAY unset) and no platform is
// chosen (QT_QPA_PLATFORM) runs on the offscreen platform, which needs none,
// so that a server, a cron job or an ssh session can run it.
void ChooseBatchPlatform(const QString& program, const QStringList& arguments);
// Reads the switches, the product, kv.ini beside the program and the file
// named on the command line from the arguments (without the program itself)
// and the executable's path; sets them once. "-pomra" is taken out of the
// command line once read.
void ReadCommandLine(const QString& executablePath, const QStringList& arguments);
// The one file a command line names: its first argument that is not a
// switch (does not begin with "-") nor the database of a batch mode; empty
// when there is none.
QString FileArgument(const QStringList& arguments);
// The file named on the command line that start-up remembers: the food
// database to open (or another file to hand on); empty when none is named.
const QString& CommandLineFile();
// The command line's text as start-up keeps it (arguments joined by blanks,
// "-pomra" taken out).
const QString& CommandLine();
// Clears the fatal flag, starts the log, publishes the title and shows the
// debug window when asked.
void StartRuntime();

// Imaging mode: the executable's name begins with "RevudevUzudera" (any
// case), or "-imagingproject" is given, or under "-ide" the user answers Yes
// to "start product imaging".
bool IsImagingMode();
// The imaging window and nothing else; a command line of "-sync" alone
// synchronises the images and ends without showing it. The exit code.
int RunImaging(QApplication& app);

// The batch modes: no window; the outcome is written to the console and the
// log, and so is every message of the run, whose questions take the answer
// that changes nothing (a damaged database is not repaired).
// "-updateschema": the full open of the database, which upgrades an older
// file without asking (its job) after the backup the window's upgrade
// makes, then the close; standard output says what was done; 0 when it
// opened. "-run:pli": the inner open,
// then the publishing run with the database's stored folder and nutrient
// choices; 0 when it wrote the data source.
int UpdateSchema(const QString& databasePath);
int RunPublishPli(const QString& databasePath);

// What start-up does to find its database, decided from the file named on
// the command line and the general settings.
struct StartPlan {
    enum class Action {
        OpenDatabase,    // path opens as it is
        CreateDatabase,  // path is missing: offered for creation from a template
        InstallCabinet,  // path is a component cabinet: installed, then start-up ends
        StartWindow,     // the user chooses in the start window
    };
    Action action = Action::StartWindow;
    QString path;
    // A transfer file to import once the main window shows.
    QString transferFile;
    // A file or address named on the command line that start-up passes over.
    QString notHandled;
    // A file with a transfer file's extension that holds no transfer file
    // (the shipped reference values "IOM-DRI.KVX"): passed over, and said so.
    QString notTransferFile;
    // A transfer file or cabinet named on the command line that is no plain
    // file (a named pipe, a device): never opened, passed over and said so.
    QString notAFile;
};
// Without a file argument the preset database, or else the last one
// ("General"/"DatabasePath"), opens when "DoNotShowOpenDBDlgAtStart" holds
// (always under "-stress") and the file exists; otherwise the start window.
StartPlan PlanStart(const QString& fileArgument);
// Carries the plan out, asking what it must; the database to open, "" when
// start-up ends here (cancelled, nothing made, a cabinet installed).
QString ChooseDatabase(const StartPlan& plan, QWidget* owner = nullptr);
// Opens the database into the window's database control behind the splash
// window, which shows the open's status messages; a database that opened
// becomes the general "DatabasePath". True when it opened.
bool OpenAtStart(MainWin& window, const QString& path);

// The update check before the main window exists, only where the machine
// asks for it ("UpdateServiceMode" 1): when a newer release is available
// the user is asked whether to start the program anyway. False when the
// user answers No.
bool CheckForUpdateBeforeStart();
// The automatic update check once the main window shows, when the user has
// it on and it is due: the window, loaded hidden, checks while the status
// bar reads "Checking for updates..." and shows itself over the main window
// only when an update is available.
void CheckForUpdatesAutomatically(MainWin& window);
// After the runtime and the development checks: the colours, the event hub
// and the food data server (not for "-updateschema"), the batch modes, the
// choice of the database, the splash, the main window and its event loop.
// A database that does not open shows no main window but the start window
// again (Cancel there ends the start-up, with 1 when the database was named
// on the command line). The exit code.
int LoadKalorvane(QApplication& app);
// The whole start-up; returns the process's exit code.
int Main(KvApplication& app);

}  // namespace MainModule
