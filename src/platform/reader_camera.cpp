/*
 * Plays a FrameReader as a camera source, either on a worker thread or on the caller's thread.
 * Frames pass through a one-slot mailbox into frame_, while the outcome of opening and the
 * worker's fatal read errors pass through a queue of notes. poll() drains both, so the initialized
 * and error events run on the polling thread. In threaded mode the worker alone uses the reader
 * from play() until it is joined.
 */
#include "platform/reader_camera.h"

#include <chrono>

#include "base/log.h"

namespace platform {

void FrameMailbox::put(cv::Mat frame) {
    std::lock_guard lock(mutex_);
    slot_ = std::move(frame);
}

std::optional<cv::Mat> FrameMailbox::take() {
    std::lock_guard lock(mutex_);
    std::optional<cv::Mat> out = std::move(slot_);
    // A moved-from optional still holds a value, so without the reset the next take() would hand
    // out an emptied Mat.
    slot_.reset();
    return out;
}

void FrameMailbox::clear() {
    std::lock_guard lock(mutex_);
    slot_.reset();
}

ReaderCamera::ReaderCamera(std::unique_ptr<FrameReader> reader, Mode mode)
    : reader_(std::move(reader)), mode_(mode) {
    if (!reader_) throw std::invalid_argument("ReaderCamera needs a reader");
}

ReaderCamera::~ReaderCamera() {
    running_ = false;
    // Joining comes before close() because the worker may still be inside read().
    if (thread_.joinable()) thread_.join();
    reader_->close();
}

std::string ReaderCamera::describe() const {
    return reader_->describe();
}

bool ReaderCamera::usable(const cv::Mat& m) const {
    return !m.empty() && m.type() == CV_8UC4 && m.cols <= kMaxSide && m.rows <= kMaxSide;
}

void ReaderCamera::post(Note note, CameraError error) {
    std::lock_guard lock(notes_mutex_);
    notes_.emplace_back(note, error);
}

void ReaderCamera::play() {
    if (playing_) return;
    playing_ = true;
    updated_ = false;
    mailbox_.clear();
    if (mode_ == Mode::Synchronous) {
        const CameraError e = reader_->open();
        post(e == CameraError::None ? Note::Initialized : Note::Failed, e);
        return;
    }
    // After a failure the ended worker is still joinable, and assigning over a joinable
    // std::thread terminates the program.
    if (thread_.joinable()) thread_.join();
    running_ = true;
    thread_ = std::thread([this] { worker(); });
}

void ReaderCamera::worker() {
    const CameraError e = reader_->open();
    if (e != CameraError::None) {
        running_ = false;
        post(Note::Failed, e);
        return;
    }
    // The first frame fixes the size the app reports; deliver it with the event.
    std::optional<cv::Mat> first = reader_->read();
    if (!first || !usable(*first)) {
        running_ = false;
        reader_->close();
        post(Note::Failed, CameraError::ReadFailed);
        return;
    }
    // The frame goes in before the note, so frame_ is filled by the time initialized fires.
    mailbox_.put(std::move(*first));
    post(Note::Initialized);
    const double fps = reader_->frames_per_second();
    auto next = std::chrono::steady_clock::now();
    int failures = 0;
    while (running_) {
        if (fps > 0) {
            // The deadline advances from the previous deadline, not from now, so a late read is
            // caught up: at 25 fps the deadlines stay 40 ms apart.
            next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                std::chrono::duration<double>(1.0 / fps));
            std::this_thread::sleep_until(next);
            if (!running_) break;
        }
        std::optional<cv::Mat> f = reader_->read();
        if (f && usable(*f)) {
            failures = 0;
            mailbox_.put(std::move(*f));
        } else if (++failures >= 30) {
            // Thirty bad reads in a row end playback, while one usable frame resets the count.
            running_ = false;
            post(Note::Failed, CameraError::ReadFailed);
            break;
        }
    }
    reader_->close();
}

void ReaderCamera::fail(CameraError error) {
    playing_ = false;
    base::log_error(std::string("camera: ") + describe() + ": " + to_string(error));
    if (events_.error) events_.error(error);
}

void ReaderCamera::poll() {
    updated_ = false;
    std::deque<std::pair<Note, CameraError>> notes;
    {
        std::lock_guard lock(notes_mutex_);
        // Swapping keeps the lock short and lets event handlers run without it.
        notes.swap(notes_);
    }
    bool initialized_now = false;
    for (const auto& [note, error] : notes) {
        if (!playing_) continue;  // stopped meanwhile
        if (note == Note::Failed) {
            fail(error);
            continue;
        }
        if (mode_ == Mode::Synchronous) {
            std::optional<cv::Mat> f = reader_->read();
            if (!f || !usable(*f)) {
                fail(CameraError::ReadFailed);
                continue;
            }
            mailbox_.put(std::move(*f));
        }
        if (auto f = mailbox_.take()) {
            frame_ = std::move(*f);
            updated_ = true;
        }
        initialized_now = true;
        if (events_.initialized) events_.initialized();
    }
    // The frame delivered with initialized stays current for this poll, and a handler may also
    // have stopped playback.
    if (!playing_ || initialized_now) return;
    if (mode_ == Mode::Synchronous && !frame_.empty()) {
        std::optional<cv::Mat> f = reader_->read();
        if (f && usable(*f)) mailbox_.put(std::move(*f));
    }
    if (auto f = mailbox_.take()) {
        frame_ = std::move(*f);
        updated_ = true;
    }
}

void ReaderCamera::stop() {
    const bool was = playing_;
    playing_ = false;
    running_ = false;
    // Once joined, the worker can add nothing more, so the clearing below is final. After a
    // successful open it closes the reader itself.
    if (thread_.joinable()) thread_.join();
    if (mode_ == Mode::Synchronous) reader_->close();
    mailbox_.clear();
    {
        std::lock_guard lock(notes_mutex_);
        notes_.clear();
    }
    updated_ = false;
    if (was && events_.disposed) events_.disposed();
}

}  // namespace platform
