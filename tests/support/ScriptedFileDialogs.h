#pragma once
// A file-dialog service for tests: records every dialog the program shows and
// answers each from a queue ("" is Cancel). Constructing one installs it;
// destroying it puts the previous service back.
//
//   ScriptedFileDialogs dialogs;
//   dialogs.Answer(dir.filePath("New Foods"));
//   ... the code under test shows a Save dialog ...
//   EXPECT_EQ(dialogs.Last().defaultExtension, "KVB");

#include "core/FileDialogService.h"

#include <deque>
#include <vector>

class ScriptedFileDialogs : public FileDialogService {
public:
    ScriptedFileDialogs();
    ~ScriptedFileDialogs() override;
    ScriptedFileDialogs(const ScriptedFileDialogs&) = delete;
    ScriptedFileDialogs& operator=(const ScriptedFileDialogs&) = delete;

    // Queues the path the next dialog returns; "" answers Cancel.
    void Answer(const QString& path);
    // Queues Cancel.
    void Cancel() { Answer(QString()); }

    const std::vector<FileDialogRequest>& Shown() const { return m_shown; }
    const FileDialogRequest& Last() const;
    int Count() const { return static_cast<int>(m_shown.size()); }
    int PendingAnswers() const { return static_cast<int>(m_answers.size()); }

    // An unexpected dialog (empty queue) fails the test and is cancelled.
    QString Show(const FileDialogRequest& request) override;

private:
    std::vector<FileDialogRequest> m_shown;
    std::deque<QString> m_answers;
    FileDialogService* m_previous;
};
