// The main window's toolbars: the main toolbar, whose buttons run menu
// commands or pop menus through one click handler, and the interview
// toolbar that stands in its place during an interview, whose editing
// buttons the command state timer keeps in step with the document window.
// Also the Tools menu's opening handler and its Word publishing command.

#include "shell/MainWin.h"

#include "controls/CellEditController.h"
#include "controls/DBCC.h"
#include "controls/ToolBarImageLists.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/WER.h"
#include "documents/KalorvaneCC1.h"
#include "documents/Word97Publisher.h"
#include "platform/HandlerGuard.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QTimer>
#include <QToolBar>

namespace {

constexpr int16_t kPictureSize = 24;

// What a toolbar key runs: a command of the window, or the menu (by object
// name) that pops under the button.
struct KeyCommand {
    const char* key;
    void (MainWin::*handler)();
    const char* menu;
};

// The main toolbar's keys in the order they are compared (without regard
// to case); the first that matches decides. Some keys have no button.
const KeyCommand kToolbarCommands[] = {
    {"Publish", &MainWin::PublishCmd_Click, nullptr},
    {"Next", &MainWin::GoNextCmd_Click, nullptr},
    {"Back", &MainWin::GoBackCmd_Click, nullptr},
    {"POMRA", &MainWin::ViewPomra_Click, nullptr},
    {"New", nullptr, "NewCmd"},
    {"Open", nullptr, "OpenMenuCmd"},
    {"Save", &MainWin::SaveCmd_Click, nullptr},
    {"Print", nullptr, "PrintMenu"},
    {"Cut", &MainWin::CutCmd_Click, nullptr},
    {"Copy", &MainWin::CopyCmd_Click, nullptr},
    {"Paste", &MainWin::PasteCmd_Click, nullptr},
    {"Delete", &MainWin::DeleteCmd_Click, nullptr},
    {"Graphs", &MainWin::ViewGraphs_Click, nullptr},
    {"DynamicHelp", &MainWin::ViewDynamicHelp_Click, nullptr},
    {"Label", &MainWin::ViewReports_Click, nullptr},
    {"Query", &MainWin::ViewQuery_Click, nullptr},
    {"Analyses", &MainWin::ViewAnalyser_Click, nullptr},
    {"ANALYSISPANE", &MainWin::AnalysesPaneCmd_Click, nullptr},
    {"Database", &MainWin::FileDatabaseCmd_Click, nullptr},
    {"View", nullptr, "mnuView"},
    {"Tools", nullptr, "mnuTools"},
    {"Help", nullptr, "mnuHelp"},
};

// The interview toolbar's keys run the commands of their names; "Restart"
// is the document window's own.
const KeyCommand kInterviewCommands[] = {
    {"New", &MainWin::NewCmd_Click, nullptr},
    {"Open", &MainWin::OpenCmd_Click, nullptr},
    {"Save", &MainWin::SaveCmd_Click, nullptr},
    {"Print", &MainWin::PrintCmd_Click, nullptr},
    {"Tools", nullptr, "mnuTools"},
    {"Copy", &MainWin::CopyCmd_Click, nullptr},
    {"Cut", &MainWin::CutCmd_Click, nullptr},
    {"Paste", &MainWin::PasteCmd_Click, nullptr},
    {"Redo", &MainWin::RedoCmd_Click, nullptr},
    {"Undo", &MainWin::UndoCmd_Click, nullptr},
    {"Insert", &MainWin::InsertCmd_Click, nullptr},
    {"Delete", &MainWin::DeleteCmd_Click, nullptr},
};

// The interview toolbar's editing buttons, in the order the timer visits
// them, with what the document window says of each.
struct EditingButton {
    const char* key;
    bool (KalorvaneCC1::*can)() const;
};
const EditingButton kEditingButtons[] = {
    {"Copy", &KalorvaneCC1::CanCopy},     {"Cut", &KalorvaneCC1::CanCut},
    {"Paste", &KalorvaneCC1::CanPaste},   {"Redo", &KalorvaneCC1::CanRedo},
    {"Undo", &KalorvaneCC1::CanUndo},     {"Insert", &KalorvaneCC1::CanInsertRow},
    {"Delete", &KalorvaneCC1::CanDeleteRow},
};

template <std::size_t N>
const KeyCommand* Find(const KeyCommand (&table)[N], const QString& key)
{
    for (const KeyCommand& row : table) {
        if (key.compare(QLatin1String(row.key), Qt::CaseInsensitive) == 0)
            return &row;
    }
    return nullptr;
}

QAction* ButtonOf(const QToolBar* toolbar, const QString& key)
{
    for (QAction* button : toolbar->actions()) {
        if (!button->isSeparator() && button->property("Key").toString().compare(key, Qt::CaseInsensitive) == 0)
            return button;
    }
    return nullptr;
}

void NotImplemented(const QString& key)
{
    GlobalX::ShowInfo(QStringLiteral("Command ") + key + QStringLiteral(" not yet implemented."));
}

}  // namespace

const QVector<MainWin::ToolbarButton>& MainWin::ToolbarButtons()
{
    static const QVector<ToolbarButton> buttons = {
        {"Back", "Back", ButtonStyle::Plain},
        {"Next", "Next", ButtonStyle::Plain},
        {"SEP1", "", ButtonStyle::Separator},
        {"New", "New", ButtonStyle::Plain},
        {"Open", "Open", ButtonStyle::Plain},
        {"Save", "Save", ButtonStyle::Plain},
        {"SEP2", "", ButtonStyle::Separator},
        {"Print", "Print", ButtonStyle::Plain},
        {"SEP3", "", ButtonStyle::Separator},
        {"ANALYSISPANE", "View analyses", ButtonStyle::Check},
        {"Graphs", "View graphs", ButtonStyle::Check},
        {"Analyses", "View food/ingredients tree", ButtonStyle::Check},
        {"Query", "Query", ButtonStyle::Plain},
        {"SEP4", "", ButtonStyle::Separator},
        {"Label", "Label", ButtonStyle::Plain},
        {"View", "", ButtonStyle::Plain},
        {"Tools", "", ButtonStyle::Plain},
        {"Help", "", ButtonStyle::Plain},
    };
    return buttons;
}

const QStringList& MainWin::InterviewToolbarKeys()
{
    static const QStringList keys = {
        QStringLiteral("New"),   QStringLiteral("Open"),  QStringLiteral("Save"),    QStringLiteral("Print"),
        QStringLiteral("Tools"), QStringLiteral("Restart"), QStringLiteral("Copy"),  QStringLiteral("Cut"),
        QStringLiteral("Paste"), QStringLiteral("Redo"),  QStringLiteral("Undo"),    QStringLiteral("Insert"),
        QStringLiteral("Delete"),
    };
    return keys;
}

void MainWin::CreateToolbars()
{
    DebugMod::Proc trace(13242001);
    for (const ToolbarButton& row : ToolbarButtons()) {
        const QString key = QString::fromLatin1(row.key);
        QAction* button = row.style == ButtonStyle::Separator ? m_toolbar->addSeparator() : m_toolbar->addAction(key);
        button->setObjectName(key);
        if (row.style == ButtonStyle::Separator)
            continue;
        // The key chooses the button's picture.
        button->setProperty("Key", key);
        button->setToolTip(QString::fromLatin1(row.tooltip));
        button->setCheckable(row.style == ButtonStyle::Check);
        connect(button, &QAction::triggered, this, [this, key] {
            HandlerGuard::Run(kCommandsModule, QStringLiteral("ToolBar_ButtonClick"), [&] {
                // A button takes no keyboard from a grid's cell box: what was
                // typed there is committed before the button acts on it.
                if (CellEditController::CommitOpenEditors())
                    ToolBar_ButtonClick(key);
            });
        });
    }
    TidyToolbarSeparators();
    // The interview's buttons are found by their keys only: several share
    // a key with a button of the main toolbar.
    for (const QString& key : InterviewToolbarKeys()) {
        QAction* button = m_interviewToolbar->addAction(key);
        button->setProperty("Key", key);
        button->setToolTip(key);
        connect(button, &QAction::triggered, this, [this, key] {
            // The open answer box is committed first, as for the main toolbar.
            HandlerGuard::Run(kCommandsModule, QStringLiteral("InterviewToolbar_ButtonClick"), [&] {
                if (CellEditController::CommitOpenEditors())
                    InterviewToolbar_ButtonClick(key);
            });
        });
    }
    ShowToolbarForMode();
}

QAction* MainWin::InterviewButton(const QString& key) const
{
    return ButtonOf(m_interviewToolbar, key);
}

void MainWin::ShowToolbarForMode()
{
    // The print preview has a toolbar of its own.
    const bool interview = InInterviewMode();
    m_interviewToolbar->setVisible(interview && !IsPrintPreview());
    m_toolbar->setVisible(!interview && !IsPrintPreview());
}

void MainWin::PopupUnderButton(QMenu* menu, QToolBar* toolbar, const QString& key)
{
    QAction* button = ButtonOf(toolbar, key);
    const QWidget* widget = button ? toolbar->widgetForAction(button) : nullptr;
    // The menu opens under the button's left edge; the item chosen runs
    // its own command.
    menu->popup(widget ? widget->mapToGlobal(QPoint(0, widget->height())) : QCursor::pos());
}

void MainWin::ToolBar_ButtonClick(const QString& key)
{
    DebugMod::Proc trace(13242002);
    const KeyCommand* command = Find(kToolbarCommands, key);
    if (!command)
        NotImplemented(key);
    else if (command->handler)
        (this->*command->handler)();
    else
        PopupUnderButton(Menu(QString::fromLatin1(command->menu)), m_toolbar, key);
}

void MainWin::InterviewToolbar_ButtonClick(const QString& key)
{
    DebugMod::Proc trace(13242003);
    if (key.compare(QLatin1String("Restart"), Qt::CaseInsensitive) == 0) {
        m_docWindow->RestartInterview();
        return;
    }
    const KeyCommand* command = Find(kInterviewCommands, key);
    if (!command)
        NotImplemented(key);
    else if (command->handler)
        (this->*command->handler)();
    else
        PopupUnderButton(Menu(QString::fromLatin1(command->menu)), m_interviewToolbar, key);
}

void MainWin::DropEndedHoldFromTitle()
{
    // Another program's hold ends with no event of ours: the title, which
    // named it, is looked at again while it names it.
    if (!windowTitle().contains(kInUseMark))
        return;
    const auto db = m_dbcc->DBClass();
    if (db && db->WriteRefusal(true).isEmpty())
        setWindowTitle(windowTitle().remove(kInUseMark));
}

void MainWin::ToolbarStatusTimer_Timer()
{
    // A fatal error report under way switches the timer off for good.
    if (WER::Terminating()) {
        m_toolbarStatusTimer->stop();
        return;
    }
    HandlerGuard::Run(kCommandsModule, QStringLiteral("ToolbarStatusTimer_Timer"), [this] {
        DropEndedHoldFromTitle();
        // Outside an interview the menus' own refresh sets every state.
        if (!InInterviewMode())
            return;
        WER::Assert(InInterviewMode(), QStringLiteral("MW83748374"));
        for (const EditingButton& row : kEditingButtons) {
            QAction* button = InterviewButton(QString::fromLatin1(row.key));
            if (!button)
                throw KvError(ErrNo::SubscriptOutOfRange, QStringLiteral("MainWin"), QStringLiteral("Subscript out of range"));
            const bool can = (m_docWindow->*row.can)();
            if (button->isEnabled() != can)
                button->setEnabled(can);
        }
    });
}

void MainWin::ToolsMenu_Click()
{
    DebugMod::Proc trace(13242004);
    Command(QStringLiteral("Word97PublishCmd"))->setText(QStringLiteral("Publish with Microsoft Word"));
}

void MainWin::Word97PublishCmd_Click()
{
    DebugMod::Proc trace(13242005);
    PublishWithWord(false);
}

void MainWin::PublishCmd_Click()
{
    DebugMod::Proc trace(13242006);
    GlobalX::SetHourglass(this, true, false);
    PublishWithWord(true);
    GlobalX::SetHourglass(this, false, false);
}

void MainWin::PublishWithWord(bool isAutomatic)
{
    if (!m_docWindow->DocC())
        return;
    if (m_docWindow->isnew()) {
        const QString name = m_docWindow->DocName();
        const QString shown = name.left(1).toUpper() + name.mid(1).toLower();
        // Publishing reads the stored document.
        if (!GlobalX::AskQuestion(QStringLiteral("You must save ") + shown +
                                  QStringLiteral(" before\r\nit can be published for the first time.\r\n\r\nSave now?")))
            return;
        if (!SaveDocument())
            return;
    }
    m_docWindow->PublishWithMSWord(isAutomatic);
}

void MainWin::CreateWordTemplateCmd_Click()
{
    DebugMod::Proc trace(13242007);
    OpenWordTemplate(true);
}

void MainWin::ModifyWordTemplateCmd_Click()
{
    DebugMod::Proc trace(13242008);
    OpenWordTemplate(false);
}

void MainWin::OpenWordTemplate(bool isNew)
{
    try {
        Word97Publisher::ToolWindow* tool = Word97Publisher::Load();
        if (!tool)
            return;
        bool ok = false;
        if (isNew)
            tool->CreateTemplate(m_docWindow, ok);
        else
            tool->OpenTemplate(m_docWindow, ok);
        if (!ok)
            Word97Publisher::Unload();
    } catch (...) {
        WER::ReportError(kModule, isNew ? QStringLiteral("CreateWordTemplateCmd_Click") : QStringLiteral("ModifyWordTemplateCmd_Click"));
        Word97Publisher::Unload();
    }
}
