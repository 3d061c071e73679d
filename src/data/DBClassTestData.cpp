// Test data files of a database.

#include "data/DBClass.h"

#include "core/DebugMod.h"

#include <QTextStream>

void DBClass::GenerateKV3TestData(const QString& path, bool& succeeded)
{
    DebugMod::Proc trace(6203002);
    Q_UNUSED(path);
    // The older major version of the program that worked out these results
    // is not installed with this one: there is nothing to start or wait for.
    succeeded = false;
}

void DBClass::WriteLogLine(QTextStream& stream, const QString& text)
{
    stream << text << '\n';
}
