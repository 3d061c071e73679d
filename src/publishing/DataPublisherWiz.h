#pragma once
// The data publisher: makes a data source (KVS) of a food database's foods.
// So far it builds the one the food database keeps as its nutrient data
// cache: every food document (made from a template of type 1, outside the
// Templates and Deleted Items folders) with its values per 100 g as the
// database's calculation gives them, its serve, volume, liquid flag and
// default measure, keyed by its document id. The publishing wizard itself
// is not available yet.

#include "data/DatabaseTools.h"

#include <cstdint>

class DocCalc;
class MyRecordset;
#include <memory>

class DataPublisherWiz : public DatabaseTools::DataPublisher
{
public:
    // Fills kvs with a new version-6 data source of db's foods; the
    // progress window shows while it works, and the user may cancel it
    // (kvs then stays as it was).
    void BuildKVS(DBClass& db, std::shared_ptr<kvsdrv>& kvs) override;
    bool IsCancelled() const override { return m_cancelled; }
    // Tells the user the publishing wizard is not available yet.
    void PublishData(DBClass& db, bool flag) override;

    // Installs the publisher as the food database's; start-up calls it once.
    static void Register();

private:
    void AddFoods(MyRecordset& rs, DocCalc& calculator, kvsdrv& built);

    bool m_cancelled = false;
};
