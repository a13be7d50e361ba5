#pragma once
// What the pairpath command line asks for. A bad command line ends the program with exit code 2 and a
// usage message; --help ends it with 0.
#include <cstdint>
#include <optional>
#include <string>

namespace pairpath {

struct CommandLine {
    bool Headless = false;
    long Frames = 0; // 0: run until the player quits
    std::optional<std::uint32_t> Seed;
    std::optional<std::string> DataDir; // where saves and the log live
    std::optional<std::string> Assets;  // the packaged assets folder
    std::string Platform = "android";
    std::string Screenshot;       // write the last frame here as PNG when the run ends
    std::string Scene = "loader"; // the scene to open: the logo, the consent, then the game
    int Width = 0;                // window size in points (headless: pixels); 0 chooses from the display
    int Height = 0;
    bool Development = false; // show the developer-only controls
    // The board scene: tile rows, bomb tiles, the shifting rule (0 none, 1 left, 2 up, 3 right, 4 down,
    // 5 around) and the picture set.
    int BoardHeight = 8;
    int Bombs = 0;
    int Movement = 0;
    int PictureSet = 0;
    // The services: a development backend's base address (else <data>/backend.json), the link and the
    // notification the game was opened with, and a run that only delivers due reminders.
    std::optional<std::string> Backend;
    std::optional<std::string> Link;
    std::optional<int> Notification;
    bool DeliverReminders = false;
    std::optional<int> ExitCode; // set when the program should end at once
};

CommandLine ParseCommandLine(int argc, char** argv);

// The keys the game answers to, as --help lists them.
extern const char* const KeysHelp;

} // namespace pairpath
