#pragma once
// The start window: the user picks the food database the program opens,
// from the databases opened recently or through the open and create
// commands. A path chosen here is stored as the general "DatabasePath";
// closing the window without a choice cancels the start.

#include <QDialog>

#include <cstdint>

class BottomPane;
class CommandLinkList;
class QCheckBox;
class QLabel;
class QPushButton;
class RecentDatabasesCommandList;
class VistaLabel;

class StartKalorvane2 : public QDialog {
    Q_OBJECT
public:
    static const QString kModule;
    static const QString kNoRecentDatabases;
    static const QString kFileNotFound;
    static const QString kServerNotInstalled;

    explicit StartKalorvane2(QWidget* parent = nullptr);

    // True until a database is chosen.
    bool IsCancelled() const { return m_cancelled; }
    // The chosen database; "" while none is.
    const QString& DatabasePath() const { return m_databasePath; }
    // The answer of the 24-hour-recall check box.
    bool Is24HourRecall() const;

    // A click on a recent database: a server path or web address is taken
    // as it stands, a file only when it exists ("File not found." otherwise,
    // and the window stays).
    void RecentDatabases_Click(int16_t index);
    // "Open from database server" (0) or "Open standalone database file" (1).
    void OpenDBCmdList_Click(int16_t index);
    // "Create on database server" (0) or "Create standalone database file" (1).
    void CreateNewDBCmdList_Click(int16_t index);

    RecentDatabasesCommandList* RecentDatabases() const { return m_recent; }
    QLabel* NoRecentDatabasesMsg() const { return m_noRecent; }
    CommandLinkList* OpenDBCmdList() const { return m_open; }
    CommandLinkList* CreateNewDBCmdList() const { return m_create; }
    QCheckBox* RecallCheck() const { return m_recall; }

public Q_SLOTS:
    void reject() override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    // Places the headings, lists and notice in two columns over the bottom pane.
    void Arrange();
    // The notice shows exactly while no recent database is listed.
    void ShowRecentOrNotice();
    // Stores the chosen path and closes the window.
    void Choose(const QString& path);

    VistaLabel* m_recentLabel;
    RecentDatabasesCommandList* m_recent;
    QLabel* m_noRecent;
    VistaLabel* m_openLabel;
    CommandLinkList* m_open;
    VistaLabel* m_createLabel;
    CommandLinkList* m_create;
    QCheckBox* m_recall;
    BottomPane* m_bottomPane;
    QPushButton* m_cancel;
    bool m_cancelled = true;
    QString m_databasePath;
};
