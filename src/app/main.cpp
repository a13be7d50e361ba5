// The Pairpath executable: reads the command line, starts the engine and runs the game's scenes.
#include "app/CommandLine.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/RealTimeDriver.h"
#include "engine/audio/AudioSystem.h"

#include <cstdio>

int main(int argc, char** argv) {
    auto options = pairpath::ParseCommandLine(argc, argv);
    if (options.ExitCode) return *options.ExitCode;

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
    return 0;
}
