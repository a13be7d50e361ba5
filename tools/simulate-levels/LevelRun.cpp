#include "LevelRun.h"

#include "app/BoardPrefabs.h"
#include "board/BoardBehaviour.h"
#include "board/BombBoardItem.h"
#include "engine/async/Task.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/RectTransform.h"
#include "engine/log/Debug.h"
#include "engine/math/Random.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/GridLayoutGroup.h"
#include "framework/values/ObservableValue.h"
#include "framework/values/TimeSpan.h"
#include "levels/BoardArea.h"
#include "levels/ImageSet.h"
#include "play/GamePlayer.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace pairpath::simulation {

namespace {

using engine::GameObject;

// Counts the board's own reshuffles, which it announces in the log.
class ReshuffleCounter final : public engine::LogSink {
public:
    ReshuffleCounter() { engine::Debug::AddSink(this); }
    ~ReshuffleCounter() override { engine::Debug::RemoveSink(this); }
    ReshuffleCounter(const ReshuffleCounter&) = delete;
    ReshuffleCounter& operator=(const ReshuffleCounter&) = delete;
    void Receive(engine::LogLevel, std::string_view text) override { Count += text == "Reshuffle!" ? 1 : 0; }
    int Count = 0;
};

struct Pair {
    BoardSocket* A = nullptr;
    BoardSocket* B = nullptr;
    int Cells = 0;    // cells of the connecting line: the stars the match gives
    int Distance = 0; // Manhattan distance in cells
    bool Bomb = false;
    int BombSecondsLeft = 0;
};

GameObject* Child(const char* name, GameObject* parent, engine::Vector2 size) {
    auto* object = GameObject::Create(name, parent);
    object->transform().sizeDelta = size;
    return object;
}

// The game player and its board, the shared values the scene would hold, and the level's end: everything
// one game needs, torn down with the run.
class Table {
public:
    explicit Table(ImageSetDatabase& pictures) {
        auto* area = Child("Area", nullptr, {1080, 1920});
        auto* cells = Child("Cells", area, {BoardArea::Width, BoardArea::Height});
        auto* layout = cells->AddComponent<engine::GridLayoutGroup>();
        layout->spacing = {BoardArea::Spacing, BoardArea::Spacing};
        auto* effects = Child("Effects", area, {1080, 1920});
        auto* counter = Child("Counter", area, {100, 100});
        counter->transform().SetAnchoredPosition({0, 900});
        Board = GameObject::Create("Board", area)->AddComponent<BoardBehaviour>();

        BoardBehaviour::Setup setup;
        setup.BorderSocketTemplate = BoardPrefabs::Cell();
        setup.ElementsParent = layout;
        setup.StarAndLineParent = &effects->transform();
        setup.StarBehaviourTemplate = BoardPrefabs::Star(&Stars, &Selected);
        setup.StarTarget = &counter->transform();
        setup.BoardDrawerTemplate = BoardPrefabs::Line();
        setup.BoardLineColor = BoardPrefabs::LineColor;
        setup.Stars = &Stars;
        setup.MaxStars = &MaxStars;
        Board->Configure(setup);

        auto* object = GameObject::Create("GamePlayer");
        object->SetActive(false);
        Player = object->AddComponent<GamePlayer>();
        const engine::Color colour = engine::Color::FromRgb(0x4520B6);
        Player->Configure({Board, &pictures, &EnableTimer, &ForceEnableTimer, &Unlocking, &Remaining,
                           BoardPrefabs::Tile(colour), BoardPrefabs::BombTile(colour, LevelRun::BombSeconds),
                           &Selected, &Width, &Height});
        object->SetActive(true);
        Player->CompletedGame.Add([this] { Won = true; });
        Player->TimeUp.Add([this] { TimedOut = true; });
        Player->BombExploded.Add([this] { Exploded = true; });
    }

    void Step(double seconds) {
        Engine.Step(seconds);
        Elapsed += seconds;
    }
    void Wait(double seconds) {
        for (double left = seconds; left > 1e-9 && !Over(); left -= LevelRun::FrameSeconds) {
            Step(std::min(left, LevelRun::FrameSeconds));
        }
    }
    bool Over() const { return Won || TimedOut || Exploded; }

    // The shared values outlive the scene, which the engine tears down first.
    Framework::Utility::ObservableValue<bool> EnableTimer{true};
    Framework::Utility::ObservableValue<bool> ForceEnableTimer{true};
    Framework::Utility::ObservableValue<bool> Unlocking{false};
    Framework::Utility::ObservableValue<Framework::Utility::TimeSpan> Remaining{{}};
    Framework::Utility::ObservableValue<int> Selected{0};
    Framework::Utility::ObservableValue<int> Width{0};
    Framework::Utility::ObservableValue<int> Height{0};
    Framework::Utility::ObservableValue<int> Stars{0};
    Framework::Utility::ObservableValue<int> MaxStars{0};
    engine::Engine Engine;
    BoardBehaviour* Board = nullptr;
    GamePlayer* Player = nullptr;
    double Elapsed = 0;
    bool Won = false;
    bool TimedOut = false;
    bool Exploded = false;
};

std::vector<Pair> OpenPairs(BoardBehaviour& board) {
    const BoardGrid& grid = *board.Elements();
    std::vector<BoardSocket*> live;
    for (int x = 1; x < grid.Width() - 1; ++x) {
        for (int y = 1; y < grid.Height() - 1; ++y) {
            BoardSocket* cell = grid.At(x, y);
            BoardItem* tile = cell->Child();
            if (tile != nullptr && !tile->IsFree() && tile->Identifier()) {
                live.push_back(cell);
            }
        }
    }
    std::vector<Pair> pairs;
    for (std::size_t i = 0; i < live.size(); ++i) {
        for (std::size_t j = i + 1; j < live.size(); ++j) {
            if (live[i]->Child()->Identifier() != live[j]->Child()->Identifier()) {
                continue;
            }
            // The same test a tap makes.
            const PathResult result = board.Logic()->ComputePath(*live[i], *live[j]);
            if (!result.Path || result.Count > 4) {
                continue;
            }
            Pair pair{live[i], live[j], static_cast<int>(result.Path->size()),
                      std::abs(live[i]->Point.X - live[j]->Point.X) +
                          std::abs(live[i]->Point.Y - live[j]->Point.Y)};
            for (BoardSocket* end : {pair.A, pair.B}) {
                if (auto* bomb = dynamic_cast<BombBoardItem*>(end->Child()); bomb && bomb->ShouldTick()) {
                    pair.Bomb = true;
                    pair.BombSecondsLeft = bomb->SecondsToExplode();
                }
            }
            pairs.push_back(pair);
        }
    }
    return pairs;
}

int LiveTiles(BoardBehaviour& board) {
    int live = 0;
    for (BoardItem* item : board.IterateItems()) {
        live += item->IsFree() ? 0 : 1;
    }
    return live;
}

// The lowest countdown of a running bomb, or a large number when none runs.
int LowestBomb(BoardBehaviour& board) {
    int lowest = 1 << 20;
    for (BoardItem* item : board.IterateItems()) {
        if (auto* bomb = dynamic_cast<BombBoardItem*>(item); bomb && !bomb->IsFree() && bomb->ShouldTick()) {
            lowest = std::min(lowest, bomb->SecondsToExplode());
        }
    }
    return lowest;
}

void Tap(BoardSocket& cell) {
    engine::PointerEventData press;
    cell.Child()->OnPointerDown(press);
}

} // namespace

LevelRun::LevelRun(int levelIndex, const DifficultyData& difficulty, const BotSkill& skill,
                   ImageSetDatabase& pictures, std::uint32_t seed)
    : _levelIndex(levelIndex), _difficulty(difficulty), _skill(skill), _pictures(pictures), _seed(seed) {}

// The set every simulated level is played with: the board only compares identifiers, so one distinct
// pixel per picture will do, as many as a packaged set has.
std::unique_ptr<ImageSetDatabase> LevelRun::MakePictures() {
    std::vector<engine::Sprite> sprites;
    for (std::uint32_t i = 0; i < 25; ++i) {
        const std::string name = "simulated" + std::to_string(i);
        sprites.push_back(
            engine::Sprite::Create(engine::Texture::FromPixels(1, 1, {0xFF000000u | i}, name), name));
    }
    return std::make_unique<ImageSetDatabase>(std::vector<std::shared_ptr<ImageSet>>{
        std::make_shared<ImageSet>(0, "simulated", false, engine::Color::White(), std::move(sprites))});
}

GameResult LevelRun::Play() {
    engine::Random::InitState(_seed);
    std::mt19937 random(_seed * 2654435761u + 17);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::normal_distribution<double> normal(0.0, 1.0);

    ReshuffleCounter reshuffles;
    Table table(_pictures);
    BoardBehaviour& board = *table.Board;
    GamePlayer& player = *table.Player;
    table.Selected.SetValue(_levelIndex);
    player.Play();
    const int tiles = LiveTiles(board);
    const int startReshuffles = reshuffles.Count;
    table.Step(FrameSeconds);

    GameResult result;
    int hints = _skill.Hints;
    int shuffles = _skill.Shuffles;
    double sinceMove = 0;
    int idle = 0;
    // A game always ends by the clock; a board that stops answering (a failed reshuffle ends the level
    // with the board locked) is given up once the limit has passed.
    const double giveUpAfter = _difficulty.Seconds + 30.0;
    while (!table.Over() && table.Elapsed < giveUpAfter) {
        if (!board.CanInteract()) {
            table.Step(FrameSeconds);
            sinceMove += FrameSeconds;
            continue;
        }
        std::vector<Pair> pairs = OpenPairs(board);
        const int live = LiveTiles(board);
        if (pairs.empty()) {
            // The board reshuffles by itself when no move is left; give it a frame.
            table.Step(FrameSeconds);
            if (++idle > 200) {
                break;
            }
            continue;
        }
        idle = 0;
        // A bomb running low whose pair can't be joined: reach for a shuffle.
        const bool bombOpen = std::any_of(pairs.begin(), pairs.end(), [](const Pair& p) { return p.Bomb; });
        if (shuffles > 0 && !bombOpen && LowestBomb(board) < 20) {
            --shuffles;
            ++result.ShufflesUsed;
            player.Shuffle();
            table.Wait(1.0);
            sinceMove = 0;
            continue;
        }

        // Which pair the player goes for: near ones are seen first, a keen player goes for long lines and
        // for a bomb that is running out.
        const double spread = std::max(2.0, (table.Board->VisualWidth() + table.Board->VisualHeight()) / 4.0);
        int longest = 0;
        for (const Pair& p : pairs) {
            longest = std::max(longest, p.Cells);
        }
        std::vector<double> weights;
        bool bombChase = false;
        for (const Pair& p : pairs) {
            double w = std::exp(-p.Distance / spread);
            w *= 1 + _skill.LongLineBias * 6 * std::pow(static_cast<double>(p.Cells) / longest, 3);
            if (p.Bomb) {
                // A ticking bomb draws the eye; once it runs low a careful player goes for it first.
                w *= 1 + 20 * _skill.BombAwareness;
                bombChase = bombChase || (p.BombSecondsLeft < 30 && unit(random) < _skill.BombAwareness);
            }
            weights.push_back(w);
        }
        std::discrete_distribution<std::size_t> pick(weights.begin(), weights.end());
        Pair chosen = pairs[pick(random)];
        if (bombChase) {
            for (const Pair& p : pairs) {
                if (p.Bomb && (!chosen.Bomb || p.BombSecondsLeft < chosen.BombSecondsLeft)) {
                    chosen = p;
                }
            }
        }

        const double density =
            std::sqrt(static_cast<double>(live) / (2.0 * static_cast<double>(pairs.size())));
        double think = _skill.Base + _skill.Scan * density * std::exp(_skill.Spread * normal(random)) +
                       _skill.PerCell * chosen.Distance;
        if (think > _skill.StuckAfterSeconds && hints > 0) {
            // Stuck: the hint shows the longest move, and the player taps it.
            --hints;
            ++result.HintsUsed;
            player.ShowHint();
            if (const auto move = board.Logic()->TryGetLongestMove()) {
                chosen.A = move->Start;
                chosen.B = move->Stop;
            }
            think = _skill.StuckAfterSeconds * 0.5 + _skill.Base;
        }
        table.Wait(std::max(0.0, think - sinceMove));
        if (table.Over()) {
            break;
        }
        Tap(*chosen.A);
        if (unit(random) < _skill.MissRate) {
            // The second tap lands on a wrong tile: the selection clears and the player starts again.
            ++result.Misses;
            for (const Pair& p : pairs) {
                if (p.A->Child()->Identifier() != chosen.A->Child()->Identifier()) {
                    Tap(*p.A);
                    break;
                }
            }
            table.Wait(0.6);
            if (table.Over() || !board.CanInteract()) {
                sinceMove = 0;
                continue;
            }
            Tap(*chosen.A);
        }
        Tap(*chosen.B);
        sinceMove = 0;
    }

    result.Won = table.Won;
    result.Exploded = table.Exploded;
    const int secondsLeft = player.Seconds();
    result.SecondsUsed = _difficulty.Seconds - secondsLeft;
    result.Reshuffles = reshuffles.Count - startReshuffles;
    if (result.Won) {
        table.Wait(3.0); // the last stars land on the counter
        const double max = table.MaxStars.Value() + tiles;
        const double value = table.Stars.Value() + secondsLeft;
        result.Progress = max > 0 ? std::clamp(value / max, 0.0, 1.0) : 0.0;
        result.ClockShare = max > 0 ? secondsLeft / max : 0.0;
        for (const RewardData& reward : _difficulty.Rewards) {
            if (reward.Type == RewardType::Star && result.Progress >= reward.TargetPercent / 100.0) {
                result.Stars += reward.Amount;
            }
        }
    }
    return result;
}

} // namespace pairpath::simulation
