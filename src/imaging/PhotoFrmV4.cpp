/*
 * Builds the imaging window and takes it from start to close: controls and their connections
 * first, then the project database, the user's rights, the session and the filters. The
 * constructor reads no settings and opens no database; Init and InitUnattended do so through
 * InitSteps, which takes the way of loading permissions as a function, so that a run with nobody
 * watching gets its refusals as text rather than dialogs. The handlers share the project database,
 * the permission level and the session id. Before writing, the session methods ask the database
 * whether it may be written now.
 */
#include "imaging/PhotoFrmV4.h"

#include "controls/GetOptionDlg.h"
#include "core/ClockTimer.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/Switches.h"
#include "core/TextDictionary.h"
#include "core/WER.h"
#include "core/Win32API.h"
#include "data/DatabaseFileState.h"
#include "imaging/ImagingProject.h"
#include "db/MyDatabase.h"
#include "imaging/ProductListModel.h"
#include "imaging/ProductStatus.h"
#include "platform/GridView.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>
#include <QTreeWidget>


namespace {

// Serves as the window's object name and as the module name in error reports and log lines.
const QString kFrmModule = QStringLiteral("PhotoFrmV4");

// Design sizes of the controls the layout does not size, in twips.
constexpr int32_t kFindBoxWidth = 4200;
constexpr int32_t kBoxHeight = 315;
constexpr int32_t kLabelHeight = 255;
constexpr int32_t kProductPanelWidth = PhotoFrmV4::kProductPanelWidth;
constexpr int32_t kTabStripHeight = 375;
// Twips are 1/1440 inch, so at 96 dots per inch 15 of them make a pixel: a box of 315 is 21 pixels
// high and a button of 330 is 22.
constexpr int32_t kToolsFrameHeight = 2600;
constexpr int32_t kButtonHeight = 330;

// Places a control at its design position, in twips.
template <class Control>
Control* Placed(Control* control, const char* name, int32_t left, int32_t top, int32_t width, int32_t height)
{
    // The position is relative to the parent the control was created with, so controls inside a
    // frame count from the frame's corner. The control comes back with its own type, which lets
    // creation, placing and storing stand in one statement.
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(PhotoFrmV4::Pixels(left), PhotoFrmV4::Pixels(top), PhotoFrmV4::Pixels(width), PhotoFrmV4::Pixels(height));
    return control;
}

QPushButton* Button(QWidget* parent, const char* name, const QString& caption, int32_t left, int32_t top,
                    int32_t width)
{
    return Placed(new QPushButton(caption, parent), name, left, top, width, kButtonHeight);
}

QCheckBox* CheckBox(QWidget* parent, const char* name, const QString& caption, int32_t left, int32_t top,
                    int32_t width)
{
    return Placed(new QCheckBox(caption, parent), name, left, top, width, kLabelHeight);
}

}  // namespace

PhotoFrmV4::PhotoFrmV4(QWidget* parent)
    : QWidget(parent)
    , m_photoIndex(std::make_unique<TextDictionary>(TextDictionary::Compare::Text))
{
    setObjectName(kFrmModule);
    // Closing hides the window but does not delete it; whoever listens to Unloaded can still reach
    // it afterwards.
    setAttribute(Qt::WA_DeleteOnClose, false);
    BuildLeftPane();
    BuildProductPanel();
    BuildFoodGroupPanel();
    // Must come after BuildLeftPane, because it also connects the sync, reference data, query and
    // database buttons created there.
    BuildImageArea();
    // The window sees the keys before its controls do.
    installEventFilter(this);
    // The search goes through all levels of children, but finds just those that exist now. A
    // control created after this loop needs its own installEventFilter, or its keys go past the
    // window.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
    resize(1200, 800);
}

// Defaulted here, where TextDictionary.h is included, because the unique_ptr needs the complete
// type to delete it.
PhotoFrmV4::~PhotoFrmV4() = default;

void PhotoFrmV4::BuildLeftPane()
{
    m_panel = Placed(new QFrame(this), "Panel", 0, 0, kFindBoxWidth + 100, 6000);
    m_findBox = Placed(new QLineEdit(m_panel), "FindBox", 50, 50, kFindBoxWidth, kBoxHeight);
    // Many of these controls are created at top 0 and lie over one another at first; InitSteps
    // calls ArrangeControls at its end, before the window is used.
    m_statusCB = Placed(new QComboBox(m_panel), "StatusCB", 50, 0, kFindBoxWidth, kBoxHeight);
    m_statusLB = Placed(new QListWidget(m_panel), "StatusLB", 50, 0, kFindBoxWidth, kBoxHeight);
    m_statusLB->hide();
    m_foodGroupCB1 = Placed(new QComboBox(m_panel), "FoodGroupCB1", 50, 0, kFindBoxWidth, kBoxHeight);
    m_foodGroupsLB = Placed(new QListWidget(m_panel), "FoodGroupsLB", 50, 0, kFindBoxWidth, kBoxHeight);
    m_foodGroupsLB->hide();
    m_showDevicesDD = Placed(new QComboBox(m_panel), "ShowDevicesDD", 50, 0, kFindBoxWidth, kBoxHeight);
    m_showPublishedProductsDD =
        Placed(new QComboBox(m_panel), "ShowPublishedProductsDD", 50, 0, kFindBoxWidth, kBoxHeight);
    m_queriesLB = Placed(new QListWidget(m_panel), "QueriesLB", 50, 0, kFindBoxWidth, 1000);
    m_productsLB = Placed(new ProductListView(m_panel), "ProductsLB", 50, 0, kFindBoxWidth, 3000);
    m_imageDates = Placed(new QListWidget(m_panel), "ImageDates", 50, 0, kFindBoxWidth, 1000);
    m_imageDates->hide();
    m_loadProductsLBTimer = new QTimer(this);
    m_loadProductsLBTimer->setObjectName(QStringLiteral("LoadProductsLBTimer"));
    // One start gives one timeout, and starting the timer again while it runs begins the delay
    // anew, so a quick series of starts ends in a single reload.
    m_loadProductsLBTimer->setSingleShot(true);
    m_loadProductsLBTimer->setInterval(kReloadDelayMs);

    m_llFrame = Placed(new QFrame(this), "LLFrame", 0, 0, kFindBoxWidth + 100, kToolsFrameHeight);
    m_datePhotosLabel = Placed(new QLabel(QStringLiteral("Where Photos after"), m_llFrame), "DatePhotosLabel", 50, 60,
                               1700, kBoxHeight);
    m_datePhotosFromBox = Placed(new QLineEdit(m_llFrame), "DatePhotosFromBox", 1800, 60, 1500, kBoxHeight);
    m_slowConnectionCB = CheckBox(m_llFrame, "SlowConnectionCB", QStringLiteral("Slow Connection"), 50, 440, 3000);
    m_syncCmd = Button(m_llFrame, "SyncCmd", QStringLiteral("Sync Photos"), 50, 800, 2800);
    m_updateRefDataCmd = Button(m_llFrame, "UpdateRefDataCmd", QStringLiteral("Update Reference Data"), 50, 1150, 2800);
    m_updateProductsCmd =
        Button(m_llFrame, "UpdateProductsCmd", QStringLiteral("Update Products Database"), 50, 1500, 2800);
    m_generateIPHoneDatabaseCmd =
        Button(m_llFrame, "GenerateIPHoneDatabaseCmd", QStringLiteral("Generate IPhone Database"), 50, 1850, 2800);
    m_executeQueryCmd = Button(m_llFrame, "ExecuteQueryCmd", QStringLiteral("Update queries"), 2900, 800, 1300);
    m_executeQueryCmd->hide();
    m_findGS1NamesCmd = Button(m_llFrame, "FindGS1NamesCmd", QStringLiteral("Find GS1 Names"), 50, 2200, 2800);
    m_imagesLBContextMenu = new QMenu(this);
    m_imagesLBContextMenu->setObjectName(QStringLiteral("ImagesLBContextMenu"));
    m_fillDownCmd = m_imagesLBContextMenu->addAction(QStringLiteral("Fill Down"));
    m_fillDownCmd->setObjectName(QStringLiteral("FillDownCmd"));

    // Qt does not support an exception that leaves a slot, so work that may raise an error runs
    // inside Guarded, under the name of its routine.
    connect(m_findBox, &QLineEdit::textChanged, this, [this] { Guarded("FindBox_Change", [this] { FindBox_Change(); }); });
    // This signal comes for changes made by code too, including the first item added to an empty
    // list, not just for the user's choice. Code that fills these lists has to reckon with the
    // handler running.
    connect(m_statusCB, &QComboBox::currentIndexChanged, this,
            [this] { Guarded("StatusCB_Click", [this] { StatusCB_Click(); }); });
    connect(m_foodGroupCB1, &QComboBox::currentIndexChanged, this,
            [this] { Guarded("FoodGroupCB1_Click", [this] { FoodGroupCB1_Click(); }); });
    connect(m_showPublishedProductsDD, &QComboBox::currentIndexChanged, this,
            [this] { Guarded("ShowPublishedProductsDD_Click", [this] { ShowPublishedProductsDD_Click(); }); });
    connect(m_datePhotosFromBox, &QLineEdit::textChanged, this,
            [this] { Guarded("DatePhotosFromBox_Change", [this] { DatePhotosFromBox_Change(); }); });
    // Connected to clicked rather than toggled, so that setChecked in InitSteps does not write the
    // setting it has just read.
    connect(m_slowConnectionCB, &QCheckBox::clicked, this,
            [this] { Guarded("SlowConnectionCB_Click", [this] { SlowConnectionCB_Click(); }); });
    connect(m_queriesLB, &QListWidget::itemClicked, this,
            [this] { Guarded("QueriesLB_Click", [this] { QueriesLB_Click(); }); });
    connect(m_imageDates, &QListWidget::itemClicked, this,
            [this] { Guarded("ImageDates_Click", [this] { ImageDates_Click(); }); });
    connect(m_updateProductsCmd, &QPushButton::clicked, this,
            [this] { Guarded("UpdateProductsCmd_Click", [this] { RunProductsUpdate(); }); });
    connect(m_loadProductsLBTimer, &QTimer::timeout, this, [this] { LoadProductsLBTimer_Timer(); });
    // The connection belongs to the selection model the list has now. Giving the list another
    // model would also give it another selection model, and this handler would no longer run.
    connect(m_productsLB->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { Guarded("ProductsLB_RowColChange", [this] { ProductsLB_RowColChange(); }); });
    connect(m_productsLB, &ProductListView::MouseMoved, this, [this](int32_t row) { ProductsLB_MouseMove(row); });
    connect(m_productsLB, &ProductListView::RightPressed, this,
            [this] { Guarded("ProductsLB_MouseDown", [this] { ProductsLB_RightPressed(); }); });
    // The answer travels back through the cancel reference, so the handler must run directly
    // inside the emit; a queued connection could not deliver it in time.
    connect(m_productsLB, &ProductListView::BeforeEdit, this,
            [this](int32_t row, int col, bool& cancel) { ProductsLB_BeforeEdit(row, col, cancel); });
    connect(m_productsLB, &ProductListView::KeyDownEdit, this,
            [this](int key, Qt::KeyboardModifiers modifiers) { ProductsLB_KeyDownEdit(key, modifiers); });
    // This is a single callback and not a signal: a later assignment replaces it. It holds the
    // window's pointer, so the rows must not call it once the window is gone.
    m_productsLB->Rows().OnCodeEdited = [this](int32_t row) {
        Guarded("ProductsLB_AfterEdit", [this, row] { ProductsLB_AfterEdit(row); });
    };
}

void PhotoFrmV4::BuildProductPanel()
{
    m_tabStrip = Placed(new QTabBar(this), "TabStrip", kFindBoxWidth, 0, kProductPanelWidth, kTabStripHeight);
    // TabStrip_Click tells the tabs apart by this caption's beginning; renaming the tab means
    // changing the test there.
    m_tabStrip->addTab(QStringLiteral("Data"));
    m_tabStrip->addTab(QStringLiteral("Food Group"));
    // Connected after the tabs are added, because the first addTab already makes its tab current
    // and emits currentChanged, at a time when the panels do not exist yet.
    connect(m_tabStrip, &QTabBar::currentChanged, this, [this] { Guarded("TabStrip_Click", [this] { TabStrip_Click(); }); });

    m_dataFrame = Placed(new QFrame(this), "DataFrame", kFindBoxWidth, kTabStripHeight, kProductPanelWidth, 9000);
    m_gtinBox = Placed(new QLineEdit(m_dataFrame), "GTINBox", 0, 0, 3000, kBoxHeight);
    m_gtinBox->setReadOnly(true);
    m_gs1ProductName = Placed(new QLineEdit(m_dataFrame), "GS1ProductName", 3050, 0, kProductPanelWidth - 3050, kBoxHeight);
    m_gs1ProductName->setReadOnly(true);
    // The top of the labels under the two boxes: 315 + 30 = 345. The score label follows at 345 +
    // 255 = 600 and is two lines, 510 twips, high.
    const int32_t stackTop = kBoxHeight + 30;
    m_foodGroupLbl = Placed(new QLabel(m_dataFrame), "FoodGroupLbl", 0, stackTop, kProductPanelWidth, kLabelHeight);
    // Covers the last 300 twips of the food group label. It must be created after the label, since
    // a later sibling lies on top and gets the clicks.
    m_showFGPanel = Placed(new QPushButton(QStringLiteral(">"), m_dataFrame), "ShowFGPanel", kProductPanelWidth - 300,
                           stackTop, 300, kLabelHeight);
    m_scoreLbl = Placed(new QLabel(m_dataFrame), "ScoreLbl", 0, stackTop + kLabelHeight, kProductPanelWidth,
                        2 * kLabelHeight);
    // The order of creation is also Qt's default Tab order, so the grids are built at the point
    // where the keyer should reach them, unless a setTabOrder says otherwise.
    BuildInfoGrids();
    m_nipTypeDD = Placed(new QComboBox(m_dataFrame), "NIPTypeDD", 0, 0, kProductPanelWidth, kBoxHeight);
    m_notAsConsumedCB = CheckBox(m_dataFrame, "NotAsConsumedCB", QStringLiteral("NIP is for unprepared form of food"), 0,
                                 0, kProductPanelWidth);
    BuildNIPGrid();
    m_addNutrientCmd = Button(m_dataFrame, "AddNutrientCmd", QStringLiteral("+"), 0, 0, 300);
    m_moreNutrientsOnNIPCB = CheckBox(m_dataFrame, "MoreNutrientsOnNIPCB",
                                      QStringLiteral("NIP contains more nutrients than above"), 0, 0, kProductPanelWidth);

    m_statusPane = Placed(new QFrame(m_dataFrame), "StatusPane", 0, 0, kProductPanelWidth, 1500);
    m_statusBox = Placed(new QLabel(m_statusPane), "StatusBox", 50, 30, 2400, kBoxHeight);
    m_statusBox->setFrameShape(QFrame::StyledPanel);
    m_approveCmd = Button(m_statusPane, "ApproveCmd", QStringLiteral("Approve"), 2500, 30, 1100);
    m_changeStatusCmd = Button(m_statusPane, "ChangeStatusCmd", QStringLiteral("Change"), 3650, 30, 1000);
    m_saveAndNextCmd = Button(m_statusPane, "SaveAndNextCmd", ProductStatus::kSaveAndNextCaption, 4700, 30, 1250);
    m_incompleteCB = CheckBox(m_statusPane, "IncompleteCB", QStringLiteral("Incomplete"), 50, 420, 1500);
    m_unusedCB = CheckBox(m_statusPane, "UnusedCB", QStringLiteral("Not a Food (F6)"), 1600, 420, 2000);
    m_unreadableCB = CheckBox(m_statusPane, "UnreadableCB", QStringLiteral("Unreadable (F7)"), 3650, 420, 2000);
    // The text only tells the keys and does not assign them; a change of keys has to be repeated
    // here and in the captions that name F6 and F7.
    Placed(new QLabel(QStringLiteral("F3 - Approve & Next  F5 - Save & Next"), m_statusPane), "StatusHint", 50, 720, 5000,
           kLabelHeight);
    m_flagInappropriateCmd =
        Button(m_statusPane, "FlagInappropriateCmd", QStringLiteral("Flag As Inappropriate"), 50, 1020, 2200);
    m_changeStatusMenu = new QMenu(this);
    m_changeStatusMenu->setObjectName(QStringLiteral("ChangeStatusMenu"));
    // The menu offers statuses from 1 up, so there is no item for status 0. Each item captures its
    // own number by value and is named after it, "ChangeStatus1" for status 1.
    for (int32_t status = 1; status <= ProductStatus::kLast; ++status) {
        QAction* item = m_changeStatusMenu->addAction(ProductStatus::MenuCaption(status));
        item->setObjectName(QStringLiteral("ChangeStatus%1").arg(status));
        connect(item, &QAction::triggered, this,
                [this, status] { Guarded("ChangeStatus_Click", [this, status] { ChangeStatus_Click(status); }); });
    }

    // Lies at the same place and size as the data frame, so one of the two has to be hidden;
    // InitSteps starts with this message shown and the frame hidden.
    m_noProductMessage = Placed(new QLabel(QStringLiteral("No product selected."), this), "NoProductMessage",
                                kFindBoxWidth, kTabStripHeight, kProductPanelWidth, 9000);
    m_noProductMessage->setAlignment(Qt::AlignCenter);

    connect(m_saveAndNextCmd, &QPushButton::clicked, this, [this] { Guarded("SaveAndNextCmd_Click", [this] { SaveAndNext(); }); });
    connect(m_approveCmd, &QPushButton::clicked, this, [this] { Guarded("ApproveCmd_Click", [this] { ApproveCmd_Click(); }); });
    connect(m_changeStatusCmd, &QPushButton::clicked, this,
            [this] { Guarded("ChangeStatusCmd_Click", [this] { ChangeStatusCmd_Click(); }); });
    connect(m_showFGPanel, &QPushButton::clicked, this, [this] { Guarded("ShowFGPanel_Click", [this] { ShowFGPanel_Click(); }); });
    connect(m_addNutrientCmd, &QPushButton::clicked, this,
            [this] { Guarded("AddNutrientCmd_Click", [this] { AddNutrientCmd_Click(); }); });
    // Unlike the slow connection box these listen to toggled, so PanelBox_Click also runs when
    // code sets a box to a different value, not just on the keyer's click. The combo box below
    // behaves the same way.
    for (QCheckBox* box : {m_incompleteCB, m_unusedCB, m_unreadableCB, m_notAsConsumedCB, m_moreNutrientsOnNIPCB})
        connect(box, &QCheckBox::toggled, this, [this] { Guarded("CheckBox_Click", [this] { PanelBox_Click(); }); });
    connect(m_nipTypeDD, &QComboBox::currentIndexChanged, this,
            [this] { Guarded("NIPTypeDD_Click", [this] { PanelBox_Click(); }); });
}

void PhotoFrmV4::BuildImageArea()
{
    m_productNameCaption = Placed(new QLabel(this), "ProductNameCaption", 0, 10, 1000, kBoxHeight);
    m_mainImage = Placed(new QGraphicsView(this), "MainImage", 0, 400, 1000, 1000);
    // The view does not take ownership of a scene handed to setScene, so the scene is made the
    // view's child and is deleted with it.
    m_mainImage->setScene(new QGraphicsScene(m_mainImage));
    // The scene owns this item. It starts with an empty pixmap, so the pointer is valid before the
    // first photo is loaded.
    m_mainPicture = m_mainImage->scene()->addPixmap(QPixmap());
    m_mainImage->setDragMode(QGraphicsView::ScrollHandDrag);
    m_rotateLeftCmd = Button(this, "RotateLeftCmd", QStringLiteral("Rotate Left"), 0, 0, 1100);
    m_rotateRightCmd = Button(this, "RotateRightCmd", QStringLiteral("Rotate Right"), 0, 0, 1100);
    m_sepBar = Placed(new QFrame(this), "SepBar", 0, 0, 60, kThumbSize);
    m_sepBar->setFrameShape(QFrame::VLine);
    m_sepBar->hide();
    LoadThumbnailPicture(0, QString());
    m_loadImageTimer = new ClockTimer(this);
    m_loadImageTimer->setObjectName(QStringLiteral("LoadImageTimer"));
    connect(m_loadImageTimer, &ClockTimer::Timeout, this,
            [this] { Guarded("LoadImageTimer_Timer", [this] { LoadImageTimer_Timer(); }); });
    // The angles follow PhotoFiles::RotateDisplayCopy, where 90 is clockwise and -90
    // counter-clockwise and other values are refused.
    connect(m_rotateLeftCmd, &QPushButton::clicked, this,
            [this] { Guarded("RotateLeftCmd_Click", [this] { RotateShownPhoto(-90); }); });
    connect(m_rotateRightCmd, &QPushButton::clicked, this,
            [this] { Guarded("RotateRightCmd_Click", [this] { RotateShownPhoto(90); }); });
    connect(m_syncCmd, &QPushButton::clicked, this, [this] { Guarded("SyncCmd_Click", [this] { SyncCmd_Click(); }); });
    connect(m_updateRefDataCmd, &QPushButton::clicked, this,
            [this] { Guarded("UpdateRefDataCmd_Click", [this] { RunReferenceDataUpdate(); }); });
    connect(m_executeQueryCmd, &QPushButton::clicked, this,
            [this] { Guarded("ExecuteQueryCmd_Click", [this] { NormaliseServeSizes(); }); });
    connect(m_generateIPHoneDatabaseCmd, &QPushButton::clicked, this,
            [this] { Guarded("GenerateIPHoneDatabaseCmd_Click", [this] { GenerateIPhoneDatabase(); }); });
}

// ---- Errors -----------------------------------------------------------------------------

void PhotoFrmV4::ReportAndGoOn(const char* routine)
{
    // Copied first, since the reporting calls below could replace the current error before the log
    // line and the message have used it.
    const Err::Info error = Err::Current();
    WER::ReportError(kFrmModule, QString::fromLatin1(routine), WER::ExpectOrdinary | WER::ExpectEngine);
    // The log gets the routine and number, as in "PhotoFrmV4.SyncCmd_Click: error 75 (text)",
    // while the user is shown the description without them.
    DebugMod::WriteLog(GlobalX::FormatAt(QStringLiteral("@.@: error @ (@)"), kFrmModule, QString::fromLatin1(routine),
                                         error.number, error.description),
                       false, true);
    GlobalX::ShowErrorWithDetail(QStringLiteral("The command could not be completed."), QString(), error.description);
}

// ---- Start and end ------------------------------------------------------------------------

QString PhotoFrmV4::Caption(const QString& country)
{
    QString caption = GlobalX::FormatAt(QStringLiteral("Product Imaging (Version @) @"), GlobalX::GetVersionString(),
                                        country);
    // A name that merely contains "test" gets the mark, in any case of letters.
    if (ExecutableName().contains(QLatin1String("test"), Qt::CaseInsensitive))
        caption += QStringLiteral(" TEST");
    return caption;
}

void PhotoFrmV4::Init(const QString& country, bool showWindow)
{
    DebugMod::Proc trace(34101001);
    Guarded("Init", [this, &country, showWindow] {
        // InitSteps expects true for "go on", but LoadUserPermissions returns true for "stop",
        // hence the negation. When the steps return false, the program is ended here.
        if (!InitSteps([this, &country] { return !LoadUserPermissions(country); }, showWindow))
            DebugMod::EndProgram();
    });
}

bool PhotoFrmV4::InitUnattended(QString& why)
{
    DebugMod::Proc trace(34101002);
    why.clear();
    // Stays false when an error breaks off the steps before the assignment. The caller must go by
    // the result and not by the reason, which can still be empty, for example when no project
    // database was opened.
    bool ready = false;
    Guarded("Init", [this, &why, &ready] {
        ready = InitSteps(
            [this, &why] {
                // The run takes photos into the project: one it may not write
                // is refused with the reason before anything is read in.
                why = m_projectDb->WriteRefusal();
                // The rights are loaded only if there is no write refusal, so the first reason
                // found is the one the caller receives.
                return why.isEmpty() && !LoadUnattendedPermissions(why);
            },
            false);
    });
    return ready;
}

// Returns false as soon as the project or the rights are missing, before filters, session or
// window exist. The order carries the data: the permission functions use the open project, the
// session needs the account name they set, and the title needs the country they settled.
bool PhotoFrmV4::InitSteps(const std::function<bool()>& loadPermissions, bool showWindow)
{
    m_statusPane->setFrameShape(QFrame::NoFrame);
    m_dataFrame->hide();
    m_noProductMessage->show();
    GlobalX::ApplyFormStyle(this);
    // -1 stands for "none" here, as it does for the shown photo and the current row below, because
    // 0 is a valid position.
    m_currentProductId = -1;
    m_photoIndex = std::make_unique<TextDictionary>(TextDictionary::Compare::Text);
    m_shownPhotoIndex = -1;
    // A user without a saved setting starts with the box ticked.
    m_slowConnectionCB->setChecked(Win32API::GetBoolSetting(ImagingProject::kSection, ImagingProject::kSlowConnectionKey, true));

    // Filling the lists and restoring the view change their current index, which runs the
    // connected click handler. The flag is up meanwhile to mark these changes as loading and not
    // as the user's choice.
    m_isLoading = true;
    m_showDevicesDD->clear();
    m_showDevicesDD->addItems({QStringLiteral("Show All Devices"), QStringLiteral("Shelfscan"),
                               QStringLiteral("Pantrylog"), QStringLiteral("Fieldkit")});
    m_showPublishedProductsDD->clear();
    // The setting stores the position in this list: 0 is all products, 3 is new photos with 8 or
    // more contributors, 8 is the last entry. Inserting or moving an entry would give saved
    // settings another meaning, so the order must stay in step with the views of ProductListQuery.
    m_showPublishedProductsDD->addItems(
        {QStringLiteral("Show All Products"), QStringLiteral("Show Published Products Only"),
         QStringLiteral("Show Unpublished Products Only"), QStringLiteral("Show New Photos - Contributors >= 8"),
         QStringLiteral("Show New Photos - Contributors >= 6"), QStringLiteral("Show New Photos - Contributors >= 4"),
         QStringLiteral("Show New Photos - Contributors >= 2"), QStringLiteral("Show All New Photos"),
         QStringLiteral("New Since Last Status Change")});
    const int32_t view = Win32API::GetLongSetting(ImagingProject::kSection, ImagingProject::kShowPublishedProductsKey, 0);
    // A saved number outside the known views, such as -1 or one equal to kViewCount, falls back to
    // the first view.
    m_showPublishedProductsDD->setCurrentIndex(view >= 0 && view < ProductListQuery::kViewCount ? view : 0);
    m_isLoading = false;
    m_currentRow = -1;
    m_leftPaneWidth = Twips(m_findBox).width();
    m_productsLB->setColumnHidden(ProductListModel::kIdCol, false);

    OpenProjectDatabase();
    // The check for the database comes first because both permission functions dereference it.
    if (!m_projectDb || !loadPermissions())
        return false;
    LoadFoodGroupFilter();
    LoadFoodGroupTree();
    ShowLeftOutFoodGroups();
    SetUpNIPGrid();
    // Runs only after the rights are settled, so a user who is refused leaves no session row in
    // the project.
    StartUserSession();
    // Set before show(), so that event handlers run by the showing already find the window
    // initialised.
    m_initialised = true;
    if (showWindow) {
        show();
        m_productsLB->setFocus();
    }
    // A project that may not be written says so where the keyer looks
    // first: nothing typed into it is saved.
    QString title = Caption(m_sessionCountry);
    if (!m_projectDb->WriteRefusal().isEmpty())
        title += m_projectDb->HeldByAnother(true) ? kInUseMark : kReadOnlyMark;
    setWindowTitle(title);
    LoadStatusFilter();
    // No product is selected yet, so there is nothing the keyer's entries could belong to.
    m_dataFrame->setEnabled(false);
    ApplyPermissions();
    // Comes last, once the permissions have decided which buttons are visible.
    ArrangeControls();
    return true;
}

void PhotoFrmV4::closeEvent(QCloseEvent* event)
{
    // Guarded on its own, so that a failure to end the session does not keep the window from
    // closing or the signal from being sent.
    Guarded("Form_Unload", [this] { EndUserSession(); });
    event->accept();
    Q_EMIT Unloaded();
}

// ---- Project database --------------------------------------------------------------------

void PhotoFrmV4::OpenProjectDatabase()
{
    // Must run before the opening: on a first run it is this call that puts a project database
    // into the root.
    ImagingProject::PrepareProjectRoot();
    m_projectDb = ImagingProject::OpenProjectDatabase();
}

// Needs the project database opened beforehand, as it is dereferenced without a check.
void PhotoFrmV4::EnsureProjectField(const QString& table, const QString& field, int32_t fieldType)
{
    ImagingProject::EnsureProjectField(*m_projectDb, table, field, fieldType);
}

void PhotoFrmV4::BackupProjectDatabase() { ImagingProject::BackupProjectDatabase(this); }

// ---- Users, permissions and sessions --------------------------------------------------------

std::shared_ptr<MyDatabase> PhotoFrmV4::OpenUserPermissions()
{
    // Kept in the member before any check, because Load and StartSession use it later. On each
    // null result the user has already been told why, so the caller adds no message.
    m_userName = UserPermissions::AccountName();
    if (m_userName.isEmpty()) {
        GlobalX::ShowError(UserPermissions::kNoAccount);
        return nullptr;
    }
    const QString path = ImagingProject::PermissionsDatabasePath();
    // Asked before the state of the database, so that a folder named like the file is reported as
    // a folder.
    if (const QString kind = GlobalX::NonFileKind(path); !kind.isEmpty()) {
        GlobalX::ShowError(GlobalX::NotAFileSentence(path, kind, UserPermissions::kPermissionsDatabase));
        return nullptr;
    }
    // No database, a damaged one and one another program keeps to itself are
    // told as the window's open tells them.
    if (const DatabaseFileState::State state = DatabaseFileState::OfDatabase(path, DatabaseFileState::Use::Read);
        !state.IsFine()) {
        GlobalX::ShowError(state.sentence);
        return nullptr;
    }
    std::shared_ptr<MyDatabase> permissions = DAODBEngine::OpenDatabase(path, false, true, false, true, false);
    if (!permissions)
        GlobalX::ShowErrorWithDetail(GlobalX::FormatAt(QStringLiteral("The permissions database @ cannot be opened."), path),
                                     QString(), DAODBEngine::LastErrorDescription());
    return permissions;
}

// Called after the rights are settled, so a refused load leaves the country and level as they
// were.
void PhotoFrmV4::TakeRights(const UserPermissions::Rights& rights)
{
    m_sessionCountry = rights.country;
    m_permissionLevel = rights.level;
}

// Returns true when the window must not go on and false when the rights are in place, the reverse
// of what InitSteps expects.
bool PhotoFrmV4::LoadUserPermissions(const QString& country)
{
    DebugMod::Proc trace(34103010);
    const std::shared_ptr<MyDatabase> permissions = OpenUserPermissions();
    if (!permissions)
        return true;
    // Handed to Load as a function, so the dialog appears only if the choice is needed. exec()
    // blocks until it is closed, while the permissions database is still open.
    const auto chooseCountry = [this](const TextDictionary& entries) {
        GetOptionDlg dialog(this);
        dialog.setWindowTitle(QStringLiteral("Country"));
        dialog.Init(entries);
        dialog.exec();
        return dialog.value();
    };
    UserPermissions::Rights rights;
    const bool settled =
        UserPermissions::Load(*m_projectDb, *permissions, m_userName, country, chooseCountry, rights);
    // Closed before the result is looked at, so a refusal releases the file too.
    permissions->CloseDB();
    if (!settled)
        return true;
    TakeRights(rights);
    return false;
}

// Makes the same checks as the path with dialogs, but puts each reason into the text for the
// caller and shows nothing. It takes no country and offers no choice, as nobody is there to
// answer. The result has the same sense: true means stop.
bool PhotoFrmV4::LoadUnattendedPermissions(QString& why)
{
    DebugMod::Proc trace(34103012);
    m_userName = UserPermissions::AccountName();
    if (m_userName.isEmpty()) {
        why = UserPermissions::kNoAccount;
        return true;
    }
    const QString path = ImagingProject::PermissionsDatabasePath();
    // A folder (or a pipe) where the file should be is said to be one: the
    // engine would call it a file it cannot find.
    if (const QString kind = GlobalX::NonFileKind(path); !kind.isEmpty()) {
        why = GlobalX::NotAFileSentence(path, kind, UserPermissions::kPermissionsDatabase);
        return true;
    }
    if (const DatabaseFileState::State state = DatabaseFileState::OfDatabase(path, DatabaseFileState::Use::Read);
        !state.IsFine()) {
        why = state.sentence;
        return true;
    }
    const std::shared_ptr<MyDatabase> permissions = DAODBEngine::OpenDatabase(path, false, true, false, true, false);
    if (!permissions) {
        why = GlobalX::FormatAt(QStringLiteral("the permissions database @ cannot be opened: @"), path,
                                DAODBEngine::LastErrorDescription());
        return true;
    }
    UserPermissions::Rights rights;
    const bool settled = UserPermissions::LoadUnattended(*m_projectDb, *permissions,
                                                         ImagingProject::PermissionsDatabasePath(), m_userName,
                                                         rights, why);
    permissions->CloseDB();
    if (!settled)
        return true;
    TakeRights(rights);
    return false;
}

bool PhotoFrmV4::LoadUserPermissionsFromIni()
{
    DebugMod::Proc trace(34103011);
    m_userName = UserPermissions::AccountName();
    UserPermissions::Rights rights;
    // The file lies beside the program and carries its name: an executable named "imaging" reads
    // "imaging.INI". No database is opened on this path.
    const QString ini = GlobalX::BuildFilePath(GlobalX::GetAppFolder(), ExecutableName(), QStringLiteral("INI"));
    if (m_userName.isEmpty()) {
        GlobalX::ShowError(UserPermissions::kNoAccount);
        return true;
    }
    if (!UserPermissions::LoadFromIni(ini, m_userName, rights))
        return true;
    TakeRights(rights);
    return false;
}

void PhotoFrmV4::StartUserSession()
{
    // A project that may not be written is viewed without a session row.
    if (!m_projectDb->WriteRefusal().isEmpty())
        return;
    // The id is needed again at the close; EndUserSession takes 0 to mean that no session was
    // started.
    m_sessionId = UserPermissions::StartSession(*m_projectDb, m_userName);
}

// Meant as a guard at the head of a command: true means the user has been told and the command
// must return. The given text begins the sentence, so "Sync Photos" reads "Sync Photos changes the
// project database, so it was not done." Without an open project nothing is shown and the result
// is false.
bool PhotoFrmV4::RefuseProjectWriting(const QString& what)
{
    const QString refusal = m_projectDb ? m_projectDb->WriteRefusal() : QString();
    if (refusal.isEmpty())
        return false;
    GlobalX::ShowError(what + QStringLiteral(" changes the project database, so it was not done.") + GlobalX::kCrLf +
                       GlobalX::kCrLf + refusal);
    return true;
}

void PhotoFrmV4::EndUserSession()
{
    // The session's end is a write too: a project another program took
    // since keeps the row open rather than the engine's error at the close.
    if (m_projectDb && m_sessionId != 0 && m_projectDb->WriteRefusal().isEmpty())
        UserPermissions::EndSession(*m_projectDb, m_sessionId);
}

// The level is a set of bits, so one user can hold several rights and each is tested by its own
// mask. A comparison of the whole number would fail as soon as a second bit is set.
bool PhotoFrmV4::IsAdministrator() const { return (m_permissionLevel & UserPermissions::kAdministrator) != 0; }

bool PhotoFrmV4::CanApprove() const
{
    // An administrator may approve even without the approval bit.
    return (m_permissionLevel & UserPermissions::kMayApprove) != 0 || IsAdministrator();
}

// Reads the box itself, so a click takes effect at once and not after the setting is read again.
bool PhotoFrmV4::IsSlowConnection() const { return m_slowConnectionCB->isChecked(); }

// Depends on the level stored by TakeRights, so it must run after the permissions are loaded and
// again if they change.
void PhotoFrmV4::ApplyPermissions()
{
    m_approveCmd->setVisible(CanApprove());
    m_changeStatusCmd->setVisible(CanApprove());
    m_foodGroupLbl->setVisible(CanApprove());
    for (QPushButton* command : {m_updateRefDataCmd, m_updateProductsCmd, m_syncCmd, m_generateIPHoneDatabaseCmd})
        command->setVisible(IsAdministrator());
    // Stays hidden whatever the rights, administrators included.
    m_executeQueryCmd->hide();
}

void PhotoFrmV4::SlowConnectionCB_Click()
{
    // Saved at the click, and read back by InitSteps at the next start.
    Win32API::SaveBoolSetting(ImagingProject::kSection, ImagingProject::kSlowConnectionKey, m_slowConnectionCB->isChecked());
}

void PhotoFrmV4::TabStrip_Click()
{
    // The caption decides, not the index: "Data" gives false and "Food Group" true. A tab added
    // with any other beginning would also show the food group panel.
    m_showFoodGroupPanel = !m_tabStrip->tabText(m_tabStrip->currentIndex()).startsWith(QLatin1String("data"), Qt::CaseInsensitive);
    ArrangeControls();
}
