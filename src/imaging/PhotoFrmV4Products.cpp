// The imaging window's product list: the filters, the deferred reload, the
// row operations, and the shown product's save.

#include "imaging/PhotoFrmV4.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/HourglassScope.h"
#include "core/Switches.h"
#include "core/WER.h"
#include "core/Win32API.h"
#include "db/GlobalDBFunctions.h"
#include "db/MyDatabase.h"
#include "db/MyFields.h"
#include "db/MyRecordset.h"
#include "imaging/ImagingProject.h"
#include "imaging/ProductListModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPalette>
#include <QTimer>

namespace {


// The status filter's entries and their codes.
const char* const kStatusNames[] = {"All",      "Pending", "Under Review", "Approved",  "Withdrawn", "Rejected",
                                    "On Hold",  "Problems", "Check NIP",   "Review NIP", "Approved 2"};

void ColourText(QLineEdit* box, const QColor& colour)
{
    // Changes a copy of the box's own palette, so its other colours stay as they are.
    QPalette palette = box->palette();
    palette.setColor(QPalette::Text, colour);
    box->setPalette(palette);
}

}  // namespace

// ---- Reloading ---------------------------------------------------------------------------------

void PhotoFrmV4::RequestProductListReload()
{
    // The shown product is saved before the list is refilled, while its row is still there.
    // Stopping and restarting the timer makes each new request begin the wait again, so quick
    // typing in the find box leads to one reload after the last key. When IDESwitch() holds, the
    // reload runs at once instead.
    SaveProduct();
    update();
    m_loadProductsLBTimer->stop();
    if (IDESwitch())
        LoadProductsLBTimer_Timer();
    else
        m_loadProductsLBTimer->start();
}

void PhotoFrmV4::LoadProductsLBTimer_Timer()
{
    // Stopped first, so that one request leads to one reload even if the timer would repeat.
    m_loadProductsLBTimer->stop();
    Guarded("LoadProductsLBTimer_Timer", [this] { LoadProductList(); });
}

ProductListQuery::Filters PhotoFrmV4::CurrentFilters() const
{
    ProductListQuery::Filters filters;
    // A box with nothing chosen gives -1 for the food group and 0 for the status, which is the
    // code of the "All" entry. The codes come from the entries' data, not from their positions.
    filters.foodGroupId = m_foodGroupCB1->currentIndex() >= 0 ? m_foodGroupCB1->currentData().toInt() : -1;
    filters.status = m_statusCB->currentIndex() >= 0 ? m_statusCB->currentData().toInt() : 0;
    ProductListQuery::ApplyView(m_showPublishedProductsDD->currentIndex(), filters);
    filters.photoDate = ProductListQuery::FullDate(m_datePhotosFromBox->text());
    filters.findText = m_findBox->text().trimmed();
    return filters;
}

void PhotoFrmV4::LoadProductList()
{
    DebugMod::Proc trace(34110010);
    // Row numbers mean nothing once the list is refilled, so the shown row is forgotten here and
    // the selected product is remembered by its id.
    m_currentRow = -1;
    const int32_t current = GetCurrentRow();
    const int32_t remembered = current >= 0 ? GetRowProductId(current) : -1;
    ProductListQuery::Filters filters = CurrentFilters();
    const ProductListQuery::Find find = ProductListQuery::ReadFindText(m_findBox->text());
    SetProductListVisible(false);
    // A find text read as a number looks for that id or GTIN alone and leaves the filters out. Any
    // other text is combined with them, and its name and command parts replace the plain text that
    // CurrentFilters put in.
    if (find.byNumber) {
        LoadProductsByIdOrGtin(find.number);
    } else {
        filters.findText = find.nameText;
        filters.commandText = find.commandText;
        LoadFilteredProducts(filters);
    }
    // BindRows has cleared the selection, so the product is looked up again among the new rows. If
    // the new list does not hold it, no row is selected.
    if (remembered != -1)
        SelectProductRowById(remembered);
    SetProductListVisible(true);
}

void PhotoFrmV4::LoadFilteredProducts(const ProductListQuery::Filters& filters)
{
    DebugMod::Proc trace(34110011);
    BindRows(ProductListQuery::Filtered(filters, m_sessionCountry), true);
}

void PhotoFrmV4::LoadProductsByIdOrGtin(double number)
{
    DebugMod::Proc trace(34110012);
    BindRows(ProductListQuery::ByIdOrGtin(number, m_sessionCountry), false);
}

void PhotoFrmV4::BindRows(const ProductListQuery::Statement& statement, bool hourglass)
{
    // The scope object stays empty unless the hourglass is wanted. Once emplaced it lives to the
    // end of the method, so it covers both the query and the filling of the list.
    std::optional<HourglassScope> pointer;
    if (hourglass)
        pointer.emplace(this);
    m_lastStatement = statement;
    const std::shared_ptr<MyRecordset> rs =
        m_projectDb->OpenRecordset(statement.sql, DAOConst::dbOpenSnapshot, false, statement.values);
    m_productsLB->hide();
    // Rows are fetched only if there is a first record; an empty result binds an empty list, which
    // removes the former rows. The -1 asks for all rows.
    QList<QVariantList> rows = rs->IsEOF() ? QList<QVariantList>() : rs->GetRows(-1);
    m_productsLB->Rows().Bind(std::move(rows));
    SelectRow(-1);
    m_productsLB->setColumnHidden(ProductListModel::kIdCol, true);
    m_productsLB->setColumnHidden(ProductListModel::kNameCol, false);
    m_productsLB->show();
    // No row has this number, so the next row selected counts as a change in
    // ProductsLB_RowColChange, even row 0. Being negative, it also makes RefreshCurrentRow do
    // nothing until a row is current again.
    m_currentRow = -99;
    rs->CloseRS();
}

void PhotoFrmV4::LoadStatusFilter()
{
    m_statusLB->hide();
    {
        // Clearing, filling and choosing an entry would each make the box send signals. They are
        // blocked within this block, and the direct call to StatusCB_Click after it asks for a
        // single reload.
        const QSignalBlocker quiet(m_statusCB);
        m_statusCB->clear();
        // Each entry carries its position in kStatusNames as its code, so "Approved" is 3. Moving
        // a name in that array would change the code it filters by.
        for (int status = 0; status < static_cast<int>(std::size(kStatusNames)); ++status)
            m_statusCB->addItem(QString::fromLatin1(kStatusNames[status]), status);
        // The list starts with "Pending", the entry at position 1.
        m_statusCB->setCurrentIndex(1);
    }
    StatusCB_Click();
}

void PhotoFrmV4::LoadImageDates()
{
    m_imageDates->hide();
    m_imageDates->clear();
    // Grouping by the formatted date gives one entry for each day, however many products were
    // changed on it. Deleted products do not count.
    const QString sql = QStringLiteral("SELECT FORMAT(DateLastModified,'yyyy-mmm-dd') AS DC")
        + QStringLiteral(" FROM Products ") + QStringLiteral(" WHERE isDeleted=FALSE")
        + QStringLiteral(" GROUP BY FORMAT(DateLastModified,'yyyy-mmm-dd')")
        + QStringLiteral(" ORDER BY FORMAT(DateLastModified,'yyyy-mmm-dd') DESC");
    const std::shared_ptr<MyRecordset> rs = m_projectDb->OpenRecordset(sql, DAOConst::dbOpenSnapshot, false);
    for (; !rs->IsEOF(); rs->MoveNext())
        m_imageDates->addItem(rs->FValueStr(QStringLiteral("DC")));
    rs->CloseRS();
    m_imageDates->show();
}

// ---- Filter events ----------------------------------------------------------------------------

void PhotoFrmV4::FindBox_Change() { RequestProductListReload(); }
void PhotoFrmV4::StatusCB_Click() { RequestProductListReload(); }
void PhotoFrmV4::FoodGroupCB1_Click() { RequestProductListReload(); }
void PhotoFrmV4::ImageDates_Click() { RequestProductListReload(); }
void PhotoFrmV4::QueriesLB_Click() { RequestProductListReload(); }

void PhotoFrmV4::ShowPublishedProductsDD_Click()
{
    // While the window is loading, setting the box must neither store its value as the user's
    // choice nor reload the list.
    if (m_isLoading)
        return;
    SaveProduct();
    Win32API::SaveSetting(ImagingProject::kSection, ImagingProject::kShowPublishedProductsKey, m_showPublishedProductsDD->currentIndex());
    RequestProductListReload();
}

void PhotoFrmV4::DatePhotosFromBox_Change()
{
    // Avoids a reload on each key while a date is being typed. The list reloads when the text is a
    // full date. When a character is then deleted, it reloads once more and m_dateFilterSet goes
    // back to false, so further deletions change nothing in the list.
    const bool fullDate = ProductListQuery::IsFullDate(m_datePhotosFromBox->text());
    if (fullDate) {
        RequestProductListReload();
        m_dateFilterSet = true;
    } else if (m_dateFilterSet) {
        RequestProductListReload();
        m_dateFilterSet = false;
    }
    // The text is red until it is a full date.
    ColourText(m_datePhotosFromBox, fullDate ? QColor(0, 0, 0) : QColor(255, 0, 0));
}

// ---- Rows ---------------------------------------------------------------------------------------

int32_t PhotoFrmV4::GetRowProductId(int32_t row) const
{
    // Any row outside the list gives -1, so callers can pass on the result of GetCurrentRow
    // unchecked.
    if (row < 0 || row >= GetRowCount())
        return -1;
    // The id attached to the row comes first. Without one the text of the id column is read as a
    // number, so "57" gives 57 and text that is not a number gives -1.
    const QVariant data = m_productsLB->Rows().RowData(row);
    if (!data.isNull())
        return data.toInt();
    bool ok = false;
    const double id = m_productsLB->Rows().Text(row, ProductListModel::kIdCol).toDouble(&ok);
    return ok ? static_cast<int32_t>(id) : -1;
}

int32_t PhotoFrmV4::GetCurrentRow() const
{
    const QModelIndex current = m_productsLB->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void PhotoFrmV4::SelectRow(int32_t row)
{
    // A row outside the list, such as the -1 that BindRows passes, clears both the selection and
    // the current cell.
    if (row < 0 || row >= GetRowCount()) {
        m_productsLB->selectionModel()->clear();
        m_productsLB->setCurrentIndex(QModelIndex());
        return;
    }
    // The current cell is put in the name column, because BindRows hides the id column.
    m_productsLB->setCurrentIndex(m_productsLB->model()->index(row, ProductListModel::kNameCol));
}

int32_t PhotoFrmV4::GetRowCount() const { return m_productsLB->Rows().RowCount(); }

void PhotoFrmV4::SelectProductRowById(int32_t productId)
{
    int32_t found = -1;
    // The search runs through to the end, so if a product stands in rows 2 and 5, row 5 is
    // selected. If it is not found, the selection stays as it was.
    for (int32_t row = 0; row < GetRowCount(); ++row)
        if (GetRowProductId(row) == productId)
            found = row;
    if (found != -1)
        SelectRow(found);
}

void PhotoFrmV4::RefreshProductRow(int32_t row, MyRecordset& record)
{
    // A product without a name is listed by its id, for example as "Unknown 57".
    QString name = record.FValueStr(QStringLiteral("ProductName"));
    const int32_t id = record.FValueLng(QStringLiteral("ID"), -1);
    if (name.isEmpty())
        name = QStringLiteral("Unknown ") + QString::number(id);
    // Row -1 stands for a product that has no row yet and adds one at once; any other value must
    // be an existing row, whose name is replaced and which is then marked as saved.
    if (row == -1) {
        AppendProductRow(name, id);
        return;
    }
    m_productsLB->Rows().SetText(row, ProductListModel::kNameCol, name);
    m_productsLB->Rows().SetSaved(row);
}

// A product the list no longer holds (after a refill) keeps the rows as they are.
void PhotoFrmV4::RefreshCurrentRow()
{
    // Also covers the markers -1 and -99, which stand for no current row.
    if (m_currentRow < 0 || m_currentRow >= GetRowCount())
        return;
    const std::shared_ptr<MyRecordset> rs = m_projectDb->OpenRecordset(
        kProductByIdSql, DAOConst::dbOpenSnapshot, false, {GetRowProductId(m_currentRow)});
    if (!rs->IsEOF())
        RefreshProductRow(m_currentRow, *rs);
    rs->CloseRS();
}

void PhotoFrmV4::AppendProductRow(const QString& name, int32_t id) { m_productsLB->Rows().Append(name, id); }
void PhotoFrmV4::SetProductListVisible(bool visible) { m_productsLB->setVisible(visible); }
bool PhotoFrmV4::IsProductListVisible() const { return m_productsLB->isVisible(); }
void PhotoFrmV4::SetRowProductId(int32_t row, int32_t id) { m_productsLB->Rows().SetRowData(row, id); }

void PhotoFrmV4::SetRowProductName(int32_t row, const QString& name)
{
    m_productsLB->Rows().SetText(row, ProductListModel::kNameCol, name);
}

QString PhotoFrmV4::GetRowIdText(int32_t row) const { return m_productsLB->Rows().Text(row, ProductListModel::kIdCol); }

// Gives 255 when bit 64 is set and bits 4 and 8 are both clear, else 0. So 64 and 65 give 255,
// while 68 (64 + 4), 72 (64 + 8) and 1 give 0.
int32_t PhotoFrmV4::FlagColour(int32_t flags) { return (flags & 64) != 0 && (flags & (4 | 8)) == 0 ? 255 : 0; }
bool PhotoFrmV4::FlagHasBit4(int32_t flags) { return (flags & 4) != 0; }

void PhotoFrmV4::ProductsLB_RowColChange()
{
    const int32_t row = GetCurrentRow();
    // Moving to another column of the same row is not a change of product, so it causes no save
    // and no loading.
    if (row < 0 || row == m_currentRow)
        return;
    SelectProductRow();
    // Focus returns to the list after the product is loaded, so the arrow keys go on moving
    // through the rows.
    m_productsLB->setFocus();
}

void PhotoFrmV4::ProductsLB_MouseMove(int32_t row)
{
    const int32_t count = GetRowCount();
    // Rows count from 0 but are shown from 1: row 0 of 25 reads as 1 of 25. When the pointer is on
    // no row, the total alone is shown.
    m_productsLB->setToolTip(row >= 0 && row < count
                                 ? GlobalX::FormatAt(QStringLiteral("@ of @ productss"), row + 1, count)
                                 : GlobalX::FormatAt(QStringLiteral("@ products"), count));
}

void PhotoFrmV4::ProductsLB_RightPressed()
{
    if (m_productsLB->currentIndex().column() != ProductListModel::kIdCol)
        return;
    const QModelIndexList selected = m_productsLB->selectionModel()->selectedIndexes();
    // Filling down needs a second row to fill, so the command is disabled when the selection ends
    // on the current row. With nothing selected the current row serves as the end, which disables
    // it as well.
    const int32_t endRow = selected.isEmpty() ? GetCurrentRow() : selected.last().row();
    m_fillDownCmd->setEnabled(GetCurrentRow() != endRow);
    m_imagesLBContextMenu->popup(QCursor::pos());
}

// ---- The shown product -----------------------------------------------------------------------

void PhotoFrmV4::SelectProductRow()
{
    // The order matters: the pending image load of the former product is stopped, then that
    // product is saved while it is still the shown one, and only then is the new one loaded over
    // it.
    StopImageTimer();
    SaveProduct();
    LoadSelectedProduct();
}

// ---- Saved queries -------------------------------------------------------------------------

void PhotoFrmV4::LoadSavedQueries()
{
    m_queriesLB->clear();
    const std::shared_ptr<MyRecordset> rs =
        m_projectDb->OpenRecordset(QStringLiteral("SELECT * FROM Queries ORDER BY Id"), DAOConst::dbOpenSnapshot, false);
    for (; !rs->IsEOF(); rs->MoveNext()) {
        // Passing the list as parent adds the entry to it and makes the list its owner, so clear()
        // above deletes the entries of an earlier load. The query's id is stored with the entry,
        // where GetSelectedQueryId reads it.
        auto* entry = new QListWidgetItem(rs->FValueStr(QStringLiteral("QueryName")), m_queriesLB);
        entry->setData(Qt::UserRole, rs->FValueLng(QStringLiteral("Id"), 0));
    }
    rs->CloseRS();
}

int32_t PhotoFrmV4::GetSelectedQueryId() const
{
    const QListWidgetItem* chosen = m_queriesLB->currentItem();
    // A list can have a current entry that is not selected, so both are checked. Either one
    // missing gives -1.
    return chosen && chosen->isSelected() ? chosen->data(Qt::UserRole).toInt() : -1;
}

void PhotoFrmV4::RunSavedQuery(int32_t queryId)
{
    DebugMod::Proc trace(34111001);
    // Refreshing a saved query's results is withdrawn.
    WER::FatalError(QStringLiteral("PF72636"), true);
    const std::shared_ptr<MyRecordset> rs = m_projectDb->OpenRecordset(
        QStringLiteral("SELECT * FROM Queries WHERE Id=?"), DAOConst::dbOpenSnapshot, false, {queryId});
    const QString statement = rs->FValueStr(QStringLiteral("QueryStr"));
    const QString name = rs->FValueStr(QStringLiteral("QueryName"));
    rs->CloseRS();
    const QString removeResults = QStringLiteral("DELETE FROM ProductQueries WHERE QueryId=?");
    // A query with a stored statement has its results removed and the statement run. One without
    // can only have its results removed, and the user is asked first.
    if (!statement.isEmpty()) {
        // The removal has to come before the statement; after it, it would also delete rows the
        // statement had just stored under this id.
        m_projectDb->Execute(removeResults, QVariantList{queryId});
        m_projectDb->Execute(statement);
    } else if (GlobalX::AskQuestion(GlobalX::FormatAt(
                   QStringLiteral("query '@' (id=@) needs to be updated manually. do you want to delete current results "
                                  "from the ProductQueries table now?"),
                   name, queryId))) {
        m_projectDb->Execute(removeResults, QVariantList{queryId});
    }
}
