#pragma once
// The program's one reader and writer of key=value text: "kv.ini" beside the
// program, the settings files of some tools and the update service's reply.
//
// The format is plain: one entry per line of exactly one "=", key and value
// trimmed of blanks (tabs stay), no sections, no remarks, no quoting. Lines
// end in CR LF or a lone CR; a lone LF does not end a line. Files are 8-bit
// Windows-1252 text. Keys compare without regard to case and keep the
// spelling they were first added with; entries keep their order.

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

class INIFile {
public:
    // More lines read or entries saved than this is an overflow error: the
    // texts are small settings files, and the limit bounds what is read.
    static constexpr int kMaxLines = 32767;

    // Reads and parses the whole file and remembers its path for Save. An
    // empty file gives an empty store. A missing or unreadable file raises
    // an error and leaves the store, the path and the file system as they
    // were; so does a read that fails before its text is parsed.
    void InitFromFile(const QString& path);
    // Replaces the store with the entries of the text and forgets the path.
    // A key given twice raises the duplicate-key error; the store then holds
    // the entries before it and no path, so a Save cannot write the part
    // over a file.
    void InitFromString(const QString& text);

    // The value of the key, or "" when absent.
    QString value(const QString& key) const;
    // Replaces the value of an existing key (its place and spelling kept) or
    // appends a new entry.
    void SetValue(const QString& key, const QString& value);

    // Writes every entry as "key=value" CR LF to the remembered file, all at
    // once: a failed save leaves the former file whole.
    void Save() const;

    // The path of the last successful InitFromFile; "" otherwise.
    const QString& FileName() const { return m_fileName; }
    int Count() const { return static_cast<int>(m_entries.size()); }
    const QList<QPair<QString, QString>>& Entries() const { return m_entries; }

private:
    QString LookupKey(const QString& key) const;
    void Clear(bool ignoreCase);
    void Append(const QString& key, const QString& value);

    QList<QPair<QString, QString>> m_entries;
    QHash<QString, qsizetype> m_index;  // LookupKey(key) -> position
    // A new object compares keys exactly; every read makes them compare
    // without regard to case.
    bool m_ignoreCase = false;
    QString m_fileName;
};
