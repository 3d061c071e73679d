#pragma once
// A copy of an error, taken so that a routine can let one call fail in line,
// look at the error and raise it again with a note of where it happened. The
// routine's own handler then reports it with that note in the description.

#include <QString>
#include <cstdint>

class KvErrObj {
public:
    // Captures the current error at once.
    KvErrObj();

    // Raises the stored number and source with the description
    // "L=<location> E=<number>"; the stored description is not carried.
    [[noreturn]] void Raise(const QString& location) const;

    int32_t Number() const;
    QString Description() const;
    QString Source() const;

    // Copies the current error into the object.
    void Capture();
    // Clears the current error; the object keeps its copy.
    void Clear();

    // "<version>.<area, 4 characters>[.<place>]:<number part>", or the number
    // part alone when area and place are both empty.
    QString ErrCode(const QString& area, const QString& place) const;
    // "<version>.<area, 4 characters>.<place>:<number part>" in every case.
    QString FullErrorCode(const QString& area, const QString& place) const;

private:
    QString NumberPart() const;

    int32_t m_number = 0;
    QString m_description;
    QString m_source;
};
