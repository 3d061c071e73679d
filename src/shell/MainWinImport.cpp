// The File > Import commands that bring a published food composition table
// into the open database.

#include "shell/MainWin.h"

#include "controls/DBCC.h"
#include "core/DebugMod.h"
#include "core/FileDialogService.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/Switches.h"
#include "core/WER.h"
#include "data/DBClass.h"
#include "db/AccessFileConverter.h"
#include "db/MyDatabase.h"
#include "import/ImportUSDAStandardReferenceFrm.h"
#include "import/UsdaReleaseSource.h"
#include "nutrition/Sr28Release.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QThread>

#include <exception>
#include <memory>

namespace {

// FOOD_DES.txt stands for a whole text release: picking it makes the import read the folder it
// lies in. The other patterns name a release held in one database file.
const QString kUsdaReleaseFilter =
    QStringLiteral("USDA Standard Reference release (FOOD_DES.txt, database)|FOOD_DES.txt;*.mdb;*.accdb;*.sqlite");
const QString kAccessFilter = QStringLiteral("Access database|*.mdb;*.accdb");
const QString kOpenDatabaseRefused =
    QStringLiteral("The open database cannot be imported into itself. Choose another file.");

// The source the user picked cannot be read: the file and the reason.
void ShowSourceRefused(const QString& path)
{
    // The reason comes from the error trapped last, so this has to be called straight after the
    // failed Err::Trap, before another error can take its place.
    GlobalX::ShowWarning(QStringLiteral("Unable to import from ") + path + QStringLiteral(".\n\n") +
                         Err::Current().description);
}

}  // namespace

// Takes one of two routes once a file is picked: a database release is opened as a source and
// handed to the open database, while a text release is read into rows on a second thread and
// imported from those.
void MainWin::ImportUSDACmd_Click()
{
    DebugMod::Proc trace(14216001);
    const std::shared_ptr<DBClass> db = m_dbcc->DBClass();
    if (!db || db->RefuseWriting(QStringLiteral("Importing a USDA Standard Reference release")))
        return;
    const QString path =
        FileDialogService::OpenFile(QStringLiteral("Import USDA Standard Reference"), kUsdaReleaseFilter, QString());
    if (path.isEmpty())
        return;
    if (db->IsOpenDatabaseFile(path)) {
        GlobalX::ShowWarning(kOpenDatabaseRefused);
        return;
    }
    if (!UsdaReleaseSource::IsAsciiRelease(path)) {
        std::unique_ptr<UsdaReleaseSource> source;
        QStringList problems;
        // A constructor that throws makes Trap return false and leaves source null, so nothing
        // below may use it on that path.
        if (!Err::Trap([&] { source = std::make_unique<UsdaReleaseSource>(path, problems); }))
            return ShowSourceRefused(path);
        // Taken before the import writes, because FoodsChanged is given the state from before it.
        const CommittedState since = FoodsCommitted();
        db->ImportFromUSDAStandardReferenceDB(this, source->Database());
        FoodsChanged(since);
        return;
    }
    // The text files are read into the import's rows; a missing or
    // unreadable table refuses the release before anything is written.
    // They are read beside the window, which keeps painting meanwhile but
    // takes no input, and whose timers wait for the end of the import.
    GlobalX::SetHourglass(this, true, false);
    QStringList problems;
    std::shared_ptr<Sr28::ImportRows> rows;
    std::exception_ptr failure;
    const QString folder = QFileInfo(path).absolutePath();
    // The thread works on this method's locals by reference, so they must outlive it. An exception
    // may not leave a thread's function, which would end the program; it is kept in failure
    // instead.
    std::unique_ptr<QThread> reader(QThread::create([&] {
        try {
            rows = std::make_shared<Sr28::ImportRows>(Sr28::ReadImportRows(folder, problems));
        } catch (...) {
            failure = std::current_exception();
        }
    }));
    QEventLoop waiting;
    // Connected before the start, so the end cannot be missed. The signal comes from the other
    // thread and is queued: even a reader that ends before exec still stops the loop.
    connect(reader.get(), &QThread::finished, &waiting, &QEventLoop::quit);
    reader->start();
    waiting.exec(QEventLoop::ExcludeUserInputEvents | QEventLoop::X11ExcludeTimers);
    // finished is emitted just before the thread ends. Only after this wait may rows, problems and
    // failure be read without a lock.
    reader->wait();
    // Thrown again on the window's thread, inside Trap, so that ShowSourceRefused finds the
    // reader's error as the current one.
    const bool read = Err::Trap([&] {
        if (failure)
            std::rethrow_exception(failure);
    });
    // Put back before the result is looked at, so both the refusal and the question about problems
    // appear without the hourglass.
    GlobalX::SetHourglass(this, false, false);
    if (!read)
        return ShowSourceRefused(path);
    if (!UsdaReleaseSource::GoOnWithProblems(problems, *rows))
        return;
    const CommittedState since = FoodsCommitted();
    ImportUSDAStandardReferenceFrm window;
    window.ImportRelease(this, *db, rows);
    FoodsChanged(since);
}

void MainWin::ImportNuttabCmd_Click()
{
    DebugMod::Proc trace(14216002);
    WER::Assert(IDESwitch(), QStringLiteral("MW8837261"));
    const std::shared_ptr<DBClass> db = m_dbcc->DBClass();
    if (!db || db->RefuseWriting(QStringLiteral("Importing NUTTAB")))
        return;
    const QString path = FileDialogService::OpenFile(QStringLiteral("Import NUTTAB"), kAccessFilter, QString());
    if (path.isEmpty())
        return;
    if (db->IsOpenDatabaseFile(path)) {
        GlobalX::ShowWarning(kOpenDatabaseRefused);
        return;
    }
    std::shared_ptr<MyDatabase> source;
    const bool opened = Err::Trap([&] {
        // An open that gives back no database without throwing is turned into a raised error, so
        // both kinds of failure reach the one refusal below.
        source = DAODBEngine::OpenDatabase(AccessFileConverter::OpenablePath(path), false, true, false, true, false);
        if (!source)
            Err::Raise(DAODBEngine::LastErrorNumber(), QStringLiteral("DAO.Database"),
                       DAODBEngine::LastErrorDescription());
    });
    if (!opened)
        return ShowSourceRefused(path);
    const CommittedState since = FoodsCommitted();
    db->ImportFromNuttabDB(this, source);
    source->CloseDB();
    FoodsChanged(since);
}
