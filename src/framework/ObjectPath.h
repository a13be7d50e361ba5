#pragma once
// A serializable reference to a scene object by its path in the hierarchy and its name, as an editor
// field stores it. Assigned while the path is not empty.
#include "engine/json/Json.h"

#include <string>
#include <tuple>

namespace Framework::Utility {

struct ObjectPath {
    std::string objectPath;
    std::string objectName;

    const std::string& Path() const { return objectPath; }
    const std::string& Name() const { return objectName; }
    bool IsAssigned() const { return !objectPath.empty(); }

    static auto JsonFields() {
        return std::tuple{engine::JsonField("objectPath", &ObjectPath::objectPath),
                          engine::JsonField("objectName", &ObjectPath::objectName)};
    }
};

} // namespace Framework::Utility
