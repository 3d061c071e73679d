// The document's analysis: asked of its host, or worked out once from its
// stored food items when no host answers; and the serving, yield, volume
// and density values derived from it.

#include "docmodel/DocumentClass.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/VariantConvert.h"
#include "core/WER.h"
#include "data/DBClass.h"
#include "db/GlobalDBFunctions.h"
#include "db/MyDatabase.h"
#include "docmodel/DocumentCalculation.h"
#include "nutrition/CalcFunctions.h"

// ---- Analysis ------------------------------------------------------------------------------

void DocumentClass::ForgetCalculatedAnalysis(int16_t doctype)
{
    if (!mCalculatedAnalysis)
        StartCalculatedAnalysis(doctype);
    mCalculatedAnalysis->SetNutrients2Unknown(CalcFunctions::kUnknown);
}

void DocumentClass::StartCalculatedAnalysis(int16_t doctype)
{
    auto analysis = std::make_shared<Composition>();
    analysis->SetDoctype(doctype);
    mCalculatedAnalysis = std::move(analysis);
}

void DocumentClass::Recalc(int16_t& errorCode)
{
    DebugMod::Proc trace(8114002);
    CompositionRef answer;
    Q_EMIT RequestAnalysis(this, answer);
    if (answer)
        mAnalysis = std::move(answer);
    // Within one opening the document calculates itself once: the serve
    // values read the analysis again while it is being made.
    if (mAnalysis)
        return;
    CalculateItself(errorCode);
}

void DocumentClass::CalculateItself(int16_t& errorCode)
{
    DebugMod::Proc trace(8114003);
    bool IsUpdated = false;
    Q_EMIT RequestUpdate(this, IsUpdated);
    // The calculation reads the stored rows: changes the host has not
    // stored would be left out.
    WER::Assert(IsUpdated || !mModified, QStringLiteral("DC9839849839"));
    WER::Assert(mDB != nullptr, QStringLiteral("DOC76476347"));
    mAnalysis = std::make_shared<Composition>();
    DocumentCalculation::Instance().Calculate(*mDB, mAnalysis, QString::number(mDocID), mCalcError);
    errorCode = mCalcError;
    if (mCalcError != 0)
        mAnalysis->SetNutrients2Unknown(CalcFunctions::kUnknown);
    mAnalysis->SetDensity(Density());
    mAnalysis->SetServewt(IsNumberOfServes() ? CalcFunctions::DivideValues(mAnalysis->Weight(), NumberOfServes())
                                             : servewt());
}

CompositionRef DocumentClass::Analysis()
{
    int16_t scratch = 0;
    Recalc(scratch);
    WER::Assert(mAnalysis != nullptr, QStringLiteral("DOC98279823"));
    return mAnalysis;
}

IListRef DocumentClass::IList()
{
    int16_t scratch = 0;
    Recalc(scratch);
    WER::Assert(mAnalysis != nullptr && mAnalysis->IList() != nullptr, QStringLiteral("DOC98279823"));
    return mAnalysis->IList();
}

void DocumentClass::AdviseAnalysisChanged()
{
    Q_EMIT AnalysisChanged();
}

void DocumentClass::UpdateDocAnalysis(int32_t& docid)
{
    DebugMod::Proc trace(8114004);
    const int32_t type = doctype();
    WER::Assert(type == 1 || type == 2, QStringLiteral("EX321"));
    // Databases made by this program keep no stored analyses.
    if (GlobalDBFunctions::TableExists(*mDB->DB(), QStringLiteral("DocAnalyses")))
        mDB->DB()->Execute(QStringLiteral("DELETE * FROM DocAnalyses WHERE DocID=?;"), {docid},
                           DAOConst::dbFailOnError);
}

// ---- Serving, yield, volume and density ------------------------------------------------------

bool DocumentClass::IsNumberOfServes() const
{
    return TextValue(u"ServeType").compare(QLatin1String("NumServes"), Qt::CaseInsensitive) == 0;
}

// Each of the pair reads the stored value directly in its own branch, so
// neither calls the other without end.
float DocumentClass::NumberOfServes()
{
    if (IsNumberOfServes())
        return VariantConvert::ToSingle(DataProperty(u"ServeValue"));
    return CalcFunctions::DivideValues(Analysis()->Weight(), servewt());
}

float DocumentClass::servewt()
{
    if (IsNumberOfServes())
        return CalcFunctions::DivideValues(Analysis()->Weight(), NumberOfServes());
    return VariantConvert::ToSingle(DataProperty(u"ServeValue"));
}

float DocumentClass::ServeVolume()
{
    const float weight = servewt();
    return CalcFunctions::DivideValues(weight, Density());
}

float DocumentClass::VolumeG() const
{
    return VariantConvert::ToSingle(DataProperty(u"VolumeG"));
}

float DocumentClass::VolumeML() const
{
    return VariantConvert::ToSingle(DataProperty(u"VolumeML"));
}

float DocumentClass::Density() const
{
    return CalcFunctions::DivideValues(VolumeG(), VolumeML());
}

float DocumentClass::ServesPerPack() const
{
    return VariantConvert::ToSingle(DataProperty(u"ServesPerPack"));
}

bool DocumentClass::IsLiquid() const
{
    return BooleanValue(u"IsLiquid", false);
}
