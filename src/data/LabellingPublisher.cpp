/*
 * Both calls go through one registered factory slot for Publisher, so no concrete publisher is
 * named here.
 */
#include "data/LabellingPublisher.h"

#include "core/RegisteredFactory.h"

namespace LabellingPublisher {

void SetFactory(Factory factory)
{
    RegisteredFactory<Publisher>::Set(std::move(factory));
}

std::unique_ptr<Publisher> Create()
{
    return RegisteredFactory<Publisher>::Create();
}

}  // namespace LabellingPublisher
