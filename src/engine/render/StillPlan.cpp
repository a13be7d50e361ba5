#include "engine/render/StillPlan.h"

#include <algorithm>

namespace engine {

namespace {

// How far ahead a draw of the frame is looked for in the other record: far enough to step over the
// few draws of a tile that went away, near enough to cost little when a draw is new.
constexpr std::size_t LookAhead = 32;

// The draws of `frame` matched in order to draws of `other`: a draw that changed or is new stays
// unmatched, and draws of `other` the frame no longer has are stepped over (when `skipGone`).
std::vector<char> Match(const FrameRecord& frame, const FrameRecord& other, bool skipGone, bool& allFound) {
    std::vector<char> matched(frame.Draws.size(), 0);
    std::size_t j = 0;
    const std::size_t m = other.Draws.size();
    for (std::size_t i = 0; i < frame.Draws.size() && j < m; ++i) {
        if (frame.SameDraw(i, other, j)) {
            matched[i] = 1;
            ++j;
            continue;
        }
        if (!skipGone) {
            continue;
        }
        for (std::size_t k = j + 1; k < std::min(m, j + 1 + LookAhead); ++k) {
            if (frame.SameDraw(i, other, k)) {
                matched[i] = 1;
                j = k + 1;
                break;
            }
        }
    }
    allFound = j == m;
    return matched;
}

// Splits the frame by `matched`; a matched draw that reaches the pixels of an unmatched one before it
// is moved over (when `closeOver`) or spoils the plan (false).
bool Split(const FrameRecord& frame, const std::vector<char>& matched, bool closeOver, StillPlan& plan) {
    std::vector<PixelBox> over;
    PixelBox reach; // around every box in `over`: most draws miss it and need no closer look
    for (std::size_t i = 0; i < frame.Draws.size(); ++i) {
        const PixelBox box = frame.Bounds(i);
        const PixelBox onCanvas{std::max(box.X0, 0), std::max(box.Y0, 0), std::min(box.X1, frame.Width),
                                std::min(box.Y1, frame.Height)};
        bool still = matched[i] != 0;
        if (still && box.Overlaps(reach)) {
            const bool covered =
                std::any_of(over.begin(), over.end(), [&](const PixelBox& o) { return o.Overlaps(box); });
            if (covered && !closeOver) {
                return false;
            }
            still = !covered;
        }
        if (still) {
            plan.Still.push_back(i);
            plan.StillArea += onCanvas.Area();
            continue;
        }
        plan.Over.push_back(i);
        plan.OverArea += onCanvas.Area();
        over.push_back(box);
        reach.Add(box);
    }
    return true;
}

} // namespace

std::optional<StillPlan> StillPlan::OverStill(const FrameRecord& frame, const FrameRecord& still) {
    if (!frame.SameCanvas(still)) {
        return std::nullopt;
    }
    bool allFound = false;
    const std::vector<char> matched = Match(frame, still, false, allFound);
    StillPlan plan;
    if (!allFound || !Split(frame, matched, false, plan)) {
        return std::nullopt;
    }
    return plan;
}

StillPlan StillPlan::NewStill(const FrameRecord& frame, const FrameRecord& previous) {
    bool allFound = false;
    std::vector<char> matched = frame.SameCanvas(previous) ? Match(frame, previous, true, allFound)
                                                           : std::vector<char>(frame.Draws.size(), 0);
    StillPlan plan;
    Split(frame, matched, true, plan);
    return plan;
}

} // namespace engine
