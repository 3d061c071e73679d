#pragma once
// What the tests of the XML documents share: the schema the build ships in
// the program's "XMLPublisher" folder, and Debian's xmllint, which checks a
// file against it as any reader of the documents would.

#include "support/PeerTools.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <QProcess>
#include <QString>

namespace XmlDocumentsTest {

inline const QString kShippedPublisherFolder = QStringLiteral(KV_BINARY_DIR "/XMLPublisher");
inline const QString kShippedSchema = kShippedPublisherFolder + QStringLiteral("/kalorvane-documents.xsd");

// "" when the file is well formed and valid against the schema; else what
// xmllint says.
inline QString SchemaErrors(const QString& file, const QString& schema = kShippedSchema)
{
    QProcess lint;
    lint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("--schema"), schema, file});
    if (!lint.waitForFinished(TestSupport::TimeLimitMs(120000)))
        return QStringLiteral("<xmllint did not finish>");
    if (lint.exitStatus() == QProcess::NormalExit && lint.exitCode() == 0)
        return QString();
    const QString said = QString::fromUtf8(lint.readAllStandardError()).trimmed();
    return said.isEmpty() ? QStringLiteral("<xmllint failed>") : said;
}

// The same for a text, written to path first.
inline QString TextSchemaErrors(const QString& text, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("<cannot write ") + path + QLatin1Char('>');
    file.write(QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n") + text.toUtf8());
    file.close();
    return SchemaErrors(path);
}

}  // namespace XmlDocumentsTest
