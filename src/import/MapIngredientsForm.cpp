#include "import/MapIngredientsForm.h"

#include "controls/DBCC.h"
#include "controls/vsFlexArrayFunctions.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/WER.h"
#include "core/Win32API.h"
#include "data/DBClass.h"
#include "db/AccessFileConverter.h"
#include "db/MyDatabase.h"
#include "db/MyFields.h"
#include "db/MyRecordset.h"
#include "foodlists/FoodList.h"
#include "foodlists/FoodList2.h"
#include "import/ImportWindowUI.h"
#include "platform/GridModel.h"
#include "platform/GridView.h"
#include "platform/HandlerGuard.h"
#include "platform/InputArgs.h"
#include "platform/KeyCodes.h"
#include "platform/Twips.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QTimer>

namespace {

// The methods of column "Calc" (the document calculation's numbers).
constexpr int16_t kFromItems = 0;
constexpr int16_t kMapped = 1;
constexpr int16_t kZero = 2;
constexpr int16_t kUnknown = 3;

// The current ingredient's name cell.
constexpr int32_t kCurrentRowColour = 200 + 200 * 256 + 200 * 65536;
// The height of the bottom bar and the window's first inner size, in twips.
constexpr double kBottomBarHeight = 876;
constexpr double kInnerWidth = 10110;
constexpr double kInnerHeight = 6645;
// The grid grows by this many rows while it fills.
constexpr int32_t kGrowRows = 100;
// The chooser keeps the edited row at most this many rows below the top.
constexpr int32_t kRowsAboveChooser = 7;
// Where the automatic search cuts an ingredient's name into words.
const QString kSearchDelimiters = QStringLiteral(" ()~@#$%^&*![]{}:;',.?/");
const QString kSearching = QStringLiteral("Searching...");
const QString kMappedIngredientsFolder = QStringLiteral("Ingredients");
// The neighbouring client databases whose food items mark the ingredients
// in use, in the order they are looked for.
const char* const kClientDatabases[] = {"quarl.mdb", "quarl.kvb"};
const QString kClientCannotOpen = QStringLiteral(
    "The client database @ cannot be opened (@), so the ingredients in use are those the food items of this "
    "database name.");

// A file of that name in the folder, found in any case: the client
// database comes from Windows.
QString FileInFolder(const QString& folder, const char* name)
{
    const QDir dir(GlobalX::FileSystemPath(folder));
    const QStringList found = dir.entryList(QStringList{QString::fromLatin1(name)}, QDir::Files);
    return found.isEmpty() ? QString() : dir.filePath(found.first());
}

}  // namespace

const QString MapIngredientsForm::kModule = QStringLiteral("MapIngredients");
const QString MapIngredientsForm::kPlacementSection = QStringLiteral("MapIngredients");

MapIngredientsForm::MapIngredientsForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("MapIngredientsForm"));
    setWindowTitle(QStringLiteral("Map Ingredients/Foods To Foods"));
    setModal(true);
    m_ingredients = new GridView(this);
    m_ingredients->setObjectName(QStringLiteral("Ingredients"));
    // The window lays its own chooser over the cells.
    m_ingredients->SetOwnEditors(false);
    m_foods = new FoodList2(this);
    m_foods->setObjectName(QStringLiteral("Foods"));
    m_foods->setVisible(false);
    // The first food search list has a place on the window but no part in
    // the mapping.
    m_foodsX = new FoodList(this);
    m_foodsX->setObjectName(QStringLiteral("FoodsX"));
    m_foodsX->setVisible(false);
    m_editBox = new QLineEdit(this);
    m_editBox->setObjectName(QStringLiteral("EditBox"));
    m_editBox->setVisible(false);
    m_searchLabel = new QLineEdit(kSearching, this);
    m_searchLabel->setObjectName(QStringLiteral("Searchlabel"));
    m_searchLabel->setReadOnly(true);
    m_searchLabel->setVisible(false);
    m_startEditTimer = new QTimer(this);
    m_startEditTimer->setObjectName(QStringLiteral("StartEditTimer"));
    m_startEditTimer->setInterval(10);
    m_startEditTimer->setSingleShot(true);

    m_bottomBar = new QWidget(this);
    m_bottomBar->setObjectName(QStringLiteral("BottomBar"));
    auto* bar = new QGridLayout(m_bottomBar);
    m_findLabel = new QLabel(QStringLiteral("&Find"), m_bottomBar);
    m_findLabel->setObjectName(QStringLiteral("FindLabel"));
    m_findBox = new QLineEdit(m_bottomBar);
    m_findBox->setObjectName(QStringLiteral("FindBox"));
    m_findLabel->setBuddy(m_findBox);
    m_showNotMapped = new QCheckBox(QStringLiteral("Show Unmapped Items Only"), m_bottomBar);
    m_showNotMapped->setObjectName(QStringLiteral("ShowNotMappedIngredientsToggle"));
    m_showNotMapped->setChecked(true);
    m_showInUse = new QCheckBox(QStringLiteral("Show In-Use Items Only"), m_bottomBar);
    m_showInUse->setObjectName(QStringLiteral("ShowInUseIngredientsToggle"));
    m_refreshCmd = new QPushButton(QStringLiteral("&Refresh"), m_bottomBar);
    m_refreshCmd->setObjectName(QStringLiteral("RefreshCmd"));
    m_closeCmd = new QPushButton(QStringLiteral("&Close"), m_bottomBar);
    m_closeCmd->setObjectName(QStringLiteral("CloseCmd"));
    m_info = new QLabel(m_bottomBar);
    m_info->setObjectName(QStringLiteral("Info"));
    bar->addWidget(m_findLabel, 0, 0);
    bar->addWidget(m_findBox, 1, 0);
    bar->addWidget(m_showNotMapped, 0, 1);
    bar->addWidget(m_showInUse, 1, 1);
    bar->addWidget(m_refreshCmd, 0, 2);
    bar->addWidget(m_closeCmd, 1, 2);
    bar->addWidget(m_info, 0, 3, 2, 1, Qt::AlignRight | Qt::AlignVCenter);
    bar->setColumnStretch(3, 1);

    GridView* grid = m_ingredients;
    connect(grid, &GridView::KeyPress, this,
            [this](int16_t& key) { Handle("Ingredients_KeyPress", [&] { Ingredients_KeyPress(key); }); });
    connect(grid, &GridView::KeyDown, this,
            [this](KeyArgs& args) { Handle("Ingredients_KeyDown", [&] { Ingredients_KeyDown(args); }); });
    connect(grid, &GridView::Scroll, this, [this] { Handle("Ingredients_Scroll", [this] { Ingredients_Scroll(); }); });
    Grid().BeforeRowColChange = [this](int32_t, int32_t, int32_t, int32_t, bool&) {
        Handle("Ingredients_LeaveCell", [this] { Ingredients_LeaveCell(); });
    };
    Grid().RowColChange = [this] { Handle("Ingredients_RowColChange", [this] { Ingredients_RowColChange(); }); };
    connect(m_editBox, &QLineEdit::textChanged, this,
            [this] { Handle("EditBox_Change", [this] { EditBox_Change(); }); });
    auto* editKeys = new InputRelay(m_editBox);
    editKeys->OnKeyDown = [this](KeyArgs& args) { Handle("EditBox_KeyDown", [&] { EditBox_KeyDown(args); }); };
    connect(m_foods, &FoodSelectionList::Click, this, [this] { Handle("Foods_Click", [this] { Foods_Click(); }); });
    connect(m_startEditTimer, &QTimer::timeout, this,
            [this] { Handle("StartEditTimer_Timer", [this] { StartEditTimer_Timer(); }); });
    connect(m_findBox, &QLineEdit::textChanged, this, [this] { Handle("FindBox_Change", [this] { FindBox_Change(); }); });
    for (QAbstractButton* refill : {static_cast<QAbstractButton*>(m_refreshCmd), static_cast<QAbstractButton*>(m_showInUse),
                                    static_cast<QAbstractButton*>(m_showNotMapped)})
        connect(refill, &QAbstractButton::clicked, this, [this] { Handle("RefreshCmd_Click", [this] { FillIngredients(); }); });
    connect(m_closeCmd, &QPushButton::clicked, this, [this] { Handle("CloseCmd_Click", [this] { close(); }); });

    // Form_Load.
    GlobalX::ApplyFormStyle(this);
    resize(Twips::SizeToPixels(kInnerWidth), Twips::SizeToPixels(kInnerHeight));
    Win32API::RestoreWindowPlacement(this, kPlacementSection, true, -1, -1, -1, -1, true);
    SetGridEditable(true);
}

MapIngredientsForm::~MapIngredientsForm() = default;

void MapIngredientsForm::Register()
{
    DBCCToolOpeners::IngredientMappingOpener::Set([] { return std::make_unique<MapIngredientsForm>(); });
}

GridModel& MapIngredientsForm::Grid() const { return m_ingredients->Grid(); }

void MapIngredientsForm::Handle(const char* routine, const std::function<void()>& body)
{
    HandlerGuard::Run(kModule, QString::fromLatin1(routine), body);
}

void MapIngredientsForm::DisableUI() { ImportWindowUI::DisableUI(this); }

void MapIngredientsForm::SetGridEditable(bool on) { vsFlexArrayFunctions::SetEditable(Grid(), on); }

void MapIngredientsForm::Init(DBCC& databaseControl)
{
    DebugMod::Proc trace(32111001);
    m_searchLabel->setVisible(false);
    m_db = &databaseControl;
    m_foods->SetDatabaseControl(m_db);
    FillIngredients();
    m_ingredients->setFocus();
    if (Grid().Rows() > 1)
        Grid().SetRow(1);
    Grid().SetCol(kColFood);
}

void MapIngredientsForm::ShowModal()
{
    exec();
}

void MapIngredientsForm::closeEvent(QCloseEvent* event)
{
    // An open chooser is dropped: nothing is stored.
    Handle("Form_Unload", [this] { Win32API::SaveWindowPlacement(this, kPlacementSection); });
    event->accept();
}

void MapIngredientsForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    m_ingredients->AutoSize(kColName, kColCalc);
}

void MapIngredientsForm::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    Handle("Form_Resize", [this] {
        const int barHeight = Twips::SizeToPixels(kBottomBarHeight);
        const int barTop = std::max(0, height() - barHeight);
        m_bottomBar->setGeometry(0, barTop, width(), barHeight);
        m_ingredients->setGeometry(0, 0, width(), barTop);
    });
}

// ---- Calculation methods --------------------------------------------------------------

QString MapIngredientsForm::CalcMethodLetter(int16_t method)
{
    switch (method) {
    case kFromItems:
        return QStringLiteral("I");
    case kMapped:
        return QStringLiteral("M");
    case kZero:
        return QStringLiteral("0");
    case kUnknown:
        return QStringLiteral("U");
    default:
        return QString();
    }
}

int16_t MapIngredientsForm::CalcMethodOfLetter(const QString& letter)
{
    if (letter == QLatin1String("0"))
        return kZero;
    if (letter == QLatin1String("M"))
        return kMapped;
    if (letter == QLatin1String("I"))
        return kFromItems;
    return kUnknown;
}

void MapIngredientsForm::SetRowCalcMethod(int32_t row, int16_t method)
{
    Grid().SetTextMatrix(row, kColCalc, CalcMethodLetter(method));
}

QString MapIngredientsForm::RowCalcMethod(int32_t row) const { return Grid().TextMatrix(row, kColCalc); }

QString MapIngredientsForm::Str_Extract2(QString& text, const QString& delimiters)
{
    const QString upper = delimiters.toUpper();
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (upper.contains(text.at(i))) {
            const QString before = text.left(i);
            text = text.mid(i + 1);
            return before;
        }
    }
    const QString all = text;
    text.clear();
    return all;
}

// ---- Filling the list ---------------------------------------------------------------

std::optional<QSet<QString>> MapIngredientsForm::InUseNames()
{
    const QString folder = GlobalX::GetParentFolderPath(m_db->databasepath());
    QString client;
    for (const char* name : kClientDatabases) {
        client = FileInFolder(folder, name);
        if (!client.isEmpty())
            break;
    }
    if (client.isEmpty())
        return std::nullopt;
    QSet<QString> names;
    const bool read = Err::Trap([&] {
        auto clientDb = DAODBEngine::OpenDatabase(AccessFileConverter::OpenablePath(client), false, true, false, true,
                                                  false);
        if (!clientDb)
            Err::Raise(DAODBEngine::LastErrorNumber(), kModule, DAODBEngine::LastErrorDescription());
        if (!clientDb->TableDefs().Exists(QStringLiteral("DocFoods")))
            Err::Raise(3078, kModule, QStringLiteral("it has no table DocFoods"));
        const auto rs = clientDb->OpenRecordset(
            QStringLiteral("SELECT FoodName FROM DocFoods WHERE NOT FoodName IS NULL GROUP BY FoodName;"),
            DAOConst::dbOpenSnapshot);
        for (; !rs->IsEOF(); rs->MoveNext())
            names.insert(rs->FValueStr(QStringLiteral("FoodName")));
        rs->CloseRS();
        clientDb->CloseDB();
    });
    if (read)
        return names;
    GlobalX::ShowWarning(GlobalX::FormatAt(kClientCannotOpen, QDir::toNativeSeparators(client),
                                           Err::Current().description));
    return std::nullopt;
}

QString MapIngredientsForm::ListStatement(bool withInUseQuery) const
{
    QString sql = QStringLiteral(" SELECT  id,  Name, MapTo, CalcMethod") + QStringLiteral(" FROM Documents") +
                  QStringLiteral(" WHERE ") + QStringLiteral(" not Name like \":*\"") +
                  QStringLiteral(" AND not Name like \"*,;*\"") + QStringLiteral(" AND FolderID<>") +
                  QString::number(m_db->DeletedItemsFolderID()) + QStringLiteral(" AND FolderID<>") +
                  QString::number(m_db->templatesfolderid()) + QStringLiteral(" AND FolderID=") +
                  QString::number(m_db->FolderIdFromName(kMappedIngredientsFolder));
    // Unmapped: neither mapped to a food nor set to zero; a method not set
    // reads as mapped, as the list shows it.
    if (m_showNotMapped->isChecked())
        sql += QStringLiteral(" AND NOT (NOT MapTo IS NULL AND Nz(CalcMethod,1)=1)") +
               QStringLiteral(" AND Nz(CalcMethod,1)<>2");
    if (withInUseQuery)
        sql += QStringLiteral(" AND Id IN") + QStringLiteral("    (") + QStringLiteral("       SELECT FoodId") +
               QStringLiteral("       FROM DocFoods") + QStringLiteral("       WHERE FoodDSId IS NULL") +
               QStringLiteral("    )");
    return sql + QStringLiteral(" ORDER BY Name;");
}

void MapIngredientsForm::ResetGrid()
{
    GridModel& grid = Grid();
    grid.Clear();
    grid.SetRows(kGrowRows);
    grid.SetCols(5);
    grid.SetColWidth(kColId, 0);
    grid.SetColWidth(kColName, 4000);
    grid.SetColWidth(kColCalc, 500);
    grid.SetColWidth(kColMapTo, 0);
    grid.SetColWidth(kColFood, 2000);
    grid.SetColHidden(kColId, true);
    grid.SetColHidden(kColMapTo, true);
    grid.SetColAlignment(kColCalc, GridModel::kLeftCentre);
    grid.SetExtendLastCol(true);
    grid.SetTextMatrix(0, kColName, QStringLiteral("Ingredient"));
    grid.SetTextMatrix(0, kColCalc, QStringLiteral("Calc"));
    grid.SetTextMatrix(0, kColFood, QStringLiteral("Maps to Food"));
}

void MapIngredientsForm::FillIngredients()
{
    DebugMod::Proc trace(32111002);
    m_foods->SetSearchIncludeStatusSettings(1);
    m_foods->SetSearchExcludeStatusSettings(0);
    const std::optional<QSet<QString>> inUse = InUseNames();
    ResetGrid();
    GlobalX::SetHourglass(this, true, false);
    const bool inUseOnly = m_showInUse->isChecked();
    const auto rs = m_db->OpenRecordset(ListStatement(inUseOnly && !inUse), 0);
    SetGridEditable(false);
    GridModel& grid = Grid();
    const std::shared_ptr<DBClass> dbc = m_db->DBClass();
    int32_t r = 1;
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const QString name = GlobalX::NullToEmpty(rs->FValue(QStringLiteral("Name")));
        if (inUseOnly && inUse && !inUse->contains(name))
            continue;
        if (r >= grid.Rows()) {
            grid.SetRows(grid.Rows() + kGrowRows);
            if (m_growObserver)
                m_growObserver(grid.Rows());
        }
        grid.SetTextMatrix(r, kColName, name);
        grid.SetTextMatrix(r, kColId, GlobalX::NullToEmpty(rs->FValue(QStringLiteral("id"))));
        const int16_t method = GlobalX::NullToInteger(rs->FValue(QStringLiteral("CalcMethod")), kMapped);
        const QString mapTo = GlobalX::NullToEmpty(rs->FValue(QStringLiteral("MapTo")));
        grid.SetTextMatrix(r, kColMapTo, method == kMapped ? mapTo : QString());
        SetRowCalcMethod(r, method);
        grid.SetTextMatrix(r, kColFood,
                           !mapTo.isEmpty() && m_db->ItemExists(mapTo) ? dbc->FoodNameFromId(mapTo, false) : QString());
        ++r;
    }
    rs->CloseRS();
    m_ingredients->AutoSize(kColName, kColCalc);
    grid.SetRows(r);
    SetGridEditable(true);
    ShowPosition();
    GlobalX::SetHourglass(this, false, false);
}

// ---- Storing a choice ----------------------------------------------------------------

void MapIngredientsForm::SaveMapping(int16_t method, const QString& foodKey)
{
    DebugMod::Proc trace(32111003);
    bool ok = false;
    const int32_t id = Grid().TextMatrix(Grid().Row(), kColId).toInt(&ok);
    const auto rs = m_db->OpenRecordset(QStringLiteral("SELECT * FROM Documents WHERE Id=") +
                                            QString::number(ok ? id : 0) + QLatin1Char(';'),
                                        0);
    WER::Assert(ok && !rs->IsEOF(), QStringLiteral("MIF51"), 0, Grid().TextMatrix(Grid().Row(), kColId));
    if (rs->IsEOF()) {
        rs->CloseRS();
        return;
    }
    rs->Edit();
    int16_t stored = method;
    if (foodKey.isEmpty() && method != kZero && method != kUnknown)
        stored = kUnknown;
    rs->Fields().Item(QStringLiteral("CalcMethod")).SetValue(stored);
    rs->Fields().Item(QStringLiteral("MapTo")).SetValue(foodKey.isEmpty() ? QVariant() : QVariant(foodKey));
    rs->Fields().Item(QStringLiteral("cobj")).SetValue(QVariant());
    rs->Update();
    rs->CloseRS();
}

// ---- Keys on the grid ----------------------------------------------------------------

void MapIngredientsForm::Ingredients_KeyPress(int16_t& keyAscii)
{
    if (keyAscii < 0 || keyAscii > 256)
        return;
    GridModel& grid = Grid();
    const int32_t row = grid.Row();
    if (keyAscii == KeyCodes::Escape) {
        keyAscii = 0;
        return;
    }
    if (keyAscii == KeyCodes::Enter) {
        if (row < grid.Rows() - 1)
            grid.SetRow(row + 1);
        keyAscii = 0;
        return;
    }
    const QString typed = QString(QChar(keyAscii));
    if (grid.Col() == kColFood) {
        keyAscii = 0;
        StartEdit(typed.trimmed());
        return;
    }
    if (grid.Col() != kColCalc)
        return;
    // Only "0" and "U" are stored from the keyboard; nothing typed shows.
    keyAscii = 0;
    const QString letter = typed.toUpper();
    if (letter != QLatin1String("0") && letter != QLatin1String("U"))
        return;
    const int16_t method = letter == QLatin1String("0") ? kZero : kUnknown;
    SaveMapping(method, QString());
    SetRowCalcMethod(row, method);
    if (RowCalcMethod(row) != QLatin1String("M")) {
        grid.SetTextMatrix(row, kColFood, QString());
        grid.SetTextMatrix(row, kColMapTo, QString());
    }
}

void MapIngredientsForm::Ingredients_KeyDown(KeyArgs& args)
{
    GridModel& grid = Grid();
    if (grid.Col() != kColFood || grid.Row() < 1)
        return;
    if (args.KeyCode == KeyCodes::Delete) {
        const int32_t row = grid.Row();
        grid.SetTextMatrix(row, kColFood, QString());
        grid.SetTextMatrix(row, kColMapTo, QString());
        SaveMapping(kUnknown, QString());
        SetRowCalcMethod(row, kUnknown);
        args.KeyCode = 0;
    } else if (args.KeyCode == KeyCodes::F2) {
        StartEdit(grid.TextMatrix(grid.Row(), kColName));
        args.KeyCode = 0;
    }
}

// ---- The chooser ---------------------------------------------------------------------

void MapIngredientsForm::ScrollToKeepInView()
{
    const int32_t row = Grid().Row();
    if (row > m_ingredients->TopRow() + kRowsAboveChooser)
        m_ingredients->SetTopRow(row - kRowsAboveChooser);
}

void MapIngredientsForm::StartEdit(const QString& text)
{
    DebugMod::Proc trace(32111004);
    ScrollToKeepInView();
    PositionEditors();
    m_foods->Clear();
    if (!text.trimmed().isEmpty()) {
        m_editBox->setText(text);
        m_foods->SetFilter(m_editBox->text());
        m_editBox->setCursorPosition(static_cast<int>(m_editBox->text().size()));
        m_editBox->deselect();
    } else {
        m_startEditTimer->stop();
        m_startEditTimer->start();
        m_isSettingEditText = true;
        m_editBox->clear();
        m_isSettingEditText = false;
    }
    m_editBox->setVisible(true);
    m_editBox->raise();
    m_foods->setVisible(true);
    m_foods->raise();
    m_editBox->setFocus();
}

void MapIngredientsForm::PositionEditors()
{
    const double gridLeft = Twips::FromPixels(m_ingredients->x());
    const double gridTop = Twips::FromPixels(m_ingredients->y());
    const double gridHeight = Twips::FromPixels(m_ingredients->height());
    const double cellLeft = m_ingredients->CellLeft();
    const double cellTop = m_ingredients->CellTop();
    const double cellWidth = m_ingredients->CellWidth();
    const double cellHeight = m_ingredients->CellHeight();
    double h = gridHeight / 2;
    const double below = gridTop + 20 + cellTop + cellHeight;
    double top = below;
    if (!(gridHeight > below + h)) {
        if (cellTop - 1.5 * cellHeight < h)
            h = std::max(0.0, std::round(cellTop - 1.5 * cellHeight));
        top = gridTop + 20 + cellTop - h;
    }
    m_foods->setGeometry(Twips::ToPixels(QRectF(gridLeft + cellLeft + 40, top, cellWidth - 40, h)));
    const QRect editor = Twips::ToPixels(QRectF(gridLeft + cellLeft + 40, gridTop + cellTop + 40, cellWidth - 40,
                                                cellHeight - 40));
    m_editBox->setGeometry(editor);
    m_searchLabel->setGeometry(editor);
    m_editBox->raise();
}

void MapIngredientsForm::EndEdit()
{
    m_editBox->setVisible(false);
    m_foods->setVisible(false);
    m_startEditTimer->stop();
    m_ingredients->setFocus();
}

void MapIngredientsForm::EditBox_Change()
{
    if (!m_isSettingEditText)
        m_foods->SetFilter(m_editBox->text());
}

void MapIngredientsForm::EditBox_KeyDown(KeyArgs& args)
{
    GridModel& grid = Grid();
    switch (args.KeyCode) {
    case KeyCodes::Escape:
        EndEdit();
        args.KeyCode = 0;
        return;
    case KeyCodes::Down:
        m_foods->SetListIndex(m_foods->ListIndex() + 1);
        args.KeyCode = 0;
        return;
    case KeyCodes::Up:
        m_foods->SetListIndex(m_foods->ListIndex() - 1);
        args.KeyCode = 0;
        return;
    case KeyCodes::Enter:
        break;
    default:
        return;
    }
    const bool shifted = (args.Shift & ShiftBits::Shift) != 0;
    args.KeyCode = 0;
    args.Shift = 0;
    const int32_t row = grid.Row();
    if (!shifted && m_foods->ListCount() != 0 && m_foods->ListIndex() >= 0) {
        const QString key = m_foods->foodid();
        const int16_t method = key.isEmpty() ? kUnknown : kMapped;
        SaveMapping(method, key);
        grid.SetTextMatrix(row, kColFood, key.isEmpty() ? QString() : m_db->DBClass()->FoodNameFromId(key, false));
        grid.SetTextMatrix(row, kColMapTo, key);
        SetRowCalcMethod(row, method);
    }
    if (row >= grid.Rows() - 1)
        return;
    m_isSettingEditText = true;
    m_editBox->clear();
    grid.SetRow(row + 1);
    ScrollToKeepInView();
    PositionEditors();
    m_isSettingEditText = false;
    const QString next = grid.TextMatrix(grid.Row(), kColFood);
    if (!next.isEmpty()) {
        m_editBox->setText(next);
        m_foods->SetFilter(m_editBox->text());
        m_editBox->selectAll();
    } else {
        m_startEditTimer->stop();
        m_startEditTimer->start();
    }
}

void MapIngredientsForm::Foods_Click()
{
    GridModel& grid = Grid();
    if (m_foods->ListIndex() > 0) {
        const QString key = m_foods->foodid();
        const int32_t row = grid.Row();
        grid.SetTextMatrix(row, kColFood, m_db->DBClass()->FoodNameFromId(key, false));
        SaveMapping(kMapped, key);
        grid.SetTextMatrix(row, kColMapTo, key);
        SetRowCalcMethod(row, kMapped);
        EndEdit();
        if (row < grid.Rows() - 1)
            grid.SetRow(row + 1);
        StartEdit(grid.TextMatrix(grid.Row(), grid.Col()));
    }
    m_ingredients->setFocus();
}

void MapIngredientsForm::StartEditTimer_Timer()
{
    m_startEditTimer->stop();
    SearchFoodsForIngredient();
}

void MapIngredientsForm::SearchFoodsForIngredient()
{
    DebugMod::Proc trace(32111005);
    GridModel& grid = Grid();
    const bool onFoodCell = grid.Col() == kColFood && grid.Row() >= 1 && grid.Row() < grid.Rows();
    WER::Assert(onFoodCell, QStringLiteral("MIF881"));
    if (!onFoodCell)
        return;
    m_searchLabel->setVisible(true);
    m_searchLabel->raise();
    m_searchLabel->repaint();
    QString t = grid.TextMatrix(grid.Row(), kColName);
    do {
        m_searchLabel->setText(kSearching);
        m_foods->SetFilter(t);
        Str_Extract2(t, kSearchDelimiters);
    } while (m_foods->ListCount() <= 1 && !t.isEmpty() && m_foods->IsFilterComplete() &&
             !Win32API::IsUserInputPending() && !m_startEditTimer->isActive());
    if (m_foods->ListCount() != 0) {
        m_isSettingEditText = true;
        m_editBox->setText(m_foods->Filter() + QLatin1Char(' '));
        m_isSettingEditText = false;
    } else {
        m_editBox->clear();
    }
    m_editBox->selectAll();
    m_searchLabel->setVisible(false);
}

// ---- Cursor moves, the position and finding -----------------------------------------

void MapIngredientsForm::Ingredients_LeaveCell() { m_lastRow = Grid().Row(); }

void MapIngredientsForm::Ingredients_RowColChange()
{
    GridModel& grid = Grid();
    if (grid.Col() < kColCalc) {
        grid.SetCol(kColCalc);
        return;
    }
    if (grid.Row() < 1 && grid.Rows() > 1) {
        grid.SetRow(1);
        return;
    }
    const int32_t row = grid.Row();
    if (m_lastRow != row && m_lastRow >= 0) {
        if (m_lastRow < grid.Rows())
            grid.SetCell(GridModel::CellProperty::BackColor, m_lastRow, kColName, m_lastRow, kColName,
                         GridModel::kNoColour);
        grid.SetCell(GridModel::CellProperty::BackColor, row, kColName, row, kColName, kCurrentRowColour);
    }
    if (!m_isSettingEditText)
        EndEdit();
    ShowPosition();
}

void MapIngredientsForm::Ingredients_Scroll()
{
    if (!m_isSettingEditText)
        EndEdit();
}

void MapIngredientsForm::ShowPosition()
{
    m_info->setText(QLatin1Char(' ') + QString::number(Grid().Row()) + QStringLiteral(" of ") +
                    QString::number(Grid().Rows() - 1) + QLatin1Char('.'));
}

void MapIngredientsForm::FindBox_Change()
{
    const QString key = m_findBox->text().toUpper();
    GridModel& grid = Grid();
    for (int32_t r = 1; r < grid.Rows(); ++r) {
        if (grid.TextMatrix(r, kColName).toUpper().compare(key) >= 0) {
            grid.SetRow(r);
            grid.ShowCell(r, grid.Col());
            m_findBox->setFocus();
            return;
        }
    }
}
