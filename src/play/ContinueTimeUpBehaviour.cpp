/*
 * Turns the current level's time limit into a number of extra seconds, writes it into the popup's
 * message on enabling and grants it on continuing. ExtraSeconds looks the level up afresh on each
 * call and keeps nothing.
 */
#include "play/ContinueTimeUpBehaviour.h"

#include "engine/log/Assert.h"
#include "engine/log/Debug.h"
#include "engine/ui/Text.h"
#include "framework/saving/ServiceContainer.h"
#include "levels/GameData.h"

#include <fmt/format.h>

namespace pairpath {

void ContinueTimeUpBehaviour::Configure(const Setup& setup) {
    PAIRPATH_ASSERT(setup.CurrentLevel != nullptr, "The time-up popup needs the current level");
    _currentLevel = setup.CurrentLevel;
    ConfigureOffer({setup.Text, setup.WatchAd, setup.OkButton, setup.Player, setup.Message});
}

void ContinueTimeUpBehaviour::Awake() {
    PAIRPATH_ASSERT(_currentLevel != nullptr, "The time-up popup was not configured");
    // This override replaces the base one, so without this call neither OK nor the reward would
    // reach WatchedAd.
    ContinueOffer::Awake();
}

// The level in play is the one whose time ran out; a position outside the catalogue has no entry.
std::optional<int> ContinueTimeUpBehaviour::ExtraSeconds() const {
    auto* data = Framework::Utility::ServiceContainer::Instance().GetService<GameData>();
    const int position = _currentLevel->Value();
    if (data == nullptr || position < 0 || position >= static_cast<int>(data->LevelDatas.size())) {
        return std::nullopt;
    }
    const DifficultyData* difficulty = nullptr;
    if (!data->TryGetDifficultyData(data->LevelDatas[static_cast<std::size_t>(position)]->BoardConfig,
                                    difficulty)) {
        return std::nullopt;
    }
    // Integer division drops the half second: a limit of 75 seconds grants 37.
    return difficulty->Seconds / 2;
}

void ContinueTimeUpBehaviour::OnEnable() {
    const auto extra = ExtraSeconds();
    auto* text = _text.Get();
    if (!extra || text == nullptr) {
        return;
    }
    try {
        // The pattern is known only at run time, so a malformed placeholder throws here; the
        // assignment is then skipped and the text keeps its earlier content.
        text->text = fmt::format(fmt::runtime(_message), *extra);
    } catch (const fmt::format_error& error) {
        engine::Debug::LogError(fmt::format("The time-up message can't take the seconds: {0}", error.what()));
    }
}

void ContinueTimeUpBehaviour::WatchedAd() {
    auto* player = _gamePlayer.Get();
    if (player == nullptr) {
        return;
    }
    // Without a difficulty entry the message stays unformatted, but continuing still grants the
    // fixed fallback.
    player->AddSeconds(ExtraSeconds().value_or(GamePlayer::SecondsWithoutDifficulty));
    player->ContinueLostGame();
}

} // namespace pairpath
