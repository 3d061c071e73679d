// Reading and writing the data-source file of a driver.

#include "data/kvsdrv.h"

#include "core/DebugMod.h"
#include "core/FolderFile.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/Switches.h"
#include "core/WER.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// A file shorter than this cannot hold a signature, a header and one spare
// element of each section.
constexpr qsizetype kLeastFileSize = 146;
// Headers are read from the first bytes of a file; a header with long texts
// has the file read whole.
constexpr qsizetype kHeaderReadBytes = 64 * 1024;

const QString kDataSourceFile = QStringLiteral("data source file");

// Why the file is no data source to read: no plain file, or larger than any.
QString Refusal(const QString& path)
{
    return GlobalX::FolderFileRefusal(path, GlobalX::kMaxDataSourceFile, kDataSourceFile);
}

// The first `limit` bytes of the file, or all of them (limit < 0); a file of
// the data source folder that is no plain file, or is larger than any data
// source, is refused by what it is.
QByteArray ReadBytes(const QString& filePath, qsizetype limit, qsizetype& fileSize, QString& error)
{
    if (limit < 0) {
        GlobalX::FolderFile read = GlobalX::ReadFolderFile(filePath, GlobalX::kMaxDataSourceFile, kDataSourceFile);
        error = !read.refusal.isEmpty() ? read.refusal : read.error;
        fileSize = read.bytes.size();
        return std::move(read.bytes);
    }
    if (const QString refusal = Refusal(filePath); !refusal.isEmpty()) {
        error = refusal;
        return QByteArray();
    }
    QFile file(GlobalX::FileSystemPath(filePath));
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
        return QByteArray();
    }
    fileSize = file.size();
    return file.read(limit);
}

}  // namespace

QString kvsdrv::ReadErrorText(const QString& reason) const
{
    return QStringLiteral("Cannot read ") + mTitle + QStringLiteral(": ") + reason;
}

void kvsdrv::RaiseReadError(const QString& reason) const
{
    Err::Raise(kReadError, kErrorSource, ReadErrorText(reason));
}

void kvsdrv::ReadHeaderBytes(const QByteArray& bytes, qsizetype fileSize)
{
    mHeaderValid = false;
    if (fileSize == 0)
        RaiseReadError(QStringLiteral("file is empty."));
    if (fileSize < kLeastFileSize)
        RaiseReadError(QStringLiteral("file has an invalid size."));
    BinaryReader in(bytes);
    KvsContents read;
    if (in.ReadText12().trimmed().compare(KvsFormat::kSignature, Qt::CaseInsensitive) != 0)
        RaiseReadError(QStringLiteral("file has an invalid header."));
    try {
        BinaryReader header(bytes);
        KvsFormat::ReadHeader(header, read);
    } catch (const BinaryFormatError& e) {
        RaiseReadError(QStringLiteral("file is damaged (%1).").arg(QString::fromStdString(e.what())));
    }
    m.signature = read.signature;
    m.header = read.header;
    if (m.Version() >= 4) {
        mHeaderValid = true;
        mLoaded = false;
    } else {
        m.header.FoodCount = 0;
        m.header.LongFoodCount = 0;
    }
}

void kvsdrv::ReadHeaderFile(const QString& filePath)
{
    DebugMod::Proc trace(7102101);
    mReported = false;
    const QString resolved = ResolvePath(filePath);
    // A pipe, a device or a folder of the name is refused by what it is.
    if (const QString refusal = Refusal(resolved); !refusal.isEmpty())
        RaiseReadError(refusal);
    WER::Assert(GlobalX::FileExists(resolved), QStringLiteral("DS991324-") + resolved);
    mFileDate = QFileInfo(GlobalX::FileSystemPath(resolved)).lastModified();
    qsizetype fileSize = 0;
    QString error;
    QByteArray bytes = ReadBytes(resolved, kHeaderReadBytes, fileSize, error);
    if (!error.isEmpty())
        RaiseReadError(error);
    // Only a header that runs past the bytes read needs the rest of the file.
    try {
        ReadHeaderBytes(bytes, fileSize);
    } catch (const KvError&) {
        if (bytes.size() >= fileSize)
            throw;
        bytes = ReadBytes(resolved, -1, fileSize, error);
        ReadHeaderBytes(bytes, fileSize);
    }
}

void kvsdrv::LoadFile(const QString& filePath)
{
    DebugMod::Proc trace(7102102);
    const QString resolved = ResolvePath(filePath);
    // A pipe, a device or a folder of the name is refused by what it is.
    if (const QString refusal = Refusal(resolved); !refusal.isEmpty())
        RaiseReadError(refusal);
    WER::Assert(GlobalX::FileExists(resolved), QStringLiteral("DS991321-") + resolved);
    mFileDate = QFileInfo(GlobalX::FileSystemPath(resolved)).lastModified();
    qsizetype fileSize = 0;
    QString error;
    const QByteArray bytes = ReadBytes(resolved, -1, fileSize, error);
    if (!error.isEmpty())
        RaiseReadError(error);
    ReadHeaderBytes(bytes, fileSize);
    ClearFoods();
    mPoolValueCount = 0;
    mPoolMeasureCount = 0;
    if (mHeaderValid) {
        BinaryReader in(bytes);
        KvsContents read;
        try {
            KvsFormat::ReadHeader(in, read);
            KvsFormat::ReadFoods(in, read);
        } catch (const BinaryFormatError& e) {
            // The driver keeps no foods and stays unloaded: every later
            // question about a food meets this error again.
            RaiseReadError(QStringLiteral("file is damaged (%1).").arg(QString::fromStdString(e.what())));
        }
        read.fileBytes = bytes;
        m = std::move(read);
        if (IsFileVersion7()) {
            mPoolValueCount = m.header.ValuePoolCount;
            mPoolMeasureCount = m.header.MeasurePoolCount;
        }
    }
    mLoaded = true;
    mUnreadable = false;
}

void kvsdrv::Alloc(int32_t sz)
{
    DebugMod::Proc trace(7102103);
    m.Materialise();
    ForgetDerivedValues();
    if (sz > KvsFormat::kMaxIntegerCount) {
        m.header.FoodCount = 0;
        m.header.LongFoodCount = sz;
        WER::Assert(IsFileVersion7(), QStringLiteral("KVS872737"));
    } else {
        m.header.FoodCount = static_cast<int16_t>(std::max(sz, 0));
        m.header.LongFoodCount = 0;
    }
    const int32_t elements = std::max(sz, 0) + 1;
    m.idIndex = QVector<int32_t>(elements, 0);
    m.nameIndex = QVector<int32_t>(elements, 0);
    m.foodNames = QStringList();
    m.foodNames.resize(elements);
    m.foodIDs = QVector<int32_t>(elements, 0);
    m.foodFlags.assign(static_cast<size_t>(elements), FoodFlagRecord());
    m.recsV5.assign(1, FoodRecordV5());
    m.recsV6.assign(static_cast<size_t>(elements), FoodRecordV6());
    m.recsV7.assign(static_cast<size_t>(elements), FoodRecordV7());
}

bool kvsdrv::WriteFile(const QString& filePath)
{
    DebugMod::Proc trace(7102104);
    m.Materialise();
    const int32_t n = Count();
    for (int32_t i = 0; i < n; ++i) {
        if (m.foodNames[i].isEmpty()) {
            m.foodNames[i] = QStringLiteral("?Item") + QString::number(i) + QStringLiteral("?");
            WER::Assert(false, QStringLiteral("X8798437"));
        }
    }
    WER::Assert(m.nameIndex.size() == n + 1 && m.foodNames.size() == n + 1, QStringLiteral("KVS6565"));
    WER::Assert(m.idIndex.size() == n + 1 && m.foodIDs.size() == n + 1, QStringLiteral("KVS6565"));
    KvsFormat::SortIndexes(m);
    if (DevEnvSwitch()) {
        for (int32_t i = 1; i < n; ++i)
            WER::Assert(m.foodIDs[m.idIndex[i - 1]] < m.foodIDs[m.idIndex[i]], QStringLiteral("KVS87877"));
    }

    TrimPools();
    WER::Assert(m.signature.Signature.trimmed().compare(KvsFormat::kSignature, Qt::CaseInsensitive) == 0,
                QStringLiteral("KVS837325"));
    WER::Assert(m.foodNames.size() == n + 1, QStringLiteral("CF8784"));
    WER::Assert(m.foodIDs.size() == n + 1, QStringLiteral("CF8783"));
    WER::Assert(static_cast<int64_t>(m.foodFlags.size()) == n + 1, QStringLiteral("CF8781"));
    WER::Assert(m.idIndex.size() == n + 1, QStringLiteral("KVS478"));
    WER::Assert(m.nameIndex.size() == n + 1, QStringLiteral("KVS878"));
    if (IsFileVersion7())
        m.recsV6.assign(1, FoodRecordV6());

    BinaryWriter out;
    KvsFormat::WriteHeader(out, m);
    KvsFormat::WriteFoods(out, m);

    // The new content goes to a temporary file beside the target and replaces
    // it only when complete: a failed write leaves the old file as it was.
    QSaveFile file(GlobalX::FileSystemPath(filePath));
    const bool written =
        file.open(QIODevice::WriteOnly) && file.write(out.Bytes()) == out.Bytes().size() && file.commit();
    if (!written) {
        const QString reason = file.errorString();
        file.cancelWriting();
        GlobalX::ShowErrorWithDetail(QStringLiteral("Unable to create file ") + filePath + QStringLiteral("\r") + reason,
                                     QString(), QString());
        return false;
    }
    return true;
}
