/*
 * Lets the user pick folders of another database and passes them to the copy window. Import checks
 * the chosen file, may swap it for an upgraded copy, opens it and only then fills the folder list.
 * The tick, current-row and "All Folders" events all end in ImportFromFolders_Click, which redraws
 * the document list and decides whether the Import button is enabled. ImportCmd_Click gathers the
 * ticked ids and runs the copy while this window is hidden but still alive. The source connection
 * is shared with the copy, so it has to stay open until that handler returns.
 */
#include "import/ImportFromKalorvaneDatabaseFrm.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/Switches.h"
#include "core/WER.h"
#include "data/DBClass.h"
#include "data/DatabaseFileState.h"
#include "db/AccessFileConverter.h"
#include "db/DaoErrors.h"
#include "db/MyDatabase.h"
#include "db/MyRecordset.h"
#include "import/ImportFromKalorvaneDatabaseProgressDlg.h"
#include "import/ImportWindowUI.h"
#include "data/UpgradedSourceCopy.h"
#include "platform/HandlerGuard.h"

#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kChooserRefusalHead = QStringLiteral("Unable to import data.\r\n\r\n");

// Adds an "s" for every count but 1: 1 gives "1 folder", while 0 gives "0 folders" and 3 gives "3
// folders".
QString Counted(int count, const QString& word)
{
    return QString::number(count) + QLatin1Char(' ') + (count == 1 ? word : word + QLatin1Char('s'));
}

}  // namespace

// The end of a copy that was stored: where from, how much, where to.
QString ImportFromKalorvaneDatabaseFrm::EndMessage(const QString& source, int documents, int folders,
                                                   const QString& target)
{
    // The arguments follow the order of the marks: source, target, documents, folders. With 3
    // documents and 1 folder the last sentence ends "3 documents from 1 folder."
    return GlobalX::FormatAt(QStringLiteral("The import from @ has ended.\r\n\r\nAdded to @: @ from @."),
                             QDir::toNativeSeparators(source), QDir::toNativeSeparators(target),
                             Counted(documents, QStringLiteral("document")), Counted(folders, QStringLiteral("folder")));
}

const QString ImportFromKalorvaneDatabaseFrm::kModule = QStringLiteral("ImportFromKalorvaneDatabaseFrm");

ImportFromKalorvaneDatabaseFrm::ImportFromKalorvaneDatabaseFrm(QWidget* parent) : QDialog(parent)
{
    setObjectName(kModule);
    setWindowTitle(QStringLiteral("Import From Kalorvane Database"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    m_foldersLabel = new QLabel(QStringLiteral("Select folders to import:"), this);
    m_foldersLabel->setObjectName(QStringLiteral("Label19"));
    m_folders = new QListWidget(this);
    m_folders->setObjectName(QStringLiteral("ImportFromFolders"));
    m_allFolders = new QCheckBox(QStringLiteral("All Folders"), this);
    m_allFolders->setObjectName(QStringLiteral("AllFolderCB"));
    m_documentsLabel = new QLabel(QStringLiteral("Contains:"), this);
    m_documentsLabel->setObjectName(QStringLiteral("DocumentsLabel"));
    m_documents = new QListWidget(this);
    m_documents->setObjectName(QStringLiteral("FromDocuments"));
    m_documents->setSelectionMode(QAbstractItemView::NoSelection);
    m_importCmd = new QPushButton(QStringLiteral("Import"), this);
    m_importCmd->setObjectName(QStringLiteral("ImportCmd"));
    m_importCmd->setDefault(true);
    // Nothing is ticked yet; ImportFromFolders_Click enables the button once at least one folder
    // is.
    m_importCmd->setEnabled(false);
    m_cancelCmd = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancelCmd->setObjectName(QStringLiteral("CancelCmd"));
    auto* lists = new QGridLayout;
    lists->addWidget(m_foldersLabel, 0, 0);
    lists->addWidget(m_documentsLabel, 0, 1);
    lists->addWidget(m_folders, 1, 0);
    lists->addWidget(m_documents, 1, 1);
    lists->addWidget(m_allFolders, 2, 0);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_importCmd);
    buttons->addWidget(m_cancelCmd);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists);
    layout->addLayout(buttons);
    connect(m_folders, &QListWidget::currentRowChanged, this, &ImportFromKalorvaneDatabaseFrm::ImportFromFolders_Click);
    // Ticking a folder also makes it current, as a click on its row does.
    connect(m_folders, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        {
            // Without the blocker, making the item current would emit currentRowChanged and query
            // the documents once through the signal and again through the call below. The explicit
            // call is the one kept, because a tick on the row that is already current changes no
            // row and would emit nothing.
            const QSignalBlocker blocker(m_folders);
            m_folders->setCurrentItem(item);
        }
        ImportFromFolders_Click();
    });
    connect(m_allFolders, &QCheckBox::clicked, this, &ImportFromKalorvaneDatabaseFrm::AllFolderCB_Click);
    connect(m_importCmd, &QPushButton::clicked, this, &ImportFromKalorvaneDatabaseFrm::ImportCmd_Click);
    connect(m_cancelCmd, &QPushButton::clicked, this, &ImportFromKalorvaneDatabaseFrm::CancelCmd_Click);
    GlobalX::ApplyFormStyle(this);
}

ImportFromKalorvaneDatabaseFrm::~ImportFromKalorvaneDatabaseFrm()
{
    // Runs before any member is destroyed, so the connection is closed while the upgraded copy it
    // may be reading still exists. Closing it explicitly also does not depend on this being the
    // last shared_ptr to the source.
    if (m_fromDB)
        m_fromDB->CloseDB();
}

void ImportFromKalorvaneDatabaseFrm::Register()
{
    // Stores a factory, so a new window is built for each request and no state carries over from
    // an earlier import.
    DBCCToolOpeners::DatabaseImportOpener::Set([] { return std::make_unique<ImportFromKalorvaneDatabaseFrm>(); });
}

void ImportFromKalorvaneDatabaseFrm::Import(QWidget* owner, DBClass* db, std::shared_ptr<MyDatabase> source)
{
    if (!db || !source)
        return;
    // Only the name is taken from source; the window opens its own connection, so closing that one
    // in the destructor leaves the caller's alone.
    Import(owner, *db, source->name());
}

// The checks run from the most basic to the most specific, and the first that fails supplies the
// message. Each later one reads more of the file and relies on the earlier ones having passed.
QString ImportFromKalorvaneDatabaseFrm::Refusal(DBClass& db, const QString& fileName)
{
    const QString title = GlobalX::GetFileTitle(fileName);
    QString openable;
    // An error raised while finding the openable path is caught here and leaves convertible false.
    // The state check is then skipped and the file is reported below as not being a Kalorvane
    // database.
    const bool convertible = Err::Trap([&] { openable = AccessFileConverter::OpenablePath(fileName); });
    // A damaged file and one another program keeps to itself are told before
    // anything is read from them, as the window's open tells them.
    if (convertible)
        if (const QString state = FileStateRefusal(fileName, openable); !state.isEmpty())
            return state;
    // The order of the two tests matters: after a failed conversion openable holds no usable path,
    // so the database must not be asked about it.
    if (!convertible || !db.IsKalorvaneDatabase(openable)) {
        // Upper-casing makes the comparison ignore case, so "kvb" and "KVB" both get the "valid"
        // wording. The extension only chooses the sentence; it never decides whether the file is
        // accepted.
        const QString extension = GlobalX::GetFileExtension(fileName).toUpper();
        const bool ours = extension == QLatin1String("KVB") || extension == QLatin1String("MVB");
        return kChooserRefusalHead + QStringLiteral("The file '") + title +
               (ours ? QStringLiteral("' does not appear to be a valid Kalorvane database. ")
                     : QStringLiteral("' does not appear to be a Kalorvane database. "));
    }
    // A later version's file, or one whose version cannot be read, is
    // refused before anything is read from it.
    if (const QString refusal = DBClass::VersionRefusal(openable, fileName); !refusal.isEmpty())
        return kChooserRefusalHead + refusal;
    // The version comes before the type: an older file's kind is the one its
    // upgrade gives it (a file too old to record one has none stored).
    const int32_t edition = DBClass::EditionAsUpgraded(openable);
    if (edition != db.DatabaseApplicationEdition() && !IsStandardIntoLabelling(db, edition))
        return kChooserRefusalHead + QStringLiteral("The database '") + title +
               QStringLiteral("' was based on a different database type. Documents can be imported from a database "
                              "of the same type as this one, and from a standard database into a labelling database.");
    return QString();
}

QString ImportFromKalorvaneDatabaseFrm::FileStateRefusal(const QString& fileName, const QString& openable)
{
    // A file that is no database is Refusal's to tell, in the import's words.
    const DatabaseFileState::State state =
        DatabaseFileState::OfDatabase(openable, DatabaseFileState::Use::Read, fileName);
    // Only these two states are answered here. Every other one gives "", and Refusal carries on
    // with its own checks.
    if (state.kind != DatabaseFileState::Kind::Damaged && state.kind != DatabaseFileState::Kind::Held)
        return QString();
    return kChooserRefusalHead + state.sentence + GlobalX::kCrLf + GlobalX::kCrLf +
           QStringLiteral("Nothing was imported from it.");
}

// Works in one direction only: a standard source into a labelling target passes, while a labelling
// source into a standard target is refused by the edition comparison in Refusal.
bool ImportFromKalorvaneDatabaseFrm::IsStandardIntoLabelling(DBClass& db, int32_t sourceEdition)
{
    return db.DatabaseApplicationEdition() == DBClass::LabellingEdition && sourceEdition == kStandardEdition;
}

// Expects a file that Refusal has already accepted: OpenablePath is called here without a trap, so
// a conversion error would reach the caller.
QString ImportFromKalorvaneDatabaseFrm::UpgradeQuestion(DBClass& db, const QString& fileName)
{
    const QString openable = AccessFileConverter::OpenablePath(fileName);
    const QString title = GlobalX::GetFileTitle(fileName);
    // The type is tested before the version, so a standard file that is also old gets one
    // question, not two. The single upgraded copy is made for the target's edition.
    if (IsStandardIntoLabelling(db, DBClass::EditionAsUpgraded(openable)))
        return GlobalX::FormatAt(QStringLiteral("The database '@' is a standard database, and this one a labelling "
                                                "database.\r\n\r\nKalorvane can import from a copy of '@' upgraded "
                                                "to a labelling database; '@' itself is not changed.\r\n\r\nImport "
                                                "from an upgraded copy?"),
                                 title, title, title);
    // Strictly less: a file of the same version falls through to "" and is read directly.
    if (db.DBVersion2(openable) < db.CurrentSchemaVersion())
        return GlobalX::FormatAt(QStringLiteral("The database '@' was created using an earlier version of "
                                                "Kalorvane.\r\n\r\nKalorvane can import from a copy of '@' upgraded "
                                                "to the current version; '@' itself is not changed.\r\n\r\nImport "
                                                "from an upgraded copy?"),
                                 title, title, title);
    return QString();
}

void ImportFromKalorvaneDatabaseFrm::Import(QWidget* owner, DBClass& db, const QString& fileName)
{
    DebugMod::Proc trace(30111001);
    m_owner = owner;
    // Nothing is opened or stored for the import until the file has passed, so a refused file
    // leaves m_db and m_fromDB unset.
    const QString refusal = Refusal(db, fileName);
    if (!refusal.isEmpty()) {
        GlobalX::ShowErrorWithDetail(refusal, QString(), QString());
        return;
    }
    QString openable = AccessFileConverter::OpenablePath(fileName);
    const QString question = UpgradeQuestion(db, fileName);
    if (!question.isEmpty()) {
        if (!GlobalX::AskQuestion(question))
            return;
        // Held in a member, not a local, because the copy has to exist for as long as m_fromDB
        // reads from it.
        m_upgraded = std::make_unique<UpgradedSourceCopy>(openable, db.DatabaseApplicationEdition());
        // An empty path means there is no copy to read, so the import stops without opening
        // anything.
        if (m_upgraded->Path().isEmpty())
            return;
        openable = m_upgraded->Path();
    }
    auto source = DAODBEngine::OpenDatabase(openable, false, true, false, false, false);
    // Both the error number and the pointer are tested, so a null source can never reach the
    // dereference of m_fromDB below.
    if (DAODBEngine::LastErrorNumber() != 0 || !source) {
        GlobalX::ShowErrorWithDetail(QStringLiteral("Unable to open ") + fileName + QStringLiteral(".\r\r") +
                                         DAODBEngine::LastErrorDescription(),
                                     QString(), QString());
        return;
    }
    m_db = &db;
    m_fromDB = std::move(source);
    m_sourceName = fileName;
    // Has to come before FillFolders, which queries the Folders table and would fail on a file
    // that lacks it.
    const QString damaged = ImportFromKalorvaneDatabaseProgressDlg::DamagedSourceRefusal(*m_fromDB);
    if (!damaged.isEmpty()) {
        GlobalX::ShowErrorWithDetail(damaged, QString(), QString());
        return;
    }
    FillFolders();
    m_folders->setCurrentRow(-1);
    // Called directly because setting row -1 emits no signal when no row was current. It empties
    // the document list and its label and leaves Import disabled.
    ImportFromFolders_Click();
    if (IDESwitch())
        ImportCmd_Click();
    // setParent would otherwise reset the window flags and turn the dialog into a child widget, so
    // the present flags are passed along.
    if (owner && owner != parentWidget())
        setParent(owner, windowFlags());
    // The list would make its first folder current when it took the focus
    // on showing; no folder is current until the user picks one.
    m_allFolders->setFocus();
    // Set before exec, which does not return until the window is hidden.
    m_shown = true;
    exec();
}

void ImportFromKalorvaneDatabaseFrm::FillFolders()
{
    // Giving each new item its id and check state emits itemChanged. Unblocked, that would make
    // every folder current in turn and query its documents while the list is still being filled.
    const QSignalBlocker blocker(m_folders);
    m_folders->clear();
    const auto rs = m_fromDB->OpenRecordset(QStringLiteral("SELECT * FROM Folders ORDER BY Name;"), DAOConst::dbOpenDynaset);
    const auto types = ImportFromKalorvaneDatabaseProgressDlg::FolderTypesOf(*m_fromDB);
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const QString name = rs->FValue(QStringLiteral("Name")).toString();
        // The column is read only where the file has one; otherwise TypeOf works the type out from
        // the folder's id and ignores the null passed in.
        const QVariant type =
            types.TypeOf(rs->FValue(QStringLiteral("ID")).toInt(),
                         types.hasTypeColumn ? rs->FValue(QStringLiteral("FolderType")) : QVariant());
        // A null type counts as not ordinary. In a file without a type column, for example, the
        // folder with id -1 gets a null type and is left out.
        if (name.startsWith(QLatin1Char('_')) || type.isNull() || type.toInt() != 0)
            continue;
        auto* item = new QListWidgetItem(name, m_folders);
        // The source id travels with the row; the document query and ImportCmd_Click read it back
        // from here, so two folders of the same name stay distinct.
        item->setData(Qt::UserRole, rs->FValue(QStringLiteral("ID")).toInt());
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    rs->CloseRS();
}

void ImportFromKalorvaneDatabaseFrm::DisableUI()
{
    ImportWindowUI::DisableUI(this);
}

void ImportFromKalorvaneDatabaseFrm::ImportFromFolders_Click()
{
    HandlerGuard::Run(kModule, QStringLiteral("ImportFromFolders_Click"), [this] {
        bool anyTicked = false;
        for (int i = 0; i < m_folders->count(); ++i)
            anyTicked = anyTicked || m_folders->item(i)->checkState() == Qt::Checked;
        // Decided before the early return below, so that unticking the last folder disables the
        // button even when no row is current.
        m_importCmd->setEnabled(anyTicked);
        // Cleared first, so with no current folder the list and the label stay empty instead of
        // showing the previous folder's documents.
        m_documents->clear();
        m_documentsLabel->setText(QString());
        const QListWidgetItem* current = m_folders->currentItem();
        if (!current || m_folders->currentRow() < 0)
            return;
        WER::Assert(m_db != nullptr, QStringLiteral("IFKVD9982382"));
        WER::Assert(m_fromDB != nullptr, QStringLiteral("IFKVD878773"));
        const auto rs = m_fromDB->OpenRecordset(
            QStringLiteral("SELECT Id,Name FROM Documents WHERE FolderID=") +
                QString::number(current->data(Qt::UserRole).toInt()) + QStringLiteral(" ORDER BY Name;"),
            DAOConst::dbOpenDynaset);
        for (; !rs->IsEOF(); rs->MoveNext()) {
            auto* item = new QListWidgetItem(rs->FValue(QStringLiteral("Name")).toString(), m_documents);
            item->setData(Qt::UserRole, rs->FValue(QStringLiteral("Id")).toInt());
        }
        rs->CloseRS();
        m_documentsLabel->setText(QStringLiteral("Contents of ") + current->text() + QLatin1Char(':'));
    });
}

void ImportFromKalorvaneDatabaseFrm::AllFolderCB_Click()
{
    HandlerGuard::Run(kModule, QStringLiteral("AllFolderCB_Click"), [this] {
        // Reduces the box to two states: anything other than Checked unticks every folder.
        const Qt::CheckState state = m_allFolders->checkState() == Qt::Checked ? Qt::Checked : Qt::Unchecked;
        m_folders->setVisible(false);
        {
            // Each setCheckState would otherwise emit itemChanged and reload the documents, once
            // per changed folder.
            const QSignalBlocker blocker(m_folders);
            for (int i = 0; i < m_folders->count(); ++i)
                m_folders->item(i)->setCheckState(state);
        }
        if (m_folders->count() > 0)
            m_folders->setCurrentRow(0);
        // Needed even after setCurrentRow(0): if row 0 was already current no signal is emitted,
        // and the Import button would keep its old state although the ticks have changed.
        ImportFromFolders_Click();
        m_folders->setVisible(true);
    });
}

void ImportFromKalorvaneDatabaseFrm::ImportCmd_Click()
{
    HandlerGuard::Run(kModule, QStringLiteral("ImportCmd_Click"), [this] {
        // The set is rebuilt from the ticks each time, so ids from an earlier press do not
        // accumulate.
        m_handed.Clear();
        for (int i = 0; i < m_folders->count(); ++i) {
            const QListWidgetItem* item = m_folders->item(i);
            if (item->checkState() == Qt::Checked) {
                const int32_t id = item->data(Qt::UserRole).toInt();
                m_handed.Add(id, id);
            }
        }
        // Ends the modal loop in Import, but exec there returns only after this handler does. The
        // copy below therefore runs with m_db and m_fromDB still in place.
        hide();
        // The copy window writes its result back into the set it is given: folders it added, and
        // new target ids in place of source ids. Working on a copy keeps m_handed as the user's
        // choice, so with 2 ticked folders and 1 added for an ingredient the end message still
        // says "2 folders".
        ImportIdList folders = m_handed;
        auto copy = std::make_unique<ImportFromKalorvaneDatabaseProgressDlg>(m_owner);
        copy->Import(m_owner, *m_db, m_fromDB, folders);
        // A copy that was stored says so; a refused or failed one has told
        // the user why, and a cancelled one stored nothing.
        if (copy->Copied())
            GlobalX::ShowInfo(EndMessage(m_sourceName, copy->DocIds().Count(), m_handed.Count(), m_db->databasepath()));
    });
}

void ImportFromKalorvaneDatabaseFrm::CancelCmd_Click()
{
    // Hiding is enough to make exec in Import return; nothing has been copied at this point.
    HandlerGuard::Run(kModule, QStringLiteral("CancelCmd_Click"), [this] { hide(); });
}
