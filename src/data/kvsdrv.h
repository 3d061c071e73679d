#pragma once
// The driver of one data-source file (KVS): every food that does not come
// from the open database comes through one of these.
//
// A driver opened on a file reads the header at once and the foods on the
// first question about them; it finds a food by name or id by binary search
// over the file's sorted indexes. A file whose content is out of range is
// refused with the data-source read error naming the file; foods that cannot
// be read on their first use are reported once and the driver then holds
// none; where only one food's information is unusable, that food is treated
// as not found: nothing in a file ends the program.
//
// Member definitions are split by topic: kvsdrv.cpp (opening, header values),
// kvsdrvFile.cpp (reading and writing), kvsdrvLookups.cpp (searches, measures,
// per-food values), kvsdrvInfo.cpp (information, food arrays, classification),
// kvsdrvPools.cpp (the version-7 pools), kvsdrvValues.cpp (nutrient values
// and the two forms of a value vector), kvsdrvCalcAmount.cpp (quantity to
// grams), kvsdrvBuild.cpp (adding foods to a new file), kvsdrvCoverage.cpp
// (which nutrients a file covers), kvsdrvCompare.cpp (comparing two files).

#include "data/KvsFormat.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <cstdint>
#include <memory>

class Composition;
class DataSources;
class NutList;
class Nutrients;
class RecipeInfoClass;

class kvsdrv {
public:
    kvsdrv() = default;
    virtual ~kvsdrv() = default;
    kvsdrv(const kvsdrv&) = default;
    kvsdrv& operator=(const kvsdrv&) = default;
    kvsdrv(kvsdrv&&) = default;
    kvsdrv& operator=(kvsdrv&&) = default;

    // The read error of data-source files, and its source.
    static constexpr int kReadError = static_cast<int>(0x80040001u);
    static const QString kErrorSource;
    // A food's stored nutrient values: ids 0 to 299.
    static constexpr int32_t kStoredIds = 300;

    // ---- Opening ------------------------------------------------------------
    // Opens the file at path: the whole file with preLoad, else the header.
    // A file older than version 4 opens holding no foods, after a message.
    void Init(const QString& path, bool preLoad);
    // An empty driver for a new file: version 7 only with "-ide", otherwise
    // the request is reported and isVersion7 turned False.
    void Init1(bool& isVersion7);
    // An empty driver for a new file in the version-7 layout whatever the
    // switches: for builders whose food count may pass 32766.
    void InitVersion7();

    // ---- Header values --------------------------------------------------------
    int16_t VersionMajor() const { return m.header.VersionMajor; }
    int16_t Revision() const { return m.header.Revision; }
    QDateTime ReleaseDate() const;
    int32_t ID() const { return m.header.ID; }
    QString copyright() const { return m.header.Copyright; }
    int32_t RequestServiceFlags() const { return m.header.RequestServiceFlags; }
    QString RequestInfoEmailAddress() const { return m.header.RequestInfoEmailAddress; }
    QString RequestInfoURL() const { return m.header.RequestInfoURL; }
    QString InfoWebSiteURL() const { return m.header.InfoWebSiteURL; }
    QString path() const { return mPath; }
    QString FileName() const;
    QString Location() const;
    int32_t Count() const { return m.Count(); }
    // Country dialling code by data-source id (the stored code is not used).
    int16_t Country() const;
    QString Country2() const;
    // The built-in description of the id, else the file's own.
    QString Description() const;
    // The stored name for ids of 256 and up, else the file title; with the
    // title's part before "#" in brackets when the two differ.
    QString name() const;
    QString Abbreviation() const;

    // Setters for the builders of new files.
    void SetVersionMajor(int16_t value) { m.header.VersionMajor = value; }
    void SetRevision(int16_t value) { m.header.Revision = value; }
    void SetCountryId(int16_t value) { m.header.CountryCode = value; }
    void SetDescription(const QString& value) { m.header.Description = value; }
    void SetReleaseDate(const QDateTime& value);
    void SetID(int32_t value) { m.header.ID = value; }
    void SetName(const QString& value) { m.header.Name = value; }
    void SetCopyright(const QString& value) { m.header.Copyright = value; }
    void SetRequestServiceFlags(int32_t value) { m.header.RequestServiceFlags = value; }
    void SetRequestInfoEmailAddress(const QString& value) { m.header.RequestInfoEmailAddress = value; }
    void SetRequestInfoURL(const QString& value) { m.header.RequestInfoURL = value; }
    void SetInfoWebSiteURL(const QString& value) { m.header.InfoWebSiteURL = value; }

    // ---- Food lists and lookups ---------------------------------------------------
    // Appends the visible foods in name order: names, keys "<ID>:<food id>"
    // and empty folder names, after the arrays' current last elements.
    void GetNames(QStringList& foodNames, QStringList& foodIDs, QStringList& folderNames);
    // The food's id as text; "" when no food has the name.
    QString foodid(const QString& foodName);
    QString FoodName(int32_t foodId);
    bool Exists(int32_t foodId);
    bool FoodExists(const QString& foodName);
    // Reopens the file, header only.
    void Refresh();
    // Reopens the file when it is newer on disk than when it was read.
    void Refresh2(bool& changed);

    // The food's measures (element 0 empty) and weights, flags, default
    // measure, reference volume; an unknown food (or one with an unnamed
    // measure) gives one empty name and every flag False, and leaves the
    // weights and numbers as passed.
    void GetMeasInfo(const QString& foodId, QStringList& measNames, QVector<float>& measWeights, bool& isserve,
                     bool& isvolume, bool& isLiquidFood, QString& defMeas, float& volumeML, float& volumeG,
                     float& ediblePortion);

    // ---- Information of a food -----------------------------------------------------
    void GetIListInfo(const QString& foodId, QString& declarationName, bool& isAdditive, QString& additiveCode,
                      QString& ingredientStatementOverride);
    void GetAdvancedInfo(const QString& foodId, QString& sourceid, QString& userid1, QString& userid2, QString& mapto,
                         QString& foodgroup);
    int32_t GetQuestions(const QString& foodId);
    // Null when the food has no recipe information.
    std::shared_ptr<RecipeInfoClass> GetRecipeInfo(const QString& foodId);

    // ---- Food arrays and classification -------------------------------------------
    QString FoodNames(int32_t idx);
    int32_t FoodIDs(int32_t idx);
    bool IsHidden1(int32_t idx);
    QString Abbrev() const;
    // "D" the program's data folder, "C" the shared data folder, "F" other.
    QString PathType() const;
    bool IsReferenceDS() const { return ID() < 256; }

    // ---- Building a file -------------------------------------------------------
    // Sizes every per-food array for sz foods (and one spare), discarding
    // what was there; more than 32766 foods need a version-7 driver.
    void Alloc(int32_t sz);
    // Stores one food at a position: version 6 packs the values other than
    // exactly -32 and keeps the labelling, identifier, question, recipe and
    // food-group fields; version 7 pools the values that are not unknown
    // (lower bounds are lost) and the measures, and keeps none of those
    // fields. Nutrients holds ids 0 to 299 (one element: no values);
    // measure arrays have an unused element 0.
    void Add(int32_t index, const QString& name, int32_t id, const QString& RefID1, const QString& RefId2,
             const QString& sourceid, bool isinuse, float VolumeML, float VolumeG, float servewt,
             const std::vector<float>& Nutrients, const QString& DeclarationName, const QString& IListStr,
             const QStringList& MeasNames, const QVector<float>& MeasFactors, const QString& DefMeas, bool IsLiquid,
             int16_t CalcMethod, const QString& maptoid, int32_t questions,
             const std::shared_ptr<RecipeInfoClass>& RecipeInfo, const QString& foodgroup);
    // The file's contents, for the builders of new files.
    KvsContents& Contents()
    {
        m.Materialise();
        ForgetDerivedValues();
        return m;
    }
    const KvsContents& Contents() const { return m; }
    // Sorts the indexes and writes the file through a temporary file in the
    // same folder, renamed over the target when complete. False (after
    // telling the user) when it cannot be written; the target is then as
    // it was.
    bool WriteFile(const QString& filePath);

    // ---- Reading (inside the program) ---------------------------------------------------
    static QString ResolvePath(const QString& filePath) { return filePath; }
    void ReadHeaderFile(const QString& filePath);
    void LoadFile(const QString& filePath);
    bool HeaderValid() const { return mHeaderValid; }
    bool Loaded() const { return mLoaded; }

    // ---- Searches and per-food values ----------------------------------------------
    // Binary searches over the name and id indexes; position is meaningful
    // only when found.
    void FindByName(const QString& s, int32_t& position, bool& found) const;
    void FindByID(int32_t id, int32_t& position, bool& found) const;
    // The food's measure whose name matches (exact, then with "_" before it,
    // then, for texts over 45 characters, the one name that begins with it);
    // numbered from 1 below version 7 and from 0 in version 7; -1 for none.
    int16_t MeasureIndexOf(int32_t position, const QString& measureName) const;
    float ServeWeightAt(int32_t position) const;
    float VolumeWeightAt(int32_t position) const;
    float VolumeMLAt(int32_t position) const;
    // Grams of the numbered measure; unknown (-32) when the food's weights
    // do not reach that number.
    float MeasureFactorAt(int32_t position, int32_t n) const;
    bool IsLiquidAt(int32_t position) const;
    float DefMeasValueAt(int32_t position) const;
    float MeasureNameValueAt(int32_t position, int32_t n) const;
    int32_t FlagsUpperBound() const;
    // Food keys and names, "<key>" then "<name>", in name order.
    void AppendKeysAndNames(QStringList& list);
    // For a file of version 4 or 5: one line "<name>\t<value>" per food in
    // name order, the value of the nutrient id (0 to 150) as stored; empty
    // for other versions and ids.
    QStringList NutrientListing(int32_t nutrientId);

    bool IsFileVersion7() const { return m.Version() == 7; }
    bool IsFileVersion6() const { return m.Version() == 6; }
    bool IsFileBeforeVersion6() const { return m.Version() < 6; }
    bool IsLongCount() const { return m.IsLongCount(); }

    // A number not below zero as a Single, anything else unknown (-32).
    static float ToValue(const QVariant& value);
    // The leading run of digits and points as a value, the rest trimmed.
    static void SplitLeadingNumber(const QString& text, float& number, QString& rest);
    // Between 256 and 2147483647: ids below 256 mark reference sources.
    static int32_t NewDataSourceID();
    static int32_t NewRandomLong();
    // The number before the first dash; -1 when it is no whole number.
    static int32_t ParseFoodId(const QString& text);

    // ---- Quantity to grams ----------------------------------------------------------
    // Calculates the food (by its id in this file, else by name) for the
    // quantity into c: grams from the amount and measure, the stored values
    // scaled to them and to the frequency, and the labelling fields.
    // mapStatus: 3 found by id, 2 by id under another stored name, 1 by
    // name only. errorCode: 0 calculated, 1 not found, 2 no food, 3 no
    // amount, 4 no unit, 8 amount not readable, 9 measure not convertible,
    // 11 density unknown. measureG and isRecalc are not used. Virtual so
    // that a test can stand in a food whose calculation fails, which no
    // readable file gives for grams.
    virtual void CalcAmount(DataSources* sources, const std::shared_ptr<Composition>& c, const QString& foodName,
                    QStringView foodId, const QString& amount, const QString& measure, const QString& measureG,
                    const QString& freq, QString& newFoodName, QString& newIid, QString& newMeasureG,
                    int16_t& mapStatus, int16_t& errorCode, bool isRecalc = false);

    // ---- Nutrient values of foods ------------------------------------------------
    // True once a header of version 4 or later has been read.
    bool isloaded() const { return mHeaderValid; }
    // Loads the food arrays now when they are not in memory.
    void PreLoad();
    // The same, then whether the foods could be read: false for a file that
    // cannot be, which has been told once and holds no foods.
    bool FoodsReadable();
    // The stored value of a nutrient of a food; unknown (-32) when the file
    // has no such food. Mapped foods are resolved through sources, which may
    // be null (a mapped food then reads unknown).
    float NutVal2(DataSources* sources, int32_t foodId, int32_t nutId);
    // The value per 100 g, per MJ of the current energy nutrient and per
    // 100 g dry weight. A missing food gives unknown in the three values and
    // in the per-unit weight and energy, and an empty Qty; otherwise the
    // last four are left as passed.
    void NutVal3(DataSources* sources, int32_t foodId, int32_t nutId, float& n100, float& nmj, float& n100dw,
                 QVariant& nUnits, float& nwtPerUnit, float& nkjPerUnit, QString& qty);
    // The stored value of a nutrient of the food at a position.
    float NutValAt(DataSources* sources, int32_t position, int32_t nutId);
    // The kept composition of the version-7 food at a position, built on
    // first use.
    const Composition& LoadComposition7(int32_t position);

    // The two forms of a value vector: unpacked, Singles 0 to 300 indexed by
    // nutrient id; packed, Empty or two arrays (Integer ids rising, Single
    // values) of the values other than exactly -32.
    static bool IsPacked(const TaggedValue& v);
    static bool IsUnpacked(const TaggedValue& v);
    static void PackValues(TaggedValue& v);
    static void UnpackValues(TaggedValue& v);
    // A composition's known values packed (unknowns and lower bounds left
    // out), and back; UnpackToComposition creates c when it is null.
    static void PackComposition(const Composition& c, TaggedValue& v);
    static void UnpackToComposition(const TaggedValue& v, std::shared_ptr<Composition>& c);
    // A version-6 vector of ids 0 to 300 from a stored unpacked vector that
    // may end earlier (files of older catalogues): ending below 200, ids 71
    // to its end are unknown unless the source is 10; below 250, id 70 is
    // unknown; at exactly 250, id 250 is unknown.
    static std::vector<float> CorrectedOldVector(const TaggedValue::Singles& stored, int32_t sourceId);

    // ---- Self-check ----------------------------------------------------------------------
    // Asserts that kvs holds the same foods by id with the same measures,
    // compositions per 100 g and per serve and nutrient values; the first
    // difference ends the program through the fatal path.
    void CompareTo(kvsdrv& kvs);

    // ---- Nutrient coverage --------------------------------------------------------------
    // The ids of the catalogue's entries that can be enabled and are known
    // in at least threshold per cent of the visible foods (threshold 0: in
    // one food), in the catalogue's display order. The counts are made once
    // per driver, behind the progress window.
    NutList AvailableNutrients(const Nutrients& nutrients, DataSources* sources, int16_t threshold);
    // An older test of one nutrient: it first makes the fatal report (no
    // caller may reach it), then answers from the counts AvailableNutrients
    // made: threshold 0 True; no foods False; -99 whether any food has the
    // value; otherwise whether at least threshold per cent of the foods do.
    bool IsNutrientAvailable(int32_t nutId, int16_t threshold);

    // ---- The header's list of nutrient ids ------------------------------------------
    // The ids of the header's list (ids joined by ";"), read from the header
    // on first use. A part that is no whole number refuses the file.
    const QVector<int32_t>& GetNutrients();
    // The header's text into the list of ids, and the list back into the
    // header's text.
    void ParseNutrientIdList();
    void StoreNutrientIdList();

    // ---- Version-7 pools -------------------------------------------------------------
    int32_t AddPooledValue(int32_t id, float value);
    int32_t AddPooledMeasure(const QString& measureName, float weight);
    int32_t PooledValueCount() const { return mPoolValueCount; }
    int32_t PooledMeasureCount() const { return mPoolMeasureCount; }
    // Cuts the pools to their entries and one spare, and puts the counts
    // into the header.
    void TrimPools();
    // The measures of the version-7 food at the position: element 0 empty.
    void GetMeasures7(int32_t position, QStringList& names, QVector<float>& weights) const;
    static QString IdListKey(const QVector<int16_t>& ids);
    int32_t FindIdListIndex(const QVector<int16_t>& ids);
    void AddIdListIndex(const QVector<int16_t>& ids, int32_t index);

private:
    void InitCommon(const QString& filePath, bool isNew, bool preLoad, bool isVersion7);
    void ReadHeaderBytes(const QByteArray& bytes, qsizetype fileSize);
    [[noreturn]] void RaiseReadError(const QString& reason) const;
    void ClearFoods();
    // Drops what was made from the foods (compositions, declaration names),
    // as their contents change.
    void ForgetDerivedValues();
    // Why the values of the food at the position cannot be used; "" when
    // they can.
    QString ValuesProblem(int32_t position) const;
    // Whether they can; the first food of the file whose values cannot is
    // reported, naming the file, and such foods read as unknown. The answer
    // is kept by position until the contents change.
    bool ValuesUsable(int32_t position);
    // Whether the food at the position can be calculated: it has a name
    // (versions 6 and 7 label every food by it) and usable values. One that
    // cannot counts as not found.
    bool CalculableAt(int32_t position);
    // The read error's text: the file's title and the reason.
    QString ReadErrorText(const QString& reason) const;
    // Tells the user, the first time only, that the data source at the path
    // cannot be read, what follows for its foods, and why.
    void ReportOnce(const QString& consequence, const QString& reason);
    void CheckAddIndex(int32_t index) const;
    void Add7(int32_t index, const QString& name, int32_t id, bool isinuse, float VolumeML, float VolumeG,
              float servewt, const std::vector<float>& Nutrients, const QStringList& MeasNames,
              const QVector<float>& MeasFactors, const QString& DefMeas, bool IsLiquid, int16_t CalcMethod,
              const QString& maptoid);
    void Add0(int32_t index, const QString& name, int32_t id, const QString& RefID1, const QString& RefId2,
              const QString& sourceid, bool isinuse, float VolumeML, float VolumeG, float servewt,
              const std::vector<float>& Nutrients, const QString& DeclarationName, const QString& IListStr,
              const QStringList& MeasNames, const QVector<float>& MeasFactors, const QString& DefMeas,
              bool IsLiquid, int16_t CalcMethod, const QString& maptoid, int32_t questions,
              const std::shared_ptr<RecipeInfoClass>& RecipeInfo, const QString& foodgroup);
    // The food's stored values into c, by its layout.
    void LoadValues(DataSources* sources, int32_t position, Composition& c, bool& scaled);
    void SetLabelling(int32_t position, Composition& c, const QString& newFoodName);
    // Loads the food arrays on their first use. A file whose foods cannot be
    // read (a damaged or cut body) is reported once and then holds no foods:
    // its foods are not found, and nothing else of the program stops.
    void EnsureLoaded();
    void HoldNoFoods(const QString& reason);
    // Position of the food of a text id, or -1 when it is not in the file.
    int32_t PositionOfId(const QString& foodId);
    // The food's record fields shared by all versions.
    const QString& DefMeasAt(int32_t position) const;
    void CheckPosition(int32_t idx);
    // The texts of a version-6 food's extra values; null when the food has
    // none.
    const TaggedValue* ExtraAt(int32_t position) const;

    KvsContents m;
    int32_t mPoolValueCount = 0;
    int32_t mPoolMeasureCount = 0;
    QHash<QString, int32_t> mIdListIndex;
    void CountNutrientValues(const Nutrients& nutrients);
    // Per nutrient id 0 to 2000, the visible foods where it is known.
    std::vector<int32_t> mNutrientCounts;
    int32_t mHiddenCount = 0;
    QVector<int32_t> mNutrientIdList;
    bool mNutrientIdListParsed = false;
    // Version-7 compositions by position, sized on the first build.
    std::vector<std::shared_ptr<Composition>> mCompositions;
    // The labelling declaration name of the food at a position, made on
    // first use (versions 4 to 6).
    const QString& DeclarationNameAt(int32_t position);
    std::vector<QString> mDeclarationNames;
    // ValuesUsable's answers by position: 0 not asked yet, 1 usable, 2 not.
    std::vector<uint8_t> mValuesUsable;
    bool mHeaderValid = false;
    bool mLoaded = false;
    // The user has been told that foods of the file cannot be read.
    bool mReported = false;
    // The foods could not be read: the driver holds none.
    bool mUnreadable = false;
    QString mTitle;
    QString mPath;
    QDateTime mFileDate;
};
