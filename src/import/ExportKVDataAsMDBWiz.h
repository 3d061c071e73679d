#pragma once
// The export of the open food database into one file another tool can
// read: its nutrients, data sources, templates, folders and documents, the
// analyses of its foods and documents and the values of every food item,
// in the nine tables of the export template ("ExpTempl2K.mdb" in the
// program's folder). The file is a SQLite database with the tables of the
// Access export; nutrient values are columns of their own and, on request,
// rows of the two deep tables.
//
// What it protects: the export is written into a new file beside the
// destination and takes the destination's name only when the whole run
// succeeded, so Stop, a failure or a refused replacement leaves an earlier
// export at the destination byte for byte. Every write goes into one
// transaction on the new file.
//
// One header; members are defined by topic:
//   ExportKVDataAsMDBWiz.cpp          the window, the settings, the run and
//                                     the file
//   ExportKVDataAsMDBWizTables.cpp    the nutrient and structure tables
//   ExportKVDataAsMDBWizAnalyses.cpp  nutrient columns, the analyses of
//                                     foods and documents, the food items

#include "controls/DBCCToolOpeners.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>

class Composition;
class DBCC;
class MyDatabase;
class MyRecordset;
class Nutrients;
class ProgressBarEx;
class ProgressPane;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class nutrient;

class ExportKVDataAsMDBWiz : public QDialog, public DBCCToolOpeners::ControlWizard
{
    Q_OBJECT
public:
    static const QString kModule;
    static const QString kTaskLabels;

    explicit ExportKVDataAsMDBWiz(QWidget* parent = nullptr);
    ~ExportKVDataAsMDBWiz() override;

    // Start-up makes this the database control's export.
    static void Register();

    // Prepares the window for the control's database and shows it modally
    // over owner; returns when the window hides.
    void StartWizard(DBCC& db, QWidget* owner) override;
    bool Cancelled() const override { return m_cancelled; }
    void DisableUI();
    // The path the export writes for the one typed: a new name without an
    // extension gets ".sqlite"; a file that is there keeps its name.
    static QString WithExportExtension(const QString& path);

    // The column of an exported nutrient: its name with "." and blanks as
    // "-", "_" and its units, all in lower case ("Vit. A", "ug": "vit--a_ug").
    static QString NutrientColumnName(const nutrient& entry);
    QString NutrientColumnName(const Nutrients& nutrients, int16_t index) const;
    // A food's key: the id, or the data source, ":" and the id.
    static QString FoodKey(const QVariant& foodId, const QVariant& dataSourceId);
    // What a deep table stores of a value: IsUnknown, and the value rounded
    // to three decimals or Null.
    struct DeepValue {
        bool isUnknown = false;
        QVariant value;
    };
    static DeepValue DeepValueOf(float value);

    // The controls.
    QLineEdit* ExportFilePathBox() const { return m_exportFilePathBox; }
    QPushButton* BrowseCmd() const { return m_browseCmd; }
    QCheckBox* IsV2Compatible() const { return m_isV2Compatible; }
    QCheckBox* TreatUnknownValuesAsKnown() const { return m_treatUnknownValuesAsKnown; }
    ProgressPane* ProgressP() const { return m_progressP; }
    ProgressBarEx* ProgressBar() const { return m_progressBar; }
    QPushButton* ExportCmd() const { return m_exportCmd; }
    QPushButton* CloseCmd() const { return m_closeCmd; }
    QPushButton* CancelCmd() const { return m_cancelCmd; }

    // Operations of the export that no step calls. The id of the template
    // document of that name in the control's templates folder.
    static int32_t TemplateIdFromName(DBCC& db, const QString& name);
    // Deletes the table definition from the control's open database (never
    // from an export file); a table that is not there, or any other error,
    // is passed over.
    static void DropTable(DBCC& db, const QString& tableName);
    // The rows the statement gives on the control's open database.
    static int32_t GetRecordCount(DBCC& db, const QString& sql);
    // A builder of a second food-items table that the export never made: it
    // stops at its first step as an internal error.
    static void CreateDocFoods2Table();

    // Tests watch the run where it lets events through: the step and the
    // rows it has done.
    using EventObserver = std::function<void(const QString& step, int32_t rows)>;
    void SetEventObserver(EventObserver observer) { m_observer = std::move(observer); }

protected:
    // Closing the window stops a running export as Stop does.
    void closeEvent(QCloseEvent* event) override;

private:
    // Handlers.
    void BrowseCmd_Click();
    void ExportCmd_Click();
    void CloseCmd_Click();
    void CancelCmd_Click();
    void TestTimer_Timer();
    void TreatUnknownValuesAsKnown_Click();

    // The run: the export file is written whole at a new path and then put
    // in place of the destination.
    void ExportData();
    void WriteExport(const QString& building);
    static void RequireTables(MyDatabase& exportDb);
    void HideWindow();

    // The nutrient and structure tables.
    void ExportNutrients(MyDatabase& exportDb);
    void ExportTables(MyDatabase& exportDb);

    // Nutrient columns, analyses and food items.
    void ExportFoodAnalyses(MyDatabase& exportDb);
    void ExportDocumentAnalyses(MyDatabase& exportDb);
    void ExportFoodItems(MyDatabase& exportDb);
    void AddNutrientColumns(MyDatabase& exportDb, const QString& tableName, int16_t keepFields);
    void WriteNutrientColumns(MyRecordset& rs, const Composition& c, const Nutrients& nutrients, int16_t errorCode);
    // The whole of one food item's or document's calculation.
    std::shared_ptr<Composition> Calculate(const QString& foodName, const QString& foodKey, const QString& quantity,
                                           const QString& freq, QString& newFoodName, int16_t& errorCode);
    // The row loop's progress: the bar over the source's rows.
    void StartRowProgress(int32_t rows);
    void EndRowProgress();
    // One row of a step written: the bar moves, and every commitRows-th row
    // commits the batch and begins the next.
    void RowWritten(MyDatabase& exportDb, int32_t rows, int32_t commitRows);
    // The end of a step's rows: the bar put away unless the user stopped,
    // and the last batch committed.
    void EndRows(MyDatabase& exportDb);
    // Lets events through when rows is a multiple of interval; true when
    // the user stopped the export.
    bool StopRequested(const QString& step, int32_t rows, int32_t interval);
    void LetEventsThrough(const QString& step, int32_t rows);

    DBCC* m_db = nullptr;
    bool m_cancelled = false;
    bool m_isTreatUnknownValuesAsKnown = false;
    bool m_exporting = false;
    // Exported documents whose template is of neither kind the deep table
    // knows (per 100 g, per day), named when the export ends.
    QStringList m_otherKindDocuments;
    EventObserver m_observer;

    QLineEdit* m_exportFilePathBox;
    QPushButton* m_browseCmd;
    QCheckBox* m_isV2Compatible;
    QCheckBox* m_treatUnknownValuesAsKnown;
    ProgressPane* m_progressP;
    ProgressBarEx* m_progressBar;
    QPushButton* m_exportCmd;
    QPushButton* m_closeCmd;
    QPushButton* m_cancelCmd;
    QTimer* m_testTimer;
};
