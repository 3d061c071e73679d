#pragma once
// The person details pane of a document: sex, age or date of birth, weight,
// height, pregnancy, lactation, activity and, for one method, a measured
// resting metabolic rate, from which the person's reference values and
// energy requirements follow through the open database's reference values.
//
// The pane keeps its entries in the document value "PersonInfo", an array
// of 11 elements: 0 the format mark 1, 1 the sex, 2 the age, 3 the weight,
// 4 the height (Singles, -32 when empty), 5 the pregnancy, 6 lactating, 7
// the activity, 8 the measured RMR (-32 unless that method is chosen), 9 the
// energy calculation method and 10 the date of birth (Null when none).
//
// Every edit runs OnPersonChanged, which normalises the entries, shows the
// BMI, marks the pane changed, raises Change and restarts RefreshTimer;
// 200 ms after the last edit the timer recomputes the reference values
// (ComputeReferenceValues), shows BMR, EER and PAL and raises DataChange.
// The getters answer what the last computation left; the first one asked
// before any computation runs it.
//
// Names used here for routines known elsewhere by a second name:
//   OnPersonChanged        PersonChanged
//   ComputeReferenceValues Recalculate
//   BuildPersonInfoValue   GetPersonInfoValue
//   LoadPersonInfoValue    SetPersonInfoValue
//   SelectListItem         SelectListText
//   ShowRMRControls        ShowRMRFields
//   IsMeasuredRMRMethod    IsRMRMethod
//   WeightForBMI           ReferenceWeight
//   IsLoading              mLoading
//   InInterviewMode        mIsInterviewMode
//   mDBCC                  mDB
//   EARCache ... DICache   mEARs, mRDIs, mAIs, mULs, mSDTMins, mSDTMaxs, mDIs
//   BMRValue, PALValue     mBMR, mPAL
//   EERMValue, DEERValue   mEERM, mDEER
//   EERValue, EERIsEERM    mEER, mIsEERM
//   EnergyMessage          mEnergyMsg
//
// Definitions: PersonInfo.cpp (construction, appearance, layout),
// PersonInfoControls.cpp (entry handlers, change routine, deferred refresh),
// PersonInfoStore.cpp (stored value, Update, Refresh2, dates, legacy
// record), PersonInfoSummary.cpp (summaries), PersonInfoReference.cpp and
// PersonInfoEnergy.cpp (reference values and energy).

#include "controls/BoundPane.h"
#include "platform/UserControl.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <cstdint>
#include <functional>
#include <memory>

class BinaryReader;
class DBCC;
class DocumentControl;
class KeyedValues;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class ReferenceSource;

class PersonInfo : public UserControl, public BoundPane
{
    Q_OBJECT
public:
    // ---- controls, stored value, summaries ----

    explicit PersonInfo(QWidget* parent = nullptr);

    // The pane's controls, for its window's layout and for tests.
    struct Controls {
        QLabel* DOBLabel = nullptr;
        QLineEdit* Age = nullptr;
        QLineEdit* DOB = nullptr;
        QLabel* Label4 = nullptr;
        QComboBox* Sex = nullptr;
        QLabel* Wlabel = nullptr;
        QLineEdit* Weight = nullptr;
        QLabel* HeightLabel = nullptr;
        QLineEdit* PHeight = nullptr;
        QLabel* BMILabel = nullptr;
        QLineEdit* BMIBox = nullptr;
        QLabel* PregnancyLabel = nullptr;
        QComboBox* Pregnancy = nullptr;
        QLabel* LLabel = nullptr;
        QCheckBox* IsLactating = nullptr;
        QLabel* EENameLabel = nullptr;
        QComboBox* EENAme = nullptr;
        QPushButton* ActivityCmd = nullptr;
        QLabel* PALLabel = nullptr;
        QLineEdit* EEFactorBox = nullptr;
        QLabel* LabelA = nullptr;
        QComboBox* EnergyCalculationMethod = nullptr;
        QLabel* RMRLabel = nullptr;
        QComboBox* RMRBox = nullptr;
        QLabel* LabelC = nullptr;
        QLineEdit* BMRBox = nullptr;
        QLabel* LabelB = nullptr;
        QLineEdit* EEBox = nullptr;
        // Beside the requirement: says when its activity factor belongs to
        // another group than the person's.
        QLabel* EnergyNote = nullptr;
        QFrame* Line1 = nullptr;
        QFrame* Line2 = nullptr;
        QFrame* Line3 = nullptr;
        QTimer* RefreshTimer = nullptr;
    };
    const Controls& ui() const { return mUi; }

    // The window that holds the pane; null when the pane stands alone.
    QWidget* GetParentForm() const;

    // The person in one line: "Female, 30years, 65kg, 165cm, Trimester 2,
    // Lactating, Light Activity,  measured RMR is 5500 kJ"; the age comes
    // from the age box only, whose text is trimmed by the call.
    QString PersonDetails();
    QString PersonDetails2();

    // The background, also given to the derived boxes and the activity
    // button.
    void SetBackColor(int32_t colour);
    int32_t BorderStyle() const { return mBorderStyle; }
    void SetBorderStyle(int32_t style);

    // A date from text, "." read as "/" in the user's short date order; a
    // null variant when the text is no date.
    static QVariant str2date(const QString& text);
    // The date in the short date format; "" for an empty or zero value or
    // one that is no date.
    static QString Date2Str(const QVariant& value);

    // The document host's name; setting it runs Refresh2.
    QString DataSource() const override { return mDataSource; }
    void SetDataSource(const QString& name);

    bool Dirty2() const { return mDirty; }
    bool Dirty() override { return mDirty; }
    void SetDirty(bool dirty) { mDirty = dirty; }

    // Loads the pane from the host's document (in its interview layout when
    // the host is in interview mode) or stores "PersonInfo" into it; the pane
    // is unchanged afterwards.
    void Update(QObject* host, bool toDocument, bool force) override;
    void Refresh() {}
    // Recomputes, then fills the sex, pregnancy and activity lists again
    // keeping their texts.
    void Refresh2();

    // Binds the pane to a database control (none unbinds) and refreshes it.
    void SetDB(DBCC* dbcc);
    DBCC* DatabaseControl() const;

    // Writes the details into the pane's boxes as if typed; -1 leaves a box
    // empty. "M" in any letter case selects "Male", anything else "Female".
    void SetAgeWeightSex(float age, float weight, float height, const QString& gender);
    QString AgeText() const;
    QString WeightText() const;
    QString HeightText() const;
    // 0 for "Male", 1 for "Female", -1 for no sex.
    int32_t SexIndex() const;

    // The date box holds text.
    bool IsDOB() const;
    // The date box holds a date of birth 1 to 119 calendar years back.
    bool IsValidDOB() const;
    // A sex is chosen.
    bool IsGender() const;

    // The record of the older binary storage: 17 fields, of which the first
    // nine are sex, age, weight, height, pregnancy, lactating, (unused),
    // activity and (unused). Nothing in the program reads such records any
    // more; the routines are kept whole.
    const QVariantList& LegacyPersonRecord() const { return mLegacyRecord; }
    // Reads a record at the reader's position: version 1 holds 9 fields,
    // version 2 all 17; another version tells "invalid version" and reads
    // nothing more.
    void ReadLegacyRecord(BinaryReader& in);
    // Trims age, weight and height; an unknown sex becomes empty, an unknown
    // pregnancy "Not Pregnant", a Null lactating False.
    void NormaliseLegacyRecord();
    // target becomes value trimmed (empty for Null, or when numbers are
    // asked for and it is none); changed becomes True when the texts differ.
    static void SetLegacyField(QVariant& target, const QVariant& value, bool numbersOnly, bool& changed);
    // Writes "BMR", "ee", "EEFactor" and "BMI" of the legacy record into the
    // named fields of record.
    void WriteLegacyRecordFields(QVariantHash& record) const;
    // Completes the combo's text to the first item that begins with it,
    // leaving the caret after the typed part.
    void AutoCompleteCombo(QComboBox* combo);

    // ---- reference values and energy ----

    // The person's reference values of the open database, one kind per
    // getter, by nutrient id: the Is getter tells whether the person has such
    // a value (0 counts as none), the value getter gives it or -32. A pane
    // asked before anything was computed computes first; otherwise the
    // getters read what the last computation left, so between an edit and the
    // deferred recomputation they still answer for the person as before.
    bool IsEAR(int32_t nutid);
    float EAR(int32_t nutid);
    bool IsRDI(int32_t nutid);
    float rdi(int32_t nutid);
    bool IsAI(int32_t nutid);
    float AI(int32_t nutid);
    bool IsUL(int32_t nutid);
    float ul(int32_t nutid);
    bool IsSDTMin(int32_t nutid);
    float SDTMin(int32_t nutid);
    bool IsSDTMax(int32_t nutid);
    float SDTMax(int32_t nutid);
    // Energy requirements in kJ a day, -32 unknown: EERM at the entered
    // weight, DEER at the weight that gives a BMI of 22 at the entered height,
    // EER the one in use (DEER above a BMI of 25, else EERM; always EERM for
    // a measured RMR, which has no DEER); IsEERM tells which.
    float EERM();
    float DEER();
    float EER();
    bool IsEERM();
    // Daily intakes, the same for every person.
    bool IsDI(int32_t nutid);
    float di(int32_t nutid);
    // Basal metabolic rate (kJ a day) and physical activity level of the last
    // computation. Unknown until a computation reaches reference values and
    // again after one finds none, so the pane never shows a made-up 0 or the
    // figures of another database.
    float BMR() const;
    float PAL() const;
    // Whether the reference values of the database hold any value of the
    // type (NRVType) for anybody; true while the pane has no reference
    // values, which say nothing either way.
    bool HasValuesOfType(int32_t type) const;
    bool HasValuesOfTypeFor(int32_t type, const std::function<bool(int32_t nutrient)>& counts) const;
    // Whether the pane holds an age (or a date of birth) in the reference
    // values' range and a sex: what every reference value needs.
    bool IsPersonDescribed() const;
    // Weight over the square of the height in metres, at each call; -32 when
    // either box holds no number or the height is 0.
    float BMI() const;

Q_SIGNALS:
    // The deferred recomputation after edits ran and the derived boxes show
    // its results.
    void DataChange();
    // The user edited a detail and the pane marked itself changed.
    void Change();
    // The pane's own keys, raised again unchanged.
    void KeyDown(int16_t keyCode, int16_t shift);
    void KeyPress(int16_t keyAscii);
    void KeyUp(int16_t keyCode, int16_t shift);

protected:
    // ---- controls, stored value, summaries ----
    void UserControl_Resize() override;
    void UserControl_AmbientChanged(const QString& propertyName) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    // ---- controls, stored value, summaries ----
    void BuildControls();
    void ConnectHandlers();
    void FilterAgeKey(int16_t& keyAscii) const;
    void FilterValueKey(QWidget* box, int16_t& keyAscii) const;
    void PickByFirstLetter(QComboBox* combo, int16_t& keyAscii, bool allowOtherKeys);
    void EENAme_KeyPress(int16_t& keyAscii);
    void ActivityCmd_Click();
    void RefreshTimer_Timer();
    void ShowEnergyRequirement();
    void OnPersonChanged();
    void ShowRMRControls();
    void ShowActivityListButton();
    void ApplyLayout();
    static bool IsValidDOBText(const QString& text);
    static QString NullTrim(const QVariant& value);
    static int16_t TrimesterOf(const QString& pregnancy);
    static float WeightForBMI(float heightCm, float bmi);
    bool IsMeasuredRMRMethod() const;
    float MeasuredRMR() const;
    // The age for the reference values: the calendar years since the date
    // of birth when the date box holds text (-32 when it is no date), else
    // the age box.
    float PersonAge() const;
    QVariant BuildPersonInfoValue() const;
    // document names the document in the log when the value is odd.
    void LoadPersonInfoValue(const QVariant& value, const QString& document = QString());
    static void SelectListItem(QComboBox* combo, const QString& text);
    static void FillList(QComboBox* combo, const QStringList& items);
    QString Summary();

    // ---- entries that are not taken ----
    // The age, weight, height and measured RMR are checked at each change:
    // a text that is no number, or a number outside the box's range, is not
    // taken. A note beside the box says why, and the person keeps the box's
    // last good entry, which every computation and the stored value read;
    // the box shows that entry again when the focus leaves it, and the note
    // stays until the box is edited again.
    void CheckEntry(QWidget* box);
    void RestoreEntry(QWidget* box);
    bool IsBeingEdited(const QWidget* box) const;
    // Why the text is not taken; "" when it is.
    QString EntryError(const QWidget* box, const QString& text) const;
    // What the box stands for: its text while that is taken, else the last
    // text that was.
    QString EntryText(const QWidget* box) const;
    QHash<const QWidget*, QString> mGoodEntries;
    bool mRestoringEntry = false;

    Controls mUi;
    QPointer<DBCC> mDBCC;
    QString mDataSource;
    bool mDirty = false;
    bool IsLoading = false;
    // A person was loaded after the caches were filled: a reader before
    // the refresh timer's tick computes at once.
    bool mReferencesStale = false;
    bool InInterviewMode = false;
    int32_t mBorderStyle = 0;
    QVariantList mLegacyRecord;

    // ---- reference values and energy ----
    // Empties the caches and computes every value again from the entries.
    void ComputeReferenceValues();
    // What the computation reads of the entries, in the form the reference
    // values take it.
    struct PersonEntries {
        float age = -32.0f;
        QString gender;
        float weight = -32.0f;
        float height = -32.0f;
        int16_t trimester = 0;
        bool lactating = false;
        QString activity;
        bool measuredRMR = false;
        float rmr = -32.0f;
    };
    PersonEntries ReadEntries() const;
    // The reference values of the database control, or none.
    std::shared_ptr<::ReferenceSource> Source() const;
    // Computes when nothing has been computed yet, or when a person was
    // loaded from the document since the last computation.
    void EnsureComputed();
    void ComputeEnergy(const ::ReferenceSource& source, const PersonEntries& person);
    void ChooseEnergyRequirement(const PersonEntries& person);
    void SetFolateSwitch(::ReferenceSource& source) const;
    void FillCaches(const ::ReferenceSource& source, const PersonEntries& person);
    bool Has(const std::shared_ptr<KeyedValues>& cache, int32_t nutid);
    float Value(const std::shared_ptr<KeyedValues>& cache, int32_t nutid);
    bool HasAny(const std::shared_ptr<KeyedValues>& cache);
    bool HasAnyEAR();
    bool HasAnyRDI();
    bool HasAnyAI();
    bool HasAnyUL();
    bool HasAnySDTMin();
    bool HasAnySDTMax();

    std::shared_ptr<KeyedValues> EARCache;
    std::shared_ptr<KeyedValues> RDICache;
    std::shared_ptr<KeyedValues> AICache;
    std::shared_ptr<KeyedValues> ULCache;
    std::shared_ptr<KeyedValues> SDTMinCache;
    std::shared_ptr<KeyedValues> SDTMaxCache;
    std::shared_ptr<KeyedValues> DICache;
    float BMRValue = -32.0f;
    float PALValue = -32.0f;
    float EERMValue = -32.0f;
    float DEERValue = -32.0f;
    float EERValue = -32.0f;
    bool EERIsEERM = true;
    // The PAL is the adults' factor and the person is a child.
    bool AdultFactorsForChild = false;
    QString EnergyMessage;
};
