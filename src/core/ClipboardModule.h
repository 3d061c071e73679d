#pragma once
// Text and pictures on the clipboard. A failure never reaches the caller: it
// sets ClipboardError and shows one message "Clipboard Error: ...".
//
// A clipboard format is the platform's format number; -1 lets the clipboard
// pick its default for the kind of data.

#include <QByteArray>
#include <QImage>
#include <QString>

namespace ClipboardModule {

namespace Format {
constexpr int Default = -1;
constexpr int Text = 1;
constexpr int Bitmap = 2;
constexpr int Metafile = 3;
constexpr int OemText = 7;
constexpr int Dib = 8;
constexpr int UnicodeText = 13;
constexpr int EnhancedMetafile = 14;
constexpr int DibV5 = 17;
constexpr int Link = -16640;  // 0xBF00 as a signed 16-bit format number
constexpr int Rtf = -16639;   // 0xBF01
}  // namespace Format

// True when the last operation failed.
bool ClipboardError();

void CopyText(const QString& text, int format = Format::Default);
// The empty text on failure.
QString PasteText(int format = Format::Default);
void ClearClipboard();
void CopyPicture(const QImage& picture, int format = Format::Default);
// The picture as an image (which pastes as PNG) together with the same
// drawing as SVG, for the programs that take a drawing that scales.
void CopyPicture(const QImage& picture, const QByteArray& svg);
// The same picture added beside what is on the clipboard already, as a
// second format of one copy (rich text and its picture together).
void AddPicture(const QImage& picture, const QByteArray& svg);
// A null image on failure.
QImage PastePicture(int format = Format::Default);

// The MIME type a format number travels as.
QString MimeTypeOf(int format);

}  // namespace ClipboardModule
