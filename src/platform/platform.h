#pragma once
// The platform layer: a small headless scene engine the app runs in. Nothing here opens a
// window or touches the GPU; platform/sdl draws and feeds what this holds, and the null
// backend lets everything run in tests.
//
// Pieces:
//   rotation.h        Euler angles (z, then x, then y, about the parent's axes), nlerp, slerp
//   node.h            Node: named tree, active flag, local transform, world matrices,
//                     re-parenting, components (component.h), weak NodeRef
//   scene.h           Scene: root, templates by name, instantiate, deferred destroy, update
//   routines.h        Scheduler and RoutineHandle: per-frame routines, delay, wait_until
//   clock.h           SteadyClock, FixedClock (tests), FrameTimer (30 fps cap)
//   input.h           touches (finger, phase, delta), pointer, typed text, screen size,
//                     the frame's desktop events (input_events.h: keys with modifiers,
//                     wheel, drag, double click, resize, window move)
//   settings_store.h  JSON key-value store in the data folder, atomic writes
//   resources.h       resources by name: text, bytes, sprites (RGBA)
//   device.h          system language (LC_ALL / LC_MESSAGES / LANG or --lang)
//   camera_source.h   CameraSource interface (readers: the platform_camera target)
//   rect_transform.h  Canvas (1080-wide reference) and RectTransform: the widget rectangles
//   widgets.h         Image, Text, Button, Toggle + ToggleGroup, Slider, PointerHandler,
//                     bind_clicks / click_by_name (screens dispatch clicks by name)
//   layout.h          GridLayout, ScrollList (recycling list), VideoPlayer
//   rich_text.h       <color>, <size>, <style> runs
//   text_layout.h     rich-text runs in wrapped, aligned lines of placed glyphs
//   font_metrics.h    FontMetrics (the backend's glyph advances), FixedFontMetrics
//   animation.h       AnimationClip (keyed channels, events), Animator, clips from JSON
//   ui_events.h       UiEvents: pointer to widgets (press, click, slider drag, list scroll)
//   mesh.h            Mesh (box, quad, rounded tile), Material, MeshRenderer, Light
//   scene_camera.h    SceneCamera (perspective / orthographic), TouchTarget, raycast
//   services.h        web pages, share, review, settings page, sound, vibration
//   tone_samples.h    the click and error sounds as samples, for any backend's audio
//   debug_console.h   DebugConsole: the latest log lines
//   draw_list.h       DrawList: the ordered commands of a frame (clears, mesh passes, quads,
//                     glyph runs, clips)
//   draw_builder.h    build_draw_list: scene traversal, draw order, dimming, text layout
//   backend.h         Backend interface (what a new backend implements) and NullBackend
//   window_backend.h  make_window_backend: the window backend the program links
//   window_placement.h remembered window size and position
//   runtime.h         Runtime: everything above, stepped frame by frame
//
// Separate targets: platform_camera ("platform/reader_camera.h": frame readers for pictures,
// folders, videos and V4L2 devices, ReaderCamera on a worker thread) and the window backend
// platform_sdl ("platform/sdl/sdl_backend.h": executes draw lists with OpenGL, translates SDL
// events, saves screenshots).
#include "platform/animation.h"
#include "platform/backend.h"
#include "platform/camera_source.h"
#include "platform/clock.h"
#include "platform/component.h"
#include "platform/debug_console.h"
#include "platform/device.h"
#include "platform/draw_builder.h"
#include "platform/draw_list.h"
#include "platform/frame_time.h"
#include "platform/input.h"
#include "platform/input_events.h"
#include "platform/layout.h"
#include "platform/mesh.h"
#include "platform/node.h"
#include "platform/rect_transform.h"
#include "platform/resources.h"
#include "platform/rich_text.h"
#include "platform/rotation.h"
#include "platform/routines.h"
#include "platform/runtime.h"
#include "platform/scene.h"
#include "platform/scene_camera.h"
#include "platform/services.h"
#include "platform/settings_store.h"
#include "platform/ui_events.h"
#include "platform/widgets.h"
