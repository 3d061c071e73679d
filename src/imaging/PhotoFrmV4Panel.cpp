// The imaging window's product panel: the shown product's record in the
// information grids, the claims and the flags, its load, its save in one
// transaction with its NIP, and the status workflow that every edit drives.

#include "imaging/PhotoFrmV4.h"

#include "controls/vsFlexArrayFunctions.h"
#include "core/ClockTimer.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/TextDictionary.h"
#include "db/GlobalDBFunctions.h"
#include "db/MyDatabase.h"
#include "db/MyFields.h"
#include "db/MyRecordset.h"
#include "imaging/ProductStatus.h"
#include "platform/GridView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGraphicsView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include <iterator>

namespace {

const QString kPanelModule = QStringLiteral("PhotoFrmV4");

// The value rows in InfoRow order: the first four are InfoGrid's, the rest InfoGrid2's.
struct InfoEntry {
    // The label is the text shown in the grid and the field is the column of the product record;
    // the load and the save both find the column through this table.
    const char* label;
    const char* field;
};
constexpr InfoEntry kInfoRows[] = {
    {"Product Name", "ProductName"}, {"Brand Name", "BrandName"},   {"Serves/Pack", "ServesPerPack"},
    {"Serve Size", "ServingSize"},   {"Ingredients", "Ingredients"}, {"Contains", "Contains"},
    {"May Contain", "MayContain"},   {"Price", "Price"},             {"Notes", "Note"},
};
// The boundary between the two grids. InfoCells and InfoRowIndex both depend on it, so moving a
// row from one grid to the other means changing this number and the order of the entries together.
constexpr int32_t kInfoGridRows = 4;
// Nine entries less the four above leave five rows for the second grid.
constexpr int32_t kInfoGrid2Rows = static_cast<int32_t>(std::size(kInfoRows)) - kInfoGridRows;

// The claims in Claim order, by row of the claims grid.
constexpr InfoEntry kClaims[] = {
    {"Vegetarian", "IsDeclaredVegetarian"}, {"Declared Gluten Free", "IsDeclaredGlutenFree"}, {"TFL", "IsTFL"},
    {"GDA", "IsGDA"},                       {"NHF Tick", "IsNHFTick"},
};
constexpr int32_t kClaimRows = static_cast<int32_t>(std::size(kClaims));

// The product's fields of its three flags and its two NIP boxes.
struct BoxField {
    // A pointer to member, so SaveProduct can list its boxes in a table and read each one through
    // this.
    QCheckBox* PhotoFrmV4::*box;
    const char* field;
};

int32_t LabelColour() { return GlobalX::RGB(230, 230, 230); }

QString Field(const char* name) { return QString::fromLatin1(name); }

// A grid of the panel as high as its rows, inside its frame.
void FitGridHeight(PanelGrid& cells)
{
    GridView* view = cells.View();
    view->resize(view->width(), PhotoFrmV4::Pixels(cells.RowsHeight()) + 2 * view->frameWidth());
}

// Labels down the first column, values in the second, the labels grey.
void LayOutInfoGrid(PanelGrid& cells, int32_t firstRow, int32_t rows)
{
    // Emptying the grid first clears the values of the product shown before.
    cells.SetRows(0);
    cells.SetRows(rows);
    cells.SetCols(2);
    // The labels are taken from firstRow onwards: with firstRow 4, row 0 of the second grid is
    // labelled "Ingredients".
    for (int32_t row = 0; row < rows; ++row)
        cells.SetText(row, 0, QString::fromLatin1(kInfoRows[firstRow + row].label));
    cells.SetAlignment(0, 0, rows - 1, 1, 0);
    cells.SetBackColor(0, 0, rows - 1, 0, LabelColour());
    cells.AutoSize(0);
}

}  // namespace

// ---- The grids -------------------------------------------------------------------------------

void PhotoFrmV4::BuildInfoGrids()
{
    // The height given here is provisional; the set-up calls at the end fit each grid to its rows.
    const auto grid = [this](const char* name) {
        auto* view = new GridView(m_dataFrame);
        view->setObjectName(QString::fromLatin1(name));
        view->setGeometry(0, 0, Pixels(kProductPanelWidth), Pixels(1000));
        view->Grid().SetExtendLastCol(true);
        view->Grid().SetWordWrap(true);
        return view;
    };
    m_infoGrid = grid("InfoGrid");
    m_infoGrid2 = grid("InfoGrid2");
    m_cbGrid = grid("CBGrid");
    // The cell wrappers have to exist before the set-up calls below, which reach the grids through
    // them.
    m_infoCells = PanelGrid(m_infoGrid);
    m_info2Cells = PanelGrid(m_infoGrid2);
    m_claimCells = PanelGrid(m_cbGrid);
    for (GridView* values : {m_infoGrid, m_infoGrid2}) {
        vsFlexArrayFunctions::SetEditable(values->Grid(), true);
        // The labels are the program's: only the values are typed.
        connect(values, &GridView::BeforeEdit, this,
                [](int32_t, int32_t col, bool& cancel) { cancel = PanelGrid::FromView(col) != 1; });
        connect(values, &GridView::AfterEdit, this,
                [this] { Guarded("InfoGrid_ValidateEdit", [this] { MarkProductChanged(); }); });
    }
    // A claim ticked or unticked goes through MarkNIPChanged, which marks the product as well.
    connect(m_cbGrid, &GridView::AfterEdit, this, [this] { Guarded("CBGrid_AfterEdit", [this] { MarkNIPChanged(); }); });
    SetUpInfoGrid();
    SetUpInfoGrid2();
    SetUpClaimsGrid();
}

void PhotoFrmV4::SetUpInfoGrid()
{
    m_isLoading = true;
    LayOutInfoGrid(m_infoCells, 0, kInfoGridRows);
    // Row heights are multiples of a nutrient row, so that the grids of the panel match. Row 3
    // exists only with four rows or more; before the NIP grid is built, or when it is shorter, the
    // default height serves.
    const int32_t nipRow = m_nipCells.View() && m_nipCells.Rows() > 3 ? m_nipCells.RowHeight(3) : GridModel::kDefaultRowHeight;
    // The product name gets room for two lines: a nutrient row of 18 makes it 36.
    m_infoCells.SetRowHeight(0, 2 * nipRow);
    FitGridHeight(m_infoCells);
    m_isLoading = false;
}

void PhotoFrmV4::SetUpInfoGrid2()
{
    m_isLoading = true;
    // Position and width are taken from the first information grid, so that grid has to be in
    // place before this one and the claims grid are set up.
    m_infoGrid2->setGeometry(m_infoGrid->x(), m_infoGrid2->y(), m_infoGrid->width(), m_infoGrid2->height());
    LayOutInfoGrid(m_info2Cells, kInfoGridRows, kInfoGrid2Rows);
    const int32_t nipRow = m_nipCells.View() && m_nipCells.Rows() > 3 ? m_nipCells.RowHeight(3) : GridModel::kDefaultRowHeight;
    // Ingredients get four lines, the two allergen rows two each and the notes one. Row 3, the
    // price, keeps the height it has.
    m_info2Cells.SetRowHeight(0, 4 * nipRow);
    m_info2Cells.SetRowHeight(1, 2 * nipRow);
    m_info2Cells.SetRowHeight(2, 2 * nipRow);
    m_info2Cells.SetRowHeight(4, nipRow);
    FitGridHeight(m_info2Cells);
    m_isLoading = false;
}

// Rebuilds the rows with all ticks removed, so no claim of the previous product survives a load
// that does not set it. The tick that counts is the one in column 0, beside the label.
void PhotoFrmV4::SetUpClaimsGrid()
{
    m_isLoading = true;
    m_cbGrid->setGeometry(m_infoGrid->x(), m_cbGrid->y(), m_infoGrid->width(), m_cbGrid->height());
    m_claimCells.SetRows(0);
    m_claimCells.SetRows(kClaimRows);
    m_claimCells.SetCols(2);
    for (int32_t row = 0; row < kClaimRows; ++row) {
        m_claimCells.SetText(row, 0, QString::fromLatin1(kClaims[row].label));
        m_claimCells.SetText(row, 1, QString());
        m_claimCells.SetChecked(row, 0, false);
        m_claimCells.SetChecked(row, 1, false);
    }
    m_claimCells.SetAlignment(0, 0, kClaimRows - 1, 1, 0);
    m_claimCells.AutoSize(0);
    FitGridHeight(m_claimCells);
    m_isLoading = false;
}

// Turns the position in kInfoRows into the row within its own grid. Price is entry 7 and becomes
// row 3 of the second grid; Serve Size is entry 3 and stays row 3 of the first.
int32_t PhotoFrmV4::InfoRowIndex(InfoRow row)
{
    const int32_t index = static_cast<int32_t>(row);
    return index < kInfoGridRows ? index : index - kInfoGridRows;
}

// Has to use the same boundary as InfoRowIndex, or a value would land in the right row of the
// wrong grid.
PanelGrid& PhotoFrmV4::InfoCells(InfoRow row)
{
    return static_cast<int32_t>(row) < kInfoGridRows ? m_infoCells : m_info2Cells;
}

const PanelGrid& PhotoFrmV4::InfoCells(InfoRow row) const
{
    return static_cast<int32_t>(row) < kInfoGridRows ? m_infoCells : m_info2Cells;
}

QString PhotoFrmV4::InfoText(InfoRow row) const { return InfoCells(row).Text(InfoRowIndex(row), 1); }

void PhotoFrmV4::SetInfoText(InfoRow row, const QString& text) { InfoCells(row).SetText(InfoRowIndex(row), 1, text); }

bool PhotoFrmV4::IsClaimTicked(Claim claim) const { return m_claimCells.IsChecked(static_cast<int32_t>(claim), 0); }

// ---- Loading -----------------------------------------------------------------------------------

std::shared_ptr<MyRecordset> PhotoFrmV4::OpenProductRecord(int32_t id)
{
    // Opened as a dynaset because several callers edit the record. Whoever calls this has to test
    // for EOF, since the product may be gone, and close the recordset.
    return m_projectDb->OpenRecordset(kProductByIdSql, DAOConst::dbOpenDynaset, false, {id});
}

// Works on a recordset that is already open, so LoadProduct can use the one it has and
// RefreshShownScore can open a fresh one.
void PhotoFrmV4::ShowStoredScore(MyRecordset& product)
{
    const auto stored = [&product](const char* field) { return product.FValue(QString::fromLatin1(field)); };
    m_scoreLbl->setText(ScoreText(stored("NutrientProfileScore"), stored("BackgroundColour"), stored("Overall"),
                                  stored("FatTL"), stored("SatFatTL"), stored("SugarsTL"), stored("SodiumTL")));
}

void PhotoFrmV4::RefreshShownScore()
{
    if (m_currentProductId == -1)
        return;
    const std::shared_ptr<MyRecordset> rs = OpenProductRecord(m_currentProductId);
    if (!rs->IsEOF())
        ShowStoredScore(*rs);
    rs->CloseRS();
}

int32_t PhotoFrmV4::GetCurrentProductId() const { return GetRowProductId(m_currentRow); }

QString PhotoFrmV4::GetProductName(int32_t id)
{
    const std::shared_ptr<MyRecordset> rs = OpenProductRecord(id);
    const QString name = rs->IsEOF() ? QString() : rs->FValueStr(QStringLiteral("ProductName"));
    rs->CloseRS();
    return name;
}

void PhotoFrmV4::LoadSelectedProduct()
{
    const int32_t row = GetCurrentRow();
    if (row < 0)
        return;
    LoadProduct(row);
    RestartImageTimer();
}

// Fills the panel in stages. The set-up methods and LoadNIP lower m_isLoading when they finish, so
// it is raised again after them; otherwise the filling that follows could be taken for edits and
// move the product's status.
void PhotoFrmV4::LoadProduct(int32_t row)
{
    DebugMod::Proc trace(34120010);
    m_isLoading = true;
    // The row is recorded before the product is looked up, and GetCurrentProductId goes by it
    // further down when the photos are loaded.
    m_currentRow = row;
    const int32_t id = GetRowProductId(row);
    if (id == -1) {
        m_isLoading = false;
        return;
    }
    const std::shared_ptr<MyRecordset> rs = OpenProductRecord(id);
    if (rs->IsEOF()) {
        // Recordset and flag are put in order before the error is raised. With the flag left up,
        // PanelBox_Click would go on ignoring the user's clicks.
        rs->CloseRS();
        m_isLoading = false;
        Err::Raise(ErrNo::InvalidCall, kPanelModule,
                   GlobalX::FormatAt(QStringLiteral("The product @ is no longer in the project."), id));
    }
    // Set once the record is known to exist, because MarkProductChanged, SetProductStatus and
    // SaveProduct all write to the product with this id.
    m_currentProductId = id;
    // A 13-digit GTIN exceeds a 32-bit integer but is held exactly by a double. A null one shows
    // as an empty number.
    const QVariant gtin = rs->FValue(QStringLiteral("GTIN"));
    m_gtinBox->setText(QStringLiteral("GTIN: ") + (gtin.isNull() ? QString() : ProductListQuery::NumberText(gtin.toDouble())) +
                       QStringLiteral(" ID: ") + QString::number(id));
    m_gs1ProductName->clear();
    m_fNameLbl->setText(rs->FValueStr(QStringLiteral("ProductName")));

    SetUpClaimsGrid();
    SetUpInfoGrid();
    SetUpInfoGrid2();
    m_isLoading = true;
    // Serves per pack and serve size are left out here because LoadServesAndBasis fills them,
    // together with the basis, when the NIP is loaded.
    for (const InfoRow value : {InfoRow::ProductName, InfoRow::BrandName, InfoRow::Ingredients, InfoRow::Contains,
                                InfoRow::MayContain, InfoRow::Notes, InfoRow::Price})
        SetInfoText(value, rs->FValueStr(Field(kInfoRows[static_cast<int32_t>(value)].field)));
    for (int32_t claim = 0; claim < kClaimRows; ++claim)
        m_claimCells.SetChecked(claim, 0, rs->FValueBool(Field(kClaims[claim].field), false));
    m_incompleteCB->setChecked(rs->FValueBool(QStringLiteral("IncompleteStatus"), false));
    m_unusedCB->setChecked(rs->FValueBool(QStringLiteral("UnusedStatus"), false));
    m_unreadableCB->setChecked(rs->FValueBool(QStringLiteral("UnreadableStatus"), false));
    // Used when the record has no NIP type: 5 is "UK NIP" and 1 is "Australia/NZ NIP" in the list.
    const int32_t nipTypeDefault = m_sessionCountry == QLatin1String("UK") ? 5 : 1;
    SetNIPType(rs->FValueLng(QStringLiteral("NIPType"), nipTypeDefault));
    ShowStatus(rs->FValueLng(QStringLiteral("Status"), ProductStatus::kPending));
    ShowStoredScore(*rs);
    ShowProductFoodGroup(rs->FValue(QStringLiteral("FoodGroupId")));
    // Both values are read now because the recordset is closed before LoadNIP runs; the boxes are
    // set from them afterwards.
    const bool concentrate = rs->FValueBool(QStringLiteral("IsConcentrate"), false);
    const bool moreNutrients = rs->FValueBool(QStringLiteral("MoreNutrientsOnNIP"), false);
    rs->CloseRS();

    LoadNIP(id);
    m_isLoading = true;
    m_notAsConsumedCB->setChecked(concentrate);
    m_moreNutrientsOnNIPCB->setChecked(moreNutrients);
    LoadProductPhotos(GetCurrentProductId());
    m_isLoading = false;

    m_dataFrame->show();
    m_dataFrame->setEnabled(true);
    m_noProductMessage->hide();
    // Cleared after the filling, so whatever it touched does not count as an edit. LoadNIP has
    // already cleared the flag of the NIP.
    m_isChanged = false;
    m_sepBar->hide();
    for (QLabel* thumbnail : m_productImage) {
        thumbnail->hide();
        thumbnail->clear();
    }
    m_mainImage->hide();
    // The caption names the photo shown: none until the new product's photos show.
    m_productNameCaption->clear();
    // The caption follows the status selected in m_statusCB, not the status of the product itself.
    const bool reapproving = m_statusCB->currentIndex() >= 0 && m_statusCB->currentData().toInt() == ProductStatus::kCheckNIP;
    m_saveAndNextCmd->setText(reapproving ? ProductStatus::kReapproveAndNextCaption : ProductStatus::kSaveAndNextCaption);
    ArrangeControls();
}

// ---- Edits and the save --------------------------------------------------------------------

bool PhotoFrmV4::IsProductDirty() const { return m_currentProductId != -1 && (m_isChanged || m_isNIPChanged); }

void PhotoFrmV4::PanelBox_Click()
{
    if (!m_isLoading)
        MarkProductChanged();
}

// Moves the status in the database at the moment of the edit, ahead of the save of the edited
// values. The starting point is the stored status, not the one on screen.
void PhotoFrmV4::MarkProductChanged()
{
    if (m_currentProductId == -1)
        return;
    m_isChanged = true;
    // A project that may not be written keeps the status it has, on screen
    // as in the file; the save says why nothing was written.
    if (!m_projectDb->WriteRefusal().isEmpty())
        return;
    const int32_t stored = GetStoredStatus();
    const int32_t moved = ProductStatus::AfterEdit(stored);
    SetProductStatus(moved);
    // Once the edit has moved the product to kReviewNIP, the button no longer offers a reapproval.
    if (moved == ProductStatus::kReviewNIP && m_saveAndNextCmd->text() == ProductStatus::kReapproveAndNextCaption)
        m_saveAndNextCmd->setText(ProductStatus::kSaveAndNextCaption);
}

// Opens the record anew, since SaveProduct has closed its own by then. A product that no longer
// exists is passed over without an error.
void PhotoFrmV4::StampProductModified(int32_t id, const QDateTime& when)
{
    const std::shared_ptr<MyRecordset> rs = OpenProductRecord(id);
    if (rs->IsEOF()) {
        rs->CloseRS();
        return;
    }
    rs->Edit();
    MyFields fields = rs->Fields();
    GlobalDBFunctions::SetStrField(fields[QStringLiteral("LastModifiedBy")], m_userName);
    GlobalDBFunctions::SetDateField(fields[QStringLiteral("DateLastModified")], when);
    rs->Update();
    rs->CloseRS();
}

// Every step inside one transaction; a step that fails rolls all of it
// back, and the edits stay in the panel, still to be saved.
void PhotoFrmV4::SaveProduct()
{
    // With nothing to save this returns quietly, so the approval and the change of status can call
    // it without checking first.
    if (m_currentRow == -1 || !IsProductDirty() || !m_projectDb)
        return;
    DebugMod::Proc trace(34120001);
    // Moving on from a product whose changes cannot be written: the keyer is
    // told once, and the changes go with the product shown.
    if (RefuseProjectWriting(QStringLiteral("Saving product %1").arg(m_currentProductId))) {
        m_isChanged = false;
        m_isNIPChanged = false;
        return;
    }
    // Keeps the delayed photo load from starting while the save is under way.
    StopImageTimer();
    const int32_t id = m_currentProductId;
    m_projectDb->BeginTrans();
    try {
        const std::shared_ptr<MyRecordset> rs = OpenProductRecord(id);
        // Raised inside the try block, so that the handler below rolls the transaction back.
        if (rs->IsEOF())
            Err::Raise(ErrNo::InvalidCall, kPanelModule, QStringLiteral("The product is no longer in the project."));
        rs->Edit();
        MyFields fields = rs->Fields();
        for (const InfoRow value : {InfoRow::ProductName, InfoRow::BrandName, InfoRow::Ingredients, InfoRow::Contains,
                                    InfoRow::MayContain, InfoRow::Notes, InfoRow::Price})
            GlobalDBFunctions::SetStrField(fields[Field(kInfoRows[static_cast<int32_t>(value)].field)],
                                           InfoText(value).trimmed());
        for (const Claim claim : {Claim::GlutenFree, Claim::Vegetarian, Claim::TFL, Claim::GDA, Claim::NHFTick})
            GlobalDBFunctions::SetBoolField(fields[Field(kClaims[static_cast<int32_t>(claim)].field)], IsClaimTicked(claim));
        const BoxField boxes[] = {{&PhotoFrmV4::m_incompleteCB, "IncompleteStatus"},
                                  {&PhotoFrmV4::m_unusedCB, "UnusedStatus"},
                                  {&PhotoFrmV4::m_unreadableCB, "UnreadableStatus"},
                                  {&PhotoFrmV4::m_notAsConsumedCB, "IsConcentrate"},
                                  {&PhotoFrmV4::m_moreNutrientsOnNIPCB, "MoreNutrientsOnNIP"}};
        for (const BoxField& box : boxes)
            GlobalDBFunctions::SetBoolField(fields[Field(box.field)], (this->*box.box)->isChecked());
        GlobalDBFunctions::SetLngField2(fields[QStringLiteral("SessionID")], m_sessionId);
        // These two fields are the counterpart of LoadServesAndBasis, which reads them apart from
        // the other values.
        GlobalDBFunctions::SetStrField(fields[QStringLiteral("ServingSize")], InfoText(InfoRow::ServeSize).trimmed());
        GlobalDBFunctions::SetStrField(fields[QStringLiteral("ServesPerPack")], InfoText(InfoRow::ServesPerPack).trimmed());
        // The field holds the opposite of the test: a header of "Per 100ml" is stored as true.
        GlobalDBFunctions::SetBoolField(fields[QStringLiteral("Per100mL")], !IsPer100g());
        const int32_t nipType = NIPTypeCode();
        // With no type selected the field becomes null, and the next load falls back on the
        // default for the session's country.
        fields[QStringLiteral("NIPType")].SetValue(nipType == -1 ? QVariant() : QVariant(nipType));
        rs->Update();
        rs->CloseRS();

        // One time is taken for both steps, so the NIP rows and the product carry the same
        // modification date.
        const QDateTime when = QDateTime::currentDateTime();
        SaveNIP(id, when);
        StampProductModified(id, when);
        // Done before the commit, so a failure here also undoes the save.
        RefreshCurrentRow();
        m_projectDb->CommitTrans();
    } catch (const KvError& error) {
        // The rollback comes first, then the error goes on with its number and source and a fuller
        // text. The two change flags are not touched, so IsProductDirty stays true and the save
        // can be tried again.
        m_projectDb->Rollback();
        Err::Raise(error.Number(), error.Source(),
                   GlobalX::FormatAt(QStringLiteral("The product @ was not saved, and its changes are still shown: @"),
                                     id, error.Description()));
    } catch (...) {
        m_projectDb->Rollback();
        throw;
    }
    // Reached only after the commit; clearing the flags earlier would lose track of the edits if a
    // step failed.
    m_isChanged = false;
    m_isNIPChanged = false;
}

// Stopping before starting begins the delay afresh, so moving quickly over several products leaves
// just the delay of the last one running.
void PhotoFrmV4::RestartImageTimer()
{
    m_loadImageTimer->Stop();
    m_loadImageTimer->SetInterval(IsSlowConnection() ? kSlowPhotoDelayMs : kPhotoDelayMs);
    m_loadImageTimer->Start();
}

void PhotoFrmV4::StopImageTimer() { m_loadImageTimer->Stop(); }

// ---- Status workflow ---------------------------------------------------------------------------

void PhotoFrmV4::ShowStatus(int32_t code)
{
    // The box shows the name, and the tag keeps the code as text beside it, so GetShownStatus can
    // return the code without translating the name back.
    m_statusBox->setText(ProductStatus::Name(code));
    m_statusTag = QString::number(code);
}

// An empty tag means that no status has been shown yet and gives -1.
int32_t PhotoFrmV4::GetShownStatus() const { return m_statusTag.isEmpty() ? -1 : m_statusTag.toInt(); }

// Writes the status at once with its date and user, separately from the transaction of
// SaveProduct. If the record is gone, only the display changes.
void PhotoFrmV4::SetProductStatus(int32_t status)
{
    if (m_currentProductId == -1)
        return;
    ShowStatus(status);
    const std::shared_ptr<MyRecordset> rs = OpenProductRecord(m_currentProductId);
    if (!rs->IsEOF()) {
        rs->Edit();
        MyFields fields = rs->Fields();
        // ShowStatus has just set the tag, so this is the status passed in.
        GlobalDBFunctions::SetLngField2(fields[QStringLiteral("Status")], GetShownStatus());
        GlobalDBFunctions::SetDateField(fields[QStringLiteral("DateLastStatusChange")], QDateTime::currentDateTime());
        GlobalDBFunctions::SetStrField(fields[QStringLiteral("LastStatusChangeBy")], m_userName);
        rs->Update();
    }
    rs->CloseRS();
    RefreshCurrentRow();
}

// Reads the file and not the screen, as a snapshot because nothing is edited. A missing record and
// an empty status both give 0.
int32_t PhotoFrmV4::GetStoredStatus()
{
    const std::shared_ptr<MyRecordset> rs =
        m_projectDb->OpenRecordset(kProductByIdSql, DAOConst::dbOpenSnapshot, false, {m_currentProductId});
    const int32_t status = rs->IsEOF() ? 0 : rs->FValueLng(QStringLiteral("Status"), 0);
    rs->CloseRS();
    return status;
}

void PhotoFrmV4::ApproveCmd_Click()
{
    if (!CanApprove() || RefuseProjectWriting(QStringLiteral("Approve")))
        return;
    // The save comes first: if it fails, its error leaves this method before the product can be
    // approved. SaveProduct does not write the status, so the approval replaces whatever status
    // the edits had moved the product to.
    SaveProduct();
    SetProductStatus(ProductStatus::kApproved);
}

void PhotoFrmV4::ChangeStatusCmd_Click()
{
    if (!CanApprove())
        return;
    // Opens the menu at the lower left corner of the button.
    m_changeStatusMenu->popup(m_changeStatusCmd->mapToGlobal(QPoint(0, m_changeStatusCmd->height())));
}

void PhotoFrmV4::ChangeStatus_Click(int32_t status)
{
    // The right to approve is tested again, because the choice arrives separately from the click
    // that opened the menu.
    if (!CanApprove() || RefuseProjectWriting(QStringLiteral("The change of status")))
        return;
    // As with the approval, a save that fails keeps the status from changing.
    SaveProduct();
    SetProductStatus(status);
}
