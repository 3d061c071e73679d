/*
 * Shows the open document's goals beside the person's reference values and carries them to and
 * from the document value "Goals". The goals live in OpenDocument and the cells hold only text
 * made from them, so SetMinGoal and SetMaxGoal alone leave the grid as it was. On a load, Update
 * lays out the columns, hands the value to the document, fills the rows and then lets Refresh2
 * write the reference columns. On a save it commits the open editor before it builds the value.
 * The host, database, catalogue and person pane are looked up at each use, and each can be null.
 */
#include "panes/GoalsGrid.h"

#include "controls/BoundPane.h"
#include "controls/DocumentControl.h"
#include "controls/Monitor.h"
#include "controls/vsFlexArrayFunctions.h"
#include "core/AppColours.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/Publics.h"
#include "core/VariantArray.h"
#include "core/WER.h"
#include "data/DBClass.h"
#include "docmodel/DocumentClass.h"
#include "docmodel/DocumentDatabaseControl.h"
#include "docmodel/OpenDocument.h"
#include "nutrition/CalcFunctions.h"
#include "nutrition/Nutrients.h"
#include "nutrition/nutrient.h"
#include "panes/PersonInfo.h"
#include "platform/GridModel.h"
#include "platform/GridView.h"
#include "platform/Twips.h"

#include <QLineEdit>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <map>

namespace {

using CalcFunctions::kUnknown;
constexpr int32_t kNameWidth = 1920;
constexpr int32_t kValueWidth = 750;
constexpr int32_t kNoWidth = 10;
constexpr int32_t kReferenceSpace = 30;
constexpr int32_t kGoalSpace = 200;
constexpr int kReferenceShade = 3;

int32_t Blue() { return GlobalX::RGB(0, 0, 255); }
int32_t Red() { return GlobalX::RGB(255, 0, 0); }

// The shade of the reference columns on a surface like the screen's.
int32_t ReferenceShade()
{
    // A QPixmap needs the running GUI application, so the shade is worked out at each call and not
    // kept as a constant.
    QPixmap surface(1, 1);
    QPainter painter(&surface);
    return Monitor::ShadeColour(kReferenceShade, &painter);
}

}  // namespace

GoalsGrid::GoalsGrid(QWidget* parent) : UserControl(QStringLiteral("GoalsGrid"), parent)
{
    DebugMod::Proc trace(18105001);
    mUi.NutrientsList = new GridView(this);
    mUi.NutrientsList->setObjectName(QStringLiteral("NutrientsList"));
    mUi.GoalGridEditCtrl = new QLineEdit(this);
    mUi.GoalGridEditCtrl->setObjectName(QStringLiteral("GoalGridEditCtrl"));
    mUi.GoalGridEditCtrl->setFrame(false);
    mUi.GoalGridEditCtrl->hide();
    GridView* list = mUi.NutrientsList;
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    list->SetOwnEditors(false);
    GridModel& grid = Grid();
    grid.SetEditable(0);
    grid.SetAllowUserResizing(1);
    grid.SetHighLight(2);
    connect(list, &GridView::AfterUserResize, this, [this](int32_t, int32_t) {
        Handle("NutrientsList_AfterUserResize", [this] {
            const std::shared_ptr<::DBClass> db = Database();
            if (!db)
                return;
            // One drag stores the widths of all eleven columns, under "Column0" to "Column10", the
            // same keys LayoutGoalsGrid reads back.
            for (int32_t col = 0; col < kColCount; ++col)
                db->SaveUserSetting(QString::fromLatin1(kWidthsSection), QStringLiteral("Column") + QString::number(col),
                                    Grid().ColWidth(col));
        });
    });
    // Creates mEditor, which CommitGoalEdit and IsEditing use without a null check, so this must
    // run before anything can ask the pane for Dirty or a commit.
    ConnectEditing();
    Handle("UserControl_Initialize", [this] {
        LayoutGoalsGrid();
        FillGoalsGrid();
    });
}

GoalsGrid::~GoalsGrid() = default;

GridModel& GoalsGrid::Grid() const { return mUi.NutrientsList->Grid(); }

void GoalsGrid::ApplyLook()
{
    vsFlexArrayFunctions::ApplyGridStyle(Grid(), MainModule::ProgramGridStyle, false);
}

// ---- Partners -------------------------------------------------------------------------

DocumentControl* GoalsGrid::Host() const
{
    const QObject* container = BoundPanes::Container(this);
    // The QPointer turns null when the host is destroyed, so a deleted control is never compared
    // here. A matching name is not enough: the walk up the parents confirms that the host still
    // sits below this pane's container. A search that finds nothing leaves mHost null, and the
    // next call searches again.
    if (mHost && Publics::IsNamed(mHost, mDataSource)) {
        for (const QObject* above = mHost->parent(); above; above = above->parent())
            if (above == container)
                return mHost;
    }
    mHost = qobject_cast<DocumentControl*>(Publics::FindDocumentControlByName(container, mDataSource));
    return mHost;
}

std::shared_ptr<::DBClass> GoalsGrid::Database() const
{
    DocumentControl* host = Host();
    DocumentDatabaseControl* dbcc = host ? host->DB() : nullptr;
    return dbcc ? dbcc->DBClass() : nullptr;
}

std::shared_ptr<::Nutrients> GoalsGrid::Catalogue() const
{
    const std::shared_ptr<::DBClass> db = Database();
    return db ? db->Nutrients() : nullptr;
}

PersonInfo* GoalsGrid::Person() const
{
    // Null when no control has that name, and also when the one found is not a PersonInfo.
    return qobject_cast<PersonInfo*>(Publics::FindControlByName(BoundPanes::Container(this), mRDISource));
}

// ---- Goal sets ------------------------------------------------------------------------

bool GoalsGrid::Dirty()
{
    // The commit can store a goal and so set mDirty, which is why it comes before the read. An
    // entry that is refused leaves the mark as it was.
    CommitGoalEdit();
    return mDirty;
}

OpenDocument* GoalsGrid::HeldBy() const
{
    const DocumentControl* host = Host();
    return host && host->Doc() ? &host->Doc()->Open() : nullptr;
}

float GoalsGrid::MinGoal(int32_t nutid)
{
    const OpenDocument* open = HeldBy();
    return open ? open->GoalOf(nutid).min : kUnknown;
}

float GoalsGrid::MaxGoal(int32_t nutid)
{
    const OpenDocument* open = HeldBy();
    return open ? open->GoalOf(nutid).max : kUnknown;
}

void GoalsGrid::SetMinGoal(int32_t nutid, float goal)
{
    if (OpenDocument* open = HeldBy())
        open->SetMinGoal(nutid, goal);
    mDirty = true;
}

void GoalsGrid::SetMaxGoal(int32_t nutid, float goal)
{
    if (OpenDocument* open = HeldBy())
        open->SetMaxGoal(nutid, goal);
    mDirty = true;
}

int16_t GoalsGrid::MinGoalCount() const
{
    const OpenDocument* open = HeldBy();
    return static_cast<int16_t>(open ? open->MinGoals().size() : 0);
}

int16_t GoalsGrid::MaxGoalCount() const
{
    const OpenDocument* open = HeldBy();
    return static_cast<int16_t>(open ? open->MaxGoals().size() : 0);
}

void GoalsGrid::Clear()
{
    if (OpenDocument* open = HeldBy())
        open->ClearGoals();
    mDirty = true;
}

void GoalsGrid::SetDataSource(const QString& name)
{
    // No search is needed here: Host compares the name of the host it holds with mDataSource and
    // looks again at its next call.
    mDataSource = name;
    update();
}

// ---- Texts ----------------------------------------------------------------------------

QString GoalsGrid::GoalText(float goal)
{
    // Zero is a goal and reads "0", while the -32 of a missing goal gives an empty cell. The seven
    // significant digits below hide what float storage adds: 0.1 is held as about 0.100000001 and
    // still reads 0.1. A goal of 12345678 has too many digits for that and takes the exponent
    // form.
    if (goal < 0.0f)
        return QString();
    // A number the user types again: digits and the decimal point of the
    // user's locale, never thousands separators.
    return GlobalX::NumberLocale().toString(static_cast<double>(goal), 'g', 7);
}

QString GoalsGrid::ReferenceText(float value)
{
    return CalcFunctions::FormatValue(value, QStringLiteral(" "), QString(), -1);
}

QString GoalsGrid::EnergyText(float eerm, float deer, const QString& units)
{
    if (eerm == kUnknown)
        return QString();
    const auto energy = [](float v) { return CalcFunctions::FormatValueDP(v, QStringLiteral(" "), 0, -1); };
    return QStringLiteral(" EERM=") + energy(eerm) + QLatin1Char(' ') + units + QStringLiteral(" DEER=") +
           energy(deer) + QLatin1Char(' ') + units;
}

// ---- Layout and fill ------------------------------------------------------------------

void GoalsGrid::LayoutGoalsGrid()
{
    DebugMod::Proc trace(18105002);
    GridModel& grid = Grid();
    grid.SetRedraw(false);
    grid.SetCols(kColCount);
    grid.SetColWidth(0, 0);
    grid.SetColWidth(kNameCol, kNameWidth);
    for (int32_t col = kEARCol; col <= kMaxGoalCol; ++col)
        grid.SetColWidth(col, kValueWidth);
    // Each column's present width goes in as the fallback, so the standard widths above must be
    // set before this loop.
    if (const std::shared_ptr<::DBClass> db = Database()) {
        for (int32_t col = 0; col < kColCount; ++col)
            grid.SetColWidth(col, db->GetUserSettingLong(QString::fromLatin1(kWidthsSection),
                                                         QStringLiteral("Column") + QString::number(col),
                                                         grid.ColWidth(col)));
    }
    // A stored width of 0 is raised to kNoWidth, so that a column is not lost from sight for good.
    for (int32_t col = 0; col < kColCount; ++col) {
        if (grid.ColWidth(col) == 0)
            grid.SetColWidth(col, kNoWidth);
    }
    // Column 0 is the exception: the loop above has just raised it to kNoWidth, and it has to be
    // hidden again. The energy column stays narrow whatever was stored, and as the last column it
    // is the one that SetExtendLastCol stretches over the space left.
    grid.SetColWidth(0, 0);
    grid.SetColWidth(kEnergyCol, kNoWidth);
    grid.SetExtendLastCol(true);
    if (grid.Rows() < 1)
        grid.SetRows(1);
    static const char* const kHeaders[kColCount] = {"",    "Nutrient/Component", "EAR",     "AI",
                                                     "RDI", "UL",                 "SDT-Min", "SDT-Max",
                                                     "Goal-Min", "Goal-Max",      ""};
    for (int32_t col = 0; col < kColCount; ++col)
        grid.SetTextMatrix(0, col, QString::fromLatin1(kHeaders[col]));
    for (int32_t col = kEARCol; col <= kMaxGoalCol; ++col)
        grid.SetColAlignment(col, GridModel::kRightCentre);
    ApplyLook();
    grid.SetColWidth(0, 0);
    // Only the heading row stays, so the goals are off the screen until a fill runs. The
    // constructor and Update both run one straight after the layout.
    grid.SetRows(1);
    grid.SetRedraw(true);
}

std::vector<int32_t> GoalsGrid::GoalNutrientIds() const
{
    std::vector<int32_t> ids;
    const std::shared_ptr<::Nutrients> catalogue = Catalogue();
    if (!catalogue)
        return ids;
    PersonInfo* person = Person();
    // A nutrient the reference values compare can have a goal too, whatever
    // its entry says (the sample's carbohydrate, niacin, vitamins B6 and E).
    const auto compared = [person](int32_t id) {
        return person && (person->IsEAR(id) || person->IsRDI(id) || person->IsAI(id) || person->IsUL(id) ||
                          person->IsSDTMin(id) || person->IsSDTMax(id));
    };
    for (int16_t i = 0; i < catalogue->Count(); ++i) {
        const NutrientRef& entry = catalogue->items(i);
        // Both enabled flags must hold, even for a nutrient the person's values compare. Beyond
        // that, either reason is enough for a row; without a person pane only CanSetAsGoal counts.
        if (entry && entry->IsEnabledForView && entry->IsEnabledForDB && (entry->CanSetAsGoal || compared(entry->ID)))
            ids.push_back(entry->ID);
    }
    return ids;
}

std::vector<int32_t> GoalsGrid::ShownNutrientIds() const
{
    std::vector<int32_t> ids;
    const GridModel& grid = Grid();
    // Reads the ids that FillGoalRows put into the row data, from row 1 because row 0 holds the
    // headings. Their order matters, since Refresh2 compares this list as a whole with
    // GoalNutrientIds.
    for (int32_t row = 1; row < grid.Rows(); ++row)
        ids.push_back(grid.RowData(row).toInt());
    return ids;
}

void GoalsGrid::FillGoalsGrid()
{
    DebugMod::Proc trace(18105003);
    mDirty = false;
    FillGoalRows();
}

void GoalsGrid::FillGoalRows()
{
    const std::shared_ptr<::Nutrients> catalogue = Catalogue();
    GridModel& grid = Grid();
    grid.SetRedraw(false);
    int32_t row = 0;
    if (catalogue) {
        const std::vector<int32_t> ids = GoalNutrientIds();
        grid.SetRows(static_cast<int32_t>(ids.size()) + 1);
        for (const int32_t id : ids) {
            const NutrientRef entry = catalogue->Item2(id);
            ++row;
            grid.SetTextMatrix(row, kNameCol, entry->name + QStringLiteral(" (") + entry->units + QLatin1Char(')'));
            grid.SetRowData(row, entry->ID);
            grid.SetTextMatrix(row, kMinGoalCol, GoalText(MinGoal(entry->ID)));
            grid.SetTextMatrix(row, kMaxGoalCol, GoalText(MaxGoal(entry->ID)));
        }
    }
    // With three ids, row ends at 3 and the grid has four rows. Without a catalogue row is still
    // 0, and this drops everything but the headings.
    grid.SetRows(row + 1);
    ShadeReferenceColumns();
    if (row > 0) {
        grid.SetRow(1);
        const int32_t last = grid.Rows() - 1;
        // Blue marks EAR, AI, RDI and SDT-Min; the red below marks the upper bounds, UL and
        // SDT-Max. The colours belong to cells from row 1 down, so a grid with headings only is
        // left out.
        for (const int32_t col : {2, 3, 4, 6})
            grid.SetCell(GridModel::CellProperty::ForeColor, 1, col, last, col, Blue());
        for (const int32_t col : {5, 7})
            grid.SetCell(GridModel::CellProperty::ForeColor, 1, col, last, col, Red());
    }
    // The editor opens in the goal columns only, so the cursor starts in the first of them, ready
    // for typing.
    grid.SetCol(kMinGoalCol);
    FitCols(kMinGoalCol, kMaxGoalCol, kGoalSpace);
    grid.SetRedraw(true);
}

void GoalsGrid::ShadeReferenceColumns()
{
    GridModel& grid = Grid();
    if (grid.Rows() < 2)
        return;
    // Covers columns 0 to 7, so the nutrient names are shaded along with the reference values, and
    // the two goal columns stand out in the grid's own colour.
    grid.SetCell(GridModel::CellProperty::BackColor, 1, 0, grid.Rows() - 1, kSDTMaxCol, ReferenceShade());
}

void GoalsGrid::FitCols(int32_t col1, int32_t col2, int32_t extra)
{
    // The columns are fitted to their text first and widened afterwards; in the other order the
    // fitting would wipe out the extra space.
    mUi.NutrientsList->AutoSize(col1, col2);
    GridModel& grid = Grid();
    for (int32_t col = col1; col <= col2; ++col)
        grid.SetColWidth(col, grid.ColWidth(col) + extra);
}

void GoalsGrid::Refresh2()
{
    DebugMod::Proc trace(18105004);
    // Which nutrients have rows follows the person's reference values, which
    // are read after the document's goals were loaded and change with the
    // person: rows come and go here, the goals and their changed mark stay.
    if (GoalNutrientIds() != ShownNutrientIds()) {
        // The open editor belongs to a row number, and the fill may put another nutrient there. If
        // the nutrient in row 2 goes, the one in row 5 moves to row 4. Committing first stores the
        // typed number under the id its row still has.
        CommitGoalEdit();
        FillGoalRows();
    }
    GridModel& grid = Grid();
    const int32_t last = grid.Rows() - 1;
    grid.SetRedraw(false);
    for (int32_t row = 1; row <= last; ++row) {
        for (int32_t col = kEARCol; col <= 5; ++col)
            grid.SetTextMatrix(row, col, QString());
    }
    PersonInfo* person = Person();
    const std::shared_ptr<::Nutrients> catalogue = Catalogue();
    if (!person || !catalogue) {
        // Redrawing was switched off above, so this early way out has to switch it on again or the
        // grid would stay frozen.
        grid.SetRedraw(true);
        return;
    }
    const float eerm = person->EERM();
    const float deer = person->DEER();
    for (int32_t row = 1; row <= last; ++row) {
        const int32_t id = grid.RowData(row).toInt();
        // The order must follow the grid's columns from kEARCol on: values[0], the EAR, lands in
        // column 2, values[3], the UL, in column 5 and values[5], the SDT-Max, in column 7.
        const float values[] = {person->EAR(id), person->AI(id),     person->rdi(id),
                                person->ul(id),  person->SDTMin(id), person->SDTMax(id)};
        for (int32_t k = 0; k < 6; ++k)
            grid.SetTextMatrix(row, kEARCol + k, ReferenceText(values[k]));
        const NutrientRef entry = catalogue->exists2(id) ? catalogue->Item2(id) : nullptr;
        // Rows that are not energy get an empty text, so that nothing from an earlier refresh
        // stays in the column.
        grid.SetTextMatrix(row, kEnergyCol, entry && entry->isenergy ? EnergyText(eerm, deer, entry->units) : QString());
    }
    FitCols(0, kSDTMaxCol, kReferenceSpace);
    // FitCols started at column 0 and gave it at least the extra space, so it is hidden once more.
    grid.SetColWidth(0, 0);
    grid.SetRedraw(true);
}

// ---- Store and load -------------------------------------------------------------------

QVariant GoalsGrid::BuildGoalsValue() const
{
    DebugMod::Proc trace(18105005);
    // The ids to write, in the catalogue's display order; without a
    // catalogue every id with a goal, in id order, so that a save still
    // keeps the goals.
    std::vector<int32_t> order;
    if (const std::shared_ptr<::Nutrients> catalogue = Catalogue()) {
        // Takes every entry the catalogue holds, with none of the tests in GoalNutrientIds, so a
        // goal is still passed on for writing when its nutrient has no row at present.
        for (int16_t i = 0; i < catalogue->Count(); ++i) {
            if (const NutrientRef& entry = catalogue->items(i))
                order.push_back(entry->ID);
        }
    }
    const OpenDocument* open = HeldBy();
    return open ? open->GoalsValue(order) : QVariant();
}

void GoalsGrid::LoadGoalsValue(const QVariant& value)
{
    DebugMod::Proc trace(18105006);
    // The document takes the value first, because the fill reads each goal back from it through
    // MinGoal and MaxGoal.
    if (OpenDocument* open = HeldBy())
        open->SetGoalsValue(value);
    FillGoalsGrid();
}

void GoalsGrid::Update(QObject* host, bool toDocument, bool force)
{
    (void)force;
    // The value is read from or written to the host given here, while the goals are reached
    // through Host, which searches by name. DataSource must therefore name this same control. A
    // host of another kind is ignored, and the changed mark then stays as it is.
    auto* docHost = qobject_cast<DocumentControl*>(host);
    if (!docHost)
        return;
    if (toDocument) {
        // A number still in the editor has to reach the document before BuildGoalsValue gathers
        // the goals, or the save would miss it.
        CommitGoalEdit();
        docHost->SetDataProperty(QStringLiteral("Goals"), BuildGoalsValue());
    } else {
        // The order is fixed: the layout removes the rows, the load brings the goals and new rows,
        // and Refresh2 needs those rows to write the reference values into.
        LayoutGoalsGrid();
        LoadGoalsValue(docHost->DataProperty(u"Goals"));
        Refresh2();
    }
    // Cleared last, since a commit on the way here may have set it.
    mDirty = false;
}

// ---- Container ------------------------------------------------------------------------

void GoalsGrid::UserControl_Resize()
{
    mUi.NutrientsList->setGeometry(0, 0, width(), height());
}

void GoalsGrid::UserControl_AmbientChanged(const QString& propertyName)
{
    // The name is compared without regard to case, and a change of any other ambient property is
    // ignored.
    if (propertyName.compare(QLatin1String("Font"), Qt::CaseInsensitive) == 0)
        FollowAmbientFont();
}
