// The Pairpath executable: reads the command line, opens the data folder, starts the engine with its
// renderer and sound, and runs the game's scenes.
#include "app/BoardScene.h"
#include "app/CommandLine.h"
#include "app/GameScene.h"
#include "app/LevelsScene.h"
#include "app/LoaderScene.h"
#include "app/NoticeBanner.h"
#include "app/ServicesPrefab.h"
#include "app/StartupErrorScene.h"
#include "app/WidgetsScene.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/RealTimeDriver.h"
#include "engine/log/Debug.h"
#include "engine/math/Random.h"
#include "engine/render/MessageBox.h"
#include "engine/render/RenderSystem.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/Resources.h"
#include "framework/AppState.h"
#include "framework/LifeCycleEvents.h"
#include "framework/saving/ApplicationInstaller.h"
#include "levels/ContentError.h"
#include "levels/GameData.h"
#include "levels/ImageSetDatabase.h"
#include "sdk/backend/Analytics.h"
#include "sdk/backend/BackendSettings.h"
#include "sdk/backend/DynamicLinks.h"
#include "sdk/backend/MobileBackend.h"
#include "sdk/notifications/LocalNotifications.h"
#include "sdk/notifications/NotificationLauncher.h"

#include <chrono>
#include <filesystem>
#include <iostream>

namespace {

// Chooses the data and asset folders and opens the preference store. A store that can't be used (another
// copy of the game holds the folder, the folder can't be written) ends the start with a message for the
// player: on stderr and in the log, and in a window of its own when the game was to open one.
bool OpenStorage(const pairpath::CommandLine& options) {
    engine::Application::SetPlatform(*engine::Application::ParsePlatform(options.Platform));
    try {
        auto data = engine::DataFolder::Initialize(options.DataDir);
        engine::Resources::Initialize(options.Assets);
        engine::Prefs::Open(data);
    } catch (const std::exception& e) {
        engine::Debug::LogError(e.what());
        std::cerr << "pairpath: " << e.what() << "\n";
        if (!options.Headless && !engine::MessageBox::ShowError("Pairpath can't start", e.what())) {
            engine::Debug::Log("No window could show the message");
        }
        return false;
    }
    return true;
}

// The mobile backend's folder and addresses (--backend, else <data>/backend.json), the notification
// schedule, and what the game was opened with. Needs the running engine: the packages join its frames.
sdk::BackendSettings StartPlatform(const pairpath::CommandLine& options) {
    auto data = engine::DataFolder::Path();
    auto settings = options.Backend ? sdk::BackendSettings::FromBaseUrl(*options.Backend)
                                    : sdk::BackendSettings::Load(data);
    if (!settings.IsEmpty()) {
        engine::Debug::Log("Backend: database " + settings.DatabaseUrl + ", analytics " +
                           settings.AnalyticsUrl + ", cross promotion " + settings.CrossPromoUrl);
    }
    sdk::MobileBackend::Configure(data, settings);
    sdk::LocalNotifications::Open(data);
    if (options.Notification) {
        sdk::LocalNotifications::OpenedWith(*options.Notification);
    }
    if (options.Link) {
        sdk::DynamicLinks::Receive(*options.Link);
    }
    return settings;
}

// How long `pairpath --deliver-reminders` stays to open the game from a click on what it showed; a user
// timer that runs it every 15 minutes finds it gone before the next run.
constexpr auto ReminderClickWait = std::chrono::minutes(10);

// pairpath --deliver-reminders: shows what fell due while the game was closed, and opens the game when the
// player clicks it. A running game delivers its own, so finding the data folder in use is no error.
int DeliverReminders(const pairpath::CommandLine& options) {
    try {
        auto data = engine::DataFolder::Initialize(options.DataDir);
        engine::Resources::Initialize(options.Assets);
        engine::Prefs::Open(data);
    } catch (const engine::PrefsError&) {
        std::cout << "pairpath: the game is running and delivers its own reminders\n";
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "pairpath: " << e.what() << "\n";
        return 1;
    }
    const auto data = engine::DataFolder::Path();
    sdk::LocalNotifications::Open(data);
    int delivered = sdk::LocalNotifications::DeliverDue();
    std::cout << "pairpath: " << delivered << (delivered == 1 ? " reminder" : " reminders") << " delivered\n";
    // The data folder is let go before waiting, so that the game a click opens (or one the player starts
    // meanwhile) can take it; nothing below writes to it.
    engine::Prefs::Close();
    std::optional<int> clicked;
    sdk::LocalNotifications::OnNotificationClicked().Add(
        [&clicked](const sdk::AndroidNotificationIntentData& notification) { clicked = notification.Id; });
    if (sdk::LocalNotifications::Clickable() > 0) {
        std::cout << "pairpath: a click on the reminder opens the game\n" << std::flush;
        sdk::LocalNotifications::WaitForClick(ReminderClickWait);
    }
    if (clicked) {
        std::optional<std::filesystem::path> assets;
        if (options.Assets) {
            assets = std::filesystem::absolute(*options.Assets);
        }
        sdk::NotificationLauncher(sdk::NotificationLauncher::RunningProgram(), data, assets).Launch(*clicked);
    }
    sdk::LocalNotifications::Close();
    return 0;
}

void RegisterScenes(engine::Engine& engine, const pairpath::CommandLine& options) {
    engine.RegisterScene("empty", [](engine::Scene&) {});
    pairpath::RegisterLoaderScene(engine);
    pairpath::RegisterWidgetsScene(engine);
    pairpath::RegisterLevelsScene(engine);
    pairpath::RegisterGameScene(engine,
                                options.Level ? std::optional<int>(*options.Level - 1) : std::nullopt);
    pairpath::RegisterBoardScene(engine,
                                 {options.BoardHeight, options.Bombs,
                                  static_cast<pairpath::RotateLogic>(options.Movement), options.PictureSet});
}

// The start-up routine, before the first scene: services, saved state and the level catalogue. When the
// catalogue can't be built the player is told why instead of getting a game without levels.
std::string StartUp(engine::Engine& engine, const std::string& requestedScene) {
    Framework::Utility::AppState::Initialize();
    Framework::Utility::LifeCycleEvents::AutoInitialize();
    Framework::Utility::ApplicationInstaller::UseLevelCatalogue<pairpath::GameData>();
    Framework::Utility::ApplicationInstaller::Initialize();
    auto fault = Framework::Utility::ApplicationInstaller::CatalogueError();
    if (fault.empty()) {
        // The picture sets are needed by every level: a broken manifest is told now, not at the first board.
        try {
            pairpath::ImageSetDatabase::Load();
        } catch (const pairpath::ContentError& error) {
            fault = error.what();
            engine::Debug::LogError(std::string("The picture sets could not be read: ") + error.what());
        }
    }
    if (fault.empty()) {
        return requestedScene;
    }
    std::cerr << "pairpath: the game can't start: " << fault << "\n";
    pairpath::RegisterStartupErrorScene(engine, fault);
    return pairpath::StartupErrorSceneName;
}

int Run(const pairpath::CommandLine& options) {
    engine::Engine engine;
    if (options.Seed) {
        engine::Random::InitState(*options.Seed);
    }
    RegisterScenes(engine, options);
    if (!engine.HasScene(options.Scene)) {
        std::cerr << "pairpath: no scene named \"" << options.Scene << "\"\n";
        return 2;
    }
    const auto firstScene = StartUp(engine, options.Scene);
    const auto settings = StartPlatform(options);
    // A headless run makes no noise; a windowed one uses the sound device when there is one.
    engine::AudioSystem audio;
    audio.Initialize(options.Headless ? engine::AudioOutput::Silent : engine::AudioOutput::Device);
    if (options.Development) {
        engine::Application::SetDebugBuild(true);
    }
    // Headless frames are a phone's 540 x 960 unless asked otherwise; a window is sized to the display.
    const int width = options.Width > 0 ? options.Width : (options.Headless ? 540 : 0);
    const int height = options.Height > 0 ? options.Height : (options.Headless ? 960 : 0);
    engine::RenderSystem render(
        engine, engine::RenderSettings{.Headless = options.Headless,
                                       .Width = width,
                                       .Height = height,
                                       .MinimumWidth = 300, // the level pages stay usable
                                       .MinimumHeight = 360,
                                       .Icon = engine::Resources::FilePath("icon.png").value_or("")});
    engine.LoadScene(firstScene);
    pairpath::NoticeBanner::Create(); // what the start-up had to tell the player, over the first scene
    if (firstScene != pairpath::StartupErrorSceneName) {
        pairpath::BuildServices(settings.CrossPromoUrl);
    }

    if (options.Headless || render.headless()) {
        // Without a window nobody can ask to quit: run the frames asked for (one at least for a screenshot).
        long frames = options.Frames > 0 ? options.Frames : (options.Screenshot.empty() ? 0 : 1);
        if (!options.Headless && options.Frames == 0 && options.Screenshot.empty()) {
            frames = 1;
        }
        engine.RunFrames(static_cast<int>(frames)); // the command line keeps it within an int
    } else {
        engine::RealTimeDriver(engine, 60, [&render](auto due) {
            render.WaitForFrame(due);
        }).Run(options.Frames);
    }
    bool saved = options.Screenshot.empty() || render.SaveScreenshot(options.Screenshot);
    return firstScene == pairpath::StartupErrorSceneName || !saved ? 1 : 0;
}

} // namespace

int main(int argc, char** argv) {
    auto options = pairpath::ParseCommandLine(argc, argv);
    if (options.ExitCode) {
        return *options.ExitCode;
    }
    if (options.DeliverReminders) {
        return DeliverReminders(options);
    }
    if (!OpenStorage(options)) {
        return 1;
    }
    int code = Run(options);
    // Every event of the run is in the queue by now, the quitting ones too.
    sdk::Analytics::FlushBeforeQuit();
    sdk::LocalNotifications::Close();
    sdk::MobileBackend::Reset();
    // The scenes are gone with the engine; the services and data assets go in the reverse order of
    // start-up, while the store they save to is still open.
    Framework::Utility::ApplicationInstaller::Shutdown();
    engine::Prefs::Close();
    return code;
}
