// The cabinet writer over libgcab, the program's one libgcab binding.

#include "platform/Cabinet.h"

#include "core/KvError.h"

#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <libgcab.h>

namespace {

const QString kErrSource = QStringLiteral("Cabinet");

// Owns a GObject reference for the length of a scope.
template <typename T>
class GRef {
public:
    explicit GRef(T* object = nullptr) : m_object(object) {}
    ~GRef()
    {
        if (m_object)
            g_object_unref(m_object);
    }
    GRef(const GRef&) = delete;
    GRef& operator=(const GRef&) = delete;
    T* get() const { return m_object; }

private:
    T* m_object;
};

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

// The temporary file the cabinet is written to, beside the target so that
// the rename stays on one file system.
QString TemporaryPathBeside(const QString& cabPath)
{
    const QFileInfo target(cabPath);
    QString path;
    for (int n = 0; path.isEmpty() || QFileInfo::exists(path); ++n)
        path = target.absolutePath() + QStringLiteral("/.") + target.fileName() + QStringLiteral(".%1.tmp").arg(n);
    return path;
}

}  // namespace

void Cabinet::AddFile(const QString& path, const QString& nameInCabinet)
{
    m_files.emplace_back(path, nameInCabinet.isEmpty() ? QFileInfo(path).fileName() : nameInCabinet);
}

QStringList Cabinet::Names() const
{
    QStringList names;
    for (const auto& file : m_files)
        names << file.second;
    return names;
}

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
        if (!gcab_folder_add_file(folder.get(), file.get(), FALSE, nullptr, &error))
            Refuse(QStringLiteral("Unable to add ") + path + QStringLiteral(" to the cabinet"), error);
    }
    GError* error = nullptr;
    if (!gcab_cabinet_add_folder(cabinet.get(), folder.get(), &error))
        Refuse(QStringLiteral("Unable to build the cabinet ") + cabPath, error);

    const QString temporary = TemporaryPathBeside(cabPath);
    GRef<GFile> target(g_file_new_for_path(Native(temporary).constData()));
    bool written = false;
    {
        GRef<GFileOutputStream> stream(
            g_file_replace(target.get(), nullptr, FALSE, G_FILE_CREATE_NONE, nullptr, &error));
        if (!stream.get())
            Refuse(QStringLiteral("Unable to write ") + cabPath, error);
        written = gcab_cabinet_write_simple(cabinet.get(), G_OUTPUT_STREAM(stream.get()), nullptr, nullptr, nullptr,
                                            &error) &&
                  g_output_stream_close(G_OUTPUT_STREAM(stream.get()), nullptr, &error);
    }
    if (!written) {
        std::remove(Native(temporary).constData());
        Refuse(QStringLiteral("Unable to write ") + cabPath, error);
    }
    if (std::rename(Native(temporary).constData(), Native(cabPath).constData()) != 0) {
        const QString reason = QString::fromLocal8Bit(std::strerror(errno));
        std::remove(Native(temporary).constData());
        Err::Raise(ErrNo::PathFileAccess, kErrSource, QStringLiteral("Unable to write ") + cabPath + QStringLiteral(": ") + reason);
    }
}
