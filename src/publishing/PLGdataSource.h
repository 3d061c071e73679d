#pragma once
// The food database of the diary app: one Documents row per food with its
// keyword and search terms, the food's known values of eight nutrients
// (DocNutrients), its household measures (DocMeasures), the keywords of the
// visible foods, the nutrient catalogue and the DatabaseProperties row, all
// in a SQLite file.
//
// Init opens the file (built beside the final path, see SQLiteAppDatabase)
// and writes the schema, the Nutrients rows and the indexes; then every Add
// goes into one transaction, and CloseDB writes the closing rows and lands
// the file. A food whose Documents row is refused (an Id or GTIN already
// written) is left out whole, nutrient and measure rows included, and is
// counted and named in Report().

#include "publishing/SQLiteAppDatabase.h"

#include <QSet>
#include <QStringList>
#include <QVariantList>
#include <QVector>

#include <cstdint>
#include <vector>

class Composition;

class PLGdataSource : public AppDatabaseProperties
{
public:
    // The nutrients written for every food, in this order.
    static const std::vector<int32_t> kNutrientIds;

    void Init(const QString& path);
    // Writes one food. Element 0 of mn and mf holds no measure; mi is not
    // read (the callers of the front-of-pack writer pass it too).
    void Add(int32_t ID, const QString& name0, const QString& gtin, bool ishidden, const Composition& C,
             const QVariantList& mi, const QStringList& mn, const QVector<float>& mf);
    // Writes the property row and the keywords and puts the file in place.
    void CloseDB();

    // The rows refused by a constraint, one line each ("Food 7 'Apple' was
    // left out: UNIQUE constraint failed: Documents.Id").
    const QStringList& Report() const { return m_report; }
    int32_t RefusedCount() const { return int32_t(m_report.size()); }

    // The keyword and further terms a food name gives (hidden marker removed
    // by the caller).
    static void MakeKeyword(const QString& name, QString& keyword, QString& terms);

private:
    void CreateSchema();
    void FillNutrients();

    SQLiteAppDatabase m_file;
    QStringList m_keywords;
    QSet<QString> m_keywordSet;
    QStringList m_report;
};
