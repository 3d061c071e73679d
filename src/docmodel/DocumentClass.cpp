// The document object: its store of named values, its binding to a
// database, its identity, the common conversions of its typed properties
// and its goal views.

#include "docmodel/DocumentClass.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvNumerics.h"
#include "core/VariantArray.h"
#include "core/WER.h"
#include "data/DBClass.h"
#include "docmodel/DocumentDatabaseControl.h"
#include "docmodel/GoalViews.h"
#include "docmodel/OpenDocument.h"
#include "nutrition/CalcFunctions.h"
#include "nutrition/NutList.h"

DocumentClass::DocumentClass(QObject* parent)
    : QObject(parent)
{
}

// Defined here because the header only declares OpenDocument, and the unique_ptr holding it needs
// the full type to delete it.
DocumentClass::~DocumentClass() = default;

// ---- The store --------------------------------------------------------------------

QVariant DocumentClass::DataProperty(QStringView name) const
{
    const QVariant* value = mProps.Find(name);
    // A name never written and a stored Null read alike, so callers cannot tell them apart.
    return value ? *value : QVariant();
}

void DocumentClass::SetDataProperty(const QString& name, const QVariant& value)
{
    mModified = true;
    mProps.Set(name, value);
}

void DocumentClass::ResetValues()
{
    // Any reference obtained from Open dies here with the open document; callers must fetch it
    // again.
    mProps.Clear();
    // The open document is loaded again from the values of the next opening.
    mOpen.reset();
}

OpenDocument& DocumentClass::Open()
{
    if (!mOpen) {
        // The member is set before Load runs, so a call to Open made during loading finds this
        // same object instead of starting a second one.
        mOpen = std::make_unique<OpenDocument>(*this);
        mOpen->Load();
    }
    return *mOpen;
}

QString DocumentClass::TextValue(QStringView name) const
{
    const QVariant value = DataProperty(name);
    return VariantKind::IsEmpty(value) ? QString() : GlobalX::NullToEmpty(value);
}

bool DocumentClass::BooleanValue(QStringView name, bool defaultValue) const
{
    return GlobalX::IfError(DataProperty(name), defaultValue);
}

int32_t DocumentClass::SentinelLongValue(QStringView name) const
{
    return KvNumerics::VariantToLong(DataProperty(name));
}

float DocumentClass::AmountValue(QStringView name) const
{
    return CalcFunctions::VarToAmount(DataProperty(name));
}

// ---- Binding -------------------------------------------------------------------------

void DocumentClass::SetDB(DocumentDatabaseControl* db)
{
    DebugMod::Proc trace(8101001);
    mDBCC = db;
    // A null control unbinds the document from its database as well.
    mDB = db ? db->DBClass() : nullptr;
}

void DocumentClass::SetDB2(std::shared_ptr<DBClass> db)
{
    DebugMod::Proc trace(8101002);
    // Dropping the control keeps it from disagreeing with the new database; from here on DB() is
    // null and istemplate answers False.
    mDBCC = nullptr;
    mDB = std::move(db);
}

// ---- Identity --------------------------------------------------------------------------

bool DocumentClass::IsStoredChanged()
{
    // These tests come first because they need no database read, and they keep a null mDB from
    // being used below. An empty digest means there is nothing to compare with.
    if (mIsNew || mIsFile || !mDB || mStoredRowsDigest.isEmpty())
        return false;
    const QByteArray stored = mDB->DocumentRowsDigest(mDocID);
    return !stored.isEmpty() && stored != mStoredRowsDigest;
}

bool DocumentClass::istemplate() const
{
    if (!mDBCC)
        return false;
    // The folder is the one held in memory, so Setfolderid can change the answer before any save.
    return mFolderID == mDBCC->templatesfolderid() && !mIsNew;
}

bool DocumentClass::IsReadOnly() const
{
    return BooleanValue(u"IsReadOnly", false);
}

int32_t DocumentClass::doctype() const
{
    return GlobalX::NullToInteger(DataProperty(u"DocType"), 2);
}

// ---- Goal views -----------------------------------------------------------------------

std::shared_ptr<ReferenceValuesView> DocumentClass::RDIS()
{
    // The view is made on the first call and shared afterwards, so all callers see the same
    // object; mingoals and maxgoals work the same way.
    if (!mRDIs)
        mRDIs = GoalViews::Factory().NewRDIS();
    return mRDIs;
}

std::shared_ptr<MinGoalsView> DocumentClass::mingoals()
{
    if (!mMinGoals)
        mMinGoals = GoalViews::Factory().NewMinGoals();
    return mMinGoals;
}

std::shared_ptr<MaxGoalsView> DocumentClass::maxgoals()
{
    if (!mMaxGoals)
        mMaxGoals = GoalViews::Factory().NewMaxGoals();
    return mMaxGoals;
}

// ---- Requests to the host -------------------------------------------------------------

void DocumentClass::FindQty(int32_t& nutid, float& NutVal, int32_t& IngredRowNum, bool& success)
{
    DebugMod::Proc trace(8114001);
    // Cleared before the request goes out, so that a value left in the caller's variable cannot
    // pass for a result.
    success = false;
    bool IsProcessed = false;
    Q_EMIT RequestFindQty(nutid, NutVal, IngredRowNum, success, IsProcessed);
    // IsProcessed tells an unanswered request from a search that found nothing: a handler that
    // sets it and leaves success False has given a valid answer, and only a request nobody took
    // fails here.
    WER::Assert(IsProcessed, QStringLiteral("DOC837484737"));
}
