#include "core/FileReplace.h"

#include "core/KvError.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace FileReplace {

QString TemporaryPathBeside(const QString& target)
{
    const QFileInfo info(target);
    QString path;
    for (int n = 0; path.isEmpty() || QFileInfo::exists(path); ++n)
        path = info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".%1.tmp").arg(n);
    return path;
}

void MoveOver(const QString& temporary, const QString& target)
{
    // std::rename replaces an existing target atomically; QFile::rename
    // refuses one, and removing it first would open the gap this avoids.
    if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(target).constData()) == 0)
        return;
    const QString reason = QString::fromLocal8Bit(std::strerror(errno));
    QFile::remove(temporary);
    Err::Raise(ErrNo::PathFileAccess, QStringLiteral("FileReplace"),
               QStringLiteral("Unable to write ") + target + QStringLiteral(": ") + reason);
}

bool IsSameFile(const QString& first, const QString& second)
{
    if (first.trimmed().isEmpty() || second.trimmed().isEmpty())
        return false;
    // The file system itself says whether two names reach one file.
    const auto native = [](const QString& path) {
        return QFile::encodeName(QString(path).replace(QLatin1Char('\\'), QLatin1Char('/'))).toStdString();
    };
    std::error_code error;
    const bool same = std::filesystem::equivalent(native(first), native(second), error);
    return !error && same;
}

}  // namespace FileReplace
