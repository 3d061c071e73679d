#pragma once
// The report control of a document window: it lays the bound document out as
// a plain page (the report title, the food items with their quantities and
// the shown nutrient, and the totals) on a report canvas, shows that page in
// preview, prints it and sets up its page. The document window it reports on
// is named by DataSource and found on the control's own form, so the control
// always reports what the window shows at the moment it is asked.
//
// Printing, previewing and page setup each need a printer: the control asks
// the printer layer and tells the user when there is none, changing nothing.

#include "platform/ReportCanvas.h"
#include "platform/UserControl.h"

#include <QString>

class FocusBox;
class KalorvaneCC1;
class QTimer;
class ReportPreview;

class KVPrinter : public UserControl
{
    Q_OBJECT
public:
    // How long a preview request waits for more requests before it builds:
    // several in a row give one layout.
    static constexpr int kPreviewDelay = 400;

    explicit KVPrinter(QWidget* parent = nullptr);
    ~KVPrinter() override;

    // The title the report opens with and the printed document's name.
    const QString& Title() const { return mTitle; }
    void SetTitle(const QString& title) { mTitle = title; }
    // The object name of the document window reported on ("Doc").
    const QString& DataSource() const { return mDataSource; }
    void SetDataSource(const QString& name) { mDataSource = name; }
    // The bound document window; null when the form holds none of that name.
    KalorvaneCC1* Document() const;

    // Prints the bound document through the print dialog, owned by owner.
    // Without a printer it says so and prints nothing.
    void PrintDoc(QWidget* owner);
    // Lays the bound document out in preview and shows the preview: after
    // the preview delay when a document is bound and neither argument asks
    // otherwise, else at once. Without a printer it says so and lays out
    // nothing.
    void PreviewDoc(bool recalcDoc = false, bool immediate = false);
    // The page setup dialog; a confirmed one gives the report its page.
    void ShowPageSetupDlg();
    // While False, the preview shows no page and a pending layout is
    // dropped, so a hidden control does no work.
    bool Preview() const { return mPreview; }
    void SetPreview(bool value);

    // The page laid out last: what the preview shows and a print prints.
    const ReportCanvas& Canvas() const { return mCanvas; }
    // The delay of a preview request; its tick lays the page out.
    QTimer* UpdateTimer() const { return mUpdateTimer; }
    void UpdateTimer_Timer();
    // The preview's own view of its pages.
    ReportPreview* PreviewWidget() const { return mPreviewWidget; }
    // Marks a region of the page shown (in twips of the page) with the focus
    // box, brought to the front over the preview; an empty region hides it.
    void ShowFocusBox(const QRectF& region);
    ::FocusBox* FocusBox() const { return mFocusBox; }

    // The page of a document window: its title, food items and totals.
    static void FillCanvas(ReportCanvas& canvas, const QString& title, KalorvaneCC1* document);

private:
    void LayOut(bool recalcDoc);

    QString mTitle;
    QString mDataSource;
    bool mPreview = false;
    // Whether the next layout recalculates the document first.
    bool mPendingRecalc = false;
    ReportCanvas mCanvas;
    ReportPreview* mPreviewWidget;
    ::FocusBox* mFocusBox;
    QTimer* mUpdateTimer;
};
