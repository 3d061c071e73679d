#include "platform/GridView.h"

#include "core/Rounding.h"
#include "platform/HandlerGuard.h"
#include "platform/SystemColours.h"
#include "platform/Twips.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyledItemDelegate>

namespace {

const QString kModule = QStringLiteral("Grid");
// Outline buttons, in pixels: their size, the margin before the first level
// and the step of each deeper level.
constexpr int kOutlineButton = 9;
constexpr int kOutlineMargin = 3;
constexpr int kOutlineIndent = 12;

using Prop = GridModel::CellProperty;

// Plain decimals are told by one scan, as every painted cell asks; anything
// else that might be a number (an exponent, blanks) is parsed.
bool IsNumber(const QString& text)
{
    qsizetype i = 0;
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+')))
        ++i;
    bool digits = false;
    bool point = false;
    for (; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c >= u'0' && c <= u'9') {
            digits = true;
        } else if (c == u'.' && !point) {
            point = true;
        } else {
            if (c != u'e' && c != u'E' && c != u' ')
                return false;
            bool number = false;
            text.toDouble(&number);
            return number;
        }
    }
    return digits;
}

// Alignment values of cells and columns: left, centre and right, each top,
// centre and bottom; any other value aligns text left and numbers right.
Qt::Alignment QtAlignment(int32_t alignment, const QString& text)
{
    static const Qt::Alignment kHorizontal[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    static const Qt::Alignment kVertical[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    if (alignment >= 0 && alignment <= 8)
        return kHorizontal[alignment / 3] | kVertical[alignment % 3];
    return (IsNumber(text) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}

int32_t WholeTwips(int pixels) { return Rounding::CLng(Twips::FromPixels(pixels)); }

}  // namespace

// The grid's cells as the table view reads them: view row i is grid row
// i + 1, view column j grid column j + 1; row 0 and column 0 are the headers.
class GridTableModel : public QAbstractTableModel {
public:
    explicit GridTableModel(GridModel& grid, QObject* parent) : QAbstractTableModel(parent), m_grid(grid) {}

    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : std::max(0, m_grid.Rows() - 1);
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : std::max(0, m_grid.Cols() - 1);
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid())
            return QVariant();
        return CellData(index.row() + 1, index.column() + 1, role);
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        const int32_t row = orientation == Qt::Horizontal ? 0 : section + 1;
        const int32_t col = orientation == Qt::Horizontal ? section + 1 : 0;
        if (row >= m_grid.Rows() || col >= m_grid.Cols())
            return QVariant();
        if (role == Qt::BackgroundRole && m_grid.BackColorFixed() != GridModel::kNoColour)
            return QBrush(SystemColours::Resolve(m_grid.BackColorFixed()));
        return CellData(row, col, role);
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        Qt::ItemFlags flags = QAbstractTableModel::flags(index);
        if (m_grid.Editable() != 0)
            flags |= Qt::ItemIsEditable;
        return flags;
    }

    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (!index.isValid() || role != Qt::EditRole)
            return false;
        m_grid.SetTextMatrix(index.row() + 1, index.column() + 1, value.toString());
        return true;
    }

    void Reset()
    {
        beginResetModel();
        endResetModel();
    }

    void CellsChanged(int32_t row1, int32_t col1, int32_t row2, int32_t col2)
    {
        if (row1 == 0)
            Q_EMIT headerDataChanged(Qt::Horizontal, std::max(0, col1 - 1), std::max(0, col2 - 1));
        if (col1 == 0)
            Q_EMIT headerDataChanged(Qt::Vertical, std::max(0, row1 - 1), std::max(0, row2 - 1));
        const int top = std::max(0, row1 - 1);
        const int left = std::max(0, col1 - 1);
        const int bottom = row2 - 1;
        const int right = col2 - 1;
        if (bottom >= top && right >= left)
            Q_EMIT dataChanged(index(top, left), index(bottom, right));
    }

private:
    // A cell without a format of its own takes the grid's and the column's.
    QVariant CellData(int32_t row, int32_t col, int role) const
    {
        const bool formatted = m_grid.HasFormat(row, col);
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return m_grid.TextMatrix(row, col);
        case Qt::FontRole:
            return formatted ? Font(row, col) : QVariant();
        case Qt::ForegroundRole:
            return formatted ? Colour(m_grid.Cell(Prop::ForeColor, row, col).toInt()) : QVariant();
        case Qt::BackgroundRole: {
            const int32_t own = formatted ? m_grid.Cell(Prop::BackColor, row, col).toInt() : GridModel::kNoColour;
            if (own != GridModel::kNoColour)
                return Colour(own);
            if (row > 0 && col > 0 && row % 2 == 0)
                return Colour(m_grid.BackColorAlternate());
            return Colour(m_grid.BackColor());
        }
        case Qt::TextAlignmentRole: {
            int32_t alignment = formatted ? m_grid.Cell(Prop::Alignment, row, col).toInt() : -1;
            if (alignment < 0)
                alignment = m_grid.ColAlignment(col);
            return QVariant::fromValue(QtAlignment(alignment, m_grid.TextMatrix(row, col)));
        }
        case Qt::DecorationRole: {
            if (!formatted)
                return QVariant();
            const QVariant picture = m_grid.Cell(Prop::Picture, row, col);
            return picture.canConvert<QPixmap>() ? picture : QVariant();
        }
        default:
            return QVariant();
        }
    }

    QVariant Font(int32_t row, int32_t col) const
    {
        const bool bold = m_grid.Cell(Prop::FontBold, row, col).toBool();
        const QString name = m_grid.Cell(Prop::FontName, row, col).toString();
        const double size = m_grid.Cell(Prop::FontSize, row, col).toDouble();
        if (!bold && name.isEmpty() && size <= 0)
            return QVariant();
        QFont font;
        if (!name.isEmpty())
            font.setFamily(name);
        if (size > 0)
            font.setPointSizeF(size);
        font.setBold(bold);
        return font;
    }

    static QVariant Colour(int32_t colour)
    {
        if (colour == GridModel::kNoColour)
            return QVariant();
        return QBrush(SystemColours::Resolve(colour));
    }

    GridModel& m_grid;
};

// Paints each cell as usual, then lets the grid's owner draw over it.
class GridCellPainter : public QStyledItemDelegate {
public:
    explicit GridCellPainter(GridView* view) : QStyledItemDelegate(view), m_view(view) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const int32_t row = index.row() + 1;
        const int32_t col = index.column() + 1;
        if (m_view->HasOutlineButton(row, col))
            PaintOutlineCell(painter, option, index, row);
        else
            QStyledItemDelegate::paint(painter, option, index);
        if (m_view->m_ownerDraw)
            m_view->PaintedCell(painter, option.rect, row, col);
    }

private:
    // The text moves right of the node's button, which shows + while the node
    // is collapsed and - while it is open.
    void PaintOutlineCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index,
                          int32_t row) const
    {
        const QVariant background = index.data(Qt::BackgroundRole);
        painter->fillRect(option.rect, background.isValid() ? background.value<QBrush>() : option.palette.base());
        const QRect button = m_view->OutlineButton(option.rect, row);
        QStyleOptionViewItem shifted(option);
        shifted.rect.setLeft(button.right() + 4);
        QStyledItemDelegate::paint(painter, shifted, index);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->setPen(option.palette.color(QPalette::Dark));
        painter->setBrush(option.palette.base());
        painter->drawRect(button.adjusted(0, 0, -1, -1));
        painter->setPen(option.palette.color(QPalette::Text));
        const QPoint centre = button.center();
        painter->drawLine(button.left() + 2, centre.y(), button.right() - 2, centre.y());
        if (m_view->Grid().IsCollapsed(row) == GridModel::Collapsed)
            painter->drawLine(centre.x(), button.top() + 2, centre.x(), button.bottom() - 2);
        painter->restore();
    }

public:

private:
    GridView* m_view;
};

GridView::GridView(QWidget* parent)
    : QTableView(parent), m_model(new GridTableModel(m_grid, this)), m_keys(new InputRelay(this))
{
    setObjectName(kModule);
    setModel(m_model);
    setItemDelegate(new GridCellPainter(this));
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    setWordWrap(false);
    viewport()->setMouseTracking(true);
    viewport()->installEventFilter(this);
    horizontalHeader()->viewport()->installEventFilter(this);
    verticalHeader()->viewport()->installEventFilter(this);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setHighlightSections(false);
    horizontalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setMinimumSectionSize(0);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, &GridView::HeaderSectionResized);

    m_keys->OnKeyDown = [this](KeyArgs& args) { Handle("KeyDown", [&] { Q_EMIT KeyDown(args); }); };
    m_keys->OnKeyPress = [this](int16_t& keyAscii) { Handle("KeyPress", [&] { Q_EMIT KeyPress(keyAscii); }); };
    m_keys->OnKeyUp = [this](KeyArgs& args) { Handle("KeyUp", [&] { Q_EMIT KeyUp(args); }); };

    m_grid.OnCellsChanged = [this](int32_t row1, int32_t col1, int32_t row2, int32_t col2) {
        m_model->CellsChanged(row1, col1, row2, col2);
    };
    m_grid.OnLayoutChanged = [this] { ApplyLayout(); };
    m_grid.OnLookChanged = [this] { ApplyLook(); };
    m_grid.OnCursorChanged = [this] { ShowCursor(); };
    m_grid.OnShowCell = [this](int32_t row, int32_t col) { ScrollToCell(row, col); };
    ApplyLayout();
    ApplyLook();
}

GridView::~GridView()
{
    // The model outlives nothing that could call back into the widget.
    m_grid.OnCellsChanged = nullptr;
    m_grid.OnLayoutChanged = nullptr;
    m_grid.OnLookChanged = nullptr;
    m_grid.OnCursorChanged = nullptr;
    m_grid.OnShowCell = nullptr;
}

void GridView::Handle(const char* routine, const std::function<void()>& body)
{
    HandlerGuard::Run(kModule, QString::fromLatin1(routine), body);
}

// ---- Following the model ------------------------------------------------------------

void GridView::ApplyLayout()
{
    QScopedValueRollback<bool> following(m_following, true);
    m_model->Reset();
    const int32_t rows = m_grid.Rows();
    const int32_t cols = m_grid.Cols();
    for (int32_t col = 1; col < cols; ++col) {
        const int width = m_grid.ColPixelWidth(col);
        setColumnHidden(col - 1, width == 0);
        if (width > 0)
            setColumnWidth(col - 1, width);
    }
    for (int32_t row = 1; row < rows; ++row) {
        const int height = m_grid.RowPixelHeight(row);
        setRowHidden(row - 1, height == 0);
        if (height > 0)
            setRowHeight(row - 1, height);
    }
    const int headerWidth = cols > 0 ? m_grid.ColPixelWidth(0) : 0;
    verticalHeader()->setVisible(headerWidth > 0);
    verticalHeader()->setFixedWidth(headerWidth);
    const int headerHeight = rows > 0 ? m_grid.RowPixelHeight(0) : 0;
    horizontalHeader()->setVisible(headerHeight > 0);
    horizontalHeader()->setFixedHeight(headerHeight);
    ShowCursor();
    m_scrollTop = TopRow();
    m_scrollLeft = LeftCol();
}

void GridView::ApplyLook()
{
    setShowGrid(m_grid.GridLines() != 0);
    setEditTriggers(m_grid.Editable() == 0 ? QAbstractItemView::NoEditTriggers
                                           : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                                 | QAbstractItemView::AnyKeyPressed);
    setFrameShape(m_grid.BorderStyle() == 0 ? QFrame::NoFrame : QFrame::StyledPanel);
    horizontalHeader()->setStretchLastSection(m_grid.ExtendLastCol());
    horizontalHeader()->setSectionResizeMode((m_grid.AllowUserResizing() & 1) != 0 ? QHeaderView::Interactive
                                                                                    : QHeaderView::Fixed);
    verticalHeader()->setSectionResizeMode((m_grid.AllowUserResizing() & 2) != 0 ? QHeaderView::Interactive
                                                                                  : QHeaderView::Fixed);
    QPalette colours = palette();
    if (m_grid.BackColorBkg() != GridModel::kNoColour)
        colours.setColor(QPalette::Window, SystemColours::Resolve(m_grid.BackColorBkg()));
    const std::pair<int32_t, QPalette::ColorRole> settings[] = {
        {m_grid.BackColor(), QPalette::Base},
        {m_grid.ForeColor(), QPalette::Text},
        {m_grid.BackColorSel(), QPalette::Highlight},
        {m_grid.ForeColorSel(), QPalette::HighlightedText},
    };
    for (const auto& [colour, role] : settings) {
        if (colour != GridModel::kNoColour)
            colours.setColor(role, SystemColours::Resolve(colour));
    }
    setPalette(colours);
    viewport()->update();
}

// The model's cursor and selection, shown; a data cell only (the header row
// and column have no cell in the view).
void GridView::ShowCursor()
{
    QScopedValueRollback<bool> following(m_following, true);
    QItemSelectionModel* selection = selectionModel();
    if (!selection)
        return;
    const int32_t row = m_grid.Row();
    const int32_t col = m_grid.Col();
    if (row < 1 || col < 1) {
        selection->clear();
        return;
    }
    const QModelIndex current = m_model->index(row - 1, col - 1);
    const QModelIndex corner =
        m_model->index(std::max(1, m_grid.RowSel()) - 1, std::max(1, m_grid.ColSel()) - 1);
    // Moving the cursor scrolls nothing: ShowCell and CellTop do.
    const bool autoScrolls = hasAutoScroll();
    setAutoScroll(false);
    selection->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
    selection->select(QItemSelection(current, corner), QItemSelectionModel::ClearAndSelect);
    setAutoScroll(autoScrolls);
}

void GridView::ScrollToCell(int32_t row, int32_t col)
{
    if (row >= 1 && col >= 1)
        scrollTo(m_model->index(row - 1, col - 1));
    else if (row >= 1)
        verticalScrollBar()->setValue(std::min(verticalScrollBar()->value(), row - 1));
}

// ---- The user's moves ---------------------------------------------------------------------

// The view moves its current cell both for a new cursor and for a selection
// the user extends (Shift, or a drag): the grid's cursor stays at the anchor
// then, and the current cell is the selection's far corner.
void GridView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    if (m_following || !current.isValid())
        return;
    Handle("RowColChange", [&] {
        QRect box;
        for (const QItemSelectionRange& range : selectionModel()->selection())
            box |= QRect(QPoint(range.left(), range.top()), QPoint(range.right(), range.bottom()));
        const QPoint cursor(m_grid.Col() - 1, m_grid.Row() - 1);
        const QPoint opposite(box.left() + box.right() - current.column(), box.top() + box.bottom() - current.row());
        const bool extends = box.width() * box.height() > 1 && box.contains(current.column(), current.row())
            && cursor == opposite;
        if (extends)
            m_grid.Select(m_grid.Row(), m_grid.Col(), current.row() + 1, current.column() + 1);
        else
            m_grid.Select(current.row() + 1, current.column() + 1, current.row() + 1, current.column() + 1);
        // A refused move puts the view back where the grid stayed.
        if (m_grid.RowSel() != current.row() + 1 || m_grid.ColSel() != current.column() + 1)
            ShowCursor();
    });
}

bool GridView::eventFilter(QObject* watched, QEvent* event)
{
    const bool mouse = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease
        || event->type() == QEvent::MouseMove || event->type() == QEvent::MouseButtonDblClick;
    if (mouse && watched == viewport())
        return ViewportMouse(static_cast<QMouseEvent*>(event));
    if (mouse && (watched == horizontalHeader()->viewport() || watched == verticalHeader()->viewport()))
        return HeaderMouse(watched, static_cast<QMouseEvent*>(event));
    return QTableView::eventFilter(watched, event);
}

bool GridView::ViewportMouse(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    const int viewRow = rowAt(at.y());
    const int viewCol = columnAt(at.x());
    m_mouseRow = viewRow < 0 ? -1 : viewRow + 1;
    m_mouseCol = viewCol < 0 ? -1 : viewCol + 1;
    MouseArgs args = InputArgs::FromMouseEvent(*event, viewport(), this);
    if (event->type() == QEvent::MouseButtonPress && event->button() == Qt::LeftButton
        && HasOutlineButton(m_mouseRow, m_mouseCol)
        && OutlineButton(visualRect(m_model->index(m_mouseRow - 1, m_mouseCol - 1)), m_mouseRow).contains(at)) {
        const int32_t row = m_mouseRow;
        Handle("BeforeCollapse", [&] {
            m_grid.SetIsCollapsed(row, m_grid.IsCollapsed(row) == GridModel::Collapsed ? GridModel::Expanded
                                                                                        : GridModel::Collapsed);
        });
        return true;
    }
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        bool cancel = false;
        Handle("BeforeMouseDown", [&] { Q_EMIT BeforeMouseDown(args, cancel); });
        if (cancel)
            return true;
        Handle("MouseDown", [&] { Q_EMIT MouseDown(args); });
        break;
    }
    case QEvent::MouseMove:
        Handle("MouseMove", [&] { Q_EMIT MouseMove(args); });
        break;
    case QEvent::MouseButtonRelease:
        Handle("MouseUp", [&] { Q_EMIT MouseUp(args); });
        if (event->button() == Qt::LeftButton)
            Handle("Click", [&] { Q_EMIT Click(); });
        break;
    default:
        Handle("DblClick", [&] { Q_EMIT DblClick(); });
        break;
    }
    return false;
}

// ---- Column widths the user drags ---------------------------------------------------------

bool GridView::HeaderMouse(QObject* header, QMouseEvent* event)
{
    if (header != horizontalHeader()->viewport())
        return false;
    if (event->type() == QEvent::MouseButtonPress) {
        m_userResizing = true;
        m_resizeRefused = false;
        m_resizeAnnounced = false;
        m_resizedSection = -1;
    } else if (event->type() == QEvent::MouseButtonRelease && m_userResizing) {
        m_userResizing = false;
        if (m_resizedSection >= 0 && !m_resizeRefused) {
            const int32_t col = m_resizedSection + 1;
            QScopedValueRollback<bool> following(m_following, true);
            m_grid.SetColWidth(col, WholeTwips(horizontalHeader()->sectionSize(m_resizedSection)));
            Handle("AfterUserResize", [&] { Q_EMIT AfterUserResize(0, col); });
        }
    }
    return false;
}

void GridView::HeaderSectionResized(int logical, int oldSize, int newSize)
{
    if (!m_userResizing || m_following)
        return;
    if (!m_resizeAnnounced) {
        m_resizeAnnounced = true;
        m_resizedSection = logical;
        m_resizeStartSize = oldSize;
        bool cancel = false;
        Handle("BeforeUserResize", [&] { Q_EMIT BeforeUserResize(0, logical + 1, cancel); });
        m_resizeRefused = cancel;
    }
    if (m_resizeRefused && logical == m_resizedSection && newSize != m_resizeStartSize) {
        QScopedValueRollback<bool> following(m_following, true);
        horizontalHeader()->resizeSection(logical, m_resizeStartSize);
    }
}

// ---- Scrolling ------------------------------------------------------------------------------

int32_t GridView::LeftCol() const
{
    const int col = columnAt(0);
    return col < 0 ? 1 : col + 1;
}

void GridView::scrollContentsBy(int dx, int dy)
{
    // The bars scroll by whole rows and columns, and the headers follow them
    // only in the base class's scroll: where the view goes is read off the bars.
    const auto firstAt = [](const QHeaderView* header, int visual) {
        const int logical = header->logicalIndex(visual);
        return logical < 0 ? 1 : logical + 1;
    };
    const int32_t newTop = firstAt(verticalHeader(), verticalScrollBar()->value());
    const int32_t newLeft = firstAt(horizontalHeader(), horizontalScrollBar()->value());
    if (!m_following && (newTop != m_scrollTop || newLeft != m_scrollLeft)) {
        bool cancel = false;
        Handle("BeforeScroll", [&] { Q_EMIT BeforeScroll(m_scrollTop, m_scrollLeft, newTop, newLeft, cancel); });
        if (cancel) {
            // The bars go back (their scroll reaches the base class, which keeps
            // its offsets in step), and the cells are painted afresh.
            QScopedValueRollback<bool> following(m_following, true);
            verticalScrollBar()->setValue(verticalHeader()->visualIndex(m_scrollTop - 1));
            horizontalScrollBar()->setValue(horizontalHeader()->visualIndex(m_scrollLeft - 1));
            viewport()->update();
            return;
        }
    }
    QTableView::scrollContentsBy(dx, dy);
    const int32_t oldTop = m_scrollTop;
    const int32_t oldLeft = m_scrollLeft;
    m_scrollTop = TopRow();
    m_scrollLeft = LeftCol();
    if (!m_following && (oldTop != m_scrollTop || oldLeft != m_scrollLeft))
        Handle("AfterScroll", [&] { Q_EMIT AfterScroll(oldTop, oldLeft, m_scrollTop, m_scrollLeft); });
}

// ---- Reading the view ---------------------------------------------------------------------

int32_t GridView::TopRow() const
{
    const int row = rowAt(0);
    return row < 0 ? 1 : row + 1;
}

void GridView::SetTopRow(int32_t row)
{
    if (row >= 1 && row < m_grid.Rows())
        verticalScrollBar()->setValue(verticalHeader()->visualIndex(row - 1));
}

int32_t GridView::BottomRow() const
{
    const int row = rowAt(viewport()->height() - 1);
    return row < 0 ? m_grid.Rows() - 1 : row + 1;
}

bool GridView::RowIsVisible(int32_t row) const
{
    if (row == 0)
        return horizontalHeader()->isVisible();
    if (row < 1 || row >= m_grid.Rows() || isRowHidden(row - 1))
        return false;
    const int y = rowViewportPosition(row - 1);
    return y + rowHeight(row - 1) > 0 && y < viewport()->height();
}

QRect GridView::CellRect(int32_t row, int32_t col) const
{
    const QPoint origin = viewport()->pos();
    const int x = col == 0 ? origin.x() - verticalHeader()->width() : origin.x() + columnViewportPosition(col - 1);
    const int y = row == 0 ? origin.y() - horizontalHeader()->height() : origin.y() + rowViewportPosition(row - 1);
    const int width = col == 0 ? verticalHeader()->width() : columnWidth(col - 1);
    const int height = row == 0 ? horizontalHeader()->height() : rowHeight(row - 1);
    return QRect(x, y, width, height);
}

int32_t GridView::CellLeft() const { return WholeTwips(CellRect(m_grid.Row(), m_grid.Col()).left()); }
int32_t GridView::CellTop()
{
    // Reading where the cell is brings it into view first.
    ScrollToCell(m_grid.Row(), m_grid.Col());
    return WholeTwips(CellRect(m_grid.Row(), m_grid.Col()).top());
}
int32_t GridView::CellWidth() const { return WholeTwips(CellRect(m_grid.Row(), m_grid.Col()).width()); }
int32_t GridView::CellHeight() const { return WholeTwips(CellRect(m_grid.Row(), m_grid.Col()).height()); }

int32_t GridView::ClientWidth() const
{
    return WholeTwips(viewport()->width() + (verticalHeader()->isVisible() ? verticalHeader()->width() : 0));
}

int32_t GridView::ClientHeight() const
{
    return WholeTwips(viewport()->height() + (horizontalHeader()->isVisible() ? horizontalHeader()->height() : 0));
}

// ---- Outline buttons ----------------------------------------------------------------------

bool GridView::HasOutlineButton(int32_t row, int32_t col) const
{
    return m_grid.OutlineBar() != 0 && row >= 1 && col >= 1 && row < m_grid.Rows() && col == m_grid.OutlineCol()
        && m_grid.IsSubtotal(row);
}

QRect GridView::OutlineButton(const QRect& cell, int32_t row) const
{
    const int level = std::max<int>(1, m_grid.RowOutlineLevel(row));
    const int left = cell.left() + kOutlineMargin + (level - 1) * kOutlineIndent;
    return QRect(left, cell.center().y() - kOutlineButton / 2, kOutlineButton, kOutlineButton);
}

// ---- Owner draw ---------------------------------------------------------------------------

void GridView::SetOwnerDraw(bool ownerDraw)
{
    m_ownerDraw = ownerDraw;
    viewport()->update();
}

void GridView::PaintedCell(QPainter* painter, const QRect& rect, int32_t row, int32_t col)
{
    painter->save();
    bool done = false;
    Handle("DrawCell", [&] {
        Q_EMIT DrawCell(painter, row, col, rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1, done);
    });
    painter->restore();
}
