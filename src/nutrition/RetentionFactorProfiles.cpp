/*
 * Reads the retention factor profiles and their factors from the database into memory and answers
 * lookups by id or by position. Init runs the load, which builds a separate set from two
 * recordsets, first the profiles and then the factors that refer to them, and moves it into place
 * at the end. A lookup by id goes from the id's text through a hash to a position in a vector; a
 * lookup by position goes straight to the vector. Until Init has run, the set is empty.
 */
#include "nutrition/RetentionFactorProfiles.h"

#include "core/DebugMod.h"
#include "core/KvError.h"
#include "core/VariantConvert.h"
#include "core/WER.h"
#include "db/MyDatabase.h"
#include "db/MyRecordset.h"
#include "nutrition/NutrientDefinitions.h"
#include "nutrition/RecordReads.h"

namespace {

using namespace RecordReads;

const QString& ProfilesSource()
{
    static const QString source = QStringLiteral("RetentionFactorProfiles");
    return source;
}

}  // namespace

void RetentionFactorProfiles::Init()
{
    DebugMod::Proc trace(4141001);
    LoadFromPath(NutrientDefinitions::Path());
}

void RetentionFactorProfiles::LoadFromPath(const QString& path)
{
    DebugMod::Proc trace(4141002);
    // Opening comes ahead of the clearing below, so an error raised while opening leaves an
    // earlier set as it was.
    const auto db = DAODBEngine::OpenDatabase(path, true, true, false, false, true);
    // The set is empty while it loads, and stays so when the load fails.
    m_profiles = ProfileMap();
    ProfileMap loaded;
    try {
        auto rs = db->OpenRecordset(QStringLiteral("SELECT * FROM RetentionFactorProfiles ORDER BY [desc]"),
                                    DAOConst::dbOpenDynaset);
        for (; !rs->IsEOF(); rs->MoveNext()) {
            const int32_t id = VariantConvert::ToLong(Value(*rs, QStringLiteral("Retn_Code")));
            const QString key = QString::number(id);
            if (loaded.positions.contains(key))
                throw KvError(457, ProfilesSource(),
                              QStringLiteral("Retention factor profile %1 is defined more than once.").arg(id));
            // The size before push_back is the index the new profile gets, which keeps the hash
            // and the vector in step.
            loaded.positions.insert(key, static_cast<int32_t>(loaded.inOrder.size()));
            loaded.inOrder.push_back(std::make_shared<RetentionFactorProfile>(
                id, Str(*rs, QStringLiteral("desc")), Str(*rs, QStringLiteral("FoodPart")),
                Str(*rs, QStringLiteral("ProcessPart"))));
        }
        rs->CloseRS();

        DebugMod::MarkLine(1);
        rs = db->OpenRecordset(QStringLiteral("RetentionFactors"), DAOConst::dbOpenDynaset);
        for (; !rs->IsEOF(); rs->MoveNext()) {
            // The profile is looked up first: even a row without a factor
            // must name an existing profile.
            const QVariant code = Value(*rs, QStringLiteral("Retn_Code"));
            // A null code gives an empty key. The stored keys are number texts, so such a row is
            // refused like one with an unknown id.
            const QString key = code.isNull() ? QString() : QString::number(VariantConvert::ToLong(code));
            if (!loaded.positions.contains(key))
                throw KvError(ErrNo::InvalidCall, ProfilesSource(),
                              QStringLiteral("A retention factor names profile \"%1\", which does not exist.").arg(key));
            const QVariant factor = Value(*rs, QStringLiteral("Retn_Factor"));
            if (factor.isNull())
                continue;
            const RetentionFactorProfileRef& profile = loaded.inOrder[static_cast<size_t>(loaded.positions.value(key))];
            // A second factor for the same nutrient in one profile throws here and so fails the
            // whole load.
            profile->AddRetentionFactor(VariantConvert::ToLong(Value(*rs, QStringLiteral("nutrientid"))),
                                        VariantConvert::ToSingle(factor));
        }
        rs->CloseRS();
    } catch (...) {
        // The database is closed on the failing path too, before the error goes on to the caller.
        db->CloseDB();
        throw;
    }
    db->CloseDB();
    m_profiles = std::move(loaded);
}

bool RetentionFactorProfiles::Exists(int32_t id) const
{
    return m_profiles.positions.contains(QString::number(id));
}

const RetentionFactorProfileRef& RetentionFactorProfiles::Item(int32_t id) const
{
    // The reference returned points into the vector, which the next load replaces; a holder that
    // must outlast a reload copies the shared pointer.
    const auto it = m_profiles.positions.constFind(QString::number(id));
    if (it == m_profiles.positions.constEnd())
        throw KvError(ErrNo::InvalidCall, ProfilesSource(),
                      QStringLiteral("There is no retention factor profile %1.").arg(id));
    return m_profiles.inOrder[static_cast<size_t>(it.value())];
}

const RetentionFactorProfileRef& RetentionFactorProfiles::items(int16_t index) const
{
    // Negative positions are turned away before the cast to size_t, which would make a huge index
    // of -1.
    if (index < 0)
        throw KvError(ErrNo::SubscriptOutOfRange, ProfilesSource(),
                      QStringLiteral("There is no retention factor profile at position %1.").arg(index));
    WER::Assert(index < Count(), QStringLiteral("NUT7623671-") + QString::number(index));
    const RetentionFactorProfileRef& profile = m_profiles.inOrder[static_cast<size_t>(index)];
    WER::Assert(profile != nullptr, QStringLiteral("NUT762173261"));
    return profile;
}

int16_t RetentionFactorProfiles::Count() const
{
    // Positions are int16_t in items() and in the loops that walk the set: 32767 profiles still
    // fit, 32768 would not.
    if (m_profiles.inOrder.size() > 32767)
        throw KvError(ErrNo::Overflow, ProfilesSource(), QStringLiteral("More than 32767 retention factor profiles."));
    return static_cast<int16_t>(m_profiles.inOrder.size());
}
