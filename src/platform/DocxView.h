#pragma once
// The window of the document session: shows the active document read-only
// (paragraphs, tables with their end-of-row marks, field results, bookmarks
// tinted), lets the user put the insertion point or select text, a cell or
// an end-of-row mark, and save, save as, close, minimise, print or open the
// file in the desktop's word processor, where prose is written.

#include "platform/DocxDocument.h"

#include <QWidget>

#include <vector>

class DocxSession;
class QTextEdit;
class QPushButton;

class DocxView : public QWidget {
    Q_OBJECT
public:
    explicit DocxView(DocxSession* session, QWidget* parent = nullptr);

    QTextEdit* Page() const { return m_page; }
    // The position in the shown text of a document position, and back.
    int TextPosition(int documentPosition) const;
    int DocumentPosition(int textPosition) const;
    // Shows the active document again now.
    void Refresh();

    QPushButton* SaveButton() const { return m_save; }
    QPushButton* SaveAsButton() const { return m_saveAs; }
    QPushButton* CloseButton() const { return m_close; }
    QPushButton* MinimiseButton() const { return m_minimise; }
    QPushButton* OpenButton() const { return m_open; }
    QPushButton* PrintButton() const { return m_print; }

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The caption names the document and the documents window; a window too
    // narrow for both in its title bar (beside the publisher's palette on a
    // small screen) names the document alone, so the desktop cuts neither.
    void ShowCaption();
    void ScheduleRefresh();
    void ShowSelection();
    void TakeSelection();
    void SaveDocument(bool askName);
    void CloseDocument();
    void OpenInWordProcessor();
    void PrintDocument();
    // Runs a command of the window; an error of the document layer is shown.
    void Run(const std::function<void()>& command);

    DocxSession* m_session;
    QTextEdit* m_page;
    QPushButton* m_save;
    QPushButton* m_saveAs;
    QPushButton* m_close;
    QPushButton* m_minimise;
    QPushButton* m_open;
    QPushButton* m_print;
    // Document position -> position in the shown text, one entry a position.
    std::vector<int> m_toText;
    // The active document's caption; "" without one.
    QString m_documentCaption;
    bool m_refreshPending = false;
    bool m_syncing = false;
};
