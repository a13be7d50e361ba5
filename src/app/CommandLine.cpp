/*
 * Binds the command-line options to the fields of one CommandLine through CLI11, so a field whose
 * option is absent keeps the default the struct gives it. Range, membership and path checks run
 * during the parse, along with a check of its own that refuses board heights the board area can't
 * fill with pairs. Help, version and errors reach the code as exceptions and become an ExitCode,
 * so the process is not ended here and the caller has to look at ExitCode before it uses the other
 * fields.
 */
#include "app/CommandLine.h"

#include "levels/BoardArea.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <iostream>
#include <limits>
#include <string>
#include <vector>

namespace pairpath {

namespace {

// Bounds both the listed heights and the check below, so the error message never offers a height
// that the check refuses.
constexpr int MaxBoardHeight = 20;

// The heights the board area fills with whole cells and an even number of tiles (tiles come in pairs).
std::vector<int> PlayableBoardHeights() {
    std::vector<int> heights;
    for (int height = 1; height <= MaxBoardHeight; ++height) {
        if (BoardArea::IsPlayableHeight(height)) {
            heights.push_back(height);
        }
    }
    return heights;
}

// Follows CLI11's convention for validators: an empty string accepts the input, any other string
// is the error text shown to the user.
CLI::Validator PlayableBoardHeight() {
    return CLI::Validator(
        [](std::string& input) -> std::string {
            int height = 0;
            // The order of the tests matters: text that is no whole number, such as "abc", fails
            // in the cast, and the range test keeps 0, negative numbers and 21 or more from
            // reaching IsPlayableHeight.
            if (CLI::detail::lexical_cast(input, height) && height >= 1 && height <= MaxBoardHeight &&
                BoardArea::IsPlayableHeight(height)) {
                return {};
            }
            return fmt::format("a board of {0} rows can't be played; playable heights: {1}", input,
                               fmt::join(PlayableBoardHeights(), ", "));
        },
        "HEIGHT", "PlayableBoardHeight");
}

} // namespace

const char* const KeysHelp = R"(Keys:
  Arrow keys      move the cursor over the board's tiles (on screens and popups: move the focus)
  Enter, Space    tap the tile under the cursor (or press the focused button)
  Tab, Shift+Tab  move the focus to the next or previous button (in a level: an arrow goes back to the board)
  H               in a level: the hint button (board scene: a hint; T plays by itself, R deals anew)
  S               in a level: the shuffle button
  D               in a level: the defuser button (from level 7 on)
  P               in a level: pause
                  (H, S, D and P press their buttons, with the same costs, and do nothing under a popup)
  Escape          close the topmost popup, else go back a screen (in a level: pause;
                  on the start screen: asks before quitting)
  Ctrl+Q          quit (progress is kept; a level in play is taken up again at the next start)
)";

// The options hold references to the fields, which are written during the parse; the optional
// fields stay empty unless given, so "not given" can be told from a value.
CommandLine ParseCommandLine(int argc, char** argv) {
    CommandLine options;
    CLI::App app{"Pairpath: connect pairs of equal tiles with a line of at most two turns."};
    app.footer(KeysHelp);
    app.set_version_flag("--version", "Pairpath " PAIRPATH_VERSION);
    app.add_flag("--development", options.Development, "Show the developer-only controls");
    app.add_flag("--headless", options.Headless, "Run without a window (offscreen rendering, no sound)");
    // Frames is a long, yet the check stops at the largest int, 2147483647; 0 passes and means no
    // limit.
    app.add_option("--frames", options.Frames, "Run this many frames, then exit")
        ->check(CLI::Range(0L, static_cast<long>(std::numeric_limits<int>::max())));
    app.add_option("--seed", options.Seed, "Seed the random source so a run can be repeated");
    app.add_option("--data-dir", options.DataDir,
                   "Folder for saves and the log (default ~/.local/share/pairpath)");
    app.add_option("--assets", options.Assets, "Folder of the packaged assets")
        ->check(CLI::ExistingDirectory);
    // The comparison is case-sensitive: "ios" passes, "iOS" ends with exit code 2.
    app.add_option("--platform", options.Platform, "Behave as the build for this platform")
        ->check(CLI::IsMember({"android", "ios", "editor", "other"}));
    app.add_option("--screenshot", options.Screenshot,
                   "Write the last frame to this PNG file when the run ends");
    app.add_option("--scene", options.Scene,
                   "Open this scene first (loader, game, levels, board, widgets, empty)");
    app.add_option("--level", options.Level, "Game scene: play this level (counted from 1) at once")
        ->check(CLI::PositiveNumber);
    app.add_option(
        "--backend", options.Backend,
        "Base address of a development backend (tools/dev-backend), such as http://127.0.0.1:8765");
    app.add_option("--link", options.Link, "Open the game with this deep link (http or https)");
    app.add_option("--notification", options.Notification, "Open the game from the notification with this id")
        ->check(CLI::PositiveNumber);
    app.add_flag("--deliver-reminders", options.DeliverReminders,
                 "Show the reminders that are due, then exit (for a user timer)");
    // The range starts at 1, so 0 stays free to mean that no width was given.
    app.add_option("--window-width", options.Width,
                   "Window width in points (headless: pixels; default: from the display)")
        ->check(CLI::Range(1, 16384));
    app.add_option("--window-height", options.Height,
                   "Window height in points (headless: pixels; default: from the display)")
        ->check(CLI::Range(1, 16384));
    app.add_option("--height,--board-height", options.BoardHeight, "Board scene: rows of tiles")
        ->check(PlayableBoardHeight());
    app.add_option("--bombs", options.Bombs, "Board scene: bomb tiles")->check(CLI::Range(0, 400));
    app.add_option(
           "--movement", options.Movement,
           "Board scene: how tiles slide after a match (0 none, 1 left, 2 up, 3 right, 4 down, 5 around)")
        ->check(CLI::Range(0, 5));
    app.add_option("--picture-set", options.PictureSet,
                   "Board scene: the picture set (assets/pictures/sets.json)")
        ->check(CLI::NonNegativeNumber);
    // CLI11 throws even for --help and --version, and both exception types derive from ParseError.
    // Their handlers therefore have to stand before the general one, or --help would print an
    // error and set exit code 2.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << app.help();
        options.ExitCode = 0;
    } catch (const CLI::CallForVersion&) {
        std::cout << "Pairpath " PAIRPATH_VERSION "\n";
        options.ExitCode = 0;
    } catch (const CLI::ParseError& error) {
        std::cerr << "pairpath: " << error.what() << "\n\n" << app.help();
        options.ExitCode = 2;
    }
    return options;
}

} // namespace pairpath
