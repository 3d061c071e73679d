#pragma once
// The members of a server-database component as the server database window
// calls them: asynchronous open, save and create of a database held on a
// server through a local shortcut file (KVZ) and a local copy, and
// protection of stored credentials. The program holds no implementation:
// the food database answers that the server extensions are not installed.
// A component reports its events by calling the window's m_ServerDB_
// handlers on the user-interface thread, and a completion only after the
// call that started the operation has returned.

#include <QString>

class ServerDatabaseComponent {
public:
    virtual ~ServerDatabaseComponent() = default;

    virtual void OpenAsync(const QString& shortcutPath) = 0;
    virtual void SaveAsync() = 0;
    virtual void CreateAsync(const QString& templateName) = 0;
    virtual void Cancel() = 0;
    virtual void Close() = 0;
    virtual void RevertLocalDatabase() = 0;
    virtual QString GetExtendedLog() = 0;
    // A form of the text that only Unprotect, for the same user, undoes.
    virtual QString Protect(const QString& text) = 0;
    virtual QString Unprotect(const QString& protectedText) = 0;
    virtual bool isBusy() const = 0;
    virtual QString DatabaseName() const = 0;
    virtual void SetDatabaseName(const QString& name) = 0;
    virtual QString LocalDatabasePath() const = 0;
    virtual QString LocalDatabaseShortcutPath() const = 0;
};
