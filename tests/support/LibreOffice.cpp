#include "support/LibreOffice.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

namespace TestSupport {

const char* const kLibreOfficeMissing =
    "LibreOffice (soffice) is not installed: cannot check that another program opens this file";

namespace {

// LibreOffice's first start makes its profile: on a loaded machine that
// takes a while.
constexpr int kConversionLimitMs = 240000;
constexpr int kConversionAttempts = 3;

QString SofficePath() { return QStandardPaths::findExecutable(QStringLiteral("soffice")); }

}  // namespace

bool LibreOfficeInstalled() { return !SofficePath().isEmpty(); }

QString ConvertWithLibreOffice(const QString& file, const QString& format, const QString& folder, QString& error)
{
    const QString soffice = SofficePath();
    if (soffice.isEmpty()) {
        error = QString::fromLatin1(kLibreOfficeMissing);
        return QString();
    }
    // A first start in a new profile now and then aborts while LibreOffice
    // sets the profile up (seen beside other soffice processes on a loaded
    // machine): such a run converts nothing and is tried again in a fresh
    // profile.
    const QString extension = format.section(QLatin1Char(':'), 0, 0);
    const QString converted = QDir(folder).filePath(QFileInfo(file).completeBaseName() + QLatin1Char('.') + extension);
    for (int attempt = 1; attempt <= kConversionAttempts; ++attempt) {
        QTemporaryDir profile;
        if (!profile.isValid()) {
            error = QStringLiteral("No temporary folder for LibreOffice's profile");
            return QString();
        }
        QProcess office;
        office.setProcessChannelMode(QProcess::MergedChannels);
        office.start(soffice,
                     {QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile.path()).toString(),
                      QStringLiteral("--headless"), QStringLiteral("--norestore"), QStringLiteral("--convert-to"), format,
                      QStringLiteral("--outdir"), folder, file});
        if (!office.waitForFinished(kConversionLimitMs)) {
            office.kill();
            office.waitForFinished(TestSupport::TimeLimitMs(10000));
            error = QStringLiteral("LibreOffice did not finish within %1 s").arg(kConversionLimitMs / 1000);
            return QString();
        }
        if (office.exitStatus() == QProcess::NormalExit && office.exitCode() == 0 && QFileInfo::exists(converted))
            return converted;
        error = QStringLiteral("LibreOffice did not convert %1 (attempt %2 of %3): %4")
                    .arg(file)
                    .arg(attempt)
                    .arg(kConversionAttempts)
                    .arg(QString::fromUtf8(office.readAll()));
    }
    return QString();
}

}  // namespace TestSupport
