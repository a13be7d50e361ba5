#pragma once
// The names of the game's localized text assets under assets/data/texts/, each a LocalizedScriptableString
// listed by the localization system: DataAssets::Get<LocalizedScriptableString>(LocalizedTextNames::Play).
// A text with {0} is a format text filled by the component that shows it.
#include <string_view>

namespace Framework::Utility {

struct LocalizedTextNames {
    static constexpr std::string_view BombExplanation =
        "texts/BombExplanation"; // Bomb tiles count down. Match them before they reach zero!
    static constexpr std::string_view BombMessage =
        "texts/BombMessage"; // A bomb went off! Press OK to continue the level without any more bombs.
    static constexpr std::string_view BombTitle = "texts/BombTitle";         // Boom!
    static constexpr std::string_view Defuse = "texts/Defuse";               // Defuse
    static constexpr std::string_view Hint = "texts/Hint";                   // Hint
    static constexpr std::string_view Level = "texts/Level";                 // Level {0}
    static constexpr std::string_view LevelComplete = "texts/LevelComplete"; // Level complete!
    static constexpr std::string_view Levels = "texts/Levels";               // Levels
    static constexpr std::string_view Music = "texts/Music";                 // Music
    static constexpr std::string_view Next = "texts/Next";                   // Next
    static constexpr std::string_view Ok = "texts/Ok";                       // OK
    static constexpr std::string_view Play = "texts/Play";                   // Play
    static constexpr std::string_view Resume = "texts/Resume";               // Resume
    static constexpr std::string_view PrivacyConsent =
        "texts/PrivacyConsent"; // I accept the privacy policy and the terms of use.
    static constexpr std::string_view PrivacyPolicy = "texts/PrivacyPolicy"; // Privacy policy
    static constexpr std::string_view RateMessage =
        "texts/RateMessage"; // Do you enjoy Pairpath? Tell us with a rating!
    static constexpr std::string_view RateThankYou = "texts/RateThankYou"; // Thank you for your rating!
    static constexpr std::string_view Retry = "texts/Retry";               // Retry
    static constexpr std::string_view Settings = "texts/Settings";         // Settings
    static constexpr std::string_view Shuffle = "texts/Shuffle";           // Shuffle
    static constexpr std::string_view Sounds = "texts/Sounds";             // Sounds
    static constexpr std::string_view TimeUpMessage =
        "texts/TimeUpMessage"; // Press OK to get {0} extra seconds and keep playing.
    static constexpr std::string_view TimeUpTitle = "texts/TimeUpTitle"; // Time's up!
    static constexpr std::string_view Timer = "texts/Timer";             // Timer
    static constexpr std::string_view TutorialConnect =
        "texts/TutorialConnect"; // Tap two matching tiles to connect them.
    static constexpr std::string_view TutorialEnd = "texts/TutorialEnd"; // End tutorial
    static constexpr std::string_view TutorialRule =
        "texts/TutorialRule";                              // The line between them may turn at most twice.
    static constexpr std::string_view Home = "texts/Home"; // Home
    static constexpr std::string_view LevelUnlocked = "texts/LevelUnlocked"; // Level {0} unlocked!
    static constexpr std::string_view NotNow = "texts/NotNow";               // Not now
    static constexpr std::string_view Replay = "texts/Replay";               // Replay
    static constexpr std::string_view Submit = "texts/Submit";               // Rate
    static constexpr std::string_view TutorialFree =
        "texts/TutorialFree"; // Well done! Finish the board or start the first level.
    static constexpr std::string_view TutorialWrongPath =
        "texts/TutorialWrongPath"; // Not these: the line between them would turn three times.
    static constexpr std::string_view TutorialTitle = "texts/TutorialTitle"; // Tutorial
    static constexpr std::string_view NoShuffles = "texts/NoShuffles";       // No shuffles left
    static constexpr std::string_view Quit = "texts/Quit";                   // Quit
    static constexpr std::string_view Stay = "texts/Stay";                   // Stay
    static constexpr std::string_view QuitQuestion =
        "texts/QuitQuestion";                                      // Leave Pairpath? Your progress is kept.
    static constexpr std::string_view Pictures = "texts/Pictures"; // Pictures
    static constexpr std::string_view PicturesHint =
        "texts/PicturesHint"; // Choose the picture sets for your tiles
};

} // namespace Framework::Utility
