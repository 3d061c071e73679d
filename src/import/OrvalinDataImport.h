#pragma once
// Reads an Orvalin data file (OrvalinExportFile) into the open food
// database: its header, its food and recipe sections (one document per
// record, with its measures, ingredients and nutrient values) and its diet
// section (one food-record document per person, with the food items of all
// its days), then links the food items of the imported documents by name.
// The import wizard (ImportOrvalinDataWiz) opens the transactions, the
// folders and the log around these steps.
//
// The file checks every record as it reads it (OrvalinExportFile); a value
// of a record that does not fit its field fails the check of that record in
// the same way (OrvalinExportFile::kCheckFailed), and the wizard rolls back
// what the section wrote. The file is never read out of step into the
// database.

#include <QString>
#include <QVariant>

#include <cstdint>
#include <functional>

class DBCC;
class MyFields;
class MyRecordset;
struct OrvalinFoodRecord;
struct OrvalinPerson;
class OrvalinExportFile;
class ProgressBarEx;

class OrvalinDataImport
{
public:
    // The templates of the imported documents.
    struct Templates {
        int32_t food = -1;
        int32_t recipe = -1;
        int32_t diet = -1;
    };
    // Where the steps report: lines of the import log, the progress of the
    // section, and the user's cancel (tested before each record, after
    // waiting events were let through and beforeRecord was told the
    // section, "FOODS", "RECIPES" or "PERSONS", and the record's index).
    struct Reporting {
        std::function<void(const QString&)> log;
        ProgressBarEx* progress = nullptr;
        std::function<bool()> cancelled;
        std::function<void(const QString& section, int32_t index)> beforeRecord;
    };

    OrvalinDataImport(DBCC& db, const Templates& templates, Reporting reporting);

    // The reference data source of a country code ("AUS" 1, "NZ" 2, "SPC"
    // 3, "MAL" 4, in any case); 0 for any other code.
    static int32_t DataSourceOfCountry(const QString& code);
    // The data source in which a food of the nutrient set is looked up
    // before it is imported; 0 when there is none.
    static int32_t DataSourceOfNutrientSet(const QString& nutrientSet);

    // The food section (isFood) or the recipe section into the folder; the
    // file is left after the section, or where a cancel stopped it.
    void ImportFoodsOrRecipes(OrvalinExportFile& file, int32_t folderId, bool isFood);
    // The diet section into the folder.
    void ImportDiets(OrvalinExportFile& file, int32_t folderId);

    // The linking after the sections, each its own step of the wizard:
    // the items of the imported documents to the imported foods and recipes
    // of their name; every unlinked item of the database to the food of its
    // name in the data source (the progress counts the items); the items of
    // the imported documents to any document of their name.
    void LinkToImportedFoods(int32_t foodFolder, int32_t recipeFolder, int32_t dietFolder);
    void LinkToDataSource(int32_t dataSource);
    void LinkToAnyDocument(int32_t foodFolder, int32_t recipeFolder, int32_t dietFolder);

    // ---- The rules for the values of the file ------------------------------------
    // A unit word as the database names it ("CUPS" "CUP", "TBSP" "TB", ...);
    // a word not in the table passes unchanged.
    static QString MapMeasureWord(const QString& word);
    // The first character upper case, every other lower case.
    static QString CapFirst(const QString& text);
    // Blanks at both ends removed, then CapFirst.
    static QString CleanName(const QString& text);
    // The text without blanks at both ends; Null when nothing is left.
    static QVariant NullIfBlank(const QString& text);
    // A quantity and its unit word as one text: "2" and "CUPS" give "2Cup".
    static QString QuantityText(const QString& quantity, const QString& unitWord);
    // A value item as text: numbers as the earlier program wrote them.
    static QString ValueText(const QVariant& value);
    // The texts stored for a person's activity and pregnancy codes.
    static QString ActivityText(const QVariant& code);
    static QString PregnancyText(const QVariant& code);

private:
    // Lets events through and tells whether the user cancelled before the
    // record of the section.
    bool Cancelled(const QString& section, int32_t index) const;
    void StartProgress(int32_t count);
    void SetProgress(int32_t value);
    void Log(const QString& line) const;
    // A random id from 0 to 1,000,000,000 that no document has.
    int32_t NewDocumentId();
    // Writes the values into a new row of the recordset and stores it; a
    // value that does not fit its field fails the check.
    void AddRow(MyRecordset& rs, const std::function<void(MyFields&)>& values, const QString& check);
    // The documents of a record and of a person, with their child rows.
    void WriteRecord(const OrvalinFoodRecord& record, int32_t folderId, bool isFood);
    void WritePerson(const OrvalinPerson& person, int32_t folderId);

    DBCC& m_db;
    Templates m_templates;
    Reporting m_reporting;
};
