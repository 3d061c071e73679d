#include "controls/ListBoxEx.h"

#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/Rounding.h"
#include "core/UxThemeMod.h"
#include "platform/GridView.h"
#include "platform/SystemColours.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOption>
#include <QTimer>

const QString ListBoxEx::kModule = QStringLiteral("ListBoxEx");

namespace {

constexpr int kHoverIntervalMs = 100;
// The frame is drawn one pixel wide.
constexpr int kBorderPixels = 1;

using Prop = GridModel::CellProperty;

// The current item shows by its colour alone: no focus rectangle is drawn.
class NoFocusRectStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    // One for every list, made once on the application's style and kept
    // with the application.
    static NoFocusRectStyle* Shared()
    {
        static QPointer<NoFocusRectStyle> shared;
        if (!shared) {
            shared = new NoFocusRectStyle(QApplication::style()->name());
            shared->setParent(qApp);
        }
        return shared;
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        if (element == PE_FrameFocusRect)
            return;
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
};

// The check mark as the cell's data holds it.
QVariant MarkValue(ListBoxEx::CheckMark mark) { return static_cast<int>(mark); }

// The character code of Space.
constexpr int16_t kSpaceKey = 32;

// Pixels between the cell's left edge and the box, and the box and the text.
constexpr int kCheckBoxGap = 2;

// A colour of the grid, or the palette's role where the grid has none.
QColor GridColour(int32_t colour, const QPalette& palette, QPalette::ColorRole role)
{
    return colour == GridModel::kNoColour ? palette.color(role) : SystemColours::Resolve(colour, palette);
}

}  // namespace

ListBoxEx::ListBoxEx(QWidget* parent) : ListBoxEx(kModule, Behaviour{}, parent) {}

ListBoxEx::ListBoxEx(const QString& module, const Behaviour& behaviour, QWidget* parent)
    : UserControl(module, parent),
      m_behaviour(behaviour),
      m_grid(new GridView(this)),
      m_mouseTimer(new QTimer(this)),
      m_hoverColour(GlobalX::RGB(230, 230, 230)),
      m_borderColour(UxThemeMod::BorderColour())
{
    SetBackColor(SystemColours::WindowBackground);
    GridModel& grid = m_grid->Grid();
    grid.SetRedraw(false);
    grid.SetCols(2);
    grid.SetRows(1);
    grid.SetRowHidden(0, true);
    grid.SetColHidden(0, true);
    grid.SetCol(kItemCol);
    grid.SetBackColor(SystemColours::WindowBackground);
    grid.SetBackColorBkg(grid.BackColor());
    grid.SetBackColorSel(GlobalX::RGB(150, 150, 150));
    grid.SetGridLines(0);
    grid.SetBorderStyle(0);
    grid.SetEditable(0);
    grid.SetExtendLastCol(true);
    grid.SetHighLight(1);
    grid.SetRedraw(true);
    // A list is one stop of the window's Tab order: Tab leaves it as it
    // leaves any list, never walking its entries.
    m_grid->setTabKeyNavigation(false);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->setFocusPolicy(Qt::StrongFocus);
    m_grid->setStyle(NoFocusRectStyle::Shared());
    QFont plain = m_grid->font();
    plain.setBold(false);
    m_grid->setFont(plain);
    // Every row is one and a half lines of the control's font high.
    m_rowHeight = Rounding::CLng(1.5 * Twips::FromPixels(QFontMetrics(font()).boundingRect(QStringLiteral("Abcp")).height()));

    grid.BeforeRowColChange = [this](int32_t, int32_t, int32_t newRow, int32_t newCol, bool& cancel) {
        Handle("Grid_BeforeRowColChange", [&] {
            if (newRow - 1 > ListCount() - 1 || newCol != kItemCol) {
                cancel = true;
            }
        });
    };
    grid.RowColChange = [this] {
        if (m_behaviour.clickOnRowChange)
            Handle("Grid_RowColChange", [this] { Q_EMIT Click(); });
    };
    connect(m_grid, &GridView::MouseMove, this, [this](MouseArgs&) {
        Handle("Grid_MouseMove", [this] {
            if (m_behaviour.hoverOnMouseMove && !m_mouseTimer->isActive())
                m_mouseTimer->start();
        });
    });
    if (m_behaviour.checkBoxes) {
        m_grid->SetOwnerDraw(true);
        connect(m_grid, &GridView::DrawCell, this,
                [this](QPainter* painter, int32_t row, int32_t col, int32_t left, int32_t top, int32_t right,
                       int32_t bottom, bool& done) {
                    if (col == kItemCol && row >= 1) {
                        DrawCheckedCell(painter, row, QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)));
                        done = true;
                    }
                });
        m_grid->installEventFilter(this);
        connect(m_grid, &GridView::KeyPress, this, [this](int16_t& keyAscii) {
            Handle("Grid_KeyPress", [&] {
                if (keyAscii == kSpaceKey && ListIndex() >= 0 && ListIndex() < ListCount())
                    ToggleItem(ListIndex());
            });
        });
    }
    m_focusedBackSel = grid.BackColorSel();
    m_focusedForeSel = grid.ForeColorSel();
    if (m_behaviour.checkBoxes)
        ShowFocusColours(m_grid->hasFocus());
    m_mouseTimer->setObjectName(QStringLiteral("MouseTimer"));
    m_mouseTimer->setInterval(kHoverIntervalMs);
    connect(m_mouseTimer, &QTimer::timeout, this, [this] { Handle("MouseTimer_Timer", [this] { MouseTimer_Timer(); }); });
    m_mouseTimer->start();
}

// ---- Items --------------------------------------------------------------------------------

void ListBoxEx::CheckIndex(int32_t index) const
{
    if (index < 0)
        Err::Raise(GridModel::kInvalidIndex, kModule, QStringLiteral("Invalid row: %1 of %2").arg(index).arg(RowCount()));
}

void ListBoxEx::SetItemToolTip(std::function<QString(int32_t index)> tip)
{
    m_grid->SetCellToolTip([this, tip = std::move(tip)](int32_t row, int32_t col) {
        const int32_t index = row - GridRow(0);
        return col == kItemCol && index >= 0 && index < ListCount() ? tip(index) : QString();
    });
}

QString ListBoxEx::List(int32_t index) const
{
    CheckIndex(index);
    return m_grid->Grid().TextMatrix(GridRow(index), kItemCol);
}

void ListBoxEx::SetList(int32_t index, const QString& text)
{
    CheckIndex(index);
    if (index >= RowCount())
        SetRowCount(index + 1);
    m_grid->Grid().SetTextMatrix(GridRow(index), kItemCol, text);
    if (m_behaviour.checkBoxes)
        SetCheckMark(index, text.isEmpty() ? CheckMark::None : CheckMark::Unchecked);
}

ListBoxEx::CheckMark ListBoxEx::CheckMarkOf(int32_t index) const
{
    CheckIndex(index);
    if (index >= RowCount())
        Err::Raise(GridModel::kInvalidIndex, kModule, QStringLiteral("Invalid row: %1 of %2").arg(index).arg(RowCount()));
    const int value = m_grid->Grid().Cell(Prop::Data, GridRow(index), kItemCol).toInt();
    return value == static_cast<int>(CheckMark::Checked)     ? CheckMark::Checked
           : value == static_cast<int>(CheckMark::Unchecked) ? CheckMark::Unchecked
                                                              : CheckMark::None;
}

void ListBoxEx::SetCheckMark(int32_t index, CheckMark mark)
{
    CheckIndex(index);
    m_grid->Grid().SetCell(Prop::Data, GridRow(index), kItemCol, -1, -1, MarkValue(mark));
}

int32_t ListBoxEx::ItemForeColor(int32_t index) const
{
    CheckIndex(index);
    const QVariant colour = m_grid->Grid().Cell(Prop::ForeColor, GridRow(index), kItemCol);
    return colour.isValid() ? colour.toInt() : GridModel::kNoColour;
}

void ListBoxEx::SetItemForeColor(int32_t index, int32_t colour)
{
    CheckIndex(index);
    if (ItemForeColor(index) != colour)
        m_grid->Grid().SetCell(Prop::ForeColor, GridRow(index), kItemCol, -1, -1, colour);
}

void ListBoxEx::SetRowHiddenAt(int32_t index, bool hidden)
{
    CheckIndex(index);
    if (m_grid->Grid().RowHidden(GridRow(index)) != hidden)
        m_grid->Grid().SetRowHidden(GridRow(index), hidden);
}

int32_t ListBoxEx::ListIndex() const { return m_grid->Grid().Row() - 1; }

void ListBoxEx::SetListIndex(int32_t index)
{
    // A row past the items stays refused even where no filler row stands.
    if (index > ListCount() - 1)
        return;
    m_grid->Grid().SetRow(GridRow(index));
}

int32_t ListBoxEx::ItemData(int32_t index) const
{
    CheckIndex(index);
    return m_grid->Grid().RowData(GridRow(index)).toInt();
}

void ListBoxEx::SetItemData(int32_t index, int32_t value)
{
    CheckIndex(index);
    m_grid->Grid().SetRowData(GridRow(index), value);
}

void ListBoxEx::Clear()
{
    // One row more than the grid holds: the list ends on an empty row.
    const int32_t rows = RowCount();
    for (int32_t i = 0; i <= rows; ++i)
        SetList(i, QString());
    RefreshRows();
}

void ListBoxEx::AddItem(const QString& text)
{
    SetList(ListCount(), text);
    m_newIndex = ListCount() - 1;
    RefreshRows();
}

int32_t ListBoxEx::ListCount() const
{
    const GridModel& grid = m_grid->Grid();
    for (int32_t row = grid.Rows() - 1; row >= 1; --row) {
        if (!grid.TextMatrix(row, kItemCol).isEmpty())
            return row;
    }
    return 0;
}

QString ListBoxEx::Text() const
{
    const int32_t index = ListIndex();
    return index >= 0 && index < ListCount() ? List(index) : QString();
}

void ListBoxEx::SetCurrentText(const QString& text)
{
    const int32_t index = ListIndex();
    if (index >= 0 && index < ListCount())
        SetList(index, text);
}

void ListBoxEx::DisableGrid()
{
    m_grid->setEnabled(false);
    m_mouseTimer->stop();
}

// ---- Rows and layout ------------------------------------------------------------------------

int32_t ListBoxEx::RowCount() const { return m_grid->Grid().Rows() - 1; }

void ListBoxEx::SetRowCount(int32_t rows)
{
    GridModel& grid = m_grid->Grid();
    const int32_t before = grid.Rows();
    grid.SetRedraw(false);
    grid.SetRows(rows + 1);
    for (int32_t row = before; row < grid.Rows(); ++row)
        grid.SetRowHeight(row, m_rowHeight);
    grid.SetRedraw(true);
}

// The grid has no frame, header or horizontal scroll bar: its view is as
// high as the grid itself, and that holds before the grid was first shown.
bool ListBoxEx::RowShows(int32_t row) const
{
    if (row < 0 || row >= RowCount() || m_grid->isRowHidden(row))
        return false;
    const int top = m_grid->rowViewportPosition(row);
    return top + m_grid->rowHeight(row) > 0 && top < m_grid->height();
}

// Keeps the items and the filler rows down to the first row below the
// view, and a scroll bar only while an item lies below the view.
void ListBoxEx::RefreshRows()
{
    if (RowCount() == 0)
        SetRowCount(1);
    int32_t n = RowCount() - 1;
    while (n > 0 && List(n).isEmpty() && !RowShows(n))
        --n;
    if (RowShows(n)) {
        while (RowShows(n)) {
            if (RowCount() == n + 1)
                SetRowCount(n + 1 + m_behaviour.fillerStep);
            ++n;
        }
    }
    if (m_behaviour.trimFillerRows && RowCount() != n + 1)
        SetRowCount(n + 1);
    for (int32_t i = 0; i + 1 < RowCount(); ++i) {
        if (!RowShows(i + 1) && !List(i).isEmpty()) {
            SetScrollBars(2);
            return;
        }
    }
    SetScrollBars(0);
}

void ListBoxEx::SetScrollBars(int32_t scrollBars)
{
    if (m_scrollBars == scrollBars)
        return;
    m_scrollBars = scrollBars;
    m_grid->setVerticalScrollBarPolicy(scrollBars == 2 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

QRectF ListBoxEx::GridArea() const
{
    const double perPixel = Twips::PerPixel();
    const double inset = Rounding::CLng(2 * perPixel + Rounding::CLng(kBorderPixels * perPixel));
    return QRectF(inset, inset, GlobalX::NonNegative(static_cast<int32_t>(ScaleWidth() - 2 * inset)),
                  GlobalX::NonNegative(static_cast<int32_t>(ScaleHeight() - 2 * inset)));
}

void ListBoxEx::SetFrame(bool shown, int32_t colour)
{
    m_frameShown = shown;
    m_borderColour = colour;
    update();
}

void ListBoxEx::ArrangeGrid()
{
    m_grid->setGeometry(Twips::ToPixels(GridArea()));
    RefreshRows();
    update();
}

void ListBoxEx::UserControl_Resize() { ArrangeGrid(); }

void ListBoxEx::UserControl_AmbientChanged(const QString& propertyName)
{
    if (propertyName.compare(QLatin1String("Font"), Qt::CaseInsensitive) == 0)
        FollowAmbientFont();
}

void ListBoxEx::paintEvent(QPaintEvent* event)
{
    UserControl::paintEvent(event);
    if (!m_frameShown)
        return;
    QPainter painter(this);
    painter.setPen(SystemColours::Resolve(m_borderColour, palette()));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

// ---- Hover ------------------------------------------------------------------------------------

// The pointer is read where it is now, not at the grid's last mouse event:
// a pointer that left the grid sends it no event, and the tick must see it
// has gone.
void ListBoxEx::MouseTimer_Timer()
{
    const QPoint at = m_grid->viewport()->mapFromGlobal(QCursor::pos());
    int32_t row = -1;
    int32_t col = -1;
    if (m_grid->viewport()->rect().contains(at)) {
        row = m_grid->rowAt(at.y());
        col = m_grid->columnAt(at.x());
    }
    if (row >= ListCount() || row < 0 || col != 0) {
        Highlight(-1);
        m_mouseTimer->stop();
        return;
    }
    Highlight(row);
}

void ListBoxEx::Highlight(int32_t row)
{
    GridModel& grid = m_grid->Grid();
    for (int32_t i = 0; i < RowCount(); ++i) {
        const int32_t wanted = i == row ? m_hoverColour : grid.BackColor();
        int32_t shown = grid.Cell(Prop::BackColor, GridRow(i), kItemCol).toInt();
        if (shown == GridModel::kNoColour)
            shown = grid.BackColor();
        if (shown != wanted)
            grid.SetCell(Prop::BackColor, GridRow(i), kItemCol, -1, -1, wanted);
    }
}

// ---- Check boxes and focus ------------------------------------------------------------------

bool ListBoxEx::OnCheckBox(int32_t index, QPoint at) const
{
    if (index < 0 || index >= RowCount() || CheckMarkOf(index) == CheckMark::None)
        return false;
    const int box = m_grid->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, m_grid);
    const int left = m_grid->columnViewportPosition(0);
    return at.x() >= left && at.x() < left + 2 * kCheckBoxGap + box;
}

// The whole cell: its background, the box and the text after it.
void ListBoxEx::DrawCheckedCell(QPainter* painter, int32_t row, const QRect& cell)
{
    const GridModel& grid = m_grid->Grid();
    const QPalette& palette = m_grid->palette();
    const bool current = row == grid.Row() && grid.HighLight() != 0;
    QColor back;
    QColor fore;
    if (current) {
        back = GridColour(grid.BackColorSel(), palette, QPalette::Highlight);
        fore = GridColour(grid.ForeColorSel(), palette, QPalette::HighlightedText);
    } else {
        const QVariant ownBack = grid.Cell(Prop::BackColor, row, kItemCol);
        const QVariant ownFore = grid.Cell(Prop::ForeColor, row, kItemCol);
        back = GridColour(ownBack.isValid() && ownBack.toInt() != GridModel::kNoColour ? ownBack.toInt() : grid.BackColor(),
                          palette, QPalette::Base);
        fore = GridColour(ownFore.isValid() && ownFore.toInt() != GridModel::kNoColour ? ownFore.toInt() : grid.ForeColor(),
                          palette, QPalette::Text);
    }
    painter->fillRect(cell, back);
    int textLeft = cell.left() + kCheckBoxGap;
    const int mark = grid.Cell(Prop::Data, row, kItemCol).toInt();
    if (mark != static_cast<int>(CheckMark::None)) {
        QStyleOptionButton box;
        box.initFrom(m_grid);
        const int size = m_grid->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, m_grid);
        box.rect = QRect(cell.left() + kCheckBoxGap, cell.top() + (cell.height() - size) / 2, size, size);
        box.state = (box.state & ~(QStyle::State_On | QStyle::State_Off)) |
                    (mark == static_cast<int>(CheckMark::Checked) ? QStyle::State_On : QStyle::State_Off);
        m_grid->style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, m_grid);
        textLeft = box.rect.right() + 1 + 2 * kCheckBoxGap;
    }
    painter->setPen(fore);
    painter->setFont(m_grid->font());
    const QRect text(textLeft, cell.top(), std::max(0, cell.right() - textLeft), cell.height());
    painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                      grid.TextMatrix(row, kItemCol));
}

void ListBoxEx::ShowFocusColours(bool focused)
{
    GridModel& grid = m_grid->Grid();
    // Without the focus the current item looks like the others. A colour the
    // grid leaves to the style is named outright: as a selection colour it
    // would take the highlight's role, white text on the white window.
    const auto plain = [](int32_t colour, int32_t system) { return colour == GridModel::kNoColour ? system : colour; };
    grid.SetBackColorSel(focused ? m_focusedBackSel : plain(grid.BackColor(), SystemColours::WindowBackground));
    grid.SetForeColorSel(focused ? m_focusedForeSel : plain(grid.ForeColor(), SystemColours::WindowText));
    m_grid->viewport()->update();
}

bool ListBoxEx::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_grid && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        const bool focused = event->type() == QEvent::FocusIn;
        Handle(focused ? "Grid_GotFocus" : "Grid_LostFocus", [&] { ShowFocusColours(focused); });
    }
    return UserControl::eventFilter(watched, event);
}
