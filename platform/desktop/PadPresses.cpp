/*
 * Counts how many holders keep each remote button down, across pads and across the buttons and
 * stick of one pad. An input first becomes the edges of a single holder, and merge() then passes
 * on those that change the remote's own state.
 */
#include "platform/desktop/PadPresses.h"

namespace host {

std::vector<PadPresses::Edge> PadPresses::merge(const std::vector<Edge>& holderEdges) {
    std::vector<Edge> edges;
    for (const Edge& edge : holderEdges) {
        int& count = holders[edge.button];
        if (edge.pressed) {
            // With the d-pad and then the stick pushed left, the count goes 1, 2 and gives one
            // press; letting both go takes it to 1, 0 and gives one release.
            if (count++ == 0) {
                edges.push_back(edge);
            }
        } else if (count > 0 && --count == 0) {
            edges.push_back(edge);
        }
    }
    return edges;
}

std::vector<PadPresses::Edge> PadPresses::buttonDown(int pad, RemoteButton button) {
    if (!pads[pad].buttons.insert(button).second) {
        return {};
    }
    return merge({{button, true}});
}

std::vector<PadPresses::Edge> PadPresses::buttonUp(int pad, RemoteButton button) {
    auto found = pads.find(pad);
    if (found == pads.end() || found->second.buttons.erase(button) == 0) {
        return {};
    }
    return merge({{button, false}});
}

std::vector<PadPresses::Edge> PadPresses::stickX(int pad, int value) {
    return merge(pads[pad].stick.moveX(value));
}

std::vector<PadPresses::Edge> PadPresses::stickY(int pad, int value) {
    return merge(pads[pad].stick.moveY(value));
}

std::vector<PadPresses::Edge> PadPresses::padRemoved(int pad) {
    auto found = pads.find(pad);
    if (found == pads.end()) {
        return {};
    }
    // The edges are gathered before the erase because they are read from the entry itself.
    std::vector<Edge> released = found->second.stick.releaseAll();
    for (RemoteButton button : found->second.buttons) {
        released.push_back({button, false});
    }
    pads.erase(found);
    return merge(released);
}

} // namespace host
