/*
 * Gathers benchmark runs into one figure per name and, once all are in, divides each by the figure
 * whose variant is Baseline within the same group and arguments. ReportRuns fills the map and
 * records names in first-seen order. Finalize walks that order, so a baseline may run before or
 * after the benchmarks compared with it. Each ratio goes to the console stream and, when the
 * environment variable names a file, to that file as well.
 */
#include "bench/support/BaselineRatioReporter.h"

#include <cstdio>
#include <cstdlib>
#include <ostream>

namespace bench {

namespace {

constexpr const char* kBaseline = "Baseline";
constexpr const char* kTableVariable = "CIRRUS_BENCH_TABLE";

std::string format(const char* pattern, double value) {
    char text[48];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

void writeRow(std::ofstream& table, const std::string& figure, const std::string& ours,
              const std::string& baseline, double ratio) {
    if (table) {
        table << figure << '\t' << ours << '\t' << baseline << '\t' << format("%.2fx", ratio)
              << '\n';
    }
}

} // namespace

void BaselineRatioReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        if (run.error_occurred || run.iterations == 0) {
            continue;
        }
        // With repetitions the library also reports aggregates; only the mean is kept, so a median
        // or deviation is not taken for a timing.
        const bool isMean = run.run_type == Run::RT_Aggregate && run.aggregate_name == "mean";
        if (run.run_type == Run::RT_Aggregate && !isMean) {
            continue;
        }
        const std::string name = run.run_name.str();
        const auto slash = name.find('/');
        const std::string function = name.substr(0, slash);
        // SpriteDraw_Batched/500 splits into group SpriteDraw, variant Batched and args /500. The
        // slash stays in args, so Finalize can rebuild the baseline's name by joining the parts.
        const auto underscore = function.find('_');
        if (underscore == std::string::npos) {
            continue;
        }
        // The accumulated time covers all iterations, hence the division; runs with zero
        // iterations were skipped above.
        Figure figure{function.substr(0, underscore), function.substr(underscore + 1),
                      slash == std::string::npos ? "" : name.substr(slash),
                      run.cpu_accumulated_time / static_cast<double>(run.iterations),
                      {},
                      isMean};
        for (const auto& [counter, value] : run.counters) {
            figure.counters[counter] = value.value;
        }
        auto [it, inserted] = figures.try_emplace(name, figure);
        if (inserted) {
            order.push_back(name);
        } else if (isMean || !it->second.fromMean) {
            // A mean replaces single repetitions, and a later repetition replaces an earlier one,
            // but a repetition never replaces a mean.
            it->second = figure;
        }
    }
}

void BaselineRatioReporter::Finalize() {
    std::ostream& out = GetOutputStream();
    std::ofstream table;
    // When the variable is unset or empty the table stays unopened and only the console shows the
    // ratios.
    if (const char* path = std::getenv(kTableVariable); path && *path) {
        table.open(path, std::ios::app);
    }
    bool headerShown = false;
    for (const std::string& name : order) {
        const Figure& figure = figures.at(name);
        if (figure.variant == kBaseline) {
            continue;
        }
        auto baseline = figures.find(figure.group + "_" + kBaseline + figure.args);
        // The baseline's time is the divisor, so a missing or zero one drops the whole figure,
        // counters included.
        if (baseline == figures.end() || baseline->second.secondsPerIteration <= 0.0) {
            continue;
        }
        if (!headerShown) {
            out << "\nRatio to the baseline of the same run (CPU time per iteration):\n";
            headerShown = true;
        }
        writeRatios(out, table, name, figure, baseline->second);
    }
    ConsoleReporter::Finalize();
}

void BaselineRatioReporter::writeRatios(std::ostream& out, std::ofstream& table,
                                        const std::string& name, const Figure& figure,
                                        const Figure& baseline) const {
    // 3 us against a baseline of 2 us gives 1.50x, so above 1 means slower than the baseline.
    const double ratio = figure.secondsPerIteration / baseline.secondsPerIteration;
    char line[256];
    std::snprintf(line, sizeof line, "  %-40s %8.2fx  (%.3f us vs %.3f us)\n", name.c_str(),
                  ratio, figure.secondsPerIteration * 1e6, baseline.secondsPerIteration * 1e6);
    out << line;
    writeRow(table, name, format("%.3f us", figure.secondsPerIteration * 1e6),
             format("%.3f us", baseline.secondsPerIteration * 1e6), ratio);
    for (const auto& [counter, value] : figure.counters) {
        auto theirs = baseline.counters.find(counter);
        // A count that is zero on the baseline's side has no ratio to show.
        if (theirs == baseline.counters.end() || theirs->second == 0.0) {
            continue;
        }
        const double counterRatio = value / theirs->second;
        std::snprintf(line, sizeof line, "  %-40s %8.2fx  (%g vs %g)\n",
                      (name + " " + counter).c_str(), counterRatio, value, theirs->second);
        out << line;
        writeRow(table, name + " " + counter, format("%g", value), format("%g", theirs->second),
                 counterRatio);
    }
}

} // namespace bench
