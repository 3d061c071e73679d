/*
 * Copies the database files of one folder into the open database, working in short batches on a
 * timer so that the window can repaint and take a click on Stop in between. Import only notes the
 * job and starts the timer; the first tick lists the files, and each tick then carries on from
 * m_nextFile until the list is used up or m_stop is set. Every file goes through a row of checks
 * before it is copied, and a refusal adds a line to the problem list instead of ending the run.
 * EndRun closes the run on either path and uses that list to decide whether the window goes away
 * or stays open.
 */
#include "import/ImportDatabasesFrm.h"

#include "controls/ProgressBarEx.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/WER.h"
#include "data/DBClass.h"
#include "db/AccessFileConverter.h"
#include "db/GlobalDBFunctions.h"
#include "db/MyDatabase.h"
#include "db/MyRecordset.h"
#include "import/ImportFromKalorvaneDatabaseProgressDlg.h"
#include "import/ImportWindowUI.h"
#include "platform/HandlerGuard.h"
#include "platform/UserControl.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

const QString ImportDatabasesFrm::kModule = QStringLiteral("ImportDatabasesFrm");

namespace {

// The reason listed for a file not taken as recall interviews.
const QString kNoRecallInterview = QStringLiteral("holds no recall interview: not imported");

}  // namespace

ImportDatabasesFrm::ImportDatabasesFrm(QWidget* parent) : QDialog(parent)
{
    setObjectName(kModule);
    setWindowTitle(QStringLiteral("Quarl Importer"));
    m_msg = new QLabel(QStringLiteral("."), this);
    m_msg->setObjectName(QStringLiteral("msg"));
    m_progress = new ProgressBarEx(this);
    m_progress->setObjectName(QStringLiteral("Progress"));
    m_progress->setMinimumWidth(360);
    m_problems = new QListWidget(this);
    m_problems->setObjectName(QStringLiteral("Problems"));
    // Hidden until ListProblem adds the first entry, so a run without problems shows only the
    // message and the bar.
    m_problems->setVisible(false);
    m_stopCmd = new QPushButton(QStringLiteral("Stop"), this);
    m_stopCmd->setObjectName(QStringLiteral("StopCmd"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_stopCmd);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_msg);
    layout->addWidget(m_progress);
    layout->addWidget(m_problems);
    layout->addLayout(buttons);
    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer"));
    // One start gives one tick. The next is scheduled only when a batch is done, so slow files
    // cannot make ticks pile up.
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &ImportDatabasesFrm::Timer_Timer);
    connect(m_stopCmd, &QPushButton::clicked, this, &ImportDatabasesFrm::StopCmd_Click);
    GlobalX::ApplyFormStyle(this);
    m_stop = false;
}

ImportDatabasesFrm::~ImportDatabasesFrm() = default;

// Keeps only a pointer to db, which must therefore outlive the run. Files are first read from the
// timer's tick, so a missing folder is raised there and not to the caller of this method.
void ImportDatabasesFrm::Import(QWidget* f, DBClass& db, const QString& fromfolder)
{
    DebugMod::Proc trace(31107001);
    m_owner = f;
    m_db = &db;
    m_folder = fromfolder;
    m_listed = false;
    show();
    m_timer->setInterval(20);
    m_timer->start();
}

void ImportDatabasesFrm::DisableUI()
{
    ImportWindowUI::DisableUI(this);
}

QStringList ImportDatabasesFrm::Problems() const
{
    QStringList texts;
    for (int i = 0; i < m_problems->count(); ++i)
        texts << m_problems->item(i)->text();
    return texts;
}

// Only sets a flag. The batch loop does not look at it, so a click taken during a batch has its
// effect after that batch's last file, and a click between ticks at the start of the next one.
void ImportDatabasesFrm::StopCmd_Click()
{
    HandlerGuard::Run(kModule, QStringLiteral("StopCmd_Click"), [this] { m_stop = true; });
}

void ImportDatabasesFrm::EndRun()
{
    // Set on both paths, so it is also true while the window stays open with its problems listed.
    m_ended = true;
    // A window with problems listed stays for the user to read them.
    if (m_problems->count() == 0 || m_stop) {
        hide();
        // Hiding alone would not trigger WA_DeleteOnClose, so such a window is also closed.
        // Without the attribute it is only hidden, and its results can still be read.
        if (testAttribute(Qt::WA_DeleteOnClose))
            close();
    } else {
        m_stopCmd->setText(QStringLiteral("Close"));
        // The button's old connection has to go first, or a click would still set m_stop as well.
        // This call removes every connection from the button to this window, so it must come
        // before the new one is made.
        disconnect(m_stopCmd, nullptr, this, nullptr);
        connect(m_stopCmd, &QPushButton::clicked, this, &QDialog::close);
    }
}

void ImportDatabasesFrm::Timer_Timer()
{
    // Nothing starts the timer again until the batch is over, so a question box shown for a file
    // cannot let a second tick in.
    m_timer->stop();
    HandlerGuard::Run(kModule, QStringLiteral("Timer_Timer"), [this] {
        if (m_stop) {
            EndRun();
            return;
        }
        // True on the first tick only; later ticks keep the list and the position and go straight
        // to the batch.
        if (!m_listed) {
            m_stopCmd->setEnabled(false);
            ListDatabaseFiles(m_folder);
            m_stopCmd->setEnabled(true);
            m_progress->SetMax(static_cast<int32_t>(m_fileList.size()));
            m_progress->SetValue(0);
            m_nextFile = 0;
            m_listed = true;
        }
        int handled = 0;
        // With 95 files the ticks handle 40, 40 and 15. An empty folder gives one tick of 0, after
        // which the run ends at once.
        while (m_nextFile < m_fileList.size() && handled < kFilesPerTick) {
            ImportDatabaseFile(m_fileList.at(m_nextFile));
            ++m_nextFile;
            ++handled;
            // Counts skipped and refused files too, so the bar reaches its maximum, the number of
            // files listed.
            m_progress->Increment();
        }
        m_tickSizes << handled;
        // Tested after the batch, so 80 files end with the second tick and need no empty third
        // one.
        if (m_nextFile >= m_fileList.size() || m_stop) {
            EndRun();
            return;
        }
        // The short pause hands control back to the event loop, where repaints and the Stop click
        // are dealt with.
        m_timer->setInterval(1);
        m_timer->start();
    });
}

void ImportDatabasesFrm::ListDatabaseFiles(const QString& folder)
{
    m_progress->SetActionName(QString());
    m_fileList.clear();
    const QDir dir(folder);
    if (!dir.exists())
        Err::Raise(ErrNo::PathNotFound, kModule, QStringLiteral("The folder ") + folder + QStringLiteral(" does not exist"));
    // Takes only files directly in the folder, in name order. QDir matches the pattern without
    // regard to case, so "A.KVB" is found as well.
    for (const QString& name : dir.entryList({QStringLiteral("*.kvb")}, QDir::Files, QDir::Name))
        m_fileList << dir.filePath(name);
}

// The title is bound as a parameter, so an apostrophe in a file name does not disturb the query.
// One matching document, in whatever folder, is enough.
bool ImportDatabasesFrm::IsAlreadyImported(const QString& title)
{
    const auto rs = m_db->DB()->OpenRecordset(QStringLiteral("SELECT ID FROM Documents WHERE Description=?"),
                                              DAOConst::dbOpenSnapshot, false, {title});
    const bool found = !rs->IsEOF();
    rs->CloseRS();
    return found;
}

void ImportDatabasesFrm::ListProblem(const QString& title, const QString& reason)
{
    // The window lists one line for each problem, so line breaks become blanks and runs of blanks
    // shrink to one: "Cannot open\r\nfile" is listed as "Cannot open file". The copy is needed
    // because replace changes the string in place.
    m_problems->addItem(title + QStringLiteral(": ") + QString(reason).replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' ')).simplified());
    m_problems->setVisible(true);
}

bool ImportDatabasesFrm::TakesAsRecalls(MyDatabase& source, const QString& title)
{
    // A recall interview's document carries the respondent's ids; a file
    // whose documents carry none is another kind of database (a food
    // database in the same folder), whose foods would come in as recalls
    // named "::invalid::".
    // An older file without the ids' columns is left to the import, which
    // names what it lacks.
    for (const char* column : {"SourceID", "SourceID2"}) {
        // Checked before the count, whose query names both columns and would fail without them.
        if (!GlobalDBFunctions::ColumnExists(source, QStringLiteral("Documents"), QLatin1String(column)))
            return true;
    }
    int32_t documents = 0;
    int32_t interviews = 0;
    const bool counted = Err::Trap([&] {
        // Documents in the "Templates" folder are left out of both figures. Nz makes a null id
        // count as an empty one, and the SUM over no rows is null, which toInt reads as 0.
        const auto rs = source.OpenRecordset(
            QStringLiteral("SELECT COUNT(*) AS Documents, SUM(IIf(Nz(SourceID, '') <> '' OR Nz(SourceID2, '') <> '', 1, "
                           "0)) AS Interviews FROM Documents WHERE FolderID NOT IN (SELECT ID FROM Folders WHERE Name = "
                           "'Templates');"),
            DAOConst::dbOpenSnapshot);
        documents = rs->FValue(QStringLiteral("Documents")).toInt();
        interviews = rs->FValue(QStringLiteral("Interviews")).toInt();
        rs->CloseRS();
    });
    // Only a certain "none" leads to the question. Of 12 documents, 1 with an id is enough to
    // import the file unasked, while 12 with 0 asks. A failed count or a file without documents
    // goes on to the import.
    if (!counted || documents == 0 || interviews > 0)
        return true;
    // Yes writes every one of its documents as a recall: Enter answers No.
    const QString question =
        GlobalX::FormatAt(QStringLiteral("@ holds no recall interview\n\nNone of its @ documents carries a "
                                         "respondent's ids: it is another kind of database, such as a food database. "
                                         "Import its documents as recall interviews all the same?"),
                          title, QString::number(documents));
    return GlobalX::AskQuestionNoByDefault(question);
}

void ImportDatabasesFrm::ImportDatabaseFile(const QString& path)
{
    const QString folderName = GlobalX::GetFolderName(GlobalX::GetParentFolderPath(path));
    const QString title = GlobalX::GetFileTitle(path);
    // Comes before the file is opened or converted, so repeating a folder costs one query for each
    // file already done. Such a file is skipped without an entry in the problem list.
    if (IsAlreadyImported(title)) {
        m_msg->setText(QString());
        return;
    }
    // The list was made on the first tick, and a file may have gone since; it is passed over
    // without an entry.
    if (!GlobalX::FileExists(path))
        return;
    m_msg->setText(QStringLiteral("Importing ") + title + QStringLiteral("..."));
    const QFileInfo info(path);
    // Not every file system records a creation time, hence the fallback to the last change. Both
    // are read from the original path, because a converted copy would carry dates of its own.
    const QDateTime created = info.birthTime().isValid() ? info.birthTime() : info.lastModified();
    // A study's file made by the earlier Windows program is an Access file:
    // it is read through its SQLite copy.
    QString openable;
    if (!Err::Trap([&] { openable = AccessFileConverter::OpenablePath(path); })) {
        ListProblem(title, Err::Current().description);
        return;
    }
    // A later version's file, or one whose version cannot be read, is listed
    // with the open's reason, unread.
    if (const QString refusal = DBClass::VersionRefusal(openable, path); !refusal.isEmpty()) {
        // An empty refusal means the file may go on; any other text is the reason to list. The
        // source is not open yet, so nothing has to be closed here, unlike in the refusals further
        // down.
        ListProblem(title, refusal);
        return;
    }
    const auto source = DAODBEngine::OpenDatabase(openable, false, true, false, true, false);
    if (!source) {
        ListProblem(title, DAODBEngine::LastErrorDescription());
        return;
    }
    // Another program's file is listed as such before the import reads it.
    if (const QString refusal = DBClass::FoodDatabaseRefusal(*source, path); !refusal.isEmpty()) {
        ListProblem(title, refusal);
        source->CloseDB();
        return;
    }
    if (!TakesAsRecalls(*source, title)) {
        ListProblem(title, kNoRecallInterview);
        source->CloseDB();
        return;
    }
    try {
        auto importer = std::make_unique<ImportFromKalorvaneDatabaseProgressDlg>();
        importer->SetQuietFailures(true);
        // A failure can arrive in two ways, as a false result with its text in LastFailure or as a
        // KvError. Both end in the problem list, and the source is closed after either.
        if (!importer->Import24HourRecall(*m_db, source, title, folderName, created))
            ListProblem(title, importer->LastFailure());
    } catch (const KvError& e) {
        ListProblem(title, e.Description());
    }
    source->CloseDB();
}
