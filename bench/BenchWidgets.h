#pragma once
// Runs a benchmark program whose benchmarks need widgets: without a display
// named it draws offscreen (UseOffscreenWithoutDisplay).

#include "BenchSupport.h"

#include <QApplication>

#include <functional>

namespace BenchSupport {

// `finish` runs while the application still exists: the program prints its
// figures there and lets go of the widgets its benchmarks kept, which must
// not outlive the application.
inline void RunWidgetBenchmarks(int& argc, char** argv, const std::function<void()>& finish = {})
{
    BenchSupport::UseOffscreenWithoutDisplay();
    QApplication app(argc, argv);
    Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    if (finish)
        finish();
}

}  // namespace BenchSupport
