/*
 * Keeps the shared list that ties a chained method to its listener id, and words the error for
 * kinds without a tap.
 */
#include "framework/UiHandlers.h"

#include <cstdlib>
#include <cxxabi.h>
#include <fmt/format.h>
#include <stdexcept>

namespace Framework::Utility {

std::vector<UiHandlers::ChainedMethod>& UiHandlers::Chained() {
    static std::vector<ChainedMethod> chained;
    return chained;
}

std::string UiHandlers::TypeName(const std::type_info& type) {
    int status = 0;
    char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    // Copied before the buffer is freed; free accepts the null left by a failed demangling.
    std::string name = status == 0 && readable ? readable : type.name();
    std::free(readable);
    return name;
}

void UiHandlers::ThrowUnknown(const std::type_info& type) {
    throw std::invalid_argument(fmt::format("Could not find field of type {0}", TypeName(type)));
}

} // namespace Framework::Utility
