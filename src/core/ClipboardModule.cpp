#include "core/ClipboardModule.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <functional>

namespace ClipboardModule {

namespace {

constexpr int kCannotOpenClipboard = 521;
const QString kPlainText = QStringLiteral("text/plain");
const QString kImage = QStringLiteral("application/x-qt-image");
const QString kSvgDrawing = QStringLiteral("image/svg+xml");

bool g_clipboardError = false;

QClipboard& Clipboard()
{
    QClipboard* clipboard = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                                ? QGuiApplication::clipboard()
                                : nullptr;
    if (!clipboard)
        throw KvError(kCannotOpenClipboard, QStringLiteral("ClipboardModule"), QStringLiteral("Can't open Clipboard"));
    return *clipboard;
}

bool IsPictureFormat(int format)
{
    switch (format) {
    case Format::Bitmap:
    case Format::Metafile:
    case Format::Dib:
    case Format::EnhancedMetafile:
    case Format::DibV5:
        return true;
    default:
        return false;
    }
}

[[noreturn]] void RaiseWrongFormat(int format)
{
    throw KvError(ErrNo::InvalidCall, QStringLiteral("ClipboardModule"),
                  QStringLiteral("Invalid procedure call or argument: clipboard format %1").arg(format));
}

// Runs one clipboard call with errors trapped and records its outcome.
void Run(const std::function<void()>& call)
{
    Err::Clear();
    Err::Trap(call);
    DebugMod::CaptureErr();
    g_clipboardError = DebugMod::ErrNumber() != 0;
    if (g_clipboardError)
        GlobalX::ShowErrorWithDetail(QStringLiteral("Clipboard Error: ") + DebugMod::ErrDescription(), QString(),
                                     QString());
}

}  // namespace

QString MimeTypeOf(int format)
{
    switch (format) {
    case Format::Default:
    case Format::Text:
    case Format::OemText:
    case Format::UnicodeText:
        return kPlainText;
    case Format::Rtf:
    case 0xBF01:
        return QStringLiteral("text/rtf");
    default:
        return IsPictureFormat(format) ? kImage : QStringLiteral("application/x-kalorvane-clipboard-%1").arg(format);
    }
}

bool ClipboardError() { return g_clipboardError; }

void CopyText(const QString& text, int format)
{
    Run([&] {
        if (IsPictureFormat(format))
            RaiseWrongFormat(format);
        if (MimeTypeOf(format) == kPlainText) {
            Clipboard().setText(text);
            return;
        }
        auto* data = new QMimeData;
        data->setData(MimeTypeOf(format), text.toUtf8());
        Clipboard().setMimeData(data);
    });
}

QString PasteText(int format)
{
    QString text;
    Run([&] {
        if (IsPictureFormat(format))
            RaiseWrongFormat(format);
        if (MimeTypeOf(format) == kPlainText) {
            text = Clipboard().text();
            return;
        }
        const QMimeData* data = Clipboard().mimeData();
        if (data)
            text = QString::fromUtf8(data->data(MimeTypeOf(format)));
    });
    return ClipboardError() ? QString() : text;
}

void ClearClipboard()
{
    Run([] { Clipboard().clear(); });
}

void CopyPicture(const QImage& picture, int format)
{
    Run([&] {
        if (format != Format::Default && !IsPictureFormat(format))
            RaiseWrongFormat(format);
        Clipboard().setImage(picture);
    });
}

void CopyPicture(const QImage& picture, const QByteArray& svg)
{
    Run([&] {
        auto* data = new QMimeData;
        data->setImageData(picture);
        data->setData(kSvgDrawing, svg);
        Clipboard().setMimeData(data);
    });
}

void AddPicture(const QImage& picture, const QByteArray& svg)
{
    Run([&] {
        auto* data = new QMimeData;
        if (const QMimeData* current = Clipboard().mimeData()) {
            for (const QString& format : current->formats())
                data->setData(format, current->data(format));
        }
        data->setImageData(picture);
        data->setData(kSvgDrawing, svg);
        Clipboard().setMimeData(data);
    });
}

QImage PastePicture(int format)
{
    QImage picture;
    Run([&] {
        if (format != Format::Default && !IsPictureFormat(format))
            RaiseWrongFormat(format);
        picture = Clipboard().image();
    });
    return ClipboardError() ? QImage() : picture;
}

}  // namespace ClipboardModule
