#include "core/ExtDir.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/ShellSortMod.h"
#include "core/WER.h"

#include <QDir>

namespace {

QFileInfoList Entries(const QString& folder, const QString& pattern, QDir::Filters filters)
{
    QDir dir(folder);
    if (!dir.exists())
        return {};
    // "*.*" matches every name, with a dot or without.
    const QString filter = pattern == QLatin1String("*.*") ? QStringLiteral("*") : pattern;
    return dir.entryInfoList({filter}, filters | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
}

// The names, sorted by text ignoring case, through an index.
void SortNames(QStringList& names, int count)
{
    QVector<int32_t> index(count);
    for (int i = 0; i < count; ++i)
        index[i] = i;
    const QStringList work = names;
    ShellSortMod::SortIndexByText(index, work, count);
    for (int j = 0; j < count; ++j)
        names[j] = work.at(index[j]);
}

}  // namespace

void ExtDir::Begin(const QString& folder)
{
    m_names.clear();
    m_names.reserve(501);
    m_count = 0;
    m_folder = GlobalX::FileSystemPath(folder);
    if (!m_folder.endsWith(QLatin1Char('/')))
        m_folder += QLatin1Char('/');
}

void ExtDir::Store(const QString& name)
{
    if (m_count >= MaxNames)
        Err::Raise(ErrNo::Overflow, Err::kProgramSource, QStringLiteral("Overflow"));
    m_names.append(name);
    ++m_count;
}

const QString& ExtDir::NameAt(int16_t index) const
{
    if (index < 0 || index >= m_count)
        Err::Raise(ErrNo::SubscriptOutOfRange, Err::kProgramSource, QStringLiteral("Subscript out of range"));
    return m_names.at(index);
}

void ExtDir::FindNamesFor(const QString& folder, const QString& extension)
{
    DebugMod::Proc trace(1100300);
    Begin(folder);
    const int ending = static_cast<int>(extension.size()) + 1;
    for (const QFileInfo& entry : Entries(m_folder, QStringLiteral("*.") + extension, QDir::Files))
        Store(entry.fileName().chopped(ending));
}

void ExtDir::FindFor(const QString& folder, const QString& pattern, int16_t attributes, bool)
{
    DebugMod::Proc trace(1100400);
    Begin(folder);
    QDir::Filters filters = QDir::Files;
    if (attributes & AttrDirectory)
        filters |= QDir::Dirs;
    if (attributes & (AttrHidden | AttrSystem))
        filters |= QDir::Hidden | QDir::System;
    for (const QFileInfo& entry : Entries(m_folder, pattern, filters))
        Store(entry.fileName());
}

void ExtDir::FindSubFoldersFor(const QString& folder)
{
    DebugMod::Proc trace(1100500);
    Begin(folder);
    if (folder.isEmpty())
        return;
    for (const QFileInfo& entry : Entries(m_folder, QStringLiteral("*"), QDir::Dirs | QDir::Hidden))
        Store(entry.fileName());
}

QString ExtDir::file(int16_t index) const { return m_folder + NameAt(index); }

QString ExtDir::FileName(int16_t index) const { return NameAt(index); }

void ExtDir::Sort()
{
    DebugMod::Proc trace(1100600);
    WER::Assert(false, QStringLiteral("EXD87987"));
    SortNames(m_names, m_count);
}

void ExtDir::Sort2(QStringList& names)
{
    DebugMod::Proc trace(1100700);
    WER::Assert(false, QStringLiteral("EXD87984"));
    SortNames(names, std::max<int>(0, static_cast<int>(names.size()) - 1));
}

void ExtDir::Sort2n(QStringList& names, QStringList& unsorted)
{
    DebugMod::Proc trace(1100800);
    WER::Assert(false, QStringLiteral("ED09099"));
    unsorted = names;
    WER::Assert(false, QStringLiteral("EXD879"));
    SortNames(names, static_cast<int>(names.size()));
}

void ExtDir::FindAll(const QString& folder, QStringList& subFolders, QStringList& files)
{
    DebugMod::Proc trace(1100900);
    QString path = GlobalX::FileSystemPath(folder);
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    subFolders.clear();
    files.clear();
    for (const QFileInfo& entry : Entries(path, QStringLiteral("*"), QDir::Dirs | QDir::Files)) {
        if (entry.isDir())
            subFolders.append(entry.fileName());
        else
            files.append(entry.fileName());
    }
    // One spare empty place at the end, as the sort expects.
    subFolders.append(QString());
    files.append(QString());
    Sort2(subFolders);
    Sort2(files);
}
