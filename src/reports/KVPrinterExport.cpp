// The report handed to other places: as HTML or RTF text, as an HTML, RTF
// or PDF file, as an EMF or WMF picture of the current page, and as a
// picture object. Each is built afresh by the report run and taken from
// vsPrinterCtlA; every file is written whole under a temporary name and
// renamed into place, so a failed write leaves an earlier file as it was.
// The text of HTMLStr and RTFStr comes by way of a file of its own in the
// user's temporary folder, which stays there for whoever opens it next
// (the report window shows it as a web page, the spreadsheet reads it).

#include "reports/KVPrinter.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/Win32API.h"
#include "platform/ReportCanvas.h"

#include <QFile>
#include <QPicture>
#include <QTemporaryFile>

namespace {

constexpr int32_t kHtmlCode = 0;
constexpr int32_t kRtfCode = 1;

void ShowExportError(const QString& text) { GlobalX::ShowErrorWithDetail(text, QString(), QString()); }

}  // namespace

QPicture KVPrinter::Pic() const
{
    const ReportCanvas& canvas = *mCanvasA;
    return canvas.PageCount() > 0 ? canvas.PagePicture(std::max(1, canvas.CurrentPage())) : QPicture();
}

QString KVPrinter::HTMLStr(KalorvaneCC1*) { return ReportText(QStringLiteral(".htm"), kHtmlCode); }

QString KVPrinter::RTFStr(KalorvaneCC1*) { return ReportText(QStringLiteral(".rtf"), kRtfCode); }

QString KVPrinter::ReportText(const QString& extension, int32_t FormatCode)
{
    DebugMod::Proc trace(20151001);
    // A fresh name in the temporary folder, kept once written.
    QTemporaryFile file(Win32API::GetTempPath() + QStringLiteral("KVReport-XXXXXX") + extension);
    file.setAutoRemove(false);
    if (!file.open())
        return QString();
    const QString path = file.fileName();
    file.close();
    mOutputWritten = false;
    BuildReport(false, path, FormatCode);
    QFile written(path);
    if (!mOutputWritten) {
        // The name was taken for the report; nothing of it stays.
        written.remove();
        return QString();
    }
    if (!written.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(written.readAll());
}

void KVPrinter::SaveAsHTMLFile(const QString& HTMLFIle) { SaveAsTextFile(HTMLFIle, kHtmlCode); }

void KVPrinter::SaveAsRTFFile(const QString& RTFFIle) { SaveAsTextFile(RTFFIle, kRtfCode); }

void KVPrinter::SaveAsTextFile(const QString& path, int32_t FormatCode)
{
    DebugMod::Proc trace(20151002);
    mOutputWritten = false;
    BuildReport(false, path, FormatCode);
    if (!mOutputWritten)
        ShowExportError(QStringLiteral("Unable to create HTML document (102)."));
}

void KVPrinter::SaveAsEMFFile(const QString& EMFFIle)
{
    DebugMod::Proc trace(20151003);
    BuildReport(false);
    QString error;
    if (!mCanvasA->WriteEmf(std::max(1, mCanvasA->CurrentPage()), EMFFIle, error))
        ShowExportError(QStringLiteral("Unable to create image file (109)."));
}

void KVPrinter::SaveAsWMFFile(const QString& WMFFIle)
{
    DebugMod::Proc trace(20151004);
    BuildReport(false);
    // Written directly: the user's clipboard is left as it was.
    QString error;
    if (!mCanvasA->WriteWmf(std::max(1, mCanvasA->CurrentPage()), WMFFIle, error))
        ShowExportError(QStringLiteral("Unable to create image file (119)."));
}

void KVPrinter::SaveAsPDFFile(const QString& PDFFIle)
{
    DebugMod::Proc trace(20151005);
    BuildReport(false);
    QString error;
    if (!mCanvasA->Write(PDFFIle, ReportCanvas::Format::Pdf, error))
        ShowExportError(QStringLiteral("Unable to create file: ") + error);
}
