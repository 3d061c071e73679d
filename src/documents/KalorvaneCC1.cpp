#include "documents/KalorvaneCC1.h"

#include "controls/DBCC.h"
#include "controls/KVTabStrip.h"
#include "controls/KvTextBox.h"
#include "controls/KvTitle.h"
#include "controls/NutrientTabButton.h"
#include "controls/ResizerBar.h"
#include "controls/kvObjectsComboBox.h"
#include "docmodel/DocumentClass.h"
#include "documents/DocInfo.h"
#include "documents/DocStatus.h"
#include "documents/DocumentControl.h"
#include "documents/FooditemsArray.h"
#include "documents/GoalsGrid.h"
#include "documents/MeasuresDefinitionGrid.h"
#include "documents/Overrides.h"
#include "documents/PersonInfo.h"
#include "documents/Summaries2.h"
#include "documents/WarningsCtl.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

namespace {

template <class T>
T* Named(T* control, const char* name)
{
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

QLabel* NewLabel(QWidget* parent, const char* name, const QString& caption)
{
    return Named(new QLabel(caption, parent), name);
}

QLineEdit* NewTextBox(QWidget* parent, const char* name, const QString& tip = QString())
{
    auto* box = Named(new QLineEdit(parent), name);
    box->setToolTip(tip);
    return box;
}

QPushButton* NewButton(QWidget* parent, const char* name, const QString& caption, const QString& tip = QString())
{
    auto* button = Named(new QPushButton(caption, parent), name);
    button->setToolTip(tip);
    return button;
}

}  // namespace

KalorvaneCC1::KalorvaneCC1(QWidget* parent) : UserControl(QStringLiteral("KalorvaneCC1"), parent)
{
    CreateControls();
    CreateMenus();
    ConnectEvents();
    ConnectTabs();
}

KalorvaneCC1::~KalorvaneCC1() = default;

// The controls in the order of the window's design, each a child of the pane
// that holds it.
void KalorvaneCC1::CreateControls()
{
    mUi.Doc = Named(new DocumentControl(this), "Doc");
    mUi.FoodItemsGrid = Named(new FooditemsArray(this), "FoodItemsGrid");
    mUi.Summaries = Named(new Summaries2(this), "Summaries");
    mUi.MoveSlider = Named(new ResizerBar(this), "MoveSlider");
    mUi.AnalysisBarCloseBtn = NewButton(this, "AnalysisBarCloseBtn", QString());
    mUi.AnalysisBarCloseBtn->hide();
    mUi.TabStrip = Named(new KVTabStrip(this), "KVTabStrip");
    mUi.Label = Named(new KvTitle(this), "Label");
    mUi.rect = Named(new QFrame(this), "rect");
    mUi.rect->setFrameShape(QFrame::Box);
    mUi.rect->setAttribute(Qt::WA_TransparentForMouseEvents);
    mUi.Warnings = Named(new WarningsCtl(this), "Warnings");
    mUi.NutrientBtn = Named(new NutrientTabButton(this), "NutrientBtn");
    mUi.MeasuresCC = Named(new MeasuresDefinitionGrid(this), "MeasuresCC");
    mUi.OverridesGrid = Named(new Overrides(this), "OverridesGrid");
    mUi.MethodBox = Named(new KvTextBox(this), "MethodBox");
    mUi.NotesBox = Named(new KvTextBox(this), "NotesBox");
    mUi.General = Named(new QWidget(this), "General");
    mUi.Settings = Named(new QWidget(this), "Settings");
    mUi.Goals = Named(new GoalsGrid(mUi.Settings), "GoalsGrid");
    mUi.DescriptionPane = Named(new QWidget(this), "DescriptionPane");
    mUi.Advanced = Named(new QWidget(this), "Advanced");
    mUi.RenameTabBox = NewTextBox(this, "RenameTabBox");
    mUi.RenameTabBox->hide();
    mUi.AutoSaveTimer = Named(new QTimer(this), "AutoSaveTimer");
    mUi.AutoSaveTimer->setInterval(15000);
    CreateGeneralPane();
}

void KalorvaneCC1::CreateGeneralPane()
{
    QWidget* general = mUi.General;
    mUi.NLabel = NewLabel(general, "NLabel", QStringLiteral("Name:"));
    mUi.NameBox = NewTextBox(general, "NameBox", QStringLiteral("Name of this document"));
    mUi.FLabel = NewLabel(general, "FLabel", QStringLiteral("Folder:"));
    mUi.FolderBox = Named(new kvObjectsComboBox(general), "FolderBox");
    mUi.FolderBox->setToolTip(QStringLiteral("Folder where this document is to be saved."));
    mUi.BLabel = NewLabel(general, "BLabel", QStringLiteral("Based on:"));
    mUi.BasedOnBox = NewTextBox(general, "BasedOnBox", QStringLiteral("Template this document is based on."));
    mUi.ChangeTemplateCmd = NewButton(general, "ChangeTemplateCmd", QStringLiteral("..."),
                                      QStringLiteral("Click to change template document is based on."));
    for (size_t i = 0; i < mUi.UserIDBox.size(); ++i) {
        mUi.UserIDLabel[i] = NewLabel(general, "UserIDLabel", QStringLiteral("ID:"));
        mUi.UserIDBox[i] = NewTextBox(general, "UserIDBox", QStringLiteral("Optional ID to identify this document."));
        mUi.UserIDLabel[i]->setProperty("Index", static_cast<int>(i));
        mUi.UserIDBox[i]->setProperty("Index", static_cast<int>(i));
    }
    mUi.UID = NewTextBox(general, "UID");
    mUi.UID->hide();
    mUi.FoodGroupLabel = NewLabel(general, "FoodGroupLabel", QStringLiteral("Food Group:"));
    mUi.FoodGroupBox = NewTextBox(general, "FoodGroupBox");
    mUi.SetFoodGroupCmd = NewButton(general, "SetFoodGroupCmd", QStringLiteral("..."));
    mUi.CostLabel1 = NewLabel(general, "CostLabel1", QStringLiteral("Cost $"));
    mUi.CostBox = NewTextBox(general, "CostBox");
    mUi.CostLabel2 = NewLabel(general, "CostLabel2", QStringLiteral("per"));
    mUi.Text2 = NewTextBox(general, "Text2");
    mUi.CostUnitDD = Named(new QComboBox(general), "CostUnitDD");
    mUi.CostLabel3 = NewLabel(general, "CostLabel3", QStringLiteral("Waste (%)"));
    mUi.CostWasteBox = NewTextBox(general, "CostWasteBox");
    mUi.IListPane = Named(new QWidget(general), "IListPane");
    mUi.Person = Named(new PersonInfo(general), "PersonInfo");
    mUi.InterviewFrame = Named(new QWidget(general), "InterviewFrame");
    mUi.StartInterviewCmd = NewButton(mUi.InterviewFrame, "StartInterviewCmd", QStringLiteral("Start Interview"));
    mUi.Info = NewLabel(mUi.InterviewFrame, "Info", QString());
    mUi.DLabel = NewLabel(general, "DLabel", QStringLiteral("Description:"));
    mUi.DescriptionBox = Named(new KvTextBox(general), "DescriptionBox");
    mUi.Information = Named(new DocInfo(general), "DocInfo");
    mUi.Status = Named(new DocStatus(general), "DocStatus");
}

void KalorvaneCC1::CreateMenus()
{
    mUi.EditMenu = Named(new QMenu(QStringLiteral("&Edit"), this), "EditMenu");
    mUi.UndoCmd = mUi.EditMenu->addAction(QStringLiteral("&Undo"));
    mUi.RedoCmd = mUi.EditMenu->addAction(QStringLiteral("&Redo"));
    mUi.EditMenu->addSeparator();
    mUi.CutCmd = mUi.EditMenu->addAction(QStringLiteral("Cu&t"));
    mUi.CopyCmd = mUi.EditMenu->addAction(QStringLiteral("&Copy"));
    mUi.PasteCmd = mUi.EditMenu->addAction(QStringLiteral("&Paste"));
    mUi.DeleteCmd = mUi.EditMenu->addAction(QStringLiteral("&Delete"));
    mUi.EditMenu->addSeparator();
    mUi.InsertCmd = mUi.EditMenu->addAction(QStringLiteral("&Insert"));

    mUi.TabStripPopupMenu = Named(new QMenu(this), "TabStripPopupMenu");
    mUi.RenamePaneCmd = mUi.TabStripPopupMenu->addAction(QStringLiteral("&Rename"));
    mUi.HidePaneCmd = mUi.TabStripPopupMenu->addAction(QStringLiteral("&Hide"));
    mUi.ShowPaneMenu = mUi.TabStripPopupMenu->addMenu(QStringLiteral("Show"));
    mUi.ShowAllpanesCmd = mUi.ShowPaneMenu->addAction(QStringLiteral("All"));
    mUi.ShowPaneMenu->addSeparator();
    static const char* const kPaneCaptions[] = {"General", "Foods/Ingredients", "Method", "Measures", "Overrides",
                                                "Goals",   "Description",       "Notes",  "Advanced"};
    for (size_t i = 0; i < mUi.ShowPaneCmd.size(); ++i)
        mUi.ShowPaneCmd[i] = mUi.ShowPaneMenu->addAction(QString::fromLatin1(kPaneCaptions[i]));

    mUi.TemplatesMenu = Named(new QMenu(this), "TemplatesMenu");
    mUi.NutrientsMenu = Named(new QMenu(this), "NutrientsMenu");
}

DBCC* KalorvaneCC1::GetDBCC() const
{
    return mUi.Doc->Doc() ? dynamic_cast<DBCC*>(mUi.Doc->DB()) : nullptr;
}
