// The engine's set-up on a survey database, the description lists of the
// mapping window and the clearing of the default mappings.

#include "fooddescriptions/MapFDDFoodsBuilder.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/WER.h"
#include "data/DBClass.h"
#include "data/DataSources.h"
#include "data/Server.h"
#include "data/kvsdrv.h"
#include "db/MyDatabase.h"
#include "db/MyRecordset.h"

#include <QListWidget>

namespace {

// The reference data sources of a survey, in preference order.
constexpr int32_t kPreferredSource = 30;
constexpr int32_t kVollarnSource = 31;
constexpr int32_t kNuttabSource = 20;
constexpr int32_t kAusnutSource = 6;
constexpr int32_t kStandardReferenceSource = 5;

// The text ends inside the sub-select: the filter that uses it must add its condition on Note and
// the closing bracket. Id=Documents.Id ties the sub-select to the document row being tested.
const QString kSubSelect = QStringLiteral("       AND EXISTS (SELECT * ") + QStringLiteral("                   FROM DocFoods ") +
                           QStringLiteral("                   WHERE Id=Documents.Id ");

}  // namespace

// ---- The result lists -----------------------------------------------------------------------------

QString MapFDDFoodsBuilder::MatchList::Item(const QString& key) const
{
    const auto found = m_index.constFind(key);
    // The place found in m_index is valid for m_items because Add appends to both lists together.
    // An unknown key gives a null text.
    return found == m_index.cend() ? QString() : m_items[*found];
}

// The first text of a key stays: adding the key again changes neither the text nor the order.
void MapFDDFoodsBuilder::MatchList::Add(const QString& key, const QString& text)
{
    if (m_index.contains(key))
        return;
    // The place is taken before the key is appended, so it is the index the new entry is about to
    // get: with two keys in the list the third gets 2.
    m_index.insert(key, static_cast<int>(m_keys.size()));
    m_keys.append(key);
    m_items.append(text);
}

// All three containers are emptied together, since a place left in m_index would point past the
// end of m_items.
void MapFDDFoodsBuilder::MatchList::Clear()
{
    m_keys.clear();
    m_items.clear();
    m_index.clear();
}

// ---- Set-up ------------------------------------------------------------------------------------------

MapFDDFoodsBuilder::MapFDDFoodsBuilder() = default;
MapFDDFoodsBuilder::~MapFDDFoodsBuilder() = default;

// The kind of the database is asked only once it is known to be open. A false answer has already
// shown the message, so callers just return.
bool MapFDDFoodsBuilder::IsSurveyDatabase() const
{
    if (m_db && m_db->DB() &&
        (m_db->IsVollarn(QString()) || m_db->IsPastrel(QString()) || m_db->IsCarrow(QString())))
        return true;
    GlobalX::ShowErrorWithDetail(QStringLiteral("invalid database."), QString(), QString());
    return false;
}

// The database is bound and the old sources are dropped before the check. After a refusal the
// engine therefore has no sources and matching finds nothing, rather than answering from the
// previous survey's foods.
void MapFDDFoodsBuilder::Init(std::shared_ptr<DBClass> db, bool tellMissingSources)
{
    DebugMod::Proc trace(28203001);
    m_db = std::move(db);
    m_sources.clear();
    if (!IsSurveyDatabase())
        return;
    LoadMatchingTerms();
    QList<int32_t> ids{kPreferredSource};
    if (!m_db->IsPastrel(QString()) && !m_db->IsCarrow(QString()))
        ids << kVollarnSource;
    ids << kNuttabSource << kAusnutSource << kStandardReferenceSource;
    DataSources& installed = Server::Instance().DataSources();
    QStringList missing;
    // The order of ids becomes the order of m_sources, which DataSourcePreference reads as the
    // ranking. A source that is not installed leaves no gap: without 31 the sources 30, 20, 6 and
    // 5 rank 0, 1, 2 and 3.
    for (const int32_t id : ids) {
        if (!installed.Exists(id)) {
            missing << QString::number(id);
            continue;
        }
        auto source = std::make_unique<Source>();
        source->driver = installed.Item(id);
        source->id = source->driver->ID();
        source->abbrev = source->driver->Abbrev();
        source->index = BuildFoodNameIndex(*source->driver);
        // A negative count is raised to 0 before the cast, which would otherwise turn it into a
        // huge size. The four arrays below are indexed by the driver's food number and have to
        // keep this common length.
        const size_t foods = static_cast<size_t>(std::max(0, source->driver->Count()));
        source->counts.assign(foods, 0);
        // A run takes the smallest position it meets, so each food starts at kNoPosition (99),
        // which Score also reads as "the food term was not found".
        source->positions.assign(foods, Source::kNoPosition);
        source->mapToTexts.assign(foods, QString());
        source->mapToKnown.assign(foods, false);
        m_sources.push_back(std::move(source));
    }
    if (!tellMissingSources || missing.isEmpty())
        return;
    if (missing.size() == 1)
        GlobalX::ShowInfo(QStringLiteral("The reference data source ") + missing.first() +
                          QStringLiteral(" is not installed; the descriptions are matched without it."));
    else
        GlobalX::ShowInfo(QStringLiteral("The reference data sources ") + missing.join(QStringLiteral(", ")) +
                          QStringLiteral(" are not installed; the descriptions are matched without them."));
}

int32_t MapFDDFoodsBuilder::CountFoodDescriptions(const QString& folder) const
{
    if (!m_db || !m_db->DB())
        return 0;
    // An unknown folder name counts as a folder without descriptions, so no query is run for an id
    // of 0 or less.
    const int32_t folderId = m_db->FolderIdFromName(folder);
    if (folderId <= 0)
        return 0;
    const auto rs = m_db->DB()->OpenRecordset(QStringLiteral("SELECT Count(*) AS N FROM Documents WHERE DocType=1 AND FolderID=?"),
                                              DAOConst::dbOpenSnapshot, false, {folderId});
    const int32_t count = rs->IsEOF() ? 0 : rs->FValueLng(QStringLiteral("N"), 0);
    rs->CloseRS();
    return count;
}

QList<int32_t> MapFDDFoodsBuilder::DataSourceIds() const
{
    QList<int32_t> ids;
    for (const std::unique_ptr<Source>& source : m_sources)
        ids << source->id;
    return ids;
}

int32_t MapFDDFoodsBuilder::DataSourcePreference(int32_t dataSourceId) const
{
    for (size_t i = 0; i < m_sources.size(); ++i)
        if (m_sources[i]->id == dataSourceId)
            return static_cast<int32_t>(i);
    return -1;
}

// ---- The description list ----------------------------------------------------------------------------

void MapFDDFoodsBuilder::LoadFoodDescriptions(const QString& startch, QListWidget* List, const QString& Filter,
                                              bool IsShowIfBasedOn)
{
    DebugMod::Proc trace(28203002);
    (void)startch;
    // After a refusal the list keeps its old rows, because it is cleared only when the new
    // recordset is open.
    if (!IsSurveyDatabase())
        return;
    // The pieces are joined without separators, so the blanks at their ends keep the SQL words
    // apart.
    QString sql = QStringLiteral("SELECT * ") + QStringLiteral(" FROM Documents ") + QStringLiteral(" WHERE DocType=1 ") +
                  QStringLiteral("       AND FolderID = ") + QString::number(m_db->FolderIdFromName(QStringLiteral("Foods")));
    if (!IsShowIfBasedOn)
        sql += QStringLiteral("       AND (CalcMethod=0 OR calcMethod=3) ");
    // The mark in Note tells who made a mapping row, and one such row is enough. A description
    // with both a USER and an AUTO row is therefore listed under both filters, while "Not Mapped"
    // asks for no DocFoods row at all, whatever its mark.
    if (GlobalX::SameText(Filter, QStringLiteral("User Mapped")))
        sql += kSubSelect + QStringLiteral("                   AND Note LIKE '*$SOURCE=USER*')");
    else if (GlobalX::SameText(Filter, QStringLiteral("Default Mappings")))
        sql += kSubSelect + QStringLiteral("                   AND Note LIKE '*$SOURCE=AUTO*')");
    else if (GlobalX::SameText(Filter, QStringLiteral("Not Mapped")))
        sql += QStringLiteral("       AND NOT EXISTS (SELECT * ") + QStringLiteral("                   FROM DocFoods ") +
               QStringLiteral("                   WHERE Id=Documents.Id )");
    else if (!GlobalX::SameText(Filter, QStringLiteral("All")))
        WER::FatalError(QStringLiteral("MFDD828721"), true);
    sql += QStringLiteral(" ORDER BY Name;");
    const auto rs = m_db->OpenRecordset(sql, DAOConst::dbOpenDynaset);
    List->clear();
    for (; !rs->IsEOF(); rs->MoveNext()) {
        // Giving the list as parent inserts the item at the end and makes the list its owner, so
        // it must be neither added nor deleted here.
        auto* item = new QListWidgetItem(rs->FValueStr(QStringLiteral("Name")), List);
        item->setData(Qt::UserRole, rs->FValueLng(QStringLiteral("Id"), -1));
    }
    rs->CloseRS();
}

// Init has to have bound a database first. The rows go one by one and not by document: a
// description with one USER and one AUTO row loses only the AUTO row.
void MapFDDFoodsBuilder::ClearAllDefaultMappings()
{
    DebugMod::Proc trace(28203003);
    if (!GlobalX::AskQuestionNoByDefault(QStringLiteral("WARNING: if you continue all default mappings will be deleted. continue?")))
        return;
    // The unqualified Note of the sub-select is the DocFoods row's: the
    // documents keep their text in Notes.
    m_db->Execute(QStringLiteral("DELETE FROM DocFoods ") + QStringLiteral(" WHERE Id IN (") +
                  QStringLiteral("              SELECT Id ") + QStringLiteral("              FROM Documents") +
                  QStringLiteral("              WHERE doctype = 1") + QStringLiteral("              AND FolderID>=100") +
                  QStringLiteral("              AND Note LIKE '*$SOURCE=AUTO*')"));
}

// ---- DocFoods helpers ------------------------------------------------------------------------------------

bool MapFDDFoodsBuilder::HasDocFoods(DBClass& db, int32_t id)
{
    const auto rs = db.DB()->OpenRecordset(QStringLiteral("SELECT * FROM DocFoods WHERE id=?"), DAOConst::dbOpenSnapshot,
                                           false, {id});
    const bool has = !rs->IsEOF();
    rs->CloseRS();
    return has;
}

int32_t MapFDDFoodsBuilder::NextDocFoodSeqNo(DBClass& db, int32_t id)
{
    // The descending order puts the highest SeqNo in the first row, so one read is enough. Rows 0,
    // 1 and 4 give 5: gaps are not filled.
    const auto rs = db.DB()->OpenRecordset(QStringLiteral("SELECT SeqNo FROM DocFoods WHERE id=? ORDER BY SeqNo DESC;"),
                                           DAOConst::dbOpenSnapshot, false, {id});
    const int32_t next = rs->IsEOF() ? 0 : rs->FValueLng(QStringLiteral("SeqNo"), 0) + 1;
    rs->CloseRS();
    return next;
}
