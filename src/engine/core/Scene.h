#pragma once
// A loaded scene: the root objects built by its builder. The engine keeps the active scene and a separate
// scene for objects kept across loads.
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    explicit Scene(std::string name) : _name(std::move(name)) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return _name; }
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return _roots; }
    std::vector<std::unique_ptr<GameObject>>& MutableRoots() { return _roots; }
    int rootCount() const { return static_cast<int>(_roots.size()); }

private:
    std::string _name;
    std::vector<std::unique_ptr<GameObject>> _roots;
};

} // namespace engine
