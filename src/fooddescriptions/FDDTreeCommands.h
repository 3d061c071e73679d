#pragma once
// The row of the five commands over a food description tree: "populate"
// (the host's own population), "bubble leaves", "fix subsets", "merge nodes"
// and "fix single nodes". An error of a command is shown to the user, naming
// the command, and the host stays usable.

#include <QWidget>

#include <functional>

class FDDTermTree;
class QPushButton;

class FDDTreeCommands : public QWidget {
    Q_OBJECT
public:
    FDDTreeCommands(FDDTermTree* tree, std::function<void()> populate, QWidget* parent);

    QPushButton* PopulateCmd() const { return m_populate; }
    QPushButton* BubbleLeavesCmd() const { return m_bubble; }
    QPushButton* FixSubsetsCmd() const { return m_fixSubsets; }
    QPushButton* MergeNodesCmd() const { return m_merge; }
    QPushButton* FixSingleNodeCmd() const { return m_fixSingle; }

private:
    QPushButton* AddCommand(const char* name, const char* caption, const std::function<void()>& command);

    QPushButton* m_populate;
    QPushButton* m_bubble;
    QPushButton* m_fixSubsets;
    QPushButton* m_merge;
    QPushButton* m_fixSingle;
};
