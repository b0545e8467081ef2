#pragma once

#include <string>

namespace platform::engine {

// A template (prefab) held in a field: its resource path, "Prefabs/PopUpMenus/SettingsPopUp". Scene data
// checks that the template exists when it loads; Engine::instantiate builds it.
struct Template {
    std::string path;

    bool empty() const { return path.empty(); }
    bool operator==(const Template&) const = default;
};

}  // namespace platform::engine
