/*
 * Builds small node trees and checks transforms, lookup, activity hooks, destruction and
 * templates. A parent owns its child nodes and a Scene owns the root, so the tests hold plain
 * references and use a NodeRef where a node may be destroyed. Components report their hooks into a
 * log owned by the test, which makes the order of calls something to compare. Enabling follows
 * from joining the scene and from active flags, while start and update run only when the scene is
 * updated.
 */
#include "platform/node.h"

#include <gtest/gtest.h>

#include "expect_near.h"
#include "platform/rotation.h"
#include "platform/scene.h"

namespace platform {
namespace {

// Records its hooks in a shared log.
struct Probe : Component {
    // The tag goes in front of each entry, so several probes can share one log and still be told
    // apart.
    explicit Probe(std::vector<std::string>* shared_log, std::string name = "p")
        : log(shared_log), tag(name) {}
    void on_enable() override { log->push_back(tag + ":enable"); }
    void on_disable() override { log->push_back(tag + ":disable"); }
    void start() override { log->push_back(tag + ":start"); }
    void update(const FrameTime&) override { log->push_back(tag + ":update"); }
    void on_destroy() override { log->push_back(tag + ":destroy"); }
    // Borrowed from the test. The tests declare the vector before the Scene, so it outlives the
    // probes and can still take hooks that run during teardown.
    std::vector<std::string>* log;
    std::string tag;
};

// Carries no behaviour; it only gives the component searches a type to look for.
struct Marker : Component {};

TEST(Node, WorldMatrixComposesParentTransforms) {
    Node root("root");
    root.set_local_position({1, 2, 3});
    root.set_local_euler({0, 90, 0});
    root.set_local_scale({2, 2, 2});
    Node& child = root.create_child("child");
    child.set_local_position({1, 0, 0});
    // Scaled by 2, turned 90 about y (+x goes to -z), moved by (1, 2, 3).
    expect_near(child.world_position(), {1, 2, 1});
    // The inverse must undo move, turn and scale in reverse order to get back to the child's local
    // (1, 0, 0).
    expect_near(root.inverse_transform_point(child.world_position()), {1, 0, 0});
    EXPECT_LT(angle_between(child.world_rotation(), euler(0, 90, 0)), 1e-3f);
}

// With true the node stays where it is in the world and its local values are recomputed; with
// false the local values stay and the node moves along with its new parent.
TEST(Node, ReparentKeepsWorldOrLocalValues) {
    Scene scene;
    Node& a = scene.root().create_child("a");
    a.set_local_position({5, 0, 0});
    a.set_local_euler({0, 0, 90});
    Node& b = scene.root().create_child("b");
    b.set_local_position({0, 1, 0});
    b.set_local_euler({30, 0, 0});

    const glm::vec3 world = b.world_position();
    const glm::quat rot = b.world_rotation();
    b.set_parent(a, true);
    EXPECT_EQ(b.parent(), &a);
    expect_near(b.world_position(), world);
    EXPECT_LT(angle_between(b.world_rotation(), rot), 1e-2f);

    Node& c = scene.root().create_child("c");
    c.set_local_position({0, 1, 0});
    // The parent's 90 degree turn about z takes +y to -x, so local (0, 1, 0) becomes (-1, 0, 0),
    // and adding (5, 0, 0) gives (4, 0, 0).
    c.set_parent(a, false);
    expect_near(c.local_position(), {0, 1, 0});
    expect_near(c.world_position(), {4, 0, 0});
}

// A node cannot go under itself or a descendant, which would cut the loop off from the root. The
// last check shows that a refused call leaves the tree as it was.
TEST(Node, RefusesCyclesAndNullChildren) {
    Scene scene;
    Node& a = scene.root().create_child("a");
    Node& b = a.create_child("b");
    EXPECT_THROW(a.set_parent(b), std::invalid_argument);
    EXPECT_THROW(a.set_parent(a), std::invalid_argument);
    EXPECT_THROW(a.add_child(nullptr), std::invalid_argument);
    EXPECT_THROW(scene.root().set_parent(a), std::invalid_argument);
    EXPECT_EQ(b.parent(), &a);
}

TEST(Node, FindsByPathNameAndComponent) {
    Scene scene;
    Node& panel = scene.root().create_child("PanelMain");
    Node& bar = panel.create_child("Bar");
    Node& next = bar.create_child("Button_Next");
    Node& hidden = panel.create_child("Hidden");
    hidden.set_active(false);
    hidden.create_child("Deep").add_component<Marker>();
    bar.add_component<Marker>();

    // find_child follows a path one level at a time from the node's own children, so the bare name
    // of a grandchild finds nothing. Scene::find searches at any depth, under inactive nodes too.
    EXPECT_EQ(panel.find_child("Bar/Button_Next"), &next);
    EXPECT_EQ(panel.find_child("Button_Next"), nullptr);
    EXPECT_EQ(panel.find_child("Bar/Nope"), nullptr);
    EXPECT_EQ(scene.find("Button_Next"), &next);
    EXPECT_EQ(scene.find("Deep")->name(), "Deep");
    EXPECT_EQ(next.path(), "Scene/PanelMain/Bar/Button_Next");
    EXPECT_EQ(scene.find_component<Marker>(), bar.get_component<Marker>());
    // The flag decides whether components below inactive nodes count. Deep is active itself but
    // sits under the inactive Hidden, so false finds one marker and true finds two.
    EXPECT_EQ(panel.find_components<Marker>(false).size(), 1u);
    EXPECT_EQ(panel.find_components<Marker>(true).size(), 2u);
}

// Hooks run when the effective state changes, which needs the node to be in a scene and itself and
// its ancestors to be active. Changing one flag while another still keeps the node off must stay
// silent.
TEST(Node, ActivityHooksFollowTheSceneAndAncestors) {
    std::vector<std::string> log;
    Scene scene;
    auto detached = std::make_unique<Node>("panel");
    detached->create_child("inner").add_component<Probe>(&log, "inner");
    EXPECT_TRUE(log.empty());  // not in the scene yet
    // Attaching the finished subtree enables the components already inside it. There is no start
    // entry, because that waits for the first update.
    Node& panel = scene.root().add_child(std::move(detached));
    EXPECT_EQ(log, (std::vector<std::string>{"inner:enable"}));
    log.clear();

    panel.set_active(false);
    panel.find("inner")->set_active(false);  // already inactive through the parent: no hook
    panel.set_active(true);                  // inner still off by itself
    panel.find("inner")->set_active(true);
    EXPECT_EQ(log, (std::vector<std::string>{"inner:disable", "inner:enable"}));
    log.clear();

    // Re-parenting inside the scene keeps a component enabled, without hooks.
    Node& other = scene.root().create_child("other");
    panel.find("inner")->set_parent(other);
    EXPECT_TRUE(log.empty());
}

TEST(Scene, UpdateStartsOnceSkipsInactiveAndSurvivesDestroyDuringTheFrame) {
    std::vector<std::string> log;
    Scene scene;
    Node& a = scene.root().create_child("a");
    a.add_component<Probe>(&log, "a");
    Node& b = scene.root().create_child("b");
    b.add_component<Probe>(&log, "b");
    Node& off = scene.root().create_child("off");
    off.set_active(false);
    off.add_component<Probe>(&log, "off");
    // Drops the enable entries from setup, so the comparison below covers only the frame.
    log.clear();

    // a's update destroys b: b must not update in the same frame.
    struct Killer : Component {
        Scene* scene;
        NodeRef victim;
        void update(const FrameTime&) override {
            // The reference turns false once b is gone, which keeps the second update from
            // destroying it again.
            if (victim) scene->destroy(*victim.get());
        }
    };
    auto& killer = a.add_component<Killer>();
    killer.scene = &scene;
    killer.victim = b.ref();
    // Taken before the update because the plain reference b dangles after collect; only a NodeRef
    // can still be asked.
    const NodeRef b_ref = b.ref();

    scene.update({});
    scene.collect();
    EXPECT_FALSE(b_ref);
    // b has no start entry: it was destroyed before its turn came, so it goes straight from
    // enabled to disabled and destroyed.
    EXPECT_EQ(log, (std::vector<std::string>{"a:start", "a:update", "b:disable", "b:destroy"}));
    log.clear();
    scene.update({});
    EXPECT_EQ(log, (std::vector<std::string>{"a:update"}));
    EXPECT_THROW(scene.destroy(scene.root()), std::invalid_argument);
}

// A template is a function that builds a subtree, not a stored node to copy. It runs once per
// instantiate, so two cubes share nothing.
TEST(Scene, TemplatesBuildFreshSubtrees) {
    Scene scene;
    int built = 0;
    scene.register_template("Cube", [&built] {
        ++built;
        auto n = std::make_unique<Node>("Cube");
        n->create_child("Sticker");
        return n;
    });
    Node& anchor = scene.root().create_child("anchor");
    Node& one = scene.instantiate("Cube", anchor);
    Node& two = scene.instantiate("Cube", anchor);
    EXPECT_NE(&one, &two);
    EXPECT_EQ(built, 2);
    EXPECT_EQ(anchor.child_count(), 2u);
    EXPECT_NE(one.find("Sticker"), nullptr);
    // An unknown name and a builder that returns null fail with different exceptions.
    EXPECT_THROW(scene.instantiate("Nope", anchor), std::out_of_range);
    EXPECT_THROW(scene.instantiate(Template([] { return std::unique_ptr<Node>(); }), anchor),
                 std::runtime_error);
}

TEST(Node, SiblingOrderCanBeChanged) {
    Node root("r");
    Node& a = root.create_child("a");
    Node& b = root.create_child("b");
    Node& c = root.create_child("c");
    // Order goes from a, b, c to b, c, a, and then to c, b, a once c takes index 0.
    a.set_as_last_sibling();
    EXPECT_EQ(&root.child(0), &b);
    EXPECT_EQ(&root.child(2), &a);
    c.set_sibling_index(0);
    EXPECT_EQ(&root.child(0), &c);
    EXPECT_EQ(a.sibling_index(), 2u);
}

}  // namespace
}  // namespace platform
