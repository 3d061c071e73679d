/*
 * Shows the recent databases in a list box and remembers the chosen row while the highlight is
 * gone. Fill builds the rows and stores an entry number in each, which List later uses to read the
 * full path again. The event filter watches the inner list: losing the focus moves the selection
 * into m_remembered and clears it, and gaining the focus puts it back. ListIndex joins the two, so
 * callers need not know which state the list is in.
 */
#include "dbtools/RecentDatabasesLB.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/VariantConvert.h"
#include "core/WER.h"
#include "dbtools/RecentDatabaseEntries.h"

#include <QEvent>
#include <QListWidget>

const QString RecentDatabasesLB::kModule = QStringLiteral("RecentDatabasesLB");
const QString RecentDatabasesLB::kMoreFiles = QStringLiteral("More Files...");

namespace {

// The error number of a list index the list does not have, as every list
// control of the program raises it.
constexpr int kInvalidListIndex = 381;

}  // namespace

RecentDatabasesLB::RecentDatabasesLB(QWidget* parent)
    : UserControl(kModule, parent)
    , m_list(new QListWidget(this))
{
    DebugMod::Proc trace(36115001);
    setObjectName(QStringLiteral("RecentDatabasesLB"));
    m_list->setObjectName(QStringLiteral("mList"));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->installEventFilter(this);
    // Focus given to the control goes on to the list, where the event filter sees it arrive.
    setFocusProxy(m_list);
    connect(m_list, &QListWidget::itemDoubleClicked, this,
            [this] { Handle("mList_DblClick", [this] { Q_EMIT DblClick(); }); });
    Handle("UserControl_InitProperties", [this] { Fill(); });
}

QString RecentDatabasesLB::RowText(const QString& entry)
{
    if (GlobalX::IsServerPath(entry))
        return GlobalX::GetServerPathDatabase(entry) + QStringLiteral(" on ") + GlobalX::ParseServerPath(entry);
    // "C:\Data\Foods\Usda.kvd" has three backslashes and 22 characters, so it becomes "C:\..\" and
    // the file title. A long path without a colon has no drive to keep and is shown whole.
    if (entry.count(QLatin1Char('\\')) >= 2 && entry.size() > kLongPath) {
        const int colon = entry.indexOf(QLatin1Char(':'));
        if (colon < 0)
            return entry;
        return entry.left(colon + 1) + QStringLiteral("\\..\\") + GlobalX::GetFileTitle(entry);
    }
    QString folder = GlobalX::GetParentFolderPath(entry);
    // A folder that already ends in a backslash, such as a drive root, must not get a second one.
    if (!folder.endsWith(QLatin1Char('\\')))
        folder += QLatin1Char('\\');
    return folder + GlobalX::GetFileTitle(entry);
}

void RecentDatabasesLB::Fill()
{
    DebugMod::Proc trace(36115002);
    m_list->clear();
    m_list->addItem(kMoreFiles);
    // Entry numbers start at 1, so 0 marks the row that stands for no entry.
    m_list->item(0)->setData(Qt::UserRole, 0);
    for (const RecentDatabaseEntries::Entry& entry : RecentDatabaseEntries::Read(kLastEntryShown)) {
        // Constructing the item with the list appends it and gives the list ownership. Row and
        // entry number can differ: with entry 2 blank, entry 3 is in row 2.
        auto* row = new QListWidgetItem(RowText(entry.path), m_list);
        row->setData(Qt::UserRole, static_cast<int>(entry.number));
    }
    WER::Assert(m_list->count() > 0, QStringLiteral("RDLB9823983"));
    // Picks the first database, or "More Files..." when that is the only row.
    m_list->setCurrentRow(m_list->count() == 1 ? 0 : 1, QItemSelectionModel::ClearAndSelect);
    m_remembered = SelectedRow();
}

void RecentDatabasesLB::ReadProperties()
{
    Handle("UserControl_ReadProperties", [this] {
        Fill();
        // Must follow Fill, which selects a row; that row is kept in m_remembered and the
        // highlight removed.
        RememberAndClearSelection();
    });
}

// Asks for the selection, not the current row, because Qt keeps the current row after
// clearSelection.
int16_t RecentDatabasesLB::SelectedRow() const
{
    const QList<QListWidgetItem*> selected = m_list->selectedItems();
    return selected.isEmpty() ? int16_t(-1) : static_cast<int16_t>(m_list->row(selected.first()));
}

void RecentDatabasesLB::RememberAndClearSelection()
{
    m_remembered = SelectedRow();
    m_list->clearSelection();
}

int16_t RecentDatabasesLB::ListIndex() const
{
    const int16_t selected = SelectedRow();
    if (m_remembered == -1 || selected >= 0)
        return selected;
    return m_remembered;
}

// The range is checked first, since item gives null for a row that does not exist. The path is
// read by entry number because the row text may be shortened.
QString RecentDatabasesLB::List(int16_t index) const
{
    if (index < 0 || index >= m_list->count())
        VariantConvert::RaiseRuntimeError(kInvalidListIndex);
    return RecentDatabaseEntries::ReadOne(static_cast<int16_t>(m_list->item(index)->data(Qt::UserRole).toInt()));
}

QString RecentDatabasesLB::ListCount() const { return QString::number(m_list->count()); }

// A selection that is already there wins; the remembered row is restored only if the list has none
// and the row exists.
void RecentDatabasesLB::mList_GotFocus()
{
    if (SelectedRow() < 0 && m_remembered >= 0 && m_remembered < m_list->count())
        m_list->setCurrentRow(m_remembered, QItemSelectionModel::ClearAndSelect);
}

bool RecentDatabasesLB::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_list) {
        if (event->type() == QEvent::FocusIn)
            Handle("mList_GotFocus", [this] { mList_GotFocus(); });
        else if (event->type() == QEvent::FocusOut)
            Handle("mList_LostFocus", [this] { RememberAndClearSelection(); });
    }
    // The focus events are only observed; passing them on lets the list handle them as usual.
    return UserControl::eventFilter(watched, event);
}

void RecentDatabasesLB::UserControl_Resize() { m_list->setGeometry(0, 0, width(), height()); }

void RecentDatabasesLB::UserControl_AmbientChanged(const QString& propertyName)
{
    if (propertyName == QLatin1String("Font"))
        FollowAmbientFont();
}
