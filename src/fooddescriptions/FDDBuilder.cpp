/*
 * Lets the user map food descriptions to reference foods. Selecting a description or editing its
 * text restarts a short timer; when it fires, the engine processes the text and its matches fill
 * the candidate list, where the foods already stored in DocFoods are ticked. Ticks are only marked
 * as pending and are written by StorePendingTicks, which therefore has to run before the
 * candidates are cleared. The candidate list and m_candidateKeys run in parallel, row by row, and
 * must change together. Init binds the database and Refresh makes the engine; closing the window
 * releases both.
 */
#include "fooddescriptions/FDDBuilder.h"

#include "controls/ProgressBarEx.h"
#include "core/ClockTimer.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "data/DBClass.h"
#include "db/GlobalDBFunctions.h"
#include "db/MyDatabase.h"
#include "db/MyFields.h"
#include "db/MyRecordset.h"
#include "fooddescriptions/MapFDDFoodsBuilder.h"
#include "fooddescriptions/ShowingErrors.h"
#include "platform/UserControl.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

const QString FDDBuilder::kMoreEntry = QStringLiteral("-- more --");

namespace {

const QString kUserNote = QStringLiteral("$SOURCE=USER");
// The weak matches stop once the candidate list holds more entries.
constexpr int kWeakMatchesShown = 100;
// The candidate timer starts with this delay, in milliseconds; from its first firing on,
// GoTimer_Timer sets it to the shorter kLoadDelay.
constexpr int kFirstLoadDelay = 100;
constexpr int kLoadDelay = 50;

// Empty text is not a number, so SplitCandidateKey has to allow an empty source part separately.
bool IsNumber(const QString& text)
{
    bool ok = false;
    text.toLongLong(&ok);
    return ok;
}

// The data-source and food parts of a candidate's key: "5:123", or ":123"
// for a food of the database itself; false for an entry that names no food.
bool SplitCandidateKey(const QString& key, QVariant& dataSource, int32_t& food)
{
    // The "-- more --" line carries an empty key; with no colon to find, it is turned away here
    // and so is never stored as a food.
    const int colon = key.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return false;
    const QString source = key.left(colon);
    const QString id = key.mid(colon + 1);
    if (!IsNumber(id) || (!source.isEmpty() && !IsNumber(source)))
        return false;
    // "5:123" gives source 5 and food 123. ":123" gives a null source, which is written to
    // FoodDSId as Null and which TickStoredMapping turns back into ":123", so a key survives
    // storing and reloading.
    dataSource = source.isEmpty() ? QVariant() : QVariant(source.toInt());
    food = id.toInt();
    return true;
}

}  // namespace

FDDBuilder::FDDBuilder(QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_initCmd(new QPushButton(QStringLiteral("Refresh"), this))
    , m_label1(new QLabel(QStringLiteral("Priority"), this))
    , m_priorityDD(new QComboBox(this))
    , m_allowTermSubs(new QCheckBox(QStringLiteral("Allow Tem subs"), this))
    , m_startCmd(new QPushButton(QStringLiteral("Accept All"), this))
    , m_pauseCmd(new QPushButton(QStringLiteral("Pause"), this))
    , m_deleteAllCmd(new QPushButton(QStringLiteral("Delete All"), this))
    , m_progressBar(new ProgressBarEx(this))
    , m_successBox(new QLabel(this))
    , m_markAsApprovedCmd(new QPushButton(QStringLiteral("Mark As Approved"), this))
    , m_listFilter(new QComboBox(this))
    , m_excludeIfBasedOn(new QCheckBox(QStringLiteral("Exclude if 'based on' is set"), this))
    , m_list(new QListWidget(this))
    , m_foodDesc(new QLineEdit(this))
    , m_acceptCmd(new QPushButton(QStringLiteral("Accept && Next"), this))
    , m_foodName(new QLabel(QStringLiteral("Label2"), this))
    , m_list2(new QListWidget(this))
    , m_usageList(new QListWidget(this))
    , m_noMatchList(new QListWidget(this))
    , m_goTimer(new ClockTimer(this))
    , m_timer(new ClockTimer(this))
{
    DebugMod::Proc trace(28206001);
    setObjectName(QStringLiteral("FDDBuilder"));
    setWindowTitle(QStringLiteral("Match FDD Foods"));
    const std::pair<QWidget*, const char*> names[] = {
        {m_initCmd, "InitCmd"},       {m_label1, "Label1"},
        {m_priorityDD, "PriorityDD"}, {m_allowTermSubs, "AllowTermSubs"},
        {m_startCmd, "StartCmd"},     {m_pauseCmd, "PauseCmd"},
        {m_deleteAllCmd, "DeleteAllCmd"}, {m_progressBar, "ProgressBar"},
        {m_successBox, "successbox"}, {m_markAsApprovedCmd, "MarkAsApprovedCmd"},
        {m_listFilter, "ListFilter"}, {m_excludeIfBasedOn, "ExcludeIfBasedOnIsSet"},
        {m_list, "List"},             {m_foodDesc, "FoodDesc"},
        {m_acceptCmd, "AcceptCmd"},   {m_foodName, "FoodName"},
        {m_list2, "List2"},           {m_usageList, "UsageList"},
        {m_noMatchList, "NoMatchList"}};
    for (const auto& [control, name] : names)
        control->setObjectName(QLatin1String(name));
    // Controls as laid out, in pixels: the commands and options along the
    // top, the descriptions down the left with their uses below, the
    // selected description and its candidates to the right.
    const int top = 4, row = 24, second = 34, lists = 66, left = 268;
    m_initCmd->setGeometry(4, top, 72, row);
    m_label1->setGeometry(84, top + 3, 44, row - 4);
    m_priorityDD->setGeometry(128, top, 52, row);
    m_allowTermSubs->setGeometry(188, top, 120, row);
    m_startCmd->setGeometry(312, top, 84, row);
    m_pauseCmd->setGeometry(400, top, 68, row);
    m_deleteAllCmd->setGeometry(472, top, 80, row);
    m_markAsApprovedCmd->setGeometry(560, top, 132, row);
    m_listFilter->setGeometry(4, second, 150, row);
    m_excludeIfBasedOn->setGeometry(160, second, 200, row);
    m_progressBar->setGeometry(368, second, 200, 20);
    m_successBox->setGeometry(576, second + 2, 180, 20);
    m_list->setGeometry(0, lists, left - 8, 400);
    m_usageList->setGeometry(0, lists + 404, left - 8, 120);
    m_foodName->setGeometry(left, lists, 480, 20);
    m_foodDesc->setGeometry(left, lists + 24, 380, row);
    m_acceptCmd->setGeometry(left + 388, lists + 24, 100, row);
    m_list2->setGeometry(left, lists + 54, 480, 470);
    QFont bold = m_foodName->font();
    bold.setBold(true);
    m_foodName->setFont(bold);
    for (QPushButton* button : {m_initCmd, m_startCmd, m_pauseCmd, m_deleteAllCmd, m_markAsApprovedCmd, m_acceptCmd})
        button->setAutoDefault(false);
    m_priorityDD->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    m_priorityDD->setCurrentIndex(0);
    // These texts are more than labels: ReloadDescriptions hands the current one to the engine and
    // compares it with "User Mapped" and "Default Mappings" to enable the approval button. A
    // changed text has to change there too.
    m_listFilter->addItems({QStringLiteral("All"), QStringLiteral("Not Mapped"), QStringLiteral("User Mapped"),
                            QStringLiteral("Default Mappings")});
    m_listFilter->setCurrentIndex(0);
    m_allowTermSubs->setChecked(true);
    m_pauseCmd->setEnabled(false);
    m_progressBar->hide();
    m_noMatchList->hide();
    m_goTimer->SetInterval(kFirstLoadDelay);
    m_timer->SetInterval(20);

    connect(m_initCmd, &QPushButton::clicked, this, [this] { Handle("Refresh", [this] { InitCmd_Click(); }); });
    // The signals activated and clicked come from the user alone, so setting a combo box or check
    // box in code does not start a reload.
    connect(m_priorityDD, &QComboBox::activated, this,
            [this] { Handle("Choosing the priority", [this] { PriorityDD_Click(); }); });
    connect(m_allowTermSubs, &QCheckBox::clicked, this,
            [this] { Handle("Allow Tem subs", [this] { RestartCandidateLoad(); }); });
    connect(m_startCmd, &QPushButton::clicked, this, [this] { Handle("Accept All", [this] { StartCmd_Click(); }); });
    connect(m_pauseCmd, &QPushButton::clicked, this, [this] { Handle("Pause", [this] { PauseCmd_Click(); }); });
    connect(m_deleteAllCmd, &QPushButton::clicked, this,
            [this] { Handle("Delete All", [this] { DeleteAllCmd_Click(); }); });
    connect(m_markAsApprovedCmd, &QPushButton::clicked, this,
            [this] { Handle("Mark As Approved", [this] { MarkAsApprovedCmd_Click(); }); });
    connect(m_listFilter, &QComboBox::activated, this,
            [this] { Handle("Choosing the filter", [this] { ReloadDescriptions(); }); });
    connect(m_excludeIfBasedOn, &QCheckBox::clicked, this,
            [this] { Handle("Exclude if 'based on' is set", [this] { ReloadDescriptions(); }); });
    // Clearing the list reports row -1. That is no selection, and skipping it keeps List_Click
    // from running while the list is being emptied or refilled.
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int current) {
        if (current >= 0)
            Handle("Selecting the description", [this] { List_Click(); });
    });
    // Unlike textEdited, textChanged also fires when code sets the text, so List_Click's setText
    // comes through here as well.
    connect(m_foodDesc, &QLineEdit::textChanged, this,
            [this] { Handle("Editing the description", [this] { RestartCandidateLoad(); }); });
    connect(m_acceptCmd, &QPushButton::clicked, this, [this] { Handle("Accept & Next", [this] { AcceptCmd_Click(); }); });
    // itemChanged fires for check states set in code too; m_isFillingCandidates tells those from
    // the user's ticks.
    connect(m_list2, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        Handle("Ticking a food", [this, item] { List2_ItemCheck(item); });
    });
    connect(m_goTimer, &ClockTimer::Timeout, this, [this] { Handle("Loading the candidate foods", [this] { GoTimer_Timer(); }); });
    connect(m_timer, &ClockTimer::Timeout, this, [this] { Handle("The run", [this] { Timer_Timer(); }); });
    resize(760, 690);
    GlobalX::ApplyFormStyle(this);
}

// Defined here and not in the header because the unique_ptr can delete the engine only where
// MapFDDFoodsBuilder is a complete type.
FDDBuilder::~FDDBuilder() = default;

FDDBuilder* FDDBuilder::Instance()
{
    // The QPointer turns null when the window is destroyed, so the next call makes a new one and
    // no dangling pointer is returned. A window that was closed but still exists is used again.
    static QPointer<FDDBuilder> window;
    if (!window)
        window = new FDDBuilder();
    return window;
}

void FDDBuilder::Handle(const char* what, const std::function<void()>& body)
{
    ShowingErrors::Run(QString::fromUtf8(what), body);
}

bool FDDBuilder::HasDatabase() const
{
    return m_db && m_db->DB();
}

bool FDDBuilder::RequireDatabase()
{
    // Asks for the engine as well as the database, since the commands call it directly. Refresh
    // makes the engine, so a window never initialized fails here and shows the message.
    if (HasDatabase() && m_engine)
        return true;
    GlobalX::ShowInfo(QStringLiteral("No food database is bound to the mapping window: open it with Tools > Match FDD "
                                     "Foods on the survey database."));
    return false;
}

void FDDBuilder::DisableUI()
{
    // The window, and each of its controls by its own DisableUI where it has one.
    ::DisableUI(this);
}

// ---- Binding and refreshing ------------------------------------------------------------------

void FDDBuilder::Init(std::shared_ptr<DBClass> db)
{
    DebugMod::Proc trace(28206002);
    m_db = std::move(db);
    Refresh();
}

void FDDBuilder::InitCmd_Click()
{
    if (!HasDatabase()) {
        // Called only for its message; the result is known to be false at this point.
        RequireDatabase();
        return;
    }
    Refresh();
}

void FDDBuilder::Refresh()
{
    DebugMod::Proc trace(28206003);
    // Read before the list is cleared, as clearing loses the current row.
    const int remembered = m_list->currentRow();
    StorePendingTicks();
    m_list->clear();
    ClearCandidates();
    m_engine = std::make_unique<MapFDDFoodsBuilder>();
    m_timer->Stop();
    const QString path = m_db ? m_db->Path() : QString();
    // The second argument is true only when the path differs from that of the previous Refresh, so
    // clicking Refresh again on the same database passes false.
    m_engine->Init(m_db, m_toldSourcesOf != path);
    m_toldSourcesOf = path;
    ReloadDescriptions();
    // Returns to the remembered row if it still exists, else to the first: row 12 of a list that
    // now has 5 entries becomes row 0. Setting the row fires currentRowChanged, which loads the
    // description through List_Click.
    if (m_list->count() > 0)
        m_list->setCurrentRow(remembered >= 0 && remembered < m_list->count() ? remembered : 0);
}

void FDDBuilder::ReloadDescriptions()
{
    DebugMod::Proc trace(28206004);
    if (!HasDatabase())
        return;
    // Must come before the clearing below, because the ticks are read from the candidate list
    // itself.
    StorePendingTicks();
    m_list->clear();
    ClearCandidates();
    m_timer->Stop();
    // The check box says "exclude" while the argument has the opposite sense: it is true while the
    // box is unticked.
    if (m_engine)
        m_engine->LoadFoodDescriptions(QString(), m_list, m_listFilter->currentText(), !m_excludeIfBasedOn->isChecked());
    const QString filter = m_listFilter->currentText();
    // The list shows the folder "Foods" alone; descriptions that the
    // post-processing filed elsewhere are told where they are, once.
    if (m_engine && m_list->count() == 0 && m_toldEmptyFoodsOf != m_db->Path() &&
        m_engine->CountFoodDescriptions(QStringLiteral("Foods")) == 0) {
        const int32_t pending = m_engine->CountFoodDescriptions(QStringLiteral("Foods-Pending"));
        if (pending > 0) {
            m_toldEmptyFoodsOf = m_db->Path();
            GlobalX::ShowInfo(GlobalX::FormatAt(QStringLiteral("The folder \"Foods\" holds no food descriptions to "
                                                               "map; @ are in the folder \"Foods-Pending\"."),
                                                QString::number(pending)) +
                              QStringLiteral("\r\n\r\nMove the descriptions to map from \"Foods-Pending\" into "
                                             "\"Foods\" in the main window, then click Refresh."));
        }
    }
    // Approval moves every listed description, so it is offered only under the two filters that
    // list mapped ones.
    m_markAsApprovedCmd->setEnabled(GlobalX::SameText(filter, QStringLiteral("User Mapped")) ||
                                    GlobalX::SameText(filter, QStringLiteral("Default Mappings")));
}

int32_t FDDBuilder::SelectedDescriptionId() const
{
    const QListWidgetItem* item = m_list->currentItem();
    // The value -1 means that no description is selected; GoTimer_Timer loads nothing for it.
    return item ? item->data(Qt::UserRole).toInt() : -1;
}

// ---- The selected description and its candidates ----------------------------------------------------

void FDDBuilder::List_Click()
{
    DebugMod::Proc trace(28206005);
    // The selection has already moved to the new description here. The ticks still reach the old
    // one because they are stored under m_pendingDocId, noted at the time of ticking.
    StorePendingTicks();
    const QListWidgetItem* item = m_list->currentItem();
    if (!item || !HasDatabase())
        return;
    const int32_t id = item->data(Qt::UserRole).toInt();
    const QString mapTo = m_db->DocMapTo(id);
    const QString mapped = mapTo.isEmpty() ? QString() : m_db->FoodNameFromId(mapTo, true);
    ClearCandidates();
    m_foodDesc->setText(item->text());
    m_foodName->setText(mapped.isEmpty() ? item->text() : item->text() + QStringLiteral(" --> ") + mapped);
    // setText above restarts the load only if the text changed. Two descriptions with the same
    // text would leave the candidates empty without this call; after a changed text it merely
    // starts the wait again.
    RestartCandidateLoad();
}

void FDDBuilder::RestartCandidateLoad()
{
    StorePendingTicks();
    ClearCandidates();
    // Each keystroke comes through here, so stopping and starting puts the load off until no
    // change has arrived for a whole interval. Without a selected description the timer stays
    // stopped.
    m_goTimer->Stop();
    if (m_list->currentItem())
        m_goTimer->Start();
    m_isTicksPending = false;
}

// Empties both halves of the candidate list at once; a key left behind would be taken for that of
// the next entry in its row. Pending ticks are lost unless StorePendingTicks ran before.
void FDDBuilder::ClearCandidates()
{
    m_list2->clear();
    m_candidateKeys.clear();
}

void FDDBuilder::AddCandidate(int position, const QString& text, const QString& key)
{
    auto* item = new QListWidgetItem(text);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    // The check state is set before the item joins the list, so adding a candidate fires no
    // itemChanged and is not mistaken for a tick.
    item->setCheckState(Qt::Unchecked);
    m_list2->insertItem(position, item);
    // The key goes in at the same position as the item, which keeps row i and key i together even
    // when an entry is inserted at the top.
    m_candidateKeys.insert(position, key);
}

int FDDBuilder::CandidateIndexOfKey(const QString& key) const
{
    // Bounded by the shorter of the two lists. The answer is a row number that holds only until
    // the next insertion.
    for (int i = 0; i < m_list2->count() && i < m_candidateKeys.size(); ++i)
        if (m_candidateKeys[i] == key)
            return i;
    return -1;
}

void FDDBuilder::GoTimer_Timer()
{
    DebugMod::Proc trace(28206006);
    // Makes the timer fire once per start; RestartCandidateLoad starts it again.
    m_goTimer->Stop();
    m_goTimer->SetInterval(kLoadDelay);
    StorePendingTicks();
    const int32_t id = SelectedDescriptionId();
    if (!m_list->currentItem() || id == -1 || m_foodDesc->text().isEmpty() || !m_engine || !HasDatabase())
        return;
    m_engine->priority = IsNumber(m_priorityDD->currentText()) ? m_priorityDD->currentText().toInt() : 0;
    m_engine->AllowTermSubs = m_allowTermSubs->isChecked();
    // Fills the engine's match lists, which FillCandidates reads below. The priority and the
    // substitution option must be set before it, as they are for this call.
    m_engine->ProcessFoodDescription(m_foodDesc->text().trimmed());
    ClearCandidates();
    // Stays on until the stored foods are ticked, because those ticks fire itemChanged. Without
    // the flag, merely viewing a description would mark its mapping as changed and rewrite its
    // rows as the user's own.
    m_isFillingCandidates = true;
    FillCandidates();
    m_list2->setCurrentRow(-1);
    TickStoredMapping(id);
    m_isFillingCandidates = false;
    m_isTicksPending = false;
    FillUsage(id);
}

void FDDBuilder::FillCandidates()
{
    const auto add = [this](const MapFDDFoodsBuilder::MatchList& matches, bool upper) {
        for (const QString& key : matches.Keys()) {
            const QString text = matches.Item(key);
            AddCandidate(m_list2->count(), upper ? text.toUpper() : text.toLower(), key);
        }
    };
    // The entries of Matches1A and Matches1B are all listed, in capitals and in small letters,
    // whatever their number; only the weak matches below are limited.
    add(m_engine->Matches1A, true);
    add(m_engine->Matches1B, false);
    for (const MapFDDFoodsBuilder::MatchList* weak : {&m_engine->Matches2, &m_engine->Matches3})
        for (const QString& key : weak->Keys()) {
            // The limit counts every entry, strong ones included. After 98 strong matches, three
            // weak ones still fit (the count goes from 98 to 101), then the "-- more --" line ends
            // the list. With 101 strong matches that line comes at once, provided there is a weak
            // match.
            if (m_list2->count() > kWeakMatchesShown) {
                AddCandidate(m_list2->count(), kMoreEntry, QString());
                return;
            }
            AddCandidate(m_list2->count(), weak->Item(key).toLower(), key);
        }
}

void FDDBuilder::TickStoredMapping(int32_t id)
{
    const auto rs = m_db->DB()->OpenRecordset(QStringLiteral("SELECT * FROM DocFoods WHERE Id=?"),
                                              DAOConst::dbOpenSnapshot, false, {id});
    int inserted = 0;
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const QVariant source = rs->FValue(QStringLiteral("FoodDSId"));
        // Builds the key in the form the engine's candidates use, so stored source 5 and food 123
        // are looked up as "5:123".
        const QString key = (source.isNull() ? QString() : QString::number(source.toInt())) + QLatin1Char(':') +
                            QString::number(rs->FValueLng(QStringLiteral("FoodId"), 0));
        int index = CandidateIndexOfKey(key);
        if (index < 0) {
            // A stored food that the engine no longer proposes leads the list.
            index = inserted++;
            AddCandidate(index, rs->FValueStr(QStringLiteral("FoodName")), key);
        }
        m_list2->item(index)->setCheckState(Qt::Checked);
    }
    rs->CloseRS();
}

void FDDBuilder::FillUsage(int32_t id)
{
    m_usageList->clear();
    // Looks in the other direction from TickStoredMapping: here the description's id is sought as
    // the food, giving the rows that use it. A row with quantity "1g" and Id 57 is shown as "1g -
    // 57".
    const auto rs = m_db->DB()->OpenRecordset(QStringLiteral("SELECT * FROM DocFoods WHERE Foodid=? ORDER BY Id"),
                                              DAOConst::dbOpenSnapshot, false, {id});
    for (; !rs->IsEOF(); rs->MoveNext())
        m_usageList->addItem(rs->FValueStr(QStringLiteral("Qty")) + QStringLiteral(" - ") +
                             QString::number(rs->FValueLng(QStringLiteral("Id"), 0)));
    rs->CloseRS();
}

void FDDBuilder::List2_ItemCheck(QListWidgetItem* item)
{
    (void)item;
    if (m_isFillingCandidates)
        return;
    m_isTicksPending = true;
    // The id is noted now because the ticks are often stored only after another description has
    // been selected.
    m_pendingDocId = SelectedDescriptionId();
}

void FDDBuilder::StorePendingTicks()
{
    if (!m_isTicksPending)
        return;
    DebugMod::Proc trace(28206007);
    // The ticks are the description's whole mapping now, user rows and
    // default rows alike.
    m_isTicksPending = false;
    if (!HasDatabase())
        return;
    // Replaces the mapping as a whole: the old rows go, then one row is added per ticked food.
    // With every tick removed, the description ends up with no rows.
    m_db->DB()->Execute(QStringLiteral("DELETE FROM DocFoods WHERE Id=?"), QVariantList{m_pendingDocId});
    int32_t seqNo = 0;
    // seqNo advances only when a row was really added. If a food, the "-- more --" line and
    // another food are ticked, the foods get 0 and 1 with no gap.
    for (int i = 0; i < m_list2->count() && i < m_candidateKeys.size(); ++i)
        if (m_list2->item(i)->checkState() == Qt::Checked &&
            AddDocFoodRow(m_pendingDocId, seqNo, m_list2->item(i)->text(), m_candidateKeys[i], kUserNote))
            ++seqNo;
}

bool FDDBuilder::AddDocFoodRow(int32_t id, int32_t seqNo, const QString& foodName, const QString& key,
                               const QString& note)
{
    QVariant source;
    int32_t food = 0;
    // The key is checked before the recordset is opened, so an entry without a food leaves no
    // trace and the false result keeps the caller's sequence number.
    if (!SplitCandidateKey(key, source, food))
        return false;
    const auto rs = m_db->DB()->OpenRecordset(QStringLiteral("SELECT * FROM DocFoods WHERE Id=?"),
                                              DAOConst::dbOpenDynaset, false, {id});
    // AddNew begins the new record and Update writes it; the fields have to be set between the
    // two.
    rs->AddNew();
    MyFields fields = rs->Fields();
    fields.Item(QStringLiteral("Id")).SetValue(id);
    fields.Item(QStringLiteral("SeqNo")).SetValue(seqNo);
    GlobalDBFunctions::SetStrField(fields.Item(QStringLiteral("FoodName")), foodName);
    fields.Item(QStringLiteral("FoodDSId")).SetValue(source);
    fields.Item(QStringLiteral("FoodId")).SetValue(food);
    fields.Item(QStringLiteral("Qty")).SetValue(QStringLiteral("1g"));
    GlobalDBFunctions::SetStrField(fields.Item(QStringLiteral("Note")), note);
    rs->Update();
    rs->CloseRS();
    return true;
}

void FDDBuilder::PriorityDD_Click()
{
    if (!m_engine)
        return;
    m_engine->priority = m_priorityDD->currentText().toInt();
    // The shown candidates were found under the old priority, so they are loaded anew; ticks still
    // pending are stored first.
    RestartCandidateLoad();
}

// ---- Commands ---------------------------------------------------------------------------------

void FDDBuilder::AcceptCmd_Click()
{
    DebugMod::Proc trace(28206008);
    const int row = m_list->currentRow();
    if (row < 0 || m_list->count() == 0 || !RequireDatabase())
        return;
    // Writes the user's ticks before the automatic mapping is called, so that the description's
    // rows in DocFoods are up to date by then.
    StorePendingTicks();
    AutoMapDescription(m_list->item(row)->data(Qt::UserRole).toInt(), m_list->item(row)->text());
    // Moving to the next row loads that description through List_Click. On the last row the
    // selection stays where it is.
    if (row + 1 < m_list->count())
        m_list->setCurrentRow(row + 1);
}

void FDDBuilder::MarkAsApprovedCmd_Click()
{
    DebugMod::Proc trace(28206009);
    if (!RequireDatabase() || !GlobalX::AskQuestion(QStringLiteral("WARNING: Are you sure...?")))
        return;
    const QString approved = QStringLiteral("Foods-Approved");
    // The folder is made on first use; later calls find it by name.
    const int32_t folder = m_db->FolderExists(approved) ? m_db->FolderIdFromName(approved) : m_db->FolderAddNew2(approved);
    for (int i = 0; i < m_list->count(); ++i)
        m_db->SetDocumentFolder(m_list->item(i)->data(Qt::UserRole).toInt(), folder);
    // The moved descriptions are no longer in "Foods", so the list has to be read again.
    ReloadDescriptions();
}

void FDDBuilder::DeleteAllCmd_Click()
{
    if (!RequireDatabase())
        return;
    m_engine->ClearAllDefaultMappings();
}

// ---- Layout and unloading ----------------------------------------------------------------------

void FDDBuilder::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Handle("Laying out the window", [this] { Form_Resize(); });
}

void FDDBuilder::Form_Resize()
{
    // The usage list is placed first because the height of the description list is measured up to
    // its top. At a window height of 690 it keeps its 120 and starts at 570, leaving 570 - 66 =
    // 504 for the descriptions.
    m_usageList->setGeometry(0, GlobalX::NonNegative(height() - m_usageList->height()), m_list->width(),
                             m_usageList->height());
    m_list->setGeometry(0, m_list->y(), m_list->width(), GlobalX::NonNegative(m_usageList->y() - m_list->y()));
    // The candidates take all the space to the right and below: 760 - 268 = 492 wide and 690 - 120
    // = 570 high at the opening size.
    m_list2->setGeometry(m_list2->x(), m_list2->y(), GlobalX::NonNegative(width() - m_list2->x()),
                         GlobalX::NonNegative(height() - m_list2->y()));
    m_noMatchList->hide();
}

void FDDBuilder::closeEvent(QCloseEvent* event)
{
    // An error while unloading is shown, and the close event is still passed on.
    Handle("Closing the window", [this] { Form_Unload(); });
    QWidget::closeEvent(event);
}

void FDDBuilder::Form_Unload()
{
    DebugMod::Proc trace(28206010);
    // A run in progress stops and keeps what it wrote, as "Stop" does.
    if (m_runTransaction)
        StopRun();
    // Both timers stop before the engine and the database are released, since their handlers work
    // with them.
    m_goTimer->Stop();
    m_timer->Stop();
    // Ticks not yet stored go with the window: a later opening starts clean.
    m_isTicksPending = false;
    m_engine.reset();
    // Gives up only this window's share of the database; other holders keep it open. Until Init
    // binds one again, the commands report that none is bound.
    m_db.reset();
    m_list->clear();
    ClearCandidates();
}
