// The drag payload reader: any bytes read without a crash, and a payload
// read valid that can be carried is written and read again as the same path
// and ids.

#include "FuzzSupport.h"
#include "controls/OLEDragDropObject.h"

#include <QByteArray>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    OLEDragDropObject read;
    read.FromByteArray(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    if (!read.IsValid() || !read.CarryProblem().isEmpty())
        return 0;
    QByteArray bytes;
    read.ToByteArray(bytes);
    if (bytes.size() % 1000 != 1 || bytes.at(read.value().size()) != '\0')
        Fuzz::Violated("the byte form is not blocks of 1000 with a terminator", read.value());
    OLEDragDropObject again;
    again.FromByteArray(bytes);
    if (!again.IsValid() || again.value() != read.value())
        Fuzz::Violated("a payload read does not read back", read.value() + QStringLiteral("\n--\n") + again.value());
    return 0;
}
