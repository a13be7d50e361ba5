/*
 * Swaps the canvases' shared listener list for an empty one around a single camera render.
 */
#include "framework/CameraExtensions.h"

#include "engine/ui/Canvas.h"

#include <utility>

namespace Framework::Utility {

void CameraExtensions::RenderWithoutUIUpdate(engine::Camera& camera) {
    auto& listeners = engine::Canvas::willRenderCanvases();
    auto aside = std::move(listeners);
    listeners = engine::Event<>{};
    // The destructor does the restoring, so the list also comes back when Render throws.
    struct PutBack {
        engine::Event<>& Listeners;
        engine::Event<>& Aside;
        ~PutBack() { Listeners = std::move(Aside); }
    } putBack{listeners, aside};
    camera.Render();
}

} // namespace Framework::Utility
