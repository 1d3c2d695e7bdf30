#pragma once

#include <benchmark/benchmark.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace bench {

// The console table, followed by every figure divided by its baseline from the same run.
//
// Benchmarks are paired by name: "Group_Baseline/args" is the baseline of every other
// "Group_<Variant>/args". The ratio uses CPU time per iteration (the mean over repetitions when
// there are several); a counter that both report (allocations, multiples of real time) gets a
// ratio of its own.
//
// `make bench` gathers every program's ratios into one table: with CIRRUS_BENCH_TABLE naming a
// file, each program appends its rows to it, tab-separated: figure, ours, baseline, ratio.
class BaselineRatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    struct Figure {
        std::string group;
        std::string variant;
        std::string args;
        double secondsPerIteration = 0.0;
        std::map<std::string, double> counters;
        bool fromMean = false;
    };
    void writeRatios(std::ostream& out, std::ofstream& table, const std::string& name,
                     const Figure& figure, const Figure& baseline) const;

    std::vector<std::string> order;
    std::map<std::string, Figure> figures;
};

} // namespace bench
