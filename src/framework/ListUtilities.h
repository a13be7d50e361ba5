#pragma once
// Hands a list's storage over without copying elements. A std::vector cannot adopt or lend storage that
// another owner keeps, so these move the storage instead: the buffer becomes the list's storage and is
// left empty itself. Absent lists and buffers are argument errors naming "list" or "buffer".
#include <span>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Framework::Utility {

class ListUtilities {
public:
    ListUtilities() = delete;

    // list takes buffer's storage; its count becomes the buffer's length.
    template <class T> static void UseBuffer(std::vector<T>* list, std::vector<T>& buffer) {
        if (!list) throw std::invalid_argument("list");
        *list = std::move(buffer);
        buffer = {};
    }
    // The list's storage itself, as a view of its elements.
    template <class T> static std::span<T> ExtractBuffer(std::vector<T>* list) {
        if (!list) throw std::invalid_argument("list");
        return {list->data(), list->size()};
    }
    // A new list over buffer's storage.
    template <class T> static std::vector<T> CreateFromBuffer(std::vector<T>* buffer) {
        if (!buffer) throw std::invalid_argument("buffer");
        std::vector<T> list;
        UseBuffer(&list, *buffer);
        return list;
    }
};

} // namespace Framework::Utility
