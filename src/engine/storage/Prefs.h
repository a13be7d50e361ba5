#pragma once
// The game's key-value preference store: ints, floats and strings under text keys, kept in SQLite at
// <data>/prefs.db. Each key holds exactly one typed value; reading it as another type gives the caller's
// default. Every set is committed at once, so it survives a crash of the game at any later moment;
// Save() additionally forces everything onto the disk (a crash of the machine). One store per process,
// used from the main thread; Open() also takes the data folder's instance lock, so a second running copy
// of the game on the same folder is refused.
// A set the disk refuses (full, read-only, failing) is kept in memory, where reads find it, and written
// with the next set, Save or Close; the first failure is logged, and when saving keeps failing the player
// is told once why (PlayerNotices). The write-ahead log is folded in and cut back often, so the store
// stays small on a small disk.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

// Raised by Prefs::Open when the store cannot be used at all: another copy of the game holds the data
// folder, or the folder or database cannot be created. The message is meant for the player.
class PrefsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Prefs {
public:
    // Opens (creating when needed) <folder>/prefs.db and locks the folder (pairpath.lock names the holder).
    // A damaged store is moved aside with a timestamp suffix, the player is told where it is kept, and a
    // fresh one starts. A read-only store opens for reading, and the player is told that nothing can be
    // saved. Reopening closes the current store first. Throws PrefsError.
    static void Open(const std::filesystem::path& folder);
    // Releases the store and the instance lock after a last try at writing what the disk refused (what
    // is still refused then is logged as lost).
    static void Close();
    static bool IsOpen();
    static std::filesystem::path DatabasePath();

    static void SetInt(std::string_view key, int value);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Flushes the store to disk: checkpoints the write-ahead log into the database with fsync.
    static void Save();
};

} // namespace engine
