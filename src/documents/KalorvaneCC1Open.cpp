// Opening a document in the window and starting a new one: the header
// fields of the General pane, the folder and the free name proposed for a
// new document, the caption, and the window's own settings kept among the
// document's values.

#include "documents/KalorvaneCC1.h"

#include "controls/DBCC.h"
#include "controls/DocumentControl.h"
#include "controls/KVListModule.h"
#include "controls/KVTabStrip.h"
#include "controls/KvTextBox.h"
#include "controls/KvTitle.h"
#include "controls/kvObjectsComboBox.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/Switches.h"
#include "core/WER.h"
#include "core/Win32API.h"
#include "data/DBClass.h"
#include "docmodel/DocumentClass.h"
#include "grid/window/FooditemsArray.h"
#include "panes/Summaries2.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString kFoldersSection = QStringLiteral("Folders");
// The folders a new document falls back on, in this order.
const QString kDietsAndRecipesFolder = QStringLiteral("My Diets and Recipes");
// The template of the documents a 24-hour recall interview is recorded in.
const QString kRecallTemplate = QStringLiteral("24 hour recall");

// The highest number the new-name counter tries.
constexpr int32_t kLastNameNumber = 32767;

int32_t AsId(const QVariant& value, bool& numeric)
{
    numeric = false;
    if (value.isNull())
        return -1;
    const int32_t id = value.toString().trimmed().toInt(&numeric);
    return numeric ? id : -1;
}

}  // namespace

// ---- Open --------------------------------------------------------------------------------------

void KalorvaneCC1::OpenDoc(int32_t docid, bool isnew)
{
    Handle("OpenDoc", [&] { OpenDocument(docid, isnew); });
}

void KalorvaneCC1::OpenDocument(int32_t docid, bool isnew)
{
    DebugMod::Proc trace(11101001);
    DBCC& db = Database();
    // A stale history entry or a document dropped meanwhile is the user's
    // case, not the program's: say so and keep what the window shows.
    if (!db.DocExists(docid)) {
        GlobalX::ShowError(QStringLiteral("This document does not exist."));
        return;
    }
    Q_EMIT BeforeOpenDocument();

    mIsLoading = true;
    bool ok = false;
    mUi.Doc->OpenDoc(docid, isnew, ok);
    mUi.FoodItemsGrid->CancelRefresh();
    if (!ok) {
        mIsLoading = false;
        return;
    }
    StartRecallInterview();

    mIsLoading = true;
    LoadWindowSettings();
    Resize();
    mUi.FoodItemsGrid->CancelRefresh();
    mUi.FoodItemsGrid->SetIsModifyDesign(mUi.Doc->istemplate());
    mUi.FolderBox->SetDB(&db);
    if (isnew)
        FillNewDocumentHeader(docid);
    else
        FillStoredDocumentHeader();
    bool numeric = false;
    mUi.BasedOnBox->setText(db.DocName(AsId(mUi.Doc->DataProperty(u"BasedOnTemplateID"), numeric)));

    if (mUi.TabStrip->TabCount() > 1)
        SetView(PaneToRestore(isnew));
    // The pane may be the one shown before, which selects no tab: the
    // analysis still follows this document's settings.
    ShowAnalysisPaneAsStored();
    mUi.FoodItemsGrid->CancelRefresh();
    bool recalcAll = false;
    Refresh2(QVariant(false), recalcAll);
    mUi.Summaries->SetDefaultView();
    mUi.Summaries->Refresh2(true);
    UpdateCaption();
    mUi.Doc->SetDirty(false);
    mIsNameChanged = 0;
    mIsLoading = false;
    ArrangeForInterview();
    // The interview button names what the opened document holds: an
    // interview under way is resumed.
    RefreshInterviewCommand(false);
    ArrangeUserIDFields();
    SetFieldLengths();
    UpdateInterviewWarnings();
    LoadDietHistory();
    Q_EMIT AfterOpenDocument();
}

// In the program's 24-hour-recall mode a document made from the template
// "24 hour recall" (the default recall document, every new recall and every
// saved one) is an interview from the moment it opens: the grid reads its
// rows again as an interview, at the stored pass, and its prompts start.
// The mode is never stored; every open clears it first.
void KalorvaneCC1::StartRecallInterview()
{
    if (!Is24HourRecallMode() || !IsRecallTemplateDocument())
        return;
    mUi.Doc->Doc()->SetIsInterviewMode(true);
    // The grid reads the rows again as an interview: its columns and cursor follow the stored pass.
    mUi.FoodItemsGrid->Update(mUi.Doc, false, false);
}

bool KalorvaneCC1::IsRecallTemplateDocument() const
{
    DBCC& db = Database();
    const std::shared_ptr<::DBClass> data = db.DBClass();
    if (!data || !mUi.Doc->Doc())
        return false;
    bool numeric = false;
    const int32_t templateId = AsId(mUi.Doc->DataProperty(u"BasedOnTemplateID"), numeric);
    const int32_t recallTemplate = data->docid(kRecallTemplate, db.templatesfolderid());
    return numeric && recallTemplate != -1 && templateId == recallTemplate;
}

// A new document, or one an interviewer fills in, starts on its General
// pane, where it is named. Otherwise the pane last used for documents of the
// template, else the food items, the overrides or General, whichever is
// visible first. The pane another document was left on never carries over:
// a food opened after a recipe's Method, or at the first start after nothing
// at all, opens on its food items beside the analysis of what it holds.
int32_t KalorvaneCC1::PaneToRestore(bool isnew) const
{
    if (isnew || IsInterviewMode())
        return kGeneralPane;
    const int32_t saved = Database().GetUserSettingLong(CurrentTabSection(), QStringLiteral("CurrentTab"), -1);
    if (IsTabVisible(saved))
        return saved;
    if (IsTabVisible(kFoodItemsPane))
        return kFoodItemsPane;
    if (IsTabVisible(kOverridesPane))
        return kOverridesPane;
    return kGeneralPane;
}

void KalorvaneCC1::FillNewDocumentHeader(int32_t docid)
{
    DebugMod::Proc trace(11101002);
    DBCC& db = Database();
    mUi.FolderBox->SetObjectType(KVListModule::kFilingFolders);
    mUi.FolderBox->SetEnabled(true);
    mUi.FolderBox->Refill();
    if (mUi.FolderBox->ID() == db.templatesfolderid())
        mUi.FolderBox->SetID(-1);

    bool numeric = false;
    const int32_t templateId = AsId(mUi.Doc->DataProperty(u"BasedOnTemplateID"), numeric);
    WER::Assert(numeric, QStringLiteral("KVCC874873874"));
    ProposeNewDocumentFolder(templateId);

    mUi.NameBox->setText(FreeNewDocumentName(docid));
    for (QLineEdit* box : mUi.UserIDBox)
        box->clear();
    mUi.UID->setText(QString::number(mUi.Doc->docid()));
    mUi.Doc->SetDocName(mUi.NameBox->text());
    GlobalX::SelectAllText(mUi.NameBox);
}

// The folder last used for documents of the template, else a folder named
// after the template (or its plural), else the folder that holds the most
// documents of the template; never the samples folder; else the usual
// documents folders when the database has them. The folder of the document
// the window showed before is no proposal: a food record never follows a
// recipe into "Recipes".
void KalorvaneCC1::ProposeNewDocumentFolder(int32_t templateId)
{
    DebugMod::Proc trace(11101003);
    DBCC& db = Database();
    ::DBClass& data = *db.DBClass();
    int32_t folder = Win32API::GetLongSetting(kFoldersSection, FoldersSettingKey(db.databasepath(), templateId), -1);
    if (folder != -1 && !data.FolderExists2(folder))
        folder = -1;
    if (folder == -1) {
        const QString templateName = db.DocName(templateId);
        folder = db.FolderIdFromName(templateName);
        if (folder == -1)
            folder = db.FolderIdFromName(templateName + QLatin1Char('s'));
    }
    if (folder == -1)
        folder = data.FolderOfMostDocuments(templateId);
    mUi.FolderBox->SetID(folder);

    folder = mUi.FolderBox->ID();
    if (folder != -1 && data.FolderExists2(folder) && data.IsSamplesFolder(folder)) {
        const int32_t documents = data.FolderIdFromName(::DBClass::kDocumentsFolder);
        if (documents != -1)
            mUi.FolderBox->SetID(documents);
    }
    if (mUi.FolderBox->Text().isEmpty()) {
        if (data.FolderExists(::DBClass::kDocumentsFolder))
            mUi.FolderBox->SetID(data.FolderIdFromName(::DBClass::kDocumentsFolder));
        else if (data.FolderExists(kDietsAndRecipesFolder))
            mUi.FolderBox->SetID(data.FolderIdFromName(kDietsAndRecipesFolder));
    }
}

// The source's name, a blank and the first number no document's name has
// yet; when every number is taken, the source's name alone, which the save
// then refuses until the user names the document.
QString KalorvaneCC1::FreeNewDocumentName(int32_t docid)
{
    DebugMod::Proc trace(11101004);
    DBCC& db = Database();
    const QString base = db.DocName(docid) + QLatin1Char(' ');
    for (int32_t i = 1; i <= kLastNameNumber; ++i) {
        const QString name = base + QString::number(i);
        if (db.docid(name) == -1)
            return name;
    }
    return base.trimmed();
}

void KalorvaneCC1::FillStoredDocumentHeader()
{
    DebugMod::Proc trace(11101005);
    mUi.NameBox->setText(mUi.Doc->DocName());
    ShowFolderInBox(mUi.Doc->folderid());
    mUi.UID->setText(QString::number(mUi.Doc->docid()));
}

// An interview shows its comments instead of the description and hides
// what the interviewer has no business changing.
void KalorvaneCC1::ArrangeForInterview()
{
    DebugMod::Proc trace(11101006);
    const bool interview = IsInterviewMode();
    mUi.DLabel->setText((interview ? QStringLiteral("Comments") : QStringLiteral("Description")) +
                        QLatin1Char(':'));
    const QList<QWidget*> header = {mUi.NLabel, mUi.NameBox, mUi.FLabel, mUi.FolderBox, mUi.DLabel,
                                    mUi.DescriptionBox};
    for (QWidget* control : header)
        control->setVisible(!interview);
    const bool basedOn = IsBasedOnRowShown(interview);
    mUi.BLabel->setVisible(basedOn);
    mUi.BasedOnBox->setVisible(basedOn);
    mUi.ChangeTemplateCmd->setVisible(basedOn);
}

bool KalorvaneCC1::IsBasedOnRowShown(bool interview) { return !interview && !MainModule::IsMenuvale(); }

void KalorvaneCC1::UpdateCaption()
{
    const QString name = mUi.NameBox->text();
    const QString folder = mUi.FolderBox->Text();
    if (mUi.Doc->isnew())
        mUi.Label->SetCaption(name + QStringLiteral(" (New)"));
    else
        mUi.Label->SetCaption(folder.isEmpty() ? name : name + QStringLiteral(" - ") + folder);
}

// ---- New document ------------------------------------------------------------------------------

void KalorvaneCC1::NewDoc(int32_t templateId)
{
    Handle("NewDoc", [&] {
        DebugMod::Proc trace(11102001);
        DBCC& db = Database();
        int32_t source = templateId;
        if (source == -1) {
            source = db.StartUpTemplateID();
            WER::Assert(source != -1, QStringLiteral("KVCC8781"));
        }
        ::DBClass& data = *db.DBClass();
        if (data.AutoSaveIsRecoveryRequired())
            OpenDocument(data.AutoSaveTemplateId(), data.AutoSaveisNew());
        else
            OpenDocument(source, true);
    });
}

// ---- The window's settings in the document -----------------------------------------------------

void KalorvaneCC1::LoadWindowSettings()
{
    DebugMod::Proc trace(11102002);
    SetTabLists(mUi.Doc->DataProperty(u"TabNames"), mUi.Doc->DataProperty(u"IsTabVisible"));
    const QVariant docType = mUi.Doc->DataProperty(u"DocType");
    SetStyle(docType.isNull() ? 2 : docType.toInt());
    static const char16_t* const kUserIds[] = {u"UserID", u"UserID2", u"UserID3", u"UserID4"};
    for (size_t i = 0; i < mUi.UserIDBox.size(); ++i)
        mUi.UserIDBox[i]->setText(mUi.Doc->DataProperty(QStringView(kUserIds[i])).toString());
    mUi.FoodGroupBox->setText(mUi.Doc->DataProperty(u"FoodGroup").toString());
}

void KalorvaneCC1::StoreWindowSettings()
{
    DebugMod::Proc trace(11102003);
    mUi.Doc->SetDataProperty(QStringLiteral("TabNames"), TabNames());
    mUi.Doc->SetDataProperty(QStringLiteral("IsTabVisible"), TabVisibility());
    mUi.Doc->SetDataProperty(QStringLiteral("ShowSummary"), ShowSummary());
    mUi.Doc->SetDataProperty(QStringLiteral("DocType"), Style());
    static const char* const kUserIds[] = {"UserID", "UserID2", "UserID3", "UserID4"};
    for (size_t i = 0; i < mUi.UserIDBox.size(); ++i)
        mUi.Doc->SetDataProperty(QString::fromLatin1(kUserIds[i]), mUi.UserIDBox[i]->text().trimmed());
    mUi.Doc->SetDataProperty(QStringLiteral("FoodGroup"), mUi.FoodGroupBox->text().trimmed());
}

// ---- Shared by open and save -------------------------------------------------------------------

int32_t KalorvaneCC1::FolderBoxType(int32_t folderId) const
{
    DBCC& db = Database();
    ::DBClass& data = *db.DBClass();
    if (folderId == data.DeletedItemsFolderID() || folderId == db.templatesfolderid())
        return KVListModule::kAllFolders;
    if (data.FolderName(folderId).startsWith(QLatin1Char('_')))
        return KVListModule::kFoldersWithHidden;
    return KVListModule::kFilingFolders;
}

QString KalorvaneCC1::FoldersSettingKey(const QString& databasePath, int32_t templateId)
{
    QString path = databasePath;
    path.replace(QLatin1Char('\\'), QLatin1Char('#')).replace(QLatin1Char('/'), QLatin1Char('#'));
    return path + QString::number(templateId);
}

DBCC& KalorvaneCC1::Database() const
{
    DBCC* db = GetDBCC();
    WER::Assert(db != nullptr && db->DBClass() != nullptr, QStringLiteral("KVCC4300"));
    return *db;
}
