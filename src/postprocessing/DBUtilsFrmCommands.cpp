// The command buttons of the database utilities window: the data
// dictionary of a study's output tables, the sweep of unused foods, the
// added-fat recipes, the note fields and the anonymising of the database.

#include "postprocessing/DBUtilsFrm.h"

#include "controls/ProgressBarEx.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/Switches.h"
#include "data/DBClass.h"
#include "db/AccessFileConverter.h"
#include "db/AccessFunctions.h"
#include "db/GlobalDBFunctions.h"
#include "db/MyDatabase.h"
#include "db/MyFields.h"
#include "db/MyRecordset.h"
#include "db/MyTableDefs.h"
#include "postprocessing/InlineRecipesManager.h"
#include "postprocessing/PostInterviewProcessingTasks.h"

#include <QPushButton>

void DBUtilsFrm::RunCommand(const QString& caption, bool writes, const std::function<void()>& command)
{
    if (!m_database || !m_database->DB()) {
        GlobalX::ShowInfo(QStringLiteral("No database is open."));
        return;
    }
    m_backupMade = false;
    m_backupPath.clear();
    if (writes && !EnsureBackupFirst(m_database))
        return;
    const int depth = m_database->DB()->TransactionDepth();
    try {
        command();
    } catch (const std::exception&) {
        const Err::Info error = Err::FromException(std::current_exception());
        for (int guard = 0; m_database->DB() && m_database->DB()->TransactionDepth() > depth && guard < 1000; ++guard)
            m_database->Rollback(true);
        GlobalX::ShowErrorWithDetail(
            GlobalX::FormatAt(QStringLiteral("\"@\" failed: @"), caption, error.description), QString(),
            m_backupPath.isEmpty() ? QString()
                                   : QStringLiteral("The database as it was before the command is in ") + m_backupPath +
                                         QLatin1Char('.'));
    }
}

void DBUtilsFrm::BuildDataDictionary()
{
    DebugMod::Proc trace(28105001);
    const QString path = PostInterviewProcessingTasks::FileInFolder(GlobalX::GetParentFolderPath(m_database->databasepath()),
                                                                    QStringLiteral("pastrel24outputs.mdb"));
    if (!GlobalX::FileExists(path)) {
        GlobalX::ShowWarning(GlobalX::FormatAt(QStringLiteral("The output database @ is missing: no data dictionary was "
                                                              "made."),
                                               path));
        return;
    }
    const auto output = DAODBEngine::OpenDatabase(AccessFileConverter::OpenablePath(path));
    if (output->TableDefs().Exists(QStringLiteral("DataDictionary")))
        output->TableDefs().Delete(QStringLiteral("DataDictionary"));
    {
        MyTableDef table = output->CreateTableDef(QStringLiteral("DataDictionary"));
        GlobalDBFunctions::AddTextField(table, QStringLiteral("TName"), QString(), 50, false, false);
        GlobalDBFunctions::AddLngField(table, QStringLiteral("Column"), false, false, false);
        GlobalDBFunctions::AddTextField(table, QStringLiteral("VName"), QString(), 50, false, false);
        GlobalDBFunctions::AddLngField(table, QStringLiteral("VType"), false, false, false);
        GlobalDBFunctions::AddTextField(table, QStringLiteral("Description"), QString(), 255, false, false);
        output->TableDefs().Append(table);
    }
    const auto rows = output->OpenRecordset(QStringLiteral("DataDictionary"), DAOConst::dbOpenDynaset);
    const MyTableDefs tables = output->TableDefs();
    for (int16_t t = 0; t < tables.Count(); ++t) {
        const MyTableDef table = tables.Item(t);
        if (!AccessFunctions::LikeMatches(QStringLiteral("pastrel24*"), table.name()))
            continue;
        const MyFields fields = table.Fields();
        for (int16_t f = 0; f < fields.Count(); ++f) {
            rows->AddNew();
            GlobalDBFunctions::SetStrField(rows->Fields().Item(QStringLiteral("TName")), table.name());
            rows->Fields().Item(QStringLiteral("Column")).SetValue(f);
            GlobalDBFunctions::SetStrField(rows->Fields().Item(QStringLiteral("VName")), fields.Item(f).name());
            rows->Fields().Item(QStringLiteral("VType")).SetValue(fields.Item(f).ftype());
            rows->Update();
        }
    }
    rows->CloseRS();
    output->CloseDB();
}

void DBUtilsFrm::FindNotInUse()
{
    DebugMod::Proc trace(28105002);
    const auto rs = m_database->OpenRecordset(
        QStringLiteral("SELECT Documents.Id, Documents.Name , Documents.FolderID, Documents.DocType") +
            QStringLiteral(" FROM Documents LEFT JOIN DocFoods ON Documents.Name = DocFoods.FoodName") +
            QStringLiteral(" Where (((DocFoods.FoodName) Is Null) And ((Documents.doctype) = 1))") +
            QStringLiteral(" AND Documents.FolderId>100 ") + QStringLiteral(" ORDER BY Documents.Name;"),
        0);
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const QString folder = m_database->FolderName(rs->FValueLng(QStringLiteral("FolderID"), 0));
        if (folder.startsWith(QStringLiteral("!-")))
            continue;
        const int32_t target = PostInterviewProcessingTasks::FolderOrNew(*m_database, QStringLiteral("!-") + folder);
        m_database->SetDocumentFolder(rs->FValueLng(QStringLiteral("Id"), 0), target);
    }
    rs->CloseRS();
}

void DBUtilsFrm::Command3_Click()
{
    RunCommand(m_command3->text(), false, [this] { BuildDataDictionary(); });
}

void DBUtilsFrm::Command2_Click()
{
    RunCommand(m_command2->text(), true, [this] { FindNotInUse(); });
}

void DBUtilsFrm::AddedFatCmd_Click()
{
    RunCommand(m_addedFatCmd->text(), true, [this] {
        {
            PostInterviewProcessingTasks tasks;
            tasks.Init(m_database, *m_progress);
            tasks.CalcWeights();
        }
        InlineRecipesManager recipes;
        recipes.Init(m_database);
        recipes.ConvertAddedFatRecipes(QStringLiteral("AddedFatFoods"), m_progress);
    });
}

void DBUtilsFrm::Command1_Click()
{
    RunCommand(m_command1->text(), true, [this] {
        PostInterviewProcessingTasks tasks;
        tasks.Init(m_database, *m_progress);
        tasks.GenerateExtendedNoteInfoForDocFoods();
        tasks.AutoFixAnthingElseKeywords();
    });
}

void DBUtilsFrm::SetAsGenericCmd_Click() {}

void DBUtilsFrm::ObfuscatedataCmd()
{
    DebugMod::Proc trace(28105003);
    if (!IDESwitch()) {
        GlobalX::ShowInfo(QStringLiteral("This command is unavailable. Please contact Tarvo technical support."));
        return;
    }
    const QString warning = QStringLiteral("Warning: This command will obfuscate all data in this database. This change "
                                           "cannot be undone.");
    if (!GlobalX::AskQuestion(warning + QStringLiteral("\r\n\r\nYou should backup this database before continuing.\r\n\r\n"
                                                       "Continue?")))
        return;
    if (!GlobalX::AskQuestion(QStringLiteral("Obfuscate database?\r\n\r\n\r\n") + warning +
                              QStringLiteral("\r\n\r\nClick yes to continue.")))
        return;
    const QString backup = m_database->Obfuscate();
    GlobalX::ShowInfo(QStringLiteral("Obfuscation complete.\r\n\r\nThe database as it was is kept in ") + backup +
                      QLatin1Char('.'));
}

void DBUtilsFrm::ConvertRoyalJellyToGlutenFix()
{
    if (!GlobalX::AskQuestion(QStringLiteral("Convert the client's royal jelly foods to the gluten fix?")))
        return;
    m_database->Execute(QStringLiteral("UPDATE DocNutrients SET Nutrient=251 WHERE Nutrient=201;"));
    GlobalX::ShowInfo(QStringLiteral("Finished"));
}
