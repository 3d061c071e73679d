// The food names list: every food the food selection lists search, built
// from the open database's documents and the selected data sources, and
// rebuilt only when the database changed.

#include "data/DBClass.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/Publics.h"
#include "core/TimerClass.h"
#include "data/Server.h"
#include "db/MyDatabase.h"
#include "db/MyRecordset.h"
#include "db/TextOrder.h"

#include <QHash>

#include <algorithm>

namespace {

// Columns of the food names query, by position.
namespace FoodNameColumn {
enum : int { Id, Name, FolderName, TemplateId, TemplateName, Icon, UserId };
}  // namespace FoodNameColumn

// Arrays are enlarged by this many entries when the count proves too small.
constexpr qsizetype kGrowth = 1000;

QVariantList SourceIdList(const QVector<int32_t>& ids)
{
    QVariantList list;
    list.reserve(ids.size());
    for (const int32_t id : ids)
        list.append(id);
    return list;
}

// The six arrays of the list, with entry 0 and nothing else.
void ResetToPlaceholder(QStringList& names, QStringList& ids, QStringList& folderNames, QStringList& dsNames,
                        QVector<int32_t>& docStatus, QVector<int32_t>& iconIds)
{
    names = QStringList{QString()};
    ids = QStringList{QString()};
    folderNames = QStringList{QString()};
    dsNames = QStringList{QString()};
    docStatus = QVector<int32_t>{0};
    iconIds = QVector<int32_t>{0};
}

// The entries from first on, put in the order given (positions counted
// from first).
template <typename List>
void Reorder(List& list, qsizetype first, const std::vector<int32_t>& order)
{
    List sorted;
    sorted.reserve(static_cast<qsizetype>(order.size()));
    for (const int32_t at : order)
        sorted.append(std::move(list[first + at]));
    list.resize(first);
    list.append(std::move(sorted));
}

void PutInNameOrder(qsizetype first, const std::vector<int32_t>& order, QStringList& names, QStringList& ids,
                    QStringList& folderNames, QStringList& dsNames, QVector<int32_t>& docStatus,
                    QVector<int32_t>& iconIds)
{
    Reorder(names, first, order);
    Reorder(ids, first, order);
    Reorder(folderNames, first, order);
    Reorder(dsNames, first, order);
    Reorder(docStatus, first, order);
    Reorder(iconIds, first, order);
}

}  // namespace

int32_t DBClass::KindOfTemplate(const QString& templateName)
{
    if (templateName.compare(QStringLiteral("Ingredient"), Qt::CaseInsensitive) == 0)
        return kKindIngredient;
    if (templateName.compare(QStringLiteral("Recipe"), Qt::CaseInsensitive) == 0)
        return kKindRecipe;
    if (templateName.compare(QStringLiteral("Food"), Qt::CaseInsensitive) == 0)
        return kKindFood;
    return kKindOther;
}

QString DBClass::FoodNamesSql(bool withUnderscoreFolders) const
{
    // The folder ids are this object's own numbers; "_" in the LIKE pattern
    // is a plain character, as the access layer keeps it. The rows come
    // unsorted: FillDatabaseFoodNames puts them in name order itself.
    return QStringLiteral("SELECT d!ID AS Id,d!Name AS Name,f!Name AS FName,d!BasedOnTemplateId AS TemplateID,"
                          "t!Name AS TemplateName,t!Icon AS Icon,d!SourceID as UserID") +
           QStringLiteral(" FROM Documents AS d, Documents AS t, Folders AS f") +
           QStringLiteral(" WHERE d!BasedOnTemplateId=t!Id") + QStringLiteral(" AND t!DocType=1") +
           QStringLiteral(" AND d!FolderId<>") + QString::number(m_templatesFolderID) +
           QStringLiteral(" AND d!FolderId<>") + QString::number(m_deletedItemsFolderID) +
           (withUnderscoreFolders ? QString() : QStringLiteral(" AND NOT f!Name LIKE '_*'")) +
           QStringLiteral(" AND d!FolderId=f!Id") + QStringLiteral(";");
}

void DBClass::FillDatabaseFoodNames(bool forGlobalList, QStringList& names, QStringList& ids,
                                    QStringList& FolderNames, QStringList& DSNames, QVector<int32_t>& DocStatus,
                                    QVector<int32_t>& IconIds)
{
    DebugMod::Proc trace(6102004);
    const auto rs = Connection().OpenRecordset(FoodNamesSql(!forGlobalList),
                                               forGlobalList ? DAOConst::dbOpenSnapshot : DAOConst::dbOpenDynaset);
    rs->SetLockEdits(false);
    const bool edition3 = forGlobalList && IsKind3Database();
    const QString userIdSeparator = QStringLiteral(" -- ");
    // One pass over the rows: the arrays grow as the rows come rather than
    // after a second pass to count them. They are sorted by the names as
    // the database orders text, which is several times quicker than the
    // engine's sorter over a hundred thousand foods.
    const qsizetype first = names.size();
    std::vector<QVariant> keys;
    for (qsizetype at = first; !rs->IsEOF(); rs->MoveNext(), ++at) {
        if (at == names.capacity()) {
            // By at least half again each time: a fixed step would copy
            // the arrays over and over on a database of many foods.
            const qsizetype room = std::max(at + kGrowth, at + at / 2);
            for (QStringList* list : {&names, &ids, &FolderNames, &DSNames})
                list->reserve(room);
            DocStatus.reserve(room);
            IconIds.reserve(room);
        }
        QString name = rs->FieldValue(FoodNameColumn::Name).toString();
        if (edition3) {
            const QString userId = rs->FieldValue(FoodNameColumn::UserId).toString();
            if (!userId.isEmpty())
                name += userIdSeparator + userId;
        }
        names.append(name);
        ids.append(rs->FieldValue(FoodNameColumn::Id).toString());
        FolderNames.append(rs->FieldValue(FoodNameColumn::FolderName).toString());
        DSNames.append(QString());
        IconIds.append(rs->FieldValue(FoodNameColumn::Icon).toInt());
        DocStatus.append(KindOfTemplate(rs->FieldValue(FoodNameColumn::TemplateName).toString()) | kDatabaseDocument |
                         kListedEntry);
        keys.push_back(rs->FieldValue(FoodNameColumn::Name));
    }
    rs->CloseRS();
    PutInNameOrder(first, TextOrder::StableOrder(keys), names, ids, FolderNames, DSNames, DocStatus, IconIds);
}

void DBClass::FillFoodNamesFromListing(const std::vector<ListedDocument>& listed, Publics::FoodNameArrays& list)
{
    DebugMod::Proc trace(6102005);
    // The templates the documents are based on, read by id: the food
    // documents' type, their names and their pictures.
    struct Template {
        QString name;
        int32_t icon = 0;
    };
    std::vector<int32_t> templateIds;
    for (const ListedDocument& document : listed)
        if (std::find(templateIds.begin(), templateIds.end(), document.templateId) == templateIds.end())
            templateIds.push_back(document.templateId);
    QHash<int32_t, Template> foodTemplates;
    for (const int32_t id : templateIds) {
        const auto rs =
            Connection().OpenRecordset(QStringLiteral("SELECT Name, Icon FROM Documents WHERE ID=? AND DocType=1;"),
                                       DAOConst::dbOpenSnapshot, false, {id});
        if (!rs->IsEOF())
            foodTemplates.insert(id, {rs->FieldValue(0).toString(), rs->FieldValue(1).toInt()});
        rs->CloseRS();
    }
    const bool edition3 = IsKind3Database();
    const QString userIdSeparator = QStringLiteral(" -- ");
    const qsizetype room = list.names.size() + static_cast<qsizetype>(listed.size());
    for (QStringList* names : {&list.names, &list.ids, &list.FolderNames, &list.DSNames})
        names->reserve(room);
    list.DocStatus.reserve(room);
    list.IconIds.reserve(room);
    for (const ListedDocument& document : listed) {
        const auto found = foodTemplates.constFind(document.templateId);
        if (found == foodTemplates.cend())
            continue;
        list.names.append(edition3 && !document.userId.isEmpty() ? document.name + userIdSeparator + document.userId
                                                                 : document.name);
        list.ids.append(QString::number(document.id));
        list.FolderNames.append(document.folder);
        list.DSNames.append(QString());
        list.IconIds.append(found->icon);
        list.DocStatus.append(KindOfTemplate(found->name) | kDatabaseDocument | kListedEntry);
    }
}

double DBClass::CurrentUpdateID()
{
    // A closed database has no update ID: it is not read as 0, which would
    // look like another copy's change.
    Connection();
    if (!m_updateIdRS)
        return 0;
    // Read afresh and let go at once: a statement kept stepped would hold
    // the file's read lock until its next use, and another program's commit
    // would wait on it for as long as the command that read it runs.
    const auto rs = Connection().OpenRecordset(QStringLiteral("SELECT UpdateID FROM Properties;"),
                                               DAOConst::dbOpenSnapshot);
    const double updateId = rs->IsEOF() ? 0 : rs->FValue(QStringLiteral("UpdateID")).toDouble();
    rs->CloseRS();
    return updateId;
}

void DBClass::RefreshFoodNamesList(bool ForceFullRefresh, bool& IsRefreshed)
{
    DebugMod::Proc trace(6102001);
    IsRefreshed = false;
    const double updateId = CurrentUpdateID();
    const Publics::FoodNameArrays& list = Publics::FoodNamesList();
    if (!ForceFullRefresh && !list.names.isEmpty() && updateId == m_lastSeenUpdateID)
        return;
    BuildFoodNamesList(
        updateId,
        [this](Publics::FoodNameArrays& built) {
            FillDatabaseFoodNames(true, built.names, built.ids, built.FolderNames, built.DSNames, built.DocStatus,
                                  built.IconIds);
        },
        IsRefreshed);
}

void DBClass::RefreshFoodNamesListFrom(const std::vector<ListedDocument>& listed, double updateId, bool& IsRefreshed)
{
    DebugMod::Proc trace(6102006);
    IsRefreshed = false;
    const double current = CurrentUpdateID();
    if (current != updateId) {
        RefreshFoodNamesList(false, IsRefreshed);
        return;
    }
    const Publics::FoodNameArrays& list = Publics::FoodNamesList();
    if (!list.names.isEmpty() && current == m_lastSeenUpdateID)
        return;
    BuildFoodNamesList(
        current, [this, &listed](Publics::FoodNameArrays& built) { FillFoodNamesFromListing(listed, built); },
        IsRefreshed);
}

void DBClass::BuildFoodNamesList(double updateId, const std::function<void(Publics::FoodNameArrays&)>& fillDatabase,
                                 bool& IsRefreshed)
{
    Publics::FoodNameArrays& list = Publics::FoodNamesList();
    Publics::InitGlobalArrays();
    try {
        TimerClass stopwatch;
        stopwatch.Reset();
        if (m_db && m_allowSelectionFromDatabase)
            fillDatabase(list);
        DebugMod::WriteLog(QStringLiteral("Load  database names - Count=") + QString::number(list.names.size() - 1) +
                               QStringLiteral(" time=") + stopwatch.ElapsedSeconds() + QStringLiteral("secs)"),
                           false, false);
        stopwatch.Reset();
        if (m_allowSelectionFromDataSources) {
            QVector<int32_t> dsids;
            FoodSelectionDSIds(dsids);
            bool changed = false;
            Server::Instance().Refresh2(changed);
            const QVariantList sourceIds = SourceIdList(dsids);
            Server::Instance().GetFoodNames(list.names, list.ids, list.FolderNames, list.DSNames, list.DocStatus,
                                            list.IconIds, &sourceIds);
        }
        DebugMod::WriteLog(QStringLiteral("Loaded Server Names Total=") + QString::number(list.names.size() - 1) +
                               QStringLiteral(" (") + stopwatch.ElapsedSeconds() + QStringLiteral("secs)"),
                           false, false);
    } catch (...) {
        // A partial list would pass for the whole one: the next call builds
        // again from nothing.
        list.names.clear();
        throw;
    }
    m_lastSeenUpdateID = updateId;
    IsRefreshed = true;
}

void DBClass::GetDatabaseFoodNames(const QVector<int32_t>& dsids, QStringList& names, QStringList& ids,
                                   QStringList& FolderNames, QStringList& DSNames, QVector<int32_t>& DocStatus,
                                   QVector<int32_t>& IconIds)
{
    DebugMod::Proc trace(6102002);
    Connection();
    ResetToPlaceholder(names, ids, FolderNames, DSNames, DocStatus, IconIds);
    FillDatabaseFoodNames(false, names, ids, FolderNames, DSNames, DocStatus, IconIds);
    bool changed = false;
    Server::Instance().Refresh2(changed);
    const QVariantList sourceIds = SourceIdList(dsids);
    Server::Instance().GetFoodNames(names, ids, FolderNames, DSNames, DocStatus, IconIds, &sourceIds);
}

void DBClass::Refresh(bool IsRefreshServer)
{
    DebugMod::Proc trace(6102003);
    Publics::InitGlobalArrays();
    GlobalX::SetBusyState(true, false);
    Server& server = Server::Instance();
    if (IsRefreshServer) {
        server.Refresh();
        Publics::FoodNamesList().names.clear();
    } else {
        bool changed = false;
        server.Refresh2(changed);
        if (changed)
            Publics::FoodNamesList().names.clear();
    }
    // With nothing open there is nothing to open again (an empty path would
    // mark this object failed for good).
    const QString path = CurrentDatabasePath();
    if (!path.isEmpty())
        OpenDB2(path);
    GlobalX::SetBusyState(false, false);
}
