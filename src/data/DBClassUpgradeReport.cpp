// The upgrade report: what changed between the older program's results for a
// database (title + ".KV3", title + ".KV3L" beside it) and this program's.

#include "data/DBClass.h"
#include "data/LabellingPublisher.h"
#include "data/kvsdrv.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/ProgressMod.h"
#include "core/Switches.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <QStringList>
#include <QTextStream>


namespace {

const QString kReportTemplateName = QStringLiteral("kv3report.htm");
const QString kReportMarker = QStringLiteral("##report##");
const QString kReportSource = QStringLiteral("DBClass.GenerateUpgradeReportForVersion3");

// folder + "/" + title of a database path, without the extension.
QString BesideDatabase(const QString& dbPath, const QString& suffix)
{
    const QFileInfo info(dbPath);
    return info.path() + QLatin1Char('/') + info.completeBaseName() + suffix;
}

// The template's four parts, cut at its three markers. A template that
// cannot be read or has another number of markers is told to the user and
// gives no parts.
QStringList ReadTemplateParts(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        GlobalX::ShowInfo(QStringLiteral("The upgrade report cannot be written: its template ") + path +
                          QStringLiteral(" cannot be read (") + file.errorString() + QStringLiteral(")."));
        return {};
    }
    QString text;
    GlobalX::BytesToString(file.readAll(), text);
    const QStringList parts = text.split(kReportMarker);
    if (parts.size() != 4) {
        GlobalX::ShowInfo(QStringLiteral("The upgrade report cannot be written: its template ") + path +
                          QStringLiteral(" must hold \"") + kReportMarker + QStringLiteral("\" three times."));
        return {};
    }
    return parts;
}

// The shared progress window as the bar the report's parts step: shown for
// one part with its status text, hidden again when the part ends, also by
// an error.
class PartProgress : public DBClass::ProgressSteps
{
public:
    explicit PartProgress(const QString& text)
    {
        ProgressMod::ShowProgress(1, QString());
        ProgressMod::SetProgressText(text);
        ProgressMod::RefreshProgress();
    }
    ~PartProgress() override { ProgressMod::HideProgress(); }
    PartProgress(const PartProgress&) = delete;
    PartProgress& operator=(const PartProgress&) = delete;

    void SetMax(int32_t value) override { ProgressMod::SetProgressMax(value); }
    void Start() override { ProgressMod::StartProgressClock(); }
    void Increment() override { ProgressMod::StepProgress(-1); }
};

} // namespace

void DBClass::GenerateUpgradeReport()
{
    DebugMod::Proc trace(5111001);
    const QString kv3Path = BesideDatabase(m_path, QStringLiteral(".KV3"));
    const QString kv3lPath = BesideDatabase(m_path, QStringLiteral(".KV3L"));
    if (!QFileInfo::exists(kv3Path))
        return;
    m_upgradeReport = false;
    GenerateUpgradeReportForVersion3(kv3Path);
    // Without a report (no usable template) the results stay for the next
    // open; once turned into the report they are not needed again.
    if (!m_upgradeReport)
        return;
    QFile::remove(kv3Path);
    QFile::remove(kv3lPath);
}

void DBClass::GenerateUpgradeReportForVersion3(const QString& kvspath)
{
    DebugMod::Proc trace(5111002);
    const QString reportPath = BesideDatabase(m_path, QStringLiteral(" Upgrade Report.htm"));
    const QString oldReportPath = BesideDatabase(m_path, QStringLiteral(" Upgrade Report (old).htm"));
    const QString kv3lPath = BesideDatabase(m_path, QStringLiteral(".KV3L"));

    // Without its template no report can be written; the one before stays.
    const QStringList parts = ReadTemplateParts(GlobalX::GetAppFolder() + QLatin1Char('/') + kReportTemplateName);
    if (parts.isEmpty())
        return;

    auto source = std::make_shared<kvsdrv>();
    source->Init(kvspath, true);

    const QFileInfo dbInfo(m_path);
    QString html;
    QTextStream stream(&html);
    stream << parts.at(0);
    stream << "<tr>\n";
    stream << "<td valign=top><p>Folder:\t" << QDir::toNativeSeparators(dbInfo.path()).toHtmlEscaped()
           << "</p></td>\n";
    stream << "<td valign=top><p>Database Name:\t" << dbInfo.completeBaseName().toHtmlEscaped()
           << "</p></td>\n";
    stream << "<td valign=top><p>Upgrade Report Date: \t"
           << QLocale::system().toString(QDateTime::currentDateTime(), QLocale::ShortFormat) << "</p></td>\n";
    stream << "</tr>\n\n";
    stream << parts.at(1);

    {
        PartProgress bar(QStringLiteral("Generating part 1 of upgrade report"));
        CompareToDatasource2(stream, &bar, source);
    }

    if (!MainModule::IsMenuvale() && DatabaseApplicationEdition() == LabellingEdition) {
        stream << parts.at(2);
        PartProgress bar(QStringLiteral("Generating part 2 of upgrade report"));
        // Without a label database, or in a tool that runs without the
        // labelling publisher, the part keeps only its own text.
        std::unique_ptr<LabellingPublisher::Publisher> publisher =
            QFileInfo::exists(kv3lPath) ? LabellingPublisher::Create() : nullptr;
        if (publisher) {
            publisher->Init(*this, nullptr);
            publisher->GenerateRegressionReport(kv3lPath, stream, &bar);
        }
    }
    stream << parts.at(3);
    stream.flush();

    QByteArray bytes;
    GlobalX::StringToBytes(html, bytes);
    bytes.truncate(html.size());

    // The report before this one is kept once.
    if (QFileInfo::exists(reportPath)) {
        QFile::remove(oldReportPath);
        if (!QFile::copy(reportPath, oldReportPath))
            Err::Raise(ErrNo::PathFileAccess, kReportSource,
                       QStringLiteral("Unable to keep the previous upgrade report as ") + oldReportPath);
        QFile::remove(reportPath);
    }
    QSaveFile out(reportPath);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        Err::Raise(ErrNo::PathFileAccess, kReportSource,
                   QStringLiteral("Unable to write the upgrade report ") + reportPath + QStringLiteral(": ") +
                       out.errorString());

    m_upgradeReport = true;
    m_upgradeReportPath = reportPath;
}
