/*
 * Edits one line of text and reports the outcome through that text alone. OK, Cancel, Esc and the
 * user's close box end in CommandOK_Click or CommandCancel_Click, which hide the window and so end
 * its modal loop, while the edit's change signal keeps the OK button in step with the text.
 */
#include "controls/NewFolderDlg.h"

#include "core/GlobalX.h"
#include "platform/HandlerGuard.h"
#include "platform/UserControl.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

const QString NewFolderDlg::kModule = QStringLiteral("NewFolderDlg");

NewFolderDlg::NewFolderDlg(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                         Qt::MSWindowsFixedSizeDialogHint)
    , m_label(new QLabel(QStringLiteral("New Folder Name:"), this))
    , m_folderName(new QLineEdit(this))
    , m_ok(new QPushButton(QStringLiteral("&OK"), this))
    , m_cancel(new QPushButton(QStringLiteral("&Cancel"), this))
{
    setWindowTitle(QStringLiteral("New Folder"));
    setModal(true);
    m_label->setObjectName(QStringLiteral("Label1"));
    m_folderName->setObjectName(QStringLiteral("FolderName"));
    m_ok->setObjectName(QStringLiteral("CommandOK"));
    m_cancel->setObjectName(QStringLiteral("CommandCancel"));
    m_label->setBuddy(m_folderName);
    m_ok->setDefault(true);
    m_ok->setAutoDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_label);
    layout->addWidget(m_folderName);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    m_folderName->setMinimumWidth(280);
    setTabOrder(m_folderName, m_ok);
    setTabOrder(m_ok, m_cancel);

    connect(m_ok, &QPushButton::clicked, this, [this] { HandlerGuard::Run(kModule, QStringLiteral("CommandOK_Click"), [this] { CommandOK_Click(); }); });
    connect(m_cancel, &QPushButton::clicked, this,
            [this] { HandlerGuard::Run(kModule, QStringLiteral("CommandCancel_Click"), [this] { CommandCancel_Click(); }); });
    connect(m_folderName, &QLineEdit::textChanged, this,
            [this] { HandlerGuard::Run(kModule, QStringLiteral("FolderName_Change"), [this] { FolderName_Change(); }); });
    HandlerGuard::Run(kModule, QStringLiteral("Form_Load"), [this] { GlobalX::ApplyFormStyle(this); });
}

void NewFolderDlg::DisableUI() { ::DisableUI(this); }

void NewFolderDlg::reject()
{
    HandlerGuard::Run(kModule, QStringLiteral("CommandCancel_Click"), [this] { CommandCancel_Click(); });
}

void NewFolderDlg::closeEvent(QCloseEvent* event)
{
    // A close that comes from the window system is spontaneous and is turned into a Cancel. One
    // made by the program goes to QDialog, which calls reject() on a visible window, so the text
    // is emptied there too.
    if (!event->spontaneous()) {
        QDialog::closeEvent(event);
        return;
    }
    event->ignore();
    HandlerGuard::Run(kModule, QStringLiteral("Form_QueryUnload"), [this] { CommandCancel_Click(); });
}

// Neither this nor Cancel calls done(), so exec() gives the same result for both and only the text
// tells them apart.
void NewFolderDlg::CommandOK_Click() { hide(); }

void NewFolderDlg::CommandCancel_Click()
{
    // Clearing a text that was not empty also runs FolderName_Change, which disables OK.
    m_folderName->clear();
    hide();
}

// Trimming serves the test only: a text of blanks disables OK, while " Soup " enables it and keeps
// its blanks.
void NewFolderDlg::FolderName_Change() { m_ok->setEnabled(!m_folderName->text().trimmed().isEmpty()); }
