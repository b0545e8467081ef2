#pragma once

#include <memory>

namespace platform::engine {

// Whether an object still exists; shared between the object and every handle to it.
struct LifeToken {
    bool alive = true;
};

// Base of everything a handle (Ref) can point at: game objects and their components.
// The engine owns every Object; game code keeps Refs, which read as empty once the object is gone.
class Object {
public:
    Object() : life(std::make_shared<LifeToken>()) {}
    virtual ~Object() { life->alive = false; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::shared_ptr<const LifeToken> lifeToken() const { return life; }

private:
    std::shared_ptr<LifeToken> life;
};

}  // namespace platform::engine
