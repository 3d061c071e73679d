#include "dbtools/CompactAndRepairDlg.h"

#include "controls/ProgressBarEx.h"
#include "core/Clock.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/WER.h"
#include "core/WorkBeside.h"
#include "core/Win32API.h"
#include "data/CompactAndRepairTool.h"
#include "data/DBClass.h"
#include "data/DatabaseTools.h"
#include "data/RepairLosses.h"
#include "db/DaoErrors.h"
#include "db/DaoTypes.h"
#include "db/FileCompaction.h"
#include "db/MyDatabase.h"
#include "db/MyFields.h"
#include "db/MyIndexes.h"
#include "db/MyRecordset.h"
#include "db/MyTableDefs.h"
#include "db/WorkingCopies.h"
#include "platform/UserControl.h"

#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>


namespace {

const QString kCompactLineBreak = QStringLiteral("\r\n");
const QString kInUseQuestion = QStringLiteral(
    "This database cannot opened for exclusive access at this time. You need to ask other users to close this "
    "database. try again?");
// The field attribute of an auto-increment field.
constexpr int16_t kAutoIncrementField = 16;

// The engine's errors for a file another user or process holds.
bool IsFileInUse(int32_t number)
{
    return number == DaoErr::FileInUse || number == DaoErr::TableLocked || number == DaoErr::RowChanged;
}

// The engine's own tables, which no repair touches.
bool IsEngineTable(const QString& name) { return name.startsWith(QLatin1String("MSys"), Qt::CaseInsensitive); }

bool IsDocumentTable(const QString& name) { return name.startsWith(QLatin1String("Doc"), Qt::CaseInsensitive); }

void ShowOpenFailure(const QString& path, const QString& reason)
{
    GlobalX::ShowError(QStringLiteral("Unable to compact and repair ") + path + QStringLiteral(".") +
                       kCompactLineBreak + kCompactLineBreak + reason);
}

void ShowCompactFailure(const QString& path, const QString& reason)
{
    GlobalX::ShowErrorWithDetail(QStringLiteral("Unable to compact database ") + path + QStringLiteral(".") +
                                     kCompactLineBreak + kCompactLineBreak + reason,
                                 QString(), QString());
}

QString CancelledMessage(const QString& path)
{
    return QStringLiteral("The compaction of ") + path + QStringLiteral(" was cancelled: the database is as it was.");
}

QString CompactedMessage(const QString& path, qint64 before, qint64 after)
{
    return QStringLiteral("The database ") + path + QStringLiteral(" has been compacted and repaired.") +
           kCompactLineBreak + kCompactLineBreak + QStringLiteral("It was ") + DatabaseTools::FileSizeText(before) +
           QStringLiteral(" and is now ") + DatabaseTools::FileSizeText(after) + QStringLiteral(".");
}

}  // namespace

const QString CompactAndRepairDlg::kModule = QStringLiteral("CompactAndRepairDlg");

CompactAndRepairDlg::CompactAndRepairDlg(QWidget* parent)
    : QDialog(parent), m_progress(new ProgressBarEx(this)), m_cancel(new QPushButton(QStringLiteral("Cancel"), this))
{
    DebugMod::Proc trace(36110001);
    setObjectName(QStringLiteral("CompactAndRepairDlg"));
    setWindowTitle(QStringLiteral("Compact and Repair"));
    m_progress->setObjectName(QStringLiteral("ProgressBar"));
    m_cancel->setObjectName(QStringLiteral("CancelCmd"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_progress);
    layout->addWidget(m_cancel, 0, Qt::AlignRight);
    resize(420, 120);
}

void CompactAndRepairDlg::Register()
{
    CompactAndRepairTool::SetHandler([](const QString& path, bool isCompact) {
        CompactAndRepairDlg dialog;
        return dialog.CompactAndRepairDatabase(path, isCompact);
    });
}

void CompactAndRepairDlg::DisableUI() { ::DisableUI(this); }

// ---- Compaction ---------------------------------------------------------------------

bool CompactAndRepairDlg::CompactAndRepairDatabase(const QString& path, bool isCompact)
{
    DebugMod::Proc trace(36110002);
    // Cancel works only while a compaction runs, up to its write-back.
    m_cancel->setEnabled(false);
    m_progress->SetMax(10);
    m_progress->setVisible(true);
    m_progress->Start();
    m_progress->SetActionName(QString());
    // A named pipe would leave the open waiting for ever, and a file the
    // tool could not write back is refused before anything is read.
    if (const QString reason = CompactAndRepairTool::WhyNotRewritable(path); !reason.isEmpty()) {
        ShowOpenFailure(path, reason);
        return false;
    }
    const int32_t tables = OpenExclusively(path);
    if (tables < 0)
        return false;
    m_progress->SetMax(isCompact ? tables + 10 + tables : tables);
    // The main window stays painted behind it but takes no command while
    // its database is closed.
    setWindowModality(Qt::ApplicationModal);
    show();
    repaint();
    if (!isCompact)
        return true;
    m_progress->SetActionName(QStringLiteral("Compacting database"));
    return CompactDatabaseFile(path);
}

int32_t CompactAndRepairDlg::OpenExclusively(const QString& path)
{
    // The engine would take an empty file, or any file of another kind, for
    // a database to mend and put an empty one in its place.
    if (QFileInfo(GlobalX::FileSystemPath(path)).isFile() && !DAODBEngine::IsDatabaseFile(path)) {
        ShowOpenFailure(path, DBClass::NotAKalorvaneDatabase(path));
        return -1;
    }
    for (;;) {
        // Opening for exclusive use with repair mends what the engine can
        // mend and makes sure nobody else has the file open; it is made
        // beside the window, which keeps painting.
        struct Opened {
            bool open = false;
            bool food = false;
            int32_t tables = 0;
            int32_t error = 0;
            QString description;
        } opened;
        WorkBeside::Run([&path, &opened] {
            const auto db = DAODBEngine::OpenDatabase(path, true, false, true, true, false);
            if (!db) {
                opened.error = DAODBEngine::LastErrorNumber();
                opened.description = DAODBEngine::LastErrorDescription();
                return;
            }
            opened.open = true;
            opened.food = DBClass::IsFoodDatabase(*db);
            opened.tables = db->TableDefs().Count();
            db->CloseDB();
        });
        if (opened.open) {
            // Another program's database is not this tool's to rewrite.
            if (!opened.food) {
                ShowOpenFailure(path, DBClass::NotAKalorvaneDatabase(path));
                return -1;
            }
            return opened.tables;
        }
        if (!IsFileInUse(opened.error)) {
            ShowOpenFailure(path, opened.description + QStringLiteral(" (") + QString::number(opened.error) +
                                      QStringLiteral(")"));
            return -1;
        }
        if (!GlobalX::AskQuestion(kInUseQuestion))
            return -1;
    }
}

bool CompactAndRepairDlg::HoldFile(FileCompaction& run, const QString& path)
{
    for (;;) {
        const DaoErr::Mapped error = run.Hold();
        if (error.number == 0)
            return true;
        if (!IsFileInUse(error.number)) {
            ShowOpenFailure(path, error.description + QStringLiteral(" (") + QString::number(error.number) +
                                      QStringLiteral(")"));
            return false;
        }
        if (!GlobalX::AskQuestion(kInUseQuestion))
            return false;
    }
}

bool CompactAndRepairDlg::CompactDatabaseFile(const QString& path)
{
    DebugMod::Proc trace(36110003);
    // Beside the file, under a name of this run, gone however the run ends;
    // the next open of the database removes it should the run be killed.
    const QString copy = WorkingCopies::NewPath(path, QStringLiteral("compact"));
    const qint64 sizeBefore = QFileInfo(GlobalX::FileSystemPath(path)).size();
    FileCompaction run(path, copy);
    if (!HoldFile(run, path))
        return false;
    const DaoErr::Mapped outcome = RunShowingProgress(run, [&run] { return run.Run(); });
    if (DaoErr::IsDamagedFile(outcome.number)) {
        m_progress->SetValue(1);
        return RepairDatabaseFile(run, path);
    }
    run.Release();
    if (outcome.number == FileCompaction::kCancelled) {
        GlobalX::ShowInfo(CancelledMessage(path));
        return false;
    }
    if (outcome.number != 0) {
        m_progress->SetValue(1);
        ShowCompactFailure(path, outcome.description);
        return false;
    }
    m_progress->SetValue(m_progress->Max());
    // A long rewrite of the file says that it ended, and what it gave.
    GlobalX::ShowInfo(CompactedMessage(path, sizeBefore, QFileInfo(GlobalX::FileSystemPath(path)).size()));
    return true;
}

bool CompactAndRepairDlg::RepairDatabaseFile(FileCompaction& run, const QString& path)
{
    DebugMod::Proc trace(36110011);
    m_progress->SetActionName(QStringLiteral("Repairing database"));
    QString kept;
    const DaoErr::Mapped outcome = RunShowingProgress(run, [&run, &kept] { return run.Repair(kept); });
    run.Release();
    if (outcome.number != 0) {
        m_progress->SetValue(1);
        ShowCompactFailure(path, outcome.description);
        return false;
    }
    m_progress->SetValue(m_progress->Max());
    GlobalX::ShowInfo(RepairLosses::RepairedMessage(path, kept));
    return true;
}

DaoErr::Mapped CompactAndRepairDlg::RunShowingProgress(FileCompaction& run,
                                                       const std::function<DaoErr::Mapped()>& work)
{
    DaoErr::Mapped outcome;
    const QMetaObject::Connection cancel = connect(m_cancel, &QPushButton::clicked, this, [this, &run] {
        if (run.Cancel())
            m_progress->SetActionName(QStringLiteral("Cancelling"));
        m_cancel->setEnabled(false);
    });
    m_running = &run;
    m_shownStep.reset();
    m_copyTook.reset();
    m_expected.reset();
    m_cancel->setEnabled(run.CurrentStep() == FileCompaction::Step::Hold);
    // The engine works on a thread of its own; every window keeps painting
    // and this one answers Cancel and shows how far the run has come. No
    // timer of any window fires meanwhile (they fire once the run is over),
    // since their work would meet the closed database.
    WorkBeside::Run([&work, &outcome] { outcome = work(); }, WorkBeside::Input::Taken,
                    [this, &run] { ShowProgressOf(run); });
    // The last of the run's progress, while the run is still at hand.
    ShowProgressOf(run);
    m_running = nullptr;
    disconnect(cancel);
    m_cancel->setEnabled(false);
    return outcome;
}

void CompactAndRepairDlg::ShowProgressOf(const FileCompaction& run)
{
    ShowProgress(run.CurrentStep(), run.StepDone(), run.FileSizes());
}

void CompactAndRepairDlg::ShowProgress(FileCompaction::Step step, double done, const FileCompaction::Sizes& sizes)
{
    const double now = Clock::Now();
    const bool newStep = step != m_shownStep;
    if (newStep) {
        if (step == FileCompaction::Step::Copy)
            m_copySeen = now;
        else if (step == FileCompaction::Step::Check && m_shownStep == FileCompaction::Step::Copy)
            m_copyTook = now - m_copySeen;
        m_stepSeen = now;
        m_stepShown = 0;
    }
    // The share of the whole each step takes, by the time it is expected to
    // take on this file: its bytes and rows, counted as the copy begins.
    if (!m_expected && step != FileCompaction::Step::Hold && step != FileCompaction::Step::Repair)
        m_expected = FileCompaction::ExpectedSeconds(sizes);
    const FileCompaction::StepSeconds expected = m_expected.value_or(FileCompaction::StepSeconds{1, 1, 1});
    const double total = std::max(expected.copy + expected.check + expected.writeBack, 1e-9);
    const double copy = expected.copy / total;
    const double check = expected.check / total;
    double before = 0;
    double share = 0;
    switch (step) {
    case FileCompaction::Step::Hold:
        break;
    case FileCompaction::Step::Copy:
        share = copy;
        break;
    case FileCompaction::Step::Check: {
        before = copy;
        share = check;
        m_progress->SetActionName(QStringLiteral("Checking the compacted copy"));
        // The check's look at the copy's pages tells nothing of how far it
        // has come: the bar goes on by the time that look is expected to
        // take, at the pace the copy went, short of where the rows begin.
        if (done < FileCompaction::kPageCheckShare) {
            const double pace = m_copyTook && expected.copy > 0 ? *m_copyTook / expected.copy : 1.0;
            const double looking = std::max(expected.check * FileCompaction::kPageCheckShare * pace, 1e-9);
            done = FileCompaction::kPageCheckShare * std::min(0.9, (now - m_stepSeen) / looking);
        }
        break;
    }
    case FileCompaction::Step::WriteBack:
        before = copy + check;
        share = 1 - before;
        m_progress->SetActionName(QStringLiteral("Writing the compacted database"));
        m_cancel->setEnabled(false);
        break;
    case FileCompaction::Step::Repair:
        // The repair follows the compaction's first step.
        before = 1.0 / m_progress->Max();
        share = 0.9 - before;
        m_cancel->setEnabled(false);
        break;
    case FileCompaction::Step::Done:
        before = 1;
        break;
    }
    // The bar never goes back within a step.
    m_stepShown = std::max(m_stepShown, std::clamp(done, 0.0, 1.0));
    // The copy, the check and the write-back go at paces of their own: the
    // estimate takes each by its own steps. A step is seen a tick after it
    // began, so the bar goes straight to where it has come: the estimate
    // never takes the time it has run for time spent before it.
    m_progress->SetValue(static_cast<int32_t>((before + share * m_stepShown) * m_progress->Max()));
    if (newStep) {
        m_shownStep = step;
        m_progress->BeginPart(static_cast<int32_t>((before + share) * m_progress->Max()));
    }
}

void CompactAndRepairDlg::reject()
{
    // While a run is under way the window's close button asks what Cancel
    // asks; the window itself stays until the run has ended.
    if (!m_running)
        QDialog::reject();
    else if (m_cancel->isEnabled())
        m_cancel->click();
}

// ---- Table repairs ------------------------------------------------------------------

void CompactAndRepairDlg::DetectAndRepairProblemsInDatabaseTables(const QString& path, bool& isDamaged)
{
    DebugMod::Proc trace(36110005);
    isDamaged = false;
    try {
        const auto db = DAODBEngine::OpenDatabase(path, true, false, false, true, true);
        m_progress->SetActionName(QString());
        MyTableDefs tables = db->TableDefs();
        for (int16_t i = 0; i < tables.Count(); ++i) {
            const MyTableDef table = tables.Item(i);
            const QString name = table.name();
            if (!IsEngineTable(name) && IsDocumentTable(name)) {
                db->Execute(QStringLiteral("DELETE FROM [") + name + QStringLiteral("] WHERE [") +
                            table.Fields().Item(0).name() + QStringLiteral("] IS NULL"));
                MyIndexes indexes = table.Indexes();
                if (indexes.Count() == 0 || (!indexes.Exists(QStringLiteral("PrimaryKey")) &&
                                             !indexes.Exists(QStringLiteral("PK")))) {
                    isDamaged = true;
                    break;
                }
            }
            m_progress->Increment();
        }
        db->CloseDB();
    } catch (...) {
        WER::ReportError(kModule, QStringLiteral("DetectAndRepairProblemsInDatabaseTables"));
    }
}

void CompactAndRepairDlg::DetectProblemsInTable(const MyTableDef& table, bool& isNonFatalError)
{
    DebugMod::Proc trace(36110006);
    isNonFatalError = false;
    const std::shared_ptr<MyDatabase> db = table.TableDefs().Database();
    MyFields definitions = table.Fields();
    const auto rs = db->OpenRecordset(table.name(), DAOConst::dbOpenDynaset);
    for (; !rs->IsEOF(); rs->MoveNext()) {
        for (int16_t f = 0; f < rs->Fields().Count(); ++f) {
            const QString name = rs->Fields().Item(f).name();
            if (db->isDAO() && (definitions.Item(name).Attributes() & kAutoIncrementField) != 0)
                continue;
            const bool written = Err::Trap([&] {
                rs->Edit();
                MyField field = rs->Fields().Item(f);
                field.SetValue(field.value());
                rs->Update();
            });
            if (!written)
                isNonFatalError = true;
        }
    }
    rs->CloseRS();
}

void CompactAndRepairDlg::CopyTable(const MyTableDef& oldTable, const MyTableDef& newTable)
{
    DebugMod::Proc trace(36110007);
    const auto from = oldTable.TableDefs().Database()->OpenRecordset(oldTable.name(), DAOConst::dbOpenDynaset);
    const auto to = newTable.TableDefs().Database()->OpenRecordset(newTable.name(), DAOConst::dbOpenDynaset);
    for (; !from->IsEOF(); from->MoveNext()) {
        to->AddNew();
        to->CopyRowFrom(*from, true, false, false);
        to->Update();
    }
    to->CloseRS();
    from->CloseRS();
}

void CompactAndRepairDlg::RebuildFromTemplate(const QString& sourcePath, const QString& targetPath,
                                              const QString& templatePath)
{
    DebugMod::Proc trace(36110008);
    const QString working = GlobalX::GetTempFolder() + QLatin1Char('/') + GlobalX::GetTempFileName();
    Win32API::CopyFile(templatePath, working, true);
    const auto source = DAODBEngine::OpenDatabase(sourcePath, false, true, false, false, true);
    const auto copy = DAODBEngine::OpenDatabase(working, true, false, false, false, true);
    copy->BeginTrans();
    DeleteTableRows(*copy);
    copy->CommitTrans();
    copy->BeginTrans();
    CopyTables(*source, *copy);
    copy->CommitTrans();
    copy->CloseDB();
    source->CloseDB();
    Win32API::CopyFile(working, targetPath, true);
    GlobalX::DeleteFile(working);
}

void CompactAndRepairDlg::DeleteTableRows(MyDatabase& db)
{
    DebugMod::Proc trace(36110009);
    try {
        m_progress->SetActionName(QString());
        MyTableDefs tables = db.TableDefs();
        for (int16_t i = 0; i < tables.Count(); ++i) {
            const QString name = tables.Item(i).name();
            if (!IsEngineTable(name)) {
                m_progress->SetActionName(QStringLiteral("Copying ") + name + QStringLiteral("..."));
                db.Execute(QStringLiteral("DELETE FROM [") + name + QStringLiteral("]"));
            }
            m_progress->Increment();
        }
    } catch (...) {
        WER::ReportError(kModule, QStringLiteral("DeleteTableRows"));
    }
}

void CompactAndRepairDlg::CopyTables(MyDatabase& oldDb, MyDatabase& newDb)
{
    DebugMod::Proc trace(36110010);
    try {
        m_progress->SetActionName(QString());
        MyTableDefs oldTables = oldDb.TableDefs();
        MyTableDefs newTables = newDb.TableDefs();
        for (int16_t i = 0; i < newTables.Count(); ++i) {
            const QString name = newTables.Item(i).name();
            // Tables are paired by name, so that two files with different
            // sets of tables never mix one table's rows into another.
            if (!IsEngineTable(name) && oldTables.Exists(name)) {
                m_progress->SetActionName(QStringLiteral("Copying ") + name + QStringLiteral("..."));
                CopyTable(oldTables.Item(name), newTables.Item(i));
            }
            m_progress->Increment();
        }
    } catch (...) {
        WER::ReportError(kModule, QStringLiteral("CopyTables"));
    }
}
