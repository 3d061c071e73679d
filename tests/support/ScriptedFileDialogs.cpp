#include "support/ScriptedFileDialogs.h"

#include <gtest/gtest.h>

ScriptedFileDialogs::ScriptedFileDialogs() : m_previous(&FileDialogService::Instance())
{
    FileDialogService::SetInstance(this);
}

ScriptedFileDialogs::~ScriptedFileDialogs() { FileDialogService::SetInstance(m_previous); }

void ScriptedFileDialogs::Answer(const QString& path) { m_answers.push_back(path); }

const FileDialogRequest& ScriptedFileDialogs::Last() const
{
    static const FileDialogRequest none;
    if (m_shown.empty()) {
        ADD_FAILURE() << "no file dialog was shown";
        return none;
    }
    return m_shown.back();
}

QString ScriptedFileDialogs::Show(const FileDialogRequest& request)
{
    m_shown.push_back(request);
    if (m_answers.empty()) {
        ADD_FAILURE() << "unexpected file dialog: " << request.title.toStdString();
        return QString();
    }
    const QString answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}
