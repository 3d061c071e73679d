// The Edit menu's commands that change quantities or make documents:
// multiply and divide the selected quantities, scale the serves and final
// weight to a new number of serves, fill a cell down the selection, replace
// a row's food by a local recipe mapped to it, and the document's choice of
// foods from data sources.

#include "grid/FooditemsArray.h"

#include "controls/DBCC.h"
#include "controls/DocumentControl.h"
#include "core/AppEvents.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/WER.h"
#include "data/DBClass.h"
#include "db/MyDatabase.h"
#include "db/MyRecordset.h"
#include "docmodel/DocumentClass.h"
#include "grid/GridUndoRedo.h"
#include "grid/ScaleDlg.h"
#include "nutrition/CalcFunctions.h"
#include "platform/GridModel.h"

#include <QAction>
#include <QLineEdit>

#include <algorithm>

namespace {

// The template and folder of local copies.
const QString kLocalCopyTemplate = QStringLiteral("Recipe");
const QString kLocalCopyFolder = QStringLiteral("Foods&Recipes");

// The database control of the grid's document; null without one.
DBCC* HostDBCC(DocumentControl* host)
{
    return host && host->Doc() ? dynamic_cast<DBCC*>(host->DB()) : nullptr;
}

}  // namespace

// ---- Multiply By and Divide By -------------------------------------------------------------------------

void FooditemsArray::MultiplyByCmd_Click(int32_t factor) { ScaleSelectedQuantities(static_cast<float>(factor), false); }

void FooditemsArray::DivideByCmd_Click(int32_t factor) { ScaleSelectedQuantities(static_cast<float>(factor), true); }

void FooditemsArray::ScaleSelectedQuantities(float factor, bool isDivide)
{
    WER::Assert(factor != 0.0f, QStringLiteral("FIA989"));
    const float multiplier = isDivide ? CalcFunctions::DivideValues(1.0f, factor) : factor;
    GridModel& grid = Grid();
    const QString caption = (isDivide ? QStringLiteral("Divide By ") : QStringLiteral("Multiply By ")) +
                            QString::number(static_cast<double>(factor));
    UndoRedo().SaveState(grid, caption, -1, -1);
    DBCC* dbcc = HostDBCC(mDocHost);
    const int32_t first = std::min(grid.Row(), grid.RowSel());
    const int32_t last = std::max(grid.Row(), grid.RowSel());
    for (const int32_t row : mItems->ScaleQuantities(first, last, multiplier)) {
        ResolveRowFood(dbcc, row, false, false);
        SetDirty(true);
    }
    ScheduleRecalc();
}

// ---- Scale To ------------------------------------------------------------------------------------------------

void FooditemsArray::EditScaleCmd_Click()
{
    const float current = NumServes();
    if (CalcFunctions::IsUnknown(current)) {
        GlobalX::ShowInfo(QStringLiteral("Cannot scale: number of serves is not known."));
        return;
    }
    ScaleDlg dialog(this);
    dialog.exec();
    const float wanted = dialog.NumServes();
    if (CalcFunctions::IsUnknown(wanted))
        return;
    const float factor = CalcFunctions::DivideValues(wanted, current);
    if (IsNumberOfServes())
        Serves()->setText(CalcFunctions::FormatValue(wanted, QString(), QString(), -1));
    if (!IsYieldPercent()) {
        const float yield = CalcFunctions::MultiplyValues(CalcFunctions::ParseCodedValue(Yield()->text()), factor);
        Yield()->setText(CalcFunctions::FormatValueDP(yield, QStringLiteral("?"), 3, -1));
    }
    ScheduleRecalc();
}

// ---- Fill --------------------------------------------------------------------------------------------------------

void FooditemsArray::EditFillDownCmd_Click()
{
    GridModel& grid = Grid();
    UndoRedo().SaveState(grid, QStringLiteral("Fill"), -1, -1);
    const QString text = grid.TextMatrix(grid.Row(), grid.Col());
    for (int32_t row = grid.Row() + 1; row <= grid.RowSel(); ++row)
        grid.SetTextMatrix(row, grid.Col(), text);
    Refresh2(true, false);
}

// ---- Local copies ----------------------------------------------------------------------------------------------

void FooditemsArray::CreateLocalCopyCmd_Click()
{
    const int32_t row = Grid().Row();
    if (row <= 0)
        return;
    const QString mapTo = CurrentRowFoodID();
    const QString name = mItems->Food(row);
    if (name.isEmpty())
        return;
    QString newId;
    CreateLocalCopy(mapTo, name, newId);
    if (newId.isEmpty())
        return;
    Setfoodid(row, newId);
    SetDirty(true);
    Refresh2(true, false);
}

void FooditemsArray::CreateLocalCopy(const QString& mapTo, const QString& name, QString& newId)
{
    newId.clear();
    WER::Assert(mDocHost && mDocHost->Doc() && mDocHost->DB(), QStringLiteral("FIA92373"));
    DocumentDatabaseControl* control = mDocHost->DB();
    const std::shared_ptr<DBClass> db = control->DBClass();
    WER::Assert(db != nullptr, QStringLiteral("FIA92373"));

    const int32_t templateId = db->docid(kLocalCopyTemplate, control->templatesfolderid());
    if (templateId == -1) {
        GlobalX::ShowErrorWithDetail(QStringLiteral("Template does not exist: ") + kLocalCopyTemplate, QString(),
                                     QString());
        return;
    }
    int32_t folderId = db->FolderIdFromName(kLocalCopyFolder);
    if (folderId == -1) {
        QString folderName;
        db->FolderAddNew(folderName, folderId, kLocalCopyFolder, true);
    }
    if (folderId == -1) {
        GlobalX::ShowErrorWithDetail(
            QStringLiteral("No local documents folder has been specified or the folder cannot be created."), QString(),
            QString());
        return;
    }

    // An earlier copy of the same food under the same name is used as it is.
    int32_t id = -1;
    const auto rs = db->DB()->OpenRecordset(
        QStringLiteral("SELECT Id FROM Documents WHERE FolderID=? AND MapTo=? AND name=?"), DAOConst::dbOpenSnapshot,
        false, {folderId, mapTo, name});
    if (!rs->IsEOF())
        id = rs->FValueLng(QStringLiteral("id"), -1);
    rs->CloseRS();

    if (id == -1) {
        id = SaveLocalDocument(*control, templateId, folderId, name, mapTo);
        if (id == -1)
            return;
    }
    WER::Assert(id != -1, QStringLiteral("DBP736434"));
    newId = QString::number(id);
    update();
    AppEvents::Instance().AdviseDocumentChanged(id);
    DebugMod::SafeDoEvents();
}

int32_t FooditemsArray::SaveLocalDocument(DocumentDatabaseControl& control, int32_t templateId, int32_t folderId,
                                          const QString& name, const QString& mapTo)
{
    DocumentClass copy;
    copy.SetDB(&control);
    bool opened = false;
    copy.OpenDoc(templateId, true, true, opened);
    if (!opened) {
        GlobalX::ShowErrorWithDetail(QStringLiteral("Unable to open the template for ") + name + QLatin1Char('.'),
                                     QString(), QString());
        return -1;
    }
    copy.Setfolderid(folderId);
    copy.SetDocName(name);
    copy.SetDataProperty(QStringLiteral("MapToID"), mapTo);
    copy.SetDataProperty(QStringLiteral("CalcMethod"), mapTo.isEmpty() ? 0 : 1);
    if (!mapTo.isEmpty()) {
        copy.SetMeasuresTo(mapTo, QString(), false);
        copy.SetIListInfo(mapTo);
    }
    bool saved = false;
    bool updateHistory = false;
    int32_t preferredId = 0;
    copy.Save(saved, false, updateHistory, preferredId);
    if (!saved) {
        GlobalX::ShowErrorWithDetail(QStringLiteral("Unable to save ") + copy.DocName() + QLatin1Char('.'), QString(),
                                     QString());
        return -1;
    }
    return copy.docid();
}

// A food of a data source chosen in a database that keeps local documents: the row gets the
// document of the open database named after the entry, made from the food the first time. A
// database whose settings for local documents are incomplete leaves the row on its food and says
// what is missing.
int32_t FooditemsArray::GetLocalCopyDoc(const QString& foodKey, const QString& name)
{
    DocumentDatabaseControl* control = mDocHost && mDocHost->Doc() ? mDocHost->DB() : nullptr;
    const std::shared_ptr<DBClass> db = control ? control->DBClass() : nullptr;
    if (!db)
        return -1;
    const int32_t templateId = db->DefaultLocalDocsTemplate();
    const int32_t folderId = db->DefaultLocalDocsFolder();
    QString missing;
    if (templateId == -1 || !db->DocExists(templateId))
        missing = QStringLiteral("The template for local documents of this database is missing.");
    else if (folderId == -1 || !db->FolderExists2(folderId))
        missing = QStringLiteral("The folder for local documents of this database is missing.");
    if (!missing.isEmpty()) {
        GlobalX::ShowErrorWithDetail(missing, QString(),
                                     QStringLiteral("The food stays on its data source: ") + foodKey);
        return -1;
    }
    int32_t id = db->docid(name, folderId);
    if (id == -1)
        id = SaveLocalDocument(*control, templateId, folderId, name, foodKey);
    db->RequeryCaches();
    return id;
}

// ---- Food selections from data sources ------------------------------------------------------------------------

void FooditemsArray::AllowFoodSelectionsFromDatasourcesCmd_Click()
{
    if (!mDocHost || !mDocHost->Doc())
        return;
    const bool checked = MenuItem(QStringLiteral("AllowFoodSelectionsFromDatasourcesCmd"))->isChecked();
    mDocHost->Doc()->SetAllowFoodSelectionsFromDatasources(!checked);
}

// What this item would open is not decided; it has no behaviour.
void FooditemsArray::ModifyFoodSelectionsCmd_Click() {}
