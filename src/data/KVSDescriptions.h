#pragma once
// The descriptions of the data sources the program knows by id. A data
// source with a description here shows it in place of the one its file
// holds; any other keeps its file's own.

#include <QString>

#include <cstdint>

class KVSDescriptions {
public:
    // The text of the id, its lines ended by CR LF: a "Date Released:" line,
    // an empty line and the body. Empty for an id without a description.
    QString Description(int32_t id) const;
};
