#pragma once
// The rows of the imaging window's product list, with no window: column 0
// the product id (hidden by the window), column 1 the name. A load binds the
// list to the rows the query read, all at once, without copying them row by
// row; rows added after a save carry their product id as row data, and rows
// saved since the last load are shown in blue.

#include <QAbstractTableModel>
#include <QList>
#include <QTableView>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <vector>

class ProductListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kIdCol = 0;
    static constexpr int kNameCol = 1;

    explicit ProductListModel(QObject* parent = nullptr);

    // Binds the list to the query's rows (indexed by field, then row: id
    // and name). An empty array empties the list.
    void Bind(QList<QVariantList> rows);
    void Clear();

    int32_t RowCount() const { return static_cast<int32_t>(m_ids.size()); }
    QString Text(int32_t row, int col) const;
    void SetText(int32_t row, int col, const QString& text);
    QVariant RowData(int32_t row) const;
    void SetRowData(int32_t row, const QVariant& data);
    // Column 1's text colour: blue marks a row saved since the load.
    bool IsSaved(int32_t row) const;
    void SetSaved(int32_t row);
    void Append(const QString& name, int32_t id);

    // Called after column 0 of a row was edited in place.
    std::function<void(int32_t row)> OnCodeEdited;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    bool Valid(int32_t row) const { return row >= 0 && row < RowCount(); }

    // The bound rows: the two columns as the query gave them.
    QVariantList m_ids;
    QVariantList m_names;
    std::vector<QVariant> m_rowData;
    std::vector<bool> m_saved;
};

// The product list's grid: a table without headers whose edits of column
// 0 are asked first (BeforeEdit may refuse them), and which tells the
// window where the mouse moves and where the right button is pressed.
class ProductListView : public QTableView {
    Q_OBJECT
public:
    explicit ProductListView(QWidget* parent = nullptr);

    ProductListModel& Rows() { return *m_rows; }

Q_SIGNALS:
    void BeforeEdit(int32_t row, int col, bool& cancel);
    // The row under the mouse; -1 below the last row.
    void MouseMoved(int32_t row);
    void RightPressed();
    // A key pressed while a cell is edited.
    void KeyDownEdit(int key, Qt::KeyboardModifiers modifiers);

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    ProductListModel* m_rows;
};
