#pragma once
// The identifier of this installation of the game.
#include <string>

namespace Framework::Utility {

class IInstallIdentifier {
public:
    virtual ~IInstallIdentifier() = default;
    virtual const std::string& InstallIdentifier() const = 0;
};

} // namespace Framework::Utility
