/*
 * Unpacks a zip from memory entry by entry and stops at the first one that breaks a rule. Read
 * opens the bytes through libzip, checks the entry count, then each entry's name and stated size
 * before ReadEntry allocates room and unpacks it. A failure comes back as a fresh Result without
 * parts, so a caller never gets half a container.
 */
#include "platform/ZipParts.h"

#include <QSet>

#include <zip.h>

namespace ZipParts {

namespace {

// Owns a libzip archive opened over memory.
struct OpenZip {
    zip_t* zip = nullptr;
    ~OpenZip()
    {
        if (zip)
            zip_discard(zip);
    }
};

Result Failed(Failure failure, const QString& part = QString())
{
    Result result;
    result.failure = failure;
    result.part = part;
    return result;
}

// The entry's bytes; false when they are not exactly the size its header states.
bool ReadEntry(zip_t* zip, zip_uint64_t index, zip_uint64_t size, QByteArray& data)
{
    zip_file_t* entry = zip_fopen_index(zip, index, 0);
    if (!entry)
        return false;
    data = QByteArray(static_cast<qsizetype>(size), Qt::Uninitialized);
    zip_uint64_t got = 0;
    // A read may return fewer bytes than asked; 0 or a negative count ends the loop and leaves got
    // short.
    while (got < size) {
        const zip_int64_t n = zip_fread(entry, data.data() + got, size - got);
        if (n <= 0)
            break;
        got += static_cast<zip_uint64_t>(n);
    }
    char extra;
    // One further byte is enough to show that the entry is longer than stated.
    const bool longer = got == size && zip_fread(entry, &extra, 1) > 0;
    zip_fclose(entry);
    return got == size && !longer;
}

}  // namespace

Result Read(const QByteArray& bytes, const Limits& limits)
{
    zip_error_t error;
    zip_error_init(&error);
    // The 0 keeps the buffer the caller's: libzip reads from bytes directly, so they must outlive
    // the archive.
    zip_source_t* source = zip_source_buffer_create(bytes.constData(), static_cast<zip_uint64_t>(bytes.size()), 0, &error);
    if (!source) {
        zip_error_fini(&error);
        return Failed(Failure::NotZip);
    }
    OpenZip archive;
    archive.zip = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    zip_error_fini(&error);
    if (!archive.zip) {
        // A failed open leaves the source with us; after a successful one the archive owns it.
        zip_source_free(source);
        return Failed(Failure::NotZip);
    }
    const zip_int64_t count = zip_get_num_entries(archive.zip, 0);
    if (count < 0 || count > limits.maxParts)
        return Failed(Failure::TooManyParts);
    Result result;
    QSet<QString> names;
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(archive.zip, static_cast<zip_uint64_t>(i), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME))
            return Failed(Failure::Damaged);
        const QString name = QString::fromUtf8(stat.name);
        if (name.endsWith(QLatin1Char('/')))
            continue;  // a folder entry holds nothing
        // An entry that states no size is refused here too, before any memory is set aside.
        if (!(stat.valid & ZIP_STAT_SIZE) || stat.size > static_cast<zip_uint64_t>(limits.maxPartSize))
            return Failed(Failure::PartTooLarge, name);
        if (names.contains(name.toLower()))
            return Failed(Failure::NamedTwice, name);
        names.insert(name.toLower());
        QByteArray data;
        if (!ReadEntry(archive.zip, static_cast<zip_uint64_t>(i), stat.size, data))
            return Failed(Failure::PartUnreadable, name);
        result.parts.append({name, data});
    }
    return result;
}

}  // namespace ZipParts
