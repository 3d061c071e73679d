// Serves and yield of the document, in the band under the grid: the serves
// box (a number of serves or the weight of one serve), the serves-per-pack
// box and the yield box (a percentage of the raw weight or the final
// weight), the buttons that switch their meaning and the yield calculator.
// Every change is stored in the document at once and schedules a
// recalculation.

#include "grid/FooditemsArray.h"

#include "controls/DocumentControl.h"
#include "core/GlobalX.h"
#include "core/ScopedCount.h"
#include "core/Switches.h"
#include "docmodel/DocumentClass.h"
#include "docmodel/DocumentDatabaseControl.h"
#include "docmodel/OpenDocument.h"
#include "grid/GridUndoRedo.h"
#include "nutrition/CalcFunctions.h"
#include "nutrition/YieldWizardFrm.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <functional>

namespace {

using CalcFunctions::kUnknown;
// The calculator opens this far left of its button, in twips.
constexpr int32_t kCalculatorOffset = 10000;

float Amount(const QLineEdit* box) { return CalcFunctions::VarToAmount(box->text()); }

// A value beyond these is asked about: more serves or serves per pack than
// a kitchen makes, a yield of more than ten times the recipe's weight.
constexpr float kMostServes = 1000.0f;
constexpr float kMostYieldPercent = 1000.0f;
constexpr float kMostYieldFactor = 10.0f;

// Passes the characters typed into a box through its key handler, which may
// drop them, and tells when the box takes the focus. A key with Ctrl or Meta
// held (select all, copy, paste, undo) is the box's own, and Tab moves on.
class BoxKeyFilter : public QObject
{
public:
    BoxKeyFilter(QObject* parent, std::function<void(QLineEdit*, int16_t&)> handler,
                 std::function<void(QLineEdit*)> focused)
        : QObject(parent), m_handler(std::move(handler)), m_focused(std::move(focused))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn) {
            m_focused(static_cast<QLineEdit*>(watched));
            return false;
        }
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) || key->key() == Qt::Key_Tab ||
            key->key() == Qt::Key_Backtab)
            return false;
        const QString text = key->text();
        if (text.size() != 1)
            return false;
        int16_t code = static_cast<int16_t>(text[0].unicode());
        m_handler(static_cast<QLineEdit*>(watched), code);
        return code == 0;
    }

private:
    std::function<void(QLineEdit*, int16_t&)> m_handler;
    std::function<void(QLineEdit*)> m_focused;
};

QString Number(float value) { return CalcFunctions::FormatValue(value, QStringLiteral("?"), QString(), -1); }

}  // namespace

void FooditemsArray::ConnectServesAndYield()
{
    connect(mServes, &QLineEdit::textChanged, this, [this] { Handle("Serves_Change", [this] { Serves_Change(); }); });
    connect(mServesPerPackBox, &QLineEdit::textChanged, this,
            [this] { Handle("ServesPerPackBox_Change", [this] { ServesPerPackBox_Change(); }); });
    connect(mYield, &QLineEdit::textChanged, this, [this] { Handle("Yield_Change", [this] { Yield_Change(); }); });
    connect(mServesButton, &QPushButton::clicked, this,
            [this] { Handle("ServesButton_Click", [this] { ServesButton_Click(); }); });
    connect(mYieldButton, &QPushButton::clicked, this,
            [this] { Handle("YieldButton_Click", [this] { YieldButton_Click(); }); });
    connect(mYieldWizard, &QPushButton::clicked, this,
            [this] { Handle("YieldWizard_Click", [this] { YieldWizard_Click(); }); });
    const auto focused = [this](QLineEdit* box) { mBandTextBefore.insert(box, box->text()); };
    auto* filter = new BoxKeyFilter(this, [this](QLineEdit* box, int16_t& key) {
        if (box == mServes)
            Handle("Serves_KeyPress", [&] { Serves_KeyPress(key); });
        else if (box == mServesPerPackBox)
            Handle("ServesPerPackBox_KeyPress", [&] { ServesPerPackBox_KeyPress(key); });
        else
            Handle("Yield_KeyPress", [&] { Yield_KeyPress(key); });
    }, focused);
    for (QLineEdit* box : {mServes, mServesPerPackBox, mYield}) {
        box->installEventFilter(filter);
        connect(box, &QLineEdit::editingFinished, this,
                [this, box] { Handle("Band_Validate", [&] { CheckBandValue(box); }); });
    }
}

bool FooditemsArray::IsBandBoxFocused() const
{
    const QWidget* focus = QApplication::focusWidget();
    return focus && (focus == mServes || focus == mServesPerPackBox || focus == mYield);
}

QString FooditemsArray::BandValueDoubt(const QLineEdit* box)
{
    const float value = Amount(box);
    if (box->text().trimmed().isEmpty() || CalcFunctions::IsUnknown(value))
        return QString();
    if (box == mServesPerPackBox) {
        if (value <= 0.0f || value > kMostServes)
            return GlobalX::FormatAt(QStringLiteral("@ serves per pack is out of the ordinary. Is it right?"), Number(value));
        return QString();
    }
    if (box == mServes) {
        const float total = TotalWeight();
        const bool isNumServes = IsNumberOfServes();
        if (isNumServes && (value <= 0.0f || value > kMostServes))
            return GlobalX::FormatAt(QStringLiteral("@ serves is out of the ordinary. Is it right?"), Number(value));
        if (!isNumServes && value <= 0.0f)
            return GlobalX::FormatAt(QStringLiteral("A serve of @ g weighs nothing. Is it right?"), Number(value));
        if (!isNumServes && !CalcFunctions::IsUnknown(total) && total > 0.0f && value > total)
            return GlobalX::FormatAt(QStringLiteral("A serve of @ g weighs more than the whole recipe (@ g). Is it right?"),
                                     Number(value), Number(total));
        return QString();
    }
    if (IsYieldPercent()) {
        if (value <= 0.0f)
            return GlobalX::FormatAt(QStringLiteral("A yield of @ % leaves nothing of the recipe. Is it right?"), Number(value));
        if (value > kMostYieldPercent)
            return GlobalX::FormatAt(
                QStringLiteral("A yield of @ % makes the recipe more than ten times its weight. Is it right?"), Number(value));
        return QString();
    }
    if (value <= 0.0f)
        return GlobalX::FormatAt(QStringLiteral("A final weight of @ g leaves nothing of the recipe. Is it right?"),
                                 Number(value));
    if (mWeightBeforeYield > 0.0f && !CalcFunctions::IsUnknown(mWeightBeforeYield) &&
        value > kMostYieldFactor * mWeightBeforeYield)
        return GlobalX::FormatAt(
            QStringLiteral("A final weight of @ g is more than ten times the recipe's weight (@ g). Is it right?"),
            Number(value), Number(mWeightBeforeYield));
    return QString();
}

void FooditemsArray::CheckBandValue(QLineEdit* box)
{
    if (mIsCheckingBand || box->text() == mBandTextBefore.value(box))
        return;
    const QString doubt = BandValueDoubt(box);
    if (doubt.isEmpty()) {
        mBandTextBefore.insert(box, box->text());
        return;
    }
    mIsCheckingBand = true;
    const bool meant = GlobalX::AskQuestion(doubt);
    mIsCheckingBand = false;
    if (meant) {
        // Held back while the question was open (BandValueHeld): stored now.
        mBandTextBefore.insert(box, box->text());
        StoreBandChange();
        Refresh2(false, false);
        return;
    }
    box->setText(mBandTextBefore.value(box));
    box->setFocus(Qt::OtherFocusReason);
    box->selectAll();
}

// ---- Values ------------------------------------------------------------------------------------

float FooditemsArray::TotalWeight() const
{
    const CompositionRef analysis = CalculatedAnalysis();
    return analysis ? analysis->NutrientVal(0, 100.0f, CalcFunctions::kQtyPer100g) : kUnknown;
}

bool FooditemsArray::IsServes() { return !CalcFunctions::IsUnknown(NumServes()); }

float FooditemsArray::NumServes()
{
    const OpenDocument::Serves serves = BandServes();
    if (serves.isNumberOfServes)
        return serves.value;
    if (!CalculatedAnalysis())
        return kUnknown;
    return CalcFunctions::DivideValues(TotalWeight(), ServeWeight());
}

float FooditemsArray::ServeWeight()
{
    const OpenDocument::Serves serves = BandServes();
    if (serves.isNumberOfServes)
        return CalcFunctions::DivideValues(TotalWeight(), NumServes());
    return serves.value;
}

float FooditemsArray::ServeVolume()
{
    const float mlPerGram = CalcFunctions::DivideValues(CalcFunctions::VarToSng(mDocHost->DataProperty(u"VolumeML")),
                                                        CalcFunctions::VarToSng(mDocHost->DataProperty(u"VolumeG")));
    const float volume = CalcFunctions::MultiplyValues(ServeWeight(), mlPerGram);
    const CompositionRef analysis = CalculatedAnalysis();
    return analysis ? analysis->NutrientVal(0, volume, CalcFunctions::kQtyGrams) : kUnknown;
}

float FooditemsArray::ServesPerPack() const { return BandServes().perPack; }

float FooditemsArray::YieldWeight()
{
    const OpenDocument::Yield yield = BandYield();
    return yield.isPercent ? TotalWeight() : yield.value;
}

float FooditemsArray::YieldPercent()
{
    const OpenDocument::Yield yield = BandYield();
    if (yield.isPercent)
        return yield.value;
    return CalcFunctions::MultiplyValues(CalcFunctions::DivideValues(YieldWeight(), mWeightBeforeYield), 100.0f);
}

// ---- Captions ----------------------------------------------------------------------------------

void FooditemsArray::UpdateServesCaption()
{
    mServesButton->setText(IsNumberOfServes() ? kNumberOfServesCaption : kServeWeightCaption);
}

void FooditemsArray::UpdateYieldCaption()
{
    mYieldButton->setText(IsYieldPercent() ? QStringLiteral("Yield (%)") : QStringLiteral("Final Weight (g)"));
    mYieldWizard->setEnabled(IsYieldPercent());
}

// ---- The open document's values -------------------------------------------------------------

OpenDocument* FooditemsArray::BandDocument() const
{
    return mDocHost && mDocHost->Doc() ? &mDocHost->Doc()->Open() : nullptr;
}

OpenDocument::Serves FooditemsArray::BandServes() const
{
    const OpenDocument* open = BandDocument();
    return open ? open->ServesValue() : OpenDocument::Serves();
}

OpenDocument::Yield FooditemsArray::BandYield() const
{
    const OpenDocument* open = BandDocument();
    return open ? open->YieldValue() : OpenDocument::Yield();
}

void FooditemsArray::SetBandServes(const OpenDocument::Serves& serves)
{
    if (OpenDocument* open = BandDocument())
        open->SetServes(serves);
}

void FooditemsArray::SetBandYield(const OpenDocument::Yield& yield)
{
    if (OpenDocument* open = BandDocument())
        open->SetYield(yield);
}

void FooditemsArray::TakeBandText()
{
    OpenDocument::Serves serves = BandServes();
    serves.value = CalcFunctions::ParseCodedValue(mServes->text());
    serves.perPack = CalcFunctions::ParseCodedValue(mServesPerPackBox->text());
    SetBandServes(serves);
    OpenDocument::Yield yield = BandYield();
    yield.value = CalcFunctions::ParseCodedValue(mYield->text());
    SetBandYield(yield);
}

// ---- Handlers ----------------------------------------------------------------------------------

void FooditemsArray::StoreBandChange()
{
    if (mDocHost && mDocHost->Doc())
        Update(mDocHost, true, true);
}

bool FooditemsArray::BandValueHeld(QLineEdit* box)
{
    if (BandValueDoubt(box).isEmpty())
        return false;
    mDirty = true;
    UndoRedo().ForgetUnchanged();
    return true;
}

void FooditemsArray::Serves_Change()
{
    if (mSuppressCount != 0 || BandValueHeld(mServes) || BandValueHeld(mServesPerPackBox))
        return;
    StoreBandChange();
    mDirty = true;
    UndoRedo().ForgetUnchanged();
    Refresh2(false, false);
}

void FooditemsArray::ServesPerPackBox_Change() { Serves_Change(); }

void FooditemsArray::Yield_Change()
{
    if (mSuppressCount != 0 || BandValueHeld(mYield))
        return;
    StoreBandChange();
    Refresh2(false, false);
    mDirty = true;
    UndoRedo().ForgetUnchanged();
}

void FooditemsArray::FilterValueKey(const QLineEdit* box, int16_t& keyAscii)
{
    if (!GlobalX::IsValidValueKey(keyAscii, box->text(), false, false))
        keyAscii = 0;
}

void FooditemsArray::Serves_KeyPress(int16_t& keyAscii) { FilterValueKey(mServes, keyAscii); }

void FooditemsArray::ServesPerPackBox_KeyPress(int16_t& keyAscii) { FilterValueKey(mServesPerPackBox, keyAscii); }

void FooditemsArray::Yield_KeyPress(int16_t& keyAscii) { FilterValueKey(mYield, keyAscii); }

void FooditemsArray::ServesButton_Click()
{
    if (MainModule::IsMenuvale()) {
        mServes->setFocus();
        return;
    }
    mServes->clear();
    OpenDocument::Serves serves = BandServes();
    serves.isNumberOfServes = !serves.isNumberOfServes;
    SetBandServes(serves);
    UpdateServesCaption();
    mServes->setFocus();
    mServes->selectAll();
    StoreBandChange();
    PropertyChanged(QStringLiteral("IsNumberServeOfServes"));
    mDirty = true;
    UndoRedo().ForgetUnchanged();
    Refresh2(false, false);
}

void FooditemsArray::YieldButton_Click()
{
    if (MainModule::IsMenuvale()) {
        mYield->setFocus();
        return;
    }
    // The yield typed stays, given in the other form: a percentage of the
    // weight before the yield or the final weight it leaves.
    const float percent = YieldPercent();
    OpenDocument::Yield yield = BandYield();
    yield.isPercent = !yield.isPercent;
    SetBandYield(yield);
    {
        const ScopedCount suppress(mSuppressCount);
        const float shown = yield.isPercent ? percent
                                            : CalcFunctions::DivideValues(
                                                  CalcFunctions::MultiplyValues(percent, mWeightBeforeYield), 100.0f);
        if (CalcFunctions::IsUnknown(shown))
            mYield->clear();
        else
            mYield->setText(CalcFunctions::FormatValueDP(shown, QString(), -1, -1));
        mBandTextBefore.insert(mYield, mYield->text());
    }
    UpdateYieldCaption();
    mYield->setFocus();
    mYield->selectAll();
    StoreBandChange();
    Refresh2(false, false);
    PropertyChanged(QStringLiteral("IsYieldPercent"));
    PropertyChanged(QStringLiteral("IsMoisturePercent"));
    mDirty = true;
    UndoRedo().ForgetUnchanged();
}

void FooditemsArray::YieldWizard_Click()
{
    YieldWizardFrm calculator(this);
    // Left of its button, at the button's height; the calculator keeps
    // itself on the screen.
    const QPoint button = mYieldWizard->mapToGlobal(QPoint(0, 0));
    calculator.move(button.x() - Twips::SizeToPixels(kCalculatorOffset), button.y());
    QObject* db = mDocHost && mDocHost->Doc() ? dynamic_cast<QObject*>(mDocHost->DB()) : nullptr;
    const float yield = calculator.GetYield(db, mWeightBeforeYield, YieldPercent());
    if (!CalcFunctions::IsUnknown(yield))
        mYield->setText(CalcFunctions::FormatValueDP(yield, QStringLiteral("?"), -1, -1));
}
