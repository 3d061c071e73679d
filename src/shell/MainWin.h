#pragma once
// The single main window of the program.

#include "shell/FileBrowser.h"

#include <QMainWindow>

class DBCC;
class KalorvaneCC1;

class MainWin : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWin(QWidget* parent = nullptr);

    void SetCaption(const QString& documentTitle = QString());
    void StatusMsg(const QString& text);

    // The window's database control: bound to the database the user opens
    // or creates.
    DBCC* DBCC1() const { return m_dbcc; }
    // Binds the database control to the path; a database that opened is
    // put first in the recent-databases list.
    void OpenDatabasePath(const QString& path);

    // The File menu's commands.
    void mnuOpenDatabase_Click();
    void mnuNewDatabase_Click();
    // Installs a component cabinet chosen in an open dialog; any other
    // kind of file is refused.
    void mnuInstallComponent_Click();
    // Tools > Options...
    void ToolsOptionsCmd_Click();

    // The documents shown, for Back and Next.
    FileBrowser& DocumentHistory() { return m_fileBrowser; }
    // The document window the main window hosts; null until it is made.
    KalorvaneCC1* DocWindow() const { return m_docWindow; }

private:
    void CreateFileMenu();
    void CreateToolsMenu();

    DBCC* m_dbcc;
    KalorvaneCC1* m_docWindow = nullptr;
    FileBrowser m_fileBrowser;
};
