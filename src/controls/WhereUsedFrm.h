#pragma once
// A window of its own showing the where-used tree of one document: which
// documents use it, and which use those. It passes the tree's requests to
// open a document on to its owner and keeps its place and size from one
// window to the next.

#include <QWidget>

#include <cstdint>

class DBCC;
class DocWhereUsedCtl;

class WhereUsedFrm : public QWidget {
    Q_OBJECT
public:
    static const QString kModule;
    // The settings section of the window's placement.
    static const QString kPlacementSection;

    explicit WhereUsedFrm(QWidget* owner = nullptr);

    // Shows the users of that document and names it in the caption ("Where
    // Used" while the tree has no database control).
    void SetSearchDocID(int32_t id);
    // The database control the tree reads.
    void SetDB(DBCC* db);
    void DisableUI();

    DocWhereUsedCtl* List() const { return m_list; }

Q_SIGNALS:
    // The window is going away.
    void Closed();
    void OpenDocument(int32_t docId);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();
    void Form_Resize();
    void Form_Unload();

    DocWhereUsedCtl* m_list;
};
