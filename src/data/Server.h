#pragma once
// The program's one food data server. It holds what every open database
// shares, such as the retention factor profiles.

#include <memory>

class RetentionFactorProfiles;

class Server
{
public:
    static Server& Instance();

    // The profile set, created and loaded on first use. The set is kept
    // before it loads, so a load that fails reaches the caller and leaves
    // the server an empty set until Refresh.
    std::shared_ptr<::RetentionFactorProfiles> RetentionFactorProfiles();
    // Forgets the profile set: the next use loads a new one.
    void Refresh();

private:
    Server() = default;

    std::shared_ptr<::RetentionFactorProfiles> m_retentionFactorProfiles;
};
