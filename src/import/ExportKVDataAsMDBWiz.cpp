/*
 * Runs the export window: it takes a destination and two options, copies the template to a
 * temporary file beside the destination, has the export steps fill that copy, and renames it into
 * place. StartWizard must run first, because it sets the database the steps read from. The work
 * happens on the window's own thread, so the row loops let events through at intervals. A click on
 * Stop merely sets m_cancelled; the loops see it and end early, and ExportData then deletes the
 * temporary file. While m_exporting is set the window refuses to hide.
 */
#include "import/ExportKVDataAsMDBWiz.h"

#include "controls/DBCC.h"
#include "controls/ProgressBarEx.h"
#include "controls/ProgressPane.h"
#include "core/DebugMod.h"
#include "core/FileReplace.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/Switches.h"
#include "core/WER.h"
#include "core/Win32API.h"
#include "data/DBClass.h"
#include "db/DaoErrors.h"
#include "db/MyDatabase.h"
#include "db/MyTableDefs.h"
#include "import/ImportWindowUI.h"
#include "platform/CommonDialogControl.h"
#include "platform/HandlerGuard.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QUuid>
#include <QVBoxLayout>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

const QString kExportSection = QStringLiteral("Export");
const QString kDestPath = QStringLiteral("DestPath");
const QString kIsV2Compatible = QStringLiteral("IsV2Compatible");
// Both the caption of the close button during a run and the state CloseCmd_Click tests, so the two
// uses must share this constant.
const QString kStop = QStringLiteral("Stop");
const QString kReplace = QStringLiteral("The file @ already exists. Replace?");
const QString kUnableToExport = QStringLiteral("Unable to export data: @");
const QString kCannotReplace = QStringLiteral("Cannot delete file @: @");
const QString kExported = QStringLiteral("The export is complete: @ was written.");
const QString kOtherKinds = QStringLiteral(
    "These documents are neither foods nor diets, so they have their nutrient columns but no rows in DocAnalyses: @");

QLabel* NewLabel(const QString& name, const QString& caption, QWidget* parent)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    return label;
}

// The new export is written here and renamed to the destination at the
// end; a name of its own in the destination's folder, so the rename stays
// on one file system.
QString BuildingPath(const QString& destination)
{
    // For a destination /home/a/food.sqlite this gives something like
    // /home/a/.food.sqlite-3f9c12ab.exporting. The eight random hex digits keep two runs for the
    // same destination from writing to one file.
    const QFileInfo target(GlobalX::FileSystemPath(destination));
    return target.absolutePath() + QStringLiteral("/.") + target.fileName() + QLatin1Char('-') +
           QUuid::createUuid().toString(QUuid::Id128).left(8) + QStringLiteral(".exporting");
}

}  // namespace

const QString ExportKVDataAsMDBWiz::kModule = QStringLiteral("ExportKVDataAsMDBWiz");
const QString ExportKVDataAsMDBWiz::kTaskLabels =
    QStringLiteral("Preparing data to export|Exporting documents|Exporting food analyses|Exporting document "
                   "analyses|Exporting food items/ingredients|");

ExportKVDataAsMDBWiz::ExportKVDataAsMDBWiz(QWidget* parent) : QDialog(parent)
{
    setObjectName(kModule);
    setWindowTitle(QStringLiteral("Export Kalorvane Data"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    QLabel* heading = NewLabel(QStringLiteral("Label11"), QStringLiteral("Export to an SQLite database"), this);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    layout->addWidget(heading);
    layout->addWidget(NewLabel(QStringLiteral("Label13"),
                               QStringLiteral("Kalorvane will write one new SQLite database file holding all the data "
                                              "from your Kalorvane database along with food composition and related "
                                              "data, in the nine tables of the export."),
                               this));
    layout->addWidget(NewLabel(QStringLiteral("Label12"),
                               QStringLiteral("What is the pathname of the file you wish to create? It is written "
                                              "under the name you give; a new name ends in \".sqlite\"."),
                               this));
    auto* pathRow = new QHBoxLayout;
    m_exportFilePathBox = new QLineEdit(this);
    m_exportFilePathBox->setObjectName(QStringLiteral("ExportFilePathBox"));
    m_browseCmd = new QPushButton(QStringLiteral("&Browse"), this);
    m_browseCmd->setObjectName(QStringLiteral("BrowseCmd"));
    pathRow->addWidget(m_exportFilePathBox, 1);
    pathRow->addWidget(m_browseCmd);
    layout->addLayout(pathRow);

    m_isV2Compatible = new QCheckBox(QStringLiteral("Generate deep tables for nutrients"), this);
    m_isV2Compatible->setObjectName(QStringLiteral("isV2Compatible"));
    m_treatUnknownValuesAsKnown = new QCheckBox(QStringLiteral("Set value to 0 for all missing values"), this);
    m_treatUnknownValuesAsKnown->setObjectName(QStringLiteral("TreatUnknownValuesAsKnown"));
    layout->addWidget(m_isV2Compatible);
    layout->addWidget(m_treatUnknownValuesAsKnown);

    auto* progress = new QGroupBox(QStringLiteral("Progress"), this);
    progress->setObjectName(QStringLiteral("Frame2"));
    auto* progressLayout = new QVBoxLayout(progress);
    m_progressP = new ProgressPane(progress);
    m_progressP->setObjectName(QStringLiteral("ProgressP"));
    m_progressP->setMinimumSize(m_progressP->size());
    m_progressP->setVisible(false);
    m_progressBar = new ProgressBarEx(progress);
    m_progressBar->setObjectName(QStringLiteral("ProgressBar"));
    m_progressBar->setMinimumSize(360, 40);
    m_progressBar->setVisible(false);
    progressLayout->addWidget(m_progressP);
    progressLayout->addWidget(m_progressBar);
    layout->addWidget(progress);

    auto* buttons = new QHBoxLayout;
    m_exportCmd = new QPushButton(QStringLiteral("&Export"), this);
    m_exportCmd->setObjectName(QStringLiteral("ExportCmd"));
    m_closeCmd = new QPushButton(QStringLiteral("Cancel"), this);
    m_closeCmd->setObjectName(QStringLiteral("CloseCmd"));
    // Stop stays an arrow while the window shows the hourglass.
    m_closeCmd->setCursor(Qt::ArrowCursor);
    m_cancelCmd = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancelCmd->setObjectName(QStringLiteral("CancelCmd"));
    m_cancelCmd->setVisible(false);
    buttons->addStretch();
    buttons->addWidget(m_exportCmd);
    buttons->addWidget(m_closeCmd);
    buttons->addWidget(m_cancelCmd);
    layout->addLayout(buttons);

    m_testTimer = new QTimer(this);
    m_testTimer->setObjectName(QStringLiteral("TestTimer"));
    m_testTimer->setInterval(500);

    // Each handler goes through HandlerGuard under its own name: errors are raised as exceptions
    // in this program, and Qt does not support one leaving a slot.
    connect(m_browseCmd, &QPushButton::clicked, this,
            [this] { HandlerGuard::Run(kModule, QStringLiteral("BrowseCmd_Click"), [this] { BrowseCmd_Click(); }); });
    connect(m_exportCmd, &QPushButton::clicked, this,
            [this] { HandlerGuard::Run(kModule, QStringLiteral("ExportCmd_Click"), [this] { ExportCmd_Click(); }); });
    connect(m_closeCmd, &QPushButton::clicked, this,
            [this] { HandlerGuard::Run(kModule, QStringLiteral("CloseCmd_Click"), [this] { CloseCmd_Click(); }); });
    connect(m_cancelCmd, &QPushButton::clicked, this,
            [this] { HandlerGuard::Run(kModule, QStringLiteral("CancelCmd_Click"), [this] { CancelCmd_Click(); }); });
    connect(m_treatUnknownValuesAsKnown, &QCheckBox::clicked, this, [this] {
        HandlerGuard::Run(kModule, QStringLiteral("TreatUnknownValuesAsKnown_Click"),
                          [this] { TreatUnknownValuesAsKnown_Click(); });
    });
    connect(m_testTimer, &QTimer::timeout, this,
            [this] { HandlerGuard::Run(kModule, QStringLiteral("TestTimer_Timer"), [this] { TestTimer_Timer(); }); });

    // Form_Load.
    GlobalX::ApplyFormStyle(this);
    m_cancelled = false;
    m_treatUnknownValuesAsKnown->setVisible(true);
    m_isTreatUnknownValuesAsKnown = false;
    // The timer runs only while the stress test does (StartWizard starts it).
}

ExportKVDataAsMDBWiz::~ExportKVDataAsMDBWiz() = default;

void ExportKVDataAsMDBWiz::Register()
{
    // The opener makes a new window for each call, so m_cancelled, the disabled Export button and
    // the button captions start fresh.
    DBCCToolOpeners::ExportAsAccessFileOpener::Set([] { return std::make_unique<ExportKVDataAsMDBWiz>(); });
}

void ExportKVDataAsMDBWiz::DisableUI() { ImportWindowUI::DisableUI(this); }

// Fills the window from the stored settings and blocks in exec() until HideWindow ends it. The
// DBCC is kept as a bare pointer, so it has to outlive the window's use.
void ExportKVDataAsMDBWiz::StartWizard(DBCC& db, QWidget* owner)
{
    DebugMod::Proc trace(32121001);
    m_db = &db;
    const std::shared_ptr<DBClass> dbc = db.DBClass();
    WER::Assert(dbc != nullptr, QStringLiteral("EX32121"));
    if (!dbc)
        return;
    setWindowTitle(QStringLiteral("Export from ") + dbc->DatabaseName());
    GlobalX::KeepCaptionWhole(this);
    m_isV2Compatible->setChecked(Win32API::GetBoolSetting(kExportSection, kIsV2Compatible, false));
    const QString defaultPath =
        GlobalX::MakeFilePath(dbc->DatabaseLocation(), dbc->DatabaseName(), QStringLiteral("sqlite"));
    m_exportFilePathBox->setText(db.GetUserSetting(kExportSection, kDestPath, defaultPath));
    if (owner) {
        // setParent with one argument would turn the dialog into a plain child widget. Passing the
        // flags with Qt::Dialog keeps it a window of its own, which then blocks its owner rather
        // than the whole application.
        setParent(owner, windowFlags() | Qt::Dialog);
        setWindowModality(Qt::WindowModal);
    }
    // Started before exec() because exec() returns only after the window closes; the timer fires
    // within its event loop, half a second later.
    if (StressTestRunning())
        m_testTimer->start();
    exec();
}

void ExportKVDataAsMDBWiz::BrowseCmd_Click()
{
    DebugMod::Proc trace(32121002);
    CommonDialogControl dialog;
    dialog.SetDialogTitle(QStringLiteral("Export To"));
    QString filter = QStringLiteral("SQLite database (*.sqlite)|*.sqlite|") + QStringLiteral("All Files (*.*)|*.*|");
    filter.chop(1);
    dialog.SetFilter(filter);
    dialog.SetFlags(2052);
    // Export asks before a file that is there is replaced, whoever typed its name.
    dialog.SetTakenName(FileDialogService::TakenName::CallerDecides);
    dialog.SetFileName(m_exportFilePathBox->text());
    // With CancelError set, cancelling the dialog raises an error; Trap turns it into false, and
    // the path in the box stays as it was.
    dialog.SetCancelError(true);
    if (!Err::Trap([&] { dialog.ShowSave(); }))
        return;
    if (!dialog.FileName().isEmpty())
        m_exportFilePathBox->setText(dialog.FileName());
}

// Trims the path and adds the extension only where a new name has none: "backup" becomes
// "backup.sqlite", while "data.mdb" and "my.export" stay, as does an existing file "backup". Only
// the last part of the path counts, so "v1.2/backup" still gets one. An empty entry stays empty.
QString ExportKVDataAsMDBWiz::WithExportExtension(const QString& path)
{
    const QString trimmed = path.trimmed();
    if (trimmed.isEmpty() || !QFileInfo(trimmed).suffix().isEmpty() || GlobalX::FileExists(trimmed))
        return trimmed;
    return trimmed + QStringLiteral(".sqlite");
}

// One whole export, from the click to the hidden window. The corrected path is written back to the
// box first because ExportData reads it from there. A refused replacement returns before the run
// starts, leaving the window open for another name.
void ExportKVDataAsMDBWiz::ExportCmd_Click()
{
    DebugMod::Proc trace(32121003);
    // A new name without an extension ends in ".sqlite", as the window says.
    m_exportFilePathBox->setText(WithExportExtension(m_exportFilePathBox->text()));
    const QString destination = m_exportFilePathBox->text();
    if (GlobalX::FileExists(destination)) {
        if (StressTestRunning())
            GlobalX::ShowInfo(QStringLiteral("replacing file..."));
        else if (!GlobalX::AskQuestionNoByDefault(GlobalX::FormatAt(kReplace, destination)))
            return;
    }
    // Events are let through during the run, so an enabled Export button could start a second run
    // inside the first.
    m_exportCmd->setEnabled(false);
    m_closeCmd->setText(kStop);
    ExportData();
    // No Microsoft Access is registered here, so the export is not offered
    // for viewing.
    m_closeCmd->setText(QStringLiteral("Close"));
    HideWindow();
}

void ExportKVDataAsMDBWiz::CloseCmd_Click()
{
    DebugMod::Proc trace(32121004);
    // One button has two jobs, told apart by its caption. During a run it raises the flag and
    // returns; hiding is left to ExportCmd_Click once the run has unwound.
    if (m_closeCmd->text() == kStop) {
        m_cancelled = true;
        return;
    }
    HideWindow();
}

void ExportKVDataAsMDBWiz::CancelCmd_Click()
{
    DebugMod::Proc trace(32121005);
    m_cancelled = true;
    HideWindow();
}

void ExportKVDataAsMDBWiz::closeEvent(QCloseEvent* event)
{
    HandlerGuard::Run(kModule, QStringLiteral("Form_QueryUnload"), [this] {
        m_cancelled = true;
        // A running export ends by itself at its next look at Stop.
        if (!m_exporting)
            HideWindow();
    });
    // Ignoring the event during a run keeps the window, and the object ExportData is working in,
    // until the run has ended.
    if (m_exporting)
        event->ignore();
    else
        event->accept();
}

void ExportKVDataAsMDBWiz::TestTimer_Timer()
{
    // The timer repeats, and the export lets events through; left running, it would fire again
    // during the run and call ExportCmd_Click inside itself.
    m_testTimer->stop();
    ExportCmd_Click();
}

void ExportKVDataAsMDBWiz::TreatUnknownValuesAsKnown_Click()
{
    m_isTreatUnknownValuesAsKnown = m_treatUnknownValuesAsKnown->isChecked();
}

void ExportKVDataAsMDBWiz::HideWindow()
{
    // Hiding ends exec() in StartWizard, whose caller may then destroy the window; that must not
    // happen while ExportData is still running in it.
    if (m_exporting)
        return;
    hide();
    if (isModal())
        done(QDialog::Rejected);
}

void ExportKVDataAsMDBWiz::LetEventsThrough(const QString& step, int32_t rows)
{
    // The observer runs before the events, so a Stop it posts is handled in this same call and
    // shows in m_cancelled on return.
    if (m_observer)
        m_observer(step, rows);
    DebugMod::SafeDoEvents();
}

// ---- The run -------------------------------------------------------------------------

void ExportKVDataAsMDBWiz::ExportData()
{
    DebugMod::Proc trace(32121006);
    m_cancelled = false;
    m_otherKindDocuments.clear();
    GlobalX::SetHourglass(this, true, false);
    repaint();
    m_progressP->setVisible(true);
    m_progressP->SetTaskLabels(kTaskLabels);
    m_progressP->Start();

    const QString destination = GlobalX::FileSystemPath(m_exportFilePathBox->text());
    const QString building = BuildingPath(destination);
    const QString templatePath =
        GlobalX::GetAppFolder() + QLatin1Char('/') + QString::fromLatin1(DBCCToolOpeners::kExportTemplateFile);
    m_exporting = true;
    QString failure;
    if (!QFile::copy(templatePath, building)) {
        failure = QStringLiteral("the export template %1 cannot be copied to %2")
                      .arg(QDir::toNativeSeparators(templatePath), QDir::toNativeSeparators(building));
    } else {
        // The export is a new file of the user's: it gets the access the
        // user's umask gives new files, not the template's (which may be
        // read-only or readable by all); one it replaces keeps that file's.
        try {
            GlobalX::GiveNewFileAccess(building);
            WriteExport(building);
        } catch (const KvError& error) {
            failure = error.Description();
        }
    }
    m_exporting = false;
    // An export over a file keeps that file's access.
    if (failure.isEmpty() && !m_cancelled)
        FileReplace::KeepAccess(destination, building);
    // KeepAccess came first because it needs the old file, which the rename replaces. On POSIX
    // systems std::rename puts the new file over an existing one in a single step, whereas
    // QFile::rename refuses an existing target.
    if (failure.isEmpty() && !m_cancelled && std::rename(QFile::encodeName(building).constData(),
                                                          QFile::encodeName(destination).constData()) != 0) {
        GlobalX::ShowError(GlobalX::FormatAt(kCannotReplace, QDir::toNativeSeparators(destination),
                                             QString::fromLocal8Bit(std::strerror(errno))));
        m_cancelled = true;
    }
    if (!failure.isEmpty()) {
        GlobalX::ShowError(GlobalX::FormatAt(kUnableToExport, failure));
        m_cancelled = true;
    }
    // m_cancelled now stands for a stop, a failed write and a failed rename alike; in each case
    // the destination is untouched and only the temporary file is removed. A stop shows no
    // message.
    if (m_cancelled)
        QFile::remove(building);
    GlobalX::SetHourglass(this, false, false);
    // The end names the file written, so the user knows where to find it.
    if (!m_cancelled) {
        QString done = GlobalX::FormatAt(kExported, QDir::toNativeSeparators(destination));
        if (!m_otherKindDocuments.isEmpty())
            done += QStringLiteral("\r\n\r\n") +
                    GlobalX::FormatAt(kOtherKinds, m_otherKindDocuments.join(QStringLiteral(", ")));
        GlobalX::ShowInfo(done);
    }
}

void ExportKVDataAsMDBWiz::WriteExport(const QString& building)
{
    int32_t errNo = 0;
    QString errDesc;
    auto exportDb = MyDatabase::Create();
    exportDb->Init(building, true, false, false, errNo, errDesc);
    // Init reports through errNo, so its failure is raised here to reach ExportData's handler.
    if (errNo != 0)
        Err::Raise(errNo, kModule, errDesc);
    RequireTables(*exportDb);
    exportDb->BeginTrans();
    try {
        ExportNutrients(*exportDb);
        ExportTables(*exportDb);
    } catch (...) {
        // Rollback and close may fail in turn; trapped, such an error cannot hide the first one,
        // which the bare throw passes on unchanged.
        Err::Trap([&] {
            exportDb->Rollback();
            exportDb->CloseDB();
        });
        throw;
    }
    // A stopped run comes this way too, since the steps return normally; its committed file is
    // then deleted by ExportData.
    exportDb->CommitTrans();
    exportDb->CloseDB();
}

void ExportKVDataAsMDBWiz::RequireTables(MyDatabase& exportDb)
{
    // A table the template lacks is named before anything is written.
    const MyTableDefs tables = exportDb.TableDefs();
    for (const char* table : {"NUTRIENTS", "DataSources", "Templates", "Folders", "Documents", "Foods",
                              "FoodAnalyses", "DocAnalyses", "DocFoods"}) {
        if (!tables.Exists(QString::fromLatin1(table)))
            Err::Raise(DaoErr::NoSuchTable, kModule,
                       QStringLiteral("the export template has no table %1").arg(QString::fromLatin1(table)));
    }
}

// ---- The row loop's progress ---------------------------------------------------------

void ExportKVDataAsMDBWiz::StartRowProgress(int32_t rows)
{
    m_progressBar->setVisible(true);
    m_progressBar->SetMax(rows);
    m_progressBar->SetValue(0);
    m_progressBar->Start();
}

void ExportKVDataAsMDBWiz::EndRowProgress()
{
    m_progressBar->setVisible(false);
    m_progressBar->SetValue(0);
    repaint();
}

// rows counts from 1 and includes the row just written. With commitRows 500 and 1200 rows it
// commits at 500 and 1000, and EndRows commits the last 200. A new transaction begins after each
// commit, so one is open whenever this returns; the caller must have begun the first.
void ExportKVDataAsMDBWiz::RowWritten(MyDatabase& exportDb, int32_t rows, int32_t commitRows)
{
    m_progressBar->Increment();
    if (rows % commitRows == 0) {
        exportDb.CommitTrans();
        exportDb.BeginTrans();
    }
}

void ExportKVDataAsMDBWiz::EndRows(MyDatabase& exportDb)
{
    if (!m_cancelled)
        EndRowProgress();
    // Runs after a stop as well, to close the batch the step began. After exactly 500 rows in
    // batches of 500 that batch is empty.
    exportDb.CommitTrans();
}

// Looks for a click only at multiples of interval, but returns the flag at every row. With
// interval 10 events get in at rows 10, 20 and so on, so a click waits for ten rows at most.
bool ExportKVDataAsMDBWiz::StopRequested(const QString& step, int32_t rows, int32_t interval)
{
    if (rows % interval == 0)
        LetEventsThrough(step, rows);
    return m_cancelled;
}
