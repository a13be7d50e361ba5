/*
 * Plays a scripted first board: the tiles get listed identifiers, and one pair at a time is
 * enabled while the rest are dimmed. The entry point's first-startup event starts it, setup hooks
 * shape the board while it is built, and once the board reports its start they give way to play
 * hooks. From then on each connection attempt, right or wrong, moves _progress on by one step, and
 * _progress picks the pair, the check mark and the drawings. A hand moves between the tiles of the
 * first pair until that step is over. The end, by button or after the last step, undoes the hooks
 * and hands over to the player's next level.
 */
#include "play/TutorialHijack.h"

#include "board/BoardBehaviour.h"
#include "board/BoardItem.h"
#include "board/BoardSocket.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/log/Assert.h"
#include "engine/log/Debug.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/TweenShortcuts.h"
#include "levels/ImageSet.h"
#include "play/GameEntryPoint.h"
#include "play/GamePlayer.h"
#include "sdk/ui/GameEvents.h"

namespace pairpath {

namespace {

using engine::TweenShortcuts;

constexpr float TopUIFadeSeconds = 1;
constexpr float HandDelaySeconds = 0.2f;
constexpr float EndDelaySeconds = 2;
// From this step on the end button shows.
constexpr int EndButtonStep = 6;

// Returns at once while the fade runs on, so whatever must wait for the final alpha belongs in
// done. The tween carries the group's own target, which lets it be found by group like the
// shortcut tweens.
void FadeGroup(engine::CanvasGroup& group, float alpha, float seconds, std::function<void()> done = {}) {
    engine::CanvasGroup* raw = &group;
    auto fade =
        engine::Tweens::To([raw] { return raw->alpha; }, [raw](float a) { raw->alpha = a; }, alpha, seconds)
            .SetTarget(TweenShortcuts::TargetOf(group));
    if (done) {
        fade.OnComplete(std::move(done));
    }
}

} // namespace

// Has to run before Awake, which subscribes only to the entry point and end button already set
// here. The setup comes by value, so its lists are moved rather than copied.
void TutorialHijack::Configure(Setup setup) {
    _entry = setup.Entry;
    _board = setup.Board;
    _player = setup.Player;
    _timerEnabled = setup.TimerEnabled;
    _selectedLevel = setup.SelectedLevel;
    _imageSet = setup.PictureSet;
    _itemTemplate = std::move(setup.ItemTemplate);
    _disableComponents = std::move(setup.DisableComponents);
    _topUI = setup.TopUI;
    _checkers = std::move(setup.Checkers);
    _endTutorial = setup.EndTutorial;
    _hand = setup.Hand;
    _handMoveDuration = setup.HandMoveDuration;
    _handScaleDuration = setup.HandScaleDuration;
    _handScaleMinMax = setup.HandScaleMinMax;
    _decorations = std::move(setup.Drawings);
    _generationIndexes = std::move(setup.GenerationIndexes);
    _hintIndexes = std::move(setup.HintIndexes);
}

void TutorialHijack::Awake() {
    if (auto* entry = _entry.Get()) {
        entry->VeryFirstStartup.Add(this, &TutorialHijack::EnableTutorial);
    }
    if (auto* end = _endTutorial.Get()) {
        end->onClick.Add(this, &TutorialHijack::EndTutorial);
    }
}

void TutorialHijack::OnDestroy() {
    if (auto* entry = _entry.Get()) {
        entry->VeryFirstStartup.Remove(this, &TutorialHijack::EnableTutorial);
    }
    if (auto* end = _endTutorial.Get()) {
        end->onClick.Remove(this, &TutorialHijack::EndTutorial);
    }
    CancelInvoke("OnConnection");
    CancelInvoke("EndTutorial");
    // Each of these does nothing when its hooks are not set, so the object can go at any stage of
    // the tutorial.
    ClearSetupHooks();
    ClearPlayHooks();
}

// ---- hooks ----------------------------------------------------------------------------------------

void TutorialHijack::SetSetupHooks() {
    // Clearing first keeps a second call from adding every hook twice and losing the handles of
    // the first set.
    ClearSetupHooks();
    _widthHook = BoardBehaviour::SetupBoardWidth.Add(this, [] { return WIDTH; });
    if (auto* board = _board.Get()) {
        // Maps a tile's running index to its scripted identifier. With the list {4, 4, 7}, index 2
        // gives 7, while index 3 lies past the end and is passed through as 3.
        _identifierHook = board->SetupIdentifier.Add(this, [this](int index) {
            const bool known = index >= 0 && index < static_cast<int>(_generationIndexes.size());
            return known ? _generationIndexes[static_cast<std::size_t>(index)] : index;
        });
        // Answers no to the shuffle: the list of identifiers is matched to tiles by position, so
        // the order has to stay as built.
        _shufflingHook = board->DoTheShuffling.Add(this, [] { return false; });
        board->GameStarted.Add(this, &TutorialHijack::BoardStarted);
    }
    _setupHooks = true;
}

void TutorialHijack::ClearSetupHooks() {
    if (!_setupHooks) {
        return;
    }
    // This event is static and shared by every board, so it is released even when the tutorial's
    // own board is gone. Left in place, it would go on answering WIDTH for later levels.
    BoardBehaviour::SetupBoardWidth.Remove(_widthHook);
    if (auto* board = _board.Get()) {
        board->SetupIdentifier.Remove(_identifierHook);
        board->DoTheShuffling.Remove(_shufflingHook);
        board->GameStarted.Remove(this, &TutorialHijack::BoardStarted);
    }
    _setupHooks = false;
}

void TutorialHijack::SetPlayHooks() {
    ClearPlayHooks();
    if (auto* board = _board.Get()) {
        board->OnCorrectConnection.Add(this, &TutorialHijack::OnConnection);
        board->OnIncorrectConnection.Add(this, &TutorialHijack::OnNoConnection);
        // Answers once, then takes itself off: the emptied tutorial board completes no level.
        engine::Ref<TutorialHijack> self(this);
        engine::Ref<BoardBehaviour> ref = board;
        _completionHook = board->TriggerGameCompleted.Add(this, [self, ref] {
            if (auto* b = ref.Get(); b && self) {
                b->TriggerGameCompleted.Remove(self->_completionHook);
            }
            return false;
        });
    }
    _playHooks = true;
}

void TutorialHijack::ClearPlayHooks() {
    if (!_playHooks) {
        return;
    }
    if (auto* board = _board.Get()) {
        board->OnCorrectConnection.Remove(this, &TutorialHijack::OnConnection);
        board->OnIncorrectConnection.Remove(this, &TutorialHijack::OnNoConnection);
        board->TriggerGameCompleted.Remove(_completionHook);
    }
    _playHooks = false;
}

// ---- the script -------------------------------------------------------------------------------------

void TutorialHijack::EnableTutorial() {
    // EndTutorial sets the switch back to true, whatever it held before.
    if (_timerEnabled) {
        _timerEnabled->SetValue(false);
    }
    if (_selectedLevel) {
        _selectedLevel->SetValue(-1);
    }
    // The hooks must be in place before PlayTutorial, because the board asks them while it is
    // being built.
    SetSetupHooks();
    for (auto& component : _disableComponents) {
        if (auto* c = component.Get()) {
            c->SetEnabled(false);
        }
    }
    PlayTutorial();
}

void TutorialHijack::PlayTutorial() {
    BoardBehaviour* board = _board.Get();
    if (!board) {
        engine::Debug::LogError("The tutorial has no board to play on");
        return;
    }
    board->CleanBoard();
    board->gameObject()->SetActive(true);
    // Emptied before PlayGame, whose callback MakeTile refills it. The loop below relies on entry
    // i being the i-th tile made.
    _boardItems.clear();
    board->PlayGame(HEIGHT, [this](engine::RectTransform& cell) { return MakeTile(cell); });
    for (std::size_t i = 0; i < _boardItems.size(); ++i) {
        BoardItem* tile = _boardItems[i].Get();
        // A tile beyond the end of the list keeps the identifier the board gave it.
        if (!tile || i >= _generationIndexes.size()) {
            continue;
        }
        tile->SetIdentifier(_generationIndexes[i]);
        const ImageSet* set = _imageSet;
        // Captures the picture set and not this component, so the set must live as long as the
        // tiles. An identifier without a picture, or a missing set, yields an empty sprite instead
        // of reading out of range.
        tile->ImageUpdater = [set](int identifier) {
            const auto& sprites = set ? set->Sprites() : std::vector<engine::Sprite>{};
            return identifier >= 0 && identifier < static_cast<int>(sprites.size())
                       ? sprites[static_cast<std::size_t>(identifier)]
                       : engine::Sprite{};
        };
        tile->UpdateImageFromIdentifier(false, false);
    }
    SetupItems();
    CollectSockets();
    // SetupHand copies the tiles' positions at the moment it runs, so they must be in place by
    // then. The call is named so that HideHand can cancel it if the first step ends within the
    // delay.
    Invoke("SetupHand", HandDelaySeconds, [this] { SetupHand(); });
    // The state is set directly because this board does not come from the catalogue, so Play is
    // not used. With it, IsPlaying answers true during the tutorial.
    if (auto* player = _player.Get()) {
        player->State = GamePlayer::GameState::Playing;
    }
}

// Appends each tile in creation order, which is the order the identifier list counts in. The list
// holds Refs, and later steps check each one before use, since a tile may be gone by then.
BoardItem* TutorialHijack::MakeTile(engine::RectTransform& cell) {
    auto* tile = engine::Instantiate<BoardItem>(_itemTemplate, cell.gameObject());
    PAIRPATH_ASSERT(tile, "The tutorial's tile template has no BoardItem");
    if (_imageSet) {
        tile->SetColor(_imageSet->color);
    }
    _boardItems.emplace_back(tile);
    return tile;
}

// Finds the cells through the first tile's grid. A decoration's Index counts into this list, so
// the order found here decides which cell is drawn on; without a tile or a grid the list stays
// empty and no drawing is placed.
void TutorialHijack::CollectSockets() {
    _sockets.clear();
    BoardItem* first = _boardItems.empty() ? nullptr : _boardItems.front().Get();
    auto* grid = first ? first->gameObject()->GetComponentInParent<engine::GridLayoutGroup>() : nullptr;
    if (!grid) {
        return;
    }
    std::vector<BoardSocket*> sockets;
    grid->gameObject()->GetComponentsInChildren<BoardSocket>(sockets, true);
    for (auto* socket : sockets) {
        _sockets.emplace_back(socket);
    }
}

void TutorialHijack::BoardStarted() {
    // The setup hooks go first: they serve only the building of this board, and the play hooks
    // take over from here.
    ClearSetupHooks();
    SetPlayHooks();
    _progress = 0;
    sdk::GameEvents::Send("PlayTutorial", gameObject());
}

// Prepares the step _progress stands at, so callers change _progress first. With hint identifiers
// {3, 5}, step 0 enables the tiles marked 3, step 1 those marked 5, and at 2 the list is used up
// and the end is scheduled.
void TutorialHijack::SetupItems() {
    if (_progress >= static_cast<int>(_hintIndexes.size())) {
        Invoke("EndTutorial", EndDelaySeconds, [this] { EndTutorial(); });
        return;
    }
    const int wanted = _hintIndexes[static_cast<std::size_t>(_progress)];
    for (auto& ref : _boardItems) {
        BoardItem* tile = ref.Get();
        if (!tile) {
            continue;
        }
        const bool current = tile->Identifier() == wanted;
        tile->SetEnabled(current);
        // A fading group on the tile dims every graphic below it and keeps their own colours.
        auto* group = tile->GetComponent<engine::CanvasGroup>();
        if (!group) {
            group = tile->gameObject()->AddComponent<engine::CanvasGroup>();
        }
        group->alpha = current ? 1.0f : DimmedAlpha;
    }
    // The early return above comes first, so the button appears here only if the hint list has at
    // least seven entries. Its parent is switched, the same object EndTutorial hides.
    if (_progress >= EndButtonStep) {
        if (auto* end = _endTutorial.Get(); end && end->gameObject()->parent()) {
            end->gameObject()->parent()->SetActive(true);
        }
    }
}

void TutorialHijack::OnConnection() {
    // This method is reached from a correct pair and from the delayed call of a wrong one.
    // Cancelling the waiting call keeps a correct pair made during the delay from advancing two
    // steps.
    CancelInvoke("OnConnection");
    if (_progress == 0) {
        HideHand();
        if (auto* top = _topUI.Get()) {
            top->gameObject()->SetActive(true);
            FadeGroup(*top, 1, TopUIFadeSeconds);
        }
    }
    if (_progress >= 0 && _progress < static_cast<int>(_checkers.size())) {
        if (auto* check = _checkers[static_cast<std::size_t>(_progress)].Get()) {
            check->SetActive(true);
        }
    }
    // These numbers mean the step just finished, so the drawings are removed before _progress is
    // raised: step 4 uses drawing list 0 and step 5 uses list 1.
    if (_progress == 5) {
        DecorateSockets(false, 1);
    } else if (_progress == 4) {
        DecorateSockets(false, 0);
    }
    ++_progress;
    // Also enables tiles again after DecorateSockets has switched them all off.
    SetupItems();
}

void TutorialHijack::OnNoConnection() {
    // A wrong pair does not hold the tutorial up: after the delay the step counts as done. In
    // steps 4 and 5 the drawings stay visible for that time.
    Invoke("OnConnection", WRONG_DELAY, [this] { OnConnection(); });
    if (_progress == 5) {
        DecorateSockets(true, 1);
    } else if (_progress == 4) {
        DecorateSockets(true, 0);
    }
}

void TutorialHijack::DecorateSockets(bool show, int index) {
    if (index < 0 || index >= static_cast<int>(_decorations.size())) {
        return;
    }
    // Resized before the reference is taken, because growing the vector can move its elements.
    // Drawings already recorded are kept.
    _placedDrawings.resize(_decorations.size());
    auto& placed = _placedDrawings[static_cast<std::size_t>(index)];
    if (!show) {
        RemoveDrawings(placed);
        return;
    }
    for (const Decoration& decoration : _decorations[static_cast<std::size_t>(index)].Array) {
        if (decoration.Index < 0 || decoration.Index >= static_cast<int>(_sockets.size())) {
            continue;
        }
        if (BoardSocket* socket = _sockets[static_cast<std::size_t>(decoration.Index)].Get()) {
            engine::GameObject* drawing = engine::Instantiate(decoration.GO, socket->gameObject());
            drawing->transform().localScale = engine::Vector3::One();
            // As the last sibling the drawing is rendered over the tile in the same cell.
            drawing->SetAsLastSibling();
            placed.emplace_back(drawing);
        }
    }
    // No tile can be picked while the drawings are shown; the SetupItems call of the next step
    // ends this.
    for (auto& ref : _boardItems) {
        if (auto* tile = ref.Get()) {
            tile->SetEnabled(false);
        }
    }
}

// Only what the tutorial placed is taken away: a step whose pair came right at the first try has no
// drawings, and the last child of its cells may then be a tile still in play.
void TutorialHijack::RemoveDrawings(std::vector<engine::Ref<engine::GameObject>>& placed) {
    for (auto& drawing : placed) {
        if (auto* object = drawing.Get()) {
            engine::Destroy(object);
        }
    }
    placed.clear();
}

// ---- the hand ---------------------------------------------------------------------------------------

void TutorialHijack::SetupHand() {
    engine::RectTransform* hand = _hand.Get();
    if (!hand || _hintIndexes.empty()) {
        return;
    }
    _handPositions.clear();
    for (auto& ref : _boardItems) {
        if (BoardItem* tile = ref.Get(); tile && tile->Identifier() == _hintIndexes.front()) {
            _handPositions.push_back(tile->transform()->position());
        }
    }
    if (_handPositions.empty()) {
        return;
    }
    hand->SetPosition(_handPositions.front());
    hand->localScale = engine::Vector3::One() * _handScaleMinMax.x;
    hand->gameObject()->SetActive(true);
    // The hand already stands at position 0, so the first target is position 1.
    AnimateHand(1);
}

// Runs one round: the hand scales to the second limit where it stands, then moves to the target
// while scaling back to the first, and calls itself with the next index. With two positions the
// targets run 1, 0, 1, 0; with one, index 1 wraps to 0 and the hand only pulses in place. It
// repeats until its tweens are killed.
void TutorialHijack::AnimateHand(int index) {
    engine::RectTransform* hand = _hand.Get();
    if (!hand || _handPositions.empty()) {
        return;
    }
    if (index >= static_cast<int>(_handPositions.size())) {
        index = 0;
    }
    const engine::Vector3 to = _handPositions[static_cast<std::size_t>(index)];
    engine::Ref<TutorialHijack> self(this);
    TweenShortcuts::ScaleTo(*hand, _handScaleMinMax.y, _handScaleDuration)
        .OnComplete([self, hand, to, index] {
            // The component can be destroyed while a tween still runs, so each completion looks it
            // up again before using it.
            TutorialHijack* tutorial = self.Get();
            if (!tutorial) {
                return;
            }
            engine::Tweens::To([hand] { return hand->position(); },
                               [hand](engine::Vector3 p) { hand->SetPosition(p); }, to,
                               tutorial->_handMoveDuration)
                .SetTarget(TweenShortcuts::TargetOf(*hand));
            TweenShortcuts::ScaleTo(*hand, tutorial->_handScaleMinMax.x, tutorial->_handMoveDuration)
                .OnComplete([self, index] {
                    if (auto* t = self.Get()) {
                        t->AnimateHand(index + 1);
                    }
                });
        });
}

void TutorialHijack::PointHandAgain() {
    engine::RectTransform* hand = _hand.Get();
    // A hidden hand stays hidden, so this cannot bring it back after the first step. The running
    // tweens are killed before SetupHand measures the tiles again; otherwise two loops would pull
    // at the same hand.
    if (hand && hand->gameObject()->activeSelf()) {
        TweenShortcuts::Kill(*hand);
        SetupHand();
    }
}

void TutorialHijack::HideHand() {
    // Without this, a setup still waiting would show the hand again after it was hidden.
    CancelInvoke("SetupHand");
    if (auto* hand = _hand.Get()) {
        TweenShortcuts::Kill(*hand);
        hand->gameObject()->SetActive(false);
    }
}

// ---- the end ----------------------------------------------------------------------------------------

void TutorialHijack::EndTutorial() {
    CancelInvoke("OnConnection");
    CancelInvoke("SetupHand");
    // When the button is pressed during the wait after the last step, the scheduled call is still
    // pending and would skip on by another level.
    CancelInvoke("EndTutorial");
    if (_timerEnabled) {
        _timerEnabled->SetValue(true);
    }
    // Both sets must be gone before NextLevel below: a completion hook left over would refuse the
    // next level's win, and setup hooks would force the tutorial's layout on it.
    ClearPlayHooks();
    ClearSetupHooks();
    if (auto* end = _endTutorial.Get(); end && end->gameObject()->parent()) {
        end->gameObject()->parent()->SetActive(false);
    }
    HideHand();
    if (auto* top = _topUI.Get()) {
        // The fade outlasts this method, so its end checks through a Ref that the group still
        // exists.
        engine::Ref<engine::CanvasGroup> ref = top;
        FadeGroup(*top, 0, TopUIFadeSeconds, [ref] {
            if (auto* group = ref.Get()) {
                group->gameObject()->SetActive(false);
            }
        });
    }
    // Every listed component is enabled, including one that was already off before the tutorial,
    // and this happens before the next level begins.
    for (auto& component : _disableComponents) {
        if (auto* c = component.Get()) {
            c->SetEnabled(true);
        }
    }
    if (auto* player = _player.Get()) {
        // Ends the Playing state that PlayTutorial set by hand before the player moves on to a
        // catalogue level.
        player->StopPlaying();
        player->NextLevel();
    }
}

} // namespace pairpath
