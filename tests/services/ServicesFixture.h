#pragma once
// The services' world for a test: its own data and assets folders, the preference store, the mobile
// backend pointed at a loopback server (database under /db, analytics under /analytics), notifications
// on a fake wall clock that record what would be shown, an engine stepped by the test and the log.
// MakeServices() builds the services' object the way the first scene does: inactive while its settings
// are set, then switched on.
#include "common/LogCapture.h"
#include "common/LoopbackServer.h"
#include "common/RecordingPresenter.h"
#include "common/StepUntil.h"
#include "common/TempFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/Resources.h"
#include "sdk/backend/Analytics.h"
#include "sdk/backend/MobileBackend.h"
#include "sdk/notifications/LocalNotifications.h"
#include "services/BackendSystem.h"
#include "services/GameInterface.h"
#include "services/MobileNotificationManager.h"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace services_testing {

class ServicesFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(assets.Path() / "pictures");
        engine::Resources::Initialize(assets.Path());
        engine::DataFolder::Initialize(data.Path());
        engine::Prefs::Open(data.Path());
        sdk::MobileBackend::Configure(data.Path(), {server.Url("/db"), server.Url("/analytics"), ""});
        sdk::LocalNotifications::SetClock([this] { return now; });
        auto recording = std::make_unique<testing_support::RecordingPresenter>(&shown);
        presenter = recording.get();
        sdk::LocalNotifications::SetPresenter(std::move(recording));
        sdk::LocalNotifications::Open(data.Path());
    }
    void TearDown() override {
        _engine.reset();
        sdk::LocalNotifications::Close();
        sdk::LocalNotifications::SetClock({});
        sdk::LocalNotifications::SetPresenter(nullptr);
        sdk::MobileBackend::Reset();
        engine::Prefs::Close();
        engine::Resources::Initialize();
    }

    void WriteAsset(const std::string& name, const std::string& text) const {
        auto path = assets.Path() / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    void WriteData(const std::string& name, const std::string& text) const {
        std::ofstream(data.Path() / name, std::ios::binary) << text;
    }
    std::string ReadData(const std::string& name) const {
        std::ifstream in(data.Path() / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    // The services' object: facade, backend and reminders; `configure` runs while it is still inactive.
    engine::GameObject* MakeServices(const std::function<void(engine::GameObject*)>& configure = {}) {
        auto* services = engine::GameObject::Create("Services");
        services->SetActive(false);
        services->AddComponent<RizuvEzarez::BackendSystem>();
        services->AddComponent<RizuvEzarez::GameInterface>();
        services->AddComponent<RizuvEzarez::MobileNotificationManager>();
        if (configure) {
            configure(services);
        }
        services->SetActive(true);
        return services;
    }
    RizuvEzarez::BackendSystem& Backend() const { return *RizuvEzarez::BackendSystem::Instance(); }
    RizuvEzarez::GameInterface& Facade() const { return *RizuvEzarez::GameInterface::Instance(); }

    // Until the backend is signed in and its configuration check has finished.
    void SignIn() {
        ASSERT_TRUE(testing_support::StepUntil(Engine(), [&] { return Backend().IsReady(); }));
        testing_support::SettleDownloads(Engine());
    }

    // Events stored in analytics.db, oldest first, as "name {params}".
    std::vector<std::string> StoredEvents() const {
        std::vector<std::string> events;
        if (auto* store = sdk::Analytics::Store()) {
            for (const auto& event : store->Unsent(1000)) {
                events.push_back(event.Name + " " + event.ParametersJson);
            }
        }
        return events;
    }

    engine::Engine& Engine() {
        if (!_engine) {
            _engine = std::make_unique<engine::Engine>();
        }
        return *_engine;
    }

    testing_support::TempFolder data;
    testing_support::TempFolder assets;
    testing_support::LoopbackServer server;
    engine::LogCapture log;
    testing_support::ShownNotifications shown;
    testing_support::RecordingPresenter* presenter = nullptr;
    std::chrono::system_clock::time_point now =
        std::chrono::system_clock::time_point(std::chrono::hours(480'000));

private:
    std::unique_ptr<engine::Engine> _engine = std::make_unique<engine::Engine>();
};

} // namespace services_testing
