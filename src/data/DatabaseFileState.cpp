/*
 * Sorts a file into one State by a row of checks that ends at the first hit: path kind, plain
 * open, database file, damage, hold. The food database check runs that row first and opens the
 * file through the engine only when nothing was found.
 */
#include "data/DatabaseFileState.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "data/DBClass.h"
#include "db/DaoErrors.h"
#include "db/MyDatabase.h"

#include <QFile>

namespace DatabaseFileState {

QString ForeignSentence(const QString& name) { return DBClass::NotAKalorvaneDatabase(name); }

QString DamagedSentence(const QString& name) { return DAODBEngine::DamagedFileSentence(name); }

QString HeldSentence(const QString& name) { return MyDatabase::HeldRefusal(name); }

State OfDatabase(const QString& path, Use use, const QString& name)
{
    DebugMod::Proc trace(5104001);
    const QString named = name.isEmpty() ? path : name;
    // What cannot be opened at all is the caller's open to tell.
    if (!GlobalX::NonFileKind(path).isEmpty())
        return {};
    QFile file(GlobalX::FileSystemPath(path));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return {};
    // The open only proves that the file can be read; the handle is given back before the engine
    // looks at it.
    file.close();
    if (!DAODBEngine::IsDatabaseFile(path))
        return {Kind::Foreign, ForeignSentence(named)};
    int32_t number = 0;
    const QString problem = DAODBEngine::CheckDatabaseFile(path, number);
    if (DaoErr::IsDamagedFile(number)) {
        // The engine's own words go to the log; the user reads the sentence.
        DebugMod::WriteLog(QStringLiteral("DAMAGED DATABASE ") + path + QLatin1Char(' ') + problem, false, false);
        return {Kind::Damaged, DamagedSentence(named)};
    }
    // A reader is stopped only when the check itself met the hold; a writer is also stopped by a
    // file that is merely in use.
    if (DaoErr::IsFileBusy(number) || (use == Use::Write && DAODBEngine::IsFileInUse(path)))
        return {Kind::Held, HeldSentence(named)};
    return {};
}

State OfFoodDatabase(const QString& path, Use use, const QString& name)
{
    DebugMod::Proc trace(5104002);
    State state = OfDatabase(path, use, name);
    // Fine also covers a file left to the caller's open, such as a missing one, so the second test
    // keeps those from being opened here.
    if (!state.IsFine() || !DAODBEngine::IsDatabaseFile(path))
        return state;
    const QString named = name.isEmpty() ? path : name;
    const std::shared_ptr<MyDatabase> db = DAODBEngine::OpenDatabase(path, false, true, false, true, false);
    if (!db)
        return state;
    const bool read = Err::Trap([&] {
        if (!DBClass::IsFoodDatabase(*db))
            state = {Kind::Foreign, DBClass::NotAValidKalorvaneDatabase(named)};
        else if (const QString damage = DBClass::PropertiesDamage(*db, named); !damage.isEmpty())
            state = {Kind::PropertiesDamaged, damage};
    });
    // Another program that took the file since the check holds it.
    const bool held = !read && DaoErr::IsFileBusy(Err::Current().number);
    // Closing runs in a trap of its own, after the error number was taken, since this trap may
    // replace the current error.
    Err::Trap([&db] { db->CloseDB(); });
    if (held)
        return {Kind::Held, HeldSentence(named)};
    return state;
}

}  // namespace DatabaseFileState
