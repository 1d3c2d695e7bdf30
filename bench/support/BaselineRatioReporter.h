#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace bench {

// The console table, followed by every figure divided by its baseline from the same run.
//
// Benchmarks are paired by name: "Group_Baseline/args" is the baseline of every other
// "Group_<Variant>/args". The ratio uses CPU time per iteration (the mean over repetitions when
// there are several).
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
        bool fromMean = false;
    };
    std::vector<std::string> order;
    std::map<std::string, Figure> figures;
};

} // namespace bench
