/*
 * Keeps no factory itself; both functions forward to RegisteredFactory<Build>.
 */
#include "data/CabinetBuilder.h"

#include "core/RegisteredFactory.h"

namespace CabinetBuilder {

void SetFactory(Factory factory)
{
    // The by-value parameter is this call's own, so it can be moved.
    RegisteredFactory<Build>::Set(std::move(factory));
}

std::unique_ptr<Build> Create()
{
    return RegisteredFactory<Build>::Create();
}

}  // namespace CabinetBuilder
