/*
 * Puts a strip of command buttons above a tree of description terms. The buttons go through
 * FDDTermTree::RunCommand to the tree's own operations, while Init stores the database and keyword
 * that the populate button uses again later. Strip and tree are placed by hand, without a layout
 * on the control itself, so FitTree has to run whenever the size changes.
 */
#include "interview/FDDTreeview.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "data/DBClass.h"
#include "interview/FDDTermTree.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace {

constexpr int kNarrowIndentation = 12;

QPushButton* TreeCommandButton(QWidget* parent, const char* name, const char* caption)
{
    auto* button = new QPushButton(QString::fromLatin1(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    // Keeps the Enter key in a surrounding dialog from pressing one of these buttons.
    button->setAutoDefault(false);
    return button;
}

}  // namespace

FDDTreeview::FDDTreeview(QWidget* parent)
    : UserControl(QStringLiteral("FDDTreeview"), parent)
    , m_tree(new FDDTermTree(FDDTermTree::Rules::Control, this))
    , m_populate(TreeCommandButton(this, "populatecmd", "populate"))
    , m_bubble(TreeCommandButton(this, "BubbleLeavesCmd", "bubble leaves"))
    , m_fixSubsets(TreeCommandButton(this, "fixsubsetscmd", "fix subsets"))
    , m_merge(TreeCommandButton(this, "mergenodescmd", "merge nodes"))
    , m_fixSingle(TreeCommandButton(this, "fixsinglenodecmd", "fix single nodes"))
{
    // The commands sit in a row at the top; the tree fills the rest (FitTree).
    auto* commands = new QWidget(this);
    commands->setObjectName(QStringLiteral("Commands"));
    auto* row = new QHBoxLayout(commands);
    row->setContentsMargins(0, 0, 0, 0);
    for (QPushButton* button : {m_populate, m_bubble, m_fixSubsets, m_merge, m_fixSingle}) {
        button->setParent(commands);
        row->addWidget(button);
    }
    row->addStretch(1);
    // No layout sizes the strip, so it takes its size here, before its height decides where the
    // tree begins.
    commands->adjustSize();
    commands->move(0, 0);
    m_tree->move(0, commands->height() + 2);
    // The keyword is read at the click, so the button loads the one given to the last Init. A
    // direct call of populatetreeview with another keyword does not change it.
    connect(m_populate, &QPushButton::clicked, this, [this] {
        FDDTermTree::RunCommand(m_populate->text(), [this] { populatetreeview(m_keyword); });
    });
    connect(m_bubble, &QPushButton::clicked, this,
            [this] { FDDTermTree::RunCommand(m_bubble->text(), [this] { m_tree->BubbleLeaves(); }); });
    connect(m_fixSingle, &QPushButton::clicked, this,
            [this] { FDDTermTree::RunCommand(m_fixSingle->text(), [this] { m_tree->FixSingleNodes(); }); });
    connect(m_fixSubsets, &QPushButton::clicked, this,
            [this] { FDDTermTree::RunCommand(m_fixSubsets->text(), [this] { m_tree->FixSubsets(); }); });
    connect(m_merge, &QPushButton::clicked, this,
            [this] { FDDTermTree::RunCommand(m_merge->text(), [this] { m_tree->MergeNodes(); }); });
    resize(commands->width(), 300);
    FitTree();
}

void FDDTreeview::Init(std::shared_ptr<DBClass> db, const QString& keyword)
{
    DebugMod::Proc trace(28110010);
    // Stored before the tree is filled, since populatetreeview reads the member.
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
    // With a control 20 high and the tree beginning at 30 the difference is -10, hence the lower
    // bound.
    m_tree->resize(width(), GlobalX::NonNegative(height() - m_tree->y()));
}
