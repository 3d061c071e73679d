#pragma once
// The navigation pane of the main window: the ordinary folders of the open
// database, each with its documents below it, in one two-level list. A click
// (or Enter) on a document raises Click, and the host reads docid to open it.
// The pane binds to the database control its DataSource names on the same
// window and reloads whenever that control binds or refreshes, and shortly
// after the database tells of a changed document or folder (several
// notices in a row give one reload).
//
// The pane's folder tree, timed document list and where-used list are not
// built yet: the folder and document commands (rename, delete, move, drag)
// do not exist here, so UserAction and RequestOpenDocument are declared for
// the host but the pane raises neither, and TestAction has no action to run.

#include "controls/BoundPane.h"
#include "platform/UserControl.h"

#include <cstdint>

class DBCC;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

class DBView : public UserControl, public BoundPane {
    Q_OBJECT
public:
    explicit DBView(QWidget* parent = nullptr);

    // Reloads the folders and their documents from the database control;
    // the pane is empty while the control holds no database. The chosen
    // document stays chosen when it is still listed.
    void Refresh();

    // The document chosen in the list; -1 when none (or a folder) is chosen.
    int32_t docid() const;
    // Chooses the document in the list; an id the list does not hold
    // chooses nothing.
    void Setdocid(int32_t id);

    // The name of the database control on the pane's window; writing it
    // finds that control and reloads the pane.
    QString DataSource() const override { return m_dataSource; }
    void SetDataSource(const QString& name);
    // The key under which the pane keeps its own settings.
    const QString& RegKey() const { return m_regKey; }
    void SetRegKey(const QString& key) { m_regKey = key; }

    // The top of the pane's upper splitter bar, in twips; the host keeps it
    // per database.
    int32_t SplitterBarTop() const { return m_splitterBarTop; }
    void SetSplitterBarTop(int32_t top) { m_splitterBarTop = top; }

    // The stress test's actions on the pane's lists ("RenameDoc",
    // "DeleteDoc"...); the seed's list has none of them yet.
    void TestAction(const QString& action, const QString& text = QString());

    // Bound pane: any update reloads the pane.
    void Update(QObject* host, bool toDocument, bool force) override;
    bool Dirty() override { return false; }

    QTreeWidget* List() const { return m_list; }

Q_SIGNALS:
    void Click();
    void RequestOpenDocument(int32_t id);
    void UserAction(int16_t action, const QString& id, const QString& text);

protected:
    void UserControl_Resize() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillFolders(DBCC& db);
    void FillDocuments(DBCC& db, QTreeWidgetItem* folder, int32_t folderId);
    QTreeWidgetItem* FindDocument(int32_t id) const;
    void ItemClicked(QTreeWidgetItem* item);

    QTreeWidget* m_list;
    QTimer* m_refreshTimer;
    DBCC* m_db = nullptr;
    QString m_dataSource;
    QString m_regKey;
    int32_t m_splitterBarTop = 0;
};
