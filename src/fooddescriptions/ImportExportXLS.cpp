// The keyword workbook control itself: its list, its Stop button and
// progress bars, the folder prompt and the frame every run goes through.

#include "fooddescriptions/ImportExportXLS.h"

#include "controls/ProgressBarEx.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/WER.h"
#include "core/Win32API.h"
#include "data/DBClass.h"
#include "db/MyDatabase.h"
#include "db/MyRecordset.h"

#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// The most findings one message lists; the rest are counted.
constexpr int kListedFindings = 40;
// The deepest term level GenerateQuestions groups.
constexpr int kQuestionLevels = 30;

}  // namespace

ImportExportXLS::ImportExportXLS(QWidget* parent)
    : UserControl(QStringLiteral("ImportExportXLS"), parent)
    , m_list(new QListWidget(this))
    , m_bpane(new QWidget(this))
    , m_exportCmd(new QPushButton(QStringLiteral("Export"), m_bpane))
    , m_stopCmd(new QPushButton(QStringLiteral("Stop"), m_bpane))
    , m_progress(new ProgressBarEx(m_bpane))
    , m_progressBar2(new ProgressBarEx(m_bpane))
    , m_caption(new QLabel(m_bpane))
{
    m_list->setObjectName(QStringLiteral("List"));
    m_bpane->setObjectName(QStringLiteral("BPane"));
    m_exportCmd->setObjectName(QStringLiteral("ExportCmd"));
    m_stopCmd->setObjectName(QStringLiteral("StopCmd"));
    m_progress->setObjectName(QStringLiteral("Progress"));
    m_progressBar2->setObjectName(QStringLiteral("ProgressBar2"));
    m_caption->setObjectName(QStringLiteral("Caption"));
    m_exportCmd->setToolTip(QStringLiteral("Writes the selected keyword's descriptions to a workbook"));
    auto* pane = new QVBoxLayout(m_bpane);
    pane->setContentsMargins(2, 2, 2, 2);
    pane->addWidget(m_caption);
    pane->addWidget(m_progress);
    pane->addWidget(m_progressBar2);
    auto* buttons = new QHBoxLayout();
    buttons->addWidget(m_exportCmd);
    buttons->addStretch(1);
    buttons->addWidget(m_stopCmd);
    pane->addLayout(buttons);
    m_progress->hide();
    m_progressBar2->hide();
    // The bottom pane is as tall as what it shows: the bars take room only
    // while a run shows them.
    m_progress->installEventFilter(this);
    m_progressBar2->installEventFilter(this);
    FitBPane();
    connect(m_list, &QListWidget::itemClicked, this, [this] {
        HandlerGuard::Run(Module(), QStringLiteral("List_Click"), [this] { Q_EMIT Click(); });
    });
    connect(m_stopCmd, &QPushButton::clicked, this,
            [this] { HandlerGuard::Run(Module(), QStringLiteral("StopCmd_Click"), [this] { StopCmd_Click(); }); });
    connect(m_exportCmd, &QPushButton::clicked, this, [this] { ExportCmd_Click(); });
    resize(300, 400);
}

ImportExportXLS::~ImportExportXLS() = default;

// A list can keep a current item after its selection is cleared, so being current is not enough to
// count as selected.
QString ImportExportXLS::value() const
{
    const QListWidgetItem* item = m_list->currentItem();
    return item && item->isSelected() ? item->text() : QString();
}

// The name size kept from the previous database need not fit the new one, so it is reset to 0
// before the list is filled.
void ImportExportXLS::SetDB(std::shared_ptr<DBClass> db)
{
    m_db = std::move(db);
    m_nameSize = 0;
    FillKeywordList();
}

QStringList ImportExportXLS::KeywordList(DBClass& db)
{
    DebugMod::Proc trace(29117001);
    const QString sql = GlobalX::FormatAt(
        QStringLiteral("Select Name from Documents WHERE FolderID<>@ AND FolderID<>@ ORDER BY Name;"),
        db.templatesfolderid(), db.DeletedItemsFolderID());
    const auto rs = db.OpenRecordset(sql, 0);
    QStringList keywords;
    QSet<QString> seen;
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const QString keyword = KeywordOfName(rs->FValueStr(QStringLiteral("Name")));
        // Comparing in folded case lets "Milk" hide a later "milk". The sorted query decides which
        // spelling comes first and is kept.
        if (keyword.startsWith(QLatin1Char('.')) || seen.contains(keyword.toCaseFolded()))
            continue;
        seen.insert(keyword.toCaseFolded());
        keywords << keyword;
    }
    rs->CloseRS();
    return keywords;
}

void ImportExportXLS::FillKeywordList()
{
    // Keeps the list's own signals quiet while it is emptied and refilled. The blocker lasts until
    // the function returns, the early return included.
    const QSignalBlocker quiet(m_list);
    m_list->clear();
    if (!m_db || !m_db->DB())
        return;
    m_list->addItems(KeywordList(*m_db));
    // With neither a current nor a selected row, value() returns an empty string until the user
    // picks a keyword.
    m_list->setCurrentRow(-1);
    m_list->clearSelection();
}

// Splits each document name at its commas and files every term under the prefix before it. The
// names "Milk,Skim" and "milk,Whole" give two entries: the empty prefix with "Milk", and "Milk"
// with "Skim;Whole". A full name that no longer name continues gets no entry of its own.
QMap<QString, QString> ImportExportXLS::GenerateQuestions()
{
    DebugMod::Proc trace(29117002);
    m_stop = false;
    QMap<QString, QString> questions;
    if (m_list->count() == 0 || !m_db || !m_db->DB())
        return questions;
    // The next terms under each prefix, each once, in name order; a prefix
    // or term in other capitals is the same one, as first written.
    QMap<QString, QStringList> next;
    QHash<QString, QString> prefixAsWritten;
    QHash<QString, QSet<QString>> seen;
    const auto rs = m_db->OpenRecordset(QStringLiteral("SELECT Name FROM Documents ORDER BY Name;"), 0);
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const QStringList terms = rs->FValueStr(QStringLiteral("Name")).split(QLatin1Char(','));
        QString prefix;
        for (int level = 0; level < terms.size() && level < kQuestionLevels; ++level) {
            const QString folded = prefix.toCaseFolded();
            // The first spelling of a prefix becomes its key for good. For "milk" after "Milk",
            // the lookup by folded text returns "Milk", so both spellings collect their terms in
            // one entry.
            const QString key = prefixAsWritten.value(folded, prefix);
            prefixAsWritten.insert(folded, key);
            const QString& term = terms[level];
            if (!seen[folded].contains(term.toCaseFolded())) {
                seen[folded].insert(term.toCaseFolded());
                next[key] << term;
            }
            // Built on the key rather than on this row's spelling, so deeper prefixes inherit the
            // first spelling. Level 0 adds no comma, since the prefix before it is empty and a
            // leading comma would become part of every key.
            prefix = key + (level == 0 ? QString() : QStringLiteral(",")) + term;
        }
    }
    rs->CloseRS();
    for (auto it = next.cbegin(); it != next.cend(); ++it)
        questions.insert(it.key(), it.value().join(QLatin1Char(';')));
    m_progress->hide();
    return questions;
}

// These two events reach a child widget when it is shown or hidden explicitly, even while its
// window is not visible, so the pane is already the right height when the window appears. The
// filter only watches; the event goes on to the base class.
bool ImportExportXLS::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)
        FitBPane();
    return UserControl::eventFilter(watched, event);
}

// The layout caches its size hint, so it is invalidated before the new height is read. The pane
// and the list are placed by hand, not by a layout, so both must be positioned again afterwards.
void ImportExportXLS::FitBPane()
{
    m_bpane->layout()->invalidate();
    m_bpane->setFixedHeight(m_bpane->layout()->sizeHint().height());
    UserControl_Resize();
}

// Only sets the flag. The work ends where the running loop next tests it, so the row or file in
// progress is finished first.
void ImportExportXLS::StopCmd_Click()
{
    m_stop = true;
}

// The pane sits at the bottom and the list takes the rest: with a height of 400 and a pane of 60,
// the list covers the top 340 and the pane starts at 340.
void ImportExportXLS::UserControl_Resize()
{
    m_bpane->setGeometry(0, GlobalX::NonNegative(height() - m_bpane->height()), width(), m_bpane->height());
    m_list->setGeometry(0, 0, width(), GlobalX::NonNegative(height() - m_bpane->height()));
}

// Needs a database to be set, because its path is read without a check. The title in the key gives
// each database its own remembered folder.
QString ImportExportXLS::ImportFolderKey() const
{
    return kImportFolderKey + GlobalX::GetFileTitle(m_db->databasepath());
}

// A refused answer is offered again as the next proposal, so a typing mistake can be corrected in
// place. Cancelling and an answer of nothing but blanks both end the loop with an empty string.
QString ImportExportXLS::AskFolder(const QString& proposed)
{
    QString answer = proposed;
    for (;;) {
        bool ok = false;
        answer = QInputDialog::getText(this, QStringLiteral("folder"), QStringLiteral("folder"), QLineEdit::Normal,
                                       answer, &ok)
                     .trimmed();
        if (!ok || answer.isEmpty())
            return QString();
        if (Win32API::FolderExists(answer))
            return answer;
        GlobalX::ShowErrorWithDetail(QStringLiteral("invalid folder: ") + answer, QString(), QString());
    }
}

void ImportExportXLS::AddFinding(const QString& kind, const QString& path, const QString& detail)
{
    m_findings.append({kind, path, detail});
}

void ImportExportXLS::ShowLeftOut() const
{
    if (m_findings.isEmpty())
        return;
    QStringList lines;
    for (int i = 0; i < m_findings.size() && i < kListedFindings; ++i) {
        const Finding& finding = m_findings[i];
        lines << finding.path + QStringLiteral(": ") + finding.detail;
    }
    // With 41 findings, 40 are listed and this line reports 1 more; with exactly 40 it is not
    // added. The message itself gives the full number.
    if (m_findings.size() > kListedFindings)
        lines << GlobalX::FormatAt(QStringLiteral("... and @ more."), m_findings.size() - kListedFindings);
    GlobalX::ShowMessage(GlobalX::FormatAt(QStringLiteral("The import left out @ file(s) or row(s) that it could not "
                                                          "read or that are outside the workbook format.\n\nNothing "
                                                          "of them was written; everything else was imported."),
                                           m_findings.size()),
                         GlobalX::MsgStyle::Exclamation, QString(), lines.join(QLatin1Char('\n')));
}

// Ends a run after success and after an error alike. The findings and m_runDepth are left as they
// are, because RunCommand still reads the depth for its error message.
void ImportExportXLS::EndRun()
{
    if (m_documents) {
        m_documents->CloseRS();
        m_documents.reset();
    }
    m_progress->hide();
    m_progressBar2->hide();
    m_caption->clear();
    m_running = false;
    m_list->setEnabled(true);
    m_exportCmd->setEnabled(true);
}

// Since a run lets events through, a second command could arrive in the middle of one. The
// m_running test turns it away before any of the run's state is reset.
void ImportExportXLS::RunCommand(const QString& what, const std::function<void()>& body)
{
    if (WER::Terminating() || m_running)
        return;
    m_running = true;
    m_findings.clear();
    m_currentFile.clear();
    m_currentRow = 0;
    // -1 stands for a run that has opened no transaction: the handler below then rolls nothing
    // back and says nothing about lost writes.
    m_runDepth = -1;
    m_nameSize = 0;
    // Stop is the one control that acts during a run.
    m_list->setEnabled(false);
    m_exportCmd->setEnabled(false);
    try {
        body();
    } catch (const std::exception&) {
        // The program's errors and the library's; the fatal path is no error
        // of a run and goes on its way.
        const Err::Info error = Err::FromException(std::current_exception());
        // Undoes only the levels above the depth the run recorded, so a transaction that was
        // already open stays open. With a recorded depth of 0 and a current depth of 2, it rolls
        // back twice. The guard ends the loop should the depth fail to fall.
        for (int guard = 0; m_runDepth >= 0 && m_db && m_db->DB() && m_db->DB()->TransactionDepth() > m_runDepth &&
                            guard < 1000;
             ++guard)
            m_db->Rollback(true);
        // Gives, for instance, " at foods.xlsx, row 12", without the row while it is still 0, and
        // nothing at all when the error came before the first file.
        const QString where = m_currentFile.isEmpty()
                                  ? QString()
                                  : QStringLiteral(" at ") + m_currentFile +
                                        (m_currentRow > 0 ? QStringLiteral(", row ") + QString::number(m_currentRow)
                                                          : QString());
        // Comes before the message, so the bars are gone and the controls work again by the time
        // the user reads it.
        EndRun();
        GlobalX::ShowErrorWithDetail(GlobalX::FormatAt(QStringLiteral("@ failed@: @"), what, where, error.description),
                                     QString(),
                                     m_runDepth >= 0 ? QStringLiteral("Nothing the run had written was kept.") : QString());
        return;
    }
    EndRun();
}
