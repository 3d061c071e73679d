#include "data/CabinetBuilder.h"

namespace CabinetBuilder {

namespace {
Factory& Installed()
{
    static Factory factory;
    return factory;
}
}  // namespace

void SetFactory(Factory factory)
{
    Installed() = std::move(factory);
}

std::unique_ptr<Build> Create()
{
    return Installed() ? Installed()() : nullptr;
}

}  // namespace CabinetBuilder
