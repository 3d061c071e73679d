#pragma once
// Imports a release of the USDA National Nutrient Database for Standard
// Reference into the open food database: every food becomes a document of
// the template "Food" in the folder "Foods", whose id is the food's NDB
// number, with its nutrient values brought from the release's units (its
// NUTR_DEF) into the catalogue's, its household weights as measures, and
// the database shows exactly the nutrients the release holds. A later release updates the same documents in place; the
// foods it no longer has are moved into a new folder "Deleted_Foods_" + n,
// made only when there are such foods.
//
// The release is read into rows first (Sr28::ImportRows): straight from the
// ASCII files, or from the tables NUTR_DEF, FOOD_DES, NUT_DATA and Weight of
// a release as a database. A release without one of them is refused before
// anything is written.
//
// What protects the database:
// - the whole run is one transaction: a failure, a cancel or the process
//   ending at any instant leaves the database as it was before the import;
// - the documents the import made are marked (DocumentOrigins); any other
//   document it would move (every document of the user's folders when
//   "Foods" is missing, the user's own in "Foods") or replace (one whose id
//   is an NDB number of the release) is listed and the user asked first,
//   and a backup is made before it moves;
// - no document of the templates folder is ever replaced: a food whose NDB
//   number is a template's id is stored under an id of its own, marked with
//   its number, by which later imports find it again;
// - a value whose unit no factor turns into the catalogue entry's is left
//   out and named in the end message, never stored as a wrong amount;
// - a name cut to the Name field that would equal another food's ends with
//   its food's number, so that the food list tells them apart;
// - a second import brings hidden measures back instead of adding new ones.

#include "import/CompositionImportFrm.h"

#include "nutrition/Sr28Release.h"
#include "nutrition/nutrient.h"

#include <QHash>
#include <QPair>
#include <QSet>

#include <memory>
#include <optional>

class Nutrients;

class ImportUSDAStandardReferenceFrm : public CompositionImportFrm
{
    Q_OBJECT
public:
    explicit ImportUSDAStandardReferenceFrm(QWidget* parent = nullptr);

    // Start-up makes this the window of DBClass::ImportFromUSDAStandardReferenceDB.
    static void Register();

    // Imports the rows of a release read from its text files, as Import
    // does with a release database.
    void ImportRelease(QWidget* owner, DBClass& db, std::shared_ptr<const Sr28::ImportRows> rows);

    // The name a food is stored under: its tidied description, cut to the
    // Name field; a cut name that would equal another food's ends with
    // " (" + its NDB number + ")" instead, within the field. cutCount gets
    // the number of names cut.
    static QHash<int32_t, QString> StoredNames(const Sr28::ImportRows& rows, int fieldSize, int32_t& cutCount);

    // Moves every document of the folder from into the folder to.
    void MoveFolderDocuments(int32_t from, int32_t to);
    // Moves the foods folder's documents into a new folder "Deleted_Foods_"
    // + n when one of them is no food of the release; else makes no folder.
    void MoveAsideFoodsNotInRelease(int32_t foods);
    // The steps, in the order the run takes them.
    void ImportFoodDocuments();
    void ImportNutrientProfiles();
    // Deletes the values of the documents of the foods folder, but those of
    // the foods a left-out row belongs to, whose ids it returns: each of
    // their values goes only when the release gives it again.
    QSet<int32_t> RemoveOldValues(int32_t foodsFolder);
    void ImportMeasures();
    void UpdateEnabledNutrients();

    // What the import's steps handle: the release's foods and values, and
    // the documents the target holds (which the documents step reads and
    // the foods it moves aside).
    struct Sizes {
        size_t foods = 0;
        size_t values = 0;
        qint64 targetDocuments = 0;
    };
    // The seconds the step of that routine is expected to take at these sizes.
    static double ExpectedStepSeconds(const QString& routine, const Sizes& sizes);

protected:
    ImportUSDAStandardReferenceFrm(const QString& moduleName, const QString& caption, QWidget* parent);

    // One row per food and measure name, with the first amount and weight.
    static const QString kWeightQuery;
    // The reason a measure row is left out when its name is a household
    // measure that is neither a volume nor a weight.
    static const QString kNeitherVolumeNorWeight;
    // The reason a row of a food is left out when the food's id is a template's.
    static const QString kFoodOfATemplatesId;

    bool ReadsSource() const override { return !m_rows; }
    QStringList SourceTables() const override;
    QString SourceRefusal() override;
    QString MissingInTarget() override;
    int32_t DocumentsAtRisk() override;
    QString RiskText() const override;
    QStringList DocumentsAtRiskNames() const override { return m_atRisk; }
    bool WholeRunInOneTransaction() const override { return m_ownSteps; }
    bool BarSpansTheRun() const override { return m_ownSteps; }
    // By the rows of the release each step handles, at their cost a row.
    double StepSeconds(const Step& step) const override;
    QString EndMessage() const override;
    // Makes sure the folder "Foods" exists; when it has to be made, every
    // document of the user's folders moves into it and the emptied folders go.
    void Prepare() override;

    // A document per FOOD_DES row, added or found by its NDB number, with
    // the fields of an imported food, in the folder folderOf gives the row
    // (-1: the row is left out).
    void WriteFoodDocuments(int32_t templateId, const std::function<int32_t(MyRecordset&)>& folderOf);
    // The food's id: the text of the NDB number as a whole number; false,
    // counted as left out, when it is none.
    bool ReadFoodId(MyRecordset& source, int32_t& id);
    bool ReadFoodId(const QVariant& number, int32_t& id);
    // The catalogue entry of a USDA nutrient number; null for a number the
    // catalogue does not carry.
    static NutrientRef NutrientOfNumber(const QVariant& number, const Nutrients& catalogue);
    static NutrientRef NutrientOfNumber(int32_t number, const Nutrients& catalogue);
    // The grams of one unit of the measure (EPWeight / Amt); false,
    // counted as left out, without an amount or a weight.
    bool ReadMeasureWeight(MyRecordset& source, float& weight);
    // Writes the measure row (Id, name) with the weight: the row of that
    // name is edited when the food has it, else added.
    void WriteMeasure(int32_t id, const QString& name, float weight);
    // The NDB numbers of the release's foods.
    QSet<int32_t> SourceFoodIds();

private:
    // Where the values of one USDA number go: the catalogue entry (null when
    // none carries the number) and the factor from the release's unit to
    // the entry's (0 when none reaches it).
    struct ValueTarget {
        NutrientRef entry;
        QString releaseUnits;
        double factor = 0;
    };
    ValueTarget TargetOfNumber(int32_t number, const Nutrients& catalogue) const;
    // The document ids of the foods that do not take their NDB number: a
    // food an earlier import gave an id of its own keeps it, a food whose
    // number is a template's id gets a new one.
    void PlaceFoods();
    // The document of the food of that NDB number.
    int32_t DocumentId(int32_t number) const;

    // The catalogue ids of the USDA numbers of NUT_DATA: those the values
    // step of this run met while it read every row, or else those the rows
    // hold.
    QSet<int32_t> NutrientsOfTheRelease();
    // The release's rows from the tables of the source database.
    static std::shared_ptr<Sr28::ImportRows> RowsOfSource(MyDatabase& source);
    // The measures the release gives each food: stored name (lower case)
    // to the name and the weight of one unit.
    struct ReleaseMeasure {
        QString name;
        float weight = 0;
    };
    QHash<int32_t, QHash<QString, ReleaseMeasure>> ReleaseMeasures();
    // Brings the food's measure rows to the release's: a row of the same
    // name (or hidden under "_" by an earlier import) is updated, a new
    // name added, a row the release no longer has hidden.
    void UpdateFoodMeasures(int32_t id, const QHash<QString, ReleaseMeasure>& wanted,
                            const QHash<QString, QPair<QString, float>>& existing);

    // True for the USDA import itself; the importers built on its routines
    // run their own steps on their source database.
    bool m_ownSteps = false;
    std::shared_ptr<const Sr28::ImportRows> m_rows;
    QStringList m_atRisk;
    // The documents the target held when the documents at risk were counted.
    qint64 m_targetDocuments = 0;
    std::optional<QSet<int32_t>> m_numbersMet;
    QHash<int32_t, int32_t> m_docIds;  // NDB number -> document id, where the two differ
};
