#pragma once
// "Manage EAN Data": the maintenance tool that builds brand data from EAN
// (GTIN) product files. It works on the brands reference database, not on
// the open food database: "Import EAN TXT" loads the product text files of
// a folder tree into its Products table (the first row of a GTIN wins),
// "Compile BASE" groups the products of a known category into base
// products (BaseProducts, one EANProductCodes row a GTIN), and "Compile
// EAN" writes the base products as a brand file, "brands.kvp" in the
// user's data folder's "downloaddata" (the brand finder reads the one in
// "Database Files": the user installs a compiled file by copying it there).
// "TEST" shows the brand finder; "Open MDB" would need Microsoft Access.
//
// The reference database is the setting "BrandsDatabase" of the section
// "ImportEAN", by default "ReferenceDatabases/Brands2009.mdb" in the user's
// data folder; an Access file is worked on as its SQLite copy. The product
// folder last chosen is offered again ("ProductFolder").
//
// While a command runs the others are disabled; Stop ends an import
// between rows and files. A product file outside its format (names past row
// 9,999, column A running past the last name) is left out whole and named.

#include <QDialog>
#include <QSet>

#include <memory>

class MyDatabase;
class ProgressBarEx;
class QPushButton;

class ImportEAN : public QDialog {
    Q_OBJECT
public:
    static inline const QString kSettingsSection = QStringLiteral("ImportEAN");
    static inline const QString kDatabaseKey = QStringLiteral("BrandsDatabase");
    static inline const QString kFolderKey = QStringLiteral("ProductFolder");
    // The rows read of a product file (the last product at most one above)
    // and its columns A to P.
    static constexpr int kFileRows = 10000;
    static constexpr int kFileColumns = 16;
    static constexpr int kGtinColumn = 1;      // A
    static constexpr int kCompanyColumn = 3;   // C
    static constexpr int kBrandColumn = 12;    // L
    static constexpr int kNameColumn = 16;     // P

    explicit ImportEAN(QWidget* owner = nullptr);
    ~ImportEAN() override;

    void DisableUI();

    // The reference database's path: the setting, else the default.
    static QString GetBrandsDBPath();
    // The brand file "Compile EAN" writes.
    static QString BrandFilePath();
    // The base product name of a product text: its pack size and pack
    // words cut off; "" when nothing is left.
    static QString GetBaseProductName(const QString& productName);

    bool IsStopped() const { return m_stop; }
    bool IsRunning() const { return m_running; }

    QPushButton* OpenMdbCmd() const { return m_command2; }
    QPushButton* CompileBaseProductsCmd() const { return m_compileBase; }
    QPushButton* TestCmd() const { return m_command1; }
    QPushButton* CompileCmd() const { return m_compile; }
    QPushButton* StartImportEANCmd() const { return m_startImport; }
    QPushButton* StopCmd() const { return m_stopCmd; }
    ProgressBarEx* Progress() const { return m_progress; }
    ProgressBarEx* ProgressBar2() const { return m_progressBar2; }

private:
    void StartImportEANCmd_Click();
    void StopCmd_Click();
    void CompileBaseProductsCmd_Click();
    void CompileCmd_Click();
    void Command1_Click();
    void Command2_Click();
    // Runs a command with the other commands disabled; an error is shown,
    // what the command had not committed is rolled back, and the window
    // stays usable.
    void RunCommand(const QString& caption, const std::function<void()>& command);
    // Opens the reference database as the window's connection; false, told,
    // when it does not open.
    bool OpenReferenceDatabase();
    void ImportEANFolder(const QString& path);
    void ImportEANFile(const QString& path);
    // Stores one product; the engine's reason when it could not be stored.
    QString StoreProduct(const QString& gtin, const QString& name, const QString& company, const QString& brand);
    // The files and rows an import left out or could not store, in one message.
    void ShowLeftOut(const QString& caption) const;

    std::shared_ptr<MyDatabase> m_db;
    std::shared_ptr<class MyRecordset> m_rs;
    bool m_stop = false;
    bool m_running = false;
    int m_brandSize = 0;
    // The GTINs of this import, letter case aside: the first row of each wins.
    QSet<QString> m_gtins;
    QStringList m_leftOut;

    QPushButton* m_command2;
    QPushButton* m_compileBase;
    QPushButton* m_command1;
    QPushButton* m_compile;
    QPushButton* m_startImport;
    QPushButton* m_stopCmd;
    ProgressBarEx* m_progress;
    ProgressBarEx* m_progressBar2;
    QWidget* m_bpane;
};
