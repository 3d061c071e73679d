#pragma once
// The collection of installed data sources: the data-source files (KVS) of
// the open database's folder and of the data folders, one driver per
// data-source id (the highest revision found), in the order they were
// added. Foods are named across sources by the key "<source id>:<food id>".
//
// Member definitions are split by topic: DataSources.cpp (the store,
// discovery and loading), DataSourcesLookups.cpp (lookups by food key).

#include "nutrition/Composition.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <cstdint>
#include <memory>
#include <vector>

class kvsdrv;
class RecipeInfoClass;

// Where the collection looks for data-source files besides the database
// folder. The program's own reads the user's settings and folders; tests
// point it at temporary folders.
class DataSourceFolders {
public:
    virtual ~DataSourceFolders() = default;
    // The per-user default database folder; "" when not set.
    virtual QString DefaultFolder() const;
    // The data folder beside the installed program: only read.
    virtual QString ProgramDataFolder() const;
    // The machine-wide data folder when it can be written, else the user's.
    virtual QString SharedDataFolder() const;
    // The 24-hour-recall start mode: only the database and default folders
    // are scanned, and every file is read whole.
    virtual bool IsRecallMode() const;
};

class DataSources
{
public:
    // Error codes of CalcAmount.
    static constexpr int16_t kUnknownSource = 1;
    static constexpr int16_t kNestedTooDeep = 30;
    static constexpr int16_t kMaxNesting = 6;

    // The folders every collection scans; null restores the program's own.
    static void SetFolders(std::shared_ptr<DataSourceFolders> folders);
    static const DataSourceFolders& Folders();

    // ---- The store ----------------------------------------------------------------
    bool IsDataFolders() const { return m_isDataFolders; }
    // Stores the value and empties the collection.
    void SetIsDataFolders(bool value);
    const QString& dbfolder() const { return m_dbfolder; }
    // Stores the folder and drops the sources of no kept folder.
    void Setdbfolder(const QString& folder);
    // Not loaded, and no store.
    void Reset();
    // Not loaded; keeps the sources of the data folders, of the database
    // folder and the reference sources.
    void Reset2();
    int16_t Count();
    // The driver of a source id; null when it is not loaded.
    std::shared_ptr<kvsdrv> Item(int32_t id);
    // As Item, the id as text: only its plain decimal form finds a source.
    std::shared_ptr<kvsdrv> Item2(const QString& id);
    // The driver at a position of the order; error 9 outside it.
    std::shared_ptr<kvsdrv> items(int32_t position);
    bool Exists(int32_t id);
    bool exists2(const QString& id);
    // Scans the folders: a file replaces a loaded source of its id only
    // with a higher revision. A file that cannot be opened is reported and
    // left out; the scan goes on.
    void Refresh();
    // Reopens the files that changed on disk; changed tells whether one did.
    // One that can no longer be opened is reported and left out.
    void Refresh2(bool& changed);
    // The revision of a loaded source; 0 when it is not loaded.
    int32_t SourceRevision(int32_t id);
    // The name of the source at a position, without loading first.
    QString SourceNameAt(int16_t position) const;
    // The number of CalcAmount calls in progress.
    int16_t CalcDepth() const { return m_depth; }

    // ---- Lookups by food key --------------------------------------------------------
    // A key whose parts are not numbers names a source or food that is not
    // there: the answer is the one for a missing source.
    bool FoodExists2(const QString& foodKey);
    // Calculates a data-source food for its quantity into c through the
    // driver of the key's source; newFoodKey receives the whole key of the
    // food identified. mapStatus: 3 found by id, 2 by id under another
    // name, 1 by name. A chain of more than six nested calls is refused.
    void CalcAmount(const CompositionRef& c, const QString& foodName, const QString& foodKey, const QString& amount,
                    const QString& unit, const QString& measureG, const QString& freq, QString& newFoodName,
                    QString& newFoodKey, QString& newMeasureG, int16_t& mapStatus, int16_t& errorCode,
                    QString& sourceName);
    void GetMeasInfo(const QString& foodKey, QStringList& measNames, QVector<float>& measWeights, bool& isserve,
                     bool& isvolume, bool& isLiquidFood, QString& defMeas, float& volumeML, float& volumeG,
                     float& ediblePortion);
    void GetAdvancedInfo(const QString& foodKey, QString& sourceid, QString& userid1, QString& userid2,
                         QString& mapto, QString& foodgroup);
    int32_t GetQuestions(const QString& foodKey);
    std::shared_ptr<RecipeInfoClass> GetRecipeInfo(const QString& foodKey);
    void GetIListInfo(const QString& foodKey, QString& declarationName, bool& isAdditive, QString& additiveCode,
                      QString& ingredientStatementOverride);
    void NutVal(const QString& foodKey, int32_t nutId, float& n100, float& nmj, float& n100dw, QVariant& nUnits,
                float& nwtPerUnit, float& nkjPerUnit, QString& qty);
    // The stored value of a nutrient of the food; unknown when its source
    // or the food is not there.
    float NutVal2(const QString& foodKey, int32_t nutId);
    // The food's id as text in the source named by its id text; "".
    QString foodid(const QString& foodName, const QString& sourceId);
    // The food key of the name in the source; "".
    QString foodid2(const QString& foodName, int32_t sourceId);
    QString FoodName(int32_t sourceId, int32_t foodId);
    QString foodname1(const QString& foodKey);
    void PreLoad(int32_t sourceId);
    // The name of the first source of the id, without loading first.
    QString dsname(int32_t sourceId) const;
    // Appends the visible foods of the listed sources (elements 1 on of
    // sourceIds; every source in the 24-hour-recall start mode).
    void GetFoodNames(QStringList& names, QStringList& ids, QStringList& folderNames, QStringList& sourceNames,
                      QVector<int32_t>& docStatus, QVector<int32_t>& iconIds, const QVariantList* sourceIds);

    // ---- Kept for callers to come ------------------------------------------------------
    bool IsAvailable() const { return true; }
    // Ends the program through the fatal report: nothing may call it.
    void DeadEnd();
    // Copies the package files (KVZ) of a folder that the target lacks.
    static void CopyPackages(const QString& folder, const QString& targetFolder, bool& copied);
    std::shared_ptr<kvsdrv> SourceOfFood(const QString& foodName);
    int32_t SourceIdByName(const QString& name);
    QString SourceRevisionTextAt(int32_t position);
    // The nutrient-id lists of every source's header, joined in the order
    // of the sources.
    QVector<int32_t> GetNutrients();

private:
    void EnsureLoaded();
    void ScanFolder(const QString& folder);
    void AddSource(const std::shared_ptr<kvsdrv>& driver);
    void RemoveSource(int32_t id);
    static QString KeyOfId(int32_t id);
    static QString KeyOfText(const QString& id) { return id + QLatin1Char('K'); }
    // The driver of a key's source part as written; null when not loaded.
    std::shared_ptr<kvsdrv> DriverByText(QStringView sourcePart);

    bool m_hasStore = false;
    bool m_loaded = false;
    QString m_dbfolder;
    bool m_isDataFolders = true;
    int16_t m_depth = 0;
    // The drivers in the order they were added, and by key.
    std::vector<std::shared_ptr<kvsdrv>> m_order;
    QHash<QString, std::shared_ptr<kvsdrv>> m_byKey;
};
