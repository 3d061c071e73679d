#include "data/LabellingPublisher.h"

namespace LabellingPublisher {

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

std::unique_ptr<Publisher> Create()
{
    return Installed() ? Installed()() : nullptr;
}

}  // namespace LabellingPublisher
