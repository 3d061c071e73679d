#pragma once
// One registered way of making an object that a higher layer provides: a
// lower layer declares the interface and asks for a new object; the layer
// that implements it registers its opener at start-up (tests register
// fakes). Until something is registered, Open answers null and the caller
// says that the feature is not available.
//
// Each interface has its own slot; Tag tells apart slots of one interface.

#include <functional>
#include <memory>

template <typename T, int Tag = 0, typename... Args>
class Registered
{
public:
    using Opener = std::function<std::unique_ptr<T>(Args...)>;

    // An empty opener removes the one registered.
    static void Set(Opener opener) { Slot() = std::move(opener); }
    static bool IsSet() { return static_cast<bool>(Slot()); }
    // A new object; null when no opener is registered.
    static std::unique_ptr<T> Open(Args... args) { return Slot() ? Slot()(args...) : nullptr; }

private:
    static Opener& Slot()
    {
        static Opener opener;
        return opener;
    }
};
