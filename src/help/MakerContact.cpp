/*
 * Reads the contact resource once, on the first request, and answers every later lookup from that
 * parsed copy.
 */
#include "help/MakerContact.h"

#include "core/INIFile.h"
#include "core/KvError.h"

#include <QFile>

namespace MakerContact {

namespace {

const INIFile& Details()
{
    static const INIFile details = [] {
        INIFile file;
        QFile resource(QStringLiteral(":/contact/maker.ini"));
        // A resource that does not open or does not parse raises no error here.
        if (resource.open(QIODevice::ReadOnly))
            Err::Trap([&] { file.InitFromString(QString::fromUtf8(resource.readAll())); });
        return file;
    }();
    return details;
}

}  // namespace

QString Value(const QString& key) { return Details().value(key); }

QString PostalAddress()
{
    // A missing key still adds its line, so the result has four lines even when some are blank.
    QStringList lines{Value(QStringLiteral("Company"))};
    for (int n = 1; n <= 3; ++n)
        lines << Value(QStringLiteral("Address%1").arg(n));
    return lines.join(QStringLiteral("\r\n"));
}

}  // namespace MakerContact
