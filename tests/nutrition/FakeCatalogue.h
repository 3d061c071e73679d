#pragma once
// A small in-memory nutrient catalogue for the calculation tests, and a
// helper that watches the fatal path.

#include "core/WER.h"
#include "nutrition/NutrientCatalogue.h"
#include "support/RecordingLauncher.h"
#include "support/TestEnvironment.h"

#include <QString>

#include <functional>
#include <map>
#include <memory>

namespace NutritionTest {

class FakeCatalogue : public NutrientCatalogue
{
public:
    // An entry of that id, enabled for the database (ids below 300), with
    // the given kind (1 amounts, 2/3 presence flags, 4 suitability flags).
    NutrientRef& Add(int32_t id, int32_t datatype = 1, bool isRatio = false)
    {
        auto entry = std::make_shared<nutrient>();
        entry->ID = id;
        entry->Datatype = datatype;
        entry->IsRatio = isRatio;
        entry->IsEnabledForDB = true;
        if (id >= 0 && id < kStoredIdCount)
            m_enabled[static_cast<size_t>(id)] = true;
        return m_entries[id] = entry;
    }
    // Every stored id 0 to 299 as an enabled amount.
    void AddAllStored()
    {
        for (int32_t id = 0; id < kStoredIdCount; ++id)
            Add(id);
    }
    // A catalogue of every stored id as an enabled amount.
    static std::shared_ptr<FakeCatalogue> EveryStored()
    {
        auto catalogue = std::make_shared<FakeCatalogue>();
        catalogue->AddAllStored();
        return catalogue;
    }
    void SetEnabled(int32_t id, bool enabled) { m_enabled[static_cast<size_t>(id)] = enabled; }
    void SetDefaultEnergy(int32_t id) { m_energy = m_entries.at(id); }

    bool exists2(int32_t id) const override { return m_entries.count(id) != 0; }
    const NutrientRef& Item2(int32_t id) const override { return m_entries.at(id); }
    bool isenablednutrient(int32_t id) const override
    {
        return id >= 0 && id < kStoredIdCount && m_enabled[static_cast<size_t>(id)];
    }
    const NutrientRef& DefaultEnergyForDB() const override { return m_energy; }
    int32_t MaxEnabledNutrientId() const override
    {
        for (int32_t id = kStoredIdCount - 1; id > 0; --id) {
            if (m_enabled[static_cast<size_t>(id)])
                return id;
        }
        return 0;
    }
    const EnabledFlags& EnabledNutrients() const override { return m_enabled; }

private:
    std::map<int32_t, NutrientRef> m_entries;
    EnabledFlags m_enabled{};
    NutrientRef m_energy;
};

// Installs a catalogue as the current one for the life of the object and
// puts the program back to "no database open" afterwards.
class CurrentCatalogueScope
{
public:
    explicit CurrentCatalogueScope(std::shared_ptr<NutrientCatalogue> catalogue, int32_t energyId = 0,
                                   int32_t choId = 0)
    {
        SetCurrentNutrients(std::move(catalogue));
        SetDefaultEnergyNutrientID(energyId);
        SetDefaultCHONutrientID(choId);
    }
    ~CurrentCatalogueScope()
    {
        SetCurrentNutrients(nullptr);
        SetDefaultEnergyNutrientID(0);
        SetDefaultCHONutrientID(0);
    }
    CurrentCatalogueScope(const CurrentCatalogueScope&) = delete;
    CurrentCatalogueScope& operator=(const CurrentCatalogueScope&) = delete;
};

// Runs a call expected to end the program through the fatal path and returns
// the part of the signature after "-SP0-" ("A-<tag>" or "F-<tag>"); empty
// when the call returned normally.
inline QString FatalSignature(const std::function<void()>& call)
{
    TestSupport::RecordingLauncher launcher;
    try {
        call();
    } catch (const TestSupport::ProcessEnded&) {
        const QString signature = WER::Signature();
        const qsizetype at = signature.indexOf(QStringLiteral("-SP0-"));
        const QString tail = at < 0 ? signature : signature.mid(at + 5);
        TestSupport::ResetRuntime();
        return tail;
    }
    return QString();
}

}  // namespace NutritionTest
