// The change reports of a published database: how names are laid out in
// the interview system's food list.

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
    std::shared_ptr<kvsdrv> source = dataSource;
    const bool ownSource = !source;
    if (ownSource) {
        WER::Assert(IsPublishedDatabase(), QStringLiteral("DBC77463"));
        source = Server::Instance().DataSources().Item(PublishID());
        if (!source)
            throw KvError(5, QStringLiteral("DBClass.CompareToDatasource2"),
                          QStringLiteral("The data source %1 of this database is not installed").arg(PublishID()));
    }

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
        auto enterChanged = [&] {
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
                    const QString oldDeclaration = published->IList()->DeclarationName();
                    const QString newDeclaration = current->IList()->DeclarationName();
                    if (oldDeclaration.compare(newDeclaration, Qt::CaseInsensitive) != 0) {
                        if (lastChanged != id) {
                            stream << display << "\n";
                            enterChanged();
                        }
                        stream << "\tOld Declaration Name=" << Html(oldDeclaration) << "\n"
                               << "\tNew Declaration Name=" << Html(newDeclaration) << "\n";
                        changesFound = true;
                    }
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
