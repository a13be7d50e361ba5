#pragma once
// The start-up routine: runs once, before the first scene is loaded, and composes the process-wide services
// in a fixed order: tween capacity, save system, install identifier (logged), build information (logged),
// localization system, currency system, then the level catalogue read from the "levels" and "rewards"
// assets. Every scene component can rely on these services from its creation on. The level catalogue
// belongs to a later layer, so that layer names its type with UseLevelCatalogue<T>() before Initialize();
// T is built from the two texts and must be an ISaveState.
//
// The preference store must be open before Initialize (the app opens it on the data folder). Shutdown()
// takes it all down in the reverse order before the store closes: the catalogue, the currency and
// localization systems, the install identifier and the save system leave the container, and then every
// data asset is disabled and freed (the currency system lets go of its values while they still exist).
#include "framework/saving/ISaveState.h"
#include "framework/saving/ISaveSystem.h"
#include "framework/saving/ServiceContainer.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Framework::Utility {

class ApplicationInstaller {
public:
    static constexpr int TweensCapacity = 512;
    static constexpr int SequencesCapacity = 512;
    static constexpr const char* InstallIdentifierSaveId = "SavedInstallIdentifier";

    static void Initialize();
    static void Shutdown();
    // Why the level catalogue could not be built at the last start-up; empty when it was.
    static const std::string& CatalogueError();

    template <class TCatalogue> static void UseLevelCatalogue() {
        SetLevelCatalogueStep(
            [](const std::string& levelsText, const std::string& rewardsText, ISaveSystem& saveSystem) {
                auto catalogue = std::make_shared<TCatalogue>(levelsText, rewardsText);
                LoadOrStoreDefault(saveSystem, *catalogue);
                ServiceContainer::Instance().AddService<TCatalogue>(std::move(catalogue));
            },
            [] { RemoveRegistered<TCatalogue>(); });
    }

private:
    using CatalogueStep = std::function<void(const std::string& levelsText, const std::string& rewardsText,
                                             ISaveSystem& saveSystem)>;
    struct CatalogueSteps {
        CatalogueStep Build;
        std::function<void()> Remove;
    };
    static void SetLevelCatalogueStep(CatalogueStep build, std::function<void()> remove);
    static CatalogueSteps& CatalogueStepSlot();
    template <class TServiceContract> static void RemoveRegistered() {
        auto& container = ServiceContainer::Instance();
        container.RemoveService<TServiceContract>(container.GetService<TServiceContract>());
    }
    static std::string& CatalogueErrorSlot();

    static void SetTweensCapacity();
    // Loads the object; when it got its first-start state, stores that state at once.
    static void LoadOrStoreDefault(ISaveSystem& saveSystem, ISaveState& obj);
    static std::optional<std::string> ReadTextAsset(const char* name);
    static std::string MissingAssetMessage(const char* name);
};

} // namespace Framework::Utility
