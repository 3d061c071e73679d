#pragma once
// The cabinet builder as the food database reaches it: the builder lives
// with help and cabinets above the food database, so it registers how to
// make one here at start-up.

#include <QString>

#include <functional>
#include <memory>

namespace CabinetBuilder {

// One cabinet to build: its databases, its target file, the build.
class Build {
public:
    virtual ~Build() = default;
    // The only database the cabinet carries.
    virtual void AddDatabase(const QString& path) = 0;
    // The cabinet file to write.
    virtual void Setcabfilepath(const QString& path) = 0;
    // Writes the cabinet; a failure is raised with its reason.
    virtual void BuildCabinet() = 0;
};

using Factory = std::function<std::unique_ptr<Build>()>;

// Installs the builder's factory; an empty one takes it away.
void SetFactory(Factory factory);
// A new build from the installed factory; null when none is installed.
std::unique_ptr<Build> Create();

}  // namespace CabinetBuilder
