#pragma once
// The application-wide event hub: one object for the whole run, made on
// first use (start-up makes it before the food data server). Each method
// raises one event to every listener, at once; the food database raises
// document and folder changes through it, and the splash and main windows
// show its status messages. Listeners connect when they load and let go
// when they end.

#include <QObject>
#include <QString>

#include <cstdint>

class AppEvents : public QObject
{
    Q_OBJECT
public:
    static AppEvents& Instance();

    // A document of the database at that path was saved, deleted, moved or
    // renamed; ids are the database's own, so a listener of another
    // database lets it pass.
    void AdviseDocumentChanged(const QString& databasePath, int32_t docId);
    // True when the two paths name one database (the comparison the
    // database controls make).
    static bool IsSameDatabase(const QString& a, const QString& b);
    // A folder was made, deleted, moved or renamed; 0 for the folder list
    // as a whole.
    void AdviseFolderChanged(int32_t folderId);
    // A line for the status bar and the splash window.
    void SetStatusMsg(const QString& text);
    // A new topic for the help panes, passed on unchanged.
    void SetDynamicHelpTopic(const QString& topic);
    // True when any listener says an interview is in progress in one of
    // the document windows; the answer starts False.
    bool IsInterviewInProgress();
    // The window object showing the saved document, as the last listener
    // left it; null when no window shows it.
    QObject* GetDoc(int32_t docId);
    // The path of the database an autosaved document can be recovered
    // into, as the listeners leave it.
    void GetRecoveryDBPath(QString& path);
    // Raised once when the main window unloads, before the program ends.
    void AdviseMainWindowUnloaded();
    // The main window changed its size.
    void AdviseMainWindowResized();
    // Every timer of the program should stop (the program is about to end).
    void StopAllTimers();
    // The document windows should save their work for recovery.
    void RequestAutoSave();

Q_SIGNALS:
    void DocumentChanged(const QString& databasePath, int32_t docId);
    void FolderChanged(int32_t folderId);
    void StatusMsg(const QString& text);
    void DynamicHelpTopic(const QString& topic);
    // Listeners set inProgress True, or leave it.
    void InterviewInProgressAsked(bool& inProgress);
    void RequestDoc(int32_t docId, QObject*& doc);
    void RequestRecoveryDBPath(QString& path);
    void MainWindowUnloaded();
    void MainWindowResized();
    void TimersStopRequested();
    void AutoSaveRequested();

private:
    AppEvents() = default;
};
