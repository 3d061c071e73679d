// The person's reference values as the pane answers them: read from the
// caches that the last computation filled, computed on a read only the
// very first time and after a person was loaded from a document, so that
// the document's person answers before the pane's refresh timer ticks.

#include "panes/PersonInfo.h"

#include "nutrition/CalcFunctions.h"
#include "nutrition/ReferenceSource.h"

void PersonInfo::EnsureComputed()
{
    // The computation creates every cache before it reads anything, so it
    // never comes back here.
    if (!EARCache || mReferencesStale)
        ComputeReferenceValues();
}

bool PersonInfo::Has(const std::shared_ptr<KeyedValues>& cache, int32_t nutid)
{
    EnsureComputed();
    return cache->Exists(QString::number(nutid));
}

float PersonInfo::Value(const std::shared_ptr<KeyedValues>& cache, int32_t nutid)
{
    EnsureComputed();
    const QString key = QString::number(nutid);
    return cache->Exists(key) ? cache->Item(key).toFloat() : CalcFunctions::kUnknown;
}

bool PersonInfo::HasAny(const std::shared_ptr<KeyedValues>& cache)
{
    EnsureComputed();
    return cache->Count() > 0;
}

// The getters take the cache only after EnsureComputed has run inside Has,
// Value or HasAny, so they pass the member itself, not a copy made before.

bool PersonInfo::IsEAR(int32_t nutid) { return Has(EARCache, nutid); }
float PersonInfo::EAR(int32_t nutid) { return Value(EARCache, nutid); }
bool PersonInfo::IsRDI(int32_t nutid) { return Has(RDICache, nutid); }
float PersonInfo::rdi(int32_t nutid) { return Value(RDICache, nutid); }
bool PersonInfo::IsAI(int32_t nutid) { return Has(AICache, nutid); }
float PersonInfo::AI(int32_t nutid) { return Value(AICache, nutid); }
bool PersonInfo::IsUL(int32_t nutid) { return Has(ULCache, nutid); }
float PersonInfo::ul(int32_t nutid) { return Value(ULCache, nutid); }
bool PersonInfo::IsSDTMin(int32_t nutid) { return Has(SDTMinCache, nutid); }
float PersonInfo::SDTMin(int32_t nutid) { return Value(SDTMinCache, nutid); }
bool PersonInfo::IsSDTMax(int32_t nutid) { return Has(SDTMaxCache, nutid); }
float PersonInfo::SDTMax(int32_t nutid) { return Value(SDTMaxCache, nutid); }
bool PersonInfo::IsDI(int32_t nutid) { return Has(DICache, nutid); }
float PersonInfo::di(int32_t nutid) { return Value(DICache, nutid); }

bool PersonInfo::HasAnyEAR() { return HasAny(EARCache); }
bool PersonInfo::HasAnyRDI() { return HasAny(RDICache); }
bool PersonInfo::HasAnyAI() { return HasAny(AICache); }
bool PersonInfo::HasAnyUL() { return HasAny(ULCache); }
bool PersonInfo::HasAnySDTMin() { return HasAny(SDTMinCache); }
bool PersonInfo::HasAnySDTMax() { return HasAny(SDTMaxCache); }

float PersonInfo::EERM()
{
    EnsureComputed();
    return EERMValue;
}

float PersonInfo::DEER()
{
    EnsureComputed();
    return DEERValue;
}

float PersonInfo::EER()
{
    EnsureComputed();
    return EERValue;
}

bool PersonInfo::IsEERM()
{
    EnsureComputed();
    return EERIsEERM;
}
