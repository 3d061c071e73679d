/*
 * Shows a food description term tree in its own window, under a row of buttons that each run one
 * step on it: filling it from the database, then reshaping it. The form does no tree work itself;
 * clicks go through FDDTermTree::RunCommand to the tree's methods. Init must hand over an open
 * database before the tree can be populated, and the tree is resized with the window.
 */
#include "interview/TreeviewFrm.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "data/DBClass.h"
#include "interview/FDDTermTree.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace {

QPushButton* TreeWindowButton(QWidget* parent, const char* name, const char* caption)
{
    auto* button = new QPushButton(QString::fromLatin1(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    return button;
}

}  // namespace

// The buttons are made in the initialiser list with the form as parent, then moved into the strip
// once that exists. Since the window deletes itself on close, it must be created with new, and
// pointers to it die with the close.
TreeviewFrm::TreeviewFrm(QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_tree(new FDDTermTree(FDDTermTree::Rules::Window, this))
    , m_populate(TreeWindowButton(this, "populatecmd", "populate"))
    , m_bubble(TreeWindowButton(this, "BubbleLeavesCmd", "bubble leaves"))
    , m_fixSubsets(TreeWindowButton(this, "fixsubsetscmd", "fix subsets"))
    , m_merge(TreeWindowButton(this, "mergenodescmd", "merge nodes"))
    , m_fixSingle(TreeWindowButton(this, "fixsinglenodecmd", "fix single nodes"))
{
    setObjectName(QStringLiteral("TreeviewFrm"));
    setWindowTitle(QStringLiteral("Form1"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* commands = new QWidget(this);
    commands->setObjectName(QStringLiteral("Commands"));
    auto* row = new QHBoxLayout(commands);
    row->setContentsMargins(4, 4, 4, 0);
    for (QPushButton* button : {m_populate, m_bubble, m_fixSubsets, m_merge, m_fixSingle}) {
        button->setParent(commands);
        row->addWidget(button);
    }
    row->addStretch(1);
    // The strip is in no layout of the form, so it has to be given its size here; its height then
    // fixes the tree's top edge, two pixels below.
    commands->adjustSize();
    commands->move(0, 0);
    m_tree->move(0, commands->height() + 2);
    // The button fills the tree with an empty keyword; other callers may pass one to
    // populatetreeview.
    connect(m_populate, &QPushButton::clicked, this, [this] {
        FDDTermTree::RunCommand(m_populate->text(), [this] { populatetreeview(QString()); });
    });
    connect(m_bubble, &QPushButton::clicked, this,
            [this] { FDDTermTree::RunCommand(m_bubble->text(), [this] { m_tree->BubbleLeaves(); }); });
    connect(m_fixSingle, &QPushButton::clicked, this,
            [this] { FDDTermTree::RunCommand(m_fixSingle->text(), [this] { m_tree->FixSingleNodes(); }); });
    connect(m_fixSubsets, &QPushButton::clicked, this,
            [this] { FDDTermTree::RunCommand(m_fixSubsets->text(), [this] { m_tree->FixSubsets(); }); });
    connect(m_merge, &QPushButton::clicked, this,
            [this] { FDDTermTree::RunCommand(m_merge->text(), [this] { m_tree->MergeNodes(); }); });
    resize(std::max(commands->width(), 480), 520);
    GlobalX::ApplyFormStyle(this);
}

void TreeviewFrm::Init(std::shared_ptr<DBClass> db)
{
    DebugMod::Proc trace(28111001);
    m_db = std::move(db);
    // Sizes the tree at once, because Qt holds back the resize event of a hidden window until it
    // is shown.
    Form_Resize();
}

void TreeviewFrm::populatetreeview(const QString& keyword)
{
    DebugMod::Proc trace(28111002);
    // Covers both a form whose Init has not run and a DBClass without an open database, before the
    // reference is handed to the tree.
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
    // The tree keeps its top edge and takes the rest: with the tree at y 40, a window 520 high
    // gives it 480. A window shorter than that top edge would make the difference negative, hence
    // NonNegative.
    m_tree->resize(width(), GlobalX::NonNegative(height() - m_tree->y()));
}
