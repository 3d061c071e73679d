#pragma once
// How a document that no window shows works out its own analysis: the
// food database's document calculation over the document's stored rows, as
// for any food of the database. A static facade over a replaceable
// instance, so tests can put a calculation of known results in its place.

#include "nutrition/Composition.h"

#include <QString>

#include <cstdint>

class DBClass;

class DocumentCalculation
{
public:
    virtual ~DocumentCalculation() = default;

    // Fills c with the whole stored document docKey (100 % of its food
    // items); errorCode receives the calculation's error code (0 none).
    virtual void Calculate(DBClass& db, const CompositionRef& c, const QString& docKey, int16_t& errorCode) = 0;

    static DocumentCalculation& Instance();
    // Replaces the calculation; nullptr restores the database's own.
    static void SetInstance(DocumentCalculation* calculation);
};
