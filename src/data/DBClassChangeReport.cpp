// The change reports of a published database against the data source it
// was published as: the HTML page of changed analyses, names, declarations
// and statements, and the plain-text list of the interview system's food
// names.

#include "data/DBClass.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/ProgressMod.h"
#include "core/Switches.h"
#include "core/WER.h"
#include "data/DataSources.h"
#include "data/Server.h"
#include "data/kvsdrv.h"
#include "db/MyDatabase.h"
#include "db/MyRecordset.h"
#include "nutrition/CalcFunctions.h"
#include "nutrition/Composition.h"
#include "nutrition/IList.h"
#include "nutrition/Nutrients.h"
#include "nutrition/nutrient.h"

#include <QDateTime>
#include <QLocale>
#include <QSet>
#include <QSaveFile>
#include <QTextStream>

#include <cmath>
#include <utility>
#include <vector>

namespace {

// A difference in these never makes a document changed.
bool IsExcludedNutrient(int32_t id)
{
    return id == 1048 || id == 1052 || id == 1054;
}

// Text going into the HTML page as text, not mark-up.
QString Html(const QString& text)
{
    return text.toHtmlEscaped();
}

// Whether a published value and a database value per 100 g differ: amounts
// by more than one part in 100000 of their sum, word codes as text.
bool ValuesDiffer(float published, float database, const QString& publishedText, const QString& databaseText)
{
    const bool publishedIsCode = published > -32.0f && published < 0.0f;
    const bool databaseIsCode = database > -32.0f && database < 0.0f;
    if (publishedIsCode || databaseIsCode)
        return publishedText.compare(databaseText, Qt::CaseInsensitive) != 0;
    if (CalcFunctions::IsUnknown(published) != CalcFunctions::IsUnknown(database))
        return true;
    const double p = published;
    const double d = database;
    if (p == d)
        return false;
    // Two opposite amounts have no relative difference to speak of: they differ.
    if (d + p == 0.0)
        return true;
    return std::abs((p - d) / (d + p) / 2.0) > 0.00001;
}

// The ingredient statement both sides of the report compare.
QString Statement(IList& list)
{
    return list.listing(0, false, nullptr, 100.0f, QString());
}

// The published side's statement. A published food whose list holds only
// itself, under its own declaration name, is compared by that entry's
// statement, when its own differs from the database's.
QString PublishedStatement(IList& published, const QString& databaseStatement)
{
    const QString statement = Statement(published);
    if (statement.compare(databaseStatement, Qt::CaseInsensitive) == 0 || published.Count() != 1 ||
        published.iname(0).compare(published.DeclarationName(), Qt::CaseInsensitive) != 0)
        return statement;
    return Statement(*published.ItemComposition(0)->IList());
}

// Entries of a document's change list in the order they were made; a key
// already in use keeps its first text.
class ChangeList
{
public:
    void Add(const QString& key, const QString& text)
    {
        for (const auto& entry : m_entries)
            if (entry.first == key)
                return;
        m_entries.emplace_back(key, text);
    }
    bool IsEmpty() const { return m_entries.empty(); }
    const std::vector<std::pair<QString, QString>>& Entries() const { return m_entries; }

private:
    std::vector<std::pair<QString, QString>> m_entries;
};

// Document id to display name in the order of insertion.
class DocumentList
{
public:
    void Add(int32_t id, const QString& name)
    {
        for (const auto& entry : m_entries)
            if (entry.first == id)
                return;
        m_entries.emplace_back(id, name);
    }
    void Write(QTextStream& out) const
    {
        for (const auto& entry : m_entries)
            out << entry.second << "<br>\n";
    }

private:
    std::vector<std::pair<int32_t, QString>> m_entries;
};

// The data source a report compares with: the one given, else the
// installed data source the database was published as.
std::shared_ptr<kvsdrv> ComparisonSource(DBClass& db, const std::shared_ptr<kvsdrv>& given, const char* routine)
{
    if (given)
        return given;
    WER::Assert(db.IsPublishedDatabase(), QStringLiteral("DBC77463"));
    std::shared_ptr<kvsdrv> source = Server::Instance().DataSources().Item(db.PublishID());
    if (!source)
        throw KvError(5, QStringLiteral("DBClass.") + QLatin1String(routine),
                      QStringLiteral("The data source %1 of this database is not installed").arg(db.PublishID()));
    return source;
}

// ---- The interview system's report --------------------------------------

const QString kLine18 = QStringLiteral("------------------");
const QString kLine24 = QStringLiteral("------------------------");

// A published food document of the interview system's list.
struct InterviewItem {
    int32_t id;
    QString name;
};

enum class ItemClass { Unchanged, Renamed, New };

// Matched by id first; a food of the item's name under another id counts
// as the same food.
ItemClass Classify(kvsdrv& source, const InterviewItem& item)
{
    if (source.Exists(item.id))
        return source.FoodName(item.id).trimmed().compare(item.name.trimmed(), Qt::CaseInsensitive) != 0
                   ? ItemClass::Renamed
                   : ItemClass::Unchanged;
    return source.FoodExists(item.name) ? ItemClass::Unchanged : ItemClass::New;
}

// The published food documents by name: made from a food template,
// published themselves or lying in a published folder, outside the
// templates and deleted-items folders, and, unless withDraftFolders,
// outside folders whose names begin with "_".
std::vector<InterviewItem> InterviewItems(DBClass& db, bool withDraftFolders)
{
    const QString sql = QStringLiteral("SELECT d.*,f!isPublished AS IsInUse ") +
                        QStringLiteral(" FROM Documents AS d, Documents AS t,Folders AS f") +
                        QStringLiteral(" WHERE d!BasedOnTemplateId=t!Id") + QStringLiteral(" AND d!FolderId=f!Id") +
                        QStringLiteral(" AND (f!IsPublished=TRUE OR d!IsPublished=TRUE)") +
                        QStringLiteral(" AND t!DocType=1") + QStringLiteral(" AND d!FolderId<>?") +
                        QStringLiteral(" AND d!FolderId<>?") +
                        (withDraftFolders ? QString() : QStringLiteral(" AND f!Name NOT LIKE '_*'")) +
                        QStringLiteral(" ORDER BY d!Name;");
    const auto rs = db.DB()->OpenRecordset(sql, DAOConst::dbOpenDynaset, false,
                                                  {db.templatesfolderid(), db.DeletedItemsFolderID()});
    std::vector<InterviewItem> items;
    for (; !rs->IsEOF(); rs->MoveNext())
        items.push_back({rs->FValue(QStringLiteral("id")).toInt(), rs->FValueStr(QStringLiteral("Name"))});
    rs->CloseRS();
    return items;
}

// Steps the given bar, or without one the shared progress window, once per
// item of a pass.
class ItemProgress
{
public:
    ItemProgress(DBClass::ProgressSteps* bar, int32_t count) : m_bar(bar)
    {
        if (m_bar) {
            m_bar->SetMax(count);
            m_bar->Start();
        }
    }
    void Item(int32_t number, const QString& name)
    {
        if (m_bar) {
            if (number > 0)
                m_bar->Increment();
            return;
        }
        ProgressMod::SetProgressText(QStringLiteral("Analysing ") + name + QStringLiteral("..."));
        ProgressMod::StepProgress(number, QString());
    }

private:
    DBClass::ProgressSteps* m_bar;
};

// The item's line of the detailed list: its marker, a tab and its name laid
// out under the one before, a renamed item followed by its published name.
QString DetailLine(kvsdrv& source, const InterviewItem& item, ItemClass kind, const QString& newMarker,
                   const QString& previous)
{
    const QString marker = kind == ItemClass::Renamed ? QStringLiteral("REN")
                           : kind == ItemClass::New   ? newMarker
                                                      : QStringLiteral("   ");
    QString line = marker + QLatin1Char('\t') + DBClass::IndentedName(item.name, previous);
    if (kind == ItemClass::Renamed)
        line += QStringLiteral("  [from ") + source.FoodName(item.id) + QLatin1Char(']');
    return line;
}

}  // namespace

void DBClass::CompareToDatasource(const QString& fileName, ProgressSteps* progressBar,
                                  const std::shared_ptr<kvsdrv>& dataSource)
{
    DebugMod::Proc trace(6210001);
    QString text;
    {
        QTextStream out(&text);
        QString title = DatabaseName();
        out << "<html>\n"
            << "<head>\n"
            << "<meta http-equiv=Content-Type content=\"text/html; charset=windows-1252\">\n"
            << "<Style>\n"
            << "span.ChangedText{color:#0070C0;font-weight:bold;}\n"
            << "span.NewText{color:#0070C0;}\n"
            << "span.UnchangedText{}\n"
            << "span.DeletedText{text-decoration:line-through;}\n"
            << "</style>\n"
            << "</head>\n"
            << "<h1>" << Html(GlobalX::CapitaliseFirst(title)) << " change report</h1>\n";
        CompareToDatasource2(out, progressBar, dataSource);
        out << "</body>\n"
            << "</html>\n";
    }
    // The page is Windows-1252 text; it replaces an older file only once
    // written whole.
    QByteArray bytes;
    GlobalX::StringToBytes(text, bytes);
    bytes.truncate(text.size());
    QSaveFile file(GlobalX::FileSystemPath(fileName));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw KvError(75, QStringLiteral("DBClass.CompareToDatasource"),
                      QStringLiteral("Unable to write %1: %2").arg(fileName, file.errorString()));
}

void DBClass::CompareToDatasource2(QTextStream& stream, ProgressSteps* progressBar,
                                   const std::shared_ptr<kvsdrv>& dataSource)
{
    DebugMod::Proc trace(6210002);
    const bool ownSource = !dataSource;
    const std::shared_ptr<kvsdrv> source = ComparisonSource(*this, dataSource, "CompareToDatasource2");

    stream << "<p>Database: " << Html(databasepath()) << "<br>\n"
           << "Date: " << QLocale::system().toString(QDate::currentDate(), QLocale::LongFormat) << "<br>\n"
           << "Data Source Name:\t" << Html(source->name()) << "<br>\n"
           << "Data Source Path:\t" << Html(source->path()) << "<br>\n"
           << "Data Source ID:\t" << source->ID() << "<br>\n"
           << "Data Source Version:\t" << source->Revision() << "<br>\n"
           << "Last Published: \t" << QLocale::system().toString(source->ReleaseDate(), QLocale::ShortFormat)
           << "</p>\n"
           << "\n"
           << "<h3>CHANGED DOCUMENTS</h3>\n";

    const bool compareLabelling = ownSource && !MainModule::IsMenuvale() && DatabaseApplicationEdition() == 3;
    const auto rs = OpenRecordset(QStringLiteral("SELECT d.ID ,d.Name ") + QStringLiteral(" FROM Documents d, Folders f") +
                                      QStringLiteral(" WHERE d.FolderId=f.ID") + QStringLiteral(" AND d.DocType=1") +
                                      QStringLiteral(" AND (") + QStringLiteral("           d.IsPublished ") +
                                      QStringLiteral("           OR f.IsPublished ") + QStringLiteral("           )") +
                                      QStringLiteral(" ORDER BY d.Name;"),
                                  DAOConst::dbOpenDynaset);
    // The documents are read first: every analysis below asks the database
    // again.
    std::vector<std::pair<int32_t, QString>> documents;
    while (!rs->IsEOF()) {
        documents.emplace_back(rs->FValue(QStringLiteral("id")).toInt(), rs->FValueStr(QStringLiteral("Name")));
        rs->MoveNext();
    }
    rs->CloseRS();
    if (progressBar) {
        progressBar->SetMax(static_cast<int32_t>(documents.size()));
        progressBar->Start();
    }
    const auto catalogue = Nutrients();
    DocumentList changed, added, unchanged;
    int32_t lastChanged = -1;
    int32_t number = 0;
    for (const auto& [id, name] : documents) {
        const QString display = Html(name + QStringLiteral("  (") + FolderName(DocFolderId(id)) + QLatin1Char(')'));
        if (progressBar) {
            if (number > 0)
                progressBar->Increment();
        } else {
            ProgressMod::SetProgressText(QStringLiteral("Analysing ") + display + QStringLiteral("..."));
            ProgressMod::StepProgress(number, QString());
        }
        auto enterChanged = [&, id = id] {
            if (lastChanged != id) {
                changed.Add(id, display);
                lastChanged = id;
            }
        };
        ChangeList changes;
        bool changesFound = false;
        if (!source->Exists(id)) {
            added.Add(id, display);
        } else {
            if (source->FoodName(id).trimmed().compare(name.trimmed(), Qt::CaseInsensitive) != 0) {
                changes.Add(display, QStringLiteral("Renamed from: ") + Html(source->FoodName(id)));
                enterChanged();
                changesFound = true;
            }
            const auto published = std::make_shared<Composition>();
            QString newName, newIid, newMeasureG;
            int16_t mapStatus = 0, publishedError = 0, databaseError = 0;
            source->CalcAmount(&Server::Instance().DataSources(), published, QString(), QString::number(id),
                               QStringLiteral("100"), QStringLiteral("g"), QString(), QString(), newName, newIid,
                               newMeasureG, mapStatus, publishedError);
            published->AttemptToDeriveMissingValues();
            CompositionRef current = std::make_shared<Composition>();
            CalcAmount(current, QString(), QString::number(id), 100.0f, QStringLiteral("g"), QString(), QString(),
                       newName, newIid, newMeasureG, mapStatus, databaseError, nullptr, false, true);
            if (publishedError != databaseError) {
                if (publishedError != 0)
                    changes.Add(QStringLiteral("-1"),
                                QStringLiteral("Error Analysing Published Item: ") + QString::number(publishedError));
                if (databaseError != 0)
                    changes.Add(QStringLiteral("-2"),
                                QStringLiteral("Error Analysing Database Item: ") + QString::number(databaseError));
            }
            if (publishedError == 0 && databaseError == 0) {
                for (int16_t i = 0; catalogue && i < catalogue->Count(); ++i) {
                    const NutrientRef& nut = catalogue->items(i);
                    if (!nut || nut->IsCalculated || !nut->IsEnabledForDB || nut->IsRatio || nut->ID == 157 ||
                        nut->ID == 158)
                        continue;
                    const float p = published->NutrientPer100G(nut->ID);
                    const float d = current->NutrientPer100G(nut->ID);
                    const QString pText = CalcFunctions::FormatValueDP(p, QStringLiteral("?"), 6, -1);
                    const QString dText = CalcFunctions::FormatValueDP(d, QStringLiteral("?"), 6, -1);
                    if (!ValuesDiffer(p, d, pText, dText) || IsExcludedNutrient(nut->ID))
                        continue;
                    enterChanged();
                    changes.Add(nut->FullName, QStringLiteral("<tr>") + QStringLiteral("<td valign=top><p><i>") +
                                                   Html(nut->FullName) + QStringLiteral("</i></p></td>") +
                                                   QStringLiteral("<td><p>") +
                                                   GlobalX::DiffText(Html(pText), Html(dText)) +
                                                   QStringLiteral("</p></td>") + QStringLiteral("</tr>"));
                    changesFound = true;
                }
                if (compareLabelling) {
                    // Written at once, before the document's table: the name
                    // heads them unless a change before gave it its line.
                    auto writeLabellingChange = [&, id = id](const char* what, const QString& old, const QString& now) {
                        if (lastChanged != id) {
                            stream << display << "\n";
                            enterChanged();
                        }
                        stream << "\tOld " << what << "=" << Html(old) << "\n"
                               << "\tNew " << what << "=" << Html(now) << "\n";
                        changesFound = true;
                    };
                    const QString oldDeclaration = published->IList()->DeclarationName();
                    const QString newDeclaration = current->IList()->DeclarationName();
                    if (oldDeclaration.compare(newDeclaration, Qt::CaseInsensitive) != 0)
                        writeLabellingChange("Declaration Name", oldDeclaration, newDeclaration);
                    const QString newStatement = Statement(*current->IList());
                    const QString oldStatement = PublishedStatement(*published->IList(), newStatement);
                    if (oldStatement.compare(newStatement, Qt::CaseInsensitive) != 0)
                        writeLabellingChange("Ingredient Statement", oldStatement, newStatement);
                }
                if (!changesFound)
                    unchanged.Add(id, display);
            }
        }
        if (!changes.IsEmpty()) {
            stream << "<tr><td><table><tr><td><p><b>" << display
                   << "</b></p></td></tr><tr><td><table><tr><td><table>\n";
            for (const auto& entry : changes.Entries())
                stream << entry.second << "\n";
            stream << "</table></td></tr></table></tr></table></td></tr></table>\n";
        }
        ++number;
    }

    if (ownSource) {
        stream << "\n<h3>SUMMARY OF CHANGED DOCUMENTS</h3>\n\n";
        changed.Write(stream);
        stream << "\n<h3>NEW DOCUMENTS</h3>\n\n";
        added.Write(stream);
    }
    stream << "\n<h3>UNCHANGED DOCUMENTS</h3>\n\n";
    unchanged.Write(stream);
    stream << "\n";
}

void DBClass::CompareToInterviewDS(QTextStream& stream, ProgressSteps* progressBar,
                                   const std::shared_ptr<kvsdrv>& dataSource)
{
    DebugMod::Proc trace(6211001);
    const std::shared_ptr<kvsdrv> source = ComparisonSource(*this, dataSource, "CompareToInterviewDS");
    const QLocale locale = QLocale::system();
    QString name = source->name();
    stream << GlobalX::CapitaliseFirst(name) << " Change Report\n"
           << "Showing changes from version " << source->Revision() << " released on "
           << locale.toString(source->ReleaseDate(), QLocale::ShortFormat) << "\n"
           << "\n"
           << "Report Date: " << locale.toString(QDateTime::currentDateTime(), QLocale::ShortFormat) << "\n"
           << "\n"
           << kLine18 << "\n"
           << "Summary of Changes\n";

    const std::vector<InterviewItem> items = InterviewItems(*this, false);
    // Groups by primary name, in the order they first change; case counts.
    QStringList changedGroups;
    for (const InterviewItem& item : items) {
        if (Classify(*source, item) == ItemClass::Unchanged)
            continue;
        const QString group = PrimaryName(item.name);
        if (changedGroups.contains(group, Qt::CaseSensitive))
            continue;
        changedGroups << group;
        stream << group << "\n";
    }

    stream << "\n" << kLine18 << "\n" << "Detailed Changes\n";
    const int32_t count = static_cast<int32_t>(items.size());
    if (!progressBar)
        ProgressMod::ShowProgress(count, QStringLiteral("Analysing..."));
    ItemProgress progress(progressBar, count);
    QSet<int32_t> publishedIds;
    QString previous;
    int32_t number = 0;
    for (const InterviewItem& item : items) {
        publishedIds.insert(item.id);
        progress.Item(number++, item.name);
        if (changedGroups.contains(PrimaryName(item.name), Qt::CaseSensitive))
            stream << DetailLine(*source, item, Classify(*source, item), QStringLiteral("***"), previous) << "\n";
        previous = item.name;
    }

    stream << "\n" << kLine24 << "\n" << "Deleted/Superseded Items\n";
    for (int32_t i = 0; i < source->Count(); ++i)
        if (!source->IsHidden1(i) && !publishedIds.contains(source->FoodIDs(i)))
            stream << "DEL\t" << source->FoodNames(i) << "\n";
    stream << "\n" << kLine24 << "\n" << "End of Report\n";
    if (!progressBar)
        ProgressMod::HideProgress();
}

void DBClass::CompareToInterviewDS_XXXX(QTextStream& stream, ProgressSteps* progressBar,
                                        const std::shared_ptr<kvsdrv>& dataSource)
{
    DebugMod::Proc trace(6211002);
    const bool ownSource = !dataSource;
    const std::shared_ptr<kvsdrv> source = ComparisonSource(*this, dataSource, "CompareToInterviewDS_XXXX");
    const std::vector<InterviewItem> items = InterviewItems(*this, true);
    ItemProgress progress(progressBar, static_cast<int32_t>(items.size()));
    QSet<int32_t> publishedIds;
    QString previous;
    int32_t number = 0;
    for (const InterviewItem& item : items) {
        progress.Item(number++, item.name);
        stream << DetailLine(*source, item, Classify(*source, item), QStringLiteral("NEW"), previous) << "\n";
        publishedIds.insert(item.id);
        previous = item.name;
    }
    for (int32_t i = 0; i < source->Count(); ++i)
        if (!publishedIds.contains(source->FoodIDs(i)))
            stream << "DEL\t" << source->FoodNames(i) << "\n";
    if (ownSource)
        stream << "\n" << "SUMMARY OF CHANGED DOCUMENTS\n" << "\n" << "\n" << "NEW DOCUMENTS\n" << "\n";
    stream << "\n";
}

QString DBClass::PrimaryName(const QString& name)
{
    const qsizetype comma = name.indexOf(QLatin1Char(','));
    return comma < 0 ? name : name.left(comma);
}

QString DBClass::IndentedName(const QString& current, const QString& previous)
{
    // The leading parts both names share turn into blanks, so a list of
    // names under one another shows only what differs.
    QStringList parts = current.isEmpty() ? QStringList() : current.split(QLatin1Char(','));
    const QStringList previousParts = previous.isEmpty() ? QStringList() : previous.split(QLatin1Char(','));
    for (qsizetype i = 0; i < std::min(parts.size(), previousParts.size()); ++i) {
        if (parts[i].compare(previousParts[i], Qt::CaseInsensitive) != 0)
            break;
        parts[i] = QString(previousParts[i].size(), QLatin1Char(' '));
    }
    return parts.join(QLatin1Char(',')).replace(QStringLiteral(" ,"), QStringLiteral("  "), Qt::CaseInsensitive);
}
