/*
 * Builds the new-database page as nine tabs in a tab widget whose bar is hidden, and moves through
 * them when the frame calls Action. A tab's index is its step number: the order of the AddTab
 * calls fixes it, StateForStep turns it into a frame state, and GoToStep clamps it, skips hidden
 * tabs, reports the state and shows the tab. On the first step a change in the template list
 * refreshes the description beside it. The publishing steps are laid out as controls, and of these
 * the Browse button of the Access file has a handler, which puts the chosen path in its box and
 * starts the timer.
 */
#include "dbtools/CreateNewDatabaseWizard.h"

#include "controls/Wizard.h"
#include "controls/kvObjectsListBox.h"
#include "controls/kvObjectsSelListBox.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "data/DBClass.h"
#include "dbtools/GetDBDlg.h"
#include "platform/CommonDialogControl.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

// The two names differ in the case of one letter and cannot stand in for each other: kModule goes
// to the UserControl base, while kPageType is the key given to Wizard::RegisterPage and the page's
// object name.
const QString CreateNewDatabaseWizard::kModule = QStringLiteral("CreateNewdatabaseWizard");
const QString CreateNewDatabaseWizard::kPageType = QStringLiteral("CreateNewDatabaseWizard");

namespace {

// The open-save dialog's path-must-exist and hide-read-only bits.
constexpr int32_t kPublishDialogFlags = 2052;
// In milliseconds, the unit of QTimer::setInterval, so 200 is five ticks a second while the timer
// runs.
constexpr int kFileExistsInterval = 200;

// The parent owns the label, so callers hand the result straight to a layout and keep no pointer.
// The object name is then the way to find it again.
QLabel* WrappedLabel(const char* name, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setWordWrap(true);
    return label;
}

// As with the labels, the parent owns the button. A caller that needs to connect it must keep the
// pointer, as BuildPublishingSteps does with m_destFileBrowse.
QPushButton* NamedButton(const char* name, const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

// The state the frame shows for a step: 0 first, 4 to 6 middle, 7 working,
// 8 finished; 1 to 3 keep the state they find.
int StateForStep(int tab)
{
    // The case values are tab indexes and depend on the order of the AddTab calls: Ready is the
    // seventh tab added, so it is 6 and maps to LaterStep. Adding, removing or moving a tab means
    // changing these cases as well. The -1 of the default tells GoToStep to report nothing, which
    // also covers an index past the last tab.
    switch (tab) {
    case 0: return Wizard::FirstStep;
    case 4:
    case 5:
    case 6: return Wizard::LaterStep;
    case 7: return Wizard::WorkingStoppable;
    case 8: return Wizard::Finished;
    default: return -1;
    }
}

}  // namespace

// The template step must be built before the publishing steps, because its tab has to get index 0.
// The tab widget is not in a layout; UserControl_Resize gives it its size.
CreateNewDatabaseWizard::CreateNewDatabaseWizard(QWidget* parent)
    : UserControl(kModule, parent)
    , m_panes(new QTabWidget(this))
    , m_fileExistsTimer(new QTimer(this))
{
    DebugMod::Proc trace(36117001);
    setObjectName(kPageType);
    m_panes->setObjectName(QStringLiteral("Panes"));
    // The steps are moved by the frame's buttons, never by tabs.
    m_panes->tabBar()->hide();
    // Document mode leaves out the frame around the pages, so with the bar hidden a step looks
    // like a plain page.
    m_panes->setDocumentMode(true);
    m_fileExistsTimer->setObjectName(QStringLiteral("FileExistsTimer"));
    m_fileExistsTimer->setInterval(kFileExistsInterval);
    BuildTemplateStep();
    BuildPublishingSteps();
    m_panes->setCurrentIndex(0);
}

void CreateNewDatabaseWizard::Register()
{
    // Nothing is built here. The lambda is stored under the page type, and each call of it makes a
    // new page with the given frame as its parent. Registration must come before a frame is asked
    // for this type.
    Wizard::RegisterPage(kPageType, [](QWidget* frame) { return new CreateNewDatabaseWizard(frame); });
}

QWidget* CreateNewDatabaseWizard::AddTab(const QString& title)
{
    // Made without a parent because addTab takes the widget over. Its index is the number of tabs
    // there were before the call.
    auto* tab = new QWidget;
    m_panes->addTab(tab, title);
    return tab;
}

void CreateNewDatabaseWizard::BuildTemplateStep()
{
    QWidget* tab = AddTab(QStringLiteral("Template"));
    m_templates = new kvObjectsListBox(tab);
    m_templates->setObjectName(QStringLiteral("DBTemplates"));
    m_description = new QTextEdit(tab);
    m_description->setObjectName(QStringLiteral("DBDescription"));
    m_description->setReadOnly(true);
    m_description->setPlainText(QStringLiteral("Click an item for more information."));
    // Both widgets have stretch 1, so the list and the description share the width equally.
    auto* lists = new QHBoxLayout;
    lists->addWidget(m_templates, 1);
    lists->addWidget(m_description, 1);
    auto* layout = new QVBoxLayout(tab);
    layout->addWidget(WrappedLabel("Label3", QStringLiteral("create a new database wizard"), tab));
    layout->addWidget(
        WrappedLabel("LBCaption", QStringLiteral("Select the type of database you want to create:"), tab));
    layout->addLayout(lists, 1);

    // Connected before the object type is set below, so a signal raised while the list fills
    // already reaches the handler. The handler writes to m_description, which therefore has to
    // exist by now. Change and Click run the same refresh, and getting both for one choice just
    // repeats it.
    connect(m_templates, &kvObjectsListBox::Change, this,
            [this] { Handle("DBTemplates_Change", [this] { ShowTemplateDescription(); }); });
    connect(m_templates, &kvObjectsListBox::Click, this,
            [this] { Handle("DBTemplates_Click", [this] { ShowTemplateDescription(); }); });
    // The list of database templates fills itself when its type is set.
    m_templates->SetObjectType(0);
}

void CreateNewDatabaseWizard::BuildPublishingSteps()
{
    // These two empty, untitled tabs take indexes 1 and 2. Without them Folders would not be 3,
    // and every later step would get the wrong state from StateForStep.
    AddTab(QString());
    AddTab(QString());

    QWidget* folders = AddTab(QStringLiteral("Folders"));
    m_foldersToPublish = new kvObjectsSelListBox(folders);
    m_foldersToPublish->setObjectName(QStringLiteral("FoldersToPublish"));
    auto* foldersLayout = new QVBoxLayout(folders);
    foldersLayout->addWidget(
        WrappedLabel("Label19", QStringLiteral("Which folders contain the documents you want to publish?"), folders));
    foldersLayout->addWidget(WrappedLabel(
        "Label8",
        QStringLiteral("Kalorvane will publish nutrition labelling data for all documents in the folders that you "
                       "select below. Documents in other folders will not be published."),
        folders));
    foldersLayout->addWidget(m_foldersToPublish, 1);

    QWidget* format = AddTab(QStringLiteral("Format"));
    // Radio buttons with the same parent exclude each other, so choosing one format clears the
    // other. Neither is checked at the start.
    m_optionMSAccess = new QRadioButton(QStringLiteral("As Microsoft Access database"), format);
    m_optionMSAccess->setObjectName(QStringLiteral("OptionMSAccess"));
    m_optionTabFiles = new QRadioButton(QStringLiteral("Tab delimited text files"), format);
    m_optionTabFiles->setObjectName(QStringLiteral("OptionTabFiles"));
    auto* formatLayout = new QVBoxLayout(format);
    formatLayout->addWidget(WrappedLabel(
        "Label5", QStringLiteral("Which format would you like to publish labelling information in?"), format));
    formatLayout->addWidget(m_optionMSAccess);
    formatLayout->addWidget(m_optionTabFiles);
    formatLayout->addStretch(1);

    QWidget* destination = AddTab(QStringLiteral("Destination"));
    // The folder question and the Access file question each sit in a panel of their own with its
    // own layout, so either panel can be shown or hidden as a whole.
    auto* tabFiles = new QWidget(destination);
    tabFiles->setObjectName(QStringLiteral("PictureTabFiles"));
    m_folderPath = new QLineEdit(tabFiles);
    m_folderPath->setObjectName(QStringLiteral("FolderPath"));
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(m_folderPath, 1);
    folderRow->addWidget(NamedButton("CommandFolderBrowse", QStringLiteral("&Browse..."), tabFiles));
    auto* tabFilesLayout = new QVBoxLayout(tabFiles);
    tabFilesLayout->addWidget(WrappedLabel(
        "Label1", QStringLiteral("What is the pathname for the folder to create labelling files?"), tabFiles));
    tabFilesLayout->addLayout(folderRow);

    auto* access = new QWidget(destination);
    access->setObjectName(QStringLiteral("PictureMSAccess"));
    m_destFileName = new QLineEdit(access);
    m_destFileName->setObjectName(QStringLiteral("DestFileName"));
    m_destFileBrowse = NamedButton("DestFileBrowse", QStringLiteral("&Browse..."), access);
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(m_destFileName, 1);
    fileRow->addWidget(m_destFileBrowse);
    auto* version = new QGroupBox(QStringLiteral("Database Version"), access);
    version->setObjectName(QStringLiteral("VersionFrame"));
    // The group box is the parent of both version buttons, which makes them a separate exclusive
    // pair from the two format buttons.
    auto* access97 = new QRadioButton(QStringLiteral("Microsoft Access 97"), version);
    access97->setObjectName(QStringLiteral("Access97Btn"));
    auto* access2000 = new QRadioButton(QStringLiteral("Microsoft Access 2000"), version);
    access2000->setObjectName(QStringLiteral("Access2000Btn"));
    auto* versionLayout = new QVBoxLayout(version);
    versionLayout->addWidget(access97);
    versionLayout->addWidget(access2000);
    auto* accessLayout = new QVBoxLayout(access);
    accessLayout->addWidget(WrappedLabel(
        "CabLabel1", QStringLiteral("What is the pathname for the Microsoft Access database?"), access));
    accessLayout->addLayout(fileRow);
    accessLayout->addWidget(version);
    auto* destinationLayout = new QVBoxLayout(destination);
    destinationLayout->addWidget(WrappedLabel(
        "Label20", QStringLiteral("Kalorvane will publish data to location specified below."), destination));
    destinationLayout->addWidget(tabFiles);
    destinationLayout->addWidget(access);
    destinationLayout->addStretch(1);
    connect(m_destFileBrowse, &QPushButton::clicked, this,
            [this] { Handle("DestFileBrowse_Click", [this] { DestFileBrowse_Click(); }); });

    QWidget* ready = AddTab(QStringLiteral("Ready"));
    auto* readyLayout = new QVBoxLayout(ready);
    readyLayout->addWidget(WrappedLabel("Label9", QStringLiteral("Kalorvane is now ready to publish this data."), ready));
    readyLayout->addStretch(1);

    QWidget* working = AddTab(QStringLiteral("Progress"));
    m_msg = new QTextEdit(working);
    m_msg->setObjectName(QStringLiteral("Msg"));
    m_msg->setReadOnly(true);
    m_progress = new QProgressBar(working);
    m_progress->setObjectName(QStringLiteral("Progress"));
    auto* workingLayout = new QVBoxLayout(working);
    workingLayout->addWidget(m_msg, 1);
    workingLayout->addWidget(m_progress);

    QWidget* finished = AddTab(QStringLiteral("Finished"));
    auto* finishedLayout = new QVBoxLayout(finished);
    finishedLayout->addWidget(WrappedLabel("Label11", QStringLiteral("Finished publishing data."), finished));
    finishedLayout->addWidget(
        NamedButton("OpenMSAccessCmd", QStringLiteral("View this data with Microsoft Access"), finished));
    finishedLayout->addWidget(NamedButton("ViewResultsCmd", QStringLiteral("View results in Microsoft Access"), finished));
    finishedLayout->addStretch(1);
}

void CreateNewDatabaseWizard::SetCurrentState(int32_t state)
{
    if (Wizard* frame = Wizard::Of(this))
        frame->SetCurrentState(state);
}

bool CreateNewDatabaseWizard::IsCancel()
{
    Wizard* frame = Wizard::Of(this);
    return frame && frame->IsCancel();
}

void CreateNewDatabaseWizard::Action(int32_t n)
{
    DebugMod::Proc trace(36117002);
    if (n == 1)
        NextStep();
    else if (n == 2)
        PreviousStep();
}

// From the last step, index 8, this asks for 9, which GoToStep leaves without effect.
void CreateNewDatabaseWizard::NextStep() { GoToStep(m_panes->currentIndex() + 1); }

// From the first step this asks for -1, which GoToStep raises to 0.
void CreateNewDatabaseWizard::PreviousStep() { GoToStep(m_panes->currentIndex() - 1); }

// Goes to the wanted step or to the nearest visible one beyond it in the direction of travel. For
// example, Next from 3 with tab 4 hidden asks for 4, moves on to 5, reports LaterStep and shows
// Destination.
void CreateNewDatabaseWizard::GoToStep(int target)
{
    target = std::max(target, 0);
    const int count = m_panes->count();
    if (target < count) {
        // The current index tells the direction: a higher target skips hidden tabs upwards, and a
        // lower or equal one skips them downwards. The loops stop at the last tab and at 0 even if
        // that tab is hidden, so the index stays in range.
        if (m_panes->currentIndex() < target) {
            while (target < count - 1 && !m_panes->isTabVisible(target))
                ++target;
        } else {
            while (target > 0 && !m_panes->isTabVisible(target))
                --target;
        }
    }
    // Looked up after the skipping, so that the frame hears the state of the step that is really
    // shown and not of a hidden one that was asked for.
    const int state = StateForStep(target);
    if (state >= 0)
        SetCurrentState(state);
    // Past the last step there is nothing more to show.
    if (target < count)
        m_panes->setCurrentIndex(target);
}

QString CreateNewDatabaseWizard::TemplateDescription(const QString& entry)
{
    // Only the template kind of the main product is looked for.
    const QString path = GlobalX::GetTemplatesFolder() + QLatin1Char('/') + entry + QStringLiteral(".KVT");
    const QString description = DBClass().Description(path);
    return description.isEmpty() ? GetDBDlg::NoDescriptionText(entry) : description;
}

void CreateNewDatabaseWizard::ShowTemplateDescription()
{
    // Emptied before the lookup, so if reading the new description fails with an exception the box
    // is blank and does not show the text of the previous template.
    m_description->clear();
    // A negative ListIndex means that no entry is selected. An empty name is then passed on, and
    // the list's Text is not read.
    m_description->setPlainText(TemplateDescription(m_templates->ListIndex() >= 0 ? m_templates->Text() : QString()));
}

void CreateNewDatabaseWizard::DestFileBrowse_Click()
{
    CommonDialogControl dialog;
    // The filter is a run of caption and pattern pairs split by bars, here one pair for *.MDB and
    // one for *.*.
    dialog.SetFilter(QStringLiteral("Microsoft Access database (*.MDB)|*.MDB|All Files (*.*)|*.*|"));
    dialog.SetFlags(kPublishDialogFlags);
    dialog.SetDialogTitle(QStringLiteral("Publish Labelling Information"));
    dialog.SetFileName(m_destFileName->text());
    // With this off, Cancel in the dialog raises no error, so the file name is what is tested
    // after ShowSave. An empty name leaves the box and the timer as they were.
    dialog.SetCancelError(false);
    dialog.ShowSave();
    if (dialog.FileName().isEmpty())
        return;
    m_destFileName->setText(dialog.FileName());
    // Started after the box holds the new path. If the timer is already running, start() begins
    // its interval again.
    m_fileExistsTimer->start();
}

// Must run at each size change, since no layout keeps the tab widget as large as the page.
void CreateNewDatabaseWizard::UserControl_Resize() { m_panes->setGeometry(rect()); }

// Changes of other ambient properties are ignored.
void CreateNewDatabaseWizard::UserControl_AmbientChanged(const QString& propertyName)
{
    if (propertyName == QLatin1String("Font"))
        FollowAmbientFont();
}
