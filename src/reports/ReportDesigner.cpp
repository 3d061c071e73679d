/*
 * Shows a document's report choices in check boxes, lists and a printer box, and writes them back
 * on request. SetDoc binds the window and its document, rebuilds the printer and section lists and
 * loads the stored values into the controls. SaveSettings later reads those same controls, so they
 * hold the state in between, and it needs the document SetDoc bound. Two flags, mBusy and
 * mSettingItems, tell changes made by the code from those made by the user, so that the rules of
 * the section list do not set each other off.
 */
#include "reports/ReportDesigner.h"

#include "controls/DBCC.h"
#include "controls/DocumentControl.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/Switches.h"
#include "core/WER.h"
#include "core/Win32API.h"
#include "docmodel/DocumentClass.h"
#include "documents/KalorvaneCC1.h"
#include "nutrition/Nutrients.h"
#include "panes/RDIS.h"
#include "platform/Printers.h"
#include "platform/ReportCanvas.h"
#include "reports/CopiesBox.h"
#include "reports/EnumPrintersClass.h"
#include "reports/GraphForm.h"
#include "reports/KVGraph.h"
#include "reports/ReportSettings.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEventLoop>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cstring>
#include <memory>

namespace {

const QString kDesignerSections = QStringLiteral("Sections");
// Flags are stored as these words. GetPrintFlag compares exactly with the first, so any other text
// that comes back reads as off.
const QString kDesignerTrue = QStringLiteral("True");
const QString kDesignerFalse = QStringLiteral("False");
const QString kDesignerRDIsTip = QStringLiteral("Include any nutrients for defined RDIs/Goals if defined.");

// The document window's tabs the section list is made of.
constexpr int32_t kDesignerItemsTab = 1;
constexpr int32_t kDesignerMethodTab = 2;
constexpr int32_t kDesignerNotesTab = 7;
// Its layouts: items are ingredients, items are foods by day and meal.
constexpr int32_t kDesignerIngredientsStyle = 1;
constexpr int32_t kDesignerFoodsStyle = 2;
// The kind of document whose analysis tables may add the nutrients with
// reference values or goals to the profile's.
constexpr int32_t kDesignerDietDocType = 2;

// The reference-value sections, with the sub-items of "NRVs".
const char* const kDesignerReferenceSections[] = {"NRVs", "- EAR", "- RDI", "- AI", "- UL", "- SDTs", "Ratios", "Goals"};
// The targets' entry, offered only where there are targets to print.
const char* const kDesignerTargetsSection = "- SDTs";
// Offered in this order, and only for the ingredients layout while its items tab is visible.
const char* const kDesignerLabelSections[] = {"Nutrient Information Panel", "Ingredient Statement",
                                      "Ingredient List (Percentages)", "Allergens"};

// Hands back the widget with its own type kept, so the constructor's initializer list can create
// and name a control in one expression.
template <class Widget>
Widget* DesignerNamed(Widget* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QString DesignerFlag(bool on) { return on ? kDesignerTrue : kDesignerFalse; }

// The window's reference values hold a suggested dietary target, a minimum
// or a maximum, for a nutrient of its catalogue: the report has SDT graphs
// and tables to print only then.
bool HoldsTargets(KalorvaneCC1* window)
{
    ::RDIS* references = window ? window->RDIS() : nullptr;
    const std::shared_ptr<Nutrients> catalogue = window ? window->GetNutrients() : nullptr;
    if (!references || !catalogue)
        return false;
    // Nutrient ids run from 0 to Count() - 1. The first one with a minimum or a maximum settles
    // the answer, and an empty catalogue gives false.
    for (int32_t id = 0; id < catalogue->Count(); ++id)
        if (references->IsSDTMin(id) || references->IsSDTMax(id))
            return true;
    return false;
}

}  // namespace

// Members are initialised in the order the header declares them, so a group box must stay declared
// ahead of its inner widget, and that widget ahead of the controls placed in it: each is the
// parent of the next. Through these parents Qt deletes the controls; the canvas has no parent and
// belongs to its unique_ptr.
ReportDesigner::ReportDesigner(QWidget* parent)
    : UserControl(QStringLiteral("ReportDesigner"), parent)
    , mLabel1(DesignerNamed(new QLabel(QStringLiteral("Printer:"), this), "Label1"))
    , mPrinterName(DesignerNamed(new QComboBox(this), "PrinterName"))
    , mPrinterPropertiesCmd(DesignerNamed(new QPushButton(QStringLiteral("Properties"), this), "PrinterPropertiesCmd"))
    , mLabel3(DesignerNamed(new QLabel(QStringLiteral("Print these sections:"), this), "Label3"))
    , mSections(DesignerNamed(new QListWidget(this), "Sections"))
    , mAllSections(DesignerNamed(new QCheckBox(QStringLiteral("Print &All Sections"), this), "AllSections"))
    , mIsCompactLayoutForFoods(DesignerNamed(new QCheckBox(QStringLiteral("Compact layout for"), this), "IsCompactLayoutForFoods"))
    , mNRVFrame(DesignerNamed(new QGroupBox(QStringLiteral("For NRVs, Ratios && Goals include"), this), "NRVFrame"))
    , mPicture2(DesignerNamed(new QWidget(mNRVFrame), "Picture2"))
    , mGraphDesignCmd(DesignerNamed(new QPushButton(QStringLiteral("Design Graphs"), mPicture2), "GraphDesignCmd"))
    , mNRVGraphsCB(DesignerNamed(new QCheckBox(QStringLiteral("Graphs"), mPicture2), "NRVGraphsCB"))
    , mNRVTablesCB(DesignerNamed(new QCheckBox(QStringLiteral("Tables"), mPicture2), "NRVTablesCB"))
    , mNutrients(DesignerNamed(new QGroupBox(QStringLiteral("Include in Analysis Table"), this), "Nutrients"))
    , mPicture1(DesignerNamed(new QWidget(mNutrients), "Picture1"))
    , mNutsGroup(new QButtonGroup(this))
    , mNuts{DesignerNamed(new QRadioButton(QStringLiteral("Nutrients in Current Profile"), mPicture1), "Nuts0"),
            DesignerNamed(new QRadioButton(QStringLiteral("All Nutrients"), mPicture1), "Nuts1")}
    , mIncludeRDIsGoalsCB(DesignerNamed(new QCheckBox(QStringLiteral("Also include NRVs/Goals"), mPicture1), "IncludeRDIsGoalsCB"))
    , mForceLandscape(DesignerNamed(new QCheckBox(QStringLiteral("Force landscape for wide tables"), this), "ForceLandscape"))
    , mCopiesFrame(DesignerNamed(new QGroupBox(QStringLiteral("Copies"), this), "CopiesFrame"))
    , mLabel2(DesignerNamed(new QLabel(QStringLiteral("Number of Copies:"), mCopiesFrame), "Label2"))
    , mCopies(DesignerNamed(new CopiesBox(mCopiesFrame), "Copies"))
    , mCollate(DesignerNamed(new QCheckBox(QStringLiteral("Co&llate"), mCopiesFrame), "Collate"))
    , mSetupCmd(DesignerNamed(new QPushButton(QStringLiteral("Page &Setup..."), this), "SetupCmd"))
    , mCommand1(DesignerNamed(new QPushButton(QStringLiteral("&Options..."), this), "Command1"))
    , mVSPrinter(std::make_unique<ReportCanvas>())
{
    setObjectName(QStringLiteral("ReportDesigner"));
    mNRVGraphsCB->setToolTip(kDesignerRDIsTip);
    mNRVTablesCB->setToolTip(kDesignerRDIsTip);
    mIncludeRDIsGoalsCB->setToolTip(kDesignerRDIsTip);
    mNuts[kProfileNutrients]->setToolTip(QStringLiteral("Include nutrients defined in the current nutrient profile."));
    mNuts[kAllNutrients]->setToolTip(QStringLiteral("Include all nutrients in table."));
    mForceLandscape->setToolTip(QStringLiteral("Use landscape printer layout for the Contributions by Food table"));
    mCopies->setToolTip(QStringLiteral("Set number of copies required."));
    mCopies->setMaximumWidth(60);
    mSetupCmd->hide();
    mCommand1->hide();
    // The button ids equal the values of the stored setting, 0 for the profile and 1 for all
    // nutrients, so idClicked hands Nuts_Click an index that also fits mNuts.
    for (int i : {kProfileNutrients, kAllNutrients})
        mNutsGroup->addButton(mNuts[i], i);

    auto* graphs = new QHBoxLayout(mPicture2);
    graphs->setContentsMargins(0, 0, 0, 0);
    graphs->addWidget(mNRVGraphsCB);
    graphs->addWidget(mNRVTablesCB);
    graphs->addStretch();
    graphs->addWidget(mGraphDesignCmd);
    (new QVBoxLayout(mNRVFrame))->addWidget(mPicture2);
    auto* nuts = new QVBoxLayout(mPicture1);
    nuts->setContentsMargins(0, 0, 0, 0);
    nuts->addWidget(mNuts[kProfileNutrients]);
    nuts->addWidget(mIncludeRDIsGoalsCB, 0, Qt::AlignLeft);
    nuts->addWidget(mNuts[kAllNutrients]);
    nuts->setSpacing(4);
    mIncludeRDIsGoalsCB->setContentsMargins(20, 0, 0, 0);
    (new QVBoxLayout(mNutrients))->addWidget(mPicture1);
    auto* copies = new QHBoxLayout(mCopiesFrame);
    copies->addWidget(mLabel2);
    copies->addWidget(mCopies);
    copies->addStretch();
    copies->addWidget(mCollate);

    auto* printer = new QHBoxLayout;
    printer->addWidget(mLabel1);
    printer->addWidget(mPrinterName, 1);
    printer->addWidget(mPrinterPropertiesCmd);
    auto* left = new QVBoxLayout;
    left->addWidget(mLabel3);
    left->addWidget(mSections, 1);
    left->addWidget(mAllSections);
    auto* right = new QVBoxLayout;
    right->addWidget(mIsCompactLayoutForFoods);
    right->addWidget(mNRVFrame);
    right->addWidget(mNutrients);
    right->addWidget(mForceLandscape);
    right->addWidget(mCopiesFrame);
    right->addWidget(mSetupCmd);
    right->addWidget(mCommand1);
    right->addStretch();
    auto* layout = new QGridLayout(this);
    layout->addLayout(printer, 0, 0, 1, 2);
    layout->addLayout(left, 1, 0);
    layout->addLayout(right, 1, 1);
    layout->setColumnStretch(0, 1);

    mSections->installEventFilter(this);
    // currentIndexChanged also fires when code moves the selection, so filling the list can emit
    // Changed just as the user's choice does.
    connect(mPrinterName, &QComboBox::currentIndexChanged, this, [this] { Q_EMIT Changed(); });
    connect(mPrinterPropertiesCmd, &QPushButton::clicked, this,
            [this] { Handle("PrinterPropertiesCmd_Click", [this] { PrinterPropertiesCmd_Click(); }); });
    connect(mGraphDesignCmd, &QPushButton::clicked, this,
            [this] { Handle("GraphDesignCmd_Click", [this] { GraphDesignCmd_Click(); }); });
    // itemChanged fires whoever made the change, and the flag lets only the user's through.
    // Without it, checking "- RDI" while "NRVs" is on would uncheck "NRVs", whose own rule would
    // then clear all its sub-items, the one just checked included.
    connect(mSections, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (!mSettingItems)
            Handle("Sections_ItemCheck", [this, item] { Sections_ItemCheck(item); });
    });
    // toggled fires on setChecked too. Without the mBusy test, unchecking one section would clear
    // this box, and that in turn would uncheck the whole list.
    connect(mAllSections, &QCheckBox::toggled, this, [this] {
        if (!mBusy)
            Handle("AllSections_Click", [this] { AllSections_Click(); });
    });
    // clicked is not emitted by setChecked, so loading stored values does not run this rule;
    // SetDoc applies it itself.
    connect(mNRVGraphsCB, &QCheckBox::clicked, this, [this] { Handle("NRVGraphsCB_Click", [this] { NRVCB_Click(); }); });
    connect(mNRVTablesCB, &QCheckBox::clicked, this, [this] { Handle("NRVTablesCB_Click", [this] { NRVCB_Click(); }); });
    connect(mNutsGroup, &QButtonGroup::idClicked, this,
            [this](int index) { Handle("Nuts_Click", [this, index] { Nuts_Click(index); }); });
}

// Defined here, where ReportCanvas is a complete type: the header only declares it, and the
// unique_ptr needs the full type to delete it.
ReportDesigner::~ReportDesigner() = default;

QRadioButton* ReportDesigner::Nuts(int index) const
{
    // Gives null for an index other than the two options, so mNuts is not read out of range.
    return index == kProfileNutrients || index == kAllNutrients ? mNuts[index] : nullptr;
}

// ---- SetDoc ---------------------------------------------------------------------------------------

void ReportDesigner::SetDoc(KalorvaneCC1* window)
{
    DebugMod::Proc trace(20160001);
    // Bound first, because the section and option reads further down go through this document's
    // database and template.
    mWindow = window;
    mDoc = window ? window->DocC() : nullptr;
    FillPrinters();
    FillSections(window);
    mIsCompactLayoutForFoods->setText(QStringLiteral("Compact layout for ") +
                                      (window ? window->GetTabName(kDesignerItemsTab) : QString()));
    mIsCompactLayoutForFoods->setVisible(MainModule::IsKalorvane());
    // Needs the rows FillSections has just made. The items are set with the user rules switched
    // off, so a stored mix such as "NRVs" on with "- UL" off shows as it was stored.
    LoadSections();
    // The state of this box is not stored: it starts off at each call, even when every loaded
    // section is on.
    SetAllSectionsCheck(false);

    SetCheckBox(mNRVGraphsCB, GetPrintFlag(QString(), QStringLiteral("NRVGraphs"), true));
    SetCheckBox(mNRVTablesCB, GetPrintFlag(QString(), QStringLiteral("NRVTables"), true));
    // Stored values may have both boxes off. Graphs off then turns tables on, so that at least one
    // of them is on from the start.
    if (!mNRVGraphsCB->isChecked())
        SetCheckBox(mNRVTablesCB, true);
    SetCheckBox(mIsCompactLayoutForFoods, GetPrintFlag(QString(), QStringLiteral("CompactLayoutForFoods"), false));
    SetCheckBox(mForceLandscape, GetPrintFlag(QString(), QStringLiteral("ForceLandscape"), true));
    SetCheckBox(mCollate, GetPrintFlag(QString(), QStringLiteral("Collate"), false));
    // The copies are not loaded: every showing starts at one.
    mCopies->setText(QStringLiteral("1"));

    // The default passed is "1", all nutrients. Text that is no number becomes 0 through toInt,
    // and a number outside the two options, such as 5, also ends as 0, the profile.
    int nuts = GetPrintSetting(QString(), QStringLiteral("Nutrients"), QStringLiteral("1"), Win32API::VarType::Integer).toInt();
    if (nuts != kProfileNutrients && nuts != kAllNutrients)
        nuts = kProfileNutrients;
    mNuts[nuts]->setChecked(true);
    // setChecked does not emit idClicked, so the goals box is enabled or disabled by this direct
    // call.
    Nuts_Click(nuts);
    SetCheckBox(mIncludeRDIsGoalsCB, GetPrintFlag(QString(), QStringLiteral("IncludeRDIsGoals"), true));
    const DocumentControl* host = window ? window->GetDocumentControl() : nullptr;
    const DocumentClass* hostDoc = host ? host->Doc() : nullptr;
    // Hidden unless the host's document is of the diet type; a missing window, host or document
    // hides it too. Hiding does not touch its value, which SaveSettings still stores.
    mIncludeRDIsGoalsCB->setVisible(hostDoc && hostDoc->doctype() == kDesignerDietDocType);

    mNutrients->setVisible(MainModule::IsKalorvane());
    // The ingredients layout gets no reference sections from FillSections, so the options that
    // shape them go as well. Having no window counts as showing them, which agrees with the style
    // 0 used there.
    const bool referenceOptions = !window || window->Style() != kDesignerIngredientsStyle;
    mNRVGraphsCB->setVisible(referenceOptions);
    mNRVTablesCB->setVisible(referenceOptions);
    mNRVFrame->setVisible(referenceOptions);
    mGraphDesignCmd->hide();
    mSections->setCurrentItem(nullptr);
}

void ReportDesigner::FillPrinters()
{
    mPrinterName->clear();
    const QString saved =
        GetPrinterSetting(QString(), QStringLiteral("DeviceName"), Printers::DefaultPrinter(), Win32API::VarType::String);
    const EnumPrintersClass printers;
    for (int32_t i = 0; i < printers.Count(); ++i) {
        const QString name = printers.PrinterName(i);
        if (name.isEmpty())
            continue;
        mPrinterName->addItem(name);
        // The match is exact and case-sensitive. The row is count() - 1 and not i, because skipped
        // empty names shift the rows: for the names "A", "" and "B", the last has i = 2 but sits
        // in row 1.
        if (name == saved)
            mPrinterName->setCurrentIndex(mPrinterName->count() - 1);
    }
    // The list selects its first entry of itself: only the stored printer
    // may stay selected.
    if (mPrinterName->currentText() != saved)
        mPrinterName->setCurrentIndex(-1);
}

void ReportDesigner::AddSection(const QString& text)
{
    auto* item = new QListWidgetItem(text, mSections);
    // Setting the flags and the check state raises itemChanged on the list, so the caller must
    // hold mSettingItems while rows are added. The list owns the item, and clear() deletes it.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
}

// Rebuilds the list from the window's layout and visible tabs. For example, the foods layout with
// the items and notes tabs visible, no targets and IsKalorvane() true gives 14 rows: the
// description, two tab names, the summary, seven of the eight reference entries, the food list and
// the two contribution tables.
void ReportDesigner::FillSections(KalorvaneCC1* window)
{
    mSettingItems = true;
    mSections->clear();
    // False for a null window, which also guards the GetTabName call in the loop below.
    const auto tab = [window](int32_t n) { return window && window->IsTabVisible(n); };
    const int32_t style = window ? window->Style() : 0;
    AddSection(QStringLiteral("Description"));
    for (int32_t n : {kDesignerItemsTab, kDesignerMethodTab, kDesignerNotesTab})
        if (tab(n))
            AddSection(window->GetTabName(n));
    AddSection(QStringLiteral("Analysis Summary"));
    if (style != kDesignerIngredientsStyle) {
        // The stored choice of a section left out stays as it was.
        const bool targets = HoldsTargets(window);
        // The order matters: sub-items must directly follow "NRVs", since the check rules find a
        // parent by its position alone.
        for (const char* text : kDesignerReferenceSections)
            if (targets || std::strcmp(text, kDesignerTargetsSection) != 0)
                AddSection(QLatin1String(text));
    }
    if (style == kDesignerIngredientsStyle && tab(kDesignerItemsTab))
        for (const char* text : kDesignerLabelSections)
            AddSection(QLatin1String(text));
    if (style == kDesignerFoodsStyle && tab(kDesignerItemsTab) && MainModule::IsKalorvane())
        AddSection(QStringLiteral("Food List (Percentages)"));
    if (style == kDesignerFoodsStyle && tab(kDesignerItemsTab))
        AddSection(QStringLiteral("Contributions by Day/Meal"));
    if (tab(kDesignerItemsTab))
        AddSection(QStringLiteral("Contributions by Food"));
    mSettingItems = false;
}

void ReportDesigner::LoadSections()
{
    // A section is looked up by the key made from its text, with on as the default, so one that
    // was never stored starts checked.
    for (int i = 0; i < mSections->count(); ++i)
        SetItemChecked(i, GetPrintFlag(kDesignerSections, ReportSettings::SectionKey(mSections->item(i)->text()), true));
}

QStringList ReportDesigner::SectionTexts() const
{
    QStringList texts;
    for (int i = 0; i < mSections->count(); ++i)
        texts << mSections->item(i)->text();
    return texts;
}

// ---- The rules of the section list -----------------------------------------------------------------

bool ReportDesigner::IsItemChecked(int index) const { return mSections->item(index)->checkState() == Qt::Checked; }

// Changes one item without running the user rules. The flag ends as false and is not restored to
// its former value, so this must not be called within a stretch that holds mSettingItems itself,
// as FillSections does.
void ReportDesigner::SetItemChecked(int index, bool on)
{
    mSettingItems = true;
    mSections->item(index)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    mSettingItems = false;
}

// A sub-item is known only by its text starting with "- ". An index outside the list gives false,
// and this is what stops the loops in ApplySectionCheckRules at either end of the list.
bool ReportDesigner::IsSubSection(int index) const
{
    return index >= 0 && index < mSections->count() && mSections->item(index)->text().startsWith(QLatin1String("- "));
}

void ReportDesigner::Sections_ItemCheck(QListWidgetItem* item)
{
    const int index = mSections->row(item);
    if (index < 0)
        return;
    // One section off means that not all are chosen, so the box is cleared. Checking the last
    // missing section does not turn it on again.
    if (!IsItemChecked(index))
        SetAllSectionsCheck(false);
    ApplySectionCheckRules(index);
}

// With "NRVs" in row 4 and its sub-items in rows 5 to 9, a change to row 7 steps back over 6 and 5
// and unchecks row 4 alone, leaving the other sub-items as they are. A change to row 4 copies its
// state to rows 5 to 9 and stops at "Ratios" in row 10.
void ReportDesigner::ApplySectionCheckRules(int index)
{
    if (IsSubSection(index)) {
        // Any change to a sub-item leaves its parent no longer wholly on.
        int parent = index - 1;
        while (IsSubSection(parent))
            --parent;
        if (parent >= 0)
            SetItemChecked(parent, false);
        return;
    }
    const bool on = IsItemChecked(index);
    for (int i = index + 1; IsSubSection(i); ++i)
        SetItemChecked(i, on);
}

void ReportDesigner::AllSections_Click()
{
    // Works both ways: turning the box off clears every section, it does not bring back an earlier
    // choice.
    const bool on = mAllSections->isChecked();
    for (int i = 0; i < mSections->count(); ++i)
        SetItemChecked(i, on);
    mSections->setCurrentItem(nullptr);
}

void ReportDesigner::SetAllSectionsCheck(bool on)
{
    mBusy = true;
    SetCheckBox(mAllSections, on);
    mBusy = false;
}

void ReportDesigner::SetCheckBox(QCheckBox* box, bool on) { box->setChecked(on); }

void ReportDesigner::Sections_GotFocus()
{
    // A row that is already current is kept, and an empty list is left alone.
    if (!mSections->currentItem() && mSections->count() > 0)
        mSections->setCurrentRow(0);
}

void ReportDesigner::Sections_LostFocus() { mSections->setCurrentItem(nullptr); }

bool ReportDesigner::eventFilter(QObject* watched, QEvent* event)
{
    // The focus events are only watched: each one still goes on to the base class, whose answer is
    // returned.
    if (watched == mSections) {
        if (event->type() == QEvent::FocusIn)
            Handle("Sections_GotFocus", [this] { Sections_GotFocus(); });
        else if (event->type() == QEvent::FocusOut)
            Handle("Sections_LostFocus", [this] { Sections_LostFocus(); });
    }
    return UserControl::eventFilter(watched, event);
}

// ---- Options ----------------------------------------------------------------------------------------

void ReportDesigner::NRVCB_Click()
{
    // Runs for a click on either box. Unchecking Graphs turns Tables on, and unchecking Tables
    // while Graphs is off puts Tables straight back on.
    if (!mNRVGraphsCB->isChecked())
        SetCheckBox(mNRVTablesCB, true);
}

// The addition only has meaning for the profile's nutrients, so the box is disabled when all are
// chosen. Its check mark stays and is still saved.
void ReportDesigner::Nuts_Click(int index) { mIncludeRDIsGoalsCB->setEnabled(index == kProfileNutrients); }

void ReportDesigner::UserControl_AmbientChanged(const QString& propertyName)
{
    if (propertyName == QLatin1String("Font"))
        FollowAmbientFont();
}

// ---- Printer and graphs -------------------------------------------------------------------------

bool ReportDesigner::IsPrinterSelected() const { return !mPrinterName->currentText().isEmpty(); }

void ReportDesigner::PrinterPropertiesCmd_Click()
{
    const QString name = mPrinterName->currentText();
    try {
        // A device that cannot be set arrives as a KvError. The user is told, no dialog opens and
        // the choices in the controls stay as they were.
        mVSPrinter->SetDevice(name);
    } catch (const KvError&) {
        GlobalX::ShowErrorWithDetail(QStringLiteral("Unable to display properties for ") + name, QString(),
                                     QStringLiteral("Device not found."));
        return;
    }
    // The copies the dialog offers are the ones printed: they come back
    // into the dialog's own boxes, which the print reads.
    const bool print = mVSPrinter->ShowPrinterDialog(ReportCanvas::PrinterSetupDialog, this);
    if (print) {
        mCopies->setText(QString::number(mVSPrinter->Copies()));
        SetCheckBox(mCollate, mVSPrinter->Collate() != 0);
    }
    // Done whether or not the dialog was confirmed, so the list follows the canvas's device;
    // copies and collation are taken over only on confirmation.
    SetPrinterNameText(mVSPrinter->Device());
    // Emitted last, so a host that prints at once finds the copies, the collation and the printer
    // already in the controls.
    if (print)
        Q_EMIT PrintChosen();
}

QString ReportDesigner::PrintFile() const { return mVSPrinter->PrintFile(); }

void ReportDesigner::SetPrinterNameText(const QString& name)
{
    const int index = mPrinterName->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // findText gives -1 for a name not in the list. Changed follows only if the row found differs
    // from the current one.
    if (index >= 0)
        mPrinterName->setCurrentIndex(index);
}

void ReportDesigner::GraphDesignCmd_Click()
{
    DebugMod::Proc trace(20160003);
    // The graph window closes itself and is gone then.
    QPointer<GraphForm> form = new GraphForm(mWindow, this);
    form->Graph()->SetRegName(QStringLiteral("PRINT"));
    form->Refresh2();
    form->setWindowModality(Qt::ApplicationModal);
    QEventLoop closed;
    // show() returns at once, so a local event loop holds this call until the window reports
    // Unloaded. The connection is made before showing, so that the signal cannot be missed.
    connect(form, &CompanionWindow::Unloaded, &closed, &QEventLoop::quit);
    form->show();
    closed.exec();
    // The QPointer turns null once the window has been deleted, so it is deleted here only if it
    // still exists.
    if (form)
        delete form.data();
}

// ---- Saving -------------------------------------------------------------------------------------

void ReportDesigner::SaveSettings(bool unused)
{
    DebugMod::Proc trace(20160002);
    Q_UNUSED(unused);
    SavePrinterSetting(QString(), QStringLiteral("DeviceName"), mPrinterName->currentText());
    // Items of one key share its value; the later item's state stays.
    for (int i = 0; i < mSections->count(); ++i)
        SavePrintSetting(kDesignerSections, ReportSettings::SectionKey(mSections->item(i)->text()), DesignerFlag(IsItemChecked(i)));
    // No control stands behind this setting: every save stores it as on.
    SavePrintSetting(QString(), QStringLiteral("Analyses"), kDesignerTrue);
    SavePrintFlag(QStringLiteral("Collate"), mCollate->isChecked());
    const QString copies = mCopies->text().trimmed();
    // The box itself is corrected, not just the stored value, so a host that reads it after saving
    // finds the 1 too.
    if (copies.isEmpty() || copies == QLatin1String("0"))
        mCopies->setText(QStringLiteral("1"));
    SavePrintSetting(QString(), QStringLiteral("Copies"), mCopies->text());
    // The text is the index of the chosen button, which SetDoc turns back into an index into
    // mNuts.
    SavePrintSetting(QString(), QStringLiteral("Nutrients"), mNuts[kAllNutrients]->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    SavePrintFlag(QStringLiteral("IncludeRDIsGoals"), mIncludeRDIsGoalsCB->isChecked());
    SavePrintFlag(QStringLiteral("CompactLayoutForFoods"), mIsCompactLayoutForFoods->isChecked());
    SavePrintFlag(QStringLiteral("ForceLandscape"), mForceLandscape->isChecked());
    SavePrintFlag(QStringLiteral("NRVGraphs"), mNRVGraphsCB->isChecked());
    SavePrintFlag(QStringLiteral("NRVTables"), mNRVTablesCB->isChecked());
}

// Reads under the settings variant and the id of the template the document is based on, so
// documents of one template share their choices. The asserts state what a caller must ensure:
// SetDoc has bound a document, and its DB() is a DBCC, as the cast gives null for anything else.
QString ReportDesigner::GetPrintSetting(const QString& group, const QString& key, const QString& Default, int type) const
{
    WER::Assert(mDoc != nullptr, QStringLiteral("KVP9384983"));
    auto* dbcc = dynamic_cast<DBCC*>(mDoc->DB());
    WER::Assert(dbcc != nullptr, QStringLiteral("KVP9384984"));
    return ReportSettings::Get(*dbcc, mRegKey, mDoc->BasedOnTemplateID(), group, key, Default, type);
}

bool ReportDesigner::GetPrintFlag(const QString& group, const QString& key, bool Default) const
{
    // The default is put into the stored wording first, so stored and default answers go through
    // the same comparison.
    return GetPrintSetting(group, key, DesignerFlag(Default), Win32API::VarType::Boolean) == kDesignerTrue;
}

// Must use the same variant, template id, group and key as the read, or the next SetDoc would not
// find the value. It is const because it changes the store and no member.
void ReportDesigner::SavePrintSetting(const QString& group, const QString& key, const QString& value) const
{
    WER::Assert(mDoc != nullptr, QStringLiteral("KVP9384983"));
    auto* dbcc = dynamic_cast<DBCC*>(mDoc->DB());
    WER::Assert(dbcc != nullptr, QStringLiteral("KVP9384984"));
    ReportSettings::Save(*dbcc, mRegKey, mDoc->BasedOnTemplateID(), group, key, value);
}

void ReportDesigner::SavePrintFlag(const QString& key, bool on) const { SavePrintSetting(QString(), key, DesignerFlag(on)); }

// Takes neither a database nor a template id, so unlike the report settings it needs no bound
// document, and the printer does not depend on the template.
QString ReportDesigner::GetPrinterSetting(const QString& group, const QString& key, const QString& Default, int type) const
{
    return ReportSettings::GetPrinter(mRegKey, group, key, Default, type);
}

void ReportDesigner::SavePrinterSetting(const QString& group, const QString& key, const QString& value) const
{
    ReportSettings::SavePrinter(mRegKey, group, key, value);
}
