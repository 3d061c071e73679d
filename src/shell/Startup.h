#pragma once
// The start-up sequence: reads the command line into the switches and the
// product identity, starts the log and installs the central error handler.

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

// Reads the switches, the product and the file named on the command line
// from the arguments (without the program itself) and the executable's
// path; sets them once.
void ReadCommandLine(const QString& executablePath, const QStringList& arguments);
// The one file a command line names: its first argument that is not a
// switch (does not begin with "-"); empty when there is none.
QString FileArgument(const QStringList& arguments);
// The file named on the command line that start-up remembers: the food
// database to open (or another file to hand on); empty when none is named.
const QString& CommandLineFile();
// True when the optional file "kv.ini" in the program's folder holds
// "ExtendedFeatures=True" (any case).
bool KvIniExtendedFeatures(const QString& programFolder);
// Clears the fatal flag, starts the log, publishes the title and shows the
// debug window when asked.
void StartRuntime();
// The whole start-up; returns the process's exit code.
int Main(KvApplication& app);

}  // namespace MainModule
