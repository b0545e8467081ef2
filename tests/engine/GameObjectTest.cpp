/*
 * Pins how objects form a tree: lookups by name, path and component type, activity inherited from
 * parents, reparenting and sibling order, and the rotation maths under the transforms. The lookup,
 * activity and sibling tests each build their own Tree, whose numbered marks tell which component
 * a lookup returned. The reparenting tests build smaller scenes, because they need exact positions
 * or a journal of lifecycle calls. No test shares state with another, so each may deactivate or
 * move objects freely.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Quaternion.h"
#include "tests/engine/Recorder.h"
#include "tests/support/SceneHarness.h"

using namespace platform::engine;
using tests::Recorder;
using tests::SceneHarness;

namespace {

// Carries nothing but a number, so a lookup that returns the wrong component of the right type
// still fails.
class Mark : public Component {
public:
    int id = 0;
};

// Reduces a result to its numbers, so one comparison checks which marks were found and in what
// order.
std::vector<int> ids(const std::vector<Mark*>& marks) {
    std::vector<int> result;
    for (const Mark* m : marks) result.push_back(m->id);
    return result;
}

// Compares each axis by itself with a small tolerance, since rotations in float rarely give exact
// results.
void expectNear(Vector3 actual, Vector3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4) << what;
}

// Root[1] -> A (inactive)[2] -> A1[3]
//         -> B[4] -> Grid_Cell_0_1[5], Grid_Cell_2_3
struct Tree {
    SceneHarness h;
    GameObject* root;
    GameObject* a;
    GameObject* a1;
    GameObject* b;
    GameObject* cell01;
    GameObject* cell23;

    Tree() {
        Engine& e = h.engine();
        root = &e.createObject("Root");
        a = &e.createObject("A", root);
        a1 = &e.createObject("A1", a);
        b = &e.createObject("B", root);
        cell01 = &e.createObject("Grid_Cell_0_1", b);
        cell23 = &e.createObject("Grid_Cell_2_3", b);
        int id = 1;
        // Numbers follow the list: Root 1, A 2, A1 3, B 4, cell01 5. cell23 gets no mark on
        // purpose, so a search upwards from it has to climb.
        for (GameObject* o : {root, a, a1, b, cell01}) o->addComponent<Mark>().id = id++;
        // Switched off last, once A1 and its mark are in place; A1 stays active itself but is
        // inactive through A.
        a->setActive(false);
    }
};

}  // namespace

TEST(GameObject, LookupsByNameSuffixAndComponentType) {
    Tree t;
    EXPECT_EQ(t.root->findChild("B"), t.b);
    EXPECT_EQ(t.root->findChild("Grid_Cell_0_1"), nullptr) << "only direct children by name";
    EXPECT_EQ(t.root->findChild("B/Grid_Cell_0_1"), t.cell01);
    EXPECT_EQ(t.root->findChild("A/A1"), t.a1) << "inactive children are found";
    EXPECT_EQ(t.root->findChild("B/Nope"), nullptr);
    EXPECT_EQ(t.b->findChildEndingWith("_2_3"), t.cell23);
    EXPECT_EQ(t.b->findChildEndingWith("_3_3"), nullptr);
    EXPECT_EQ(t.h.engine().find("Root/A/A1"), t.a1);
    EXPECT_EQ(t.cell23->path(), "Root/B/Grid_Cell_2_3");

    EXPECT_EQ(t.a->getComponentInChildren<Mark>(), nullptr) << "an inactive object is skipped";
    EXPECT_EQ(t.a->getComponentInChildren<Mark>(true)->id, 2);
    // The search starts at the object itself: cell23 has no mark, so the answer is its parent B
    // with 4.
    EXPECT_EQ(t.cell23->getComponentInParent<Mark>()->id, 4);
    // A1 and A are both inactive, so 3 and 2 are passed over and Root's 1 is found; with true,
    // A1's own 3 comes first.
    EXPECT_EQ(t.a1->getComponentInParent<Mark>()->id, 1) << "inactive objects on the way up are skipped";
    EXPECT_EQ(t.a1->getComponentInParent<Mark>(true)->id, 3);
    EXPECT_EQ(ids(t.root->getComponentsInChildren<Mark>()), (std::vector<int>{1, 4, 5}));
    EXPECT_EQ(ids(t.root->getComponentsInChildren<Mark>(true)), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(ids(t.h.engine().findObjectsOfType<Mark>()), (std::vector<int>{1, 4, 5}));
    EXPECT_EQ(t.h.engine().findObjectOfType<Recorder>(), nullptr);
}

TEST(GameObject, ActiveInHierarchyFollowsEveryParent) {
    Tree t;
    EXPECT_TRUE(t.a1->activeSelf());
    EXPECT_FALSE(t.a1->activeInHierarchy());
    t.a->setActive(true);
    EXPECT_TRUE(t.a1->activeInHierarchy());
    t.root->setActive(false);
    EXPECT_FALSE(t.a1->activeInHierarchy());
    EXPECT_FALSE(t.cell23->activeInHierarchy());
    t.cell23->setParent(nullptr);
    EXPECT_TRUE(t.cell23->activeInHierarchy()) << "leaving an inactive parent activates";
}

TEST(GameObject, ReparentingKeepsOrResetsTheWorldPlace) {
    SceneHarness h;
    GameObject& parent = h.engine().createObject("P");
    parent.transform().setLocalPosition({10, 0, 0});
    parent.transform().setLocalEulerAngles({0, 90, 0});
    parent.transform().setLocalScale({2, 2, 2});
    GameObject& kept = h.engine().createObject("Kept");
    kept.transform().setLocalPosition({1, 1, 1});
    GameObject& reset = h.engine().createObject("Reset");
    reset.transform().setLocalPosition({1, 1, 1});

    // The offset from the parent is (-9, 1, 1). Undoing the 90 degree turn about y gives (-1, 1,
    // -9), and halving it for the scale of 2 gives the local (-0.5, 0.5, -4.5).
    kept.setParent(&parent, true);
    expectNear(kept.transform().position(), {1, 1, 1}, "world position kept");
    expectNear(kept.transform().lossyScale(), {1, 1, 1}, "world scale kept");
    expectNear(kept.transform().localPosition(), {-0.5f, 0.5f, -4.5f}, "local recomputed");

    // Here the local place stays: (1, 1, 1) doubles to (2, 2, 2), turns about y to (2, 2, -2), and
    // the parent's x of 10 makes it (12, 2, -2).
    reset.setParent(&parent, false);
    expectNear(reset.transform().localPosition(), {1, 1, 1}, "local kept");
    expectNear(reset.transform().position(), {12, 2, -2}, "world moves with the parent");
    expectNear(parent.transform().inverseTransformPoint(reset.transform().position()), {1, 1, 1}, "inverse");

    reset.transform().setPosition({3, 4, 5});
    expectNear(reset.transform().position(), {3, 4, 5}, "world position set through the parent");

    // kept is already a child of parent, so this would close a loop in the tree. The call leaves
    // parent a root and logs an error.
    parent.setParent(&kept);
    EXPECT_EQ(parent.parent(), nullptr) << "a parent inside its own subtree is refused";
    EXPECT_TRUE(h.log().contains(LogLevel::Error, "under its own child"));
}

TEST(GameObject, ReparentingUnderAnInactiveParentDisables) {
    std::vector<std::string> journal;
    SceneHarness h;
    GameObject& off = h.engine().createObject("Off");
    off.setActive(false);
    GameObject& o = h.engine().createObject("O");
    Recorder& r = o.addComponent<Recorder>();
    // Set only after the component has joined, so its first awake and onEnable go unrecorded and
    // the journal holds just what the two reparentings cause.
    r.journal = &journal;
    o.setParent(&off);
    o.setParent(nullptr);
    EXPECT_EQ(journal, (std::vector<std::string>{"r.onDisable", "r.onEnable"}));
}

TEST(GameObject, SiblingOrderCanChange) {
    Tree t;
    t.cell23->setAsFirstSibling();
    EXPECT_EQ(t.b->child(0), t.cell23);
    EXPECT_EQ(t.cell01->siblingIndex(), 1);
    // An index past the end means the last place, which is 1 among two children.
    t.cell23->setSiblingIndex(99);
    EXPECT_EQ(t.b->child(1), t.cell23);
}

TEST(Quaternion, EulerAnglesApplyZThenXThenY) {
    struct Case {
        Vector3 euler;
        Vector3 vector;
        Vector3 rotated;
    };
    const Case cases[] = {
        {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},
        {{90, 0, 0}, {0, 0, 1}, {0, -1, 0}},
        {{0, 0, 90}, {0, 1, 0}, {-1, 0, 0}},
        {{90, 90, 0}, {0, 0, 1}, {0, -1, 0}},  // x first, then y: y does not move a vector on its axis
        {{0, 90, 90}, {0, 1, 0}, {0, 0, 1}},  // z first turns up to -x, then y turns -x to +z
    };
    for (const Case& c : cases) expectNear(Quaternion::fromEuler(c.euler) * c.vector, c.rotated, "rotation");
}

TEST(Quaternion, EulerAnglesRoundTripAndSlerpHalves) {
    const Vector3 angles[] = {{10, 20, 30}, {350, 0, 45}, {0, 180, 0}, {89, 10, 0}, {90, 30, 20}, {270, 0, 15}, {100, 185, 62}};
    for (const Vector3& e : angles) {
        const Quaternion q = Quaternion::fromEuler(e);
        // Compares rotations instead of angle triples, since several triples can name one
        // rotation; at x = 90, for instance, y and z turn about the same axis.
        EXPECT_LT(Quaternion::angle(Quaternion::fromEuler(q.eulerAngles()), q), 0.05f) << e.x << " " << e.y << " " << e.z;
    }
    const Quaternion half = Quaternion::slerp(Quaternion::identity(), Quaternion::fromEuler({0, 90, 0}), 0.5f);
    expectNear(half.eulerAngles(), {0, 45, 0}, "slerp");
    expectNear(Quaternion::slerp(Quaternion::identity(), Quaternion::fromEuler({0, 90, 0}), 2).eulerAngles(), {0, 90, 0},
               "t is clamped");
}
