/*
 * Loads labelled face photos and scores a face reader against them. load joins the labels, the
 * kinds and the box files into Photo records, which score hands one by one to the reader. judge
 * then compares the letters and grid_right the sticker positions, two separate checks, since a
 * grid can be right while its colours are wrong. A broken data set throws instead of being
 * skipped, so a score never rests on a silently shortened set.
 */
#include "real_faces.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "vision/face_problem.h"
#include "vision/image_file.h"

namespace real_faces {
namespace {

// Reads in binary mode so that the bytes arrive unaltered; load compares them to find duplicate
// photos.
std::string file_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::map<std::string, std::string> kinds(const std::string& folder) {
    std::ifstream in(folder + "/kinds.txt");
    if (!in) throw std::runtime_error("cannot read " + folder + "/kinds.txt");
    std::map<std::string, std::string> out;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string file, kind;
        fields >> file >> kind;
        // The prefix makes the key match the "file" value of the labels: a line starting with
        // face-000.jpg is stored under faces/face-000.jpg.
        out["faces/" + file] = kind;
    }
    return out;
}

// The order x order letters turned a quarter clockwise.
std::string quarter_turn(const std::string& s, int order) {
    // A cell at (row, col) moves to (col, order - 1 - row), so for order 3 "ABCDEFGHI" becomes
    // "GDAHEBIFC".
    std::string out(s.size(), ' ');
    for (int row = 0; row < order; ++row)
        for (int col = 0; col < order; ++col)
            out[static_cast<size_t>(col * order + (order - 1 - row))] =
                s[static_cast<size_t>(row * order + col)];
    return out;
}

// Each line holds a colour number, then the box's centre and size as fractions of the image. The
// colour is read only to get past it. In an image 1000 pixels wide, x 0.5 and w 0.2 give a left
// edge of 400 and a width of 200.
std::vector<cv::Rect2f> boxes(const std::string& path, cv::Size size) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::vector<cv::Rect2f> out;
    int colour = 0;
    float x = 0, y = 0, w = 0, h = 0;
    while (in >> colour >> x >> y >> w >> h)
        out.emplace_back((x - w / 2) * size.width, (y - h / 2) * size.height, w * size.width,
                         h * size.height);
    return out;
}

}  // namespace

std::string reader_letters(const std::string& colours) {
    static const std::map<char, char> kLetter = {{'w', 'U'}, {'y', 'D'}, {'r', 'R'},
                                                 {'o', 'L'}, {'g', 'F'}, {'b', 'B'}};
    std::string out;
    for (char c : colours) {
        const auto it = kLetter.find(c);
        // An unknown letter stops the load, because dropping it would shift all later stickers by
        // one place.
        if (it == kLetter.end()) throw std::runtime_error("unknown colour letter in " + colours);
        out += it->second;
    }
    return out;
}

bool same_face_turned(const std::string& read, const std::string& truth, int order) {
    // quarter_turn indexes order x order cells, so the lengths must be settled before any turning.
    if (read.size() != truth.size() || truth.size() != static_cast<size_t>(order * order))
        return false;
    std::string turned = truth;
    // The first pass compares the unturned face, the other three its quarter turns. Mirror images
    // are not tried.
    for (int turn = 0; turn < 4; ++turn) {
        if (read == turned) return true;
        turned = quarter_turn(turned, order);
    }
    return false;
}

std::vector<Photo> load(const std::string& folder) {
    const auto kind_of = kinds(folder);
    const auto labels = nlohmann::json::parse(file_bytes(folder + "/labels.json"));
    std::set<std::string> seen;
    std::vector<Photo> out;
    for (const auto& entry : labels) {
        Photo p;
        p.file = entry.at("file").get<std::string>();
        const std::string bytes = file_bytes(folder + "/" + p.file);
        // The first of several identical photos is kept with its label. Copies are dropped before
        // their kind, letters or boxes are looked up.
        if (!seen.insert(bytes).second) continue;
        const auto kind = kind_of.find(p.file);
        if (kind == kind_of.end()) throw std::runtime_error("no kind for " + p.file);
        p.kind = kind->second;
        p.letters = reader_letters(entry.at("colours").get<std::string>());
        auto image = vision::read_image_file(folder + "/" + p.file);
        if (image.rgba.empty()) throw std::runtime_error(p.file + ": " + image.error);
        p.rgba = std::move(image.rgba);
        const std::string stem = std::filesystem::path(p.file).stem().string();
        // The image has to be in p.rgba by now, since its size turns the box fractions into
        // pixels.
        p.boxes = boxes(folder + "/labels/" + stem + ".txt", p.rgba.size());
        out.push_back(std::move(p));
    }
    return out;
}

Outcome judge(const vision::FaceReading& reading, const Photo& photo) {
    // Order 0 marks a reading that found no face. Any other order counts as accepted, so a reading
    // that is not 3x3 fails the length check and becomes a WrongAccept.
    if (reading.order == 0) return Outcome::Refused;
    return same_face_turned(reading.face, photo.letters, 3) ? Outcome::Whole : Outcome::WrongAccept;
}

bool grid_right(const vision::FaceReading& reading, const Photo& photo) {
    if (reading.order != 3 || reading.stickers.size() != 9) return false;
    // Exactly one centre per box rules out both a shifted grid, which leaves a box empty, and a
    // too narrow one, which puts two centres in a box. Where the label lacks a box, that place
    // goes unchecked.
    for (const auto& box : photo.boxes) {
        int inside = 0;
        for (const auto& s : reading.stickers) inside += box.contains({s.x, s.y});
        if (inside != 1) return false;
    }
    return true;
}

std::map<std::string, Tally> score(const std::vector<Photo>& photos, const Reader& read) {
    std::map<std::string, Tally> out;
    for (const auto& p : photos) {
        const vision::FaceReading r = read(p.rgba);
        const Outcome outcome = judge(r, p);
        // A photo whose label has too few boxes is judged by its reading alone.
        const bool boxed = p.boxes.size() >= 8;
        // Eight boxes are enough to check the grid by position. With fewer, only a whole reading
        // shows the grid was right.
        const bool grid = boxed ? grid_right(r, p) : outcome == Outcome::Whole;
        // Counts the photo under its kind and under "all". Both pointers stay valid because
        // inserting into a std::map does not move its elements.
        for (Tally* t : {&out[p.kind], &out["all"]}) {
            t->grid_right += grid;
            // Refused readings and photos with too few boxes are left out here, so grid_right and
            // wrong_grid need not add up to the number of photos.
            t->wrong_grid += r.order != 0 && !grid && boxed;
            switch (outcome) {
                case Outcome::Whole:
                    ++t->whole;
                    break;
                case Outcome::WrongAccept:
                    ++t->wrong;
                    t->wrong_files.push_back(p.file + " read " + r.face);
                    break;
                case Outcome::Refused:
                    ++t->refused;
                    ++t->refusals[vision::problem_code(r.problem)];
                    break;
            }
        }
    }
    return out;
}

}  // namespace real_faces
