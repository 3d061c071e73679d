#include "fooddescriptions/FDDTreeview.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "data/DBClass.h"
#include "fooddescriptions/FDDTermTree.h"
#include "fooddescriptions/FDDTreeCommands.h"


namespace {

constexpr int kNarrowIndentation = 12;

}  // namespace

FDDTreeview::FDDTreeview(QWidget* parent)
    : UserControl(QStringLiteral("FDDTreeview"), parent)
    , m_tree(new FDDTermTree(FDDTermTree::Rules::Control, this))
    , m_commands(new FDDTreeCommands(m_tree, [this] { populatetreeview(m_keyword); }, this))
{
    // The commands sit in a row at the top; the tree fills the rest (FitTree).
    m_commands->move(0, 0);
    m_tree->move(0, m_commands->height() + 2);
    resize(m_commands->width(), 300);
    FitTree();
}

void FDDTreeview::Init(std::shared_ptr<DBClass> db, const QString& keyword)
{
    DebugMod::Proc trace(28110010);
    m_db = std::move(db);
    m_keyword = keyword;
    populatetreeview(keyword);
    FitTree();
}

void FDDTreeview::populatetreeview(const QString& keyword)
{
    DebugMod::Proc trace(28110011);
    if (!m_db || !m_db->DB())
        Err::Raise(ErrNo::ObjectNotSet, QStringLiteral("FDDTreeview"),
                   QStringLiteral("No food description database is open for the tree."));
    // The narrowest indentation that still shows the plus and minus signs:
    // the editor's tree is long and deep.
    m_tree->setIndentation(kNarrowIndentation);
    m_tree->Populate(*m_db, keyword);
}

void FDDTreeview::UserControl_Resize()
{
    FitTree();
}

void FDDTreeview::FitTree()
{
    m_tree->resize(width(), GlobalX::NonNegative(height() - m_tree->y()));
}
