/*
 * Checks change only the rows that Load built; the catalogue's flags stay untouched until Apply
 * copies them back. Load must come first, and after Apply or Release the rows remain but reach no
 * entry until the next Load.
 */
#include "nutrition/EditSummaryDlgModel.h"

#include "core/DebugMod.h"
#include "core/KvError.h"
#include "nutrition/Nutrients.h"

void EditSummaryDlgModel::Load(std::shared_ptr<Nutrients> nutrients)
{
    DebugMod::Proc trace(3114101);
    m_nutrients = std::move(nutrients);
    m_rows.clear();
    m_currentRow = -1;
    if (!m_nutrients)
        return;

    // A category split over several runs of the display order gets a heading
    // at each run, so every row sits under the heading that drives it. Rows
    // of an unnamed category at the very start have no heading.
    QString lastCategory;
    const int16_t count = m_nutrients->Count();
    for (int16_t i = 0; i < count; ++i) {
        const NutrientRef& n = m_nutrients->items(i);
        // Skipped before the category is compared, so a category with no listed entry gets no
        // heading and a hidden entry does not split a run.
        if (!n->IsEnabledForView || !n->IsEnabledForDB)
            continue;
        if (n->CategoryName != lastCategory) {
            lastCategory = n->CategoryName;
            m_rows.push_back(Row{HeadingText(lastCategory), kHeadingItem, false});
        }
        m_rows.push_back(Row{n->FullName, n->ID, n->ShowInSummaryView});
    }
    if (!m_rows.empty())
        m_currentRow = 0;
}

void EditSummaryDlgModel::SetCurrentRow(int row)
{
    // With three rows, 0 to 2 are kept; 3 or a negative number becomes -1, no current row.
    m_currentRow = row >= 0 && row < static_cast<int>(m_rows.size()) ? row : -1;
}

std::vector<int> EditSummaryDlgModel::SetChecked(int row, bool checked)
{
    DebugMod::Proc trace(3114102);
    return CheckListRows::SetChecked(m_rows, row, checked, QStringLiteral("EditSummaryDlg"));
}

void EditSummaryDlgModel::IncludeAll(bool checked)
{
    DebugMod::Proc trace(3114103);
    for (Row& row : m_rows)
        row.checked = row.IsHeading() ? false : checked;
}

void EditSummaryDlgModel::Apply()
{
    DebugMod::Proc trace(3114104);
    if (m_nutrients) {
        // Entries are found by id, since headings and skipped entries make row numbers differ from
        // catalogue positions.
        for (const Row& row : m_rows) {
            if (!row.IsHeading())
                m_nutrients->Item(QString::number(row.itemData))->ShowInSummaryView = row.checked;
        }
    }
    Release();
}

void EditSummaryDlgModel::Release()
{
    m_nutrients.reset();
}

QString EditSummaryDlgModel::HeadingText(const QString& category)
{
    return QStringLiteral("-- ") + category + QStringLiteral(" --");
}
