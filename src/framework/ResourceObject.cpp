#include "framework/ResourceObject.h"

#include "engine/Await.h"
#include "engine/Resources.h"
#include "framework/TypeDescriptor.h"

namespace Framework::Utility {

std::optional<std::string> ResourceObject::Load() const {
    if (Guid.empty()) return std::nullopt;
    return engine::Resources::LoadText(Guid);
}

namespace {
// The path is copied in: the task outlives the call.
engine::Task<std::optional<std::string>> LoadLater(std::string path) {
    co_await engine::NextFrame();
    if (path.empty()) co_return std::nullopt;
    co_return engine::Resources::LoadText(path);
}
} // namespace

engine::Task<std::optional<std::string>> ResourceObject::LoadAsynk() const { return LoadLater(Guid); }

const TypeDescriptor* ResourceObject::Type() const {
    if (!_type) _type = AssemblyQualifiedTypeName.empty() ? nullptr : TypeDescriptor::Find(AssemblyQualifiedTypeName);
    return *_type;
}

} // namespace Framework::Utility
