// The option panes from which a statement nutrient's override is chosen
// (allergen options, yes/no and the alternative yes/no), the command that
// sets every unknown allergen to No, and the final-moisture box.

#include "panes/Overrides.h"

#include "docmodel/DocumentClass.h"
#include "docmodel/OpenDocument.h"

#include "controls/DocumentControl.h"
#include "core/ControlInfo.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "nutrition/CalcFunctions.h"
#include "nutrition/Nutrients.h"
#include "nutrition/nutrient.h"
#include "panes/OverridesBaseOnSetUC.h"
#include "platform/ControlPlacement.h"
#include "platform/GridModel.h"
#include "platform/GridView.h"
#include "platform/SystemColours.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include <algorithm>
#include <functional>
#include <iterator>

namespace {

// The three channels are equal, so the byte order in which a colour is packed makes no difference
// here or for the hover colour.
constexpr int32_t kSelectedColour = 0xF0F0F0;  // RGB(240, 240, 240)
constexpr int32_t kHoverColour = 0xC8C8C8;     // RGB(200, 200, 200)
constexpr double kOptionLeft = 45.0;
// Tops step by 225 and a label is 195 high, which leaves a gap of 30. The array holds five tops,
// so a pane can offer at most five options before BuildOptionPane would read past its end.
constexpr double kOptionTops[] = {45.0, 270.0, 495.0, 720.0, 945.0};
constexpr double kOptionHeight = 195.0;
constexpr double kTipWidth = 2310.0;
constexpr double kYesNoTipHeight = 600.0;
// The allergen pane is high enough to show its "Set all unknown to No"
// below the three options it offers.
constexpr double kAllergenTipHeight = 1080.0;
// This equals the fourth entry of kOptionTops, so the button takes the place of the fourth and
// fifth allergen options. It fits because those two are built hidden; the button ends at 720 + 300
// = 1020, inside the pane height of 1080.
constexpr double kSetToNoTop = 720.0;
constexpr double kSetToNoHeight = 300.0;

using Option = Overrides::OptionEntry;

// Each entry gives caption, tag, stored code and whether the label is shown. CodeOfTag recognises
// this table by its five entries, so another table of the same length would also accept "M".
// Hidden entries still get a label, which keeps label indexes equal to table indexes.
constexpr Option kAllergenOptions[] = {{"Yes", "Yes", -1.0f, true},
                                       {"No", "No", -2.0f, true},
                                       {"Maybe", "C", -8.0f, true},
                                       {"SF Present in same facility", "SF", -9.0f, false},
                                       {"SL Present on same line", "SL", -10.0f, false}};
constexpr Option kYesNoOptions[] = {{"Yes", "Yes", -1.0f, true}, {"No", "No", -2.0f, true}};
// The tags and their order match kYesNoOptions and only the codes differ. YesNoAltOptions_Click
// depends on that match.
constexpr Option kYesNoAltOptions[] = {{"Yes", "Yes", -11.0f, true}, {"No", "No", -12.0f, true}};

// The code a tag stores among a pane's options; unknown when none has it.
template <size_t N>
float CodeOfTag(const Option (&options)[N], const QString& tag)
{
    // "M" is the allergen pane's other spelling of "Maybe".
    if (N == std::size(kAllergenOptions) && tag.compare(QStringLiteral("M"), Qt::CaseInsensitive) == 0)
        return -8.0f;
    // Case is ignored and the first match wins: in the allergen table "sf" gives -9 and "c" gives
    // -8.
    for (const Option& option : options) {
        if (tag.compare(QString::fromLatin1(option.tag), Qt::CaseInsensitive) == 0)
            return option.code;
    }
    // StoreOptionCode takes this result as a sign to leave the nutrient's value and the cell as
    // they are.
    return CalcFunctions::kUnknown;
}

// Clicks, moves and keys of the option labels, the pane's background and
// the moisture box reach the pane's handlers.
class OptionRelay : public QObject
{
public:
    using Handler = std::function<bool(QObject*, QEvent*)>;
    // The parent owns the relay, so it lives as long as the pane whose handler it calls.
    OptionRelay(Handler handler, QObject* parent) : QObject(parent), mHandler(std::move(handler)) {}

protected:
    // The handler sees every event of a watched object, not just mouse and key events, so it must
    // return false for whatever it does not use. A true result stops the event before the widget
    // itself gets it.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        return mHandler(watched, event) || QObject::eventFilter(watched, event);
    }

private:
    Handler mHandler;
};

QString TextOfCode(float value) { return CalcFunctions::FormatValue(value, QStringLiteral("?"), QString(), -1); }

}  // namespace

// ---- Controls ------------------------------------------------------------------------------

QWidget* Overrides::BuildOptionPane(const char* name, double height, QVector<QLabel*>& labels,
                                    const OptionEntry* options, int count)
{
    // The pane and its labels are owned through their Qt parents. The pane starts hidden, and a
    // label marked as shown appears only once its pane does. Labels are appended in table order,
    // and their position in the list is the index the click and move handlers receive.
    auto* tip = new QWidget(this);
    tip->setObjectName(QString::fromLatin1(name));
    tip->setAutoFillBackground(true);
    ControlInfo::SetBackColour(tip, SystemColours::Resolve(SystemColours::WindowBackground, palette()));
    ControlPlacement::Move(tip, 0, 0, kTipWidth, height);
    tip->hide();
    // Without tracking, Qt reports moves only while a button is held, and hovering would not
    // highlight anything.
    tip->setMouseTracking(true);
    for (int i = 0; i < count; ++i) {
        auto* label = new QLabel(QString::fromLatin1(options[i].caption), tip);
        label->setObjectName(QString::fromLatin1(name) + QStringLiteral("Option%1").arg(i));
        // A click finds its code through this tag, and HighlightOptions compares the same tag with
        // the grid's text, so tags must match what the grid shows for a code.
        ControlInfo::SetTag(label, QString::fromLatin1(options[i].tag));
        label->setAutoFillBackground(true);
        label->setMouseTracking(true);
        ControlPlacement::Move(label, kOptionLeft, kOptionTops[i], kTipWidth - 2 * kOptionLeft, kOptionHeight);
        label->setVisible(options[i].shown);
        label->installEventFilter(mOptionRelay);
        labels.append(label);
    }
    return tip;
}

void Overrides::BuildOptionControls()
{
    OptionControls& c = mOptionUi;
    // The relay has to exist before the panes are built, since BuildOptionPane installs it on
    // every label. A null filter would leave the labels without click or hover handling.
    mOptionRelay = new OptionRelay([this](QObject* watched, QEvent* event) { return OptionEvent(watched, event); },
                                   this);
    c.YesNoLFTip = BuildOptionPane("YesNoLFTip", kAllergenTipHeight, c.AllergenOptions, kAllergenOptions,
                                   static_cast<int>(std::size(kAllergenOptions)));
    c.YesNoTip = BuildOptionPane("YesNoTip", kYesNoTipHeight, c.YesNoOptions, kYesNoOptions,
                                 static_cast<int>(std::size(kYesNoOptions)));
    c.NoYesTip = BuildOptionPane("NoYesTip", kYesNoTipHeight, c.YesNoAltOptions, kYesNoAltOptions,
                                 static_cast<int>(std::size(kYesNoAltOptions)));
    c.SetAllergensToNoCmd = new QPushButton(QStringLiteral("Set all unknown to No"), c.YesNoLFTip);
    c.SetAllergensToNoCmd->setObjectName(QStringLiteral("SetAllergensToNoCmd"));
    ControlPlacement::Move(c.SetAllergensToNoCmd, kOptionLeft, kSetToNoTop, kTipWidth - 2 * kOptionLeft,
                           kSetToNoHeight);
    // The button stays disabled until ShowOptionPane or a run of the command finds out whether an
    // allergen is still unknown.
    c.SetAllergensToNoCmd->setEnabled(false);
    connect(c.SetAllergensToNoCmd, &QPushButton::clicked, this, [this] { SetAllergensToNoCmd_Click(); });

    // The moisture controls live in a row of the method controls, so that row must have been
    // created before this method runs.
    QWidget* row = mMethodUi.AdvancedPaneBottomA;
    c.Label5 = new QLabel(QStringLiteral("Final moisture adjustment:"), row);
    c.Label5->setObjectName(QStringLiteral("Label5"));
    ControlPlacement::Move(c.Label5, 0, 180, 1845, 195);
    // The box stays clear of its caption in any font.
    c.Label5->adjustSize();
    // A caption 1845 wide gives 1945, so the box stays at 2200; a caption 2300 wide pushes it to
    // 2400. The percent sign follows at boxLeft + 545, which is 50 past the box's width of 495.
    const double boxLeft = std::max(2200.0, ControlPlacement::Width(c.Label5) + 100);
    c.MoistureTB = new QLineEdit(row);
    c.MoistureTB->setObjectName(QStringLiteral("MoistureTB"));
    c.MoistureTB->setToolTip(QStringLiteral("Optional value for final moisture content of this document."));
    ControlPlacement::Move(c.MoistureTB, boxLeft, 120, 495, 285);
    c.MoistureTB->installEventFilter(mOptionRelay);
    c.Label4 = new QLabel(QStringLiteral("%"), row);
    c.Label4->setObjectName(QStringLiteral("Label4"));
    ControlPlacement::Move(c.Label4, boxLeft + 545, 165, 200, 195);
    // textChanged also fires when code sets the text, not just when the user types.
    connect(c.MoistureTB, &QLineEdit::textChanged, this, [this] { MoistureTB_Change(); });
    setMouseTracking(true);
    installEventFilter(mOptionRelay);
}

// Returns true only when the event must go no further: a rejected key in the moisture box or a
// click on an option. Everything else continues to the widget.
bool Overrides::OptionEvent(QObject* watched, QEvent* event)
{
    const OptionControls& c = mOptionUi;
    if (watched == c.MoistureTB) {
        if (event->type() != QEvent::KeyPress)
            return false;
        // Keys that yield no character, such as the arrows, have an empty text and pass through
        // unchecked.
        const QString text = static_cast<QKeyEvent*>(event)->text();
        if (text.size() != 1)
            return false;
        // MoistureTB_KeyPress takes the key by reference and sets it to 0 to reject it, which is
        // then read back as the result.
        int16_t key = static_cast<int16_t>(text.at(0).unicode());
        MoistureTB_KeyPress(key);
        return key == 0;
    }
    if (watched == this) {
        if (event->type() == QEvent::MouseMove)
            UserControl_MouseMove();
        return false;
    }
    const bool click = event->type() == QEvent::MouseButtonRelease;
    const bool move = event->type() == QEvent::MouseMove;
    if (!click && !move)
        return false;
    // Each entry ties a label list to its two handlers. The lists are held by reference, so
    // nothing is copied for the frequent move events.
    const struct {
        const QVector<QLabel*>& labels;
        void (Overrides::*onClick)(int32_t);
        void (Overrides::*onMove)(int32_t);
    } panes[] = {{c.AllergenOptions, &Overrides::AllergenOptions_Click, &Overrides::AllergenOptions_MouseMove},
                 {c.YesNoOptions, &Overrides::YesNoOptions_Click, &Overrides::YesNoOptions_MouseMove},
                 {c.YesNoAltOptions, &Overrides::YesNoAltOptions_Click, &Overrides::YesNoAltOptions_MouseMove}};
    for (const auto& pane : panes) {
        // Only labels are left at this point, because the relay is installed on the option labels,
        // the moisture box and the pane itself, and the latter two were dealt with above. The cast
        // serves a pointer comparison.
        const auto index = pane.labels.indexOf(static_cast<QLabel*>(watched));
        if (index < 0)
            continue;
        (this->*(click ? pane.onClick : pane.onMove))(static_cast<int32_t>(index));
        return click;
    }
    return false;
}

// Keeps the left margin on both sides: a pane 2310 wide with labels at 45 gives labels 2220 wide.
// The lists must already be filled, as the first label of each supplies the margin.
void Overrides::WidenOptionLabels()
{
    const OptionControls& c = mOptionUi;
    const double width = ControlPlacement::Width(c.YesNoTip);
    for (const QVector<QLabel*>* labels : {&c.AllergenOptions, &c.YesNoOptions}) {
        const double left = ControlPlacement::Left(labels->first());
        for (QLabel* label : *labels)
            ControlPlacement::SetWidth(label, width - 2 * left);
    }
}

// ---- Statement rows ------------------------------------------------------------------------

bool Overrides::IsStatementRow(int32_t row)
{
    if (row < 0 || row >= Grid().Rows())
        return false;
    // Without a catalogue no row counts as a statement row. The id is checked with exists2 before
    // Item2 is dereferenced, and Datatype 1 is the one type turned away.
    const std::shared_ptr<::Nutrients> catalogue = GetNutrients();
    if (!catalogue)
        return false;
    const int32_t id = Grid().RowData(row).toInt();
    return catalogue->exists2(id) && catalogue->Item2(id)->Datatype != 1;
}

void Overrides::HideOptionPanes()
{
    mOptionUi.YesNoLFTip->hide();
    mOptionUi.YesNoTip->hide();
    mOptionUi.NoYesTip->hide();
}

void Overrides::ShowOptionPane(int32_t datatype, int32_t left, int32_t cellTop, int32_t cellBottom)
{
    OptionControls& c = mOptionUi;
    // Worked out on each showing, because overrides may have changed since the pane was last open.
    c.SetAllergensToNoCmd->setEnabled(AnyAllergenUnknown());
    // At most one pane becomes visible; a datatype other than 2, 3 or 4 hides all three.
    c.YesNoLFTip->setVisible(datatype == 2);
    c.YesNoTip->setVisible(datatype == 3);
    c.NoYesTip->setVisible(datatype == 4);
    for (QWidget* tip : {c.YesNoLFTip, c.YesNoTip, c.NoYesTip}) {
        tip->raise();
        const double height = ControlPlacement::Height(tip);
        // With a cell from 2775 to 3000, a pane 1080 high and a scale height of 3600, the bottom
        // would be 4080, so the pane moves up to 2775 - 1080 = 1695. If the cell began at 700 the
        // result would be negative, and the pane is held at 0.
        double top = cellBottom;
        // Near the pane's bottom the pane shows above the row instead.
        if (top + height > ScaleHeight())
            top = std::max(0.0, cellTop - height);
        ControlPlacement::Move(tip, left, top, ControlPlacement::Width(tip), height);
    }
}

// ---- Options -------------------------------------------------------------------------------

void Overrides::StoreOptionCode(float code)
{
    // The target is the grid's current row and column, so the selection must still be on the
    // nutrient for which the pane was opened. The cell text is made from the value read back after
    // storing, so the grid shows what the nutrient now holds.
    GridModel& grid = Grid();
    const int32_t id = grid.RowData(grid.Row()).toInt();
    if (code != CalcFunctions::kUnknown) {
        SetNutrientValue(id, -1.0f, code);
        grid.SetTextMatrix(grid.Row(), grid.Col(), TextOfCode(NutrientValue(id, -1.0f)));
    }
    mDirty = true;
    RefreshBoundFoodItems();
}

void Overrides::AllergenOptions_Click(int32_t index)
{
    Handle("AllergenOptions_Click", [this, index] {
        StoreOptionCode(CodeOfTag(kAllergenOptions, ControlInfo::Tag(mOptionUi.AllergenOptions.at(index))));
    });
}

void Overrides::YesNoOptions_Click(int32_t index)
{
    Handle("YesNoOptions_Click", [this, index] {
        StoreOptionCode(CodeOfTag(kYesNoOptions, ControlInfo::Tag(mOptionUi.YesNoOptions.at(index))));
    });
}

// Index 0 reads the tag "Yes" and is looked up in the alternative table, giving -11 where the
// plain yes/no pane stores -1.
void Overrides::YesNoAltOptions_Click(int32_t index)
{
    Handle("YesNoAltOptions_Click", [this, index] {
        // The alternative options carry the words of the yes/no pane.
        StoreOptionCode(CodeOfTag(kYesNoAltOptions, ControlInfo::Tag(mOptionUi.YesNoOptions.at(index))));
    });
}

// Repaints every label of one pane on each call, so the previous hover colour disappears without
// being remembered. The option whose tag equals the grid's text gets the selected colour.
void Overrides::HighlightOptions(const QVector<QLabel*>& labels, int32_t index)
{
    GridModel& grid = Grid();
    if (!IsStatementRow(grid.Row()))
        return;
    const QString text = grid.Text();
    // One pane's background serves all three, since BuildOptionPane gives them the same colour.
    const QColor background = ControlInfo::BackColour(mOptionUi.YesNoLFTip);
    for (QLabel* label : labels) {
        const bool selected = ControlInfo::Tag(label).compare(text, Qt::CaseInsensitive) == 0;
        ControlInfo::SetBackColour(label, selected ? SystemColours::Resolve(kSelectedColour) : background);
    }
    // Painted last, so hovering wins over the selected colour. An index of -1 hovers nothing and
    // leaves just the selected option marked.
    if (index >= 0 && index < labels.size())
        ControlInfo::SetBackColour(labels.at(index), SystemColours::Resolve(kHoverColour, palette()));
}

void Overrides::HighlightAllergenOptions(int32_t index) { HighlightOptions(mOptionUi.AllergenOptions, index); }
void Overrides::HighlightYesNoOptions(int32_t index) { HighlightOptions(mOptionUi.YesNoOptions, index); }
void Overrides::HighlightAltYesNoOptions(int32_t index) { HighlightOptions(mOptionUi.YesNoAltOptions, index); }

void Overrides::AllergenOptions_MouseMove(int32_t index)
{
    Handle("AllergenOptions_MouseMove", [this, index] { HighlightAllergenOptions(index); });
}

void Overrides::YesNoOptions_MouseMove(int32_t index)
{
    Handle("YesNoOptions_MouseMove", [this, index] { HighlightYesNoOptions(index); });
}

void Overrides::YesNoAltOptions_MouseMove(int32_t index)
{
    Handle("YesNoAltOptions_MouseMove", [this, index] { HighlightAltYesNoOptions(index); });
}

// A move over the control itself clears the hover colour in all three panes, whichever of them is
// showing.
void Overrides::UserControl_MouseMove()
{
    Handle("UserControl_MouseMove", [this] {
        HighlightAllergenOptions(-1);
        HighlightYesNoOptions(-1);
        HighlightAltYesNoOptions(-1);
    });
}

// ---- Unknown allergens ---------------------------------------------------------------------

bool Overrides::IsUnsetAllergenRow(int32_t row)
{
    // The row is not range-checked here; callers pass rows from 1 up to the last one. An override
    // text of any kind rules the row out.
    GridModel& grid = Grid();
    if (!grid.TextMatrix(row, kOverrideCol).isEmpty())
        return false;
    const int32_t id = grid.RowData(row).toInt();
    // Category rows carry this key in place of a nutrient id, so they are dropped before the
    // catalogue lookup.
    if (id == kCategoryKey)
        return false;
    const std::shared_ptr<::Nutrients> catalogue = GetNutrients();
    return catalogue && catalogue->exists2(id) && catalogue->Item2(id)->isallergen;
}

// An empty override cell is not enough: the nutrient's value must be unknown too. The scan starts
// at row 1 and stops at the first hit.
bool Overrides::AnyAllergenUnknown()
{
    for (int32_t row = 1; row < Grid().Rows(); ++row) {
        if (IsUnsetAllergenRow(row) &&
            CalcFunctions::IsUnknown(NutrientValue(Grid().RowData(row).toInt(), -1.0f)))
            return true;
    }
    return false;
}

void Overrides::SetAllergensToNoCmd_Click()
{
    Handle("SetAllergensToNoCmd_Click", [this] {
        DebugMod::Proc trace(18110001);
        GridModel& grid = Grid();
        for (int32_t row = 1; row < grid.Rows(); ++row) {
            // Rows that already show an override are passed over, so a Yes or Maybe chosen earlier
            // survives the command.
            if (!IsUnsetAllergenRow(row))
                continue;
            const int32_t id = grid.RowData(row).toInt();
            // -2 is the code of "No" in kAllergenOptions and has to change along with it.
            SetNutrientValue(id, -1.0f, -2.0f);
            grid.SetTextMatrix(row, kOverrideCol, TextOfCode(NutrientValue(id, -1.0f)));
        }
        // Must follow the loop, because the check reads the cell texts and values just written.
        mOptionUi.SetAllergensToNoCmd->setEnabled(AnyAllergenUnknown());
        // The analysis follows the new values at once, as after one option.
        RefreshBoundFoodItems();
    });
}

// ---- Final moisture ------------------------------------------------------------------------

QString Overrides::MoistureText() const
{
    return mOptionUi.MoistureTB->text();
}

// The host must not be null. Stored text that is not a number, including empty text, clears the
// box. Where setText changes the text, textChanged fires and MoistureTB_Change runs during the
// load as well.
void Overrides::LoadMoisture(DocumentControl* host)
{
    const QString stored = GlobalX::NullToEmpty(host->DataProperty(u"Moisture"));
    bool numeric = false;
    // Called only for the flag; the displayed number comes from ParseCodedValue.
    stored.toDouble(&numeric);
    mOptionUi.MoistureTB->setText(
        numeric ? CalcFunctions::FormatValue(CalcFunctions::ParseCodedValue(stored), QString(), QString(), -1)
                : QString());
}

void Overrides::MoistureTB_KeyPress(int16_t& keyAscii)
{
    Handle("MoistureTB_KeyPress", [this, &keyAscii] {
        // The decision takes the box's present text into account, so the same key can be accepted
        // at one moment and refused at another.
        if (!GlobalX::IsValidValueKey(keyAscii, mOptionUi.MoistureTB->text(), false, false))
            keyAscii = 0;
    });
}

// Runs on every edit, so half-typed numbers pass through here too. The data property receives the
// converted number, while the open document receives the text as typed.
void Overrides::MoistureTB_Change()
{
    Handle("MoistureTB_Change", [this] {
        DebugMod::Proc trace(18110002);
        const QString text = mOptionUi.MoistureTB->text();
        // An empty box is converted from -32 instead of from an empty string.
        const float value = CalcFunctions::VarToAmount(text.isEmpty() ? QVariant(-32) : QVariant(text));
        DocumentControl* host = GetDocumentControl();
        // Without a host or document nothing is stored, the pane is not marked dirty and Changed
        // is not emitted.
        if (!host || !host->Doc())
            return;
        host->SetDataProperty(QStringLiteral("Moisture"), value);
        host->Doc()->Open().SetMoisture(text);
        mDirty = true;
        RefreshBoundFoodItems();
        Q_EMIT Changed();
    });
}
