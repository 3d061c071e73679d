#pragma once
// The program's set of retention factor profiles, loaded from the nutrient
// definitions database and keyed by profile id, in ascending description
// order. The food data server holds the one set; profiles handed out stay
// valid for their holders after a reload.

#include "nutrition/RetentionFactorProfile.h"

#include <QHash>
#include <QString>

#include <cstdint>
#include <vector>

class RetentionFactorProfiles
{
public:
    // Loads the set from the nutrient definitions database. A load that
    // fails on a bad row raises the error and leaves the set empty.
    void Init();
    bool Exists(int32_t id) const;
    // The profile with that id; an id not in the set raises an error.
    const RetentionFactorProfileRef& Item(int32_t id) const;
    // The profile at a 0-based position in load order.
    const RetentionFactorProfileRef& items(int16_t index) const;
    int16_t Count() const;

private:
    struct ProfileMap {
        std::vector<RetentionFactorProfileRef> inOrder;
        QHash<QString, int32_t> positions;
    };

    void LoadFromPath(const QString& path);

    ProfileMap m_profiles;
};
