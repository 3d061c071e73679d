// Serves and yield of the document, in the band under the grid: the serves
// box (a number of serves or the weight of one serve), the serves-per-pack
// box and the yield box (a percentage of the raw weight or the final
// weight), the buttons that switch their meaning and the yield calculator.
// Every change is stored in the document at once and schedules a
// recalculation.

#include "grid/FooditemsArray.h"

#include "controls/DocumentControl.h"
#include "core/GlobalX.h"
#include "core/Switches.h"
#include "docmodel/DocumentDatabaseControl.h"
#include "nutrition/CalcFunctions.h"
#include "nutrition/YieldWizardFrm.h"
#include "platform/Twips.h"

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

// Passes the characters typed into a box through its key handler, which may
// drop them.
class BoxKeyFilter : public QObject
{
public:
    BoxKeyFilter(QObject* parent, std::function<void(QLineEdit*, int16_t&)> handler)
        : QObject(parent), m_handler(std::move(handler))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const QString text = static_cast<QKeyEvent*>(event)->text();
        if (text.size() != 1)
            return false;
        int16_t key = static_cast<int16_t>(text[0].unicode());
        m_handler(static_cast<QLineEdit*>(watched), key);
        return key == 0;
    }

private:
    std::function<void(QLineEdit*, int16_t&)> m_handler;
};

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
    auto* filter = new BoxKeyFilter(this, [this](QLineEdit* box, int16_t& key) {
        if (box == mServes)
            Handle("Serves_KeyPress", [&] { Serves_KeyPress(key); });
        else if (box == mServesPerPackBox)
            Handle("ServesPerPackBox_KeyPress", [&] { ServesPerPackBox_KeyPress(key); });
        else
            Handle("Yield_KeyPress", [&] { Yield_KeyPress(key); });
    });
    for (QLineEdit* box : {mServes, mServesPerPackBox, mYield})
        box->installEventFilter(filter);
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
    if (mIsNumServes)
        return Amount(mServes);
    if (!CalculatedAnalysis())
        return kUnknown;
    return CalcFunctions::DivideValues(TotalWeight(), ServeWeight());
}

float FooditemsArray::ServeWeight()
{
    if (mIsNumServes)
        return CalcFunctions::DivideValues(TotalWeight(), NumServes());
    return Amount(mServes);
}

float FooditemsArray::ServeVolume()
{
    const float mlPerGram = CalcFunctions::DivideValues(CalcFunctions::VarToSng(mDocHost->DataProperty(u"VolumeML")),
                                                        CalcFunctions::VarToSng(mDocHost->DataProperty(u"VolumeG")));
    const float volume = CalcFunctions::MultiplyValues(ServeWeight(), mlPerGram);
    const CompositionRef analysis = CalculatedAnalysis();
    return analysis ? analysis->NutrientVal(0, volume, CalcFunctions::kQtyGrams) : kUnknown;
}

float FooditemsArray::ServesPerPack() const { return Amount(mServesPerPackBox); }

float FooditemsArray::YieldWeight()
{
    return mIsYieldPercent ? TotalWeight() : Amount(mYield);
}

float FooditemsArray::YieldPercent()
{
    if (mIsYieldPercent)
        return Amount(mYield);
    return CalcFunctions::MultiplyValues(CalcFunctions::DivideValues(YieldWeight(), mWeightBeforeYield), 100.0f);
}

// ---- Captions ----------------------------------------------------------------------------------

void FooditemsArray::UpdateServesCaption()
{
    mServesButton->setText(mIsNumServes ? kNumberOfServesCaption : kServeWeightCaption);
}

void FooditemsArray::UpdateYieldCaption()
{
    mYieldButton->setText(mIsYieldPercent ? QStringLiteral("Yield (%)") : QStringLiteral("Final Weight (g)"));
    mYieldWizard->setEnabled(mIsYieldPercent);
}

// ---- Handlers ----------------------------------------------------------------------------------

void FooditemsArray::StoreBandChange()
{
    if (mDocHost && mDocHost->Doc())
        Update(mDocHost, true, true);
}

void FooditemsArray::Serves_Change()
{
    if (mSuppressCount != 0)
        return;
    StoreBandChange();
    mDirty = true;
    Refresh2(false, false);
}

void FooditemsArray::ServesPerPackBox_Change() { Serves_Change(); }

void FooditemsArray::Yield_Change()
{
    if (mSuppressCount != 0)
        return;
    StoreBandChange();
    Refresh2(false, false);
    mDirty = true;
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
    mIsNumServes = !mIsNumServes;
    UpdateServesCaption();
    mServes->setFocus();
    mServes->selectAll();
    StoreBandChange();
    PropertyChanged(QStringLiteral("IsNumberServeOfServes"));
    mDirty = true;
    Refresh2(false, false);
}

void FooditemsArray::YieldButton_Click()
{
    if (MainModule::IsMenuvale()) {
        mYield->setFocus();
        return;
    }
    mYield->clear();
    mIsYieldPercent = !mIsYieldPercent;
    UpdateYieldCaption();
    mYield->setFocus();
    mYield->selectAll();
    StoreBandChange();
    Refresh2(false, false);
    PropertyChanged(QStringLiteral("IsYieldPercent"));
    PropertyChanged(QStringLiteral("IsMoisturePercent"));
    mDirty = true;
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
