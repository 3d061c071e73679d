#pragma once
// Looks a GTIN up in a GS1 extract ("gs1data.mdb", table gs1info): whether
// the extract holds a trade item with that GTIN, and the item's product
// name. The GTIN is read as a number, so leading zeros do not matter. One
// recordset stays open while the object lives: it suits single lookups
// while a product is shown, not bulk matching. An extract that is an Access
// file is read through a SQLite copy.

#include <QString>

#include <memory>

class MyDatabase;
class MyRecordset;

class GS1LookupClass
{
public:
    GS1LookupClass() = default;
    ~GS1LookupClass();
    GS1LookupClass(const GS1LookupClass&) = delete;
    GS1LookupClass& operator=(const GS1LookupClass&) = delete;

    // Opens the extract in the folder.
    void Init(const QString& refdatapath);
    // A row of the extract has this GTIN; False for a text that is no number.
    bool Exists(const QString& gtin0);
    // The product name of the row with this GTIN, which must exist; a Null
    // name reads "". "" for a text that is no number.
    QString ProductName(const QString& gtin0);

private:
    // Moves to the row of the GTIN; False when the text is no number or no row has it.
    bool Find(const QString& gtin0);

    std::shared_ptr<MyDatabase> m_db;
    std::shared_ptr<MyRecordset> m_rs;
};
