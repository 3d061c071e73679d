/*
 * Offers three ways to a database: a recent one, opening another or creating one. The command
 * lists report the index of the clicked link, and its handler turns that into a path and passes it
 * to Choose, which records the path and closes the dialog as accepted. When no usable path comes
 * out, the handler returns and the dialog stays up for another choice. The two columns have no
 * layout: Arrange places them by hand whenever the dialog is resized or shown.
 */
#include "shell/StartKalorvane2.h"

#include "controls/BottomPane.h"
#include "controls/CommandLinkList.h"
#include "controls/VistaLabel.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/Switches.h"
#include "core/WER.h"
#include "dbtools/GetDBDlg.h"
#include "dbtools/RecentDatabasesCommandList.h"
#include "platform/HandlerGuard.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

const QString StartKalorvane2::kModule = QStringLiteral("StartKalorvane2");
const QString StartKalorvane2::kNoRecentDatabases =
    QStringLiteral("No recently opened Kalorvane databases were found.");
const QString StartKalorvane2::kFileNotFound = QStringLiteral("File not found.");
const QString StartKalorvane2::kServerNotInstalled =
    QStringLiteral("Kalorvane Server Extensions are not installed or there is a configuration error.");

StartKalorvane2::StartKalorvane2(QWidget* parent)
    : QDialog(parent)
    , m_recentLabel(new VistaLabel(this))
    , m_recent(new RecentDatabasesCommandList(this))
    , m_noRecent(new QLabel(kNoRecentDatabases, this))
    , m_openLabel(new VistaLabel(this))
    , m_open(new CommandLinkList(this))
    , m_createLabel(new VistaLabel(this))
    , m_create(new CommandLinkList(this))
    , m_recall(new QCheckBox(QStringLiteral("Start a &24-hour recall interview"), this))
    , m_bottomPane(new BottomPane(this))
    , m_cancel(new QPushButton(QStringLiteral("Cancel"), this))
{
    DebugMod::Proc trace(13030001);
    setObjectName(QStringLiteral("StartKalorvane2"));
    setWindowTitle(GlobalX::GetAppTitle());
    // Without tracking, move events arrive only while a button is held, and mouseMoveEvent could
    // not hide the lists' buttons on a plain move.
    setMouseTracking(true);
    m_recentLabel->setObjectName(QStringLiteral("RecentLabel"));
    m_recentLabel->SetCaption(QStringLiteral("Open a recent database"));
    m_recent->setObjectName(QStringLiteral("RecentDatabases"));
    m_noRecent->setObjectName(QStringLiteral("NoRecentDatabasesMsg"));
    m_noRecent->setWordWrap(true);
    m_openLabel->SetCaption(QStringLiteral("Open"));
    m_open->setObjectName(QStringLiteral("OpenDBCmdList"));
    // The bar separates the links, and their order fixes the index the click handlers test: 0 is
    // the server, 1 the standalone file. Keep the order the same in the create list and its
    // secondary texts.
    m_open->SetMainInstructions(QStringLiteral("Open from database server|Open standalone database file"));
    m_createLabel->SetCaption(QStringLiteral("Create"));
    m_create->setObjectName(QStringLiteral("CreateNewDBCmdList"));
    m_create->SetMainInstructions(QStringLiteral("Create on database server|Create standalone database file"));
    m_create->SetSecondaryInstructions(
        QStringLiteral("Choose for maximum robustness and security|Choose for simplicity and flexibility"));
    m_recall->setObjectName(QStringLiteral("Is24HourRecallCheck"));
    m_bottomPane->setObjectName(QStringLiteral("BottomPane1"));
    m_cancel->setObjectName(QStringLiteral("CancelCmd"));

    auto* buttons = new QHBoxLayout(m_bottomPane);
    buttons->setContentsMargins(12, 10, 12, 10);
    buttons->addWidget(m_recall);
    buttons->addStretch(1);
    buttons->addWidget(m_cancel);
    resize(760, 440);

    connect(m_recent, &RecentDatabasesCommandList::Click, this, [this](int16_t& index) {
        // The signal passes its index by reference; the handler gets a copy, so the sender's value
        // stays as it was.
        const int16_t at = index;
        HandlerGuard::Run(kModule, QStringLiteral("RecentDatabases_Click"), [this, at] { RecentDatabases_Click(at); });
    });
    connect(m_open, &CommandLinkList::Click, this, [this](int16_t& index) {
        const int16_t at = index;
        HandlerGuard::Run(kModule, QStringLiteral("OpenDBCmdList_Click"), [this, at] { OpenDBCmdList_Click(at); });
    });
    connect(m_create, &CommandLinkList::Click, this, [this](int16_t& index) {
        const int16_t at = index;
        HandlerGuard::Run(kModule, QStringLiteral("CreateNewDBCmdList_Click"),
                          [this, at] { CreateNewDBCmdList_Click(at); });
    });
    // Goes to the overridden reject, as Esc and the close box do, so these ways out all set
    // m_cancelled.
    connect(m_cancel, &QPushButton::clicked, this, &StartKalorvane2::reject);
    ShowRecentOrNotice();
}

bool StartKalorvane2::Is24HourRecall() const { return m_recall->isChecked(); }

void StartKalorvane2::ShowRecentOrNotice()
{
    // Exactly one of the list and the notice is visible, which they need because Arrange gives
    // both the same place.
    const bool any = m_recent->IsRecentDatabases();
    m_recent->setVisible(any);
    m_noRecent->setVisible(!any);
}

void StartKalorvane2::Choose(const QString& path)
{
    GlobalX::SetDatabasePath(path);
    m_databasePath = path;
    // Set before accept, which emits its signals at once.
    m_cancelled = false;
    accept();
}

void StartKalorvane2::RecentDatabases_Click(int16_t index)
{
    DebugMod::Proc trace(13030002);
    const QString path = m_recent->databasepath(index);
    // An address or server path is no file on this machine, so it is taken without the existence
    // test below.
    if (MainModule::IsURL(path) || GlobalX::IsServerPath(path)) {
        Choose(path);
        return;
    }
    if (!path.isEmpty() && GlobalX::FileExists(path)) {
        // Choose sets the path again; it is set here first so that the asserts can check what
        // GlobalX hands back, namely an existing file with the same path apart from case.
        GlobalX::SetDatabasePath(path);
        WER::Assert(GlobalX::FileExists(GlobalX::GetDatabasePath()), QStringLiteral("SKV237128989"));
        WER::Assert(GlobalX::GetDatabasePath().compare(path, Qt::CaseInsensitive) == 0,
                    QStringLiteral("SKV2371287312"));
        Choose(path);
        return;
    }
    // Reached for an empty path or a file that is gone; the global database path has not been
    // touched.
    GlobalX::ShowError(kFileNotFound);
}

void StartKalorvane2::OpenDBCmdList_Click(int16_t index)
{
    DebugMod::Proc trace(13030003);
    if (index == 0) {
        GlobalX::ShowError(kServerNotInstalled);
        return;
    }
    GetDBDlg dlg(this);
    const QString path = dlg.GetDB(false);
    // An empty path means that nothing was picked, so the start dialog stays open.
    if (path.isEmpty())
        return;
    WER::Assert(GlobalX::IsServerPath(path) || GlobalX::FileExists(path), QStringLiteral("SKV237128990"));
    Choose(path);
}

void StartKalorvane2::CreateNewDBCmdList_Click(int16_t index)
{
    DebugMod::Proc trace(13030004);
    if (index == 0) {
        GlobalX::ShowError(kServerNotInstalled);
        return;
    }
    GetDBDlg dlg(this);
    const QString path = dlg.GetDB(true);
    if (path.isEmpty())
        return;
    // Stricter than the assert for opening: a new database must be a file that exists by now, and
    // a server path does not count.
    WER::Assert(GlobalX::FileExists(path), QStringLiteral("SKV237128991"));
    Choose(path);
}

void StartKalorvane2::reject()
{
    m_cancelled = true;
    QDialog::reject();
}

void StartKalorvane2::Arrange()
{
    // The command lists set their own heights from their links; the rest
    // follows them down each column.
    constexpr int kMargin = 12;
    constexpr int kHeading = 26;
    constexpr int kGap = 16;
    const int bottomHeight = m_bottomPane->sizeHint().height();
    m_bottomPane->setGeometry(0, height() - bottomHeight, width(), bottomHeight);
    // Three margins, left, middle and right, are taken off before halving. At width 760 a column
    // is (760 - 36) / 2 = 362, the right one starts at 24 + 362 = 386 and ends at 748, which
    // leaves 12.
    const int column = (width() - 3 * kMargin) / 2;
    const int left = kMargin;
    const int right = 2 * kMargin + column;

    m_recentLabel->setGeometry(left, kMargin, column, kHeading);
    const int listTop = kMargin + kHeading + 4;
    m_recent->setGeometry(left, listTop, column, m_recent->height());
    // The notice wraps, so its height depends on the column's width.
    m_noRecent->setGeometry(left, listTop, column, m_noRecent->heightForWidth(column));

    m_openLabel->setGeometry(right, kMargin, column, kHeading);
    m_open->setGeometry(right, listTop, column, m_open->height());
    // Reads the geometry just set, so it must follow that call. QRect's bottom is top + height -
    // 1: a list 100 high at 42 has its bottom at 141, and the Create heading starts at 157.
    const int createTop = m_open->geometry().bottom() + kGap;
    m_createLabel->setGeometry(right, createTop, column, kHeading);
    m_create->setGeometry(right, createTop + kHeading + 4, column, m_create->height());
}

void StartKalorvane2::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    Arrange();
    ShowRecentOrNotice();
}

void StartKalorvane2::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Arranged again because a list's height can change without the dialog being resized.
    Arrange();
    ShowRecentOrNotice();
}

void StartKalorvane2::mouseMoveEvent(QMouseEvent* event)
{
    // A move over the dialog's bare background arrives here, so the pointer has left the lists and
    // their buttons can go.
    m_recent->HideButtons();
    m_open->HideButtons();
    m_create->HideButtons();
    QDialog::mouseMoveEvent(event);
}
