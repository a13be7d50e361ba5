/*
 * Keeps the on/off choice for each picture set, using a list for the saved order and a map from
 * set Index to list position for lookup. Both change together in Set, which every new or changed
 * entry passes through, and LoadState clears both before refilling them. IsOn falls back to the
 * set's own default when no entry exists.
 */
#include "levels/ImageSetDatabase.h"

#include "engine/json/JsonParseError.h"
#include "framework/assets/DataAssets.h"
#include "levels/ImageSetManifest.h"

#include <algorithm>

namespace pairpath {

ImageSetDatabase::ImageSetDatabase(std::vector<std::shared_ptr<ImageSet>> imageSets)
    : _imageSets(std::move(imageSets)) {}

ImageSetDatabase& ImageSetDatabase::Load() {
    using Framework::Utility::DataAssets;
    if (DataAssets::IsLoaded(AssetName)) {
        if (auto* loaded = DataAssets::Get<ImageSetDatabase>(AssetName)) {
            return *loaded;
        }
    }
    auto* added = DataAssets::Add(std::string(AssetName),
                                  std::make_unique<ImageSetDatabase>(ImageSetManifest::LoadPackaged()));
    return *added;
}

const std::pair<int, bool>* ImageSetDatabase::Find(int index) const {
    auto it = _entryOf.find(index);
    return it == _entryOf.end() ? nullptr : &_imageSetState[it->second];
}

void ImageSetDatabase::Set(int index, bool state) {
    // The current size is the slot a new entry will take: with three entries stored, a new index
    // maps to 3 and emplace_back fills that place. A known index keeps its slot.
    auto [it, added] = _entryOf.try_emplace(index, _imageSetState.size());
    if (added) {
        _imageSetState.emplace_back(index, state);
    } else {
        _imageSetState[it->second].second = state;
    }
}

bool ImageSetDatabase::IsOn(const ImageSet& set) const {
    auto* entry = Find(set.Index);
    return entry ? entry->second : !set.IsExclusive;
}

int ImageSetDatabase::GetActiveSetsCount() const {
    return static_cast<int>(
        std::ranges::count_if(_imageSets, [this](const auto& set) { return IsOn(*set); }));
}

bool ImageSetDatabase::TryGetImageSetState(const ImageSet& set, bool& state,
                                           Framework::Utility::ISaveSystem* save) {
    if (save) {
        save->LoadState(*this);
    }
    auto* entry = Find(set.Index);
    // Unlike IsOn, this applies no default: an ordinary set without an entry gives state false
    // here, while IsOn says true.
    state = entry && entry->second;
    return entry != nullptr;
}

void ImageSetDatabase::SetImageSetState(const ImageSet& set, bool state,
                                        Framework::Utility::ISaveSystem* save) {
    Set(set.Index, state);
    if (save) {
        save->SaveState(*this);
    }
}

std::string ImageSetDatabase::GetState() const {
    SaveState data;
    for (const auto& [index, on] : _imageSetState) {
        data.Ids.push_back(index);
        data.States.push_back(on);
    }
    return engine::Json::ToJson(data);
}

void ImageSetDatabase::LoadState(const std::string& state) {
    // Parsed into a local so that a throw here or below leaves the current choices intact.
    auto data = engine::Json::FromJson<SaveState>(state);
    // The arrays are read pairwise; an id without a state has no reading at all, so the whole text is
    // refused rather than guessed at.
    if (data.States.size() < data.Ids.size()) {
        throw engine::JsonParseError(std::string(SaveKey) + " has " + std::to_string(data.Ids.size()) +
                                         " Ids but only " + std::to_string(data.States.size()) + " States",
                                     "States");
    }
    _imageSetState.clear();
    _entryOf.clear();
    _imageSetState.reserve(data.Ids.size());
    // Surplus States are ignored. Ids [4,7,4] with States [true,true,false] leave two entries: 4
    // off, still first, then 7 on.
    for (std::size_t i = 0; i < data.Ids.size(); ++i) {
        Set(data.Ids[i], data.States[i]);
    }
}

void ImageSetDatabase::LoadDefaultState() {
    for (const auto& set : _imageSets) {
        // Overwrites a choice already made, but the entry keeps its place in the saved order.
        Set(set->Index, !set->IsExclusive);
    }
}

} // namespace pairpath
