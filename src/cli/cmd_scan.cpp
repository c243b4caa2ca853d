#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include "cli/commands.h"
#include "vision/scan_picture.h"

namespace cli {
namespace {

struct ScanOptions {
    std::vector<std::string> images;
    float canny = 12;
    bool json = false;
    bool sweep = false;
    std::string annotate_dir;
};

// The picture as RGBA, or an empty image when it cannot be read.
cv::Mat read_rgba(const std::string& path) {
    cv::Mat rgba;
    try {
        const cv::Mat bgr = cv::imread(path, cv::IMREAD_COLOR);
        if (!bgr.empty()) cv::cvtColor(bgr, rgba, cv::COLOR_BGR2RGBA);
    } catch (const cv::Exception&) {
        rgba.release();
    }
    return rgba;
}

void write_annotation(const ScanOptions& opt, const std::string& image, const cv::Mat& picture) {
    if (picture.empty()) return;
    const auto target = std::filesystem::path(opt.annotate_dir) /
                        (std::filesystem::path(image).stem().string() + "-annotated.png");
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
        std::filesystem::create_directories(opt.annotate_dir, ec);
        if (ec) {
            std::cerr << "cubewise scan: cannot create " << opt.annotate_dir << ": " << ec.message()
                      << "\n";
            return kExitBadInput;
        }
    }
    bool every_face = true;
    for (const auto& image : opt.images) {
        const cv::Mat rgba = read_rgba(image);
        vision::ScanOutcome outcome;
        if (rgba.empty()) {
            outcome.failure = "cannot read image " + image;
        } else {
            const bool annotate = !opt.annotate_dir.empty();
            outcome = opt.sweep ? vision::sweep_picture(rgba, annotate)
                                : vision::scan_picture(rgba, opt.canny, annotate);
            write_annotation(opt, image, outcome.annotated);
        }
        every_face = every_face && outcome.order != 0;
        std::cout << (opt.json ? vision::outcome_json(outcome, image)
                               : vision::outcome_line(outcome))
                  << "\n";
    }
    return every_face ? kExitOk : kExitFailure;
}

}  // namespace

void add_scan_command(CLI::App& app, int& exit_code) {
    auto opt = std::make_shared<ScanOptions>();
    auto* cmd =
        app.add_subcommand("scan", "find the sticker grid of a face in pictures and read it");
    cmd->add_option("images", opt->images, "PNG or JPEG pictures, one face each")->required();
    cmd->add_option("--canny", opt->canny, "edge threshold of the analysis")
        ->check(CLI::Range(0.0f, 1000.0f));
    cmd->add_flag("--json", opt->json, "print the details of each picture as JSON");
    cmd->add_flag("--sweep", opt->sweep,
                  "learn the threshold by the scan's sweep of thresholds 5 to 84");
    cmd->add_option("--annotate", opt->annotate_dir,
                    "write each picture with outlines and letters into this folder");
    cmd->callback([opt, &exit_code] { exit_code = run_scan(*opt); });
}

}  // namespace cli
