#pragma once
// The photo files of the imaging workstation: what a photo's name says, and
// the display copy kept beside a photo.
//
// A contributor's photo is named by parts joined with "_"; counted from 1,
// part 3 is the device, part 4 the GTIN (digits, leading zeros allowed),
// part 6 the app id (before its first ".") and part 8 the country (every
// "$" read as ".", then the text before the first "."; "AU" when the name
// has fewer than 8 parts): "p1_p2_device_gtin_p5_appid.x_p7_country.jpg".
//
// The display copy of "<folder>/<title>.<ext>" is "<folder>/<title>$.<ext>":
// wherever a photo is shown, its copy is shown when there is one. The import
// makes the copy a quarter turn clockwise from the photo, rotation turns the
// copy again, and the photo itself is never written.

#include <QString>

#include <optional>

namespace PhotoFiles {

// The GTIN is at most this many digits once its leading zeros are gone.
constexpr int kMostGtinDigits = 15;

QString DevicePart(const QString& fileName);
QString GtinPart(const QString& fileName);
QString AppIdPart(const QString& fileName);
QString CountryPart(const QString& fileName);

// The extension after the last "." is JPG or JPEG, in any case.
bool IsJpegName(const QString& fileName);
// A "$" stands directly before a ".": the display copy of a photo.
bool IsDisplayCopyName(const QString& fileName);
// The name's GTIN as a whole number: part 4 trimmed and without its leading
// zeros, all digits, 1 to 15 of them; nullopt for a photo the import skips.
std::optional<double> GtinNumber(const QString& fileName);

QString DisplayCopyPath(const QString& path);
// The photo's copy a quarter turn clockwise; false, leaving no new copy,
// when the photo cannot be read or the copy cannot be written.
bool MakeDisplayCopy(const QString& path);
// Turns the shown picture (the copy when there is one, else the photo) a
// quarter turn, clockwise for 90 and counter-clockwise for -90, and writes
// it as the copy. A picture that cannot be read or written raises an error
// naming the file; the copy is then left as it was.
void RotateDisplayCopy(const QString& path, int degrees);

}  // namespace PhotoFiles
