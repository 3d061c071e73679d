#pragma once
// One factory slot per interface: a lower layer declares the interface, the
// layer that implements it installs how to make one at start-up, and the
// lower layer asks for a new object when it needs one.

#include <functional>
#include <memory>
#include <utility>

template <typename T>
class RegisteredFactory
{
public:
    using Factory = std::function<std::unique_ptr<T>()>;

    // Installs the factory; an empty one takes it away.
    static void Set(Factory factory) { Slot() = std::move(factory); }
    // A new object from the installed factory; null when none is installed.
    static std::unique_ptr<T> Create() { return Slot() ? Slot()() : nullptr; }

private:
    static Factory& Slot()
    {
        static Factory factory;
        return factory;
    }
};
