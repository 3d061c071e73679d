#include "documents/Word97Publisher.h"

#include "core/RegisteredFactory.h"

namespace Word97Publisher {

namespace {
std::unique_ptr<ToolWindow>& Shared()
{
    static std::unique_ptr<ToolWindow> window;
    return window;
}
}  // namespace

void SetFactory(Factory factory)
{
    RegisteredFactory<ToolWindow>::Set(std::move(factory));
}

ToolWindow* Loaded()
{
    return Shared().get();
}

ToolWindow* Load()
{
    if (!Shared())
        Shared() = RegisteredFactory<ToolWindow>::Create();
    return Shared().get();
}

void Unload()
{
    // Taken out first, so that a tool window asking for the shared one
    // while it ends finds none.
    std::unique_ptr<ToolWindow> ending = std::move(Shared());
}

}  // namespace Word97Publisher
