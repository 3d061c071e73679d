/*
 * Show logs each request and takes answers first in, first out; misuse is reported as a non-fatal
 * gtest failure, so the test runs on.
 */
#include "support/ScriptedFileDialogs.h"

#include "core/MessageService.h"

#include <gtest/gtest.h>

// Read before the body installs this object, or m_previous would point to itself.
ScriptedFileDialogs::ScriptedFileDialogs() : m_previous(&FileDialogService::Instance())
{
    FileDialogService::SetInstance(this);
}

ScriptedFileDialogs::~ScriptedFileDialogs() { FileDialogService::SetInstance(m_previous); }

void ScriptedFileDialogs::Answer(const QString& path) { m_answers.push_back(path); }

const FileDialogRequest& ScriptedFileDialogs::Last() const
{
    // Static, so the reference returned outlives the call.
    static const FileDialogRequest none;
    if (m_shown.empty()) {
        ADD_FAILURE() << "no file dialog was shown";
        return none;
    }
    // Valid only until the next Show, whose push_back may reallocate.
    return m_shown.back();
}

QString ScriptedFileDialogs::Show(const FileDialogRequest& request)
{
    // Everyone else on the file would wait while the user looks for one.
    if (MessageService::InsideTransaction())
        ADD_FAILURE() << "a file dialog shown while a transaction is open: " << request.title.toStdString();
    // Recorded before the queue is checked, so Last and Count include unexpected dialogs.
    m_shown.push_back(request);
    if (m_answers.empty()) {
        ADD_FAILURE() << "unexpected file dialog: " << request.title.toStdString();
        return QString();
    }
    const QString answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}
