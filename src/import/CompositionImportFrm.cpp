#include "import/CompositionImportFrm.h"

#include "import/ImportWindowUI.h"

#include "controls/ProgressBarEx.h"
#include "controls/ProgressPane.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/HelpPages.h"
#include "core/KvError.h"
#include "core/Rounding.h"
#include "core/WER.h"
#include "core/WorkBeside.h"
#include "data/DBClass.h"
#include "db/BatchedInsert.h"
#include "db/DaoErrors.h"
#include "db/GlobalDBFunctions.h"
#include "db/MyDatabase.h"
#include "db/MyFields.h"
#include "db/MyRecordset.h"
#include "nutrition/Nutrients.h"
#include "nutrition/Sr28Release.h"
#include "platform/HandlerGuard.h"
#include "platform/UserControl.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSet>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Events are let through after this many rows of a step: often enough for
// Cancel and the bar to answer at once, seldom enough to cost nothing.
constexpr int32_t kRowsPerEventPump = 64;
// Documents at risk named one by one in the question; the rest are counted.
constexpr int kNamesListed = 10;
// Redraws of a new random id allowed in one renumbering run.
constexpr int kMaxIdRedraws = 100;
// The bar's steps while the backup is copied or the file checked, on a bar
// of their own: a step a per cent.
constexpr int32_t kLeadBarSteps = 100;
// The steps of a bar that spans the run, which its parts share by the
// time each is expected to take.
constexpr int32_t kRunBarSteps = 10000;
// What the parts that read the whole target take: the backup, measured
// at 3 to 5 ms for a file of 250 KB and 0.28 to 0.29 s for one of 505 MB
// (0.61 s once); the check before the first write, which reads each page
// once and the pages of the tables' rows once more, 0.93 to 1.02 s for the
// file of 505 MB just after its backup (which leaves its pages in memory)
// and about 1.8 s for it opened in a fresh process.
constexpr double kBackupSeconds = 0.003;
constexpr double kBackupSecondsPerByte = 0.6e-9;
constexpr double kCheckSecondsPerByte = 3.5e-9;
constexpr double kCheckAfterBackupSecondsPerByte = 1.95e-9;

}  // namespace

const QString CompositionImportFrm::kFoodsFolder = QStringLiteral("Foods");
const QString CompositionImportFrm::kFoodTemplate = QStringLiteral("Food");
const QString CompositionImportFrm::kRecipeTemplate = QStringLiteral("Recipe");

CompositionImportFrm::CompositionImportFrm(const QString& moduleName, const QString& caption, QWidget* parent)
    : QDialog(parent), m_module(moduleName)
{
    setObjectName(moduleName);
    setWindowTitle(caption);
    setModal(true);
    HelpPages::SetPage(this, HelpPages::kImport);
    const ImportWindowUI::ProgressControls controls = ImportWindowUI::BuildProgressWindow(this);
    m_progress = controls.progress;
    m_progressBar = controls.progressBar;
    m_cancelCmd = controls.cancelCmd;
    m_timer = controls.timer;
    connect(m_timer, &QTimer::timeout, this, &CompositionImportFrm::Timer_Timer);
    connect(m_cancelCmd, &QPushButton::clicked, this, &CompositionImportFrm::CancelCmd_Click);
    GlobalX::ApplyFormStyle(this);
    m_cancelRequested = false;
}

CompositionImportFrm::~CompositionImportFrm() = default;

void CompositionImportFrm::Import(QWidget* owner, DBClass& db, std::shared_ptr<MyDatabase> source)
{
    DebugMod::Proc trace(31101001);
    m_target = &db;
    m_source = std::move(source);
    WER::Assert(m_source != nullptr || !ReadsSource(), QStringLiteral("IFKVD878773"));
    for (const QString& table : SourceTables())
        if (m_source && !GlobalDBFunctions::TableExists(*m_source, table)) {
            GlobalX::ShowWarning(QStringLiteral("The source ") + GlobalX::GetFileTitle(m_source->name()) +
                                 QStringLiteral(" has no table \"") + table +
                                 QStringLiteral("\", which this import reads.\n\nNothing was imported."));
            return;
        }
    QString missing = SourceRefusal();
    if (missing.isEmpty())
        missing = MissingInTarget();
    if (!missing.isEmpty()) {
        GlobalX::ShowWarning(missing);
        return;
    }
    if (!ConfirmRun())
        return;
    if (owner && owner != parentWidget())
        setParent(owner, windowFlags() | Qt::Dialog);
    m_timer->start();
    exec();
}

bool CompositionImportFrm::ConfirmRun()
{
    const int32_t atRisk = DocumentsAtRisk();
    if (atRisk == 0)
        return true;
    QString question = GlobalX::FormatAt(QStringLiteral("The database holds @ document@ that this import would @"),
                                         atRisk, atRisk == 1 ? QString() : QStringLiteral("s"), RiskText());
    const QStringList names = DocumentsAtRiskNames();
    if (!names.isEmpty()) {
        question += QStringLiteral(": ") + names.mid(0, kNamesListed).join(QStringLiteral("; "));
        if (names.size() > kNamesListed)
            question += GlobalX::FormatAt(QStringLiteral(" and @ more"), names.size() - kNamesListed);
    }
    question += QLatin1Char('.') + GlobalX::kCrLf + GlobalX::kCrLf +
                QStringLiteral("A backup of the database is made before anything moves. Go on with the import?");
    if (!GlobalX::AskQuestionNoByDefault(question))
        return false;
    // Made once the window shows, its bar filling as the file is copied.
    m_backupFirst = true;
    return true;
}

void CompositionImportFrm::MakeBackup()
{
    DebugMod::Proc trace(31101006);
    const int32_t steps = m_barSpansRun ? PartSteps() : kLeadBarSteps;
    const int32_t base = m_barSpansRun ? PartBegin() : 0;
    m_progressBar->setVisible(true);
    if (!m_barSpansRun) {
        m_progressBar->SetMax(kLeadBarSteps);
        m_progressBar->SetValue(0);
    }
    BeginPart(ImportWindowUI::kBackupTask);
    // On a bar that spans the run the part is full once the backup is whole
    // under its own name, after the last of its bytes are copied.
    const int32_t most = m_barSpansRun ? std::max(steps - 1, 0) : steps;
    TargetDB().BackupForTool(QDateTime::currentDateTime(), [this, steps, base, most](qint64 copied, qint64 size) {
        const int32_t shown = size > 0 ? static_cast<int32_t>(copied * steps / size) : 0;
        m_progressBar->SetValue(base + std::min(shown, most));
    });
    if (!m_barSpansRun)
        m_progressBar->setVisible(false);
    EndBarPart();
    // The backup, a copy of the file as fast as the disk or the memory that
    // holds it, goes at twice the pace in one run that it goes in the next:
    // its pace says nothing of the steps after it, and the estimate of the
    // time left is measured from its end.
    if (m_barSpansRun)
        m_progressBar->Start();
    m_backupFirst = false;
    EndLeadPart();
}

void CompositionImportFrm::CheckTarget()
{
    DebugMod::Proc trace(31101007);
    if (!m_barSpansRun) {
        m_progressBar->setVisible(true);
        m_progressBar->SetMax(kLeadBarSteps);
        m_progressBar->SetValue(0);
    }
    BeginPart(ImportWindowUI::kCheckTask);
    // The read of the whole file that the first write makes is made beside
    // the window, which keeps painting, and fills the bar (on a bar that
    // spans the run, a part of its own) with the bytes it has read.
    TargetDB().DB()->CheckBeforeWritesBeside(
        [this](double done) {
            if (!m_barSpansRun) {
                m_progressBar->SetValue(static_cast<int32_t>(done * kLeadBarSteps));
                return;
            }
            m_partShown = std::max(m_partShown, static_cast<int32_t>(done * PartSteps()));
            m_progressBar->SetValue(PartBegin() + m_partShown);
        },
        [this] { return m_cancelRequested; });
    if (m_barSpansRun)
        EndBarPart();
    else
        m_progressBar->setVisible(false);
    EndLeadPart();
}

QStringList CompositionImportFrm::TaskList()
{
    QStringList lead;
    if (m_backupFirst)
        lead << ImportWindowUI::kBackupTask;
    if (m_checkPart)
        lead << ImportWindowUI::kCheckTask;
    m_leadLeft = static_cast<int>(lead.size());
    m_leadShared = lead.size() > 1 && lead.size() + m_steps.size() > ProgressPane::kRows;
    if (m_leadShared)
        lead = QStringList{lead.first()};
    for (const Step& step : m_steps)
        lead << step.label;
    return lead;
}

void CompositionImportFrm::BeginPart(const QString& label)
{
    m_currentLabel = label;
    if (m_leadShared && m_leadLeft > 0 && m_taskLabels.value(0) != label) {
        m_taskLabels[0] = label;
        m_progress->SetTaskLabels(m_taskLabels.join(QLatin1Char('|')));
    }
    m_progressBar->SetActionName(label);
    // The line takes the new words at once, at the share the bar stands at.
    m_progressBar->SetValue(m_progressBar->value());
    ImportWindowUI::PaintNow(*this);
}

void CompositionImportFrm::EndLeadPart()
{
    --m_leadLeft;
    if (!m_leadShared || m_leadLeft == 0)
        m_progress->NextTask();
}

void CompositionImportFrm::EndBarPart()
{
    if (!m_barSpansRun)
        return;
    ++m_barPart;
    m_partShown = 0;
    m_progressBar->SetValueShown(PartBegin());
    // Each part goes at a pace of its own (a copy of the file, a read of a
    // table, a write of its rows).
    if (m_barPart < static_cast<int32_t>(m_partEnds.size()))
        m_progressBar->BeginPart(m_partEnds[m_barPart]);
}

int32_t CompositionImportFrm::PartBegin() const { return m_barPart == 0 ? 0 : m_partEnds[m_barPart - 1]; }

int32_t CompositionImportFrm::PartSteps() const { return m_partEnds[m_barPart] - PartBegin(); }

double CompositionImportFrm::BackupSeconds(qint64 bytes)
{
    return kBackupSeconds + static_cast<double>(bytes) * kBackupSecondsPerByte;
}

double CompositionImportFrm::CheckSeconds(qint64 bytes, bool afterBackup)
{
    return static_cast<double>(bytes) * (afterBackup ? kCheckAfterBackupSecondsPerByte : kCheckSecondsPerByte);
}

std::vector<int32_t> CompositionImportFrm::PartEnds(const std::vector<double>& parts)
{
    std::vector<double> seconds;
    for (const double part : parts)
        seconds.push_back(std::max(part, 0.0));
    if (seconds.empty())
        seconds.push_back(1.0);
    double total = 0.0;
    for (const double part : seconds)
        total += part;
    std::vector<int32_t> ends;
    double before = 0.0;
    for (const double part : seconds) {
        before += total > 0.0 ? part : 1.0;
        const auto end = static_cast<int32_t>(before / (total > 0.0 ? total : double(seconds.size())) * kRunBarSteps);
        // Every part has a step of its own, so that its end shows.
        ends.push_back(std::max(end, (ends.empty() ? 0 : ends.back()) + 1));
    }
    return ends;
}

void CompositionImportFrm::LayOutBarParts()
{
    // Shared by the time each part is expected to take, the bar fills at an
    // even pace, which the estimate of the time left goes by.
    std::vector<double> seconds;
    const qint64 bytes = QFileInfo(GlobalX::FileSystemPath(TargetDB().Path())).size();
    if (m_backupFirst)
        seconds.push_back(BackupSeconds(bytes));
    if (m_checkPart)
        seconds.push_back(CheckSeconds(bytes, m_backupFirst));
    for (const Step& step : m_steps)
        if (step.body)
            seconds.push_back(StepSeconds(step));
    m_partEnds = PartEnds(seconds);
}

void CompositionImportFrm::BeginRows(int32_t rows, double share)
{
    m_loopRows = std::max(rows, 1);
    m_loopFrom = m_partShown;
    if (m_barSpansRun) {
        m_loopTo = m_partShown + static_cast<int32_t>(std::clamp(share, 0.0, 1.0) * (PartSteps() - m_partShown));
        return;
    }
    m_progressBar->setVisible(true);
    m_progressBar->SetMax(rows);
    m_progressBar->SetValue(0);
}

void CompositionImportFrm::ShowRows(int32_t row)
{
    if (!m_barSpansRun) {
        m_progressBar->SetValue(std::min(row, m_progressBar->Max()));
        return;
    }
    const int64_t share = int64_t{std::min(row, m_loopRows)} * (m_loopTo - m_loopFrom) / m_loopRows;
    m_partShown = std::max(m_partShown, m_loopFrom + static_cast<int32_t>(share));
    m_progressBar->SetValue(PartBegin() + m_partShown);
}

void CompositionImportFrm::EndRows()
{
    m_loopRows = 0;
    if (!m_barSpansRun)
        m_progressBar->setVisible(false);
    update();
}

void CompositionImportFrm::BesideWhenLarge(const std::function<void()>& work)
{
    if (QFileInfo(GlobalX::FileSystemPath(TargetDB().Path())).size() >= WorkBeside::kLongFileBytes)
        WorkBeside::Run(work);
    else
        work();
}

void CompositionImportFrm::DisableUI() { ImportWindowUI::DisableUI(this); }

void CompositionImportFrm::CancelCmd_Click()
{
    if (WER::Terminating())
        return;
    m_cancelRequested = true;
}

void CompositionImportFrm::closeEvent(QCloseEvent* event)
{
    // Closing the window while it runs asks the run to stop; the close
    // itself is never refused.
    if (!WER::Terminating())
        m_cancelRequested = true;
    QDialog::closeEvent(event);
}

void CompositionImportFrm::Timer_Timer()
{
    if (WER::Terminating())
        return;
    HandlerGuard::Run(m_module, QStringLiteral("Timer_Timer"), [this] {
        DebugMod::Proc trace(31101002);
        m_timer->stop();
        GlobalX::SetHourglass(this, true, false);
        // The backup and the check of a large file before the first write
        // are listed before the steps when they run.
        m_checkPart = ImportWindowUI::ChecksBeforeWrites(TargetDB());
        m_taskLabels = TaskList();
        m_progress->SetTaskLabels(m_taskLabels.join(QLatin1Char('|')));
        m_progress->Start();
        DebugMod::SafeDoEvents();
        RunSteps();
    });
}

void CompositionImportFrm::RunSteps()
{
    m_completed.clear();
    m_skipped.clear();
    m_notes.clear();
    qsizetype last = -1;
    for (qsizetype i = 0; i < m_steps.size(); ++i)
        if (m_steps[i].body)
            last = i;
    QString failedLabel;
    Err::Info failure;
    const bool whole = WholeRunInOneTransaction();
    m_barSpansRun = BarSpansTheRun();
    m_barPart = 0;
    m_partShown = 0;
    if (m_barSpansRun) {
        LayOutBarParts();
        m_progressBar->SetMax(m_partEnds.back());
        m_progressBar->SetValue(0);
        m_progressBar->BeginPart(m_partEnds.front());
        m_progressBar->setVisible(true);
    }
    bool begun = false;
    try {
        // Between transactions, where the file is whole.
        if (m_backupFirst)
            MakeBackup();
        if (m_checkPart)
            CheckTarget();
        if (!m_cancelRequested) {
            if (whole) {
                TargetDB().BeginTrans();
                begun = true;
            }
            // The preparation belongs to the first task, which the window names.
            if (m_steps.isEmpty())
                m_currentLabel.clear();
            else
                BeginPart(m_steps.first().label);
            Prepare();
        }
        for (qsizetype i = 0; i <= last && !m_cancelRequested; ++i) {
            const Step& step = m_steps[i];
            m_currentLabel = step.label;
            if (step.body) {
                DebugMod::Proc stepTrace(31101003);
                BeginPart(step.label);
                step.body();
                if (!m_cancelRequested)
                    m_completed << step.label;
                EndBarPart();
                DebugMod::SafeDoEvents();
            }
            m_progress->NextTask();
        }
        if (begun && m_cancelRequested)
            TargetDB().Rollback(false);
        else if (begun)
            BesideWhenLarge([this] { TargetDB().CommitTrans(); });
    } catch (...) {
        failure = Err::FromException(std::current_exception());
        failedLabel = m_currentLabel;
        if (begun)
            TargetDB().Rollback(true);
    }
    if (whole && (m_cancelRequested || !failedLabel.isEmpty())) {
        m_completed.clear();
        // A choice of nutrients the run stored went with the rollback: the
        // running program shows what the file holds.
        Err::Trap([this] {
            if (const std::shared_ptr<Nutrients> catalogue = TargetDB().Nutrients())
                catalogue->Reload(TargetDB());
        });
    }
    if (m_barSpansRun)
        m_progressBar->setVisible(false);
    m_barSpansRun = false;
    GlobalX::SetHourglass(this, false, false);
    hide();
    if (!failedLabel.isEmpty())
        ShowFailure(failedLabel, failure.description);
    else if (!m_cancelRequested)
        GlobalX::ShowInfo(EndMessage() + SkippedText());
}

QString CompositionImportFrm::SkippedText() const
{
    QStringList paragraphs = m_notes;
    QStringList counts;
    for (const auto& [reason, count] : m_skipped)
        counts << QStringLiteral("%1: %2 left out.").arg(reason).arg(count);
    if (!counts.isEmpty())
        paragraphs << counts.join(QLatin1Char(' '));
    QString text;
    for (const QString& paragraph : paragraphs)
        text += GlobalX::kCrLf + GlobalX::kCrLf + paragraph;
    return text;
}

void CompositionImportFrm::ShowFailure(const QString& label, const QString& description)
{
    if (WholeRunInOneTransaction()) {
        GlobalX::ShowErrorWithDetail(QStringLiteral("The import stopped at \"") + label +
                                         QStringLiteral("\"; nothing of it was stored."),
                                     QString(),
                                     description + QStringLiteral("\n\nThe database is as it was before the import."));
        return;
    }
    const QString kept = m_completed.isEmpty()
                             ? QStringLiteral("Nothing of the import was kept.")
                             : QStringLiteral("These steps were finished and are kept: ") +
                                   m_completed.join(QStringLiteral(", ")) + QLatin1Char('.');
    GlobalX::ShowErrorWithDetail(QStringLiteral("The import stopped at \"") + label +
                                     QStringLiteral("\"; the rows of that step were not stored."),
                                 QString(), description + QStringLiteral("\n\n") + kept);
}

QString CompositionImportFrm::EndMessage() const
{
    return QStringLiteral("Finished importing from ") + GlobalX::GetFileTitle(m_source->name()) + QLatin1Char('.');
}

void CompositionImportFrm::InTransaction(const std::function<void()>& body)
{
    TargetDB().BeginTrans();
    try {
        body();
        // The values a step wrote are in its transaction before it ends.
        if (m_nutrientRows && !m_cancelRequested)
            m_nutrientRows->Flush();
    } catch (...) {
        m_nutrientRows.reset();
        TargetDB().Rollback(true);
        throw;
    }
    m_nutrientRows.reset();
    if (m_cancelRequested)
        TargetDB().Rollback(false);
    else
        TargetDB().CommitTrans();
}

int32_t CompositionImportFrm::SourceRowCount(const QString& table)
{
    const auto count = SourceDB().OpenRecordset(QStringLiteral("SELECT Count(*) FROM ") + table,
                                                DAOConst::dbOpenSnapshot);
    const int32_t rows = count->IsEOF() ? 0 : count->FieldValue(0).toInt();
    count->CloseRS();
    return rows;
}

bool CompositionImportFrm::BeforeRow(int32_t row)
{
    // The bar moves with the events: a move per row would cost a repaint per row.
    if (row > 0 && row % kRowsPerEventPump == 0) {
        ShowRows(row);
        DebugMod::SafeDoEvents();
    }
    if (m_cancelRequested)
        return false;
    if (m_rowObserver)
        m_rowObserver(m_currentLabel, row);
    return !m_cancelRequested;
}

void CompositionImportFrm::ForEachRow(MyRecordset& rs, const std::function<void()>& body, int32_t rows)
{
    // Counting a recordset's rows reads it through once more.
    BeginRows(rows >= 0 ? rows : GlobalDBFunctions::GetRecordCount(rs));
    int32_t row = 0;
    for (; !rs.IsEOF() && BeforeRow(row); ++row) {
        body();
        rs.MoveNext();
    }
    ShowRows(row);
    EndRows();
}

void CompositionImportFrm::ForEachItem(int32_t count, const std::function<void(int32_t)>& body)
{
    BeginRows(count);
    int32_t row = 0;
    for (; row < count && BeforeRow(row); ++row)
        body(row);
    ShowRows(row);
    EndRows();
}

void CompositionImportFrm::Skip(const QString& reason)
{
    ++m_skipped[reason];
}

void CompositionImportFrm::Note(const QString& text)
{
    if (!m_notes.contains(text))
        m_notes << text;
}

bool CompositionImportFrm::WriteFolder(int32_t id, const QString& name)
{
    if (id < kFirstUserFolderId) {
        Skip(QStringLiteral("Folders whose id belongs to the database's own folders"));
        return false;
    }
    const auto folder = TargetDB().DB()->OpenRecordset(QStringLiteral("SELECT * FROM Folders WHERE ID=?"),
                                                       DAOConst::dbOpenDynaset, false, {id});
    if (folder->IsEOF()) {
        folder->AddNew();
        folder->Fields().Item(QStringLiteral("ID")).SetValue(id);
    } else {
        folder->Edit();
    }
    MyRecordset::SetStr2DBStr0(folder->Fields().Item(QStringLiteral("Name")),
                               name.trimmed().isEmpty() ? QString::number(id) : name.trimmed(), true);
    TargetDB().UpdateRecord(*folder);
    folder->CloseRS();
    return true;
}

void CompositionImportFrm::SetFoodFields(MyRecordset& documents, const QString& name, int32_t folderId,
                                         int32_t templateId)
{
    MyFields fields = documents.Fields();
    MyRecordset::SetStr2DBStr0(fields.Item(QStringLiteral("Name")), name, true);
    fields.Item(QStringLiteral("FolderID")).SetValue(folderId);
    fields.Item(QStringLiteral("BasedOnTemplateID")).SetValue(templateId);
    fields.Item(QStringLiteral("Icon")).SetValue(kFoodIcon);
    fields.Item(QStringLiteral("DocType")).SetValue(kFoodDocType);
    for (const char* empty : {"VolumeML", "VolumeG", "YieldValue", "ServeValue", "CObj"})
        fields.Item(QLatin1String(empty)).SetValue(QVariant());
    fields.Item(QStringLiteral("YieldType")).SetValue(QStringLiteral("Percent"));
    fields.Item(QStringLiteral("ServeType")).SetValue(QStringLiteral("NumServes"));
}

QString CompositionImportFrm::FieldText(MyRecordset& rs, const QString& name)
{
    const QVariant value = rs.FValue(name);
    return value.isNull() ? QString() : value.toString();
}

std::shared_ptr<MyRecordset> CompositionImportFrm::OpenDocumentsTable()
{
    const auto documents = TargetDB().OpenRecordset(QStringLiteral("Documents"), DAOConst::dbOpenTable);
    documents->SetLockEdits(false);
    documents->SetIndex(QStringLiteral("PrimaryKey"));
    return documents;
}

void CompositionImportFrm::EditOrAddDocument(MyRecordset& documents, int32_t id)
{
    documents.SeekRow(QStringLiteral("="), id);
    if (documents.NoMatch()) {
        documents.AddNew();
        documents.Fields().Item(QStringLiteral("ID")).SetValue(id);
    } else {
        documents.Edit();
    }
}

QSet<int32_t> CompositionImportFrm::TargetIds(const QString& sql)
{
    QSet<int32_t> ids;
    const auto rs = TargetDB().DB()->OpenRecordset(sql, DAOConst::dbOpenSnapshot);
    for (; !rs->IsEOF(); rs->MoveNext())
        if (!rs->FieldValue(0).isNull())
            ids.insert(rs->FieldValue(0).toInt());
    rs->CloseRS();
    return ids;
}

QSet<int32_t> CompositionImportFrm::TemplateIds()
{
    QSet<int32_t> ids;
    const auto rs = TargetDB().DB()->OpenRecordset(QStringLiteral("SELECT ID FROM Documents WHERE FolderID=?"),
                                                   DAOConst::dbOpenSnapshot, false, {TargetDB().templatesfolderid()});
    for (; !rs->IsEOF(); rs->MoveNext())
        ids.insert(rs->FieldValue(0).toInt());
    rs->CloseRS();
    return ids;
}

void CompositionImportFrm::InsertNutrientValue(int32_t id, int32_t nutrient, const QVariant& value)
{
    if (!m_nutrientRows)
        m_nutrientRows = std::make_unique<BatchedInsert>(
            *TargetDB().DB(), QStringLiteral("DocNutrients"),
            QStringList{QStringLiteral("Id"), QStringLiteral("Nutrient"), QStringLiteral("Value")});
    m_nutrientRows->Add({id, nutrient, value});
}

void CompositionImportFrm::InsertNutrientAmount(int32_t id, int32_t nutrient, float amount)
{
    InsertNutrientValue(id, nutrient, amount < 0.0f ? QVariant() : QVariant(amount));
}

QString CompositionImportFrm::FoodTemplateMissing()
{
    if (TemplateIdByName(kFoodTemplate) != -1)
        return QString();
    return QStringLiteral("The database has no template named \"Food\" in its templates folder, on which the "
                          "imported foods are based.\n\nNothing was imported.");
}

// ---- The shared routines --------------------------------------------------------------

int32_t CompositionImportFrm::RandomLongFrom(int32_t lower)
{
    if (lower < 0)
        Err::Raise(ErrNo::Overflow, Err::kProgramSource, QStringLiteral("Overflow"));
    const double span = 2147483647.0 - lower;
    return Rounding::CLng(QRandomGenerator::global()->generateDouble() * span + lower);
}

void CompositionImportFrm::CapitaliseName(QString& name)
{
    name = name.trimmed();
    if (!name.isEmpty())
        name = name.left(1).toUpper() + name.mid(1).toLower();
}

int32_t CompositionImportFrm::TemplateIdByName(const QString& name)
{
    return TargetDB().docid(name, TargetDB().templatesfolderid());
}

QString CompositionImportFrm::TidyName(const QString& name)
{
    return Sr28::TidyName(name);
}

void CompositionImportFrm::CreateFoldersFromGroups()
{
    DebugMod::Proc trace(31101004);
    const auto source = SourceDB().OpenRecordset(
        QStringLiteral("SELECT FdGrp_CD AS ID,FdGrp_Desc AS Name  FROM FD_Group; "), DAOConst::dbOpenDynaset);
    for (; !source->IsEOF(); source->MoveNext()) {
        bool ok = false;
        const int32_t id = source->FValue(QStringLiteral("ID")).toString().trimmed().toInt(&ok);
        if (!ok) {
            Skip(QStringLiteral("Food groups whose code is no number"));
            continue;
        }
        WriteFolder(id, source->FValue(QStringLiteral("Name")).toString());
        update();
    }
    source->CloseRS();
}

void CompositionImportFrm::SetIdMapEntry(int32_t sourceId, int32_t targetId)
{
    if (!m_idMap.contains(sourceId))
        m_idOrder << sourceId;
    m_idMap.insert(sourceId, targetId);
}

int32_t CompositionImportFrm::IdMapEntry(int32_t sourceId) const
{
    return m_idMap.value(sourceId, 0);
}

void CompositionImportFrm::RenumberClashingIds()
{
    DebugMod::Proc trace(31101005);
    m_progressBar->SetMax(IdMapCount());
    m_progressBar->setVisible(true);
    QSet<int32_t> handedOut;
    int redraws = 0;
    for (qsizetype i = 0; i < m_idOrder.size(); ++i) {
        const int32_t sourceId = m_idOrder[i];
        const int32_t id = m_idMap.value(sourceId);
        if (TargetDB().DocExists(id) || handedOut.contains(id)) {
            int32_t draw = GlobalX::NewRandomId();
            while (TargetDB().DocExists(draw) || handedOut.contains(draw)) {
                DebugMod::WriteLog(QStringLiteral("Warning: A non unique Document ID was generated (") +
                                       QString::number(draw) + QStringLiteral(")."),
                                   false, false);
                WER::Assert(++redraws < kMaxIdRedraws, QStringLiteral("DC89798797"));
                draw = GlobalX::NewRandomId();
            }
            m_idMap.insert(sourceId, draw);
            WER::Assert(m_idMap.value(sourceId) != 0, QStringLiteral("IFD71616238261"));
            WER::Assert(m_idMap.value(sourceId) == draw, QStringLiteral("IFKV8739"));
            handedOut.insert(draw);
        }
        if (i % 100 == 0)
            DebugMod::SafeDoEvents();
        if (m_cancelRequested)
            break;
        m_progressBar->Increment();
        update();
    }
    m_progressBar->setVisible(false);
}

QString CompositionImportFrm::MapFoodKey(int32_t dsId, const QString& key)
{
    if (key.isEmpty())
        return QString();
    if (key.contains(QLatin1Char(':')) || dsId == -1)
        return key;
    const QString dsKey = QString::number(dsId) + QLatin1Char(':') + key;
    if (TargetDB().FoodExists(dsKey))
        return dsKey;
    bool numeric = false;
    const int32_t id = key.trimmed().toInt(&numeric);
    if (numeric)
        return QString::number(IdMapEntry(id));
    return key;
}

void CompositionImportFrm::CopyFieldValue(MyRecordset& target, MyRecordset& source, const QString& fieldName)
{
    const int from = source.FieldIndex(fieldName);
    target.Fields().Item(fieldName).SetValue(from < 0 ? QVariant() : source.FieldValue(from));
}
