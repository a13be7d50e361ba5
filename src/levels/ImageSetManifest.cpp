/*
 * Turns the manifest's JSON text into ImageSet objects, in the order the manifest lists them. The
 * text is first mapped onto plain entry structs, then each entry is checked and converted. The
 * first fault found leaves through Fail as a ContentError, so a caller gets all the sets or none.
 * LoadPackaged only fetches the asset's text and hands it to Read.
 */
#include "levels/ImageSetManifest.h"

#include "engine/json/Json.h"
#include "engine/storage/Resources.h"
#include "levels/ContentError.h"

#include <charconv>
#include <set>
#include <string>
#include <tuple>

namespace pairpath {

namespace {

struct ManifestEntry {
    // Stays -1 when the JSON gives no Index, which Read then refuses; a default of 0 would pass as
    // a real index.
    int Index = -1;
    std::string Name;
    std::string Folder;
    std::string Color;
    bool Exclusive = false;
    std::vector<std::string> Pictures;

    static auto JsonFields() {
        return std::tuple{engine::JsonField("Index", &ManifestEntry::Index),
                          engine::JsonField("Name", &ManifestEntry::Name),
                          engine::JsonField("Folder", &ManifestEntry::Folder),
                          engine::JsonField("Color", &ManifestEntry::Color),
                          engine::JsonField("Exclusive", &ManifestEntry::Exclusive),
                          engine::JsonField("Pictures", &ManifestEntry::Pictures)};
    }
};

struct Manifest {
    std::vector<ManifestEntry> Sets;

    static auto JsonFields() { return std::tuple{engine::JsonField("Sets", &Manifest::Sets)}; }
};

[[noreturn]] void Fail(const std::string& fault) {
    throw ContentError(std::string(ImageSetManifest::AssetName) + ": " + fault);
}

// The position is the entry's one-based place in the manifest and serves only the error text.
engine::Color ParseColor(const std::string& text, int position) {
    unsigned value = 0;
    bool ok = text.size() == 7 && text[0] == '#';
    if (ok) {
        // Parsing stops without an error at the first character that is not a hex digit, so the
        // end pointer is checked too: "#12G456" yields 0x12, stops at G and is refused.
        auto [end, error] = std::from_chars(text.data() + 1, text.data() + text.size(), value, 16);
        ok = error == std::errc{} && end == text.data() + text.size();
    }
    if (!ok) {
        Fail("set " + std::to_string(position) + " has the colour \"" + text + "\", not #RRGGBB");
    }
    return engine::Color::FromRgb(value);
}

// "pictures/animals/03.png" is the asset picture "animals/03".
std::string PictureName(const std::string& folder, const std::string& file) {
    // Only the last dot counts, so "cat.v2.png" becomes "cat.v2"; a name without a dot is kept
    // whole.
    auto dot = file.rfind('.');
    return folder + "/" + (dot == std::string::npos ? file : file.substr(0, dot));
}

} // namespace

std::vector<std::shared_ptr<ImageSet>> ImageSetManifest::Read(std::string_view text) {
    Manifest manifest;
    try {
        engine::Json::FromJsonOverwrite(text, manifest);
    } catch (const engine::JsonParseError& error) {
        Fail(error.what());
    }
    if (manifest.Sets.empty()) {
        Fail("no picture sets (\"Sets\" is missing or empty)");
    }

    std::vector<std::shared_ptr<ImageSet>> sets;
    std::set<int> indices;
    for (std::size_t i = 0; i < manifest.Sets.size(); ++i) {
        const auto& entry = manifest.Sets[i];
        int position = static_cast<int>(i) + 1;
        if (entry.Index < 0) {
            Fail("set " + std::to_string(position) + " has no Index");
        }
        // The insert reports false when an earlier entry already took this Index.
        if (!indices.insert(entry.Index).second) {
            Fail("set " + std::to_string(position) + " repeats Index " + std::to_string(entry.Index));
        }
        if (entry.Folder.empty()) {
            Fail("set " + std::to_string(position) + " has no Folder");
        }
        if (entry.Pictures.empty()) {
            Fail("set " + std::to_string(position) + " has no pictures");
        }
        std::vector<std::string> names;
        names.reserve(entry.Pictures.size());
        for (const auto& file : entry.Pictures) {
            names.push_back(PictureName(entry.Folder, file));
        }
        // The colour is parsed last, so an entry with both an empty folder and a bad colour is
        // reported for its folder.
        sets.push_back(std::make_shared<ImageSet>(entry.Index, entry.Name, entry.Exclusive,
                                                  ParseColor(entry.Color, position), std::move(names)));
    }
    return sets;
}

std::vector<std::shared_ptr<ImageSet>> ImageSetManifest::LoadPackaged() {
    auto text = engine::Resources::LoadText(AssetName);
    if (!text) {
        Fail("the asset is missing");
    }
    return Read(*text);
}

} // namespace pairpath
