#pragma once
// One level in the catalogue: its one-based number as text, its lock state and best stars (observable,
// so the screens showing them follow every change), and its record from the levels file. The catalogue
// owns its levels for the whole run; screens refer to them by address.
#include "framework/values/ObservableValue.h"
#include "levels/BoardConfig.h"
#include "levels/ILevelData.h"

#include <string>

namespace pairpath {

class LevelData final : public ILevelData {
public:
    LevelData(std::string displayName, bool isLocked, pairpath::BoardConfig config)
        : BoardConfig(config), _displayName(std::move(displayName)), _isLocked(isLocked), _stars(0) {}
    LevelData(const LevelData&) = delete;
    LevelData& operator=(const LevelData&) = delete;

    std::string DisplayName() const override { return _displayName; }
    void SetDisplayName(std::string name) { _displayName = std::move(name); }
    Framework::Utility::IObservableValue<bool>& IsLocked() override { return _isLocked; }
    Framework::Utility::IObservableValue<int>& Stars() override { return _stars; }
    const Framework::Utility::IObservableValue<bool>& IsLocked() const { return _isLocked; }
    const Framework::Utility::IObservableValue<int>& Stars() const { return _stars; }

    pairpath::BoardConfig BoardConfig;

private:
    std::string _displayName;
    Framework::Utility::ObservableValue<bool> _isLocked;
    Framework::Utility::ObservableValue<int> _stars;
};

} // namespace pairpath
