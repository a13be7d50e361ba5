// The Pairpath executable: reads the command line, starts the engine and its renderer, and runs the
// game's scenes.
#include "app/CommandLine.h"
#include "app/WidgetsScene.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/RealTimeDriver.h"
#include "engine/render/RenderSystem.h"

#include <iostream>

int main(int argc, char** argv) {
    auto options = pairpath::ParseCommandLine(argc, argv);
    if (options.ExitCode) return *options.ExitCode;

    engine::Engine engine;
    if (options.Seed) engine::Random::InitState(*options.Seed);
    engine.RegisterScene("empty", [](engine::Scene&) {});
    pairpath::RegisterWidgetsScene(engine);
    if (!engine.HasScene(options.Scene)) {
        std::cerr << "pairpath: no scene named \"" << options.Scene << "\" (empty, widgets)\n";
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
    if (!options.Screenshot.empty() && !render.SaveScreenshot(options.Screenshot)) return 1;
    return 0;
}
