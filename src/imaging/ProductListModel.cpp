/*
 * Holds the two-column product list and shows it in a table with single-row selection. The model
 * keeps four parallel lists, for codes, names, hidden row data and saved marks, and one row number
 * must be valid in all of them, so they are only ever resized together. An edit of the code column
 * passes from the view through setData into SetText and then to the OnCodeEdited callback. The
 * view adds signals for events its owner wants to react to, among them BeforeEdit, which can stop
 * an edit.
 */
#include "imaging/ProductListModel.h"

#include <QBrush>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

ProductListModel::ProductListModel(QObject* parent) : QAbstractTableModel(parent) {}

// The data comes by column, not by row: the first list holds the codes and the second the names.
// Either may be missing.
void ProductListModel::Bind(QList<QVariantList> rows)
{
    beginResetModel();
    m_ids = rows.size() > 0 ? std::move(rows[0]) : QVariantList();
    m_names = rows.size() > 1 ? std::move(rows[1]) : QVariantList();
    // The codes decide the number of rows; a shorter name list is filled with null values and a
    // longer one cut, so a row valid for one list is valid for the other.
    m_names.resize(m_ids.size());
    // Row data and saved marks of the former list don't carry over; callers set them again after
    // binding.
    m_rowData.assign(static_cast<size_t>(m_ids.size()), QVariant());
    m_saved.assign(static_cast<size_t>(m_ids.size()), false);
    endResetModel();
}

void ProductListModel::Clear() { Bind({}); }

QString ProductListModel::Text(int32_t row, int col) const
{
    if (!Valid(row))
        return QString();
    const QVariant& value = col == kIdCol ? m_ids[row] : m_names[row];
    return value.isNull() ? QString() : value.toString();
}

void ProductListModel::SetText(int32_t row, int col, const QString& text)
{
    if (!Valid(row))
        return;
    (col == kIdCol ? m_ids[row] : m_names[row]) = text;
    // Text set by the program redraws the cell but doesn't call OnCodeEdited; only setData does,
    // so a handler may use SetText without calling itself again.
    Q_EMIT dataChanged(index(row, col), index(row, col));
}

QVariant ProductListModel::RowData(int32_t row) const
{
    return Valid(row) ? m_rowData[static_cast<size_t>(row)] : QVariant();
}

void ProductListModel::SetRowData(int32_t row, const QVariant& data)
{
    if (Valid(row))
        m_rowData[static_cast<size_t>(row)] = data;
}

bool ProductListModel::IsSaved(int32_t row) const { return Valid(row) && m_saved[static_cast<size_t>(row)]; }

void ProductListModel::SetSaved(int32_t row)
{
    if (!Valid(row))
        return;
    m_saved[static_cast<size_t>(row)] = true;
    // Only the name cell changes colour when a row is saved, so only that cell is announced for
    // redrawing.
    Q_EMIT dataChanged(index(row, kNameCol), index(row, kNameCol));
}

void ProductListModel::Append(const QString& name, int32_t id)
{
    // The new row's number is the count before anything is added, and all four lists must grow
    // between beginInsertRows and endInsertRows, as attached views read the model once the
    // insertion ends.
    const int32_t row = RowCount();
    beginInsertRows(QModelIndex(), row, row);
    // The code cell starts empty; the id goes into the hidden row data instead.
    m_ids.append(QVariant());
    m_names.append(name);
    m_rowData.push_back(id);
    m_saved.push_back(false);
    endInsertRows();
}

// Qt asks for the children of a cell too; a table has none, so a valid parent gives 0.
int ProductListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : RowCount(); }
int ProductListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 2; }

QVariant ProductListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !Valid(index.row()))
        return QVariant();
    // The edit role returns the same text, so an editor opens with the present code and not empty.
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return Text(index.row(), index.column());
    if (role == Qt::ForegroundRole && index.column() == kNameCol && m_saved[static_cast<size_t>(index.row())])
        return QBrush(QColor(0, 0, 255));
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    return QVariant();
}

bool ProductListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Returning false tells the view that nothing was stored; names can't be changed this way.
    if (role != Qt::EditRole || !index.isValid() || index.column() != kIdCol)
        return false;
    // The text is stored before the callback, so a handler that reads the row finds the new code.
    SetText(index.row(), kIdCol, value.toString());
    if (OnCodeEdited)
        OnCodeEdited(index.row());
    return true;
}

Qt::ItemFlags ProductListModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (index.column() == kIdCol)
        flags |= Qt::ItemIsEditable;
    return flags;
}

// The view is the model's parent, so Qt deletes the model together with it.
ProductListView::ProductListView(QWidget* parent) : QTableView(parent), m_rows(new ProductListModel(this))
{
    setModel(m_rows);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    // Without tracking, Qt sends mouse moves only while a button is held, and MouseMoved would
    // stay silent when the pointer merely passes over the rows.
    setMouseTracking(true);
    setWordWrap(false);
}

bool ProductListView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    if (trigger != QAbstractItemView::NoEditTriggers && index.isValid() && state() != EditingState) {
        bool cancel = false;
        // The answer comes back through the reference, so a receiver must be connected directly; a
        // queued call would run too late to set it.
        Q_EMIT BeforeEdit(index.row(), index.column(), cancel);
        if (cancel)
            return false;
    }
    const bool editing = QTableView::edit(index, trigger, event);
    if (editing && indexWidget(index) == nullptr) {
        for (QWidget* editor : viewport()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            editor->installEventFilter(this);
    }
    return editing;
}

bool ProductListView::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && watched != viewport()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // The key is only reported; the base class still decides whether the event is consumed.
        Q_EMIT KeyDownEdit(key->key(), key->modifiers());
    }
    return QTableView::eventFilter(watched, event);
}

void ProductListView::mouseMoveEvent(QMouseEvent* event)
{
    // rowAt gives -1 where there is no row, such as below the last one, so receivers must expect
    // it.
    Q_EMIT MouseMoved(rowAt(event->position().toPoint().y()));
    QTableView::mouseMoveEvent(event);
}

void ProductListView::mousePressEvent(QMouseEvent* event)
{
    // The base class goes first so that the row under the pointer is already current when
    // RightPressed reaches its receivers.
    QTableView::mousePressEvent(event);
    if (event->button() == Qt::RightButton)
        Q_EMIT RightPressed();
}
