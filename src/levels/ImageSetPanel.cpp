/*
 * Builds one switch row per picture set and writes each flip back to the database. Start fetches
 * the save service, reloads the choices, builds the rows and then places the keyboard focus. That
 * order matters: rows copy their state from the database, and the focus search needs to know which
 * switches can be operated. Each flip stores the choice first and then recomputes which switches
 * are locked.
 */
#include "levels/ImageSetPanel.h"

#include "engine/log/Debug.h"
#include "engine/ui/EventSystem.h"
#include "framework/saving/ServiceContainer.h"

#include <algorithm>

namespace pairpath {

void ImageSetPanel::Start() {
    _service = Framework::Utility::ServiceContainer::Instance().GetService<Framework::Utility::ISaveSystem>();
    if (!ImageSetDatabase) {
        engine::Debug::LogError("ImageSetPanel: no picture-set database is set");
        return;
    }
    // Without a save service the panel still works on the choices in memory, but flips are not
    // saved.
    if (_service) {
        _service->LoadState(*ImageSetDatabase);
    }
    BuildRows();
    FocusFirstRow();
}

// The rows come when the panel first runs, a frame after its popup opened and gave the keyboard focus to
// the first control it had then (the OK below the rows): a keyboard player starts on the first row.
void ImageSetPanel::FocusFirstRow() {
    auto* events = engine::EventSystem::current();
    if (events == nullptr || !events->focusVisible()) {
        return;
    }
    const engine::GameObject* focus = events->currentSelectedGameObject();
    // Climbs from the focused object towards this panel; ending at null means that nothing is
    // focused or that the focus lies outside the panel, and it is then left alone.
    while (focus != nullptr && focus != gameObject()) {
        focus = focus->parent();
    }
    if (focus == nullptr) {
        return; // the focus is elsewhere
    }
    for (const auto& row : _instances) {
        auto* toggle = row ? row->tglEnable.Get() : nullptr;
        if (toggle != nullptr && toggle->IsInteractable()) {
            events->SetSelectedGameObject(toggle->gameObject());
            return;
        }
    }
}

void ImageSetPanel::BuildRows() {
    std::vector<const ImageSet*> sets;
    for (const auto& set : ImageSetDatabase->ImageSets()) {
        sets.push_back(set.get());
    }
    // The sort is stable, so the exclusive sets and the ordinary sets each keep their database
    // order.
    std::stable_sort(sets.begin(), sets.end(),
                     [](const ImageSet* a, const ImageSet* b) { return a->IsExclusive && !b->IsExclusive; });
    for (const auto* set : sets) {
        SetUpRow(*set);
    }
    UpdateToggles();
}

void ImageSetPanel::SetUpRow(const ImageSet& set) {
    auto* parent = setParent.Get();
    auto* row = engine::Instantiate(setTemplate, parent ? parent : gameObject());
    row->transform().localScale = engine::Vector3::One();
    row->SetActive(true);
    auto* element = row->GetComponent<ImageSetElement>();
    if (!element) {
        engine::Debug::LogError("ImageSetPanel: the row template has no ImageSetElement");
        return;
    }
    element->Init(set);
    _instances.emplace_back(element);
    auto* toggle = element->tglEnable.Get();
    if (!toggle) {
        return;
    }
    toggle->SetIsOnWithoutNotify(ImageSetDatabase->IsOn(set)); // before listening, so nothing is saved
    const ImageSet* shown = &set;
    toggle->onValueChanged.Add(this, [this, shown](bool on) {
        ImageSetDatabase->SetImageSetState(*shown, on, _service);
        UpdateToggles();
    });
}

void ImageSetPanel::UpdateToggles() {
    // With five sets on, every switch can be operated; switching one off leaves four, which locks
    // those four, and switching one on again makes five and frees them all.
    bool few = ImageSetDatabase->GetActiveSetsCount() < MinimumSetsToSwitchOff;
    for (const auto& row : _instances) {
        auto* element = row.Get();
        auto* toggle = element ? element->tglEnable.Get() : nullptr;
        if (!toggle) {
            continue;
        }
        if (!few) {
            toggle->SetInteractable(true);
        } else if (toggle->isOn()) {
            toggle->SetInteractable(false);
        }
    }
}

} // namespace pairpath
