/*
 * Supplies the build time as text, from the packaged asset when the lookup finds it and otherwise
 * from an object made and registered here.
 */
#include "framework/saving/BuildInformations.h"

#include "engine/core/Application.h"
#include "framework/assets/AssetFields.h"
#include "framework/assets/DataAssets.h"

#include <memory>

namespace Framework::Utility {

namespace {
constexpr std::string_view AssetName = "BuildInformations";
}

BuildInformations* BuildInformations::LoadDefault() {
    if (auto* asset = DataAssets::Get<BuildInformations>(AssetName)) {
        return asset;
    }
    // The lookup has logged why; an asset made here still carries the build time.
    auto made = std::make_unique<BuildInformations>();
    // Called by hand because make_unique runs no deserialization; without it the text of the new
    // object would stay empty.
    made->OnAfterDeserialize();
    return DataAssets::Add(std::string(AssetName), std::move(made));
}

void BuildInformations::VisitFields(AssetFieldVisitor& visitor) {
    DataAsset::VisitFields(visitor);
    visitor.DeclaringType(AssetTypeName);
    VisitField(visitor, "_buildTimeAsString", _buildTimeAsString);
}

void BuildInformations::OnAfterDeserialize() {
    // A text that is already present is kept, so calling this again changes nothing.
    if (_buildTimeAsString.empty()) {
        _buildTimeAsString = std::string(engine::Application::BuildTime());
    }
}

} // namespace Framework::Utility
