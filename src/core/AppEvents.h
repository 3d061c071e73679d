#pragma once
// The application-wide event hub: one object for the whole run, made on
// first use. Each Advise/Set call raises one event to every listener; the
// food database raises document and folder changes through it, and the
// splash and main windows show its status messages.

#include <QObject>
#include <QString>

#include <cstdint>

class AppEvents : public QObject
{
    Q_OBJECT
public:
    static AppEvents& Instance();

    // A document was saved, deleted, moved or renamed.
    void AdviseDocumentChanged(int32_t docId);
    // A folder was made, deleted, moved or renamed.
    void AdviseFolderChanged(int32_t folderId);
    // A line for the status bar and the splash window.
    void SetStatusMsg(const QString& text);

Q_SIGNALS:
    void DocumentChanged(int32_t docId);
    void FolderChanged(int32_t folderId);
    void StatusMsg(const QString& text);

private:
    AppEvents() = default;
};
