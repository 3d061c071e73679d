// Local copies of data-source foods: every data-source food that documents
// of the open database use as an ingredient gets a document of its own,
// mapped to the data-source food for its values, and every ingredient row
// that named the food is repointed to that document. Each write stands on
// its own, so the copies made before a stop or a failure remain.

#include "dbtools/DBPropertiesDlg.h"

#include "controls/DBCC.h"
#include "controls/ProgressBarEx.h"
#include "controls/kvObjectsComboBox.h"
#include "controls/kvObjectsComboDropDownListBox.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/WER.h"
#include "data/DataSources.h"
#include "data/Server.h"
#include "db/GlobalDBFunctions.h"
#include "db/MyFields.h"
#include "db/MyRecordset.h"
#include "docmodel/DocumentClass.h"

#include <QApplication>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

namespace {

// A copy is the data-source food's name followed by this.
const QString kLocalCopyMark = QStringLiteral(" *");
// Calculated from the food it is mapped to.
constexpr int16_t kCalcFromMappedFood = 1;

// The caller holds back -1, so made is zero or more here: 1 ends in "document created." and 4 in
// "documents created."
QString ConversionReport(int32_t made)
{
    if (made == 0)
        return QStringLiteral("No ingredients need to be converted.");
    return QStringLiteral("Conversion complete. ") + QString::number(made) +
           (made > 1 ? QStringLiteral(" documents created.") : QStringLiteral(" document created."));
}

}  // namespace

void DBPropertiesDlg::CreateLocalDocsFromFoodsCmd_Click()
{
    DebugMod::Proc trace(36109001);
    if (!GlobalX::AskQuestion(QStringLiteral(
            "IMPORTANT: This action will create a new food in the current database for all foods which are used as "
            "ingredients in your current documents. This step cannot be undone. It is recommended you make a backup "
            "of your database first. Do you want to continue?")))
        return;
    // The work below lets waiting events through, so without the lock the user could start it a
    // second time or save halfway.
    LockForLocalCopies(true);
    int32_t made = 0;
    try {
        made = CreateLocalCopiesOfFoods();
    } catch (...) {
        // The user gets the dialog back before hearing what went wrong.
        LockForLocalCopies(false);
        // On the normal way out CreateLocalCopiesOfFoods hides the bar itself; an exception skips
        // that step.
        m_progress->hide();
        throw;
    }
    LockForLocalCopies(false);
    if (made >= 0)
        GlobalX::ShowInfo(ConversionReport(made));
}

// Calls come in pairs, true first: unlocking reads the states that locking stored on the widgets,
// and a state never stored reads as false and leaves the control disabled. Cancel is left out of
// the list so that the user can still stop the work.
void DBPropertiesDlg::LockForLocalCopies(bool locked)
{
    // The page stays readable while the tabs and commands wait; the buttons
    // get back the states they had, so that OK and Apply still follow the
    // change marker.
    static const char* const kStateBeforeLocalCopies = "KvEnabledBeforeLocalCopies";
    const QList<QWidget*> controls{m_tabs->tabBar(), m_ok, m_createLocalDocsCmd, m_copyFrom, m_apply};
    for (QWidget* control : controls) {
        // Qt sets WA_ForceDisabled for a widget's own setEnabled(false), not for a disabled
        // parent, so this keeps the widget's own state, which isEnabled() would mix with that of
        // its parents.
        if (locked)
            control->setProperty(kStateBeforeLocalCopies, !control->testAttribute(Qt::WA_ForceDisabled));
    }
    for (QWidget* control : controls)
        control->setEnabled(!locked && control->property(kStateBeforeLocalCopies).toBool());
    if (locked) {
        setCursor(Qt::WaitCursor);
        m_cancel->setCursor(Qt::BusyCursor);
    } else {
        unsetCursor();
        m_cancel->unsetCursor();
    }
}

// Returns the number of new documents, or -1 when the template or the folder is lacking; the user
// has then been told why, and no food has been handled.
int32_t DBPropertiesDlg::CreateLocalCopiesOfFoods()
{
    DebugMod::Proc trace(36109002);
    const int32_t templateId = m_localDocTemplate->ID();
    if (templateId == -1) {
        GlobalX::ShowErrorWithDetail(
            QStringLiteral("No local documents template has been specified. This must be specified first."), QString(),
            QString());
        return -1;
    }
    // A name typed into the box has no id yet, so ID() is -1 while Text() is filled. The folder is
    // then made and folderId takes its id; if that is still -1, the copies have nowhere to go.
    int32_t folderId = m_localDocFolder->ID();
    if (folderId == -1 && !m_localDocFolder->Text().isEmpty()) {
        QString stored;
        m_dbcc->FolderAddNew(stored, folderId, m_localDocFolder->Text());
    }
    if (folderId == -1) {
        GlobalX::ShowErrorWithDetail(
            QStringLiteral("No local documents folder has been specified or the folder cannot be created."), QString(),
            QString());
        return -1;
    }

    m_progress->show();
    // GROUP BY gives each pair of food and data source once: a food used in 40 rows takes one pass
    // of the loop, and RepointRows changes its rows together.
    const auto pairs = m_dbcc->OpenRecordset(
        LocalCopiesOfDeletedItems()
            ? QStringLiteral("SELECT FOODID,FOODDSID  From DocFoods Where fooddsid Is Not Null GROUP BY FOODID,FOODDSID;")
            : GlobalX::FormatAt(QStringLiteral("SELECT FOODID,FOODDSID  From DocFoods, Documents Where fooddsid Is Not "
                                               "Null AND DocFoods.Id=Documents.Id AND Documents.FolderID<>@  GROUP BY "
                                               "FOODID,FOODDSID;"),
                                m_dbcc->DeletedItemsFolderID()),
        0);
    int32_t count = 0;
    // A DAO recordset counts the records visited so far, so the total is right only after moving
    // to the last one. An empty recordset has no record to move to.
    if (!pairs->IsEOF()) {
        pairs->MoveLAst();
        count = pairs->RecordCount();
        pairs->MoveFirst();
    }
    m_progress->SetMax(count);
    int32_t made = 0;
    // Visibility is the stop signal: Cancel hides the dialog while events are processed below, and
    // the loop then ends before the next food.
    for (; !pairs->IsEOF() && isVisible(); pairs->MoveNext()) {
        const int32_t dataSourceId = GlobalDBFunctions::ReadLngField(pairs->Fields().Item(QStringLiteral("fooddsid")), -1);
        const int32_t foodId = GlobalDBFunctions::ReadLngField(pairs->Fields().Item(QStringLiteral("FoodID")), -1);
        const QString foodName = m_dbcc->FoodName(dataSourceId, foodId);
        if (!foodName.isEmpty()) {
            // Food 1021 of data source 3 has the key "3:1021", and the name "Butter" becomes
            // "Butter *". FindLocalCopy looks for the same two values that MakeLocalCopy gives the
            // document.
            const QString foodKey = QString::number(dataSourceId) + QLatin1Char(':') + QString::number(foodId);
            const QString copyName = foodName + kLocalCopyMark;
            // Looking first lets a later run, after a stop for example, take the copy already made
            // instead of making a second one. Only new documents are counted.
            int32_t docId = FindLocalCopy(folderId, foodKey, copyName);
            if (docId == -1) {
                docId = MakeLocalCopy(templateId, folderId, dataSourceId, foodKey, copyName);
                if (docId != -1)
                    ++made;
            }
            // A copy that could not be saved leaves its rows with the data source.
            if (docId != -1)
                RepointRows(docId, dataSourceId, foodId);
        }
        m_progress->Increment();
        repaint();
        // Without this a click on Cancel would wait until the loop had finished.
        QApplication::processEvents();
    }
    pairs->CloseRS();
    if (isVisible())
        m_progress->hide();
    return made;
}

int32_t DBPropertiesDlg::FindLocalCopy(int32_t folderId, const QString& foodKey, const QString& copyName)
{
    // Folder, mapping and name must agree, so a document that merely has the same name is not
    // taken for the copy. The name is quoted by a helper because it may itself contain quotes; the
    // key is only two numbers and a colon.
    const auto rs = m_dbcc->OpenRecordset(QStringLiteral("SELECT Id FROM Documents WHERE FolderID=") +
                                              QString::number(folderId) + QStringLiteral(" AND MapTo='") + foodKey +
                                              QStringLiteral("' AND name=") +
                                              GlobalDBFunctions::QuoteSQLString(copyName),
                                          0);
    const int32_t id = rs->IsEOF() ? -1 : GlobalDBFunctions::ReadLngField(rs->Fields().Item(QStringLiteral("id")), -1);
    rs->CloseRS();
    return id;
}

int32_t DBPropertiesDlg::MakeLocalCopy(int32_t templateId, int32_t folderId, int32_t dataSourceId,
                                       const QString& foodKey, const QString& copyName)
{
    DocumentClass doc;
    doc.SetDB(m_dbcc);
    bool opened = false;
    doc.OpenDoc(templateId, true, true, opened);
    WER::Assert(opened, QStringLiteral("FIA92373"));
    doc.Setfolderid(folderId);
    doc.SetDocName(copyName);
    // These two belong together: the first names the food and the second makes the document take
    // its values from it.
    doc.SetDataProperty(QStringLiteral("MapToID"), foodKey);
    doc.SetDataProperty(QStringLiteral("CalcMethod"), kCalcFromMappedFood);
    if (Server::Instance().DataSources().Exists(dataSourceId)) {
        doc.SetMeasuresTo(foodKey, QString(), false);
        doc.SetIListInfo(foodKey);
    }
    // The id is read only after a successful save. On failure -1 tells the caller to leave this
    // food's rows alone and go on with the next food.
    bool saved = false;
    bool updateHistory = true;
    int32_t preferredId = 0;
    doc.Save(saved, true, updateHistory, preferredId);
    if (!saved) {
        GlobalX::ShowErrorWithDetail(QStringLiteral("Unable to save ") + doc.DocName() + QStringLiteral("."), QString(),
                                     QString());
        return -1;
    }
    return doc.docid();
}

void DBPropertiesDlg::RepointRows(int32_t docId, int32_t dataSourceId, int32_t foodId)
{
    WER::Assert(docId != -1, QStringLiteral("DBP736434"));
    const QString name = m_dbcc->DocName(docId);
    // With copy 57, a row naming food 1021 of source 3 gets FoodID 57 and a NULL FoodDSID. The
    // NULL also keeps it out of the next run's list of pairs. The name is set in the same
    // statement so that it matches the new id.
    m_dbcc->Execute(QStringLiteral("UPDATE DocFoods  SET FoodDSID=NULL,  FoodID= ") + QString::number(docId) +
                    QStringLiteral(",  FoodName= ") + GlobalDBFunctions::QuoteSQLString(name) +
                    QStringLiteral(" WHERE FoodID=") + QString::number(foodId) + QStringLiteral(" AND FoodDSID=") +
                    QString::number(dataSourceId));
}
