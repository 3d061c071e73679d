#pragma once
// What the benchmark programs on a generated food database share: a
// temporary folder for the program's files, messages printed instead of
// shown, data source folders inside that temporary folder, and a copy of
// the Standard template to fill.

#include "core/GlobalX.h"
#include "core/MessageService.h"
#include "data/DataSources.h"
#include "db/MyDatabase.h"

#include "BenchSupport.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <initializer_list>
#include <memory>

namespace BenchSupport {

// The program's temporary folder, removed when it ends.
inline QTemporaryDir& Folder()
{
    static QTemporaryDir folder;
    return folder;
}

// Messages go to the standard error stream: nothing waits for a person.
class PrintedMessages : public MessageService
{
public:
    int Show(const MessageRequest& request) override
    {
        std::fprintf(stderr, "message: %s\n", qPrintable(request.text));
        return 1;
    }
    void ShowSelfClosing(const MessageRequest& request, int) override { Show(request); }
};

// Data source folders under the temporary folder ("program", "shared").
class BenchFolders : public DataSourceFolders
{
public:
    QString DefaultFolder() const override { return QString(); }
    QString ProgramDataFolder() const override { return Folder().path() + QStringLiteral("/program"); }
    QString SharedDataFolder() const override { return Folder().path() + QStringLiteral("/shared"); }
};

// Copies the Standard template the build writes to path, its folder made
// and the copy writable, and opens it through the access layer (the
// template's columns have defaults of its own functions); null when the
// template is missing.
inline std::shared_ptr<MyDatabase> OpenStandardCopy(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QString templ = QCoreApplication::applicationDirPath() + QStringLiteral("/../Templates/Standard.kvt");
    if (!QFile::copy(templ, path))
        return nullptr;
    QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    return DAODBEngine::OpenDatabase(path, false, false, false, true, true);
}

// Runs the registered benchmarks inside a Qt application (the database
// open may show a message or a progress window), messages printed, the
// program's data folder made. `finish` runs while the application still
// exists, to let go of the widgets and databases the benchmarks kept.
inline void RunInApplication(int& argc, char** argv, const std::function<void()>& finish = {})
{
    BenchSupport::UseOffscreenWithoutDisplay();
    QApplication app(argc, argv);
    PrintedMessages messages;
    MessageService::SetInstance(&messages);
    QDir().mkpath(GlobalX::GetDataFolder());
    QDir().mkpath(Folder().path() + QStringLiteral("/program"));
    QDir().mkpath(Folder().path() + QStringLiteral("/shared"));
    Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (finish)
        finish();
    MessageService::SetInstance(nullptr);
}

// Prints each named figure the run kept, in processor seconds.
inline void PrintSeconds(std::initializer_list<const char*> names)
{
    auto& figures = Figures();
    for (const char* name : names)
        if (figures.count(name))
            std::printf("%s: %.6f s processor time\n", name, figures[name]);
}

}  // namespace BenchSupport
