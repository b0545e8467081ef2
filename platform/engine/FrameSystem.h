#pragma once

namespace platform::engine {

class Engine;

// A per-frame service of another platform module (pointer input, physics, animators, rendering, audio,
// network answers), hooked into the frame without the engine knowing it. One frame runs:
//   1. input        every system's input()          pointer events, service answers
//   2. fixed steps  behaviours' fixedUpdate, then every system's fixedStep(), per step of game time
//   3. start        of behaviours that have not started
//   4. update       behaviours
//   5. routines     delayed calls due, then routines due
//   6. lateUpdate   behaviours
//   7. animators    every system's animate()        clip events call named operations
//   8. render       every system's render()
//   9. end of frame routines waiting for the end of the frame
//  10. destruction  of objects and components destroyed this frame (onDisable, onDestroy)
//  11. scene load   pending loadScene
// Systems run in ascending order, then in the order added. During fixedStep the clock's deltaTime() is the
// fixed step. A system that keeps components should hold Refs (they read as empty once destroyed).
class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    virtual void input(Engine& engine) { (void)engine; }
    virtual void fixedStep(Engine& engine) { (void)engine; }
    virtual void animate(Engine& engine) { (void)engine; }
    virtual void render(Engine& engine) { (void)engine; }
};

}  // namespace platform::engine
