#pragma once
// The document status pane: the state of the document in its review, who set
// it, and a "Change To" button offering the statuses a user can choose. It
// follows the host's open document, taken each time the host loads its
// panes, and refreshes whenever any document changes.

#include "controls/CaptionPane.h"

#include <QPointer>

#include <cstdint>

class DocumentClass;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

class DocStatus : public CaptionPane
{
    Q_OBJECT
public:
    // The widest the status box grows, in twips.
    static constexpr double kMaxStatusWidth = 2880;

    explicit DocStatus(QWidget* parent = nullptr);

    // Loading takes the host's open document and shows its status; storing
    // does nothing.
    void Update(QObject* host, bool toDocument, bool force) override;
    // The document whose status the pane shows (none empties nothing).
    void SetDocument(DocumentClass* doc);
    // Shows the status of the pane's document: empty boxes and "Change To"
    // disabled for a new one; without a document nothing changes.
    void Refresh();
    // Gives the document the status of menu item n (1 to 4).
    void StatusCmd_Click(int32_t n);

    QLineEdit* StatusBox() const { return mStatusBox; }
    QLineEdit* ChangedByBox() const { return mChangedByBox; }
    QPushButton* ChangeStatusCmd() const { return mChangeStatusCmd; }
    QMenu* ChangeMenu() const { return mChangeMenu; }

protected:
    void UserControl_Resize() override;
    void UserControl_AmbientChanged(const QString& propertyName) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void ChangeStatusCmd_Click();

    QLabel* mLabel = nullptr;
    QLineEdit* mStatusBox = nullptr;
    QPushButton* mChangeStatusCmd = nullptr;
    QLineEdit* mChangedByBox = nullptr;
    QMenu* mChangeMenu = nullptr;
    QPointer<DocumentClass> mDoc;
};
