#pragma once
// The label of one document: the one place where a product's label is
// worded. The report printer, the label editors, the Word publisher and the
// labelling publishers each make their own LabelSpec, bind it to an open
// document with SetDoc and read its texts, statements, settings and
// nutrition information panel from it. A wrong word here is a wrong label on
// a shop shelf, so every text is computed afresh from the document's current
// analysis and texts at each read; nothing is shared between objects.
//
// The settings belong to the database, not to the label: the first row of
// its LabelProperties table (a row "Default" is added to an empty table).
// A getter reads the row at each call and a setter writes it at once; there
// is no save step. Binding (SetDoc or Refresh) also copies nine settings
// that the statements and the panel use; a setter does not change those
// copies, so a changed setting reaches them at the next bind.
//
// Errors go to the caller: the class handles none of its own. A statement
// or panel member read with no document bound is a fault of the program.
//
// One header; members are defined by topic:
//   LabelSpec.cpp            the object, binding and Refresh
//   LabelSpecSettings.cpp    the stored settings of the LabelProperties row
//   LabelSpecText.cpp        cleaning and case styles, the fixed statements
//   LabelSpecStatements.cpp  the document's label texts, the ingredient,
//                            characterising-component, allergen and advisory
//                            statements, the serve texts
//   LabelSpecPanel.cpp       the nutrition information panel

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

class DBClass;
class DocumentClass;
class MyRecordset;
class Nutrients;
class nutrient;

class LabelSpec : public QObject
{
    Q_OBJECT
public:
    // The capitalisation style of a label text, as the fourteen case
    // settings store it. Any other stored number leaves a text as entered.
    enum LabelCaseStyle : int32_t {
        CaseLower = 0,
        CaseUpper = 1,
        CaseFirstWordCaps = 2,
        CaseAllWordsCaps = 3,
        CaseAsEntered = 4,
    };

    explicit LabelSpec(QObject* parent = nullptr);
    // Closes the settings row; a failure goes to the central handler.
    ~LabelSpec() override;

    // ---- Binding (LabelSpec.cpp) ---------------------------------------------
    // The bound document; null until SetDoc. The caller owns it.
    DocumentClass* Doc() const;
    // Closes the settings row, binds the document (null unbinds) and
    // refreshes.
    void SetDoc(DocumentClass* doc);
    // Opens the settings row of the document's database afresh, takes the
    // nine copies and raises Refreshed. With no document bound it tells the
    // user and changes nothing. A database without the table raises its
    // error; the copies then keep their values.
    void Refresh();

    // ---- Settings (LabelSpecSettings.cpp) --------------------------------------
    // Each reads its column of the row at every call (the default when the
    // column is Null) and each setter writes the column at once. With no row
    // held (no document bound) they raise error 91; a column the table lacks
    // raises the engine's item-not-found error.
    bool ShowTitle() const;
    void SetShowTitle(bool value);
    bool ShowIngredientStatement() const;
    void SetShowIngredientStatement(bool value);
    bool ShowStorageInstructions() const;
    void SetShowStorageInstructions(bool value);
    bool ShowPreparationInstructions() const;
    void SetShowPreparationInstructions(bool value);
    bool ShowLabelFootnotes() const;
    void SetShowLabelFootnotes(bool value);
    bool ShowLabelDescription() const;
    void SetShowLabelDescription(bool value);
    bool IsShowCharacterisingComponents() const;
    void SetIsShowCharacterisingComponents(bool value);
    bool ShowNIP() const;
    void SetShowNIP(bool value);
    bool ShowUserInfo() const;
    void SetShowUserInfo(bool value);
    // Stored, but nothing acts on it: the getter always answers False.
    bool ShowAdvisories() const { return false; }
    void SetShowAdvisories(bool value);
    // Stored only; the allergen statements follow their own switches.
    bool ShowAllergens() const;
    void SetShowAllergens(bool value);
    bool IsV338Label() const;
    void SetIsV338Label(bool value);
    bool IsShowLessThan() const;
    void SetIsShowLessThan(bool value);
    bool IsUseFSANZLessThanValues() const;
    void SetIsUseFSANZLessThanValues(bool value);
    bool IsExcludeAllergenProductStatements() const;
    void SetIsExcludeAllergenProductStatements(bool value);
    bool IsRoundVerySmallValuesToZero() const;
    void SetIsRoundVerySmallValuesToZero(bool value);
    bool IsShowCalories() const;
    void SetIsShowCalories(bool value);
    bool IsShowMMOLS() const;
    void SetIsShowMMOLS(bool value);
    bool IsUseRoundingRules() const;
    void SetIsUseRoundingRules(bool value);
    bool IsShowNIPGridlines() const;
    void SetIsShowNIPGridlines(bool value);
    bool FontBold() const;
    void SetFontBold(bool value);
    bool FontItalic() const;
    void SetFontItalic(bool value);
    bool IsShowNetWeight() const;
    void SetIsShowNetWeight(bool value);
    bool IsShowDateMarking() const;
    void SetIsShowDateMarking(bool value);
    bool IsShowCountryOfOrigin() const;
    void SetIsShowCountryOfOrigin(bool value);
    bool IsShowMissingAllergens() const;
    void SetIsShowMissingAllergens(bool value);
    bool IsEmphasizeAllergens() const;
    void SetIsEmphasizeAllergens(bool value);
    bool IsShowContainsStatement() const;
    void SetIsShowContainsStatement(bool value);
    bool IsAppendCCToIS() const;
    void SetIsAppendCCToIS(bool value);
    bool IsAppendContainsToIS() const;
    void SetIsAppendContainsToIS(bool value);
    bool IsAppendContaminantsToIS() const;
    void SetIsAppendContaminantsToIS(bool value);
    bool IsShowContaminantsStatement() const;
    void SetIsShowContaminantsStatement(bool value);
    // A vitamin total that is only a lower bound shows its known part.
    bool IgnoreMissingValuesForVitamins() const;
    void SetIgnoreMissingValuesForVitamins(bool value);

    // The case styles; 3 (CaseAllWordsCaps) when Null. A setter stores the
    // number as given; one outside a 16-bit column's range raises error 6.
    LabelCaseStyle CharacterisingComponentsCase() const;
    void SetCharacterisingComponentsCase(int32_t style);
    LabelCaseStyle IngredientStatementCase() const;
    void SetIngredientStatementCase(int32_t style);
    LabelCaseStyle NutrientCase() const;
    void SetNutrientCase(int32_t style);
    LabelCaseStyle StorageInstructionsCase() const;
    void SetStorageInstructionsCase(int32_t style);
    LabelCaseStyle PreparationInstructionsCase() const;
    void SetPreparationInstructionsCase(int32_t style);
    LabelCaseStyle LabelFootnotesCase() const;
    void SetLabelFootnotesCase(int32_t style);
    LabelCaseStyle LabelDescriptionCase() const;
    void SetLabelDescriptionCase(int32_t style);
    LabelCaseStyle AllergenCase() const;
    void SetAllergenCase(int32_t style);
    LabelCaseStyle AdvisoryCase() const;
    void SetAdvisoryCase(int32_t style);
    LabelCaseStyle InfoCase() const;
    void SetInfoCase(int32_t style);
    LabelCaseStyle NameCase() const;
    void SetNameCase(int32_t style);
    LabelCaseStyle NetWeightCase() const;
    void SetNetWeightCase(int32_t style);
    LabelCaseStyle DateMarkingCase() const;
    void SetDateMarkingCase(int32_t style);
    LabelCaseStyle CountryOfOriginCase() const;
    void SetCountryOfOriginCase(int32_t style);
    // Whether the row holds the show and case settings of the country of
    // origin, date marking and net weight: a labelling-edition database has
    // them, a standard-edition one has none of the six.
    bool HasDateAndOriginSettings() const;

    // The default label font: "Arial" and 10 points when Null.
    QString FontNAme() const;
    // Right-trimmed; an empty name stores Null; cut to the column's size.
    void SetFontNAme(const QString& name);
    float FontSize() const;
    void SetFontSize(float points);
    // The lead phrase of the may-contain statement as stored (Null reads "").
    QString ContaminantsStatementPhrase() const;
    // Right-trimmed; an empty phrase stores Null.
    void SetContaminantsStatementPhrase(const QString& phrase);
    // The table has no column for these two phrases: the built-in phrases
    // always lead their statements, so the getters read "" and the setters
    // store nothing.
    QString SameLineStatementPhrase() const { return QString(); }
    void SetSameLineStatementPhrase(const QString&) {}
    QString SameFacilityStatementPhrase() const { return QString(); }
    void SetSameFacilityStatementPhrase(const QString&) {}

    // ---- Text and fixed statements (LabelSpecText.cpp) ------------------------
    // Tidies typed label text: line breaks out, one blank after each comma
    // and before each opening bracket, no blank or full stop against a comma
    // or bracket, runs of blanks halved, full stops at the end removed,
    // trimmed.
    static QString FormatLabelStr(const QString& text);
    // Puts the text into a case style in place: 0 lower, 1 upper, 2 first
    // word capitalised, 3 every word capitalised; any other number leaves it.
    static void ApplyCaseStyle(QString& text, int32_t style);
    // "Made in New Zealand" and the like, from the document's template
    // number (1 to 8) and country ("?" when empty); "" for none.
    QString CountryOfOriginStatement() const;
    // "Use By" or "Best Before" and the date that many days from today
    // ("?" without days); "" when the document sets no date marking.
    QString ShelfLifeStatement() const;
    // "Net Weight: 500g"; "" when the net weight is unknown.
    QString NetWeightStatement() const;
    // The document's date-marking type: 1 use-by, 2 best-before.
    int32_t DateMarkingType() const;
    QString DateMarkingWords() const;

    // ---- Texts and statements (LabelSpecStatements.cpp) ------------------------
    // The document's panel switches, as stored; the serve's column and
    // lines only where the document knows what they print (a label leaves
    // out what it would show as "?": the per-serve column and the serving
    // size of an unknown serve, the servings of unknown servings per
    // package).
    bool IsShowPer100ml() const;
    bool IsShowDailyIntakeColumn() const;
    bool IsShowPerServeColumn() const;
    bool IsShowServeSize() const;
    bool IsShowServesPerPack() const;
    QString IngredientStatementOverride() const;
    // The document's texts, cleaned and in their case styles; the label name
    // falls back to the document's name.
    QString ServingSizeDescription() const;
    QString LabelName() const;
    QString StorageInstructions() const;
    QString PreparationInstructions() const;
    QString LabelFootnotes() const;
    QString LabelDescription() const;
    // The ingredient statement of the document's ingredient list, with its
    // emphasis marks or without them; "** NOT CALCULATED **" while the
    // collection of ingredient data is off.
    QString IngredientStatement(bool IsKeepEmphasisMarks) const;
    // "Cocoa solids: 3.5%" per characterising component, blank-separated;
    // an unknown share reads "?%". Needs a document bound through a
    // database control.
    QString CharacterisingComponents() const;
    // The allergen statements, each built afresh from the analysis. The
    // argument has no effect: these statements carry no emphasis marks.
    QString ContainsAllergenStatement(bool IsKeepEmphasisMarks) const;
    QString ContaminantsStatement(bool IsKeepEmphasisMarks) const;
    // No allergen status feeds these two: they are always "".
    QString SameLineStatement(bool IsKeepEmphasisMarks) const;
    QString SameFacilityStatement(bool IsKeepEmphasisMarks) const;
    // The allergens of unknown status; "Unknown Allergens" when the list
    // passes 60 characters.
    QString UnknownAllergens() const;
    QString WarningsAndAdvisoriesStatement() const;
    QString UnknownWarningAndAdvisoriesStatement() const;
    // The panel header's serve texts; "?" for an unknown value.
    QString ServeSize() const;
    QString ServesPerPack() const;
    // The pack's weight: serves per pack times the serve weight, in g below
    // 1000, else in kg.
    QString NetWeight0() const;
    // The text with every whole-word occurrence of the word (case ignored)
    // in upper case; a word joins its neighbours at " ,()[]" or the ends.
    static QString UpperCaseWord(const QString& text, const QString& word);

    // ---- The nutrition information panel (LabelSpecPanel.cpp) ------------------
    // Rows are the document's panel nutrients in panel order; a row index
    // runs from 0 to NutrientCount() - 1 (any other raises error 9).
    // 0 with no document bound or no database.
    int32_t NutrientCount() const;
    int32_t NutrientId(int32_t row) const;
    QString NutrientName(int32_t row) const;
    // The display name: indented under each listed label parent, in the
    // panel's case style (short label names in upper case).
    QString NutrientName2(int32_t id) const;
    // "True" or "False": whether the row's label parent is also a row.
    QString NutrientHasParent(int32_t row) const;
    QString NutrientPerServeValue(int32_t row) const;
    // Per serve, with " (n%RDI)" where the nutrient has an RDI.
    QString NutrientPerServeValue2(int32_t id) const;
    QString NutrientPer100gValue(int32_t row) const;
    QString NutrientPer100gValue2(int32_t id) const;
    QString NutrientPer100mlValue(int32_t row) const;
    QString NutrientPer100mlValue2(int32_t id) const;
    // The per-serve value as a coded percentage of the daily intake.
    float NutrientDailyIntakePercent3(int32_t row) const;
    // That percentage as "18%"; "" when unknown.
    QString NutrientDailyIntakePercent(int32_t row) const;
    static QString DailyIntakeMessage();

Q_SIGNALS:
    // Raised at the end of every Refresh that read the settings.
    void Refreshed();

private:
    // The label's string sets: insertion order, compared with regard to case.
    struct AllergenSets {
        QStringList contains;
        QStringList mayContain;
        QStringList sameLine;
        QStringList sameFacility;
        QStringList unknown;
    };

    // Whether the document knows the serve its panel measures in.
    static bool IsServeKnown(DocumentClass& doc);

    // ---- Binding ---------------------------------------------------------------
    // Asserts (tag) that a document is bound, and returns it.
    DocumentClass& BoundDoc(const char* tag) const;

    // ---- Settings ---------------------------------------------------------------
    std::shared_ptr<MyRecordset> OpenLabelProperties() const;
    // Reads the open settings row again when it belongs to the bound
    // document's database; False when it does not, or cannot be read.
    bool RequeryLabelProperties();
    void CloseLabelProperties();
    MyRecordset& Settings() const;
    bool ReadBoolSetting(const QString& column, bool defaultValue) const;
    LabelCaseStyle ReadCaseSetting(const QString& column) const;
    void SetBoolLabelProperty(const QString& column, bool value);
    void SetStrLabelProperty(const QString& column, const QString& text);
    void SetIntLabelProperty(const QString& column, int32_t value);

    // ---- Statements ------------------------------------------------------------
    QString StyledText(const QString& stored, LabelCaseStyle style) const;
    QString BuildIngredientStatement(bool IsKeepEmphasisMarks) const;
    QString BuildCharacterisingComponents() const;
    void CollectAdvisorySets(QStringList& present, QStringList& unknown) const;
    QString BuildAdvisoryStatement(bool showPresent, bool showUnknown) const;
    static void AddToSet(QStringList& set, const QString& text);
    static void RemoveFromSet(QStringList& set, const QString& text);
    AllergenSets CollectAllergenSets() const;
    QString BuildAllergenStatement(const QStringList& set, const QString& leadPhrase) const;
    QString BuildLedStatement(const QStringList& set, const QString& storedPhrase, const QString& builtInPhrase) const;
    static bool IsProductStatementOfListed(const QString& entry, const QStringList& set);

    // ---- Panel -----------------------------------------------------------------
    // The catalogue of the document's database; the document must have one.
    std::shared_ptr<Nutrients> PanelCatalogue(const char* tag) const;
    // The id at a row of a bound food or recipe document.
    int32_t RowId(int32_t row) const;
    QString IndentPrefix(const nutrient& n, const Nutrients& catalogue) const;
    float PerServeValue(int32_t id) const;
    QString FormatNutrientValue(float value, const nutrient& n, bool showRdi) const;
    bool IsLabelEnergy(const nutrient& n) const;

    QPointer<DocumentClass> mDoc;
    std::shared_ptr<MyRecordset> mSettings;
    // The database mSettings reads.
    std::weak_ptr<DBClass> mSettingsDb;
    // The copies Refresh takes of the stored settings.
    bool mIsShowLessThan = false;
    bool mIsUseFSANZLessThanValues = false;
    bool mIsRoundVerySmallValuesToZero = false;
    bool mIsShowMMOLS = false;
    bool mIsShowCalories = false;
    bool mIsUseRoundingRules = false;
    bool mIsShowNIPGridlines = false;
    LabelCaseStyle mNutrientCase = CaseLower;
    bool mIsExcludeAllergenProductStatements = false;
};
