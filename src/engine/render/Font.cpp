/*
 * Loads typefaces through SDL_ttf, measures text and draws it into pixel buffers. Load and
 * LoadFile record which files exist without opening them; the Face helper opens a file when a size
 * and weight is first asked for and remembers the result in the Data shared by copies of the
 * handle. Metrics, measuring and rendering go through Face and fall back to placeholder values,
 * zero or false when it returns null. Load also shares fonts through a process-wide cache, and
 * ReportOnce keeps a failing file from filling the log.
 */
#include "engine/render/Font.h"

#include "engine/log/Debug.h"
#include "engine/storage/Resources.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace engine {

// Shared by the copies of a Font, so a face opened through one copy serves the others. Faces is
// keyed by clamped pixel size and weight, and may hold null for a face that failed to open.
struct Font::Data {
    std::string Name;
    std::filesystem::path Regular, Bold;
    bool RegularMissing = false;
    bool BoldMissing = false;
    std::map<std::pair<int, bool>, TTF_Font*> Faces;

    // Runs when the last handle lets go, which is when the open faces are closed; null entries are
    // skipped.
    ~Data() {
        for (auto& [key, face] : Faces) {
            if (face) {
                TTF_CloseFont(face);
            }
        }
    }
};

namespace {

bool StartFontLibrary() {
    // The static's initialiser runs once, so a failed start is also remembered and not tried
    // again.
    static bool started = [] {
        if (TTF_Init() != 0) {
            Debug::LogError(std::string("The font library could not start: ") + TTF_GetError());
            return false;
        }
        Debug::Log("Text shaping: " + Font::ShapingDescription());
        return true;
    }();
    return started;
}

std::set<std::string>& Reported() {
    static std::set<std::string> reported;
    return reported;
}

std::map<std::string, Font>& Cache() {
    static std::map<std::string, Font> cache;
    return cache;
}

void ReportOnce(const std::string& key, const std::string& message) {
    // insert reports true in second just for a key not seen before, which lets the first message
    // through and drops repeats.
    if (Reported().insert(key).second) {
        Debug::LogError(message);
    }
}

TTF_Font* OpenFace(const std::filesystem::path& path, int size, const std::string& label) {
    TTF_Font* face = TTF_OpenFont(path.string().c_str(), size);
    if (!face) {
        // Keyed by path and not by size, so a broken file asked for at many sizes is logged once.
        ReportOnce(path.string(),
                   "Font unreadable: \"" + label + "\" (" + TTF_GetError() + "), drawing a placeholder");
        return nullptr;
    }
    TTF_SetFontHinting(face, TTF_HINTING_LIGHT);
    return face;
}

} // namespace

std::string Font::ShapingDescription() {
    int major = 0, minor = 0, patch = 0;
    TTF_GetHarfBuzzVersion(&major, &minor, &patch);
    if (major == 0 && minor == 0 && patch == 0) {
        return "no shaping library";
    }
    return "HarfBuzz " + std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch);
}

// Handles held elsewhere keep their Data alive through the shared pointer. A later Load builds new
// Data, so its font compares unequal to those older handles.
void Font::ClearCache() {
    Cache().clear();
    Reported().clear();
}

Font Font::Default() {
    return Load("fonts/Comfortaa-Regular.ttf", "fonts/Comfortaa-Bold.ttf");
}

Font Font::Load(std::string_view regularAsset, std::string_view boldAsset) {
    // Keyed by the files found, so a change of assets folder (tests) finds the right ones.
    auto regular = Resources::FilePath(regularAsset);
    auto bold = boldAsset.empty() ? std::nullopt : Resources::FilePath(boldAsset);
    auto& cache = Cache();
    // A missing regular file gets a key of its own, so the placeholder font is cached too, and
    // once the file can be found the key changes and it is loaded. A missing bold file gives the
    // same key as no bold at all.
    std::string key = (regular ? regular->string() : "missing:" + std::string(regularAsset)) + "|" +
                      (bold ? bold->string() : "");
    if (auto it = cache.find(key); it != cache.end()) {
        return it->second;
    }
    Font font;
    font._data = std::make_shared<Data>();
    font._data->Name = std::string(regularAsset);
    if (regular) {
        font._data->Regular = *regular;
    } else {
        font._data->RegularMissing = true;
        ReportOnce(std::string(regularAsset),
                   "Font not found: \"" + std::string(regularAsset) + "\", drawing a placeholder");
    }
    if (bold) {
        font._data->Bold = *bold;
    }
    cache.emplace(key, font);
    return font;
}

// Bypasses the cache: two calls with the same path give separate Data and fonts that compare
// unequal. The error_code overload turns a file system error into "not found" instead of an
// exception.
Font Font::LoadFile(const std::filesystem::path& regular, const std::filesystem::path& bold) {
    Font font;
    font._data = std::make_shared<Data>();
    font._data->Name = regular.filename().string();
    std::error_code error;
    if (std::filesystem::is_regular_file(regular, error)) {
        font._data->Regular = regular;
    } else {
        font._data->RegularMissing = true;
        ReportOnce(regular.string(), "Font not found: \"" + regular.string() + "\", drawing a placeholder");
    }
    if (!bold.empty() && std::filesystem::is_regular_file(bold, error)) {
        font._data->Bold = bold;
    }
    return font;
}

namespace {
// The face for a size and weight, opened on first use; null when the font cannot be drawn.
TTF_Font* Face(Font::Data& d, int size, bool bold);
} // namespace

bool Font::available() const {
    // A file can exist and still be unreadable, so a face is really opened at size 16 as a probe;
    // it then stays in Faces.
    return _data && !_data->RegularMissing && Face(*_data, 16, false) != nullptr;
}

const std::string& Font::name() const {
    static const std::string none;
    return _data ? _data->Name : none;
}

namespace {
// Tries the bold file first, then the regular file with SDL_ttf's synthetic bold. The size is
// clamped before the key is made, so 0 and 1 share one face.
TTF_Font* Face(Font::Data& d, int size, bool bold) {
    if (d.RegularMissing || !StartFontLibrary()) {
        return nullptr;
    }
    size = std::clamp(size, 1, 1000);
    auto key = std::make_pair(size, bold);
    if (auto it = d.Faces.find(key); it != d.Faces.end()) {
        return it->second;
    }
    TTF_Font* face = nullptr;
    if (bold && !d.Bold.empty()) {
        face = OpenFace(d.Bold, size, d.Name);
    }
    if (!face) {
        face = OpenFace(d.Regular, size, d.Name);
        if (face && bold) {
            TTF_SetFontStyle(face, TTF_STYLE_BOLD);
        }
    }
    if (!face) {
        // Marks the whole font as undrawable: the check at the top then returns null for every
        // size and weight, without trying the file again.
        d.RegularMissing = true;
    }
    d.Faces[key] = face;
    return face;
}
} // namespace

Font::Metrics Font::GetMetrics(int pixelSize, bool bold) const {
    TTF_Font* face = _data ? Face(*_data, pixelSize, bold) : nullptr;
    if (!face) {
        // Placeholder proportions from the size alone: 20 gives ascent 20, descent 5 and line skip
        // 25.
        return {pixelSize, pixelSize / 4, pixelSize + pixelSize / 4};
    }
    // SDL_ttf reports the descent as a negative number, while Metrics keeps it positive.
    return {TTF_FontAscent(face), -TTF_FontDescent(face), TTF_FontLineSkip(face)};
}

int Font::MeasureWidth(std::string_view utf8, int pixelSize, bool bold) const {
    TTF_Font* face = _data ? Face(*_data, pixelSize, bold) : nullptr;
    if (!face || utf8.empty()) {
        return 0;
    }
    // A string_view need not end in a null character, which the C call relies on.
    std::string text(utf8);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(face, text.c_str(), &w, &h) != 0) {
        return 0;
    }
    return w;
}

bool Font::Render(std::string_view utf8, int pixelSize, bool bold, Color color,
                  std::vector<std::uint32_t>& pixels, int& width, int& height) const {
    TTF_Font* face = _data ? Face(*_data, pixelSize, bold) : nullptr;
    if (!face || utf8.empty()) {
        return false;
    }
    std::string text(utf8);
    auto ch = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    // The colour's own alpha is not used: with 255 here, the alpha of the resulting pixels is
    // glyph coverage alone.
    SDL_Color c{ch(color.r), ch(color.g), ch(color.b), 255};
    SDL_Surface* drawn = TTF_RenderUTF8_Blended(face, text.c_str(), c);
    if (!drawn) {
        return false;
    }
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(drawn);
    if (!argb) {
        return false;
    }
    // The outputs are first touched here, so a false return leaves the caller's buffer and sizes
    // as they were.
    width = argb->w;
    height = argb->h;
    pixels.resize(static_cast<std::size_t>(width) * height);
    SDL_LockSurface(argb);
    for (int y = 0; y < height; ++y) {
        // Rows are copied one at a time because the surface's pitch, counted in bytes, may be
        // larger than width * 4.
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
        std::copy(row, row + width, pixels.begin() + static_cast<std::ptrdiff_t>(y) * width);
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return true;
}

} // namespace engine
