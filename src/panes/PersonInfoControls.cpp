// The person details pane's entry handlers: focus, key filters, edits, the
// change routine and the deferred refresh of the derived boxes.

#include "panes/PersonInfo.h"

#include "controls/DBCC.h"
#include "controls/EntryNote.h"
#include "controls/SelectOnFocus.h"
#include "core/GlobalX.h"
#include "core/VariantConvert.h"
#include "nutrition/CalcFunctions.h"
#include "nutrition/ReferenceSource.h"
#include "panes/SelectActivityProfilesFrm.h"
#include "platform/InputArgs.h"
#include "platform/KeyCodes.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTimer>

#include <memory>

namespace {

// Turns what the user does in the pane into checked entries and a delayed recomputation. A key
// first passes its box's filter, which refuses it by setting it to 0; the changed text then goes
// through CheckEntry and on to OnPersonChanged. That routine adjusts the dependent controls at
// once and restarts RefreshTimer, whose tick computes the reference values, fills the derived
// boxes and emits DataChange. mGoodEntries is shared by the checks: it keeps a last good text for
// each range-checked box, and EntryText falls back on it while the box shows a text out of range.
constexpr int kRefreshDelayMs = 200;

const QString kEERCaption = QStringLiteral("Estimated Energy Requirement (EER):");
const QString kDEERCaption = QStringLiteral("Requirement at BMI 22 (DEER):");
const QString kAdultFactorsNote = QStringLiteral("Adults' activity factors: a child's EER is an estimate.");

bool IsSex(const QString& text, const char* sex) { return text.compare(QLatin1String(sex), Qt::CaseInsensitive) == 0; }

// For an editable combo box this is the text in its edit field, not the selected item. Another
// kind of widget gives an empty text, which EntryError accepts.
QString TextOf(const QWidget* control)
{
    if (const auto* box = qobject_cast<const QLineEdit*>(control))
        return box->text();
    if (const auto* combo = qobject_cast<const QComboBox*>(control))
        return combo->currentText();
    return QString();
}


// Control characters (Ctrl+A, Ctrl+C, Ctrl+V, Ctrl+X, Ctrl+Z, Backspace)
// are the box's editing keys, never typed text: no key filter takes them.
bool IsControlCharacter(int16_t keyAscii) { return keyAscii > 0 && keyAscii < 32; }

// The ranges of the boxes whose entries are checked, with their names in
// the note. A 0 is taken: the computations read it as no value.
struct EntryRange {
    const char* what;
    const char* unit;
    // Both limits belong to the range: a weight of 700 is taken, 700.5 is not.
    double lowest;
    double highest;
};
// The same limits decide in IsPersonDescribed whether an age describes a person, so both take them
// from ReferenceSource.
constexpr EntryRange kAgeRange{"age", "years", ReferenceSource::kLowestAge, ReferenceSource::kHighestAge};
constexpr EntryRange kWeightRange{"weight", "kg", 0, 700};
constexpr EntryRange kHeightRange{"height", "cm", 0, 300};
constexpr EntryRange kRMRRange{"measured RMR", "kJ", 0, 100000};

}  // namespace

// To be run once, when the controls exist: the connections are lambdas, which Qt cannot recognise
// as duplicates, so a second run would make every handler act twice.
void PersonInfo::ConnectHandlers()
{
    const Controls& u = mUi;
    for (QWidget* control : std::initializer_list<QWidget*>{u.Pregnancy, u.Sex})
        control->installEventFilter(this);
    for (QLineEdit* box : {u.Age, u.DOB, u.Weight, u.PHeight})
        SelectOnFocus::Install(box);
    SelectOnFocus::Install(u.RMRBox);
    SelectOnFocus::Install(u.EENAme);

    // A handler gets the key by reference, so that a filter can change it; 0 stands for a refused
    // or used-up key.
    auto relay = [](QWidget* control, std::function<void(int16_t&)> onKeyPress) {
        auto* input = new InputRelay(control);
        input->OnKeyPress = std::move(onKeyPress);
    };
    relay(u.Age, [this](int16_t& key) { Handle("Age_KeyPress", [&] { FilterAgeKey(key); }); });
    relay(u.PHeight, [this](int16_t& key) { Handle("PHeight_KeyPress", [&] { FilterValueKey(mUi.PHeight, key); }); });
    relay(u.RMRBox, [this](int16_t& key) { Handle("RMRBox_KeyPress", [&] { FilterValueKey(mUi.RMRBox, key); }); });
    relay(u.Weight, [this](int16_t& key) { Handle("Weight_KeyPress", [&] { FilterValueKey(mUi.Weight, key); }); });
    relay(u.Pregnancy, [this](int16_t& key) {
        Handle("pregnancy_KeyPress", [&] { PickByFirstLetter(mUi.Pregnancy, key, false); });
    });
    relay(u.Sex, [this](int16_t& key) {
        Handle("Sex_KeyPress", [&] {
            PickByFirstLetter(mUi.Sex, key, false);
            // Picking the item that is already selected emits no currentIndexChanged, so the
            // change routine is called here as well.
            OnPersonChanged();
        });
    });
    relay(u.EENAme, [this](int16_t& key) {
        Handle("EEName_KeyPress", [&] {
            // Ctrl+C arrives as 3, which is no digit: without this test EENAme_KeyPress would set
            // it to 0.
            if (!IsControlCharacter(key))
                EENAme_KeyPress(key);
        });
    });

    // The slot keeps the pointer to the routine's name, not a copy, so pass string literals only.
    auto onChange = [this](const char* routine) {
        return [this, routine] { Handle(routine, [this] { OnPersonChanged(); }); };
    };
    // Each entry is checked before the change routine reads it.
    for (QLineEdit* box : {u.Age, u.Weight, u.PHeight}) {
        // Qt runs the slots of a signal in the order they were connected; these connections must
        // therefore stay above those that run OnPersonChanged.
        connect(box, &QLineEdit::textChanged, this, [this, box] { Handle("CheckEntry", [&] { CheckEntry(box); }); });
        // Comes on Enter and when the box loses the focus, which is when an edit counts as ended.
        connect(box, &QLineEdit::editingFinished, this,
                [this, box] { Handle("RestoreEntry", [&] { RestoreEntry(box); }); });
    }
    connect(u.RMRBox, &QComboBox::editTextChanged, this,
            [this] { Handle("CheckEntry", [&] { CheckEntry(mUi.RMRBox); }); });
    // RMRBox must already be editable here: lineEdit() returns null for a combo box that is not.
    connect(u.RMRBox->lineEdit(), &QLineEdit::editingFinished, this,
            [this] { Handle("RestoreEntry", [&] { RestoreEntry(mUi.RMRBox); }); });
    connect(u.DOB, &QLineEdit::textChanged, this, onChange("DOB_Change"));
    connect(u.Age, &QLineEdit::textChanged, this, onChange("Age_Change"));
    connect(u.Weight, &QLineEdit::textChanged, this, onChange("weight_Change"));
    connect(u.PHeight, &QLineEdit::textChanged, this, onChange("PHeight_Change"));
    connect(u.RMRBox, &QComboBox::editTextChanged, this, onChange("RMRBox_Change"));
    connect(u.Pregnancy, &QComboBox::currentIndexChanged, this, onChange("pregnancy_Click"));
    connect(u.Sex, &QComboBox::currentIndexChanged, this, onChange("sex_Click"));
    // Picking an activity can fire this signal and editTextChanged together. The change routine
    // then runs twice, but the restarted timer still computes once.
    connect(u.EENAme, &QComboBox::currentIndexChanged, this, onChange("EEName_Click"));
    connect(u.EENAme, &QComboBox::editTextChanged, this, onChange("EENAme_Change"));
    connect(u.IsLactating, &QCheckBox::stateChanged, this, onChange("islactating_Click"));
    connect(u.EnergyCalculationMethod, &QComboBox::currentIndexChanged, this, [this] {
        Handle("EnergyCalculationMethod_Click", [this] {
            // OnPersonChanged does this too, but returns early while a document is loading; the
            // RMR controls have to follow the method even then.
            ShowRMRControls();
            OnPersonChanged();
        });
    });
    connect(u.ActivityCmd, &QPushButton::clicked, this, [this] { ActivityCmd_Click(); });
    connect(u.RefreshTimer, &QTimer::timeout, this, [this] { RefreshTimer_Timer(); });
}

bool PersonInfo::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        // The text boxes select their text through SelectOnFocus.
        const char* routine = watched == mUi.Pregnancy ? "Pregnancy_GotFocus"
                              : watched == mUi.Sex     ? "Sex_GotFocus"
                                                       : nullptr;
        if (routine)
            Handle(routine, [watched] { GlobalX::SelectAllText(watched); });
    }
    // The event is passed on in every case, so selecting the text does not replace the box's own
    // focus handling.
    return UserControl::eventFilter(watched, event);
}

void PersonInfo::keyPressEvent(QKeyEvent* event)
{
    Handle("UserControl_KeyDown", [&] {
        const KeyArgs args = InputArgs::FromKeyEvent(*event);
        Q_EMIT KeyDown(args.KeyCode, args.Shift);
    });
    // A key without a character gives 0 and is reported by KeyDown alone.
    const int16_t typed = InputArgs::KeyAscii(*event);
    if (typed != 0)
        Handle("UserControl_KeyPress", [&] { Q_EMIT KeyPress(typed); });
    UserControl::keyPressEvent(event);
}

void PersonInfo::keyReleaseEvent(QKeyEvent* event)
{
    Handle("UserControl_KeyUp", [&] {
        const KeyArgs args = InputArgs::FromKeyEvent(*event);
        Q_EMIT KeyUp(args.KeyCode, args.Shift);
    });
    UserControl::keyReleaseEvent(event);
}

void PersonInfo::FilterAgeKey(int16_t& keyAscii) const
{
    if (IsControlCharacter(keyAscii))
        return;
    // Judges the character alone, not the text it joins: a second dot passes here, and the text as
    // a whole is left to CheckEntry.
    if (!QStringLiteral("1234567890.").contains(QChar(static_cast<char16_t>(keyAscii))))
        keyAscii = 0;
}

void PersonInfo::FilterValueKey(QWidget* box, int16_t& keyAscii) const
{
    if (IsControlCharacter(keyAscii))
        return;
    // Unlike the age filter, this one hands over the text already in the box, so the answer can
    // depend on it.
    if (!GlobalX::IsValidValueKey(keyAscii, TextOf(box), false, false))
        keyAscii = 0;
}

// Returns an empty text when the entry can be taken, otherwise the note to show. An empty entry
// and a box without a range are always taken. With 70 kept in the weight box, "750" is refused and
// the note says that the weight stays 70.
QString PersonInfo::EntryError(const QWidget* box, const QString& text) const
{
    const EntryRange* range = box == mUi.Age       ? &kAgeRange
                              : box == mUi.Weight  ? &kWeightRange
                              : box == mUi.PHeight ? &kHeightRange
                              : box == mUi.RMRBox  ? &kRMRRange
                                                   : nullptr;
    const QString trimmed = text.trimmed();
    if (!range || trimmed.isEmpty())
        return QString();
    double number = 0;
    const bool numeric = VariantConvert::ParseNumber(trimmed, number);
    if (numeric && number >= range->lowest && number <= range->highest)
        return QString();
    const QString what = QString::fromLatin1(range->what);
    const QString kept = mGoodEntries.value(box).trimmed();
    // One arg() call with all the texts fills the places in a single pass, so a "%1" typed by the
    // user is not replaced in turn. QString::number writes six significant digits: 100000 still
    // appears in full, while a limit of 1000000 would read 1e+06.
    return QStringLiteral("The %1 must be a number of %2 from %3 to %4: \"%5\" is not taken, and the %1 stays %6.")
        .arg(what, QString::fromLatin1(range->unit), QString::number(range->lowest), QString::number(range->highest),
             trimmed, kept.isEmpty() ? QStringLiteral("empty") : kept);
}

// The entry kept is the one the box held before the user's edit began:
// what typing passes through on the way ("2", "20" of "201") is no entry
// of its own.
void PersonInfo::CheckEntry(QWidget* box)
{
    const QString text = TextOf(box);
    const QString error = EntryError(box, text);
    if (error.isEmpty()) {
        // With 70 kept, typing 7, 75 and 750 leaves 70 in place: the first two are in range but
        // the box is being edited, and the third only shows the note. A text set by code while the
        // focus is elsewhere is kept at once.
        if (!IsBeingEdited(box))
            mGoodEntries.insert(box, text);
        // The good entry put back when the box was left keeps its note:
        // the user reads why the box changed.
        if (!mRestoringEntry)
            EntryNote::Hide(box);
        return;
    }
    EntryNote::Show(box, error);
}

bool PersonInfo::IsBeingEdited(const QWidget* box) const
{
    const QWidget* focus = QApplication::focusWidget();
    // The ancestor test covers a combo box whose inner edit field holds the focus.
    return focus && (focus == box || box->isAncestorOf(focus));
}

void PersonInfo::RestoreEntry(QWidget* box)
{
    const QString text = TextOf(box);
    // The edit is over, so a good text now becomes the entry to fall back on.
    if (EntryError(box, text).isEmpty()) {
        mGoodEntries.insert(box, text);
        return;
    }
    // Setting the text below emits its change signal at once and so runs CheckEntry, which would
    // hide the note if this flag were not set. The rollback clears it on every way out.
    QScopedValueRollback<bool> restoring(mRestoringEntry, true);
    const QString good = mGoodEntries.value(box);
    if (auto* line = qobject_cast<QLineEdit*>(box))
        line->setText(good);
    else if (auto* combo = qobject_cast<QComboBox*>(box))
        combo->setEditText(good);
}

// The computations and the stored value read the checked boxes through this. While the weight box
// shows 750 over a kept 70, they get 70.
QString PersonInfo::EntryText(const QWidget* box) const
{
    const QString text = TextOf(box);
    return EntryError(box, text).isEmpty() ? text : mGoodEntries.value(box);
}

// Selects the first item that begins with the typed letter and uses up the key. When none does,
// allowOtherKeys decides: false beeps and refuses the key, true leaves it to the caller.
void PersonInfo::PickByFirstLetter(QComboBox* combo, int16_t& keyAscii, bool allowOtherKeys)
{
    // Tab, Enter, Escape and Backspace are the window's and the box's own:
    // a filter of letters never keeps the keyboard in its box.
    if (IsControlCharacter(keyAscii))
        return;
    const QString typed(QChar(static_cast<char16_t>(keyAscii)));
    // The search starts at the top each time, whatever is selected: T in the pregnancy list gives
    // Trimester 1.
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemText(i).left(1).compare(typed, Qt::CaseInsensitive) == 0) {
            combo->setCurrentIndex(i);
            if (combo->isEditable())
                combo->setEditText(combo->itemText(i));
            GlobalX::SelectAllText(combo);
            // Otherwise the letter would still be typed, over the text just selected.
            keyAscii = 0;
            return;
        }
    }
    if (!allowOtherKeys) {
        QApplication::beep();
        keyAscii = 0;
    }
}

// The box takes either a listed activity, picked by its first letter, or a factor typed as a
// number. The list is tried first, and only a key it did not use is judged as part of a number.
void PersonInfo::EENAme_KeyPress(int16_t& keyAscii)
{
    PickByFirstLetter(mUi.EENAme, keyAscii, true);
    if (keyAscii == 0 || keyAscii == '.' || keyAscii == KeyCodes::Backspace || keyAscii >= 256 || keyAscii < 0)
        return;
    const bool digit = keyAscii >= '0' && keyAscii <= '9';
    // A digit is taken while the box holds at most 5 characters, so digits can bring it to 6, as
    // in 1.2345.
    if (!digit || mUi.EENAme->currentText().size() > 5)
        keyAscii = 0;
}

void PersonInfo::ActivityCmd_Click()
{
    Handle("ActivityCmd_Click", [this] {
        QString activity = mUi.EENAme->currentText();
        // Holding the shared pointer here keeps the database open for as long as the dialog uses
        // it.
        const std::shared_ptr<DBClass> db = mDBCC ? mDBCC->DBClass() : nullptr;
        if (!db) {
            // A pane given no database has no activity levels to offer.
            GlobalX::ShowErrorWithDetail(
                QStringLiteral("No activities are available: Kalorvane may not be configured properly."), QString(),
                QString());
            return;
        }
        const auto dialog = std::make_unique<SelectActivityProfilesFrm>();
        dialog->ShowFrm(db, mUi.Sex->currentText(), activity, GetParentForm());
        // The variable goes in with the current text, and what it holds afterwards is the choice;
        // an empty one leaves the box as it was, and so does a name that the list lacks.
        if (activity.isEmpty())
            return;
        for (int i = 0; i < mUi.EENAme->count(); ++i) {
            if (mUi.EENAme->itemText(i).compare(activity, Qt::CaseInsensitive) == 0) {
                mUi.EENAme->setCurrentIndex(i);
                mUi.EENAme->setEditText(mUi.EENAme->itemText(i));
            }
        }
    });
}

void PersonInfo::RefreshTimer_Timer()
{
    Handle("RefreshTimer_Timer", [this] {
        // A QTimer repeats by default. Stopping it first makes this a single tick, even if the
        // computation below fails.
        mUi.RefreshTimer->stop();
        // Has to come before the boxes are filled: BMR(), PAL() and EERValue only hand out what
        // this pass stored.
        ComputeReferenceValues();
        const float bmr = BMR();
        mUi.BMRBox->setText(CalcFunctions::IsUnknown(bmr)
                                ? QString()
                                : CalcFunctions::FormatValue(bmr, QString(), QStringLiteral("0"), -1) +
                                      QStringLiteral(" kJ"));
        ShowEnergyRequirement();
        const float pal = PAL();
        mUi.EEFactorBox->setText(CalcFunctions::IsUnknown(pal) ? QString()
                                                               : CalcFunctions::FormatValueDP(pal, QString(), 2, -1));
        // Change is emitted on the edit itself, when the reference values are still the earlier
        // ones. A listener that needs the new figures waits for DataChange.
        Q_EMIT DataChange();
    });
}

// The box shows the requirement the analysis compares energy with, and
// its label names it: the EER at the weight entered, or the DEER at the
// weight of a BMI of 22 when the BMI is over 25.
void PersonInfo::ShowEnergyRequirement()
{
    // ChooseEnergyRequirement set both members together. A BMI of 27 gives the DEER, but with a
    // measured RMR the flag stays true whatever the BMI.
    const bool atEnteredWeight = EERIsEERM;
    const float shown = EERValue;
    mUi.EEBox->setText(CalcFunctions::IsUnknown(shown)
                           ? QString()
                           : CalcFunctions::FormatValue(shown, QString(), QStringLiteral("0"), -1) +
                                 QStringLiteral(" kJ"));
    mUi.LabelB->setText(atEnteredWeight ? kEERCaption : kDEERCaption);
    mUi.EEBox->setToolTip(atEnteredWeight
                              ? QStringLiteral("Estimated energy requirement at the weight entered; the analysis "
                                               "compares energy with it.")
                              : QStringLiteral("Estimated energy requirement at the weight that gives a BMI of 22 "
                                               "(the BMI is over 25); the analysis compares energy with it."));
    mUi.EnergyNote->setText(kAdultFactorsNote);
    mUi.EnergyNote->setVisible(!InInterviewMode && AdultFactorsForChild && !CalcFunctions::IsUnknown(shown));
}

void PersonInfo::OnPersonChanged()
{
    // Loading sets the boxes one after another, and each would come through here;
    // LoadPersonInfoValue makes one call of its own at the end.
    if (IsLoading)
        return;
    Controls& u = mUi;
    const QString sex = u.Sex->currentText();
    // Clearing the selection can emit currentIndexChanged and so enter this routine again. The
    // nested call ends there, because setting the index to -1 a second time emits nothing.
    if (!IsSex(sex, "Male") && !IsSex(sex, "Female"))
        SelectListItem(u.Sex, QString());

    const bool female = IsSex(u.Sex->currentText(), "Female");
    const bool male = IsSex(u.Sex->currentText(), "Male");
    // Covers a missing sex as well as a male: pregnancy and lactation are emptied, not just
    // disabled, so that neither reaches the computation or the stored value.
    if (!female) {
        u.Pregnancy->setEnabled(false);
        u.IsLactating->setEnabled(false);
        SelectListItem(u.Pregnancy, QString());
        u.IsLactating->setChecked(false);
    } else {
        u.Pregnancy->setEnabled(true);
        u.IsLactating->setEnabled(true);
        if (u.Pregnancy->currentText().isEmpty())
            SelectListItem(u.Pregnancy, QStringLiteral("Not Pregnant"));
    }
    u.ActivityCmd->setEnabled(female || male);

    // Starting a running timer begins its wait anew: keys 150 ms apart lead to one computation,
    // 200 ms after the last.
    u.RefreshTimer->start(kRefreshDelayMs);

    // Needs only the weight and height boxes, so it does not wait for the timer. For 70 kg and 175
    // cm it is 70 / 3.0625, about 22.86; a height of 0 gives unknown and an empty box.
    const float bmi = BMI();
    u.BMIBox->setText(CalcFunctions::IsUnknown(bmi) ? QString()
                                                    : CalcFunctions::FormatValue(bmi, QString(), QStringLiteral("#"), -1));
    ShowRMRControls();
    mDirty = true;
    Q_EMIT Change();
}

void PersonInfo::ShowRMRControls()
{
    const bool shown = IsMeasuredRMRMethod() && !InInterviewMode;
    mUi.RMRLabel->setVisible(shown);
    mUi.RMRBox->setVisible(shown);
}

// The position in the list is the meaning: index 1 is the measured method, and documents store the
// index. Reordering the items would change what stored documents say.
bool PersonInfo::IsMeasuredRMRMethod() const { return mUi.EnergyCalculationMethod->currentIndex() == 1; }

// Reads the box even while it is hidden, so callers test IsMeasuredRMRMethod before they use the
// result.
float PersonInfo::MeasuredRMR() const { return CalcFunctions::ParseCodedValue(EntryText(mUi.RMRBox)); }

// The trimester is the digit that ends the item's text: "Trimester 2" gives 2, "Not Pregnant"
// gives 0. The empty text is answered first because back() needs at least one character.
int16_t PersonInfo::TrimesterOf(const QString& pregnancy)
{
    if (pregnancy.isEmpty())
        return 0;
    const QChar last = pregnancy.back();
    return last.isDigit() ? static_cast<int16_t>(last.digitValue()) : 0;
}

// The BMI formula solved for weight: 175 cm and a BMI of 22 give 1.75 * 1.75 * 22 = 67.375 kg.
float PersonInfo::WeightForBMI(float heightCm, float bmi)
{
    const float metres = CalcFunctions::DivideValues(heightCm, 100.0f);
    return CalcFunctions::MultiplyValues(CalcFunctions::MultiplyValues(metres, metres), bmi);
}
