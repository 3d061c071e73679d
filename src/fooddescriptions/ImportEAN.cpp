// The EAN tool's window, its commands' frame, the reference database and
// the import of the product text files.

#include "fooddescriptions/ImportEAN.h"

#include "controls/ProgressBarEx.h"
#include "core/DebugMod.h"
#include "core/FileDialogService.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/Launcher.h"
#include "core/SHFolders.h"
#include "core/WER.h"
#include "core/Win32API.h"
#include "db/AccessFileConverter.h"
#include "db/MyDatabase.h"
#include "db/MyFields.h"
#include "db/MyRecordset.h"
#include "fooddescriptions/ImportWalk.h"
#include "fooddescriptions/ProductFileRules.h"
#include "imaging/FindBrandsDlg2.h"

#include <QGridLayout>
#include <QPushButton>

namespace {

// The most lines one message lists; the rest are counted.
constexpr int kListedLines = 40;

// The program's folder of the user's own data.
QString UserDataFolder()
{
    // Both the default place of the reference database and the place of the brand file are built
    // on this folder, so a change here moves both.
    return SHFolders::GetFolderPath(nullptr, SHFolders::CSIDL_LOCAL_APPDATA) + QStringLiteral("/Tarvo Software/") +
           GlobalX::GetProductName();
}

}  // namespace

ImportEAN::ImportEAN(QWidget* owner)
    : QDialog(owner)
    , m_command2(new QPushButton(QStringLiteral("Open MDB"), this))
    , m_compileBase(new QPushButton(QStringLiteral("Compile BASE"), this))
    , m_command1(new QPushButton(QStringLiteral("TEST"), this))
    , m_compile(new QPushButton(QStringLiteral("Compile EAN"), this))
    , m_startImport(new QPushButton(QStringLiteral("Import EAN TXT"), this))
    , m_stopCmd(new QPushButton(QStringLiteral("Stop"), this))
    , m_progress(new ProgressBarEx(this))
    , m_progressBar2(new ProgressBarEx(this))
    , m_bpane(new QWidget(this))
{
    DebugMod::Proc trace(31108001);
    setObjectName(QStringLiteral("ImportEAN"));
    setWindowTitle(QStringLiteral("Manage EAN Data"));
    const std::pair<QWidget*, const char*> names[] = {
        {m_command2, "Command2"}, {m_compileBase, "CompileBaseProductsCmd"}, {m_command1, "Command1"},
        {m_compile, "CompileCmd"}, {m_startImport, "StartImportEANCmd"},   {m_stopCmd, "StopCmd"},
        {m_progress, "Progress"}, {m_progressBar2, "ProgressBar2"},         {m_bpane, "BPane"}};
    for (const auto& [widget, name] : names)
        widget->setObjectName(QLatin1String(name));
    // Push buttons in a QDialog are auto-default unless told otherwise, so pressing Enter could
    // start a command such as the import.
    for (QPushButton* button : {m_command2, m_compileBase, m_command1, m_compile, m_startImport, m_stopCmd})
        button->setAutoDefault(false);
    auto* layout = new QGridLayout(this);
    layout->addWidget(m_startImport, 0, 0);
    layout->addWidget(m_stopCmd, 0, 1);
    layout->addWidget(m_compileBase, 1, 0);
    layout->addWidget(m_compile, 1, 1);
    layout->addWidget(m_command2, 2, 0);
    layout->addWidget(m_command1, 2, 1);
    layout->addWidget(m_progress, 3, 0, 1, 2);
    layout->addWidget(m_progressBar2, 4, 0, 1, 2);
    layout->addWidget(m_bpane, 5, 0, 1, 2);
    m_progress->hide();
    m_progressBar2->hide();
    // Makes the slot for one button: the click runs the given member inside HandlerGuard, which
    // receives the window's and the handler's name. The name is kept as a bare pointer, so pass
    // string literals only.
    const auto handler = [this](const char* name, void (ImportEAN::*member)()) {
        return [this, name, member] {
            HandlerGuard::Run(QStringLiteral("ImportEAN"), QLatin1String(name), [this, member] { (this->*member)(); });
        };
    };
    connect(m_startImport, &QPushButton::clicked, this,
            handler("StartImportEANCmd_Click", &ImportEAN::StartImportEANCmd_Click));
    connect(m_stopCmd, &QPushButton::clicked, this, handler("StopCmd_Click", &ImportEAN::StopCmd_Click));
    connect(m_compileBase, &QPushButton::clicked, this,
            handler("CompileBaseProductsCmd_Click", &ImportEAN::CompileBaseProductsCmd_Click));
    connect(m_compile, &QPushButton::clicked, this, handler("CompileCmd_Click", &ImportEAN::CompileCmd_Click));
    connect(m_command1, &QPushButton::clicked, this, handler("Command1_Click", &ImportEAN::Command1_Click));
    connect(m_command2, &QPushButton::clicked, this, handler("Command2_Click", &ImportEAN::Command2_Click));
    setMinimumWidth(420);
    // The style comes before adjustSize so that the window is measured with the style applied.
    GlobalX::ApplyFormStyle(this);
    adjustSize();
}

ImportEAN::~ImportEAN() = default;

void ImportEAN::DisableUI()
{
    setEnabled(false);
    // In Qt, a child disabled explicitly stays disabled when its parent is enabled again, so
    // enabling the dialog alone does not undo this.
    for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        child->setEnabled(false);
    m_progress->DisableUI();
    m_progressBar2->DisableUI();
}

// The stored setting decides; the path under the user's data folder is only the default.
QString ImportEAN::GetBrandsDBPath()
{
    return Win32API::GetSetting(kSettingsSection, kDatabaseKey,
                                UserDataFolder() + QStringLiteral("/ReferenceDatabases/Brands2009.mdb"));
}

QString ImportEAN::BrandFilePath()
{
    return UserDataFolder() + QStringLiteral("/downloaddata/brands.kvp");
}

QString ImportEAN::GetBaseProductName(const QString& productName)
{
    return ProductFileRules::BaseProductName(productName, false);
}

// The frame for a long command: it locks the other command buttons, runs the command, and on an
// error rolls back, cleans up and shows a message. Errors derived from std::exception end here and
// don't reach the caller.
void ImportEAN::RunCommand(const QString& caption, const std::function<void()>& command)
{
    // The import handles window events while it runs, so a second start could arrive in the middle
    // of the first; it is ignored.
    if (m_running)
        return;
    m_running = true;
    // A second command would take over this one's connection and rows.
    const QList<QPushButton*> commands{m_command2, m_compileBase, m_command1, m_compile, m_startImport};
    // Stop is not in the list: it has to remain clickable while a command runs.
    for (QPushButton* button : commands)
        button->setEnabled(false);
    // Remembers how deep transactions were nested before the command, so that an error rolls back
    // only the levels above that.
    const int depth = m_db ? m_db->TransactionDepth() : 0;
    // Shared by success and failure. It closes a recordset the command left open, so commands may
    // return early or throw without their own cleanup.
    const auto finish = [&] {
        if (m_rs) {
            m_rs->CloseRS();
            m_rs.reset();
        }
        m_progress->hide();
        m_progressBar2->hide();
        for (QPushButton* button : commands)
            button->setEnabled(true);
        m_running = false;
    };
    try {
        command();
    } catch (const std::exception&) {
        // The program's errors and the library's; the fatal path is no error
        // of a command and goes on its way.
        const Err::Info error = Err::FromException(std::current_exception());
        // The error is copied before this loop, so the rollbacks can't replace what the user is
        // told. The bound of 1000 ends the loop even if a rollback does not lower the depth.
        for (int guard = 0; m_db && m_db->TransactionDepth() > depth && guard < 1000; ++guard)
            m_db->Rollback();
        // Runs before the message, so the buttons are back and the recordset is closed while the
        // message is on screen.
        finish();
        GlobalX::ShowErrorWithDetail(QStringLiteral("\"") + caption + QStringLiteral("\" failed: ") + error.description,
                                     QString(), QStringLiteral("What the command had not committed was rolled back."));
        return;
    }
    finish();
}

// Shows the reason itself and returns false, so callers just return. The member connection is
// replaced only after a successful opening; a failure leaves the earlier one in place.
bool ImportEAN::OpenReferenceDatabase()
{
    const QString path = GetBrandsDBPath();
    if (!GlobalX::FileExists(path)) {
        GlobalX::ShowErrorWithDetail(QStringLiteral("The brands reference database is missing: ") + path, QString(),
                                     QStringLiteral("Its place is the setting \"BrandsDatabase\" of the section "
                                                    "\"ImportEAN\"."));
        return false;
    }
    // The path that is opened may differ from the configured one, but the messages name the
    // configured path, which is the one the user can change.
    const QString openable = AccessFileConverter::OpenablePath(path);
    auto db = DAODBEngine::OpenDatabase(openable, false, false, false, true, false);
    if (!db) {
        GlobalX::ShowErrorWithDetail(QStringLiteral("The brands reference database cannot be opened: ") + path,
                                     QString(), DAODBEngine::LastErrorDescription());
        return false;
    }
    m_db = std::move(db);
    return true;
}

// Says nothing if nothing was left out. With 45 entries the details list 40 lines and close with
// "... and 5 more.", while the message gives the full count of 45.
void ImportEAN::ShowLeftOut(const QString& caption) const
{
    if (m_leftOut.isEmpty())
        return;
    QStringList lines = m_leftOut.mid(0, kListedLines);
    if (m_leftOut.size() > kListedLines)
        lines << GlobalX::FormatAt(QStringLiteral("... and @ more."), m_leftOut.size() - kListedLines);
    GlobalX::ShowMessage(GlobalX::FormatAt(QStringLiteral("\"@\" left out @ file(s) or row(s).\n\nEverything else "
                                                          "was imported."),
                                           caption, m_leftOut.size()),
                         GlobalX::MsgStyle::Exclamation, QString(), lines.join(QLatin1Char('\n')));
}

void ImportEAN::StopCmd_Click()
{
    // Only sets the flag; the import sees it at its next check, after events have been handled.
    // Rows already stored stay.
    m_stop = true;
}

// Every step that can end the import without effect comes before the DELETE: the question, the
// choice of folder, the opening of the database and the check of the columns. Until then the
// product table is untouched.
void ImportEAN::StartImportEANCmd_Click()
{
    DebugMod::Proc trace(31108002);
    RunCommand(QStringLiteral("Import EAN TXT"), [this] {
        if (!GlobalX::AskQuestion(QStringLiteral("ready to import from text files"), QString()))
            return;
        const QString folder = FileDialogService::PickFolder(QStringLiteral("Folder of the EAN product text files"),
                                                             Win32API::GetSetting(kSettingsSection, kFolderKey, QString()));
        if (folder.isEmpty())
            return;
        // Saved before the database is opened, so the folder is offered next time even if this
        // import can't start.
        Win32API::SaveSetting(kSettingsSection, kFolderKey, folder);
        if (!OpenReferenceDatabase())
            return;
        // The columns it writes are asked for before anything is emptied.
        m_db->OpenRecordset(QStringLiteral("SELECT GTIN, Name, company, brand FROM Products WHERE 1 = 0"),
                            DAOConst::dbOpenSnapshot)
            ->CloseRS();
        // The import replaces the whole product list; it does not add to the one before.
        m_db->Execute(QStringLiteral("DELETE FROM Products;"));
        m_rs = m_db->OpenRecordset(QStringLiteral("Products"), DAOConst::dbOpenDynaset);
        // StoreProduct uses this size to cut brand names that are too long for the column.
        m_brandSize = m_rs->FieldAt(m_rs->FieldIndex(QStringLiteral("brand"))).size;
        // The set must match the table, which has just been emptied; numbers left from an earlier
        // import would make their products be skipped now.
        m_gtins.clear();
        m_leftOut.clear();
        // A Stop of an earlier import ends nothing of this one.
        m_stop = false;
        ImportEANFolder(folder);
        // Closed before the closing message, so the table is not held open while the user reads
        // it.
        m_rs->CloseRS();
        m_rs.reset();
        ShowLeftOut(QStringLiteral("Import EAN TXT"));
    });
}

void ImportEAN::ImportEANFolder(const QString& path)
{
    DebugMod::Proc trace(31108003);
    // The walk calls ImportEANFile for the files and the last function for a folder nested too
    // deeply, which then appears among the entries left out.
    ImportWalk::Folder(path, {*m_progress, *this, m_stop, [this](const QString& file) { ImportEANFile(file); },
                              [this](const QString& folder) {
                                  m_leftOut << folder + QStringLiteral(": more than 32 levels below the folder chosen");
                              }});
}

// Imports one text file row by row. Files with another extension and text files not recognised as
// product files are passed over silently; a product file that can't be read or has a problem is
// noted in m_leftOut, and the import goes on with the next.
void ImportEAN::ImportEANFile(const QString& path)
{
    DebugMod::Proc trace(31108004);
    if (!GlobalX::SameText(GlobalX::GetFileExtension(path), QStringLiteral("TXT")) || !m_db || !m_rs || path.isEmpty())
        return;
    ProductFileRules::ProductFile file;
    try {
        // Only the program's own errors leave out a single file; any other exception goes up to
        // RunCommand and ends the import.
        file = ProductFileRules::Read(path, kFileRows, kFileColumns, kNameColumn);
    } catch (const KvError& error) {
        m_leftOut << path + QStringLiteral(": ") + error.Description();
        return;
    }
    if (!file.isProductFile)
        return;
    if (!file.problem.isEmpty()) {
        m_leftOut << path + QStringLiteral(": ") + file.problem;
        return;
    }
    const SheetCells& cells = file.cells;
    ImportWalk::StartRows(*m_progressBar2, file.lastRow, GlobalX::GetFileTitle(path));
    for (int r = ProductFileRules::kFirstProductRow; r <= file.lastRow; ++r) {
        m_progressBar2->Increment();
        // Lets a waiting click on Stop get through; without it the flag tested next could not
        // change during the loop.
        DebugMod::SafeDoEvents();
        if (m_stop)
            break;
        const QString gtin = cells.Cell(r, kGtinColumn).trimmed();
        // The first stored row of a number wins, across all files of the import; later ones are
        // skipped without a note. Case is folded, so numbers that differ only in the case of a
        // letter count as the same.
        if (m_gtins.contains(gtin.toCaseFolded()))
            continue;
        const QString reason = StoreProduct(gtin, cells.Cell(r, kNameColumn).trimmed(),
                                            cells.Cell(r, kCompanyColumn).trimmed(), cells.Cell(r, kBrandColumn).trimmed());
        // The number is remembered only after a successful store, so a later row with the same
        // number can still supply a product whose first row failed.
        if (reason.isEmpty())
            m_gtins.insert(gtin.toCaseFolded());
        else
            m_leftOut << GlobalX::FormatAt(QStringLiteral("@: row @: cannot load data: @"), path, r, reason);
    }
    m_progressBar2->hide();
}

// Adds one product and returns an empty text on success or the error's description on failure.
// Errors are trapped here, so one bad row doesn't end the import.
QString ImportEAN::StoreProduct(const QString& gtin, const QString& name, const QString& company, const QString& brand)
{
    QString reason;
    Err::Clear();
    if (!Err::Trap([&] {
            m_rs->AddNew();
            MyFields fields = m_rs->Fields();
            fields[QStringLiteral("gtin")].SetValue(gtin);
            fields[QStringLiteral("Name")].SetValue(name);
            fields[QStringLiteral("company")].SetValue(company);
            // With a column size of 50, a brand of 60 characters is stored as its first 50. A size
            // of 0 is taken as no limit. The other fields are not shortened here.
            fields[QStringLiteral("brand")].SetValue(m_brandSize > 0 ? brand.left(m_brandSize) : brand);
            m_rs->Update();
        }))
        reason = Err::Current().description;
    // The description has been copied by now; clearing keeps a rejected row's error from being
    // taken for one of a later step.
    Err::Clear();
    return reason;
}

void ImportEAN::Command1_Click()
{
    DebugMod::Proc trace(31108005);
    // The window is modal: exec returns when it closes, and the object is destroyed at the end of
    // the handler.
    auto finder = std::make_unique<FindBrandsDlg2>();
    finder->exec();
}

void ImportEAN::Command2_Click()
{
    DebugMod::Proc trace(31108006);
    const QString access = Win32API::GetAppPath(QStringLiteral("MSACCESS.EXE"));
    if (access.isEmpty()) {
        GlobalX::ShowInfo(QStringLiteral("Unable to find Microsoft Access on this computer."), QString());
        return;
    }
    // Access gets the configured path itself, not the one OpenReferenceDatabase obtains from
    // OpenablePath.
    Launcher::Instance().StartProgram(access, {GetBrandsDBPath()});
}
