// Writing the window's document back to the food database: the checked
// Save and Save As of the main window, the plain variants without dialogs,
// and the folders remembered after a save. A refusal tells the user why
// and leaves the window, its edits and the database as they were.

#include "documents/KalorvaneCC1.h"

#include "controls/DBCC.h"
#include "controls/DocumentControl.h"
#include "controls/kvObjectsComboBox.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/Switches.h"
#include "core/WER.h"
#include "core/Win32API.h"
#include "data/DBClass.h"
#include "db/MyDatabase.h"
#include "db/MyRecordset.h"
#include "docmodel/DocumentClass.h"
#include "documents/DocInfo.h"
#include "grid/window/FooditemsArray.h"
#include "platform/GridModel.h"

#include <QComboBox>
#include <QScopeGuard>
#include <QLineEdit>

#include <utility>

namespace {

// The database's own folder, above every folder of the user's.
constexpr int32_t kDatabaseFolder = -1;

const QString kNoName = QStringLiteral(
    "No name is specified.\r\n\r\nIn the Name box, type the name you want for the document.");
const QString kNoFolder = QStringLiteral(
    "No folder is selected.\r\n\r\nIn the Folder box, select a folder from the drop-down list, or create a new "
    "folder.");
const QString kTemplateInUse = QStringLiteral(
    "You are saving changes to a document template. If you continue, these changes will be reflected in all the "
    "documents already based on this template and any new documents you create using this template. If you want "
    "to save a copy of this template you should use the Save As command instead.\r\n\r\nDo you want to continue?");
const QString kTemplateUnused = QStringLiteral(
    "You are saving changes to a document template. If you continue, these changes will be reflected in any new "
    "documents you create using this template. If you want to save a copy of this template you should use the Save "
    "As command instead.\r\n\r\nDo you want to continue?");

void ShowNameTaken(const QString& name, const QString& folder)
{
    GlobalX::ShowErrorWithDetail(QStringLiteral("Cannot save ") + name +
                                     QStringLiteral(". A document with this name already exists in ") + folder +
                                     QLatin1Char('.'),
                                 QString(), QString());
}

void ShowSaveAsNameTaken(QString name, const QString& folder)
{
    GlobalX::ShowErrorWithDetail(QStringLiteral("This document cannot be saved as ") + GlobalX::CapitaliseFirst(name) +
                                     QStringLiteral(" in ") + folder +
                                     QStringLiteral(". A document with this name already exists in this folder."),
                                 QString(), QString());
}

// At most this many rows are named in the question about rows without a food.
constexpr int kFoodlessRowsNamed = 10;

}  // namespace

// ---- Save2 -------------------------------------------------------------------------------------

void KalorvaneCC1::Save2(QWidget* owner, bool& saved, bool quiet, bool recordHistory)
{
    saved = false;
    Handle("Save2", [&] {
        DebugMod::Proc trace(11103001);
        if (!ReadyToSave(owner, quiet))
            return;
        mUi.Doc->Save(saved, !quiet, recordHistory);
        if (saved)
            AfterSave2();
    });
}

void KalorvaneCC1::SaveInto(QWidget* owner, const std::shared_ptr<DBClass>& db, bool& saved)
{
    saved = false;
    Handle("SaveInto", [&] {
        DebugMod::Proc trace(11103011);
        if (!ReadyToSave(owner, false))
            return;
        DocumentClass& document = *mUi.Doc->Doc();
        DocumentDatabaseControl* control = document.DB();
        document.SetDB2(db);
        const auto bindBack = qScopeGuard([&] { document.SetDB(control); });
        mUi.Doc->Save(saved, true, false);
    });
}

bool KalorvaneCC1::ReadyToSave(QWidget* owner, bool quiet)
{
    StoreWindowSettings();
    mUi.NameBox->setText(mUi.NameBox->text().trimmed());
    mUi.Doc->Setfolderid(mUi.FolderBox->ID());
    if (!FoodlessRowsAccepted(quiet) || !AskSaveAsForNewDocument(owner, quiet) || !NameAndFolderGiven(quiet) ||
        !TemplateChangeAccepted(quiet) || !NameFreeInFolder(quiet))
        return false;
    mUi.Doc->SetDocName(mUi.NameBox->text().trimmed());
    return true;
}

// A row whose name found no food counts nothing in the analysis: the user
// keeps such rows knowingly, or goes back to the first of them. Quiet saves
// and the interview's own saves keep them unasked.
bool KalorvaneCC1::FoodlessRowsAccepted(bool quiet)
{
    DebugMod::Proc trace(11103008);
    FooditemsArray& grid = *mUi.FoodItemsGrid;
    if (quiet || AutoSaveMode() || IsInterviewMode())
        return true;
    QStringList named;
    int32_t first = -1;
    int count = 0;
    for (int32_t row = 1; row < grid.Items().UsedRowCount(); ++row) {
        const QString name = grid.Items().Food(row).trimmed();
        if (name.isEmpty() || !grid.Items().FoodKey(row).isEmpty())
            continue;
        if (first == -1)
            first = row;
        if (++count <= kFoodlessRowsNamed)
            named << GlobalX::FormatAt(QStringLiteral("Row @: @"), row, name);
    }
    if (count == 0)
        return true;
    if (count > kFoodlessRowsNamed)
        named << GlobalX::FormatAt(QStringLiteral("and @ more"), count - kFoodlessRowsNamed);
    const QString question = GlobalX::FormatAt(QStringLiteral("@ of the rows name no food of the database and "
                                                              "count nothing in the analysis:"),
                                               count) +
                             QStringLiteral("\r\n\r\n") + named.join(QStringLiteral("\r\n")) +
                             QStringLiteral("\r\n\r\nSave them as typed?");
    if (GlobalX::AskQuestion(question))
        return true;
    SetView(kFoodItemsPane);
    grid.Grid().Select(first, FoodItemsModel::kFoodCol, first, FoodItemsModel::kFoodCol);
    return false;
}

// A new document the user has not named and filed yet gets its name and
// folder from the Save As dialog; quiet gives up instead.
bool KalorvaneCC1::AskSaveAsForNewDocument(QWidget* owner, bool quiet)
{
    DebugMod::Proc trace(11103002);
    if (!mUi.Doc->isnew())
        return true;
    // An interview hides its name and folder from the interviewer: a new
    // recall keeps the free name and the folder it was given.
    const bool named = mIsNameChanged != 0 || IsInterviewMode();
    if (!mUi.FolderBox->Text().isEmpty() && !mUi.NameBox->text().isEmpty() && named)
        return true;
    if (AutoSaveMode())
        return true;
    if (quiet)
        return false;
    QString name = mUi.NameBox->text();
    int32_t folder = SaveAsFolder();
    bool cancelled = false;
    Database().ShowSaveAsDlg(owner, name, folder, cancelled);
    ForgetSaveAsFolder(cancelled, folder);
    if (cancelled)
        return false;
    mUi.NameBox->setText(name.trimmed());
    mUi.Doc->Setfolderid(folder);
    ShowFolderInBox(folder);
    return true;
}

bool KalorvaneCC1::NameAndFolderGiven(bool quiet)
{
    DebugMod::Proc trace(11103003);
    const bool noName = mUi.NameBox->text().isEmpty();
    if (!noName && !mUi.FolderBox->Text().isEmpty())
        return true;
    if (!quiet) {
        GlobalX::ShowError(noName ? kNoName : kNoFolder);
        SetView(0);
    }
    return false;
}

// Changing a template changes what every document made from it starts
// with, and the documents based on it: the user confirms.
bool KalorvaneCC1::TemplateChangeAccepted(bool quiet)
{
    DebugMod::Proc trace(11103004);
    if (mUi.Doc->isnew())
        return true;
    DBCC& db = Database();
    QString question;
    if (db.IsTemplateUsed(mUi.Doc->docid()))
        question = kTemplateInUse;
    else if (mUi.Doc->folderid() == db.templatesfolderid())
        question = kTemplateUnused;
    else
        return true;
    return !quiet && GlobalX::AskQuestion(question);
}

bool KalorvaneCC1::NameFreeInFolder(bool quiet)
{
    DebugMod::Proc trace(11103005);
    const int32_t id = Database().docid(mUi.NameBox->text(), mUi.Doc->folderid());
    if (id == -1 || (!mUi.Doc->isnew() && id == mUi.Doc->docid()))
        return true;
    if (!quiet)
        ShowNameTaken(mUi.NameBox->text(), mUi.FolderBox->Text());
    return false;
}

void KalorvaneCC1::AfterSave2()
{
    DebugMod::Proc trace(11103006);
    DBCC& db = Database();
    mUi.Information->Update(mUi.Doc, false, false);
    mUi.FoodItemsGrid->SetIsModifyDesign(mUi.Doc->istemplate());
    // The save keeps another copy's rename or move the user left alone: the
    // boxes show what is stored.
    if (mUi.FolderBox->ID() != mUi.Doc->folderid())
        ShowFolderInBox(mUi.Doc->folderid());
    mUi.Doc->SetDirty(false);
    mIsNameChanged = 0;
    mUi.FolderBox->SetEnabled(mUi.Doc->folderid() != db.templatesfolderid());
    UpdateCaption();
    const QString name = mUi.Doc->DocName().trimmed();
    mUi.NameBox->setText(name);

    WER::Assert(db.DocExists(mUi.Doc->docid()), QStringLiteral("KVCC1"));
    WER::Assert(db.FolderExists2(mUi.Doc->folderid()), QStringLiteral("KVCC2"));
    WER::Assert(mUi.Doc->DocName().trimmed() == name, QStringLiteral("KVCC3"));
    const QString stored = db.DocName(mUi.Doc->docid());
    WER::Assert(stored == name, QStringLiteral("KVCC13-"), 0,
                QLatin1Char('<') + name + QLatin1Char('-') + stored + QLatin1Char('>'));
    RememberSaveFolders();
    UpdateInterviewWarnings();
}

// The folder of the last save outside the templates folder, and per
// template the folder its next new document proposes.
void KalorvaneCC1::RememberSaveFolders()
{
    DebugMod::Proc trace(11103007);
    DBCC& db = Database();
    if (mUi.FolderBox->ID() != db.templatesfolderid())
        db.SaveUserSetting(QString(), QStringLiteral("LastSaveFolder"), mUi.FolderBox->ID());
    bool numeric = false;
    const int32_t templateId = mUi.Doc->DataProperty(u"BasedOnTemplateID").toString().trimmed().toInt(&numeric);
    WER::Assert(numeric, QStringLiteral("KVCC874873874"));
    Win32API::SaveSetting(QStringLiteral("Folders"), FoldersSettingKey(db.databasepath(), templateId),
                          mUi.Doc->folderid());
}

void KalorvaneCC1::ShowFolderInBox(int32_t folderId)
{
    mUi.FolderBox->SetObjectType(FolderBoxType(folderId));
    mUi.FolderBox->SetID(folderId);
    // The box's -1 is no folder, but the database's own folder has that id
    // too and the box lists it: a document filed there keeps it.
    if (folderId == kDatabaseFolder)
        mUi.FolderBox->Combo()->setCurrentIndex(mUi.FolderBox->Combo()->findData(kDatabaseFolder));
    mUi.FolderBox->SetEnabled(folderId != Database().templatesfolderid());
}

int32_t KalorvaneCC1::SaveAsFolder()
{
    mSaveAsFolderMade = -1;
    const int32_t folder = mUi.FolderBox->ID();
    if (folder != kDatabaseFolder)
        return folder;
    // The dialog's tree shows no folder for the database itself: its
    // "Documents" folder then, made for the dialog where there is none.
    ::DBClass& db = *Database().DBClass();
    if (const int32_t documents = db.FolderIdFromName(::DBClass::kDocumentsFolder); documents != -1)
        return documents;
    mSaveAsFolderMade = db.FolderMadeForFirstDocument();
    return mSaveAsFolderMade;
}

void KalorvaneCC1::ForgetSaveAsFolder(bool cancelled, int32_t chosen)
{
    const int32_t made = std::exchange(mSaveAsFolderMade, -1);
    if (made == -1 || (!cancelled && chosen == made))
        return;
    // The folder made for the dialog and not saved into goes again: a
    // cancelled dialog leaves the database as it was.
    ::DBClass& db = *Database().DBClass();
    const auto rs = db.DB()->OpenRecordset(QStringLiteral("SELECT Count(*) AS N FROM Documents WHERE FolderID=?"),
                                           DAOConst::dbOpenSnapshot, false, {made});
    const bool empty = rs->FValueLng(QStringLiteral("N"), 0) == 0;
    rs->CloseRS();
    if (db.FolderIdFromName(::DBClass::kDocumentsFolder) == made && empty) {
        bool allDeleted = false;
        db.DeleteFolder(made, allDeleted);
    }
}

// ---- SaveAs2 -----------------------------------------------------------------------------------

void KalorvaneCC1::SaveAs2(QWidget* owner, bool& saved)
{
    saved = false;
    Handle("SaveAs2", [&] {
        DebugMod::Proc trace(11103010);
        DBCC& db = Database();
        if (!FoodlessRowsAccepted(false))
            return;
        StoreWindowSettings();
        mUi.NameBox->setText(mUi.NameBox->text().trimmed());
        QString name = mUi.NameBox->text();
        int32_t folder = SaveAsFolder();
        bool cancelled = false;
        db.ShowSaveAsDlg(owner, name, folder, cancelled);
        name = name.trimmed();
        ForgetSaveAsFolder(cancelled || name.isEmpty(), folder);
        // A name of blanks is no name: nothing to save under.
        if (cancelled || name.isEmpty())
            return;
        if (db.docid(name, folder) != -1) {
            ShowSaveAsNameTaken(name, db.FolderName(folder));
            return;
        }

        // The copy is written as a new document; the one it was opened from
        // stays as stored. A save that fails leaves the window on the
        // original, so the next Save updates it rather than writing a copy.
        const bool wasNew = mUi.Doc->isnew();
        const QString oldName = mUi.Doc->DocName();
        const int32_t oldFolder = mUi.Doc->folderid();
        const auto putBack = [&] {
            mUi.Doc->SetDocName(oldName);
            mUi.Doc->Setfolderid(oldFolder);
            mUi.Doc->Setisnew(wasNew);
        };
        mUi.Doc->SetDocName(name);
        mUi.Doc->Setfolderid(folder);
        mUi.Doc->Setisnew(true);
        try {
            mUi.Doc->Save(saved, true, false);
        } catch (...) {
            saved = false;
            putBack();
            throw;
        }
        if (!saved) {
            putBack();
            return;
        }

        mUi.FoodItemsGrid->SetIsModifyDesign(mUi.Doc->folderid() == db.templatesfolderid());
        mUi.NameBox->setText(mUi.Doc->DocName());
        // The General tab shows the new document's Created and Modified.
        mUi.Information->Update(mUi.Doc, false, false);
        ShowFolderInBox(folder);
        WER::Assert(!mUi.NameBox->text().isEmpty(), QStringLiteral("KVCC651"));
        UpdateCaption();
        mUi.Doc->SetDirty(false);
        mIsNameChanged = 0;

        const QString shown = mUi.NameBox->text().trimmed();
        WER::Assert(db.DocExists(mUi.Doc->docid()), QStringLiteral("KVCC101a"));
        WER::Assert(db.FolderExists2(mUi.Doc->folderid()), QStringLiteral("KVCC201a"));
        WER::Assert(mUi.Doc->DocName().trimmed() == shown, QStringLiteral("KVCC301a"));
        WER::Assert(db.DocName(mUi.Doc->docid()) == shown, QStringLiteral("KVCC1301a"));
        RememberSaveFolders();
    });
}

// ---- Plain Save and SaveAs ---------------------------------------------------------------------

bool KalorvaneCC1::Save()
{
    bool saved = false;
    Handle("Save", [&] {
        DebugMod::Proc trace(11103020);
        DBCC& db = Database();
        StoreWindowSettings();
        const QString name = mUi.NameBox->text();
        // What the user typed is checked, never asserted.
        if (name.trimmed().isEmpty()) {
            GlobalX::ShowError(kNoName);
            return;
        }
        if (!mUi.Doc->isnew()) {
            const int32_t other = db.docid(name);
            if (other != -1 && other != mUi.Doc->docid()) {
                ShowNameTaken(name, db.FolderName(db.DocFolderID(other)));
                return;
            }
        }
        if (!db.FolderExists(mUi.FolderBox->Text())) {
            GlobalX::ShowError(kNoFolder);
            return;
        }
        mUi.Doc->SetDocName(name);
        mUi.Doc->Save(saved, true, false);
        if (!saved)
            return;
        mUi.FoodItemsGrid->SetIsModifyDesign(mUi.Doc->istemplate());
        mUi.Doc->SetDirty(false);
        mIsNameChanged = 0;
        UpdateCaption();
        if (db.FolderIdFromName(mUi.FolderBox->Text()) != db.templatesfolderid())
            db.SaveUserSetting(QString(), QStringLiteral("LastSaveFolder"), mUi.FolderBox->ID());
    });
    return saved;
}

bool KalorvaneCC1::SaveAs(const QString& name, int32_t folder)
{
    bool saved = false;
    Handle("SaveAs", [&] {
        DebugMod::Proc trace(11103021);
        StoreWindowSettings();
        mUi.Doc->SaveAs(name, folder, saved);
        if (!saved)
            return;
        mUi.FoodItemsGrid->SetIsModifyDesign(mUi.Doc->folderid() == Database().templatesfolderid());
        mUi.Doc->SetDirty(false);
        mIsNameChanged = 0;
    });
    return saved;
}
