// The nutrition objects of the open food database: its catalogue, its
// household measures, its reference values and the shared retention factor
// profiles.

#include "data/DBClass.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "data/Server.h"
#include "nutrition/Measures.h"
#include "nutrition/NutrientCatalogue.h"
#include "nutrition/Nutrients.h"
#include "nutrition/ReferenceSource.h"
#include "nutrition/RetentionFactorProfiles.h"

// Hands out the database's nutrition helpers, building most of them on first request and keeping
// them in members, so that later calls return the same object. The catalogue and the measures need
// an open connection and come back null without one. The reference values depend on a file name
// kept by the database object, and the retention factor profiles come from the Server instance.
std::shared_ptr<Nutrients> DBClass::Nutrients()
{
    DebugMod::Proc trace(6110001);
    if (!m_db)
        return nullptr;
    if (!m_nutrients) {
        auto catalogue = std::make_shared<::Nutrients>();
        catalogue->InitFor(*this);
        m_nutrients = catalogue;
        // A guest's catalogue serves its own reads only.
        if (ClaimProgramRoleWhenFree())
            SetCurrentNutrients(catalogue);
    }
    return m_nutrients;
}

std::shared_ptr<Measures> DBClass::Measures()
{
    DebugMod::Proc trace(6110002);
    if (!m_db)
        return nullptr;
    if (!m_measures) {
        auto measures = std::make_shared<::Measures>();
        measures->Init(*this);
        m_measures = measures;
    }
    return m_measures;
}

std::shared_ptr<ReferenceSource> DBClass::ReferenceSource()
{
    DebugMod::Proc trace(6110003);
    // The result stays null while no file name is known or the file is absent from the data
    // folder. Nothing is stored then, so a later call looks again.
    if (!m_referenceSource && !m_referenceFileName.isEmpty()) {
        const QString path = GlobalX::GetDataFolder() + QLatin1Char('/') + m_referenceFileName;
        if (GlobalX::FileExists(path)) {
            auto source = std::make_shared<::ReferenceSource>();
            source->Init(path);
            m_referenceSource = source;
        }
    }
    return m_referenceSource;
}

std::shared_ptr<RetentionFactorProfiles> DBClass::RetentionFactorProfiles()
{
    DebugMod::Proc trace(6110004);
    return Server::Instance().RetentionFactorProfiles();
}
