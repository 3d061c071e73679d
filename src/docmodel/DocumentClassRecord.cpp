// The record, person, interview and workflow-status properties.

#include "docmodel/DocumentClass.h"

#include "core/AppEvents.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/VariantArray.h"
#include "core/VariantConvert.h"
#include "core/WER.h"
#include "core/Win32API.h"
#include "data/DBClass.h"
#include "db/MyRecordset.h"

#include <array>

namespace {

// The status texts, by status number.
constexpr std::array<const char16_t*, 5> kStatusTexts = {u"Unknown", u"Under Development", u"Pending Approval",
                                                          u"Approved", u"Suspended"};

// Error 94 is how a missing value is reported to the caller. Being noreturn, it lets the getters
// below use the value straight after their test without an else branch.
[[noreturn]] void RaiseInvalidUseOfNull()
{
    VariantConvert::RaiseRuntimeError(94);
}

// Turns a stored value into a date or raises an error. A missing value raises 94, and a value that
// cannot be converted to a date raises 13.
QDateTime DateOf(const QVariant& value)
{
    if (VariantKind::IsNothing(value))
        RaiseInvalidUseOfNull();
    // A value that is already a QDateTime goes back as it is, with no validity test. The test
    // below covers values of other types, such as text, where a failed conversion shows up as an
    // invalid date.
    if (value.metaType().id() == QMetaType::QDateTime)
        return value.toDateTime();
    const QDateTime converted = value.toDateTime();
    if (!converted.isValid())
        VariantConvert::RaiseRuntimeError(13);
    return converted;
}

}  // namespace

QString DocumentClass::UserID() const { return TextValue(u"UserID"); }
void DocumentClass::SetUserID(const QString& value) { SetDataProperty(QStringLiteral("UserID"), value); }
QString DocumentClass::userid2() const { return TextValue(u"UserID2"); }
void DocumentClass::Setuserid2(const QString& value) { SetDataProperty(QStringLiteral("UserID2"), value); }
QString DocumentClass::Description() const { return TextValue(u"Description"); }
void DocumentClass::SetDescription(const QString& value) { SetDataProperty(QStringLiteral("Description"), value); }
QString DocumentClass::FirstName() const { return TextValue(u"FirstName"); }
void DocumentClass::SetFirstName(const QString& value) { SetDataProperty(QStringLiteral("FirstName"), value); }

int32_t DocumentClass::InterviewType() const
{
    // Reading through text makes the stored width irrelevant: LoadSettingsColumns stores a 16-bit
    // number here and the setter a 32-bit one.
    return VariantConvert::ToLong(TextValue(u"InterviewType"));
}

void DocumentClass::SetInterviewType(int32_t value)
{
    SetDataProperty(QStringLiteral("InterviewType"), value);
}

int32_t DocumentClass::InterviewScript() const
{
    return VariantConvert::ToLong(TextValue(u"InterviewScript"));
}

void DocumentClass::SetInterviewScript(int32_t value)
{
    SetDataProperty(QStringLiteral("InterviewScript"), value);
}

bool DocumentClass::AllowFoodSelectionsFromDatasources() const
{
    // The value comes from the template's row, where LoadTemplateColumns negates a "DoNotAllow"
    // column. The value name spells "DataSources" with a capital S, unlike the method name.
    return VariantConvert::ToBoolean(DataProperty(u"AllowFoodSelectionsFromDataSources"));
}

void DocumentClass::SetAllowFoodSelectionsFromDatasources(bool value)
{
    SetDataProperty(QStringLiteral("AllowFoodSelectionsFromDataSources"), value);
}

int32_t DocumentClass::BasedOnTemplateID() const
{
    // Only a 32-bit integer names a template: the open stores one, and a
    // 16-bit number here comes from somewhere that did not mean an id.
    const QVariant value = DataProperty(ValueNameByNumber(25));
    // The result -1 means no template, the same mark LoadSettingsColumns uses as its fallback. A
    // Null value gives -1, and so does a 16-bit 5, while a 32-bit 5 gives 5.
    return value.metaType().id() == QMetaType::Int ? value.toInt() : -1;
}

QDateTime DocumentClass::DateCreated() const
{
    return DateOf(DataProperty(ValueNameByNumber(68)));
}

QDateTime DocumentClass::DateLastModified() const
{
    return DateOf(DataProperty(ValueNameByNumber(69)));
}

QString DocumentClass::UserName() const
{
    const QVariant value = DataProperty(ValueNameByNumber(67));
    // A missing name is an error here, while StatusLastModifiedUserName reads the same value and
    // falls back to the login name.
    if (VariantKind::IsNothing(value))
        RaiseInvalidUseOfNull();
    return value.toString();
}

QString DocumentClass::Gender() const
{
    const QVariant person = DataProperty(u"PersonInfo");
    if (!VariantKind::IsArray(person))
        VariantConvert::RaiseRuntimeError(13);
    // Element 1 of the person array is the gender, by the column order that LoadPersonInfo and
    // SavePersonInfo share. Moving that column in their table would break this index.
    const QVariant gender = person.value<VariantArray>().At(1);
    if (VariantKind::IsNothing(gender))
        RaiseInvalidUseOfNull();
    return gender.toString();
}

void DocumentClass::SetCurrentStatus(int32_t /*status*/)
{
    DebugMod::Proc trace(8115001);
    // A document that was never saved has no row to touch and no one to
    // tell; no status is kept in either case.
    if (mIsNew || mDocID == 0 || !mDB)
        return;
    const auto rs = mDB->OpenRecordset(QStringLiteral("SELECT * FROM Documents WHERE ID=") +
                                           QString::number(mDocID) + QStringLiteral(";"),
                                       0);
    // Edit needs a current row, so the document's row has to exist by now.
    WER::Assert(!rs->IsEOF(), QStringLiteral("DOC9834983498"));
    rs->Edit();
    rs->Update();
    rs->CloseRS();
    // The notice goes out after Update and CloseRS, so a listener that reads the row again does
    // not run ahead of the write.
    AppEvents::Instance().AdviseDocumentChanged(mDB->databasepath(), mDocID);
}

QString DocumentClass::CurrentStatusStr() const
{
    const int32_t status = CurrentStatus();
    // The range test has to come before the cast to size_t, which would turn -1 into a huge index.
    // With five texts the valid numbers are 0 to 4: 2 gives "Pending Approval", while 5 goes to
    // FatalError.
    if (status < 0 || status >= static_cast<int32_t>(kStatusTexts.size()))
        WER::FatalError(QStringLiteral("DOC8743847874"), true);
    return QString::fromUtf16(kStatusTexts[static_cast<size_t>(status)]);
}

QString DocumentClass::CurrentStatusInfoMsg() const
{
    QString message = CurrentStatusStr() + QStringLiteral(" by ") + StatusLastModifiedUserName();
    return GlobalX::CapitaliseFirst(message);
}

QDateTime DocumentClass::StatusDateLastModified() const
{
    return QDateTime::currentDateTime();
}

// The person who last saved the document, else the one working now: the
// General tab's "Unknown by ..." names a person, never a placeholder.
QString DocumentClass::StatusLastModifiedUserName() const
{
    const QVariant saved = DataProperty(ValueNameByNumber(67));
    // Both tests are needed, because a row without a user name can leave an empty string here as
    // well as a missing value.
    if (VariantKind::IsNothing(saved) || saved.toString().isEmpty())
        return Win32API::GetLoginName();
    return saved.toString();
}
