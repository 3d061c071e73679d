#pragma once
// The label nutrients of a database as a tree with check boxes, each under
// its label parent; the host reads and writes the checked set. Checking a
// node opens it, unchecking closes it.

#include "platform/UserControl.h"

#include <memory>

class DBClass;
class NutList;
class Nutrients;
class QTreeWidget;

class LabelNutrientsTreeView : public UserControl
{
    Q_OBJECT
public:
    static const QString kModule;

    explicit LabelNutrientsTreeView(QWidget* parent = nullptr);

    // Keeps the database's catalogue and fills the tree, nothing checked.
    void SetDB(DBClass& db);
    // Does nothing.
    void Refresh2() {}
    // The ids of the checked nodes, in node order.
    std::shared_ptr<::NutList> NutList() const;
    // Checks exactly the nodes whose ids the set holds.
    void SetNutList(const ::NutList& list);

    QTreeWidget* TreeView() const { return m_tree; }

protected:
    void UserControl_Resize() override;
    void UserControl_AmbientChanged(const QString& propertyName) override;

private:
    std::shared_ptr<::Nutrients> m_catalogue;
    QTreeWidget* m_tree;
};
