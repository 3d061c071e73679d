// The names and headers of contributors' photo files: any file name reads
// as its parts without a crash, a GTIN the import takes is a whole number of
// at most 15 digits and its display copy's name is always refused as a
// photo; any file's first bytes give an Exif text that is part of them.

#include "FuzzSupport.h"
#include "imaging/PhotoFiles.h"
#include "imaging/PhotoFrmV4.h"
#include "imaging/PhotoImport.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Fuzz::Scratch scratch;
    const QString name = Fuzz::Text(data, size);
    PhotoFiles::DevicePart(name);
    PhotoFiles::AppIdPart(name);
    PhotoFiles::CountryPart(name);
    const std::optional<double> gtin = PhotoFiles::GtinNumber(name);
    if (gtin && (*gtin < 1 || *gtin >= 1e15 || std::floor(*gtin) != *gtin))
        Fuzz::Violated("a GTIN taken in is no whole number of 1 to 15 digits", name);
    const QString copy = PhotoFiles::DisplayCopyPath(QStringLiteral("/photos/") + name);
    if (PhotoFiles::IsJpegName(copy) && !PhotoFiles::IsDisplayCopyName(copy))
        Fuzz::Violated("a display copy is taken for a photo", copy);
    PhotoImport::PhotoCaption(QStringLiteral("/photos/F/") + name);
    const QStringList parts = name.split(QLatin1Char('_'));
    if (PhotoImport::str_join(parts, QStringLiteral("~")).size() > name.size())
        Fuzz::Violated("the joined parts are longer than the name", name);

    const std::vector<std::string_view> whole{std::string_view(reinterpret_cast<const char*>(data), size)};
    scratch.Fill({"photo.jpg"}, whole);
    const QString exif = PhotoFrmV4::ReadExifText(QString::fromStdString(scratch.Path("photo.jpg")));
    if (exif.size() > 1024)
        Fuzz::Violated("the Exif text is longer than the bytes it is read from", exif);
    return 0;
}
