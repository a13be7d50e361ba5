/*
 * Links the end of the result show to what comes next. Animated first tries the rating request,
 * then reports the next level together with whether a request was started. HandlePopups filters by
 * level number, platform and the stored answer, and RateApp runs detached, so the report does not
 * wait for the player. Configure has to set the display before Awake subscribes to it.
 */
#include "play/EndScreenPopups.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/storage/Prefs.h"
#include "play/DisplayRewardBehaviour.h"
#include "play/IGameInterface.h"
#include "play/IRatePopup.h"
#include "sdk/ui/Popup.h"
#include "sdk/ui/PopupRegistry.h"

#include <algorithm>

namespace pairpath {

namespace {
// Ratings above this open the store page; the lower ones are thanked for in the popup.
constexpr int LowestStoreRating = 4;
} // namespace

void EndScreenPopups::Configure(Setup setup) {
    _displayRewardBehaviour = setup.Display;
    _selectedLevelIndex = setup.SelectedLevelIndex;
    _rateAppPopupName = std::move(setup.RateAppPopupName);
    _rateUsLevels = std::move(setup.RateUsLevels);
}

void EndScreenPopups::Awake() {
    if (auto* display = _displayRewardBehaviour.Get()) {
        display->Animated.Add(this, &EndScreenPopups::Animated);
    }
}

void EndScreenPopups::OnDestroy() {
    if (auto* display = _displayRewardBehaviour.Get()) {
        display->Animated.Remove(this, &EndScreenPopups::Animated);
    }
}

void EndScreenPopups::Animated() {
    const bool shown = HandlePopups();
    const int level = _selectedLevelIndex ? _selectedLevelIndex->Value() : 0;
    IGameInterface::Current().NextLevel(level + 1, !shown);
}

bool EndScreenPopups::HandlePopups() {
    // The list holds numbers from 1 while the index counts from 0: index 6 is level 7, which the
    // default list contains. Without an index the level counts as 1.
    const int number = (_selectedLevelIndex ? _selectedLevelIndex->Value() : 0) + 1;
    if (std::find(_rateUsLevels.begin(), _rateUsLevels.end(), number) == _rateUsLevels.end()) {
        return false;
    }
    if (!CanShowRate()) {
        engine::Debug::LogWarning("Could not show rating!");
        return false;
    }
    engine::Debug::Log("Showing rating!");
    engine::Forget(RateApp());
    return true;
}

bool EndScreenPopups::CanShowRate() const {
    switch (engine::Application::GetPlatform()) {
    case engine::Platform::Android:
    case engine::Platform::Editor:
        return !engine::Prefs::HasKey(RateAppShownKey);
    // No stored answer is looked at here, because RateApp records none on this platform.
    case engine::Platform::IPhonePlayer:
        return true;
    default:
        return false;
    }
}

std::string EndScreenPopups::StoreAddress() {
    return "market://details?id=" + std::string(engine::Application::Identifier());
}

engine::Task<> EndScreenPopups::RateApp() {
    switch (engine::Application::GetPlatform()) {
    case engine::Platform::Android:
    case engine::Platform::Editor:
        co_await AndroidPopup();
        break;
    case engine::Platform::IPhonePlayer:
        IGameInterface::Current().RequestReview();
        break;
    default:
        break;
    }
}

engine::Task<> EndScreenPopups::AndroidPopup() {
    sdk::Popup* popup = sdk::PopupRegistry::Get(_rateAppPopupName);
    IRatePopup* rate = popup ? popup->gameObject()->GetComponentInChildren<IRatePopup>(true) : nullptr;
    if (!rate) {
        engine::Debug::LogError("No rate popup named \"" + _rateAppPopupName + "\"");
        // Nothing is recorded, so a later listed level tries again.
        co_return;
    }
    popup->Show();
    // The predicate and the store check below split at the same constant: 3 gives true and no
    // store page, 4 gives false and opens it.
    auto answer = rate->RateAsync([](int rating) { return rating < LowestStoreRating; }, {});
    const std::optional<int> rating = co_await answer;
    if (!rating) {
        co_return;
    }
    if (*rating >= LowestStoreRating) {
        engine::Application::OpenURL(StoreAddress());
        engine::Debug::Log("Opening store!");
    }
    // Reached for low ratings too. After the wait only locals and static members are used, so the
    // rest does not depend on this component.
    engine::Prefs::SetInt(RateAppShownKey, 1);
}

} // namespace pairpath
