#include "interview/PomraFreqCtl.h"

#include "controls/SmartLabel.h"
#include "core/Rounding.h"
#include "interview/PomraControls.h"
#include "interview/PomraSummaryCtl.h"
#include "platform/ControlPlacement.h"
#include "platform/GridView.h"

#include <QKeyEvent>

#include <cmath>
#include <limits>
#include <optional>


namespace Place = ControlPlacement;

const QString PomraFreqCtl::kModule = QStringLiteral("PomraFreqCtl");

namespace {

// A month counts as four weeks: each row's number is its occasions in 28 days.
constexpr double kDaysCounted = 28;

// The label column of the list; column 0 and row 0 are the grid's hidden headers.
constexpr int32_t kLabelCol = 1;

// The count before the unit letter as a 16-bit whole number; none when it is not one.
std::optional<int32_t> CodeCount(const QString& code, QChar unit)
{
    bool ok = false;
    const double count = code.left(code.indexOf(unit, 0, Qt::CaseInsensitive)).trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(count))
        return std::nullopt;
    const double whole = Rounding::RoundHalfEven(count);
    if (whole < std::numeric_limits<int16_t>::min() || whole > std::numeric_limits<int16_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(whole);
}

// The row number a frequency code stands for; -1 for none.
double CodeTarget(const QString& code)
{
    const auto per = [&code](QChar unit, double occasions) -> double {
        const std::optional<int32_t> count = CodeCount(code, unit);
        return count ? Rounding::RoundHalfEven(*count * occasions) : -1;
    };
    if (code.contains(QLatin1Char('W'), Qt::CaseInsensitive))
        return per(QLatin1Char('W'), kDaysCounted / 7);
    if (code.contains(QLatin1Char('D'), Qt::CaseInsensitive))
        return per(QLatin1Char('D'), kDaysCounted);
    if (code.contains(QLatin1Char('M'), Qt::CaseInsensitive))
        return per(QLatin1Char('M'), 1);
    // The fortnight and "never" codes that reading gives select their rows too.
    if (code.contains(QLatin1Char('F'), Qt::CaseInsensitive))
        return per(QLatin1Char('F'), 2);
    if (code.trimmed() == QStringLiteral("0"))
        return 0;
    return -1;
}

// The fraction an addition's share ("75%") stands for; -1 for none.
double ShareTarget(const QString& share)
{
    if (!share.endsWith(QLatin1Char('%')))
        return -1;
    bool ok = false;
    const double percent = share.chopped(1).toDouble(&ok);
    return ok ? percent / 100 : -1;
}

}  // namespace

PomraFreqCtl::PomraFreqCtl(QWidget* parent)
    : PomraControl(kModule, parent), m_label(new SmartLabel(this)), m_list(new GridView(this))
{
    m_label->setObjectName(QStringLiteral("SmartLabel"));
    m_list->setObjectName(QStringLiteral("FreqList"));
    GridModel& grid = m_list->Grid();
    grid.SetCols(2);
    grid.SetRows(1);
    grid.SetRowHidden(0, true);
    grid.SetColHidden(0, true);
    grid.SetCol(kLabelCol);
    grid.SetEditable(0);
    grid.SetExtendLastCol(true);
    grid.SetHighLight(1);
    grid.SetGridLines(0);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(m_list, &GridView::Click, this, [this] { Handle("FreqList_Click", [&] { FreqList_Click(); }); });
    // The arrows move the highlight; Enter or Space takes the row, as a click does.
    m_list->installEventFilter(this);
    m_list->setFocusPolicy(Qt::StrongFocus);
    // One stop of the page's Tab order: Tab goes on to the next question
    // rather than from cell to cell of the list.
    m_list->setTabKeyNavigation(false);
    setFocusProxy(m_list);
}

bool PomraFreqCtl::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
            Handle("FreqList_KeyDown", [&] { FreqList_Click(); });
            // Enter also goes on to the next question where the host offers one.
            if (key != Qt::Key_Space)
                Q_EMIT Chosen();
            return true;
        }
    }
    return PomraControl::eventFilter(watched, event);
}

PomraNode* PomraFreqCtl::Current() const
{
    return m_summary && !m_currentKey.isEmpty() ? m_summary->Tree()->Find(m_currentKey) : nullptr;
}

void PomraFreqCtl::SetSummaryChecklist(PomraSummaryCtl* summary)
{
    FollowSummary(m_summary, summary, [this](PomraNode* node) { mSummaryCL_NodeClick(node); });
}

int32_t PomraFreqCtl::RowCount() const { return m_list->Grid().Rows() - 1; }

int32_t PomraFreqCtl::CurrentRow() const { return m_list->Grid().Row() - 1; }

void PomraFreqCtl::SetCurrentRow(int32_t row) { m_list->Grid().SetRow(row < 0 ? 0 : row + 1); }

QString PomraFreqCtl::RowLabel(int32_t row) const { return m_list->Grid().TextMatrix(row + 1, kLabelCol); }

QString PomraFreqCtl::Frequency() const
{
    const int32_t row = CurrentRow();
    if (row < 0)
        return {};
    const double number = m_list->Grid().RowData(row + 1).toDouble();
    if (m_shareMode)
        return QString::number(number * 100) + QStringLiteral("%");
    if (number == 0)
        return QStringLiteral("0");
    if (number == 1)
        return QStringLiteral("1M");
    if (number == 2)
        return QStringLiteral("1F");
    if (number == 4)
        return QStringLiteral("1W");
    if (number >= kDaysCounted)
        return QString::number(number / kDaysCounted) + QStringLiteral("D");
    return QString::number(number / 4) + QStringLiteral("W");
}

void PomraFreqCtl::SetFrequency(const QString& code)
{
    const double target = m_shareMode ? ShareTarget(code) : CodeTarget(code);
    for (int32_t row = 0; row < RowCount(); ++row) {
        if (m_list->Grid().RowData(row + 1).toDouble() == target) {
            SetCurrentRow(row);
            return;
        }
    }
    SetCurrentRow(-1);
}

QString PomraFreqCtl::value() const { return CurrentRow() < 0 ? QString() : RowLabel(CurrentRow()); }

void PomraFreqCtl::mSummaryCL_NodeClick(PomraNode* node)
{
    static constexpr Choice kFrequencies[] = {
        {"2 x Daily", 56},   {"Daily", 28},         {"6 x Week", 24},      {"5 x Week", 20},      {"4 x Week", 16},
        {"3 x Week", 12},    {"2 x Week", 8},       {"1 x Week", 4},       {"1 x Fortnight", 2},
        {"1 x Monthly", 1},  {"Less than 1 x Monthly or never", 0}};
    static constexpr Choice kShares[] = {{"Always - 100%", 1},
                                         {"Most of the time - 75%", 0.75},
                                         {"Half the time - 50%", 0.5},
                                         {"Sometimes - 25%", 0.25},
                                         {"Occcasionally or never - 0%", 0}};
    m_currentKey = node->Key();
    const CheckListNode& data = m_summary->cln(node);
    if (!m_summary->IsAdditionNode(node)) {
        Fill(kFrequencies, std::size(kFrequencies), false);
        m_loading = true;
        SetFrequency(data.Fq);
        m_loading = false;
        m_label->SetText(QStringLiteral("How often do you eat |<b>") + data.FullName + QLatin1Char('|') +
                         m_summary->MealQuestionEnd());
    } else {
        Fill(kShares, std::size(kShares), true);
        m_loading = true;
        SetFrequency(data.Fq);
        m_loading = false;
        m_label->SetText(QStringLiteral("How often do you have |<b>") + data.FullName + QStringLiteral("| with |<b>") +
                         m_summary->cln(node->Parent()).FullName + QLatin1Char('|') + m_summary->MealQuestionEnd());
    }
    ArrangeControls();
}

void PomraFreqCtl::Fill(const Choice* choices, int count, bool shareMode)
{
    GridModel& grid = m_list->Grid();
    grid.SetRow(0);
    grid.SetRows(1);
    for (int i = 0; i < count; ++i) {
        grid.AddItem(QStringLiteral("\t") + QString::fromLatin1(choices[i].label));
        grid.SetRowData(i + 1, choices[i].number);
    }
    // Every row shows without scrolling.
    Place::SetHeight(m_list, grid.RowHeight(1) * count);
    ArrangeControls();
    m_shareMode = shareMode;
}

// The answer is kept with the node, and so in its caption, as well as
// reported: the node shows it when it is asked again, and it is saved.
void PomraFreqCtl::FreqList_Click()
{
    PomraNode* current = Current();
    if (m_loading || !current || CurrentRow() < 0)
        return;
    const QString code = Frequency();
    m_summary->SetFoodFreq(current->Key(), code);
    m_summary->cln(current).Fq = code;
    m_summary->UpdateNodeCaption(current);
}

void PomraFreqCtl::ArrangeControls()
{
    m_label->Move(0, 0, ScaleWidth(), m_label->Height());
    Place::Move(m_list, 0, m_label->Height(), ScaleWidth(), Place::Height(m_list));
    SetHeight(Place::Top(m_list) + Place::Height(m_list));
    Q_EMIT Resized();
}
