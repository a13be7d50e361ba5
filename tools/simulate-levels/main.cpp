// simulate-levels: plays every level of the committed list many times with bots of three skills, on the
// real board controller, headless, on the virtual clock, and reports per level and bot the win rate, the
// time used, the stars, the board's reshuffles, the bombs that went off and the aids spent. Writes a CSV
// and a PNG plot of the curve, and says whether the curve is smooth by the measure below. On request it
// also writes every single game (--games), which is what the level list's time limits are tuned from: a
// game played without a time limit tells how it would have ended under any limit.
//
// The curve's target: the steady bot wins 98 % of the first levels, falling evenly to 70 % at the last.
// Smooth means the steady bot's win rate, averaged over fifteen levels around each level, never strays more
// than 10 points from the target and never moves more than 5 points from one level to the next. With a
// few dozen games per level the average itself wobbles by a point or two, so the program also says how
// far chance alone may move it.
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

// One game as a CSV row: enough to replay its end under another time limit (a game won in `seconds_used`
// is won under any limit at least that long) or to count what ended it.
std::string GameRow(int level, const BotSkill& skill, int run, const GameResult& r) {
    return fmt::format("{0},{1},{2},{3},{4},{5:.0f},{6},{7:.3f},{8:.3f},{9},{10}\n", level, skill.Name, run,
                       r.Won ? 1 : 0, r.Exploded ? 1 : 0, r.SecondsUsed, r.Stars, r.Progress, r.ClockShare,
                       r.HintsUsed, r.ShufflesUsed);
}

// The CSV rows of a share of the levels: one per level and bot, and one per game.
struct Rows {
    std::string Levels;
    std::string Games;
};

// Plays the levels whose position modulo `jobs` is `part` with the bots `bots` (positions in Skills).
Rows PlayShare(const std::shared_ptr<GameData>& catalogueHandle, int first, int last, int runs,
               std::uint32_t seed, const std::vector<std::size_t>& bots, int part, int jobs) {
    Household household(catalogueHandle);
    GameData& catalogue = *catalogueHandle;
    const auto pictures = LevelRun::MakePictures();
    Rows rows;
    for (int level = first; level <= last; ++level) {
        if ((level - first) % jobs != part) {
            continue;
        }
        const BoardConfig& config = catalogue.LevelDatas[static_cast<std::size_t>(level - 1)]->BoardConfig;
        const DifficultyData* found = nullptr;
        DifficultyData difficulty;
        if (catalogue.TryGetDifficultyData(config, found) && found != nullptr) {
            difficulty = *found;
        } else {
            difficulty.Seconds = 9999; // as the game player does
        }
        for (const std::size_t s : bots) {
            Tally tally;
            for (int run = 0; run < runs; ++run) {
                const auto gameSeed =
                    seed + static_cast<std::uint32_t>(level * 7919 + static_cast<int>(s) * 104729 + run);
                const GameResult result =
                    LevelRun(level - 1, difficulty, Skills[s], *pictures, gameSeed).Play();
                tally.Add(result, TopThreshold(difficulty));
                rows.Games += GameRow(level, Skills[s], run, result);
            }
            rows.Levels +=
                Row(level, config, BoardArea::TileCount(config.Height), difficulty.Seconds, Skills[s], tally);
        }
    }
    return rows;
}

std::string ReadAndRemove(const std::string& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    std::remove(file.c_str());
    return text.str();
}

// Runs the shares in child processes (the engine is one per process) and gathers their rows.
Rows PlayAll(const std::shared_ptr<GameData>& catalogue, int first, int last, int runs, std::uint32_t seed,
             const std::vector<std::size_t>& bots, int jobs) {
    if (jobs <= 1) {
        return PlayShare(catalogue, first, last, runs, seed, bots, 0, 1);
    }
    auto playInto = [&](const std::string& file, int part) {
        const Rows rows = PlayShare(catalogue, first, last, runs, seed, bots, part, jobs);
        std::ofstream(file) << rows.Levels;
        std::ofstream(file + ".games") << rows.Games;
    };
    std::vector<std::pair<pid_t, std::string>> children;
    for (int part = 0; part < jobs; ++part) {
        const std::string file = fmt::format("/tmp/simulate-levels-{0}-{1}.csv", getpid(), part);
        const pid_t pid = fork();
        if (pid == 0) {
            playInto(file, part);
            std::fflush(nullptr);
            _exit(0);
        }
        if (pid < 0) {
            engine::Debug::LogWarning("simulate-levels: can't start a worker; playing that share here");
            playInto(file, part);
        }
        children.emplace_back(pid, file);
    }
    Rows rows;
    for (auto& [pid, file] : children) {
        int status = 0;
        if (pid > 0) {
            waitpid(pid, &status, 0);
        }
        rows.Levels += ReadAndRemove(file);
        rows.Games += ReadAndRemove(file + ".games");
    }
    return rows;
}

// The bots named on the command line as positions in Skills, in Skills' order; all when none is named.
std::vector<std::size_t> ChosenBots(const std::vector<std::string>& names) {
    std::vector<std::size_t> bots;
    for (std::size_t s = 0; s < Skills.size(); ++s) {
        if (names.empty() || std::find(names.begin(), names.end(), Skills[s].Name) != names.end()) {
            bots.push_back(s);
        }
    }
    return bots;
}

struct Parsed {
    int Level = 0;
    std::string Bot;
    double WinRate = 0;
    int Tiles = 0;
    int Games = 0;
    double ThreeStarRate = 0;
    double ClockThreeStarRate = 0;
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
        if (cells.size() >= 18) {
            out.push_back({std::stoi(cells[0]), cells[6], std::stod(cells[9]), std::stoi(cells[2]),
                           std::stoi(cells[7]), std::stod(cells[12]), std::stod(cells[17])});
        }
    }
    std::sort(out.begin(), out.end(), [](const Parsed& a, const Parsed& b) {
        return a.Level != b.Level ? a.Level < b.Level : a.Bot < b.Bot;
    });
    return out;
}

// The curve measured against the target: how far the steady bot's fifteen-level mean strays from it, how
// far the mean moves from one level to the next, and how much of either chance alone could make (the
// standard error of a mean of `games` games a level, at its largest along the curve).
struct Judgement {
    double Stray = 0, Step = 0, StrayError = 0, StepError = 0;
    bool Smooth() const { return Stray <= MostStray && Step <= MostStep; }
};

Judgement Judge(const std::vector<double>& rates, const std::vector<double>& target, int games) {
    Judgement j;
    const auto mean = CurvePlot::Rolling(rates);
    std::vector<double> variance;
    for (double rate : rates) {
        // A level won every time still has some doubt left: count one more win and one more loss.
        const double n = std::max(1, games);
        const double p = (rate * n + 1) / (n + 2);
        variance.push_back(p * (1 - p) / n);
    }
    const auto meanVariance = CurvePlot::Rolling(variance); // the mean of the variances over the window
    for (std::size_t i = 0; i < mean.size(); ++i) {
        const std::size_t from = i >= 7 ? i - 7 : 0;
        const double window = static_cast<double>(std::min(mean.size(), i + 8) - from);
        j.Stray = std::max(j.Stray, std::abs(mean[i] - target[i]));
        j.StrayError = std::max(j.StrayError, std::sqrt(meanVariance[i] / window));
        if (i > 0) {
            j.Step = std::max(j.Step, std::abs(mean[i] - mean[i - 1]));
            j.StepError = std::max(j.StepError, std::sqrt(variance[i] + variance[i - 1]) / window);
        }
    }
    return j;
}

std::vector<double> Target(int first, int last, int count) {
    std::vector<double> target;
    for (int level = first; level <= last; ++level) {
        const double share = count > 1 ? static_cast<double>(level - 1) / (count - 1) : 0;
        target.push_back(TargetFirst + share * (TargetLast - TargetFirst));
    }
    return target;
}

// Each bot's mean win rate over the whole run and over bands of forty levels.
void PrintBands(const std::map<std::string, std::vector<double>>& rates, int first) {
    constexpr int Band = 40;
    for (const auto& skill : Skills) {
        const auto found = rates.find(std::string(skill.Name));
        if (found == rates.end() || found->second.empty()) {
            continue;
        }
        const auto& r = found->second;
        std::string bands;
        for (std::size_t from = 0; from < r.size(); from += Band) {
            const std::size_t to = std::min(r.size(), from + Band);
            double sum = 0;
            for (std::size_t i = from; i < to; ++i) {
                sum += r[i];
            }
            bands +=
                fmt::format(" {0}-{1}: {2:.0f} %", first + static_cast<int>(from),
                            first + static_cast<int>(to) - 1, 100 * sum / static_cast<double>(to - from));
        }
        double sum = 0;
        for (double v : r) {
            sum += v;
        }
        std::printf("  %-7s mean win rate %.0f %%;%s\n", std::string(skill.Name).c_str(),
                    100 * sum / static_cast<double>(r.size()), bands.c_str());
    }
}

// Each bot's share of games with three stars, and the games in which the seconds left alone would have
// reached the third star: there should be none, the third star is for long connections.
void PrintStars(const std::vector<Parsed>& parsed) {
    for (const auto& skill : Skills) {
        double games = 0, three = 0, clock = 0;
        for (const Parsed& p : parsed) {
            if (p.Bot == skill.Name) {
                games += p.Games;
                three += p.ThreeStarRate * p.Games;
                clock += p.ClockThreeStarRate * p.Games;
            }
        }
        if (games > 0) {
            std::printf("  %-7s three stars in %.0f %% of games; by the seconds left alone in %.0f\n",
                        std::string(skill.Name).c_str(), 100 * three / games, clock);
        }
    }
}

void WritePlot(const std::string& path, const std::map<std::string, std::vector<double>>& rates,
               const std::vector<double>& target, const std::vector<int>& tiles) {
    const unsigned colours[] = {0xF78FB3, 0x4FD1C5, 0xFFC94A};
    std::vector<PlotSeries> series;
    for (std::size_t s = 0; s < Skills.size(); ++s) {
        const auto found = rates.find(std::string(Skills[s].Name));
        if (found != rates.end()) {
            series.push_back({std::string(Skills[s].Name), found->second, colours[s]});
        }
    }
    const auto font = engine::Resources::FilePath("fonts/Comfortaa-Regular.ttf");
    CurvePlot::Write(path, "Win rate per level, mean of fifteen levels", series, target, tiles,
                     font ? font->string() : std::string());
}

bool WriteText(const std::string& path, const std::string& header, const std::string& rows) {
    std::ofstream out(path);
    out << header << rows;
    if (!out) {
        std::fprintf(stderr, "simulate-levels: can't write %s\n", path.c_str());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"Plays the level list with bots and reports the difficulty curve"};
    int runs = 12, jobs = 6, first = 1, last = 0;
    std::uint32_t seed = 1;
    std::string csv = "levels-simulated.csv", plot = "levels-simulated.png", games, assets;
    std::vector<std::string> botNames;
    app.add_option("--runs", runs, "games per level and bot")->check(CLI::Range(1, 10000));
    app.add_option("--jobs", jobs, "worker processes")->check(CLI::Range(1, 64));
    app.add_option("--first", first, "first level to play (from 1)")->check(CLI::PositiveNumber);
    app.add_option("--last", last, "last level to play (0: the last of the list)")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--seed", seed, "the seed of the first game");
    app.add_option("--csv", csv, "where the CSV goes");
    app.add_option("--plot", plot, "where the PNG plot goes");
    app.add_option("--games", games, "where a CSV of every single game goes (none when not given)");
    app.add_option("--bot", botNames, "play only this bot (repeatable; default: all)")
        ->check(CLI::IsMember(
            {std::string(Skills[0].Name), std::string(Skills[1].Name), std::string(Skills[2].Name)}));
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
    std::shared_ptr<GameData> catalogue;
    try {
        catalogue = std::make_shared<GameData>(*levels, *rewards);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "simulate-levels: the level list can't be read: %s\n", error.what());
        return 1;
    }
    const int count = static_cast<int>(catalogue->LevelDatas.size());
    last = last == 0 ? count : std::min(last, count);
    if (first > last) {
        std::fprintf(stderr, "simulate-levels: no levels from %d to %d\n", first, last);
        return 2;
    }

    const auto bots = ChosenBots(botNames);
    Rows rows;
    try {
        rows = PlayAll(catalogue, first, last, runs, seed, bots, jobs);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "simulate-levels: %s\n", error.what());
        return 1;
    }
    if (!WriteText(csv,
                   "level,height,tiles,movement,bombs,seconds,bot,games,wins,win_rate,seconds_used,stars,"
                   "three_star_rate,reshuffles,explosion_rate,aids,clock_share,clock_three_star_rate,"
                   "progress\n",
                   rows.Levels) ||
        (!games.empty() &&
         !WriteText(games,
                    "level,bot,run,won,exploded,seconds_used,stars,progress,clock_share,hints,shuffles\n",
                    rows.Games))) {
        return 1;
    }

    std::map<std::string, std::vector<double>> rates;
    std::vector<int> tiles;
    const auto parsed = Parse(rows.Levels);
    for (const Parsed& p : parsed) {
        rates[p.Bot].push_back(p.WinRate);
        if (p.Bot == Skills[bots.front()].Name) {
            tiles.push_back(p.Tiles);
        }
    }
    const auto target = Target(first, last, count);
    WritePlot(plot, rates, target, tiles);
    std::printf("simulate-levels: levels %d-%d, %d games per level and bot; wrote %s and %s\n", first, last,
                runs, csv.c_str(), plot.c_str());
    PrintBands(rates, first);
    PrintStars(parsed);

    const auto steady = rates.find(std::string(Skills[1].Name));
    if (steady == rates.end()) {
        std::printf("  the steady bot didn't play: the curve is not judged\n");
        return 0;
    }
    const Judgement j = Judge(steady->second, target, runs);
    std::printf(
        "  steady bot against the target: strays at most %.1f points (limit %.0f), steps at most %.1f "
        "points (limit %.0f): %s\n",
        100 * j.Stray, 100 * MostStray, 100 * j.Step, 100 * MostStep, j.Smooth() ? "smooth" : "not smooth");
    std::printf("  chance alone moves the fifteen-level mean by up to %.1f points and a step by up to %.1f "
                "(two standard errors, 95 %%)\n",
                200 * j.StrayError, 200 * j.StepError);
    return j.Smooth() ? 0 : 3;
}
