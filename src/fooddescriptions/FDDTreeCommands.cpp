/*
 * Builds a row of push buttons over a term tree and runs a command at each click. The first button
 * calls the function supplied by the host, the others call the tree directly, so the tree must
 * live as long as the buttons can be clicked. Each click goes through ShowingErrors::Run with the
 * button's caption.
 */
#include "fooddescriptions/FDDTreeCommands.h"

#include "fooddescriptions/FDDTermTree.h"
#include "fooddescriptions/ShowingErrors.h"

#include <QHBoxLayout>
#include <QPushButton>

FDDTreeCommands::FDDTreeCommands(FDDTermTree* tree, std::function<void()> populate, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Commands"));
    // Must exist before the first AddCommand, which adds its button to the widget's layout.
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 4, 4, 0);
    m_populate = AddCommand("populatecmd", "populate", populate);
    m_bubble = AddCommand("BubbleLeavesCmd", "bubble leaves", [tree] { tree->BubbleLeaves(); });
    m_fixSubsets = AddCommand("fixsubsetscmd", "fix subsets", [tree] { tree->FixSubsets(); });
    m_merge = AddCommand("mergenodescmd", "merge nodes", [tree] { tree->MergeNodes(); });
    m_fixSingle = AddCommand("fixsinglenodecmd", "fix single nodes", [tree] { tree->FixSingleNodes(); });
    row->addStretch(1);
    // FDDTreeview reads this widget's height and width right after construction to place its tree.
    adjustSize();
}

QPushButton* FDDTreeCommands::AddCommand(const char* name, const char* caption, const std::function<void()>& command)
{
    auto* button = new QPushButton(QString::fromLatin1(caption), this);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    layout()->addWidget(button);
    connect(button, &QPushButton::clicked, this, [button, command] {
        ShowingErrors::Run(QLatin1Char('"') + button->text() + QLatin1Char('"'), command);
    });
    return button;
}
