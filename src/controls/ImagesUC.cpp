#include "controls/ImagesUC.h"

#include "core/FolderFile.h"
#include "core/GlobalX.h"
#include "core/Rounding.h"
#include "platform/Twips.h"

#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStandardPaths>

#include <algorithm>
#include <memory>

namespace {

// Heights of the two strips, in twips.
constexpr double kThumbnailStripHeight = 1335;
constexpr double kControlStripHeight = 495;
constexpr double kStepButtonWidth = 375;

// The thumbnails of the pictures read, each as high as the strip allows and
// as wide as its proportions ask, in a row between the two buttons.
class ImagesThumbnailStrip : public QWidget {
public:
    ImagesThumbnailStrip(QWidget* parent, const std::unique_ptr<TextDictionary>& pictures)
        : QWidget(parent), m_pictures(pictures)
    {
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!m_pictures)
            return;
        QPainter painter(this);
        const int margin = 4;
        const int buttonWidth = Twips::SizeToPixels(kStepButtonWidth);
        const int height = std::max(0, this->height() - 2 * margin);
        int left = buttonWidth + margin;
        for (const QVariant& item : m_pictures->Items()) {
            const QImage picture = item.value<QImage>();
            if (picture.isNull() || picture.height() == 0)
                continue;
            const double ratio = static_cast<double>(picture.width()) / picture.height();
            const int width = static_cast<int>(height * ratio);
            if (left + width > this->width() - buttonWidth)
                break;
            painter.drawImage(QRect(left, margin, width, height), picture);
            left += width + margin;
        }
    }

private:
    const std::unique_ptr<TextDictionary>& m_pictures;
};

}  // namespace

ImagesUC::ImagesUC(QWidget* parent)
    : UserControl(QStringLiteral("ImagesUC"), parent),
      m_current(new QLabel(this)),
      m_thumbnails(new ImagesThumbnailStrip(this, m_pictures)),
      m_previous(new QPushButton(QStringLiteral("<"), m_thumbnails)),
      m_next(new QPushButton(QStringLiteral(">"), m_thumbnails)),
      m_controlFrame(new QWidget(this)),
      m_scratch(new QLabel(this)),
      m_folder(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation) + QStringLiteral("/testimages"))
{
    m_current->setObjectName(QStringLiteral("CurrentPicture"));
    m_current->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_thumbnails->setObjectName(QStringLiteral("Thumbnails"));
    m_previous->setObjectName(QStringLiteral("Command2"));
    m_next->setObjectName(QStringLiteral("Command1"));
    m_controlFrame->setObjectName(QStringLiteral("ControlFrame"));
    m_scratch->setObjectName(QStringLiteral("Picture2"));
    m_scratch->hide();
    m_thumbnails->resize(m_thumbnails->width(), Twips::SizeToPixels(kThumbnailStripHeight));
    m_controlFrame->resize(m_controlFrame->width(), Twips::SizeToPixels(kControlStripHeight));
    connect(m_previous, &QPushButton::clicked, this, [this] { Handle("Command2_Click", [this] { ShowPicture(m_index - 1); }); });
    connect(m_next, &QPushButton::clicked, this, [this] { Handle("Command1_Click", [this] { ShowPicture(m_index + 1); }); });
    Move(0, 0, 8655, 6570);
}

// The bottom strip along the bottom edge, the thumbnails above it and the
// picture above them, each strip keeping its height.
void ImagesUC::UserControl_Resize()
{
    const double width = Width();
    const double height = Height();
    const double frameHeight = Twips::FromPixels(m_controlFrame->height());
    const double frameTop = GlobalX::NonNegative(Rounding::CLng(height - frameHeight));
    m_controlFrame->setGeometry(Twips::ToPixels(QRectF(0, frameTop, width, frameHeight)));
    const double stripHeight = Twips::FromPixels(m_thumbnails->height());
    const double stripTop = GlobalX::NonNegative(Rounding::CLng(frameTop - stripHeight));
    m_thumbnails->setGeometry(Twips::ToPixels(QRectF(0, stripTop, width, stripHeight)));
    m_current->setGeometry(Twips::ToPixels(QRectF(0, 0, width, stripTop)));
    const int buttonWidth = Twips::SizeToPixels(kStepButtonWidth);
    m_previous->setGeometry(0, 0, buttonWidth, m_thumbnails->height());
    m_next->setGeometry(m_thumbnails->width() - buttonWidth, 0, buttonWidth, m_thumbnails->height());
}

void ImagesUC::ShowPicture(int32_t index)
{
    m_index = index;
    if (!m_pictures)
        LoadPictures();
    if (index >= 0 && index < m_pictures->Count()) {
        const QString name = m_pictures->Keys().at(index);
        Show(name, m_pictures->Item(name).value<QImage>());
    }
    m_current->update();
    m_thumbnails->update();
}

// A file that does not read as a picture is passed over.
void ImagesUC::LoadPictures()
{
    m_pictures = std::make_unique<TextDictionary>();
    const QStringList patterns{QStringLiteral("*.bmp"), QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"),
                               QStringLiteral("*.gif"), QStringLiteral("*.png"), QStringLiteral("*.ico")};
    const QDir folder(GlobalX::FileSystemPath(m_folder));
    for (const QString& name : folder.entryList(patterns, QDir::Files, QDir::Unsorted)) {
        if (m_pictures->Count() >= kMaxPictures)
            break;
        // A pipe, a device or an outsize file named as a picture is passed
        // over unread.
        const QString path = folder.filePath(name);
        if (!GlobalX::FolderFileRefusal(path, GlobalX::kMaxPictureFile, QStringLiteral("picture")).isEmpty())
            continue;
        const QImage picture(path);
        if (picture.isNull())
            continue;
        m_scratch->setPixmap(QPixmap::fromImage(picture));
        m_scratch->adjustSize();
        Show(name, picture);
        m_pictures->Add(name, picture);
    }
}

void ImagesUC::Show(const QString& name, const QImage& picture)
{
    m_current->setPixmap(QPixmap::fromImage(picture));
    m_shown = name;
}
