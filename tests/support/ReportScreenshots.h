#pragma once
// Reports that tests lay out are kept for a person to look at: as a PDF and
// a PNG a page under the build folder's screenshots/.

#include "platform/ReportCanvas.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QString>

namespace TestSupport {

// A copy of a file the program wrote (a workbook, a Word document), under
// the name given; an earlier copy of that name is replaced.
inline void KeepFile(const QString& path, const QString& name)
{
    const QString copy = ScreenshotFolder() + QLatin1Char('/') + name;
    QFile::remove(copy);
    QFile::copy(path, copy);
}

inline void SaveReport(const ReportCanvas& canvas, const QString& name)
{
    const QString folder = ScreenshotFolder();
    QString error;
    canvas.Write(folder + QLatin1Char('/') + name + QStringLiteral(".pdf"), ReportCanvas::Format::Pdf, error);
    for (int page = 1; page <= canvas.PageCount(); ++page)
        canvas.WritePagePng(page, folder + QStringLiteral("/%1-p%2.png").arg(name).arg(page), 96, error);
}

}  // namespace TestSupport
