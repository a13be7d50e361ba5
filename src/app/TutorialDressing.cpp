/*
 * Switches the game scene between its tutorial look and its normal look and sends the tutorial's
 * two messages. Awake subscribes to the tutorial's start event, the player's start of a level and
 * the board's wrong pairs, so Configure has to come first. The first two lead to Dress, which sets
 * _inTutorial; WrongPair and Update speak only while it is set. OnDestroy takes the listeners off
 * again.
 */
#include "app/TutorialDressing.h"

#include "app/ScreenBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/localization/LocalizedTextNames.h"
#include "sdk/ui/GameEvents.h"
#include "ui/NotificationsService.h"

namespace pairpath {

namespace {

void Say(std::string_view textName) {
    // Without a notifications service the text is simply dropped.
    if (NotificationsService::Instance()) {
        engine::Forget(NotificationsService::Notify(LocalizedText(textName)));
    }
}

} // namespace

void TutorialDressing::Configure(Setup setup) {
    _setup = std::move(setup);
}

void TutorialDressing::Awake() {
    // The id is kept because OnDestroy removes this listener by it.
    _tutorialListener =
        sdk::GameEvents::On(TutorialStartedEvent).Add(this, [this](engine::GameObject*) { Dress(true); });
    if (auto* player = _setup.Player.Get()) {
        player->OnPlay.Add(this, [this](const BoardConfig&) { Dress(false); });
    }
    if (auto* board = _setup.Board.Get()) {
        board->OnIncorrectConnection.Add(this, &TutorialDressing::WrongPair);
    }
    for (auto& shown : _setup.ShownDuring) {
        if (auto* object = shown.Get()) {
            object->SetActive(false);
        }
    }
}

void TutorialDressing::OnDestroy() {
    sdk::GameEvents::On(TutorialStartedEvent).Remove(_tutorialListener);
    if (auto* player = _setup.Player.Get()) {
        player->OnPlay.RemoveAll(this);
    }
    if (auto* board = _setup.Board.Get()) {
        board->OnIncorrectConnection.Remove(this, &TutorialDressing::WrongPair);
    }
}

void TutorialDressing::Update() {
    const auto* end = _setup.EndButtonPanel.Get();
    // _toldEnd is never reset, so the message comes once in this component's life, though the
    // panel may stay active for many frames.
    if (_inTutorial && !_toldEnd && end && end->activeSelf()) {
        _toldEnd = true;
        Say(Framework::Utility::LocalizedTextNames::TutorialFree);
    }
}

// Only the step's own pair can be tapped, so a wrong pair is one the line can't join.
void TutorialDressing::WrongPair() {
    if (_inTutorial) {
        Say(Framework::Utility::LocalizedTextNames::TutorialWrongPath);
    }
}

void TutorialDressing::Dress(bool tutorial) {
    // A repeated start changes nothing, so objects that others switched meanwhile keep their
    // state.
    if (tutorial == _inTutorial) {
        return;
    }
    _inTutorial = tutorial;
    for (auto& shown : _setup.ShownDuring) {
        if (auto* object = shown.Get()) {
            object->SetActive(tutorial);
        }
    }
    for (auto& hidden : _setup.HiddenDuring) {
        if (auto* object = hidden.Get()) {
            object->SetActive(!tutorial);
        }
    }
    // The tutorial fades the panel out by itself at its end.
    if (auto* rules = _setup.RulesPanel.Get(); rules && tutorial) {
        rules->gameObject()->SetActive(true);
        rules->alpha = 1;
    }
}

} // namespace pairpath
