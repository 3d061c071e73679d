/*
 * Turns the recent-databases entries into command links. Fill reads the entries, has Describe word
 * each one by its kind, and hands the list control two strings whose parts are separated by "|",
 * one for the main lines and one for the second lines. The full paths go into m_paths at the same
 * positions, so the index of a click can be passed to databasepath. Fill runs once from the
 * constructor and can be repeated.
 */
#include "dbtools/RecentDatabasesCommandList.h"

#include "controls/CommandLinkList.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/Switches.h"
#include "core/VariantConvert.h"
#include "dbtools/RecentDatabaseEntries.h"

namespace {

const QString kModule = QStringLiteral("RecentDatabasesCommandList");
const QString kServerPrefix = QStringLiteral("kvserver::");

// Expects a path that IsServerPath has accepted, since the prefix is cut off by length without a
// test. "kvserver::abc" leaves "abc", which has no dot, so the link reads "abc" over "Server:
// abc".
RecentDatabasesCommandList::Entry DescribeServer(const QString& path)
{
    RecentDatabasesCommandList::Entry entry;
    entry.path = path;
    const QString rest = path.mid(kServerPrefix.size());
    // A server path without a database part still shows, under its whole
    // text, rather than stopping the rest of the list from filling.
    if (!rest.contains(QLatin1Char('.'))) {
        entry.caption = rest;
        entry.subtext = QStringLiteral("Server: ") + rest;
        return entry;
    }
    entry.caption = GlobalX::GetServerPathDatabase(path);
    entry.subtext = QStringLiteral("Server: ") + GlobalX::ParseServerPath(path);
    return entry;
}

RecentDatabasesCommandList::Entry DescribeWeb(const QString& address)
{
    RecentDatabasesCommandList::Entry entry;
    entry.path = address;
    // The caption is what follows the last slash: "a/b/foods" gives "foods". An address without a
    // slash is shown whole.
    const int slash = address.lastIndexOf(QLatin1Char('/'));
    entry.caption = slash < 0 ? address : address.mid(slash + 1);
    entry.subtext = address;
    return entry;
}

RecentDatabasesCommandList::Entry DescribeFile(const QString& path)
{
    RecentDatabasesCommandList::Entry entry;
    entry.path = path;
    entry.caption = GlobalX::GetFileTitle(path);
    entry.subtext = GlobalX::NormalisePath(GlobalX::GetFolderPart(path),
                                           RecentDatabasesCommandList::kMaxFolderLength);
    return entry;
}

}  // namespace

const QString RecentDatabasesCommandList::kSection = QStringLiteral("RecentDatabases");

// Server paths are tested first, then web addresses; whatever is neither counts as a file, so
// there is no failure result.
RecentDatabasesCommandList::Entry RecentDatabasesCommandList::Describe(const QString& trimmedEntry)
{
    DebugMod::Proc trace(36103001);
    if (GlobalX::IsServerPath(trimmedEntry))
        return DescribeServer(trimmedEntry);
    if (MainModule::IsURL(trimmedEntry))
        return DescribeWeb(trimmedEntry);
    return DescribeFile(trimmedEntry);
}

RecentDatabasesCommandList::RecentDatabasesCommandList(QWidget* parent)
    : UserControl(kModule, parent)
    , m_list(new CommandLinkList(this))
{
    DebugMod::Proc trace(36103002);
    setObjectName(QStringLiteral("RecentDatabases"));
    m_list->setObjectName(QStringLiteral("List"));
    m_list->SetStyle(1);
    connect(m_list, &CommandLinkList::Click, this, [this](int16_t& index) {
        Handle("List_Click", [&] { Q_EMIT Click(index); });
    });
    Handle("UserControl_InitProperties", [this] {
        SetBackColor(AmbientBackColor());
        Fill();
    });
}

void RecentDatabasesCommandList::Fill()
{
    DebugMod::Proc trace(36103003);
    // Cleared first, so that after a shorter refill the unused positions give "" rather than a
    // path from the last time.
    m_paths.fill(QString());
    QString captions;
    QString subtexts;
    int16_t shown = 0;
    for (const RecentDatabaseEntries::Entry& recent : RecentDatabaseEntries::Read(kLastEntryRead)) {
        // The limit counts shown links, not entry numbers: with entries 1 and 2 blank and 3 to 9
        // filled, entries 3 to 7 are shown, entry 3 at position 0.
        if (shown >= kMaxShown)
            break;
        const Entry entry = Describe(recent.path);
        // The separator goes before every link except the first, and into both strings together,
        // so that main line, second line and m_paths stay in step.
        if (shown > 0) {
            captions += QLatin1Char('|');
            subtexts += QLatin1Char('|');
        }
        captions += entry.caption;
        subtexts += entry.subtext;
        m_paths[static_cast<size_t>(shown)] = entry.path;
        ++shown;
    }
    // Hidden before the texts are set, so an empty list never shows the
    // placeholder link.
    m_list->setVisible(!captions.isEmpty());
    m_list->SetMainInstructions(captions);
    m_list->SetSecondaryInstructions(subtexts);
}

// Position 5 passes the check but is "", since Fill writes to 0 through 4 at most.
QString RecentDatabasesCommandList::databasepath(int16_t index) const
{
    if (index < 0 || index >= kSlots)
        VariantConvert::RaiseRuntimeError(ErrNo::SubscriptOutOfRange);
    return m_paths[static_cast<size_t>(index)];
}

// Asks the list control for its text, which Fill leaves empty when no entry was read.
bool RecentDatabasesCommandList::IsRecentDatabases() const { return !m_list->MainInstructions().isEmpty(); }

void RecentDatabasesCommandList::HideButtons() { m_list->HideButtons(); }

void RecentDatabasesCommandList::UserControl_Resize()
{
    m_list->Move(0, 0, ScaleWidth(), ScaleHeight());
}

void RecentDatabasesCommandList::UserControl_AmbientChanged(const QString& propertyName)
{
    if (propertyName == QLatin1String("Font"))
        FollowAmbientFont();
    // The back colour is taken over on any ambient change, whichever property is named; the font
    // follows only its own.
    SetBackColor(AmbientBackColor());
}
