#pragma once
// The report view of the label window: the report of one document on
// screen, under a toolbar that prints it, sets up the page, copies it,
// hands it to a word processor or a spreadsheet and switches between a
// screen view (the label as one page as tall as its content) and a print
// view (the label on printed pages). Two report controls lay the same
// document out, one for each view; only the visible one is rebuilt, and
// the view chosen is kept for the user ("ScreenView" of "Label").
//
// What leaves the window is what the user sees: printing, page setup and
// the text exports come from the print view, the pictures from the screen
// view.

#include "platform/UserControl.h"

#include <QPointer>

#include <memory>

class KalorvaneCC1;
class KVPrinter;
class QAction;
class QTabBar;
class QToolBar;
class ToolBarImageLists;

class KVReportsCtl : public UserControl
{
    Q_OBJECT
public:
    static const QString kModule;
    // The settings key of both report controls.
    static const QString kRegKey;

    explicit KVReportsCtl(QWidget* parent = nullptr);
    ~KVReportsCtl() override;

    // Rebuilds the visible view for the bound document (its name the
    // title); without a document only clears both titles. Then shows the
    // view the "ScreenView" button chooses.
    void Refresh2();
    // The document window whose document both views show.
    void SetDoc(KalorvaneCC1* doc);
    KalorvaneCC1* Doc() const;
    bool ShowDesigner() const;
    void SetShowDesigner(bool show);
    // The report tabs are never shown: setting True reads back False.
    bool ShowReportTabs() const { return mShowReportTabs; }
    void SetShowReportTabs(bool show);
    // Both views' report type (1 the label sheet).
    void SetReportType(int32_t type);

    QToolBar* Toolbar() const { return mToolbar; }
    // The toolbar button of a key; null for a key no button carries.
    QAction* Button(const QString& key) const;
    KVPrinter* KVPrinterScreen() const { return mKVPrinterScreen; }
    KVPrinter* KVPrinterPrint() const { return mKVPrinterPrint; }
    QTabBar* TabStrip() const { return mTabStrip; }

    // The command of a toolbar key, compared exactly; a key of no command
    // does nothing. Keys without a button ("Save", "Properties",
    // "IsShowDI") run here too.
    void ToolBar_ButtonClick(const QString& key);
    // The export at path as a new workbook in the user's documents folder,
    // under the document's name, opened in the desktop's spreadsheet
    // program; the export is deleted once read and stays when it cannot be.
    void PublishToExcel(const QString& path);
    // Where an export of the document is kept: the user's documents folder,
    // the document's name with the extension (".xlsx"), never over a file
    // already there ("Apple pie (2).xlsx"); the temporary folder when the
    // documents folder cannot be made.
    QString ExportPath(const QString& extension);

protected:
    void UserControl_Resize() override;
    void UserControl_AmbientChanged(const QString& propertyName) override;
    void showEvent(QShowEvent* event) override;

private:
    void UserControl_ReadProperties();
    void UserControl_Show();
    void Resize();
    bool IsScreenViewPressed() const;
    void CopyReportToClipboard();
    void SaveAs();
    void DisplayInBrowser();
    // "Publish to Excel": the print view's HTML export in a temporary file,
    // then into a workbook.
    void PublishToExcelCmd();
    // "Publish to Word": the print view's report at the end of a new .docx
    // the user names (from a template if chosen), opened in the desktop's
    // word processor.
    void PasteReportIntoWord();
    // The file opened by the desktop's program for it; where none opens it,
    // the message says where the file was saved and offers its folder.
    void OpenInDesktop(const QString& path);
    // The temporary folder and a fresh name in it, with the extension.
    static QString FreshTemporaryPath(const QString& extension);

    QPointer<KalorvaneCC1> mDocument;
    bool mShowReportTabs = false;
    QToolBar* mToolbar;
    KVPrinter* mKVPrinterScreen;
    KVPrinter* mKVPrinterPrint;
    QTabBar* mTabStrip;
    std::unique_ptr<ToolBarImageLists> mToolbarImages;
};
