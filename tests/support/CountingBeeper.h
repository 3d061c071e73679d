#pragma once
// A beeper that counts the beeps and makes no sound. Installed for the life
// of the object.

#include "core/Beeper.h"

namespace TestSupport {

class CountingBeeper : public Beeper {
public:
    CountingBeeper() { Beeper::SetInstance(this); }
    ~CountingBeeper() override { Beeper::SetInstance(nullptr); }

    void Beep() override { ++beeps; }

    int beeps = 0;
};

}  // namespace TestSupport
