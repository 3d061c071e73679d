/*
 * Builds the measures pane's controls and carries its values between them and the bound document.
 * Update drives both directions: loading runs LoadMeasures, which empties the grid and refills it
 * through PutMeasure, and storing runs value(), which reads the rows back into the same nested
 * array. A row's state sits in the data of its column 0 cell, and the grey text and the stored "_"
 * are derived from it. The volume boxes and the liquid box also write on change through
 * WriteThrough, while mLoading keeps RefreshWindow quiet as Update fills them. Sizes and positions
 * are in twips, converted from Qt's pixels where a widget is measured.
 */
#include "panes/MeasuresDefinitionGrid.h"

#include "controls/DocumentControl.h"
#include "controls/DrawFunctions.h"
#include "controls/InfoBox.h"
#include "controls/vsFlexArrayFunctions.h"
#include "core/AppColours.h"
#include "core/ControlInfo.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/Publics.h"
#include "core/VariantArray.h"
#include "core/WER.h"
#include "data/DBClass.h"
#include "docmodel/DocumentDatabaseControl.h"
#include "docmodel/StoredValues.h"
#include "grid/window/DocumentWindowHost.h"
#include "nutrition/CalcFunctions.h"
#include "platform/ControlPlacement.h"
#include "platform/GridModel.h"
#include "platform/GridView.h"
#include "platform/SystemColours.h"
#include "platform/Twips.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSet>
#include <QStyle>
#include <QStyleOptionButton>

namespace {

// Row counts include the header row 0. LoadMeasures compares the measures plus header with
// kInitialRows and then picks kMinRows or adds kSpareMeasureRows, so blank rows for new measures
// follow the last one.
constexpr int32_t kInitialRows = 10;
constexpr int32_t kCols = 4;
constexpr int32_t kMinRows = 15;
constexpr int32_t kSpareMeasureRows = 5;
constexpr int32_t kShownRows = 15;
constexpr int32_t kMinGridHeight = 1440;
constexpr int32_t kMargin = 100;
constexpr int16_t kFormatMark = 1;
using CalcFunctions::kUnknown;
// Column 0's check box: none, ticked, unticked.
enum CheckState { kNoCheck = 0, kTicked = 1, kUnticked = 2 };

// The picture of a check box as the style draws it.
QPixmap CheckPicture(bool ticked, const QWidget* look)
{
    // The picture is drawn by the widget's own style, so it matches the real check boxes around
    // it. The indicator's width serves for both sides, and the transparent fill lets the cell's
    // background show through.
    QStyleOptionButton option;
    option.initFrom(look);
    const int size = look->style()->pixelMetric(QStyle::PM_IndicatorWidth, &option, look);
    option.rect = QRect(0, 0, size, size);
    option.state = QStyle::State_Enabled | (ticked ? QStyle::State_On : QStyle::State_Off);
    QPixmap picture(size, size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    look->style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter, look);
    return picture;
}

using StoredValues::Inner;

// Weights and descriptions may be shorter than the names array. A missing element comes back as an
// invalid variant, which PutMeasure treats as an unknown weight or no description.
QVariant ElementOr(const VariantArray& array, int32_t index)
{
    return array.Has(index) ? array.At(index) : QVariant();
}

double TwipsOf(int pixels) { return Twips::FromPixels(pixels); }

}  // namespace

int32_t MeasuresDefinitionGrid::WarningColour() { return GlobalX::RGB(255, 0, 0); }
int32_t MeasuresDefinitionGrid::NoteColour() { return GlobalX::RGB(0, 0, 255); }
int32_t MeasuresDefinitionGrid::HiddenRowColour() { return GlobalX::RGB(128, 128, 128); }

// The order matters: Grid() needs mUi.Grid, ConnectBoxes uses the controls that BuildBottomPane
// creates, and the closing ShowInfo comes once the info box exists.
MeasuresDefinitionGrid::MeasuresDefinitionGrid(QWidget* parent)
    : UserControl(QStringLiteral("MeasuresDefinitionGrid"), parent)
{
    DebugMod::Proc trace(19101001);
    mUi.Grid = new GridView(this);
    mUi.Grid->setObjectName(QStringLiteral("Grid"));
    // The grid's own editors stay off because the line edit created below is laid over the current
    // cell instead.
    mUi.Grid->SetOwnEditors(false);
    mUi.Grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mUi.Grid->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mUi.Grid->setAcceptDrops(true);
    // A scroll area gets its mouse and drag events at the viewport, so the viewport needs the drop
    // flag and the event filter as well.
    mUi.Grid->viewport()->setAcceptDrops(true);
    mUi.Grid->viewport()->installEventFilter(this);
    mUi.CellEditor = new QLineEdit(this);
    mUi.CellEditor->setObjectName(QStringLiteral("CellEditor"));
    mUi.CellEditor->setFrame(false);
    mUi.CellEditor->hide();

    GridModel& grid = Grid();
    grid.SetCols(kCols);
    grid.SetRows(kInitialRows);
    grid.SetColWidth(kCheckCol, 250);
    grid.SetColWidth(kNameCol, 2000);
    grid.SetColWidth(kWeightCol, 1000);
    grid.SetColAlignment(kWeightCol, GridModel::kRightCentre);
    vsFlexArrayFunctions::ApplyGridStyle(grid, MainModule::ProgramGridStyle, true);
    grid.SetEditable(0);
    grid.SetAllowUserResizing(1);
    grid.SetExtendLastCol(true);
    SetColumnHeaders();
    grid.SetRow(1);
    grid.SetCol(kCheckCol);

    BuildBottomPane();
    ConnectBoxes();
    ConnectGrid();
    // Child widgets don't paint their palette background by themselves, so the grey shows only
    // with auto-fill switched on.
    for (QWidget* pane : {static_cast<QWidget*>(this), mUi.BottomPane, mUi.Advanced,
                          static_cast<QWidget*>(mUi.IsLiquid)}) {
        QPalette palette = pane->palette();
        palette.setColor(QPalette::Window, SystemColours::Resolve(DrawFunctions::Grey(245)));
        pane->setPalette(palette);
        pane->setAutoFillBackground(true);
    }
    ShowInfo(QString(), NoteColour());
}

MeasuresDefinitionGrid::~MeasuresDefinitionGrid() = default;

GridModel& MeasuresDefinitionGrid::Grid() const { return mUi.Grid->Grid(); }

void MeasuresDefinitionGrid::BuildBottomPane()
{
    mUi.BottomPane = new QWidget(this);
    mUi.BottomPane->setObjectName(QStringLiteral("BottomPane"));
    QWidget* bottom = mUi.BottomPane;
    // The labels are kept in no member: their parent widget owns them, and nothing changes their
    // text later.
    auto label = [](QWidget* parent, const QString& caption, double left, double top, double width) {
        auto* text = new QLabel(caption, parent);
        ControlPlacement::Move(text, left, top, width, 285);
        return text;
    };
    auto box = [](QWidget* parent, const char* name, double left, double top, double width) {
        auto* edit = new QLineEdit(parent);
        edit->setObjectName(QString::fromLatin1(name));
        ControlPlacement::Move(edit, left, top, width, 285);
        return edit;
    };
    // The volume boxes hold a cup's millilitres and grams whole (236.5882 mL
    // = 244 g): a box that scrolls its text shows the density wrong.
    label(bottom, QStringLiteral("Volume:"), 0, 60, 800);
    mUi.VolML = box(bottom, "VolML", 800, 30, 1200);
    label(bottom, QStringLiteral("mL ="), 2050, 60, 500);
    mUi.VolG = box(bottom, "VolG", 2550, 30, 1000);
    label(bottom, QStringLiteral("g"), 3600, 60, 200);
    mUi.IsLiquid = new QCheckBox(QStringLiteral("Liquid"), bottom);
    mUi.IsLiquid->setObjectName(QStringLiteral("IsLiquid"));
    ControlPlacement::Move(mUi.IsLiquid, 3850, 30, 1000, 285);

    mUi.Advanced = new QWidget(bottom);
    mUi.Advanced->setObjectName(QStringLiteral("Advanced"));
    // Children are placed relative to their parent, so the boxes made below start again from 0
    // inside Advanced, which itself begins 400 twips down the bottom pane.
    ControlPlacement::Move(mUi.Advanced, 0, 400, 4200, 700);
    label(mUi.Advanced, QStringLiteral("Default measure:"), 0, 30, 1900);
    mUi.DefaultMeasure = box(mUi.Advanced, "DefaultMeasure", 1950, 0, 2000);
    label(mUi.Advanced, QStringLiteral("Edible portion (%):"), 0, 380, 1900);
    mUi.EdiblePortion = box(mUi.Advanced, "EdiblePortion", 1950, 350, 700);

    mUi.CopyFromCmd = new QPushButton(QStringLiteral("Copy Measures From..."), bottom);
    mUi.CopyFromCmd->setObjectName(QStringLiteral("CopyFromCmd"));
    ControlPlacement::Move(mUi.CopyFromCmd, 0, 1150, 2400, 375);
    ControlPlacement::Move(bottom, kMargin, 0, 4900, 1600);

    mUi.InfoBox = new ::InfoBox(this);
    mUi.InfoBox->setObjectName(QStringLiteral("InfoBox"));

    mUi.CopyFromMenu = new QMenu(this);
    mUi.CopyFromMenu->setObjectName(QStringLiteral("CopyFromMenu"));
    // Starts with no caption and invisible, so at first the menu shows only "Other...".
    mUi.CopyFromBasedOnDocumentCmd = mUi.CopyFromMenu->addAction(QString());
    mUi.CopyFromBasedOnDocumentCmd->setObjectName(QStringLiteral("CopyFromBasedOnDocumentCmd"));
    mUi.CopyFromBasedOnDocumentCmd->setVisible(false);
    mUi.CopyFromFoodOrRecipeCmd = mUi.CopyFromMenu->addAction(QStringLiteral("Other..."));
    mUi.CopyFromFoodOrRecipeCmd->setObjectName(QStringLiteral("CopyFromFoodOrRecipeCmd"));
    mUi.DragDropMenu = new QMenu(this);
    mUi.DragDropMenu->setObjectName(QStringLiteral("DragDropMenu"));
    mUi.CopyCmd = mUi.DragDropMenu->addAction(QStringLiteral("Copy"));
    mUi.CopyCmd->setObjectName(QStringLiteral("CopyCmd"));
    mUi.CancelCmd = mUi.DragDropMenu->addAction(QStringLiteral("Cancel"));
    mUi.CancelCmd->setObjectName(QStringLiteral("CancelCmd"));
    mUi.DragDropMenu->setDefaultAction(mUi.CopyCmd);
}

void MeasuresDefinitionGrid::ConnectBoxes()
{
    // textChanged fires for setText as well as for typing, so loading runs these handlers too.
    // That is why Update clears mDirty only after the boxes are filled, and why RefreshWindow
    // checks mLoading.
    connect(mUi.VolG, &QLineEdit::textChanged, this, [this](const QString& text) {
        Handle("VolG_Change", [&] {
            mDirty = true;
            WriteThrough(QStringLiteral("VolumeG"), CalcFunctions::ParseCodedValue(text));
        });
    });
    connect(mUi.VolML, &QLineEdit::textChanged, this, [this](const QString& text) {
        Handle("VolML_Change", [&] {
            mDirty = true;
            WriteThrough(QStringLiteral("VolumeML"), CalcFunctions::ParseCodedValue(text));
        });
    });
    // Set by the program as well as clicked: the document follows either way.
    connect(mUi.IsLiquid, &QCheckBox::stateChanged, this, [this] {
        Handle("IsLiquid_Click", [&] {
            WriteThrough(QStringLiteral("IsLiquid"), mUi.IsLiquid->isChecked());
            mDirty = true;
        });
    });
    // These two boxes only mark the pane dirty. Their text reaches the document when Update stores
    // the pane, not while the user types.
    connect(mUi.DefaultMeasure, &QLineEdit::textChanged, this, [this] { mDirty = true; });
    connect(mUi.EdiblePortion, &QLineEdit::textChanged, this, [this] { mDirty = true; });
    // The default measure is free text, so it is left out of the key filter that the three number
    // boxes get.
    for (QLineEdit* box : {mUi.VolML, mUi.VolG, mUi.EdiblePortion}) {
        auto* relay = new InputRelay(box);
        // The box is captured by value: a reference to the loop variable would dangle once the
        // loop ends. The relay is a child of its box and goes with it.
        relay->OnKeyPress = [this, box](int16_t& keyAscii) {
            Handle("Box_KeyPress", [&] { FilterValueKey(box->text(), keyAscii); });
        };
    }
    connect(mUi.CopyFromCmd, &QPushButton::clicked, this, [this] { CopyFromCmd_Click(); });
    connect(mUi.CopyFromBasedOnDocumentCmd, &QAction::triggered, this, [this] { CopyFromBasedOnDocumentCmd_Click(); });
    connect(mUi.CopyFromFoodOrRecipeCmd, &QAction::triggered, this, [this] { CopyFromFoodOrRecipeCmd_Click(); });
    // The two actions only record the answer in mDropChoice; neither copies anything itself.
    connect(mUi.CopyCmd, &QAction::triggered, this, [this] { mDropChoice = true; });
    connect(mUi.CancelCmd, &QAction::triggered, this, [this] { mDropChoice = false; });
}

// ---- Partners -------------------------------------------------------------------------

void MeasuresDefinitionGrid::SetDataSource(const QString& name)
{
    mDataSource = name;
    // The control may not be there yet when the name is set. The result is then null, and Host()
    // tries again at the next use.
    mHost = qobject_cast<DocumentControl*>(Publics::FindDocumentControlByName(BoundPanes::Container(this), name));
}

DocumentControl* MeasuresDefinitionGrid::Host()
{
    // mHost is a QPointer and becomes null by itself when the document control is destroyed, so
    // this test covers both a control not found yet and one that has gone. Callers must still
    // expect null.
    if (!mHost)
        mHost = qobject_cast<DocumentControl*>(
            Publics::FindDocumentControlByName(BoundPanes::Container(this), mDataSource));
    return mHost;
}

std::shared_ptr<::DBClass> MeasuresDefinitionGrid::Database()
{
    DocumentControl* host = Host();
    // Any missing link (host, document or database control) gives a null database. The lock code
    // reads that as "not published" and locks nothing.
    DocumentDatabaseControl* dbcc = host && host->Doc() ? host->DB() : nullptr;
    return dbcc ? dbcc->DBClass() : nullptr;
}

void MeasuresDefinitionGrid::Refresh()
{
    WER::FatalError(QString::fromLatin1(kRefreshTag), true);
}

// ---- The grid's rows ------------------------------------------------------------------

void MeasuresDefinitionGrid::SetColumnHeaders()
{
    GridModel& grid = Grid();
    grid.SetTextMatrix(0, kNameCol, QStringLiteral("Common Measure"));
    grid.SetTextMatrix(0, kWeightCol, QStringLiteral("Weight (g)"));
    grid.SetTextMatrix(0, kDescriptionCol, QStringLiteral("Description"));
}

void MeasuresDefinitionGrid::Clear()
{
    GridModel& grid = Grid();
    grid.Clear();
    // The notice belongs to a row number. Kept past this point, it would show up for whatever
    // measure lands on that row next.
    mNoticeRow = -1;
    mNotice.clear();
    SetColumnHeaders();
    grid.SetRow(1);
    grid.SetCol(kNameCol);
}

bool MeasuresDefinitionGrid::HasCheckBox(int32_t row) const
{
    // An invalid variant converts to 0, which is kNoCheck, so a cell without data counts as having
    // no check box.
    return Grid().Cell(GridModel::CellProperty::Data, row, kCheckCol).toInt() != kNoCheck;
}

bool MeasuresDefinitionGrid::IsChecked(int32_t row) const
{
    return Grid().Cell(GridModel::CellProperty::Data, row, kCheckCol).toInt() == kTicked;
}

bool MeasuresDefinitionGrid::IsHiddenRow(int32_t row) const
{
    // A row with no check box is not hidden: only kUnticked counts. This is why the test is not
    // simply the opposite of IsChecked.
    return Grid().Cell(GridModel::CellProperty::Data, row, kCheckCol).toInt() == kUnticked;
}

// Writes the state and its picture together. The row tests read only the data, so changing the
// picture alone would show a tick that value() doesn't store.
void MeasuresDefinitionGrid::SetCheckBox(int32_t row, int state)
{
    GridModel& grid = Grid();
    grid.SetCell(GridModel::CellProperty::Data, row, kCheckCol, -1, -1, state);
    grid.SetCell(GridModel::CellProperty::Picture, row, kCheckCol, -1, -1,
                 state == kNoCheck ? QVariant() : QVariant(CheckPicture(state == kTicked, mUi.Grid)));
}

void MeasuresDefinitionGrid::SetChecked(int32_t row, bool checked)
{
    // Runs AfterEdit after the change, as an edit would. PutMeasure calls SetCheckBox directly
    // instead, so filling the grid doesn't count as the user's editing.
    Handle("Grid_CheckBox", [&] {
        SetCheckBox(row, checked ? kTicked : kUnticked);
        AfterEdit(row, kCheckCol);
    });
}

void MeasuresDefinitionGrid::RemoveCheckBoxes()
{
    for (int32_t row = 1; row < Grid().Rows(); ++row)
        SetCheckBox(row, kNoCheck);
}

// Takes the colour from the check-box state, so it has to run after SetCheckBox. For a row that
// isn't hidden it puts back the grid's normal text colour.
void MeasuresDefinitionGrid::ColourRow(int32_t row)
{
    GridModel& grid = Grid();
    grid.SetCell(GridModel::CellProperty::ForeColor, row, 0, row, grid.Cols() - 1,
                 IsHiddenRow(row) ? HiddenRowColour() : grid.ForeColor());
}

bool MeasuresDefinitionGrid::IsRowLocked(int32_t row) const
{
    // No flag means unlocked, the state in which LoadMeasures and SetLockFlags leave rows before
    // any lock is set. A flag of any type but bool ends in the assertion.
    const QVariant flag = Grid().RowData(row);
    if (flag.isNull())
        return false;
    WER::Assert(flag.typeId() == QMetaType::Bool, QString::fromLatin1(kLockTag));
    return flag.toBool();
}

void MeasuresDefinitionGrid::SetRowLock(int32_t row)
{
    const std::shared_ptr<::DBClass> db = Database();
    DocumentControl* host = Host();
    // The tests run from left to right, so an unnamed row, a missing partner or a new document
    // settles the answer before the database is asked about the document id.
    const bool locked = !Grid().TextMatrix(row, kNameCol).isEmpty() && db && host && !host->isnew() &&
                        db->IsDocumentPublished(host->docid());
    Grid().SetRowData(row, locked);
}

// Every named row of a published document is locked: a measure other
// documents use may be renamed or deleted in none of its rows.
void MeasuresDefinitionGrid::SetLockFlags()
{
    GridModel& grid = Grid();
    // Old flags go first, because the early return below would otherwise leave locks from the
    // document shown before.
    for (int32_t row = 1; row < grid.Rows(); ++row)
        grid.SetRowData(row, QVariant());
    const std::shared_ptr<::DBClass> db = Database();
    DocumentControl* host = Host();
    // Asks the database once for the whole document, so an unpublished one costs no query per row.
    if (!db || !host || host->isnew() || !db->IsDocumentPublished(host->docid()))
        return;
    for (int32_t row = 1; row < grid.Rows(); ++row)
        SetRowLock(row);
}

// ---- The measures value ---------------------------------------------------------------

void MeasuresDefinitionGrid::Setvalue(const QVariant& measures)
{
    Handle("value", [&] { LoadMeasures(measures, true); });
}

void MeasuresDefinitionGrid::PutMeasure(int32_t row, const QString& name, bool shown, const QVariant& weight,
                                         const QVariant& description)
{
    GridModel& grid = Grid();
    grid.SetTextMatrix(row, kNameCol, name);
    // The state is set before ColourRow at the end, which reads it to choose grey or the normal
    // colour.
    SetCheckBox(row, shown ? kTicked : kUnticked);
    const float grams = weight.isNull() ? kUnknown : weight.toFloat();
    grid.SetTextMatrix(row, kWeightCol, CalcFunctions::FormatValue(grams, QString(), QString(), -1));
    // A null description leaves the cell untouched, so the row must already be empty, as it is
    // after Clear in LoadMeasures.
    if (!description.isNull())
        grid.SetTextMatrix(row, kDescriptionCol, description.toString());
    ColourRow(row);
}

void MeasuresDefinitionGrid::LoadMeasures(const QVariant& measures, bool includeHidden)
{
    DebugMod::Proc trace(19101002);
    // The old contents go before the value is looked at, so a null or a value that is no array
    // leaves an empty grid. In that case the row count stays as it was and the pane is not
    // arranged again.
    Clear();
    // Cleared weights are remembered by row number and would be matched to the wrong measures once
    // the rows are refilled.
    mClearedWeights.clear();
    Host();
    RemoveCheckBoxes();
    GridModel& grid = Grid();
    for (int32_t row = 1; row < grid.Rows(); ++row) {
        grid.SetRowData(row, QVariant());
        ColourRow(row);
    }
    if (VariantKind::IsNothing(measures) || !VariantKind::IsArray(measures))
        return;
    const VariantArray value = measures.value<VariantArray>();
    const VariantArray names = Inner(value, 1);
    const VariantArray weights = Inner(value, 2);
    const VariantArray descriptions = Inner(value, 3);
    // Index 0 of the arrays holds no measure, so the upper bound is also the number of measures. A
    // negative bound counts as none.
    const int32_t n = std::max(0, names.UBound());
    // With 9 measures, 9 + 1 = 10 is within kInitialRows and the grid gets 15 rows; with 12, 13 is
    // above it and the grid gets 13 + 5 = 18.
    grid.SetRows(n + 1 <= kInitialRows ? kMinRows : n + 1 + kSpareMeasureRows);
    // Repeated because SetRows may have added rows that the first call didn't reach.
    RemoveCheckBoxes();

    // Shown measures are placed first and hidden ones after them, with row running on through both
    // loops. Names "cup", "_slice", "tbsp" fill row 1 with cup, row 2 with tbsp and row 3 with
    // slice, unticked. value() reads in row order, so storing the pane again keeps this new order.
    int32_t row = 1;
    for (int32_t i = 1; i <= n; ++i) {
        const QString name = names.At(i).toString();
        if (name.startsWith(kHiddenMark))
            continue;
        PutMeasure(row++, name, true, ElementOr(weights, i), ElementOr(descriptions, i));
    }
    if (includeHidden) {
        for (int32_t i = 1; i <= n; ++i) {
            const QString name = names.At(i).toString();
            if (!name.startsWith(kHiddenMark))
                continue;
            // The mark is taken off for display, and the unticked box carries the meaning instead;
            // StoredName puts the mark back.
            PutMeasure(row++, name.mid(1, kMaxNameChars), false, ElementOr(weights, i), ElementOr(descriptions, i));
        }
    }
    grid.SetRow(1);
    // Comes after the names are in place, because SetRowLock locks only rows that have one.
    // ArrangePane follows since the grid's height depends on the new row count.
    SetLockFlags();
    ArrangePane();
}

// Searches upwards from the last row, and text in any of the three columns makes a row used. An
// empty grid gives 0, so the loop in value() doesn't run.
int32_t MeasuresDefinitionGrid::LastUsedRow() const
{
    const GridModel& grid = Grid();
    for (int32_t row = grid.Rows() - 1; row >= 1; --row)
        for (int32_t col = kNameCol; col <= kDescriptionCol; ++col)
            if (!grid.TextMatrix(row, col).isEmpty())
                return row;
    return 0;
}

QString MeasuresDefinitionGrid::StoredName(int32_t row) const
{
    const QString name = Grid().TextMatrix(row, kNameCol);
    return IsHiddenRow(row) ? QChar(kHiddenMark) + name : name;
}

QVariant MeasuresDefinitionGrid::value() const
{
    const GridModel& grid = Grid();
    const int32_t last = LastUsedRow();
    // Each array starts with a filler at index 0, so appended measures begin at index 1, where
    // LoadMeasures looks for them.
    VariantArray names(VariantKind::Text, 0, {QString()});
    VariantArray weights(VariantKind::Single, 0, {0.0f});
    VariantArray descriptions(VariantKind::Text, 0, {QString()});
    QSet<QString> taken;
    for (int32_t row = 1; row <= last; ++row) {
        // A row without a name is left out even when it has a weight or a description; it still
        // counts for LastUsedRow.
        if (grid.TextMatrix(row, kNameCol).isEmpty())
            continue;
        const QString name = StoredName(row);
        // Of rows with the same stored name the first wins and later ones are dropped. The
        // comparison is exact and includes the mark: a shown "cup" and a hidden "cup" are stored
        // as "cup" and "_cup", so both are kept.
        if (taken.contains(name))
            continue;
        taken.insert(name);
        names.items.append(name);
        weights.items.append(CalcFunctions::ParseCodedValue(grid.TextMatrix(row, kWeightCol)));
        descriptions.items.append(grid.TextMatrix(row, kDescriptionCol));
    }
    return QVariant::fromValue(VariantArray(VariantKind::Variant, 0,
                                            {QVariant::fromValue<int16_t>(kFormatMark), QVariant::fromValue(names),
                                             QVariant::fromValue(weights), QVariant::fromValue(descriptions)}));
}

// ---- Loading and storing the document values ------------------------------------------

void MeasuresDefinitionGrid::Update(QObject* host, bool toDocument, bool force)
{
    (void)force;
    Handle("Update", [&] {
        DebugMod::Proc trace(19101003);
        if (!mHost)
            Host();
        // A caller may pass null or some other object. The cast then gives null and the pane's own
        // document is used; if there is none either, nothing is done and mDirty stays as it was.
        auto* source = qobject_cast<DocumentControl*>(host);
        if (!source)
            source = Host();
        if (!source)
            return;
        if (toDocument) {
            // A name or weight still in the cell editor is stored with the rest.
            CommitEdit();
            // The commit result isn't tested: a refused name leaves the cell's earlier text, and
            // that is what value() stores here.
            source->SetDataProperty(QStringLiteral("Measures"), value());
            source->SetDataProperty(QStringLiteral("VolumeG"), CalcFunctions::ParseCodedValue(mUi.VolG->text()));
            source->SetDataProperty(QStringLiteral("VolumeML"), CalcFunctions::ParseCodedValue(mUi.VolML->text()));
            source->SetDataProperty(QStringLiteral("IsLiquid"), mUi.IsLiquid->isChecked());
            source->SetDataProperty(QStringLiteral("DefaultMeasure"), mUi.DefaultMeasure->text());
            source->SetDataProperty(QStringLiteral("EdiblePortion"),
                                    CalcFunctions::ParseCodedValue(mUi.EdiblePortion->text()));
        } else {
            // The boxes filled below fire their change handlers, which write through to the
            // document. The flag stops those writes from refreshing the window once per box.
            mLoading = true;
            auto number = [&](QStringView name) {
                const QVariant stored = source->DataProperty(name);
                // A property without a value becomes the unknown code rather than 0, so a missing
                // density isn't taken for a real zero.
                const float v = VariantKind::IsNothing(stored) ? kUnknown : stored.toFloat();
                return CalcFunctions::FormatValue(v, QString(), QString(), -1);
            };
            try {
                LoadMeasures(source->DataProperty(u"Measures"), true);
                mUi.VolG->setText(number(u"VolumeG"));
                mUi.VolML->setText(number(u"VolumeML"));
                // Read from the first figure, whatever the box's width.
                mUi.VolG->setCursorPosition(0);
                mUi.VolML->setCursorPosition(0);
                mUi.IsLiquid->setChecked(GlobalX::IfError(source->DataProperty(u"IsLiquid"), false));
                mUi.DefaultMeasure->setText(GlobalX::NullToEmpty(source->DataProperty(u"DefaultMeasure")));
                mUi.EdiblePortion->setText(number(u"EdiblePortion"));
            } catch (...) {
                // Without this reset a failed load would leave the flag set, and later edits of
                // the density would no longer refresh the window.
                mLoading = false;
                throw;
            }
            mLoading = false;
        }
        // Must stay last: filling the boxes has just set the flag through their handlers.
        mDirty = false;
    });
}

void MeasuresDefinitionGrid::WriteThrough(const QString& name, const QVariant& value)
{
    DocumentControl* host = Host();
    if (!host)
        return;
    // The value is stored even during loading; only the refresh that follows is held back by
    // mLoading.
    host->SetDataProperty(name, value);
    RefreshWindow();
}

void MeasuresDefinitionGrid::RefreshWindow()
{
    if (mLoading)
        return;
    // Climbs the parent chain and refreshes the first document window found. A pane that sits in
    // no such window does nothing.
    for (QObject* up = parent(); up; up = up->parent()) {
        if (auto* window = dynamic_cast<DocumentWindowHost*>(up)) {
            bool recalcAll = false;
            window->Refresh2(QVariant(), recalcAll);
            return;
        }
    }
}

// ---- Look and layout ------------------------------------------------------------------

void MeasuresDefinitionGrid::ArrangePane()
{
    mUi.Advanced->show();
    mUi.Grid->show();
    const GridModel& grid = Grid();
    const int32_t lineWidth = static_cast<int32_t>(TwipsOf(grid.GridLineWidth()));
    // Takes the header's height for every row and shows at most 15 of them, the rest being reached
    // by scrolling. If a row and its line took 300 twips, 18 rows would give 15 * 300 = 4500, and
    // 4 rows would give 1200, raised to 1440.
    const int32_t height = std::max<int32_t>(kMinGridHeight, (grid.RowHeight(0) + lineWidth) *
                                                                 std::min(grid.Rows(), kShownRows));
    const double paneWidth = TwipsOf(width());
    // The local variable height hides the widget's method of that name, hence this->.
    const double paneHeight = TwipsOf(this->height());
    mUi.Grid->setFrameShape(QFrame::NoFrame);
    ControlPlacement::Move(mUi.Grid, 0, 0, paneWidth, height);
    const double bottomTop = height;
    ControlPlacement::Move(mUi.BottomPane, kMargin, bottomTop, TwipsOf(mUi.BottomPane->width()),
                           TwipsOf(mUi.BottomPane->height()));
    const double infoLeft = kMargin + TwipsOf(mUi.BottomPane->width());
    // With a bottom pane of 4900 twips the notes start at 5000, so a pane 8000 wide leaves 8000 -
    // 5000 - 100 = 2900 for them. A pane 4000 wide would give -1100, hence NonNegative.
    const int32_t infoWidth = GlobalX::NonNegative(static_cast<int32_t>(paneWidth - infoLeft - kMargin));
    // The notes beside the bottom pane reach down to the pane's foot.
    const double infoTop = bottomTop + kMargin;
    const int32_t infoHeight = GlobalX::NonNegative(static_cast<int32_t>(paneHeight - infoTop - 200));
    ControlPlacement::Move(mUi.InfoBox, infoLeft, infoTop, infoWidth, infoHeight);
    mUi.InfoBox->show();
}

void MeasuresDefinitionGrid::UserControl_Resize()
{
    Handle("UserControl_Resize", [this] { ArrangePane(); });
}

void MeasuresDefinitionGrid::ApplyFont()
{
    ControlInfo::ApplyFontToAll(this, AmbientFont());
}

void MeasuresDefinitionGrid::UserControl_AmbientChanged(const QString& propertyName)
{
    Handle("UserControl_AmbientChanged", [&] {
        // Property names are compared without regard to case; changes of other ambient properties
        // are ignored.
        if (propertyName.compare(QStringLiteral("Font"), Qt::CaseInsensitive) == 0)
            ApplyFont();
    });
}

void MeasuresDefinitionGrid::DisableUI()
{
    setEnabled(false);
    for (QObject* contained : ControlInfo::Controls(this)) {
        try {
            // A contained control with an invokable DisableUI of its own runs it first, by a
            // direct call, so it has finished before the control is switched off below.
            if (contained->metaObject()->indexOfMethod("DisableUI()") >= 0)
                QMetaObject::invokeMethod(contained, "DisableUI", Qt::DirectConnection);
            // The list holds plain objects, and the static_cast is valid only for widgets, so the
            // type is tested first.
            if (contained->isWidgetType())
                static_cast<QWidget*>(contained)->setEnabled(false);
        } catch (...) {
        }
    }
}
