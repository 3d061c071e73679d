/*
 * Shows the label nutrients as a tree and converts between its check boxes and a NutList. SetDB
 * builds the nodes with the walk that LabelNutrientsLB uses; NutList and SetNutList then find each
 * node's nutrient through the key stored under Qt::UserRole. Until SetDB has run the tree is
 * empty, so reading gives an empty list and writing changes nothing.
 */
#include "labelling/LabelNutrientsTreeView.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "data/DBClass.h"
#include "labelling/LabelNutrientsLB.h"
#include "nutrition/NutList.h"
#include "nutrition/Nutrients.h"
#include "nutrition/nutrient.h"

#include <QHash>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

const QString LabelNutrientsTreeView::kModule = QStringLiteral("LabelNutrientsTreeView");

namespace {

// A node's id: its key "K" + id without the first character.
int32_t LabelTreeNodeId(const QTreeWidgetItem* node) { return node->data(0, Qt::UserRole).toString().mid(1).toInt(); }

}  // namespace

LabelNutrientsTreeView::LabelNutrientsTreeView(QWidget* parent)
    : UserControl(kModule, parent), m_tree(new QTreeWidget(this))
{
    m_tree->setObjectName(QStringLiteral("TreeView"));
    m_tree->setHeaderHidden(true);
    connect(m_tree, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* node) {
        Handle("Treeview_NodeCheck", [node] { node->setExpanded(node->checkState(0) == Qt::Checked); });
    });
}

void LabelNutrientsTreeView::SetDB(DBClass& db)
{
    DebugMod::Proc trace(22109003);
    m_catalogue = db.Nutrients();
    // A node belongs to the tree from its constructor on, so each setter below would otherwise
    // emit itemChanged and run the check handler during the fill.
    const QSignalBlocker quiet(m_tree);
    m_tree->clear();
    if (!m_catalogue)
        return;
    // The last node made at each depth is the parent of the next one deeper.
    QList<QTreeWidgetItem*> parents;
    LabelNutrientsLB::WalkLabelNutrients(*m_catalogue, [&](const nutrient& n, int32_t depth) {
        QTreeWidgetItem* node = depth == 0 ? new QTreeWidgetItem(m_tree) : new QTreeWidgetItem(parents.at(depth - 1));
        node->setText(0, n.LabelName);
        node->setData(0, Qt::UserRole, QStringLiteral("K%1").arg(n.ID));
        node->setCheckState(0, Qt::Unchecked);
        // Drops the branch just left: after depths 0, 1, 2 a node at depth 1 hangs under
        // parents[0], then the list shrinks to one entry and grows to two.
        parents.resize(depth);
        parents.append(node);
    });
}

std::shared_ptr<NutList> LabelNutrientsTreeView::NutList() const
{
    auto list = std::make_shared<::NutList>();
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it) {
        const int32_t id = LabelTreeNodeId(*it);
        if ((*it)->checkState(0) == Qt::Checked && !list->Exists(id))
            list->Add(id);
    }
    return list;
}

void LabelNutrientsTreeView::SetNutList(const ::NutList& list)
{
    // Signals are not blocked here, so nodes whose state changes also open or close; the others
    // keep their expansion.
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it)
        (*it)->setCheckState(0, list.Exists(LabelTreeNodeId(*it)) ? Qt::Checked : Qt::Unchecked);
}

void LabelNutrientsTreeView::UserControl_Resize() { m_tree->setGeometry(0, 0, width(), height()); }

void LabelNutrientsTreeView::UserControl_AmbientChanged(const QString& propertyName)
{
    if (GlobalX::SameText(propertyName, QStringLiteral("Font")))
        FollowAmbientFont();
    SetBackColor(AmbientBackColor());
}
