/*
 * Points file descriptor 2 at /dev/null for the lifetime of an object and restores it from a saved
 * duplicate, which also silences C libraries that bypass std::cerr.
 */
#include "cli/codec_messages.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>

#include <opencv2/core/utils/logger.hpp>

namespace cli {

CodecMessagesHidden::CodecMessagesHidden(bool hide) {
    if (!hide) return;
    // Text still buffered must go out before the switch, or it would be lost.
    std::cerr.flush();
    std::fflush(stderr);
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null < 0) return;
    saved_ = ::dup(STDERR_FILENO);
    if (saved_ >= 0 && ::dup2(null, STDERR_FILENO) < 0) {
        ::close(saved_);
        // Tells the destructor that there is nothing to restore.
        saved_ = -1;
    }
    ::close(null);
}

CodecMessagesHidden::~CodecMessagesHidden() {
    if (saved_ < 0) return;
    std::cerr.flush();
    std::fflush(stderr);
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
}

void hide_opencv_log() {
    cv::utils::logging::setLogLevel(cv::utils::logging::LOG_LEVEL_SILENT);
}

}  // namespace cli
