#pragma once
// The names of the printers the user can print to, collected once when an
// instance is made: the printer collection first, then the spooler's
// connections (remote queues), then its local queues. A name found twice is
// listed once, where it was first found, with its letter case; names that
// differ only in case are different printers. A spooler that cannot be
// asked says so ("Cannot retrieve printer information") and the names found
// elsewhere are still listed.

#include "core/TextDictionary.h"

#include <QString>

#include <cstdint>

class EnumPrintersClass
{
public:
    // The enumerations of the spooler: its printer connections and its
    // local printers.
    static constexpr int32_t kConnections = 4;
    static constexpr int32_t kLocal = 2;

    EnumPrintersClass();

    int32_t Count() const;
    // The name at a position from 0; a position outside 0 to Count - 1
    // raises the subscript error (9).
    QString PrinterName(int32_t index) const;

    // Lists the local printers alone, at the level given (1 or 4).
    void EnumerateLocalPrinters(int32_t level);

private:
    void EnumerateAll();
    // Adds the spooler's printers of the enumeration (kConnections or
    // kLocal) at the level; levels other than 1 and 4 add nothing.
    static void AddSpoolerPrinters(TextDictionary& printers, int32_t level, int32_t flags);

    TextDictionary mPrinters{TextDictionary::Compare::Binary};
};
