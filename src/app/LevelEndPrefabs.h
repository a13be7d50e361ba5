#pragma once
// The screens that finish a level, as the editor would author them on the 1080 × 1920 page:
// - the level-end screen: a dimmed backdrop over the board, a panel with "Level complete!" and the level
//   number, three star slots whose gold stars fly in from the result bar, the bar with a mark at every
//   star reward, and the home, replay and next buttons (next the largest, since it is what most players
//   want). It carries its own canvas, so its pop-in animates its own buttons only.
// - the rate-the-app popup, a registry popup named RatePopupName: five stars to tap, "Not now" and the
//   rate button, on a backdrop that takes every tap meant for the screens below.
#include "engine/core/Prefab.h"
#include "play/RewardScale.h"

#include <functional>
#include <string>
#include <vector>

namespace pairpath {

struct LevelEndWiring {
    RewardScale Scale; // the shared values of the level just won
    std::function<void()> Next;
    std::function<void()> Replay;
    std::function<void()> Home;
    // The rate request after the show: the registry popup's name and the level numbers that ask.
    std::string RateAppPopupName;
    std::vector<int> RateUsLevels{2, 7};
};

struct LevelEndPrefabs {
    static constexpr int StarSlots = 3;
    static constexpr const char* RatePopupName = "RateApp";

    static engine::Prefab LevelEndScreen(const LevelEndWiring& wiring);
    static engine::Prefab RatePopup();
};

} // namespace pairpath
