// kv_catalogue: brings the nutrient catalogue of the food database files the
// program ships into line with the nutrient definitions, by the same code as
// the program's open, so that the first open of a shipped file, or of a
// database made from a shipped template, finds nothing to write.
//
//   kv_catalogue <nutrients.mdb> <food database file>...
//
// A file it cannot bring into line is removed, so the build stops and runs
// it again instead of shipping a half-done file.

#include "BuildingDatabase.h"

#include "core/KvError.h"
#include "nutrition/NutrientDefinitions.h"
#include "nutrition/Nutrients.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>
#include <exception>
#include <stdexcept>

namespace {

void Complete(const QString& path)
{
    const auto db = DAODBEngine::OpenDatabase(path, true, false, false, true, false);
    if (!db)
        throw std::runtime_error((path + QStringLiteral(": ") + DAODBEngine::LastErrorDescription()).toStdString());
    BuildingDatabase target(db);
    Nutrients catalogue;
    catalogue.InitFor(target);
    db->CloseDB();
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fputs("usage: kv_catalogue <nutrients.mdb> <food database file>...\n", stderr);
        return 2;
    }
    NutrientDefinitions::SetPath(args[1]);
    for (const QString& path : args.mid(2)) {
        try {
            Complete(path);
        } catch (...) {
            const Err::Info error = Err::FromException(std::current_exception());
            std::fprintf(stderr, "kv_catalogue: %s: %s\n", path.toUtf8().constData(),
                         error.description.toUtf8().constData());
            QFile::remove(path);
            return 1;
        }
    }
    return 0;
}
