#pragma once
// Keeps a developer-only control (the level cheat, the auto-play button) out of release builds: its
// object is switched off when the component is created in a release build, and nothing turns it on.
#include "engine/core/Component.h"

namespace pairpath {

class ShowOnlyInDebugBuild : public engine::Component {
public:
    void Awake() override;
};

} // namespace pairpath
