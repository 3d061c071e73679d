/*
 * Reads the parts of a photo's name by splitting the text, without touching the disk, and makes
 * and turns the display copy beside the photo. The two jobs meet in the name: the copy's "$"
 * before the extension must not disturb the parts read from it. Both writers of the copy go
 * through ReadPicture, Turned and WritePicture, and take their target from DisplayCopyPath.
 */
#include "imaging/PhotoFiles.h"

#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/WER.h"

#include <QImage>
#include <QImageReader>
#include <QStringList>
#include <QTransform>

namespace PhotoFiles {

namespace {

// Part n (from 1) of a photo's name; nullopt when the name has fewer parts.
std::optional<QString> NamePart(const QString& fileName, int n)
{
    // Empty parts count, so in "a__b" part 2 is an empty text and not a missing one. The extension
    // stays on the last part.
    const QStringList parts = fileName.split(QLatin1Char('_'));
    if (parts.size() < n)
        return std::nullopt;
    return parts.at(n - 1);
}

QString BeforeFirstDot(const QString& text)
{
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    return dot < 0 ? text : text.left(dot);
}

QImage ReadPicture(const QString& path)
{
    // The reader does not apply the orientation stored in a photo unless told to, so the turns
    // start from the pixels as they lie in the file.
    QImageReader reader(GlobalX::FileSystemPath(path));
    return reader.read();
}

// The picture as the copy's extension says; the extension stays the photo's.
bool WritePicture(const QImage& picture, const QString& path)
{
    return picture.save(GlobalX::FileSystemPath(path), nullptr, 90);
}

QImage Turned(const QImage& picture, int degrees)
{
    return picture.transformed(QTransform().rotate(degrees));
}

}  // namespace

QString DevicePart(const QString& fileName) { return NamePart(fileName, 3).value_or(QString()); }
QString GtinPart(const QString& fileName) { return NamePart(fileName, 4).value_or(QString()); }

QString AppIdPart(const QString& fileName)
{
    return BeforeFirstDot(NamePart(fileName, 6).value_or(QString()));
}

QString CountryPart(const QString& fileName)
{
    const std::optional<QString> part = NamePart(fileName, 8);
    if (!part)
        return QStringLiteral("AU");
    QString country = *part;
    // The "$" is replaced first, so a copy's last part "NZ$.jpg" becomes "NZ..jpg" and gives "NZ"
    // like its photo. An eighth part that is present but empty gives an empty country, not "AU".
    return BeforeFirstDot(country.replace(QLatin1Char('$'), QLatin1Char('.')));
}

bool IsJpegName(const QString& fileName)
{
    // The last dot counts because the app id part may hold dots of its own.
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return false;
    const QString extension = fileName.mid(dot + 1);
    return extension.compare(QLatin1String("jpg"), Qt::CaseInsensitive) == 0
        || extension.compare(QLatin1String("jpeg"), Qt::CaseInsensitive) == 0;
}

bool IsDisplayCopyName(const QString& fileName) { return fileName.contains(QLatin1String("$.")); }

std::optional<double> GtinNumber(const QString& fileName)
{
    QString digits = GtinPart(fileName).trimmed();
    qsizetype zeros = 0;
    while (zeros < digits.size() && digits.at(zeros) == QLatin1Char('0'))
        ++zeros;
    digits.remove(0, zeros);
    // "00012345" gives 12345, while "0000" ends up empty and is skipped. A double holds whole
    // numbers of up to 15 digits exactly, so the limit keeps two GTINs from becoming one number.
    if (digits.isEmpty() || digits.size() > kMostGtinDigits)
        return std::nullopt;
    for (const QChar c : digits)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    return digits.toDouble();
}

QString DisplayCopyPath(const QString& path)
{
    return GlobalX::BuildFilePath(GlobalX::GetParentFolderPath(path), GlobalX::GetFileTitle(path) + QLatin1Char('$'),
                                  GlobalX::GetFileExtension(path));
}

bool MakeDisplayCopy(const QString& path)
{
    const QImage photo = ReadPicture(path);
    return !photo.isNull() && WritePicture(Turned(photo, 90), DisplayCopyPath(path));
}

void RotateDisplayCopy(const QString& path, int degrees)
{
    if (degrees != 90 && degrees != -90) {
        WER::FatalError(QStringLiteral("PHO29838"), true);
        return;
    }
    const QString copy = DisplayCopyPath(path);
    // Starting from the copy makes turns add up: a fresh copy at 90 turned by 90 stands at 180
    // from the photo.
    const QString source = GlobalX::FileExists(copy) ? copy : path;
    const QImage picture = ReadPicture(source);
    if (picture.isNull())
        Err::Raise(ErrNo::PathFileAccess, QStringLiteral("PhotoFiles"),
                   QStringLiteral("The photo ") + source + QStringLiteral(" cannot be read."));
    if (!WritePicture(Turned(picture, degrees), copy))
        Err::Raise(ErrNo::PathFileAccess, QStringLiteral("PhotoFiles"),
                   QStringLiteral("The turned photo cannot be written to ") + copy + QLatin1Char('.'));
}

}  // namespace PhotoFiles
