// The cabinet writer over libgcab, the program's one libgcab binding.

#include "platform/Cabinet.h"

#include "core/FileReplace.h"
#include "core/KvError.h"

#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>

#include <cstdio>
#include <libgcab.h>

namespace {

const QString kErrSource = QStringLiteral("Cabinet");

// Owns a GObject reference for the length of a scope.
template <typename T>
class GRef {
public:
    // Takes over the reference it is given without adding one, so pass a newly created object.
    // Null is allowed and releases nothing.
    explicit GRef(T* object = nullptr) : m_object(object) {}
    ~GRef()
    {
        if (m_object)
            g_object_unref(m_object);
    }
    // A copy would release the same reference twice.
    GRef(const GRef&) = delete;
    GRef& operator=(const GRef&) = delete;
    T* get() const { return m_object; }

private:
    T* m_object;
};

// Raises the write errors. The reason is copied out and the GError freed first, because control
// does not come back from the raise.
[[noreturn]] void Refuse(const QString& what, GError* error)
{
    const QString reason = error ? QString::fromUtf8(error->message) : QString();
    if (error)
        g_error_free(error);
    Err::Raise(ErrNo::PathFileAccess, kErrSource, reason.isEmpty() ? what : what + QStringLiteral(": ") + reason);
}

QByteArray Native(const QString& path)
{
    return QFile::encodeName(path);
}

// Stored names are UTF-8 when the cabinet says so, else the writer's 8-bit
// code page; Windows-1252 is what ours and the tools we meet write.
QString DecodeName(const char* raw)
{
    const QByteArray bytes(raw ? raw : "");
    // Stateless makes a sequence cut off at the end count as an error instead of being held for a
    // next call. A name ending in a lone byte E9 therefore fails here and goes to the second
    // decoder.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    QStringDecoder ansi("windows-1252");
    return ansi.decode(bytes);
}

// The reading side's counterpart of Refuse: it returns the failure instead of raising it. It also
// frees the GError, so the caller must not touch error afterwards.
Cabinet::Result Failure(int code, const QString& text, GError* error = nullptr)
{
    QString full = text;
    if (error) {
        full += QStringLiteral(": ") + QString::fromUtf8(error->message);
        g_error_free(error);
    }
    return {code, full};
}

// Every member of a loaded cabinet, in order.
std::vector<GCabFile*> MembersOf(GCabCabinet* cabinet)
{
    // The pointers are borrowed from the cabinet and hold only while the caller keeps it alive.
    std::vector<GCabFile*> members;
    GPtrArray* folders = gcab_cabinet_get_folders(cabinet);
    for (guint i = 0; folders && i < folders->len; ++i) {
        GSList* files = gcab_folder_get_files(GCAB_FOLDER(g_ptr_array_index(folders, i)));
        for (GSList* f = files; f; f = f->next)
            members.push_back(GCAB_FILE(f->data));
        // Frees the list's links only; the files still belong to their folder.
        g_slist_free(files);
    }
    return members;
}

// Fills an empty cabinet object from the file. A path that is no file or does not open gives
// kCannotOpen; one that opens but that libgcab cannot parse gives kDamaged.
Cabinet::Result Load(const QString& cabPath, GCabCabinet* cabinet)
{
    if (!QFileInfo(cabPath).isFile())
        return Failure(Cabinet::kCannotOpen, QStringLiteral("File not found: ") + cabPath);
    GRef<GFile> file(g_file_new_for_path(Native(cabPath).constData()));
    GError* error = nullptr;
    GRef<GFileInputStream> stream(g_file_read(file.get(), nullptr, &error));
    if (!stream.get())
        return Failure(Cabinet::kCannotOpen, QStringLiteral("Unable to read ") + cabPath, error);
    if (!gcab_cabinet_load(cabinet, G_INPUT_STREAM(stream.get()), nullptr, &error))
        return Failure(Cabinet::kDamaged, cabPath + QStringLiteral(" is not a readable cabinet"), error);
    return {};
}

}  // namespace

QString Cabinet::SafeRelativePath(const QString& memberName)
{
    // A leading separator also covers network paths, and a colon covers drive letters. A zero
    // character would end the name early once it is passed on as a C string.
    if (memberName.isEmpty() || memberName.startsWith(QLatin1Char('\\')) || memberName.startsWith(QLatin1Char('/'))
        || memberName.contains(QLatin1Char(':')) || memberName.contains(QChar(u'\0')))
        return QString();
    QStringList parts;
    // Both separators become one before the split, so a ".." between backslashes is found as well.
    for (const QString& part : QString(memberName).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'))) {
        if (part == QStringLiteral(".."))
            return QString();
        // Doubled separators leave empty parts, which drop out: "a\\.\b" becomes "a/b". A name of
        // nothing but such parts, like ".", ends as "" and so counts as refused.
        if (!part.isEmpty() && part != QStringLiteral("."))
            parts.append(part);
    }
    return parts.join(QLatin1Char('/'));
}

Cabinet::Result Cabinet::List(const QString& cabPath, QStringList& names)
{
    // Cleared before loading, so a failed read leaves no names from an earlier call.
    names.clear();
    GRef<GCabCabinet> cabinet(gcab_cabinet_new());
    const Result loaded = Load(cabPath, cabinet.get());
    if (!loaded.Ok())
        return loaded;
    // Names are listed without SafeRelativePath, so a cabinet that lists well may still be refused
    // by Extract.
    for (GCabFile* member : MembersOf(cabinet.get()))
        names.append(DecodeName(gcab_file_get_name(member)));
    return {};
}

Cabinet::Result Cabinet::Extract(const QString& cabPath, const QString& folder)
{
    GRef<GCabCabinet> cabinet(gcab_cabinet_new());
    const Result loaded = Load(cabPath, cabinet.get());
    if (!loaded.Ok())
        return loaded;
    // Every name is checked before the first member is written, so a hostile
    // cabinet leaves nothing behind, not even its harmless members.
    for (GCabFile* member : MembersOf(cabinet.get())) {
        const QString name = DecodeName(gcab_file_get_name(member));
        const QString relative = SafeRelativePath(name);
        if (relative.isEmpty())
            return Failure(kUnsafeName, QStringLiteral("the cabinet member \"") + name
                                            + QStringLiteral("\" names a place outside the folder it is unpacked into"));
        // Replaces the stored name for extraction with the checked path. It must be set before the
        // extract call below, which does the writing.
        gcab_file_set_extract_name(member, relative.toUtf8().constData());
    }
    // A folder that already exists counts as success.
    if (!QDir().mkpath(folder))
        return Failure(kCannotWrite, QStringLiteral("Unable to create the folder ") + folder);
    GRef<GFile> target(g_file_new_for_path(Native(folder).constData()));
    GError* error = nullptr;
    if (!gcab_cabinet_extract_simple(cabinet.get(), target.get(), nullptr, nullptr, nullptr, &error)) {
        // An error from libgcab's own domain blames the cabinet; one from another domain, such as
        // GIO's for a full disk, is reported as kCannotWrite.
        const bool damaged = error && error->domain == GCAB_ERROR;
        return Failure(damaged ? kDamaged : kCannotWrite,
                       QStringLiteral("Unable to unpack ") + cabPath + QStringLiteral(" into ") + folder, error);
    }
    return {};
}

void Cabinet::AddFile(const QString& path, const QString& nameInCabinet)
{
    // With no name given, "/data/my.db" is stored as "my.db". Repeated names are kept, each as its
    // own entry.
    m_files.emplace_back(path, nameInCabinet.isEmpty() ? QFileInfo(path).fileName() : nameInCabinet);
}

QStringList Cabinet::Names() const
{
    QStringList names;
    for (const auto& file : m_files)
        names << file.second;
    return names;
}

// Builds a new cabinet from m_files on each call and leaves the list as it is, so the same object
// can write again.
void Cabinet::Write(const QString& cabPath) const
{
    GRef<GCabCabinet> cabinet(gcab_cabinet_new());
    GRef<GCabFolder> folder(gcab_folder_new(GCAB_COMPRESSION_MSZIP));
    for (const auto& [path, name] : m_files) {
        // libgcab reads the files only while writing; a missing one is
        // refused here, with its name, rather than as a stream error.
        if (!QFileInfo(path).isFile())
            Err::Raise(ErrNo::FileNotFound, kErrSource, QStringLiteral("File not found: ") + path);
        GRef<GFile> source(g_file_new_for_path(Native(path).constData()));
        GRef<GCabFile> file(gcab_file_new_with_file(name.toUtf8().constData(), source.get()));
        GError* error = nullptr;
        // The folder holds its own reference to the file, so the one in GRef can go at the end of
        // each pass.
        if (!gcab_folder_add_file(folder.get(), file.get(), FALSE, nullptr, &error))
            Refuse(QStringLiteral("Unable to add ") + path + QStringLiteral(" to the cabinet"), error);
    }
    GError* error = nullptr;
    if (!gcab_cabinet_add_folder(cabinet.get(), folder.get(), &error))
        Refuse(QStringLiteral("Unable to build the cabinet ") + cabPath, error);

    // Until the final move, output goes only to this neighbouring file, which keeps an existing
    // cabinet intact through any failure.
    const QString temporary = FileReplace::TemporaryPathBeside(cabPath);
    GRef<GFile> target(g_file_new_for_path(Native(temporary).constData()));
    bool written = false;
    {
        // The inner scope releases the stream before the file is removed or moved; Windows can
        // refuse both while a file is open.
        GRef<GFileOutputStream> stream(
            g_file_replace(target.get(), nullptr, FALSE, G_FILE_CREATE_NONE, nullptr, &error));
        if (!stream.get())
            Refuse(QStringLiteral("Unable to write ") + cabPath, error);
        // Closing can still fail when the last data is flushed, so it counts as part of writing.
        // It runs only after a successful write, because GLib does not allow a second error to be
        // stored over a first.
        written = gcab_cabinet_write_simple(cabinet.get(), G_OUTPUT_STREAM(stream.get()), nullptr, nullptr, nullptr,
                                            &error) &&
                  g_output_stream_close(G_OUTPUT_STREAM(stream.get()), nullptr, &error);
    }
    if (!written) {
        // Removed before Refuse, which does not return.
        std::remove(Native(temporary).constData());
        Refuse(QStringLiteral("Unable to write ") + cabPath, error);
    }
    FileReplace::MoveOver(temporary, cabPath);
}
