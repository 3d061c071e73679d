/*
 * Brings an outside application's data into the food database: attaches the outside tables to it
 * under fixed names, works on them in transactions and detaches them again. Synch is the entry and
 * picks the run by link type; StartRun and EndRun stand around the work, and RunSteps reports an
 * error raised inside it. A set m_appLink means that the run still has to be ended.
 * m_isCancelRequested is raised by the user, by a missing template or by a failure.
 * m_isDataChanged records writes of the run, m_documentsChanged those of one step that alter the
 * document list.
 */
#include "import/LinkDataForm.h"

#include "controls/ProgressBarEx.h"
#include "controls/ProgressPane.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/WER.h"
#include "data/DBClass.h"
#include "db/AccessFileConverter.h"
#include "db/DaoErrors.h"
#include "db/MyDatabase.h"
#include "db/MyFields.h"
#include "db/MyRecordset.h"
#include "db/MyTableDefs.h"
#include "import/DocumentOrigins.h"
#include "import/ImportWindowUI.h"
#include "import/LinkAppClass.h"
#include "nutrition/CalcFunctions.h"
#include "nutrition/Measures.h"
#include "platform/HandlerGuard.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>

namespace {

// The outside tables of a link type: the name each is attached under and
// its name in the outside database, in the order they are attached.
struct LinkedTableName {
    int32_t linkType;
    const char* linked;
    const char* source;
    // The columns the run reads, checked before it starts.
    const char* columns;
};

// A column that a statement in LinkAppClass starts to read must be added here too, or its absence
// is met only when that statement runs.
constexpr LinkedTableName kLinkedTables[] = {
    {LinkAppClass::kKitchenHand, "KHIngredient", "R_Ingredient", "C_ID,C_Desc,C_Code,C_LastModified,C_MeasDesc,C_EPWt"},
    {LinkAppClass::kKitchenHand, "KHRecipe", "R_Recipe", "C_ID,C_Desc,C_Code,C_LastModified,C_Portion"},
    {LinkAppClass::kKitchenHand, "KHRecipeItem", "R_RecipeItem", "C_RecipeId,C_Position,C_IngredientId,C_NetQty"},
    {LinkAppClass::kCaterWare, "CWIngredient", "STOCK", "KVStockID,CODE,Descript,PER"},
    {LinkAppClass::kCaterWare, "CWRecipe", "RecMain", "KVRecId,KIT"},
    {LinkAppClass::kCaterWare, "CWRecipeItem", "RecTran", "KIT,INGRED,Qty"},
    {LinkAppClass::kBPix, "BOM", "BOM_Tbl", "BPROD,BCHLD,BQREQ"},
    {LinkAppClass::kBPix, "Items", "ItemTbl", "IPROD,Idesc,ICLAS,IUMS"},
};

// A table of the outside database lacking a column the run reads would
// stop the run halfway: it is found before anything is written.
void RequireColumns(MyDatabase& db, const LinkedTableName& table)
{
    // The fields are read through the attached name, so the table must be attached first. The
    // error gives the source name instead, which is the one found in the outside file.
    const MyFields fields = db.TableDefs().Item(QString::fromLatin1(table.linked)).Fields();
    for (const QString& column : QString::fromLatin1(table.columns).split(QLatin1Char(','))) {
        if (!fields.Exists(column))
            Err::Raise(DaoErr::ItemNotFound, LinkDataForm::kModule,
                       QStringLiteral("the table %1 has no column %2").arg(QString::fromLatin1(table.source), column));
    }
}

// The tables detached at the end: KitchenHand's or CaterWare's for those
// types, B-Pix's for any other.
int32_t DetachedType(int32_t linkType)
{
    return linkType == LinkAppClass::kKitchenHand || linkType == LinkAppClass::kCaterWare ? linkType
                                                                                           : LinkAppClass::kBPix;
}

// Whether a stored weight is the one given: weights are stored as Singles,
// so they are compared as such.
bool SameWeight(const QVariant& stored, const QVariant& given)
{
    // A stored 0.1 comes back from a Single as about 0.10000000149 and would differ from a given
    // 0.1 when compared as doubles; cast to float, the two are equal. A Null in the database
    // equals no weight, not even zero.
    return !stored.isNull() && static_cast<float>(stored.toDouble()) == static_cast<float>(given.toDouble());
}

// The "@" places are filled by GlobalX::FormatAt in the order of its arguments, so rewording a
// text must keep their order: here the file first and then the reason.
const QString kCannotOpen = QStringLiteral("Unable to open the linked database @: @");
const QString kRunFailed = QStringLiteral("Unable to synchronise with the linked database @: @");
const QString kReadOnly = QStringLiteral("The food database @ is read-only: it cannot take the changes of the linked "
                                         "database @.");
const QString kIngredientsKept = QStringLiteral("These new ingredients were added before the failure and are kept: @. "
                                                "To map each to a food, from the Tools menu click @.");

// How the documents of an earlier run are told, per origin: the outside
// table, the outside key and the document's match.
struct EarlierDocuments {
    int32_t linkType;
    bool recipe;
    const char* table;
    const char* key;
    const char* match;
};

// The match repeats the ids given to documents: KitchenHand's ingredient 57 is document 1000057,
// its recipe 57 is document 57. The 1000000 is LinkAppClass::kIngredientIdOffset written out in
// SQL, so the two must change together. B-Pix's items are matched by SourceID, not by id.
constexpr EarlierDocuments kEarlierDocuments[] = {
    {LinkAppClass::kKitchenHand, false, "KHIngredient", "X.C_ID & ''", "d.ID = X.C_ID+1000000"},
    {LinkAppClass::kKitchenHand, true, "KHRecipe", "X.C_ID & ''", "d.ID = X.C_ID"},
    {LinkAppClass::kCaterWare, false, "CWIngredient", "X.KVStockID & ''", "d.ID = X.KVStockID+1000000"},
    {LinkAppClass::kCaterWare, true, "CWRecipe", "X.KVRecId & ''", "d.ID = X.KVRecId"},
    {LinkAppClass::kBPix, false, "Items", "Trim(X.IPROD)", "d.SourceID = Trim(X.IPROD)"},
};

}  // namespace

const QString LinkDataForm::kModule = QStringLiteral("LinkDataForm");
const QString LinkDataForm::kIngredientTemplate = QStringLiteral("Ingredient");
const QString LinkDataForm::kRecipeTemplate = QStringLiteral("Recipe");
const QString LinkDataForm::kServeType = QStringLiteral("NUMSERVES");
const QString LinkDataForm::kLinkedItemDescription = QStringLiteral("** EXTERNALLY LINKED ITEM **");
const QString LinkDataForm::kMapCommand = QStringLiteral("Map Ingredients To Foods");
// This text is built from kMapCommand while the program starts. Constants of one source file are
// set in the order they stand, so kMapCommand must stay above it.
const QString LinkDataForm::kNewIngredientsMessage =
    QStringLiteral("New Ingredients have been added: to map each new ingredient to an appropriate food, from the "
                   "Tools menu click ") + LinkDataForm::kMapCommand + QLatin1Char('.');

// The transaction of one step: rolled back unless committed, so that an
// error leaving the step undoes what it wrote.
class LinkDataForm::StepTransaction
{
public:
    StepTransaction(LinkDataForm& form, DBClass& db) : m_form(form), m_db(db)
    {
        // Begun before anything is recorded: if this raises, the destructor does not run, and the
        // form is not left pointing at a step that never opened.
        m_db.BeginTrans();
        m_open = true;
        m_form.m_openStep = this;
        // The flag belongs to one step. Without this reset, a step that touched no document would
        // mark the list changed because of the step before it.
        m_form.m_documentsChanged = false;
    }
    ~StepTransaction()
    {
        // The destructor may run while an error is on its way out, and a second one leaving it
        // would end the program, so a failing rollback is trapped.
        if (m_open)
            Err::Trap([this] { m_db.Rollback(); });
        m_form.m_openStep = nullptr;
    }
    StepTransaction(const StepTransaction&) = delete;
    StepTransaction& operator=(const StepTransaction&) = delete;

    // Commits unless the run was cancelled, which rolls back; true when
    // committed.
    bool End()
    {
        m_open = false;
        // A cancel is settled here at the latest: even if the last record was written before the
        // click was handled, the step's work is undone.
        if (m_form.m_isCancelRequested) {
            m_db.Rollback();
            return false;
        }
        // New, renamed or reweighed documents change the database's list:
        // other copies of the program on the file see it stale with the
        // step's commit.
        if (m_form.m_documentsChanged)
            m_db.MarkDatabaseChanged();
        m_db.CommitTrans();
        return true;
    }

private:
    LinkDataForm& m_form;
    DBClass& m_db;
    bool m_open = false;
};

LinkDataForm::LinkDataForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(kModule);
    setWindowTitle(QStringLiteral("Updating Linked Data"));
    // The shared builder names its pane "Progress" and its bar "ProgressBar". This form gives
    // "Progress" to the bar, so code that finds widgets by name must use "ProgressP" for the pane.
    const ImportWindowUI::ProgressControls controls = ImportWindowUI::BuildProgressWindow(this);
    m_progressP = controls.progress;
    m_progressP->setObjectName(QStringLiteral("ProgressP"));
    m_progress = controls.progressBar;
    m_progress->setObjectName(QStringLiteral("Progress"));
    m_cancelCmd = controls.cancelCmd;
    // The run starts from Synch, not from a timer.
    delete controls.timer;
    // The click raises a flag and stops nothing by itself. The step under way has to look at the
    // flag, or reach StepTransaction::End, for the cancel to take effect.
    connect(m_cancelCmd, &QPushButton::clicked, this,
            [this] { Handle("CancelCmd_Click", [this] { m_isCancelRequested = true; }); });
    GlobalX::ApplyFormStyle(this);
    GlobalX::KeepCaptionWhole(this);
}

LinkDataForm::~LinkDataForm() = default;

void LinkDataForm::Handle(const char* routine, const std::function<void()>& body)
{
    HandlerGuard::Run(kModule, QString::fromLatin1(routine), body);
}

void LinkDataForm::closeEvent(QCloseEvent* event)
{
    // Closing the window counts as Cancel. The close is accepted at once, so the window may be
    // gone while the run is still winding up; the form itself must live until Synch returns.
    Handle("Form_QueryUnload", [this] { m_isCancelRequested = true; });
    event->accept();
}

void LinkDataForm::DisableUI() { ImportWindowUI::DisableUI(this); }

void LinkDataForm::ShowOnTop()
{
    // In front of the program's windows, not above every window: a message
    // of the run shows over its own progress window.
    setAttribute(Qt::WA_ShowWithoutActivating, true);
    // Shown without a modal loop, as Synch does the work in the caller's own thread. The attribute
    // above has to be set before this call to keep the window from taking the focus.
    show();
    raise();
}

void LinkDataForm::ShowAndPaint()
{
    show();
    repaint();
    LetEventsThrough(QStringLiteral("Connecting"), 0);
}

void LinkDataForm::LetEventsThrough(const QString& step, int32_t records)
{
    // The observer, if one is set, is told before events are handled, so a cancel it asks for is
    // in place when the step next looks.
    if (m_observer)
        m_observer(step, records);
    DebugMod::SafeDoEvents();
}

void LinkDataForm::StartProgress(int32_t count)
{
    // With nothing to count the bar is left as it is, which after StartRun means hidden.
    if (count <= 0)
        return;
    m_progress->SetMax(count);
    m_progress->SetValue(0);
    m_progress->setVisible(true);
}

// Counts in the bar itself, so StartProgress must have set it to 0 first. With an interval of 10,
// events are let through at records 10, 20 and so on; the interval must not be 0, as the count is
// divided by it.
void LinkDataForm::StepProgress(const QString& step, int32_t interval)
{
    m_progress->SetValue(m_progress->value() + 1);
    if (m_progress->value() % interval == 0)
        LetEventsThrough(step, m_progress->value());
}

// "Flour" with the code " F12 " gives "Flour (F12)". A code that is Null or blank adds no
// brackets, and a Null name counts as empty text.
QString LinkDataForm::FormatLinkedName(const QVariant& name, const QVariant& code)
{
    QString formatted = GlobalX::NullToEmpty(name).trimmed();
    const QString trimmedCode = GlobalX::NullToEmpty(code).trimmed();
    if (!trimmedCode.isEmpty())
        formatted += QStringLiteral(" (") + trimmedCode + QLatin1Char(')');
    return formatted;
}

// ---- The run --------------------------------------------------------------------------

void LinkDataForm::Synch(DBClass& db, const QString& LinkDatabase, bool IsUpdateAll, bool& IsUpdated)
{
    DebugMod::Proc trace(32102001);
    // Made anew for the run and reset wherever it ends; EndRun reads a null here as a run that has
    // already been closed.
    m_appLink = std::make_unique<LinkAppClass>();
    m_notes.clear();
    m_newIngredients.clear();
    m_committedIngredients.clear();
    // A refusal before the run begins leaves no empty progress window
    // behind its message.
    if (db.IsReadOnly()) {
        hide();
        GlobalX::ShowError(GlobalX::FormatAt(kReadOnly, QDir::toNativeSeparators(db.databasepath()),
                                             QDir::toNativeSeparators(LinkDatabase)));
        m_appLink.reset();
        IsUpdated = false;
        return;
    }
    // Another program holding the food database now is told as that, by
    // the food database's name, before the linked file is touched.
    if (const QString refusal = db.WriteRefusal(); !refusal.isEmpty())
        hide();
    // A refusal ends the run before a table is attached, so there is nothing to detach and
    // IsUpdated is answered false.
    if (db.RefuseWriting(QStringLiteral("Updating from the linked database ") +
                         QDir::toNativeSeparators(LinkDatabase))) {
        m_appLink.reset();
        IsUpdated = false;
        return;
    }
    // B-Pix has a run of its own, while KitchenHand and CaterWare share one. The type is asked
    // from the marker files again, not passed in by the caller.
    if (m_appLink->LinkApp(&db) == LinkAppClass::kBPix)
        SynchBPix(db, LinkDatabase, IsUpdateAll, IsUpdated);
    else
        SynchKHOrCW(db, LinkDatabase, IsUpdateAll, IsUpdated);
}

void LinkDataForm::LinkTable(MyDatabase& db, const QString& LinkedTable, const QString& sourcedb,
                             const QString& SourceTable)
{
    DebugMod::Proc trace(32102002);
    // A table left attached under this name by an interrupted run would be in the way of the new
    // one. Normally there is none, and the error of deleting it is ignored.
    Err::Trap([&] { db.TableDefs().Delete(LinkedTable); });
    MyTableDef table = db.CreateTableDef(LinkedTable);
    table.SetConnect(sourcedb);
    table.SetSourceTableName(SourceTable);
    // The definition joins the database only with this call, so the connection and the source
    // table have to be set before it.
    db.TableDefs().Append(table);
}

void LinkDataForm::AttachOutsideTables(MyDatabase& db, const QString& LinkDatabase, int32_t linkType)
{
    // Tested before a table definition is touched, so a missing file is reported as missing and
    // not as an error of opening or converting it.
    if (!QFileInfo(GlobalX::FileSystemPath(LinkDatabase)).isFile())
        Err::Raise(ErrNo::FileNotFound, kModule, QStringLiteral("the file does not exist"));
    // An Access file of the outside program is read through its SQLite copy.
    const QString connect = QStringLiteral(";DATABASE=") + AccessFileConverter::OpenablePath(LinkDatabase);
    bool known = false;
    for (const LinkedTableName& table : kLinkedTables) {
        if (table.linkType != linkType)
            continue;
        known = true;
        LinkTable(db, QString::fromLatin1(table.linked), connect, QString::fromLatin1(table.source));
        // Checked right after each attachment, while the run has written no document. An error
        // here leaves the tables attached so far, which LinkTables then removes.
        RequireColumns(db, table);
    }
    WER::Assert(known, QStringLiteral("LDF32102"), 0, QString::number(linkType));
}

bool LinkDataForm::LinkTables(MyDatabase& db, const QString& LinkDatabase, int32_t linkType)
{
    DebugMod::Proc trace(32102003);
    // Err::Trap answers true when the call went through without an error; what follows is the
    // failure path.
    if (Err::Trap([&] { AttachOutsideTables(db, LinkDatabase, linkType); }))
        return true;
    // Copied before the clean-up, since UnlinkTables runs under a trap of its own and may replace
    // the current error with another.
    const Err::Info failure = Err::Current();
    Err::Trap([&] { UnlinkTables(db, linkType); });
    hide();
    // Attaching writes the table definitions into the food database: a
    // refusal to write is the food database's, not the linked file's.
    if (failure.number == DaoErr::ReadOnly)
        GlobalX::ShowError(GlobalX::FormatAt(kReadOnly, QDir::toNativeSeparators(db.name()),
                                             QDir::toNativeSeparators(LinkDatabase)));
    else if (DaoErr::IsFileBusy(failure.number) && !db.WriteRefusal().isEmpty())
        GlobalX::ShowError(db.WriteRefusal());
    else
        GlobalX::ShowError(GlobalX::FormatAt(kCannotOpen, QDir::toNativeSeparators(LinkDatabase), failure.description));
    return false;
}

void LinkDataForm::UnlinkTables(MyDatabase& db, int32_t linkType)
{
    DebugMod::Proc trace(32102004);
    DetachOutsideTables(db, linkType);
}

void LinkDataForm::DetachOutsideTables(MyDatabase& db, int32_t linkType)
{
    const int32_t detached = DetachedType(linkType);
    MyTableDefs tables = db.TableDefs();
    for (const LinkedTableName& table : kLinkedTables) {
        const QString name = QString::fromLatin1(table.linked);
        // A failed attachment may have got through only some of the tables, so each is looked up
        // before it is deleted. If CWRecipe lacks a column, CWIngredient and CWRecipe are there
        // but CWRecipeItem was not reached.
        if (table.linkType == detached && tables.Exists(name))
            tables.Delete(name);
    }
}

bool LinkDataForm::StartRun(MyDatabase& connection, const QString& taskLabels, const QString& LinkDatabase,
                            int32_t linkType)
{
    m_progressP->SetTaskLabels(taskLabels);
    m_isDataChanged = false;
    // Cleared before the window is painted, because ShowAndPaint lets events through: clearing the
    // flag after it would lose a Cancel clicked in that moment.
    m_isCancelRequested = false;
    m_progress->setVisible(false);
    ShowAndPaint();
    m_progressP->Start();
    // LinkTables has already cleaned up and told the user, so a false answer means that the caller
    // should leave without a message of its own.
    if (!LinkTables(connection, LinkDatabase, linkType)) {
        m_appLink.reset();
        return false;
    }
    repaint();
    m_progressP->NextTask();
    return true;
}

void LinkDataForm::EndRun(MyDatabase& connection, int32_t linkType, bool newIngredientsCommitted)
{
    // RunSteps resets m_appLink after it has detached the tables and shown its error. Returning
    // here keeps a failed run from being closed twice and from showing a second message.
    if (!m_appLink)
        return;
    UnlinkTables(connection, linkType);
    m_appLink.reset();
    hide();
    // A cancelled run stored nothing and says nothing.
    QStringList lines = m_isCancelRequested ? QStringList() : m_notes;
    // Added even when the run was cancelled: a step finished before the cancel has committed its
    // ingredients, and they still need mapping.
    if (newIngredientsCommitted)
        lines.prepend(kNewIngredientsMessage);
    if (!lines.isEmpty())
        GlobalX::ShowInfo(lines.join(GlobalX::kCrLf + GlobalX::kCrLf));
}

void LinkDataForm::Note(const QString& text)
{
    // The same text may come up for many records but is shown once, where it first occurred.
    if (!m_notes.contains(text))
        m_notes << text;
}

// Gives documents from runs that left no mark their row in DocumentOrigins, so that later queries
// know them. The outside tables must be attached, as the statement joins them. A document
// qualifies by its match and by the linked-item description together, so a user's own document
// with id 57 is not taken for recipe 57.
void LinkDataForm::MarkEarlierDocuments(DBClass& db, int32_t linkType)
{
    for (const EarlierDocuments& earlier : kEarlierDocuments) {
        if (earlier.linkType != (linkType == LinkAppClass::kCbord ? LinkAppClass::kCaterWare : linkType))
            continue;
        const QString key = QString::fromLatin1(earlier.key);
        const QString origin = LinkAppClass::Origin(linkType, earlier.recipe);
        // The three values follow the question marks: the origin to store, the description to look
        // for, and the origin again in the last test. The two NOT EXISTS tests leave out documents
        // that have a mark and outside rows that have a document, so running this again adds
        // nothing for them.
        db.DB()->Execute(
            QStringLiteral("INSERT INTO DocumentOrigins (DocID, Origin, OutsideKey) SELECT DISTINCT d.ID, ?, ") + key +
                QStringLiteral(" FROM ") + QString::fromLatin1(earlier.table) +
                QStringLiteral(" AS X INNER JOIN Documents AS d ON ") + QString::fromLatin1(earlier.match) +
                QStringLiteral(" WHERE d.Description = ? AND NOT EXISTS (SELECT o.DocID FROM DocumentOrigins AS o "
                               "WHERE o.DocID = d.ID) AND NOT EXISTS (SELECT o.DocID FROM DocumentOrigins AS o "
                               "WHERE o.Origin = ? AND o.OutsideKey = ") +
                key + QStringLiteral(");"),
            {origin, kLinkedItemDescription, origin}, DAOConst::dbFailOnError);
        // The count is that of the statement just run, so it has to be read before another one is
        // executed.
        if (db.DB()->RecordsAffected() > 0)
            m_isDataChanged = true;
    }
}

int32_t LinkDataForm::FreeDocumentId(DBClass& db, int32_t wanted, const QString& origin, const QString& name)
{
    // Outside ingredient 57 wants id 1000057 and gets it while no document has it. If one does,
    // that document is left alone, the user is told through Note, and the outside row gets a new
    // id; from then on its mark, not its id, ties the two together.
    if (wanted != 0 && !db.DocExists(wanted))
        return wanted;
    Note(GlobalX::FormatAt(QStringLiteral("The @ \"@\" arrived as a document of its own: the database's document "
                                          "\"@\" has the id it would take and was left as it is."),
                           origin, name, db.DocName(wanted)));
    return NewLinkedDocumentId(db);
}

void LinkDataForm::RunSteps(DBClass& db, const QString& LinkDatabase, int32_t linkType,
                            const std::function<void()>& steps)
{
    // Errors of the type KvError are turned into a message here; other exceptions pass through.
    try {
        steps();
    } catch (const KvError& error) {
        // The step's own transaction has been rolled back on the way here.
        Err::Trap([&] { UnlinkTables(*db.DB(), linkType); });
        m_appLink.reset();
        hide();
        QString message = GlobalX::FormatAt(kRunFailed, QDir::toNativeSeparators(LinkDatabase), error.Description());
        // Ingredients a finished step committed stay: the user is told to map them.
        if (!m_committedIngredients.isEmpty())
            message += GlobalX::kCrLf + GlobalX::kCrLf +
                       GlobalX::FormatAt(kIngredientsKept, m_committedIngredients.join(QStringLiteral(", ")), kMapCommand);
        GlobalX::ShowError(message);
        // The flag tells the code after RunSteps that the work did not finish, in the same way as
        // a cancel by the user.
        m_isCancelRequested = true;
    }
}

// ---- Shared by the steps ----------------------------------------------------------------

QVariant LinkDataForm::Field(MyRecordset& rs, const char* name)
{
    return rs.Fields().Item(QString::fromLatin1(name)).value();
}

void LinkDataForm::Set(MyRecordset& rs, const char* name, const QVariant& value)
{
    rs.Fields().Item(QString::fromLatin1(name)).SetValue(value);
}

void LinkDataForm::SetListed(MyRecordset& document, const char* name, const QVariant& value)
{
    // The old value is read before it is overwritten. Writing the same name again leaves the flag
    // alone, so an update without real changes does not make other copies of the program see a
    // stale list.
    if (Field(document, name) != value)
        m_documentsChanged = true;
    Set(document, name, value);
}

std::shared_ptr<MyRecordset> LinkDataForm::OpenTemplate(DBClass& db, const QString& name)
{
    // The search is limited to the templates folder, so an ordinary document named "Recipe"
    // elsewhere is not used as a template.
    auto templ = db.DB()->OpenRecordset(QStringLiteral("SELECT * FROM Documents WHERE Name=? AND FolderId=?;"),
                                        DAOConst::dbOpenDynaset, false, {name, db.templatesfolderid()});
    // An empty result is closed and turned into null, so a caller that receives a recordset can
    // read its current row directly.
    if (templ->IsEOF()) {
        templ->CloseRS();
        return nullptr;
    }
    return templ;
}

std::shared_ptr<MyRecordset> LinkDataForm::AddFromTemplate(DBClass& db, MyRecordset& templ)
{
    // Opened for the columns of Documents, to which a new row is then added.
    auto row = db.DB()->OpenRecordset(QStringLiteral("SELECT * FROM Documents WHERE Id IS NULL;"),
                                      DAOConst::dbOpenDynaset);
    row->AddNew();
    MyFields fields = templ.Fields();
    // Copies the template's fields without exception, its Id, Name and FolderId among them. The
    // caller has to replace those before saving, or the new row would claim the template's own id.
    for (int i = 0; i < fields.Count(); ++i)
        row->Fields().Item(fields.Item(i).name()).SetValue(fields.Item(i).value());
    return row;
}

std::shared_ptr<MyRecordset> LinkDataForm::OpenItemTemplate(DBClass& db, const QString& missingMessage)
{
    std::shared_ptr<MyRecordset> templ = OpenTemplate(db, kIngredientTemplate);
    // Either template will do for an item; the ingredient's is tried first and the
    // missing-template message appears only when both are absent.
    if (!templ)
        templ = OpenTemplate(db, kRecipeTemplate);
    if (!templ) {
        hide();
        GlobalX::ShowError(missingMessage);
        // Null goes back to the caller and the run counts as cancelled, so a transaction still
        // open is rolled back by its End.
        m_isCancelRequested = true;
    }
    return templ;
}

// The row comes back unsaved: the caller fills in what else it needs and stores it with
// SaveLinkedDocument. Dropping it before that leaves the document unwritten.
std::shared_ptr<MyRecordset> LinkDataForm::AddLinkedDocument(DBClass& db, MyRecordset& templ, const QVariant& id,
                                                             const QVariant& name, int32_t folder)
{
    auto row = AddFromTemplate(db, templ);
    m_documentsChanged = true;
    Set(*row, "Id", id);
    Set(*row, "Name", name);
    Set(*row, "FolderID", folder);
    // Taken from the template and not from the row, whose Id has just been replaced.
    Set(*row, "BasedOnTemplateID", Field(templ, "Id"));
    // This description is also what MarkEarlierDocuments looks for, so its text must not change
    // while unmarked documents may exist.
    Set(*row, "Description", kLinkedItemDescription);
    return row;
}

std::shared_ptr<MyRecordset> LinkDataForm::OpenLinkedDocument(DBClass& db, int32_t id, const QString& assertCode)
{
    auto document = db.DB()->OpenRecordset(QStringLiteral("SELECT * FROM Documents WHERE Id=?;"),
                                           DAOConst::dbOpenDynaset, false, {id});
    // Opens the row but does not begin an edit, which is left to the caller. A missing document is
    // reported under the caller's own code, which tells the places apart.
    WER::Assert(!document->IsEOF(), assertCode, 0, QString::number(id));
    return document;
}

void LinkDataForm::SaveLinkedDocument(DBClass& db, MyRecordset& document)
{
    // Set to Null on each save, so a value copied from the template or left from before does not
    // stay beside the new contents. It must come before UpdateRecord to be stored.
    Set(document, "cobj", QVariant());
    db.UpdateRecord(document);
    document.CloseRS();
    m_isDataChanged = true;
}

void LinkDataForm::AddFoodItem(DBClass& db, MyRecordset& foods, const QVariant& id, int16_t seqNo,
                               const QVariant& foodId, const QVariant& amount, const QVariant& unit,
                               const QVariant& foodName)
{
    foods.AddNew();
    Set(foods, "Id", id);
    Set(foods, "SeqNo", seqNo);
    Set(foods, "FoodID", foodId);
    // Amount and unit are joined into one text: "2.5" and "kg" become "2.5 *kg". A Null on either
    // side counts as empty, so two Nulls leave " *".
    Set(foods, "Qty", GlobalX::NullToEmpty(amount) + QStringLiteral(" *") + GlobalX::NullToEmpty(unit));
    Set(foods, "FoodName", foodName);
    db.UpdateRecord(foods);
}

// Answers a weight for a measure whose size is known, and Null when there is nothing sound to
// give: no measures loaded, an unknown unit, one that is neither weight nor volume, or a result
// that is unknown or not above zero.
QVariant LinkDataForm::FixedUnitWeight(DBClass& db, int32_t id, const QString& measure)
{
    const std::shared_ptr<::Measures> household = db.Measures();
    if (!household)
        return QVariant();
    QString unit = measure.trimmed();
    // A unit may carry the star that quantities are written with: " *kg" is looked up as "kg". A
    // star alone leaves empty text, which is not looked up.
    if (unit.startsWith(QLatin1Char('*')))
        unit = unit.mid(1).trimmed();
    const int16_t at = unit.isEmpty() ? -1 : household->FindSpelled(unit);
    if (at < 0)
        return QVariant();
    const float size = household->convfactor(at);
    if (household->IsWeight(at))
        return CalcFunctions::IsUnknown(size) || size <= 0.0f ? QVariant() : QVariant(static_cast<double>(size));
    if (!household->isvolume(at))
        return QVariant();
    // A volume weighs only by the food's own density; none is guessed.
    const auto document = db.DB()->OpenRecordset(QStringLiteral("SELECT VolumeG, VolumeML FROM Documents WHERE Id=?;"),
                                                 DAOConst::dbOpenSnapshot, false, {id});
    // Stays unknown when the document is not there, so the volume then gets no weight.
    float density = CalcFunctions::kUnknown;
    if (!document->IsEOF())
        density = CalcFunctions::DivideValues(CalcFunctions::VarToAmount(document->FValue(QStringLiteral("VolumeG"))),
                                              CalcFunctions::VarToAmount(document->FValue(QStringLiteral("VolumeML"))));
    document->CloseRS();
    // With VolumeG 260 and VolumeML 250 the density is 1.04, and a measure of size 250 weighs 260.
    const float weight = CalcFunctions::MultiplyValues(size, density);
    return CalcFunctions::IsUnknown(weight) || weight <= 0.0f ? QVariant() : QVariant(static_cast<double>(weight));
}

void LinkDataForm::StoreMeasure(DBClass& db, int32_t id, const QString& measure, const QVariant& epWeight)
{
    // The document and the measure's text together pick the row, so a second run updates the
    // measure instead of adding it twice.
    auto rs = db.DB()->OpenRecordset(QStringLiteral("SELECT * FROM DocMeasures WHERE Id=? AND Measure=?;"),
                                     DAOConst::dbOpenDynaset, false, {id, measure});
    const bool added = rs->IsEOF();
    if (added)
        rs->AddNew();
    else
        db.EditRecord(*rs);
    rs->Fields().Item(QStringLiteral("Id")).SetValue(id);
    rs->Fields().Item(QStringLiteral("Measure")).SetValue(measure);
    // An outside program that gives no weight leaves a stored one as it is;
    // a unit of a fixed size (a kilogram, a pound) weighs its size.
    QVariant weight = epWeight;
    // Read before the new weight is set, because the comparison further down needs the old one.
    const QVariant stored = rs->FValue(QStringLiteral("EPWeight"));
    // With no weight given, a stored 0.5 is kept, while a new row or a stored Null gets the unit's
    // own weight if it has one. A weight that is given goes in whatever was stored.
    if (weight.isNull() && (added || stored.isNull()))
        weight = FixedUnitWeight(db, id, measure);
    if (!weight.isNull())
        rs->Fields().Item(QStringLiteral("EPWeight")).SetValue(weight);
    // A new or reweighed measure changes what the food weighs.
    if (added || (!weight.isNull() && !SameWeight(stored, weight)))
        m_documentsChanged = true;
    db.UpdateRecord(*rs);
    rs->CloseRS();
    // Set even when the measure was written back unchanged: it records that the run wrote, while
    // m_documentsChanged records that a weight or a measure is new.
    m_isDataChanged = true;
}
