// The folder tree's commands: its context menu, the Delete and F2 keys and
// the editing of a folder's name in place.

#include "shell/FoldersView.h"

#include "platform/KeyCodes.h"
#include "shell/FoldersViewParts.h"

#include "controls/DBCC.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/MessageService.h"
#include "core/WER.h"
#include "core/Win32API.h"
#include "data/DBClass.h"

#include <QAction>
#include <QCursor>
#include <QMenu>

namespace {

const QString kNewFolderName = QStringLiteral("New Folder");
const QString kLineBreak = QStringLiteral("\r\n");

struct MenuEntry {
    const char* name;
    const char* caption;  // empty for a separator
    const char* shortcut;
    bool checkable;
};

const MenuEntry kContextMenu[] = {
    {"DeleteCmd", "&Delete", "Del", false},
    {"RenameCmd", "&Rename", "F2", false},
    {"Sep01", "", "", false},
    {"NewCmd", "&New Folder", "", false},
    {"EmptyDeletedItemsFolderCmd", "&Empty Deleted Items Folder", "", false},
    {"SpecialFoldersSep", "", "", false},
    {"ShowTemplatesFolderCmd", "Show &Templates Folder", "", true},
    {"ShowDeleteditemsFolderCmd", "Show De&leted Items Folder", "", true},
    {"HiddenFoldersSep", "", "", false},
    {"ShowHiddenFoldersCmd", "Show Hidden Folders", "", true},
};

const MenuEntry kCopyMoveMenu[] = {
    {"CopyCmd", "&Copy", "", false},
    {"MoveCmd", "&Move", "", false},
    {"Sep02", "", "", false},
    {"CancelCmd", "C&ancel", "", false},
};

// A question in a plain box with Yes, No and Cancel: its text shown as
// laid out, with the application title.
bool AskPlainYesNoCancelIsYes(const QString& text)
{
    MessageRequest request;
    request.mainInstruction = text;
    request.text = text;
    request.style = GlobalX::MsgStyle::YesNoCancel;
    request.title = GlobalX::GetAppTitle();
    return MessageService::Instance().Show(request) == GlobalX::MsgResult::Yes;
}

}  // namespace

void FoldersView::BuildMenus()
{
    const auto build = [this](const QString& name, const auto& entries) {
        auto* menu = new QMenu(this);
        menu->setObjectName(name);
        for (const MenuEntry& entry : entries) {
            QAction* action = nullptr;
            if (*entry.caption == '\0') {
                action = menu->addSeparator();
            } else {
                QString caption = QString::fromLatin1(entry.caption);
                if (*entry.shortcut != '\0')
                    caption += QLatin1Char('\t') + QString::fromLatin1(entry.shortcut);
                action = menu->addAction(caption);
                action->setCheckable(entry.checkable);
            }
            action->setObjectName(QString::fromLatin1(entry.name));
            m_commands.append(action);
        }
        return menu;
    };
    m_contextMenu = build(QStringLiteral("AllFoldersContextMenu"), kContextMenu);
    m_copyMoveMenu = build(QStringLiteral("CopyMoveMenu"), kCopyMoveMenu);

    const auto onClick = [this](const char* name, const char* routine, void (FoldersView::*command)()) {
        QAction* action = Command(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, [this, action, routine, command] {
            // A checked entry of the menu has already flipped itself; the
            // command reads the mark as it stood and sets it.
            if (action->isCheckable())
                action->setChecked(!action->isChecked());
            Handle(routine, [&] { (this->*command)(); });
        });
    };
    onClick("DeleteCmd", "DeleteCmd_Click", &FoldersView::DeleteCmd_Click);
    onClick("RenameCmd", "RenameCmd_Click", &FoldersView::RenameCmd_Click);
    onClick("NewCmd", "NewCmd_Click", &FoldersView::NewCmd_Click);
    onClick("EmptyDeletedItemsFolderCmd", "EmptyDeletedItemsFolderCmd_Click",
            &FoldersView::EmptyDeletedItemsFolderCmd_Click);
    onClick("ShowTemplatesFolderCmd", "ShowTemplatesFolderCmd_Click", &FoldersView::ShowTemplatesFolderCmd_Click);
    onClick("ShowDeleteditemsFolderCmd", "ShowDeleteditemsFolderCmd_Click",
            &FoldersView::ShowDeleteditemsFolderCmd_Click);
    onClick("ShowHiddenFoldersCmd", "ShowHiddenFoldersCmd_Click", &FoldersView::ShowHiddenFoldersCmd_Click);
    onClick("CopyCmd", "CopyCmd_Click", &FoldersView::CopyCmd_Click);
    onClick("MoveCmd", "MoveCmd_Click", &FoldersView::MoveCmd_Click);
    onClick("CancelCmd", "CancelCmd_Click", &FoldersView::CancelCmd_Click);
}

QAction* FoldersView::Command(const QString& name) const
{
    for (QAction* action : m_commands) {
        if (action->objectName() == name)
            return action;
    }
    return nullptr;
}

bool FoldersView::CanChangeSelectedFolder() const
{
    const QTreeWidgetItem* node = SelectedNode();
    const QString key = NodeKey(node);
    return node && !key.isEmpty() && key != QLatin1String("ROOT") && !IsSpecialFolder(IdFromKey(key));
}

bool FoldersView::IsEditingLabel() const
{
    return m_tree->IsEditing();
}

void FoldersView::RaiseUserAction(int16_t action, const QString& id, const QString& name)
{
    int16_t code = action;
    QString idText = id;
    QString nameText = name;
    Q_EMIT UserAction(code, idText, nameText);
}

// ---- Menu and keys ----------------------------------------------------------------

void FoldersView::Tree_MouseUp(const MouseArgs& args)
{
    if ((args.Button & MouseButtons::Right) == 0)
        return;
    Handle("AllFoldersContextMenu_Click", [this] { AllFoldersContextMenu_Click(); });
    m_contextMenu->popup(QCursor::pos());
}

void FoldersView::AllFoldersContextMenu_Click()
{
    const bool canChange = CanChangeSelectedFolder();
    Command(QStringLiteral("DeleteCmd"))->setEnabled(canChange);
    Command(QStringLiteral("RenameCmd"))->setEnabled(canChange);
    for (const char* name : {"NewCmd", "RenameCmd", "DeleteCmd", "Sep01", "ShowTemplatesFolderCmd",
                             "HiddenFoldersSep", "ShowHiddenFoldersCmd"})
        Command(QString::fromLatin1(name))->setVisible(true);
    Command(QStringLiteral("ShowHiddenFoldersCmd"))->setChecked(IsShowHiddenFolders());
    // The marks follow the folders the tree shows, whoever chose them last.
    Command(QStringLiteral("ShowTemplatesFolderCmd"))->setChecked(m_showTemplates);
    Command(QStringLiteral("ShowDeleteditemsFolderCmd"))->setChecked(m_showDeletedItems);
}

void FoldersView::Tree_KeyDown(KeyArgs& args)
{
    // Delete and F2 act with no Shift, Ctrl or Alt held.
    if (args.Shift == 0 && args.KeyCode == KeyCodes::Delete) {
        DeleteCmd_Click();
        args.KeyCode = 0;
    } else if (args.Shift == 0 && args.KeyCode == KeyCodes::F2) {
        RenameCmd_Click();
        args.KeyCode = 0;
    }
    Q_EMIT KeyDown(args);
}

// ---- New, rename, delete ----------------------------------------------------------------

void FoldersView::NewCmd_Click()
{
    DebugMod::Proc trace(15131001);
    // The menu also opens over an empty tree, when no database is open.
    if (!HasDatabase())
        return;
    // Another program's hold is told once, before anything is tried.
    if (const auto db = m_db->DBClass(); db && db->RefuseWriting(QStringLiteral("Creating a folder")))
        return;
    QString name;
    int32_t id = -1;
    // The tree adds the node itself: the database's notice of the new folder
    // must not rebuild it under the command.
    m_addingFolder = true;
    try {
        m_db->FolderAddNew(name, id, kNewFolderName);
    } catch (...) {
        m_addingFolder = false;
        throw;
    }
    m_addingFolder = false;
    const QString key = KeyFromId(id);
    SelectNode(AddNode(nullptr, key, name, kFolderImage, kOpenFolderImage));
    RaiseUserAction(kActionCreated, key, QString());
    // The host may have rebuilt the tree on the event (the database view
    // does), freeing the node added above: the label edited is the new
    // folder's node as the tree now holds it.
    if (QTreeWidgetItem* node = getNode(key)) {
        SelectNode(node);
        m_tree->scrollToItem(node);
        m_tree->editItem(node);
    }
}

void FoldersView::RenameCmd_Click()
{
    DebugMod::Proc trace(15131002);
    if (CanChangeSelectedFolder())
        m_tree->editItem(SelectedNode());
}

bool FoldersView::Tree_BeforeLabelEdit(const QTreeWidgetItem* node) const
{
    const QString key = NodeKey(node);
    return !key.isEmpty() && key != QLatin1String("ROOT") && !IsSpecialFolder(IdFromKey(key));
}

void FoldersView::Tree_AfterLabelEdit(const QString& key, QString newString)
{
    DebugMod::Proc trace(15131003);
    // A name of blanks is no name: the folder keeps the one it has.
    if (newString.trimmed().isEmpty())
        return;
    QTreeWidgetItem* node = getNode(key);
    const int32_t folderId = IdFromKey(key);
    WER::Assert(!IsSpecialFolder(folderId), QStringLiteral("FV28737237"));
    WER::Assert(!key.isEmpty(), QStringLiteral("FV28737234"));
    // A folder another copy deleted since the tree was built is not made again.
    if (NodeImage(node) == kFolderImage && !m_db->FolderExists2(folderId)) {
        GlobalX::ShowInfo(QStringLiteral("The folder ") + node->text(0) +
                              QStringLiteral(" was deleted by another user and cannot be renamed."),
                          QString());
        RaiseUserAction(kActionDeleted, QString::number(folderId), QString());
        return;
    }
    if (NodeImage(node) == kFolderImage) {
        m_db->RenameFolder(folderId, newString);
        RaiseUserAction(kActionRenamed, QString::number(folderId), newString);
    }
    // The rebuild of the rename made the node anew; the accepted name goes on it.
    if (QTreeWidgetItem* edited = getNode(key))
        edited->setText(0, newString);
}

void FoldersView::DeleteCmd_Click()
{
    DebugMod::Proc trace(15131004);
    if (!CanChangeSelectedFolder())
        return;
    QTreeWidgetItem* node = SelectedNode();
    WER::Assert(node != nullptr, QStringLiteral("DBV897987"));
    const int32_t folderId = IdFromKey(NodeKey(node));
    if (IsSpecialFolder(folderId) || NodeImage(node) != kFolderImage)
        return;
    const QString question = QStringLiteral("Are you sure you want to permanently delete ") + kLineBreak +
                             QStringLiteral("folder ") + node->text(0) + QStringLiteral("?") + kLineBreak + kLineBreak +
                             QStringLiteral("Note: You cannot undo this action.");
    if (!AskPlainYesNoCancelIsYes(question))
        return;
    bool allDeleted = false;
    m_db->DeleteFolder(folderId, allDeleted);
    RaiseUserAction(kActionDeleted, QString::number(folderId), QString());
    m_tree->setFocus();
}

void FoldersView::EmptyDeletedItemsFolderCmd_Click()
{
    DebugMod::Proc trace(15131005);
    if (!HasDatabase())
        return;
    if (!GlobalX::AskYesNoCancelIsYes(QStringLiteral("Permanently delete all items from") + kLineBreak +
                                          QStringLiteral("the deleted items folder?"),
                                      GlobalX::GetAppTitle()))
        return;
    bool allDeleted = false;
    m_db->DeleteFolderContents(m_db->DeletedItemsFolderID(), allDeleted);
    if (!allDeleted)
        GlobalX::ShowInfo(QStringLiteral("Unable to delete all items."));
    Refresh();
    RaiseUserAction(kActionEmptied, QString(), QString());
}

// ---- Which folders show ----------------------------------------------------------------

void FoldersView::ToggleSpecialFolder(QAction* command, bool& flag, const QString& settingKey)
{
    flag = !flag;
    command->setChecked(flag);
    // Kept with the user's own settings, where the next load reads it.
    Win32API::SaveBoolSetting(kFoldersSection, settingKey, flag);
    Refresh();
}

void FoldersView::ShowTemplatesFolderCmd_Click()
{
    ToggleSpecialFolder(Command(QStringLiteral("ShowTemplatesFolderCmd")), m_showTemplates,
                        QStringLiteral("ShowTemplatesFolder"));
}

void FoldersView::ShowDeleteditemsFolderCmd_Click()
{
    ToggleSpecialFolder(Command(QStringLiteral("ShowDeleteditemsFolderCmd")), m_showDeletedItems,
                        QStringLiteral("ShowDeletedItemssFolder"));
}

void FoldersView::ShowHiddenFoldersCmd_Click()
{
    SetIsShowHiddenFolders(!Command(QStringLiteral("ShowHiddenFoldersCmd"))->isChecked());
}
