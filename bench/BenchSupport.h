#pragma once
// What the benchmark programs share: processor-time measurement, the best
// figure of several runs, and a reporter that keeps each run's time so a
// program can print the ratios its goals are stated in.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace BenchSupport {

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

// Named figures of a run, printed by the program after the benchmarks.
inline std::map<std::string, double>& Figures()
{
    static std::map<std::string, double> figures;
    return figures;
}

// The best of the iterations: on a busy machine the others measure the
// machine, not the work.
inline void KeepLeast(const char* name, double value)
{
    auto& figures = Figures();
    if (!figures.count(name) || value < figures[name])
        figures[name] = value;
}

// How often each benchmark runs unless the command line says
// (--benchmark_repetitions): the runs of all a program's benchmarks are
// shuffled among each other, so the two sides of a ratio are measured side
// by side over the whole run and the least of each is kept. A moment's load
// on the machine then weighs on neither side.
constexpr int kRepetitions = 5;

// benchmark::Initialize with those repetitions, shuffled, as the default.
// The caller's argc and argv stay as they were (an application object may
// hold them).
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
        added.push_back("--benchmark_repetitions=" + std::to_string(kRepetitions));
    if (!interleaving)
        added.push_back("--benchmark_enable_random_interleaving=true");
    arguments.assign(argv, argv + *argc);
    for (std::string& argument : added)
        arguments.push_back(argument.data());
    int count = static_cast<int>(arguments.size());
    arguments.push_back(nullptr);
    benchmark::Initialize(&count, arguments.data());
}

// The runs a program that times its own makes: kRepetitions, or what
// --benchmark_repetitions=N on its command line says.
inline int Repetitions(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--benchmark_repetitions=", 24) == 0 && std::atoi(argv[i] + 24) > 0)
            return std::atoi(argv[i] + 24);
    return kRepetitions;
}

// Keeps the least processor time of each benchmark's runs so the ratios can
// be printed: on a machine shared with other work the wall clock counts that
// work too, and a repetition slowed by it is not the work's own time.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate || run.error_occurred)
                continue;
            const std::string name = run.benchmark_name();
            const double time = run.GetAdjustedCPUTime();
            if (!times.count(name) || time < times[name])
                times[name] = time;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

// Prints the two figures and their ratio against the goal ("within N x").
inline void PrintRatio(const char* ours, const char* plain, double goal)
{
    const auto& figures = Figures();
    const auto p = figures.find(plain);
    const auto o = figures.find(ours);
    if (p == figures.end() || o == figures.end() || p->second <= 0)
        return;
    const double ratio = o->second / p->second;
    std::printf("%s: %.1f ms, %s: %.1f ms\n", plain, p->second * 1e3, ours, o->second * 1e3);
    std::printf("%s / %s: %.2fx (goal: within %gx) %s\n", ours, plain, ratio, goal, ratio <= goal ? "OK" : "OVER");
}

}  // namespace BenchSupport
