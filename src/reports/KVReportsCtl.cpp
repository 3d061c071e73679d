/*
 * Shows a document's report below a toolbar, in one of two KVPrinter views that share the same
 * area: one laid out for the screen, one for printer pages. Both get the same document, report
 * type and settings key, so a command can use the view that suits its output even while the other
 * is showing. Refresh2 builds the view chosen by the Screen View button and then swaps visibility.
 * Toolbar presses reach ToolBar_ButtonClick as text keys, and from there go to copying, printing
 * or publishing. The Word and Excel commands write a file first and then ask the desktop to open
 * it.
 */
#include "reports/KVReportsCtl.h"

#include "controls/ToolBarImageLists.h"
#include "core/ClipboardModule.h"
#include "core/DebugMod.h"
#include "core/FileDialogService.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/Launcher.h"
#include "core/WER.h"
#include "core/Win32API.h"
#include "documents/KalorvaneCC1.h"
#include "platform/DocxDocument.h"
#include "platform/Printers.h"
#include "platform/ReportHtmlGrid.h"
#include "platform/ReportCanvas.h"
#include "reports/KVPrinter.h"
#include "reports/NewWordDocumentDlg.h"
#include "reports/ReportWorkbook.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPicture>
#include <QRegularExpression>
#include <QShowEvent>
#include <QTabBar>
#include <QTemporaryFile>
#include <QToolBar>
#include <QUrl>

#include <functional>

const QString KVReportsCtl::kModule = QStringLiteral("KVReportsCtl");
const QString KVReportsCtl::kRegKey = QStringLiteral("LABEL");

namespace {

const QString kLabelSection = QStringLiteral("Label");
const QString kScreenViewKey = QStringLiteral("ScreenView");
// Descriptions and patterns alternate between the bars. SaveAs picks the writer by extension, so a
// format added here needs a branch there as well.
const QString kSaveAsFilter = QStringLiteral(
    "Web Page (*.htm)|*.htm|Adobe Acrobat (*.pdf)|*.pdf|Rich Text Format (*.rtf)|*.rtf|Image (*.wmf)|*.wmf|"
    "Image (*.emf)|*.emf");

struct ToolbarButton {
    const char* key;  // nullptr: a separator
    const char* tip;
};

// The order here is the order on the toolbar. ToolBar_ButtonClick compares these keys as text, and
// a key it does not know does nothing, so a key has to be renamed in both places. The constructor
// uses the "ScreenView" and "DisplayInBrowser" buttons directly, so both must stay in the table.
const ToolbarButton kReportButtons[] = {
    {"Print", "Print"},
    {"Setup", "Page Setup"},
    {nullptr, nullptr},
    {"Copy", "Copy to clipboard"},
    {nullptr, nullptr},
    {"Edit", "Publish to Word"},
    {"Excel", "Publish to Excel"},
    {"DisplayInBrowser", "Publish as web page"},
    {nullptr, nullptr},
    {"ScreenView", "Screen View"},
};

}  // namespace

// The child widgets have this control as parent, and Qt deletes them with it. The buttons must be
// in place before UserControl_ReadProperties runs at the end, because it sets the Screen View
// button.
KVReportsCtl::KVReportsCtl(QWidget* parent)
    : UserControl(kModule, parent)
    , mToolbar(new QToolBar(this))
    , mKVPrinterScreen(new KVPrinter(this))
    , mKVPrinterPrint(new KVPrinter(this))
    , mTabStrip(new QTabBar(this))
{
    DebugMod::Proc trace(20170001);
    setObjectName(kModule);
    mToolbar->setObjectName(QStringLiteral("Toolbar"));
    mToolbar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    mKVPrinterScreen->setObjectName(QStringLiteral("KVPrinterScreen"));
    mKVPrinterPrint->setObjectName(QStringLiteral("KVPrinterPrint"));
    mTabStrip->setObjectName(QStringLiteral("TabStrip"));
    for (const ToolbarButton& b : kReportButtons) {
        if (!b.key) {
            mToolbar->addSeparator();
            continue;
        }
        QAction* button = mToolbar->addAction(QString());
        const QString key = QString::fromLatin1(b.key);
        button->setObjectName(key);
        // Button() and the click handler find a button by this property, not by its object name.
        button->setProperty("Key", key);
        button->setToolTip(QString::fromLatin1(b.tip));
    }
    Button(kScreenViewKey)->setCheckable(true);
    // The web page is not offered to the user.
    Button(QStringLiteral("DisplayInBrowser"))->setEnabled(false);
    mTabStrip->addTab(QStringLiteral("Standard"));
    mTabStrip->setTabData(0, QStringLiteral("FoodLabel"));
    mTabStrip->addTab(QStringLiteral("Custom"));
    mTabStrip->setTabData(1, QStringLiteral("CUSTOM"));
    mTabStrip->hide();
    // One connection serves the whole toolbar. It fires when an action is triggered, not on
    // setChecked, so restoring the stored Screen View state does not run the command.
    connect(mToolbar, &QToolBar::actionTriggered, this, [this](QAction* button) {
        const QString key = button->property("Key").toString();
        Handle("ToolBar_ButtonClick", [this, &key] { ToolBar_ButtonClick(key); });
    });
    Handle("UserControl_ReadProperties", [this] { UserControl_ReadProperties(); });
}

// Defined here, where ToolBarImageLists is a complete type, as the owning pointer needs in order
// to delete it.
KVReportsCtl::~KVReportsCtl() = default;

// Returns nullptr when no button has the key. Separators carry no Key property and read as an
// empty text, so an empty key would find the first separator.
QAction* KVReportsCtl::Button(const QString& key) const
{
    for (QAction* action : mToolbar->actions())
        if (action->property("Key").toString() == key)
            return action;
    return nullptr;
}

// ---- Creation, showing and layout -------------------------------------------------------------

void KVReportsCtl::UserControl_ReadProperties()
{
    mShowReportTabs = false;
    // With nothing stored, screen view is on. The comparison is exact and matches the "True" that
    // the Screen View command saves.
    const bool screen = Win32API::GetSetting(kLabelSection, kScreenViewKey, QStringLiteral("True"),
                                             Win32API::VarType::Boolean) == QLatin1String("True");
    Button(kScreenViewKey)->setChecked(screen);
    // Each view gets its mode here; the Screen View button changes which view is shown, not the
    // mode of either.
    mKVPrinterScreen->SetIsScreenView(true);
    mKVPrinterPrint->SetIsScreenView(false);
    mKVPrinterScreen->SetRegKey(kRegKey);
    mKVPrinterPrint->SetRegKey(kRegKey);
}

void KVReportsCtl::showEvent(QShowEvent* event)
{
    UserControl::showEvent(event);
    Handle("UserControl_Show", [this] { UserControl_Show(); });
}

void KVReportsCtl::UserControl_Show()
{
    // The images are made at the first showing only; later ones return here.
    if (mToolbarImages)
        return;
    mToolbarImages = std::make_unique<ToolBarImageLists>();
    mToolbarImages->Init(mToolbar, 24, false);
    mToolbar->update();
    // The images can change the toolbar's preferred height, and the views start right below it, so
    // the layout is done again.
    Resize();
}

void KVReportsCtl::UserControl_Resize() { Handle("Resize", [this] { Resize(); }); }

void KVReportsCtl::Resize()
{
    // The report tabs are never shown, whatever the host asked for.
    mShowReportTabs = false;
    mTabStrip->hide();
    const int toolbar = mToolbar->sizeHint().height();
    mToolbar->setGeometry(0, 0, width(), toolbar);
    // The toolbar takes its preferred height and the views get the rest: a control 400 high with a
    // toolbar of 30 leaves 370, starting at 30. A control lower than its toolbar leaves 0 rather
    // than a negative height.
    const QRect area(0, toolbar, width(), std::max(0, height() - toolbar));
    mTabStrip->setGeometry(area);
    mKVPrinterScreen->setGeometry(area);
    mKVPrinterPrint->setGeometry(mKVPrinterScreen->geometry());
}

void KVReportsCtl::UserControl_AmbientChanged(const QString& propertyName)
{
    if (propertyName == QLatin1String("Font"))
        FollowAmbientFont();
}

// ---- The interface ------------------------------------------------------------------------------

void KVReportsCtl::SetDoc(KalorvaneCC1* doc)
{
    DebugMod::Proc trace(20170002);
    // A null document is allowed: Refresh2 then clears the titles and builds nothing.
    mDocument = doc;
    mKVPrinterPrint->SetDoc(doc);
    mKVPrinterScreen->SetDoc(doc);
}

KalorvaneCC1* KVReportsCtl::Doc() const { return mDocument; }

// The screen view answers for both, which holds as long as the setting is changed through
// SetShowDesigner.
bool KVReportsCtl::ShowDesigner() const { return mKVPrinterScreen->ShowDesigner(); }

void KVReportsCtl::SetShowDesigner(bool show)
{
    mKVPrinterScreen->SetShowDesigner(show);
    mKVPrinterPrint->SetShowDesigner(show);
}

void KVReportsCtl::SetShowReportTabs(bool show)
{
    mShowReportTabs = show;
    Resize();
}

// Both views take the type, but a report run in screen view asserts that it is LabelSheet; other
// types can run only in the print view.
void KVReportsCtl::SetReportType(int32_t type)
{
    mKVPrinterScreen->SetReportType(type);
    mKVPrinterPrint->SetReportType(type);
}

bool KVReportsCtl::IsScreenViewPressed() const { return Button(kScreenViewKey)->isChecked(); }

// Only the view about to be shown is built. The hidden one keeps what it last held, so a command
// that needs it has to build it first, as CopyReportToClipboard does.
void KVReportsCtl::Refresh2()
{
    DebugMod::Proc trace(20170003);
    const bool screen = IsScreenViewPressed();
    if (!mDocument) {
        mKVPrinterScreen->SetTitle(QString());
        mKVPrinterPrint->SetTitle(QString());
    } else {
        KVPrinter* view = screen ? mKVPrinterScreen : mKVPrinterPrint;
        view->SetTitle(mDocument->DocName());
        view->PreviewDoc(false);
    }
    // The swap comes last, so the previous view stays up while the new report is built, and also
    // if building it throws.
    mKVPrinterScreen->setVisible(screen);
    mKVPrinterPrint->setVisible(!screen);
}

// ---- The toolbar's commands -----------------------------------------------------------------------

void KVReportsCtl::ToolBar_ButtonClick(const QString& key)
{
    DebugMod::Proc trace(20170004);
    QWidget* owner = window();
    // Runs a command under the hourglass and takes the hourglass away on both ways out. The
    // exception is passed on to the Handle call around the click.
    const auto busy = [owner](const std::function<void()>& command) {
        GlobalX::SetHourglass(owner, true, false);
        try {
            command();
        } catch (...) {
            GlobalX::SetHourglass(owner, false, false);
            throw;
        }
        GlobalX::SetHourglass(owner, false, false);
    };
    if (key == QLatin1String("Setup")) {
        if (!Printers::PrinterInstalled()) {
            GlobalX::ShowInfo(QStringLiteral("No printer is installed."));
            return;
        }
        // The dialog runs outside busy, so the hourglass appears only for the rebuild after it.
        // The set-up belongs to the print view, the one that lays out printer pages.
        mKVPrinterPrint->ShowPageSetupDlg();
        busy([this] { Refresh2(); });
    } else if (key == QLatin1String("Properties")) {
        mKVPrinterScreen->ShowReportDesignerWindow();
    } else if (key == kScreenViewKey) {
        // Qt has already switched the button when the click arrives, so this stores the new state,
        // which UserControl_ReadProperties reads the next time a control is created.
        Win32API::SaveSetting(kLabelSection, kScreenViewKey,
                              IsScreenViewPressed() ? QStringLiteral("True") : QStringLiteral("False"));
        busy([this] { Refresh2(); });
    } else if (key == QLatin1String("Print")) {
        busy([this, owner] { mKVPrinterPrint->PrintDoc(owner, false); });
    } else if (key == QLatin1String("Save")) {
        busy([this] { SaveAs(); });
    } else if (key == QLatin1String("Copy")) {
        busy([this] { CopyReportToClipboard(); });
    } else if (key == QLatin1String("DisplayInBrowser")) {
        busy([this] { DisplayInBrowser(); });
    } else if (key == QLatin1String("Edit")) {
        busy([this] { PasteReportIntoWord(); });
    } else if (key == QLatin1String("Excel")) {
        busy([this] { PublishToExcelCmd(); });
    }
}

// Puts the report on the clipboard in two forms: RTF from the print view, then a picture of one
// page from the screen view. A program that pastes can take whichever it understands.
void KVReportsCtl::CopyReportToClipboard()
{
    DebugMod::Proc trace(20170005);
    ClipboardModule::ClearClipboard();
    if (!ClipboardModule::ClipboardError())
        ClipboardModule::CopyText(mKVPrinterPrint->RTFStr(mDocument), ClipboardModule::Format::Rtf);
    WER::Assert(mDocument != nullptr, QStringLiteral("KVR9884958"));
    mKVPrinterScreen->SetTitle(mDocument->DocName());
    // The screen view may be hidden and out of date, so it is built afresh before its picture is
    // taken.
    mKVPrinterScreen->PreviewDoc(false, true);
    const QPicture picture = mKVPrinterScreen->Pic();
    // An empty picture ends the copy with a message; the RTF placed before it is not taken back.
    if (picture.isNull() || picture.size() == 0) {
        GlobalX::ShowError(QStringLiteral("Unable to copy image data to clipboard (E23131)."));
        return;
    }
    if (ClipboardModule::ClipboardError())
        return;
    const ReportCanvas& canvas = mKVPrinterScreen->vsPrinterCtlA();
    // A current page below 1 counts as page 1. The image and the SVG come from the same page, so
    // both show the same content.
    const int page = std::max(1, canvas.CurrentPage());
    ClipboardModule::AddPicture(canvas.PageImage(page, 96), canvas.PageSvg(page));
}

void KVReportsCtl::SaveAs()
{
    DebugMod::Proc trace(20170006);
    // With CallerDecides the question about an existing file is left to the code below, which asks
    // it once, with No as the default.
    const QString name = FileDialogService::SaveFile(QStringLiteral("Save As"), kSaveAsFilter, QString(),
                                                     mDocument ? mDocument->DocName() : QString(), QString(),
                                                     FileDialogService::TakenName::CallerDecides);
    if (name.isEmpty())
        return;
    if (QFileInfo::exists(name) &&
        !GlobalX::AskQuestionNoByDefault(QStringLiteral("A file with this name already exists. Replace?")))
        return;
    // Only the last part of the path is searched, so a dot in a folder's name is not taken for an
    // extension. The last dot counts: "label.v2.pdf" gives "pdf".
    const QString fileName = QFileInfo(name).fileName();
    const int dot = static_cast<int>(fileName.lastIndexOf(QLatin1Char('.')));
    // Compared exactly: an extension in capitals, or none, writes nothing.
    const QString extension = dot < 0 ? QString() : fileName.mid(dot + 1);
    // Text and page formats come from the print view, the two image formats from the screen view.
    if (extension == QLatin1String("rtf"))
        mKVPrinterPrint->SaveAsRTFFile(name);
    else if (extension == QLatin1String("htm"))
        mKVPrinterPrint->SaveAsHTMLFile(name);
    else if (extension == QLatin1String("pdf"))
        mKVPrinterPrint->SaveAsPDFFile(name);
    else if (extension == QLatin1String("emf"))
        mKVPrinterScreen->SaveAsEMFFile(name);
    else if (extension == QLatin1String("wmf"))
        mKVPrinterScreen->SaveAsWMFFile(name);
}

// Opening the temporary file settles a name not yet in use, and the file is deleted again on
// return. The caller therefore gets a path with nothing at it, and can take a file found there
// later as the sign that the report was written.
QString KVReportsCtl::FreshTemporaryPath(const QString& extension)
{
    QTemporaryFile file(Win32API::GetTempPath() + QStringLiteral("KVLabel-XXXXXX") + extension);
    file.setAutoRemove(true);
    if (!file.open())
        return Win32API::GetTempPath() + QStringLiteral("KVLabel") + extension;
    // The name alone is wanted: the report writes the file.
    return file.fileName();
}

void KVReportsCtl::DisplayInBrowser()
{
    DebugMod::Proc trace(20170007);
    const QString path = FreshTemporaryPath(QStringLiteral(".htm"));
    mKVPrinterPrint->SaveAsHTMLFile(path);
    if (!QFileInfo::exists(path))
        return;
    // The page is left on disk, because the browser reads it after this call has returned.
    OpenInDesktop(path);
}

void KVReportsCtl::PasteReportIntoWord()
{
    DebugMod::Proc trace(20171002);
    // The report goes on the clipboard too, as the copy puts it there.
    CopyReportToClipboard();
    NewWordDocumentDlg dialog(mDocument ? mDocument->DocName() : QString(), this);
    dialog.exec();
    // Cancelling stops only the document; the copy made above stays on the clipboard.
    if (dialog.Cancelled())
        return;
    const QString path = dialog.DocumentPath();
    // One handler covers opening the template, adding the report and saving. After a KvError
    // nothing is opened, and the message gives the path and the reason.
    try {
        const DocxDocumentPtr document = DocxDocument::New(dialog.TemplatePath());
        mKVPrinterPrint->vsPrinterCtlA().AppendTo(*document);
        document->SaveAs(path);
    } catch (const KvError& error) {
        GlobalX::ShowError(QStringLiteral("Unable to write the Word document ") + path + QStringLiteral(": ") +
                           error.Description());
        return;
    }
    OpenInDesktop(path);
}

// Tries the file first. Only if that fails is the user told where it is saved and offered its
// folder, and a message follows if the folder will not open either.
void KVReportsCtl::OpenInDesktop(const QString& path)
{
    if (Launcher::Instance().OpenDocument(QUrl::fromLocalFile(path).toString()))
        return;
    const QString folder = QFileInfo(path).absolutePath();
    if (!GlobalX::AskQuestion(GlobalX::FormatAt(QStringLiteral("Unable to open @: no program on this computer opens "
                                                               "it.\r\n\r\nIt is saved as @.\r\n\r\nOpen the folder "
                                                               "that holds it?"),
                                                QFileInfo(path).fileName(), QDir::toNativeSeparators(path))))
        return;
    if (!Launcher::Instance().OpenDocument(QUrl::fromLocalFile(folder).toString()))
        GlobalX::ShowError(QStringLiteral("Unable to open the folder ") + QDir::toNativeSeparators(folder) +
                           QLatin1Char('.'));
}

// Builds a path for a new file in the user's documents folder, from the document's name and an
// extension that includes its dot.
QString KVReportsCtl::ExportPath(const QString& extension)
{
    // A document's name may hold what a file name cannot.
    static const QRegularExpression kNotInFileNames(QStringLiteral("[\\\\/:*?\"<>|\\x00-\\x1f]"));
    // Each forbidden character becomes an underscore: "Soup: A/B" turns into "Soup_ A_B".
    QString name = (mDocument ? mDocument->DocName() : QString()).replace(kNotInFileNames, QStringLiteral("_")).trimmed();
    // An empty name becomes "Label", and one with a leading dot gets it in front, so ".mix"
    // becomes "Label.mix".
    if (name.isEmpty() || name.startsWith(QLatin1Char('.')))
        name = QStringLiteral("Label") + name;
    QDir folder(GlobalX::GetMyDocumentsFolder(this));
    // mkpath creates the folder if it is missing and succeeds if it is there; when it fails, the
    // export goes to the temporary folder.
    if (!folder.mkpath(QStringLiteral(".")))
        folder = QDir(Win32API::GetTempPath());
    QString path = folder.filePath(name + extension);
    // Existing files are left alone: if "Soup.xlsx" is taken the next try is "Soup (2).xlsx", then
    // "Soup (3).xlsx", until a name is free.
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = folder.filePath(QStringLiteral("%1 (%2)%3").arg(name).arg(n).arg(extension));
    return path;
}

// The workbook is made from the report's web page: the print view writes it to a temporary file,
// and PublishToExcel reads it back. With no file there is nothing to publish; RenderReport itself
// shows a message when an output file cannot be written.
void KVReportsCtl::PublishToExcelCmd()
{
    DebugMod::Proc trace(20170008);
    const QString path = FreshTemporaryPath(QStringLiteral(".htm"));
    mKVPrinterPrint->SaveAsHTMLFile(path);
    if (QFileInfo::exists(path))
        PublishToExcel(path);
}

// Takes over the web page at path and deletes it once it has been read, so the caller must not use
// it afterwards.
void KVReportsCtl::PublishToExcel(const QString& path)
{
    DebugMod::Proc trace(20171001);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // The export stays for the user to look at.
        GlobalX::ShowError(file.errorString());
        return;
    }
    const ReportHtmlGrid::Document document = ReportHtmlGrid::ReadDocument(file.readAll());
    // Closed before removal, since Windows does not normally delete a file that is still open.
    // Everything needed is in document by now, so a failure further down leaves no temporary page
    // behind.
    file.close();
    QFile::remove(path);
    const QString workbook = ExportPath(QStringLiteral(".xlsx"));
    QString error;
    if (!ReportWorkbook::Write(document, workbook, error)) {
        // ExportPath returned a name that was not in use, so this removes at most a partly written
        // workbook from this call, not an earlier export.
        QFile::remove(workbook);
        GlobalX::ShowError(QStringLiteral("Unable to create the workbook ") + QDir::toNativeSeparators(workbook) +
                           QStringLiteral(": ") + error);
        return;
    }
    OpenInDesktop(workbook);
}
