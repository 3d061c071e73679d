#pragma once
// The keywords of a food description database: the first term of every
// description's name (the whole name when it has no comma), each once,
// written as in the description that comes first in name order, sorted
// without regard to case. The keyword editor loads the keyword the user
// picks. Descriptions of the templates and deleted-items folders and of the
// "_" folders give no keyword, nor does a keyword beginning with ".".
//
// "set caps" rewrites every document name of the database with capitals
// after blanks, commas and the like, after asking; the database keeps a
// backup beside it.

#include "platform/UserControl.h"

#include <memory>

class DBClass;
class QListWidget;
class QPushButton;

class KeyWordList : public UserControl {
    Q_OBJECT
public:
    explicit KeyWordList(QWidget* parent = nullptr);

    std::shared_ptr<DBClass> DB() const { return m_db; }
    // Keeps the database and lists its keywords anew; errors reach the caller.
    void SetDB(std::shared_ptr<DBClass> db);
    // The selected keyword; "" when none is selected.
    QString value() const;
    // The keywords of the database's descriptions in the order listed.
    static QStringList Keywords(DBClass& db);

    QListWidget* List() const { return m_list; }
    QWidget* BPane() const { return m_bpane; }
    QPushButton* SetCapsCmd() const { return m_setCaps; }

Q_SIGNALS:
    // The user chose a keyword, with the mouse or the keyboard.
    void Click();

protected:
    void UserControl_Resize() override;

private:
    void SetCapsCmd_Click();

    std::shared_ptr<DBClass> m_db;
    QListWidget* m_list;
    QWidget* m_bpane;
    QPushButton* m_export;
    QPushButton* m_setCaps;
};
