/*
 * Compares the labels of a database with the rows an earlier publication stored, and writes the
 * differences as HTML fragments. GenerateRegressionReport takes the stored rows from another
 * database file, ShowChangesSincelastPublished from the open database itself. Both go through
 * WriteLabellingData, which hands a RegressionComparison to LabellingRun::Run. Compare gathers the
 * change rows of one document and DocumentDone writes them out, so the two must alternate,
 * document by document. Init has to supply the database before a run can start.
 */
#include "labelling/PublishLabellingInformation.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/ProgressReporter.h"
#include "core/Switches.h"
#include "db/AccessFileConverter.h"
#include "db/GlobalDBFunctions.h"
#include "db/MyDatabase.h"
#include "db/MyTableDefs.h"
#include "docmodel/DocumentClass.h"
#include "labelling/LabelChangeList.h"
#include "labelling/LabelChangeReport.h"
#include "labelling/StoredLabelRows.h"
#include "labelmodel/LabelSpec.h"

#include <QFileInfo>
#include <QObject>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTextStream>
#include <QUuid>

#include <vector>

namespace {

// The upgrade report's progress steps as the run drives a progress bar.
class StepsReporter : public ProgressReporter {
public:
    // Only a reference is kept, so the steps must outlive the reporter.
    explicit StepsReporter(DBClass::ProgressSteps& steps) : m_steps(steps) {}
    int32_t Max() const override { return m_max; }
    void SetMax(int32_t maximum) override
    {
        // A maximum of zero or less becomes 1, so the steps are not given an empty range. After
        // SetMax(0) a single Increment reaches the end.
        m_max = std::max(maximum, 1);
        m_value = 0;
        m_steps.SetMax(m_max);
    }
    int32_t value() const override { return m_value; }
    // The steps are driven through SetMax, Increment and Start alone; a value set here changes
    // just the local count, capped at m_max.
    void SetValue(int32_t value) override { m_value = std::min(value, m_max); }
    void Increment() override
    {
        m_value = std::min(m_value + 1, m_max);
        m_steps.Increment();
    }
    void Start() override { m_steps.Start(); }
    QString ActionName() const override { return m_action; }
    void SetActionName(const QString& name) override { m_action = name; }
    // This switch and the status message switch stay off: their setters drop the argument, and a
    // caller reading them back gets false.
    bool AutoIncrement() const override { return false; }
    void SetAutoIncrement(bool) override {}
    bool ShowStatusMessage() const override { return false; }
    void SetShowStatusMessage(bool) override {}

private:
    DBClass::ProgressSteps& m_steps;
    int32_t m_max = 1;
    int32_t m_value = 0;
    QString m_action;
};

// The label changes of each document as HTML fragments, and in the change
// list where there is one.
class RegressionComparison : public LabelComparison {
public:
    // The report stream may be null, and then no HTML rows are gathered. Whether the stored table
    // has RefID2 is looked up once here, because the answer is the same for each panel line
    // compared later.
    RegressionComparison(QTextStream* out, QListWidget* list, MyDatabase& stored)
        : m_out(out)
        , m_list(list)
        , m_stored(stored)
        , m_hasRefId2(GlobalDBFunctions::FieldExists(stored.TableDefs().Item(QStringLiteral("kv_labels")),
                                                     QStringLiteral("RefID2")))
    {
    }

    void Compare(const PublishedLabelRows::DocumentRow& row, DocumentClass& doc, LabelSpec& label) override;
    void DocumentDone(const PublishedLabelRows::DocumentRow& row, DocumentClass& doc) override;

private:
    void CompareLabelValue(const QVariant& oldValue, const QVariant& newValue, const QString& label);
    void WriteLine(const QString& line) { *m_out << line << "\r\n"; }

    // Borrowed. When it is null, m_rows stays empty and DocumentDone returns before it could
    // write.
    QTextStream* m_out;
    LabelChangeList m_list;
    StoredLabelRows m_stored;
    bool m_hasRefId2;
    // Folder of the last heading written, so that consecutive documents of one folder share it. It
    // starts empty, so documents with a blank folder name that come first get no heading.
    QString m_lastFolder;
    // Set by a significant change or by a document with no stored row, so it can be true while
    // m_rows is empty.
    bool m_changed = false;
    // The change rows of the document by label, first change only.
    std::vector<std::pair<QString, QString>> m_rows;
};

// Drops spaces, and CR and LF too when lineBreaksToo is set; tabs stay. "a b" becomes "ab" either
// way.
QString WithoutBlanks(const QString& text, bool lineBreaksToo)
{
    QString result;
    result.reserve(text.size());
    for (const QChar ch : text)
        if (ch != QLatin1Char(' ') && !(lineBreaksToo && (ch == QLatin1Char('\r') || ch == QLatin1Char('\n'))))
            result += ch;
    return result;
}

void RegressionComparison::CompareLabelValue(const QVariant& oldValue, const QVariant& newValue, const QString& label)
{
    // Both sides are reduced to text first, so a stored column and the current value may differ in
    // type.
    const QString oldText = StoredLabelRows::TextForm(oldValue);
    const QString newText = StoredLabelRows::TextForm(newValue);
    if (!LabelChangeReport::IsSignificantChange(oldText, newText))
        return;
    m_list.AddChange(label, oldText, newText);
    // The list has already taken the change; the HTML takes only one that goes beyond blanks. An
    // old "2 g" and a new "2g" both reduce to "2g", so no row is made, yet m_changed is still set
    // below.
    if (m_out && !GlobalX::SameText(WithoutBlanks(oldText, true), WithoutBlanks(newText, false))) {
        // A label can come up several times in one document: RefID is compared for the label and
        // again for each stored panel line. Only its first difference becomes an HTML row.
        const bool known = std::any_of(m_rows.begin(), m_rows.end(), [&](const auto& row) { return row.first == label; });
        if (!known)
            m_rows.emplace_back(label, QStringLiteral("<tr><td valign=top><p><i>") +
                                           PublishLabellingInformation::escape(label) +
                                           QStringLiteral("</i></p></td><td><p>") + GlobalX::DiffText(oldText, newText) +
                                           QStringLiteral("</p></td></tr>"));
    }
    m_changed = true;
}

void RegressionComparison::Compare(const PublishedLabelRows::DocumentRow& row, DocumentClass& doc, LabelSpec& label)
{
    DebugMod::Proc trace(25107001);
    // The state of the previous document is dropped here, not in DocumentDone, so rows not yet
    // written by then are lost.
    m_rows.clear();
    m_changed = false;
    m_list.BeginDocument(doc.DocName(), row.id);
    const bool ide = IDESwitch();
    // The Label calls below name only a column, so they rest on the row found here.
    const bool found = m_stored.Find(row.id);
    // A column the stored table lacks is compared without it.
    auto compare = [&](const char* column, const QVariant& current, const QString& fieldLabel) {
        if (const std::optional<QVariant> stored = m_stored.Label(QString::fromLatin1(column)))
            CompareLabelValue(*stored, current, fieldLabel);
    };
    if (!found) {
        // A document with no stored row counts as changed, but none of its label fields are
        // compared, so it adds no HTML row for them.
        m_changed = true;
    } else {
        compare("DocName", row.name, "Name");
        compare("RefID", row.sourceId, "RefID");
        if (!ide)
            compare("RefID2", row.sourceId2, "RefID2");
        // A stored blank name against a filled current one is passed over: stored "" with current
        // "Soup" gives no change, while stored "Soup" with current "" is compared.
        if (const std::optional<QVariant> stored = m_stored.Label(QStringLiteral("LabelName"))) {
            const QString storedName = StoredLabelRows::TextForm(*stored);
            if (!(storedName.isEmpty() && storedName != label.LabelName()))
                CompareLabelValue(*stored, label.LabelName(), QStringLiteral("LabelName"));
        }
        compare("ServeSize", label.ServeSize(), "ServeSize");
        compare("ServesPerPack", label.ServesPerPack(), "ServesperPack");
        // A null stored flag is read as false, so null against a current false is no difference.
        if (const std::optional<QVariant> stored = m_stored.Label(QStringLiteral("IsPer100ML")))
            CompareLabelValue(QVariant(!stored->isNull() && stored->toBool()), QVariant(label.IsShowPer100ml()),
                              QStringLiteral("IsShowPer100ml"));
        if (const std::optional<QVariant> stored = m_stored.Label(QStringLiteral("IngredientStatement"))) {
            const QString cleaned = LabelSpec::FormatLabelStr(StoredLabelRows::TextForm(*stored));
            // A stored statement that merely repeats the document's name or declaration name is
            // not compared while the document has no compound statement. For a document named
            // Sugar, a stored "Sugar" is skipped; once a compound statement exists it is compared.
            const bool ownName = (GlobalX::SameText(cleaned, doc.DocName()) ||
                                  GlobalX::SameText(cleaned, doc.DeclarationName())) &&
                                 doc.CompoundIngredientStatementGE5().isEmpty();
            if (!ownName)
                CompareLabelValue(cleaned, label.IngredientStatement(false), QStringLiteral("IngredientStatement"));
        }
        for (const StoredLabelRows::ComparedValue& value : StoredLabelRows::StatementValues(label))
            compare(value.column, value.current, value.fieldLabel);
        compare("Footnotes", label.LabelFootnotes(), "Footnotes");
        compare("PreparationInstructions", label.PreparationInstructions(), "PreparationInstructions");
    }
    // This loop also runs when the document was not found above; PanelLine decides line by line
    // whether there is something stored to compare.
    for (int32_t i = 0; i < label.NutrientCount(); ++i) {
        QList<StoredLabelRows::ComparedValue> values;
        // PanelLine returns the stored line and fills values with what to compare. A null result
        // skips the line, so a nutrient without a stored line adds no change here.
        const QHash<QString, QVariant>* stored = m_stored.PanelLine(label, i, values);
        if (!stored)
            continue;
        // RefID2 is prepended before RefID, so the comparison order is RefID, RefID2, then the
        // panel's own values.
        if (m_hasRefId2 && !ide)
            values.prepend({"RefID2", row.sourceId2, QStringLiteral("RefID2")});
        values.prepend({"RefID", row.sourceId, QStringLiteral("RefID")});
        for (const StoredLabelRows::ComparedValue& value : values)
            if (const std::optional<QVariant> old = StoredLabelRows::Value(*stored, value.column))
                CompareLabelValue(*old, value.current, value.fieldLabel);
    }
}

void RegressionComparison::DocumentDone(const PublishedLabelRows::DocumentRow& row, DocumentClass& doc)
{
    // This comes before the early return, so a document without HTML rows still gets the
    // EndDocument that matches its BeginDocument.
    m_list.EndDocument(m_changed);
    if (m_rows.empty())
        return;
    const QString folder = StoredLabelRows::TextForm(row.folderName);
    if (!GlobalX::SameText(folder, m_lastFolder)) {
        WriteLine(QStringLiteral("<p class=DocumentName><b>") + PublishLabellingInformation::escape(folder.toUpper()) +
                  QStringLiteral("</b></p>"));
        m_lastFolder = folder;
    }
    // The title is a table of its own. The second table opened here stays open for the change rows
    // and is closed after the loop.
    WriteLine(QStringLiteral("<table valign=top>") + QStringLiteral("    <tr><td><p class=DocumentName><b>") +
              PublishLabellingInformation::escape(doc.DocName()) + QStringLiteral(" (") +
              PublishLabellingInformation::escape(folder) + QStringLiteral(")") + QStringLiteral("</b></p></td></tr>") +
              QStringLiteral("</table>") + QStringLiteral("<table valign=top>"));
    for (const auto& changeRow : m_rows)
        WriteLine(changeRow.second);
    WriteLine(QStringLiteral("</table>"));
}

}  // namespace

// Both arguments are borrowed and must outlive their use here. progress may be null, and then
// IsCancel returns false.
void PublishLabellingInformation::Init(DBClass& db, DBClass::ProgressSteps* progress)
{
    DebugMod::Proc trace(25100001);
    m_db = &db;
    m_progress = progress;
}

bool PublishLabellingInformation::IsExistLabelInfoTables(MyDatabase& db)
{
    return db.TableDefs().Exists(QStringLiteral("kv_labels"));
}

bool PublishLabellingInformation::IsCancel() const
{
    // Only a progress object that is also a QObject with a parent can report a stop. The parent is
    // asked for its IsCancel property by name; if it has none, the value is invalid and counts as
    // not stopped. Renaming the property would still compile but would silence the stop.
    auto* object = dynamic_cast<QObject*>(m_progress);
    if (!object || !object->parent())
        return false;
    const QVariant value = object->parent()->property("IsCancel");
    return value.isValid() && value.toBool();
}

QString PublishLabellingInformation::escape(const QString& text)
{
    // The ampersand must go first. Replaced after "<", it would turn the fresh "&lt;" into
    // "&amp;lt;".
    QString result = GlobalX::ReplaceText(text, QStringLiteral("&"), QStringLiteral("&amp;"));
    result = GlobalX::ReplaceText(result, QStringLiteral("<"), QStringLiteral("&lt;"));
    result = GlobalX::ReplaceText(result, QStringLiteral(">"), QStringLiteral("&gt;"));
    return GlobalX::ReplaceText(result, QStringLiteral("\""), QStringLiteral("&quot;"));
}

// Translates a wildcard pattern into a regular expression that must cover the whole text, ignoring
// case. The pattern [!a-c]#* becomes [^a-c][0-9].* and matches d42 but not b42.
bool PublishLabellingInformation::IsLike(const QString& text, const QString& pattern)
{
    QString expression;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar ch = pattern.at(i);
        if (ch == QLatin1Char('*')) {
            expression += QStringLiteral(".*");
        } else if (ch == QLatin1Char('?')) {
            expression += QLatin1Char('.');
        } else if (ch == QLatin1Char('#')) {
            expression += QStringLiteral("[0-9]");
        } else if (ch == QLatin1Char('[')) {
            const qsizetype close = pattern.indexOf(QLatin1Char(']'), i + 1);
            // Without a closing bracket the rest of the pattern, bracket included, is literal text
            // and the loop ends, so ab[c matches the text ab[c.
            if (close < 0) {
                expression += QRegularExpression::escape(pattern.mid(i));
                break;
            }
            QString list = pattern.mid(i + 1, close - i - 1);
            QString set = QStringLiteral("[");
            if (list.startsWith(QLatin1Char('!'))) {
                set += QLatin1Char('^');
                list.remove(0, 1);
            }
            // The hyphen stays bare so that a-c remains a range. Other members are escaped, so a
            // backslash in the set stands for itself.
            for (const QChar member : list)
                set += member == QLatin1Char('-') ? QString(member) : QRegularExpression::escape(QString(member));
            expression += set + QLatin1Char(']');
            i = close;
        } else {
            expression += QRegularExpression::escape(QString(ch));
        }
    }
    // The dot also matches line breaks, so * can span several lines.
    const QRegularExpression re(QRegularExpression::anchoredPattern(expression),
                                QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    return re.isValid() && re.match(text).hasMatch();
}

LabellingRun::Outcome PublishLabellingInformation::WriteLabellingData(MyDatabase* destination, const QString& folder,
                                                                       QListWidget* changeList, QTextStream* report,
                                                                       MyDatabase* lastPublished,
                                                                       ProgressReporter* progress, bool wholeDatabase)
{
    DebugMod::Proc trace(25106001);
    std::unique_ptr<RegressionComparison> comparison;
    // A comparison needs both somewhere to report and stored rows to compare with; otherwise
    // targets.comparison is null.
    if ((report || changeList) && lastPublished)
        comparison = std::make_unique<RegressionComparison>(report, changeList, *lastPublished);
    LabellingRun::Targets targets;
    targets.destination = destination;
    targets.folder = folder;
    // The run gets a raw pointer, so comparison must stay alive until Run returns.
    targets.comparison = comparison.get();
    targets.progress = progress;
    targets.selection = wholeDatabase ? LabellingRun::Selection::WholeDatabase : LabellingRun::Selection::LabelFolders;
    targets.columns = PublishedLabelRows::Columns::PublisherObject();
    // Waiting events are let through after each saved panel row.
    targets.afterNutrientRow = [] { DebugMod::SafeDoEvents(); };
    // A stop is read from the m_progress given to Init, not from the progress argument of this
    // method.
    targets.isCancel = [this] { return IsCancel(); };
    return LabellingRun::Run(*m_db, targets);
}

void PublishLabellingInformation::GenerateRegressionReport(const QString& dbpath, QTextStream& stream,
                                                           DBClass::ProgressSteps* progress)
{
    DebugMod::Proc trace(25100002);
    std::optional<StepsReporter> reporter;
    if (progress)
        reporter.emplace(*progress);
    // Declared outside the trap, so that a database opened before a failure can still be closed.
    std::shared_ptr<MyDatabase> stored;
    const bool done = Err::Trap([&] {
        // A killed publication's journal, its header zeroed, has nothing to
        // roll back and would stay beside the file for ever.
        DAODBEngine::RemoveStaleJournal(AccessFileConverter::OpenablePath(dbpath));
        stored = DAODBEngine::OpenDatabase(AccessFileConverter::OpenablePath(dbpath), false, true, false, true, false);
        // A failed open shows as a null result, so it is raised here to end in the same message as
        // other failures.
        if (!stored)
            Err::Raise(DAODBEngine::LastErrorNumber(), QStringLiteral("DAO.Database"),
                       DAODBEngine::LastErrorDescription());
        WriteLabellingData(nullptr, QString(), nullptr, &stream, stored.get(), reporter ? &*reporter : nullptr, true);
    });
    if (stored)
        Err::Trap([&] { stored->CloseDB(); });
    if (done)
        return;
    const QString message = QStringLiteral("Unable to compare the labels with ") + dbpath + QStringLiteral(": ") +
                            Err::Current().description;
    // Whatever the stream already holds stays, and the message follows it. It is escaped for the
    // HTML, while the box shows it as it is.
    stream << "<p>" << escape(message) << "</p>\r\n";
    GlobalX::ShowInfo(message);
}

QString PublishLabellingInformation::ShowChangesSincelastPublished(ProgressReporter* progress)
{
    DebugMod::Proc trace(25106002);
    // The Id128 form has no braces or hyphens, so its first eight characters are hex digits, as in
    // kv1a2b3c4d.TXT.
    const QString path = GlobalX::GetTempFolder() + QStringLiteral("/kv") +
                         QUuid::createUuid().toString(QUuid::Id128).left(8) + QStringLiteral(".TXT");
    // QSaveFile puts the file at path only on commit, so an error on the way leaves no
    // half-written report there.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        Err::Raise(ErrNo::PathFileAccess, QStringLiteral("PublishLabellingInformation"),
                   QStringLiteral("Unable to create file ") + path + QStringLiteral(": ") + file.errorString());
    if (!IsExistLabelInfoTables(*m_db->DB())) {
        // Committing without a write puts an empty file at the path that is returned.
        file.commit();
        GlobalX::ShowInfo(QStringLiteral("This database has not been published using Kalorvane version 3.02 or later."));
        return path;
    }
    QString html;
    QTextStream stream(&html);
    if (progress) {
        progress->Start();
        progress->SetValue(0);
        progress->SetActionName(QString());
    }
    // The open database is both sides here: its current labels are compared with the label tables
    // kept inside it, for the label folders only.
    WriteLabellingData(nullptr, QString(), nullptr, &stream, m_db->DB().get(), progress, false);
    stream.flush();
    QByteArray bytes;
    GlobalX::StringToBytes(html, bytes);
    bytes.truncate(html.size());
    // After a short write the commit is not attempted, and the error is raised instead.
    if (file.write(bytes) != bytes.size() || !file.commit())
        Err::Raise(ErrNo::PathFileAccess, QStringLiteral("PublishLabellingInformation"),
                   QStringLiteral("Unable to write file ") + path + QStringLiteral(": ") + file.errorString());
    return path;
}

void PublishLabellingInformation::Register()
{
    // The factory makes a new object on each call; Init must be called on it before a report is
    // asked for.
    LabellingPublisher::SetFactory([] { return std::make_unique<PublishLabellingInformation>(); });
}
