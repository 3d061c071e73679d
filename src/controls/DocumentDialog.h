#pragma once
// The document Open and Save As dialog as the database control reaches it.
// The dialog lives with the shell, above the controls, so the shell installs
// how to make one at start-up (RegisteredFactory<DocumentDialog>); the
// database control makes a fresh dialog for every call and discards it.

#include <QString>

#include <cstdint>

class DBCC;
class QWidget;

class DocumentDialog
{
public:
    virtual ~DocumentDialog() = default;

    // Binds the dialog's folder and document lists to the control.
    virtual void SetDataSource(DBCC* db) = 0;
    // The name as typed, blanks included.
    virtual QString DocName() const = 0;
    virtual void SetDocName(const QString& name) = 0;
    // The chosen folder; writing selects it when the dialog lists it.
    virtual int32_t folderid() const = 0;
    virtual void Setfolderid(int32_t id) = 0;
    // The chosen document; -1 when none is chosen.
    virtual int32_t docid() const = 0;
    // True unless the user accepted the dialog.
    virtual bool Cancelled() const = 0;
    // Shows the dialog modally over owner, for a name and folder to save
    // under, or for a document to open; returns when it is closed.
    virtual void ShowSaveAsDialog(DBCC* db, QWidget* owner) = 0;
    virtual void ShowOpenDialog(DBCC* db, QWidget* owner) = 0;
};
