#pragma once
// The tool window that publishes a document window's document into a Word
// document (.docx) of the program's own document session: one button per
// item of the database document, which goes in at the insertion point of
// the session's window, and Update, which rewrites every item from the
// database document. The window floats over the session's window while a
// bound document or a template is active there, and follows the session's
// events until the session quits.
//
// The logic that needs no window lives in Word97PublisherModel; the
// window's own part is its buttons, menus, placement and the session's
// events.

#include "core/KvError.h"
#include "core/WER.h"
#include "documents/Word97Publisher.h"
#include "publishing/Word97PublisherModel.h"

#include <QList>
#include <QWidget>

#include <functional>

class QAction;
class QMenu;
class QPushButton;
class QFrame;

class Word97PublisherToolWindow : public QWidget, public Word97Publisher::ToolWindow
{
    Q_OBJECT
public:
    static const QString kSection;        // "WordPublisher"
    static const QString kCloseQuestion;  // "Are you sure you want to close the connection to Microsoft Word?"
    static const QString kHelpFile;       // "PublishInfo.docx"
    // The Graphs menu's items, index 0 to 9.
    static const QStringList kGraphCaptions;

    explicit Word97PublisherToolWindow(QWidget* parent = nullptr);
    ~Word97PublisherToolWindow() override;

    // Installs the window as the document window's Word publisher.
    static void Register();

    // Binds the document window to a new Word document that the user names
    // (optionally from a template); ok only when a bound document exists.
    void SetKVDoc(KalorvaneCC1* window, bool isAutomatic, bool& ok) override;
    // A new template (.dotx) to lay out items in, each shown as its code.
    void CreateTemplate(KalorvaneCC1* window, bool& ok) override;
    // An existing template, chosen in a file dialog, opened for the publisher.
    void OpenTemplate(KalorvaneCC1* window, bool& ok) override;
    bool Visible() const override { return isVisible(); }
    void SetVisible(bool visible) override { setVisible(visible); }
    void SetFocus() override;

    // The window's state and the routines that need no window.
    Word97PublisherModel& Model() { return m_model; }

    // ---- Controls ----
    // The item buttons, in order; each one's object name is "C" + its index
    // and its property "Tag" its item code.
    QList<QPushButton*> C;
    QFrame* StdCmds() const { return m_stdCmds; }
    QPushButton* UpdateCmd() const { return m_update; }
    QPushButton* InsertColCmd() const { return m_insertCol; }
    QPushButton* DeleteColCmd() const { return m_deleteCol; }
    QPushButton* HelpCmd() const { return m_help; }
    QPushButton* CloseCmd() const { return m_close; }
    QPushButton* SaveAsTemplateCmd() const { return m_synchronise; }
    QMenu* Graphs() const { return m_graphs; }
    QMenu* Analyses() const { return m_analyses; }
    QMenu* InsertColmenu() const { return m_insertColMenu; }
    QMenu* PersonMenu() const { return m_personMenu; }
    QMenu* YieldMenu() const { return m_yieldMenu; }
    QMenu* ServesMenu() const { return m_servesMenu; }
    // A menu item by its name ("Graph3", "AEARsTableCmd"...); null when none.
    QAction* MenuItem(const QString& name) const;

    // ---- Item buttons ----
    void BuildItemButtons(KalorvaneCC1* window);
    void AddItemButton(const QString& caption, const QString& code);
    void RefreshItemButtons(bool enable, bool enableUpdate);
    void C_Click(int index);
    void LayoutButtons();
    // Widens the window to its longest caption.
    void FitWidth();
    void ShowColumnButtons(bool visible);
    // Opens the menu at the right edge of item button index, level with its top.
    void PopupMenuBesideItem(QMenu* menu, int index);
    // The window and each of its controls disabled, each control's own
    // DisableUI called first where it has one.
    void DisableUI();

    // ---- Placement ----
    // Moves the window to its saved place, kept on the screen.
    void RestorePlacement();

    // ---- Commands ----
    void UpdateCmd_Click();
    void HelpCmd_Click();
    void CloseCmd_Click();
    // The items of the Analyses menu: the nutrients of its rows (a filter
    // of the analyses table builder) and its columns.
    struct AnalysesCommand {
        QString name;
        QString caption;
        int32_t rowFilter;
        int32_t columnSet;
        const char* routine;
    };
    static const QList<AnalysesCommand>& AnalysesCommands();
    // The items of InsertColmenu: the column code and header they add.
    struct ColumnCommand {
        QString name;
        QString caption;
        QString code;
        QString header;
        const char* routine;
    };
    static const QList<ColumnCommand>& ColumnCommands();
    void AnalysesTable_Click(const AnalysesCommand& command);
    void InsertColCmd_Click();
    void InsertColumn_Click(const ColumnCommand& command);
    void DeleteColCmd_Click();
    void ServesNumberCmd_Click();
    void ServesWeightCmd_Click();
    void ServesWithCaptionsCmd_Click();
    void YieldWeightCmd_Click();
    void YieldPercentCmd_Click();
    void YieldWithCaptionsCmd_Click();
    void PDetailCmd_Click(int index);
    void Graph_Click(int index);

    // ---- The session's events ----
    void mWordApp_DocumentChange();
    void mWordApp_WindowActivate(const DocxDocumentPtr& document);
    void mWordApp_WindowDeactivate(const DocxDocumentPtr& document);
    void mWordApp_WindowSelectionChange(const DocxRange& selection);
    void mWordApp_Quit();
    void mWordApp_DocumentBeforeClose(const DocxDocumentPtr& document, bool& cancel);
    void mWordApp_DocumentBeforeSave(const DocxDocumentPtr& document);

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void CreateControls();
    QMenu* AddMenu(const QString& name, const QList<QPair<QString, QString>>& items);
    void ConnectMenuCommands();
    // Runs a command of the session inside its bracket: nothing without an
    // active document.
    void RunWordCommand(const std::function<void()>& body);
    // Attaches to the running session or starts one; startedIt tells which.
    void ConnectSession(bool& startedIt);
    void DropSession();
    // Opens the template for the window's items; True once it is open.
    bool OpenTemplateFile(KalorvaneCC1* window, const QString& path);
    // The session's window and the tool window over it, the document active.
    void BringForward(const DocxDocumentPtr& document);
    void PlaceViewBeside(QWidget* view);
    // Saves the position and tells the bound window that publishing ended.
    void Form_Unload();
    // Runs a handler of the window: nothing while a fatal report runs, an
    // error to the command error handler, which detaches the window from
    // the session.
    template <class Body>
    void Handle(const char* routine, Body&& body);
    // The same, the window staying attached: the error goes to the central
    // handler once the command's bracket is closed.
    template <class Body>
    void HandleAttached(const char* routine, Body&& body);

    Word97PublisherModel m_model;
    QFrame* m_stdCmds = nullptr;
    QPushButton* m_update = nullptr;
    QPushButton* m_insertCol = nullptr;
    QPushButton* m_deleteCol = nullptr;
    QPushButton* m_help = nullptr;
    QPushButton* m_close = nullptr;
    QPushButton* m_synchronise = nullptr;
    QMenu* m_graphs = nullptr;
    QMenu* m_analyses = nullptr;
    QMenu* m_insertColMenu = nullptr;
    QMenu* m_personMenu = nullptr;
    QMenu* m_yieldMenu = nullptr;
    QMenu* m_servesMenu = nullptr;
    QList<QMetaObject::Connection> m_sessionLinks;
    bool m_closingByProgram = false;
    // The document's window has been placed beside the palette.
    bool m_viewPlaced = false;
    bool m_unloaded = false;
};

template <class Body>
void Word97PublisherToolWindow::Handle(const char* routine, Body&& body)
{
    if (WER::Terminating())
        return;
    try {
        body();
    } catch (...) {
        m_model.ReportFormError(QString::fromLatin1(routine));
    }
}

template <class Body>
void Word97PublisherToolWindow::HandleAttached(const char* routine, Body&& body)
{
    if (WER::Terminating())
        return;
    try {
        body();
    } catch (...) {
        // The error in flight stays the one reported.
        Err::Trap([this] { m_model.EndWordUpdate(); });
        WER::ReportError(Word97PublisherModel::kModule, QString::fromLatin1(routine), WER::ExpectNone);
    }
}
