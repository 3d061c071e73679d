#include "platform/GridView.h"

#include "core/Rounding.h"
#include "core/Win32API.h"
#include "platform/HandlerGuard.h"
#include "platform/SystemColours.h"
#include "platform/Twips.h"

#include <QAbstractButton>
#include <QAbstractTableModel>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyleOptionFocusRect>
#include <QStyledItemDelegate>
#include <QTextLayout>
#include <QTextOption>
#include <QTimer>

#include <utility>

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

// Grid-line styles: 0 none; 1 flat, 2 inset and 3 raised lines between all
// cells; 4 to 6 the same between rows only; 8 to 10 between columns only.
struct LineStyle {
    bool betweenRows = false;
    bool betweenCols = false;
    int relief = 0;  // 0 flat, 1 inset, 2 raised
};

LineStyle LinesOf(int32_t style)
{
    if (style >= 1 && style <= 3)
        return {true, true, static_cast<int>(style - 1)};
    if (style >= 4 && style <= 6)
        return {true, false, static_cast<int>(style - 4)};
    if (style >= 8 && style <= 10)
        return {false, true, static_cast<int>(style - 8)};
    return {};
}

// Room left of and right of a cell's text, in pixels.
constexpr int kTextMargin = 3;

// A word wider than a line of that width broken into pieces that fit, each
// but the last ending in a hyphen and a line break, as a reader expects a
// word carried over ("Polyunsaturat-" / "ed"); other words are left whole.
QString HyphenatedForWidth(const QString& text, const QFont& font, int width)
{
    const QFontMetricsF metrics(font);
    const QString hyphen = QStringLiteral("-");
    QStringList words = text.split(QLatin1Char(' '));
    for (QString& word : words) {
        if (word.size() < 2 || metrics.horizontalAdvance(word) <= width)
            continue;
        QString broken;
        QString rest = word;
        while (rest.size() > 1 && metrics.horizontalAdvance(rest) > width) {
            qsizetype fits = 1;
            while (fits + 1 < rest.size() && metrics.horizontalAdvance(rest.left(fits + 1) + hyphen) <= width)
                ++fits;
            broken += rest.left(fits) + hyphen + QChar(QChar::LineSeparator);
            rest = rest.mid(fits);
        }
        word = broken + rest;
    }
    return words.join(QLatin1Char(' '));
}

// A wrapping cell's text laid out at that width: at its spaces, and within
// a word wider than the line, which the style would cut with an ellipsis.
// Returns the height the lines take.
qreal LayOutWrapped(QTextLayout& layout, int width, Qt::Alignment alignment)
{
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setAlignment(alignment & Qt::AlignHorizontal_Mask);
    layout.setTextOption(option);
    qreal height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout.endLayout();
    return height;
}

// The keys that move the cursor, and with Shift extend the selection.
bool IsMoveKey(int key)
{
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    default:
        return false;
    }
}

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
        if (index.isValid() && Checkbox(index.row() + 1, index.column() + 1) != GridModel::NoCheckbox)
            flags |= Qt::ItemIsUserCheckable;
        return flags;
    }

    // Only the user's edits come here: the program writes the grid itself.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (!index.isValid())
            return false;
        const int32_t row = index.row() + 1;
        const int32_t col = index.column() + 1;
        if (role == Qt::EditRole) {
            m_grid.SetTextMatrix(row, col, value.toString());
        } else if (role == Qt::CheckStateRole && Checkbox(row, col) != GridModel::NoCheckbox) {
            const bool ticked = value.toInt() == Qt::Checked;
            m_grid.SetCell(Prop::Checked, row, col, -1, -1, ticked ? GridModel::Checked : GridModel::Unchecked);
        } else {
            return false;
        }
        if (OnEdited)
            OnEdited(row, col);
        return true;
    }

    // A cell's text or check box changed by the user's edit.
    std::function<void(int32_t row, int32_t col)> OnEdited;
    // A cell's tooltip text, empty for none.
    std::function<QString(int32_t row, int32_t col)> ToolTip;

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
            if (row > 0 && col > 0 && row % 2 == 0 && m_grid.BackColorAlternate() != GridModel::kNoColour)
                return Colour(m_grid.BackColorAlternate());
            return Colour(m_grid.BackColor());
        }
        case Qt::TextAlignmentRole: {
            int32_t alignment = formatted ? m_grid.Cell(Prop::Alignment, row, col).toInt() : -1;
            if (alignment < 0)
                alignment = m_grid.ColAlignment(col);
            return QVariant::fromValue(QtAlignment(alignment, m_grid.TextMatrix(row, col)));
        }
        case Qt::CheckStateRole: {
            const int32_t checked = formatted ? Checkbox(row, col) : GridModel::NoCheckbox;
            if (checked == GridModel::NoCheckbox)
                return QVariant();
            return checked == GridModel::Checked ? Qt::Checked : Qt::Unchecked;
        }
        case Qt::DecorationRole: {
            if (!formatted)
                return QVariant();
            const QVariant picture = m_grid.Cell(Prop::Picture, row, col);
            return picture.canConvert<QPixmap>() ? picture : QVariant();
        }
        case Qt::ToolTipRole: {
            const QString tip = ToolTip ? ToolTip(row, col) : QString();
            return tip.isEmpty() ? QVariant() : QVariant(tip);
        }
        default:
            return QVariant();
        }
    }

    int32_t Checkbox(int32_t row, int32_t col) const
    {
        return m_grid.HasFormat(row, col) ? m_grid.Cell(Prop::Checked, row, col).toInt() : GridModel::NoCheckbox;
    }

    QVariant Font(int32_t row, int32_t col) const
    {
        const bool bold = m_grid.Cell(Prop::FontBold, row, col).toBool();
        const bool strikethru = m_grid.Cell(Prop::FontStrikethru, row, col).toBool();
        const QString name = m_grid.Cell(Prop::FontName, row, col).toString();
        const double size = m_grid.Cell(Prop::FontSize, row, col).toDouble();
        if (!bold && !strikethru && name.isEmpty() && size <= 0)
            return QVariant();
        QFont font;
        font.setStrikeOut(strikethru);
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


// Paints each cell as usual, merged or spilled with its neighbours where the
// grid merges cells, draws the grid lines, then lets the grid's owner draw
// over it.
class GridCellPainter : public QStyledItemDelegate {
public:
    explicit GridCellPainter(GridView* view) : QStyledItemDelegate(view), m_view(view) {}

    // The grid's host may refuse an edit before its editor opens.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (!m_view->EditAllowed(index.row() + 1, index.column() + 1))
            return nullptr;
        return QStyledItemDelegate::createEditor(parent, option, index);
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const int32_t row = index.row() + 1;
        const int32_t col = index.column() + 1;
        QStyleOptionViewItem own(option);
        int32_t originRow = row;
        int32_t originCol = col;
        own.rect = m_view->MergedRect(option.rect, row, col, originRow, originCol);
        const QModelIndex origin =
            originRow == row && originCol == col ? index : index.model()->index(originRow - 1, originCol - 1);
        // Most cells are alone and highlighted as the table shows them: they
        // paint with no clip and nothing saved.
        const bool merged = own.rect != option.rect;
        const bool unlit = (own.state & QStyle::State_Selected) && !m_view->HighlightsSelection();
        if (merged || unlit) {
            painter->save();
            painter->setClipRect(option.rect, Qt::IntersectClip);
        }
        // The table has painted the selection under the cell already; a grid
        // that shows no highlight now covers it.
        if (unlit) {
            own.state &= ~QStyle::State_Selected;
            const QVariant background = origin.data(Qt::BackgroundRole);
            painter->fillRect(option.rect, background.isValid() ? background.value<QBrush>() : option.palette.base());
        }
        if (m_view->HasOutlineButton(originRow, originCol))
            PaintOutlineCell(painter, own, origin, originRow);
        else
            PaintText(painter, own, origin);
        if (merged || unlit)
            painter->restore();
        if (!m_view->showGrid())
            m_view->DrawGridLines(painter, option.rect, m_view->Grid().GridLines(),
                                  own.rect.right() <= option.rect.right(), own.rect.bottom() <= option.rect.bottom());
        if (m_view->m_ownerDraw)
            m_view->PaintedCell(painter, option.rect, row, col);
    }

private:
    // As the delegate paints a cell. A wrapping cell whose row holds every
    // line of its text is laid out here, so a word wider than the cell breaks
    // within itself instead of being cut; a row too low for them keeps the
    // style's lines, the last one cut with an ellipsis.
    void PaintText(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
    {
        QStyleOptionViewItem item(option);
        initStyleOption(&item, index);
        const QWidget* widget = item.widget;
        QStyle* style = widget ? widget->style() : m_view->style();
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
        const QRect room =
            style->subElementRect(QStyle::SE_ItemViewItemText, &item, widget).adjusted(margin, 0, -margin, 0);
        QTextLayout layout(m_view->wordWrap() ? HyphenatedForWidth(item.text, item.font, room.width()) : item.text,
                           item.font);
        const qreal height = m_view->wordWrap() && !item.text.isEmpty()
                                 ? LayOutWrapped(layout, room.width(), item.displayAlignment)
                                 : room.height() + 1;
        if (height > room.height()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        item.text.clear();
        style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);
        qreal top = room.top();
        if (item.displayAlignment & Qt::AlignVCenter)
            top += (room.height() - height) / 2;
        else if (item.displayAlignment & Qt::AlignBottom)
            top += room.height() - height;
        const QPalette::ColorGroup group = !(item.state & QStyle::State_Enabled) ? QPalette::Disabled
                                           : (item.state & QStyle::State_Active)  ? QPalette::Normal
                                                                                  : QPalette::Inactive;
        painter->save();
        painter->setPen(item.palette.color(group, (item.state & QStyle::State_Selected) ? QPalette::HighlightedText
                                                                                          : QPalette::Text));
        painter->setClipRect(room, Qt::IntersectClip);
        layout.draw(painter, QPointF(room.left(), top));
        painter->restore();
    }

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

    GridView* m_view;
};

// The header row and column: each section is a fixed cell of the grid,
// painted by the grid.
class GridHeader : public QHeaderView {
public:
    GridHeader(Qt::Orientation orientation, GridView* view) : QHeaderView(orientation, view), m_view(view) {}

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override
    {
        const int32_t row = orientation() == Qt::Horizontal ? 0 : logicalIndex + 1;
        const int32_t col = orientation() == Qt::Horizontal ? logicalIndex + 1 : 0;
        if (!rect.isValid() || row >= m_view->Grid().Rows() || col >= m_view->Grid().Cols())
            return;
        m_view->PaintFixedCell(painter, rect, row, col);
    }

private:
    GridView* m_view;
};

GridView::GridView(QWidget* parent)
    : QTableView(parent),
      m_model(new GridTableModel(m_grid, this)),
      m_columnHeader(new GridHeader(Qt::Horizontal, this)),
      m_rowHeader(new GridHeader(Qt::Vertical, this)),
      m_keys(new InputRelay(this))
{
    setObjectName(kModule);
    setHorizontalHeader(m_columnHeader);
    setVerticalHeader(m_rowHeader);
    setModel(m_model);
    setItemDelegate(new GridCellPainter(this));
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    viewport()->setMouseTracking(true);
    viewport()->installEventFilter(this);
    for (QHeaderView* header : {horizontalHeader(), verticalHeader()}) {
        header->viewport()->installEventFilter(this);
        header->setHighlightSections(false);
        header->setMinimumSectionSize(0);
        connect(header, &QHeaderView::sectionResized, this, [this, header](int logical, int oldSize, int newSize) {
            HeaderSectionResized(header, logical, oldSize, newSize);
        });
    }
    m_corner = findChild<QAbstractButton*>();
    if (m_corner)
        m_corner->installEventFilter(this);

    m_keys->OnKeyDown = [this](KeyArgs& args) { Handle("KeyDown", [&] { Q_EMIT KeyDown(args); }); };
    m_keys->OnKeyPress = [this](int16_t& keyAscii) { Handle("KeyPress", [&] { Q_EMIT KeyPress(keyAscii); }); };
    m_keys->OnKeyUp = [this](KeyArgs& args) { Handle("KeyUp", [&] { Q_EMIT KeyUp(args); }); };
    m_model->OnEdited = [this](int32_t row, int32_t col) { Handle("AfterEdit", [&] { Q_EMIT AfterEdit(row, col); }); };

    m_grid.OnCellsChanged = [this](int32_t row1, int32_t col1, int32_t row2, int32_t col2) {
        m_model->CellsChanged(row1, col1, row2, col2);
        if (row1 == 0 && col1 == 0 && m_corner)
            m_corner->update();
    };
    m_grid.OnLayoutChanged = [this] { ApplyLayout(); };
    m_grid.OnLookChanged = [this] { ApplyLook(); };
    m_grid.OnCursorChanged = [this] {
        ShowCursor();
        if (Win32API::IsHandlingKey())
            ScrollToCursorAfterKey();
    };
    m_grid.OnShowCell = [this](int32_t row, int32_t col) { ScrollToCell(row, col); };
    ApplyLayout();
    ApplyLook();
}

GridView::~GridView()
{
    Q_EMIT Destroying();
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

int GridView::WrappedLineCount(const QString& text, const QFont& font, int width)
{
    return std::max(1, static_cast<int>(WrappedLines(text, font, width).size()));
}

QStringList GridView::WrappedLines(const QString& text, const QFont& font, int width)
{
    const QString shown = HyphenatedForWidth(text, font, width);
    QTextLayout layout(shown, font);
    LayOutWrapped(layout, width, Qt::AlignLeft);
    QStringList lines;
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        lines.append(shown.mid(line.textStart(), line.textLength()).remove(QChar(QChar::LineSeparator)).trimmed());
    }
    return lines;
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
    const int32_t editable = m_grid.Editable();
    // 1: the keyboard starts editing; 2: the mouse too.
    QAbstractItemView::EditTriggers triggers = QAbstractItemView::NoEditTriggers;
    if (editable != 0)
        triggers = QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed;
    if (editable == 2)
        triggers |= QAbstractItemView::DoubleClicked;
    setEditTriggers(triggers);
    setWordWrap(m_grid.WordWrap());
    // Flat lines between all cells are the table's own, drawn a row and a
    // column at a time; other lines, and lines that merged cells interrupt,
    // are drawn by each cell.
    setShowGrid(m_grid.GridLines() == 1 && m_grid.GridLineWidth() <= 1 && m_grid.MergeCells() == GridModel::MergeNever);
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
    Refresh();
}

// The model's cursor and selection, shown. A cursor on a fixed cell has no
// cell in the view: the header paints it, and the view shows the data cells
// of the selection (whole rows chosen from the row header, say).
void GridView::ShowCursor()
{
    QScopedValueRollback<bool> following(m_following, true);
    horizontalHeader()->viewport()->update();
    verticalHeader()->viewport()->update();
    if (m_corner)
        m_corner->update();
    QItemSelectionModel* selection = selectionModel();
    if (!selection)
        return;
    const int32_t row = m_grid.Row();
    const int32_t col = m_grid.Col();
    const QModelIndex current = row >= 1 && col >= 1 ? m_model->index(row - 1, col - 1) : QModelIndex();
    const int32_t lastRow = std::max(row, m_grid.RowSel());
    const int32_t lastCol = std::max(col, m_grid.ColSel());
    // Moving the cursor scrolls nothing: ShowCell and CellTop do.
    const bool autoScrolls = hasAutoScroll();
    setAutoScroll(false);
    selection->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
    if (lastRow >= 1 && lastCol >= 1) {
        const QModelIndex first =
            m_model->index(std::max(1, std::min(row, m_grid.RowSel())) - 1, std::max(1, std::min(col, m_grid.ColSel())) - 1);
        selection->select(QItemSelection(first, m_model->index(lastRow - 1, lastCol - 1)),
                          QItemSelectionModel::ClearAndSelect);
    } else {
        selection->clearSelection();
    }
    setAutoScroll(autoScrolls);
}

// A cursor that a key moved, in this grid or from a box that steers it (the
// food cell's Down key walks the food list), is one the user must see. The
// grid's own moves from code scroll nothing, so the view is brought to the
// cursor where the key's handling leaves it: a handler that walks the rows
// and puts the cursor back scrolls to where it stands at the end.
void GridView::ScrollToCursorAfterKey()
{
    if (m_cursorScrollPending)
        return;
    m_cursorScrollPending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_cursorScrollPending = false;
            const int32_t row = m_grid.Row();
            if (row < 1 || row >= m_grid.Rows())
                return;
            // Only rows move into view: the columns shown stay.
            const int left = std::max(0, columnAt(0));
            if (left < m_model->columnCount())
                scrollTo(m_model->index(row - 1, left));
        },
        Qt::QueuedConnection);
}

void GridView::ScrollToCell(int32_t row, int32_t col)
{
    if (row >= 1 && col >= 1)
        scrollTo(m_model->index(row - 1, col - 1));
    else if (row >= 1)
        verticalScrollBar()->setValue(std::min(verticalScrollBar()->value(), row - 1));
}

// ---- The user's moves ---------------------------------------------------------------------

// The view tells of its new current cell before it selects anything, so
// the grid follows the current cell alone: a move the user extends (Shift,
// or a drag) keeps the grid's cursor as the anchor and makes the cell the
// selection's far corner; any other move makes the cell the cursor and the
// whole selection. After each key and mouse event the view is made to show
// the grid's cursor and selection again (UserMove).
void GridView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    if (m_following || !current.isValid())
        return;
    m_currentMoved = true;
    Handle("RowColChange", [&] { FollowCurrent(current); });
}

void GridView::FollowCurrent(const QModelIndex& cell)
{
    const int32_t row = cell.row() + 1;
    const int32_t col = cell.column() + 1;
    if (m_extending)
        m_grid.Select(m_grid.Row(), m_grid.Col(), row, col);
    else
        m_grid.Select(row, col, row, col);
    // A refused move puts the view back where the grid stayed, now and once
    // more after the move, for a move that comes from no key or mouse event.
    if (m_grid.RowSel() != row || m_grid.ColSel() != col) {
        ShowCursor();
        QTimer::singleShot(0, this, [this] { ShowCursor(); });
    }
}

void GridView::UserMove(bool extending, const std::function<void()>& viewHandling)
{
    QScopedValueRollback<bool> extend(m_extending, extending);
    QScopedValueRollback<bool> moved(m_currentMoved, false);
    viewHandling();
    ShowCursor();
}

// A move that extends goes on from the selection's far corner, which the
// view does not keep as its current cell.
QModelIndex GridView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    if (m_extending && m_grid.RowSel() >= 1 && m_grid.ColSel() >= 1) {
        QScopedValueRollback<bool> following(m_following, true);
        const bool autoScrolls = hasAutoScroll();
        setAutoScroll(false);
        selectionModel()->setCurrentIndex(m_model->index(m_grid.RowSel() - 1, m_grid.ColSel() - 1),
                                          QItemSelectionModel::NoUpdate);
        setAutoScroll(autoScrolls);
    }
    const QModelIndex current = currentIndex();
    const QModelIndex moved = QTableView::moveCursor(cursorAction, modifiers);
    // Tab past the last cell, or Shift+Tab before the first, would come
    // round to the other end and keep the keyboard in the grid: the cursor
    // stays and the key goes on to the next control, as on the desktop.
    if ((cursorAction == MoveNext || cursorAction == MovePrevious) && current.isValid() && moved.isValid()) {
        const auto order = [this](const QModelIndex& index) {
            return std::pair{verticalHeader()->visualIndex(index.row()),
                             horizontalHeader()->visualIndex(index.column())};
        };
        const bool cameRound = cursorAction == MoveNext ? order(moved) <= order(current) : order(moved) >= order(current);
        if (cameRound)
            return current;
    }
    return moved;
}

void GridView::RaisePendingMouseDown()
{
    if (!m_pendingMouseDown)
        return;
    MouseArgs args = *m_pendingMouseDown;
    m_pendingMouseDown.reset();
    Handle("MouseDown", [&] { Q_EMIT MouseDown(args); });
}

void GridView::mousePressEvent(QMouseEvent* event)
{
    const auto raise = qScopeGuard([this] { RaisePendingMouseDown(); });
    const QModelIndex cell = indexAt(event->position().toPoint());
    const bool left = event->button() == Qt::LeftButton;
    // A right press inside the selection keeps it, for the menu that acts on it.
    if (event->button() == Qt::RightButton && cell.isValid() && InSelection(cell.row() + 1, cell.column() + 1))
        return;
    m_leftPressed = left;
    UserMove(left && (event->modifiers() & Qt::ShiftModifier), [&] {
        QTableView::mousePressEvent(event);
        // A press on the view's current cell moves nothing in the view, yet
        // it makes that cell the selection.
        if (left && !m_currentMoved && cell.isValid())
            Handle("RowColChange", [&] { FollowCurrent(cell); });
    });
}

void GridView::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton)) {
        QTableView::mouseMoveEvent(event);
        return;
    }
    // A drag selects from the cell its press chose; a press the grid
    // cancelled chose none.
    if (m_leftPressed)
        UserMove(true, [&] { QTableView::mouseMoveEvent(event); });
}

void GridView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_leftPressed = false;
    UserMove(false, [&] { QTableView::mouseReleaseEvent(event); });
}

bool GridView::InSelection(int32_t row, int32_t col) const
{
    return row >= std::min(m_grid.Row(), m_grid.RowSel()) && row <= std::max(m_grid.Row(), m_grid.RowSel())
        && col >= std::min(m_grid.Col(), m_grid.ColSel()) && col <= std::max(m_grid.Col(), m_grid.ColSel());
}

// Keys on a fixed cell: the arrows move the cursor among the cells, F2 and
// typing edit it. Keys on data cells are the table's.
void GridView::keyPressEvent(QKeyEvent* event)
{
    const bool onFixed = m_grid.Rows() > 0 && m_grid.Cols() > 0 && (m_grid.Row() == 0 || m_grid.Col() == 0);
    const bool extends = (event->modifiers() & Qt::ShiftModifier) && IsMoveKey(event->key());
    if (!onFixed) {
        UserMove(extends, [&] { QTableView::keyPressEvent(event); });
        return;
    }
    Handle("KeyDown", [&] {
        if (MoveFixedCursor(event->key(), extends))
            return;
        if (m_grid.Editable() == 0)
            return;
        const QString typed = event->text();
        if (event->key() == Qt::Key_F2)
            OpenFixedEditor(m_grid.Text());
        else if (!typed.isEmpty() && typed.at(0).isPrint())
            OpenFixedEditor(typed);
    });
}

// With Shift the selection's far corner moves and the cursor stays.
bool GridView::MoveFixedCursor(int key, bool extends)
{
    int32_t row = extends ? m_grid.RowSel() : m_grid.Row();
    int32_t col = extends ? m_grid.ColSel() : m_grid.Col();
    switch (key) {
    case Qt::Key_Up:
        --row;
        break;
    case Qt::Key_Down:
        ++row;
        break;
    case Qt::Key_Left:
        --col;
        break;
    case Qt::Key_Right:
        ++col;
        break;
    default:
        return false;
    }
    if (row < 0 || row >= m_grid.Rows() || col < 0 || col >= m_grid.Cols())
        return true;
    if (extends)
        m_grid.Select(m_grid.Row(), m_grid.Col(), row, col);
    else
        m_grid.Select(row, col, row, col);
    return true;
}

void GridView::focusInEvent(QFocusEvent* event)
{
    // The view picks a first cell of its own on getting the focus while its
    // current cell is none, as when the grid's cursor is on a fixed cell
    // (whole rows selected, or the focus back from a context menu): the
    // grid's cursor and selection stay as they are.
    {
        QScopedValueRollback<bool> following(m_following, true);
        QTableView::focusInEvent(event);
    }
    ShowCursor();
    if (m_grid.HighLight() == 2)
        viewport()->update();
    Handle("GotFocus", [&] { Q_EMIT GotFocus(); });
}

void GridView::focusOutEvent(QFocusEvent* event)
{
    QTableView::focusOutEvent(event);
    if (m_grid.HighLight() == 2)
        viewport()->update();
}

// The grid's background shows where there are no cells: right of the last
// column and below the last row.
void GridView::paintEvent(QPaintEvent* event)
{
    QTableView::paintEvent(event);
    if (m_grid.BackColorBkg() == GridModel::kNoColour)
        return;
    const QColor background = SystemColours::Resolve(m_grid.BackColorBkg());
    const int right = horizontalHeader()->length() - horizontalOffset();
    const int bottom = verticalHeader()->length() - verticalOffset();
    const QRect area = viewport()->rect();
    QPainter painter(viewport());
    if (right < area.width())
        painter.fillRect(QRect(QPoint(right, 0), area.bottomRight()), background);
    if (bottom < area.height())
        painter.fillRect(QRect(QPoint(0, bottom), QPoint(std::min(right, area.width()) - 1, area.bottom())),
                         background);
}

bool GridView::HighlightsSelection() const
{
    switch (m_grid.HighLight()) {
    case 0:
        return false;
    case 2:
        return hasFocus() || (m_fixedEditor && m_fixedEditor->hasFocus());
    default:
        return true;
    }
}

// ---- Mouse ----------------------------------------------------------------------------------

bool GridView::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
    case QEvent::MouseButtonDblClick:
        if (watched == viewport() || watched == horizontalHeader()->viewport()
            || watched == verticalHeader()->viewport() || watched == m_corner)
            return Mouse(watched, static_cast<QMouseEvent*>(event));
        break;
    case QEvent::Paint:
        if (watched == m_corner && m_grid.Rows() > 0 && m_grid.Cols() > 0) {
            QPainter painter(m_corner);
            PaintFixedCell(&painter, m_corner->rect(), 0, 0);
            return true;
        }
        break;
    case QEvent::KeyPress:
        if (watched == m_fixedEditor && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            CloseFixedEditor(false);
            return true;
        }
        break;
    default:
        break;
    }
    return QTableView::eventFilter(watched, event);
}

// One road for the mouse over the cells, the header row and column and the
// top-left cell: the grid's events first, then the part's own handling.
bool GridView::Mouse(QObject* source, QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    QHeaderView* header = source == horizontalHeader()->viewport() ? horizontalHeader()
        : source == verticalHeader()->viewport()                   ? verticalHeader()
                                                                   : nullptr;
    const bool fixed = source != viewport();
    if (!fixed) {
        const int viewRow = rowAt(at.y());
        const int viewCol = columnAt(at.x());
        m_mouseRow = viewRow < 0 ? -1 : viewRow + 1;
        m_mouseCol = viewCol < 0 ? -1 : viewCol + 1;
    } else if (header == horizontalHeader()) {
        const int logical = header->logicalIndexAt(at.x());
        m_mouseRow = 0;
        m_mouseCol = logical < 0 ? -1 : logical + 1;
    } else if (header == verticalHeader()) {
        const int logical = header->logicalIndexAt(at.y());
        m_mouseRow = logical < 0 ? -1 : logical + 1;
        m_mouseCol = 0;
    } else {
        m_mouseRow = 0;
        m_mouseCol = 0;
    }
    MouseArgs args = InputArgs::FromMouseEvent(*event, static_cast<QWidget*>(source), this);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        m_afterDblClick = false;
        // A press on a column's or row's edge starts a resize, which
        // BeforeUserResize may refuse.
        if (header && OnResizeHandle(header, at)) {
            HeaderResizeMouse(header, event);
            return false;
        }
        bool cancel = false;
        m_pendingMouseDown.reset();
        Handle("BeforeMouseDown", [&] { Q_EMIT BeforeMouseDown(args, cancel); });
        if (cancel)
            return true;
        // MouseDown follows the press's own handling: a handler sees the
        // cell the press made current, not the one current before it.
        m_pendingMouseDown = args;
        bool consumed = true;
        if (fixed)
            consumed = FixedCellMouse(event, m_mouseRow, m_mouseCol);
        else
            consumed = OutlineButtonPressed(event);
        if (consumed)
            RaisePendingMouseDown();
        return consumed;
    }
    case QEvent::MouseButtonDblClick:
        m_afterDblClick = true;
        Handle("DblClick", [&] { Q_EMIT DblClick(); });
        return fixed && FixedCellMouse(event, m_mouseRow, m_mouseCol);
    case QEvent::MouseMove:
        Handle("MouseMove", [&] { Q_EMIT MouseMove(args); });
        if (header && header == m_headerDrag && (event->buttons() & Qt::LeftButton))
            Handle("Click", [&] { DragHeader(at); });
        return false;
    case QEvent::MouseButtonRelease:
        m_headerDrag = nullptr;
        if (m_resizing) {
            HeaderResizeMouse(m_resizing, event);
            return false;
        }
        Handle("MouseUp", [&] { Q_EMIT MouseUp(args); });
        if (event->button() == Qt::LeftButton && !m_afterDblClick)
            Handle("Click", [&] { Q_EMIT Click(); });
        m_afterDblClick = false;
        return fixed;
    default:
        return false;
    }
}

// A left press on a column's fixed cell selects the column, on a row's the
// row, on the top-left cell every cell; with Shift the columns or rows from
// the cursor's to the one pressed, and a drag along the header on to the
// one under the pointer. A double click edits the fixed cell where the mouse
// may edit. The header itself does nothing with the mouse.
bool GridView::FixedCellMouse(QMouseEvent* event, int32_t row, int32_t col)
{
    if (event->button() != Qt::LeftButton || row < 0 || col < 0)
        return true;
    Handle("Click", [&] {
        if (event->type() == QEvent::MouseButtonDblClick) {
            if (m_grid.Editable() != 2)
                return;
            m_grid.Select(row, col, row, col);
            if (m_grid.Row() == row && m_grid.Col() == col)
                OpenFixedEditor(m_grid.Text());
            return;
        }
        const int32_t lastRow = m_grid.Rows() - 1;
        const int32_t lastCol = m_grid.Cols() - 1;
        if (lastRow < 1 || lastCol < 1)
            return;
        setFocus();
        if (row == 0 && col == 0) {
            m_grid.Select(1, 1, lastRow, lastCol);
            return;
        }
        const bool shift = event->modifiers() & Qt::ShiftModifier;
        const bool rows = col == 0;
        const int32_t pressed = rows ? row : col;
        const int32_t cursor = rows ? m_grid.Row() : m_grid.Col();
        m_headerDrag = rows ? verticalHeader() : horizontalHeader();
        m_headerAnchor = shift && cursor >= 1 ? cursor : pressed;
        SelectLines(rows, m_headerAnchor, pressed);
    });
    return true;
}

void GridView::SelectLines(bool rows, int32_t from, int32_t to)
{
    if (rows)
        m_grid.Select(from, 1, to, m_grid.Cols() - 1);
    else
        m_grid.Select(1, from, m_grid.Rows() - 1, to);
}

// The pointer beyond either end of the header stands for its first or last
// line in view.
void GridView::DragHeader(QPoint at)
{
    const bool rows = m_headerDrag == verticalHeader();
    const int along = rows ? at.y() : at.x();
    int logical = m_headerDrag->logicalIndexAt(along);
    if (logical < 0) {
        const int end = rows ? m_headerDrag->viewport()->height() - 1 : m_headerDrag->viewport()->width() - 1;
        logical = m_headerDrag->logicalIndexAt(along < 0 ? 0 : std::min(along, end));
        if (logical < 0)
            logical = m_headerDrag->logicalIndexAt(m_headerDrag->length() - m_headerDrag->offset() - 1);
    }
    if (logical < 0)
        return;
    const int32_t line = logical + 1;
    const int32_t far = rows ? m_grid.RowSel() : m_grid.ColSel();
    if (line != far)
        SelectLines(rows, m_headerAnchor, line);
}

bool GridView::OutlineButtonPressed(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (event->button() != Qt::LeftButton || !HasOutlineButton(m_mouseRow, m_mouseCol)
        || !OutlineButton(visualRect(m_model->index(m_mouseRow - 1, m_mouseCol - 1)), m_mouseRow).contains(at))
        return false;
    const int32_t row = m_mouseRow;
    Handle("BeforeCollapse", [&] {
        m_grid.SetIsCollapsed(row, m_grid.IsCollapsed(row) == GridModel::Collapsed ? GridModel::Expanded
                                                                                    : GridModel::Collapsed);
    });
    return true;
}

// ---- Column widths and row heights the user drags -----------------------------------------

// Within the grip margin of a section's far edge, or of the near edge of a
// section that follows another, as the header itself decides.
bool GridView::OnResizeHandle(const QHeaderView* header, QPoint at) const
{
    if (header->sectionResizeMode(0) != QHeaderView::Interactive)
        return false;
    const int pos = header->orientation() == Qt::Horizontal ? at.x() : at.y();
    const int logical = header->logicalIndexAt(pos);
    if (logical < 0)
        return false;
    const int grip = header->style()->pixelMetric(QStyle::PM_HeaderGripMargin, nullptr, header);
    const int start = header->sectionViewportPosition(logical);
    const int end = start + header->sectionSize(logical);
    return pos >= end - grip || (pos < start + grip && header->visualIndex(logical) > 0);
}

// Row and column are as the events pass them: -1 for the one not resized.
void GridView::HeaderResizeMouse(QHeaderView* header, QMouseEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        m_resizing = header;
        m_resizeRefused = false;
        m_resizeAnnounced = false;
        m_resizedSection = -1;
        return;
    }
    m_resizing = nullptr;
    if (m_resizedSection < 0 || m_resizeRefused)
        return;
    const int32_t index = m_resizedSection + 1;
    const int32_t twips = WholeTwips(header->sectionSize(m_resizedSection));
    QScopedValueRollback<bool> following(m_following, true);
    if (header == horizontalHeader()) {
        m_grid.SetColWidth(index, twips);
        Handle("AfterUserResize", [&] { Q_EMIT AfterUserResize(-1, index); });
    } else {
        m_grid.SetRowHeight(index, twips);
        Handle("AfterUserResize", [&] { Q_EMIT AfterUserResize(index, -1); });
    }
}

void GridView::HeaderSectionResized(QHeaderView* header, int logical, int oldSize, int newSize)
{
    if (header != m_resizing || m_following)
        return;
    if (!m_resizeAnnounced) {
        m_resizeAnnounced = true;
        m_resizedSection = logical;
        m_resizeStartSize = oldSize;
        const int32_t row = header == horizontalHeader() ? -1 : logical + 1;
        const int32_t col = header == horizontalHeader() ? logical + 1 : -1;
        bool cancel = false;
        Handle("BeforeUserResize", [&] { Q_EMIT BeforeUserResize(row, col, cancel); });
        m_resizeRefused = cancel;
    }
    if (m_resizeRefused && logical == m_resizedSection && newSize != m_resizeStartSize) {
        QScopedValueRollback<bool> following(m_following, true);
        header->resizeSection(logical, m_resizeStartSize);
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
    if (!m_following && (oldTop != m_scrollTop || oldLeft != m_scrollLeft)) {
        Handle("AfterScroll", [&] { Q_EMIT AfterScroll(oldTop, oldLeft, m_scrollTop, m_scrollLeft); });
        Handle("Scroll", [&] { Q_EMIT Scroll(); });
    }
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

// ---- Fixed cells, grid lines and merging -------------------------------------------------

QFont GridView::CellFont(int32_t row, int32_t col) const
{
    QFont cellFont = font();
    if (!m_grid.HasFormat(row, col))
        return cellFont;
    const QString name = m_grid.Cell(Prop::FontName, row, col).toString();
    const double size = m_grid.Cell(Prop::FontSize, row, col).toDouble();
    if (!name.isEmpty())
        cellFont.setFamily(name);
    if (size > 0)
        cellFont.setPointSizeF(size);
    cellFont.setBold(m_grid.Cell(Prop::FontBold, row, col).toBool());
    cellFont.setStrikeOut(m_grid.Cell(Prop::FontStrikethru, row, col).toBool());
    return cellFont;
}

// A fixed cell as a cell: its own back colour or the fixed cells', its text
// in its font and colour, the fixed grid lines, and the cursor's frame when
// the cursor stands on it.
void GridView::PaintFixedCell(QPainter* painter, const QRect& rect, int32_t row, int32_t col)
{
    int32_t originRow = row;
    int32_t originCol = col;
    const QRect content = MergedRect(rect, row, col, originRow, originCol);
    const bool formatted = m_grid.HasFormat(originRow, originCol);
    int32_t back = formatted ? m_grid.Cell(Prop::BackColor, originRow, originCol).toInt() : GridModel::kNoColour;
    if (back == GridModel::kNoColour)
        back = m_grid.BackColorFixed();
    const int32_t fore = formatted ? m_grid.Cell(Prop::ForeColor, originRow, originCol).toInt() : GridModel::kNoColour;
    int32_t alignment = formatted ? m_grid.Cell(Prop::Alignment, originRow, originCol).toInt() : -1;
    if (alignment < 0)
        alignment = m_grid.ColAlignment(originCol);
    const QString text = m_grid.TextMatrix(originRow, originCol);

    painter->save();
    painter->setClipRect(rect, Qt::IntersectClip);
    painter->fillRect(rect, back == GridModel::kNoColour ? palette().button() : QBrush(SystemColours::Resolve(back)));
    QRect textRect = content.adjusted(kTextMargin, 0, -kTextMargin, 0);
    const QVariant picture = formatted ? m_grid.Cell(Prop::Picture, originRow, originCol) : QVariant();
    if (picture.canConvert<QPixmap>()) {
        const QPixmap pixmap = picture.value<QPixmap>();
        painter->drawPixmap(textRect.left(), content.center().y() - pixmap.height() / 2, pixmap);
        textRect.setLeft(textRect.left() + pixmap.width() + kTextMargin);
    }
    painter->setFont(CellFont(originRow, originCol));
    painter->setPen(fore == GridModel::kNoColour ? palette().color(QPalette::ButtonText)
                                                 : SystemColours::Resolve(fore));
    painter->drawText(textRect, static_cast<int>(QtAlignment(alignment, text)) | Qt::TextSingleLine, text);
    painter->restore();

    DrawGridLines(painter, rect, m_grid.GridLinesFixed(), content.right() <= rect.right(),
                  content.bottom() <= rect.bottom());
    if (row == m_grid.Row() && col == m_grid.Col() && hasFocus()) {
        QStyleOptionFocusRect frame;
        frame.initFrom(this);
        frame.rect = rect.adjusted(1, 1, -2, -2);
        frame.backgroundColor = palette().color(QPalette::Button);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &frame, painter, this);
    }
    if (m_ownerDraw)
        PaintedCell(painter, rect, row, col);
}

// Flat lines on the cell's right and bottom edges; inset and raised cells
// are framed light and dark on opposite sides. right and bottom are false
// inside a merged block, which has no lines within it.
void GridView::DrawGridLines(QPainter* painter, const QRect& rect, int32_t style, bool right, bool bottom) const
{
    const LineStyle lines = LinesOf(style);
    if (!lines.betweenRows && !lines.betweenCols)
        return;
    const int width = std::max(1, static_cast<int>(m_grid.GridLineWidth()));
    const QColor flat = palette().color(QPalette::Mid);
    const QColor light = palette().color(QPalette::Light);
    const QColor dark = palette().color(QPalette::Dark);
    const QColor farSide = lines.relief == 0 ? flat : lines.relief == 1 ? light : dark;
    const QColor nearSide = lines.relief == 1 ? dark : light;
    if (lines.betweenCols && right)
        painter->fillRect(rect.right() - width + 1, rect.top(), width, rect.height(), farSide);
    if (lines.betweenRows && bottom)
        painter->fillRect(rect.left(), rect.bottom() - width + 1, rect.width(), width, farSide);
    if (lines.relief != 0) {
        if (lines.betweenCols)
            painter->fillRect(rect.left(), rect.top(), 1, rect.height(), nearSide);
        if (lines.betweenRows)
            painter->fillRect(rect.left(), rect.top(), rect.width(), 1, nearSide);
    }
}

// The size on screen of a column (column true) or a row: the fixed ones are
// the headers' size.
int GridView::SectionSize(bool column, int32_t index) const
{
    if (column)
        return index == 0 ? (verticalHeader()->isVisible() ? verticalHeader()->width() : 0) : columnWidth(index - 1);
    return index == 0 ? (horizontalHeader()->isVisible() ? horizontalHeader()->height() : 0) : rowHeight(index - 1);
}

// The rectangle a cell's content takes when it is merged with its
// neighbours or its text spills over them, given the cell's own rectangle;
// origin is the cell whose content shows there. Blocks never cross from the
// fixed cells into the scrolling ones.
QRect GridView::MergedRect(const QRect& cell, int32_t row, int32_t col, int32_t& originRow, int32_t& originCol) const
{
    originRow = row;
    originCol = col;
    const int32_t setting = m_grid.MergeCells();
    if (setting == GridModel::MergeNever)
        return cell;
    GridModel::Range range{row, col, row, col};
    if (setting == GridModel::MergeSpill || setting == GridModel::MergeOutline) {
        if (row == 0 || col == 0)
            return cell;
        // How far a cell's text reaches: as many columns as its width needs,
        // within its spill limit.
        const auto reach = [&](int32_t from) {
            const int32_t limit = m_grid.SpillLimit(row, from);
            if (limit == from)
                return from;
            int needed = QFontMetrics(CellFont(row, from)).horizontalAdvance(m_grid.TextMatrix(row, from))
                + 2 * kTextMargin;
            if (HasOutlineButton(row, from))
                needed += kOutlineMargin + m_grid.RowOutlineLevel(row) * kOutlineIndent + kOutlineButton;
            int32_t last = from;
            for (int width = SectionSize(true, from); width < needed && last < limit;)
                width += SectionSize(true, ++last);
            return last;
        };
        if (!m_grid.TextMatrix(row, col).isEmpty()) {
            range.col2 = reach(col);
        } else {
            int32_t from = col - 1;
            while (from >= 1 && m_grid.TextMatrix(row, from).isEmpty())
                --from;
            if (from < 1 || reach(from) < col)
                return cell;
            range.col1 = from;
            range.col2 = reach(from);
        }
    } else {
        range = m_grid.MergedRange(row, col);
        if (row > 0)
            range.row1 = std::max(range.row1, 1);
        else
            range.row2 = 0;
        if (col > 0)
            range.col1 = std::max(range.col1, 1);
        else
            range.col2 = 0;
    }
    if (range.row1 == range.row2 && range.col1 == range.col2)
        return cell;
    originRow = range.row1;
    originCol = range.col1;
    QRect merged = cell;
    for (int32_t c = range.col1; c < col; ++c)
        merged.setLeft(merged.left() - SectionSize(true, c));
    for (int32_t c = col + 1; c <= range.col2; ++c)
        merged.setRight(merged.right() + SectionSize(true, c));
    for (int32_t r = range.row1; r < row; ++r)
        merged.setTop(merged.top() - SectionSize(false, r));
    for (int32_t r = row + 1; r <= range.row2; ++r)
        merged.setBottom(merged.bottom() + SectionSize(false, r));
    return merged;
}

// ---- Editing ------------------------------------------------------------------------------

void GridView::EditCell()
{
    if (m_grid.Editable() == 0 || m_grid.Rows() == 0 || m_grid.Cols() == 0)
        return;
    if (m_grid.Row() == 0 || m_grid.Col() == 0)
        OpenFixedEditor(m_grid.Text());
    else
        edit(m_model->index(m_grid.Row() - 1, m_grid.Col() - 1));
}

bool GridView::IsEditing() const
{
    return state() == QAbstractItemView::EditingState || (m_fixedEditor && m_fixedEditor->isVisible());
}

// A fixed cell is edited in a box laid over it: Enter or leaving the box
// keeps the text, Escape drops it.
bool GridView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    if (!m_ownEditors)
        return false;
    return QTableView::edit(index, trigger, event);
}

// The delegate ends an edit that Enter committed with SubmitModelCache.
void GridView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    QTableView::closeEditor(editor, hint);
    if (!m_enterMovesDown || hint != QAbstractItemDelegate::SubmitModelCache)
        return;
    Handle("AfterEdit", [&] {
        const int32_t row = m_grid.Row() + 1;
        if (row >= m_grid.Rows())
            return;
        m_grid.Select(row, m_grid.Col(), row, m_grid.Col());
        m_grid.ShowCell(row, m_grid.Col());
    });
}

bool GridView::EditAllowed(int32_t row, int32_t col)
{
    bool cancel = false;
    Handle("BeforeEdit", [&] { Q_EMIT BeforeEdit(row, col, cancel); });
    return !cancel;
}

void GridView::OpenFixedEditor(const QString& text)
{
    if (!m_ownEditors || !EditAllowed(m_grid.Row(), m_grid.Col()))
        return;
    if (!m_fixedEditor) {
        m_fixedEditor = new QLineEdit(this);
        m_fixedEditor->setFrame(false);
        m_fixedEditor->hide();
        m_fixedEditor->installEventFilter(this);
        connect(m_fixedEditor, &QLineEdit::editingFinished, this, [this] {
            Handle("AfterEdit", [&] { CloseFixedEditor(true); });
        });
    }
    m_editRow = m_grid.Row();
    m_editCol = m_grid.Col();
    m_fixedEditor->setGeometry(CellRect(m_editRow, m_editCol));
    m_fixedEditor->setFont(CellFont(m_editRow, m_editCol));
    m_fixedEditor->setText(text);
    m_fixedEditor->show();
    m_fixedEditor->raise();
    m_fixedEditor->setFocus();
}

void GridView::CloseFixedEditor(bool keep)
{
    if (m_editRow < 0)
        return;
    const int32_t row = m_editRow;
    const int32_t col = m_editCol;
    m_editRow = -1;
    m_editCol = -1;
    const QString text = m_fixedEditor->text();
    m_fixedEditor->hide();
    setFocus();
    if (keep && row < m_grid.Rows() && col < m_grid.Cols()) {
        m_grid.SetTextMatrix(row, col, text);
        Q_EMIT AfterEdit(row, col);
    }
}

// ---- The grid as a control ----------------------------------------------------------------

int32_t GridView::Left() const { return WholeTwips(pos().x()); }
int32_t GridView::Top() const { return WholeTwips(pos().y()); }
int32_t GridView::Width() const { return WholeTwips(width()); }
int32_t GridView::Height() const { return WholeTwips(height()); }

QString GridView::FontName() const { return font().family(); }

void GridView::SetFontName(const QString& name)
{
    QFont changed = font();
    changed.setFamily(name);
    setFont(changed);
    Refresh();
}

double GridView::FontSize() const { return font().pointSizeF(); }

void GridView::SetFontSize(double points)
{
    QFont changed = font();
    changed.setPointSizeF(points);
    setFont(changed);
    Refresh();
}

void GridView::Refresh()
{
    viewport()->update();
    horizontalHeader()->viewport()->update();
    verticalHeader()->viewport()->update();
    if (m_corner)
        m_corner->update();
}

void GridView::SetCellToolTip(std::function<QString(int32_t row, int32_t col)> tip)
{
    m_model->ToolTip = std::move(tip);
}

void GridView::AutoSize(int32_t col1, int32_t col2)
{
    for (int32_t col = std::max(0, col1); col <= col2 && col < m_grid.Cols(); ++col) {
        int widest = 2 * kTextMargin + 1;
        for (int32_t row = 0; row < m_grid.Rows(); ++row)
            widest = std::max(widest, ContentWidth(row, col));
        m_grid.SetColWidth(col, WholeTwips(widest));
    }
}

int GridView::ContentWidth(int32_t row, int32_t col) const
{
    const QString text = m_grid.TextMatrix(row, col);
    const int plain = text.isEmpty() ? 0 : QFontMetrics(CellFont(row, col)).horizontalAdvance(text) + 2 * kTextMargin + 1;
    const bool button = HasOutlineButton(row, col);
    const bool picture = row >= 1 && col >= 1 && m_grid.HasFormat(row, col) &&
                         m_grid.Cell(Prop::Picture, row, col).canConvert<QPixmap>();
    if (!button && !picture)
        return plain;
    // The delegate paints the picture and the text as the style lays them out.
    int width = plain;
    if (picture) {
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        width = std::max(width, itemDelegate()->sizeHint(option, m_model->index(row - 1, col - 1)).width() + 1);
    }
    if (button) {
        const int level = std::max<int>(1, m_grid.RowOutlineLevel(row));
        width += kOutlineMargin + (level - 1) * kOutlineIndent + kOutlineButton + 4;
    }
    return width;
}
