#pragma once
// Reports that tests lay out are kept for a person to look at: as a PDF and
// a PNG a page under the build folder's screenshots/.

#include "platform/ReportCanvas.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QString>

namespace TestSupport {

inline void SaveReport(const ReportCanvas& canvas, const QString& name)
{
    const QString folder = ScreenshotFolder();
    QString error;
    canvas.Write(folder + QLatin1Char('/') + name + QStringLiteral(".pdf"), ReportCanvas::Format::Pdf, error);
    for (int page = 1; page <= canvas.PageCount(); ++page)
        canvas.WritePagePng(page, folder + QStringLiteral("/%1-p%2.png").arg(name).arg(page), 96, error);
}

}  // namespace TestSupport
