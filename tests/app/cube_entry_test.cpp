/*
 * Checks how the launcher builds, fills and replaces the view of a cube, with a recording fake in
 * place of the real view. The fixture registers the fake as a scene template for each size and
 * replaces the table work by a counter. The tests then drive the launcher's scan, manual and face
 * parts and read what reached the fake, the panel and the log. Effects that take a frame are
 * checked only after Frames().
 */
#include <atomic>

#include "app/launcher/i_cube_view.h"
#include "app/states/state_builder.h"
#include "launcher_fixture.h"

namespace {

using apptest::LauncherTest;

// A cube view that records what is done to it.
class FakeView : public app::ICubeView {
  public:
    explicit FakeView(int n) : n_(n) {}
    int order() const override { return n_; }
    void DoColor(const cube::Cubface& face) override { colored.push_back(face.ToString()); }
    void ClearFace(const cube::Cubface& face) override {
        blanked.push_back(static_cast<int>(face.faceName));
    }
    // Shares its counter with ResetRotation, so a test sees the sum of both kinds of call.
    void ClearAllFaces() override { ++resets; }
    void ResetRotation() override { ++resets; }
    void DoStart(float rotateTime) override { started = rotateTime; }

    std::vector<std::string> colored;
    std::vector<int> blanked;
    int resets = 0;
    float started = 0;

  private:
    int n_;
};

class CubeEntryTest : public LauncherTest {
  protected:
    void SetUp() override {
        LauncherTest::SetUp();
        apptest::UseStandInScanStates();
        // Counting instead of computing lets a test see how often the tables are prepared, without
        // the wait.
        Build([this](app::GameLauncher& l) { l.tables().SetWork([this] { ++tablesPrepared; }); });
        for (int n : {2, 3, 4}) {
            const std::string name =
                "solver" + std::to_string(n) + "x" + std::to_string(n) + "x" + std::to_string(n);
            // The lambda copies n and name because it runs when a view is built, long after this
            // loop has ended.
            runtime->scene().register_template(name, [n, name] {
                auto node = std::make_unique<platform::Node>(name);
                node->add_component<FakeView>(n);
                return node;
            });
        }
        Frames(1);
    }
    // The scan states are static and would outlast this test, so they are cleared before the base
    // fixture goes.
    void TearDown() override {
        app::StateBuilder::SetScanStates(nullptr, nullptr);
        LauncherTest::TearDown();
    }
    // Needs a cube view to exist: CubeViewNode() is null without one.
    FakeView& view() { return *launcher->faces().CubeViewNode()->get_component<FakeView>(); }
    // Atomic so that the work may count on another thread than the one reading it.
    std::atomic<int> tablesPrepared{0};
};

TEST_F(CubeEntryTest, FoundCubeBuildsItsViewWithDefaultFacesAndStartsRecognition) {
    // Starts from a face other than 0, so the check for recognitionFace 0 below proves a reset.
    launcher->faces().SetCurrentFace(4);
    launcher->scan().BuildCubeSucceed(3);
    EXPECT_EQ(panelMain().calls["OnScanSucceed"], 1);
    EXPECT_EQ(panelMain().calls["OnBuildCubeSucceed(3)"], 1);
    ASSERT_NE(launcher->faces().CubeViewNode(), nullptr);
    EXPECT_EQ(launcher->faces().CubeViewNode()->parent(), launcher->views().dummy3x3x3.get());
    EXPECT_EQ(view().resets, 2);
    EXPECT_EQ(view().started, 1.0f);
    EXPECT_EQ(launcher->faces().Road().recognitionFace, 0);
    ASSERT_EQ(launcher->faces().EnteredFaces().size(), 6u);
    EXPECT_EQ(launcher->faces().EnteredFace(cube::EFaceName::Back)->ToString(), "BBBBBBBBB");
    Frames(1);
    EXPECT_EQ(launcher->CurrentState(), app::EState::Recognition);

    launcher->scan().ResetCubeEntry();
    EXPECT_EQ(panelMain().calls["OnBuildCubeReset(3)"], 1);
    // After this frame one node of the name must be left; two would mean the old view stayed
    // beside the new one.
    Frames(1);
    EXPECT_EQ(runtime->scene().root().find_all("solver3x3x3").size(), 1u)
        << "the old view is destroyed";
}

TEST_F(CubeEntryTest, FourByFourViewStartsTheTablesOnceAndManualFacesAreUnset) {
    // Lets any preparation already under way finish, so that `before` is a settled count.
    launcher->faces().tablePreparation().WaitUntilIdle();
    Frames(2);
    const int before = tablesPrepared;
    launcher->manual().BuildCubeManual(4);
    launcher->manual().BuildCubeManual(4);
    EXPECT_TRUE(log.contains("[Core] InitTableData start ..."));
    // 16 is 4 x 4 stickers, all still holding the unset letter.
    EXPECT_EQ(launcher->faces().EnteredFace(cube::EFaceName::Up)->ToString(), std::string(16, 'A'));
    launcher->faces().tablePreparation().WaitUntilIdle();
    Frames(2);
    EXPECT_EQ(tablesPrepared, before) << "prepared tables are not prepared again";
    EXPECT_TRUE(log.contains("[Core] InitTableData successful."));
}

TEST_F(CubeEntryTest, PreviewsColourTheCurrentFaceAndBadSizesAreRefused) {
    launcher->manual().BuildCubeManual(2);
    launcher->faces().SetCurrentFace(1);
    cube::Cubface face;
    for (const char* c : {"R", "F", "D", "L"}) face.cubies.emplace_back(0, 0, 0, 0, c, 0, 0, true);
    // The test gives `face` no name, yet the view must be told to blank face 1, the current one.
    launcher->faces().ClearCurrentFace(face);
    EXPECT_EQ(view().blanked, std::vector<int>{1});
    launcher->faces().RecogPreview(face);
    EXPECT_EQ(view().colored.size(), 1u);
    EXPECT_EQ(launcher->faces().EnteredFace(cube::EFaceName::Right)->faceName,
              cube::EFaceName::Right);

    // The size 2 view from above still stands before the first round, so a null node shows that a
    // refused size leaves no old view behind. 1 and 5 lie just outside the sizes 2 to 4.
    for (int bad : {0, 1, 5, -3}) {
        launcher->faces().BuildCubeView(bad);
        EXPECT_EQ(launcher->faces().CubeViewNode(), nullptr) << bad;
    }
}

}  // namespace
