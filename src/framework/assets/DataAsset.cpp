/*
 * Flips the flag before running the handler, so a nested call to the same method returns at once.
 */
#include "framework/assets/DataAsset.h"

namespace Framework::Utility {

void DataAsset::Enable() {
    if (_enabled) {
        return;
    }
    _enabled = true;
    OnEnable();
}

void DataAsset::Disable() {
    if (!_enabled) {
        return;
    }
    _enabled = false;
    OnDisable();
}

} // namespace Framework::Utility
