/*
 * Plays a browser camera and hands its pictures over as RGBA frames. The JavaScript part keeps one
 * camera in Module.cwCamera, shared by all BrowserCamera objects, and works by promises and
 * callbacks that only change its state. The C++ part never waits: play() starts the camera, and
 * each poll() reads the state, fetches a new picture if there is one and tells the app about the
 * start or a failure. A token raised by each start and stop makes callbacks of an earlier run
 * harmless.
 */
#include "platform/web/web_camera.h"

#include <emscripten.h>

#include "base/log.h"
#include "platform/web/camera_errors.h"
#include "platform/web/camera_picture.h"

namespace platform::web {
namespace {

BrowserCamera* g_active = nullptr;

// Module.cwCamera.state: 0 idle, 1 starting, 2 ready, 3 failed (errorName set).
EM_JS(void, cw_camera_start, (int environment, int device), {
    var cam = Module['cwCamera'] || (Module['cwCamera'] = {token : 0, devices : []});
    var token = ++cam.token;
    cam.state = 1;
    cam.errorName = "";
    cam.fresh = false;
    var fail = function(name, message) {
        // A callback of an earlier run is ignored. With start, stop, start the token goes 1, 2, 3,
        // so a late failure of the first run (1) cannot mark the third as failed.
        if (token != cam.token) return;
        cam.state = 3;
        cam.errorName = name;
        console.warn('camera: ' + name + (message ? ': ' + message : ""));
    };
    if (!navigator.mediaDevices || !navigator.mediaDevices.getUserMedia) {
        fail('NoMediaDevices', 'navigator.mediaDevices is missing (not a secure context?)');
        return;
    }
    var video = {width : {ideal : 1280}, height : {ideal : 720}};
    if (device >= 0 && device < cam.devices.length)
        video.deviceId = {exact : cam.devices[device].deviceId};
    else
        video.facingMode = {ideal : environment ? 'environment' : 'user'};
    navigator.mediaDevices.getUserMedia({audio : false, video : video})
        .then(function(stream) {
            // The permission came after a stop or a newer start. Nothing else knows this stream,
            // so its tracks must be stopped here or the camera would stay on.
            if (token != cam.token) {
                stream.getTracks().forEach(function(t) { t.stop(); });
                return;
            }
            cam.stream = stream;
            var track = stream.getVideoTracks()[0];
            cam.label = track ? track.label : "";
            // Tells of a camera that was unplugged or taken away; stopping a track from the
            // program does not raise this event.
            if (track)
                track.addEventListener(
                    'ended', function() { fail('Ended', 'the track ended'); });
            var v = cam.video;
            if (!v) {
                // Made once and used again by later starts. Muted and inline, it may play without
                // a further gesture and does not go full screen on phones; it stays in the page,
                // but practically invisible.
                v = cam.video = document.createElement('video');
                v.muted = true;
                v.playsInline = true;
                v.setAttribute('playsinline', "");
                v.style.cssText =
                    'position:fixed;left:0;top:0;width:1px;height:1px;opacity:0;pointer-events:none';
                document.body.appendChild(v);
            }
            v.srcObject = stream;
            // Each new picture: copied in its own pixel format through a VideoFrame where the
            // browser has them (a plain copy, converted by the program), else read through a
            // canvas when the program asks.
            cam.fast = typeof VideoFrame != 'undefined' && !!v.requestVideoFrameCallback;
            cam.pending = null;
            var pull = function() {
                // One copy at a time: pictures that come while a copy runs are passed over, so a
                // slow machine loses pictures but gathers no backlog.
                if (!cam.fast || cam.busy) return;
                var f = null;
                try {
                    f = new VideoFrame(v);
                    var r = f.visibleRect || {width : f.codedWidth, height : f.codedHeight};
                    var w = r.width, h = r.height;
                    // These codes go to the program as the picture's format; a format not listed
                    // gives 0 and is refused below.
                    var code =
                        {NV12 : 1, I420 : 2, RGBX : 3, RGBA : 3, BGRX : 4, BGRA : 4}[f.format] || 0;
                    // The plain copy knows nothing of scaling, turning or mirroring, and the
                    // half-size colour planes need even sides. Anything else throws and moves on
                    // to the canvas, which draws the picture as it is shown.
                    if (!code || w != f.displayWidth || h != f.displayHeight || (w & 1) ||
                        (h & 1) || (f.rotation || 0) != 0 || f.flip)
                        throw new Error('pictures in ' + f.format + ' ' + w + 'x' + h);
                    // The planes lie one after another without gaps. I420 at 1280 x 720 has them
                    // at 0, 921600 and 1152000, with rows of 1280, 640 and 640 bytes, 1382400
                    // bytes in all.
                    var layout = code == 1 ? [ {offset : 0, stride : w}, {offset : w * h, stride : w} ]
                               : code == 2 ? [ {offset : 0, stride : w}, {offset : w * h, stride : w / 2},
                                               {offset : w * h * 5 / 4, stride : w / 2} ]
                                           : [ {offset : 0, stride : w * 4} ];
                    var buf = new Uint8Array(code <= 2 ? w * h * 3 / 2 : w * h * 4);
                    // bit 0: BT.709 weights, bit 1: full range (camera_picture.h)
                    var cs = f.colorSpace || {};
                    // BT.709 in full range gives 3, BT.709 in limited range 1; a matrix not named
                    // bt709 leaves bit 0 clear.
                    var space = (cs.matrix == 'bt709' ? 1 : 0) | (cs.fullRange ? 2 : 0);
                    var frame = f;
                    cam.busy = true;
                    frame.copyTo(buf, {layout : layout})
                        .then(
                            function() {
                                // Closed at once on success and failure alike: an open VideoFrame
                                // holds one of the browser's few picture buffers, and the video
                                // can stall without them.
                                frame.close();
                                cam.busy = false;
                                // A copy that ends after a stop or a new start belongs to the old
                                // camera and is dropped. Otherwise it replaces a picture not
                                // fetched yet, so the program gets the newest.
                                if (token == cam.token)
                                    cam.pending =
                                        {buf : buf, code : code, w : w, h : h, space : space};
                            },
                            function(e) {
                                frame.close();
                                cam.busy = false;
                                // From here on cw_camera_frame_size offers the video through the
                                // canvas, until the next start tries the fast way again.
                                cam.fast = false;
                                console.info('camera: reading pictures through a canvas (' + e +
                                             ')');
                            });
                } catch (e) {
                    if (f) f.close();
                    cam.fast = false;
                    console.info('camera: reading pictures through a canvas (' + e.message + ')');
                }
            };
            var watch = function() {
                if (token != cam.token) return;
                cam.fresh = true;
                pull();
                // The browser calls back for one picture only, so each call asks for the next; the
                // token check above ends the chain. Without this function, new pictures are told
                // by the video's time instead.
                if (v.requestVideoFrameCallback) v.requestVideoFrameCallback(watch);
            };
            // Ready means that a first picture exists, not just a stream. Set as a property, the
            // handler replaces that of the former start on the reused element.
            v.onloadeddata = function() {
                if (token != cam.token) return;
                cam.state = 2;
                watch();
            };
            var played = v.play();
            if (played && played.catch)
                played.catch(function(e) { fail(e.name || 'AbortError', e.message); });
            // Asked only now, as browsers hide the device ids until the camera is allowed. Until
            // the answer comes the list may be empty, and cameras are then chosen by facing.
            if (navigator.mediaDevices.enumerateDevices)
                navigator.mediaDevices.enumerateDevices().then(function(list) {
                    cam.devices = list.filter(function(d) { return d.kind == 'videoinput'; });
                });
        })
        .catch(function(e) { fail((e && e.name) || 'Error', e && e.message); });
});

// Raising the token first makes callbacks under way drop their results. The video element, the
// device list and the label are kept for a later start.
EM_JS(void, cw_camera_stop, (), {
    var cam = Module['cwCamera'];
    if (!cam) return;
    ++cam.token;
    cam.state = 0;
    cam.pending = null;
    if (cam.stream) cam.stream.getTracks().forEach(function(t) { t.stop(); });
    cam.stream = null;
    if (cam.video) cam.video.srcObject = null;
});

EM_JS(int, cw_camera_state, (), {
    var cam = Module['cwCamera'];
    return cam ? cam.state : 0;
});

EM_JS(int, cw_camera_device_count, (), {
    var cam = Module['cwCamera'];
    return cam ? cam.devices.length : 0;
});

// The index of the playing camera in the browser's list, or -1.
EM_JS(int, cw_camera_current, (), {
    var cam = Module['cwCamera'];
    if (!cam || !cam.stream) return -1;
    var track = cam.stream.getVideoTracks()[0];
    var id = track && track.getSettings ? track.getSettings().deviceId : null;
    for (var i = 0; i < cam.devices.length; ++i)
        if (cam.devices[i].deviceId == id) return i;
    return -1;
});

EM_JS(void, cw_camera_text, (int which, char* out, int capacity), {
    var cam = Module['cwCamera'] || {};
    stringToUTF8((which == 0 ? cam.errorName : cam.label) || "", out, capacity);
});

// The size, format and colour space (camera_picture.h) of a new picture into out[0..3]; 0
// when there is none since the last grab.
EM_JS(int, cw_camera_frame_size, (int* out), {
    var cam = Module['cwCamera'];
    if (!cam || cam.state != 2 || !cam.video) return 0;
    var v = cam.video;
    if (cam.pending) {
        // HEAP32 is indexed in 4-byte steps, so the byte address is divided by 4.
        HEAP32[out >> 2] = cam.pending.w;
        HEAP32[(out >> 2) + 1] = cam.pending.h;
        HEAP32[(out >> 2) + 2] = cam.pending.code;
        HEAP32[(out >> 2) + 3] = cam.pending.space;
        return 1;
    }
    if (cam.fast) return 0;
    if (v.requestVideoFrameCallback) {
        // Set for each new picture by the video callback and cleared by cw_camera_grab.
        if (!cam.fresh) return 0;
    } else if (v.currentTime == cam.lastTime) {
        return 0;
    }
    if (!v.videoWidth || !v.videoHeight) return 0;
    HEAP32[out >> 2] = v.videoWidth;
    HEAP32[(out >> 2) + 1] = v.videoHeight;
    HEAP32[(out >> 2) + 2] = 0;
    HEAP32[(out >> 2) + 3] = 0;
    return 1;
});

// Copies the picture cw_camera_frame_size told of to out (rows top first); 0 when it cannot.
EM_JS(int, cw_camera_grab, (unsigned char* out, int width, int height), {
    var cam = Module['cwCamera'];
    var v = cam.video;
    if (cam.pending) {
        // Copies the whole buffer, so out must have room for the size that belongs to the format
        // and sides reported before.
        HEAPU8.set(cam.pending.buf, out);
        cam.pending = null;
        return 1;
    }
    try {
        if (!cam.canvas) {
            cam.canvas = typeof OffscreenCanvas != 'undefined' ? new OffscreenCanvas(width, height)
                                                               : document.createElement('canvas');
        }
        // Setting the size clears the canvas and is done only when needed. The check for ctx
        // covers the first call, when a new OffscreenCanvas already has the right size.
        if (cam.canvas.width != width || cam.canvas.height != height || !cam.ctx) {
            cam.canvas.width = width;
            cam.canvas.height = height;
            cam.ctx = cam.canvas.getContext('2d', {willReadFrequently : true});
        }
        cam.ctx.drawImage(v, 0, 0, width, height);
        HEAPU8.set(cam.ctx.getImageData(0, 0, width, height).data, out);
        // Both marks say that this picture was read; after an exception they stay as they were, so
        // the next poll can try again.
        cam.fresh = false;
        cam.lastTime = v.currentTime;
        return 1;
    } catch (e) {
        console.warn('camera: cannot read the picture: ' + e);
        return 0;
    }
});

std::string camera_text(int which) {
    char buffer[256] = {0};
    cw_camera_text(which, buffer, sizeof buffer);
    return buffer;
}

}  // namespace

BrowserCamera::BrowserCamera(Facing facing) : facing_(facing) {
    g_active = this;
}

BrowserCamera::~BrowserCamera() {
    // The camera in the page is shared, so an object that is not playing must not stop it for
    // another one.
    if (playing_) cw_camera_stop();
    // A newer object may have taken the place already and must keep it.
    if (g_active == this) g_active = nullptr;
}

BrowserCamera* BrowserCamera::active() {
    return g_active;
}

void BrowserCamera::start() {
    started_ = false;
    updated_ = false;
    // device_ counts only while it is a valid index into the browser's list; otherwise the facing
    // decides.
    cw_camera_start(facing_ == Facing::Environment ? 1 : 0, device_);
}

void BrowserCamera::play() {
    if (playing_) return;
    playing_ = true;
    error_message_.clear();
    start();
}

void BrowserCamera::stop() {
    const bool was = playing_;
    playing_ = false;
    started_ = false;
    updated_ = false;
    cw_camera_stop();
    // Called last, when the camera is off and the flags are reset, so the app may call play() from
    // here. A stop while not playing is not reported.
    if (was && events_.disposed) events_.disposed();
}

int BrowserCamera::camera_count() const {
    return cw_camera_device_count();
}

void BrowserCamera::switch_camera() {
    const bool was = playing_;
    const int count = camera_count();
    // Read before stop(), which drops the stream and would make this -1.
    const int current = cw_camera_current();
    if (was) stop();  // the app sees the old camera go and the new one start
    // Goes round the list: with 3 cameras and number 2 playing, (2 + 1) % 3 gives 0. If the
    // playing one is not found, it counts on from the last choice. With fewer than two listed, the
    // facing is swapped instead.
    if (count > 1)
        device_ = ((current >= 0 ? current : device_) + 1) % count;
    else
        facing_ = facing_ == Facing::Environment ? Facing::User : Facing::Environment;
    if (was) play();
}

std::string BrowserCamera::describe() const {
    const std::string label = camera_text(1);
    return "browser camera" + (label.empty() ? std::string() : ": " + label);
}

// clang-format off
EM_JS(void, cw_camera_problem, (const char* cause), {
    if (typeof Module['cwCameraProblem'] == 'function') Module['cwCameraProblem'](UTF8ToString(cause));
});
// clang-format on

void BrowserCamera::fail(const std::string& dom_name) {
    // Once this is false, poll() returns early, so one failure is reported once. The app's handler
    // is called last, when the camera is stopped and the message is set, and may start again.
    playing_ = false;
    started_ = false;
    cw_camera_stop();
    const CameraError error = camera_error_from_dom(dom_name);
    if (error == CameraError::Permission) refused_ = true;
    error_message_ = camera_error_message(dom_name);
    base::log_error("camera: " + describe() + ": " + error_message_);
    cw_camera_problem(camera_problem(dom_name));
    if (events_.error) events_.error(error);
}

bool BrowserCamera::grab() {
    int info[4] = {0, 0, 0, 0};
    if (!cw_camera_frame_size(info)) return false;
    const int w = info[0], h = info[1], format = info[2];
    const std::size_t bytes = picture_bytes(format, w, h);
    // Refused before the picture is fetched, so no buffer is made for sides that are out of range.
    if (bytes == 0 || w > kMaxSide || h > kMaxSide) return false;
    // A frame the app still holds is left alone; a new one is made for the picture.
    if (frame_.empty() || frame_.cols != w || frame_.rows != h || !frame_.u ||
        frame_.u->refcount > 1)
        frame_ = cv::Mat(h, w, CV_8UC4);
    // RGBA rows have the frame's own layout and go straight into it; other formats pass through
    // picture_, which keeps its memory between pictures, and are converted.
    if (format == static_cast<int>(PictureFormat::Rgba)) {
        if (!cw_camera_grab(frame_.data, w, h)) return false;
    } else {
        picture_.resize(bytes);
        if (!cw_camera_grab(picture_.data(), w, h) ||
            !picture_to_rgba(format, w, h, picture_.data(), frame_,
                             YuvSpace{(info[3] & 1) != 0, (info[3] & 2) != 0}))
            return false;
    }
    updated_ = true;
    return true;
}

void BrowserCamera::poll() {
    // So updated_ is true only after a poll that brought a new picture.
    updated_ = false;
    if (!playing_) return;
    const int state = cw_camera_state();
    if (state == 3) {
        fail(camera_text(0));
        return;
    }
    if (state != 2) return;
    // Until the first picture is in, the app is not told that the camera runs, so a frame is there
    // when initialized is called. Later a poll without a new picture is normal.
    if (!grab() && !started_) return;
    if (!started_) {
        started_ = true;
        if (events_.initialized) events_.initialized();
    }
}

}  // namespace platform::web

// For the page's own camera button: switches the active browser camera; 0 when there is none.
extern "C" EMSCRIPTEN_KEEPALIVE int cubewise_switch_camera() {
    platform::web::BrowserCamera* camera = platform::web::BrowserCamera::active();
    if (!camera) return 0;
    // A camera that is not playing only changes its choice, which the next play() uses; that too
    // returns 1.
    camera->switch_camera();
    return 1;
}
