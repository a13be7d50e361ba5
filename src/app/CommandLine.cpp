#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <iostream>

namespace pairpath {

CommandLine ParseCommandLine(int argc, char** argv) {
    CommandLine options;
    CLI::App app{"Pairpath: connect pairs of equal tiles with a line of at most two turns."};
    app.add_flag("--headless", options.Headless, "Run without a window (offscreen rendering, no sound)");
    app.add_option("--frames", options.Frames, "Run this many frames, then exit")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--seed", options.Seed, "Seed the random source so a run can be repeated");
    app.add_option("--data-dir", options.DataDir,
                   "Folder for saves and the log (default ~/.local/share/pairpath)");
    app.add_option("--assets", options.Assets, "Folder of the packaged assets")
        ->check(CLI::ExistingDirectory);
    app.add_option("--platform", options.Platform, "Behave as the build for this platform")
        ->check(CLI::IsMember({"android", "ios", "editor", "other"}));
    app.add_option("--screenshot", options.Screenshot,
                   "Write the last frame to this PNG file when the run ends");
    app.add_option("--scene", options.Scene, "Open this scene first (game, levels, board, widgets, empty)");
    app.add_option("--level", options.Level, "Game scene: play this level (counted from 1) at once")
        ->check(CLI::PositiveNumber);
    app.add_option("--window-width", options.Width, "Window width in points (headless: pixels)")
        ->check(CLI::Range(1, 16384));
    app.add_option("--window-height", options.Height, "Window height in points (headless: pixels)")
        ->check(CLI::Range(1, 16384));
    app.add_option("--height,--board-height", options.BoardHeight, "Board scene: rows of tiles")
        ->check(CLI::Range(1, 20));
    app.add_option("--bombs", options.Bombs, "Board scene: bomb tiles")->check(CLI::Range(0, 400));
    app.add_option(
           "--movement", options.Movement,
           "Board scene: how tiles slide after a match (0 none, 1 left, 2 up, 3 right, 4 down, 5 around)")
        ->check(CLI::Range(0, 5));
    app.add_option("--picture-set", options.PictureSet,
                   "Board scene: the picture set (assets/pictures/sets.json)")
        ->check(CLI::NonNegativeNumber);
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << app.help();
        options.ExitCode = 0;
    } catch (const CLI::ParseError& error) {
        std::cerr << "pairpath: " << error.what() << "\n\n" << app.help();
        options.ExitCode = 2;
    }
    return options;
}

} // namespace pairpath
