/*
 * Runs physics inside a loaded scene: camera rays and sphere casts pick out cells, and forces,
 * springs and gravity move bodies as the harness steps. The fixture loads a fresh board for each
 * test, with its cells along x and their depth along z. Movement is read as the local position of
 * a cell's child object, so it is measured from the parent's place on the board. Tests that depend
 * on a spring's rest point must step once before they move anything.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/engine/Behaviour.h"
#include "platform/physics/Collider.h"
#include "platform/physics/OrthographicCamera.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SpringJoint.h"
#include "tests/support/SceneHarness.h"

namespace {

using nlohmann::json;
using platform::engine::GameObject;
using platform::engine::Vector2;
using platform::engine::Vector3;
using platform::physics::BoxCollider;
using platform::physics::OrthographicCamera;
using platform::physics::PhysicsWorld;
using platform::physics::Rigidbody;

// Pushes every body a sphere cast along its forward meets, on each fixed step, while `pushing`.
class CellPusher : public platform::engine::Behaviour {
public:
    bool pushing = true;
    float radius = 2;
    float force = 100;

    // The force is added anew on each fixed step from a fresh cast, so clearing `pushing` ends the
    // push from the next fixed step on. Hits on colliders without a body are passed over.
    void fixedUpdate() override {
        if (!pushing) return;
        const auto hits = PhysicsWorld::of(engine()).sphereCastAll(transform().position(), radius, transform().forward(), 100);
        for (const auto& hit : hits)
            if (hit.rigidbody) hit.rigidbody->addForce({0, 0, force});
    }
};

// A board of three spring-mounted cells in a row, 2 units apart, seen by a camera from the front: 1000 x 1000
// pixels show 10 x 10 units, so a pixel is 0.01 units and the screen centre looks at the middle cell.
json cell(int column) {
    // Columns 0, 1 and 2 stand at x = -2, 0 and 2. Boxes 1.8 wide leave gaps of 0.2, from 0.9 to
    // 1.1 on the right side. The body sits on a child, so the parent keeps the cell's place while
    // the child sinks along z, its one position axis left free.
    return {{"name", "Grid_Cell_0_" + std::to_string(column)},
            {"position", {2.0 * (column - 1), 0, 0}},
            {"children",
             {{{"name", "Sinking"},
               {"components",
                {{{"type", "BoxCollider"}, {"fields", {{"size", {1.8, 1.8, 1}}}}},
                 {{"type", "Rigidbody"},
                  {"fields", {{"mass", 1}, {"freezePositionX", true}, {"freezePositionY", true}}}},
                 {{"type", "SpringJoint"}, {"fields", {{"spring", 50}, {"damper", 10}}}}}}}}}};
}

class PhysicsSceneTest : public ::testing::Test {
protected:
    // The component types are registered before the scene is loaded, because the scene names them
    // by string, CellPusher being the test's own addition. The harness advances 0.02 seconds a
    // frame.
    PhysicsSceneTest() : h(0.02f) {
        platform::physics::registerComponents(h.registry());
        h.registry().add<CellPusher>("CellPusher");
        h.putScene("Board", {{"objects",
                              {{{"name", "Camera"},
                                {"position", {0, 0, -100}},
                                {"components",
                                 {{{"type", "OrthographicCamera"},
                                   {"fields", {{"orthographicSize", 5}, {"screenSize", {1000, 1000}}}}}}}},
                               {{"name", "Board"}, {"children", {cell(0), cell(1), cell(2)}}}}}});
        // A fatal ASSERT cannot be used in a constructor, as it returns from the function, so a
        // failed load is reported but does not stop here.
        EXPECT_TRUE(h.loadScene("Board"));
    }

public:
    // Public because the table's lambdas reach it through a PhysicsSceneTest reference, which the
    // class that TEST_F derives may not use for protected members. The found object is
    // dereferenced unchecked, so the column must be 0 to 2.
    GameObject& sinking(int column) { return *h.find("Board/Grid_Cell_0_" + std::to_string(column) + "/Sinking"); }
    PhysicsWorld& world() { return PhysicsWorld::of(h.engine()); }

protected:
    tests::SceneHarness h;
};

TEST_F(PhysicsSceneTest, ScreenPointRaysFindTheCellUnderThem) {
    struct Case {
        const char* about;
        Vector2 screen;
        std::function<void(PhysicsSceneTest&)> change;
        const char* cell;  // parent of the collider hit; null for no hit
    };
    // Pixel (700, 550) is 200 and 50 from the centre, so it looks at (2, 0.5) on the right cell.
    // Pixel (600, 500) looks at x = 1, inside the gap, and (500, 600) at y = 1, above the boxes'
    // top at 0.9.
    const Case cases[] = {
        {"centre", {500, 500}, nullptr, "Grid_Cell_0_1"},
        {"right cell", {700, 550}, nullptr, "Grid_Cell_0_2"},
        {"gap between cells", {600, 500}, nullptr, nullptr},
        {"above the row", {500, 600}, nullptr, nullptr},
        {"inactive cell is skipped", {700, 500}, [](PhysicsSceneTest& t) { t.sinking(2).setActive(false); }, nullptr},
        {"disabled collider is skipped", {300, 500},
         [](PhysicsSceneTest& t) { t.sinking(0).getComponent<BoxCollider>()->setEnabled(false); }, nullptr},
    };
    for (const Case& c : cases) {
        // A change is not undone, so the cell stays switched off for the rows after it. The
        // changing rows come last and use different cells. No step runs before the cast, so the
        // query has to see the change at once.
        if (c.change) c.change(*this);
        OrthographicCamera* camera = OrthographicCamera::main(h.engine());
        ASSERT_NE(camera, nullptr);
        const auto ray = camera->screenPointToRay(c.screen);
        const auto hit = world().raycast(ray.origin, ray.direction, 1000);
        ASSERT_EQ(hit.has_value(), c.cell != nullptr) << c.about;
        if (!hit) continue;
        EXPECT_EQ(hit->gameObject->parent()->name(), c.cell) << c.about;
        EXPECT_EQ(hit->collider->gameObject().name(), "Sinking") << c.about;
        EXPECT_NEAR(hit->distance, 100 - 0.3f - 0.5f, 1e-3) << c.about;  // from the near plane to the front face
        EXPECT_TRUE(hit->rigidbody) << c.about;
    }
}

TEST_F(PhysicsSceneTest, SphereCastFindsEveryCellWithinItsRadius) {
    struct Case {
        Vector3 from;
        float radius;
        std::vector<std::string> cells;  // nearest first
    };
    // Side by side with the numbers: from x = 0 the neighbours' boxes begin 1.1 away, so radius
    // 0.5 misses them and 1.2 reaches them. With 1.2 the middle face is met at 49.5 - 1.2 = 48.3
    // and the neighbours' edges at about 49.02, so the middle cell comes first. From x = 1 the far
    // left box is 2.1 away, outside radius 2.
    const Case cases[] = {
        {{1, 0, -50}, 2, {"Grid_Cell_0_1", "Grid_Cell_0_2"}},  // 0.1 from either box
        {{0, 0, -50}, 0.5f, {"Grid_Cell_0_1"}},
        {{0, 0, -50}, 1.2f, {"Grid_Cell_0_1", "Grid_Cell_0_0", "Grid_Cell_0_2"}},
        {{0, 5, -50}, 2, {}},
        {{0, 0, 50}, 2, {}},  // behind the caster
    };
    for (const Case& c : cases) {
        std::vector<std::string> found;
        for (const auto& hit : world().sphereCastAll(c.from, c.radius, {0, 0, 1}, 100))
            found.push_back(hit.gameObject->parent()->name());
        // Equal distances may come in any order.
        if (found.size() == 3) std::sort(found.begin() + 1, found.end());
        // With three hits the first place is left as found, so the nearest cell is still checked,
        // and only the two equally distant neighbours are put in name order.
        EXPECT_EQ(found, c.cells) << c.from.x << "," << c.from.y << " r " << c.radius;
    }
}

TEST_F(PhysicsSceneTest, PushedCellSinksAndItsSpringBringsItBack) {
    GameObject& tile = h.engine().createObject("Tile");
    tile.transform().setPosition({2, 0, -50});
    CellPusher& pusher = tile.addComponent<CellPusher>();
    // The default radius of 2 would also reach the middle cell, whose box ends 1.1 away from x =
    // 2. A radius of 0.5 keeps the push on one cell.
    pusher.radius = 0.5f;
    h.stepSeconds(3);
    // A steady push of 100 on a spring of 50 holds the cell 2 units deeper.
    EXPECT_NEAR(sinking(2).transform().localPosition().z, 2, 0.05f);
    EXPECT_EQ(sinking(2).transform().localPosition().x, 0);  // frozen axes stay put
    EXPECT_EQ(sinking(1).transform().localPosition().z, 0);  // out of reach
    pusher.pushing = false;
    h.stepSeconds(3);
    EXPECT_NEAR(sinking(2).transform().localPosition().z, 0, 0.01f);
    EXPECT_NEAR(sinking(2).getComponent<Rigidbody>()->velocity.z, 0, 0.01f);
}

TEST_F(PhysicsSceneTest, CellsStayOnTheirBoardWhenItMoves) {
    h.step();  // the springs take their rest points
    // The rest point has to move with the board. If it stayed in world space, the spring would
    // pull the cell back by 5 units and the local position would leave 0.
    h.find("Board")->transform().setPosition({0, 0, 5});
    for (int i = 0; i < 25; ++i) {
        h.step();
        // Checked after each frame, because a cell that lagged and then caught up would pass a
        // check made only at the end.
        EXPECT_NEAR(sinking(1).transform().localPosition().z, 0, 1e-3) << "frame " << i;
    }
    EXPECT_NEAR(sinking(1).transform().position().z, 5, 1e-3);
}

TEST_F(PhysicsSceneTest, PhysicsRunsOnTheFixedStepWhateverTheFrameRate) {
    for (float frame : {0.005f, 0.05f}) {
        // The fixture's own harness is tied to 0.02 second frames, so each rate gets another one.
        // Frames of 0.005 are shorter than the fixed step, and frames of 0.05 span two and a half
        // of them.
        tests::SceneHarness other(frame);
        platform::physics::registerComponents(other.registry());
        GameObject& body = other.engine().createObject("Body");
        Rigidbody& rb = body.addComponent<Rigidbody>();
        rb.useGravity = true;
        other.stepSeconds(1);
        // 50 steps of semi-implicit Euler: v = 50 g dt, x = g dt^2 * 50 * 51 / 2.
        EXPECT_NEAR(rb.velocity.y, -9.81f, 0.25f) << frame;
        // The expected fall is about 5.00. One step more or less would shift it by about 0.2,
        // beyond the tolerance, so the step count has to match as well as the formula.
        EXPECT_NEAR(body.transform().position().y, -9.81f * 0.02f * 0.02f * 50 * 51 / 2, 0.15f) << frame;
    }
}

TEST_F(PhysicsSceneTest, SpringFollowsItsConnectedBody) {
    GameObject& holder = h.engine().createObject("Holder");
    Rigidbody& anchorBody = holder.addComponent<Rigidbody>();
    anchorBody.isKinematic = true;
    GameObject& weight = h.engine().createObject("Weight");
    weight.transform().setPosition({0, -3, 0});
    weight.addComponent<Rigidbody>();
    auto& joint = weight.addComponent<platform::physics::SpringJoint>();
    joint.connectedBody = platform::engine::Ref<Rigidbody>(&anchorBody);
    joint.spring = 80;
    joint.damper = 12;
    // This step must come before the holder moves. Were the offset taken afterwards, it would be
    // (-5, -3, 0), and the weight would stay where it is.
    h.step();
    holder.transform().setPosition({5, 0, 0});
    // The expected point leaves no room for sag: with a mass of 1, gravity would stretch a spring
    // of 80 by about 9.81 / 80 = 0.12, well over the tolerance.
    h.stepSeconds(4);
    // The rest offset was taken at the first step: the weight hangs 3 below the holder again.
    EXPECT_NEAR(Vector3::distance(weight.transform().position(), {5, -3, 0}), 0, 0.02f);
}

}  // namespace
