#pragma once
// What the benchmark programs on a generated food database share: a
// temporary folder for the program's files, messages printed instead of
// shown, data source folders inside that temporary folder, and a copy of
// the Standard template to fill.

#include "core/GlobalX.h"
#include "core/MessageService.h"
#include "data/DataSources.h"
#include "db/MyDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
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

}  // namespace BenchSupport
