#pragma once
// The database utilities window: the in-house tool window from which the
// batch post-processing of a survey database is run step by step. The main
// window's utilities command makes it, binds it to the open database and
// shows it modeless, owned by the main window. For now it shows which
// database it is bound to and says that its processing steps are not
// available yet.

#include <QWidget>

#include <memory>

class DBClass;
class QLabel;

class DBUtilsFrm : public QWidget {
    Q_OBJECT
public:
    explicit DBUtilsFrm(QWidget* owner = nullptr);

    // Binds the window to the open database (none leaves it unbound).
    void Init(std::shared_ptr<DBClass> database);
    std::shared_ptr<DBClass> Database() const { return m_database; }

    QLabel* DatabaseTitle() const { return m_title; }

private:
    std::shared_ptr<DBClass> m_database;
    QLabel* m_title;
};
