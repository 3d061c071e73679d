/*
 * Copies the foods of a data source into the open database as documents, behind a modal progress
 * window. Import checks the source, stores the database and source in members and runs the dialog;
 * the timer then calls Timer_Timer, which makes the folders and passes the foods through ImportDoc
 * to ImportFood one at a time. Cancelling, closing the window and a failed save all set
 * m_cancelled, which the run tests between its steps. There is no rollback: documents saved before
 * a stop remain.
 */
#include "import/ImportFromDataSourceDlg.h"

#include "controls/ProgressBarEx.h"
#include "controls/ProgressPane.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/Switches.h"
#include "core/VariantArray.h"
#include "data/DBClass.h"
#include "data/Server.h"
#include "data/kvsdrv.h"
#include "docmodel/DocumentClass.h"
#include "import/ImportWindowUI.h"
#include "nutrition/CalcFunctions.h"
#include "nutrition/Composition.h"
#include "platform/HandlerGuard.h"

#include <QCloseEvent>
#include <QPushButton>
#include <QTimer>

namespace {

const QString kDataSourceModule = QStringLiteral("ImportFromDataSourceProgressDlg");
// Waiting events are let through once every this many foods.
constexpr int32_t kFoodsPerEventPump = 10;
// The nutrient ids whose values are copied: every stored nutrient, 0 to
// 299 (the composition's vector has one slot more, which holds no nutrient).
constexpr int32_t kLastNutrientId = Composition::kStoredCount - 1;

}  // namespace

// Foods that the source marks as hidden go into this folder. The spelling is part of the stored
// data: with another one, an existing folder would no longer be found and a second would be made.
const QString ImportFromDataSourceDlg::kSupercededFolder = QStringLiteral("Superceded");

ImportFromDataSourceDlg::ImportFromDataSourceDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(kDataSourceModule);
    setWindowTitle(QStringLiteral("Importing"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    const ImportWindowUI::ProgressControls controls = ImportWindowUI::BuildProgressWindow(this);
    m_progress = controls.progress;
    m_progressBar = controls.progressBar;
    m_cancelCmd = controls.cancelCmd;
    m_timer = controls.timer;
    connect(m_timer, &QTimer::timeout, this,
            [this] { HandlerGuard::Run(kDataSourceModule, QStringLiteral("Timer_Timer"), [this] { Timer_Timer(); }); });
    // The click only sets the flag. The import runs on the same thread, so the click is not even
    // delivered until the run lets events through.
    connect(m_cancelCmd, &QPushButton::clicked, this, [this] {
        HandlerGuard::Run(kDataSourceModule, QStringLiteral("CancelCmd_Click"), [this] { m_cancelled = true; });
    });
    // Form_Load
    GlobalX::ApplyFormStyle(this);
    m_cancelled = false;
}

ImportFromDataSourceDlg::~ImportFromDataSourceDlg() = default;

void ImportFromDataSourceDlg::Register()
{
    DBCCToolOpeners::DataSourceImportOpener::Set([] { return std::make_unique<ImportFromDataSourceDlg>(); });
}

void ImportFromDataSourceDlg::DisableUI()
{
    ImportWindowUI::DisableUI(this);
}

void ImportFromDataSourceDlg::closeEvent(QCloseEvent* event)
{
    // Closed by the user while the run goes on: the run stops at its next food.
    if (!m_closing)
        m_cancelled = true;
    QDialog::closeEvent(event);
}

// Returns when the run is over. The database is borrowed and must outlive the call; the source is
// shared and released at the end. The flags m_cancelled and m_closing are not reset here, so each
// run needs a fresh dialog, as the factory in Register gives.
void ImportFromDataSourceDlg::Import(QWidget* f, DBClass* db, std::shared_ptr<kvsdrv> kvs)
{
    DebugMod::Proc trace(30107001);
    if (!db || !kvs) {
        GlobalX::ShowError(
            QStringLiteral("Unable to import data.\n\nNo food database is open to import the data "
                           "source into."));
        return;
    }
    // The foods are read before anything is written: a file that cannot be
    // read is refused with the reason, and no folder is made.
    if (!kvs->Loaded() && !Err::Trap([&kvs] { kvs->LoadFile(kvs->path()); })) {
        GlobalX::ShowErrorWithDetail(QStringLiteral("Unable to import from ") + kvs->path() + QLatin1Char('.'), QString(),
                                     Err::Current().description);
        return;
    }
    if (!kvs->FoodsReadable()) {
        GlobalX::ShowError(QStringLiteral("Unable to import from ") + kvs->path() +
                           QStringLiteral(".\r\n\r\nIts foods cannot be read."));
        return;
    }
    m_db = db;
    m_kvs = std::move(kvs);
    m_saved = 0;
    m_underOtherIds = 0;
    m_otherIdsForAll = false;
    m_currentFood.clear();
    // The window flags are passed along because setParent without them would not keep the dialog's
    // own.
    if (f)
        setParent(f, windowFlags());
    // The timeout can only be delivered by the event loop that exec starts, so the work begins
    // with the window already running.
    m_timer->start();
    exec();
    m_kvs.reset();
    m_db = nullptr;
}

// Tries the template names in order of preference and returns the first that exists, or -1 when
// there is none.
int32_t ImportFromDataSourceDlg::FoodTemplate(DBClass& db)
{
    for (const QString& name :
         {QStringLiteral("food"), QStringLiteral("_food"), QStringLiteral("raw material"), QStringLiteral("recipe")}) {
        const int32_t id = db.docid(name, db.templatesfolderid());
        if (id != -1)
            return id;
    }
    return -1;
}

// Does the whole run inside one timer event. As exec cannot return before this method does, m_db
// and m_kvs stay valid to the last message, even if the user closes the window midway.
void ImportFromDataSourceDlg::Timer_Timer()
{
    DebugMod::Proc trace(30107002);
    // Stopped first, since the calls below let events through and another timeout would start a
    // second import inside this one.
    m_timer->stop();
    GlobalX::SetHourglass(this, true, false);
    // On a large database the first write reads the whole file first: that
    // read is listed and made before it, so that the window names it.
    const bool check = ImportWindowUI::ChecksBeforeWrites(*m_db);
    // The labels have to agree with the NextTask calls below: the check adds one label in front
    // and one extra call.
    m_progress->SetTaskLabels((check ? ImportWindowUI::kCheckTask + QLatin1Char('|') : QString()) +
                              QStringLiteral("Creating folders|Importing documents"));
    m_progress->Start();
    DebugMod::SafeDoEvents();
    QString failure;
    try {
        if (check && !m_cancelled) {
            ImportWindowUI::CheckBeforeWrites(*m_db, *m_progressBar, [this] { return m_cancelled; });
            m_progress->NextTask();
            DebugMod::SafeDoEvents();
        }
        if (!m_cancelled) {
            QString name;
            int32_t folderId = -1;
            m_db->FolderAddNew(name, folderId, m_kvs->name(), true);
            // The folder for hidden foods is shared between imports, so an existing one is used
            // again.
            const int32_t hiddenFolderId = m_db->FolderExists(kSupercededFolder)
                                               ? m_db->FolderIdFromName(kSupercededFolder)
                                               : m_db->FolderAddNew2(kSupercededFolder);
            if (!m_cancelled) {
                m_progress->NextTask();
                DebugMod::SafeDoEvents();
                const int32_t templateId = FoodTemplate(*m_db);
                if (templateId == -1) {
                    GlobalX::ShowError(QStringLiteral("Required template is missing: food"));
                    // Counts as a cancel so that the closing "Finished importing" message is not
                    // shown after this error.
                    m_cancelled = true;
                } else {
                    ImportDoc(folderId, hiddenFolderId, templateId);
                }
                DebugMod::SafeDoEvents();
                m_progress->NextTask();
            }
        }
        if (DevEnvSwitch())
            m_db->SetPublishID(m_kvs->ID());
    } catch (...) {
        // The error is kept as text and shown later, after the hourglass and the window are gone.
        // It is prefixed with the food being worked on; before the first food m_currentFood is
        // empty and there is no prefix.
        failure = Err::FromException(std::current_exception()).description;
        if (!m_currentFood.isEmpty())
            failure = m_currentFood + QStringLiteral(": ") + failure;
    }
    GlobalX::SetHourglass(this, false, false);
    // Set before the window goes away, so that closeEvent does not take the program's own closing
    // for a cancel. Hiding the dialog also ends exec.
    m_closing = true;
    hide();
    // Tested before m_cancelled, so an error is reported even when the user had cancelled as well.
    if (!failure.isEmpty()) {
        GlobalX::ShowErrorWithDetail(
            QStringLiteral("Unable to import all the foods of ") + m_kvs->name() + QLatin1Char('.'), QString(),
            failure +
                QStringLiteral("\n\n%1 documents were imported before it and stay in the database.").arg(m_saved));
        return;
    }
    if (m_cancelled)
        return;
    QString finished = QStringLiteral("Finished importing from ") + m_kvs->name() + QLatin1Char('.');
    if (m_underOtherIds > 0)
        finished += QStringLiteral("\n\n%1 of the %2 foods were saved under other Ids: theirs were already in use.")
                        .arg(m_underOtherIds)
                        .arg(m_saved);
    GlobalX::ShowInfo(finished);
}

// Opens a new document from the template, or returns null if that fails; ImportFood turns the null
// into an error.
std::unique_ptr<DocumentClass> ImportFromDataSourceDlg::CreateDoc(int32_t templateid, DBClass& db)
{
    auto doc = std::make_unique<DocumentClass>();
    // This shared_ptr has an empty owner and merely points at the database: it will not delete it,
    // and it does not keep it alive either. The document must not outlive db.
    doc->SetDB2(std::shared_ptr<DBClass>(std::shared_ptr<DBClass>(), &db));
    bool opened = false;
    doc->OpenDoc(templateid, true, true, opened);
    return opened ? std::move(doc) : nullptr;
}

// Builds the document's own values as three parallel arrays of ids, values and notes. Each starts
// with a filler at index 0, so real entries begin at 1: a food with only nutrient 3 known, at 8.5,
// gives the ids {0, 3} and the values {0, 8.5}.
QVariant ImportFromDataSourceDlg::Overrides(const Composition& per100g, const QString& sourceName, int32_t foodId)
{
    VariantArray ids(VariantKind::Long, 0, {0});
    VariantArray values(VariantKind::Single, 0, {0.0f});
    VariantArray notes(VariantKind::Text, 0, {QString()});
    const QString note = QStringLiteral("copied from ") + sourceName + QLatin1Char(':') + QString::number(foodId);
    // The values as the composition holds them, also those of nutrients the
    // database does not show: the document keeps every value of the food.
    const Composition::ValueArray& stored = per100g.Nutrients();
    for (int32_t id = 0; id <= kLastNutrientId; ++id) {
        const float value = stored[static_cast<size_t>(id)];
        // An unknown value gets no entry at all, so it cannot be mistaken for a measured 0, which
        // is copied.
        if (CalcFunctions::IsUnknown(value))
            continue;
        ids.items.append(id);
        // The data source holds each value as a Single, as the document
        // does: it is copied as it stands, to the last digit it has. (Any
        // rounding to decimals would lose a small value's digits: fluoride's
        // 0.0013 mg would become 0.001.)
        values.items.append(value);
        notes.items.append(note);
    }
    return QVariant::fromValue(VariantArray(VariantKind::Variant, 0,
                                            {QVariant::fromValue(int16_t(0)), QVariant::fromValue(ids),
                                             QVariant::fromValue(values), QVariant::fromValue(notes)}));
}

// Builds and saves the document of one food. False means that the save failed and the user has
// been told; other failures are raised and reach the catch in Timer_Timer.
bool ImportFromDataSourceDlg::ImportFood(int32_t index, int32_t folderId, int32_t hiddenFolderId, int32_t templateId)
{
    const int32_t foodId = m_kvs->FoodIDs(index);
    const QString name = m_kvs->FoodNames(index);
    // Set before anything can fail, so that an error message names the right food.
    m_currentFood = name + QStringLiteral(" (food ") + QString::number(foodId) + QLatin1Char(')');
    std::unique_ptr<DocumentClass> doc = CreateDoc(templateId, *m_db);
    if (!doc)
        Err::Raise(ErrNo::ObjectNotSet, kDataSourceModule,
                   QStringLiteral("The template of the imported foods cannot be opened."));
    doc->SetDocName(name);
    doc->Setfolderid(m_kvs->IsHidden1(index) ? hiddenFolderId : folderId);
    // The source's id is also kept as text, so it can still be found when the document is saved
    // under another id.
    doc->Setuserid2(QString::number(foodId));
    doc->SetDataProperty(QStringLiteral("IsPublished"), true);
    doc->SetDataProperty(QStringLiteral("CalcMethod"), QVariant::fromValue(int16_t(0)));

    const auto per100g = std::make_shared<Composition>();
    QString newName;
    QString newId;
    QString newMeasureG;
    int16_t mapStatus = 0;
    int16_t errorCode = 0;
    // Asks for 100 g of the food, so per100g receives the values in the amount that Overrides
    // copies.
    m_kvs->CalcAmount(&Server::Instance().DataSources(), per100g, QString(), QString::number(foodId),
                      QStringLiteral("100"), QStringLiteral("g"), QString(), QString(), newName, newId, newMeasureG,
                      mapStatus, errorCode);
    doc->SetDataProperty(QStringLiteral("Overrides"), Overrides(*per100g, m_kvs->name(), foodId));
    // Source id and food id joined by a colon: food 345 of source 12 has the key "12:345".
    const QString foodKey = QString::number(m_kvs->ID()) + QLatin1Char(':') + QString::number(foodId);
    doc->SetMeasuresTo(foodKey, QString(), false);
    doc->SetIListInfo(foodKey);

    bool saved = false;
    bool updateHistory = true;
    int32_t preferred = foodId;
    doc->Save(saved, false, updateHistory, preferred);
    if (!saved) {
        // The save has told the user why.
        GlobalX::ShowError(QStringLiteral("Unable to import ") + m_currentFood +
                           QStringLiteral(": its document could not be saved.\n\n%1 documents were imported before "
                                          "it and stay in the database.")
                               .arg(m_saved));
        return false;
    }
    ++m_saved;
    // The food's own id was only a preference for Save. A different docid shows that the document
    // was stored under another one.
    if (doc->docid() != foodId)
        IdInUse(name, foodId);
    return true;
}

// Runs after the document is saved, so no answer undoes that food. The count goes up before the
// early return, because the closing message gives the total even when the user is no longer asked.
void ImportFromDataSourceDlg::IdInUse(const QString& name, int32_t foodId)
{
    ++m_underOtherIds;
    if (m_otherIdsForAll)
        return;
    const int answer = GlobalX::ShowMessage(
        QStringLiteral("Unable to create ") + name + QStringLiteral(" with Id=") + QString::number(foodId) +
            QStringLiteral(" (already in use)\n\nIt is saved under another Id. Yes saves every other food whose Id "
                           "is in use so too, without asking again; No asks at the next one; Cancel stops the "
                           "import, and the foods saved so far stay."),
        GlobalX::MsgStyle::YesNoCancel | GlobalX::MsgStyle::Exclamation, QString(), QString());
    if (answer == GlobalX::MsgResult::Yes)
        m_otherIdsForAll = true;
    else if (answer == GlobalX::MsgResult::Cancel)
        m_cancelled = true;
}

// Saves the foods in the source's order until the end or a stop. With no foods, the loop does not
// run and the bar is simply hidden again.
void ImportFromDataSourceDlg::ImportDoc(int32_t folderId, int32_t hiddenFolderId, int32_t templateId)
{
    DebugMod::Proc trace(30107003);
    DebugMod::SafeDoEvents();
    m_progressBar->setVisible(true);
    m_progressBar->SetMax(m_kvs->Count());
    m_progressBar->SetValue(0);
    for (int32_t index = 0; index < m_kvs->Count() && !m_cancelled; ++index) {
        if (m_foodObserver)
            m_foodObserver(index);
        // Tested again because the observer just called may have led to a cancel.
        if (m_cancelled)
            break;
        // The user has already seen the reason, so the run ends as a cancel, without a further
        // message.
        if (!ImportFood(index, folderId, hiddenFolderId, templateId)) {
            m_cancelled = true;
            break;
        }
        m_progressBar->SetValue(index + 1);
        // With ten foods per pump, events are handled after the 10th, 20th and 30th food. A larger
        // number would make the Cancel button slower to answer.
        if ((index + 1) % kFoodsPerEventPump == 0)
            DebugMod::SafeDoEvents();
    }
    m_progressBar->setVisible(false);
    repaint();
}
