#pragma once
// A random identifier made on the first start and kept in the save system from then on: its state is the
// identifier text itself, and its first-start state a new random (version 4) UUID in lowercase 8-4-4-4-12
// form.
#include "framework/saving/IInstallIdentifier.h"
#include "framework/saving/ISaveState.h"

#include <string>

namespace Framework::Utility {

class SavedInstallIdentifier : public IInstallIdentifier, public ISaveState {
public:
    explicit SavedInstallIdentifier(std::string saveUniqueIdentifier);

    const std::string& InstallIdentifier() const override { return _installIdentifier; }

    std::string SaveIdentifier() const override { return _saveIdentifier; }
    std::string GetState() const override { return _installIdentifier; }
    void LoadState(const std::string& state) override { _installIdentifier = state; }
    void LoadDefaultState() override;

    static std::string NewUuid();

private:
    std::string _installIdentifier;
    const std::string _saveIdentifier;
};

} // namespace Framework::Utility
