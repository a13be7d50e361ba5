#pragma once
// A scene component that does nothing when it starts or on any frame; scenes that carry it load and run
// exactly as without it.
#include "engine/core/Component.h"

namespace Framework::Utility {

class TestCompression : public engine::Component {};

} // namespace Framework::Utility
