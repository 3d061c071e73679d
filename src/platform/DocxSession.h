#pragma once
// The program's own session over Word documents, standing where the Word
// publisher would drive a running word processor: the documents open, the
// active one and its selection, and the events the publisher follows
// (document change, open, before close, before save, before print, window
// activate and deactivate, selection change, quit). DocxView is its window.
//
// A session that has quit answers nothing: Caption and every other call
// raise Docx::ErrNum::ObjectDeleted, as a word processor that the user has
// closed fails the calls made to it. Writing prose is left to a word
// processor: the session places and refreshes what the program fills in,
// and reloads a document changed on disk.

#include "platform/DocxDocument.h"
#include "platform/DocxView.h"

#include <QFileSystemWatcher>
#include <QHash>
#include <QObject>
#include <QPointer>

class DocxSession : public QObject {
    Q_OBJECT
public:
    static constexpr int kWindowStateNormal = 0;
    static constexpr int kWindowStateMinimized = 2;
    static const QString kCaption;

    explicit DocxSession(QObject* parent = nullptr);
    ~DocxSession() override;

    // The session of the program, started when none runs or the last one quit.
    static DocxSession* Running();
    static DocxSession* Start();

    bool HasQuit() const { return m_quit; }
    // Raises when the session has quit.
    QString Caption() const;
    int Count() const;
    DocxDocumentPtr Document(int index) const;
    // Raises NoSuchMember when no document is open.
    DocxDocumentPtr ActiveDocument() const;
    // The active document's selection.
    DocxRange Selection() const;

    // Opens a file, or activates it when it is open already (names compared
    // without regard to case).
    DocxDocumentPtr Open(const QString& path);
    // A new document, blank or from a template.
    DocxDocumentPtr Add(const QString& templatePath = QString());
    // Closes the document unless a DocumentBeforeClose handler cancels;
    // false when cancelled. Nothing is saved.
    bool Close(const DocxDocumentPtr& document);
    void Activate(const DocxDocumentPtr& document);
    // Closes every document, ends the session and raises SessionQuit.
    void Quit();

    // How the window shows a document: field results and bookmarks tinted,
    // end-of-row and object marks shown. Each is on until switched off.
    struct ViewOptions {
        bool shadeFields = true;
        bool shadeBookmarks = true;
        bool showMarks = true;
    };
    const ViewOptions& Options() const { return m_options; }
    void SetOptions(const ViewOptions& options);

    bool ScreenUpdating() const { return m_screenUpdating; }
    void SetScreenUpdating(bool on);
    int WindowState() const;
    void SetWindowState(int state);
    bool Visible() const;
    void SetVisible(bool visible);
    DocxView* View() const { return m_view; }

    // The file of an open document changed on disk: reloaded when the
    // document holds no unsaved change.
    void FileChanged(const QString& path);
    // The window became active or inactive.
    void ViewActivated(bool active);
    // Asks DocumentBeforePrint; false when a handler cancels.
    bool BeforePrint(const DocxDocumentPtr& document);

    // ---- Told by the documents ----
    void DocumentEdited(DocxDocument* document);
    void SelectionMoved(DocxDocument* document);
    // False when a DocumentBeforeSave handler cancels.
    bool BeforeSave(const DocxDocumentPtr& document);
    void Saved(DocxDocument* document);

Q_SIGNALS:
    void DocumentChange();
    void DocumentOpen(DocxDocumentPtr document);
    void DocumentBeforeClose(DocxDocumentPtr document, bool& cancel);
    void DocumentBeforeSave(DocxDocumentPtr document, bool& saveAsUi, bool& cancel);
    void DocumentBeforePrint(DocxDocumentPtr document, bool& cancel);
    void WindowActivate(DocxDocumentPtr document);
    void WindowDeactivate(DocxDocumentPtr document);
    void WindowSelectionChange(DocxRange selection);
    void SessionQuit();
    // For the window: a document's content, the screen updating or the window state changed.
    void ContentChanged(DocxDocument* document);
    void ScreenUpdatingChanged(bool on);
    void WindowStateChanged(int state);

private:
    void CheckRunning() const;
    void Adopt(const DocxDocumentPtr& document);
    void Watch(const DocxDocumentPtr& document);

    QList<DocxDocumentPtr> m_documents;
    DocxDocumentPtr m_active;
    bool m_quit = false;
    bool m_screenUpdating = true;
    ViewOptions m_options;
    int m_windowState = kWindowStateNormal;
    QFileSystemWatcher m_watcher;
    QHash<QString, QDateTime> m_written;   // path -> the file's time when last read or written
    QPointer<DocxView> m_view;
};

Q_DECLARE_METATYPE(DocxDocumentPtr)
Q_DECLARE_METATYPE(DocxRange)
