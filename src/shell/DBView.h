#pragma once
// The navigation pane of the main window. From top to bottom: a search row
// (Kalorvane only), the folder tree, a bar the user drags, the document list
// of the folder chosen in the tree, a second bar and the where-used list of
// the chosen document, shown only while that document is a food or recipe
// (type 1) that other documents may use. All three lists bind to the
// database control the pane's DataSource names on its window.
//
// The pane reports to its host with three events: Click (a document of the
// list clicked or Enter pressed on it; the host reads docid and opens it),
// RequestOpenDocument (the where-used list asks for a document) and
// UserAction (the list's actions as they are, the tree's with 10 added).
//
// Lengths are twips. The upper bar stays at least 500 below the search row
// and at least 800 above the list's bottom (the second rule wins); the lower
// bar never goes higher than 2880 from the pane's top.

#include "controls/BoundPane.h"
#include "platform/UserControl.h"

#include <QPointer>
#include <QString>

#include <cstdint>

class DBCC;
class DocWhereUsedCtl;
class DocumentsView;
class FoldersView;
class QFrame;
class KvTitle;
class QLabel;
class QMouseEvent;
class TextBox2;

class DBView : public UserControl, public BoundPane {
    Q_OBJECT
public:
    // Lengths of the pane's pieces, in twips.
    static constexpr int32_t kSearchRowHeight = 420;
    static constexpr int32_t kSearchBoxHeight = 330;
    static constexpr int32_t kBarHeight = 100;
    static constexpr int32_t kWhereUsedHeight = 1368;
    static constexpr int32_t kDefaultSplitterBarTop = 2880;
    static constexpr int32_t kLowerBarMinTop = 2880;
    static constexpr int32_t kTreeMinHeight = 500;
    static constexpr int32_t kListMinHeight = 800;
    // The module name of the control's error reports.
    static const QString kModule;

    explicit DBView(QWidget* parent = nullptr);
    ~DBView() override;

    // Binds the three lists to the database control and reloads them. Before
    // the pane sits on a window it does nothing.
    void Refresh();

    // The document chosen in the list; -1 when none.
    int32_t docid() const;
    // Chooses the document in the list; an id the list does not show
    // chooses nothing.
    void Setdocid(int32_t id);
    // The folder chosen in the tree; -1 for none or "All Folders".
    int32_t folderid() const;
    void Setfolderid(int32_t id);

    // The name of the database control on the pane's window; writing it
    // finds that control, binds the lists and reloads.
    QString DataSource() const override { return m_dataSource; }
    void SetDataSource(const QString& name);
    // Bound pane: any update reloads.
    void Update(QObject* host, bool toDocument, bool force) override;
    bool Dirty() override { return false; }

    // Where the upper bar goes (written, or where the user dragged it); a
    // layout shows it there within its limits.
    int32_t SplitterBarTop() const;
    void SetSplitterBarTop(int32_t top);
    // The value last written (2880 in a new pane), as the host stores it.
    int32_t StoredSplitterBarTop() const { return m_storedBarTop; }

    // With folders (always, in this program) the tree chooses what the list
    // shows; without, the list fills the pane below the search row.
    bool ShowFolders() const { return m_showFolders; }
    void SetShowFolders(bool show);

    // The key under which the pane keeps its own settings.
    const QString& RegKey() const { return m_regKey; }
    void SetRegKey(const QString& key) { m_regKey = key; }

    // The stress test's operations on the document list.
    void GotoNextItem();
    void GotoRandomItem();
    void GotoFirstItem();
    QString TestAddFolder() { return QString(); }
    void TestRenameCurrentItem();
    void TestDeleteCurrentItem();
    // "RenameDoc" and "DeleteDoc" (in any letter case) run on the list's
    // current document; any other action does nothing.
    void TestAction(const QString& action, const QString& text = QString());

    // "3 of 12" with a current document, "12 items" without.
    QString Info() const;
    // Disables the pane and each of its controls.
    void DisableUI() override;

    // Lays the pane out again.
    void ArrangeControls();

    // ---- The pieces, for the host and tests ---------------------------------
    TextBox2* SearchBox() const { return m_searchBox; }
    QWidget* SearchContainer() const { return m_searchContainer; }
    FoldersView* Folders() const { return m_folders; }
    DocumentsView* Documents() const { return m_documents; }
    DocWhereUsedCtl* WhereUsedCtl() const { return m_whereUsed; }
    QLabel* SplitterBar() const { return m_splitterBar; }
    QLabel* SplitterBarUnderDocs() const { return m_splitterBarUnderDocs; }
    // Tops and heights in twips as the last layout left them.
    double SplitterBarLiveTop() const { return m_barTop; }
    double SplitterBarUnderDocsTop() const { return m_lowerBarTop; }
    double WhereUsedHeight() const { return m_whereUsedHeight; }
    double FoldersTop() const { return m_foldersTop; }
    double FoldersHeight() const { return m_foldersHeight; }
    double DocumentsTop() const { return m_documentsTop; }
    double DocumentsHeight() const { return m_documentsHeight; }
    DBCC* Database() const;

    // A bar's drag, with the pointer's position inside the bar in twips:
    // what the mouse does on the bars runs these.
    void SplitterBar_MouseDown(QLabel* bar, double y);
    void SplitterBar_MouseMove(QLabel* bar, double y);
    void SplitterBar_MouseUp(QLabel* bar);

    // The tree chose a folder: the list shows its documents (all folders'
    // for the root), and a real folder empties the search.
    void ShowFolderContents();

Q_SIGNALS:
    void RequestOpenDocument(int32_t id);
    void Click();
    void UserAction(int16_t action, const QString& id, const QString& text);

protected:
    void UserControl_Resize() override;
    void UserControl_AmbientChanged(const QString& propertyName) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Wire();
    void SearchBox_Change();
    void ForgetSearchOfAnotherDatabase();
    bool WhereUsedShows() const;
    void PlaceBar(QLabel* bar, double top);
    void Documents_Click();
    void WhereUsedCtl_UpdateComplete();
    void Folders_UserAction(int16_t action, const QString& id, const QString& text);

    KvTitle* m_caption;
    QWidget* m_searchContainer;
    TextBox2* m_searchBox;
    FoldersView* m_folders;
    QLabel* m_splitterBar;
    DocumentsView* m_documents;
    QLabel* m_splitterBarUnderDocs;
    DocWhereUsedCtl* m_whereUsed;
    QFrame* m_rect;

    QPointer<DBCC> m_db;
    QString m_dataSource;
    // The database the search box's words were typed for: another one
    // opened starts with no words, as its documents are not those searched.
    QString m_searchedDatabase;
    QString m_regKey;
    int32_t m_storedBarTop = kDefaultSplitterBarTop;
    bool m_showFolders = true;
    double m_grabOffset = 0;
    bool m_dragging = false;

    // Live positions in twips.
    double m_wantedBarTop = kDefaultSplitterBarTop;
    double m_barTop = kDefaultSplitterBarTop;
    double m_lowerBarTop = 0;
    double m_whereUsedHeight = kWhereUsedHeight;
    double m_wantedWhereUsedHeight = kWhereUsedHeight;
    double m_foldersTop = 0;
    double m_foldersHeight = 0;
    double m_documentsTop = 0;
    double m_documentsHeight = 0;
};
