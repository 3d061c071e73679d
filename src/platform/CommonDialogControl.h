#pragma once
// The open and save dialog a window carries and lends to its callers: they
// set the proposed name, filter, default extension and start folder, show it
// and read the chosen name back. It shows through the file-dialog service,
// so tests script it like every other file dialog.

#include "core/FileDialogService.h"

#include <QString>

#include <cstdint>

class CommonDialogControl {
public:
    // The error a cancelled dialog raises when CancelError is set.
    static constexpr int kCancelError = 32755;

    const QString& FileName() const { return m_fileName; }
    void SetFileName(const QString& value) { m_fileName = value; }
    // "Description|pattern|...", as GlobalX::GetFileDialogFilter builds it.
    const QString& Filter() const { return m_filter; }
    void SetFilter(const QString& value) { m_filter = value; }
    // Given to a saved name typed without an extension; no dot.
    const QString& DefaultExt() const { return m_defaultExt; }
    void SetDefaultExt(const QString& value) { m_defaultExt = value; }
    const QString& InitDir() const { return m_initDir; }
    void SetInitDir(const QString& value) { m_initDir = value; }
    const QString& DialogTitle() const { return m_dialogTitle; }
    void SetDialogTitle(const QString& value) { m_dialogTitle = value; }
    // Kept for callers that set the dialog's option bits.
    int32_t Flags() const { return m_flags; }
    void SetFlags(int32_t value) { m_flags = value; }
    // What the save dialog does with a taken name: it asks before the file
    // is replaced unless the caller refuses or asks itself.
    void SetTakenName(FileDialogService::TakenName value) { m_takenName = value; }
    bool CancelError() const { return m_cancelError; }
    void SetCancelError(bool value) { m_cancelError = value; }

    // Shows the dialog; FileName becomes the chosen path. A cancel leaves
    // FileName as it was and, with CancelError, raises kCancelError.
    void ShowOpen();
    void ShowSave();

private:
    void Accept(const QString& chosen);

    QString m_fileName;
    QString m_filter;
    QString m_defaultExt;
    QString m_initDir;
    QString m_dialogTitle;
    int32_t m_flags = 0;
    FileDialogService::TakenName m_takenName = FileDialogService::TakenName::AskToReplace;
    bool m_cancelError = false;
};
