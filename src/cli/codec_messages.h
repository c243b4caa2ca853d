#pragma once
// The picture codecs under OpenCV print their own complaints ("libpng error: ...", "Corrupt
// JPEG data: ...") straight to standard error; the programs say what is wrong themselves.

namespace cli {

// While alive, standard error goes nowhere (file descriptor 2, flushed on both ends); for the
// single-threaded picture reads of the command line, which write nothing of their own meanwhile.
class CodecMessagesHidden {
  public:
    explicit CodecMessagesHidden(bool hide = true);
    ~CodecMessagesHidden();
    CodecMessagesHidden(const CodecMessagesHidden&) = delete;
    CodecMessagesHidden& operator=(const CodecMessagesHidden&) = delete;

  private:
    int saved_ = -1;
};

// Silences OpenCV's own log lines for the rest of the process.
void hide_opencv_log();

}  // namespace cli
