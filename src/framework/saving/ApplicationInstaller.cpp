/*
 * Builds the shared services at start-up and takes them down at the end. Each service is loaded
 * before it is registered, and the save manager comes first because the later steps load through
 * it. The catalogue step, stored beforehand as a pair of build and remove functions, runs last;
 * its failure leaves the other services registered and puts a message where CatalogueError can
 * return it.
 */
#include "framework/saving/ApplicationInstaller.h"

#include "engine/log/Debug.h"
#include "engine/storage/Resources.h"
#include "engine/tween/Tweens.h"
#include "framework/assets/DataAssets.h"
#include "framework/currency/ScriptableCurrencySystem.h"
#include "framework/localization/ScriptableLocalizationSystem.h"
#include "framework/saving/BuildInformations.h"
#include "framework/saving/PrefsSaveManager.h"
#include "framework/saving/SavedInstallIdentifier.h"

#include <exception>

namespace Framework::Utility {

namespace {

// A system asset that failed to load is replaced by an empty one under the same name, so the service exists
// and lookups in it simply miss; the failure itself was logged by the lookup.
template <class T> T* LoadOrEmpty(T* loaded, std::string_view name) {
    if (loaded) {
        return loaded;
    }
    engine::Debug::LogError("Starting with an empty " + std::string(name) + " instead");
    // The asset store owns the replacement, so the returned pointer is good until
    // DataAssets::Clear.
    return DataAssets::Add(std::string(name), std::make_unique<T>());
}

} // namespace

// The static is created on first use, so a catalogue can be named before anything else here has
// run.
ApplicationInstaller::CatalogueSteps& ApplicationInstaller::CatalogueStepSlot() {
    static CatalogueSteps steps;
    return steps;
}

void ApplicationInstaller::SetLevelCatalogueStep(CatalogueStep build, std::function<void()> remove) {
    CatalogueStepSlot() = CatalogueSteps{std::move(build), std::move(remove)};
}

void ApplicationInstaller::Initialize() {
    auto& container = ServiceContainer::Instance();

    SetTweensCapacity();

    auto saveManager = std::make_shared<PrefsSaveManager>();
    container.AddService<ISaveSystem>(saveManager);

    auto installIdentifier = std::make_shared<SavedInstallIdentifier>(InstallIdentifierSaveId);
    // On a first start this creates an identifier and stores it at once; later starts read the
    // same text back, so the log line below repeats it.
    LoadOrStoreDefault(*saveManager, *installIdentifier);
    container.AddService<IInstallIdentifier>(installIdentifier);
    engine::Debug::Log("Install identifier " + installIdentifier->InstallIdentifier());

    auto* buildInformations = BuildInformations::LoadDefault();
    engine::Debug::Log("Build identifier " + buildInformations->BuildTimeAsString());

    auto* localization =
        LoadOrEmpty(ScriptableLocalizationSystem::Load(), ScriptableLocalizationSystem::AssetTypeName);
    // Must precede LoadFromSaveSystem, which does nothing while SaveSystem is null. The raw
    // pointer outlives this function because the container shares ownership of the manager.
    localization->SaveSystem = saveManager.get();
    localization->LoadFromSaveSystem();
    container.AddService<ILocalizationSystem>(localization);

    auto* currency = LoadOrEmpty(ScriptableCurrencySystem::Load(), ScriptableCurrencySystem::AssetTypeName);
    currency->SaveSystem = saveManager.get();
    currency->LoadFromSaveSystem();
    container.AddService<ICurrencySystem<Currency>>(currency);

    const auto levelsText = ReadTextAsset("levels");
    const auto rewardsText = ReadTextAsset("rewards");
    const auto& catalogueStep = CatalogueStepSlot().Build;
    auto& catalogueError = CatalogueErrorSlot();
    // Clears a message left by an earlier start.
    catalogueError.clear();
    for (const auto& [name, text] : {std::pair{"levels", &levelsText}, {"rewards", &rewardsText}}) {
        // Tests whether the text was found, not whether it has content: an empty file goes on to
        // the catalogue step. If both are missing, both are logged but only the "levels" message
        // is kept.
        if (!*text && catalogueError.empty()) {
            catalogueError = MissingAssetMessage(name);
        }
    }
    if (!catalogueError.empty()) {
        return; // the missing asset was logged as it was looked for
    }
    if (!catalogueStep) {
        catalogueError = "No level catalogue was named before start-up; the game has no levels";
        engine::Debug::LogError(catalogueError);
        return;
    }
    // The step registers the catalogue only after building and loading it, so an exception from
    // either leaves no new catalogue in the container.
    try {
        catalogueStep(*levelsText, *rewardsText, *saveManager);
    } catch (const std::exception& error) {
        catalogueError = error.what();
        engine::Debug::LogError(std::string("The level catalogue could not be built: ") + error.what());
    }
}

void ApplicationInstaller::Shutdown() {
    // Empty when no catalogue was named. After a failed build the removal finds nothing registered
    // and changes nothing.
    if (const auto& remove = CatalogueStepSlot().Remove) {
        remove();
    }
    RemoveRegistered<ICurrencySystem<Currency>>();
    RemoveRegistered<ILocalizationSystem>();
    RemoveRegistered<IInstallIdentifier>();
    RemoveRegistered<ISaveSystem>();
    // Comes last because the container only borrows the localization and currency assets; their
    // entries must be gone before the assets are freed.
    DataAssets::Clear();
}

const std::string& ApplicationInstaller::CatalogueError() {
    return CatalogueErrorSlot();
}

std::string& ApplicationInstaller::CatalogueErrorSlot() {
    static std::string error;
    return error;
}

void ApplicationInstaller::SetTweensCapacity() {
    // Before any animation runs, so the library never grows its pools in the middle of play.
    engine::Tweens::SetTweensCapacity(TweensCapacity, SequencesCapacity);
}

void ApplicationInstaller::LoadOrStoreDefault(ISaveSystem& saveSystem, ISaveState& obj) {
    bool isDefault = false;
    saveSystem.LoadState(obj, isDefault);
    if (isDefault) {
        saveSystem.SaveState(obj);
    }
}

std::optional<std::string> ApplicationInstaller::ReadTextAsset(const char* name) {
    auto text = engine::Resources::LoadText(name);
    if (!text) {
        engine::Debug::LogError(MissingAssetMessage(name));
    }
    return text;
}

// Without an assets folder, "levels" gives "levels: the packaged file levels.json is missing (no
// assets folder was found)".
std::string ApplicationInstaller::MissingAssetMessage(const char* name) {
    auto folder = engine::Resources::Folder();
    return std::string(name) + ": the packaged file " + name + ".json is missing" +
           (folder ? " from " + folder->string() : std::string(" (no assets folder was found)"));
}

} // namespace Framework::Utility
