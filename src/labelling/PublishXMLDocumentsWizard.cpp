/*
 * Builds the XML publishing page's nine panes once and moves between the six that are shown. Init
 * loads the stored choices, after which the frame's Next and Back arrive through Action and become
 * a target pane number for GoToPane. Entering pane 7 carries out the whole publication inside that
 * one call, and the fields it leaves behind choose the words of pane 8. Init has to come before
 * the first move, because it switches off the panes that GoToPane must skip. Calls to the frame do
 * nothing when the page has none.
 */
#include "labelling/PublishXMLDocumentsWizard.h"

#include "controls/FoldersLB.h"
#include "controls/ProgressBarEx.h"
#include "controls/Wizard.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/WER.h"
#include "data/DBClass.h"
#include "labelling/LabellingDialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

const QString PublishXMLDocumentsWizard::kModule = QStringLiteral("PublishXMLDocumentsWizard");
const QString PublishXMLDocumentsWizard::kSettingsSection = QStringLiteral("XMLPublisher");
const QString PublishXMLDocumentsWizard::kFoldersKey = QStringLiteral("XMLPublisherFolders");
const QString PublishXMLDocumentsWizard::kFolderPathKey = QStringLiteral("FolderPath");
// RunSteps writes the output folder here after a completed run; Init reads the page's own path
// from kSettingsSection instead.
const QString PublishXMLDocumentsWizard::kRunSettingsSection = QStringLiteral("XMLPublisherWizard");

namespace {

using LabellingDialogs::PaneText;

// The panes the page shows; the others stay switched off.
constexpr int kShownPanes[] = {0, 3, 5, 6, 7, 8};

}  // namespace

PublishXMLDocumentsWizard::PublishXMLDocumentsWizard(QWidget* parent)
    : UserControl(kModule, parent), m_panes(new QTabWidget(this))
{
    DebugMod::Proc trace(25108001);
    setObjectName(QString::fromLatin1(DBCCToolOpeners::kPublishXMLDocumentsPage));
    m_panes->setObjectName(QStringLiteral("Panes"));
    // The page alone moves between its panes.
    m_panes->tabBar()->hide();
    m_panes->setDocumentMode(true);
    BuildPanes();
}

PublishXMLDocumentsWizard::~PublishXMLDocumentsWizard() = default;

void PublishXMLDocumentsWizard::Register()
{
    Wizard::RegisterPage(QString::fromLatin1(DBCCToolOpeners::kPublishXMLDocumentsPage),
                         [](QWidget* frame) { return new PublishXMLDocumentsWizard(frame); });
}

// A pane's number is its place in the order of calls. The number also serves as the tab title,
// which stays out of sight because the tab bar is hidden.
QWidget* PublishXMLDocumentsWizard::AddPane()
{
    auto* pane = new QWidget;
    m_panes->addTab(pane, QString::number(m_panes->count()));
    return pane;
}

// The order of the AddPane calls fixes the numbers that GoToPane and kShownPanes use: 0 welcome, 3
// folders, 5 output folder, 6 ready, 7 the run, 8 finished. The bare calls hold places 1, 2 and 4,
// so removing one would shift the later panes.
void PublishXMLDocumentsWizard::BuildPanes()
{
    QWidget* welcome = AddPane();
    auto* welcomeLayout = new QVBoxLayout(welcome);
    welcomeLayout->addWidget(PaneText("Label1",
                                      QStringLiteral("This wizard guides you through the steps to publish the "
                                                     "documents of the folders you choose as XML documents."),
                                      welcome));
    welcomeLayout->addStretch(1);
    AddPane();
    AddPane();

    QWidget* folders = AddPane();
    m_folders = new FoldersLB(folders);
    m_folders->setObjectName(QStringLiteral("FoldersToPublish"));
    auto* foldersLayout = new QVBoxLayout(folders);
    foldersLayout->addWidget(PaneText("Label2",
                                      QStringLiteral("Kalorvane will publish every document in the folders that you "
                                                     "select below. Documents in other folders will not be published."),
                                      folders));
    foldersLayout->addWidget(
        PaneText("Label19", QStringLiteral("Which folders contain the documents you want to publish?"), folders));
    foldersLayout->addWidget(m_folders, 1);
    AddPane();

    QWidget* destination = AddPane();
    m_folderPath = new QLineEdit(destination);
    m_folderPath->setObjectName(QStringLiteral("FolderPath"));
    // In no layout and kept hidden; it gives DestFileBrowse_Click a box to read and fill.
    m_destFileName = new QLineEdit(destination);
    m_destFileName->setObjectName(QStringLiteral("DestFileName"));
    m_destFileName->hide();
    auto* destinationLayout = new QVBoxLayout(destination);
    destinationLayout->addWidget(
        PaneText("Label3", QStringLiteral("Kalorvane will publish data to location specified below."), destination));
    destinationLayout->addWidget(
        PaneText("Label4", QStringLiteral("What is the pathname for the folder to use?"), destination));
    destinationLayout->addWidget(m_folderPath);
    destinationLayout->addStretch(1);

    QWidget* ready = AddPane();
    auto* readyLayout = new QVBoxLayout(ready);
    readyLayout->addWidget(PaneText("Label9", QStringLiteral("Kalorvane is now ready to publish this data."), ready));
    readyLayout->addStretch(1);

    QWidget* working = AddPane();
    m_msg = new QLineEdit(working);
    m_msg->setObjectName(QStringLiteral("Msg"));
    m_msg->setReadOnly(true);
    // A status line on the button face, not a box to type in.
    m_msg->setFrame(false);
    m_msg->setBackgroundRole(QPalette::Button);
    m_msg->setAutoFillBackground(true);
    m_progress = new ProgressBarEx(working);
    m_progress->setObjectName(QStringLiteral("Progress"));
    m_progress->hide();
    auto* workingLayout = new QVBoxLayout(working);
    workingLayout->addWidget(m_msg);
    workingLayout->addWidget(m_progress);
    workingLayout->addStretch(1);

    QWidget* finished = AddPane();
    // This text stands only until GoToPane replaces it with the run's result on the way to pane 8.
    m_finished = PaneText("Label11", QStringLiteral("Finished publishing data."), finished);
    auto* finishedLayout = new QVBoxLayout(finished);
    finishedLayout->addWidget(m_finished);
    finishedLayout->addStretch(1);
}

// What the run published and where, as the finished pane says it.
QString PublishXMLDocumentsWizard::PublishedText(int32_t written, const QString& folder)
{
    // The folder goes in last because each arg call replaces the lowest marker left: a folder
    // named "a%1b" put in earlier would have its own "%1" filled by the next value.
    return QStringLiteral("Published %1 %2 as XML into %3.")
        .arg(written)
        .arg(written == 1 ? QStringLiteral("document") : QStringLiteral("documents"))
        .arg(folder);
}

void PublishXMLDocumentsWizard::SetWizardCaption(const QString& text)
{
    if (Wizard* frame = Wizard::Of(this))
        frame->setWindowTitle(text);
}

void PublishXMLDocumentsWizard::SetMainInstruction(const QString& text)
{
    if (Wizard* frame = Wizard::Of(this))
        frame->SetMainInstruction(text);
}

// A null db still gives a working welcome pane, with no folders or path loaded. Otherwise the
// choices must be loaded before the closing GoToPane(0), which saves them again: an unloaded path
// box would overwrite the stored path with an empty one.
void PublishXMLDocumentsWizard::Init(DBClass* db, bool)
{
    DebugMod::Proc trace(25108002);
    for (int i = 0; i < kPanes; ++i)
        m_panes->setTabVisible(i, std::find(std::begin(kShownPanes), std::end(kShownPanes), i) != std::end(kShownPanes));
    m_panes->setCurrentIndex(0);
    SetWizardCaption(QStringLiteral("Kalorvane XML Publisher"));
    SetMainInstruction(QStringLiteral("Publish Kalorvane recipes data for web deployment."));
    m_db = db;
    if (m_db) {
        // The deleter does nothing, so the folder list shares the database without owning it; the
        // database must outlive the list's use of it.
        m_folders->SetDB2(std::shared_ptr<DBClass>(m_db, [](DBClass*) {}));
        m_folders->SetRegKey(kFoldersKey);
        m_folders->GetSettings();
        m_folderPath->setText(m_db->GetUserSetting(kSettingsSection, kFolderPathKey, QString()));
    }
    SetCurrentState(Wizard::FirstStep);
    GoToPane(0);
}

void PublishXMLDocumentsWizard::SetCurrentState(int32_t state)
{
    if (Wizard* frame = Wizard::Of(this))
        frame->SetCurrentState(state);
}

bool PublishXMLDocumentsWizard::IsCancel()
{
    Wizard* frame = Wizard::Of(this);
    return frame && frame->IsCancel();
}

void PublishXMLDocumentsWizard::Action(int32_t code)
{
    DebugMod::Proc trace(25108003);
    if (code == 1)
        NextPane();
    else if (code == 2)
        PreviousPane();
}

void PublishXMLDocumentsWizard::NextPane()
{
    Handle("Action", [this] { GoToPane(m_panes->currentIndex() + 1); });
}

void PublishXMLDocumentsWizard::PreviousPane()
{
    Handle("Action", [this] { GoToPane(m_panes->currentIndex() - 1); });
}

void PublishXMLDocumentsWizard::SaveChoices()
{
    if (!m_db)
        return;
    m_folders->SaveSettings();
    m_db->SaveUserSetting(kSettingsSection, kFolderPathKey, m_folderPath->text());
}

// Moves to target or to the nearest shown pane beyond it in the direction of travel, then saves
// the choices. Calls itself once, from pane 7 to pane 8.
void PublishXMLDocumentsWizard::GoToPane(int target)
{
    DebugMod::Proc trace(25108004);
    target = std::max(target, 0);
    if (target < kPanes) {
        // Next from pane 0 asks for 1, which is hidden, so the target steps through 2 to 3; Back
        // from 5 asks for 4 and lands on 3. The flag tested belongs to the tab itself, so hiding
        // the tab bar does not affect it.
        const int step = m_panes->currentIndex() < target ? 1 : -1;
        while (target >= 0 && target < kPanes && !m_panes->isTabVisible(target))
            target += step;
    }
    switch (target) {
    case 0:
        SetCurrentState(Wizard::FirstStep);
        m_panes->setCurrentIndex(0);
        break;
    case 3:
    case 5:
        SetCurrentState(Wizard::LaterStep);
        m_panes->setCurrentIndex(target);
        break;
    case 6:
        SetCurrentState(Wizard::LaterStep);
        // A path of blanks counts as none. Returning here leaves the folder pane in view and skips
        // SaveChoices, and it keeps the assertion in RunSteps from meeting an empty folder.
        if (m_folderPath->text().trimmed().isEmpty()) {
            GlobalX::ShowInfo(QStringLiteral("Path required."));
            return;
        }
        m_panes->setCurrentIndex(6);
        break;
    case 7:
        // The pane and the stoppable state are set before the run, since RunXMLPublisher returns
        // only when the work has ended.
        m_panes->setCurrentIndex(7);
        SetCurrentState(Wizard::WorkingStoppable);
        m_published = RunXMLPublisher();
        // After a stop the page stays on pane 7 in the state the run set; success and failure
        // alike go on to pane 8.
        if (!IsCancel()) {
            SetCurrentState(Wizard::Finished);
            GoToPane(8);
        }
        break;
    case 8:
        SetCurrentState(Wizard::Finished);
        // m_published is tested first because a run that ended early can leave the other two
        // fields with an earlier run's values.
        m_finished->setText(!m_published         ? QStringLiteral("XML documents were not published.")
                            : !m_anyFolderTicked  ? LabellingDialogs::NothingPublished(false)
                            : m_documentsWritten == 0 ? LabellingDialogs::NoRecipeToPublish()
                                                  : PublishedText(m_documentsWritten, m_folderPath->text().trimmed()));
        m_panes->setCurrentIndex(8);
        break;
    default:
        // Reached by Next on the last pane: target 9 lies outside the skipping loop and matches no
        // case.
        WER::Assert(false, QStringLiteral("PXML9283238"));
        return;
    }
    // After a run that went on to pane 8 this saves a second time, with the same values.
    SaveChoices();
}

void PublishXMLDocumentsWizard::UserControl_Resize()
{
    // The tab widget is in no layout, so it fills the page only through this call.
    m_panes->setGeometry(rect());
}

void PublishXMLDocumentsWizard::UserControl_AmbientChanged(const QString& propertyName)
{
    if (propertyName == QLatin1String("Font"))
        FollowAmbientFont();
}

void PublishXMLDocumentsWizard::DestFileBrowse_Click()
{
    const QString chosen = LabellingDialogs::BrowseLabelDatabase(m_destFileName->text());
    // An empty result leaves the box as it was.
    if (!chosen.isEmpty())
        m_destFileName->setText(chosen);
}

void PublishXMLDocumentsWizard::CommandFolderBrowse_Click()
{
    const QString folder = LabellingDialogs::BrowseTabFilesFolder(m_folderPath->text());
    if (!folder.isEmpty())
        m_folderPath->setText(folder);
}

int32_t PublishXMLDocumentsWizard::RandomNumber()
{
    // The 32 random bits are read as a signed number, so negative results occur too: 0xFFFFFFFF
    // becomes -1.
    return static_cast<int32_t>(QRandomGenerator::global()->generate());
}

QString PublishXMLDocumentsWizard::Capitalised(const QString& text)
{
    return LabellingDialogs::Capitalised(text);
}
