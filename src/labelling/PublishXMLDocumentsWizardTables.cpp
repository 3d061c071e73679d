// What the XML publishing run brings up to date in the open database before
// the documentor reads it: the food names of the documents' food rows and
// the label tables.

#include "labelling/PublishXMLDocumentsWizard.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/ProgressReporter.h"
#include "core/WER.h"
#include "data/DBClass.h"
#include "data/DataSources.h"
#include "data/Server.h"
#include "db/GlobalDBFunctions.h"
#include "db/MyFields.h"
#include "db/MyRecordset.h"
#include "docmodel/DocumentClass.h"

#include <QListWidget>

void PublishXMLDocumentsWizard::UpdateDocFoodNames(ProgressReporter* progress)
{
    DebugMod::Proc trace(25110001);
    progress->SetValue(0);
    progress->SetMax(10);
    repaint();
    m_db->Execute(QStringLiteral("UPDATE DocFoods AS df, Documents AS d") + QStringLiteral(" SET df!FoodName = d!Name") +
                  QStringLiteral(" WHERE df!FoodID=d!ID") + QStringLiteral(" AND df!FoodDSID is NULL;"));
    const auto rs = m_db->OpenRecordset(QStringLiteral("SELECT * ") + QStringLiteral(" FROM DocFoods") +
                                            QStringLiteral(" WHERE FoodDSID is NOT NULL") +
                                            QStringLiteral(" AND FoodID is NOT NULL;"),
                                        0);
    progress->SetMax(GlobalDBFunctions::GetRecordCount(*rs));
    Server& server = Server::Instance();
    for (; !rs->IsEOF(); rs->MoveNext()) {
        MyFields fields = rs->Fields();
        const int32_t foodId = static_cast<int32_t>(fields[QStringLiteral("FoodID")].value().toLongLong());
        const int32_t dsId = static_cast<int32_t>(fields[QStringLiteral("FoodDSID")].value().toLongLong());
        const QVariant stored = fields[QStringLiteral("FoodName")].value();
        // The server names a food of a source it has not loaded with a
        // placeholder, which must not replace the food's real name.
        if (server.DataSources().Item(dsId)) {
            const QString name = server.FoodName(dsId, foodId);
            if (!name.isEmpty() && !stored.isNull() && !GlobalX::SameText(stored.toString(), name)) {
                rs->Edit();
                GlobalDBFunctions::SetStrField(rs->Fields()[QStringLiteral("FoodName")], name);
                rs->Update();
            }
        }
        progress->Increment();
    }
    rs->CloseRS();
}

LabellingRun::Outcome PublishXMLDocumentsWizard::FillLabelTables(MyDatabase* db, QListWidget* list,
                                                                 ProgressReporter* progress)
{
    DebugMod::Proc trace(25110002);
    // The tables get the columns of the nutrients the catalogue has gained
    // since they were made.
    if (db)
        m_db->CreateLabelInfoTables(*db, false);
    LabellingRun::Targets targets;
    targets.destination = db;
    targets.columns = PublishedLabelRows::Columns::OpenDatabaseRecord();
    targets.progress = progress;
    targets.isCancel = [this] { return IsCancel(); };
    // The open database's label tables are the record the labelling change
    // report compares with: they are rewritten whole or not at all.
    targets.allOrNothing = true;
    if (list)
        targets.onDocument = [list](DocumentClass& doc) {
            list->addItem(doc.DocName() + QLatin1Char(':'));
            list->scrollToItem(list->item(list->count() - 1), QAbstractItemView::PositionAtTop);
        };
    return LabellingRun::Run(*m_db, targets);
}

void PublishXMLDocumentsWizard::FillLabelTablesFromPublishedFolders(MyDatabase& db)
{
    DebugMod::Proc trace(25110003);
    WER::FatalError(QStringLiteral("PLI7364763476"), true);
    m_progress->show();
    LabellingRun::Targets targets;
    targets.destination = &db;
    targets.selection = LabellingRun::Selection::PublishedFolders;
    targets.columns = PublishedLabelRows::Columns::PublishedFolders();
    targets.progress = m_progress;
    targets.progressCountsDone = true;
    targets.isCancel = [this] { return IsCancel(); };
    LabellingRun::Run(*m_db, targets);
}
