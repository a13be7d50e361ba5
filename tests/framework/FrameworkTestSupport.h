/*
 * Gives tests real asset files and an in-memory save store. AssetFolder redirects the process-wide
 * resource root and empties the DataAssets cache on the way in and out, so two of them alive at
 * once would disturb each other. RecordingSaveSystem keeps a full log of writes beside the latest
 * state per identifier, and loading reads only the latter.
 */
#pragma once
// Helpers for the framework tests: a temporary assets folder that the resources read from while it lives,
// and a save system that remembers every state written to it, in order.
#include "common/TempFolder.h"
#include "engine/storage/Resources.h"
#include "framework/assets/DataAssets.h"
#include "framework/saving/ISaveSystem.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace framework_testing {

class AssetFolder {
public:
    AssetFolder() {
        std::filesystem::create_directories(_folder.Path() / "data");
        engine::Resources::Initialize(_folder.Path());
        Framework::Utility::DataAssets::Clear();
    }
    // The cache is emptied before the root goes back to its default. This body runs before _folder
    // is destroyed, so the directory still exists during the switch.
    ~AssetFolder() {
        Framework::Utility::DataAssets::Clear();
        engine::Resources::Initialize();
    }
    AssetFolder(const AssetFolder&) = delete;
    AssetFolder& operator=(const AssetFolder&) = delete;

    // <assets>/data/<name>.json
    void WriteDataAsset(std::string_view name, std::string_view json) const {
        Write(_folder.Path() / "data" / (std::string(name) + ".json"), json);
    }
    // <assets>/<name>.json, a packaged text asset
    void WriteText(std::string_view name, std::string_view text) const {
        Write(_folder.Path() / (std::string(name) + ".json"), text);
    }

private:
    static void Write(const std::filesystem::path& path, std::string_view text) {
        // Lets a name contain subfolders: "ui/title" creates the ui directory first.
        std::filesystem::create_directories(path.parent_path());
        std::ofstream out(path, std::ios::binary);
        out << text;
    }
    testing_support::TempFolder _folder;
};

class RecordingSaveSystem : public Framework::Utility::ISaveSystem {
public:
    std::vector<std::pair<std::string, std::string>> Writes; // (identifier, state), oldest first
    std::map<std::string, std::string> Stored;

    // Saving "1" and then "2" under one identifier leaves two entries in Writes but only "2" in
    // Stored.
    void SaveState(const Framework::Utility::ISaveState& obj) override {
        Writes.emplace_back(obj.SaveIdentifier(), obj.GetState());
        Stored[obj.SaveIdentifier()] = obj.GetState();
    }
    // An identifier without an entry in Stored takes the default path. A test can fill Stored
    // beforehand to simulate an earlier save.
    void LoadState(Framework::Utility::ISaveState& obj, bool& isDefault) override {
        auto it = Stored.find(obj.SaveIdentifier());
        isDefault = it == Stored.end();
        if (isDefault) {
            obj.LoadDefaultState();
        } else {
            obj.LoadState(it->second);
        }
    }
    void LoadState(Framework::Utility::ISaveState& obj) override {
        bool isDefault = false;
        LoadState(obj, isDefault);
    }
};

} // namespace framework_testing
