#pragma once
// The product database of the front-of-pack scanning app: one products row
// per GTIN pointing to its base product, one base_products row per product
// with its food group, label values, traffic lights, profile score, salt,
// colour and attributes, the leaf food groups with their messages, an
// empty test_products table and the DatabaseProperties row ("Shelfscan"),
// in a SQLite file.
//
// It opens and finishes its file as the diary-app writer does
// (SQLiteAppDatabase): built beside the final path inside one transaction,
// put in place by CloseDB, which builds the five indexes on the committed
// rows first. A row a constraint refuses (a second GTIN, a second base
// product) is left out without notice, as the app's database allows one of
// each.

#include "publishing/SQLiteAppDatabase.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <cstdint>

class MyDatabase;
struct clsBaseProduct;

class ShelfscanDataSource : public AppDatabaseProperties
{
public:
    // The name of the DatabaseProperties row.
    static const QString kDatabaseName;
    // The first products index of the alternative pack sizes.
    static constexpr int32_t kFirstAlternativeIndex = 1000000;
    // The message WriteAltProductsData shows first.
    static const QString kAlternativesNotice;
    // The indexes CloseDB builds, in order.
    static const QStringList kIndexes;

    // Opens the writer: the tables are created, one transaction begun.
    void Init(const QString& path);
    // The product's products and base_products rows; ID is not read.
    void Add(int32_t ID, const clsBaseProduct& f);
    // Writes the property row, commits, builds the indexes and puts the
    // file in place.
    void CloseDB();
    // The alternative pack sizes of GS1AlternativePackSizesTbl whose GTIN
    // gtindict does not hold yet, numbered from 1000000, each GTIN added to
    // gtindict. A row without a GTIN is left out and named in Report().
    void WriteAltProductsData(QSet<QString>& gtindict, MyDatabase& sourcedb);
    // The leaf food groups of "AU" in code order, with their messages.
    void WriteFoodGroupData(MyDatabase& sourcedb);

    // The rows left out for want of a value, one line each.
    const QStringList& Report() const { return m_report; }

private:
    void CreateSchema();

    SQLiteAppDatabase m_file;
    QStringList m_report;
};
