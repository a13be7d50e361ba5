#pragma once
// Off-screen renders that must not disturb the frame: the canvases' pre-render listeners (layout
// rebuilds) are set aside while the camera draws and put back unchanged afterwards.
#include "engine/ui/Camera.h"

namespace Framework::Utility {

class CameraExtensions {
public:
    static void RenderWithoutUIUpdate(engine::Camera& camera);
};

} // namespace Framework::Utility
