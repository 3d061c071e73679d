/*
 * Finds folders holding version-1 document files on a chosen drive and imports the ticked ones
 * into the open database, one new database folder for each. SetPane drives the wizard: every
 * button leads to it, and it starts the search on the way from the drive page to the folder page
 * and the import on the last page. Search and import run on the window's own thread and pump
 * events, so Cancel works by setting m_cancelled, which both loops poll. m_db is borrowed from the
 * caller and set just while StartWizard runs.
 */
#include "import/ImportKVVersion1Wiz.h"

#include "controls/DBCC.h"
#include "controls/ProgressBarEx.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/Win32API.h"
#include "data/DBClass.h"
#include "docmodel/DocumentClass.h"
#include "help/MakerContact.h"
#include "import/ImportWindowUI.h"
#include "platform/DriveList.h"
#include "platform/HandlerGuard.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <functional>

namespace {

const QString kVersion1Module = QStringLiteral("ImportKVVersion1Wiz2");
// HoldsDocumentFiles searches by these patterns, while Import tests the same three extensions by
// itself. A new document type has to be added in both places.
const QStringList kDocumentPatterns = {QStringLiteral("*.KVD"), QStringLiteral("*.KVR"), QStringLiteral("*.KVF")};

// File systems a search may enter: those that hold files, and the media
// (CDs, DVDs) that version-1 documents may have been kept on.
bool IsSearchable(const QString& fileSystem)
{
    // Names are compared without regard to case, so UDF and udf both pass.
    return DriveList::IsDriveFileSystem(fileSystem) ||
           fileSystem.compare(QLatin1String("iso9660"), Qt::CaseInsensitive) == 0 ||
           fileSystem.compare(QLatin1String("udf"), Qt::CaseInsensitive) == 0;
}

// The mount points of the file systems that hold no files (proc, sysfs...):
// a search from "/" does not enter them.
QSet<QString> PseudoMountPoints()
{
    // Paths are stored cleaned because SearchFolder looks up cleaned paths: /proc/ is kept as
    // /proc, and would not be recognised otherwise.
    QSet<QString> points;
    for (const DriveList::Volume& volume : DriveList::CurrentSource().Volumes())
        if (!IsSearchable(volume.fileSystem) && !volume.mountPoint.isEmpty())
            points.insert(QDir::cleanPath(volume.mountPoint));
    return points;
}

// Walks the tree depth first and appends a folder after its subfolders. With documents in both /a
// and /a/b, found receives /a/b and then /a.
void SearchFolder(const QString& folder, int depth, const QSet<QString>& skipped, QStringList& found,
                  const std::function<void(const QString&)>& searching, const std::function<bool()>& cancelled)
{
    // Pending events are handled once per folder; this is what lets a click on Cancel reach the
    // flag tested next.
    DebugMod::SafeDoEvents();
    if (cancelled())
        return;
    if (searching)
        searching(QStringLiteral("Searching ") + folder + QStringLiteral("..."));
    // The root has depth 0. A folder at kMaxDepth is still checked for documents, but its
    // subfolders are not entered.
    if (depth < ImportKVVersion1Wiz::kMaxDepth) {
        const QDir dir(folder);
        // Symbolic links are left out so that a link to a parent folder cannot send the search
        // round in circles. Hidden folders are included.
        for (const QString& sub :
             dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks | QDir::Hidden, QDir::Name)) {
            const QString path = QDir::cleanPath(dir.filePath(sub));
            if (skipped.contains(path))
                continue;
            SearchFolder(path, depth + 1, skipped, found, searching, cancelled);
            // Ends the loop at each level as the recursion unwinds, so a cancelled search does not
            // go on to the next sibling.
            if (cancelled())
                return;
        }
    }
    if (ImportKVVersion1Wiz::HoldsDocumentFiles(folder))
        found << folder;
}

}  // namespace

const QString ImportKVVersion1Wiz::kCaption = QStringLiteral("Import Kalorvane Version 1 Documents");
const QString ImportKVVersion1Wiz::kPlaceHolders = QStringLiteral("Version 1 Place Holders");

// Creates the widgets first, then places them, connects the buttons and shows the first page.
// SetPane comes last because it needs the finished page stack and the buttons.
ImportKVVersion1Wiz::ImportKVVersion1Wiz(QWidget* parent)
    : QDialog(parent)
    , m_mainInstruction(new QLabel(QStringLiteral("Import documents created with Kalorvane Version 1"), this))
    , m_panes(new QStackedWidget(this))
    , m_skipIntro(new QCheckBox(QStringLiteral("Do not show this page in future."), this))
    , m_drive(new QComboBox(this))
    , m_foldersSearchlabel(new QLabel(this))
    , m_folders(new QListWidget(this))
    , m_progressBar(new ProgressBarEx(this))
    , m_info(new QLabel(this))
    , m_previousBtn(new QPushButton(QStringLiteral("&Back"), this))
    , m_nextBtn(new QPushButton(QStringLiteral("&Next"), this))
    , m_finishCmd(new QPushButton(QStringLiteral("&Import"), this))
    , m_cancelCmd(new QPushButton(QStringLiteral("&Cancel"), this))
{
    setObjectName(kVersion1Module);
    setWindowTitle(kCaption);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    BuildPages();
    // Wraps a click handler in HandlerGuard under its routine name. The returned closure owns
    // copies of both, so it stays valid after the constructor ends.
    const auto handle = [](const char* routine, const std::function<void()>& handler) {
        return [routine, handler] { HandlerGuard::Run(kVersion1Module, QString::fromLatin1(routine), handler); };
    };
    // Next and Back just ask for the neighbouring page; SetPane decides whether it may be shown.
    connect(m_nextBtn, &QPushButton::clicked, this,
            handle("NextBtn_Click", [this] { SetPane(static_cast<int16_t>(CurrentPage() + 1)); }));
    connect(m_previousBtn, &QPushButton::clicked, this,
            handle("PreviousBtn_Click", [this] { SetPane(static_cast<int16_t>(CurrentPage() - 1)); }));
    connect(m_finishCmd, &QPushButton::clicked, this, handle("FinishCmd_Click", [this] { SetPane(Importing); }));
    connect(m_cancelCmd, &QPushButton::clicked, this, handle("CancelCmd_Click", [this] { CancelCmd_Click(); }));

    // Form_Load
    GlobalX::ApplyFormStyle(this);
    m_finishCmd->setVisible(false);
    m_foldersSearchlabel->clear();
    m_cancelled = false;
    SetPane(Introduction);
}

ImportKVVersion1Wiz::~ImportKVVersion1Wiz() = default;

// The import can be opened from two places, and each gets its own factory that builds a new wizard
// per call.
void ImportKVVersion1Wiz::Register()
{
    DBCCToolOpeners::Version1ImportOpener::Set([] { return std::make_unique<ImportKVVersion1Wiz>(); });
    DatabaseTools::Version1ImportOpener::Set([] { return std::make_unique<ImportKVVersion1Wiz>(); });
}

// The order in which pages are added fixes their index in m_panes. CurrentPage returns that index
// and SetPane compares it with the page constants, so pages and constants must stay in the same
// order.
void ImportKVVersion1Wiz::BuildPages()
{
    using ImportWindowUI::PageText;
    m_panes->setObjectName(QStringLiteral("Panes"));

    auto* intro = new QWidget;
    auto* layout = new QVBoxLayout(intro);
    layout->addWidget(PageText(QStringLiteral("Welcome to the Import Kalorvane Version 1 Documents wizard."), intro,
                               QStringLiteral("Label3")));
    layout->addWidget(PageText(QStringLiteral("This wizard guides you through the steps to import documents you created "
                                              "using Kalorvane Version 1 into your Kalorvane Version 2 database."),
                               intro, QStringLiteral("Label1")));
    layout->addWidget(PageText(QStringLiteral("Kalorvane Version 1 stored your diets, recipes and foods as individual "
                                              "files.  In this new version of Kalorvane your data is stored in a "
                                              "Kalorvane database."),
                               intro, QStringLiteral("Label5")));
    layout->addStretch();
    m_skipIntro->setObjectName(QStringLiteral("SkipIntro"));
    layout->addWidget(m_skipIntro);
    m_panes->addWidget(intro);

    auto* drivePage = new QWidget;
    layout = new QVBoxLayout(drivePage);
    layout->addWidget(
        PageText(QStringLiteral("Which drive do you want to import data from?"), drivePage, QStringLiteral("Label4")));
    layout->addWidget(PageText(QStringLiteral("Kalorvane is now ready to search for all folders containing Kalorvane "
                                              "Version 1 documents on the drive shown below. Select the drive you want "
                                              "to import documents from, then click Next."),
                               drivePage, QStringLiteral("Label2")));
    m_drive->setObjectName(QStringLiteral("Drive"));
    // The drives are read once, while the window is built; one mounted later does not appear in
    // this window.
    m_drive->addItems(Drives());
    layout->addWidget(m_drive);
    m_foldersSearchlabel->setObjectName(QStringLiteral("FoldersSearchlabel"));
    m_foldersSearchlabel->setWordWrap(true);
    // Stays hidden until SearchDrive shows the current folder in it.
    m_foldersSearchlabel->setVisible(false);
    layout->addWidget(m_foldersSearchlabel);
    layout->addStretch();
    m_panes->addWidget(drivePage);

    auto* foldersPage = new QWidget;
    layout = new QVBoxLayout(foldersPage);
    layout->addWidget(PageText(QStringLiteral("Which folders do you want to import data from?"), foldersPage,
                               QStringLiteral("Label7")));
    layout->addWidget(PageText(QStringLiteral("The following folders contain Kalorvane Version 1 documents. Click on "
                                              "the check boxes to choose whether to import data from a folder or not, "
                                              "then click Next."),
                               foldersPage, QStringLiteral("Label6")));
    m_folders->setObjectName(QStringLiteral("Folders"));
    layout->addWidget(m_folders, 1);
    m_panes->addWidget(foldersPage);

    auto* ready = new QWidget;
    layout = new QVBoxLayout(ready);
    layout->addWidget(PageText(QStringLiteral("Kalorvane is now ready to start importing data. Click Finish to start "
                                              "importing data."),
                               ready, QStringLiteral("Label9")));
    layout->addStretch();
    m_panes->addWidget(ready);

    m_panes->addWidget(ImportWindowUI::ImportPage(m_progressBar, m_info));

    ImportWindowUI::BuildWizardFrame(this, m_mainInstruction, m_panes,
                                     {m_previousBtn, m_nextBtn, m_finishCmd, m_cancelCmd});
    resize(560, 360);
}

// ---- Starting ------------------------------------------------------------------------------

QString ImportKVVersion1Wiz::SupportTelephone()
{
    // The stored setting wins; the built-in international number is the fallback.
    return Win32API::GetSetting(QStringLiteral("Support"), QStringLiteral("Telephone"),
                                MakerContact::Value(QStringLiteral("SupportInternational")));
}

// Offers the home folder first, then each readable mount point of a searchable file system. A home
// folder that is itself a mount point is listed once.
QStringList ImportKVVersion1Wiz::Drives()
{
    QStringList drives{QDir::homePath()};
    for (const DriveList::Volume& volume : DriveList::CurrentSource().Volumes()) {
        const QString point = QDir::cleanPath(volume.mountPoint);
        if (!volume.mountPoint.isEmpty() && IsSearchable(volume.fileSystem) && !drives.contains(point) &&
            QFileInfo(point).isReadable())
            drives << point;
    }
    return drives;
}

// Checks everything the import relies on before showing the window: a supported country, the
// user's consent, an open database and the three templates. A failed check returns without showing
// the wizard.
void ImportKVVersion1Wiz::StartWizard(DBCC& databaseControl, QWidget* owner)
{
    DebugMod::Proc trace(30106001);
    m_cancelled = false;
    const int16_t code = Win32API::GetCountryCode();
    QString country;
    // Just these two codes have food data to map to. Any other, 44 for instance, leaves country
    // empty and is refused with the code in the message.
    if (code == 61)
        country = QStringLiteral("Australia");
    else if (code == 64)
        country = QStringLiteral("New Zealand");
    if (country.isEmpty()) {
        GlobalX::ShowError(QStringLiteral("Kalorvane is unable to import data.\r\n\r\nThe country code ") +
                           QString::number(code) +
                           QStringLiteral(" is not yet supported. Please contact technical support on ") +
                           SupportTelephone() + QStringLiteral(" for more information."));
        return;
    }
    if (!GlobalX::AskQuestion(QStringLiteral("Kalorvane has detected that you are working in ") + country +
                              QStringLiteral(". Kalorvane will map all standard foods in the documents you import"
                                             " to the appropriate data for ") +
                              country +
                              QStringLiteral(". If this is not correct you need to change the country settings for "
                                             "your computer before continuing. To continue, click Yes.")))
        return;
    // Set before the remaining checks because they use it; every exit from here on sets it back to
    // null.
    m_db = &databaseControl;
    if (!m_db->DBClass()) {
        GlobalX::ShowError(QStringLiteral("Unable to import data.\r\n\r\nNo food database is open."));
        m_db = nullptr;
        return;
    }
    QStringList missing;
    // docid gives -1 for a name it does not find. All three are tested before reporting, so the
    // user sees the full list, such as "Recipe; Food Record."
    for (const QString& name : {QStringLiteral("Food"), QStringLiteral("Recipe"), QStringLiteral("Food Record")})
        if (m_db->docid(name, m_db->templatesfolderid()) == -1)
            missing << name;
    if (!missing.isEmpty()) {
        GlobalX::ShowError(
            QStringLiteral("Unable to import data.\r\n\r\nThe following templates need to be created: ") +
            missing.join(QStringLiteral("; ")) + QLatin1Char('.'));
        m_db = nullptr;
        return;
    }
    // The flags are passed along because setParent without them would turn the dialog into a plain
    // child widget inside the owner.
    if (owner)
        setParent(owner, windowFlags());
    // Blocks until the dialog is hidden, which Cancel, closing the window and the end of the
    // import all do. The borrowed pointer is dropped straight after.
    exec();
    m_db = nullptr;
}

// For callers that have a database but no control: a control is supplied for the length of the
// call and the other overload does the work.
void ImportKVVersion1Wiz::StartWizard(DBClass& db, QWidget* owner)
{
    ImportWindowUI::WithOwnControl(db, [this, owner](DBCC& control) { StartWizard(control, owner); });
}

void ImportKVVersion1Wiz::DisableUI()
{
    ImportWindowUI::DisableUI(this);
}

// Hiding ends exec at the dialog's level, while a running search or import stops at its next test
// of the flag.
void ImportKVVersion1Wiz::CancelCmd_Click()
{
    m_cancelled = true;
    hide();
}

// Closing by the title bar must stop running work just as Cancel does, so it sets the same flag.
void ImportKVVersion1Wiz::closeEvent(QCloseEvent* event)
{
    m_cancelled = true;
    event->accept();
    QDialog::closeEvent(event);
}

// ---- Pages ---------------------------------------------------------------------------------

int16_t ImportKVVersion1Wiz::CurrentPage() const
{
    return static_cast<int16_t>(m_panes->currentIndex());
}

// Counts ticked folders, not the selected row; SetPane uses it to refuse the Ready page when the
// count is 0.
int ImportKVVersion1Wiz::CheckedCount() const
{
    int checked = 0;
    for (int i = 0; i < m_folders->count(); ++i)
        if (m_folders->item(i)->checkState() == Qt::Checked)
            ++checked;
    return checked;
}

// On Ready the Import button takes the place of Next. On Importing, Next is visible again but
// disabled, because that page comes after Ready in the numbering, and Back is disabled too.
void ImportKVVersion1Wiz::SetButtons(int16_t page)
{
    m_previousBtn->setEnabled(page != Introduction && page != Importing);
    m_nextBtn->setVisible(page != Ready);
    m_nextBtn->setEnabled(page < Ready);
    m_finishCmd->setVisible(page == Ready);
    m_finishCmd->setEnabled(page == Ready);
    (page == Ready ? m_finishCmd : m_nextBtn)->setDefault(true);
    m_cancelCmd->setText(page == Importing ? QStringLiteral("&Close") : QStringLiteral("&Cancel"));
    m_cancelCmd->setEnabled(true);
}

// Single entry point for changing pages. It may refuse the move, in which case the current page
// stays and its buttons are restored if they were changed.
void ImportKVVersion1Wiz::SetPane(int16_t page)
{
    DebugMod::Proc trace(30106002);
    GlobalX::SetHourglass(this, true, false);
    // Cancel keeps the arrow under the hourglass, showing that it can still be clicked during a
    // search.
    m_cancelCmd->setCursor(Qt::ArrowCursor);
    // Removes the hourglass on every way out, including the early returns and an exception.
    struct HourglassOff {
        ImportKVVersion1Wiz* w;
        ~HourglassOff() { GlobalX::SetHourglass(w, false, false); }
    } hourglassOff{this};
    // Only the pages that are built can be shown.
    if (page < Introduction || page > Importing)
        return;
    if (page == Ready && CheckedCount() == 0) {
        // Switched off before the message so that the user does not face an hourglass while the
        // box waits for an answer.
        GlobalX::SetHourglass(this, false, false);
        GlobalX::ShowInfo(QStringLiteral("No folders have been selected."));
        return;
    }
    const int16_t from = CurrentPage();
    SetButtons(page);
    // The search runs just when coming from the drive page. Going Back from Ready to the folder
    // page keeps the list and its ticks. The buttons are set beforehand because SearchDrive
    // changes them itself.
    if (page == FoldersPage && from == DrivePage && !SearchDrive()) {
        SetButtons(from);
        return;
    }
    m_panes->setCurrentIndex(page);
    if (page == Ready)
        m_finishCmd->setFocus();
    // The page is made current first, as the import runs to its end inside this call.
    if (page == Importing)
        Import();
}

// Returns true when the folder page has something to show. On false, after a cancel or an empty
// result, SetPane stays on the drive page.
bool ImportKVVersion1Wiz::SearchDrive()
{
    DebugMod::Proc trace(30106003);
    m_folders->clear();
    m_foldersSearchlabel->clear();
    m_foldersSearchlabel->setVisible(true);
    // The search handles events, so an enabled Next or Back could start another page change in the
    // middle of it.
    m_nextBtn->setEnabled(false);
    m_previousBtn->setEnabled(false);
    const QString drive = m_drive->currentText();
    // Clears a cancel left from before; otherwise the search would stop at its first folder.
    m_cancelled = false;
    const QStringList found = FindFolders(
        drive,
        [this](const QString& text) {
            m_foldersSearchlabel->setText(text);
            // Draws the text at once instead of waiting for the event loop, which is busy with the
            // search.
            m_foldersSearchlabel->repaint();
        },
        [this] { return m_cancelled; });
    m_foldersSearchlabel->setVisible(false);
    if (m_cancelled) {
        hide();
        return false;
    }
    for (const QString& folder : found) {
        auto* line = new QListWidgetItem(folder, m_folders);
        line->setFlags(line->flags() | Qt::ItemIsUserCheckable);
        // Every folder starts ticked, so the user unticks what should stay out.
        line->setCheckState(Qt::Checked);
    }
    m_folders->setCurrentRow(-1);
    if (m_folders->count() == 0) {
        GlobalX::ShowInfo(QStringLiteral("No Kalorvane Version 1 documents were found on drive ") + drive);
        return false;
    }
    m_nextBtn->setEnabled(true);
    m_nextBtn->setDefault(true);
    m_nextBtn->setFocus();
    m_previousBtn->setEnabled(true);
    return true;
}

// Works from its arguments and the current mount points, not from the wizard's widgets. searching
// may be empty, but cancelled must be callable because it is called for each folder without a
// test.
QStringList ImportKVVersion1Wiz::FindFolders(const QString& root, const std::function<void(const QString&)>& searching,
                                             const std::function<bool()>& cancelled)
{
    QStringList found;
    SearchFolder(QDir::cleanPath(root), 0, PseudoMountPoints(), found, searching, cancelled);
    return found;
}

// One match is enough, so the patterns are tried in turn until one hits. Qt's name filters ignore
// case by default, so diet.kvd counts as well. A folder that does not exist gives false.
bool ImportKVVersion1Wiz::HoldsDocumentFiles(const QString& folder)
{
    const QDir dir(folder);
    if (!dir.exists())
        return false;
    for (const QString& pattern : kDocumentPatterns)
        if (!dir.entryList({pattern}, QDir::Files).isEmpty())
            return true;
    return false;
}

// ---- The import ----------------------------------------------------------------------------

void ImportKVVersion1Wiz::SetInfo(const QString& text)
{
    m_info->setText(text);
    m_info->repaint();
}

// Tries the title itself, then numbers from 1: with Soup and Soup 1 already in the folder, the
// result is Soup 2. Files such as Soup.KVD and Soup.KVR in one folder therefore do not collide.
QString ImportKVVersion1Wiz::FreeName(const QString& title, int32_t folderId)
{
    if (m_db->docid(title, folderId) == -1)
        return title;
    for (int n = 1;; ++n) {
        const QString name = title + QLatin1Char(' ') + QString::number(n);
        if (m_db->docid(name, folderId) == -1)
            return name;
    }
}

void ImportKVVersion1Wiz::ImportFile(const QString& path, int32_t folderId)
{
    DocumentClass doc;
    doc.SetDB(m_db);
    DebugMod::WriteLog(QStringLiteral("Importing ") + path, false, false);
    bool opened = false;
    // An error in one file is shown and ends that file only; the caller goes on with the next one
    // inside the same transaction.
    if (!Err::Trap([&] { doc.OpenFile(path, false, opened); })) {
        GlobalX::ShowInfo(QStringLiteral("Unable to open ") + path + QLatin1Char('\n') + Err::Current().description);
        return;
    }
    if (!opened)
        return;
    // The free name is looked up just before saving, so documents saved earlier in this run are
    // taken into account.
    const QString name = FreeName(GlobalX::GetFileTitle(path), folderId);
    doc.Setfolderid(folderId);
    doc.SetDocName(name);
    bool saved = false;
    doc.SaveAs(name, folderId, saved);
    if (!saved)
        GlobalX::ShowWarning(QStringLiteral("The document of ") + path +
                             QStringLiteral(" could not be saved and was left out. The import goes on with the next "
                                            "file."));
}

// Runs three transactions in turn: folders and documents, links between foods and documents, and
// place holders. inTransaction tells the error handler whether one is open.
void ImportKVVersion1Wiz::Import()
{
    DebugMod::Proc trace(30106004);
    m_cancelled = false;
    bool inTransaction = false;
    try {
        m_db->BeginTrans();
        inTransaction = true;
        GlobalX::SetHourglass(this, true, false);
        QStringList folders;
        int32_t files = 0;
        for (int i = 0; i < m_folders->count(); ++i) {
            if (m_folders->item(i)->checkState() != Qt::Checked)
                continue;
            folders << m_folders->item(i)->text();
            // The files are counted beforehand to give the progress bar its maximum.
            files +=
                static_cast<int32_t>(QDir(folders.last()).entryList({QStringLiteral("*.KV?")}, QDir::Files).size());
        }
        m_progressBar->SetMax(files);
        m_progressBar->Start();
        for (const QString& folder : folders) {
            DebugMod::WriteLog(QStringLiteral("Importing Version 1 data from ") + folder, false, false);
            QString baseName = GlobalX::GetFolderName(folder);
            // A path such as a drive's root may yield no folder name; the whole path then names
            // the new folder.
            if (baseName.isEmpty())
                baseName = folder;
            QString stored;
            int32_t folderId = -1;
            m_db->FolderAddNew(stored, folderId, baseName);
            for (const QString& file : QDir(folder).entryList(QDir::Files, QDir::Name)) {
                DebugMod::SafeDoEvents();
                if (m_fileObserver)
                    m_fileObserver(QDir(folder).filePath(file));
                // Tested before each file. The rollback takes back all folders and documents added
                // so far, since nothing has been committed at this point.
                if (m_cancelled) {
                    m_db->Rollback();
                    inTransaction = false;
                    GlobalX::SetHourglass(this, false, false);
                    hide();
                    return;
                }
                // Upper case makes the test independent of how the file was named; other files in
                // the folder are skipped.
                const QString extension = GlobalX::GetFileExtension(file).toUpper();
                if (extension != QLatin1String("KVD") && extension != QLatin1String("KVR") &&
                    extension != QLatin1String("KVF"))
                    continue;
                SetInfo(QStringLiteral("Importing ") + GlobalX::GetFileTitle(file) + QStringLiteral("..."));
                ImportFile(QDir(folder).filePath(file), folderId);
                m_progressBar->Increment();
            }
        }
        // From here the imported documents are stored, and a later error undoes just the step in
        // progress. inTransaction stays true because the next transaction begins at once.
        m_db->CommitTrans();
        m_db->BeginTrans();
        SetInfo(QStringLiteral("Updating data..."));
        // Links food rows that have a name but no id to the document of the same name. Documents
        // in the deleted-items and templates folders are not accepted as a match. It runs after
        // all files are in, so a recipe can refer to a food imported after it.
        m_db->DB()->Execute(QStringLiteral("UPDATE DocFoods AS df, Documents AS d SET df!FoodID=d!ID "
                                           "WHERE df!FoodName=d!Name AND df!FoodId IS NULL "
                                           "AND d!FolderId<>? AND d!FolderId<>?;"),
                            {m_db->DeletedItemsFolderID(), m_db->templatesfolderid()}, DAOConst::dbFailOnError);
        m_db->CommitTrans();
        m_db->BeginTrans();
        SetInfo(QStringLiteral("Creating Place Holders..."));
        ImportWindowUI::BarSteps bar(*m_progressBar);
        // Must follow the linking, so that foods which have just found their document no longer
        // count as unlinked.
        m_db->CreateDocsForUnlinkedFoods(QVariant(), kPlaceHolders, &bar);
        m_db->CommitTrans();
        inTransaction = false;
        SetInfo(QStringLiteral("Updating..."));
        GlobalX::SetHourglass(this, false, false);
        hide();
        GlobalX::ShowInfo(QStringLiteral("Finished importing data"));
        m_cancelled = false;
    } catch (...) {
        // The error is captured before the cleanup. The rollback below is trapped separately, so
        // its own failure cannot replace the message the user gets.
        const Err::Info failure = Err::FromException(std::current_exception());
        GlobalX::SetHourglass(this, false, false);
        hide();
        if (inTransaction)
            Err::Trap([this] { m_db->Rollback(); });
        GlobalX::ShowError(QStringLiteral("Error importing:") + failure.description);
    }
}
