/*
 * Shows and edits the properties of one database on six tabbed pages, working through the DBCC
 * control that holds the database. The constructor builds and connects the controls, but they have
 * no data until SetDB binds them; SetDB must therefore come before ShowModal or a use of
 * Database(). SetDB adapts the window to the product, fills the pages, locks them if the database
 * is read-only and clears the changed mark last, because loading can set it. After that user edits
 * mark the dialog changed, and Apply hands over to SaveDatabaseProperties. Closing passes through
 * done(), which stores the nutrient choice and stops the timer.
 */
#include "dbtools/DBPropertiesDlg.h"

#include "controls/CountriesDropDownList.h"
#include "controls/DBCC.h"
#include "controls/DatasourceSelListBox2.h"
#include "controls/KVListModule.h"
#include "controls/ProgressBarEx.h"
#include "controls/kvObjectsComboBox.h"
#include "controls/kvObjectsComboDropDownListBox.h"
#include "controls/kvObjectsSelListBox.h"
#include "core/ControlInfo.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/Switches.h"
#include "core/WER.h"
#include "core/Win32API.h"
#include "data/DBClass.h"
#include "data/DatabaseControls.h"
#include "db/AccessFormat.h"
#include "db/PresenceMarks.h"
#include "dbtools/StandardMeasuresLB.h"
#include "nutrition/NutListCtl.h"
#include "platform/HandlerGuard.h"
#include "platform/UserControl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Form_Unload writes the nutrient choice under this section and key and RestoreShowWhichNutrients
// reads it back, so both have to use the same pair.
const QString kGeneralSection = QStringLiteral("General");
const QString kShowWhichNutrients = QStringLiteral("ShowWhichNutrients");
const QString kNutListRegKey = QStringLiteral("DBProperties");

// The captions of the six pages, in their order; each page's tag holds its
// caption exactly.
const char* const kPageCaptions[] = {"General",      "Food Selections", "Nutrients && Components",
                                     "Local Copies", "Measures",        "Advanced"};

QLabel* NewLabel(const QString& name, const QString& text, QWidget* page)
{
    auto* label = new QLabel(text, page);
    label->setObjectName(name);
    label->setWordWrap(true);
    return label;
}

// Read-only and not disabled, so the user can still select and copy the text, such as a path.
QLineEdit* NewInfoBox(const QString& name, QWidget* page)
{
    auto* box = new QLineEdit(page);
    box->setObjectName(name);
    box->setReadOnly(true);
    return box;
}

QPushButton* NewButton(const QString& name, const QString& caption, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    // Push buttons in a QDialog are auto-default unless told otherwise, and a focused one would
    // then take the Enter key. ShowForProduct names the default button explicitly instead.
    button->setAutoDefault(false);
    return button;
}

// A drop-down list of database objects.
kvObjectsComboDropDownListBox* NewObjectsList(const QString& name, int32_t objectType, QWidget* page)
{
    auto* list = new kvObjectsComboDropDownListBox(page);
    list->setObjectName(name);
    list->SetObjectType(objectType);
    return list;
}

// The live database control that holds this very database object.
DBCC* ControlHolding(const DBClass& database)
{
    for (DatabaseControlEntry* entry : DatabaseControls::Entries()) {
        auto* control = dynamic_cast<DBCC*>(entry);
        // Compares addresses, not paths: a second DBClass object open on the same file does not
        // match. Entries that are not DBCC controls drop out at the cast, and the first match
        // wins.
        if (control && control->DBClass().get() == &database)
            return control;
    }
    return nullptr;
}

}  // namespace

const QString DBPropertiesDlg::kModule = QStringLiteral("DBProperties2");

DBPropertiesDlg::DBPropertiesDlg(QWidget* parent) : QDialog(parent), m_tabs(new QTabWidget(this))
{
    DebugMod::Proc trace(36106001);
    setObjectName(QStringLiteral("DBPropertiesDlg"));
    setWindowTitle(QStringLiteral("Database Properties"));
    m_tabs->setObjectName(QStringLiteral("Tabs"));
    BuildGeneralPage();
    BuildFoodSelectionsPage();
    BuildNutrientsPage();
    BuildLocalCopiesPage();
    BuildMeasuresPage();
    BuildAdvancedPage();
    BuildButtons();
    // Comes after the pages and buttons, as it connects controls made there. It also means that
    // the tab change raised by adding the first page does not run Tabs_Click.
    ConnectHandlers();
    Handle("Form_Load", [this] { Form_Load(); });
}

// Defined here, where DBCC.h is included, so that the control held by m_ownControl can be deleted
// as a complete type.
DBPropertiesDlg::~DBPropertiesDlg() = default;

void DBPropertiesDlg::Register()
{
    // The lambda returns a unique_ptr, so whoever opens the dialog owns it. Each call makes a new
    // dialog, which still needs SetDB.
    DatabaseDialogs::SetPropertiesDialogOpener([] { return std::make_unique<DBPropertiesDlg>(); });
}

// ---- The pages ----------------------------------------------------------------------

QWidget* DBPropertiesDlg::NewPage(int32_t page, const QString& caption)
{
    // Pages count from 1 but m_frames and tab positions count from 0, so page 2 goes to
    // m_frames[1]. The page number is written to the tab at page - 1, which is the tab just added
    // as long as the Build calls run in page order.
    auto* frame = new QWidget;
    frame->setObjectName(QStringLiteral("TabFrames"));
    // The tag keeps the caption as it is written, so the third page has both ampersands in its tag
    // while its tab shows one.
    ControlInfo::SetTag(frame, caption);
    frame->setProperty("Index", page);
    m_frames[page - 1] = frame;
    m_tabs->addTab(frame, caption);
    // Each tab knows its position, whatever tabs the product removes.
    m_tabs->tabBar()->setTabData(page - 1, page);
    return frame;
}

void DBPropertiesDlg::BuildGeneralPage()
{
    QWidget* page = NewPage(GeneralPage, QString::fromLatin1(kPageCaptions[0]));
    m_fileNameLabel = NewLabel(QStringLiteral("FileNameLabel"), QStringLiteral("File Name:"), page);
    m_fileNameBox = NewInfoBox(QStringLiteral("FileNameBox"), page);
    m_locationLabel = NewLabel(QStringLiteral("LocationLabel"), QStringLiteral("Location:"), page);
    m_location = NewInfoBox(QStringLiteral("Location"), page);
    auto* sizeLabel = NewLabel(QStringLiteral("SizeLabel"), QStringLiteral("Size:"), page);
    m_size = NewInfoBox(QStringLiteral("Size"), page);
    auto* modifiedLabel = NewLabel(QStringLiteral("Label2"), QStringLiteral("Last Modified:"), page);
    m_modified = NewInfoBox(QStringLiteral("Modified"), page);
    auto* versionLabel = NewLabel(QStringLiteral("Label8"), QStringLiteral("Version:"), page);
    m_dbVersion = NewInfoBox(QStringLiteral("DBVersion"), page);
    m_dbIdLabel = NewLabel(QStringLiteral("DBIDlabel"), QStringLiteral("Database ID:"), page);
    m_dsIdBox = NewInfoBox(QStringLiteral("DSIDBox"), page);
    auto* openByLabel = NewLabel(QStringLiteral("OpenByLabel"), QStringLiteral("Open by:"), page);
    m_openBy = NewInfoBox(QStringLiteral("OpenByBox"), page);
    auto* descriptionLabel = NewLabel(QStringLiteral("Label1"), QStringLiteral("Description:"), page);
    m_description = new QPlainTextEdit(page);
    m_description->setObjectName(QStringLiteral("DescriptionBox"));
    // Tab moves on to the next control and does not put a tab character into the description.
    m_description->setTabChangesFocus(true);
    m_startupLabel = NewLabel(QStringLiteral("StartupLabel"), QStringLiteral("Start up with:"), page);
    m_startUpTemplate = NewObjectsList(QStringLiteral("StartUpTemplateID"), KVListModule::kDocumentTemplates, page);
    // The list keeps the height of its box in the grid.
    m_startUpTemplate->setFixedHeight(m_startUpTemplate->height());
    m_startupNote =
        NewLabel(QStringLiteral("Label3"),
                 QStringLiteral("When Kalorvane is first started a new document is created based on the document "
                                "template specified here."),
                 page);
    m_convert = NewButton(QStringLiteral("ConvertCmd"), QStringLiteral("Convert to Latest Version"), page);
    m_compact = NewButton(QStringLiteral("CompactCmd"), QStringLiteral("&Compact Database"), page);
    m_infoTimer = new QTimer(this);
    m_infoTimer->setObjectName(QStringLiteral("InfoTimer"));
    // Together with the single-shot setting, each start gives one call of InfoTimer_Timer 400 ms
    // later.
    m_infoTimer->setInterval(400);
    m_infoTimer->setSingleShot(true);

    auto* grid = new QGridLayout(page);
    int row = 0;
    // Captures row by reference and moves it on after the field is placed, so each call fills the
    // next line. The field spans columns 1 and 2.
    const auto addRow = [&](QWidget* label, QWidget* field) {
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row++, 1, 1, 2);
    };
    addRow(m_fileNameLabel, m_fileNameBox);
    addRow(m_locationLabel, m_location);
    addRow(sizeLabel, m_size);
    addRow(modifiedLabel, m_modified);
    addRow(versionLabel, m_dbVersion);
    addRow(m_dbIdLabel, m_dsIdBox);
    addRow(openByLabel, m_openBy);
    // Remembered before addRow moves on; seven rows come first, so this is 7. The row stretch at
    // the end uses it to give the description the spare height.
    const int descriptionRow = row;
    addRow(descriptionLabel, m_description);
    grid->setAlignment(descriptionLabel, Qt::AlignTop);
    addRow(m_startupLabel, m_startUpTemplate);
    grid->addWidget(m_startupNote, row++, 1, 1, 2);
    auto* commands = new QHBoxLayout;
    commands->addStretch(1);
    commands->addWidget(m_convert);
    commands->addWidget(m_compact);
    grid->addLayout(commands, row++, 0, 1, 3);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(descriptionRow, 1);
}

void DBPropertiesDlg::BuildFoodSelectionsPage()
{
    QWidget* page = NewPage(FoodSelectionsPage, QString::fromLatin1(kPageCaptions[1]));
    auto* heading =
        NewLabel(QStringLiteral("Label22"), QStringLiteral("Allow food and ingredient selections from:"), page);
    m_profiles = new DatasourceSelListBox2(page);
    m_profiles->setObjectName(QStringLiteral("Profiles"));
    m_dsDescription = new QPlainTextEdit(page);
    m_dsDescription->setObjectName(QStringLiteral("DSDescription"));
    m_dsDescription->setReadOnly(true);
    auto* countryLabel = NewLabel(QStringLiteral("Label6"), QStringLiteral("Show for:"), page);
    m_country = new CountriesDropDownList(page);
    m_country->setObjectName(QStringLiteral("Country"));
    m_includeDB = new QCheckBox(QStringLiteral("Also allow selections from the current database"), page);
    m_includeDB->setObjectName(QStringLiteral("IncludeDB"));
    auto* templatesLabel = NewLabel(
        QStringLiteral("Label5"),
        QStringLiteral("Only allow selection of foods from the above data sources in the following documents:"), page);
    m_templatesBox = NewInfoBox(QStringLiteral("TemplatesBox"), page);
    m_advancedFoodSelections = NewButton(QStringLiteral("AdvancedFoodSelectionsCmd"), QStringLiteral("&Change..."), page);
    // Never placed in the grid and kept hidden: this list holds the ticks for the templates, and
    // m_templatesBox shows the names of the ticked ones in its place.
    m_templatesLB = new kvObjectsSelListBox(page);
    m_templatesLB->setObjectName(QStringLiteral("TemplatesLB"));
    m_templatesLB->hide();

    auto* grid = new QGridLayout(page);
    grid->addWidget(heading, 0, 0, 1, 3);
    grid->addWidget(m_profiles, 1, 0, 1, 2);
    grid->addWidget(m_dsDescription, 1, 2);
    auto* country = new QHBoxLayout;
    country->addWidget(countryLabel);
    country->addWidget(m_country, 1);
    grid->addLayout(country, 2, 0, 1, 2);
    grid->addWidget(m_includeDB, 3, 0, 1, 3);
    grid->addWidget(templatesLabel, 4, 0, 1, 3);
    grid->addWidget(m_templatesBox, 5, 0, 1, 2);
    grid->addWidget(m_advancedFoodSelections, 5, 2, Qt::AlignLeft);
    grid->setRowStretch(1, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
}

void DBPropertiesDlg::BuildNutrientsPage()
{
    QWidget* page = NewPage(NutrientsPage, QString::fromLatin1(kPageCaptions[2]));
    auto* label = NewLabel(QStringLiteral("Label21"), QStringLiteral("Show Components:"), page);
    label->setWordWrap(false);
    m_showAvailableNutrients = new QComboBox(page);
    m_showAvailableNutrients->setObjectName(QStringLiteral("ShowAvailableNutrients"));
    m_nutList = new NutListCtl(page);
    m_nutList->setObjectName(QStringLiteral("NutList"));

    auto* layout = new QVBoxLayout(page);
    auto* choice = new QHBoxLayout;
    choice->addWidget(label);
    choice->addWidget(m_showAvailableNutrients);
    choice->addStretch(1);
    layout->addLayout(choice);
    layout->addWidget(m_nutList, 1);
}

void DBPropertiesDlg::BuildLocalCopiesPage()
{
    QWidget* page = NewPage(LocalCopiesPage, QString::fromLatin1(kPageCaptions[3]));
    auto* intro = NewLabel(
        QStringLiteral("Label4"),
        QStringLiteral("Whenever a food or recipe from a data source is used as an ingredient in a recipe or food in "
                       "a diet or menu, a copy of that food/recipe can be made in the current database. This allows "
                       "a much greater degree of control and permits working in a top-down manner."),
        page);
    m_createLocalDocsCB = new QCheckBox(
        QStringLiteral("Automatically create local copies of foods when selected from a datasource."), page);
    m_createLocalDocsCB->setObjectName(QStringLiteral("CreateLocalDocsFromFoodsCB"));
    auto* howTo = NewLabel(QStringLiteral("Label19"),
                           QStringLiteral("To create a local copy you must specify which template to base the "
                                          "document on, and where the document will be saved."),
                           page);
    auto* templateLabel = NewLabel(QStringLiteral("Label12"), QStringLiteral("Base on Template:"), page);
    m_localDocTemplate = NewObjectsList(QStringLiteral("DefaultLocalDocTemplate"), KVListModule::kFoodTemplates, page);
    auto* folderLabel = NewLabel(QStringLiteral("Label11"), QStringLiteral("Create in folder:"), page);
    m_localDocFolder = NewObjectsList(QStringLiteral("DefaultLocalDocFolder"), KVListModule::kFilingFolders, page);
    // The user may type the name of a folder that does not exist yet.
    m_localDocFolder->Combo()->setEditable(true);
    auto* nowNote = NewLabel(QStringLiteral("Label15"),
                             QStringLiteral("Create local copies for all foods from data sources which are used by "
                                            "documents in the current database."),
                             page);
    m_createLocalDocsCmd =
        NewButton(QStringLiteral("CreateLocalDocsFromFoodsCmd"), QStringLiteral("Create local copies now..."), page);
    m_progress = new ProgressBarEx(page);
    m_progress->setObjectName(QStringLiteral("ProgressBar"));
    // A hidden widget takes no room in the grid, so the page has no gap where the bar will appear.
    m_progress->hide();

    auto* grid = new QGridLayout(page);
    int row = 0;
    grid->addWidget(intro, row++, 0, 1, 2);
    grid->addWidget(m_createLocalDocsCB, row++, 0, 1, 2);
    grid->addWidget(howTo, row++, 0, 1, 2);
    grid->addWidget(templateLabel, row, 0);
    grid->addWidget(m_localDocTemplate, row++, 1);
    grid->addWidget(folderLabel, row, 0);
    grid->addWidget(m_localDocFolder, row++, 1);
    grid->addWidget(nowNote, row++, 0, 1, 2);
    grid->addWidget(m_createLocalDocsCmd, row++, 0, 1, 2, Qt::AlignLeft);
    grid->addWidget(m_progress, row++, 0, 1, 2);
    // By now row is one past the progress bar, 8 after rows 0 to 7. Stretching that empty row
    // keeps the controls together at the top.
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(1, 1);
}

void DBPropertiesDlg::BuildMeasuresPage()
{
    QWidget* page = NewPage(MeasuresPage, QString::fromLatin1(kPageCaptions[4]));
    auto* heading = NewLabel(QStringLiteral("Label18"), QStringLiteral("Available Reference Measures:"), page);
    // The leading colons name the control class at global scope, whatever the dialog itself
    // declares under that name.
    m_measures = new ::StandardMeasuresLB(page);
    m_measures->setObjectName(QStringLiteral("StandardMeasuresLB"));
    auto* choose = NewLabel(QStringLiteral("Label16"),
                            QStringLiteral("Select the measures to show when setting the quantity of a food or recipe."),
                            page);
    auto* volumes = NewLabel(QStringLiteral("Label13"),
                             QStringLiteral("Volumes will only be shown if the density of the food/recipe is known. In "
                                            "addition to these measures, measures defined for the specific "
                                            "food/recipe will also be shown."),
                             page);
    m_v3Msg = NewLabel(QStringLiteral("V3Msg"),
                       QStringLiteral("To change available measures, you first need to convert this database to the "
                                      "latest version. To do this: click the General tab, then click Convert to "
                                      "Latest Version."),
                       page);
    // Hidden until SetDB knows the version; it is then shown for databases below version 4.
    m_v3Msg->hide();

    auto* grid = new QGridLayout(page);
    grid->addWidget(heading, 0, 0, 1, 2);
    // The list spans rows 1 to 3, beside the two notes and the conversion message.
    grid->addWidget(m_measures, 1, 0, 3, 1);
    grid->addWidget(choose, 1, 1);
    grid->addWidget(volumes, 2, 1);
    grid->addWidget(m_v3Msg, 3, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(3, 1);
}

void DBPropertiesDlg::BuildAdvancedPage()
{
    QWidget* page = NewPage(AdvancedPage, QString::fromLatin1(kPageCaptions[5]));
    auto* intro = NewLabel(QStringLiteral("Label17"),
                           QStringLiteral("When comparing analyses to RDIs and related reference information "
                                          "Kalorvane uses the reference data source specified below."),
                           page);
    auto* label = NewLabel(QStringLiteral("Label14"), QStringLiteral("Reference Data:"), page);
    m_rdSource = NewObjectsList(QStringLiteral("RDSource"), KVListModule::kReferenceFiles, page);

    auto* grid = new QGridLayout(page);
    grid->addWidget(intro, 0, 0, 1, 2);
    grid->addWidget(label, 1, 0);
    grid->addWidget(m_rdSource, 1, 1);
    // Row 2 is empty and takes the spare height, which holds the text and the list at the top.
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(1, 1);
}

void DBPropertiesDlg::BuildButtons()
{
    m_copyFrom = NewButton(QStringLiteral("CopyFromCmd"), QStringLiteral("Copy properties from..."), this);
    m_ok = NewButton(QStringLiteral("OKCmd"), QStringLiteral("OK"), this);
    m_cancel = NewButton(QStringLiteral("CancelCmd"), QStringLiteral("&Cancel"), this);
    m_apply = NewButton(QStringLiteral("ApplyCmd"), QStringLiteral("&Apply"), this);
    m_close = NewButton(QStringLiteral("CloseCmd"), QStringLiteral("&Close"), this);
    // Hidden until ShowForProduct decides between Close and the OK, Cancel and Apply set.
    m_close->hide();
    m_testTimer = new QTimer(this);
    m_testTimer->setObjectName(QStringLiteral("TestTimer"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_copyFrom);
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    // Close stands where Apply stands.
    buttons->addWidget(m_apply);
    buttons->addWidget(m_close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs, 1);
    layout->addLayout(buttons);
    resize(640, 520);
}

void DBPropertiesDlg::ConnectHandlers()
{
    // currentChanged is raised by a switch made in code as well as by a click, and SetCurrentTab
    // and BringPageToFront depend on that to reach Tabs_Click.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this] { Handle("Tabs_Click", [this] { Tabs_Click(); }); });
    connect(m_ok, &QPushButton::clicked, this, [this] { Handle("OKCmd_Click", [this] { OKCmd_Click(); }); });
    connect(m_apply, &QPushButton::clicked, this, [this] { Handle("ApplyCmd_Click", [this] { ApplyCmd_Click(); }); });
    connect(m_cancel, &QPushButton::clicked, this,
            [this] { Handle("CancelCmd_Click", [this] { CancelCmd_Click(); }); });
    connect(m_close, &QPushButton::clicked, this, [this] { Handle("CloseCmd_Click", [this] { CloseCmd_Click(); }); });
    connect(m_copyFrom, &QPushButton::clicked, this,
            [this] { Handle("CopyFromCmd_Click", [this] { CopyFromCmd_Click(); }); });
    connect(m_compact, &QPushButton::clicked, this,
            [this] { Handle("CompactCmd_Click", [this] { CompactCmd_Click(); }); });
    connect(m_convert, &QPushButton::clicked, this,
            [this] { Handle("ConvertCmd_Click", [this] { ConvertCmd_Click(); }); });
    connect(m_advancedFoodSelections, &QPushButton::clicked, this, [this] {
        Handle("AdvancedFoodSelectionsCmd_Click", [this] { AdvancedFoodSelectionsCmd_Click(); });
    });
    connect(m_createLocalDocsCmd, &QPushButton::clicked, this, [this] {
        Handle("CreateLocalDocsFromFoodsCmd_Click", [this] { CreateLocalDocsFromFoodsCmd_Click(); });
    });
    // clicked is not raised by setChecked, so ticking the box from code does not run the handler.
    connect(m_includeDB, &QCheckBox::clicked, this, [this] { Handle("IncludeDB_Click", [this] { IncludeDB_Click(); }); });
    // activated is raised by the user's choice and not by setCurrentIndex, so filling the list and
    // restoring the stored position do not run the handler.
    connect(m_showAvailableNutrients, qOverload<int>(&QComboBox::activated), this,
            [this] { Handle("ShowAvailableNutrients_Click", [this] { ShowAvailableNutrients_Click(); }); });
    connect(m_infoTimer, &QTimer::timeout, this, [this] { Handle("InfoTimer_Timer", [this] { InfoTimer_Timer(); }); });
    connect(m_testTimer, &QTimer::timeout, this, [this] { Handle("TestTimer_Timer", [this] { TestTimer_Timer(); }); });
    connect(m_profiles, &DatasourceSelListBox2::ItemCheck, this,
            [this] { Handle("Profiles_ItemCheck", [this] { Profiles_ItemCheck(); }); });
    connect(m_profiles, &DatasourceSelListBox2::Click, this,
            [this] { Handle("Profiles_Click", [this] { Profiles_Click(); }); });
    // The data sources shown follow the country chosen.
    connect(m_country, &CountriesDropDownList::Changed, this,
            [this] { Handle("Country_Changed", [this] { SetProfilesCountry(m_country->Country()); }); });

    // Every other editable control marks the dialog changed.
    const auto marks = [this](const char* routine) {
        // The lambda keeps the bare pointer to the name. That holds because every caller below
        // passes a string literal, which lives as long as the program; a temporary string would
        // not do.
        return [this, routine] { Handle(routine, [this] { MarkChanged(); }); };
    };
    // textChanged is also raised when code sets the text, so loading a description marks the
    // dialog as changed. SetDB clears the mark at its end for this reason.
    connect(m_description, &QPlainTextEdit::textChanged, this, marks("DescriptionBox_Change"));
    connect(m_rdSource, &kvObjectsComboBox::Click, this, marks("RDSource_Click"));
    connect(m_rdSource, &kvObjectsComboBox::KeyDown, this, marks("RDSource_KeyDown"));
    connect(m_startUpTemplate, &kvObjectsComboBox::Click, this, marks("StartUpTemplateID_Click"));
    connect(m_templatesLB, &kvObjectsSelListBox::Click, this, marks("TemplatesLB_Click"));
    connect(m_measures, &::StandardMeasuresLB::Click, this, marks("StandardMeasuresLB_Click"));
    connect(m_nutList, &NutListCtl::Changed, this, marks("NutList_Changed"));
    connect(m_createLocalDocsCB, &QCheckBox::clicked, this, marks("CreateLocalDocsFromFoodsCB_Click"));
    connect(m_localDocFolder, &kvObjectsComboBox::Change, this, marks("DefaultLocalDocFolder_Change"));
    connect(m_localDocFolder, &kvObjectsComboBox::Click, this, marks("DefaultLocalDocFolder_Click"));
    connect(m_localDocTemplate, &kvObjectsComboBox::Change, this, marks("DefaultLocalDocTemplate_Change"));
    connect(m_localDocTemplate, &kvObjectsComboBox::Click, this, marks("DefaultLocalDocTemplate_Click"));
    // While the description has the focus Enter starts a new line.
    m_description->installEventFilter(this);
}

void DBPropertiesDlg::Form_Load()
{
    GlobalX::ApplyFormStyle(this);
    // Gives the nutrient list the background of the page. The mask drops the alpha byte from the
    // colour, for example 0xFFF0F0F0 becomes 0xF0F0F0.
    m_nutList->SetBackColor(m_frames[0]->palette().window().color().rgb() & 0xFFFFFF);
    // The interval is set in every run, but the timer starts only under the stress switch. done()
    // stops it.
    m_testTimer->setInterval(1000);
    if (StressSwitch())
        m_testTimer->start();
}

// ---- Binding ----------------------------------------------------------------------

void DBPropertiesDlg::SetDB(DBClass& database)
{
    DebugMod::Proc trace(36106002);
    // A control that already holds the database is preferred, so that the dialog works through the
    // same DBCC as the rest of the program.
    DBCC* control = ControlHolding(database);
    if (!control) {
        // Held elsewhere without a control: the dialog's own control shares
        // the database without owning it.
        m_ownControl = std::make_unique<DBCC>();
        // The aliasing constructor with an empty owner gives a pointer that is not null but
        // deletes nothing. The caller must therefore keep the database alive for as long as the
        // dialog uses it.
        m_ownControl->SetDBClass(std::shared_ptr<DBClass>(std::shared_ptr<void>(), &database));
        control = m_ownControl.get();
    }
    SetDB(*control);
}

void DBPropertiesDlg::SetDB(DBCC& dbcc)
{
    DebugMod::Proc trace(36106003);
    m_dbcc = &dbcc;
    WER::Assert(m_dbcc->DBClass() != nullptr, QStringLiteral("DBP989"));
    DBClass& db = Database();
    // Set before the steps below, because ShowForProduct, the removal of tabs and later the key
    // handling all read it.
    m_isSecondProduct = MainModule::IsMenuvale();

    // Has to come before RestoreShowWhichNutrients, which selects by position and would find an
    // empty list.
    FillShowAvailableNutrients();

    ShowForProduct();
    SetCurrentTab(GeneralPage);
    RestoreShowWhichNutrients();
    m_measures->SetDB(&db);
    setWindowTitle(db.DatabaseName() + QStringLiteral(" Properties"));
    ShowDatabaseFacts(db);
    RefreshFileInfo();
    BindLists(db);
    m_v3Msg->setVisible(db.AccessVersion() < 4);
    m_nutList->SetRegKey(kNutListRegKey);
    m_nutList->SetDatabase(&db);
    LoadDatabaseProperties(db);
    KeepLoadedProperties();
    // Runs after the lists are bound and the properties loaded, and before pages are removed for
    // the second product.
    if (IsReadOnly())
        LockForReadOnly();
    if (m_isSecondProduct) {
        // Tab 1 is removed again and again, so six tabs take five calls and General remains.
        // removeTab does not delete the page widget, so the members that point to controls on
        // removed pages stay valid; Form_Unload still reads one of them.
        while (m_tabs->count() >= 2)
            m_tabs->removeTab(1);
    }
    m_startupLabel->setVisible(!m_isSecondProduct);
    m_startUpTemplate->setVisible(!m_isSecondProduct);
    // The note speaks of the box above it and goes with it.
    m_startupNote->setVisible(!m_isSecondProduct);
    // Must stay last: the loading above can raise the same signals as a user's edit and mark the
    // dialog changed.
    SetChanged(false);
}

// The second product gets a viewer with a lone Close button and a read-only description; otherwise
// OK, Cancel and Apply are shown. Close and OK swap the default role with the same flag, so one of
// them has it. The copy button follows its own product test and not this flag.
void DBPropertiesDlg::ShowForProduct()
{
    m_dbIdLabel->setVisible(!m_isSecondProduct);
    m_dsIdBox->setVisible(!m_isSecondProduct);
    m_copyFrom->setVisible(MainModule::IsKalorvane());
    m_close->setVisible(m_isSecondProduct);
    m_apply->setVisible(!m_isSecondProduct);
    m_cancel->setVisible(!m_isSecondProduct);
    m_ok->setVisible(!m_isSecondProduct);
    m_description->setReadOnly(m_isSecondProduct);
    m_close->setDefault(m_isSecondProduct);
    m_ok->setDefault(!m_isSecondProduct);
}

void DBPropertiesDlg::FillShowAvailableNutrients()
{
    // Emptied first, so binding the dialog a second time does not double the entries. Each entry
    // carries its kShow value as data, which lets the last line find the "all" entry whatever its
    // position.
    m_showAvailableNutrients->clear();
    m_showAvailableNutrients->addItem(QStringLiteral("commonly used for labelling"), kShowLabelling);
    m_showAvailableNutrients->addItem(QStringLiteral("all nutrients available in Kalorvane"), kShowAll);
    m_showAvailableNutrients->addItem(QStringLiteral("that are currently selected"), kShowSelected);
    m_showAvailableNutrients->setCurrentIndex(m_showAvailableNutrients->findData(kShowAll));
}

// The setting is a position in the list, not a kShow value, so reordering the entries would change
// the meaning of what users have stored. A stored -1 becomes 1, the "all nutrients" entry. A
// stored 3 is past the three entries and is ignored, which leaves the choice made by
// FillShowAvailableNutrients.
void DBPropertiesDlg::RestoreShowWhichNutrients()
{
    int32_t position = m_dbcc->GetUserSettingLong(kGeneralSection, kShowWhichNutrients, DefaultShowWhichNutrients());
    // A close with nothing chosen stored -1.
    if (position < 0)
        position = 1;
    if (position < m_showAvailableNutrients->count())
        m_showAvailableNutrients->setCurrentIndex(position);
}

void DBPropertiesDlg::ShowDatabaseFacts(DBClass& db)
{
    const QString path = m_dbcc->databasepath();
    // A file date is read for Access databases alone; for others the box stays empty. The format
    // asks for the long date followed by the full time.
    m_modified->setText(db.IsAccessDatabase()
                            ? AccessFormat::Format(QFileInfo(GlobalX::FileSystemPath(path)).lastModified(),
                                                   QStringLiteral("dddddd ttttt"))
                            : QString());
    m_dbVersion->setText(QString::number(db.AccessVersion()));
    m_convert->setEnabled(db.IsKV3Compatible());
    const bool server = db.IsSQLServerDatabase();
    m_fileNameLabel->setText(server ? QStringLiteral("Database:") : QStringLiteral("File Name:"));
    m_locationLabel->setText(server ? QStringLiteral("Server:") : QStringLiteral("Location:"));
    m_location->setText(db.DatabaseLocation());
    m_fileNameBox->setText(db.DatabaseName());
    // A publish ID of -1 stands for none, so it is put into words instead of being shown as a
    // number.
    m_dsIdBox->setText(db.PublishID() == -1 ? QStringLiteral("Not published") : QString::number(db.PublishID()));
    // The names found for this path follow the program's own entry, so two others give "This copy
    // of Kalorvane, A, B".
    const QStringList others = PresenceMarks::Others(path);
    m_openBy->setText(others.isEmpty() ? QStringLiteral("This copy of Kalorvane only")
                                       : QStringLiteral("This copy of Kalorvane, ") + others.join(QStringLiteral(", ")));
}

void DBPropertiesDlg::BindLists(DBClass& db)
{
    m_rdSource->SetDB(m_dbcc);
    m_startUpTemplate->SetDB(m_dbcc);
    BindProfiles();
    m_localDocFolder->SetDB(m_dbcc);
    m_localDocTemplate->SetDB(m_dbcc);
    m_templatesLB->SetObjectType(KVListModule::kDocumentTemplates);
    m_templatesLB->SetDB(m_dbcc);
    // Each template's item data is its number, and the database is asked for each one whether its
    // food selections are limited. This needs the list to be filled, hence the type and database
    // are set first.
    for (int16_t i = 0; i < m_templatesLB->ListCount(); ++i)
        m_templatesLB->SetSelected(i, db.AllowFoodSelectionsFromDataSourcesFor(m_templatesLB->ItemData(i).toInt()));
    // Built from the ticks, so it has to follow the loop above.
    m_templatesBox->setText(TickedTemplateNames(*m_templatesLB));
}

// Every control the user could change is locked, or disabled where it
// cannot be locked; the pages still switch and Cancel still closes.
void DBPropertiesDlg::LockForReadOnly()
{
    // Switches on the part of eventFilter that drops typed characters.
    m_locked = true;
    QList<QWidget*> controls;
    // Takes the direct children of each page; what lies inside a compound control is covered by
    // locking or disabling that control. The pages come from m_frames and not from the tabs, so
    // this does not depend on which tabs exist. The widget test leaves out layouts and timers.
    for (QWidget* frame : m_frames) {
        for (QObject* child : frame->children()) {
            if (child->isWidgetType())
                controls.append(static_cast<QWidget*>(child));
        }
    }
    controls << m_copyFrom << m_ok << m_apply << m_close;
    for (QWidget* control : controls) {
        // Labels are passed over so that their text is not greyed.
        if (qobject_cast<QLabel*>(control))
            continue;
        // Text fields become read-only and stay enabled, so their contents can still be scrolled
        // and copied. The nutrient list has a lock of its own; what has neither is disabled.
        if (auto* line = qobject_cast<QLineEdit*>(control))
            line->setReadOnly(true);
        else if (auto* text = qobject_cast<QPlainTextEdit*>(control))
            text->setReadOnly(true);
        else if (auto* nutrients = qobject_cast<NutListCtl*>(control))
            nutrients->SetLocked(true);
        else
            control->setEnabled(false);
    }
    m_cancel->setEnabled(true);
    m_tabs->setEnabled(true);
    // Key presses go to the focused widget, so the filter is put on every descendant and not just
    // on the dialog. The description already has it, but Qt keeps one entry per filter object, so
    // it still runs once there.
    for (QWidget* control : findChildren<QWidget*>())
        control->installEventFilter(this);
}

// ---- The window -------------------------------------------------------------------

DBClass& DBPropertiesDlg::Database() const
{
    // Needs a bound control, so SetDB must have been called. The result refers to the object the
    // control holds and is not a copy.
    WER::Assert(m_dbcc && m_dbcc->DBClass(), QStringLiteral("DBP989"));
    return *m_dbcc->DBClass();
}

// False before SetDB, when there is no control to ask.
bool DBPropertiesDlg::IsReadOnly() const { return m_dbcc && m_dbcc->IsReadOnly(); }

// Searches by the page number stored with each tab, because removing tabs breaks the link between
// page and position. In the second product the other pages are gone, and asking for them gives -1.
int DBPropertiesDlg::TabIndexOf(int32_t page) const
{
    for (int i = 0; i < m_tabs->count(); ++i) {
        if (m_tabs->tabBar()->tabData(i).toInt() == page)
            return i;
    }
    return -1;
}

void DBPropertiesDlg::SetCurrentTab(int32_t page)
{
    DebugMod::Proc trace(36106004);
    const int index = TabIndexOf(page);
    // A page the product does not show falls back to the first tab.
    const int chosen = index >= 0 ? index : 0;
    // Setting the index a tab widget already has raises no signal. Tabs_Click is called directly
    // in that case so that the page is still refreshed.
    if (m_tabs->currentIndex() == chosen)
        Handle("Tabs_Click", [this] { Tabs_Click(); });
    else
        m_tabs->setCurrentIndex(chosen);
}

// Returns the page number kept with the tab, not its position. With no tab at all the data is
// empty and the result is 0.
int32_t DBPropertiesDlg::CurrentTab() const { return m_tabs->tabBar()->tabData(m_tabs->currentIndex()).toInt(); }

// Unlike SetCurrentTab it ignores a page that is not shown, and it refreshes nothing when the page
// is already in front.
void DBPropertiesDlg::BringPageToFront(int32_t page)
{
    const int index = TabIndexOf(page);
    if (index >= 0)
        m_tabs->setCurrentIndex(index);
}

void DBPropertiesDlg::SetCurrentNutrientGroup(const QString& group)
{
    DebugMod::Proc trace(36106005);
    // An empty name keeps the group that was set before.
    if (group.isEmpty())
        return;
    m_currentNutrientGroup = group;
    m_nutList->SetNGroup(group);
}

void DBPropertiesDlg::Tabs_Click()
{
    if (CurrentTab() == NutrientsPage)
        RefreshNutrientsPage();
}

void DBPropertiesDlg::RefreshNutrientsPage()
{
    DebugMod::Proc trace(36106006);
    // The work waits until the nutrients page is in front. Once m_availableNutrients holds a list
    // there is nothing more to do; the "selected" and "all" choices below do not fill it here, so
    // they are applied again at each visit.
    if (CurrentTab() != NutrientsPage || m_availableNutrients)
        return;
    const int32_t choice = ShowNutrientsChoice();
    if (choice == kShowSelected) {
        m_nutList->SetOnlyShowSelectedNutrients(true);
    } else if (choice == kShowAll) {
        m_nutList->SetOnlyShowSelectedNutrients(false);
    } else {
        // Reached for the labelling choice, which needs its list of nutrients built before it is
        // handed over.
        BuildAvailableNutrients();
        m_nutList->SetAvailableNutrients(m_availableNutrients);
    }
}

void DBPropertiesDlg::SaveCountrySetting()
{
    DebugMod::Proc trace(36106007);
    const int32_t country = ChosenCountry();
    // When the choice equals the code from GetCountryCode an empty string is stored, so the
    // setting holds a number only for a country that differs from it.
    m_dbcc->SaveUserSetting(QStringLiteral("DBPropertiesDlg"), QStringLiteral("Country"),
                            country == Win32API::GetCountryCode() ? QVariant(QString()) : QVariant(country));
}

void DBPropertiesDlg::ShowModal(QWidget* owner)
{
    DebugMod::Proc trace(36106008);
    if (owner) {
        // setParent without flags would turn the dialog into a child drawn inside its owner; the
        // Dialog flag keeps it a window. Window modality then blocks the owner's window and not
        // the whole program.
        setParent(owner, windowFlags() | Qt::Dialog);
        setWindowModality(Qt::WindowModal);
    }
    // Set before exec(), so a close by Esc or by the window's own button counts as cancelled
    // unless something clears it while the dialog is open. Form_Unload reads it.
    m_cancelled = true;
    exec();
}

void DBPropertiesDlg::Apply()
{
    DebugMod::Proc trace(36106009);
    SaveDatabaseProperties();
}

void DBPropertiesDlg::UpdateSilentMode()
{
    DebugMod::Proc trace(36106010);
    // Calls the handler directly and not through Handle, as the button's click does.
    CopyFromCmd_Click();
}

void DBPropertiesDlg::DisableUI()
{
    setEnabled(false);
    // Takes the direct children only. The leading colons are needed because this method has the
    // same name as the global function and would hide it.
    for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        ::DisableUI(control);
}

// QDialog brings accept(), reject() and the window's close button here, so the unload work has one
// place. It runs before the base call, while the dialog still counts as open.
void DBPropertiesDlg::done(int result)
{
    Handle("Form_Unload", [this] { Form_Unload(); });
    m_testTimer->stop();
    QDialog::done(result);
}

void DBPropertiesDlg::Form_Unload()
{
    // A dialog that was never bound has no settings to store and nothing to refresh.
    if (!m_dbcc || !m_dbcc->DBClass())
        return;
    // Stored at every close, cancelled or not, because it is a view setting and not a property of
    // the database.
    m_dbcc->SaveUserSetting(kGeneralSection, kShowWhichNutrients, m_showAvailableNutrients->currentIndex());
    // Reading another file's properties made its catalogue the program's
    // current one; a close without saving reads the open database afresh
    // (a save has done so already).
    if (m_copied && m_cancelled)
        m_dbcc->Refresh(false);
}

void DBPropertiesDlg::keyPressEvent(QKeyEvent* event)
{
    // Esc is the cancel button's, or Close's in the second product.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // The base class would close by itself on Esc; going through click() runs the button's own
        // handler as a mouse click would. With the button disabled, as Close is after
        // LockForReadOnly, reject() closes the dialog and still passes through done().
        QPushButton* cancel = m_isSecondProduct ? m_close : m_cancel;
        if (cancel->isEnabled())
            cancel->click();
        else
            reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool DBPropertiesDlg::eventFilter(QObject* watched, QEvent* event)
{
    // A read-only database takes no typed character anywhere in the window.
    if (m_locked && event->type() == QEvent::KeyPress) {
        // Arrow keys have no text, and Tab, Enter and Ctrl+C give control characters, so moving
        // about and copying still work. A letter or digit is swallowed here and does not reach the
        // control.
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!key->text().isEmpty() && key->text().at(0).isPrint())
            return true;
    }
    // With OK as the default button, Enter would press it, so it gives up that role while the
    // description has the focus. The second product is left out because Close is its default
    // there, and losing the focus would wrongly pass the role to OK.
    if (watched == m_description && !m_isSecondProduct) {
        if (event->type() == QEvent::FocusIn)
            m_ok->setDefault(false);
        else if (event->type() == QEvent::FocusOut)
            m_ok->setDefault(true);
    }
    return QDialog::eventFilter(watched, event);
}
