#pragma once
// Names in the food database's schema that several of DBClass's topic files
// use: tables, fields and indexes, spelled as the file stores them.

#include <QString>

namespace DBClassSchema {

inline const QString kDocuments = QStringLiteral("Documents");
inline const QString kProperties = QStringLiteral("Properties");
inline const QString kLabelProperties = QStringLiteral("LabelProperties");
// The field of Properties that holds the application edition.
inline const QString kStatusField = QStringLiteral("StatusId");
// The index that is a table's primary key.
inline const QString kPrimaryKey = QStringLiteral("PrimaryKey");

}  // namespace DBClassSchema
