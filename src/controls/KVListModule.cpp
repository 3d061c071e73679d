/*
 * Fills a list with files, folders, templates or data sources, chosen by a numeric type. FillList
 * empties the list where the type allows it and hands over to one filler, which appends text and
 * id pairs. Data sources carry the user's selection over a refill: the selected ids are gathered
 * first, the list is rebuilt, and ids that found no source go back to the caller. Filing folders
 * are compared with the items already there, so an unchanged list is left alone.
 */
#include "controls/KVListModule.h"

#include "controls/KVListItems.h"
#include "core/DebugMod.h"
#include "core/ExtDir.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/Switches.h"
#include "core/WER.h"
#include "data/DBClass.h"
#include "data/DataSources.h"
#include "data/Server.h"
#include "data/kvsdrv.h"
#include "db/MyRecordset.h"

namespace {

// Both queries sort by name, and FillFolders compares rows with list items position by position,
// so a changed order would force a rebuild from the first mismatch.
const QString kAllFoldersSql = QStringLiteral("Select ID,Name  FROM Folders  ORDER BY Name;");
const QString kFilingFoldersSql = QStringLiteral(
    "Select ID,Name  FROM Folders WHERE ID NOT IN   (SELECT TemplatesFolder FROM Properties) AND ID NOT IN   "
    "(SELECT DeletedItemsFolder FROM Properties) ORDER BY Name;");

// Data sources the main product never offers in its lists.
constexpr int32_t kHiddenSourceA = 14;
constexpr int32_t kHiddenSourceB = 1655413205;
// Sources above this id are the users' own; one without a country passes
// every country filter.
constexpr int32_t kHighestReservedSourceId = 1024;

// The id goes in through NewIndex, so it must be set straight after AddItem, before another append
// moves that index.
void AppendItem(KVListItems& list, const QString& text, int32_t itemData)
{
    list.AddItem(text);
    list.SetItemData(list.NewIndex(), itemData);
}

// Removes from the end so that the remaining indexes stay valid: with 5 items and position 2,
// items 4, 3 and 2 go. Position 0 empties the list.
void RemoveFrom(KVListItems& list, int position)
{
    while (list.ListCount() > position)
        list.RemoveItem(list.ListCount() - 1);
}

void AddTemplates(KVListItems& list, DBClass* db, int32_t docType)
{
    if (!db)
        return;
    const TextDictionary templates = db->GetTemplates(docType);
    for (int i = 0; i < templates.Count(); ++i)
        AppendItem(list, templates.Items().at(i).toString(), templates.Keys().at(i).toInt());
}

}  // namespace

// The two lists run in parallel: the id at a position belongs to the key at the same position, so
// they must change together. A key already present is not looked for and would be stored twice.
void RememberedSelection::Add(const QString& key, int32_t id)
{
    m_keys.append(key);
    m_ids.append(id);
}

// Drops the first match from both lists to keep them aligned; an unknown key changes nothing.
void RememberedSelection::Remove(const QString& key)
{
    const qsizetype at = m_keys.indexOf(key);
    if (at < 0)
        return;
    m_keys.removeAt(at);
    m_ids.removeAt(at);
}

int32_t RememberedSelection::Item(const QString& key) const
{
    const qsizetype at = m_keys.indexOf(key);
    return at < 0 ? 0 : m_ids.at(at);
}

namespace KVListModule {

void FillList(KVListItems& list, int32_t objectType, DBClass* db, RememberedSelection* remembered,
              int32_t countryCode)
{
    DebugMod::Proc trace(12101001);
    // These two types need the old items: data sources read the selection from them, and filing
    // folders compare against them. The other folder types reach FillFolders with an empty list
    // and simply append.
    if (objectType != kDataSources && objectType != kFilingFolders)
        RemoveFrom(list, 0);
    switch (objectType) {
    case kTemplateFiles:
        FillTemplateFiles(list);
        break;
    case kReferenceFiles:
        AddFilesToList(list, GlobalX::GetDataFolder(), QStringLiteral("*.KVX"), true);
        AddFilesToList(list, GlobalX::GetDataFolder(), QStringLiteral("*.NDX"), true);
        break;
    case kDataSources:
        FillDataSourcesList(list, db, remembered, countryCode);
        break;
    case kFilingFolders:
        FillFolders(list, db, false, false);
        break;
    case kAllFolders:
        FillFolders(list, db, true, false);
        break;
    case kFoldersWithHidden:
        FillFolders(list, db, false, true);
        break;
    case kKvnFiles:
        AddFilesToList(list, GlobalX::GetDataFolder(), QStringLiteral("*.KVN"), true);
        break;
    case kDocumentTemplates:
        AddTemplates(list, db, -1);
        break;
    case kFoodTemplates:
        AddTemplates(list, db, 1);
        break;
    default:
        WER::Assert(false, QStringLiteral("KVL98981"));
        break;
    }
}

void FillDataSourcesList(KVListItems& list, DBClass* db, RememberedSelection* remembered, int32_t countryCode)
{
    DebugMod::Proc trace(12101002);
    if (!list.IsListBox())
        Err::Raise(ErrNo::TypeMismatch, QStringLiteral("KVListModule"),
                   QStringLiteral("Type mismatch: data sources are listed in a list box only."));
    // A working copy, so the caller's object stays as it was until the list has been rebuilt.
    RememberedSelection keep;
    if (remembered) {
        for (const QString& key : remembered->Keys())
            keep.Add(key, remembered->Item(key));
    }
    // Adds the ids selected on screen to the remembered ones. The two sets should not overlap,
    // since a refill removes every id it lists from the remembered set; an overlap trips the
    // assertion.
    for (int i = 0; i < list.ListCount(); ++i) {
        if (!list.Selected(i))
            continue;
        const QString key = QString::number(list.ItemData(i));
        WER::Assert(!keep.Exists(key), QStringLiteral("KVL8287387"));
        keep.Add(key, list.ItemData(i));
    }
    // Can only come after the loop above, which reads the selection from the items cleared here.
    list.Clear();

    DataSources& sources = Server::Instance().DataSources();
    for (int i = 0; i < sources.Count(); ++i) {
        const std::shared_ptr<kvsdrv> source = sources.items(i);
        if (!IsListableSource(*source))
            continue;
        const QString key = QString::number(source->ID());
        const bool isRemembered = keep.Exists(key);
        // A remembered source skips the hiding rules, so a selected source does not vanish when,
        // for example, the country filter changes.
        if (!isRemembered && IsDataSourceHidden(*source, db, countryCode))
            continue;
        AppendItem(list, source->name(), source->ID());
        list.SetSelected(list.NewIndex(), isRemembered);
        // What remains in keep at the end is the ids no listed source took. With 5 and 9
        // remembered and only 5 installed, 5 is listed as selected and 9 is handed back.
        keep.Remove(key);
    }
    if (remembered)
        *remembered = keep;
}

bool IsDataSourceHidden(const kvsdrv& source, const DBClass* db, int32_t countryCode)
{
    const int32_t id = source.ID();
    if (db && id == db->PublishID())
        return true;
    if (MainModule::IsKalorvane() && (id == kHiddenSourceA || id == kHiddenSourceB))
        return true;
    // With country 44, a source with id 2000 and country -1 passes, while id 500 with country -1
    // is hidden. A country code of 0 or below turns the filter off.
    if (countryCode > 0 && !(id > kHighestReservedSourceId && source.Country() == -1))
        return source.Country() != countryCode;
    return false;
}

// Id 0 stands for no id. The source is logged by its path, the one thing here that tells which
// file it came from.
bool IsListableSource(const kvsdrv& source)
{
    if (source.ID() != 0)
        return true;
    DebugMod::WriteLog(QStringLiteral("Data source without an id left out of the list: ") + source.path(), false, true);
    return false;
}

void FillFolders(KVListItems& list, DBClass* db, bool includeAll, bool showHidden)
{
    DebugMod::Proc trace(12101003);
    if (!db || !db->DB())
        return;
    const bool isTemplate = db->istemplate();
    // includeAll only picks the query; names starting with an underscore are still filtered in the
    // loop below.
    const std::shared_ptr<MyRecordset> rs = db->OpenRecordset(includeAll ? kAllFoldersSql : kFilingFoldersSql, 0);
    int position = 0;
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const QString name = rs->FValueStr(QStringLiteral("Name"));
        const int32_t id = rs->FValueLng(QStringLiteral("ID"), 0);
        if (name.startsWith(QLatin1Char('_')) && !showHidden && !isTemplate)
            continue;
        // position counts the folders accepted so far, and the items before it already match. With
        // A, B, D in the list and A, C, D in the database, A stays, B and D are removed at
        // position 1, then C and D are appended.
        if (position < list.ListCount()) {
            const bool same = list.List(position).compare(name, Qt::CaseInsensitive) == 0 &&
                              list.ItemData(position) == id;
            if (!same) {
                RemoveFrom(list, position);
                AppendItem(list, name, id);
            }
        } else {
            AppendItem(list, name, id);
        }
        ++position;
    }
    // Cuts off old items left beyond the last folder, as when folders at the end were deleted.
    RemoveFrom(list, position);
    rs->CloseRS();
}

void FillTemplateFiles(KVListItems& list)
{
    DebugMod::Proc trace(12101004);
    AddFilesToList(list, GlobalX::GetTemplatesFolder(), QStringLiteral("*.MVBT"), false);
    if (MainModule::IsKalorvane())
        AddFilesToList(list, GlobalX::GetTemplatesFolder(), QStringLiteral("*.KVT"), false);
}

void AddFilesToList(KVListItems& list, const QString& folder, const QString& pattern, bool allowDuplicates)
{
    DebugMod::Proc trace(12101005);
    ExtDir dir;
    dir.FindFor(folder, pattern, 0, false);
    for (int16_t i = 0; i < dir.Count(); ++i) {
        const QString title = GlobalX::GetFileTitle(dir.file(i));
        // The check runs against the growing list, so it also catches titles added by an earlier
        // pattern or earlier in this loop, whatever their letter case.
        if (allowDuplicates || !ListContains(list, title))
            AppendItem(list, title, 0);
    }
}

bool ListContains(const KVListItems& list, const QString& text)
{
    for (int i = 0; i < list.ListCount(); ++i) {
        if (list.List(i).compare(text, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QString RegionCode(int32_t countryCode)
{
    switch (countryCode) {
    case 1:
        return QStringLiteral("USA");
    case 44:
    case 679:
        return QStringLiteral("PAC");
    case 60:
        return QStringLiteral("MAL");
    case 61:
        return QStringLiteral("AUS");
    case 64:
        return QStringLiteral("NZL");
    default:
        return QStringLiteral("OTH");
    }
}

}  // namespace KVListModule
