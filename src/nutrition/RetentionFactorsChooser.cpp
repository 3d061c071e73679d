/*
 * Runs the choice of a retention factor without any widgets. A change of group raises Click on the
 * group list, and the chooser answers by refilling the profile list; a change of profile raises
 * Click on that list, which the chooser passes on as RetentionFactorChanged. Choices made by code
 * go through the same lists, with a flag that holds back the Click. The row position works alike:
 * MovePosition stores it and ScrollBar_Change raises Scroll, unless m_updating shows that the
 * change came from the setters.
 */
#include "nutrition/RetentionFactorsChooser.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/WER.h"
#include "nutrition/RetentionFactorProfiles.h"

#include <algorithm>

const QString RetentionFactorsChooser::kModule = QStringLiteral("RetentionFactorsDlg");

namespace {

const QString kNoRetentionFactor = QStringLiteral("No Retention Factor");
constexpr int32_t kNoProfileId = -1;

QString Capitalised(const QString& text)
{
    // Works on a copy, so the text held by the profile stays as it was loaded.
    QString result = text;
    return GlobalX::CapitaliseFirst(result);
}

}  // namespace

// ---- RFListModel ----------------------------------------------------------------

RFListModel::RFListModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

QString RFListModel::List(int index) const
{
    // An index outside the list, -1 among them, gives an empty text, so callers can pass
    // ListIndex() unchecked.
    return index >= 0 && index < Count() ? m_entries[static_cast<size_t>(index)].text : QString();
}

int32_t RFListModel::ItemData(int index) const
{
    return index >= 0 && index < Count() ? m_entries[static_cast<size_t>(index)].id : kNoProfileId;
}

void RFListModel::SetListIndex(int index)
{
    DebugMod::Proc trace(4142001);
    // An index outside the list counts as no choice: with 3 entries, 3 and -5 both become -1.
    if (index < -1 || index >= Count())
        index = -1;
    // Choosing the current entry again raises nothing. This also ends the round trip when a view
    // reports back the entry it was just told to show.
    if (index == m_listIndex)
        return;
    m_listIndex = index;
    // Views follow before Click goes out, so a Click handler finds the list already showing the
    // new choice.
    Q_EMIT ListIndexChanged(index);
    if (!ClickSuppressed())
        Q_EMIT Click();
}

int RFListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : Count();
}

QVariant RFListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= Count())
        return QVariant();
    if (role == Qt::DisplayRole)
        return m_entries[static_cast<size_t>(index.row())].text;
    if (role == Qt::UserRole)
        return m_entries[static_cast<size_t>(index.row())].id;
    return QVariant();
}

void RFListModel::Reset(std::vector<Entry> entries)
{
    DebugMod::Proc trace(4142002);
    beginResetModel();
    m_entries = std::move(entries);
    // The old choice is noted and dropped before endResetModel, so whoever reacts to the reset
    // never reads an index that belonged to the old entries.
    const bool hadChoice = m_listIndex != -1;
    m_listIndex = -1;
    endResetModel();
    if (hadChoice)
        Q_EMIT ListIndexChanged(-1);
}

// ---- RFGroupList ----------------------------------------------------------------

RFGroupList::RFGroupList(QObject* parent)
    : RFListModel(parent)
{
}

void RFGroupList::Fill(const RetentionFactorProfiles* profiles)
{
    DebugMod::Proc trace(4142010);
    std::vector<Entry> entries;
    if (profiles) {
        const int16_t count = profiles->Count();
        for (int16_t i = 0; i < count; ++i) {
            // In description order the food parts beef, beef, pork, beef give the entries Beef,
            // Pork, Beef.
            const QString group = Capitalised(profiles->items(i)->NamePart());
            // Only neighbours merge: a food part whose profiles are apart in
            // description order is listed once per run.
            if (entries.empty() || entries.back().text != group)
                entries.push_back({group, kNoProfileId});
        }
    }
    Reset(std::move(entries));
}

QString RFGroupList::Text() const
{
    return List(ListIndex());
}

void RFGroupList::SetText(const QString& text)
{
    DebugMod::Proc trace(4142011);
    const QString wanted = text.toUpper();
    for (int i = 0; i < Count(); ++i) {
        if (List(i).toUpper() == wanted) {
            // Raises Click when the entry differs from the current one, so the chooser refills the
            // profile list as it does for a user's click.
            SetListIndex(i);
            return;
        }
    }
    SetListIndex(-1);
}

// ---- RFProcessList --------------------------------------------------------------

RFProcessList::RFProcessList(std::shared_ptr<const RetentionFactorProfiles> profiles, QObject* parent)
    : RFListModel(parent),
      m_profiles(std::move(profiles))
{
}

void RFProcessList::SetRFGroup(const QString& group)
{
    DebugMod::Proc trace(4142020);
    std::vector<Entry> entries;
    if (m_profiles) {
        const int16_t count = m_profiles->Count();
        for (int16_t i = 0; i < count; ++i) {
            const RetentionFactorProfileRef& profile = m_profiles->items(i);
            // Case is ignored because the group text was capitalised and NamePart was not. The
            // whole set is searched, so a food part listed as two groups shows the same profiles
            // under both.
            if (profile->NamePart().compare(group, Qt::CaseInsensitive) == 0)
                entries.push_back({Capitalised(profile->ProcessPart()), profile->ID()});
        }
    }
    // Added last and for any group, even one that matches no profile, so the user can always take
    // a factor away.
    entries.push_back({kNoRetentionFactor, kNoProfileId});
    Reset(std::move(entries));
}

int32_t RFProcessList::RetentionFactorID() const
{
    return ListIndex() == -1 ? kNoProfileId : ItemData(ListIndex());
}

void RFProcessList::SetRetentionFactorID(int32_t id)
{
    DebugMod::Proc trace(4142021);
    // Holds back Click through ClickSuppressed while the entry is chosen; ListIndexChanged still
    // goes out, so the view follows.
    m_updating = true;
    for (int i = 0; i < Count(); ++i) {
        if (ItemData(i) == id) {
            SetListIndex(i);
            m_updating = false;
            return;
        }
    }
    // Clearing a choice the user can see is a change the grid must hear of.
    m_updating = false;
    SetListIndex(-1);
}

// ---- RetentionFactorsChooser ----------------------------------------------------

RetentionFactorsChooser::RetentionFactorsChooser(std::shared_ptr<const RetentionFactorProfiles> profiles,
                                                 QObject* parent)
    : QObject(parent),
      m_profiles(std::move(profiles)),
      m_process(m_profiles)
{
    // m_process was built from the member m_profiles, since the parameter had been moved from by
    // then; that needs m_profiles to stay declared ahead of it. The profile list has no entries
    // until a group is first set.
    DebugMod::Proc trace(4142030);
    connect(&m_groups, &RFListModel::Click, this, &RetentionFactorsChooser::RFGroups_Click);
    connect(&m_process, &RFListModel::Click, this, &RetentionFactorsChooser::ProcessLB_Click);
    m_groups.Fill(m_profiles.get());
}

int32_t RetentionFactorsChooser::RetentionFactorID() const
{
    return m_process.RetentionFactorID();
}

void RetentionFactorsChooser::SetRetentionFactorID(int32_t id)
{
    DebugMod::Proc trace(4142031);
    // The grid passes the id stored in a row unchecked; one that names no
    // profile (a profile since withdrawn) shows as no retention factor
    // rather than ending the program.
    if (id == kNoProfileId || !m_profiles || !m_profiles->Exists(id)) {
        // When a group was chosen, clearing it raises Click, and RFGroups_Click refills the
        // profile list with nothing chosen.
        m_groups.SetText(QString());
        return;
    }
    const RetentionFactorProfileRef profile = m_profiles->Item(id);
    m_groups.SetText(profile->NamePart());
    DebugMod::MarkLine(1);
    // SetText raises no Click when the group is already the chosen one, so the list is refilled
    // here in either case. The refill also drops the old choice silently, and the next call then
    // chooses the profile without a Click.
    m_process.SetRFGroup(m_groups.Text());
    m_process.SetRetentionFactorID(id);
}

void RetentionFactorsChooser::SetTitle(const QString& title)
{
    DebugMod::Proc trace(4142032);
    m_title = title;
    m_listsEnabled = !title.isEmpty();
    Q_EMIT StateChanged();
}

void RetentionFactorsChooser::SetScrollBarMax(int16_t value)
{
    DebugMod::Proc trace(4142033);
    if (m_updating)
        return;
    // With the flag set, ScrollBar_Change returns at once: a position moved by the new range
    // raises neither Scroll nor StateChanged, and a caller that shows the state must refresh it.
    m_updating = true;
    m_positionMin = 1;
    m_positionMax = value;
    // A scroll bar keeps its value inside its range, whichever end is higher.
    const int16_t low = std::min(m_positionMin, m_positionMax);
    const int16_t high = std::max(m_positionMin, m_positionMax);
    // At position 7, a maximum of 5 moves it to 5. A maximum of 0 makes the range 0 to 1 and moves
    // it to 1.
    MovePosition(std::clamp(m_positionValue, low, high));
    m_updating = false;
}

void RetentionFactorsChooser::SetScrollbarValue(int16_t value)
{
    DebugMod::Proc trace(4142034);
    if (m_updating || value < m_positionMin)
        return;
    // A position past the last row is not stored: with a maximum of 5, the value 6 keeps the old
    // position and disables both the scroll bar and Next.
    if (value > m_positionMax) {
        m_positionEnabled = false;
        m_nextEnabled = false;
        Q_EMIT StateChanged();
        return;
    }
    m_updating = true;
    MovePosition(value);
    m_updating = false;
    // m_nextEnabled reads m_positionEnabled, so this comes first. With a single row, 1 to 1, both
    // are off; at 5 of 5 only Next is.
    m_positionEnabled = m_positionMin != m_positionMax;
    m_nextEnabled = m_positionValue < m_positionMax && m_positionEnabled;
    Q_EMIT StateChanged();
}

void RetentionFactorsChooser::NextCmd_Click()
{
    DebugMod::Proc trace(4142035);
    try {
        if (m_positionValue < m_positionMax)
            MovePosition(static_cast<int16_t>(m_positionValue + 1));
    } catch (...) {
        WER::ReportError(kModule, QStringLiteral("NextCmd_Click"));
    }
}

void RetentionFactorsChooser::MovePosition(int16_t value)
{
    DebugMod::Proc trace(4142039);
    if (value == m_positionValue)
        return;
    // Stored before ScrollBar_Change, so a handler of Scroll reads the new position.
    m_positionValue = value;
    ScrollBar_Change();
}

void RetentionFactorsChooser::ScrollBar_Change()
{
    DebugMod::Proc trace(4142036);
    try {
        if (m_updating)
            return;
        // A handler of Scroll that sets the range or the value in answer is ignored while the flag
        // is up. It comes down before StateChanged goes out.
        m_updating = true;
        Q_EMIT Scroll();
        m_updating = false;
        m_nextEnabled = m_positionValue < m_positionMax && m_positionEnabled;
        Q_EMIT StateChanged();
    } catch (...) {
        // Without this an error in a handler would leave the flag up, and later range and value
        // changes would be ignored.
        m_updating = false;
        WER::ReportError(kModule, QStringLiteral("ScrollBar_Change"));
    }
}

void RetentionFactorsChooser::RFGroups_Click()
{
    DebugMod::Proc trace(4142037);
    try {
        m_process.SetRFGroup(m_groups.Text());
    } catch (...) {
        WER::ReportError(kModule, QStringLiteral("RFGroups_Click"));
    }
}

void RetentionFactorsChooser::ProcessLB_Click()
{
    DebugMod::Proc trace(4142038);
    try {
        Q_EMIT RetentionFactorChanged();
    } catch (...) {
        WER::ReportError(kModule, QStringLiteral("ProcessLB_Click"));
    }
}
