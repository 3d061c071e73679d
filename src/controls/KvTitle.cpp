#include "controls/KvTitle.h"

#include "controls/DrawFunctions.h"
#include "controls/OLEDragDropObject.h"
#include "core/GlobalX.h"
#include "core/Rounding.h"
#include "core/UxThemeMod.h"
#include "platform/SystemColours.h"
#include "platform/Twips.h"

#include <QCursor>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPainter>

namespace {

// The caption text colour: the desktop's active title-bar text.
constexpr int32_t kTitleTextColour = static_cast<int32_t>(0x80000009u);
constexpr double kTitleFontPoints = 11.25;
// The label sits 4 pixels in from the left, and 5 twips above the centre.
constexpr int kTitleLabelIndentPixels = 4;
constexpr double kTitleLabelRaiseTwips = 5;

}  // namespace

KvTitle::KvTitle(QWidget* parent)
    : CaptionPane(QStringLiteral("KvTitle"), QString(), parent),
      m_label(new QLabel(QStringLiteral("Contents"), this)),
      m_menu(new QMenu(this))
{
    setAcceptDrops(true);
    SetBackColor(SystemColours::ButtonShadow);

    m_label->setObjectName(QStringLiteral("Label"));
    m_label->setAttribute(Qt::WA_TranslucentBackground);
    QPalette palette = m_label->palette();
    palette.setColor(QPalette::WindowText, SystemColours::Resolve(kTitleTextColour, palette));
    m_label->setPalette(palette);
    QFont font = m_label->font();
    font.setBold(true);
    font.setPointSizeF(kTitleFontPoints);
    // Calibri, or the face that stands in for it, wherever one is installed;
    // otherwise the desktop's caption face.
    const QString face = UxThemeMod::UIFontName(12);
    font.setFamily(UxThemeMod::FontExists(face) ? face : UxThemeMod::ThemeSysFontName(this, UxThemeMod::kCaptionFont));
    m_label->setFont(font);
    m_label->adjustSize();

    m_menu->setObjectName(QStringLiteral("DragDropMenu"));
    m_menu->setTitle(QStringLiteral("DragDropMenu"));
    m_openCmd = m_menu->addAction(QStringLiteral("Open"));
    m_openCmd->setObjectName(QStringLiteral("OpenCmd"));
    m_cancelCmd = m_menu->addAction(QStringLiteral("Cancel"));
    m_cancelCmd->setObjectName(QStringLiteral("CancelCmd"));
    m_menu->setDefaultAction(m_openCmd);
    LayoutCaption();
}

void KvTitle::SetCaption(const QString& caption)
{
    SetCaptionText(caption.trimmed());
    m_label->setText(Caption());
    m_label->adjustSize();
    LayoutCaption();
}

void KvTitle::DisableUI() {}

// ---- Look -----------------------------------------------------------------------------

void KvTitle::LayoutCaption()
{
    m_labelLeft = Rounding::CLng(kTitleLabelIndentPixels * Twips::PerPixel());
    const double labelHeight = Twips::FromPixels(m_label->height());
    m_labelTop = GlobalX::NonNegative(Rounding::CLng(ScaleHeight() - labelHeight)) / 2.0 - kTitleLabelRaiseTwips;
    m_label->move(Twips::ToPixels(m_labelLeft), Twips::ToPixels(m_labelTop));
}

void KvTitle::UserControl_Resize() { LayoutCaption(); }

// The label follows the host's face; it stays bold and keeps its size.
void KvTitle::UserControl_AmbientChanged(const QString& propertyName)
{
    if (propertyName != QStringLiteral("Font"))
        return;
    QFont font = m_label->font();
    font.setFamily(AmbientFont().family());
    m_label->setFont(font);
    m_label->adjustSize();
    LayoutCaption();
}

void KvTitle::paintEvent(QPaintEvent* event)
{
    (void)event;
    QPainter painter(this);
    DrawFunctions::GradientRect(&painter, 0, 0, width(), height(), 230, 240, 255, 180, 190, 210);
}

// ---- Dropped documents --------------------------------------------------------------------

int32_t KvTitle::DroppedDocumentId(const QMimeData* data)
{
    if (!OLEDragDropObject::HasPayload(data))
        return -1;
    OLEDragDropObject payload;
    payload.FromMimeData(data);
    if (!payload.IsValid() || payload.Count() != 1)
        return -1;
    const QString id = payload.ID(1);
    if (id.isEmpty() || !GlobalX::IsPlainNumericId(id))
        return -1;
    return GlobalX::GetFoodIdPart(id);
}

bool KvTitle::DropData(const QMimeData* data)
{
    int32_t docId = DroppedDocumentId(data);
    if (docId < 0)
        return false;
    if (m_rightButton)
        AskToOpen(QCursor::pos());
    else
        m_open = true;
    if (m_open)
        Q_EMIT RequestOpenDocument(docId);
    return m_open;
}

// A menu closed without a choice opens nothing: the flag starts cleared.
void KvTitle::AskToOpen(const QPoint& globalPos)
{
    m_open = false;
    QAction* chosen = m_menu->exec(globalPos);
    if (chosen == m_openCmd)
        m_open = true;
}

void KvTitle::DragOver(QDragMoveEvent* event)
{
    m_rightButton = event->buttons().testFlag(Qt::RightButton);
    if (DroppedDocumentId(event->mimeData()) >= 0 && (event->possibleActions() & Qt::CopyAction)) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->setDropAction(Qt::IgnoreAction);
        event->ignore();
    }
}

void KvTitle::dragEnterEvent(QDragEnterEvent* event)
{
    Handle("Label_OLEDragOver", [&] { DragOver(event); });
}

void KvTitle::dragMoveEvent(QDragMoveEvent* event)
{
    Handle("Label_OLEDragOver", [&] { DragOver(event); });
}

void KvTitle::dropEvent(QDropEvent* event)
{
    Handle("Label_OLEDragDrop", [&] {
        event->setDropAction(Qt::CopyAction);
        event->accept();
        DropData(event->mimeData());
    });
}
