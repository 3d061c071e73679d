#pragma once
// The one way the program beeps at the user (a key refused, a text cut to
// its limit). Tests put a counting beeper in its place.

class Beeper {
public:
    virtual ~Beeper() = default;

    virtual void Beep() = 0;

    static Beeper& Instance();
    // Replaces the beeper; nullptr restores the desktop one.
    static void SetInstance(Beeper* beeper);
};
