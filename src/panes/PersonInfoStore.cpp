// The person details pane's stored value: "PersonInfo" built from and
// loaded into the controls, loading and storing through the document host,
// the lists, the database control, dates, and the legacy person record.

#include "panes/PersonInfo.h"

#include "controls/DBCC.h"
#include "controls/DocumentControl.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/MessageService.h"
#include "core/VariantArray.h"
#include "core/VariantConvert.h"
#include "data/BinaryCodec.h"
#include "db/AccessFormat.h"
#include "db/DaoTypes.h"
#include "nutrition/CalcFunctions.h"
#include "nutrition/ReferenceSource.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateTime>
#include <QLineEdit>
#include <QLocale>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QSignalBlocker>

#include <cmath>

namespace {

// Carries the person between the controls and their stored forms. Update is the way in and out: it
// hands the document an array built from the controls, or loads such an array back into them.
// During a load IsLoading keeps the change routine quiet; afterwards the reference values are
// marked stale and the routine runs once. Refresh2 refills the lists and recomputes when the
// database or data source changes. The legacy record is separate: it lives in mLegacyRecord, is
// read from a binary stream, and is written out as named fields with energy figures worked out
// from it.
constexpr int32_t kPersonElements = 11;
// The size mLegacyRecord is brought to, whichever version is read; a version 1 record fills only
// the first 9 fields.
constexpr int32_t kLegacyFields = 17;
constexpr int32_t kLegacyV1Fields = 9;
// The limit itself is outside the range: 119 years pass, 120 do not.
constexpr int kMaxAgeYears = 120;

// Documents store these texts themselves, and TrimesterOf reads the digit at their end, so a
// reworded item would no longer match what is stored.
const QStringList& PregnancyItems()
{
    static const QStringList items = {QStringLiteral("Not Pregnant"), QStringLiteral("Trimester 1"),
                                      QStringLiteral("Trimester 2"), QStringLiteral("Trimester 3")};
    return items;
}

// The order counts: SetAgeWeightSex selects Male as index 0 and Female as index 1.
const QStringList& SexItems()
{
    static const QStringList items = {QStringLiteral("Male"), QStringLiteral("Female")};
    return items;
}

// A stored amount: a number as it is, anything else unknown.
float StoredAmount(const QVariant& value)
{
    if (VariantKind::IsNothing(value) || !VariantConvert::IsNumeric(value))
        return CalcFunctions::kUnknown;
    // A value can look numeric and still fail to convert. It then becomes unknown, so that one bad
    // element does not stop the load.
    try {
        return VariantConvert::ToSingle(value);
    } catch (const KvError&) {
        return CalcFunctions::kUnknown;
    }
}

QString AmountBoxText(const QVariant& value)
{
    return CalcFunctions::FormatValue(StoredAmount(value), QString(), QString(), -1);
}

// The positions of day, month and year in the user's short date.
struct DateOrder {
    // These defaults, day then month then year, are what ShortDateOrder returns when the pattern
    // lacks one of the three.
    int day = 0;
    int month = 1;
    int year = 2;
};

DateOrder ShortDateOrder()
{
    const QString pattern = QLocale().dateFormat(QLocale::ShortFormat);
    const qsizetype d = pattern.indexOf(QLatin1Char('d'));
    // The capital matters: in Qt's date patterns M is the month and m the minutes.
    const qsizetype m = pattern.indexOf(QLatin1Char('M'));
    const qsizetype y = pattern.indexOf(QLatin1Char('y'));
    if (d < 0 || m < 0 || y < 0)
        return {};
    // Counts how many of the three positions lie before p. In "M/d/yy" they are M 0, d 2 and y 4,
    // which gives month 0, day 1 and year 2.
    auto rank = [&](qsizetype p) { return static_cast<int>((p > d) + (p > m) + (p > y)); };
    return {rank(d), rank(m), rank(y)};
}

// A value whose content is not of type T gives a null variant instead of an exception.
template <class T>
QVariant Held(const TaggedValue& tagged)
{
    const T* value = std::get_if<T>(&tagged.data);
    return value ? QVariant::fromValue(*value) : QVariant();
}

// Turns a value from the binary record into a variant. Arrays and types not listed here become
// null, which NullTrim later reads as an empty text.
QVariant LegacyValue(const TaggedValue& tagged)
{
    if (tagged.IsArray())
        return QVariant();
    switch (tagged.type) {
    case VarType::Empty:
        return VariantKind::EmptyVariant();
    case VarType::Integer:
        return Held<int16_t>(tagged);
    case VarType::Long:
        return Held<int32_t>(tagged);
    case VarType::Single:
        return Held<float>(tagged);
    case VarType::Double:
        return Held<double>(tagged);
    case VarType::Date: {
        const double* days = std::get_if<double>(&tagged.data);
        return days ? QVariant(BinaryCodec::OleDateToDateTime(*days)) : QVariant();
    }
    case VarType::Text:
        return tagged.Text();
    case VarType::Boolean:
        return tagged.IsTrue();
    default:
        return QVariant();
    }
}

}  // namespace

// ---- Dates -----------------------------------------------------------------------------

QVariant PersonInfo::str2date(const QString& text)
{
    // Dots and slashes count as the same separator, so 1.2.1980 and 1/2/1980 read alike. Dashes
    // are not converted: 1980-02-01 stays in one piece and is refused.
    const QString slashed = GlobalX::ReplaceText(text.trimmed(), QStringLiteral("."), QStringLiteral("/"));
    const QStringList parts = slashed.split(QLatin1Char('/'));
    if (parts.size() != 3)
        return QVariant();
    int numbers[3] = {};
    for (int k = 0; k < 3; ++k) {
        const QString part = parts.at(k).trimmed();
        // At most four digits to a part, which also keeps toInt far from overflowing.
        if (part.isEmpty() || part.size() > 4)
            return QVariant();
        // Testing each character refuses signs and blanks inside a part, which toInt might let
        // through.
        for (const QChar c : part) {
            if (!c.isDigit())
                return QVariant();
        }
        numbers[k] = part.toInt();
    }
    const DateOrder order = ShortDateOrder();
    int year = numbers[order.year];
    // The written length decides, not the number: 29 becomes 2029, 30 becomes 1930 and 5 becomes
    // 2005, while 0029 stays 29 and is refused below.
    if (parts.at(order.year).trimmed().size() <= 2)
        year += year < 30 ? 2000 : 1900;
    // The numbers are in the order of the user's short date: 3/4/1980 is 3 April where the day
    // comes first and 4 March where the month does. QDate rejects days such as 31 February.
    const QDate date(year, numbers[order.month], numbers[order.day]);
    if (!date.isValid() || year < 100)
        return QVariant();
    return QDateTime(date, QTime(0, 0));
}

QString PersonInfo::Date2Str(const QVariant& value)
{
    if (VariantKind::IsNothing(value))
        return QString();
    QDateTime when;
    if (value.typeId() == QMetaType::QDateTime)
        when = value.toDateTime();
    else if (value.typeId() == QMetaType::QDate)
        when = QDateTime(value.toDate(), QTime(0, 0));
    // A value of another type leaves the date invalid and ends here too. Day number 0 counts as no
    // date.
    if (!when.isValid() || DaoType::DayNumber(when) == 0.0)
        return QString();
    QString pattern = QLocale().dateFormat(QLocale::ShortFormat);
    // A two-digit year would not survive the way back: 1925 written as 25 would be read by
    // str2date as 2025. The test is needed because replacing inside "yyyy" would double it.
    if (!pattern.contains(QLatin1String("yyyy")))
        pattern.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return QLocale().toString(when.date(), pattern);
}

bool PersonInfo::IsValidDOBText(const QString& text)
{
    const QVariant born = str2date(text);
    if (born.isNull())
        return false;
    // The difference of calendar years, as in PersonAge. Someone born this year gives 0 and is
    // refused, and so is a birth year in the future.
    const int years = QDate::currentDate().year() - born.toDateTime().date().year();
    return years > 0 && years < kMaxAgeYears;
}

float PersonInfo::PersonAge() const
{
    const QString dob = mUi.DOB->text();
    // A date of birth goes before the age box. One that cannot be read makes the age unknown; the
    // age box is not used in its place.
    if (dob.isEmpty())
        return CalcFunctions::ParseCodedValue(EntryText(mUi.Age));
    const QVariant born = str2date(dob);
    if (born.isNull())
        return CalcFunctions::kUnknown;
    // Only the years are compared: a person born on any day of 1980 counts as 40 throughout 2020.
    return static_cast<float>(QDate::currentDate().year() - born.toDateTime().date().year());
}

bool PersonInfo::IsDOB() const { return !mUi.DOB->text().trimmed().isEmpty(); }

bool PersonInfo::IsValidDOB() const { return IsDOB() && IsValidDOBText(mUi.DOB->text().trimmed()); }

bool PersonInfo::IsGender() const { return !mUi.Sex->currentText().trimmed().isEmpty(); }

// ---- The stored value ----------------------------------------------------------------

QVariant PersonInfo::BuildPersonInfoValue() const
{
    // The positions are the format: LoadPersonInfoValue reads each element by the same index. A
    // new element belongs at the end, with kPersonElements raised to match.
    VariantArray person(VariantKind::Variant, 0, QVariantList(kPersonElements));
    // The format number; the loader leaves the pane unchanged when it finds any other.
    person.Set(0, QVariant::fromValue<int16_t>(1));
    person.Set(1, mUi.Sex->currentText());
    // Amounts go through EntryText, so a box caught in the middle of an edit with a text out of
    // range stores its last good entry.
    person.Set(2, CalcFunctions::ParseCodedValue(EntryText(mUi.Age)));
    person.Set(3, CalcFunctions::ParseCodedValue(EntryText(mUi.Weight)));
    person.Set(4, CalcFunctions::ParseCodedValue(EntryText(mUi.PHeight)));
    person.Set(5, mUi.Pregnancy->currentText());
    person.Set(6, mUi.IsLactating->isChecked());
    person.Set(7, mUi.EENAme->currentText());
    // A figure left in the hidden RMR box is not stored while another method is chosen.
    person.Set(8, IsMeasuredRMRMethod() ? MeasuredRMR() : CalcFunctions::kUnknown);
    // With nothing selected the index is -1, which is stored as the first method.
    person.Set(9, QVariant::fromValue<int16_t>(static_cast<int16_t>(std::max(0, mUi.EnergyCalculationMethod->currentIndex()))));
    // Stored as a date, not as text, so it does not depend on the day and month order of the
    // computer that reads it. A text that is no date is stored as null.
    person.Set(10, str2date(mUi.DOB->text()));
    return QVariant::fromValue(person);
}

void PersonInfo::LoadPersonInfoValue(const QVariant& value, const QString& document)
{
    {
    // The flag holds only within this inner block. The guard clears it at the closing brace, also
    // after an exception; were it still set, the OnPersonChanged call at the end would return at
    // once.
    IsLoading = true;
    const auto loaded = qScopeGuard([this] { IsLoading = false; });
    const bool isArray = VariantKind::IsArray(value);
    // A value that is no array, as when nothing is stored, gives an empty array: the elements
    // below are then null and the controls are reset.
    const VariantArray person = isArray ? value.value<VariantArray>() : VariantArray();
    if (isArray && (!person.Has(0) || GlobalX::NullToEmpty(person.At(0)) != QLatin1String("1"))) {
        // Another format: the pane keeps what it shows rather than guess.
        DebugMod::WriteLog(QStringLiteral("Warning: The person details of document ") + document +
                               QStringLiteral(" have an unknown format and were not loaded."),
                           false, true);
    } else {
        // The last index is one less than the count: an array of 10 elements has an upper bound of
        // 9, below 10, and is logged as holding 10 of 11.
        if (isArray && person.UBound() < kPersonElements - 1)
            DebugMod::WriteLog(QStringLiteral("Warning: The person details of document ") + document +
                                   QStringLiteral(" hold ") + QString::number(person.UBound() + 1) +
                                   QStringLiteral(" of 11 elements; the missing ones were left empty."),
                               false, true);
        auto element = [&person](int32_t k) { return person.Has(k) ? person.At(k) : QVariant(); };
        SelectListItem(mUi.Sex, GlobalX::NullToEmpty(element(1)));
        mUi.Age->setText(AmountBoxText(element(2)));
        mUi.DOB->setText(Date2Str(element(10)));
        mUi.Weight->setText(AmountBoxText(element(3)));
        mUi.PHeight->setText(AmountBoxText(element(4)));
        SelectListItem(mUi.Pregnancy, isArray ? GlobalX::NullToEmpty(element(5)) : QStringLiteral("Not Pregnant"));
        mUi.IsLactating->setChecked(GlobalX::IfError(element(6), false));
        SelectListItem(mUi.EENAme, GlobalX::NullToEmpty(element(7)));
        mUi.RMRBox->setEditText(AmountBoxText(element(8)));
        int32_t method = 0;
        try {
            method = GlobalX::NullToLong(element(9), 0);
        } catch (const KvError&) {
            method = 0;
        }
        // An index the list does not have falls back to the first method; otherwise
        // setCurrentIndex would leave nothing selected.
        if (method < 0 || method > mUi.EnergyCalculationMethod->count() - 1)
            method = 0;
        mUi.EnergyCalculationMethod->setCurrentIndex(method);
    }
    }
    // Edits wait for the refresh timer's tick; the person of the document
    // just loaded is the document's own, and is read at once.
    mReferencesStale = true;
    // Stands in for the change signals ignored during the load: it settles the dependent controls
    // and starts the refresh timer once for the whole person.
    OnPersonChanged();
}

// Looks for the text without regard to case and shows it in the list's own spelling. A text not
// listed leaves nothing selected, and only an editable box goes on showing it.
void PersonInfo::SelectListItem(QComboBox* combo, const QString& text)
{
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemText(i).compare(text, Qt::CaseInsensitive) == 0) {
            combo->setCurrentIndex(i);
            if (combo->isEditable())
                combo->setEditText(combo->itemText(i));
            return;
        }
    }
    // Before the text is set, not after: choosing no item also empties the edit field.
    combo->setCurrentIndex(-1);
    // A typed activity factor is no item of the list and is kept as text.
    if (combo->isEditable())
        combo->setEditText(text.trimmed());
}

void PersonInfo::FillList(QComboBox* combo, const QStringList& items)
{
    // Taken before clear(), which would lose it.
    const QString kept = combo->currentText();
    combo->clear();
    combo->addItems(items);
    if (kept.isEmpty()) {
        // Adding items to an empty combo box selects the first one. Without this reset a person
        // with no sex entered would turn into a male.
        combo->setCurrentIndex(-1);
        if (combo->isEditable())
            combo->setEditText(QString());
    } else {
        SelectListItem(combo, kept);
    }
}

// ---- Loading and storing ------------------------------------------------------------

void PersonInfo::Update(QObject* host, bool toDocument, bool force)
{
    (void)force;
    auto* docHost = qobject_cast<DocumentControl*>(host);
    // A host of another kind is ignored, and mDirty stays as it was.
    if (!docHost)
        return;
    if (toDocument) {
        docHost->SetDataProperty(QStringLiteral("PersonInfo"), BuildPersonInfoValue());
    } else {
        // Set before the load, because ShowRMRControls reads it while the controls are being
        // filled.
        InInterviewMode = docHost->IsInterviewMode();
        LoadPersonInfoValue(docHost->DataProperty(u"PersonInfo"), docHost->DocName());
        ApplyLayout();
    }
    // Comes last: loading ends in OnPersonChanged, which marks the pane dirty although the user
    // changed nothing.
    mDirty = false;
}

void PersonInfo::Refresh2()
{
    // Computed at once, not by the timer: the caches may still hold values from the previous
    // database or data source.
    ComputeReferenceValues();
    const std::shared_ptr<ReferenceSource> source = mDBCC ? mDBCC->ReferenceSource() : nullptr;
    // Filling the lists again keeps their texts: no entry changes.
    const QSignalBlocker sex(mUi.Sex);
    const QSignalBlocker pregnancy(mUi.Pregnancy);
    const QSignalBlocker activity(mUi.EENAme);
    FillList(mUi.Sex, SexItems());
    FillList(mUi.Pregnancy, PregnancyItems());
    QStringList activities;
    if (source) {
        QStringList names;
        source->EEFactorsList(names);
        // The first name is left out of the box. An empty list stays empty.
        activities = names.mid(1);
    }
    // Without reference values the list is emptied, but a text in the editable box is kept by
    // FillList.
    FillList(mUi.EENAme, activities);
    ShowActivityListButton();
}

// The activity-list button ("...") lists the activities of a level's day:
// reference values whose levels list none offer no button.
void PersonInfo::ShowActivityListButton()
{
    const std::shared_ptr<ReferenceSource> source = Source();
    // Decides only whether the button is seen; OnPersonChanged decides whether it is enabled, by
    // the sex.
    mUi.ActivityCmd->setVisible(!InInterviewMode && source && source->HasActivityLists());
}

// Null is allowed and means no database: the code tests mDBCC before it uses it.
void PersonInfo::SetDB(DBCC* dbcc)
{
    mDBCC = dbcc;
    Refresh2();
}

void PersonInfo::SetDataSource(const QString& name)
{
    mDataSource = name;
    Refresh2();
}

void PersonInfo::SetAgeWeightSex(float age, float weight, float height, const QString& gender)
{
    auto boxText = [](float value) {
        // Here -1 stands for no value and empties the box. Seven significant digits hide the
        // rounding of a float: 70.1 is held as about 70.099998 and still appears as 70.1.
        return value == -1.0f ? QString() : GlobalX::NumberLocale().toString(static_cast<double>(value), 'g', 7);
    };
    mUi.Age->setText(boxText(age));
    mUi.Weight->setText(boxText(weight));
    mUi.PHeight->setText(boxText(height));
    // The sex comes as a letter: "M" or "m" selects Male, and any other text selects Female.
    mUi.Sex->setCurrentIndex(gender.compare(QLatin1String("M"), Qt::CaseInsensitive) == 0 ? 0 : 1);
}

// These give the text as it stands in the box, even out of range, whereas the computations read
// EntryText.
QString PersonInfo::AgeText() const { return mUi.Age->text(); }
QString PersonInfo::WeightText() const { return mUi.Weight->text(); }
QString PersonInfo::HeightText() const { return mUi.PHeight->text(); }
int32_t PersonInfo::SexIndex() const { return mUi.Sex->currentIndex(); }

// ---- The legacy person record ------------------------------------------------------

QString PersonInfo::NullTrim(const QVariant& value)
{
    return value.isNull() ? QString() : GlobalX::NullToEmpty(value).trimmed();
}

void PersonInfo::ReadLegacyRecord(BinaryReader& in)
{
    if (mLegacyRecord.size() != kLegacyFields)
        mLegacyRecord = QVariantList(kLegacyFields, VariantKind::EmptyVariant());
    const int16_t version = in.ReadInteger();
    int32_t fields = 0;
    if (version == 1)
        fields = kLegacyV1Fields;
    else if (version == 2)
        fields = kLegacyFields;
    // Only versions 1 and 2 are known. For any other the user gets a message, the fields are not
    // read and the record keeps its contents.
    if (fields == 0) {
        MessageRequest request;
        request.mainInstruction = QStringLiteral("invalid version");
        request.text = request.mainInstruction;
        request.style = GlobalX::MsgStyle::OKOnly;
        MessageService::Instance().Show(request);
        return;
    }
    // Collected apart first, so that a read that fails halfway leaves the record as it was.
    QVariantList read;
    for (int32_t k = 0; k < fields; ++k)
        read.append(LegacyValue(in.ReadTagged()));
    // A version 1 record replaces fields 0 to 8; fields 9 to 16 keep what they held.
    for (int32_t k = 0; k < fields; ++k)
        mLegacyRecord[k] = read.at(k);
}

void PersonInfo::NormaliseLegacyRecord()
{
    if (mLegacyRecord.size() != kLegacyFields)
        mLegacyRecord = QVariantList(kLegacyFields, VariantKind::EmptyVariant());
    for (int k : {1, 2, 3})
        mLegacyRecord[k] = NullTrim(mLegacyRecord.at(k));
    const QString sex = GlobalX::NullToEmpty(mLegacyRecord.at(0));
    // This comparison heeds case, unlike the ones in the pane: "male" is not in the list and
    // becomes empty.
    if (!SexItems().contains(sex))
        mLegacyRecord[0] = QString();
    if (!PregnancyItems().contains(GlobalX::NullToEmpty(mLegacyRecord.at(4))))
        mLegacyRecord[4] = QStringLiteral("Not Pregnant");
    if (mLegacyRecord.at(5).isNull())
        mLegacyRecord[5] = false;
}

void PersonInfo::SetLegacyField(QVariant& target, const QVariant& value, bool numbersOnly, bool& changed)
{
    // Has to come before the assignment, which overwrites the old value. The flag is only ever
    // raised, so a caller can pass the same one for several fields. Blanks at the ends and
    // differences of case do not count as a change.
    if (NullTrim(target).compare(NullTrim(value), Qt::CaseInsensitive) != 0)
        changed = true;
    if (value.isNull())
        target = QString();
    else if (!numbersOnly || VariantConvert::IsNumeric(QVariant(NullTrim(value))))
        target = NullTrim(value);
    else
        target = QString();
}

void PersonInfo::WriteLegacyRecordFields(QVariantHash& record) const
{
    const std::shared_ptr<ReferenceSource> source = mDBCC ? mDBCC->ReferenceSource() : nullptr;
    if (!source) {
        record.insert(QStringLiteral("BMR"), QStringLiteral("?"));
        record.insert(QStringLiteral("ee"), QStringLiteral("?"));
        record.insert(QStringLiteral("EEFactor"), QString());
        return;
    }
    const QVariantList& r = mLegacyRecord;
    // A field beyond the end reads as null, so a record that was never filled can be written too.
    auto field = [&r](int k) { return k < r.size() ? r.at(k) : QVariant(); };
    const QString sex = GlobalX::NullToEmpty(field(0));
    const float age = GlobalX::NumericOrSingle(field(1), CalcFunctions::kUnknown);
    const float weight = GlobalX::NumericOrSingle(field(2), CalcFunctions::kUnknown);
    const QString activity = GlobalX::NullToEmpty(field(7));
    const float bmr = source->BMR(age, sex, weight);
    const float ee = source->ee(age, sex, weight, TrimesterOf(GlobalX::NullToEmpty(field(4))),
                                GlobalX::IfError(field(5), false), activity);
    record.insert(QStringLiteral("BMR"), AccessFormat::Format(static_cast<double>(bmr), QStringLiteral("#0")) +
                                             QStringLiteral(" kJ"));
    record.insert(QStringLiteral("ee"), AccessFormat::Format(static_cast<double>(ee), QStringLiteral("#0")) +
                                            QStringLiteral(" kJ"));
    record.insert(QStringLiteral("EEFactor"), activity);
    const bool measured = VariantConvert::IsNumeric(field(2)) && VariantConvert::IsNumeric(field(3));
    const double height = GlobalX::NumericOrSingle(field(3), 0.0f);
    // A height that is 0 or no number makes this infinite or not a number, and isfinite then turns
    // it into "?". For 70 kg and 175 cm it is about 22.86.
    const double bmi = static_cast<double>(weight) / ((height / 100.0) * (height / 100.0));
    record.insert(QStringLiteral("BMI"), measured && std::isfinite(bmi)
                                             ? AccessFormat::Format(bmi, QStringLiteral("#0.0"))
                                             : QStringLiteral("?"));
}

void PersonInfo::AutoCompleteCombo(QComboBox* combo)
{
    // Setting the text below emits editTextChanged, which can lead straight back here. The flag
    // stops that second entry and is shared by every combo box.
    static bool completing = false;
    if (completing || !combo)
        return;
    QScopedValueRollback<bool> running(completing, true);
    const QString typed = combo->currentText();
    // Every item starts with an empty text, so without this an emptied box would be filled with
    // the first item.
    if (typed.isEmpty())
        return;
    for (int i = 0; i < combo->count(); ++i) {
        const QString item = combo->itemText(i);
        if (!item.startsWith(typed, Qt::CaseInsensitive))
            continue;
        if (!combo->isEditable()) {
            combo->setCurrentIndex(i);
            return;
        }
        combo->setEditText(item);
        // Selects just the part that was added, so the next key typed replaces it. For "Tr"
        // completed to "Trimester 1" the selection starts at 2 and is 9 characters long.
        combo->lineEdit()->setSelection(static_cast<int>(typed.size()), static_cast<int>(item.size() - typed.size()));
        return;
    }
}
