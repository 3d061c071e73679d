/*
 * Routes beeps to a replaceable object, the desktop's by default.
 */
#include "core/Beeper.h"

#include <QApplication>

namespace {

class DesktopBeeper : public Beeper {
public:
    void Beep() override { QApplication::beep(); }
};

DesktopBeeper g_desktop;
Beeper* g_currentBeeper = &g_desktop;

}  // namespace

Beeper& Beeper::Instance() { return *g_currentBeeper; }

// Only the pointer is kept, so the caller must keep its beeper alive.
void Beeper::SetInstance(Beeper* beeper) { g_currentBeeper = beeper ? beeper : &g_desktop; }
