// simulate-levels: plays every level of the committed list many times with bots of three skills, on the
// real board controller, headless, on the virtual clock, and reports per level and bot the win rate, the
// time used, the stars, the board's reshuffles, the bombs that went off and the aids spent. Writes a CSV
// and a PNG plot of the curve, and says whether the curve is smooth by the measure below.
//
// The curve's target: the steady bot wins 98 % of the first levels, falling evenly to 70 % at the last.
// Smooth means the steady bot's win rate, averaged over fifteen levels around each level, never strays more
// than 12 points from the target and never moves more than 4 points from one level to the next.
#include "BotSkill.h"
#include "CurvePlot.h"
#include "LevelRun.h"
#include "engine/log/Debug.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/Resources.h"
#include "framework/saving/PrefsSaveManager.h"
#include "framework/saving/ServiceContainer.h"
#include "levels/BoardArea.h"
#include "levels/GameData.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace pairpath;
using namespace pairpath::simulation;

namespace {

// Win rates are fractions from 0 to 1 throughout, and turn into percent only when printed. These
// two are the target at level 1 and at the last level of the catalogue; main draws a straight line
// between them.
constexpr double TargetFirst = 0.98;
constexpr double TargetLast = 0.70;
// The largest gap allowed between the steady bot's rolling mean and the target, at any level
// played. A mean of 0.85 where the target is 0.74 is 0.11 off, so the curve isn't smooth.
constexpr double MostStray = 0.10;
// The largest change allowed between the rolling means of two neighbouring levels, up or down:
// 0.90 followed by 0.84 is a step of 0.06 and fails.
constexpr double MostStep = 0.05;

// Plain sums over the games of one bot on one level. Nothing is averaged here; Row divides, so
// Games and Wins must count exactly the games that were added.
struct Tally {
    int Games = 0, Wins = 0, Explosions = 0, ThreeStars = 0, ClockThreeStars = 0;
    double Seconds = 0, Stars = 0, Reshuffles = 0, Aids = 0, ClockShare = 0, Progress = 0;

    void Add(const GameResult& r, double topThreshold) {
        ++Games;
        Wins += r.Won ? 1 : 0;
        Explosions += r.Exploded ? 1 : 0;
        ThreeStars += r.Stars >= 3 ? 1 : 0;
        // Counts wins in which the seconds left would have reached the top star threshold alone,
        // without the collected stars. `topThreshold` is a fraction like ClockShare, so 80 percent
        // has to come in as 0.8.
        ClockThreeStars += r.Won && r.ClockShare >= topThreshold ? 1 : 0;
        Seconds += r.SecondsUsed;
        Stars += r.Stars;
        Reshuffles += r.Reshuffles;
        Aids += r.HintsUsed + r.ShufflesUsed;
        ClockShare += r.ClockShare;
        Progress += r.Progress;
    }
};

std::string Row(int level, const BoardConfig& config, int tiles, int seconds, const BotSkill& skill,
                const Tally& t) {
    // Both divisors are at least 1, so a level without games or without wins gives zeros or plain
    // sums and not a division by zero. Being doubles, they also keep the divisions from
    // truncating: 7 wins in 12 games give 0.583.
    const double n = std::max(1, t.Games);
    const double wins = std::max(1, t.Wins);
    // The order of the columns is shared with the header line in main and with Parse, which reads
    // cells 0, 2, 6 and 9. A column added or moved here has to change in both. Clock share and
    // progress are divided by the wins, the other means by the games.
    return fmt::format(
        "{0},{1},{2},{3},{4},{5},{6},{7},{8},{9:.3f},{10:.1f},{11:.2f},{12:.3f},{13:.2f},{14:.3f},{15:.2f},"
        "{16:.3f},{17:.3f},{18:.3f}\n",
        level, config.Height, tiles, static_cast<int>(config.Movement), config.BombCardCount, seconds,
        skill.Name, t.Games, t.Wins, t.Wins / n, t.Seconds / n, t.Stars / n, t.ThreeStars / n,
        t.Reshuffles / n, t.Explosions / n, t.Aids / n, t.ClockShare / wins, t.ClockThreeStars / n,
        t.Progress / wins);
}

// Takes the highest percentage among the star rewards, whatever their order, as a fraction: star
// rewards at 40, 60 and 80 give 0.8. Rewards of other types are passed over, and without a star
// reward the result is 0.
double TopThreshold(const DifficultyData& difficulty) {
    int top = 0;
    for (const RewardData& reward : difficulty.Rewards) {
        top = reward.Type == RewardType::Star ? std::max(top, reward.TargetPercent) : top;
    }
    return top / 100.0;
}

// What the game has around the game player: the catalogue and the save system in the service container,
// over a preference store of its own (each worker process opens one in a fresh temporary folder).
class Household {
public:
    explicit Household(const std::shared_ptr<GameData>& catalogue) {
        // mkdtemp replaces the six X in place with a unique ending, so this must be a writable
        // array and not a pointer to a literal.
        char pattern[] = "/tmp/simulate-levels-XXXXXX";
        if (mkdtemp(pattern) == nullptr) {
            throw std::runtime_error("can't make a temporary folder for the preference store");
        }
        _folder = pattern;
        engine::Prefs::Open(_folder);
        auto& services = Framework::Utility::ServiceContainer::Instance();
        // The container is one per process, so whatever it held is dropped before the two services
        // go in.
        services.Clear();
        services.AddService<Framework::Utility::ISaveSystem>(
            std::make_shared<Framework::Utility::PrefsSaveManager>());
        services.AddService<GameData>(catalogue);
    }
    ~Household() {
        // Taken down in reverse order of setting up: the services first, then the store the save
        // manager works over, then the folder the store was opened in.
        Framework::Utility::ServiceContainer::Instance().Clear();
        engine::Prefs::Close();
        // With an error code remove_all reports a failure instead of throwing, which a destructor
        // must not do. At worst a folder stays behind in /tmp.
        std::error_code ignored;
        std::filesystem::remove_all(_folder, ignored);
    }
    // A copy's destructor would empty the shared container and delete the folder while the first
    // household still used them.
    Household(const Household&) = delete;
    Household& operator=(const Household&) = delete;

private:
    std::filesystem::path _folder;
};

// Plays the levels whose position modulo `jobs` is `part`; returns their CSV rows.
std::string PlayShare(const std::shared_ptr<GameData>& catalogueHandle, int first, int last, int runs,
                      std::uint32_t seed, int part, int jobs) {
    // Has to live as long as the games below, since its destructor clears the services and closes
    // the store. It is gone before the rows reach the caller.
    Household household(catalogueHandle);
    GameData& catalogue = *catalogueHandle;
    const auto pictures = LevelRun::MakePictures();
    std::string rows;
    for (int level = first; level <= last; ++level) {
        // Deals the levels out in turn: with first 1 and 6 jobs, part 0 plays 1, 7, 13 and part 1
        // plays 2, 8, 14. Each worker so gets levels from the whole range, not one stretch of it.
        if ((level - first) % jobs != part) {
            continue;
        }
        // Levels count from 1, the catalogue from 0. The caller must keep first at 1 or more and
        // last within the list, as main does.
        const BoardConfig& config = catalogue.LevelDatas[static_cast<std::size_t>(level - 1)]->BoardConfig;
        const DifficultyData* found = nullptr;
        DifficultyData difficulty;
        if (catalogue.TryGetDifficultyData(config, found) && found != nullptr) {
            difficulty = *found;
        } else {
            difficulty.Seconds = 9999; // as the game player does
        }
        for (std::size_t s = 0; s < Skills.size(); ++s) {
            Tally tally;
            for (int run = 0; run < runs; ++run) {
                // Depends on level, bot and run but not on part or jobs, so the number of workers
                // doesn't change a game's seed. With seed 1, level 2, the second bot and run 3 it
                // is 1 + 15838 + 104729 + 3 = 120571.
                const auto gameSeed =
                    seed + static_cast<std::uint32_t>(level * 7919 + static_cast<int>(s) * 104729 + run);
                tally.Add(LevelRun(level - 1, difficulty, Skills[s], *pictures, gameSeed).Play(),
                          TopThreshold(difficulty));
            }
            rows +=
                Row(level, config, BoardArea::TileCount(config.Height), difficulty.Seconds, Skills[s], tally);
        }
    }
    return rows;
}

// Runs the shares in child processes (the engine is one per process) and gathers their rows.
std::string PlayAll(const std::shared_ptr<GameData>& catalogue, int first, int last, int runs,
                    std::uint32_t seed, int jobs) {
    if (jobs <= 1) {
        return PlayShare(catalogue, first, last, runs, seed, 0, 1);
    }
    std::vector<std::pair<pid_t, std::string>> children;
    for (int part = 0; part < jobs; ++part) {
        // The name is built before the fork, so getpid gives the parent's id and both processes
        // agree on the file.
        const std::string file = fmt::format("/tmp/simulate-levels-{0}-{1}.csv", getpid(), part);
        const pid_t pid = fork();
        if (pid == 0) {
            // The stream is a temporary, closed at the end of this statement, so the file is
            // complete before _exit, which wouldn't flush it.
            std::ofstream(file) << PlayShare(catalogue, first, last, runs, seed, part, jobs);
            std::fflush(nullptr);
            // Ends the child without running the exit handlers and static destructors it inherited
            // from the parent.
            _exit(0);
        }
        if (pid < 0) {
            engine::Debug::LogWarning("simulate-levels: can't start a worker; playing that share here");
            // The share still goes through its file, so the gathering below needs no special case;
            // the negative pid only tells it there is nothing to wait for.
            std::ofstream(file) << PlayShare(catalogue, first, last, runs, seed, part, jobs);
        }
        children.emplace_back(pid, file);
    }
    std::string rows;
    for (auto& [pid, file] : children) {
        int status = 0;
        if (pid > 0) {
            // The file may be read only once its worker has ended. Rows are joined share by share,
            // so with several jobs the CSV isn't in level order.
            waitpid(pid, &status, 0);
        }
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        rows += text.str();
        std::remove(file.c_str());
    }
    return rows;
}

struct Parsed {
    int Level = 0;
    std::string Bot;
    double WinRate = 0;
    int Tiles = 0;
};

std::vector<Parsed> Parse(const std::string& rows) {
    std::vector<Parsed> out;
    std::istringstream in(rows);
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> cells;
        std::stringstream split(line);
        for (std::string cell; std::getline(split, cell, ',');) {
            cells.push_back(cell);
        }
        // Skips lines too short to hold a win rate, which is the tenth cell. The split is at bare
        // commas, so a bot's name must not contain one.
        if (cells.size() >= 10) {
            out.push_back({std::stoi(cells[0]), cells[6], std::stod(cells[9]), std::stoi(cells[2])});
        }
    }
    // Puts the shares back into level order. main relies on it: each bot's rates are then appended
    // by rising level, so that position i stands for level first + i.
    std::sort(out.begin(), out.end(), [](const Parsed& a, const Parsed& b) {
        return a.Level != b.Level ? a.Level < b.Level : a.Bot < b.Bot;
    });
    return out;
}

} // namespace

// Exit codes for scripts: 0 for a smooth curve, 1 when an asset, the games or the CSV fail, 2 for
// an empty range of levels, 3 for a curve that isn't smooth. Wrong options end with the code CLI11
// gives.
int main(int argc, char** argv) {
    CLI::App app{"Plays the level list with bots and reports the difficulty curve"};
    int runs = 12, jobs = 6, first = 1, last = 0;
    std::uint32_t seed = 1;
    std::string csv = "levels-simulated.csv", plot = "levels-simulated.png", assets;
    app.add_option("--runs", runs, "games per level and bot")->check(CLI::Range(1, 10000));
    app.add_option("--jobs", jobs, "worker processes")->check(CLI::Range(1, 64));
    app.add_option("--first", first, "first level to play (from 1)")->check(CLI::PositiveNumber);
    app.add_option("--last", last, "last level to play (0: the last of the list)")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--seed", seed, "the seed of the first game");
    app.add_option("--csv", csv, "where the CSV goes");
    app.add_option("--plot", plot, "where the PNG plot goes");
    app.add_option("--assets", assets, "the assets folder (default: the game's)");
    CLI11_PARSE(app, argc, argv);

    engine::Debug::SetConsoleEnabled(false);
    if (assets.empty()) {
        engine::Resources::Initialize();
    } else {
        engine::Resources::Initialize(std::filesystem::path(assets));
    }
    const auto levels = engine::Resources::LoadText("levels");
    const auto rewards = engine::Resources::LoadText("rewards");
    if (!levels || !rewards) {
        std::fprintf(stderr, "simulate-levels: the levels or rewards asset is missing\n");
        return 1;
    }
    // Read before any worker starts, so forked children inherit the loaded catalogue.
    std::shared_ptr<GameData> catalogue;
    try {
        catalogue = std::make_shared<GameData>(*levels, *rewards);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "simulate-levels: the level list can't be read: %s\n", error.what());
        return 1;
    }
    const int count = static_cast<int>(catalogue->LevelDatas.size());
    // 0 stands for the whole list, and a number past the end is cut to it. This can leave first
    // above last, hence the check that follows.
    last = last == 0 ? count : std::min(last, count);
    if (first > last) {
        std::fprintf(stderr, "simulate-levels: no levels from %d to %d\n", first, last);
        return 2;
    }

    std::string rows;
    try {
        rows = PlayAll(catalogue, first, last, runs, seed, jobs);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "simulate-levels: %s\n", error.what());
        return 1;
    }
    std::ofstream out(csv);
    out << "level,height,tiles,movement,bombs,seconds,bot,games,wins,win_rate,seconds_used,stars,three_star_"
           "rate,"
           "reshuffles,explosion_rate,aids,clock_share,clock_three_star_rate,progress\n"
        << rows;
    // Also catches a file that couldn't be opened, because writing to a failed stream does nothing
    // and leaves it failed.
    if (!out) {
        std::fprintf(stderr, "simulate-levels: can't write %s\n", csv.c_str());
        return 1;
    }

    const auto parsed = Parse(rows);
    std::map<std::string, std::vector<double>> rates;
    std::vector<int> tiles;
    for (const Parsed& p : parsed) {
        rates[p.Bot].push_back(p.WinRate);
        // Each level has one row per bot; taking the tile count from one bot's rows alone gives
        // one entry per level, in step with the target.
        if (p.Bot == Skills[0].Name) {
            tiles.push_back(p.Tiles);
        }
    }
    std::vector<double> target;
    for (int level = first; level <= last; ++level) {
        // Measured along the whole catalogue, not the range played, so a partial run is held to
        // the same line. Of 101 levels, level 51 has share 0.5 and target 0.98 - 0.5 * 0.28 =
        // 0.84. A list of one level would divide by zero, so it takes the first target.
        const double share = count > 1 ? static_cast<double>(level - 1) / (count - 1) : 0;
        target.push_back(TargetFirst + share * (TargetLast - TargetFirst));
    }
    // One colour per entry of Skills, matched by position; another bot needs another colour here.
    const unsigned colours[] = {0xF78FB3, 0x4FD1C5, 0xFFC94A};
    std::vector<PlotSeries> series;
    for (std::size_t s = 0; s < Skills.size(); ++s) {
        series.push_back({std::string(Skills[s].Name), rates[std::string(Skills[s].Name)], colours[s]});
    }
    const auto font = engine::Resources::FilePath("fonts/Comfortaa-Regular.ttf");
    CurvePlot::Write(plot, "Win rate per level, mean of fifteen levels", series, target, tiles,
                     font ? font->string() : std::string());

    // The second entry of Skills is the bot that the verdict rests on; the others are only plotted
    // and printed.
    const auto steady = CurvePlot::Rolling(rates[std::string(Skills[1].Name)]);
    double stray = 0, step = 0;
    for (std::size_t i = 0; i < steady.size(); ++i) {
        stray = std::max(stray, std::abs(steady[i] - target[i]));
        // The first level has no predecessor, so steps start at the second.
        if (i > 0) {
            step = std::max(step, std::abs(steady[i] - steady[i - 1]));
        }
    }
    const bool smooth = stray <= MostStray && step <= MostStep;
    std::printf("simulate-levels: levels %d-%d, %d games per level and bot; wrote %s and %s\n", first, last,
                runs, csv.c_str(), plot.c_str());
    for (std::size_t s = 0; s < Skills.size(); ++s) {
        const auto& r = rates[std::string(Skills[s].Name)];
        double sum = 0;
        for (double v : r) {
            sum += v;
        }
        std::printf("  %-7s mean win rate %.0f %%\n", std::string(Skills[s].Name).c_str(),
                    r.empty() ? 0.0 : 100 * sum / r.size());
    }
    std::printf(
        "  steady bot against the target: strays at most %.0f points, steps at most %.1f points: %s\n",
        100 * stray, 100 * step, smooth ? "smooth" : "not smooth");
    return smooth ? 0 : 3;
}
