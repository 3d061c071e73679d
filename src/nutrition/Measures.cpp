#include "nutrition/Measures.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/Switches.h"
#include "core/VariantConvert.h"
#include "core/WER.h"
#include "db/MyDatabase.h"
#include "db/MyRecordset.h"
#include "nutrition/FoodDatabase.h"
#include "nutrition/NutrientDefinitions.h"
#include "nutrition/RecordReads.h"
#include "nutrition/UnitSpellings.h"

#include <QRegularExpression>

namespace {

using namespace RecordReads;

// Ids of the definitions' measures that the names of the old per-database
// Measures table stand for.
int32_t LegacyMeasureId(const QString& name, float convFactor)
{
    const QString n = name.toLower();
    if (n == QLatin1String("cup"))
        return 1;
    if (n == QLatin1String("g"))
        return 5;
    if (n == QLatin1String("kg"))
        return 10;
    if (n == QLatin1String("l"))
        return 11;
    if (n == QLatin1String("ml"))
        return 13;
    if (n == QLatin1String("tb"))
        return convFactor == 15.0f ? 16 : 17;
    if (n == QLatin1String("tsp"))
        return 18;
    return 0;
}

// Study-specific measures (ids from 100) are matched by their file name.
bool Matches(const QString& text, const QString& part)
{
    return GlobalX::Contains(text, part);
}

std::shared_ptr<MyDatabase> OpenDefinitions()
{
    const QString path = NutrientDefinitions::Path();
    if (!DevEnvSwitch())
        return DAODBEngine::OpenDatabase(path, true, true, false, true, true);
    // On a developer machine the file may be open in another tool: say why
    // and try again.
    for (;;) {
        auto db = DAODBEngine::OpenDatabase(path, false, true, false, true, false);
        if (db)
            return db;
        GlobalX::ShowError(QStringLiteral("Unable to open nutrient definitions database: ") +
                           DAODBEngine::LastErrorDescription());
    }
}

}  // namespace

const Measures::Record& Measures::At(int16_t index) const
{
    if (index < 0 || index > Count())
        throw KvError(ErrNo::SubscriptOutOfRange, QStringLiteral("Measures"),
                      QStringLiteral("There is no household measure at position %1.").arg(index));
    return m_records[static_cast<size_t>(index)];
}

bool Measures::isenabled(int16_t index) const
{
    return At(index).enabled;
}

void Measures::SetIsenabled(int16_t index, bool enabled)
{
    At(index);
    m_records[static_cast<size_t>(index)].enabled = enabled;
}

bool Measures::isvolume(int16_t index) const
{
    return At(index).isVolume;
}

bool Measures::IsWeight(int16_t index) const
{
    return At(index).isWeight;
}

float Measures::convfactor(int16_t index) const
{
    WER::Assert(index <= Count(), QStringLiteral("M9289823"));
    return At(index).convFactor;
}

QString Measures::name(int16_t index) const
{
    return At(index).displayName;
}

QString Measures::FullName(int16_t index) const
{
    return At(index).fullName;
}

QString Measures::basename(int16_t index) const
{
    return At(index).ownName;
}

int32_t Measures::MeasureId(int16_t index) const
{
    return At(index).measureId;
}

int16_t Measures::Find(const QString& name) const
{
    DebugMod::Proc trace(4113001);
    WER::Assert(m_nameIndex.has_value(), QStringLiteral("MS9283823"));
    return m_nameIndex->value(name.toUpper(), -1);
}

int16_t Measures::FindSpelled(const QString& name) const
{
    const int16_t named = Find(name.trimmed());
    if (named >= 0)
        return named;
    for (const QString& spelling : UnitSpellings::Spellings(name)) {
        const int16_t at = Find(spelling);
        if (at >= 0)
            return at;
    }
    return -1;
}

void Measures::AddToIndex(const QString& displayName, int16_t position)
{
    const QString key = displayName.toUpper();
    if (m_nameIndex->contains(key))
        throw KvError(457, QStringLiteral("Measures"),
                      QStringLiteral("Two household measures are named \"%1\".").arg(displayName));
    m_nameIndex->insert(key, position);
}

void Measures::Init(FoodDatabase& db)
{
    DebugMod::Proc trace(4113002);
    m_records.assign(1, Record());
    m_nameIndex.emplace();
    if (db.AccessVersion() > 3)
        LoadFromDefinitions(db);
    else
        LoadOwnTable(db);
}

QSet<int32_t> Measures::EnabledSet(FoodDatabase& db) const
{
    DebugMod::Proc trace(4113003);
    QSet<int32_t> set;
    const auto rs = db.OpenRecordset(QStringLiteral("EnabledMeasures"), 0);
    for (; !rs->IsEOF(); rs->MoveNext()) {
        if (!BoolOr(*rs, QStringLiteral("Enabled"), false))
            continue;
        const QVariant measure = Value(*rs, QStringLiteral("Measure"));
        if (!measure.isNull() && VariantConvert::IsNumeric(measure))
            set.insert(VariantConvert::ToLong(measure));
    }
    rs->CloseRS();
    return set;
}

QSet<int32_t> Measures::LegacyEnabledSet(FoodDatabase& db) const
{
    DebugMod::Proc trace(4113004);
    QSet<int32_t> set;
    if (!TableExists(*db.DB(), QStringLiteral("Measures")))
        return set;
    const auto rs = db.OpenRecordset(QStringLiteral("SELECT * FROM Measures WHERE Enabled ORDER BY SeqNo"), 0);
    for (; !rs->IsEOF(); rs->MoveNext()) {
        // A name outside the legacy seven has no measure to stand for.
        const int32_t id = LegacyMeasureId(Str(*rs, QStringLiteral("Name")), Sng(*rs, QStringLiteral("ConvFactor"), 0.0f));
        if (id != 0)
            set.insert(id);
    }
    rs->CloseRS();
    return set;
}

bool Measures::TakesRow(FoodDatabase& db, MyRecordset& rs, int32_t measureId, bool hasFmbName) const
{
    if (measureId < 100)
        return true;
    if (!db.IsPostInterviewProcessingDatabase2() || !hasFmbName)
        return false;
    const QString fmbName = Str(rs, QStringLiteral("FmbName"));
    if (db.IsPastrel(QString()) || db.IsCarrow(QString()))
        return Matches(fmbName, QStringLiteral("Pastrel"));
    if (db.IsVollarn(QString()))
        return Matches(fmbName, QStringLiteral("Quarl"));
    return false;
}

void Measures::LoadFromDefinitions(FoodDatabase& db)
{
    DebugMod::Proc trace(4113005);
    WER::Assert(TableExists(*db.DB(), QStringLiteral("EnabledMeasures")), QStringLiteral("MS82378347"));
    QSet<int32_t> enabled = EnabledSet(db);
    if (enabled.isEmpty())
        enabled = LegacyEnabledSet(db);

    const auto definitions = OpenDefinitions();
    const auto rs = definitions->OpenRecordset(QStringLiteral("SELECT * FROM Measures WHERE Enabled ORDER BY SeqNo"),
                                               DAOConst::dbOpenDynaset);
    const bool hasFmbName = HasField(*rs, QStringLiteral("FmbName"));
    const bool postInterview = db.IsPostInterviewProcessingDatabase2();
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const int32_t id = Lng(*rs, QStringLiteral("measureid"), 0);
        if (!TakesRow(db, *rs, id, hasFmbName))
            continue;
        if (m_records.size() > 32767)
            throw KvError(ErrNo::Overflow, QStringLiteral("Measures"), QStringLiteral("Too many household measures."));
        Record r;
        r.measureId = id;
        r.ownName = Str(*rs, QStringLiteral("Name"));
        r.displayName = r.ownName;
        r.convFactor = Sng(*rs, QStringLiteral("ConvFactor"), 0.0f);
        r.isVolume = BoolOr(*rs, QStringLiteral("isvolume"), false);
        r.isWeight = BoolOr(*rs, QStringLiteral("IsWeight"), false);
        r.enabled = enabled.contains(id) || (id > 99 && postInterview);
        const QString fullName = Str(*rs, QStringLiteral("FullName"));
        r.fullName = fullName.isEmpty() ? r.ownName : fullName;
        const QString altName = Str(*rs, QStringLiteral("altname"));
        r.altName = altName.isEmpty() ? r.ownName : altName;
        m_records.push_back(r);
        AddToIndex(r.displayName, static_cast<int16_t>(m_records.size() - 1));
    }
    rs->CloseRS();
    definitions->CloseDB();
    ApplyAlternativeNames();
}

void Measures::ApplyAlternativeNames()
{
    DebugMod::Proc trace(4113006);
    for (int16_t i = 1; i <= Count(); ++i) {
        Record& r = m_records[static_cast<size_t>(i)];
        if (!r.enabled || r.altName.isEmpty() || r.altName.compare(r.displayName, Qt::CaseInsensitive) == 0)
            continue;
        const QString key = r.altName.toUpper();
        const auto other = m_nameIndex->constFind(key);
        if (other == m_nameIndex->constEnd()) {
            r.displayName = r.altName;
            m_nameIndex->insert(key, i);
        } else if (other.value() != i) {
            // Two measures want the name: neither may have it.
            Record& holder = m_records[static_cast<size_t>(other.value())];
            holder.displayName = holder.ownName;
            m_nameIndex->remove(key);
        }
    }
}

void Measures::LoadOwnTable(FoodDatabase& db)
{
    DebugMod::Proc trace(4113007);
    const auto rs = db.OpenRecordset(QStringLiteral("SELECT * FROM Measures WHERE Enabled ORDER BY SeqNo"), 0);
    for (; !rs->IsEOF(); rs->MoveNext()) {
        Record r;
        r.ownName = Str(*rs, QStringLiteral("Name"));
        r.displayName = r.ownName;
        r.fullName = r.ownName;
        r.altName = r.ownName;
        r.convFactor = Sng(*rs, QStringLiteral("ConvFactor"), 0.0f);
        r.isVolume = BoolOr(*rs, QStringLiteral("isvolume"), false);
        r.isWeight = BoolOr(*rs, QStringLiteral("IsWeight"), false);
        r.enabled = true;
        m_records.push_back(r);
        AddToIndex(r.displayName, static_cast<int16_t>(m_records.size() - 1));
    }
    rs->CloseRS();
}

void Measures::SaveChanges(FoodDatabase& db)
{
    DebugMod::Proc trace(4113008);
    WER::Assert(db.AccessVersion() > 3, QStringLiteral("MEAS98283983"));
    bool inTransaction = false;
    try {
        db.BeginTrans();
        inTransaction = true;
        db.Execute(QStringLiteral("DELETE FROM EnabledMeasures;"));
        const auto rs = db.OpenRecordset(QStringLiteral("SELECT * FROM EnabledMeasures;"), 0);
        for (int16_t i = 1; i <= Count(); ++i) {
            const Record& r = m_records[static_cast<size_t>(i)];
            rs->AddNew();
            SetValue(*rs, QStringLiteral("Measure"), r.measureId);
            SetBool(*rs, QStringLiteral("Enabled"), r.enabled);
            db.UpdateRecord(*rs);
        }
        rs->CloseRS();
        db.CommitTrans();
    } catch (...) {
        // The old enabled set stays whole; the user hears why the save failed.
        if (inTransaction)
            Err::Trap([&db] { db.Rollback(); });
        WER::ReportError(QStringLiteral("Measures"), QStringLiteral("SaveChanges"),
                         WER::ExpectOrdinary | WER::ExpectEngine);
    }
}
