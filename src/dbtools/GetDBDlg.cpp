/*
 * Opens an existing database, or creates one by copying a template file that the user picks.
 * GetDB, CreateDB and GetDBTemplate share one chooser: ShowChooser runs it modally, the handlers
 * leave the outcome in m_cancelled and m_otherTemplate, and hiding the window hands control back.
 * For a new database the picked path passes through UsableTemplate, which may refuse it or replace
 * it with an upgraded copy, and then through CopyTemplate. An empty path is the common answer for
 * a cancelled or failed operation, and the user has been told of a failure by then.
 */
#include "dbtools/GetDBDlg.h"

#include "controls/BottomPane.h"
#include "controls/ListBoxEx.h"
#include "controls/kvObjectsListBox.h"
#include "core/DebugMod.h"
#include "core/FileDialogService.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/Switches.h"
#include "core/WER.h"
#include "core/Win32API.h"
#include "data/DBClass.h"
#include "data/UpgradedSourceCopy.h"
#include "dbtools/KVCFileInstaller.h"
#include "platform/HandlerGuard.h"
#include "platform/UserControl.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

const QString kGeneral = QStringLiteral("General");
const QString kLastDBFolder = QStringLiteral("LastDBFolder");
const QString kBlankLine = QStringLiteral("\r\n\r\n");
const QString kNoTemplates = QStringLiteral("Configuration Error: no database templates are available.");
const QString kChooseAKind =
    QStringLiteral("Choose the kind of database to create, or Other... to make it from a template file.");

// Looked for in this order: a name with several template files gives the
// first.
const char* const kTemplateExtensions[] = {".KVBT", ".MVBT", ".KVT"};
// Written without the dot, unlike the table above: these are compared with what GetFileExtension
// returns, while those are appended to a name.
const char* const kMainProductKinds[] = {"KVB", "KVBT", "KVT"};
const char* const kSecondProductKinds[] = {"MVB", "MVBT", "MVT"};

// The array's length is deduced, so a kind can be added to a table without touching this code.
// Letter case is ignored: a file ending in "kvbt" matches "KVBT".
template <size_t N>
bool HasExtension(const QString& path, const char* const (&extensions)[N])
{
    const QString extension = GlobalX::GetFileExtension(path);
    for (const char* candidate : extensions) {
        if (extension.compare(QLatin1String(candidate), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// The extension a new database gets when its name is typed without one.
QString NewDatabaseExtension(bool menuvaleKind)
{
    return menuvaleKind ? QStringLiteral("MVB") : QStringLiteral("KVB");
}

// An extension that was typed is kept, whatever it is. Otherwise the template's kind decides:
// "Clinic" becomes "Clinic.MVB" for the second product's templates and "Clinic.KVB" for the rest.
QString WithExtension(const QString& path, bool menuvaleKind)
{
    if (!GlobalX::GetFileExtension(path).isEmpty())
        return path;
    return path + QLatin1Char('.') + NewDatabaseExtension(menuvaleKind);
}

}  // namespace

const QString GetDBDlg::kModule = QStringLiteral("SelectDBTenplate");

GetDBDlg::GetDBDlg(QWidget* parent)
    : QDialog(parent)
    , m_caption(new QLabel(QStringLiteral("Select the type of database to create"), this))
    , m_templates(new kvObjectsListBox(this))
    , m_description(new QTextEdit(this))
    , m_findTemplate(new QPushButton(QStringLiteral("Other..."), this))
    , m_ok(new QPushButton(QStringLiteral("OK"), this))
    , m_cancel(new QPushButton(QStringLiteral("Cancel"), this))
    , m_categories(new ListBoxEx(this))
    , m_bottomPane(new BottomPane(this))
{
    DebugMod::Proc trace(36101001);
    setObjectName(QStringLiteral("GetDBDlg"));
    setWindowTitle(QStringLiteral("New Database"));
    m_caption->setObjectName(QStringLiteral("LBCaption"));
    m_templates->setObjectName(QStringLiteral("DBTemplates"));
    m_categories->setObjectName(QStringLiteral("CategoriesLB"));
    // Nothing fills the category list; it stays out of sight.
    m_categories->hide();
    m_description->setObjectName(QStringLiteral("DBDescription"));
    m_description->setReadOnly(true);
    m_description->setPlainText(QStringLiteral("Click an item for more information."));
    m_findTemplate->setObjectName(QStringLiteral("FindTemplateCmd"));
    m_ok->setObjectName(QStringLiteral("OKCmd"));
    m_ok->setDefault(true);
    m_cancel->setObjectName(QStringLiteral("CancelCmd"));
    m_bottomPane->setObjectName(QStringLiteral("BottomPane1"));

    auto* lists = new QHBoxLayout;
    lists->addWidget(m_templates, 1);
    lists->addWidget(m_description, 1);
    auto* buttons = new QHBoxLayout(m_bottomPane);
    buttons->addWidget(m_findTemplate);
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_caption);
    layout->addLayout(lists, 1);
    layout->addWidget(m_bottomPane);
    resize(560, 360);

    // Makes a slot that runs a member function inside HandlerGuard under its own name. The name is
    // captured as a bare pointer and read when the signal fires, so pass string literals only,
    // which live as long as the program.
    const auto handle = [this](const char* routine, void (GetDBDlg::*handler)()) {
        return [this, routine, handler] {
            HandlerGuard::Run(kModule, QString::fromLatin1(routine), [this, handler] { (this->*handler)(); });
        };
    };
    connect(m_ok, &QPushButton::clicked, this, handle("OKCmd_Click", &GetDBDlg::OKCmd_Click));
    connect(m_cancel, &QPushButton::clicked, this, handle("CancelCmd_Click", &GetDBDlg::CancelCmd_Click));
    connect(m_findTemplate, &QPushButton::clicked, this,
            handle("FindTemplateCmd_Click", &GetDBDlg::FindTemplateCmd_Click));
    connect(m_templates, &kvObjectsListBox::Change, this, handle("DBTemplates_Change", &GetDBDlg::DBTemplates_Change));
    connect(m_templates, &kvObjectsListBox::Click, this, handle("DBTemplates_Click", &GetDBDlg::DBTemplates_Click));
    // A mouse press makes the item current before it selects it, so the
    // list's Click comes while nothing is chosen yet: OK follows the
    // selection itself, and one click on a template enables it.
    connect(m_templates->InnerList(), &QListWidget::itemSelectionChanged, this,
            handle("DBTemplates_Click", &GetDBDlg::DBTemplates_Click));
    connect(m_templates, &kvObjectsListBox::DblClick, this,
            handle("DBTemplates_DblClick", &GetDBDlg::DBTemplates_DblClick));
    // Runs last because it fills the list and then sets the OK button and the description text,
    // all of which must exist.
    HandlerGuard::Run(kModule, QStringLiteral("Form_Load"), [this] { Form_Load(); });
}

GetDBDlg::~GetDBDlg() = default;

// ---- Operations -------------------------------------------------------------------

QString GetDBDlg::GetDB(bool isnew)
{
    DebugMod::Proc trace(36101002);
    // A path left from an earlier use of this object would win over the entry selected now, so it
    // is cleared first.
    m_otherTemplate.clear();
    const QString result = isnew ? CreateNew() : OpenExisting();
    // The folder the user last worked in is offered first next time.
    if (!result.isEmpty())
        Win32API::SaveSetting(kGeneral, kLastDBFolder, GlobalX::GetFolderPart(result));
    // Unload only hides the window; the object stays alive for its owner.
    Unload();
    return result;
}

QString GetDBDlg::OpenExisting()
{
    DebugMod::Proc trace(36101003);
    const QString chosen =
        FileDialogService::OpenFile(QStringLiteral("Open Database"), OpenDatabaseFilter(), InitialFolder());
    if (chosen.isEmpty())
        return QString();
    WER::Assert(GlobalX::FileExists(chosen), QStringLiteral("GT9890254548"));
    // Any file that is not a cabinet is returned just as it was picked. A cabinet is unpacked, and
    // the path of the database that came out of it is returned instead.
    if (GlobalX::GetFileExtension(chosen).compare(QLatin1String("kvc"), Qt::CaseInsensitive) != 0)
        return chosen;
    bool ok = false;
    QString databasePath;
    int16_t databaseCount = 0;
    KVCFileInstaller::ExtractCabinet(chosen, ok, QString(), databasePath, databaseCount);
    // Both values are set by the extraction, and the path counts only if it reported success.
    return ok ? databasePath : QString();
}

QString GetDBDlg::CreateNew()
{
    DebugMod::Proc trace(36101004);
    if (!ChooseTemplate())
        return QString();
    const QString source = ChosenTemplatePath();
    // Checked, and upgraded where it must be, before the name is asked for.
    std::unique_ptr<UpgradedSourceCopy> upgraded;
    // The holder is declared in this scope so that the upgraded copy behind this path stays alive
    // until CopyTemplate has read it. The path is the picked file itself if no upgrade was needed.
    const QString from = UsableTemplate(source, upgraded);
    if (from.isEmpty())
        return QString();
    const QString chosen = AskNewDatabasePath(source);
    if (chosen.isEmpty())
        return QString();
    // The kind is judged from the picked file, not from the path that is copied, since an upgraded
    // copy has a path of its own.
    const QString path = WithExtension(chosen, IsMenuvaleKind(source));
    if (!CopyTemplate(from, path, true))
        return QString();
    // Done on the finished copy, so the template itself is not marked.
    DBClass().SetAsNewDatabase(path);
    WER::Assert(GlobalX::FileExists(path), QStringLiteral("GDBD8271387217"));
    return path;
}

QString GetDBDlg::AskNewDatabasePath(const QString& templateName)
{
    DebugMod::Proc trace(36101005);
    const bool menuvaleKind = IsMenuvaleKind(templateName);
    const QString title = QStringLiteral("Save New Database As");
    const QString filter = NewDatabaseFilter(menuvaleKind);
    const QString extension = NewDatabaseExtension(menuvaleKind);
    // A new database never takes the name of a file that is there.
    return FileDialogService::SaveFile(title, filter, InitialFolder(), QString(), extension,
                                       FileDialogService::TakenName::Refuse);
}

QString GetDBDlg::CreateDB(const QString& fname)
{
    DebugMod::Proc trace(36101006);
    if (!ChooseTemplate()) {
        Unload();
        return QString();
    }
    if (GlobalX::FileExists(fname)) {
        GlobalX::ShowError(FileDialogService::TakenNameRefusal(fname));
        Unload();
        return QString();
    }
    const QString source = ChosenTemplatePath();
    std::unique_ptr<UpgradedSourceCopy> upgraded;
    const QString from = UsableTemplate(source, upgraded);
    const QString path = WithExtension(fname, IsMenuvaleKind(source));
    // Nothing more is reported here: UsableTemplate has already told the user why a template was
    // refused, and CopyTemplate why a copy failed.
    if (from.isEmpty() || !CopyTemplate(from, path, false)) {
        Unload();
        return QString();
    }
    return path;
}

// Gives the path of a template without copying anything. A single template is taken without
// showing the window, none at all is an error, and only with two or more is the user asked, under
// the caller's title and message.
QString GetDBDlg::GetDBTemplate(const QString& captionstr, const QString& msg)
{
    DebugMod::Proc trace(36101007);
    QString result;
    const int count = m_templates->ListCount();
    if (count == 1) {
        m_templates->SetListIndex(0);
        m_cancelled = false;
        result = SelectedTemplatePath();
    } else if (count == 0) {
        GlobalX::ShowError(QStringLiteral("Configuration Error: \r\nNo database templates are available."));
    } else {
        setWindowTitle(captionstr);
        m_caption->setText(msg);
        ShowChooser();
        // A file picked with "Other..." comes before the selected entry, as in ChosenTemplatePath.
        if (!m_cancelled)
            result = m_otherTemplate.isEmpty() ? SelectedTemplatePath() : m_otherTemplate;
    }
    hide();
    // An empty result is a valid answer, so only a path that was actually chosen must exist.
    WER::Assert(result.isEmpty() || GlobalX::FileExists(result), QStringLiteral("GDB2943342"));
    return result;
}

// The picked path is handed over in m_otherTemplate, not in the return value, which is empty
// either way. Backing out of the file dialog leaves the chooser open with no other template set.
QString GetDBDlg::GetOtherDBTemplate()
{
    DebugMod::Proc trace(36101008);
    m_otherTemplate.clear();
    const QString chosen = FileDialogService::OpenFile(QStringLiteral("Other Database Template"),
                                                       OtherTemplateFilter(), InitialFolder());
    if (!chosen.isEmpty()) {
        m_otherTemplate = chosen;
        hide();
    }
    return QString();
}

void GetDBDlg::DisableUI()
{
    // Disabling the dialog also disables everything nested in it. The loop below visits direct
    // children only, so it does not reach the buttons, which became children of the bottom pane
    // when its layout took them.
    setEnabled(false);
    for (QWidget* control : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        Err::Trap([control] { ::DisableUI(control); });
}

// ---- Shared steps -------------------------------------------------------------------

bool GetDBDlg::ChooseTemplate()
{
    DebugMod::Proc trace(36101009);
    const int count = m_templates->ListCount();
    // What happens depends on the count and the product: no templates gives the message in both,
    // one is taken silently in Menuvale but refused in the main product, and two or more open the
    // chooser.
    if (count == 1 && MainModule::IsMenuvale()) {
        m_templates->SetListIndex(0);
        return true;
    }
    // The main product offers at least two kinds of database; a single
    // template means the installation is incomplete.
    if (count < 2) {
        GlobalX::ShowInfo(kNoTemplates);
        return false;
    }
    ShowChooser();
    return !m_cancelled;
}

QString GetDBDlg::ChosenTemplatePath() const
{
    // A file picked with "Other..." is the source even with an entry
    // selected; its own extension tells the kind of the new database.
    return m_otherTemplate.isEmpty() ? SelectedTemplatePath() : m_otherTemplate;
}

// Returns the path to copy from, or an empty string after telling the user why the file was
// refused. The second argument is filled only when an earlier version had to be upgraded; the
// caller must then keep it for as long as it uses the returned path.
QString GetDBDlg::UsableTemplate(const QString& source, std::unique_ptr<UpgradedSourceCopy>& upgraded)
{
    DebugMod::Proc trace(36101020);
    // The extension is tested first, so a file of an unrelated kind is turned away before DBClass
    // is asked about it.
    if (!IsTemplateKind(source)) {
        GlobalX::ShowError(GlobalX::FormatAt(QStringLiteral("@ is not a database template."),
                                             QDir::toNativeSeparators(source)));
        return QString();
    }
    if (RefusesTemplate(source))
        return QString();
    if (!DBClass::IsEarlierVersionFile(source))
        return source;
    // A database of an earlier version is upgraded on a copy of its own;
    // the file picked is only read.
    upgraded = std::make_unique<UpgradedSourceCopy>(source, 0);
    return upgraded->Path();
}

bool GetDBDlg::RefusesTemplate(const QString& source)
{
    // The answer is the text to show the user, and an empty one means that the template is
    // accepted.
    const QString refusal = DBClass::TemplateRefusal(source);
    if (refusal.isEmpty())
        return false;
    GlobalX::ShowError(refusal);
    return true;
}

bool GetDBDlg::CopyTemplate(const QString& source, const QString& target, bool pathInMessage)
{
    DebugMod::Proc trace(36101010);
    GlobalX::SetBusyState(true, false);
    QString reason;
    // The failure is caught here so that the busy state is ended on both paths. Its text is kept
    // and shown only after that.
    try {
        Win32API::CopyFile(source, target, false);
        // The copy keeps the template's mode; a new database is the user's
        // own file, made as the user's umask makes new files.
        GlobalX::GiveNewFileAccess(target);
    } catch (...) {
        reason = Err::Current().description;
    }
    GlobalX::SetBusyState(false, false);
    if (reason.isEmpty())
        return true;
    // CreateNew asks for the full message with the target's path and a blank line before the
    // reason, while CreateDB shows the reason alone.
    if (pathInMessage)
        GlobalX::ShowError(QStringLiteral("Unable to create database ") + QDir::toNativeSeparators(target)
                           + QLatin1Char('.') + kBlankLine + reason);
    else
        GlobalX::ShowError(reason);
    return false;
}

QString GetDBDlg::SelectedTemplatePath() const
{
    // The list shows names without extensions, so the real file has to be looked up in the
    // templates folder.
    return GlobalX::GetTemplatesFolder() + QLatin1Char('/') + GetTemplateFileName(m_templates->Text());
}

void GetDBDlg::ShowChooser()
{
    DebugMod::Proc trace(36101011);
    setWindowModality(Qt::ApplicationModal);
    // Hiding the window (OK, Cancel, "Other...") ends the modal show.
    exec();
}

void GetDBDlg::Unload() { hide(); }

// ---- Handlers -----------------------------------------------------------------------

void GetDBDlg::Form_Load()
{
    GlobalX::ApplyFormStyle(this);
    // The list of database templates fills itself when its type is set.
    m_templates->SetObjectType(0);
    // OK stays disabled until an entry is current, so a chooser that opens without a selection
    // cannot be confirmed with the button.
    m_ok->setEnabled(m_templates->ListIndex() >= 0);
    ShowTemplateDescription();
}

void GetDBDlg::OKCmd_Click()
{
    // Enter with no kind chosen leaves the chooser open.
    if (m_templates->Text().isEmpty()) {
        GlobalX::ShowInfo(kChooseAKind);
        return;
    }
    m_cancelled = false;
    hide();
}

void GetDBDlg::CancelCmd_Click()
{
    m_cancelled = true;
    hide();
}

// QDialog sends both Esc and the close box here. The override records the cancel, which the base
// version knows nothing of, and hides the window; that ends the modal loop just as the Cancel
// button does.
void GetDBDlg::reject()
{
    HandlerGuard::Run(kModule, QStringLiteral("Form_QueryUnload"), [this] {
        m_cancelled = true;
        hide();
    });
}

// The return value can be ignored because the picked path is left in m_otherTemplate.
void GetDBDlg::FindTemplateCmd_Click() { GetOtherDBTemplate(); }

void GetDBDlg::DBTemplates_Change()
{
    m_ok->setEnabled(true);
    ShowTemplateDescription();
}

void GetDBDlg::DBTemplates_Click()
{
    // This also runs when the selection changes, including when it is cleared, so the text is
    // tested each time and OK can be disabled again.
    m_ok->setEnabled(!m_templates->Text().isEmpty());
    ShowTemplateDescription();
}

void GetDBDlg::DBTemplates_DblClick()
{
    // With no entry chosen a double click is ignored, which avoids the prompt that OKCmd_Click
    // would show.
    if (m_templates->Text().isEmpty())
        return;
    m_ok->setEnabled(true);
    OKCmd_Click();
}

void GetDBDlg::ShowTemplateDescription()
{
    QFont font = m_description->font();
    font.setBold(false);
    m_description->setFont(font);
    // With no current entry an empty name is passed on, which brings up the general hint and not
    // the description of a template.
    m_description->setPlainText(TemplateDescription(m_templates->ListIndex() >= 0 ? m_templates->Text() : QString()));
}

// ---- Templates, filters and folders -------------------------------------------------

QString GetDBDlg::GetTemplateFileName(const QString& name)
{
    DebugMod::Proc trace(36101012);
    // Template files come from the installation in either letter case.
    const QStringList files = QDir(GlobalX::GetTemplatesFolder()).entryList(QDir::Files);
    // Extensions form the outer loop, so their order decides and not the order of the folder. With
    // "Diet.kvt" and "Diet.kvbt" both present, the name "Diet" gives "Diet.kvbt". The name is
    // returned as it is spelled on disk, which matters where file names are case-sensitive; no
    // match gives an empty string.
    for (const char* extension : kTemplateExtensions) {
        const QString wanted = name + QLatin1String(extension);
        for (const QString& file : files) {
            if (file.compare(wanted, Qt::CaseInsensitive) == 0)
                return file;
        }
    }
    return QString();
}

bool GetDBDlg::IsMenuvaleKind(const QString& path) { return HasExtension(path, kSecondProductKinds); }

// Finished databases count as well as templates: "KVB" and "MVB" are in the tables, so an existing
// database can serve as the source of a new one.
bool GetDBDlg::IsTemplateKind(const QString& path)
{
    return HasExtension(path, kMainProductKinds) || HasExtension(path, kSecondProductKinds);
}

QString GetDBDlg::OpenDatabaseFilter()
{
    using namespace GlobalX::FileKind;
    return GlobalX::GetFileDialogFilter(KalorvaneDatabase, MenuvaleDatabase, KalorvaneCabinet, AllTemplates,
                                        AllFiles, 0);
}

QString GetDBDlg::NewDatabaseFilter(bool menuvaleKind)
{
    using namespace GlobalX::FileKind;
    return GlobalX::GetFileDialogFilter(menuvaleKind ? MenuvaleDatabase : KalorvaneDatabase, 0, 0, 0, 0, 0);
}

QString GetDBDlg::OtherTemplateFilter()
{
    using namespace GlobalX::FileKind;
    return GlobalX::GetFileDialogFilter(KalorvaneTemplate, KalorvaneDatabase, MenuvaleDatabase, MenuvaleTemplate, 0,
                                        0);
}

QString GetDBDlg::InitialFolder()
{
    // The folder chosen in the options before the installation's.
    const QString chosen = GlobalX::GetDefaultFolderPath().trimmed();
    // An option that holds only spaces has been trimmed to nothing and counts as unset.
    const QString defaultFolder = chosen.isEmpty() ? Win32API::GetDefaultFolder(nullptr) : chosen;
    if (defaultFolder.isEmpty())
        return QString();
    // The folder that GetDB saved last wins, and the default serves only when none has been saved.
    // With no default folder at all the saved one is not looked up.
    return Win32API::GetSetting(kGeneral, kLastDBFolder, defaultFolder, Win32API::VarType::String);
}

QString GetDBDlg::TemplateDescription(const QString& entry)
{
    DebugMod::Proc trace(36101013);
    if (entry.isEmpty())
        return QStringLiteral("Click on an item for more information.\n\n"
                              "To create a new database on your database server contact your system administrator.");
    const QString description =
        DBClass().Description(GlobalX::GetTemplatesFolder() + QLatin1Char('/') + GetTemplateFileName(entry));
    // A template without a description still gets a text that names it, so the pane does not go
    // blank when such an entry is clicked.
    return description.isEmpty() ? NoDescriptionText(entry) : description;
}

QString GetDBDlg::NoDescriptionText(const QString& entry)
{
    return QStringLiteral("The template \"") + entry + QStringLiteral("\" has no description.");
}
