#include "platform/autopilot/AutoplayRun.h"

#include "platform/headless/HeadlessHost.h"

namespace autopilot {

std::unique_ptr<Autopilot> autopilotFor(bool autoplay, bool campaign) {
    if (!autoplay) {
        return nullptr;
    }
    return std::make_unique<Autopilot>(campaign ? Mission::Campaign : Mission::OneBattle);
}

void flyHeadless(host::HeadlessHost& headless, Autopilot& pilot, std::optional<long> frames) {
    headless.feedFrom(&pilot);
    // Stepped until the step in which the pilot saw its mission end: that step still runs, so
    // the last input it gave (a tap on the statistics, say) has its effect on the summary.
    while (!frames || headless.getFramesRun() < static_cast<std::uint64_t>(*frames)) {
        if (!headless.step() || pilot.isOver()) {
            break;
        }
    }
    headless.feedFrom(nullptr);
}

std::string autopilotSummary(const Autopilot* pilot) {
    if (!pilot) {
        return {};
    }
    // Appended to a named string: GCC 12 misreads `" " + fields` as an overlapping copy
    // (-Wrestrict) once it inlines this at -O3.
    std::string fields = " ";
    fields += pilot->summaryFields();
    return fields;
}

} // namespace autopilot
