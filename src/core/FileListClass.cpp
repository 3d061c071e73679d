#include "core/FileListClass.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/Switches.h"
#include "core/Win32API.h"

namespace {

QString ValueName(int16_t position)
{
    return QStringLiteral("File") + QString::number(position).rightJustified(2, QLatin1Char('0'));
}

constexpr int kFolderDisplayLength = 20;

}  // namespace

QString FileListClass::Section() const
{
    return m_section.isEmpty() ? QStringLiteral("Default") : m_section;
}

void FileListClass::SetSection(const QString& section) { m_section = section; }

void FileListClass::Add(const QString& path)
{
    DebugMod::Proc trace(1090100);
    if (path.trimmed().isEmpty())
        return;
    int16_t found = MaxFiles;
    for (int16_t i = 1; i <= MaxFiles; ++i) {
        if (FileName(i).compare(path, Qt::CaseInsensitive) == 0) {
            found = i;
            break;
        }
    }
    for (int16_t k = found; k >= 2; --k)
        SetFileName(k, FileName(static_cast<int16_t>(k - 1)));
    SetFileName(1, path);
}

QString FileListClass::FileName(int16_t position) const
{
    return Win32API::GetSetting(Section(), ValueName(position), QString(), Win32API::VarType::String);
}

QString FileListClass::ShortFileName(int16_t position) const
{
    DebugMod::Proc trace(1090200);
    const QString entry = FileName(position);
    return entry.isEmpty() ? QString() : GlobalX::GetFileTitle(entry);
}

void FileListClass::RemoveDeletedFiles()
{
    DebugMod::Proc trace(1090300);
    int16_t write = 1;
    for (int16_t i = 1; i <= MaxFiles; ++i) {
        const QString entry = FileName(i);
        if (entry.isEmpty() || !GlobalX::FileExists(entry))
            continue;
        if (i != write)
            SetFileName(write, entry);
        ++write;
    }
    for (int16_t i = write; i <= MaxFiles; ++i)
        SetFileName(i, QString());
}

void FileListClass::ClearAll()
{
    DebugMod::Proc trace(1090400);
    for (int16_t i = 0; i <= 20; ++i)
        SetFileName(i, QString());
}

QString FileListClass::DisplayName(int16_t position) const
{
    DebugMod::Proc trace(1090500);
    const QString entry = FileName(position);
    if (entry.isEmpty())
        return QString();
    if (GlobalX::IsServerPath(entry))
        return GlobalX::GetServerPathDatabase(entry) + QStringLiteral(" on ") + GlobalX::ParseServerPath(entry);
    if (MainModule::IsURL(entry))
        return entry;
    return GlobalX::GetFileTitle(entry) + QStringLiteral(" (")
        + GlobalX::NormalisePath(GlobalX::GetFolderPart(entry), kFolderDisplayLength) + QLatin1Char(')');
}

void FileListClass::SetFileName(int16_t position, const QString& path)
{
    Win32API::SaveSetting(Section(), ValueName(position), path);
}
