#include "labelling/PublishLabellingInformation.h"

#include "core/DebugMod.h"

#include <QFileInfo>
#include <QTextStream>

void PublishLabellingInformation::Init(DBClass& db, DBClass::ProgressSteps* progress)
{
    DebugMod::Proc trace(25100001);
    m_db = &db;
    m_progress = progress;
}

void PublishLabellingInformation::GenerateRegressionReport(const QString& dbpath, QTextStream& stream,
                                                           DBClass::ProgressSteps* progress)
{
    DebugMod::Proc trace(25100002);
    Q_UNUSED(progress);
    stream << "<p>Label changes against " << QFileInfo(dbpath).fileName().toHtmlEscaped()
           << " are compared by the labelling publisher, which this version of the program does not include.</p>\n";
}

void PublishLabellingInformation::Register()
{
    LabellingPublisher::SetFactory([] { return std::make_unique<PublishLabellingInformation>(); });
}
