/*
 * Reads the cube face in each picture named on the command line and prints what was found, as text
 * or JSON. Each file is decoded first, then goes either to the described analysis alone, when
 * --canny or --sweep is given, or to the full face reader. Both paths can also write an annotated
 * copy. One bad picture doesn't stop the others: two flags collect the failures, and the exit code
 * is chosen from them after the last picture.
 */
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include "cli/codec_messages.h"
#include "cli/commands.h"
#include "cli/option_checks.h"
#include "vision/face_reader.h"
#include "vision/image_file.h"
#include "vision/reading_annotation.h"
#include "vision/reading_report.h"
#include "vision/scan_picture.h"

namespace cli {
namespace {

struct ScanOptions {
    std::vector<std::string> images;
    // Negative means not given, as 0 is itself a threshold the option accepts.
    float canny = -1;  // set: the described analysis alone at this threshold
    bool json = false;
    bool sweep = false;
    std::string annotate_dir;
};

void write_annotation(const ScanOptions& opt, const std::string& image, const cv::Mat& picture) {
    if (picture.empty()) return;
    // Only the stem of the name is kept: shots/front.jpg becomes front-annotated.png in the
    // annotation folder.
    const auto target = std::filesystem::path(opt.annotate_dir) /
                        (std::filesystem::path(image).stem().string() + "-annotated.png");
    // imwrite can report failure by returning false or by throwing. Either way a message is
    // printed and the scan goes on, with the exit code unchanged.
    try {
        if (!cv::imwrite(target.string(), picture))
            std::cerr << "cubewise scan: cannot write " << target << "\n";
    } catch (const cv::Exception& e) {
        std::cerr << "cubewise scan: cannot write " << target << ": " << e.what() << "\n";
    }
}

int run_scan(const ScanOptions& opt) {
    if (!opt.annotate_dir.empty()) {
        std::error_code ec;
        // A folder that already exists is no error here.
        std::filesystem::create_directories(opt.annotate_dir, ec);
        if (ec) {
            std::cerr << "cubewise scan: cannot create " << opt.annotate_dir << ": " << ec.message()
                      << "\n";
            return kExitBadInput;
        }
    }
    bool every_face = true;
    bool every_picture = true;  // a file that is no picture is a bad argument
    for (const auto& image : opt.images) {
        // The lambda bounds the lifetime of quiet to the decoding, so it is gone again before the
        // analysis runs.
        const vision::ImageFile file = [&image] {
            const CodecMessagesHidden quiet;
            return vision::read_image_file(image);
        }();
        const bool annotate = !opt.annotate_dir.empty();
        if (file.rgba.empty()) {
            every_picture = false;
            std::cerr << "cubewise scan: " << file.error << "\n";
            // With JSON a file that can't be read still gets its object, so the output keeps one
            // entry for each argument, in order.
            if (opt.json) {
                vision::FaceReading none;
                none.problem = vision::FaceProblem::NoPicture;
                none.detail = file.error;
                std::cout << vision::reading_json(none, image) << "\n";
            }
            continue;
        }
        // --sweep wins when both options are given, and the threshold is then not used.
        if (opt.canny >= 0 || opt.sweep) {
            // The described analysis alone: one threshold, or the sweep's own rule.
            const vision::ScanOutcome outcome =
                opt.sweep ? vision::sweep_picture(file.rgba, annotate)
                          : vision::scan_picture(file.rgba, opt.canny, annotate);
            write_annotation(opt, image, outcome.annotated);
            every_face = every_face && outcome.order != 0;
            std::cout << (opt.json ? vision::outcome_json(outcome, image)
                                   : vision::outcome_line(outcome))
                      << "\n";
            continue;
        }
        const vision::FaceReading reading = vision::read_face(file.rgba);
        if (annotate) write_annotation(opt, image, vision::annotate_reading(file.rgba, reading));
        every_face = every_face && reading.order != 0;
        std::cout << (opt.json ? vision::reading_json(reading, image)
                               : vision::reading_line(reading))
                  << "\n";
    }
    // An unreadable file outranks a face that was not found: with one of each among the pictures
    // the result is kExitBadInput.
    if (!every_picture) return kExitBadInput;
    return every_face ? kExitOk : kExitFailure;
}

}  // namespace

void add_scan_command(CLI::App& app, int& exit_code) {
    auto opt = std::make_shared<ScanOptions>();
    auto* cmd =
        app.add_subcommand("scan", "find the sticker grid of a face in pictures and read it");
    cmd->add_option("images", opt->images, "PNG or JPEG pictures, one face each")->required();
    cmd->add_option("--canny", opt->canny,
                    "read with the described analysis alone at this edge threshold")
        ->check(finite_range(0.0, 1000.0));
    cmd->add_flag("--json", opt->json, "print the details of each picture as JSON");
    cmd->add_flag("--sweep", opt->sweep,
                  "the described analysis alone: the sweep of thresholds 5 to 84 and its rule");
    cmd->add_option("--annotate", opt->annotate_dir,
                    "write each picture with outlines and letters into this folder");
    cmd->callback([opt, &exit_code] { exit_code = run_scan(*opt); });
}

}  // namespace cli
