/*
 * Drives the wizard page that publishes labelling information: it builds nine panes, fills them
 * from the open database and moves between them as the frame asks. Init loads the ticks and
 * settings, Action turns Next and Back into a target index, and GoToPane holds the checks that let
 * a pane be entered. Entering pane 7 starts PublishLabellingInfo; the result fields then decide
 * what pane 8 says and whether the results can be opened. Beside that path,
 * ShowChangesSincelastPublished runs a comparison only, saves its report through SaveChangeReport
 * and opens it. The panes are addressed by number throughout, so their order in BuildPanes and the
 * cases of GoToPane must change together.
 */
#include "labelling/PublishLabellingInfoWizard.h"

#include "controls/ProgressBarEx.h"
#include "controls/TextReportWindow.h"
#include "controls/Wizard.h"
#include "controls/kvObjectsSelListBox.h"
#include "core/ClockTimer.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/HelpPages.h"
#include "core/Win32API.h"
#include "data/DBClass.h"
#include "db/MyDatabase.h"
#include "db/MyTableDefs.h"
#include "labelling/LabelChangeReport.h"
#include "labelling/LabellingDialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QTabBar>
#include <QTabWidget>
#include <QTextStream>
#include <QVBoxLayout>

const QString PublishLabellingInfoWizard::kModule = QStringLiteral("PublishLabellingInfoWizard");

namespace {

using LabellingDialogs::PaneText;

// The folder list shows folders.
constexpr int32_t kFolderObjects = 4;

QPushButton* PaneButton(const char* name, const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    // The object name is what findChild looks for, so FrameButton can reach the button by it.
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

QRadioButton* Option(const char* name, const QString& text, QWidget* parent)
{
    auto* option = new QRadioButton(text, parent);
    option->setObjectName(QString::fromLatin1(name));
    return option;
}

}  // namespace

PublishLabellingInfoWizard::PublishLabellingInfoWizard(QWidget* parent)
    : UserControl(kModule, parent), m_panes(new QTabWidget(this)), m_fileExistsTimer(new ClockTimer(this))
{
    DebugMod::Proc trace(25104001);
    setObjectName(QString::fromLatin1(DBCCToolOpeners::kPublishLabellingInfoPage));
    m_panes->setObjectName(QStringLiteral("Panes"));
    // The page alone moves between its panes.
    m_panes->tabBar()->hide();
    m_panes->setDocumentMode(true);
    m_fileExistsTimer->setObjectName(QStringLiteral("FileExistsTimer"));
    m_fileExistsTimer->SetInterval(kFileExistsInterval);
    // The tick goes through Handle under its event name, like the clicks connected in BuildPanes.
    connect(m_fileExistsTimer, &ClockTimer::Timeout, this,
            [this] { Handle("FileExistsTimer_Timer", [this] { FileExistsTimer_Timer(); }); });
    // BuildPanes creates the controls that Init, GoToPane and the timer's tick use without a null
    // check, so it has to run in the constructor. It also has to come before pane 3 is selected,
    // because that index does not exist until then.
    BuildPanes();
    m_panes->setCurrentIndex(3);
}

void PublishLabellingInfoWizard::Register()
{
    // The name registered here is also the object name that the constructor gives the page. The
    // frame widget passed to the factory becomes the page's parent, and so its owner.
    Wizard::RegisterPage(QString::fromLatin1(DBCCToolOpeners::kPublishLabellingInfoPage),
                         [](QWidget* frame) { return new PublishLabellingInfoWizard(frame); });
}

QWidget* PublishLabellingInfoWizard::AddPane(const QString& title)
{
    // The pane is made without a parent because addTab hands it to the tab widget, which then owns
    // it. Its index is simply the number of panes added before it.
    auto* pane = new QWidget;
    m_panes->addTab(pane, title);
    return pane;
}

// The order of the AddPane calls fixes the indexes GoToPane switches on: 3 Folders, 4 Format, 5
// Destination, 6 Ready, 7 Progress, 8 Finished. With the three empty ones in front that makes
// nine, which must equal kPanes.
void PublishLabellingInfoWizard::BuildPanes()
{
    // These empty panes take indexes 0 to 2, so that Folders lands on 3. They are hidden at the
    // end of the method, and GoToPane steps over hidden panes.
    for (int i = 0; i < 3; ++i)
        AddPane(QString());

    QWidget* folders = AddPane(QStringLiteral("Folders"));
    m_folders = new kvObjectsSelListBox(folders);
    m_folders->setObjectName(QStringLiteral("FoldersToPublish"));
    m_showChanges = PaneButton("CommandShowChanges", QStringLiteral("&Show Changes Since Last Published"), folders);
    m_showChangesProgress = new ProgressBarEx(folders);
    m_showChangesProgress->setObjectName(QStringLiteral("ShowChangesProgressBar"));
    m_showChangesProgress->hide();
    auto* foldersLayout = new QVBoxLayout(folders);
    foldersLayout->addWidget(
        PaneText("Label19", QStringLiteral("Which folders contain the documents you want to publish?"), folders));
    foldersLayout->addWidget(m_folders, 1);
    // The row is made without a parent; addLayout below gives it to the pane's layout, which then
    // owns it. The rows of the Destination pane work the same way.
    auto* changesRow = new QHBoxLayout;
    changesRow->addWidget(m_showChanges);
    changesRow->addWidget(m_showChangesProgress, 1);
    foldersLayout->addLayout(changesRow);
    connect(m_showChanges, &QPushButton::clicked, this,
            [this] { Handle("CommandShowChanges_Click", [this] { ShowChangesSincelastPublished(); }); });

    QWidget* format = AddPane(QStringLiteral("Format"));
    m_optionAccess = Option("OptionMSAccess", QStringLiteral("As Microsoft Access database"), format);
    m_optionTabFiles = Option("OptionTabFiles", QStringLiteral("Tab delimited text files"), format);
    auto* formatLayout = new QVBoxLayout(format);
    formatLayout->addWidget(PaneText(
        "Label5", QStringLiteral("Which format would you like to publish labelling information in?"), format));
    formatLayout->addWidget(m_optionAccess);
    formatLayout->addWidget(m_optionTabFiles);
    formatLayout->addStretch(1);

    QWidget* destination = AddPane(QStringLiteral("Destination"));
    m_pictureAccess = new QWidget(destination);
    m_pictureAccess->setObjectName(QStringLiteral("PictureMSAccess"));
    m_destFileName = new QLineEdit(m_pictureAccess);
    m_destFileName->setObjectName(QStringLiteral("DestFileName"));
    m_destFileBrowse = PaneButton("DestFileBrowse", QStringLiteral("&Browse..."), m_pictureAccess);
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(m_destFileName, 1);
    fileRow->addWidget(m_destFileBrowse);
    m_versionFrame = new QGroupBox(QStringLiteral("Database Version"), m_pictureAccess);
    m_versionFrame->setObjectName(QStringLiteral("VersionFrame"));
    m_access2000 = Option("Access2000Btn", QStringLiteral("Microsoft Access 2000"), m_versionFrame);
    m_access97 = Option("Access97Btn", QStringLiteral("Microsoft Access 97"), m_versionFrame);
    auto* versionLayout = new QVBoxLayout(m_versionFrame);
    versionLayout->addWidget(m_access2000);
    versionLayout->addWidget(m_access97);
    auto* accessLayout = new QVBoxLayout(m_pictureAccess);
    accessLayout->setContentsMargins(0, 0, 0, 0);
    accessLayout->addWidget(PaneText(
        "CabLabel1", QStringLiteral("What is the pathname for the Microsoft Access database?"), m_pictureAccess));
    accessLayout->addLayout(fileRow);
    accessLayout->addWidget(m_versionFrame);
    m_pictureTabFiles = new QWidget(destination);
    m_pictureTabFiles->setObjectName(QStringLiteral("PictureTabFiles"));
    m_folderPath = new QLineEdit(m_pictureTabFiles);
    m_folderPath->setObjectName(QStringLiteral("FolderPath"));
    m_folderBrowse = PaneButton("CommandFolderBrowse", QStringLiteral("&Browse..."), m_pictureTabFiles);
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(m_folderPath, 1);
    folderRow->addWidget(m_folderBrowse);
    auto* tabFilesLayout = new QVBoxLayout(m_pictureTabFiles);
    tabFilesLayout->setContentsMargins(0, 0, 0, 0);
    tabFilesLayout->addWidget(PaneText(
        "Label1", QStringLiteral("What is the pathname for the folder to create labelling files?"), m_pictureTabFiles));
    tabFilesLayout->addLayout(folderRow);
    // Both destinations take the same place; one shows at a time.
    auto* destinationLayout = new QVBoxLayout(destination);
    // Both are added here, and GoToPane hides one on entering pane 5; a hidden widget takes no
    // room in a layout.
    destinationLayout->addWidget(m_pictureAccess);
    destinationLayout->addWidget(m_pictureTabFiles);
    destinationLayout->addStretch(1);
    connect(m_destFileBrowse, &QPushButton::clicked, this,
            [this] { Handle("DestFileBrowse_Click", [this] { DestFileBrowse_Click(); }); });
    connect(m_folderBrowse, &QPushButton::clicked, this,
            [this] { Handle("CommandFolderBrowse_Click", [this] { CommandFolderBrowse_Click(); }); });
    // A change of the text only starts the timer; the disk is looked at in the timer's tick, not
    // in the text's own signal.
    connect(m_destFileName, &QLineEdit::textChanged, this,
            [this] { Handle("DestFileName_Change", [this] { m_fileExistsTimer->Start(); }); });

    QWidget* ready = AddPane(QStringLiteral("Ready"));
    auto* readyLayout = new QVBoxLayout(ready);
    readyLayout->addWidget(PaneText("Label9", QStringLiteral("Kalorvane is now ready to publish this data."), ready));
    readyLayout->addStretch(1);

    QWidget* working = AddPane(QStringLiteral("Progress"));
    m_progress = new ProgressBarEx(working);
    m_progress->setObjectName(QStringLiteral("Progress"));
    m_progress->hide();
    m_msg = new QLineEdit(working);
    m_msg->setObjectName(QStringLiteral("Msg"));
    m_msg->setReadOnly(true);
    auto* workingLayout = new QVBoxLayout(working);
    workingLayout->addWidget(m_msg);
    workingLayout->addWidget(m_progress);
    workingLayout->addStretch(1);

    QWidget* finished = AddPane(QStringLiteral("Finished"));
    // The text is only a starting value: GoToPane replaces it with the outcome of the run on
    // entering pane 8.
    m_finished = PaneText("Label11", QStringLiteral("Finished publishing data."), finished);
    m_viewResults = PaneButton("ViewResultsCmd", QStringLiteral("View results in Microsoft Access"), finished);
    auto* finishedLayout = new QVBoxLayout(finished);
    finishedLayout->addWidget(m_finished);
    finishedLayout->addWidget(m_viewResults);
    finishedLayout->addStretch(1);
    connect(m_viewResults, &QPushButton::clicked, this,
            [this] { Handle("ViewResultsCmd_Click", [this] { ViewResultsCmd_Click(); }); });

    // Hiding comes last, when the visible panes exist. Hiding a tab keeps its index, so the
    // numbers from 3 to 8 stay valid.
    for (int i = 0; i < 3; ++i)
        m_panes->setTabVisible(i, false);
}

// Needs an open database: m_db is used unchecked, and Init calls this only after its null test.
QString PublishLabellingInfoWizard::DefaultDatabasePath() const
{
    return m_db->DatabaseLocation() + QLatin1Char('/') + m_db->DatabaseName() + DBClass::kLabelDatabaseSuffix;
}

QString PublishLabellingInfoWizard::DefaultFolderPath() const
{
    // A folder, named as one: the tab files go inside it.
    return m_db->DatabaseLocation() + QLatin1Char('/') + m_db->DatabaseName() + QStringLiteral(" labels");
}

// Tab files win when both flags are true: (true, true) checks only the tab files option. (false,
// false) leaves both unchecked, a state GoToPane refuses at pane 5.
void PublishLabellingInfoWizard::SetFormat(bool access, bool tabFiles)
{
    // Neither may be chosen, so the two are exclusive only by hand.
    m_optionAccess->setAutoExclusive(false);
    // Qt ignores setChecked(false) on the checked button of an auto-exclusive group, so
    // exclusivity has to be off while both are set. It is turned on again afterwards for the
    // user's clicks.
    m_optionTabFiles->setAutoExclusive(false);
    m_optionAccess->setChecked(access && !tabFiles);
    m_optionTabFiles->setChecked(tabFiles);
    m_optionAccess->setAutoExclusive(true);
    m_optionTabFiles->setAutoExclusive(true);
}

// With a null database the frame still gets its title and instruction, but the controls are left
// as they are and no default path is worked out.
void PublishLabellingInfoWizard::Init(DBClass* db, bool)
{
    DebugMod::Proc trace(25104002);
    m_db = db;
    m_panes->setCurrentIndex(3);
    if (Wizard* frame = Wizard::Of(this)) {
        frame->setWindowTitle(LabellingDialogs::kLabellingTitle);
        HelpPages::SetPage(frame, HelpPages::kPublishing);
        frame->SetMainInstruction(QStringLiteral("Publish labelling information"));
    }
    if (!m_db)
        return;
    // The page does not own the database, so the shared pointer gets a deleter that does nothing.
    // The caller must keep the database alive for as long as the list may use it.
    m_folders->SetDB2(std::shared_ptr<DBClass>(m_db, [](DBClass*) {}));
    m_folders->SetObjectType(kFolderObjects);
    // The ticks start as the folders' stored flags. Changing a tick here does not touch the flag.
    for (int16_t i = 0; i < m_folders->ListCount(); ++i)
        m_folders->SetSelected(i, m_db->FolderIsPublishedForLabels(m_folders->ItemData(i).toInt()));
    m_folders->SetListIndex(-1);
    const QString section = QStringLiteral("PLI");
    // An empty stored path counts as none, so the default made from the database's own location is
    // shown instead.
    const QString destination = m_db->GetUserSetting(section, QStringLiteral("LabelPublishingDestPath"), QString());
    m_destFileName->setText(destination.isEmpty() ? DefaultDatabasePath() : destination);
    // Started explicitly because setText signals a change only when the text differs. If the field
    // already held this path, the state of Database Version would otherwise not be checked.
    m_fileExistsTimer->Start();
    SetFormat(m_db->GetUserSettingBoolean(section, QStringLiteral("LabelPublishingMSAccess"), true),
              m_db->GetUserSettingBoolean(section, QStringLiteral("LabelPublishingTabFiles"), false));
    const QString folder = m_db->GetUserSetting(section, QStringLiteral("LabelPublishingFolderPath"), QString());
    m_folderPath->setText(folder.isEmpty() ? DefaultFolderPath() : folder);
    m_access2000->setChecked(m_db->GetUserSettingBoolean(section, QStringLiteral("Access2000"), true));
    // The two buttons are auto-exclusive siblings in the group box, so the one checked last wins:
    // if both settings are stored as true, Access 97 ends up chosen.
    m_access97->setChecked(m_db->GetUserSettingBoolean(section, QStringLiteral("Access97"), false));
}

void PublishLabellingInfoWizard::SetCurrentState(int32_t state)
{
    // Without a frame the state goes nowhere, so the page can also be used on its own.
    if (Wizard* frame = Wizard::Of(this))
        frame->SetCurrentState(state);
}

bool PublishLabellingInfoWizard::IsCancel()
{
    Wizard* frame = Wizard::Of(this);
    return frame && frame->IsCancel();
}

// Next and Back only propose a neighbouring index; GoToPane may refuse it or skip further. Next on
// pane 6 therefore proposes 7, and that starts the run. Other codes do nothing.
void PublishLabellingInfoWizard::Action(int32_t code)
{
    DebugMod::Proc trace(25104003);
    if (code == 1)
        GoToPane(m_panes->currentIndex() + 1);
    else if (code == 2)
        GoToPane(m_panes->currentIndex() - 1);
}

// Called on entering pane 6. A false result has already been explained to the user, so the caller
// only has to stay where it is. Only the field of the chosen format is checked.
bool PublishLabellingInfoWizard::CheckDestination()
{
    if (m_optionAccess->isChecked()) {
        const QString path = m_destFileName->text().trimmed();
        if (path.isEmpty()) {
            GlobalX::ShowInfo(QStringLiteral("Path required."));
            return false;
        }
        // A relative path is treated as having no folder and refused: "labels.db" alone gives an
        // empty folder and the message below. Only the containing folder must exist; the file
        // itself may or may not be there.
        const QString folder = QFileInfo(path).isAbsolute() ? QFileInfo(path).absolutePath() : QString();
        if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
            GlobalX::ShowInfo(QStringLiteral("Folder does not exist."));
            return false;
        }
        return true;
    }
    const QString path = m_folderPath->text().trimmed();
    if (path.isEmpty()) {
        GlobalX::ShowInfo(QStringLiteral("Path required."));
        return false;
    }
    // The parent must exist even though the folder itself may be missing: "D:/Data/Foods labels"
    // passes this test when D:/Data is a folder.
    const QFileInfo info(path);
    if (!info.isAbsolute() || !QFileInfo(info.absolutePath()).isDir()) {
        GlobalX::ShowInfo(QStringLiteral("Folder does not exist."));
        return false;
    }
    // A missing folder is made by the run, once there is something to
    // publish into it; here only its place is checked.
    if (!info.isDir() && (info.exists() || !QFileInfo(info.absolutePath()).isWritable())) {
        // Reached in two cases: the path names something that exists but is not a folder, such as
        // a file, or it names nothing and its parent cannot be written to.
        GlobalX::ShowInfo(QStringLiteral("Unable to create folder ") + path +
                          QStringLiteral(": the folder cannot be made there."));
        return false;
    }
    return true;
}

bool PublishLabellingInfoWizard::AnyFolderTicked() const
{
    for (int16_t i = 0; i < m_folders->ListCount(); ++i)
        if (m_folders->Selected(i))
            return true;
    return false;
}

// The checks for the target pane run before the page moves, so an early return leaves the user on
// the present pane. They depend on the target and not on the direction, so going back to pane 6
// checks the destination again.
void PublishLabellingInfoWizard::GoToPane(int target)
{
    DebugMod::Proc trace(25104004);
    target = std::max(target, 0);
    const int current = m_panes->currentIndex();
    if (target < kPanes && !m_panes->isTabVisible(target)) {
        // Hidden panes are passed over in the direction of travel. Back from pane 3 proposes 2,
        // walks through 1 and 0 to -1, and returns with the page still on 3.
        const int step = target > current ? 1 : -1;
        while (target >= 0 && target < kPanes && !m_panes->isTabVisible(target))
            target += step;
        if (target < 0 || target >= kPanes)
            return;
    }
    switch (target) {
    case 3:
        SetCurrentState(Wizard::FirstStep);
        break;
    case 4:
        // With no folder ticked there is nothing to publish: said at once,
        // and the wizard goes no further.
        if (current == 3 && !AnyFolderTicked()) {
            // Only a step from pane 3 is held up; Back from 5 to 4 has 5 as the current pane and
            // passes.
            GlobalX::ShowInfo(LabellingDialogs::NoFolderTicked());
            return;
        }
        SetCurrentState(Wizard::LaterStep);
        break;
    case 5:
        SetCurrentState(Wizard::LaterStep);
        // The format chosen on pane 4 decides which of the two destination groups is shown. With
        // neither option chosen the page does not move on.
        if (m_optionAccess->isChecked()) {
            m_pictureAccess->show();
            m_pictureTabFiles->hide();
        } else if (m_optionTabFiles->isChecked()) {
            m_pictureAccess->hide();
            m_pictureTabFiles->show();
        } else {
            GlobalX::ShowInfo(QStringLiteral("Must select export option."));
            return;
        }
        break;
    case 6:
        SetCurrentState(Wizard::LaterStep);
        if (!CheckDestination())
            return;
        break;
    case 7:
        SetCurrentState(Wizard::WorkingStoppable);
        // The pane is changed before the run so that its message and bar are the ones on view; the
        // setCurrentIndex at the end of the method is not reached for this case.
        m_panes->setCurrentIndex(7);
        PublishLabellingInfo();
        // A stopped run stays on pane 7 with Next disabled. One that was not stopped goes on to
        // pane 8 even if it failed, because that is where the outcome is told.
        if (IsCancel())
            SetCurrentState(Wizard::CloseNextDisabled);
        else
            GoToPane(8);
        return;
    case 8:
        SetCurrentState(Wizard::Finished);
        // The order of the tests matters. A partly completed run is reported first, whatever the
        // other fields say; next comes a run that published but had no documents, for example
        // m_published true with a count of 0; then plain success; anything else counts as not
        // published.
        m_finished->setText(!m_partlyPublished.isEmpty()           ? m_partlyPublished
                            : m_published && m_documentsPublished == 0 ? LabellingDialogs::NothingPublished(m_anyFolderTicked)
                            : m_published                          ? QStringLiteral("Finished publishing data.")
                                                         : QStringLiteral("Labelling information was not published."));
        // Only a label database that now holds what this run wrote is worth opening.
        m_viewResults->setVisible(m_published && m_documentsPublished > 0 && m_optionAccess->isChecked());
        break;
    default:
        break;
    }
    // Next on pane 8 proposes 9, which matches no case and is not a pane, so nothing moves.
    if (target < kPanes)
        m_panes->setCurrentIndex(target);
    // The focus is set after the pane has changed. On pane 4 with neither option chosen it goes to
    // the Access option.
    if (target == 4)
        (m_optionTabFiles->isChecked() ? m_optionTabFiles : m_optionAccess)->setFocus();
    else if (target == 5)
        (m_optionAccess->isChecked() ? m_destFileName : m_folderPath)->setFocus();
}

void PublishLabellingInfoWizard::FileExistsTimer_Timer()
{
    // Stopping first makes each start good for a single check; the next one comes from a change of
    // the path, a browse or Init.
    m_fileExistsTimer->Stop();
    // Only a file counts as an existing destination; a folder of that name leaves the version
    // choice enabled.
    const bool exists = QFileInfo(m_destFileName->text()).isFile();
    m_versionFrame->setEnabled(!exists);
    m_access2000->setEnabled(!exists);
    m_access97->setEnabled(!exists);
}

void PublishLabellingInfoWizard::DestFileBrowse_Click()
{
    const QString chosen = LabellingDialogs::BrowseLabelDatabase(m_destFileName->text());
    // An empty answer leaves the path already entered untouched.
    if (chosen.isEmpty())
        return;
    m_destFileName->setText(chosen);
    // Choosing the same path again gives no change signal, yet its file may have appeared or gone
    // since the last check, so the timer is started here as well.
    m_fileExistsTimer->Start();
}

void PublishLabellingInfoWizard::CommandFolderBrowse_Click()
{
    const QString folder = LabellingDialogs::BrowseTabFilesFolder(m_folderPath->text());
    if (!folder.isEmpty())
        m_folderPath->setText(folder);
}

void PublishLabellingInfoWizard::ViewResultsCmd_Click()
{
    // Access is only looked for here; the path found is not used to open anything. When it is
    // missing, the wizard stays open with its result on view.
    const QString access = Win32API::GetAppPath(QStringLiteral("MSACCESS.EXE"));
    if (access.isEmpty()) {
        GlobalX::ShowInfo(QStringLiteral("Unable to find Microsoft Access on this computer."));
        return;
    }
    Win32API::OpenLink(m_destFileName->text());
    SetCurrentState(Wizard::Close);
}

bool PublishLabellingInfoWizard::IsExistLabelInfoTables(MyDatabase& db)
{
    // kv_labels stands for the whole record; kv_labelnutrients is not tested.
    return db.TableDefs().Exists(QStringLiteral("kv_labels"));
}

QString PublishLabellingInfoWizard::ShowChangesSincelastPublished()
{
    DebugMod::Proc trace(25104005);
    // repaint draws at once, before the comparison starts, whereas update would wait for the event
    // loop.
    repaint();
    if (!m_db || !m_db->DB())
        return QString();
    // The comparison reads the open database's own label tables, so without them there is nothing
    // to compare with and no report is made.
    if (!IsExistLabelInfoTables(*m_db->DB())) {
        GlobalX::ShowInfo(QStringLiteral("This database has not been published using Kalorvane version 3.02 or later."));
        return QString();
    }
    QString text;
    QTextStream stream(&text);
    m_showChangesProgress->Start();
    m_showChangesProgress->SetValue(0);
    m_showChangesProgress->SetActionName(QString());
    m_showChangesProgress->show();
    // The report writes through the stream into text, so both are declared before it and outlive
    // it.
    LabelChangeReport report(stream, *m_db->DB(), m_db->databasepath());
    // On a large file the comparison reads beside the window, as a run does.
    LabellingRun::Targets targets;
    // With only the comparison set, the run writes no destination, tab files or record. The
    // selection stays at its default, LabelFolders, so the documents come from the folders flagged
    // in the database: ticks changed on the page but not yet stored do not count.
    targets.comparison = &report;
    LabellingRun::Outcome outcome = LabellingRun::Outcome::Completed;
    // An error in the run comes back as false from Trap, so the bar is hidden on both paths before
    // the message is shown. The lambda must pass the same targets object that RunLabelling is
    // given, because that is where the progress and Stop are set.
    const bool done = Err::Trap([&] {
        RunLabelling(targets, *m_showChangesProgress, [&] { outcome = LabellingRun::Run(*m_db, targets); });
    });
    m_showChangesProgress->hide();
    if (!done) {
        GlobalX::ShowInfo(QStringLiteral("Unable to compare the labels of ") + m_db->databasepath() +
                          QStringLiteral(": ") + Err::Current().description);
        return QString();
    }
    stream.flush();
    QByteArray bytes;
    GlobalX::StringToBytes(text, bytes);
    // At most one byte is kept for each character of the text: 1,200 characters give a file of no
    // more than 1,200 bytes.
    bytes.truncate(text.size());
    const QString path = SaveChangeReport(bytes);
    // A stopped comparison still has its report saved and its path returned, but it is not opened.
    // For an empty path SaveChangeReport has already told the user why.
    if (path.isEmpty() || outcome != LabellingRun::Outcome::Completed || IsCancel())
        return path;
    // Where no program of the desktop opens text files, the program shows
    // the report itself.
    if (!Win32API::ShellExecuteFile(this, QStringLiteral("open"), path, QString(), QString(), 1))
        (new TextReportWindow(QStringLiteral("Changes Since Last Published"), path, text, window()))->show();
    return path;
}

QString PublishLabellingInfoWizard::SaveChangeReport(const QByteArray& bytes)
{
    // One report of each database, made again at each comparison, where the
    // user finds it again: beside the database and its labels' default
    // destination, or in the program's data folder where that folder takes
    // no new file.
    const QFileInfo database(GlobalX::FileSystemPath(m_db->databasepath()));
    // completeBaseName drops only the last extension, so "Foods.main.db" gives "Foods.main label
    // changes.TXT".
    const QString name = QLatin1Char('/') + database.completeBaseName() + QStringLiteral(" label changes.TXT");
    QString error;
    for (const QString& folder : {database.absolutePath(), GlobalX::GetDataFolder()}) {
        // QSaveFile writes to a temporary file and takes the final name only on commit. If
        // opening, writing in full or committing fails, an earlier report of that name stays as it
        // was and the next folder is tried.
        QSaveFile file(folder + name);
        if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
            return folder + name;
        // Only the first failure is kept, so when both folders fail the message names the one
        // beside the database.
        if (error.isEmpty())
            error = file.fileName() + QStringLiteral(": ") + file.errorString();
    }
    GlobalX::ShowInfo(QStringLiteral("Unable to create file ") + error);
    return QString();
}

void PublishLabellingInfoWizard::DisableUI()
{
    setEnabled(false);
    // Disabling the page already disables its children; doing it to each one as well keeps it
    // disabled even if the page itself is enabled again.
    for (QWidget* child : findChildren<QWidget*>())
        child->setEnabled(false);
}

void PublishLabellingInfoWizard::SetMsg(const QString& text)
{
    m_msg->setText(text);
}

// The frame's button comes first and the page's own is the fallback. The result is null when
// neither has a button of that name, so callers must check it.
QPushButton* PublishLabellingInfoWizard::FrameButton(const QString& name)
{
    if (Wizard* frame = Wizard::Of(this))
        if (auto* button = frame->findChild<QPushButton*>(name))
            return button;
    return findChild<QPushButton*>(name);
}

QString PublishLabellingInfoWizard::Capitalised(const QString& text)
{
    return LabellingDialogs::Capitalised(text);
}

void PublishLabellingInfoWizard::UserControl_Resize()
{
    // No layout holds the tab widget, so it fills the page only because it is resized here.
    m_panes->setGeometry(rect());
}

void PublishLabellingInfoWizard::UserControl_AmbientChanged(const QString& propertyName)
{
    if (propertyName == QLatin1String("Font"))
        FollowAmbientFont();
}
