#pragma once
// What the benchmark programs share: processor-time measurement, the sides
// of a ratio measured side by side in rounds, and the one form of a goal
// line.
//
// A ratio's two sides are measured in rounds: each round measures every
// side of its group once, in the group's order in even rounds and in the
// reverse order in odd rounds (A B, B A, A B, ...). A round's ratio is
// that of its own two measurements, taken moments apart; the verdict is the
// median of the rounds' ratios. A machine whose load changes from one
// minute to the next then weighs on both sides of each ratio alike, and a
// round that met a burst of other work moves the median by one place, not
// the figure.

#include <benchmark/benchmark.h>

#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace BenchSupport {

// A program started by hand where no display is named (a terminal over
// ssh, a build machine) draws offscreen instead of aborting in Qt's start;
// a platform the user chose stays chosen. Called before the application is made.
inline void UseOffscreenWithoutDisplay()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// The processor's model name as the system reports it: ratios against a
// plain loop differ between processors, so each program names the one it
// ran on.
inline std::string ProcessorName()
{
    std::ifstream info("/proc/cpuinfo");
    std::string line;
    while (std::getline(info, line)) {
        if (line.rfind("model name", 0) != 0)
            continue;
        const size_t colon = line.find(':');
        if (colon != std::string::npos)
            return line.substr(line.find_first_not_of(' ', colon + 1));
    }
    return "unknown";
}

inline void PrintProcessor() { std::printf("processor: %s\n", ProcessorName().c_str()); }

// The process's processor time: on a busy machine it measures the work
// itself, where the wall clock also counts the other programs.
inline double Now()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Named figures of a run that no ratio compares (a size, a count, a time
// held to a bound of its own), printed by the program after the benchmarks.
inline std::map<std::string, double>& Figures()
{
    static std::map<std::string, double> figures;
    return figures;
}

// Each figure's value of every round so far.
inline std::map<std::string, std::vector<double>>& FigureRounds()
{
    static std::map<std::string, std::vector<double>> rounds;
    return rounds;
}

inline double Median(std::vector<double> values);

// One round's value of a figure: Figures() then holds the median of its
// rounds, so that a round that met a burst of other work (or hung once)
// moves it by one place, and a goal is judged as its user meets it.
inline void KeepRound(const char* name, double value)
{
    std::vector<double>& rounds = FigureRounds()[name];
    rounds.push_back(value);
    Figures()[name] = Median(rounds);
}

// Ends the program: a side that cannot measure what it should (a file not
// written, rows missing) would make its ratio meaningless.
[[noreturn]] inline void Fail(const std::string& why)
{
    std::fprintf(stderr, "%s\n", why.c_str());
    std::exit(2);
}

// ---- Goal lines ------------------------------------------------------------------------------

// Every goal line ends in its verdict, OK or OVER, and holds "(goal: ...)":
//   "<what>: <figure> (goal: <goal>) OK"
inline bool PrintVerdict(const std::string& what, const std::string& figure, const std::string& goal, bool met)
{
    std::printf("%s: %s (goal: %s) %s\n", what.c_str(), figure.c_str(), goal.c_str(), met ? "OK" : "OVER");
    return met;
}

enum class Bound {
    AtMost,  // the figure may equal the limit
    Under,   // the figure stays below it
};

inline std::string Number(double value, int decimals)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

inline std::string Limit(Bound bound, double limit, const std::string& unit)
{
    char text[64];
    std::snprintf(text, sizeof text, "%g", limit);
    return (bound == Bound::AtMost ? "at most " : "under ") + std::string(text) + unit;
}

inline bool Meets(double figure, Bound bound, double limit)
{
    return bound == Bound::AtMost ? figure <= limit : figure < limit;
}

// A figure against its limit; unit follows both numbers (" ms", "x").
inline bool PrintGoal(const std::string& what, double figure, Bound bound, double limit, const std::string& unit,
                      int decimals = 2)
{
    return PrintVerdict(what, Number(figure, decimals) + unit, Limit(bound, limit, unit), Meets(figure, bound, limit));
}

// ---- Rounds ----------------------------------------------------------------------------------

// How many rounds a program runs unless its command line says
// (--benchmark_repetitions=N): enough that the median of the paired ratios
// of three full runs on a machine at load 7 agree within 15 %.
constexpr int kRounds = 15;

// One side of a group: its name, and one measurement of it (the processor
// seconds of the work alone, its preparation left out). A side whose one
// measurement takes a few milliseconds is measured passes times in each of
// its turns and the least kept: the least is the work itself.
struct Side {
    std::string name;
    std::function<double()> measure;
    int passes = 1;
};

struct Measured {
    std::string group;
    std::vector<double> rounds;  // a value per round of its group, in order
};

inline std::map<std::string, Measured>& Sides()
{
    static std::map<std::string, Measured> sides;
    return sides;
}

// Adds a round's value of a side measured by the program itself, in round
// order, its group named (a program that times its own rounds).
inline void Record(const std::string& group, const std::string& side, double value)
{
    Measured& measured = Sides()[side];
    measured.group = group;
    measured.rounds.push_back(value);
}

// Whether a round takes its group's sides in the reverse order.
inline bool Reversed(int round) { return round % 2 == 1; }

// Registers the group as one benchmark each of whose iterations is a round
// of its sides; the repetitions are its rounds.
inline void RegisterRounds(const std::string& group, std::vector<Side> sides)
{
    auto round = std::make_shared<int>(0);
    benchmark::RegisterBenchmark(group.c_str(),
                                 [group, sides, round](benchmark::State& state) {
                                     for (auto _ : state) {
                                         std::vector<Side> order = sides;
                                         if (Reversed((*round)++))
                                             std::reverse(order.begin(), order.end());
                                         for (const Side& side : order) {
                                             double least = side.measure();
                                             for (int pass = 1; pass < side.passes; ++pass)
                                                 least = std::min(least, side.measure());
                                             Record(group, side.name, least);
                                             state.counters[side.name] = least * 1e3;
                                         }
                                     }
                                 })
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
}

inline double Median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

// The least of a side's rounds (0 when it was not measured).
inline double Least(const std::string& side)
{
    const auto found = Sides().find(side);
    if (found == Sides().end() || found->second.rounds.empty())
        return 0.0;
    return *std::min_element(found->second.rounds.begin(), found->second.rounds.end());
}

// The ratios ours / plain of the rounds that measured both; none when the
// two are not of one group.
inline std::vector<double> PairedRatios(const std::string& ours, const std::string& plain)
{
    const auto o = Sides().find(ours);
    const auto p = Sides().find(plain);
    std::vector<double> ratios;
    if (o == Sides().end() || p == Sides().end() || o->second.group != p->second.group)
        return ratios;
    for (size_t i = 0; i < std::min(o->second.rounds.size(), p->second.rounds.size()); ++i)
        if (p->second.rounds[i] > 0)
            ratios.push_back(o->second.rounds[i] / p->second.rounds[i]);
    return ratios;
}

// The goal line of a ratio: the median of the paired ratios, the number of
// pairs and the range they spread over; OVER when no pair was measured.
inline bool PrintPairedRatio(const std::string& what, const std::string& ours, const std::string& plain, Bound bound,
                             double limit)
{
    const std::vector<double> ratios = PairedRatios(ours, plain);
    if (ratios.empty())
        return PrintVerdict(what, "not measured", Limit(bound, limit, "x"), false);
    const double median = Median(ratios);
    const auto [low, high] = std::minmax_element(ratios.begin(), ratios.end());
    // Two figures more than the limit's first.
    const int decimals = limit < 0.1 ? 2 + static_cast<int>(std::ceil(-std::log10(limit))) : 2;
    return PrintVerdict(what,
                        Number(median, decimals) + "x, the median of " + std::to_string(ratios.size()) +
                            " paired ratios (" + Number(*low, decimals) + " to " + Number(*high, decimals) + ")",
                        Limit(bound, limit, "x"), Meets(median, bound, limit));
}

// The median processor seconds of a side's rounds and its ratio's, for the
// lines that show the two sides before their goal line.
inline void PrintSides(const std::string& ours, const std::string& plain, double scale = 1e3,
                       const char* unit = "ms")
{
    const auto o = Sides().find(ours);
    const auto p = Sides().find(plain);
    if (o == Sides().end() || p == Sides().end())
        return;
    std::printf("%s: %.3f %s, %s: %.3f %s (medians of their rounds)\n", plain.c_str(), Median(p->second.rounds) * scale,
                unit, ours.c_str(), Median(o->second.rounds) * scale, unit);
}

// ---- The command line ----------------------------------------------------------------------

// benchmark::Initialize with kRounds repetitions, shuffled among the
// programs' groups, as the default. The caller's argc and argv stay as
// they were (an application object may hold them).
inline void Initialize(int* argc, char** argv)
{
    static std::vector<std::string> added;
    static std::vector<char*> arguments;
    bool repetitions = false;
    bool interleaving = false;
    for (int i = 1; i < *argc; ++i) {
        repetitions = repetitions || std::strncmp(argv[i], "--benchmark_repetitions", 23) == 0;
        interleaving = interleaving || std::strncmp(argv[i], "--benchmark_enable_random_interleaving", 38) == 0;
    }
    if (!repetitions)
        added.push_back("--benchmark_repetitions=" + std::to_string(kRounds));
    if (!interleaving)
        added.push_back("--benchmark_enable_random_interleaving=true");
    arguments.assign(argv, argv + *argc);
    for (std::string& argument : added)
        arguments.push_back(argument.data());
    int count = static_cast<int>(arguments.size());
    arguments.push_back(nullptr);
    benchmark::Initialize(&count, arguments.data());
}

// The rounds a program that times its own makes: the default given, or
// what --benchmark_repetitions=N on its command line says.
inline int Repetitions(int argc, char** argv, int rounds = kRounds)
{
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--benchmark_repetitions=", 24) == 0 && std::atoi(argv[i] + 24) > 0)
            return std::atoi(argv[i] + 24);
    return rounds;
}

}  // namespace BenchSupport
