#pragma once

#include <functional>
#include <map>
#include <string>

namespace engine {

class GameObject;
class Runtime;

using TemplateBuilder = std::function<void(GameObject& root)>;

// Object templates ("prefabs"): builder functions registered by name. An
// instance is built while detached and inactive, then placed, so its components
// wake only once the whole tree exists.
class Templates {
public:
    explicit Templates(Runtime& runtime) : runtime(runtime) {}

    void Register(const std::string& name, TemplateBuilder builder);
    bool Exists(const std::string& name) const { return builders.count(name) > 0; }

    // Builds an instance under `parent` (or as a root of the active scene when
    // null). Logs an error naming the template and returns null when it is unknown.
    GameObject* Instantiate(const std::string& name, GameObject* parent = nullptr);

private:
    Runtime& runtime;
    std::map<std::string, TemplateBuilder> builders;
};

} // namespace engine
