#include "help/CabSetupWiz.h"

#include "controls/ProgressBarEx.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/SettingsStore.h"
#include "core/WER.h"
#include "help/HelpLayout.h"
#include "platform/HandlerGuard.h"

#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

const QString CabSetupWiz::kTitle = QStringLiteral("Kalorvane Cabinet File Setup");
const QString CabSetupWiz::kSettingsKey = QStringLiteral("SOFTWARE\\Tarvo Software\\Kalorvane Cabinet File Setup\\CabinetWizard");

namespace {

const QString kWizardModule = QStringLiteral("CabSetupWiz");
const QString kDataSourcesCategory = QStringLiteral("Data Sources");
const QString kDatabasesCategory = QStringLiteral("Databases");
const char* const kCategories[] = {"Data Sources", "Sample Databases", "Database Templates",
                                   "Nutrition Information Resources", "Reference Data Sources"};

QLabel* PageText(const QString& text, QWidget* page)
{
    auto* label = new QLabel(text, page);
    label->setWordWrap(true);
    return label;
}

}  // namespace

CabSetupWiz::CabSetupWiz(QWidget* owner)
    : QDialog(owner),
      m_panes(new QStackedWidget(this)),
      m_folders(new QListWidget),
      m_components(new QListWidget),
      m_databases(new QListWidget),
      m_kvsFolders(new QListWidget),
      m_cabinetfile(new QLineEdit),
      m_command2(new QPushButton(QStringLiteral("&Browse..."))),
      m_skipIntro(new QCheckBox(QStringLiteral("Do not show this page in future."))),
      m_info(new QLineEdit),
      m_progressBar(new ProgressBarEx),
      m_previousBtn(new QPushButton(QStringLiteral("&Previous"), this)),
      m_nextBtn(new QPushButton(QStringLiteral("&Next"), this)),
      m_finishCmd(new QPushButton(QStringLiteral("&Finish"), this)),
      m_cancelCmd(new QPushButton(QStringLiteral("Cancel"), this))
{
    DebugMod::Proc trace(3811101);
    setObjectName(kWizardModule);
    setWindowTitle(QStringLiteral("Package and Deployment Wizard"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    BuildPages();

    const auto handle = [this](const char* routine, void (CabSetupWiz::*handler)()) {
        return [this, routine, handler] {
            HandlerGuard::Run(kWizardModule, QString::fromLatin1(routine), [this, handler] { (this->*handler)(); });
        };
    };
    connect(m_folders, &QListWidget::itemSelectionChanged, this, handle("Folders_Click", &CabSetupWiz::Folders_Click));
    connect(m_components, &QListWidget::itemSelectionChanged, this,
            handle("Components_Click", &CabSetupWiz::UpdateFinishCmd));
    connect(m_cabinetfile, &QLineEdit::textChanged, this, handle("cabinetfile_Change", &CabSetupWiz::UpdateFinishCmd));
    connect(m_skipIntro, &QCheckBox::clicked, this, handle("SkipIntro_Click", &CabSetupWiz::SkipIntro_Click));
    connect(m_previousBtn, &QPushButton::clicked, this, handle("PreviousBtn_Click", &CabSetupWiz::PreviousBtn_Click));
    connect(m_nextBtn, &QPushButton::clicked, this, handle("NextBtn_Click", &CabSetupWiz::NextBtn_Click));
    connect(m_finishCmd, &QPushButton::clicked, this, handle("FinishCmd_Click", &CabSetupWiz::FinishCmd_Click));
    connect(m_cancelCmd, &QPushButton::clicked, this, &QDialog::hide);

    // Form_Load
    GlobalX::ApplyFormStyle(this);
}

void CabSetupWiz::BuildPages()
{
    m_panes->setObjectName(QStringLiteral("Panes"));
    const auto addPage = [this](QWidget* page) {
        auto* layout = new QVBoxLayout(page);
        layout->setContentsMargins(12, 12, 12, 12);
        m_panes->addWidget(page);
        return layout;
    };

    auto* welcome = new QWidget;
    QVBoxLayout* layout = addPage(welcome);
    for (const char* text :
         {"Welcome to the Kalorvane Package and Deployment wizard.",
          "This wizard will guide you throught he steps to package your Kalorvane components so that they can be "
          "easily sent to other Kalorvane users.",
          "This wizard will create a single Kalorvane cabinet file containing the components that you select. You "
          "can then distribute this file using email, posting to a web site, copying to floppy disk, or sending over "
          "a network. To install the data, your recipient opens the cabinet file to install your components on their "
          "computer.",
          "This wizard will guide you through the steps to select the components you want to package and then build a "
          "Kalorvane cabinet for you. You will also be able to immediately deploy the cabinet."})
        layout->addWidget(PageText(QString::fromLatin1(text), welcome));
    layout->addStretch();
    m_skipIntro->setObjectName(QStringLiteral("SkipIntro"));
    layout->addWidget(m_skipIntro);

    auto* componentsPage = new QWidget;
    layout = addPage(componentsPage);
    layout->addWidget(PageText(QStringLiteral("You may include any of the following components in the cabinet. Please "
                                              "note that you cannot distribute data for which you do not hold "
                                              "copyright."),
                               componentsPage));
    layout->addWidget(PageText(QStringLiteral("Which components do you want to include in this cabinet?"), componentsPage));
    auto* lists = new QHBoxLayout;
    m_folders->setObjectName(QStringLiteral("Folders"));
    m_components->setObjectName(QStringLiteral("Components"));
    m_databases->setObjectName(QStringLiteral("Databases"));
    m_components->setSelectionMode(QAbstractItemView::MultiSelection);
    m_databases->setSelectionMode(QAbstractItemView::MultiSelection);
    m_folders->setFixedWidth(HelpLayout::Pixels(1605));
    lists->addWidget(m_folders);
    // The database list lies exactly over the component list: the
    // category shows one of them.
    auto* stack = new QWidget;
    auto* stackLayout = new QGridLayout(stack);
    stackLayout->setContentsMargins(0, 0, 0, 0);
    stackLayout->addWidget(m_components, 0, 0);
    stackLayout->addWidget(m_databases, 0, 0);
    lists->addWidget(stack, 1);
    layout->addLayout(lists, 1);

    auto* analysesPage = new QWidget;
    layout = addPage(analysesPage);
    layout->addWidget(PageText(QStringLiteral("The following folders contain recipes. You can either package the "
                                              "complete recipes or create a single data source file containing the "
                                              "analyses. "),
                               analysesPage));
    layout->addWidget(PageText(QStringLiteral("Which components do you want to include analyses only?"), analysesPage));
    m_kvsFolders->setObjectName(QStringLiteral("KVSFolders"));
    m_kvsFolders->setSelectionMode(QAbstractItemView::MultiSelection);
    layout->addWidget(m_kvsFolders, 1);

    auto* filePage = new QWidget;
    layout = addPage(filePage);
    layout->addWidget(PageText(QStringLiteral("What is the pathname for the Kalorvane cabinet file you want to create?"),
                               filePage));
    auto* fileRow = new QHBoxLayout;
    m_cabinetfile->setObjectName(QStringLiteral("cabinetfile"));
    m_command2->setObjectName(QStringLiteral("Command2"));
    // The path is typed; the button offers no chooser.
    m_command2->setEnabled(false);
    fileRow->addWidget(m_cabinetfile, 1);
    fileRow->addWidget(m_command2);
    layout->addLayout(fileRow);
    layout->addStretch();

    auto* readyPage = new QWidget;
    layout = addPage(readyPage);
    layout->addWidget(PageText(QStringLiteral("Ready to start building cabinet."), readyPage));
    layout->addStretch();

    auto* progressPage = new QWidget;
    layout = addPage(progressPage);
    m_info->setObjectName(QStringLiteral("Info"));
    m_info->setReadOnly(true);
    m_info->setFrame(false);
    m_progressBar->setObjectName(QStringLiteral("ProgressBar"));
    m_progressBar->setMinimumHeight(HelpLayout::Pixels(300));
    layout->addWidget(m_info);
    layout->addWidget(m_progressBar);
    layout->addStretch();

    m_previousBtn->setObjectName(QStringLiteral("PreviousBtn"));
    m_nextBtn->setObjectName(QStringLiteral("NextBtn"));
    m_finishCmd->setObjectName(QStringLiteral("FinishCmd"));
    m_cancelCmd->setObjectName(QStringLiteral("CancelCmd"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* button : {m_previousBtn, m_nextBtn, m_finishCmd, m_cancelCmd})
        buttons->addWidget(button);
    auto* window = new QVBoxLayout(this);
    window->addWidget(m_panes, 1);
    window->addLayout(buttons);
    resize(HelpLayout::Pixels(7200), HelpLayout::Pixels(4260));
}

void CabSetupWiz::StartWizard(QWidget* owner)
{
    DebugMod::Proc trace(3811102);
    m_databases->clear();
    m_components->clear();
    m_selectedComponents = WizardSetting(QStringLiteral("Components"));
    m_analysesOnlyFolders = WizardSetting(QStringLiteral("KVSFolders"));
    const QDir data(GlobalX::GetDataFolder());
    for (const QString& file : data.entryList({QStringLiteral("*.kvs")}, QDir::Files, QDir::Name)) {
        auto* row = new QListWidgetItem(GlobalX::GetFileTitle(file), m_components);
        row->setData(Qt::UserRole, kDataSourceMark);
        row->setSelected(IsMember(m_selectedComponents, row->text()));
    }
    m_databases->addItem(QStringLiteral("Current Database"));
    m_skipIntro->setChecked(WizardSetting(QStringLiteral("SkipIntro")).trimmed() == QLatin1String("1"));
    m_currentPage = -1;
    m_folders->clear();
    for (const char* category : kCategories)
        m_folders->addItem(QString::fromLatin1(category));
    m_folders->setCurrentRow(0);
    m_folders->item(0)->setSelected(true);
    Folders_Click();
    m_cabinetfile->setText(WizardSetting(QStringLiteral("KVCFile")));
    SetPage(m_skipIntro->isChecked() ? ComponentsPage : Welcome);
    if (owner && owner != parentWidget())
        setParent(owner, windowFlags());
    exec();
}

// ---- Pages -------------------------------------------------------------------------------

void CabSetupWiz::SetPage(int16_t target)
{
    DebugMod::Proc trace(3811103);
    if (target == m_currentPage)
        return;
    const int16_t leaving = m_currentPage;
    if (leaving == AnalysesOnly)
        m_analysesOnlyFolders = SelectedRows(m_kvsFolders);
    if (leaving == ComponentsPage)
        m_selectedComponents = SelectedRows(m_components);
    if (target == AnalysesOnly)
        FillAnalysesOnlyList();
    if (target > m_currentPage && m_currentPage != Welcome && !LeavingPageAllowed(target))
        return;
    m_currentPage = target;
    m_panes->setCurrentIndex(target);
    if (target != Ready) {
        m_nextBtn->setEnabled(true);
        m_nextBtn->setDefault(true);
    }
    m_previousBtn->setEnabled(target != Welcome);
    UpdateFinishCmd();
}

// The checks of the components and cabinet-file pages on the way forward.
bool CabSetupWiz::LeavingPageAllowed(int16_t)
{
    if (m_currentPage == ComponentsPage && m_components->selectedItems().isEmpty()) {
        GlobalX::ShowMessage(QStringLiteral("You must select at least one component."), GlobalX::MsgStyle::OKOnly,
                             kTitle, QString());
        return false;
    }
    if (m_currentPage != CabinetFile)
        return true;
    const QString path = m_cabinetfile->text();
    if (path.isEmpty()) {
        GlobalX::ShowMessage(QStringLiteral("Cabinet file name required."), GlobalX::MsgStyle::OKOnly, kTitle,
                             QString());
        return false;
    }
    const QString folder = GlobalX::GetFolderPart(path);
    if (folder.isEmpty() || !QDir(GlobalX::FileSystemPath(folder)).exists()) {
        GlobalX::ShowInfo(QStringLiteral("Folder does not exist."));
        return false;
    }
    if (path.mid(GlobalX::GetLastBackslashPos(path)).isEmpty()) {
        GlobalX::ShowInfo(QStringLiteral("Cabinet file name required."));
        return false;
    }
    // The file the build replaces is the one with the cabinet's extension.
    if (GlobalX::FileExists(CabinetFileName(path)) &&
        !GlobalX::AskQuestionNoByDefault(QStringLiteral("A file with this name already exists. Replace?")))
        return false;
    return true;
}

void CabSetupWiz::FillAnalysesOnlyList()
{
    m_kvsFolders->clear();
    for (int n = 0; n < m_components->count(); ++n) {
        const QListWidgetItem* row = m_components->item(n);
        if (!row->isSelected() || row->data(Qt::UserRole).toInt() != kRecipeFolderMark)
            continue;
        auto* added = new QListWidgetItem(row->text(), m_kvsFolders);
        added->setSelected(IsMember(m_analysesOnlyFolders, row->text()));
    }
}

void CabSetupWiz::UpdateFinishCmd()
{
    m_finishCmd->setEnabled(!m_cabinetfile->text().isEmpty() && !m_components->selectedItems().isEmpty());
}

void CabSetupWiz::Folders_Click()
{
    const QListWidgetItem* current = m_folders->currentItem();
    const QString category = current ? current->text() : QString();
    if (category == kDataSourcesCategory) {
        m_components->show();
        m_databases->hide();
    } else if (category == kDatabasesCategory) {
        m_databases->show();
        m_components->hide();
    }
}

void CabSetupWiz::SkipIntro_Click()
{
    SaveWizardSetting(QStringLiteral("SkipIntro"), m_skipIntro->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

void CabSetupWiz::NextBtn_Click()
{
    DebugMod::Proc trace(3811104);
    if (m_currentPage == Progress) {
        hide();
        return;
    }
    if (m_currentPage == Ready) {
        if (!ConfirmRecipeData(QStringLiteral("The wizard will create a cabinet which may contain\r\nconfidential data "
                                              "for your recipes or products. You\r\nshould only continue if you want to "
                                              "include this\r\ndata. Do you want to continue?")))
            return;
        SaveWizardSettings();
        RunBuild([this] { BuildCabinet(); });
        hide();
        return;
    }
    SetPage(static_cast<int16_t>(m_currentPage + 1));
    if (m_currentPage == AnalysesOnly && m_kvsFolders->count() == 0)
        SetPage(CabinetFile);
}

void CabSetupWiz::PreviousBtn_Click()
{
    DebugMod::Proc trace(3811105);
    if (m_currentPage > Welcome)
        SetPage(static_cast<int16_t>(m_currentPage - 1));
    if (m_currentPage == AnalysesOnly && m_kvsFolders->count() == 0)
        SetPage(ComponentsPage);
}

void CabSetupWiz::FinishCmd_Click()
{
    DebugMod::Proc trace(3811106);
    if (!ConfirmRecipeData(QStringLiteral("Important: The wizard will create a cabinet which\r\ncontains "
                                          "recipe/product information.\r\nContinue?")))
        return;
    SaveWizardSettings();
    RunBuild([this] { BuildCabinet(); });
}

bool CabSetupWiz::ConfirmRecipeData(const QString& question)
{
    for (int n = 0; n < m_kvsFolders->count(); ++n) {
        if (!m_kvsFolders->item(n)->isSelected())
            return GlobalX::ShowMessage(question, GlobalX::MsgStyle::YesNo, kTitle, QString()) ==
                   GlobalX::MsgResult::Yes;
    }
    return true;
}

void CabSetupWiz::SaveWizardSettings()
{
    SaveWizardSetting(QStringLiteral("Components"), m_selectedComponents);
    SaveWizardSetting(QStringLiteral("KVSFolders"), m_analysesOnlyFolders);
    SaveWizardSetting(QStringLiteral("KVCFile"), m_cabinetfile->text());
}

bool CabSetupWiz::IsAnalysesOnlyFolder(const QString& name) const { return IsMember(m_analysesOnlyFolders, name); }

void CabSetupWiz::CapitaliseFirst(QString& text)
{
    if (!text.isEmpty())
        text = text.left(1).toUpper() + text.mid(1).toLower();
}

void CabSetupWiz::DisableUI() { HelpLayout::DisableAll(this); }

QString CabSetupWiz::SelectedRows(const QListWidget* list)
{
    QString rows;
    for (int n = 0; n < list->count(); ++n) {
        if (list->item(n)->isSelected())
            rows += QLatin1Char('|') + list->item(n)->text() + QLatin1Char('|');
    }
    return rows;
}

bool CabSetupWiz::IsMember(const QString& list, const QString& name)
{
    return list.contains(QLatin1Char('|') + name + QLatin1Char('|'), Qt::CaseInsensitive);
}

QString CabSetupWiz::WizardSetting(const QString& key)
{
    const SettingsStore::StoredValue stored = SettingsStore::Read(SettingsStore::Scope::User, kSettingsKey, key);
    return stored.kind == SettingsStore::ValueKind::Missing ? QString() : stored.value.toString();
}

void CabSetupWiz::SaveWizardSetting(const QString& key, const QString& value)
{
    SettingsStore::Write(kSettingsKey, key, value);
}

void CabSetupWiz::Register()
{
    CabinetBuilder::SetFactory([] { return std::make_unique<CabSetupWiz>(); });
}
