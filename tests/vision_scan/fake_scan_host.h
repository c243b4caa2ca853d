#pragma once
#include <string>
#include <vector>

#include "vision/scan_states.h"

namespace vision::testing {

// Records the calls the scanning steps make; stores faces as the solve road does.
struct FakeHost : vision::ScanHost {
    float canny = 0;
    int mode = 3;
    bool accepted = false;
    int built = 0;
    int previews = 0, blanks = 0, succeeded = 0;
    std::string stored;
    char centre = 0;                    // the centre asked for
    std::vector<cube::Cubface> others;  // faces accepted before

    float learned_canny() const override { return canny; }
    void set_learned_canny(float c) override { canny = c; }
    int view_mode() const override { return mode; }
    bool current_face_accepted() const override { return accepted; }
    void BuildCubeSucceed(int m) override { built = m; }
    void RecogPreview(const cube::Cubface& f) override {
        ++previews;
        stored = f.ToString();
    }
    void ClearCurrentFace(const cube::Cubface&) override { ++blanks; }
    void RecogSucceed() override { ++succeeded; }
    std::string current_face_string() const override { return stored; }
    char asked_centre() const override { return centre; }
    std::vector<cube::Cubface> other_faces() const override { return others; }
};

}  // namespace vision::testing
