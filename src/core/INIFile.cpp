#include "core/INIFile.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

namespace {

const QString kSource = QStringLiteral("INIFile");

// Blanks around the key and the value go; tabs and other white space stay.
QString TrimBlanks(const QString& text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && text[start] == QLatin1Char(' '))
        ++start;
    while (end > start && text[end - 1] == QLatin1Char(' '))
        --end;
    return text.mid(start, end - start);
}

// The file's bytes as Windows-1252 text, every byte one character: a 0 byte
// stays in the text instead of ending it, so nothing after it is lost.
QString AnsiText(const QByteArray& bytes)
{
    QString text;
    const QList<QByteArray> pieces = bytes.split('\0');
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        QString piece;
        GlobalX::BytesToString(pieces[i], piece);
        if (i > 0)
            text += QChar(u'\0');
        text += piece;
    }
    return text;
}

}  // namespace

void INIFile::InitFromFile(const QString& path)
{
    DebugMod::Proc trace(3810100);
    const QFileInfo info(path);
    if (!info.exists())
        throw KvError(ErrNo::FileNotFound, kSource, QStringLiteral("File not found: ") + path);
    QFile file(path);
    if (info.isDir() || !file.open(QIODevice::ReadOnly))
        throw KvError(ErrNo::PathFileAccess, kSource,
                      QStringLiteral("Unable to read ") + path + QStringLiteral(": ") + file.errorString());
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw KvError(ErrNo::PathFileAccess, kSource,
                      QStringLiteral("Unable to read ") + path + QStringLiteral(": ") + file.errorString());
    file.close();
    InitFromString(AnsiText(bytes));
    m_fileName = path;
}

void INIFile::InitFromString(const QString& text)
{
    DebugMod::Proc trace(3810200);
    Clear(true);
    QString joined = text;
    joined.remove(QLatin1Char('\n'));
    const QStringList lines = joined.split(QLatin1Char('\r'));
    if (lines.size() > kMaxLines)
        throw KvError(ErrNo::Overflow, kSource,
                      QStringLiteral("The text has more than %1 lines.").arg(kMaxLines));
    for (const QString& line : lines) {
        const QStringList parts = line.split(QLatin1Char('='));
        if (parts.size() != 2)
            continue;
        const QString key = TrimBlanks(parts[0]);
        if (m_index.contains(LookupKey(key)))
            throw KvError(ErrNo::KeyAlreadyExists, kSource,
                          QStringLiteral("The key \"") + key + QStringLiteral("\" is given twice."));
        Append(key, TrimBlanks(parts[1]));
    }
}

QString INIFile::value(const QString& key) const
{
    const auto it = m_index.constFind(LookupKey(key));
    return it == m_index.cend() ? QString() : m_entries[*it].second;
}

void INIFile::SetValue(const QString& key, const QString& value)
{
    const auto it = m_index.constFind(LookupKey(key));
    if (it == m_index.cend())
        Append(key, value);
    else
        m_entries[*it].second = value;
}

void INIFile::Save() const
{
    DebugMod::Proc trace(3810300);
    if (m_fileName.isEmpty())
        throw KvError(ErrNo::PathNotFound, kSource, QStringLiteral("No file was read to save to."));
    if (m_entries.size() > kMaxLines)
        throw KvError(ErrNo::Overflow, kSource,
                      QStringLiteral("More than %1 entries cannot be saved.").arg(kMaxLines));
    QString text;
    for (const auto& [key, value] : m_entries)
        text += key + QLatin1Char('=') + value + QStringLiteral("\r\n");
    QByteArray bytes;
    GlobalX::StringToBytes(text, bytes);
    bytes.truncate(text.size());  // the helper pads with 0 bytes
    QSaveFile file(m_fileName);
    // Unbuffered, so a write the disk takes only part of is seen here, before
    // the commit puts the file in place.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || file.write(bytes) != bytes.size() || !file.commit())
        throw KvError(ErrNo::PathFileAccess, kSource,
                      QStringLiteral("Unable to save ") + m_fileName + QStringLiteral(": ") + file.errorString());
}

QString INIFile::LookupKey(const QString& key) const { return m_ignoreCase ? key.toCaseFolded() : key; }

void INIFile::Clear(bool ignoreCase)
{
    m_entries.clear();
    m_index.clear();
    m_ignoreCase = ignoreCase;
    m_fileName.clear();
}

void INIFile::Append(const QString& key, const QString& value)
{
    m_index.insert(LookupKey(key), m_entries.size());
    m_entries.append({key, value});
}
