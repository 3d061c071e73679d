#pragma once
// A list of equally sized images, drawn by position, with what a plain list
// lacks: a text key per image (at most one image per key, ignoring case),
// insertion before a given image, images from files, resources and areas of
// a window, pictures and strips made from the images, and drawing in the
// selected, cut and disabled styles.
//
// An image is addressed by a key value: anything that reads as a number is
// a position counted from 1, anything else a key. A position out of range
// or a key no image has raises error 9.

#include <QIcon>
#include <QPixmap>
#include <QStringList>
#include <QVariant>

#include <cstdint>

class QPainter;
class QPaintDevice;

class TaImageList {
public:
    enum ImageType : int32_t { Bitmap = 0, Icon = 1, Cursor = 2 };

    TaImageList() = default;
    ~TaImageList() { Destroy(); }
    TaImageList(const TaImageList&) = delete;
    TaImageList& operator=(const TaImageList&) = delete;

    // The device strips are made for.
    void SetOwnerHDC(QPaintDevice* device) { m_owner = device; }
    // Bits per pixel of the display.
    static int32_t SystemColourDepth();

    // flags 0 copies image B onto A, 1 swaps them; the keys of the two are
    // exchanged either way.
    void SwapOrCopyImage(const QVariant& keyA, const QVariant& keyB, int32_t flags);
    // A new, empty list of the icon size and colour depth; True on success.
    bool Create();
    void Destroy();
    void DrawImage(const QVariant& key, QPainter& painter, int16_t x, int16_t y, bool selected = false,
                   bool cut = false, bool disabled = false, int32_t cutColour = -1,
                   const TaImageList* externalList = nullptr) const;

    // The list takes size and depth at the next Create.
    int32_t IconSizeX() const { return m_iconWidth; }
    void SetIconSizeX(int32_t width) { m_iconWidth = width; }
    int32_t IconSizeY() const { return m_iconHeight; }
    void SetIconSizeY(int32_t height) { m_iconHeight = height; }
    // 0 the display's, 4, 8, 16, 24, or 32 (which keeps each pixel's alpha).
    int32_t ColourDepth() const { return m_colourDepth; }
    void SetColourDepth(int32_t depth) { m_colourDepth = depth; }

    int16_t ImageCount() const { return static_cast<int16_t>(m_images.size()); }
    void RemoveImage(const QVariant& key);
    bool KeyExists(const QString& key) const;
    // The position counted from 0.
    int32_t ItemIndex(const QVariant& key) const;
    // By position counted from 1.
    QString ItemKey(int32_t position) const;
    void SetItemKey(int32_t position, const QString& key);
    QPixmap ItemPicture(const QVariant& key) const;
    QIcon ItemCopyOfIcon(const QVariant& key) const;
    // An empty list again.
    void Clear() { Create(); }

    // mapSysColours maps the classic grey shades of a bitmap to the
    // desktop's; maskColour -1 takes the top-left pixel's colour.
    bool AddFromFile(const QString& fileName, ImageType type, const QString& key = QString(),
                     bool mapSysColours = false, int32_t maskColour = -1, const QVariant& keyBefore = QVariant());
    // A resource of the program (":/toolbar/document-open.png").
    bool AddFromResourceID(const QString& resource, ImageType type, const QString& key = QString(),
                           bool mapSysColours = false, int32_t maskColour = -1,
                           const QVariant& keyBefore = QVariant());
    // Adds a copy of the image. A bitmap wider than one icon adds one image
    // per icon width; the pixels of the mask colour become transparent.
    bool AddFromHandle(const QPixmap& image, ImageType type, const QString& key = QString(),
                       int32_t maskColour = -1, const QVariant& keyBefore = QVariant());
    // Captures a 24 x 24 pixel block of the window at (left, top) on the mask
    // colour and adds it; the position (from 1) of the new image, 0 when
    // nothing was added.
    int32_t AddFromPictureBox(QWidget* source, const QString& key, int32_t left, int32_t top, int32_t maskColour);

    // Non-zero while a list exists.
    quintptr hIml() const { return m_exists ? reinterpret_cast<quintptr>(this) : 0; }
    // The images from start to end side by side (a cell per image of the
    // list, earlier cells left in the background colour); none unless start
    // lies before end.
    QPixmap ImagePictureStrip(const QVariant& startKey = QVariant(), const QVariant& endKey = QVariant(),
                              int32_t backColour = static_cast<int32_t>(0x8000000Fu)) const;
    // A picture of the icon at the icon size; none for an empty icon.
    QPixmap IconToPicture(const QIcon& icon) const;
    static QPixmap BitmapToPicture(const QImage& bitmap);
    // A plain colour; -1 for a value that names no colour.
    static int32_t TranslateColor(int32_t colour);

    // The image at a position counted from 0.
    const QPixmap& Image(int32_t index) const { return m_images.at(index); }

private:
    void SetKeyAt(int32_t index, const QString& key);
    void SyncKeys();
    QList<QPixmap> Cut(const QPixmap& image, ImageType type, int32_t maskColour) const;
    QPixmap ToDepth(const QImage& image) const;

    bool m_exists = false;
    int32_t m_iconWidth = 16;
    int32_t m_iconHeight = 16;
    int32_t m_colourDepth = 0;
    int32_t m_listWidth = 16;
    int32_t m_listHeight = 16;
    int32_t m_listDepth = 0;
    QList<QPixmap> m_images;
    QStringList m_keys;
    QPaintDevice* m_owner = nullptr;
};
