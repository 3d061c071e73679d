#include "controls/DBCC.h"

#include "core/DebugMod.h"
#include "core/WER.h"
#include "data/DBClass.h"
#include "nutrition/CalcFunctions.h"
#include "nutrition/IList.h"

namespace {
using CalcFunctions::kUnknown;
}  // namespace

void DBCC::CalcAmount(CompositionRef& c, const QString& FoodName, const QString& foodid, float Amount,
                      const QString& measure, const QString& MeasureG, const QString& Freq, QString& newfoodname,
                      QString& newiid, QString& newmeasureg, int16_t& mapstatus, int16_t& errorcode,
                      const RetentionFactorProfile* rf, bool IsBackground, bool istoplevel)
{
    DebugMod::Proc trace(15102001);
    if (!c)
        c = std::make_shared<Composition>();
    if (!mDBClass) {
        c->SetNutrients2Unknown(kUnknown);
        c->IList()->Reset();
        return;
    }
    mDBClass->CalcAmount(c, FoodName, foodid, Amount, measure, MeasureG, Freq, newfoodname, newiid, newmeasureg,
                         mapstatus, errorcode, rf, IsBackground, istoplevel);
}

void DBCC::CalcWeight(float& wt, const QString& foodid, const QString& Qty, const QString& Freq)
{
    DebugMod::Proc trace(15102002);
    if (!mDBClass) {
        wt = kUnknown;
        return;
    }
    mDBClass->CalcWeight(wt, foodid, Qty, Freq);
}

void DBCC::NutVal(const QString& foodid, int32_t nutid, float& n100, float& nmj, float& n100dw, QVariant& NUnits,
                  float& nwtperunit, float& nkjperunit, QString& Qty)
{
    DebugMod::Proc trace(15102003);
    WER::Assert(!foodid.isEmpty(), QStringLiteral("DBC72385423"));
    if (nutid < 0 || !mDBClass) {
        n100 = nmj = n100dw = nwtperunit = nkjperunit = kUnknown;
        Qty.clear();
        return;
    }
    mDBClass->NutVal(foodid, nutid, n100, nmj, n100dw, NUnits, nwtperunit, nkjperunit, Qty);
}

void DBCC::SaveUserSetting(const QString& Section, const QString& key, const QVariant& value)
{
    DebugMod::Proc trace(15102004);
    if (mDBClass)
        mDBClass->SaveUserSetting(Section, key, value);
}

void DBCC::SaveUserSettingBoolean(const QString& Section, const QString& key, bool value)
{
    DebugMod::Proc trace(15102005);
    if (mDBClass)
        mDBClass->SaveUserSettingBoolean(Section, key, value);
}

bool DBCC::GetUserSettingBoolean(const QString& Section, const QString& key, bool Default)
{
    DebugMod::Proc trace(15102006);
    return mDBClass && mDBClass->GetUserSettingBoolean(Section, key, Default);
}

int32_t DBCC::GetUserSettingLong(const QString& Section, const QString& key, int32_t Default)
{
    DebugMod::Proc trace(15102007);
    return mDBClass ? mDBClass->GetUserSettingLong(Section, key, Default) : 0;
}

QString DBCC::GetUserSetting(const QString& Section, const QString& key, const QVariant& Default, int vt,
                             bool TryPreviousVersion)
{
    DebugMod::Proc trace(15102008);
    // Settings of earlier versions are not looked for: each database keeps
    // its own.
    Q_UNUSED(TryPreviousVersion);
    return mDBClass ? mDBClass->GetUserSetting(Section, key, Default, vt) : QString();
}
