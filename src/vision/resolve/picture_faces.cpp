/*
 * Reads six picture files into face records and collects the failures instead of stopping at the
 * first. Each face that was read votes for its cube order, and faces that disagree with the
 * winning order become failures too. The error text is built from the finished failure list, and
 * the size is set only when that list is empty.
 */
#include "vision/resolve/picture_faces.h"

#include <map>

#include "vision/face_reader.h"
#include "vision/image_file.h"
#include "vision/resolve/cube_resolver.h"

namespace vision::resolve {

PictureFaces read_face_pictures(const std::array<std::string, 6>& paths) {
    PictureFaces out;
    // 0 marks a face without a reading; the order comparison skips it, so one picture is not
    // reported twice.
    std::array<int, 6> orders{};
    std::map<int, int> votes;
    for (int f = 0; f < 6; ++f) {
        const std::string face = cube::face_letter(kInputFaceOrder[f]);
        const ImageFile file = read_image_file(paths[f]);
        if (file.rgba.empty()) {
            out.failures.push_back(
                {face, paths[f], "the picture cannot be read", file.error, true});
            continue;
        }
        ReadFaceOptions options;
        options.refuse_unsure = false;  // the six faces resolve an unsure colour together
        const FaceReading reading = read_face(file.rgba, options);
        if (reading.order == 0) {
            out.failures.push_back(
                {face, paths[f], problem_advice(reading.problem), reading.detail});
            continue;
        }
        orders[f] = reading.order;
        ++votes[reading.order];
        out.faces[f].faceName = kInputFaceOrder[f];
        out.faces[f].cubies = reading.stickers;
    }
    int size = 0, most = 0;
    // Orders come in ascending and only a higher count replaces the leader, so a tie goes to the
    // smaller order: with three faces read as 2x2 and three as 3x3, the 3x3 faces are reported.
    for (const auto& [order, count] : votes)
        if (count > most) {
            most = count;
            size = order;
        }
    for (int f = 0; f < 6; ++f)
        if (orders[f] != 0 && orders[f] != size) {
            const std::string n = std::to_string(orders[f]), m = std::to_string(size);
            out.failures.push_back({cube::face_letter(kInputFaceOrder[f]), paths[f],
                                    "this face was read as " + n + "x" + n + ", the others as " +
                                        m + "x" + m + ": show the whole face, square on",
                                    "order " + n + " against " + m});
        }
    for (const auto& fail : out.failures)
        out.error += (out.error.empty() ? "" : "\n") + std::string("face ") + fail.face + " (" +
                     fail.path + "): " + fail.advice;
    if (out.failures.empty()) out.size = size;
    return out;
}

}  // namespace vision::resolve
