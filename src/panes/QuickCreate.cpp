/*
 * Runs a modal window that makes a document from a template and hands back its id. NewDoc keeps
 * the database pointer for the length of one showing, fills the lists, then waits in exec. The OK
 * handler checks the entries, creates the document through CreateFromTemplate and leaves the id in
 * m_newId, which NewDoc returns once the window has closed. A folder may be offered before it
 * exists, under a marker id that the OK handler swaps for a real one.
 */
#include "panes/QuickCreate.h"

#include "controls/DBCC.h"
#include "controls/KVListItems.h"
#include "controls/KVListModule.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "data/DBClass.h"
#include "db/MyDatabase.h"
#include "db/MyRecordset.h"
#include "docmodel/DocumentClass.h"
#include "platform/HandlerGuard.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHash>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

const QString QuickCreate::kModule = QStringLiteral("QuickCreate");

namespace {

// The database's own folder, above every folder of the user's.
constexpr int32_t kRootFolder = -1;
// The "Documents" folder offered before it exists.
constexpr int32_t kFolderToMake = -2;

}  // namespace

QuickCreate::QuickCreate(QWidget* parent)
    : QDialog(parent)
    , m_templates(new QComboBox(this))
    , m_name(new QLineEdit(this))
    , m_folders(new QComboBox(this))
    , m_ok(new QPushButton(QStringLiteral("OK"), this))
    , m_cancel(new QPushButton(QStringLiteral("Cancel"), this))
{
    DebugMod::Proc trace(13040001);
    setObjectName(kModule);
    setWindowTitle(QStringLiteral("Create New"));
    m_templates->setObjectName(QStringLiteral("TemplateBox"));
    m_name->setObjectName(QStringLiteral("NameBox"));
    m_folders->setObjectName(QStringLiteral("FolderBox"));
    m_ok->setObjectName(QStringLiteral("OKCmd"));
    m_cancel->setObjectName(QStringLiteral("CancelCmd"));
    m_name->setMaxLength(255);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Template:"), m_templates);
    form->addRow(QStringLiteral("&Name:"), m_name);
    form->addRow(QStringLiteral("&Folder:"), m_folders);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(m_ok, QDialogButtonBox::AcceptRole);
    buttons->addButton(m_cancel, QDialogButtonBox::RejectRole);
    // Enter in the name box presses OK.
    m_ok->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);

    // The click runs inside HandlerGuard under the module and handler names, while Cancel goes
    // straight to reject and creates nothing.
    connect(m_ok, &QPushButton::clicked, this,
            [this] { HandlerGuard::Run(kModule, QStringLiteral("OKCmd_Click"), [this] { OKCmd_Click(); }); });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The form is narrower than its title bar's caption.
    GlobalX::KeepCaptionWhole(this);
}

int32_t QuickCreate::NewDoc(DBCC& db, int32_t templateId, const QString& name)
{
    DebugMod::Proc trace(13040002);
    // The window can be shown more than once, so the id of an earlier document is cleared before
    // anything can return.
    m_newId = -1;
    // Asked before the window shows: filling its lists may already make the
    // database's first folder.
    if (const auto file = db.DBClass(); file && file->RefuseWriting(QStringLiteral("Creating a new food")))
        return -1;
    // Borrowed, not owned: FillLists, ProposedFolder and OKCmd_Click all read it, so it must be
    // set before the lists are filled and stay set until exec returns.
    m_db = &db;
    FillLists(templateId);
    m_name->setText(name.trimmed());
    m_name->selectAll();
    exec();
    m_db = nullptr;
    // Reading m_newId is tied to Accepted, which OKCmd_Click sets only after a document was made.
    return result() == QDialog::Accepted ? m_newId : -1;
}

// The order matters: the folder list must be complete, with the row for a folder still to be made,
// before ProposedFolder looks through it.
void QuickCreate::FillLists(int32_t templateId)
{
    m_templates->clear();
    const TextDictionary templates = m_db->GetTemplates(-1);
    for (int i = 0; i < templates.Count(); ++i) {
        // Each row shows the template's name and carries its id as item data, which OKCmd_Click
        // reads back.
        m_templates->addItem(templates.Items().at(i).toString(), templates.Keys().at(i).toInt());
        if (templates.Keys().at(i).toInt() == templateId)
            m_templates->setCurrentIndex(i);
    }
    m_folders->clear();
    ComboBoxItems folders(m_folders);
    KVListModule::FillFolders(folders, m_db->DBClass().get(), false, false);
    // A new database has no folder of the user's: the new document gets
    // "Documents", offered here and made only when the user confirms.
    if (m_db->DBClass()->FolderIdFromName(DBClass::kDocumentsFolder) == -1 && !m_db->DBClass()->IsReadOnly()) {
        // Finds the row that keeps the list in alphabetical order, passing over the database's own
        // folder. With that folder first, then "Breakfasts" and "Recipes", the loop stops at 2 and
        // "Documents" goes between the two.
        int at = 0;
        while (at < m_folders->count() && (m_folders->itemData(at).toInt() == kRootFolder ||
                                           m_folders->itemText(at).compare(DBClass::kDocumentsFolder,
                                                                           Qt::CaseInsensitive) < 0))
            ++at;
        m_folders->insertItem(at, DBClass::kDocumentsFolder, kFolderToMake);
    }
    // findData gives -1 when the proposed folder is not listed. The first row is taken then, or no
    // row if the list is empty, which OKCmd_Click refuses.
    const int index = m_folders->findData(ProposedFolder(templateId));
    m_folders->setCurrentIndex(index >= 0 ? index : (m_folders->count() > 0 ? 0 : -1));
}

int32_t QuickCreate::ProposedFolder(int32_t templateId) const
{
    // The folder that already holds the most documents of the template: the
    // foods' folder for a new food, where the food list shows the others.
    QHash<int32_t, int32_t> counts;
    // One row comes back for each document of the template; the loop below tallies them by folder.
    const auto rs = m_db->DBClass()->DB()->OpenRecordset(
        QStringLiteral("SELECT FolderID FROM Documents WHERE BasedOnTemplateID=?"), DAOConst::dbOpenSnapshot, false,
        {templateId});
    for (; !rs->IsEOF(); rs->MoveNext())
        ++counts[rs->FValueLng(QStringLiteral("FolderID"), kRootFolder)];
    rs->CloseRS();
    int32_t proposed = kRootFolder;
    int32_t most = 0;
    for (int i = 0; i < m_folders->count(); ++i) {
        const int32_t folder = m_folders->itemData(i).toInt();
        // Only a strictly larger count wins, so a tie keeps the folder listed first: counts of 3,
        // 5 and 5 propose the second. A folder without such documents never wins here, nor does
        // the one still to be made.
        if (folder != kRootFolder && counts.value(folder) > most) {
            most = counts.value(folder);
            proposed = folder;
        }
    }
    // Else the first folder of the user's: a document filed in the database
    // itself shows in no folder of the explorer's tree.
    for (int i = 0; proposed == kRootFolder && i < m_folders->count(); ++i)
        if (m_folders->itemData(i).toInt() != kRootFolder)
            proposed = m_folders->itemData(i).toInt();
    // Still the database's own folder only if the list offers no other.
    return proposed;
}

void QuickCreate::OKCmd_Click()
{
    DebugMod::Proc trace(13040003);
    const QString name = m_name->text().trimmed();
    if (name.isEmpty()) {
        GlobalX::ShowInfo(QStringLiteral("Please enter a name for the new document."));
        m_name->setFocus();
        return;
    }
    if (m_templates->currentIndex() < 0 || m_folders->currentIndex() < 0) {
        GlobalX::ShowInfo(QStringLiteral("Please choose a template and a folder for the new document."));
        return;
    }
    // The marker for a folder to be made is no real id, so it is replaced before the name check
    // and the creation use it. The folder is made only after the name and both choices have passed
    // their checks.
    int32_t folderId = m_folders->currentData().toInt();
    if (folderId == kFolderToMake)
        folderId = m_db->DBClass()->FolderMadeForFirstDocument();
    // A name the folder holds already would write over that document.
    if (m_db->docid(name, folderId) != -1) {
        GlobalX::ShowInfo(QStringLiteral("The folder ") + m_folders->currentText() +
                          QStringLiteral(" already holds a document named ") + name +
                          QStringLiteral(".\n\nPlease choose another name."));
        m_name->setFocus();
        m_name->selectAll();
        return;
    }
    // On failure the id stays -1 and the window stays open with the user's entries, ready for
    // another try.
    m_newId = CreateFromTemplate(*m_db, m_templates->currentData().toInt(), name, folderId);
    if (m_newId != -1)
        accept();
}

// Opens the template into a local document, gives that document the new name and folder, and saves
// it under them. It uses no state of the window, so it works without one. The id is read after
// SaveAs, and only if that succeeded.
int32_t QuickCreate::CreateFromTemplate(DBCC& db, int32_t templateId, const QString& name, int32_t folderId)
{
    DebugMod::Proc trace(13040004);
    DocumentClass document;
    document.SetDB(&db);
    bool ok = false;
    document.OpenDoc(templateId, true, true, ok);
    if (!ok)
        return -1;
    document.SetDocName(name);
    document.Setfolderid(folderId);
    document.SaveAs(name, folderId, ok);
    return ok ? document.docid() : -1;
}
