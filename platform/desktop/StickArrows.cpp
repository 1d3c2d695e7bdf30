/*
 * Turns the analogue position of a stick into press and release edges for four arrows, treating
 * each axis on its own. The held direction and the new value give the next direction as -1, 0 or
 * 1, and change() stores it and reports the difference.
 */
#include "platform/desktop/StickArrows.h"

namespace host {

namespace {

int directionFor(int held, int value) {
    if (value >= StickArrows::kPressThreshold) {
        return 1;
    }
    if (value <= -StickArrows::kPressThreshold) {
        return -1;
    }
    // Between the thresholds a held direction stays held.
    if (held > 0 && value > StickArrows::kReleaseThreshold) {
        return held;
    }
    if (held < 0 && value < -StickArrows::kReleaseThreshold) {
        return held;
    }
    return 0;
}

std::vector<StickArrows::Edge> change(int& held, int next, RemoteButton negative,
                                      RemoteButton positive) {
    std::vector<StickArrows::Edge> edges;
    if (next == held) {
        return edges;
    }
    if (held != 0) {
        // The release goes first, so a jump from -1 to 1 on the x axis gives Left released and
        // then Right pressed.
        edges.push_back({held < 0 ? negative : positive, false});
    }
    if (next != 0) {
        edges.push_back({next < 0 ? negative : positive, true});
    }
    held = next;
    return edges;
}

} // namespace

std::vector<StickArrows::Edge> StickArrows::moveX(int value) {
    return change(x, directionFor(x, value), RemoteButton::Left, RemoteButton::Right);
}

std::vector<StickArrows::Edge> StickArrows::moveY(int value) {
    return change(y, directionFor(y, value), RemoteButton::Up, RemoteButton::Down);
}

std::vector<StickArrows::Edge> StickArrows::releaseAll() {
    // Moving to 0 also clears the held direction, so a second call returns no edges.
    std::vector<Edge> edges = change(x, 0, RemoteButton::Left, RemoteButton::Right);
    for (const Edge& edge : change(y, 0, RemoteButton::Up, RemoteButton::Down)) {
        edges.push_back(edge);
    }
    return edges;
}

} // namespace host
