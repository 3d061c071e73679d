/*
 * Edits the label settings of the document open in a host window, on four tabbed panels that are
 * built in code. Loading copies the document's values into the controls and keeps a snapshot of
 * what they show. An edit reported to MarkChanged restarts a delay timer, and when that fires
 * UpdateDocument compares the controls with the snapshot and writes the fields back if something
 * differs. While mLoading is set, filling a control starts no store. A second timer gathers
 * analysis changes into one refill of the ingredient lists. Init must bind a window first; after
 * that a pending edit is stored before another document opens, and the new document is loaded
 * afterwards.
 */
#include "labelling/EditLabelsUserControl.h"

#include "controls/DocumentControl.h"
#include "controls/HLine.h"
#include "controls/TabStrip2.h"
#include "core/ClockTimer.h"
#include "core/ControlInfo.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/KvNumerics.h"
#include "core/TextDictionary.h"
#include "core/WER.h"
#include "data/DBClass.h"
#include "docmodel/DocumentClass.h"
#include "documents/KalorvaneCC1.h"
#include "labelling/CharacterisingIngredients.h"
#include "labelling/CountryOfOriginComboBox.h"
#include "labelling/DocumentColumnValues.h"
#include "labelling/LabelGroupsCtl.h"
#include "labelling/LabelNutrientsLB.h"
#include "nutrition/CalcFunctions.h"
#include "nutrition/Composition.h"
#include "nutrition/IList.h"
#include "nutrition/NutList.h"
#include "nutrition/Nutrients.h"
#include "nutrition/nutrient.h"
#include "platform/ControlPlacement.h"
#include "platform/Twips.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

const QString EditLabelsUserControl::kModule = QStringLiteral("EditLabelsUserControl");

namespace Place = ControlPlacement;

// Quotes the tab, option and box captions of the ingredient editor word for word, so a caption
// renamed there has to be changed here too.
const QString EditLabelsUserControl::kStatementNamesNote = QStringLiteral(
    "The statement names each ingredient by its Declaration Name, else by its own name. To change it, open the "
    "ingredient (F4 on its row): on its General tab, a Label Declaration of \"Simple Ingredient\", or of "
    "\"Compound Ingredient (from ingredients)\" where that is not offered, shows the Declaration Name box.");

namespace {

// The note's height: three lines of the panel's width.
constexpr double kStatementNoteHeight = 720;

// Nulls are dropped here and equal values are grouped into one row. Empty text, and values that
// differ only in outer spaces, still come through; LoadCountriesInUse deals with those.
const QString kCountriesQuery = QStringLiteral(
    "SELECT CountryOfOrigin FROM Documents WHERE CountryOfOrigin IS NOT NULL GROUP BY CountryOfOrigin ORDER BY "
    "CountryOfOrigin");

// The fixed tops in the panels are worked out from these heights. On the General panel the name
// caption covers 0 to 240, its box 240 to 555, and the next caption starts at 615, a gap of 60.
// Changing a height means moving the controls below it as well.
constexpr double kCaptionHeight = 240;
constexpr double kBoxHeight = 315;
constexpr double kCheckHeight = 285;

using ControlPlacement::Named;

// The height is fixed to one line of text, so a longer caption needs a larger width than the
// default; it does not wrap.
QLabel* NewCaption(QWidget* parent, const char* name, const QString& text, double left, double top, double width = 2400)
{
    auto* label = Named(new QLabel(text, parent), name);
    Place::Move(label, left, top, width, kCaptionHeight);
    return label;
}

// A control the layout stretches to the panel's right edge.
template <class Control>
Control* Stretched(Control* control)
{
    // The tag only marks the control for the layout. The width given when it is placed is a
    // starting value.
    ControlInfo::SetTag(control, QStringLiteral("W"));
    return control;
}

// Placed at the left edge with a starting width of 3000; the tag set by Stretched lets the layout
// widen it.
QPlainTextEdit* NewMemo(QWidget* parent, const char* name, double top, double height)
{
    auto* box = Stretched(Named(new QPlainTextEdit(parent), name));
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves on to the next field. Without this a QPlainTextEdit takes the key as text, and a
    // tab character would end up in the label.
    box->setTabChangesFocus(true);
    Place::Move(box, 0, top, 3000, height);
    return box;
}

// A maxLength of 0 keeps Qt's own limit. With a positive limit QLineEdit also cuts text set by
// code: a serving size description of 25 characters loaded into the box limited to 20 shows the
// first 20.
QLineEdit* NewLine(QWidget* parent, const char* name, double left, double top, double width, int maxLength = 0)
{
    auto* box = Named(new QLineEdit(parent), name);
    if (maxLength > 0)
        box->setMaxLength(maxLength);
    Place::Move(box, left, top, width, kBoxHeight);
    return box;
}

QCheckBox* NewCheck(QWidget* parent, const char* name, const QString& text, double top)
{
    auto* box = Named(new QCheckBox(text, parent), name);
    Place::Move(box, 0, top, 3600, kCheckHeight);
    return box;
}

// Sets a flag for as long as it lives, whichever way the scope ends.
class FlagScope
{
public:
    // Holds a reference, so the flag must outlive the scope. The destructor sets false rather than
    // the earlier value, so two scopes on one flag must not nest: the inner one would clear it
    // while the outer one still needs it.
    explicit FlagScope(bool& flag) : mFlag(flag) { mFlag = true; }
    ~FlagScope() { mFlag = false; }
    // A copy would clear the flag when it ended, while the first object was still alive.
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& mFlag;
};

// A whole number as typed: empty or non-numeric text, and a number beyond
// 32 bits, is the missing whole number.
int32_t TypedLong(const QString& text)
{
    try {
        return KvNumerics::TextToLong(text);
    } catch (const KvError& error) {
        // Only an overflow is turned into the missing value: "3000000000" lies above 2147483647
        // and gives MissingLong. Other errors go on to the caller, so a different failure is not
        // stored as an empty number.
        if (error.Number() != ErrNo::Overflow)
            throw;
        return KvNumerics::MissingLong;
    }
}

}  // namespace

EditLabelsUserControl::EditLabelsUserControl(QWidget* parent)
    : UserControl(kModule, parent)
    , mTimer(Named(new ClockTimer(this), "Timer"))
    , mRefreshTimer(Named(new ClockTimer(this), "RefreshTimer"))
{
    DebugMod::Proc trace(23101001);
    setObjectName(QStringLiteral("EditLabels"));
    mTimer->SetInterval(kStoreDelay);
    mRefreshTimer->SetInterval(kRefreshDelay);
    connect(mTimer, &ClockTimer::Timeout, this, [this] { Handle("Timer_Timer", [this] { Timer_Timer(); }); });
    connect(mRefreshTimer, &ClockTimer::Timeout, this,
            [this] { Handle("RefreshTimer_Timer", [this] { RefreshTimer_Timer(); }); });
    // The controls have to exist before ConnectFields can connect their signals, and the size is
    // set last, when there are children to lay out.
    CreateControls();
    ConnectFields();
    Move(0, 0, 3000, 6000);
}

// ---- The controls ----------------------------------------------------------------------------

void EditLabelsUserControl::CreateControls()
{
    mUi.Tabs = Named(new TabStrip2(this), "Tabs");
    const struct {
        const char* caption;
        const char* key;
        const char* tag;
    } tabs[] = {
        {"General", "General", "General"},
        {"NIP", "Nutrients", "NIP"},
        {"Ingredients", "CharacterisingIngredients", "Ingredients"},
        {"Advanced", "Advanced", "Advanced"},
    };
    // The index ties a tab to its panel: tab i and TabFrames[i] come from the same row of the
    // table. Init selects the NIP tab by its number, 1, so reordering the rows means changing that
    // number too.
    mUi.Tabs->SetTabCount(4);
    for (int16_t i = 0; i < 4; ++i) {
        mUi.Tabs->SetTabCaption(i, QLatin1String(tabs[i].caption));
        mUi.Tabs->SetTabKey(i, QLatin1String(tabs[i].key));
        // The four panels share one object name and are told apart by their index and tag.
        QWidget* panel = Named(new QWidget(this), "TabFrames");
        ControlInfo::SetIndex(panel, i);
        ControlInfo::SetTag(panel, QLatin1String(tabs[i].tag));
        // A plain child QWidget paints no background of its own by default, so whatever lies
        // beneath the panel would show through.
        panel->setAutoFillBackground(true);
        mUi.TabFrames[static_cast<size_t>(i)] = panel;
    }
    CreateGeneralPanel(mUi.TabFrames[0]);
    CreateNIPPanel(mUi.TabFrames[1]);
    CreateIngredientsPanel(mUi.TabFrames[2]);
    CreateAdvancedPanel(mUi.TabFrames[3]);

    // Made after the panels, so in Qt's stacking order it starts out above them where they
    // overlap.
    mUi.BPane = Named(new QWidget(this), "BPane");
    Place::Move(mUi.BPane, 0, 0, 3000, 420);
    mUi.AdvancedCmd = Named(new QPushButton(QStringLiteral("Label Options"), mUi.BPane), "AdvancedCmd");
    Place::Move(mUi.AdvancedCmd, 60, 45, 1500, 330);
}

void EditLabelsUserControl::CreateGeneralPanel(QWidget* panel)
{
    mUi.LabelNameLabel = NewCaption(panel, "LabelNameLabel", QStringLiteral("Alternative Label Name:"), 0, 0);
    mUi.LabelNameBox = Stretched(NewLine(panel, "LabelNameBox", 0, 240, 3000, 50));
    mUi.Label1 = NewCaption(panel, "Label1", QStringLiteral("Label Description:"), 0, 615);
    mUi.LabelDescriptionBox = NewMemo(panel, "LabelDescriptionBox", 855, 700);
    mUi.Label10 = NewCaption(panel, "Label10", QStringLiteral("Serving Size Description:"), 0, 1615);
    mUi.ServingSizeDescriptionBox = Stretched(NewLine(panel, "ServingSizeDescriptionBox", 0, 1855, 3000, 20));
    mUi.ShowDICheckbox = NewCheck(panel, "ShowDICheckbox", QStringLiteral("Show % Daily Intake column"), 2230);
    mUi.ShowPer100mlCheckbox =
        NewCheck(panel, "ShowPer100mlCheckbox", QStringLiteral("Show per 100mL, not 100g"), 2515);

    // A group of its own: the tops of its children count from the frame's edge, not the panel's,
    // so the whole block can be moved or hidden as one. Its last box ends at 1755 + 700 = 2455,
    // inside the height of 2520.
    QWidget* frame = mUi.LabelPropFrame = Named(new QWidget(panel), "LabelPropFrame");
    frame->setAutoFillBackground(true);
    Place::Move(frame, 0, 2860, 3000, 2520);
    mUi.PreparationInstructionsLabel =
        NewCaption(frame, "PreparationInstructionsLabel", QStringLiteral("Preparation Instructions:"), 0, 0);
    mUi.PreparationInstructionsTB = NewMemo(frame, "PreparationInstructionsTB", 240, 600);
    mUi.StorageInstructionsLabel =
        NewCaption(frame, "StorageInstructionsLabel", QStringLiteral("Storage Instructions:"), 0, 900);
    mUi.StorageInstructionsLB = Stretched(Named(new QComboBox(frame), "StorageInstructionsLB"));
    mUi.StorageInstructionsLB->setEditable(true);
    // Text typed here belongs to this label only. With another policy, pressing Enter would add it
    // to the drop-down list.
    mUi.StorageInstructionsLB->setInsertPolicy(QComboBox::NoInsert);
    Place::Move(mUi.StorageInstructionsLB, 0, 1140, 3000, kBoxHeight);
    mUi.LabelFootnotesLabel = NewCaption(frame, "LabelFootnotesLabel", QStringLiteral("Message:"), 0, 1515);
    mUi.LabelFootnotesBox = NewMemo(frame, "LabelFootnotesBox", 1755, 700);
}

void EditLabelsUserControl::CreateNIPPanel(QWidget* panel)
{
    mUi.Label2 = NewCaption(panel, "Label2", QStringLiteral("Nutrients to include in NIP:"), 0, 0, 3000);
    mUi.LabelNutrientsList = Stretched(Named(new LabelNutrientsLB(panel), "LabelNutrientsLB"));
    mUi.LabelNutrientsList->Move(0, 240, 3000, 3000);
    // The button and the check box sit in a pane of their own, so they can be moved together when
    // the list above changes height. The list ends at 240 + 3000 = 3240, and the pane starts 60
    // below that.
    QWidget* bottom = mUi.NutrientsBottomPane = Named(new QWidget(panel), "NutrientsBottomPane");
    bottom->setAutoFillBackground(true);
    Place::Move(bottom, 0, 3300, 3000, 465);
    mUi.ResetCmd = Named(new QPushButton(QStringLiteral("&Reset"), bottom), "ResetCmd");
    mUi.ResetCmd->setToolTip(QStringLiteral("Reset to mandatory nutrients only"));
    Place::Move(mUi.ResetCmd, 0, 75, 1100, 330);
    mUi.ShowAllNutrientsCB = Named(new QCheckBox(QStringLiteral("Show all nutrients"), bottom), "ShowAllNutrientsCB");
    Place::Move(mUi.ShowAllNutrientsCB, 1220, 100, 2400, kCheckHeight);
}

void EditLabelsUserControl::CreateIngredientsPanel(QWidget* panel)
{
    mUi.LabelGroupsLabel = NewCaption(panel, "LabelGroupsLabel", QStringLiteral("Ingredient Groups:"), 0, 0);
    mUi.LabelGroupsLB = Stretched(Named(new LabelGroupsCtl(panel), "LabelGroupsLB"));
    mUi.LabelGroupsLB->Move(0, 240, 3000, 825);
    mUi.LabelCharacterisingIngredients =
        Stretched(NewCaption(panel, "LabelCharacterisingIngredients", QStringLiteral("Characterising Ingredients:"), 0,
                             1115));
    mUi.CharacterisingIngredientsLB =
        Stretched(Named(new CharacterisingIngredients(panel), "CharacterisingIngredientsLB"));
    mUi.CharacterisingIngredientsLB->Move(0, 1355, 3000, 1000);
    mUi.CharacterisingComponentsLabel = Stretched(
        NewCaption(panel, "CharacterisingComponentsLabel", QStringLiteral("Characterising Components:"), 0, 2400));
    mUi.CharacterisingComponentsLB = Stretched(Named(new QListWidget(panel), "CharacterisingComponentsLB"));
    Place::Move(mUi.CharacterisingComponentsLB, 0, 2640, 3000, 960);
    // A statement of imported foods names them as their source did (a food
    // class such as "Cereals"): the note says where each name is changed.
    mUi.StatementNamesNote = Stretched(Named(new QLabel(kStatementNamesNote, panel), "StatementNamesNote"));
    // QLabel keeps text on one line unless wrapping is on, and this note is far wider than the
    // panel.
    mUi.StatementNamesNote->setWordWrap(true);
    Place::Move(mUi.StatementNamesNote, 0, 3650, 3000, kStatementNoteHeight);
}

void EditLabelsUserControl::CreateAdvancedPanel(QWidget* panel)
{
    // Each row's caption, then its inputs; StackAdvancedRows gives the tops.
    mUi.Label9 = NewCaption(panel, "Label9", QStringLiteral("Country of Origin:"), 0, 0, 1650);
    mUi.CountryOfOrigin = Named(new CountryOfOriginComboBox(panel), "CountryOfOriginComboBox");
    // The country over the kind of statement, both shown.
    const QComboBox* kind = mUi.CountryOfOrigin->StatementTypeDD();
    // The height reaches down to the bottom edge of the lower of the two boxes. The size hint is
    // used because the box may not have its final size yet. Both figures are pixels and are added
    // before conversion: a top of 25 and a hint of 22 give 47 pixels, then converted to the units
    // Move takes.
    const double countryHeight = Twips::FromPixels(kind->y() + kind->sizeHint().height());
    mUi.CountryOfOrigin->Move(kAdvancedInputLeft, 0, 3000, countryHeight);
    mUi.Label15 = NewCaption(panel, "Label15", QStringLiteral("Shelf Life (Days):"), 0, 0, 1650);
    mUi.ShelfLifeDays = NewLine(panel, "ShelfLifeDays", kAdvancedInputLeft, 0, 900);
    mUi.Label13 = NewCaption(panel, "Label13", QStringLiteral("Date Marking:"), 0, 0, 1650);
    mUi.DateMarkingTypeCB = Named(new QComboBox(panel), "DateMarkingTypeCB");
    Place::Move(mUi.DateMarkingTypeCB, kAdvancedInputLeft, 0, 1800, kBoxHeight);
    // The stored design: the rows and their values.
    mUi.DateMarkingTypeCB->addItem(QStringLiteral("-"), kNoDateMarking);
    mUi.DateMarkingTypeCB->addItem(QStringLiteral("Use By"), kUseBy);
    mUi.DateMarkingTypeCB->addItem(QStringLiteral("Best Before"), kBestBefore);
    // Adding the first item to an empty combo box selects it. This undoes that, so nothing is
    // selected until a document is loaded.
    mUi.DateMarkingTypeCB->setCurrentIndex(-1);
    mUi.Label20 = NewCaption(panel, "Label20", QStringLiteral("Secondary Shelf Life:"), 0, 0, 1650);
    mUi.SecondaryShelfLifeDays = NewLine(panel, "SecondaryShelfLifeDays", kAdvancedInputLeft, 0, 900);
    mUi.Label7 = NewCaption(panel, "Label7", QStringLiteral("Days"), kAdvancedInputLeft + 960, 0, 600);
    mUi.Label3 = NewCaption(panel, "Label3", QStringLiteral("Net Weight (g):"), 0, 0, 1650);
    mUi.NettWeightBox = NewLine(panel, "NettWeightBox", kAdvancedInputLeft, 0, 900, 50);
    mUi.SeparatorLine = Named(new HLine(panel), "SeparatorLine");
    mUi.SeparatorLine->Move(60, 0, 3000, 30);
    mUi.ShowPerServeCheckBox = NewCheck(panel, "ShowPerServeCheckBox", QStringLiteral("Show per Serving column"), 0);
    mUi.ShowServeSizeCB = NewCheck(panel, "ShowServeSizeCB", QStringLiteral("Show Serving Size"), 0);
    mUi.ShowServesPerPackCB = NewCheck(panel, "ShowServesPerPackCB", QStringLiteral("Show Servings Per Package"), 0);
    mUi.ComplianceMsg = Stretched(Named(new QLabel(panel), "ComplianceMsg"));
    mUi.ComplianceMsg->setWordWrap(true);
    mUi.ComplianceMsg->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ControlInfo::SetForeColour(mUi.ComplianceMsg, QColor(255, 0, 0));
    Place::Move(mUi.ComplianceMsg, 0, 0, 3000, 1400);
    // Hidden at the start, so no empty red message area takes part before there is a label to
    // judge.
    mUi.ComplianceMsg->hide();
    StackAdvancedRows();
}

// ---- Binding ---------------------------------------------------------------------------------

void EditLabelsUserControl::Init(bool isNIPTab, KalorvaneCC1* window)
{
    // Binds the control to its window and loads it. The order matters: the signals are connected
    // and the layout and tabs set up before Init0 fills the fields. A null window connects
    // nothing, and Init0 then asserts.
    DebugMod::Proc trace(23101002);
    mDoc = window;
    if (mDoc) {
        connect(mDoc, &KalorvaneCC1::AfterOpenDocument, this,
                [this] { Handle("mDoc_AfterOpenDocument", [this] { mDoc_AfterOpenDocument(); }); });
        connect(mDoc, &KalorvaneCC1::AnalysisChanged, this,
                [this] { Handle("mDoc_AnalysisChanged", [this] { mDoc_AnalysisChanged(); }); });
        // The last edit goes into the document it was made for.
        connect(mDoc, &KalorvaneCC1::BeforeOpenDocument, this,
                [this] { Handle("mDoc_BeforeOpenDocument", [this] { StorePendingChange(); }); });
    }
    InitLayout();
    ApplyPanelColours();
    // Takes its colour from the first panel, so this has to follow ApplyPanelColours.
    mUi.CountryOfOrigin->SetBackColor(GlobalX::FromQColor(ControlInfo::BackColour(mUi.TabFrames[0])));
    const int16_t tab = isNIPTab ? 1 : 0;
    // Selecting the tab already selected raises no click of its own.
    if (mUi.Tabs->SelectedTab() != tab)
        mUi.Tabs->SetSelectedTab(tab);
    // Called whether or not the selection changed, because the branch above may have raised no
    // click.
    SetTabs();
    Init0();
}

KalorvaneCC1* EditLabelsUserControl::Window() const { return mDoc; }

// The counterpart of the BeforeOpenDocument handler: that one stores what was pending for the old
// document, this one replaces the shown values with those of the new one.
void EditLabelsUserControl::mDoc_AfterOpenDocument() { Init0(); }

// Restarting the delay on each signal turns a burst of analysis changes into one refill, once
// kRefreshDelay has passed without another.
void EditLabelsUserControl::mDoc_AnalysisChanged()
{
    mRefreshTimer->Stop();
    mRefreshTimer->Start();
}

// ---- Loading ---------------------------------------------------------------------------------

void EditLabelsUserControl::Init0()
{
    DebugMod::Proc trace(23101003);
    {
        // The inner block ends the flag's life before the timer is stopped, and also clears it if
        // loading throws. If it stayed set, later edits would start no store.
        FlagScope loading(mLoading);
        WER::Assert(mDoc != nullptr, QStringLiteral("EDL34737"));
        LoadFields();
    }
    // Loading has just dealt with the ingredient lists, so a refresh still waiting from an earlier
    // analysis change is dropped.
    mRefreshTimer->Stop();
}

// Fills the controls from the document, then records what they show. It must run with mLoading
// set; otherwise the change signals it causes would start a store of values that were only just
// read.
void EditLabelsUserControl::LoadFields()
{
    DocumentClass* doc = mDoc ? mDoc->DocC() : nullptr;
    // A window with no document open has no label to show.
    if (!doc)
        return;
    mUi.LabelNutrientsList->Init(*doc);
    const CompositionRef totals = mDoc->GetTotalsComposition();
    DocumentClass* hostDoc = mDoc->GetDocumentControl()->Doc();
    if (totals)
        mUi.CharacterisingIngredientsLB->SetList(*totals->IList(), *hostDoc);
    LoadCharacterisingComponents();
    mUi.ServingSizeDescriptionBox->setText(mDoc->ServingSizeDescription());
    mUi.LabelNameBox->setText(mDoc->LabelName());
    LoadStorageInstructions();
    mUi.PreparationInstructionsTB->setPlainText(mDoc->PreparationInstructions());
    mUi.LabelDescriptionBox->setPlainText(mDoc->LabelDescription());
    mUi.LabelFootnotesBox->setPlainText(mDoc->LabelFootnotes());
    mUi.ShowPerServeCheckBox->setChecked(mDoc->IsShowPerServeInNIP());
    mUi.ShowDICheckbox->setChecked(mDoc->IsShowDIInNIP());
    mUi.ShowServesPerPackCB->setChecked(mDoc->IsShowServesPerPackInNIP());
    mUi.ShowServeSizeCB->setChecked(mDoc->IsShowServeSizeInNIP());
    mUi.ShowPer100mlCheckbox->setChecked(mDoc->IsShowPer100mlInNIP());
    ShowStorableFields();
    LoadNumbers();
    SetDateMarkingType(doc->LabelShelfLifeType());
    mUi.CountryOfOrigin->SetCountry(doc->CountryOfOrigin());
    mUi.CountryOfOrigin->SetStatementType(doc->CountryOfOriginStatementType());
    LoadCountriesInUse();
    // The snapshot is read back from the controls, not from the document. What a control does to a
    // value, such as rounding a number or cutting long text, therefore does not count as an edit.
    // It has to come after the last field is set.
    mStoredFields = ShownFields();
    // With mLoading set this only refreshes the compliance message; the store timer is not
    // started.
    MarkChanged();
    mUi.LabelNameBox->selectAll();
    if (totals) {
        mUi.CharacterisingIngredientsLB->SetList(*totals->IList(), *hostDoc);
        mUi.LabelGroupsLB->SetList(*totals->IList(), *hostDoc);
    }
}

// Offers the catalogue's nutrients that pass all three flags and ticks those the document has
// chosen. With no catalogue the list stays empty; with no chosen list the rows are unticked.
void EditLabelsUserControl::LoadCharacterisingComponents()
{
    QListWidget* list = mUi.CharacterisingComponentsLB;
    list->clear();
    const std::shared_ptr<Nutrients> catalogue = mDoc->GetNutrients();
    const std::shared_ptr<NutList> chosen = mDoc->DocC()->CharacterisingComponentsDefs();
    if (catalogue) {
        for (int32_t i = 0; i < catalogue->Count(); ++i) {
            const nutrient& n = *catalogue->items(static_cast<int16_t>(i));
            if (!n.IsEnabledForView || !n.IsEnabledForDB || !n.IsCharacterisingComponent)
                continue;
            // Passing the list to the constructor adds the row and makes the list its owner. The
            // ID goes into UserRole, where GetCheckedComponents reads it back, so the name shown
            // plays no part in storing.
            auto* row = new QListWidgetItem(n.FullName, list);
            row->setData(Qt::UserRole, n.ID);
            row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
            row->setCheckState(chosen && chosen->Exists(n.ID) ? Qt::Checked : Qt::Unchecked);
        }
    }
    list->setCurrentRow(-1);
}

void EditLabelsUserControl::LoadStorageInstructions()
{
    QComboBox* box = mUi.StorageInstructionsLB;
    box->clear();
    const std::shared_ptr<DBClass> db = mDoc->GetDBCC() ? mDoc->GetDBCC()->DBClass() : nullptr;
    if (db) {
        const QStringList texts = db->StorageInstructions();
        // The first element is a placeholder.
        for (qsizetype i = 1; i < texts.size(); ++i)
            if (!texts[i].isEmpty())
                box->addItem(texts[i]);
    }
    // Clearing the selection also clears the edit text, so the document's own text must be set
    // after it. That text need not be one of the offered ones.
    box->setCurrentIndex(-1);
    box->setEditText(mDoc->StorageInstructions());
}

void EditLabelsUserControl::LoadNumbers()
{
    const DocumentClass& doc = *mDoc->DocC();
    const float weight = doc.LabelNetWeight();
    // An unknown weight shows as an empty box, so its internal marker number never reaches the
    // user.
    mUi.NettWeightBox->setText(weight == CalcFunctions::kUnknown
                                   ? QString()
                                   : CalcFunctions::FormatValue(weight, QString(), QString(), -1));
    mUi.ShelfLifeDays->setText(KvNumerics::LongToText(doc.LabelShelfLife()));
    mUi.SecondaryShelfLifeDays->setText(KvNumerics::LongToText(doc.LabelSecondaryShelfLife()));
}

// The countries the database's documents come from, each once, offered by
// the country box.
void EditLabelsUserControl::LoadCountriesInUse()
{
    const std::shared_ptr<DBClass> db = mDoc->GetDBCC() ? mDoc->GetDBCC()->DBClass() : nullptr;
    if (!db)
        return;
    TextDictionary countries;
    for (const QString& value : DocumentColumnValues::Read(*db, kCountriesQuery, QStringLiteral("CountryOfOrigin"))) {
        // The query compares the values as stored, so "Italy" and "Italy " can arrive as two rows.
        // After trimming they are equal, and the Exists test keeps the second from being added
        // under a key already taken.
        const QString country = value.trimmed();
        if (!country.isEmpty() && !countries.Exists(country))
            countries.Add(country, country);
    }
    // The dictionary is local, so the pointer is good only for the length of this call.
    mUi.CountryOfOrigin->SetCountries(&countries);
}

void EditLabelsUserControl::SetDateMarkingType(int32_t type)
{
    // findData gives -1 for a type that has no row, which leaves nothing selected;
    // GetDateMarkingType then reads that as kNoDateMarking.
    mUi.DateMarkingTypeCB->setCurrentIndex(mUi.DateMarkingTypeCB->findData(type));
}

int32_t EditLabelsUserControl::GetDateMarkingType() const
{
    const int row = mUi.DateMarkingTypeCB->currentIndex();
    return row < 0 ? kNoDateMarking : mUi.DateMarkingTypeCB->itemData(row).toInt();
}

// ---- Storing ---------------------------------------------------------------------------------

void EditLabelsUserControl::MarkChanged()
{
    RefreshComplianceMsg();
    if (mLoading)
        return;
    mTimer->Stop();
    mTimer->Start();
}

void EditLabelsUserControl::Timer_Timer()
{
    // Stopped before the store, so StorePendingChange no longer sees an edit waiting and this run
    // does not repeat.
    mTimer->Stop();
    UpdateDocument();
}

// Does early what the timer would have done later. If no edit is waiting it writes nothing, so
// opening a document without having edited causes no store.
void EditLabelsUserControl::StorePendingChange()
{
    if (!mTimer->IsActive())
        return;
    mTimer->Stop();
    UpdateDocument();
}

// Builds a new list from the ticked rows on each call. The result is never null: with nothing
// ticked it is an empty list. An ID that occurs in two rows is added once.
std::shared_ptr<NutList> EditLabelsUserControl::GetCheckedComponents() const
{
    auto list = std::make_shared<NutList>();
    const QListWidget* rows = mUi.CharacterisingComponentsLB;
    for (int i = 0; i < rows->count(); ++i) {
        const QListWidgetItem* row = rows->item(i);
        const int32_t id = row->data(Qt::UserRole).toInt();
        if (row->checkState() == Qt::Checked && !list->Exists(id))
            list->Add(id);
    }
    return list;
}

// Turns the state of the fields into a list of texts, so that one comparison finds a change in any
// of them. A new field must be added here as well as in LoadFields and UpdateDocument, or an edit
// to it alone would not be noticed.
QStringList EditLabelsUserControl::ShownFields() const
{
    QStringList fields;
    // The list is held here: the loop reads its ids in place.
    const auto checked = GetCheckedComponents();
    for (const int32_t id : checked->Ids())
        fields << QString::number(id);
    // The mark closes the IDs, whose number varies, before the fixed run of fields. With
    // components 12 and 40 ticked the list starts "12", "40", "|", followed by the serving size
    // description.
    fields << QStringLiteral("|") << mUi.ServingSizeDescriptionBox->text() << mUi.LabelNameBox->text()
           << mUi.StorageInstructionsLB->currentText() << mUi.PreparationInstructionsTB->toPlainText()
           << mUi.LabelDescriptionBox->toPlainText() << mUi.LabelFootnotesBox->toPlainText();
    for (const QAbstractButton* box : {static_cast<const QAbstractButton*>(mUi.ShowPerServeCheckBox),
                                       static_cast<const QAbstractButton*>(mUi.ShowDICheckbox),
                                       static_cast<const QAbstractButton*>(mUi.ShowPer100mlCheckbox),
                                       static_cast<const QAbstractButton*>(mUi.ShowServeSizeCB),
                                       static_cast<const QAbstractButton*>(mUi.ShowServesPerPackCB)})
        fields << (box->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    fields << mUi.NettWeightBox->text() << mUi.ShelfLifeDays->text() << mUi.SecondaryShelfLifeDays->text()
           << QString::number(GetDateMarkingType()) << mUi.CountryOfOrigin->Country()
           << QString::number(mUi.CountryOfOrigin->StatementType());
    return fields;
}

// Every field is written, whichever changed, once one of them has.
void EditLabelsUserControl::UpdateDocument()
{
    DebugMod::Proc trace(23101004);
    if (!mDoc || !mDoc->DocC())
        return;
    const QStringList shown = ShownFields();
    // Changes in the nutrient list are not part of the snapshot, so mNutrientsChanged has to let
    // them through when the fields are equal.
    if (shown == mStoredFields && !mNutrientsChanged)
        return;
    // Taken over before the writes. If one of them leads back here with the same fields, the
    // comparison above ends that call, unless mNutrientsChanged is set.
    mStoredFields = shown;
    KalorvaneCC1& window = *mDoc;
    window.SetCharacterisingComponentsDefs(GetCheckedComponents());
    window.SetServingSizeDescription(mUi.ServingSizeDescriptionBox->text());
    window.SetLabelName(mUi.LabelNameBox->text());
    window.SetStorageInstructions(mUi.StorageInstructionsLB->currentText());
    window.SetPreparationInstructions(mUi.PreparationInstructionsTB->toPlainText());
    window.SetLabelDescription(mUi.LabelDescriptionBox->toPlainText());
    window.SetLabelFootnotes(mUi.LabelFootnotesBox->toPlainText());
    window.SetIsShowPerServeInNIP(mUi.ShowPerServeCheckBox->isChecked());
    window.SetIsShowDIInNIP(mUi.ShowDICheckbox->isChecked());
    window.SetIsShowPer100mlInNIP(mUi.ShowPer100mlCheckbox->isChecked());
    // This setting has no control on the panels and is not in the snapshot; each store that gets
    // this far turns it off.
    window.SetIsAutoUseDocNameForCI(false);
    window.SetIsShowServeSizeInNIP(mUi.ShowServeSizeCB->isChecked());
    window.SetIsShowServesPerPackInNIP(mUi.ShowServesPerPackCB->isChecked());
    StoreNumbers();
    // The date marking and the country go straight to the document, not through the window's
    // setters as the texts and check boxes do.
    DocumentClass& doc = *window.DocC();
    doc.SetLabelShelfLifeType(GetDateMarkingType());
    doc.SetCountryOfOrigin(mUi.CountryOfOrigin->Country());
    doc.SetCountryOfOriginStatementType(mUi.CountryOfOrigin->StatementType());
    if (mNutrientsChanged) {
        bool recalcAll = false;
        window.Refresh2(QVariant(true), recalcAll);
        // Cleared only once Refresh2 has returned. If that throws, the flag stays set and the next
        // UpdateDocument tries the refresh again.
        mNutrientsChanged = false;
    }
}

// Reads the numbers from the text as typed. Text that is no number, or is too large, stores a
// missing shelf life instead of stopping the store halfway.
void EditLabelsUserControl::StoreNumbers()
{
    DocumentClass& doc = *mDoc->DocC();
    doc.SetLabelNetWeight(CalcFunctions::ParseCodedValue(mUi.NettWeightBox->text()));
    doc.SetLabelShelfLife(TypedLong(mUi.ShelfLifeDays->text()));
    doc.SetLabelSecondaryShelfLife(TypedLong(mUi.SecondaryShelfLifeDays->text()));
}

// ---- The ingredient lists --------------------------------------------------------------------

void EditLabelsUserControl::RefreshTimer_Timer()
{
    mRefreshTimer->Stop();
    if (!mDoc)
        return;
    // A list refilled raises no change that would start a store.
    FlagScope loading(mLoading);
    RefreshIngredientLists();
}

// Refills only the two ingredient lists and leaves the text fields alone, so an edit not yet
// stored is not overwritten when the analysis changes. Without totals or a host document the lists
// keep what they show.
void EditLabelsUserControl::RefreshIngredientLists()
{
    const CompositionRef totals = mDoc->GetTotalsComposition();
    DocumentControl* host = mDoc->GetDocumentControl();
    DocumentClass* doc = host ? host->Doc() : nullptr;
    if (!totals || !doc)
        return;
    mUi.CharacterisingIngredientsLB->SetList(*totals->IList(), *doc);
    mUi.LabelGroupsLB->SetList(*totals->IList(), *doc);
}
