#pragma once
// A scene component whose two operations are wired to buttons or events in a scene: save the currency
// system's record now, or load it back. Both find the currency system and the save system in the service
// container; when either is missing the call is a logged error and does nothing.
#include "engine/core/Component.h"

namespace Framework::Utility {

class SaveCurrencySystemBehaviour : public engine::Component {
public:
    void Save();
    void Load();
};

} // namespace Framework::Utility
