#include "controls/HyperLink.h"

#include "controls/PropertyBag.h"
#include "controls/TextWidthCtl.h"
#include "core/GlobalX.h"
#include "core/Rounding.h"
#include "core/UxThemeMod.h"
#include "core/Win32API.h"
#include "platform/GridView.h"
#include "platform/Twips.h"

#include <QCursor>
#include <QTimer>

namespace {

// The link's one cell; row 0 and column 0 are the grid's hidden headers.
constexpr int32_t kLinkRow = 1;
constexpr int32_t kLinkCol = 1;
constexpr int kLinkHoverMs = 50;
// The text colours of the normal and the hover look.
constexpr int kLinkTextKind = 9;
constexpr int kLinkHotTextKind = 10;

const QString kUrlProperty = QStringLiteral("URL");
const QString kCaptionProperty = QStringLiteral("Caption");

}  // namespace

HyperLink::HyperLink(QWidget* parent)
    : UserControl(QStringLiteral("HyperLink2"), parent), m_g(new GridView(this)), m_timer(new QTimer(this))
{
    m_g->setObjectName(QStringLiteral("g"));
    GridModel& grid = m_g->Grid();
    grid.SetRedraw(false);
    grid.SetRows(kLinkRow + 1);
    grid.SetCols(kLinkCol + 1);
    grid.SetRowHidden(0, true);
    grid.SetColHidden(0, true);
    grid.SetAppearance(0);
    grid.SetBorderStyle(0);
    grid.SetGridLines(0);
    grid.SetHighLight(0);
    grid.SetEditable(0);
    grid.SetExtendLastCol(true);
    grid.SetCell(GridModel::CellProperty::Alignment, kLinkRow, kLinkCol, -1, -1, 0);
    grid.SetRedraw(true);
    m_g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_g->setFocusPolicy(Qt::NoFocus);
    m_g->setCursor(Qt::PointingHandCursor);
    connect(m_g, &GridView::MouseMove, this, [this](MouseArgs&) { Handle("g_MouseMove", [this] { g_MouseMove(); }); });
    connect(m_g, &GridView::MouseDown, this, [this](MouseArgs&) { Handle("g_MouseDown", [this] { g_MouseDown(); }); });

    m_timer->setObjectName(QStringLiteral("Timer"));
    m_timer->setInterval(kLinkHoverMs);
    connect(m_timer, &QTimer::timeout, this, [this] { Handle("Timer_Timer", [this] { Timer_Timer(); }); });

    ReadProperties(QVariantMap());
}

// ---- Properties -------------------------------------------------------------------

void HyperLink::SetCaption(const QString& caption)
{
    m_caption = caption.trimmed();
    RefreshText();
}

void HyperLink::Seturl(const QString& target)
{
    m_url = target;
    RefreshText();
}

void HyperLink::SetAlignment(int32_t alignment)
{
    m_alignment = alignment;
    Layout();
}

void HyperLink::ReadProperties(const QVariantMap& bag)
{
    Handle("UserControl_ReadProperties", [&] {
        m_alignment = kAlignLeft;
        GridModel& grid = m_g->Grid();
        grid.SetForeColor(UxThemeMod::UITextColour(kLinkTextKind));
        SetBackColor(AmbientBackColor());
        grid.SetBackColor(BackColor());
        grid.SetBackColorBkg(BackColor());
        Seturl(PropertyBag::Read(bag, kUrlProperty, QString()).toString());
        SetCaption(PropertyBag::Read(bag, kCaptionProperty, QString()).toString());
        SetLook(false);
    });
}

void HyperLink::WriteProperties(QVariantMap& bag) const
{
    PropertyBag::Write(bag, kUrlProperty, m_url, QString());
    PropertyBag::Write(bag, kCaptionProperty, m_caption, QString());
}

// The text shown is stored back as the caption, so the host saves what the
// user saw.
void HyperLink::RefreshText()
{
    if (m_caption.isEmpty()) {
        if (!m_url.isEmpty())
            m_caption = Win32API::ResolveLink(m_url, false);
        else
            m_caption = QLatin1Char('<') + objectName() + QLatin1Char('>');
    }
    m_g->Grid().SetTextMatrix(kLinkRow, kLinkCol, m_caption);
    Layout();
}

// ---- Layout -----------------------------------------------------------------------

void HyperLink::Layout()
{
    const double width = TextWidthCtl::TextWidthIn(font(), m_caption) + 100;
    const double height = TextWidthCtl::TextHeightIn(font(), m_caption) * 1.2;
    GridModel& grid = m_g->Grid();
    grid.SetColWidth(kLinkCol, Rounding::CLng(width));
    grid.SetRowHeight(kLinkRow, Rounding::CLng(height));
    m_gridTop = Rounding::CLng(GlobalX::NonNegative(Rounding::CLng(ScaleHeight() - height)) / 2.0);
    m_gridLeft = m_alignment == kAlignRight ? GlobalX::NonNegative(Rounding::CLng(ScaleWidth() - width)) : 0;
    m_g->setGeometry(Twips::ToPixels(QRectF(m_gridLeft, m_gridTop, width, height)));
    // Only the text takes the mouse; the rest of the control lets it through.
    setMask(m_g->geometry());
}

void HyperLink::UserControl_Resize() { Layout(); }

void HyperLink::UserControl_AmbientChanged(const QString& propertyName)
{
    if (propertyName.compare(QLatin1String("Font"), Qt::CaseInsensitive) == 0) {
        FollowAmbientFont();
        Layout();
    } else if (propertyName.compare(QLatin1String("BackColor"), Qt::CaseInsensitive) == 0) {
        SetBackColor(AmbientBackColor());
        m_g->Grid().SetBackColor(BackColor());
        m_g->Grid().SetBackColorBkg(BackColor());
    }
}

// ---- Hover and press ----------------------------------------------------------------------

bool HyperLink::IsHot() const { return m_g->font().underline(); }

void HyperLink::SetLook(bool hot)
{
    m_g->Grid().SetForeColor(UxThemeMod::UITextColour(hot ? kLinkHotTextKind : kLinkTextKind));
    QFont font = m_g->font();
    font.setUnderline(hot);
    m_g->setFont(font);
    if (!hot)
        m_timer->stop();
}

void HyperLink::g_MouseMove()
{
    if (m_timer->isActive())
        return;
    SetLook(true);
    m_timer->start();
}

// The pointer is read where it is now: one that left the text sends the
// grid no further event.
void HyperLink::Timer_Timer()
{
    const QPoint at = m_g->viewport()->mapFromGlobal(QCursor::pos());
    const bool inside = m_g->viewport()->rect().contains(at) && m_g->rowAt(at.y()) == 0 && m_g->columnAt(at.x()) == 0;
    if (!inside)
        SetLook(false);
}

void HyperLink::g_MouseDown()
{
    if (m_url.isEmpty())
        return;
    bool cancel = false;
    Q_EMIT Selected(cancel);
    if (cancel)
        return;
    Q_EMIT BeforeNavigate(cancel);
    if (cancel)
        return;
    bool succeeded = Win32API::OpenLink(m_url);
    QString target = m_url;
    Q_EMIT AfterNavigate(target, succeeded);
}
