#pragma once
// The document information pane: when the document was created, and when and
// by whom it was last changed. It reads the host's document each time the
// host loads its panes and stores nothing.

#include "controls/CaptionPane.h"

class DocumentClass;
class DocumentControl;
class QDateTime;
class QLabel;
class QLineEdit;

class DocInfo : public CaptionPane
{
    Q_OBJECT
public:
    explicit DocInfo(QWidget* parent = nullptr);

    // Loading (toDocument false) fills the boxes from the host's document;
    // storing does nothing.
    void Update(QObject* host, bool toDocument, bool force) override;
    // Loads the pane from the document host.
    void Update(DocumentControl* doc);
    // Fills the boxes from a document: empty for a new one.
    void Load(const DocumentClass& doc);

    QLineEdit* DateCreated() const { return mDateCreated; }
    QLineEdit* DateLastModified() const { return mDateLastModified; }

    // A date and time as the pane shows them: the locale's long date, ", "
    // and the time as two-digit hours and minutes on the 12-hour clock with
    // the locale's AM or PM.
    static QString DateTimeText(const QDateTime& moment);

protected:
    void UserControl_Resize() override;
    void UserControl_AmbientChanged(const QString& propertyName) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* mCreatedLabel = nullptr;
    QLineEdit* mDateCreated = nullptr;
    QLabel* mModifiedLabel = nullptr;
    QLineEdit* mDateLastModified = nullptr;
};
