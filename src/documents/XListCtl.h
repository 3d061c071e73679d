#pragma once
// The food/ingredient tree of one document window: what its analysis is
// made of, level by level, with one nutrient's value, the declaration names
// or names alone (XListCtlModel makes the rows).
//
// It watches the window and rebuilds 100 ms after the last of a burst of
// notices (a new analysis, another selected nutrient, a changed document),
// so a recalculation that reports many changes costs one rebuild. While the
// user opens the parts of the shown recipe in the watched window the tree
// stays on the recipe, calculated anew from the database; any other
// document shown there takes the tree over. A double click on a document's
// row asks the window to open it; foods of data sources open nothing.

#include "platform/ReportCanvas.h"
#include "platform/UserControl.h"

#include <QPointer>
#include <QString>

#include <cstdint>
#include <memory>

class Composition;
class DBClass;
class GridView;
class KalorvaneCC1;
class QTimer;
class XListCtlModel;

using CompositionRef = std::shared_ptr<Composition>;

class XListCtl : public UserControl
{
    Q_OBJECT
public:
    static const QString kModule;
    // Notices wait this long for the next before the tree is rebuilt.
    static constexpr int kRefreshDelayMs = 100;

    explicit XListCtl(QWidget* parent = nullptr);
    ~XListCtl() override;

    // ---- Tree ----

    // Watches the window and builds its tree at once; none stops watching
    // and leaves the grid without rows.
    void SetDoc(KalorvaneCC1* doc);
    KalorvaneCC1* Doc() const;
    // Shows that document's tree, rebuilt at once.
    void SetDocID(int32_t id);
    // Rebuilds the tree now.
    void Refresh();
    // The display mode (write-only in use): a nutrient id, a negative
    // value meaning the weight in grams (0). The next rebuild shows it.
    void Setnutid(int32_t id);
    // Kept only: the tree reads the database through the watched window.
    void SetDB(const std::shared_ptr<DBClass>& db);
    // The food key, or the composition, of the current node row; "" or
    // none on the header or without rows.
    QString CurrentFoodID() const;
    CompositionRef CurrentComposition() const;

    GridView* Grid() const { return mGrid; }
    QTimer* Timer() const { return mTimer; }
    // -1 names only, -2 declaration names, otherwise a nutrient id.
    int32_t DisplayMode() const;
    // The document whose tree is shown, and the root of that tree.
    int32_t ShownDocID() const { return mShownDocID; }
    CompositionRef ShownComposition() const { return mShown; }

    // ---- Output ----

    // The filter of the Save dialog.
    static const QString kSaveFilter;
    // Shows the page setup of the printed tree; "No printer is installed."
    // without a printer.
    void PageSetup();
    // Prints the grid's picture after the print dialog.
    void PrintDetails();
    // Asks for a file and writes the tree to it: HTML or RTF of its texts,
    // PDF, or the grid's picture as PNG, chosen by the extension. A name
    // that exists is refused; a cancelled dialog does nothing.
    void Save();
    // The tree's text on the clipboard: a line per row, a TAB between the
    // name and the value.
    void Copy();
    // The tree's text as Copy gives it, and the document Save writes.
    QString TreeText() const;
    const ReportCanvas& Canvas() const { return mCanvas; }

Q_SIGNALS:
    // The current cell moved; hosts read CurrentFoodID or CurrentComposition.
    void Changed();

protected:
    void UserControl_Resize() override;
    void UserControl_AmbientChanged(const QString& propertyName) override;

private:
    // ---- Tree fields ----
    void m_doc_AnalysisChanged();
    void m_doc_SelectedNutrientChanged(int32_t& nutrientId);
    void mAppevents_DocumentChanged(int32_t docId);
    void Timer_Timer();
    void Grid_DblClick();
    void RestartTimer();
    void Rebuild();
    // Step by step: which document, and the composition at its root.
    void ChooseShownDocument();
    void TakeShownComposition();
    // Sets the column widths for the display mode and the grid's width.
    void SizeColumns();
    void WatchDoc(KalorvaneCC1* doc);

    GridView* mGrid = nullptr;
    QTimer* mTimer = nullptr;
    std::unique_ptr<XListCtlModel> mModel;
    QPointer<KalorvaneCC1> m_doc;
    int32_t mShownDocID = 0;
    CompositionRef mShown;
    std::shared_ptr<DBClass> mDB;

    // ---- Output fields ----
    // The tree's rows, or its picture, laid out for paper and files.
    void FillCanvasWithTexts();
    void FillCanvasWithPicture();
    QImage GridPicture() const;

    ReportCanvas mCanvas;
};
