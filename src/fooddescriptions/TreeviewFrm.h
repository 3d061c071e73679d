#pragma once
// The food description tree of a whole food description database, as a
// window ("Food Description Tree") of its own: the tree (FDDTermTree, window rules) under the
// five commands of the keyword editor's tree. The utilities window opens it
// and binds it to its database with Init; the tree stays empty until the
// user presses "populate", which always loads every description (up to the
// node cap). The window reads document names and writes nothing.
//
// An error of a command is shown to the user; the window stays usable.

#include <QWidget>

#include <memory>

class DBClass;
class FDDTermTree;
class FDDTreeCommands;

class TreeviewFrm : public QWidget {
    Q_OBJECT
public:
    explicit TreeviewFrm(QWidget* parent = nullptr);

    // Keeps the database and fits the tree; the tree is not filled.
    void Init(std::shared_ptr<DBClass> db);
    // Rebuilds the tree for the keyword (its branches only; an empty
    // keyword loads every description), then bubbles its leaves.
    void populatetreeview(const QString& keyword);

    FDDTermTree* TreeView() const { return m_tree; }
    FDDTreeCommands* Commands() const { return m_commands; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Form_Resize();

    std::shared_ptr<DBClass> m_db;
    FDDTermTree* m_tree;
    FDDTreeCommands* m_commands;
};
