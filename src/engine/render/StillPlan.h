#pragma once
// How a frame is drawn over a still picture: the draws of the frame that the still picture already
// holds, and the rest, drawn over it. Draws that touch no common pixel give the same picture in either
// order, so a draw may be left out of the still picture and drawn over it when nothing the still
// picture draws after it reaches its pixels: a wobbling bomb, the ticking timer or a flying star is
// drawn again each frame over a still board, and the board is not.
//
//     if (auto plan = StillPlan::OverStill(frame, stillRecord)) {
//         // copy the still picture, then draw plan->Over
//     } else {
//         StillPlan fresh = StillPlan::NewStill(frame, lastFrame);
//         // draw fresh.Still, keep that picture, then draw fresh.Over
//     }
#include "engine/render/FrameRecord.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace engine {

struct StillPlan {
    std::vector<std::size_t> Still; // draws of the frame in the still picture, in order
    std::vector<std::size_t> Over;  // draws of the frame drawn over it, in order
    double StillArea = 0;           // pixels the draws in it cover, counted per draw
    double OverArea = 0;            // the same for the draws over it

    // The frame over the still picture whose draws `still` records (exactly those, in order); none
    // when the frame lacks one of them or draws under it something that changed.
    static std::optional<StillPlan> OverStill(const FrameRecord& frame, const FrameRecord& still);
    // A new still picture for the frame: its draws that `previous` drew too, in the same order, and
    // that no changed draw before them reaches; the rest are drawn over it.
    static StillPlan NewStill(const FrameRecord& frame, const FrameRecord& previous);
};

} // namespace engine
