#pragma once
// Keeps each benchmark's time per iteration while the console shows the usual table, and
// prints one measurement as a ratio against its reference from the same run. From its making
// on, the offscreen platform's notices of what it cannot do stay out of the output, so that a
// benchmark prints its results only.

#include "OffscreenNotices.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

class RatioCollector : public benchmark::ConsoleReporter {
public:
    RatioCollector() { OffscreenNotices::install(); }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
                times[run.benchmark_name()] = run.GetAdjustedRealTime();
                const double cpu = run.GetAdjustedCPUTime();
                const auto it = cpuTimes.find(run.benchmark_name());
                cpuTimes[run.benchmark_name()] = it == cpuTimes.end() ? cpu : std::min(it->second, cpu);
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void printRatio(const char* label, const std::string& measured, const std::string& reference) const
    {
        const auto m = times.find(measured);
        const auto r = times.find(reference);
        if (m != times.end() && r != times.end() && r->second > 0)
            std::printf("ratio %s: %.2f\n", label, m->second / r->second);
    }

    std::map<std::string, double> times;
    // The process's own processor time, the least of the repetitions: steadier than the clock
    // on a shared machine, where other work slows a run and never speeds it up.
    std::map<std::string, double> cpuTimes;
};
