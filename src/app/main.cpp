// The Pairpath executable: reads the command line, starts the engine and its renderer, and runs the
// game's scenes.
#include "app/BoardScene.h"
#include "app/CommandLine.h"
#include "app/LevelsScene.h"
#include "app/WidgetsScene.h"
#include "engine/Application.h"
#include "engine/DataFolder.h"
#include "engine/Debug.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/RealTimeDriver.h"
#include "engine/render/RenderSystem.h"

#include <cstdio>
#include <iostream>

namespace {

// Chooses the data and asset folders and opens the preference store. A store that can't be used (another
// copy of the game holds the folder) ends the start with a message for the player.
bool OpenStorage(const pairpath::CommandLine& options) {
    engine::Application::SetPlatform(*engine::Application::ParsePlatform(options.Platform));
    try {
        auto data = engine::DataFolder::Initialize(options.DataDir);
        engine::Resources::Initialize(options.Assets);
        engine::Prefs::Open(data);
    } catch (const std::exception& e) {
        engine::Debug::LogError(e.what());
        std::cerr << "pairpath: " << e.what() << "\n";
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    auto options = pairpath::ParseCommandLine(argc, argv);
    if (options.ExitCode) return *options.ExitCode;

    if (!OpenStorage(options)) return 1;
    engine::Engine engine;
    if (options.Seed) engine::Random::InitState(*options.Seed);
    engine.RegisterScene("empty", [](engine::Scene&) {});
    pairpath::RegisterWidgetsScene(engine);
    pairpath::RegisterLevelsScene(engine);
    pairpath::RegisterBoardScene(engine, {options.BoardHeight, options.Bombs,
                                          static_cast<pairpath::BoardRotateLogic::RotateLogic>(options.Movement),
                                          options.PictureSet});
    if (!engine.HasScene(options.Scene)) {
        std::cerr << "pairpath: no scene named \"" << options.Scene << "\" (empty, widgets, levels, board)\n";
        return 2;
    }

    engine::RenderSystem render(engine, engine::RenderSettings{.Headless = options.Headless,
                                                               .Width = options.Width,
                                                               .Height = options.Height});
    engine.LoadScene(options.Scene);

    if (options.Headless || render.headless()) {
        // Without a window nobody can ask to quit: run the frames asked for (one at least for a screenshot).
        long frames = options.Frames > 0 ? options.Frames : (options.Screenshot.empty() ? 0 : 1);
        if (!options.Headless && options.Frames == 0 && options.Screenshot.empty()) frames = 1;
        engine.RunFrames(static_cast<int>(frames));
    } else {
        engine::RealTimeDriver(engine).Run(options.Frames);
    }
    const bool saved = options.Screenshot.empty() || render.SaveScreenshot(options.Screenshot);
    engine::Prefs::Close();
    return saved ? 0 : 1;
}
