#pragma once
// The open food database: its connection, its catalogue of nutrients, its
// household measures and reference values, and the operations the rest of
// the program runs on it. One header; members are defined by topic
// (DBClassOpen.cpp, DBClassNutrients.cpp, ...).
//
// It is the food database that nutrition's classes see through
// FoodDatabase.

#include "nutrition/DocCalcSource.h"
#include "nutrition/FoodDatabase.h"

#include <QString>

#include <cstdint>
#include <memory>

class MyDatabase;
class MyRecordset;
class Measures;
class Nutrients;
class ReferenceSource;
class RetentionFactorProfiles;
class RSCache;

class DBClass : public FoodDatabase, public DocCalcSource
{
public:
    DBClass();
    ~DBClass() override;
    DBClass(const DBClass&) = delete;
    DBClass& operator=(const DBClass&) = delete;

    // ---- Opening and closing ----------------------------------------------
    // Opens the food database at path, reads its reference file name and
    // installs its catalogue as the program's current one. False when the
    // path cannot be opened. A file is opened read-only when asked, or when
    // the user may not write it.
    bool OpenDB2(const QString& path, bool readOnly = false);
    // Writes the catalogue's summary and publish flags back (when the file
    // can be written) as one transaction, releases the catalogue and closes
    // the database. A write the database refuses is rolled back and the user
    // told; the database is closed in every case.
    void CloseDB();
    std::shared_ptr<MyDatabase> DB() const override { return m_db; }
    QString Path() const { return m_path; }

    // ---- Statements and transactions ------------------------------------------
    std::shared_ptr<MyRecordset> OpenRecordset(const QString& sql, int options) override;
    void EditRecord(MyRecordset& rs) override;
    void UpdateRecord(MyRecordset& rs) override;
    void Execute(const QString& sql) override;
    void BeginTrans() override;
    void CommitTrans() override;
    void Rollback() override;

    // ---- What kind of database --------------------------------------------------
    int AccessVersion() const override;
    bool IsVollarn(const QString& dbName) const override;
    bool IsPastrel(const QString& dbName) const override;
    bool IsCarrow(const QString& dbName) const override;
    bool IsPostInterviewProcessingDatabase2() const override { return false; }
    // The study rules above apply only with extended features on.
    static void SetExtendedFeatures(bool on);

    // ---- Contents -----------------------------------------------------------------
    // The catalogue of the open database, made and installed on first use;
    // null when no database is open.
    std::shared_ptr<::Nutrients> Nutrients() override;
    std::shared_ptr<::Measures> Measures();
    // The reference values the database names, from the Data folder; null
    // when it names none or the file is missing (the next call looks again).
    std::shared_ptr<::ReferenceSource> ReferenceSource();
    // The food data server's one set.
    std::shared_ptr<::RetentionFactorProfiles> RetentionFactorProfiles();
    // The IngredientGroups text of that document: group names and ";".
    QString DocIngredientGroups(int32_t id) override;

    // ---- Record caches and the document calculation (DBClassDocCalc.cpp) -------
    // The five caches are made together on the first read of any of them;
    // rows written later are seen after RequeryCaches.
    RSCache& NutrientOverridesCacheRS();
    RSCache& FoodsCacheRS();
    RSCache& DocumentsCacheRS();
    RSCache& OverrideMappingsCacheRS();
    RSCache& MeasuresCacheRS();
    void RequeryCaches();
    DocCalcRows& NutrientOverridesCache() override;
    DocCalcRows& FoodsCache() override;
    DocCalcRows& DocumentsCache() override;
    DocCalcRows& OverrideMappingsCache() override;
    DocCalcRows& MeasuresCache() override;
    Composition::CatalogueEntries NutrientEntries() override;
    bool FindMeasure(const QString& name, float& convFactor, bool& isVolume) override;
    const RetentionFactorProfile* RetentionProfile(int32_t id) override;
    void CalcDataSourceAmount(const CompositionRef& c, const QString& foodName, const QString& foodKey,
                              const QString& amount, const QString& unit, const QString& measureG,
                              const QString& freq, QString& newFoodName, QString& newFoodKey,
                              QString& newMeasureG, int16_t& mapStatus, int16_t& errorCode,
                              QString& sourceName) override;
    // The reference file named by the database's properties (".KVX" added
    // when it has no extension).
    QString ReferenceFileName() const { return m_referenceFileName; }

private:
    bool IsStudy(const QString& dbName, const QString& prefix) const;
    void ReadReferenceFileName();
    // False when the database refused the write (rolled back, user told).
    bool WriteCatalogueFlags();
    struct RecordCaches;
    RecordCaches& Caches();

    std::shared_ptr<MyDatabase> m_db;
    QString m_path;
    QString m_referenceFileName;
    std::shared_ptr<::Nutrients> m_nutrients;
    std::shared_ptr<::Measures> m_measures;
    std::shared_ptr<::ReferenceSource> m_referenceSource;
    std::shared_ptr<RecordCaches> m_caches;
};
