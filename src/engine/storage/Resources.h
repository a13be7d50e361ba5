#pragma once
// The game's packaged assets, looked up by name in one assets folder chosen at start-up: the --assets
// override, else <exe dir>/assets, else the install prefix's <exe dir>/../share/pairpath/assets, else the
// source tree's assets (dev builds and tests). A missing asset is reported as nothing, never as an empty
// text; callers decide whether that deserves a log line. Names are relative paths inside the folder;
// absolute names and names that climb out with ".." are refused.
//
//   text assets   LoadText("levels")             <assets>/levels.json (or .txt)
//   data assets   LoadDataAsset("Currency")      <assets>/data/Currency.json
//   pictures      PicturePath("crosspromo/app")  <assets>/pictures/crosspromo/app.png (or .jpg)
//   other files   FilePath("fonts/Game.ttf")     <assets>/fonts/Game.ttf
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Resources {
public:
    // Chooses the assets folder; an override is the only candidate when given. Logs an error listing the
    // places looked at when none exists. Until it is called, the first lookup chooses without override.
    static std::optional<std::filesystem::path>
    Initialize(const std::optional<std::filesystem::path>& overrideFolder = {});
    static std::optional<std::filesystem::path> Folder();

    static std::optional<std::string> LoadText(std::string_view name);
    static std::optional<std::string> LoadDataAsset(std::string_view name);
    static std::optional<std::filesystem::path> PicturePath(std::string_view name);
    static std::optional<std::filesystem::path> FilePath(std::string_view name);

    // The places looked at, in order, for a binary in `exeFolder`.
    static std::vector<std::filesystem::path>
    Candidates(const std::optional<std::filesystem::path>& overrideFolder,
               const std::filesystem::path& exeFolder);
    static std::filesystem::path ExecutableFolder();
};

} // namespace engine
