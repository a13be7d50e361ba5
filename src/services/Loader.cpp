/*
 * Leads from the end of the logo to the first real scene, stopping at a privacy popup until the
 * player has accepted once. EndOfLogo either shows the popup or goes straight to LoadFirstScene;
 * after the popup, OnPlayClicked records the acceptance and continues there. Scene references, the
 * backend and the facade may each be absent, in which case the step that needs them is skipped.
 */
#include "services/Loader.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/log/Debug.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "services/BackendSystem.h"
#include "services/GameInterface.h"

namespace RizuvEzarez {

void Loader::Start() {
    if (auto* image = refBackground ? refBackground->GetComponent<engine::Image>() : nullptr) {
        // Keeps the configured colour but starts fully transparent.
        image->color = engine::Color(backgroundColor.r, backgroundColor.g, backgroundColor.b, 0);
    }
}

void Loader::SetPrivacyPopup(bool shown) {
    if (auto* animator = refPopups ? refPopups->GetComponent<engine::Animator>() : nullptr) {
        animator->SetBool(PrivacySwitch, shown);
    }
    // Nothing loads while the player reads: a sign turning under the card would only keep redrawing.
    if (auto* loading = refLoading.Get()) {
        loading->SetActive(!shown);
    }
}

void Loader::EndOfLogo() {
    // An absent preference reads as 0, so a fresh install sees the popup; the 1 stored by
    // OnPlayClicked skips it in later runs.
    if (usePrivacyPopup && engine::Prefs::GetInt(PrivacyAcceptedKey, 0) == 0) {
        if (auto* backend = BackendSystem::Instance()) {
            backend->AnalyticsSetScreen("privacy_popup");
            backend->AnalyticsLogEvent("privacy_shown");
        }
        SetPrivacyPopup(true);
        // Loading must not start yet: OnPlayClicked takes over from here.
        return;
    }
    if (auto* backend = BackendSystem::Instance()) {
        backend->AnalyticsSetScreen("load_firstscene");
    }
    LoadFirstScene();
}

void Loader::OnTogglePrivacy() {
    auto* toggle = refToggle ? refToggle->GetComponent<engine::Toggle>() : nullptr;
    if (refPlayButton) {
        // The play button is there only while the box is ticked; a missing toggle counts as not
        // ticked.
        refPlayButton->SetActive(toggle && toggle->isOn());
    }
}

void Loader::OnLinkClicked() {
    if (auto* facade = GameInterface::Instance()) {
        facade->OpenPrivacy();
    }
}

void Loader::OnPlayClicked() {
    engine::Prefs::SetInt(PrivacyAcceptedKey, 1);
    // Saved before loading begins, so the acceptance survives if the application ends during the
    // load.
    engine::Prefs::Save();
    SetPrivacyPopup(false);
    if (auto* backend = BackendSystem::Instance()) {
        backend->AnalyticsLogEvent("privacy_accepted");
        backend->AnalyticsSetScreen("load_firstscene");
    }
    LoadFirstScene();
}

void Loader::LoadFirstScene() {
    // The load is started and not waited for, so the facade applies the remote parameters while
    // the scene may still be loading.
    engine::Forget(engine::SceneManager::LoadSceneAsync(sceneToLoad));
    if (auto* facade = GameInterface::Instance()) {
        facade->FirstSceneLoaded();
    }
}

} // namespace RizuvEzarez
