#pragma once
// The food description tree of one keyword, as the keyword editor shows it:
// the tree of its descriptions (FDDTermTree, control rules) under a row of
// the five commands "populate", "bubble leaves", "fix subsets", "merge
// nodes" and "fix single nodes". The host gives it the database and the
// keyword through Init each time its keyword changes or its grid has saved;
// every call replaces the whole tree. The control reads document names and
// writes nothing.
//
// An error of a command is shown to the user; the tree keeps what the
// command had done and stays usable.

#include "platform/UserControl.h"

#include <functional>
#include <memory>

class DBClass;
class FDDTermTree;
class FDDTreeCommands;

class FDDTreeview : public UserControl {
    Q_OBJECT
public:
    explicit FDDTreeview(QWidget* parent = nullptr);

    // Keeps the database and the keyword, builds the tree and fits it.
    // Errors reach the caller.
    void Init(std::shared_ptr<DBClass> db, const QString& keyword);
    // Rebuilds the tree for the keyword; an empty keyword loads every
    // description.
    void populatetreeview(const QString& keyword);

    const QString& Keyword() const { return m_keyword; }
    FDDTermTree* TreeView() const { return m_tree; }
    FDDTreeCommands* Commands() const { return m_commands; }

protected:
    void UserControl_Resize() override;

private:
    // The tree fills the control below the command row.
    void FitTree();

    std::shared_ptr<DBClass> m_db;
    QString m_keyword;
    FDDTermTree* m_tree;
    FDDTreeCommands* m_commands;
};
