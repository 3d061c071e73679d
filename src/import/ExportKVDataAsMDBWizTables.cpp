// The catalogue and the structure of the food database in the export file:
// its nutrients, data sources, templates, folders and documents. The
// templates folder and the deleted-items folder are no folders of the
// export, and their documents no documents of it.

#include "import/ExportKVDataAsMDBWiz.h"

#include "controls/DBCC.h"
#include "controls/ProgressBarEx.h"
#include "controls/ProgressPane.h"
#include "core/DebugMod.h"
#include "core/KvError.h"
#include "data/DBClass.h"
#include "data/DataSources.h"
#include "data/Server.h"
#include "data/kvsdrv.h"
#include "db/GlobalDBFunctions.h"
#include "db/MyDatabase.h"
#include "db/MyFields.h"
#include "db/MyRecordset.h"
#include "db/MyTableDefs.h"
#include "nutrition/Nutrients.h"
#include "nutrition/nutrient.h"

#include <optional>

namespace {

// The USDA number that stands for none.
constexpr int16_t kNoUsdaNumber = -1;

// The field comes back by value and is used at once as a temporary. A value set through it belongs
// to the row being added to rs, so call this between AddNew and Update.
MyField FieldOf(MyRecordset& rs, const char* name) { return rs.Fields().Item(QString::fromLatin1(name)); }

}  // namespace

// Rebuilds the nutrient table from nothing: the old rows go first, then each enabled catalogue
// entry is added in catalogue order. This table is not among those that ExportTables clears, so
// its clearing has to stay here.
void ExportKVDataAsMDBWiz::ExportNutrients(MyDatabase& exportDb)
{
    DebugMod::Proc trace(32122001);
    exportDb.Execute(QStringLiteral("DELETE FROM NUTRIENTS;"));
    const auto rs = exportDb.OpenRecordset(QStringLiteral("NUTRIENTS"), DAOConst::dbOpenDynaset);
    const std::shared_ptr<Nutrients> catalogue = m_db->Nutrients();
    // The null test sits in the loop condition, so without a catalogue the loop makes no pass, the
    // recordset is still closed, and the table is left empty.
    for (int16_t i = 0; catalogue && i < catalogue->Count(); ++i) {
        const nutrient& entry = *catalogue->items(i);
        // Skipped before AddNew, so no half-begun row is left open. The exported ids can therefore
        // have gaps.
        if (!entry.IsEnabledForDB)
            continue;
        rs->AddNew();
        FieldOf(*rs, "id").SetValue(entry.ID);
        GlobalDBFunctions::SetStrField(FieldOf(*rs, "Name"), entry.FullName);
        GlobalDBFunctions::SetStrField(FieldOf(*rs, "Units"), entry.units);
        GlobalDBFunctions::SetStrField(FieldOf(*rs, "INFOODSTagName"), entry.InFoodsId);
        // The number goes out as text: 203 becomes "203", while -1 becomes an empty string, so
        // that the marker for "none" never shows up in the export as a number.
        GlobalDBFunctions::SetStrField(FieldOf(*rs, "USDANutrientNo"),
                                       entry.USDANutrientNumber == kNoUsdaNumber
                                           ? QString()
                                           : QString::number(entry.USDANutrientNumber));
        GlobalDBFunctions::SetStrField(FieldOf(*rs, "FSANZNutrient"), entry.NuttabID);
        rs->Update();
    }
    rs->CloseRS();
}

// Fills the export file from the general to the particular: data sources, templates and folders,
// then the documents that name them, and last the foods and analyses, which are left to three
// other methods. Rows already written stay when the user cancels; nothing here takes them back.
void ExportKVDataAsMDBWiz::ExportTables(MyDatabase& exportDb)
{
    DebugMod::Proc trace(32122002);
    repaint();
    m_progressBar->setVisible(false);
    // Tables whose rows point to others are emptied before the tables they point to: DocFoods
    // before Documents, Documents before Folders and Templates, Foods before DataSources. Keep
    // that order, since a relation enforced in the export file would refuse the reverse, and
    // dbFailOnError turns a refused delete into an error.
    for (const char* table :
         {"DocAnalyses", "DocFoods", "Documents", "Folders", "Templates", "FoodAnalyses", "Foods", "DataSources"})
        exportDb.Execute(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table) + QLatin1Char(';'),
                         DAOConst::dbFailOnError);

    // Both ids are turned into text once, because the queries below are put together as strings.
    // They are plain integers and need no quoting.
    const QString templatesFolder = QString::number(m_db->templatesfolderid());
    const QString deletedFolder = QString::number(m_db->DeletedItemsFolderID());

    DataSources& installed = Server::Instance().DataSources();
    const auto sources = exportDb.OpenRecordset(QStringLiteral("DataSources"), DAOConst::dbOpenDynaset);
    // Every installed source gets a row, whether or not a food item uses it.
    for (int16_t i = 0; i < installed.Count(); ++i) {
        const std::shared_ptr<kvsdrv> source = installed.items(i);
        sources->AddNew();
        FieldOf(*sources, "dsid").SetValue(source->ID());
        FieldOf(*sources, "Name").SetValue(source->name());
        FieldOf(*sources, "version").SetValue(source->Revision());
        sources->Update();
    }
    // Data sources the food items use that are not installed here.
    const auto used = m_db->OpenRecordset(
        QStringLiteral("SELECT FoodDSID FROM DocFoods WHERE FoodDSID is not NULL GROUP BY FoodDSID"),
        DAOConst::dbOpenDynaset);
    // GROUP BY yields each id once, and ids found among the installed sources already have their
    // row from the loop above; without the skip they would get a second one. With 1 and 2
    // installed and items using 2, 2 and 7, only 7 is added here.
    for (; !used->IsEOF(); used->MoveNext()) {
        const int32_t id = used->FValueLng(QStringLiteral("FoodDSID"), 0);
        if (installed.Exists(id))
            continue;
        sources->AddNew();
        FieldOf(*sources, "dsid").SetValue(id);
        // Nothing but the id is known of such a source, so the id also serves as its name ("7" for
        // 7) and the version is set to an empty variant.
        FieldOf(*sources, "Name").SetValue(QString::number(id));
        FieldOf(*sources, "version").SetValue(QVariant());
        sources->Update();
    }
    used->CloseRS();
    sources->CloseRS();

    // A template is an ordinary document that lies in the templates folder, so the folder id alone
    // picks them out.
    const auto templates = m_db->OpenRecordset(
        QStringLiteral(" SELECT Id ,Name") + QStringLiteral(" FROM Documents") + QStringLiteral(" WHERE FolderId=") +
            templatesFolder + QLatin1Char(';'),
        DAOConst::dbOpenDynaset);
    const auto exportedTemplates = exportDb.OpenRecordset(QStringLiteral("Templates"), DAOConst::dbOpenDynaset);
    for (; !templates->IsEOF(); templates->MoveNext()) {
        exportedTemplates->AddNew();
        FieldOf(*exportedTemplates, "TemplateId").SetValue(templates->FValue(QStringLiteral("Id")));
        FieldOf(*exportedTemplates, "TemplateName").SetValue(templates->FValue(QStringLiteral("Name")));
        exportedTemplates->Update();
    }
    exportedTemplates->CloseRS();
    templates->CloseRS();

    const auto folders = m_db->OpenRecordset(QStringLiteral(" SELECT Id AS FolderID, Name AS FolderName") +
                                                 QStringLiteral(" FROM Folders") + QStringLiteral(" WHERE Id<>") +
                                                 templatesFolder + QStringLiteral(" AND Id<>") + deletedFolder +
                                                 QLatin1Char(';'),
                                             DAOConst::dbOpenDynaset);
    const auto exportedFolders = exportDb.OpenRecordset(QStringLiteral("Folders"), DAOConst::dbOpenDynaset);
    for (; !folders->IsEOF(); folders->MoveNext()) {
        exportedFolders->AddNew();
        // The row is copied as a whole, not field by field, so the select list above, with its
        // aliases, decides what is offered to the export table.
        exportedFolders->CopyRowFrom(*folders, true, false, false);
        exportedFolders->Update();
    }
    exportedFolders->CloseRS();
    folders->CloseRS();

    m_progressP->NextTask();
    repaint();
    // Documents is joined to itself: D is the document and T the template it is based on. DocType
    // comes from T, so a document based on template 3 gets the type stored in row 3. Being an
    // inner join, it leaves out a document whose BasedOnTemplateID is null or matches no row. A
    // null FolderId drops out too, since in SQL a comparison with null is not true. The three
    // columns selected as Null have no source value here.
    const auto documents = m_db->OpenRecordset(
        QStringLiteral(" SELECT D.Id AS DocID, D.SourceID AS UserID1, D.SourceId2 AS UserID2,D.SourceID3 AS UserID3, "
                       "D.SourceId4 AS UserID4, D.Name AS Name, ") +
            QStringLiteral("    D.FolderID AS FolderID, T.DocType AS DocType, D.BasedOnTemplateID AS TemplateID,") +
            QStringLiteral("    D.Method AS Method, D.Description AS Description, D.Notes AS Notes, ") +
            QStringLiteral("    D.Gender AS Gender, D.Age AS Age, D.Weight AS Weight, D.Height AS Height, ") +
            QStringLiteral("    D.Pregnancy AS Pregnancy, D.Lactation AS Lactation, D.Activity AS Activity, ") +
            QStringLiteral("    D.DateCreated AS DateCreated, D.DateLastModified AS DateLastModified, D.VolumeML AS "
                           "VolumeML, ") +
            QStringLiteral("    D.VolumeG AS VolumeG, D.IsLiquid AS IsLiquid, Null AS YieldWeight, Null AS "
                           "NumberOfServes, Null AS ServeWeight") +
            QStringLiteral(" FROM Documents AS D, Documents AS T") +
            QStringLiteral(" WHERE D.BasedOnTemplateID = T.Id") + QStringLiteral(" AND D.FolderId<>") +
            templatesFolder + QStringLiteral(" AND D.FolderId<>") + deletedFolder + QLatin1Char(';'),
        DAOConst::dbOpenDynaset);
    const auto exportedDocuments = exportDb.OpenRecordset(QStringLiteral("Documents"), DAOConst::dbOpenDynaset);
    for (; !documents->IsEOF(); documents->MoveNext()) {
        exportedDocuments->AddNew();
        exportedDocuments->CopyRowFrom(*documents, true, false, false);
        // The query returns only ids, so both names are looked up for each row and stored beside
        // them. They have to be set before Update, which ends the new row.
        FieldOf(*exportedDocuments, "FolderName")
            .SetValue(m_db->FolderName(documents->FValueLng(QStringLiteral("FolderID"), -1)));
        FieldOf(*exportedDocuments, "TemplateName")
            .SetValue(m_db->DocName(documents->FValueLng(QStringLiteral("TemplateID"), -1)));
        exportedDocuments->Update();
    }
    exportedDocuments->CloseRS();
    documents->CloseRS();

    // The three calculate every recipe once, however many hold it.
    std::optional<DBClass::CalculationRun> run;
    // The run lives in an optional so that it spans all three exports below and ends on any
    // return, a cancelled one included. Without a DBClass it stays empty and the exports go ahead
    // without it.
    if (const std::shared_ptr<DBClass> calculations = m_db->DBClass())
        run.emplace(*calculations);
    m_progressP->NextTask();
    ExportFoodAnalyses(exportDb);
    // The export methods return nothing, so m_cancelled is how a cancel in one of them is noticed.
    // It is tested after each, before the next one starts.
    if (m_cancelled)
        return;
    m_progressP->NextTask();
    ExportDocumentAnalyses(exportDb);
    if (m_cancelled)
        return;
    repaint();
    m_progressP->NextTask();
    ExportFoodItems(exportDb);
    if (m_cancelled)
        return;
    m_progressP->NextTask();
    repaint();
    m_progressBar->setVisible(false);
}

// The search is given the templates folder, so that a document elsewhere with the same name is not
// taken for the template.
int32_t ExportKVDataAsMDBWiz::TemplateIdFromName(DBCC& db, const QString& name)
{
    DebugMod::Proc trace(32121030);
    return db.docid(name, db.templatesfolderid());
}

void ExportKVDataAsMDBWiz::DropTable(DBCC& db, const QString& tableName)
{
    DebugMod::Proc trace(32121031);
    // With no database open there is nothing to drop, and the call returns quietly.
    const std::shared_ptr<MyDatabase> open = db.DB();
    if (!open)
        return;
    try {
        // Any KvError ends here, not only the one for a missing table. A caller that must know
        // whether the table is gone has to check for itself.
        open->TableDefs().Delete(tableName);
    } catch (const KvError&) {
        // The table may be gone already; dropping it is all that was asked.
    }
}

int32_t ExportKVDataAsMDBWiz::GetRecordCount(DBCC& db, const QString& sql)
{
    DebugMod::Proc trace(32121032);
    const auto rs = db.OpenRecordset(sql, DAOConst::dbOpenDynaset);
    // A DAO dynaset counts only the rows visited so far, so a query with 3 rows could report 1
    // without the move to the last one. An empty recordset has no row to move to; the move is
    // skipped and the count is 0.
    if (!rs->IsEOF())
        rs->MoveLAst();
    const int32_t count = rs->RecordCount();
    rs->CloseRS();
    return count;
}
