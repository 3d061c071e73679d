#pragma once
// Work that takes seconds (a copy of a large file, a read of every page of
// a database) done on a thread of its own while the window's thread goes
// on handling its events, so that every window keeps painting. The calling
// thread takes no timer meanwhile: a timer's handler could reach what the
// work holds (a database being closed or read). User input is taken only
// where the caller says (a modal window's Cancel); elsewhere the program
// takes none until the work has ended.
//
// Called on any other thread than the application's, or with no
// application, the work runs where it is called.

#include <functional>

namespace WorkBeside {

enum class Input {
    // No key or click is taken while the work runs.
    Held,
    // Keys and clicks are taken: a modal window's Cancel answers at once.
    Taken,
};

// Runs work and returns once it has ended; an exception it raised is
// raised here. tick, when given, runs on the calling thread now and then
// (about every 50 ms) while the work runs, to show how far it has come.
void Run(const std::function<void()>& work, Input input = Input::Held, const std::function<void()>& tick = {});

}  // namespace WorkBeside
