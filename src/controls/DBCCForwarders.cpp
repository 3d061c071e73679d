#include "controls/DBCC.h"

#include "core/DebugMod.h"
#include "core/KvError.h"
#include "core/WER.h"
#include "data/DBClass.h"
#include "nutrition/Nutrients.h"
#include "nutrition/ReferenceSource.h"

::DBClass& DBCC::Held() const
{
    if (!mDBClass)
        Err::Raise(ErrNo::ObjectNotSet, kModule,
                   QStringLiteral("Object variable or With block variable not set: no database is open"));
    return *mDBClass;
}

::DBClass& DBCC::Asserted() const
{
    WER::Assert(mDBClass != nullptr, QStringLiteral("DBCC56565"));
    return Held();
}

// ---- Guarded ------------------------------------------------------------------------

int32_t DBCC::DeletedItemsFolderID() const { return mDBClass ? mDBClass->DeletedItemsFolderID() : -1; }

int32_t DBCC::templatesfolderid() const { return mDBClass ? mDBClass->templatesfolderid() : -1; }

int32_t DBCC::StartUpTemplateID() const { return mDBClass ? mDBClass->StartUpTemplateID() : -1; }

QVariant DBCC::PublishID() const
{
    return mDBClass ? QVariant(mDBClass->PublishID()) : QVariant(QString());
}

bool DBCC::IsAllowSelectionFromDataSources() const
{
    return mDBClass && mDBClass->IsAllowSelectionFromDataSources();
}

bool DBCC::IsAllowSelectionFromDatabase() const { return mDBClass && mDBClass->IsAllowSelectionFromDatabase(); }

bool DBCC::IsReadOnly() const { return mDBClass && mDBClass->IsReadOnly(); }

QString DBCC::DocName(int32_t ID) const
{
    DebugMod::Proc trace(15101101);
    return mDBClass ? mDBClass->DocName(ID) : QStringLiteral("?");
}

QString DBCC::FolderName(int32_t ID) const
{
    DebugMod::Proc trace(15101102);
    return mDBClass ? mDBClass->FolderName(ID) : QStringLiteral("?");
}

TextDictionary DBCC::GetTemplates(int32_t doctype) const
{
    DebugMod::Proc trace(15101103);
    return mDBClass ? mDBClass->GetTemplates(doctype) : TextDictionary();
}

std::shared_ptr<MyDatabase> DBCC::DB() const { return mDBClass ? mDBClass->DB() : nullptr; }

std::shared_ptr<::Nutrients> DBCC::Nutrients() const
{
    DebugMod::Proc trace(15101104);
    // A database object whose file has been closed has no catalogue either.
    return mDBClass ? mDBClass->Nutrients() : nullptr;
}

std::shared_ptr<::ReferenceSource> DBCC::ReferenceSource() const
{
    DebugMod::Proc trace(15101105);
    return mDBClass ? mDBClass->ReferenceSource() : nullptr;
}

void DBCC::Execute(const QString& sql)
{
    DebugMod::Proc trace(15101106);
    // The database's Execute fails on any error of the statement.
    if (mDBClass)
        mDBClass->Execute(sql);
}

void DBCC::RefreshFoodNamesList(bool ForceFullRefresh, bool& IsRefreshed)
{
    DebugMod::Proc trace(15101110);
    if (mDBClass)
        mDBClass->RefreshFoodNamesList(ForceFullRefresh, IsRefreshed);
}

// ---- Asserting ----------------------------------------------------------------------

int32_t DBCC::docid(const QString& DocName, std::optional<int32_t> folderid)
{
    DebugMod::Proc trace(15101107);
    return Asserted().docid(DocName, folderid);
}

bool DBCC::DocExists(int32_t docid)
{
    DebugMod::Proc trace(15101108);
    return Asserted().DocExists(docid);
}

bool DBCC::FolderExists2(int32_t folderid)
{
    DebugMod::Proc trace(15101109);
    return Asserted().FolderExists2(folderid);
}

// ---- Unguarded ----------------------------------------------------------------------

int32_t DBCC::FolderIdFromName(const QString& FolderName) { return Held().FolderIdFromName(FolderName); }

void DBCC::FolderAddNew(QString& newfoldername, int32_t& newfolderid, const QString& basename)
{
    Held().FolderAddNew(newfoldername, newfolderid, basename, true);
}

bool DBCC::IsPublishedDatabase() const { return Held().IsPublishedDatabase(); }

void DBCC::EmptyCache() { Held().EmptyCache(); }

QString DBCC::DataSourceFoodID(const QString& foodName, const QString& dataSource)
{
    return Held().DataSourceFoodId(foodName, dataSource);
}

void DBCC::MarkDatabaseChanged() { Held().MarkDatabaseChanged(); }

bool DBCC::FolderExists(const QString& folderName) { return Held().FolderExists(folderName); }

void DBCC::DeleteFolderContents(int32_t folderId, bool& allDeleted)
{
    Held().DeleteFolderContents(folderId, allDeleted);
}

void DBCC::DeleteDocument(int32_t docId, bool& done, bool showMessages)
{
    Held().DeleteDocument(docId, done, showMessages);
}

void DBCC::CanDeleteDocument(int32_t docId, bool& can, bool showMessage)
{
    Held().CanDeleteDocument(docId, can, showMessage);
}

void DBCC::DeleteFolder(int32_t folderId, bool& allDeleted) { Held().DeleteFolder(folderId, allDeleted); }

void DBCC::RenameFolder(int32_t folderId, QString& name, const QVariant& unused)
{
    Q_UNUSED(unused);
    Held().RenameFolder(folderId, name);
}

void DBCC::SetDocumentFolder(int32_t docId, int32_t folderId) { Held().SetDocumentFolder(docId, folderId); }

void DBCC::RenameDocument(int32_t docId, const QString& name, bool& done)
{
    Held().RenameDocument(docId, name, done);
}

void DBCC::MoveDocument(int32_t docId, int32_t folderId) { Held().MoveDocument(docId, folderId); }

void DBCC::CopyDatabase(const QString& newdb, bool& success, bool IsReadOnly)
{
    Q_UNUSED(IsReadOnly);
    Held().CopyDatabase(newdb, success);
}

std::shared_ptr<MyRecordset> DBCC::DocumentsRecordset() const { return Held().DocumentsRecordset(); }

void DBCC::BeginTrans() { Held().BeginTrans(); }

void DBCC::CommitTrans() { Held().CommitTrans(); }

void DBCC::Rollback() { Held().Rollback(false); }

bool DBCC::ItemExists(const QString& foodKey) { return Held().FoodExists(foodKey); }

void DBCC::UpdateRecord(MyRecordset& rs) { Held().UpdateRecord(rs); }

void DBCC::EditRecord(MyRecordset& rs) { Held().EditRecord(rs); }

std::shared_ptr<MyRecordset> DBCC::OpenRecordset(const QString& sql, int32_t options)
{
    return Held().OpenRecordset(sql, options);
}

bool DBCC::IsTemplateUsed(int32_t templateId) { return Held().IsTemplateInUse(templateId); }

bool DBCC::IsUsedAsFoodItem(int32_t docId) { return Held().IsUsedAsFoodItem(docId); }

int32_t DBCC::DocFolderID(int32_t docId) { return Held().DocFolderId(docId); }

void DBCC::GetMeasures(const QString& foodKey, QStringList& names, QVector<float>& grams, bool isIncludeCommonMeasures,
                       bool isAllowPercents, bool isShowCommonMeasuresFirst)
{
    Held().GetMeasureList(foodKey, names, grams, isIncludeCommonMeasures, isAllowPercents, isShowCommonMeasuresFirst);
}

QString DBCC::DataSourceName(int32_t dataSourceId) { return Held().DataSourceName(dataSourceId); }

QString DBCC::FoodName(int32_t dataSourceId, int32_t foodId) { return Held().DataSourceFoodName(dataSourceId, foodId); }

void DBCC::CreateDocsForUnlinkedFoods(const QVariant& folderId, const QString& targetFolderName,
                                      ::DBClass::ProgressSteps* progressBar)
{
    Held().CreateFoodsForUnlinkedNames(folderId, targetFolderName, progressBar);
}

bool DBCC::IsDataSourceFoodId(const QString& foodKey) { return foodKey.contains(QLatin1Char(':')); }
