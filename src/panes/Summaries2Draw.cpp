// The analysis pane's value cells: a thin separator under every cell and, in
// the value column, a small chart of the row's stored value against its
// reference: bands that mark the acceptable range, scale ticks, the value
// bar, the axis and one or two short texts, red when the value is outside
// the range and blue otherwise.
//
// DescribeCell works the picture out from the row and the pane's sources
// without painting; PaintCell paints it.
//
// Scales: in the RDI-like rows the reference (100 %) sits at 0.333 of the
// width and the ticks mark every 50 %; in "UL" and "SDTMAX" rows the limit
// sits at 0.666 and the ticks mark every 25 %; in goal and SDT rows a known
// minimum sits at 0.333 and a known maximum at 0.666. The bar is not cut at
// the cell's right edge.

#include "panes/Summaries2.h"

#include "controls/DrawFunctions.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "nutrition/CalcFunctions.h"
#include "nutrition/Nutrients.h"
#include "platform/GridView.h"
#include "platform/SystemColours.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyle>

#include <algorithm>

namespace {

using CalcFunctions::ComparableValue;
using CalcFunctions::DivideValues;
using CalcFunctions::IsUnknown;
using CalcFunctions::kUnknown;
using CalcFunctions::MultiplyValues;

// The grid widget keeps its header row above the rows of a view.
constexpr float kReference = 0.333f;
constexpr float kLimit = 0.666f;

// Red marks a text whose row has its alert flag set. The bar takes its own paler red from
// BarColour, so the two can differ within one cell.
const int32_t kAlertColour = GlobalX::RGB(250, 50, 50);

// The value keeps the cell's margin from the pane's right edge, which is the
// window's: a unit drawn flush against it is cut by the window frame. The
// value column's width counts this margin (ValueRoomTwips).
int ValueInset(const QWidget* grid)
{
    // One side's margin, worked out by the same sum as in CellMarginsTwips, which counts it for
    // both sides. Change the two together, or the column's width no longer matches what PaintCell
    // leaves free.
    return grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
}
const int32_t kTextColour = GlobalX::RGB(50, 50, 255);
const int32_t kEnergyBarColour = GlobalX::RGB(200, 200, 200);

// A coded fraction as a percentage without decimals: "?%" when unknown.
QString Percent(float fraction)
{
    // A fraction of 0.5 gives "50%". Values that are percentages already, as in ILIST rows, must
    // not pass through here.
    return CalcFunctions::FormatValueDP(MultiplyValues(fraction, 100.0f), QStringLiteral("?"), 0, -1) +
           QStringLiteral("%");
}

using Picture = Summaries2::CellPicture;

// Lower, upper and dark are fractions of the cell's width, 0 at the left edge and 1 at the right.
// Setting the flag is what makes PaintCell draw the bands at all.
void Bands(Picture& p, float lower, float upper, float dark)
{
    p.bands = true;
    p.bandLower = lower;
    p.bandUpper = upper;
    p.bandDark = dark;
}

// The callers pass as current the tick that falls on the 100 % mark. With ticks 0.1665 of the
// width apart, the second lies at 0.333 and the fourth at 0.666; rows without such a mark pass -1.
void Ticks(Picture& p, int32_t count, int32_t current)
{
    p.ticks = true;
    p.tickCount = count;
    p.tickCurrent = current;
}

// The colour is settled here, so PaintCell needs to know nothing of warnings or unknown values.
void Bar(Picture& p, float fraction, bool warning, bool unsure)
{
    p.hasBar = true;
    p.barFraction = fraction;
    p.barColour = Summaries2::BarColour(warning, unsure);
}

// The rows measured against a reference at 0.333: red below it.
void BelowReference(Picture& p, float value, bool texts)
{
    // The value is a fraction of the reference, so 1 is 100 %. A value of 0.8 gives a bar to 0.8 *
    // 0.333 = 0.266 of the width, drawn red, and a red "80%". An unknown value that compares as
    // below 1 gets the grey bar instead.
    const bool below = ComparableValue(value) < 1.0f;
    Bands(p, kReference, 1.0f, 0.0f);
    Ticks(p, 5, 2);
    Bar(p, MultiplyValues(value, kReference), below, below && IsUnknown(value));
    p.axis = true;
    // Without texts the alert flag stays unset too; the bar's colour is then the one sign that the
    // value is low.
    if (texts) {
        p.rightText = Percent(value);
        p.alert = below;
    }
}

}  // namespace

// Maps a value linearly from the range lowRef..highRef onto the stretch lowFrac..highFrac of the
// cell. With a minimum of 20 at 0.333 and a maximum of 60 at 0.666, a value of 40 is halfway and
// gives 0.333 + 0.333 * 0.5 = 0.4995.
float Summaries2::ScaleFraction(float lowRef, float highRef, float lowFrac, float highFrac, float value)
{
    const float t = DivideValues(CalcFunctions::SubtractValues(ComparableValue(value), lowRef),
                                 CalcFunctions::SubtractValues(highRef, lowRef));
    // Only the upper end is capped: a value beyond highRef stops at highFrac, while one under
    // lowRef lands left of lowFrac. Callers therefore pick the branch whose lowRef lies at or
    // under the value.
    const float c = std::min(ComparableValue(t), 1.0f);
    return lowFrac + (highFrac - lowFrac) * c;
}

// Unsure wins over warning: a bar drawn for an unknown value is grey even when the row would
// otherwise warn.
int32_t Summaries2::BarColour(bool warning, bool unsure)
{
    if (unsure)
        return DrawFunctions::Grey(180);
    return warning ? GlobalX::RGB(255, 150, 150) : GlobalX::RGB(150, 150, 255);
}

void Summaries2::DrawBar(QPainter* dc, int32_t row, int32_t col, int32_t left, int32_t top, int32_t right,
                         int32_t bottom, bool done, float value, bool warning, bool unsure)
{
    DrawFunctions::DrawValueBar(dc, row, col, left, top, right, bottom, done, value, BarColour(warning, unsure));
}

// The row counts from the view's first row, without the grid's header. The row's code selects the
// branch, and each branch fills in only the parts it wants drawn. An unrecognised code, or a
// source the branch needs and lacks, returns an empty picture, which leaves the cell with just its
// separator.
Summaries2::CellPicture Summaries2::DescribeCell(int32_t row) const
{
    Picture p;
    // The code is raised to upper case once, so the lists of codes below must be written in upper
    // case to match.
    const QString code = RowCode(row).toUpper();
    const int32_t id = CellText(row, 1).toInt();
    const float value = CalcFunctions::VarToSng(RowData(row));
    const std::shared_ptr<Nutrients> nuts = GetNutrients();
    const auto in = [&code](std::initializer_list<const char*> codes) {
        return std::any_of(codes.begin(), codes.end(), [&code](const char* c) { return code == QLatin1String(c); });
    };

    if (in({"RDI", "ARDI", "EAR", "AI", "SDTMIN"})) {
        BelowReference(p, value, true);
    } else if (in({"NRV"})) {
        if (!mRdis)
            return p;
        // The dark part of the band reaches as far as the EAR on the same scale as the reference.
        // An EAR of 30 against an RDI of 40 gives 0.75 * 0.333 = 0.25 of the width. With no EAR,
        // or an unknown quotient, it stays 0.
        float dark = 0.0f;
        if (mRdis->IsEAR(id)) {
            dark = MultiplyValues(DivideValues(mRdis->EAR(id), mRdis->rdi(id)), kReference);
            if (IsUnknown(dark))
                dark = 0.0f;
        }
        Bands(p, kReference, 1.0f, dark);
        Ticks(p, 5, 2);
        // This row gets no bar; its value shows as text alone.
        p.axis = true;
        p.rightText = Percent(value);
        p.alert = ComparableValue(value) < 1.0f;
    } else if (in({"SDT", "ASDT"})) {
        if (!mRdis)
            return p;
        const float max = mRdis->SDTMax(id);
        const float min = mRdis->SDTMin(id);
        float fraction = 0.0f;
        // A value equal to kUnknown skips all the comparisons, so the row keeps its bands and
        // ticks but has no texts, a bar of length 0 and no alert.
        if (value != kUnknown) {
            // The maximum is tested first, so a value above it is measured against it alone. With
            // a maximum of 200, a value of 300 reads "150%" and its bar ends at 0.666 + 0.334 *
            // 0.5 = 0.833; from 400 upwards it stays at the right edge.
            if (!IsUnknown(max) && CalcFunctions::IsGreater(value, max)) {
                p.rightText = Percent(DivideValues(value, max));
                fraction = ScaleFraction(max, MultiplyValues(max, 2.0f), kLimit, 1.0f, value);
                // A minimum of 0 counts as no minimum, which also keeps it out of the division
                // that follows.
                p.alert = true;
            } else if (min != 0.0f && !IsUnknown(min)) {
                p.leftText = Percent(DivideValues(value, min));
                if (!CalcFunctions::IsGreater(DivideValues(value, min), 1.0f)) {
                    // Below the minimum the bar covers the left third: with a minimum of 20, a
                    // value of 10 reads "50%" and reaches 0.1665.
                    fraction = ScaleFraction(0.0f, min, 0.0f, kReference, value);
                    p.alert = true;
                } else if (IsUnknown(max)) {
                    // With no maximum the scale runs to three times the minimum, which keeps the
                    // proportions of the reference rows: the minimum is at 0.333, and twice the
                    // minimum at about 0.666.
                    fraction = ScaleFraction(min, MultiplyValues(min, 3.0f), kReference, 1.0f, value);
                } else {
                    fraction = ScaleFraction(min, max, kReference, kLimit, value);
                }
            } else {
                // With no usable minimum the maximum is the reference and the text moves to the
                // right. A value of 30 against a maximum of 60 reads "50%" and reaches 0.333.
                p.rightText = Percent(DivideValues(value, max));
                fraction = ScaleFraction(0.0f, max, 0.0f, kLimit, value);
            }
        }
        // A side without a limit is left open, so the band runs on to that edge of the cell.
        Bands(p, mRdis->IsSDTMin(id) ? kReference : 0.0f, mRdis->IsSDTMax(id) ? kLimit : 1.0f, 0.0f);
        Ticks(p, 5, 2);
        Bar(p, fraction, p.alert, IsUnknown(value));
        p.axis = true;
    } else if (in({"UL", "SDTMAX"})) {
        // Here the reference is an upper limit, so the warning falls on values above 1: 1.2 gives
        // a red bar to 0.799 and a red "120%".
        const bool above = value > 1.0f;
        Bands(p, 0.0f, kLimit, 0.0f);
        Ticks(p, 5, 4);
        Bar(p, MultiplyValues(value, kLimit), above, !above && IsUnknown(value));
        p.axis = true;
        p.rightText = Percent(value);
        p.alert = above;
    } else if (in({"EERM", "DEER", "EER", "AEERM", "ADEER"})) {
        // Energy rows have no range to miss: the band spans the whole cell and the alert flag
        // stays unset, so the text is blue. The bar's fields are set directly because its grey is
        // not one of BarColour's.
        Bands(p, 0.0f, 1.0f, 0.0f);
        Ticks(p, 5, 2);
        p.hasBar = true;
        p.barFraction = MultiplyValues(value, kReference);
        p.barColour = kEnergyBarColour;
        p.axis = true;
        p.rightText = Percent(value);
    } else if (in({"ILIST"})) {
        if (mIsIngredientListView) {
            Bands(p, 0.0f, 1.0f, 0.0f);
            Ticks(p, 3, -1);
            // The value is itself a percentage, so 25 fills a quarter of the cell.
            Bar(p, DivideValues(value, 100.0f), false, false);
            p.axis = true;
        } else {
            p.textBox = true;
        }
        // Smaller shares get more decimals: three for 0.5, two for 5 and one for 50.
        const int16_t decimals = value < 1.0f ? 3 : (value < 10.0f ? 2 : 1);
        p.rightText = CalcFunctions::FormatValueDP(value, QStringLiteral("?"), decimals, -1) + QStringLiteral("%");
    } else if (in({"DI", "REFRDI"})) {
        // The percentage is left out here; the bar alone carries the comparison.
        BelowReference(p, value, false);
    } else if (in({"GOAL"})) {
        if (!nuts)
            return p;
        // Goal rows are measured from the pane's food items, not from the value stored in the row.
        const float current = SourceNutrientValue(mFoodItems, id);
        const NutrientRef entry = (nuts->exists2(id) ? nuts->Item2(id) : nullptr);
        if (!entry)
            return p;
        float min = 0.0f;
        float max = 0.0f;
        if (mGoals) {
            min = mGoals->MinGoal(id);
            max = mGoals->MaxGoal(id);
        }
        const bool minKnown = !IsUnknown(min);
        const bool maxKnown = !IsUnknown(max);
        float fraction = 0.0f;
        // Without goals or a known amount there is nothing to compare, so the fraction stays 0 and
        // both texts stay empty.
        if (mGoals && !IsUnknown(current)) {
            // The cases are tried in order: over the maximum, under the minimum, then inside
            // whichever limits are known. A later branch relies on the earlier ones having caught
            // the values outside the range.
            if (maxKnown && CalcFunctions::IsGreater(current, max)) {
                p.rightText = Percent(DivideValues(current, max));
                fraction = ScaleFraction(max, MultiplyValues(max, 2.0f), kLimit, 1.0f, current);
                p.alert = true;
            } else if (minKnown && CalcFunctions::IsLess(current, min)) {
                p.leftText = Percent(DivideValues(current, min));
                fraction = ScaleFraction(0.0f, min, 0.0f, kReference, current);
                p.alert = true;
            } else if (minKnown && maxKnown) {
                // Inside two limits both percentages show. With goals of 50 and 100, an amount of
                // 75 reads "150%" on the left and "75%" on the right, and the bar ends at 0.4995.
                p.leftText = Percent(DivideValues(current, min));
                p.rightText = Percent(DivideValues(current, max));
                fraction = ScaleFraction(min, max, kReference, kLimit, current);
            } else if (minKnown) {
                p.leftText = Percent(DivideValues(current, min));
                fraction = ScaleFraction(min, MultiplyValues(min, 3.0f), kReference, 1.0f, current);
            } else if (maxKnown) {
                p.rightText = Percent(DivideValues(current, max));
                fraction = ScaleFraction(0.0f, max, 0.0f, kLimit, current);
            }
            // A ratio's own amount is already a percentage, so it replaces whatever share of the
            // maximum stood on the right. This must come after the branches above, which would
            // otherwise overwrite it; the left text is kept.
            if (entry->IsRatio) {
                p.rightText = CalcFunctions::FormatValueDP(MultiplyValues(current, 1.0f), QStringLiteral("?"), 0, -1) +
                              QStringLiteral("%");
            }
        }
        Bands(p, minKnown ? kReference : 0.0f, maxKnown ? kLimit : 1.0f, 0.0f);
        Ticks(p, 5, 2);
        Bar(p, fraction, p.alert, IsUnknown(current));
        p.axis = true;
    } else if (in({"BGMIN"})) {
        const bool below = ComparableValue(value) < 1.0f;
        Bands(p, kReference, 1.0f, 0.0f);
        Ticks(p, 5, 2);
        Bar(p, MultiplyValues(value, kReference), below, below && IsUnknown(value));
        p.axis = true;
        p.rightText = Percent(value);
        p.alert = value < 1.0f;
    } else if (in({"BGMAX"})) {
        const float comparable = ComparableValue(value);
        // Here the acceptable range lies to the left of the reference, and the reference stays at
        // 0.333 although it is an upper limit. A value of 1.5 gives a red bar to 0.4995.
        Bands(p, 0.0f, kReference, 0.0f);
        Ticks(p, 5, 2);
        Bar(p, MultiplyValues(value, kReference), comparable > 1.0f, comparable < 1.0f && IsUnknown(value));
        p.axis = true;
        p.rightText = Percent(value);
        p.alert = value > 1.0f;
    } else if (in({"BN"})) {
        if (!nuts)
            return p;
        const NutrientRef entry = (nuts->exists2(id) ? nuts->Item2(id) : nullptr);
        float lower = 0.0f;
        float upper = 1.0f;
        // A ratio's limits are stored as percentages while the band wants fractions: 20 and 35
        // become 0.2 and 0.35. A limit that is 0 or unknown leaves its side open, at 0 or 1.
        if (entry && entry->IsRatio && mRdis) {
            lower = DivideValues(mRdis->SDTMin(id), 100.0f);
            if (lower == 0.0f || IsUnknown(lower))
                lower = 0.0f;
            upper = DivideValues(mRdis->SDTMax(id), 100.0f);
            if (upper == 0.0f || IsUnknown(upper))
                upper = 1.0f;
        }
        Bands(p, lower, upper, 0.0f);
        Ticks(p, 5, -1);
        // The bar keeps the normal colour even outside the band; the band alone shows the range.
        Bar(p, value, false, false);
        p.axis = true;
        p.rightText = Percent(value);
    } else if (in({"N"})) {
        p.textBox = true;
        const QFontMetrics metrics(font());
        // The width of "mg" is the common width for units. Shorter ones are padded on the left to
        // at least that width, so right-aligned numbers end at about the same place whether the
        // unit is "g" or "mg".
        const int w = metrics.horizontalAdvance(QStringLiteral("mg"));
        if (value == kUnknown) {
            QString blanks;
            for (int guard = 0; metrics.horizontalAdvance(blanks) < w && guard < 64; ++guard)
                blanks += QLatin1Char(' ');
            p.rightText = blanks + QStringLiteral("?");
            p.alert = true;
        } else {
            QString units = CellText(row, 7).left(3);
            // A blank of no width would never reach w.
            for (int guard = 0; metrics.horizontalAdvance(units) < w && guard < 64; ++guard)
                units.prepend(QLatin1Char(' '));
            p.rightText = CalcFunctions::FormatValueDP(value, QStringLiteral("?"), 3, -1) + QStringLiteral(" ") +
                          CellText(row, 2) + units;
            p.alert = IsUnknown(value);
        }
    } else {
        return p;
    }

    // The text colour can only be chosen now, once the branch has settled the alert flag.
    p.textColour = p.alert ? kAlertColour : kTextColour;
    // A failure while asking counts as not recalculating, so it does not cost the cell its texts.
    const bool recalculating = mFoodItems && [this] {
        try {
            return mFoodItems->IsRecalculating();
        } catch (...) {
            return false;
        }
    }();
    // During a recalculation the figures disappear while the bands, ticks and bar stay.
    if (recalculating) {
        p.leftText.clear();
        p.rightText.clear();
    }
    return p;
}

// The row here includes the grid's header rows, so kTop is taken off before the row is described.
// Errors are caught and logged inside, because one bad row should not stop the painting of the
// others.
void Summaries2::DrawCell(QPainter* dc, int32_t row, int32_t col, int32_t left, int32_t top, int32_t right,
                          int32_t bottom, bool& done)
{
    Q_UNUSED(done);
    try {
        dc->setPen(Qt::black);
        // The separator comes before the column test, since the other columns get it too.
        DrawFunctions::DrawLine(dc, left, bottom - 1, right, 1, DrawFunctions::Grey(220), DrawFunctions::PenStyle::Solid);
        if (col != kValueCol)
            return;
        PaintCell(dc, DescribeCell(row - kTop), left, top, right, bottom);
    } catch (const KvError& error) {
        DebugMod::MarkLineText(12203001, QStringLiteral("DrawCell-") + error.Description());
    } catch (const std::exception& error) {
        DebugMod::MarkLineText(12203001, QStringLiteral("DrawCell-") + QString::fromLocal8Bit(error.what()));
    }
}

// The order matters, as later parts paint over earlier ones: bands, ticks, bar, axis, then texts.
void Summaries2::PaintCell(QPainter* dc, const CellPicture& p, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    if (p.bands)
        DrawFunctions::DrawRangeBands(dc, 0, kValueCol, left, top, right, bottom, false, p.bandLower, p.bandUpper,
                                      p.bandDark);
    if (p.ticks)
        DrawFunctions::DrawScaleTicks(dc, 0, kValueCol, left, top, right, bottom, DrawFunctions::Grey(150),
                                      p.tickCount, p.tickCurrent, false);
    // The bar starts one pixel in, which leaves the leftmost pixel column to the axis.
    if (p.hasBar)
        DrawFunctions::DrawValueBar(dc, 0, kValueCol, left + 1, top, right, bottom, false, p.barFraction, p.barColour);
    if (p.axis)
        DrawFunctions::FillBox(dc, left, top, bottom, 1, DrawFunctions::Grey(100));
    // This return must stay ahead of save(), so that each save is matched by its restore.
    if (p.leftText.isEmpty() && p.rightText.isEmpty())
        return;
    dc->save();
    dc->setFont(font());
    dc->setPen(SystemColours::Resolve(p.textColour));
    // A QRect made from two points includes both, hence the 1 taken from the right and the bottom.
    const QRect cell(QPoint(left, top), QPoint(right - 1, bottom - 1));
    dc->drawText(cell, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, p.leftText);
    // The white box has to be painted between the two texts: it covers whatever lies behind the
    // right text and would hide that text if it came later. For a 60 pixel text, an inset of 3 and
    // a right edge at 200, it starts at 200 - 68 = 132.
    if (p.textBox) {
        const int width = QFontMetrics(font()).horizontalAdvance(p.rightText) + 5 + ValueInset(mAnalyses);
        DrawFunctions::FillRectangle(dc, std::max(0, right - width), top, right, bottom, GlobalX::RGB(255, 255, 255));
    }
    const QRect valueCell(QPoint(left, top), QPoint(right - 1 - ValueInset(mAnalyses), bottom - 1));
    dc->drawText(valueCell, Qt::AlignRight | Qt::AlignTop | Qt::TextSingleLine, p.rightText);
    dc->restore();
}

// Call this once per pane: the connection is to a lambda, so a second call would add another and
// paint each cell twice.
void Summaries2::ConnectCellDrawing()
{
    mAnalyses->SetOwnerDraw(true);
    connect(mAnalyses, &GridView::DrawCell, this,
            [this](QPainter* dc, int32_t row, int32_t col, int32_t left, int32_t top, int32_t right, int32_t bottom,
                   bool& done) {
                Handle("Analyses_DrawCell", [&] { DrawCell(dc, row, col, left, top, right, bottom, done); });
            });
}
