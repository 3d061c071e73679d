#pragma once
// Runs a benchmark program whose benchmarks need widgets: without a display
// named it draws offscreen, and the times of every run are kept so that the
// program can print the ratios of its goals afterwards.

#include "BenchSupport.h"

#include <QApplication>

namespace BenchSupport {

inline void RunWidgetBenchmarks(int& argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
}

}  // namespace BenchSupport
