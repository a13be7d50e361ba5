/*
 * Creates a directory named from the process id, a counter and a random number, so that parallel
 * test runs don't collide, and deletes it on destruction.
 */
#include "common/TempFolder.h"

#include <atomic>
#include <random>
#include <string>
#include <unistd.h>

namespace testing_support {

TempFolder::TempFolder() {
    static std::atomic<int> counter{0};
    std::random_device device;
    auto name = "pairpath-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
                std::to_string(device());
    _path = std::filesystem::temp_directory_path() / name;
    std::filesystem::create_directories(_path);
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    // This overload reports errors through the code, since a destructor must not throw.
    std::filesystem::remove_all(_path, ignored);
}

} // namespace testing_support
