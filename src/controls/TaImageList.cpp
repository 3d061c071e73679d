#include "controls/TaImageList.h"

#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/Switches.h"
#include "platform/SystemColours.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QStyleOption>
#include <QWidget>

#include <cmath>

namespace {

[[noreturn]] void RaiseNoSuchImage()
{
    throw KvError(ErrNo::SubscriptOutOfRange, ExecutableName() + QStringLiteral(".ImageListClass"),
                  QStringLiteral("Subscript out of range"));
}

QColor ColourOf(int32_t colour) { return SystemColours::Resolve(colour); }

// The classic 3D greys of a bitmap and the desktop colours they stand for.
QImage MapSystemColours(QImage image)
{
    const struct {
        QRgb from;
        QPalette::ColorRole to;
    } map[] = {{qRgb(128, 128, 128), QPalette::Dark}, {qRgb(192, 192, 192), QPalette::Button},
               {qRgb(223, 223, 223), QPalette::Midlight}};
    image = image.convertToFormat(QImage::Format_ARGB32);
    const QPalette palette = QApplication::palette();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            for (const auto& m : map)
                if ((image.pixel(x, y) & 0xFFFFFF) == (m.from & 0xFFFFFF) && qAlpha(image.pixel(x, y)) == 255)
                    image.setPixel(x, y, palette.color(m.to).rgb());
    return image;
}

QPixmap Load(const QString& path, bool mapSysColours)
{
    QImage image(path);
    if (image.isNull())
        return QPixmap();
    return QPixmap::fromImage(mapSysColours ? MapSystemColours(image) : image);
}

}  // namespace

int32_t TaImageList::SystemColourDepth()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->depth() : 0;
}

bool TaImageList::Create()
{
    Destroy();
    if (m_iconWidth <= 0 || m_iconHeight <= 0)
        return false;
    m_listWidth = m_iconWidth;
    m_listHeight = m_iconHeight;
    m_listDepth = m_colourDepth;
    m_exists = true;
    return true;
}

void TaImageList::Destroy()
{
    m_exists = false;
    m_images.clear();
    m_keys.clear();
}

int32_t TaImageList::ItemIndex(const QVariant& key) const
{
    bool number = false;
    const double n = key.toString().trimmed().toDouble(&number);
    if (number) {
        if (n >= 1 && n <= m_images.size() && n == std::floor(n))
            return static_cast<int32_t>(n) - 1;
        RaiseNoSuchImage();
    }
    const QString text = key.toString();
    for (qsizetype i = 0; i < m_images.size(); ++i)
        if (i < m_keys.size() && m_keys[i].compare(text, Qt::CaseInsensitive) == 0)
            return static_cast<int32_t>(i);
    RaiseNoSuchImage();
}

void TaImageList::SetKeyAt(int32_t index, const QString& key)
{
    if (!m_exists)
        return;
    while (m_keys.size() <= index)
        m_keys.append(QString());
    if (!key.isEmpty()) {
        for (qsizetype i = 0; i < m_keys.size(); ++i)
            if (i != index && !m_keys[i].trimmed().isEmpty() && m_keys[i].compare(key, Qt::CaseInsensitive) == 0)
                return;  // one image per key: the new one stays without
    }
    m_keys[index] = key;
}

void TaImageList::SyncKeys()
{
    if (!m_exists || m_images.isEmpty())
        return;
    m_keys.resize(m_images.size());
}

bool TaImageList::KeyExists(const QString& key) const
{
    for (qsizetype i = 0; i < m_images.size() && i < m_keys.size(); ++i)
        if (m_keys[i].compare(key, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString TaImageList::ItemKey(int32_t position) const
{
    if (position < 1 || position > m_images.size())
        RaiseNoSuchImage();
    return position - 1 < m_keys.size() ? m_keys[position - 1] : QString();
}

void TaImageList::SetItemKey(int32_t position, const QString& key)
{
    if (position < 1 || position > m_images.size())
        RaiseNoSuchImage();
    SetKeyAt(position - 1, key);
}

QPixmap TaImageList::ToDepth(const QImage& source) const
{
    QImage image = source.convertToFormat(QImage::Format_ARGB32);
    if (m_listDepth != 0 && m_listDepth != 32) {
        // Without an alpha channel a pixel is either drawn or masked out.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = image.pixel(x, y);
                image.setPixel(x, y, qAlpha(p) < 128 ? qRgba(0, 0, 0, 0) : (p | 0xFF000000));
            }
        if (m_listDepth <= 8)
            image = image.convertToFormat(QImage::Format_Indexed8).convertToFormat(QImage::Format_ARGB32);
    }
    return QPixmap::fromImage(image);
}

QList<QPixmap> TaImageList::Cut(const QPixmap& picture, ImageType type, int32_t maskColour) const
{
    QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    const QSize icon(m_listWidth, m_listHeight);
    QList<QPixmap> pieces;
    if (type == Bitmap) {
        const QRgb mask = maskColour == -1 ? image.pixel(0, 0) : (ColourOf(maskColour).rgb() | 0xFF000000);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) == mask)
                    image.setPixel(x, y, qRgba(0, 0, 0, 0));
        if (image.width() >= icon.width()) {
            for (int left = 0; left + icon.width() <= image.width(); left += icon.width()) {
                QImage piece = image.copy(left, 0, icon.width(), image.height());
                if (piece.height() != icon.height())
                    piece = piece.scaled(icon, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
                pieces << ToDepth(piece);
            }
            return pieces;
        }
    }
    pieces << ToDepth(image.scaled(icon, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    return pieces;
}

bool TaImageList::AddFromHandle(const QPixmap& image, ImageType type, const QString& key, int32_t maskColour,
                                const QVariant& keyBefore)
{
    if (!m_exists || image.isNull())
        return false;
    if (type != Bitmap && type != Icon && type != Cursor)
        return false;
    int32_t target = -1;
    if (keyBefore.isValid() && !keyBefore.isNull() && !m_images.isEmpty() && keyBefore.toString() != QLatin1String("0"))
        target = ItemIndex(keyBefore);
    const QList<QPixmap> pieces = Cut(image, type, maskColour);
    if (pieces.isEmpty())
        return false;
    SyncKeys();
    const int32_t at = target >= 0 ? target : static_cast<int32_t>(m_images.size());
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        m_images.insert(at + i, pieces[i]);
        if (target >= 0 && at < m_keys.size())
            m_keys.insert(at + i, QString());
    }
    SetKeyAt(at, key);
    SyncKeys();
    return true;
}

bool TaImageList::AddFromFile(const QString& fileName, ImageType type, const QString& key, bool mapSysColours,
                              int32_t maskColour, const QVariant& keyBefore)
{
    if (!m_exists)
        return false;
    return AddFromHandle(Load(fileName, mapSysColours), type, key, maskColour, keyBefore);
}

bool TaImageList::AddFromResourceID(const QString& resource, ImageType type, const QString& key, bool mapSysColours,
                                    int32_t maskColour, const QVariant& keyBefore)
{
    if (!m_exists)
        return false;
    return AddFromHandle(Load(resource, mapSysColours), type, key, maskColour, keyBefore);
}

int32_t TaImageList::AddFromPictureBox(QWidget* source, const QString& key, int32_t left, int32_t top,
                                       int32_t maskColour)
{
    if (!m_exists || !source)
        return 0;
    QColor background = QColor(192, 192, 192);
    if (maskColour != -1 && TranslateColor(maskColour) != -1)
        background = ColourOf(TranslateColor(maskColour));
    QPixmap bitmap(m_listWidth, m_listHeight);
    bitmap.fill(background);
    {
        QPainter painter(&bitmap);
        painter.drawPixmap(0, 0, source->grab(QRect(left, top, 24, 24)));
    }
    if (!AddFromHandle(bitmap, Bitmap, key, maskColour))
        return 0;
    return ImageCount();
}

void TaImageList::RemoveImage(const QVariant& key)
{
    if (!m_exists)
        return;
    const int32_t index = ItemIndex(key);
    m_images.removeAt(index);
    if (index < m_keys.size())
        m_keys.removeAt(index);
    SyncKeys();
}

void TaImageList::SwapOrCopyImage(const QVariant& keyA, const QVariant& keyB, int32_t flags)
{
    const int32_t a = ItemIndex(keyA);
    const int32_t b = ItemIndex(keyB);
    SyncKeys();
    if (flags == 1)
        m_images.swapItemsAt(a, b);
    else
        m_images[a] = m_images[b];
    m_keys.swapItemsAt(a, b);
}

QPixmap TaImageList::ItemPicture(const QVariant& key) const { return m_images.at(ItemIndex(key)); }

QIcon TaImageList::ItemCopyOfIcon(const QVariant& key) const { return QIcon(m_images.at(ItemIndex(key))); }

void TaImageList::DrawImage(const QVariant& key, QPainter& painter, int16_t x, int16_t y, bool selected, bool cut,
                            bool disabled, int32_t cutColour, const TaImageList* externalList) const
{
    const int32_t index = ItemIndex(key);
    const TaImageList& list = externalList ? *externalList : *this;
    const QPixmap& image = list.m_images.at(index);
    if (selected || cut) {
        QColor blend = QApplication::palette().color(QPalette::Highlight);
        if (cut)
            blend = TranslateColor(cutColour) == -1 ? SystemColours::Resolve(SystemColours::WindowBackground)
                                                    : ColourOf(TranslateColor(cutColour));
        QPixmap blended = image;
        QPainter over(&blended);
        over.setCompositionMode(QPainter::CompositionMode_SourceAtop);
        over.setOpacity(0.5);
        over.fillRect(blended.rect(), blend);
        over.end();
        painter.drawPixmap(x, y, blended);
        return;
    }
    if (disabled) {
        QStyleOption option;
        option.palette = QApplication::palette();
        painter.drawPixmap(x, y, m_iconWidth, m_iconHeight,
                           QApplication::style()->generatedIconPixmap(QIcon::Disabled, m_images.at(index), &option));
        return;
    }
    painter.drawPixmap(x, y, image);
}

QPixmap TaImageList::ImagePictureStrip(const QVariant& startKey, const QVariant& endKey, int32_t backColour) const
{
    if (!m_exists)
        return QPixmap();
    const int32_t start = startKey.isValid() ? ItemIndex(startKey) : 0;
    const int32_t end = endKey.isValid() ? ItemIndex(endKey) : ImageCount() - 1;
    if (!(start < end && end >= 0))
        return QPixmap();
    QPixmap strip(ImageCount() * m_listWidth, m_listHeight);
    strip.fill(TranslateColor(backColour) == -1 ? QColor(Qt::white) : ColourOf(TranslateColor(backColour)));
    QPainter painter(&strip);
    for (int32_t i = start; i <= end; ++i)
        painter.drawPixmap(i * m_listWidth, 0, m_images.at(i));
    return strip;
}

QPixmap TaImageList::IconToPicture(const QIcon& icon) const
{
    return icon.isNull() ? QPixmap() : icon.pixmap(m_iconWidth, m_iconHeight);
}

QPixmap TaImageList::BitmapToPicture(const QImage& bitmap)
{
    return bitmap.isNull() ? QPixmap() : QPixmap::fromImage(bitmap);
}

int32_t TaImageList::TranslateColor(int32_t colour)
{
    // A high byte of 0x80 names a system colour; any other high byte names none.
    const uint32_t high = static_cast<uint32_t>(colour) & 0xFF000000u;
    if (high == 0x80000000u)
        return GlobalX::FromQColor(SystemColours::Resolve(colour));
    if (high != 0)
        return -1;
    return colour;
}
