// The imaging window's NIP grid: the nutrition information panel of the
// shown product, keyed as text beside the reference nutrients of the
// session's country and written back with the product.

#include "imaging/PhotoFrmV4.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/Rounding.h"
#include "core/TextDictionary.h"
#include "db/GlobalDBFunctions.h"
#include "db/MyDatabase.h"
#include "db/MyFields.h"
#include "db/MyRecordset.h"
#include "platform/GridView.h"

#include <QComboBox>
#include <QScrollBar>

#include <iterator>

namespace {

// The column order is also the order in which LoadNIPFromProductRows fills its line arrays, so
// renumbering the columns here means reordering those arrays too.
constexpr int32_t kNameCol = 0;
constexpr int32_t kPerServeCol = 1;
constexpr int32_t kPer100Col = 2;
constexpr int32_t kUnitCol = 3;
constexpr int32_t kNIPCols = 4;
// The header cell of the per-100 column itself holds the basis of the shown product: IsPer100g
// compares the cell with this text, and SaveProduct derives Per100mL from the answer.
const QString kPer100g = QStringLiteral("Per 100g");
const QString kPer100ml = QStringLiteral("Per 100ml");
const QString kBasisTip = QStringLiteral("g=per 100g; m=per 100mL");
const QString kFallbackCountry = QStringLiteral("AU");

// The NIP types by code, in the list's order.
const char* const kNIPTypes[] = {"Australia/NZ NIP", "No NIP", "Multiple NIPs", "US NIP", "UK NIP"};

// This query and the next return the same columns and take the country as their single parameter,
// so AddNIPRows can run either.
const QString kEnabledNutrientsSql = QStringLiteral(
    "SELECT KalorvaneNutrientID,Name,Unit FROM RefNIPNutrients WHERE Country = ? AND Enabled=TRUE ORDER BY SeqNo");
const QString kDisabledNutrientsSql = QStringLiteral(
    "SELECT KalorvaneNutrientID,Name,Unit FROM RefNIPNutrients WHERE Country = ? AND Enabled=FALSE ORDER BY SeqNo");

// Counts by walking the recordset to its end. LoadNIP uses the count twice: to see whether a
// country has enabled nutrients at all, and to size the grid before filling it.
int32_t CountOf(MyDatabase& db, const QString& sql, const QString& country)
{
    const std::shared_ptr<MyRecordset> rs = db.OpenRecordset(sql, DAOConst::dbOpenSnapshot, false, {country});
    int32_t count = 0;
    for (; !rs->IsEOF(); rs->MoveNext())
        ++count;
    rs->CloseRS();
    return count;
}

}  // namespace

void PhotoFrmV4::BuildNIPGrid()
{
    m_nipGrid = new GridView(m_dataFrame);
    m_nipGrid->setObjectName(QStringLiteral("NIPGrid"));
    m_nipGrid->setGeometry(0, 0, Pixels(kProductPanelWidth), Pixels(2000));
    m_nipCells = PanelGrid(m_nipGrid);
    // Editing starts only from the keys below: a typed character or F2;
    // Enter takes the value and goes down to the next nutrient, as the
    // keyer copies the panel's column of values.
    m_nipGrid->Grid().SetEditable(1);
    m_nipGrid->SetEnterMovesDown(true);
    connect(m_nipGrid, &GridView::KeyPress, this,
            [this](int16_t& keyAscii) { Guarded("NIPGrid_KeyPress", [&] { NIPGrid_KeyPress(keyAscii); }); });
    connect(m_nipGrid, &GridView::KeyDown, this,
            [this](KeyArgs& key) { Guarded("NIPGrid_KeyDown", [&] { NIPGrid_KeyDown(key.KeyCode); }); });
    connect(m_nipGrid, &GridView::KeyUp, this,
            [this](KeyArgs& key) { Guarded("NIPGrid_KeyUp", [&] { NIPGrid_KeyUp(key.KeyCode); }); });
    connect(m_nipGrid, &GridView::DblClick, this, [this] { Guarded("NIPGrid_DblClick", [this] { NIPGrid_DblClick(); }); });
    // Edit events carry the view's coordinates, which the handlers convert with
    // PanelGrid::FromView. Row() and Col() of m_nipCells are already panel coordinates and are
    // used as they are.
    connect(m_nipGrid, &GridView::BeforeEdit, this,
            [this](int32_t row, int32_t col, bool& cancel) { NIPGrid_BeforeEdit(row, col, cancel); });
    connect(m_nipGrid, &GridView::AfterEdit, this, [this](int32_t row, int32_t col) {
        Guarded("NIPGrid_ValidateEdit", [&] { NIPGrid_ValidateEdit(row, col); });
    });
    m_nipGrid->Grid().RowColChange = [this] { Guarded("NIPGrid_RowColChange", [this] { NIPGrid_RowColChange(); }); };
}

// Puts the grid back to its blank form of kNIPGridRows rows. It lowers m_isLoading at its end, so
// a caller that goes on filling cells has to raise the flag again.
void PhotoFrmV4::SetUpNIPGrid()
{
    m_nipGrid->setGeometry(m_infoGrid->x(), m_nipGrid->y(), m_infoGrid->width(), m_nipGrid->height());
    // Going through zero rows empties the grid, so texts and nutrient ids of the product shown
    // before do not carry over into the new rows.
    m_nipCells.SetRows(0);
    m_nipCells.SetRows(kNIPGridRows);
    m_nipCells.SetCols(kNIPCols);
    GridModel& grid = m_nipCells.Model();
    grid.SetBackColorFixed(grid.BackColor());
    grid.SetBackColorBkg(grid.BackColor());
    grid.SetGridLines(1);
    grid.SetGridLinesFixed(1);
    m_nipGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_nipCells.SetAlignment(0, kNameCol, kNIPGridRows - 1, kNameCol, 0);
    m_nipCells.SetBackColor(0, 0, 0, kNIPCols - 1, GlobalX::RGB(230, 230, 230));
    m_nipCells.SetBackColor(0, kNameCol, kNIPGridRows - 1, kNameCol, GlobalX::RGB(230, 230, 230));
    m_nipCells.SetText(0, kNameCol, QStringLiteral("Nutrient"));
    m_nipCells.SetText(0, kPerServeCol, QStringLiteral("Per Serve"));
    // Per 100g stands until LoadServesAndBasis reads the product's own basis, and it stays if that
    // record is not found.
    m_nipCells.SetText(0, kPer100Col, kPer100g);
    m_nipCells.SetAlignment(1, kPerServeCol, kNIPGridRows - 1, kPerServeCol, GridModel::kLeftCentre);
    m_nipCells.Select(1, kPerServeCol);
    // The frame is counted twice, for the top and the bottom edge.
    m_nipGrid->resize(m_nipGrid->width(), Pixels(m_nipCells.RowsHeight()) + 2 * m_nipGrid->frameWidth());
    m_isLoading = false;
}

// Name and unit columns take the width of their texts first, and the two value columns split the
// remainder. With a client width of 300, a name column of 120 and a unit column of 40, 140 is left
// and each value column gets 70.
void PhotoFrmV4::SizeNIPColumns()
{
    m_nipCells.AutoSize(kNameCol);
    m_nipCells.AutoSize(kUnitCol);
    // The cells share what the scroll bar leaves of the grid.
    const int32_t rest =
        GlobalX::NonNegative(m_nipGrid->ClientWidth() - m_nipCells.ColWidth(kNameCol) - m_nipCells.ColWidth(kUnitCol));
    const int32_t half = Rounding::CLng(rest / 2.0);
    m_nipCells.SetColWidth(kPerServeCol, half);
    m_nipCells.SetColWidth(kPer100Col, half);
}

// Adds the grid rows of the reference nutrients of the query; with
// storedOnly only those for which the product has a stored value.
void PhotoFrmV4::AddNIPRows(const QString& sql, const QString& country, const TextDictionary& per100,
                            const TextDictionary& perServe, bool storedOnly, int32_t& row)
{
    // The row counter is both input and output. LoadNIP passes the same one to two calls, so the
    // second list continues below the first, and its final value tells whether anything was
    // listed.
    const std::shared_ptr<MyRecordset> rs = m_projectDb->OpenRecordset(sql, DAOConst::dbOpenSnapshot, false, {country});
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const QVariant id = rs->FValue(QStringLiteral("KalorvaneNutrientID"));
        // The dictionaries are keyed by the nutrient id as text, so the id is turned into the same
        // form for the lookup.
        const QString key = id.isNull() ? QString() : QString::number(id.toInt());
        // One stored value of either kind is enough to list a disabled nutrient. SaveNIP deletes
        // the product's rows and rewrites them from the grid, so a nutrient left out here would
        // lose its value at the next save.
        if (storedOnly && !per100.Exists(key) && !perServe.Exists(key))
            continue;
        // LoadNIP sizes the grid for the enabled nutrients alone, so the disabled ones extend it
        // row by row.
        if (row >= m_nipCells.Rows())
            m_nipCells.AddRow();
        m_nipCells.SetText(row, kNameCol, rs->FValueStr(QStringLiteral("Name")));
        m_nipCells.SetText(row, kUnitCol, rs->FValueStr(QStringLiteral("Unit")));
        // The row data carries the nutrient id to SaveNIP. A null id is kept as null and does not
        // turn into 0.
        m_nipCells.SetRowData(row, id.isNull() ? QVariant() : QVariant(id.toInt()));
        if (per100.Exists(key))
            m_nipCells.SetText(row, kPer100Col, per100.Item(key).toString());
        if (perServe.Exists(key))
            m_nipCells.SetText(row, kPerServeCol, perServe.Item(key).toString());
        ++row;
    }
    rs->CloseRS();
}

// Reads the product's stored values into two dictionaries by nutrient id and matches them in
// memory with the reference lists, so an enabled nutrient gets a row even when the product has no
// value for it.
void PhotoFrmV4::LoadNIP(int32_t productId)
{
    DebugMod::Proc trace(34130010);
    SetUpNIPGrid();
    TextDictionary per100(TextDictionary::Compare::Text);
    TextDictionary perServe(TextDictionary::Compare::Text);
    GlobalDBFunctions::LoadDictionary(
        *m_projectDb, per100,
        GlobalX::FormatAt(QStringLiteral("SELECT KalorvaneNutrientID,NutrientValue FROM ProductNIPs WHERE ProductId=@"), productId),
        false);
    GlobalDBFunctions::LoadDictionary(
        *m_projectDb, perServe,
        GlobalX::FormatAt(QStringLiteral("SELECT KalorvaneNutrientID,NutrientValuePerServe FROM ProductNIPs WHERE ProductId=@"),
                          productId),
        false);
    // SetUpNIPGrid has just lowered the flag, so it is raised again for the filling.
    m_isLoading = true;
    // A country without a list of its own keys the Australian nutrients.
    const QString enabledCountry =
        CountOf(*m_projectDb, kEnabledNutrientsSql, m_sessionCountry) > 0 ? m_sessionCountry : kFallbackCountry;
    // One row more than the nutrients, for the header: 8 enabled nutrients give 9 rows, filled
    // from row 1 to row 8.
    m_nipCells.SetRows(CountOf(*m_projectDb, kEnabledNutrientsSql, enabledCountry) + 1);
    int32_t row = 1;
    AddNIPRows(kEnabledNutrientsSql, enabledCountry, per100, perServe, false, row);
    AddNIPRows(kDisabledNutrientsSql, m_sessionCountry, per100, perServe, true, row);
    m_isLoading = false;
    // A counter still at 1 means that neither list gave a row. The blank form then replaces a grid
    // that would consist of the header alone.
    if (row == 1)
        SetUpNIPGrid();

    LoadServesAndBasis(productId);
    // The widths follow the texts, so this comes after the names and units are in place.
    SizeNIPColumns();
    // Filling the grid is no edit. The loading flag is lowered here as well, because
    // LoadServesAndBasis returns with it raised.
    m_isNIPChanged = false;
    m_isLoading = false;
}

// The product's serves per pack and serve size into the information grid,
// and the basis of the per-100 column.
void PhotoFrmV4::LoadServesAndBasis(int32_t productId)
{
    const std::shared_ptr<MyRecordset> product = OpenProductRecord(productId);
    // The flag is left raised on return; both callers lower it once they have finished with the
    // grid.
    m_isLoading = true;
    if (!product->IsEOF()) {
        SetInfoText(InfoRow::ServesPerPack, product->FValueStr(QStringLiteral("ServesPerPack")));
        SetInfoText(InfoRow::ServeSize, product->FValueStr(QStringLiteral("ServingSize")));
        // A record without a value for Per100mL counts as per 100g.
        SetPer100Basis(!product->FValueBool(QStringLiteral("Per100mL"), false));
    }
    product->CloseRS();
}

// Shows the stored rows as they were saved, in SeqNo order with their own names and units, without
// consulting the reference nutrients. Unlike AddNIPRows it puts no nutrient id into the row data.
void PhotoFrmV4::LoadNIPFromProductRows(int32_t productId)
{
    DebugMod::Proc trace(34130011);
    SetUpNIPGrid();
    const std::shared_ptr<MyRecordset> rs =
        m_projectDb->OpenRecordset(QStringLiteral("SELECT * FROM ProductNIPs WHERE ProductId=? ORDER BY SeqNo"),
                                   DAOConst::dbOpenSnapshot, false, {productId});
    std::vector<std::array<QString, kNIPCols>> lines;
    for (; !rs->IsEOF(); rs->MoveNext())
        lines.push_back({rs->FValueStr(QStringLiteral("NutrientName")), rs->FValueStr(QStringLiteral("NutrientValuePerServe")),
                         rs->FValueStr(QStringLiteral("NutrientValue")), rs->FValueStr(QStringLiteral("NutrientUnit"))});
    rs->CloseRS();
    m_nipCells.SetRows(static_cast<int32_t>(lines.size()) + 1);
    for (size_t line = 0; line < lines.size(); ++line)
        for (int32_t col = 0; col < kNIPCols; ++col)
            m_nipCells.SetText(static_cast<int32_t>(line) + 1, col, lines[line][static_cast<size_t>(col)]);
    if (lines.empty())
        SetUpNIPGrid();
    LoadServesAndBasis(productId);
    m_nipCells.AutoSize(kNameCol);
    m_isNIPChanged = false;
    m_isLoading = false;
}

// Replaces the product's rows as a whole: the old ones are deleted and the grid is written anew.
// It opens no transaction of its own; SaveProduct encloses it in one, so a failed insert also
// brings back the deleted rows. Another caller would have to do the same.
void PhotoFrmV4::SaveNIP(int32_t productId, const QDateTime& when)
{
    DebugMod::Proc trace(34130020);
    m_projectDb->Execute(QStringLiteral(" DELETE FROM ProductNIPs WHERE ProductId=?"), QVariantList{productId});
    // The condition opens the table for adding without fetching the rows of the products already
    // in it.
    const std::shared_ptr<MyRecordset> rs = m_projectDb->OpenRecordset(
        QStringLiteral("SELECT * FROM ProductNIPs WHERE ProductId IS NULL"), DAOConst::dbOpenDynaset);
    for (int32_t row = 1; row < m_nipCells.Rows(); ++row) {
        // A row without a name is not written, whatever its values, while a named row is written
        // even with both values empty. The sequence number comes from the grid row, so skipped
        // rows leave gaps: names in rows 1, 2 and 4 are stored as 0, 1 and 3.
        const QString name = GetNIPName(row);
        if (name.isEmpty())
            continue;
        rs->AddNew();
        MyFields fields = rs->Fields();
        GlobalDBFunctions::SetLngField2(fields[QStringLiteral("ProductId")], productId);
        GlobalDBFunctions::SetLngField2(fields[QStringLiteral("SeqNo")], row - 1);
        // Rows appended by AddNutrientCmd_Click have no id set, and their nutrient id is stored as
        // null.
        const QVariant nutrient = m_nipCells.RowData(row);
        fields[QStringLiteral("KalorvaneNutrientId")].SetValue(nutrient.isNull() ? QVariant() : QVariant(nutrient.toInt()));
        GlobalDBFunctions::SetStrField(fields[QStringLiteral("NutrientName")], name);
        GlobalDBFunctions::SetStrField(fields[QStringLiteral("NutrientUnit")], GetNIPUnit(row));
        GlobalDBFunctions::SetStrField(fields[QStringLiteral("NutrientValue")], GetNIPPer100(row));
        GlobalDBFunctions::SetStrField(fields[QStringLiteral("NutrientValuePerServe")], GetNIPPerServe(row));
        GlobalDBFunctions::SetDateField(fields[QStringLiteral("DateLastModified")], when);
        rs->Update();
    }
    rs->CloseRS();
}

// A header text other than "Per 100g" counts as per 100 ml; letter case does not matter.
bool PhotoFrmV4::IsPer100g() const
{
    return m_nipCells.Text(0, kPer100Col).compare(kPer100g, Qt::CaseInsensitive) == 0;
}

void PhotoFrmV4::SetPer100Basis(bool per100g) { m_nipCells.SetText(0, kPer100Col, per100g ? kPer100g : kPer100ml); }

// Rebuilds the list with the codes 1 to 5 as item data, one above the array index. Code 4 finds
// "US NIP" at index 3. A code outside the list leaves nothing selected, which NIPTypeCode then
// reports as -1.
void PhotoFrmV4::SetNIPType(int32_t code)
{
    // Clearing, filling and selecting would each signal a change of index, although the user has
    // chosen nothing.
    const QSignalBlocker quiet(m_nipTypeDD);
    m_nipTypeDD->clear();
    for (int32_t type = 1; type <= static_cast<int32_t>(std::size(kNIPTypes)); ++type)
        m_nipTypeDD->addItem(QString::fromLatin1(kNIPTypes[type - 1]), type);
    m_nipTypeDD->setCurrentIndex(m_nipTypeDD->findData(code));
}

// The -1 stands for no selection; SaveProduct stores it as null.
int32_t PhotoFrmV4::NIPTypeCode() const
{
    return m_nipTypeDD->currentIndex() >= 0 ? m_nipTypeDD->currentData().toInt() : -1;
}

// The claims grid reports its edits here too. Both flags are set before MarkProductChanged, which
// may return early; with no current product IsProductDirty stays false in spite of them.
void PhotoFrmV4::MarkNIPChanged()
{
    m_isNIPChanged = true;
    m_isChanged = true;
    MarkProductChanged();
}

QString PhotoFrmV4::GetNIPName(int32_t row) const { return m_nipCells.Text(row, kNameCol); }
void PhotoFrmV4::SetNIPName(int32_t row, const QString& text) { m_nipCells.SetText(row, kNameCol, text); }
QString PhotoFrmV4::GetNIPPerServe(int32_t row) const { return m_nipCells.Text(row, kPerServeCol); }
void PhotoFrmV4::SetNIPPerServe(int32_t row, const QString& text) { m_nipCells.SetText(row, kPerServeCol, text); }
QString PhotoFrmV4::GetNIPPer100(int32_t row) const { return m_nipCells.Text(row, kPer100Col); }
void PhotoFrmV4::SetNIPPer100(int32_t row, const QString& text) { m_nipCells.SetText(row, kPer100Col, text); }
QString PhotoFrmV4::GetNIPUnit(int32_t row) const { return m_nipCells.Text(row, kUnitCol); }
void PhotoFrmV4::SetNIPUnit(int32_t row, const QString& text) { m_nipCells.SetText(row, kUnitCol, text); }

// ---- Keys and the mouse ------------------------------------------------------------------------

// A printable character on a nutrient row starts its edit with the
// character typed (the grid's own editing does it; the edit marks the panel
// when it changes the value); on the "Per Serve" header "m" and "g" set the
// basis of the per-100 column. The product's status moves only with a
// change: a key that changes nothing leaves it as it was.
void PhotoFrmV4::NIPGrid_KeyPress(int16_t& keyAscii)
{
    const QChar typed(static_cast<char16_t>(keyAscii));
    const int32_t row = m_nipCells.Row();
    // On nutrient rows, control characters and the space are dropped and everything else passes
    // unchanged to start the edit: "5" (53) passes, Backspace (8) does not.
    if (row != 0) {
        if (typed.unicode() <= u' ')
            keyAscii = 0;
        return;
    }
    // On the header row the key is swallowed in every case, so nothing can be typed over the
    // headings.
    keyAscii = 0;
    if (m_nipCells.Col() != kPerServeCol)
        return;
    const QChar letter = typed.toLower();
    if (letter != QLatin1Char('m') && letter != QLatin1Char('g'))
        return;
    const bool per100g = letter == QLatin1Char('g');
    // Typing "g" on a panel that is already per 100g ends here, before the status can move.
    if (per100g == IsPer100g())
        return;
    SetPer100Basis(per100g);
    MarkNIPChanged();
}

void PhotoFrmV4::NIPGrid_KeyDown(int16_t& keyCode)
{
    // F2 edits nutrient rows only.
    if (keyCode == 113 && m_nipCells.Row() < 1)
        keyCode = 0;
}

// Delete (46) empties the current cell, whichever column it is in. An emptied name matters most,
// since SaveNIP then skips the whole row. A cell that is already empty returns early, so the
// status stays put.
void PhotoFrmV4::NIPGrid_KeyUp(int16_t keyCode)
{
    if (keyCode != 46 || m_nipCells.Row() < 1 || GetCurrentNIPCellText().isEmpty())
        return;
    m_nipCells.SetText(m_nipCells.Row(), m_nipCells.Col(), QString());
    MarkNIPChanged();
}

void PhotoFrmV4::NIPGrid_BeforeEdit(int32_t row, int32_t col, bool& cancel)
{
    // Refuses edits on the header row. For the other rows the present text is kept, so that
    // NIPGrid_ValidateEdit can tell a real change from an edit that ended as it began.
    cancel = PanelGrid::FromView(row) < 1;
    if (!cancel)
        m_nipTextBeforeEdit = m_nipCells.Text(PanelGrid::FromView(row), PanelGrid::FromView(col));
}

// An edit that kept the cell's text as it was changes nothing of the product.
void PhotoFrmV4::NIPGrid_ValidateEdit(int32_t row, int32_t col)
{
    // This runs after the edit, so the cell already holds the new text.
    if (m_nipCells.Text(PanelGrid::FromView(row), PanelGrid::FromView(col)) != m_nipTextBeforeEdit)
        MarkNIPChanged();
}

// The tip appears on the one cell where "m" and "g" switch the basis, and is cleared when the
// selection moves elsewhere.
void PhotoFrmV4::NIPGrid_RowColChange()
{
    const bool onBasis = m_nipCells.Row() == 0 && m_nipCells.Col() == kPerServeCol;
    m_nipGrid->setToolTip(onBasis ? kBasisTip : QString());
}

void PhotoFrmV4::NIPGrid_DblClick()
{
    if (m_nipCells.Row() == 0 && m_nipCells.Col() == kPer100Col)
        SetPer100Basis(!IsPer100g());
}

// Appends a blank row and scrolls to it. The product is not marked as changed until something is
// entered there.
void PhotoFrmV4::AddNutrientCmd_Click()
{
    m_nipCells.AddRow();
    const int32_t last = m_nipCells.Rows() - 1;
    // The view counts one row and one column more than the panel cells, hence the added 1. If the
    // first and the last row are both visible the whole grid fits, and the scroll bar can go.
    const bool allShown = m_nipGrid->RowIsVisible(1) && m_nipGrid->RowIsVisible(last + 1);
    m_nipGrid->setVerticalScrollBarPolicy(allShown ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAlwaysOn);
    m_nipCells.Model().ShowCell(last + 1, kNameCol + 1);
}

// ---- Routines no command reaches ---------------------------------------------------------------

void PhotoFrmV4::InsertNIPCell()
{
    m_nipCells.AddRow();
    const int32_t col = m_nipCells.Col();
    // Shifts the current column alone, from the bottom up so that each text is copied before it is
    // overwritten. Values 5, 7, 9 with the cursor on 7 become 5, blank, 7, 9; the other columns
    // and the nutrient ids stay where they are.
    for (int32_t row = m_nipCells.Rows() - 1; row > m_nipCells.Row(); --row)
        m_nipCells.SetText(row, col, m_nipCells.Text(row - 1, col));
    m_nipCells.SetText(m_nipCells.Row(), col, QString());
    MarkNIPChanged();
}

QString PhotoFrmV4::GetCurrentNIPCellText() const { return m_nipCells.Text(m_nipCells.Row(), m_nipCells.Col()); }

bool PhotoFrmV4::IsNIPDataRow() const { return m_nipCells.Row() > 0; }

// Changes made to the grid while a product is being loaded are not edits.
void PhotoFrmV4::NotifyNIPEdited()
{
    if (m_isLoading)
        return;
    MarkProductChanged();
    MarkNIPChanged();
}

// Looks in the table NIPs, not in ProductNIPs, which SaveNIP writes.
bool PhotoFrmV4::HasNIPsRow(int32_t productId)
{
    const std::shared_ptr<MyRecordset> rs = m_projectDb->OpenRecordset(
        QStringLiteral("SELECT TOP 1 ProductId FROM NIPs WHERE ProductId=?"), DAOConst::dbOpenSnapshot, false, {productId});
    const bool found = !rs->IsEOF();
    rs->CloseRS();
    return found;
}
