#pragma once
// A small data asset that carries the time the game was built, as text, for the start-up log line. The
// packaged asset leaves the text empty; loading it stamps in the build time the build system recorded, so
// the text always belongs to the binary that reads it. A text written into the asset file wins.
#include "framework/assets/DataAssetOf.h"

#include <string>
#include <string_view>

namespace Framework::Utility {

class BuildInformations : public DataAssetOf<BuildInformations, DataAsset> {
public:
    static constexpr std::string_view AssetTypeName = "BuildInformations";

    const std::string& BuildTimeAsString() const { return _buildTimeAsString; }
    void SetBuildTimeAsString(std::string text) { _buildTimeAsString = std::move(text); }

    // The packaged asset "BuildInformations"; when it is missing or broken, a logged error and an asset
    // made here with the build time.
    static BuildInformations* LoadDefault();

    void VisitFields(AssetFieldVisitor& visitor) override;
    void OnAfterDeserialize() override;

private:
    std::string _buildTimeAsString;
};

} // namespace Framework::Utility
