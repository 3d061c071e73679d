/*
 * Builds a modal dialog with a checkable row for each changed document and turns the ticks into
 * flags in DocumentsEx. Register supplies the opener that creates it; Init must run before OK is
 * pressed, because it stores the database pointer that MarkSelectedForCommit uses. ShowModal
 * blocks until a button, Escape or the close box ends the dialog, and the caller reads the outcome
 * from Cancelled, since no dialog result is returned. The document id travels from the query to
 * the update in the row's Qt::UserRole data.
 */
#include "dbtools/SaveToWebDlg.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "data/DBClass.h"
#include "db/MyRecordset.h"
#include "platform/HandlerGuard.h"
#include "platform/UserControl.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

const QString SaveToWebDlg::kModule = QStringLiteral("SaveToWebDlg");

namespace {

// The documents changed on the client whose folder exists, with the names
// of both.
const QString kClientChanges = QStringLiteral(
    "SELECT DocId,Documents.Name AS Name,Folders.Name AS FolderName "
    " FROM DocumentsEx,Documents,Folders "
    " Where IsModifiedbyClient = 1"
    " AND DocumentsEx.DocId=Documents.ID"
    " AND Documents.FolderId=Folders.Id");

}  // namespace

SaveToWebDlg::SaveToWebDlg(QWidget* parent)
    : QDialog(parent)
    , m_ok(new QPushButton(QStringLiteral("OK"), this))
    , m_cancel(new QPushButton(QStringLiteral("Cancel"), this))
    , m_saveList(new QListWidget(this))
    , m_text1(new QPlainTextEdit(this))
    , m_label1(new QLabel(QStringLiteral("Save:"), this))
    , m_label2(new QLabel(QStringLiteral("Comment:"), this))
{
    DebugMod::Proc trace(36112001);
    setObjectName(QStringLiteral("SaveToWebDlg"));
    setWindowTitle(QStringLiteral("Save"));
    m_ok->setObjectName(QStringLiteral("OKCmd"));
    m_ok->setDefault(true);
    m_cancel->setObjectName(QStringLiteral("CancelCmd"));
    m_saveList->setObjectName(QStringLiteral("SaveList"));
    m_text1->setObjectName(QStringLiteral("Text1"));
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label2->setObjectName(QStringLiteral("Label2"));
    setTabOrder(m_ok, m_cancel);
    setTabOrder(m_cancel, m_saveList);
    setTabOrder(m_saveList, m_text1);

    auto* layout = new QGridLayout(this);
    layout->addWidget(m_label1, 0, 0);
    layout->addWidget(m_saveList, 1, 0);
    layout->addWidget(m_label2, 2, 0);
    layout->addWidget(m_text1, 3, 0);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    buttons->addStretch(1);
    // The button column starts beside the list in row 1 and spans three rows, down to the comment
    // box; the stretch under the buttons keeps them at the top.
    layout->addLayout(buttons, 1, 1, 3, 1);
    layout->setRowStretch(1, 3);
    layout->setRowStretch(3, 1);
    resize(420, 320);

    connect(m_ok, &QPushButton::clicked, this,
            [this] { HandlerGuard::Run(kModule, QStringLiteral("Command2_Click"), [this] { OKCmd_Click(); }); });
    connect(m_cancel, &QPushButton::clicked, this,
            [this] { HandlerGuard::Run(kModule, QStringLiteral("Command1_Click"), [this] { CancelCmd_Click(); }); });
    HandlerGuard::Run(kModule, QStringLiteral("Form_Load"), [this] { GlobalX::ApplyFormStyle(this); });
}

void SaveToWebDlg::Register()
{
    DatabaseDialogs::SetSaveToWebDialogOpener([] { return std::make_unique<SaveToWebDlg>(); });
}

void SaveToWebDlg::Init(DBClass& database)
{
    DebugMod::Proc trace(36112002);
    m_db = &database;
    // Clearing first lets Init run again without duplicate rows; ticks from an earlier fill are
    // lost.
    m_saveList->clear();
    const auto rs = database.OpenRecordset(kClientChanges, 0);
    for (; !rs->IsEOF(); rs->MoveNext()) {
        auto* item = new QListWidgetItem(rs->FValueStr(QStringLiteral("Name")) + QStringLiteral(" - ") +
                                             rs->FValueStr(QStringLiteral("FolderName")),
                                         m_saveList);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // An item shows a check box only once it has a check state, so the flag alone is not
        // enough.
        item->setCheckState(Qt::Unchecked);
        item->setData(Qt::UserRole, rs->FValueLng(QStringLiteral("DocId"), 0));
    }
    rs->CloseRS();
}

// A top-level owner at 100,100 sized 800 by 600 has its centre at 499,399; a 420 by 320 dialog has
// its own at 209,159, so it moves to 290,240. With a null or hidden owner the placement is left to
// Qt.
void SaveToWebDlg::ShowModal(QWidget* owner)
{
    // The caller owns the dialog, so the owner only places it.
    if (owner && owner->isVisible())
        move(owner->geometry().center() - rect().center());
    setWindowModality(Qt::ApplicationModal);
    exec();
}

void SaveToWebDlg::DisableUI() { ::DisableUI(this); }

void SaveToWebDlg::reject()
{
    HandlerGuard::Run(kModule, QStringLiteral("Command1_Click"), [this] { CancelCmd_Click(); });
}

void SaveToWebDlg::OKCmd_Click()
{
    // Hiding ends the loop in exec, but exec returns only after this handler has, so the updates
    // run before ShowModal comes back.
    hide();
    m_cancelled = false;
    MarkSelectedForCommit();
}

void SaveToWebDlg::CancelCmd_Click()
{
    m_cancelled = true;
    // Calls done because reject is overridden to run this method and would recurse without end.
    done(QDialog::Rejected);
}

void SaveToWebDlg::MarkSelectedForCommit()
{
    DebugMod::Proc trace(36112003);
    // Clears the request on every row, listed or not, so that one left from an earlier commit does
    // not join this one. With documents 10, 11 and 12 listed and 11 ticked, this reset is followed
    // by a single update for Docid 11.
    m_db->Execute(QStringLiteral("Update DocumentsEx SET IsRequestCommit=0"));
    for (int i = 0; i < m_saveList->count(); ++i) {
        const QListWidgetItem* item = m_saveList->item(i);
        if (item->checkState() == Qt::Checked)
            m_db->Execute(QStringLiteral("Update DocumentsEx SET IsRequestCommit=1 WHERE Docid=") +
                          QString::number(item->data(Qt::UserRole).toInt()));
    }
}
