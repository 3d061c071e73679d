/*
 * Compares each document's current label with its stored rows and writes the differences as text,
 * passing them on to the on-screen list too. Begin comes first, then Compare and DocumentDone in
 * that order for each document, then End. Compare leaves the heading and the changed and new flags
 * behind for DocumentDone, which files the document under the right summary list. Every field
 * difference goes through ReportFieldChange, which decides whether it counts.
 */
#include "labelling/LabelChangeReport.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/Switches.h"
#include "db/AccessFormat.h"
#include "labelmodel/LabelSpec.h"

#include <QDateTime>
#include <QTextStream>

namespace {

constexpr int kShortValue = 20;

QString ChangeHeading(const PublishedLabelRows::DocumentRow& row)
{
    return StoredLabelRows::TextForm(row.name) + QStringLiteral(" (") + StoredLabelRows::TextForm(row.folderName) +
           QStringLiteral("):");
}

// The number of leading characters two texts share, case ignored.
qsizetype CommonStart(const QString& a, const QString& b)
{
    qsizetype n = 0;
    // Stops at the end of the shorter text, so the result is a valid start for mid() in both
    // texts.
    while (n < a.size() && n < b.size() && a.at(n).toCaseFolded() == b.at(n).toCaseFolded())
        ++n;
    return n;
}

}  // namespace

LabelChangeReport::LabelChangeReport(QTextStream& out, MyDatabase& lastPublished, const QString& databasePath,
                                     QListWidget* list)
    : m_out(out), m_list(list), m_stored(lastPublished), m_databasePath(databasePath)
{
}

void LabelChangeReport::WriteLine(const QString& line)
{
    // Line ends are written out as CR LF on any platform; a device opened in text mode on Windows
    // would add a second CR.
    m_out << line << "\r\n";
}

void LabelChangeReport::Begin()
{
    WriteLine(QStringLiteral("LABELLING CHANGES SINCE LAST PUBLISHED"));
    WriteLine(QStringLiteral("Database: ") + m_databasePath);
    WriteLine(QStringLiteral("Date: ") + AccessFormat::GeneralDateText(QDateTime::currentDateTime()));
    WriteLine(QString());
}

bool LabelChangeReport::IsSignificantChange(const QString& oldText, const QString& newText)
{
    if (GlobalX::SameText(oldText, newText))
        return false;
    // With "?12" stored, a new "?" or empty text is no change, while a new "12" is one.
    return !(oldText.startsWith(QLatin1Char('?')) && (newText == QStringLiteral("?") || newText.isEmpty()));
}

void LabelChangeReport::ReportFieldChange(const QString& heading, const QVariant& oldValue, const QVariant& newValue,
                                          const QString& fieldLabel, bool& changed)
{
    const QString oldText = StoredLabelRows::TextForm(oldValue);
    const QString newText = StoredLabelRows::TextForm(newValue);
    if (!IsSignificantChange(oldText, newText))
        return;
    // With the switch on, two more differences are dropped: "less than 1 g" becoming "0.4 g", and
    // a plain "12" becoming "?12".
    if (IDESwitch()) {
        if (oldText.startsWith(QStringLiteral("less than "), Qt::CaseInsensitive) && newText.startsWith(QLatin1Char('0')))
            return;
        if (newText.startsWith(QLatin1Char('?')) && !oldText.startsWith(QLatin1Char('?')))
            return;
    }
    m_list.AddChange(fieldLabel, oldText, newText);
    // The heading goes out before the document's first entry only; changed, set below, holds it
    // back for later ones.
    if (!changed)
        WriteLine(heading);
    const QString lead = QStringLiteral("\t") + fieldLabel + QStringLiteral("\t\t");
    if (oldText.size() > kShortValue || newText.size() > kShortValue) {
        // "Water, Sugar, Wheat Flour" against "Water, sugar, Salt" shares 14 characters, so the
        // lines read "Old=...Wheat Flour" and "New=...Salt". The list above gets the full texts.
        const qsizetype common = CommonStart(oldText, newText);
        const QString dots = common > 0 ? QStringLiteral("...") : QString();
        WriteLine(lead + QStringLiteral("Old=") + dots + oldText.mid(common));
        WriteLine(lead + QStringLiteral("New=") + dots + newText.mid(common));
    } else {
        WriteLine(lead + QStringLiteral("Old=") + oldText + QStringLiteral("\tNew=") + newText);
    }
    changed = true;
}

void LabelChangeReport::Compare(const PublishedLabelRows::DocumentRow& row, DocumentClass&, LabelSpec& label)
{
    DebugMod::Proc trace(25103001);
    m_heading = ChangeHeading(row);
    m_changed = false;
    m_list.BeginDocument(StoredLabelRows::TextForm(row.name), row.id);
    // The Label calls below pass no id: they read the document found here, so this must come
    // first.
    m_isNew = !m_stored.Find(row.id);
    if (m_isNew) {
        m_newDocuments << m_heading;
        // Keeps the name in the on-screen list and keeps DocumentDone from filing the document as
        // unchanged.
        m_changed = true;
    } else {
        // A column the stored table lacks is left out.
        auto compare = [&](const char* column, const QVariant& current, const QString& fieldLabel) {
            if (const std::optional<QVariant> stored = m_stored.Label(QString::fromLatin1(column)))
                ReportFieldChange(m_heading, *stored, current, fieldLabel, m_changed);
        };
        compare("DocName", row.name, "Name");
        compare("RefID", row.sourceId, "RefID");
        compare("RefID2", row.sourceId2, "RefID2");
        const std::optional<QVariant> storedName = m_stored.Label(QStringLiteral("LabelName"));
        // An empty stored name gives no entry: it is compared only when the current name is empty
        // too. "Lunch bar" becoming empty is reported, empty becoming "Lunch bar" is not.
        if (storedName && (!StoredLabelRows::TextForm(*storedName).isEmpty() ||
                           StoredLabelRows::TextForm(*storedName) == label.LabelName()))
            compare("LabelName", label.LabelName(), "LabelName");
        compare("Folder", row.folderName, "Folder");
        compare("ServeSize", label.ServeSize(), "ServeSize");
        compare("ServesPerPack", label.ServesPerPack(), "ServesperPack");
        // A stored null counts as False, so null against an unticked setting is no change.
        if (const std::optional<QVariant> stored = m_stored.Label(QStringLiteral("IsPer100ML")))
            ReportFieldChange(m_heading, QVariant(!stored->isNull() && stored->toBool()), QVariant(label.IsShowPer100ml()),
                              QStringLiteral("IsShowPer100ml"), m_changed);
        compare("IngredientStatement", label.IngredientStatement(false), "IngredientStatement");
        for (const StoredLabelRows::ComparedValue& value : StoredLabelRows::StatementValues(label))
            compare(value.column, value.current, value.fieldLabel);
        compare("Footer", label.LabelFootnotes(), "Footer/Message");
        compare("PreparationInstructions", label.PreparationInstructions(), "PreparationInstructions");
    }
    for (int32_t i = 0; i < label.NutrientCount(); ++i) {
        QList<StoredLabelRows::ComparedValue> values;
        // Fills values with the line's current values and returns its stored row; a line without
        // one is skipped.
        const QHash<QString, QVariant>* stored = m_stored.PanelLine(label, i, values);
        if (!stored)
            continue;
        for (const StoredLabelRows::ComparedValue& value : values)
            if (const std::optional<QVariant> old = StoredLabelRows::Value(*stored, value.column))
                ReportFieldChange(m_heading, *old, value.current, value.fieldLabel, m_changed);
    }
}

void LabelChangeReport::DocumentDone(const PublishedLabelRows::DocumentRow&, DocumentClass&)
{
    m_list.EndDocument(m_changed);
    // A new document was already listed by Compare, so it is left out here.
    if (!m_changed)
        m_unchangedDocuments << m_heading;
    else if (!m_isNew)
        m_changedDocuments << m_heading;
}

void LabelChangeReport::WriteList(const QString& title, const QStringList& entries)
{
    WriteLine(QString());
    WriteLine(title);
    WriteLine(QString());
    for (const QString& entry : entries)
        WriteLine(entry);
}

void LabelChangeReport::End()
{
    // An empty list still gets its title, so the three sections are present in every report.
    WriteList(QStringLiteral("SUMMARY OF CHANGED DOCUMENTS"), m_changedDocuments);
    WriteList(QStringLiteral("NEW DOCUMENTS"), m_newDocuments);
    WriteList(QStringLiteral("UNCHANGED DOCUMENTS"), m_unchangedDocuments);
}
