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

#include <QtGlobal>

#include <QString>

#include <functional>
#include <vector>

namespace WorkBeside {

// A file of this many bytes or more takes a tenth of a second and up to
// read or copy whole: such work on it is worth running beside the window.
constexpr qint64 kLongFileBytes = qint64{32} << 20;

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

// Whether the calling thread is one that works beside the window: no
// message can be shown from it (a window belongs to the application's
// thread), so what would ask the user goes back to the window's thread as
// an error instead.
bool IsBeside();

// Whether the window's thread is waiting in Run for work beside it: what
// the window's thread would do meanwhile with what the work may hold (a
// database connection) waits for the work's end.
bool Running();

// Paints what the windows have asked to have painted (their updates), and
// nothing else: no input, no timer and no posted call reaches the program,
// so a wait that calls it (for another program's commit) is never entered
// again by a window being closed. Does nothing off the application's
// thread, or inside a paint it started.
void PaintRequested();

// Says on the status line of each main window shown what the program is
// waiting for, from now until the notice ends; each line then shows again
// what it showed before.
class Notice
{
public:
    explicit Notice(const QString& text);
    ~Notice();
    Notice(const Notice&) = delete;
    Notice& operator=(const Notice&) = delete;

private:
    struct Shown;
    std::vector<Shown> m_shown;
};

// Long work on the window's own thread, in steps: after a step that ends
// 50 ms or more after the last pause, the thread handles its events, as
// Run's thread does (no timer, no user input), so that every window keeps
// painting. For work that must stay on its thread (it writes through the
// window's connection to a database) and can be cut into short steps.
class Steps
{
public:
    Steps();
    Steps(const Steps&) = delete;
    Steps& operator=(const Steps&) = delete;
    // Called after each step.
    void Done();

private:
    qint64 m_lastPause = 0;
};

}  // namespace WorkBeside
