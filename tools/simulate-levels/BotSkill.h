#pragma once
// How one kind of player plays: how long finding and tapping a pair takes, how often a tap goes to the
// wrong tile, how much the player goes for the long connections that give stars, and when the board's
// aids are reached for. The three skills below span a newcomer, a steady player and a sharp one.
//
// Seconds for a move = Base + Scan * sqrt(live tiles / (2 * open pairs)) * noise + PerCell * distance, where
// distance is the pair's Manhattan distance in cells and the noise is log-normal with spread Spread: a pair
// far apart or one of few open pairs takes longer to find.
#include <array>
#include <string_view>

namespace pairpath::simulation {

struct BotSkill {
    std::string_view Name;
    double Base = 1.0;
    double Scan = 1.0;
    double PerCell = 0.05;
    double Spread = 0.35;
    double MissRate = 0.05;       // share of moves whose second tap lands on a wrong tile first
    double LongLineBias = 0;      // 0: any open pair alike; 1: strongly prefers long connections
    double BombAwareness = 0;     // chance of going for a bomb's pair once its countdown runs low
    int Hints = 0;                // hints the player has for a level
    int Shuffles = 0;             // shuffles the player has for a level
    double StuckAfterSeconds = 8; // a search this long makes the player reach for a hint
};

inline constexpr std::array<BotSkill, 3> Skills{{
    {"novice", 1.5, 1.6, 0.09, 0.45, 0.12, 0.0, 0.3, 1, 1, 9},
    {"steady", 1.0, 1.0, 0.06, 0.35, 0.06, 0.35, 0.7, 2, 1, 7},
    {"sharp", 0.7, 0.6, 0.04, 0.3, 0.02, 0.8, 0.95, 3, 2, 5},
}};

} // namespace pairpath::simulation
