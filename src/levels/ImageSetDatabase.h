#pragma once
// All tile picture sets and, per set, whether the player has switched it on. A set without an entry
// counts as on when it is ordinary and off when it is exclusive. The choices are saved under
// "ImageSetSaveKey" as parallel arrays in the order the entries were first made:
//   {"Ids":[0,1,2],"States":[true,true,false]}
// The packaged database is a data asset built from the picture set manifest and kept for the run
// (Load()); every consumer reloads its choices through the save system before use.
// Invariant: each set Index has at most one entry, and entries keep their first-made order; _entryOf
// indexes them, so loading many saved choices takes time in proportion to their number.
#include "engine/json/Json.h"
#include "framework/assets/DataAssetOf.h"
#include "framework/saving/ISaveState.h"
#include "framework/saving/ISaveSystem.h"
#include "levels/ImageSet.h"

#include <memory>
#include <ranges>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

namespace pairpath {

class ImageSetDatabase
    : public Framework::Utility::DataAssetOf<ImageSetDatabase, Framework::Utility::DataAsset>,
      public Framework::Utility::ISaveState {
public:
    static constexpr std::string_view AssetTypeName = "ImageSetDatabase";
    static constexpr std::string_view AssetName = "ImageSetDatabase";
    static constexpr std::string_view SaveKey = "ImageSetSaveKey";

    // The saved choices: Ids[i] is switched on when States[i] is true.
    struct SaveState {
        std::vector<int> Ids;
        std::vector<bool> States;
        static auto JsonFields() {
            return std::tuple{engine::JsonField("Ids", &SaveState::Ids),
                              engine::JsonField("States", &SaveState::States)};
        }
    };

    ImageSetDatabase() = default;
    explicit ImageSetDatabase(std::vector<std::shared_ptr<ImageSet>> imageSets);
    ImageSetDatabase(const ImageSetDatabase&) = default;

    // The packaged database, made from the manifest on first use and shared from then on. Throws
    // ContentError when the manifest is missing or unusable.
    static ImageSetDatabase& Load();

    const std::vector<std::shared_ptr<ImageSet>>& ImageSets() const { return _imageSets; }

    // The switched-on sets in database order, read from the choices as the sequence is walked.
    auto GetActiveSets() const {
        return _imageSets |
               std::views::filter([this](const std::shared_ptr<ImageSet>& set) { return IsOn(*set); });
    }
    int GetActiveSetsCount() const;
    bool IsOn(const ImageSet& set) const;

    // With a save system, first reloads the choices through it. Then reports the entry of set.Index:
    // false (and state false) when there is none.
    bool TryGetImageSetState(const ImageSet& set, bool& state, Framework::Utility::ISaveSystem* save);
    // Writes the entry of set.Index; with a save system, saves the choices through it at once.
    void SetImageSetState(const ImageSet& set, bool state, Framework::Utility::ISaveSystem* save);

    std::string SaveIdentifier() const override { return std::string(SaveKey); }
    std::string GetState() const override;
    // Replaces the choices with the saved ones (a later duplicate id wins). A text that can't be read,
    // or whose States are fewer than its Ids, changes nothing and throws; the save system then falls
    // back to the default choices.
    void LoadState(const std::string& state) override;
    // Every set gets its default entry (ordinary on, exclusive off); entries of other ids stay.
    void LoadDefaultState() override;

private:
    void Set(int index, bool state);
    const std::pair<int, bool>* Find(int index) const;

    std::vector<std::shared_ptr<ImageSet>> _imageSets;
    std::vector<std::pair<int, bool>> _imageSetState; // (set Index, switched on), first-made order
    std::unordered_map<int, std::size_t> _entryOf;    // set Index → its place in _imageSetState
};

} // namespace pairpath
