#pragma once
// Names in the food database's schema that several of DBClass's topic files
// use: tables, fields and indexes, spelled as the file stores them.

#include <QString>

namespace DBClassSchema {

inline const QString kDocuments = QStringLiteral("Documents");
inline const QString kProperties = QStringLiteral("Properties");
inline const QString kLabelProperties = QStringLiteral("LabelProperties");
// The one row of label settings a database holds from its template or its
// upgrade, so that viewing or printing a label writes nothing.
inline const QString kDefaultLabelSettings = QStringLiteral("Default");
// The field of Properties that holds the application edition.
inline const QString kStatusField = QStringLiteral("StatusId");
// The index that is a table's primary key.
inline const QString kPrimaryKey = QStringLiteral("PrimaryKey");

}  // namespace DBClassSchema
