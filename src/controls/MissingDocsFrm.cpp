/*
 * Asks for a template and a folder in a modal window and leaves the answers in its two boxes and
 * its flags. ShowDlg binds the database, which the handlers need, and blocks until the window is
 * hidden. The handlers share m_folderChosen, which keeps a template from replacing a folder
 * already settled. OK, Cancel and Esc record the outcome, while the close box goes round them by
 * way of m_closing.
 */
#include "controls/MissingDocsFrm.h"

#include "controls/DBCC.h"
#include "controls/KVListModule.h"
#include "controls/kvObjectsComboBox.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/WER.h"
#include "platform/HandlerGuard.h"
#include "platform/UserControl.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

#include <utility>

const QString MissingDocsFrm::kModule = QStringLiteral("MissingDocsFrm");

namespace {

// The object types of the two boxes: the filing folders, and the database's
// document templates, whose ids name documents as the template click reads
// them.
constexpr int32_t kFolders = KVListModule::kFilingFolders;
constexpr int32_t kTemplates = KVListModule::kDocumentTemplates;
// Stands both for a folder box with nothing selected and for a name that FolderIdFromName does not
// find.
constexpr int32_t kNoFolder = -1;

}  // namespace

template <class Body>
void MissingDocsFrm::Handle(const char* routine, Body&& body)
{
    HandlerGuard::Run(kModule, QString::fromLatin1(routine), std::forward<Body>(body));
}

MissingDocsFrm::MissingDocsFrm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_caption(new QLabel(QStringLiteral("The following items do not exist. Create now?"), this)),
      m_list(new QListWidget(this)),
      m_baseOn(new QLabel(QStringLiteral("Base On"), this)),
      m_docTemplate(new kvObjectsComboBox(this)),
      m_folderCaption(new QLabel(QStringLiteral("Folder"), this)),
      m_folderBox(new kvObjectsComboBox(this)),
      m_yes(new QPushButton(QStringLiteral("&Create"), this)),
      m_no(new QPushButton(QStringLiteral("&Skip"), this)),
      m_ok(new QPushButton(QStringLiteral("OK"), this)),
      m_cancel(new QPushButton(QStringLiteral("Cancel"), this))
{
    DebugMod::Proc trace(15151001);
    setObjectName(QStringLiteral("MissingDocsFrm"));
    setWindowTitle(QStringLiteral("Create new documents"));
    m_caption->setObjectName(QStringLiteral("Label2"));
    m_list->setObjectName(QStringLiteral("MissingDocsList"));
    m_baseOn->setObjectName(QStringLiteral("Label1"));
    m_docTemplate->setObjectName(QStringLiteral("DocTemplate"));
    m_docTemplate->SetObjectType(kTemplates);
    m_folderCaption->setObjectName(QStringLiteral("Label15"));
    m_folderBox->setObjectName(QStringLiteral("FolderBox"));
    m_folderBox->SetObjectType(kFolders);
    // The user may type the name of a folder that does not exist yet.
    m_folderBox->Combo()->setEditable(true);
    // Without NoInsert, Enter would add the typed text to the list as an entry with no folder
    // behind it. The box has to be editable before the textEdited connection below, because
    // lineEdit() is null on a combo box that is not.
    m_folderBox->Combo()->setInsertPolicy(QComboBox::NoInsert);
    m_yes->setObjectName(QStringLiteral("CommandYes"));
    m_no->setObjectName(QStringLiteral("CommandNo"));
    m_ok->setObjectName(QStringLiteral("OKCmd"));
    m_ok->setDefault(true);
    m_cancel->setObjectName(QStringLiteral("CancelCmd"));
    m_baseOn->setBuddy(m_docTemplate->Combo());
    m_folderCaption->setBuddy(m_folderBox->Combo());

    auto* boxes = new QGridLayout;
    boxes->addWidget(m_baseOn, 0, 0);
    boxes->addWidget(m_docTemplate, 0, 1);
    boxes->addWidget(m_folderCaption, 1, 0);
    boxes->addWidget(m_folderBox, 1, 1);
    boxes->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {m_yes, m_no, m_ok, m_cancel})
        buttons->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_caption);
    layout->addWidget(m_list);
    layout->addLayout(boxes);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setTabOrder(m_ok, m_cancel);
    setTabOrder(m_cancel, m_folderBox->Combo());
    setTabOrder(m_folderBox->Combo(), m_docTemplate->Combo());

    connect(m_docTemplate, &kvObjectsComboBox::Click, this, [this] { Handle("DocTemplate_Click", [this] { DocTemplate_Click(); }); });
    // Only the user's typing changes the folder box: a folder the window
    // selects itself leaves the folder unchosen.
    connect(m_folderBox->Combo()->lineEdit(), &QLineEdit::textEdited, this,
            [this] { Handle("FolderBox_Change", [this] { FolderBox_Change(); }); });
    connect(m_folderBox, &kvObjectsComboBox::Click, this, [this] { Handle("FolderBox_Click", [this] { FolderBox_Change(); }); });
    connect(m_ok, &QPushButton::clicked, this, [this] { Handle("OKCmd_Click", [this] { OKCmd_Click(); }); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { Handle("CancelCmd_Click", [this] { CancelCmd_Click(); }); });
    Handle("Form_Load", [this] { GlobalX::ApplyFormStyle(this); });
}

void MissingDocsFrm::ShowDlg(DBCC* db)
{
    DebugMod::Proc trace(15151002);
    m_db = db;
    WER::Assert(db != nullptr, QStringLiteral("QC87348375"));
    m_folderBox->SetDB(db);
    m_docTemplate->SetDB(db);
    m_ok->setEnabled(true);
    // Cleared after both boxes are bound, so that anything a box signals while it is being filled
    // does not count as the user's choice.
    m_folderChosen = false;
    m_accepted = false;
    exec();
}

// The name with an "s" is looked up only when the plain name fails, so with both "Soup" and
// "Soups" on file the template "Soup" selects "Soup".
void MissingDocsFrm::DocTemplate_Click()
{
    if (!m_folderChosen) {
        const QString name = m_db->DocName(m_docTemplate->ID());
        int32_t folder = m_db->FolderIdFromName(name);
        if (folder == kNoFolder)
            folder = m_db->FolderIdFromName(name + QLatin1Char('s'));
        if (folder != kNoFolder)
            m_folderBox->SetID(folder);
    }
    m_folderChosen = true;
}

void MissingDocsFrm::FolderBox_Change()
{
    m_folderChosen = true;
    m_ok->setEnabled(true);
}

// With a folder selected the window closes at once. Otherwise the typed name is filed as a new
// folder; a blank text, or an id still -1 after FolderAddNew, returns early and leaves the window
// open for another try.
void MissingDocsFrm::OKCmd_Click()
{
    if (m_folderBox->ID() == kNoFolder) {
        const QString typed = m_folderBox->Text();
        if (typed.trimmed().isEmpty())
            return;
        QString stored;
        int32_t folder = kNoFolder;
        m_db->FolderAddNew(stored, folder, typed);
        if (folder == kNoFolder)
            return;
        m_folderBox->SetID(folder);
    }
    // hide() ends the event loop of exec(), but exec() returns only after this handler has, so the
    // flags and the result are in place when ShowDlg comes back.
    hide();
    m_accepted = true;
    m_cancelled = false;
    done(QDialog::Accepted);
}

void MissingDocsFrm::CancelCmd_Click()
{
    hide();
    m_accepted = false;
    m_cancelled = true;
    done(QDialog::Rejected);
}

// Reached from Esc, and from QDialog::closeEvent while the window is visible. m_closing tells the
// two apart: when set, the plain reject hides the window and leaves the flags alone; when clear,
// the call counts as Cancel.
void MissingDocsFrm::reject()
{
    if (m_closing) {
        QDialog::reject();
        return;
    }
    Handle("CancelCmd_Click", [this] { CancelCmd_Click(); });
}

void MissingDocsFrm::closeEvent(QCloseEvent* event)
{
    // Has to be set before the base handler runs, since that calls reject() from within; the
    // rollback restores it on return, so a later Esc is a Cancel again.
    QScopedValueRollback<bool> closing(m_closing, true);
    QDialog::closeEvent(event);
}

void MissingDocsFrm::DisableUI()
{
    setEnabled(false);
    for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        ::DisableUI(control);
}
