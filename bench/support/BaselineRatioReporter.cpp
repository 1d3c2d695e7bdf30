#include "bench/support/BaselineRatioReporter.h"

#include <cstdio>
#include <ostream>

namespace bench {

namespace {

constexpr const char* kBaseline = "Baseline";

} // namespace

void BaselineRatioReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        if (run.error_occurred || run.iterations == 0) {
            continue;
        }
        const bool isMean = run.run_type == Run::RT_Aggregate && run.aggregate_name == "mean";
        if (run.run_type == Run::RT_Aggregate && !isMean) {
            continue;
        }
        const std::string name = run.run_name.str();
        const auto slash = name.find('/');
        const std::string function = name.substr(0, slash);
        const auto underscore = function.find('_');
        if (underscore == std::string::npos) {
            continue;
        }
        Figure figure{function.substr(0, underscore), function.substr(underscore + 1),
                      slash == std::string::npos ? "" : name.substr(slash),
                      run.cpu_accumulated_time / static_cast<double>(run.iterations), isMean};
        auto [it, inserted] = figures.try_emplace(name, figure);
        if (inserted) {
            order.push_back(name);
        } else if (isMean || !it->second.fromMean) {
            it->second = figure;
        }
    }
}

void BaselineRatioReporter::Finalize() {
    std::ostream& out = GetOutputStream();
    bool headerShown = false;
    for (const std::string& name : order) {
        const Figure& figure = figures.at(name);
        if (figure.variant == kBaseline) {
            continue;
        }
        auto baseline = figures.find(figure.group + "_" + kBaseline + figure.args);
        if (baseline == figures.end() || baseline->second.secondsPerIteration <= 0.0) {
            continue;
        }
        if (!headerShown) {
            out << "\nRatio to the baseline of the same run (CPU time per iteration):\n";
            headerShown = true;
        }
        char line[256];
        std::snprintf(line, sizeof line, "  %-40s %8.2fx  (%.3f us vs %.3f us)\n", name.c_str(),
                      figure.secondsPerIteration / baseline->second.secondsPerIteration,
                      figure.secondsPerIteration * 1e6, baseline->second.secondsPerIteration * 1e6);
        out << line;
    }
    ConsoleReporter::Finalize();
}

} // namespace bench
