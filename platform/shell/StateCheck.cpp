/*
 * Turns two state checks into a line naming where they part. Groups are matched by name, not by
 * position: a pass over the recorded groups finds the missing and changed ones, and a second over
 * the current groups finds those the recording lacks.
 */
#include "platform/shell/StateCheck.h"

#include <algorithm>
#include <cstdio>

namespace host {

namespace {

const StateCheck::Group* findGroup(const StateCheck& check, const std::string& name) {
    auto found = std::find_if(check.groups.begin(), check.groups.end(),
                              [&](const StateCheck::Group& group) { return group.name == name; });
    // Points into `check.groups`, so it is valid only while that vector lives and stays unchanged.
    return found == check.groups.end() ? nullptr : &*found;
}

void addPart(std::string& into, const std::string& part) {
    if (!into.empty()) {
        into += ", ";
    }
    into += part;
}

} // namespace

std::string digestHex(std::uint64_t digest) {
    // Room for 16 digits and the terminating zero.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(digest));
    return text;
}

std::string describeDifference(const StateCheck& recorded, const StateCheck& now) {
    std::string differences;
    for (const StateCheck::Group& was : recorded.groups) {
        const StateCheck::Group* is = findGroup(now, was.name);
        if (!is) {
            addPart(differences, was.name + " (not in this build)");
        } else if (is->count != was.count) {
            addPart(differences, was.name + " (" + std::to_string(was.count) + " recorded, " +
                                     std::to_string(is->count) + " now)");
        } else if (is->digest != was.digest) {
            addPart(differences, was.name);
        }
    }
    for (const StateCheck::Group& is : now.groups) {
        if (!findGroup(recorded, is.name)) {
            addPart(differences, is.name + " (not in the recording)");
        }
    }
    // No group was named, yet the totals differ: both are given, since an empty result would read
    // as agreement.
    if (differences.empty() && recorded.digest != now.digest) {
        differences = "the whole (" + digestHex(recorded.digest) + " recorded, " +
                      digestHex(now.digest) + " now)";
    }
    return differences;
}

} // namespace host
