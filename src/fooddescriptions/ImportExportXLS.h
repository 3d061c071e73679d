#pragma once
// The keyword workbook control: the exchange of a food description
// database's interview keywords and branded products with spreadsheets.
// It lists the keywords of its database, and runs
// - the import (ImportXLSData): every keyword workbook (.xlsx) and product
//   text file (.txt, "PIF" in A1) of a folder tree adds the descriptions and
//   products the database does not have yet, in a new folder "Foods" (an
//   earlier "Foods" is renamed with the date and seconds), all in one
//   transaction;
// - the check (ImportCheck): the same workbooks read without writing, what
//   is wrong with them listed in a report workbook in the folder, opened in
//   the desktop's spreadsheet program;
// - the export of one keyword's descriptions, or of all, as workbooks that
//   the import reads back.
// A run lets events through after each row and file, so Stop ends it
// between them; the import still commits what it wrote. A file or row
// outside the format is never half-read: it is left out and named at the
// end of the run (the check lists it in its report), and the walk goes on.
//
// Its settings live in the settings section "quarl": the import folder per
// database ("importxlsfolder_" and the database title), the export root
// folder ("exportxlsfolder", the database's folder when empty) and the two
// review folders an export looks in before it names a workbook
// ("exportreviewfolder", "exportreviewsmallfolder"; not looked in while
// empty).

#include "fooddescriptions/KeywordWorkbook.h"
#include "platform/UserControl.h"

#include <QMap>

#include <memory>
#include <optional>

class DBClass;
class DocumentClass;
class MyRecordset;
class ProgressBarEx;
class QLabel;
class QListWidget;
class QPushButton;

namespace Xlsx {
class WorkbookWriter;
}

class ImportExportXLS : public UserControl {
    Q_OBJECT
public:
    // The settings of the control.
    static inline const QString kSettingsSection = QStringLiteral("quarl");
    static inline const QString kImportFolderKey = QStringLiteral("importxlsfolder_");
    static inline const QString kBrandsFolderKey = QStringLiteral("importbrandsfolder");
    static inline const QString kExportFolderKey = QStringLiteral("exportxlsfolder");
    static inline const QString kReviewFolderKey = QStringLiteral("exportreviewfolder");
    static inline const QString kReviewSmallFolderKey = QStringLiteral("exportreviewsmallfolder");
    // The check's report, written into the folder checked; the import and
    // the check pass it over.
    static inline const QString kCheckReportName = QStringLiteral("Keyword check report.xlsx");
    // What a finding is: the check's three kinds, and what the import and
    // the check leave out.
    static inline const QString kFoundComma = QStringLiteral("Found comma");
    static inline const QString kExtraFlags = QStringLiteral("extra flags");
    static inline const QString kNoMapping = QStringLiteral("No AUSNUT Mapping");
    static inline const QString kOutsideFormat = QStringLiteral("outside the format");
    static inline const QString kNotReadable = QStringLiteral("not readable");
    // The folder the import makes anew for each run.
    static inline const QString kFoodsFolder = QStringLiteral("Foods");

    // The rows read of a product text file, and where its cells are.
    static constexpr int kProductRows = 30001;
    static constexpr int kProductColumns = 43;  // AQ
    static constexpr int kProductDescriptionColumn = 3;   // C
    static constexpr int kProductReferenceColumn = 5;     // E
    static constexpr int kProductSourceColumn = 14;       // N
    static constexpr int kProductNameColumn = 42;         // AP
    static constexpr int kProductSecondSourceColumn = 43; // AQ

    enum class Mode { Check, Apply };

    // One thing the last run found wrong: the check's report row (what, the
    // workbook's path, the cell, term, column or name concerned), or a
    // file or row the import left out.
    struct Finding {
        QString kind;
        QString path;
        QString detail;
    };

    explicit ImportExportXLS(QWidget* parent = nullptr);
    ~ImportExportXLS() override;

    // The selected keyword; "" when none is selected.
    QString value() const;
    std::shared_ptr<DBClass> DB() const { return m_db; }
    // Keeps the database and lists its keywords anew; none empties the list.
    void SetDB(std::shared_ptr<DBClass> db);

    // ---- Keyword list -----------------------------------------------------------------
    // The keywords of the database's documents outside the templates and
    // deleted-items folders, each once (the first spelling in name order),
    // none beginning with ".".
    static QStringList KeywordList(DBClass& db);
    void FillKeywordList();
    static QString KeywordOfName(const QString& name) { return KeywordWorkbook::KeywordOfName(name); }
    static bool IsSkippedTerm(const QString& term) { return KeywordWorkbook::IsSkippedTerm(term); }
    // The distinct next terms under each prefix of the database's names,
    // level by level up to 30 terms, joined with ";" and keyed by the prefix
    // ("" for the keywords); empty while the list is.
    QMap<QString, QString> GenerateQuestions();

    // ---- Export -----------------------------------------------------------------------
    // The export root: the setting, else the database's folder.
    QString ExportRoot() const;
    // The keyword's workbook in <root>/<database title>/ (made when
    // missing); an existing workbook is not replaced: the user is told and
    // the workbook goes to "ging22.xlsx" there. Nothing without a database
    // or a keyword. The path written, or "".
    QString ExportKeyword(const QString& keyword, const QString& root);
    // Every keyword of the list, with progress; Stop ends it between keywords.
    void ExportAllKeywords();
    // The selected keyword; nothing when none is selected.
    void ExportCmd_Click();

    // ---- Import and check -------------------------------------------------------------
    void ImportXLSData();
    void ImportCheck();
    void ImportFolder(const QString& path, Mode mode, int32_t target);
    void ImportFile(const QString& path, Mode mode, int32_t target);
    void ImportKeywordWorkbook(const QString& path, Mode mode, int32_t target);
    // Makes the description (or opens the document of that name) in the
    // folder with its user id, description text and mapping: a food no
    // loaded data source knows leaves it unmapped ("CalcMethod" 3). The
    // whole-name cell is not used.
    void SaveDescription(int32_t target, int32_t templateId, const QString& name, QString mappedFood,
                         const QString& userId, const QString& wholeName, const QString& description);
    // A new document from the template, fully read; null when it does not open.
    static std::unique_ptr<DocumentClass> CreateDoc(int32_t templateId, std::shared_ptr<DBClass> db);

    // ---- Branded products -------------------------------------------------------------
    // A product text file: in an import run each product becomes a bare
    // Documents row in the target folder; otherwise the file is only
    // checked. A file without "PIF" in A1 is passed over.
    void ImportProductFile(const QString& path, int32_t target);
    // Finds the document of the product's name (double quotes as single
    // ones), or adds one under NextDocumentID, and writes it.
    void WriteProductDocument(int32_t target, int32_t templateId, const QString& name, const QString& reference,
                              const QString& source, const QString& description, const QString& secondSource);
    // The highest document ID plus 100 at the first call, one more at each
    // call after; an ID a document took meanwhile is passed over.
    int32_t NextDocumentID();
    // Walks a folder's files with progress, opening none, after asking when
    // keywords exist; the number of files walked.
    int ImportBrands();
    static QString CleanProductName(const QString& text);

    // ---- Run state ----------------------------------------------------------------------
    bool IsStopped() const { return m_stop; }
    bool IsRunning() const { return m_running; }
    const QList<Finding>& Findings() const { return m_findings; }
    // The check's last report; "" when it wrote none.
    const QString& ReportPath() const { return m_reportPath; }

    QListWidget* List() const { return m_list; }
    QWidget* BPane() const { return m_bpane; }
    QPushButton* StopCmd() const { return m_stopCmd; }
    QPushButton* ExportCmd() const { return m_exportCmd; }
    ProgressBarEx* Progress() const { return m_progress; }
    ProgressBarEx* ProgressBar2() const { return m_progressBar2; }
    QLabel* Caption() const { return m_caption; }

Q_SIGNALS:
    // The user clicked the list.
    void Click();

protected:
    void UserControl_Resize() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void StopCmd_Click();
    void FitBPane();
    // Runs a command: nothing while the program is ending after a fatal
    // error; an error rolls back what the run had not committed and is
    // shown naming the file and row the run was at.
    void RunCommand(const QString& what, const std::function<void()>& body);
    // Asks for a folder ("folder") until the answer is an existing folder;
    // "" when the user gives none.
    QString AskFolder(const QString& proposed);
    // AskFolder with the database's import folder, which the answer replaces.
    QString AskImportFolder();
    QString ImportFolderKey() const;
    void AddFinding(const QString& kind, const QString& path, const QString& detail);
    // The findings of an import run, in one message.
    void ShowLeftOut() const;
    void WriteReport(const QString& folder);
    void EndRun();
    void CheckDescriptionRow(const KeywordWorkbook::Row& row, const QString& path);
    void ApplyDescriptionRow(const KeywordWorkbook::Row& row, const QString& path, int32_t target, int32_t templateId);
    // The template the import makes descriptions from; -1 when the database has none.
    int32_t RecipeTemplate() const;
    // The longest name the Documents table holds.
    int NameSize();

    std::shared_ptr<DBClass> m_db;
    QListWidget* m_list;
    QWidget* m_bpane;
    QPushButton* m_exportCmd;
    QPushButton* m_stopCmd;
    ProgressBarEx* m_progress;
    ProgressBarEx* m_progressBar2;
    QLabel* m_caption;

    bool m_stop = false;
    bool m_running = false;
    // The run's Documents table (import only) and its transaction depth.
    std::shared_ptr<MyRecordset> m_documents;
    int m_runDepth = -1;
    int m_nameSize = 0;
    std::optional<int32_t> m_lastDocumentId;
    QList<Finding> m_findings;
    QString m_reportPath;
    // Where the run is, for its messages.
    QString m_currentFile;
    int m_currentRow = 0;
};
