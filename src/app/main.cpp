// The Pairpath executable: reads the command line, starts the engine and runs the game's scenes.
#include "app/CommandLine.h"
#include "engine/Application.h"
#include "engine/DataFolder.h"
#include "engine/Debug.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/RealTimeDriver.h"
#include "engine/audio/AudioSystem.h"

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
    // A headless run makes no noise; a windowed one uses the sound device when there is one.
    engine::AudioSystem audio;
    audio.Initialize(options.Headless ? engine::AudioOutput::Silent : engine::AudioOutput::Device);
    engine.RegisterScene("empty", [](engine::Scene&) {});
    engine.LoadScene("empty");

    if (options.Headless) {
        engine.RunFrames(options.Frames);
    } else {
        engine::RealTimeDriver(engine).Run(options.Frames);
    }
    engine::Prefs::Close();
    return 0;
}
