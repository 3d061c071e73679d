/*
 * Lays out a window with a row of tree commands above a food description tree, and fills the tree
 * on demand from a database handed over after construction. Init must come before the first
 * populate, which raises an error while no open database is held. The populate callback given to
 * the commands passes an empty keyword, while other callers of populatetreeview can narrow the
 * tree with one.
 */
#include "fooddescriptions/TreeviewFrm.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "data/DBClass.h"
#include "fooddescriptions/FDDTermTree.h"
#include "fooddescriptions/FDDTreeCommands.h"


TreeviewFrm::TreeviewFrm(QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_tree(new FDDTermTree(FDDTermTree::Rules::Window, this))
    , m_commands(new FDDTreeCommands(m_tree, [this] { populatetreeview(QString()); }, this))
{
    setObjectName(QStringLiteral("TreeviewFrm"));
    setWindowTitle(QStringLiteral("Food Description Tree"));
    // Closing destroys the window with its child widgets, so it has to be created with new, and
    // pointers to it end with the close.
    setAttribute(Qt::WA_DeleteOnClose);
    m_commands->move(0, 0);
    m_tree->move(0, m_commands->height() + 2);
    resize(std::max(m_commands->width(), 480), 520);
    GlobalX::ApplyFormStyle(this);
}

void TreeviewFrm::Init(std::shared_ptr<DBClass> db)
{
    DebugMod::Proc trace(28111001);
    m_db = std::move(db);
    Form_Resize();
}

void TreeviewFrm::populatetreeview(const QString& keyword)
{
    DebugMod::Proc trace(28111002);
    if (!m_db || !m_db->DB())
        Err::Raise(ErrNo::ObjectNotSet, QStringLiteral("TreeviewFrm"),
                   QStringLiteral("No food description database is open for the tree."));
    m_tree->Populate(*m_db, keyword);
}

void TreeviewFrm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

void TreeviewFrm::Form_Resize()
{
    // The tree's top edge, set once in the constructor, decides the height left: at y 32 in a
    // window 520 high the tree gets 488. A window shorter than that top edge would give a negative
    // difference, hence NonNegative.
    m_tree->resize(width(), GlobalX::NonNegative(height() - m_tree->y()));
}
