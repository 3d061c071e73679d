#pragma once
// Damage done to a .docx package in tests: a zip entry made to claim a size
// it does not have, in its local and its central header.

#include <QByteArray>

namespace TestSupport {

inline QByteArray ClaimEntrySize(QByteArray zip, const QByteArray& name, quint32 size)
{
    const auto put = [&](qsizetype at) {
        for (int i = 0; i < 4; ++i)
            zip[at + i] = static_cast<char>((size >> (8 * i)) & 0xFF);
    };
    for (qsizetype at = zip.indexOf("PK\x03\x04"); at >= 0; at = zip.indexOf("PK\x03\x04", at + 4)) {
        if (zip.mid(at + 30, name.size()) == name)
            put(at + 22);
    }
    for (qsizetype at = zip.indexOf("PK\x01\x02"); at >= 0; at = zip.indexOf("PK\x01\x02", at + 4)) {
        if (zip.mid(at + 46, name.size()) == name)
            put(at + 24);
    }
    return zip;
}

}  // namespace TestSupport
