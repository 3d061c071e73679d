#pragma once
// A pane on the document of one document window: the food/ingredient tree
// of its analysis or the documents that use it, in the same place, with a
// toolbar under them that switches between the two. A document opened from
// the where-used list is handed to the window as a request to open it.

#include "platform/UserControl.h"

#include <QPointer>
#include <QString>

#include <cstdint>
#include <memory>

class DBCC;
class DocWhereUsedCtl;
class KalorvaneCC1;
class QFrame;
class QToolBar;
class ToolBarImageLists;
class XListCtl;

class RelationshipsUC : public UserControl
{
    Q_OBJECT
public:
    static const QString kModule;

    explicit RelationshipsUC(QWidget* parent = nullptr);
    ~RelationshipsUC() override;

    // Kept for hosts that bind every pane to the database.
    void SetDB(DBCC* db);
    // Follows the window (none: the tree empties and the where-used list
    // is bound to no database).
    void SetDoc(KalorvaneCC1* doc);
    KalorvaneCC1* Doc() const;
    // The nutrient the tree shows.
    void Setnutid(int32_t id);
    // The watched window's analysis changed: the where-used list searches
    // again for its document.
    void mDoc_AnalysisChanged();
    // A toolbar button by its key: "Print" shows the tree, "PageSetup",
    // "Save", "Copy" and "PublishToWord" do nothing, any other shows the
    // where-used list.
    void Toolbar_ButtonClick(const QString& key);

    QToolBar* Toolbar() const { return mToolbar; }
    DocWhereUsedCtl* WhereUsed() const { return mWhereUsed; }
    XListCtl* Tree() const { return mXList; }
    // The lists share this place above the toolbar, in twips.
    void Layout();

protected:
    void UserControl_Resize() override;
    void UserControl_AmbientChanged(const QString& propertyName) override;
    void showEvent(QShowEvent* event) override;

private:
    void WhereUsed_OpenDocument(int32_t docId);
    double ToolbarHeight() const;

    QToolBar* mToolbar = nullptr;
    DocWhereUsedCtl* mWhereUsed = nullptr;
    XListCtl* mXList = nullptr;
    QFrame* mRect = nullptr;
    std::unique_ptr<ToolBarImageLists> mImages;
    QPointer<KalorvaneCC1> mDoc;
};
