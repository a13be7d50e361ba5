#pragma once
// One game of one level played by one bot through the game player and the real board controller, with
// the game's own tiles, headless, on the engine's virtual clock. The game player deals the level (its
// bombs, pictures and time limit), runs the timer, shifts the tiles by the level's rule and ends the
// game on a cleared board, a time-out or an explosion; the bot taps tiles and asks for hints and
// shuffles. The result is scored as the level end does: the stars collected plus the seconds left, over
// the most stars the board offered plus the tile count, against the level's star thresholds.
//
// Invariant: a run owns its engine and scene for its whole life; nothing outlives it, so runs are
// independent and a seed repeats a run exactly. The catalogue and the save system are the process's,
// in the service container, as the game has them.
#include "BotSkill.h"
#include "levels/DifficultyData.h"
#include "levels/ImageSetDatabase.h"

#include <cstdint>
#include <memory>

namespace pairpath::simulation {

struct GameResult {
    bool Won = false;
    bool Exploded = false;
    double SecondsUsed = 0;
    int Stars = 0;         // 0 to 3, as the level end awards them
    double Progress = 0;   // the level end's result, 0 to 1
    double ClockShare = 0; // the part of Progress that the seconds left gave
    int Reshuffles = 0;    // the board's own reshuffles, when no move was left
    int HintsUsed = 0;
    int ShufflesUsed = 0;
    int Misses = 0;
};

class LevelRun {
public:
    // A bomb's countdown, as the game's bomb tile has it.
    static constexpr int BombSeconds = 60;
    // The simulation's frame: short enough for every animation to play out as in the game.
    static constexpr double FrameSeconds = 0.05;

    // `levelIndex` is the level's position in the catalogue; `difficulty` its time and stars.
    LevelRun(int levelIndex, const DifficultyData& difficulty, const BotSkill& skill,
             ImageSetDatabase& pictures, std::uint32_t seed);
    GameResult Play();

    // The one picture set the runs play with.
    static std::unique_ptr<ImageSetDatabase> MakePictures();

private:
    int _levelIndex;
    DifficultyData _difficulty;
    BotSkill _skill;
    ImageSetDatabase& _pictures;
    std::uint32_t _seed;
};

} // namespace pairpath::simulation
