#pragma once
// The label window of the main window's open document: the label editor on
// the left, the label sheet in the report view on the right, and between
// them a bar the user drags to share the width. The window is a tool window
// of the main window, which makes, refreshes, shows, hides and closes it;
// it keeps its placement ("LabelWindow") and the bar's place
// ("LabelForm"/"LeftPaneWidth") from one use to the next. It holds no
// reference to the document: each time it needs it, it asks the document
// window it was made for.
//
// F7 (without Shift) and Esc close it when the window itself has the keys;
// in a field of the editor they are the field's. Closing it stores an edit
// still waiting for its store.

#include "controls/CompanionWindow.h"

#include <QPointer>
#include <QRect>

class EditLabelsUserControl;
class HResizer;
class KalorvaneCC1;
class KVReportsCtl;
class QPushButton;

class LabelForm : public CompanionWindow
{
    Q_OBJECT
public:
    static const QString kModule;
    static const QString kPlacementSection;
    static const QString kSettingsSection;
    static const QString kLeftPaneWidthKey;
    // The bar's place when none is stored, and the least it is laid at.
    static constexpr int32_t kDefaultLeftPaneWidth = 3000;
    static constexpr int32_t kMinLeftPaneWidth = 100;
    // The window's size when no placement is stored, twips.
    static constexpr int32_t kDefaultWidth = 11520;
    static constexpr int32_t kDefaultHeight = 8640;
    // The placement in pixels when none is stored: the default size, shrunk
    // in its proportions where the work area is smaller, its left edge half
    // way across and its top a tenth down, moved back as far as it takes to
    // lie inside the area with its frame.
    static QRect FirstPlacement(const QRect& workArea);

    // doc is the main window's document window, whose document the window
    // shows; owner is the main window.
    LabelForm(KalorvaneCC1* doc, QWidget* owner);

    // Captions the window "<document name> label" (changed only when it
    // differs other than in case) and shows the document's label.
    void Refresh2();
    void DisableUI();
    // Lays the editor, the bar and the report view out.
    void ArrangeControls();

    EditLabelsUserControl* EditLabels() const { return mEditLabels; }
    HResizer* Resizer() const { return mResizer; }
    KVReportsCtl* Reports() const { return mReports; }
    // The editor's "Label Options".
    QPushButton* LabelOptionsCmd() const;

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();
    void HResizer_Moved();
    // F7 without Shift, and Esc: the keys that close the window.
    static bool IsClosingKey(const QKeyEvent* event);

    QPointer<KalorvaneCC1> mDoc;
    EditLabelsUserControl* mEditLabels;
    HResizer* mResizer;
    KVReportsCtl* mReports;
    bool mUnloading = false;
};
