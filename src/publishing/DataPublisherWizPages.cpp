// The wizard's window: its pages, the moves between them, the cabinet checks
// and the page controls' handlers.

#include "publishing/DataPublisherWiz.h"

#include "controls/ProgressBarEx.h"
#include "controls/kvObjectsSelListBox.h"
#include "core/DebugMod.h"
#include "core/FileDialogService.h"
#include "core/GlobalX.h"
#include "core/HelpPages.h"
#include "core/KvError.h"
#include "core/Switches.h"
#include "core/WER.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

const QString kWizardModule = QStringLiteral("DataPublisherWiz");

// Runs an event handler, handing its error to the central handler.
template <typename F>
void RunHandler(const char* name, F&& handler)
{
    try {
        handler();
    } catch (...) {
        WER::ReportError(kWizardModule, QString::fromLatin1(name));
    }
}

QLineEdit* StatusBox(QGridLayout* grid, int row, const QString& caption, QWidget* parent, QLabel** label = nullptr)
{
    auto* text = new QLabel(caption, parent);
    auto* box = new QLineEdit(parent);
    box->setReadOnly(true);
    grid->addWidget(text, row, 0);
    grid->addWidget(box, row, 1);
    if (label)
        *label = text;
    return box;
}

}  // namespace

DataPublisherWiz::DataPublisherWiz(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DataPublisherWiz"));
    HelpPages::SetPage(this, HelpPages::kPublishing);
    BuildWindow();
    Form_Load();
}

DataPublisherWiz::~DataPublisherWiz() = default;

void DataPublisherWiz::BuildWindow()
{
    auto* layout = new QVBoxLayout(this);
    MAININSTRUCTION = new QLabel(QStringLiteral("Publish analyses for recipes and foods in this database"), this);
    MAININSTRUCTION->setObjectName(QStringLiteral("MAININSTRUCTION"));
    layout->addWidget(MAININSTRUCTION);
    Panes = new QStackedWidget(this);
    Panes->setObjectName(QStringLiteral("Panes"));
    layout->addWidget(Panes, 1);
    std::array<QWidget*, kPageCount> pages{};
    for (int i = 0; i < kPageCount; ++i) {
        pages[size_t(i)] = new QWidget(Panes);
        Panes->addWidget(pages[size_t(i)]);
    }

    // 0: introduction and the status pane.
    auto* intro = new QVBoxLayout(pages[0]);
    MainLabel = new QLabel(
        QStringLiteral("This wizard guides you through the steps to publish this database so that the foods and "
                       "recipes in it can be used as foods/ingredients in other databases. You can also package the "
                       "datasource into a Kalorvane cabinet file for easy distribution to other users."),
        pages[0]);
    MainLabel->setWordWrap(true);
    intro->addWidget(MainLabel);
    StatusPane = new QFrame(pages[0]);
    StatusPane->setObjectName(QStringLiteral("StatusPane"));
    auto* grid = new QGridLayout(StatusPane);
    PublishID = StatusBox(grid, 0, QStringLiteral("Publish ID:"), StatusPane);
    FirstPublished = StatusBox(grid, 1, QStringLiteral("First Published:"), StatusPane);
    LastPublished = StatusBox(grid, 2, QStringLiteral("Last Published:"), StatusPane);
    Revision = StatusBox(grid, 3, QStringLiteral("Revision:"), StatusPane);
    CountryID = StatusBox(grid, 4, QStringLiteral("Country"), StatusPane, &CountryLabel);
    CountryID->setText(QStringLiteral("0"));
    CommandShowChanges = new QPushButton(QStringLiteral("&Show Changes Since Last Published"), StatusPane);
    SetPublishIDCmd = new QPushButton(QStringLiteral("set publishid"), StatusPane);
    grid->addWidget(CommandShowChanges, 5, 0, 1, 2);
    grid->addWidget(SetPublishIDCmd, 6, 0, 1, 2);
    Progress = new ProgressBarEx(StatusPane);
    Progress->hide();
    grid->addWidget(Progress, 7, 0, 1, 2);
    intro->addWidget(StatusPane);
    UnpublishCmd = new QPushButton(QStringLiteral("Unpublish"), pages[0]);
    intro->addWidget(UnpublishCmd);
    intro->addStretch();

    // 3: folders.
    auto* folders = new QVBoxLayout(pages[kFoldersPage]);
    folders->addWidget(new QLabel(QStringLiteral("Which folders contain the documents you want to publish?"),
                                  pages[kFoldersPage]));
    FoldersToPublish = new kvObjectsSelListBox(pages[kFoldersPage]);
    FoldersToPublish->setObjectName(QStringLiteral("FoldersToPublish"));
    FoldersToPublish->SetObjectType(4);
    folders->addWidget(FoldersToPublish, 1);

    // 4: nutrients.
    auto* nutrients = new QVBoxLayout(pages[kNutrientsPage]);
    nutrients->addWidget(new QLabel(
        QStringLiteral("Which nutrients & components do you wish to include in the published datasource?"),
        pages[kNutrientsPage]));
    NutrientsList = new QListWidget(pages[kNutrientsPage]);
    NutrientsList->setObjectName(QStringLiteral("Nutrients"));
    NutrientsList->setSelectionMode(QAbstractItemView::MultiSelection);
    nutrients->addWidget(NutrientsList, 1);
    IncludeAll = new QCheckBox(QStringLiteral("Include all nutrients && components"), pages[kNutrientsPage]);
    nutrients->addWidget(IncludeAll);

    // 5: cabinet.
    auto* cabinet = new QVBoxLayout(pages[kCabinetPage]);
    auto* cabinetText = new QLabel(
        QStringLiteral("Create a Kalorvane cabinet file to send this datasource to other users. When your user opens "
                       "this file the data source will automatically be installed."),
        pages[kCabinetPage]);
    cabinetText->setWordWrap(true);
    cabinet->addWidget(cabinetText);
    CreateCABFile = new QCheckBox(QStringLiteral("Create a Kalorvane Cabinet File"), pages[kCabinetPage]);
    cabinet->addWidget(CreateCABFile);
    CabLabel1 = new QLabel(QStringLiteral("What is the pathname for the cabinet file?"), pages[kCabinetPage]);
    cabinet->addWidget(CabLabel1);
    auto* nameRow = new QHBoxLayout;
    CABFileName = new QLineEdit(pages[kCabinetPage]);
    CABFileName->setObjectName(QStringLiteral("CABFileName"));
    CABFileBrowse = new QPushButton(QStringLiteral("&Browse..."), pages[kCabinetPage]);
    nameRow->addWidget(CABFileName, 1);
    nameRow->addWidget(CABFileBrowse);
    cabinet->addLayout(nameRow);
    cabinet->addStretch();
    CabLabel1->setEnabled(false);
    CABFileName->setEnabled(false);
    CABFileBrowse->setEnabled(false);

    // 6: ready.
    auto* ready = new QVBoxLayout(pages[kReadyPage]);
    ready->addWidget(new QLabel(QStringLiteral("Ready to publish this database."), pages[kReadyPage]));
    ready->addStretch();

    // 7: progress.
    auto* progress = new QVBoxLayout(pages[kProgressPage]);
    msg = new QLineEdit(pages[kProgressPage]);
    msg->setObjectName(QStringLiteral("msg"));
    msg->setReadOnly(true);
    progress->addWidget(msg);
    ProgressBar = new ProgressBarEx(pages[kProgressPage]);
    // Shown when the items are read: a run refused before shows no empty bar.
    ProgressBar->hide();
    progress->addWidget(ProgressBar);
    progress->addStretch();

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    PreviousBtn = new QPushButton(QStringLiteral("&Previous"), this);
    NextBtn = new QPushButton(QStringLiteral("&Next"), this);
    CancelCmd = new QPushButton(QStringLiteral("Cancel"), this);
    FinishCmd = new QPushButton(QStringLiteral("&Finish"), this);
    FinishCmd->hide();
    for (QPushButton* button : {PreviousBtn, NextBtn, CancelCmd})
        buttons->addWidget(button);
    layout->addLayout(buttons);
    NextBtn->setDefault(true);
    NextBtn->setAutoDefault(true);
    PreviousBtn->setAutoDefault(false);
    CancelCmd->setAutoDefault(false);
    resize(560, 420);

    connect(NextBtn, &QPushButton::clicked, this, [this] { RunHandler("NextBtn_Click", [this] { NextBtn_Click(); }); });
    connect(PreviousBtn, &QPushButton::clicked, this,
            [this] { RunHandler("PreviousBtn_Click", [this] { PreviousBtn_Click(); }); });
    connect(CancelCmd, &QPushButton::clicked, this,
            [this] { RunHandler("CancelCmd_Click", [this] { CancelCmd_Click(); }); });
    connect(CreateCABFile, &QCheckBox::clicked, this,
            [this] { RunHandler("CreateCABFile_Click", [this] { CreateCABFile_Click(); }); });
    connect(CABFileBrowse, &QPushButton::clicked, this,
            [this] { RunHandler("CABFileBrowse_Click", [this] { CABFileBrowse_Click(); }); });
    connect(IncludeAll, &QCheckBox::clicked, this,
            [this] { RunHandler("IncludeAll_Click", [this] { IncludeAll_Click(); }); });
    connect(CommandShowChanges, &QPushButton::clicked, this,
            [this] { RunHandler("CommandShowChanges_Click", [this] { CommandShowChanges_Click(); }); });
    connect(SetPublishIDCmd, &QPushButton::clicked, this,
            [this] { RunHandler("SetPublishIDCmd_Click", [this] { SetPublishIDCmd_Click(); }); });
    connect(UnpublishCmd, &QPushButton::clicked, this,
            [this] { RunHandler("UnpublishCmd_Click", [this] { UnpublishCmd_Click(); }); });
}

void DataPublisherWiz::Form_Load()
{
    GlobalX::ApplyFormStyle(this);
    SetPublishIDCmd->setVisible(DevEnvSwitch());
    setWindowTitle(QStringLiteral("Publish Kalorvane Database"));
    GlobalX::ApplyFormStyle(this);
    PublishID->setReadOnly(!DevEnvSwitch());
    CountryLabel->show();
    CountryID->show();
    CountryID->setReadOnly(!DevEnvSwitch());
    m_cancelled = false;
    m_inUse.fill(true);
    GoToPage(1);
    UnpublishCmd->setVisible(DevEnvSwitch());
}

int DataPublisherWiz::CurrentPage() const
{
    return Panes->currentIndex();
}

void DataPublisherWiz::SetPageInUse(int page, bool inUse)
{
    m_inUse[size_t(page)] = inUse;
    // Taking the current page out of use shows the next page in use.
    if (!inUse && CurrentPage() == page) {
        int next = page;
        while (next < kPageCount - 1 && !m_inUse[size_t(next)])
            ++next;
        Panes->setCurrentIndex(next);
    }
}

void DataPublisherWiz::GoToPage(int page)
{
    DebugMod::Proc trace(33111001);
    if (page == kProgressPage) {
        NextBtn->setEnabled(false);
        Panes->setCurrentIndex(kProgressPage);
        m_cancelRole = false;
        CommandShowChanges->setEnabled(false);
        PublishDatabase();
        return;
    }
    page = std::max(page, 0);
    const int current = CurrentPage();
    if (page > current) {
        while (page < kPageCount - 1 && !m_inUse[size_t(page)])
            ++page;
    } else {
        while (page > 0 && !m_inUse[size_t(page)])
            --page;
    }
    if (page == kReadyPage && CABFileName->isEnabled() && !CabinetNameAccepted())
        return;
    Panes->setCurrentIndex(page);
    NextBtn->setText(page > kCabinetPage ? QStringLiteral("&Finish") : QStringLiteral("&Next"));
    PreviousBtn->setEnabled(page >= 2 && page <= kReadyPage);
}

bool DataPublisherWiz::CabinetNameAccepted()
{
    const QString name = CABFileName->text().trimmed();
    if (name.isEmpty()) {
        GlobalX::ShowInfo(QStringLiteral("Kalorvane cabinet file name required."));
        return false;
    }
    const qsizetype cut = std::max(name.lastIndexOf(QLatin1Char('\\')),
                                   std::max(name.lastIndexOf(QLatin1Char(':')), name.lastIndexOf(QLatin1Char('/'))));
    if (cut >= 0) {
        const QString folder = GlobalX::FileSystemPath(name.left(cut));
        if (!folder.isEmpty() && !QFileInfo(folder).isDir()) {
            GlobalX::ShowInfo(QStringLiteral("Folder does not exist."));
            return false;
        }
        if (GlobalX::GetFileTitle(name.mid(cut + 1)).isEmpty()) {
            GlobalX::ShowInfo(QStringLiteral("Cabinet file name required."));
            return false;
        }
    }
    if (QFileInfo::exists(GlobalX::FileSystemPath(name)) &&
        !GlobalX::AskQuestionNoByDefault(QStringLiteral("A file with this name already exists. Replace?")))
        return false;
    return true;
}

void DataPublisherWiz::NextBtn_Click()
{
    GoToPage(CurrentPage() + 1);
}

void DataPublisherWiz::PreviousBtn_Click()
{
    GoToPage(CurrentPage() - 1);
}

void DataPublisherWiz::CancelCmd_Click()
{
    m_cancelled = true;
    hide();
}

void DataPublisherWiz::reject()
{
    // Escape presses Cancel only until the progress page.
    if (m_cancelRole)
        CancelCmd->click();
}

void DataPublisherWiz::closeEvent(QCloseEvent* event)
{
    // While the compilation or a change report lets events through, the
    // close box cancels and the window stays; otherwise it closes.
    if (m_pumping) {
        m_cancelled = true;
        event->ignore();
        return;
    }
    event->accept();
    hide();
}

void DataPublisherWiz::CreateCABFile_Click()
{
    const bool on = CreateCABFile->isChecked();
    CABFileName->setEnabled(on);
    CABFileBrowse->setEnabled(on);
    CabLabel1->setEnabled(on);
}

void DataPublisherWiz::CABFileBrowse_Click()
{
    const QString chosen = FileDialogService::SaveFile(
        QStringLiteral("Kalorvane Cabinet File"),
        QStringLiteral("Kalorvane Cabinet File (*.KVC)|*.KVC|All Files (*.*)|*.*|"), QString(), CABFileName->text(),
        // The ready pane asks before a file that is there is replaced.
        QStringLiteral("KVC"), FileDialogService::TakenName::CallerDecides);
    if (!chosen.isEmpty())
        CABFileName->setText(chosen);
}

void DataPublisherWiz::IncludeAll_Click()
{
    const int position = NutrientsList->currentRow();
    const bool on = IncludeAll->isChecked();
    for (int i = 0; i < NutrientsList->count(); ++i) {
        QListWidgetItem* row = NutrientsList->item(i);
        if (row->data(Qt::UserRole).toInt() >= 0)
            row->setSelected(on);
    }
    NutrientsList->setCurrentRow(position, QItemSelectionModel::NoUpdate);
}
