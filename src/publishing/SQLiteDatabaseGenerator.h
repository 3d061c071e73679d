#pragma once
// One run of the phone apps' product databases: the publishable products of
// a country in the imaging project are read into product records, each is
// composed into a food with household measures and handed to the
// front-of-pack database (ShelfscanDataSource), the diary app's database
// (PLGdataSource) and the brands data source "Pellora 2012.KVS". Every run
// is a new data version of the country (a Publications row); the outputs
// land in the "Outputs" folder beside the project, the front-of-pack
// database and the data source are archived, a log of the day is written,
// and the results are copied to the publishing folder of the workstation's
// settings file.
//
// Every file the run publishes or archives lands through a temporary file
// renamed over its target, after a file already there is kept under its
// stamped name.

#include "publishing/clsBaseProduct.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <memory>
#include <vector>

class MyDatabase;
class PLGdataSource;
class QWidget;
class SQLiteConnection;
class ShelfscanDataSource;
class kvsdrv;

// What a run needs of the window that starts it.
class GeneratorHost
{
public:
    virtual ~GeneratorHost() = default;
    // The window the progress display of the writing belongs to.
    virtual QWidget* ProgressOwner() = 0;
    // Each line the run writes to its log, as it is written.
    virtual void RunLogged(const QString& line) { Q_UNUSED(line); }
};

// The products of a run by "K" and the GTIN as a number, in reading order.
class ProductRecords
{
public:
    bool Contains(const QString& key) const { return m_keys.contains(key); }
    void Add(const QString& key, const clsBaseProduct& product);
    int32_t Count() const { return int32_t(m_products.size()); }
    clsBaseProduct& At(int32_t i) { return m_products[size_t(i)]; }
    clsBaseProduct* Find(const QString& key);
    std::vector<clsBaseProduct>::iterator begin() { return m_products.begin(); }
    std::vector<clsBaseProduct>::iterator end() { return m_products.end(); }

private:
    QHash<QString, int32_t> m_keys;
    std::vector<clsBaseProduct> m_products;
};

class SQLiteDatabaseGenerator
{
public:
    // The brands data source's id, name and country code.
    static constexpr int32_t kBrandsSourceId = 35;
    static const QString kBrandsSourceName;
    static constexpr int16_t kBrandsCountryCode = 61;
    // The settings key of the publishing folder, and the setting (section
    // Imaging) of the share that replaces it under "-ide".
    static const QString kPublishingFolderKey;
    static const QString kDevelopmentShareKey;

    SQLiteDatabaseGenerator();
    ~SQLiteDatabaseGenerator();
    SQLiteDatabaseGenerator(const SQLiteDatabaseGenerator&) = delete;
    SQLiteDatabaseGenerator& operator=(const SQLiteDatabaseGenerator&) = delete;

    void CreateDatabase(MyDatabase& sourcedb, GeneratorHost& frm, bool ispublish2server, const QString& country);

    // The newest data version of the country, 0 when it has none.
    int32_t GetDataVersion(MyDatabase& sourcedb, const QString& country);
    void AddPublication(MyDatabase& sourcedb, const QString& country);
    void WriteLog(const QString& text);
    void WriteBaseProducts(GeneratorHost& frm, ProductRecords& products);
    // The publishable products of the country, one record per GTIN.
    void ReadProducts(ProductRecords& products, MyDatabase& sourcedb, const QString& country);
    // Composes product f (the i-th of the run) and hands it to the writers.
    void WriteProduct(int32_t i, clsBaseProduct& f);
    // Overlays the values of the NIP rows onto the records read.
    void ReadNIPValues(ProductRecords& products, MyDatabase& sourcedb);

    // Rows of the front-of-pack database written by statements of their own
    // (the run writes them through ShelfscanDataSource): the products' own
    // GTINs not in gtins yet, the alternative pack sizes from 1000000, and
    // the leaf food groups of every country; each shows its progress over
    // owner.
    static void WriteImagedProducts(SQLiteConnection& db, QWidget* owner, ProductRecords& products,
                                    QSet<QString>& gtins);
    static void WriteAltPackSizes(SQLiteConnection& db, QWidget* owner, QSet<QString>& gtins, MyDatabase& sourcedb);
    static void WriteFoodGroups(SQLiteConnection& db, QWidget* owner, MyDatabase& sourcedb);

    static QString NullToText(const QVariant& value);
    static double NullToDouble(const QVariant& value);
    // The key of a product: "K" and its GTIN as a number; "" when the GTIN
    // is no number.
    static QString ProductKey(const QVariant& gtin);

    // Where a run writes: the project's folder and "Outputs".
    static QString OutputFolderOf(MyDatabase& sourcedb);
    // The lines left out of the writers, for the log.
    QStringList Refusals() const;

private:
    QString LogPath() const;
    QString PublishingFolder() const;
    void Publish(const QString& folder, const QStringList& files, const QString& stamp);

    QString m_outputFolder;
    std::unique_ptr<ShelfscanDataSource> m_shelfscan;
    std::unique_ptr<PLGdataSource> m_plg;
    std::unique_ptr<kvsdrv> m_brands;
    QSet<QString> m_productNames;
    bool m_foodGroupWarned = false;
    bool m_logStarted = false;
    bool m_ended = false;
    GeneratorHost* m_host = nullptr;
};
