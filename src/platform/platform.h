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
//   input.h           touches (finger, phase, delta), pointer, typed text, screen size
//   settings_store.h  JSON key-value store in the data folder, atomic writes
//   resources.h       resources by name: text, bytes, sprites (RGBA)
//   device.h          system language (LC_ALL / LC_MESSAGES / LANG or --lang)
//   camera_source.h   CameraSource interface, frame readers (pictures, folder, video, V4L2)
//   reader_camera.h   ReaderCamera: a reader on a worker thread with a one-frame mailbox
//   rect_transform.h  Canvas (1080-wide reference) and RectTransform: the widget rectangles
//   widgets.h         Image, Text, Button, Toggle + ToggleGroup, Slider, PointerHandler,
//                     bind_clicks / click_by_name (screens dispatch clicks by name)
//   layout.h          GridLayout, ScrollList (recycling list), VideoPlayer
//   rich_text.h       <color>, <size>, <style> runs
//   animation.h       AnimationClip (keyed channels, events), Animator, clips from JSON
//   ui_events.h       UiEvents: pointer to widgets (press, click, slider drag, list scroll)
//   mesh.h            Mesh (box, quad, rounded tile), Material, MeshRenderer, Light
//   scene_camera.h    SceneCamera (perspective / orthographic), TouchTarget, raycast
//   services.h        web pages, share, review, settings page, sound, vibration
//   debug_console.h   DebugConsole: the latest log lines
//   backend.h         Backend interface and NullBackend
//   runtime.h         Runtime: everything above, stepped frame by frame
//
// The window backend is a separate target (platform_sdl, "platform/sdl/sdl_backend.h"):
// SdlBackend draws the scene, widgets and texts with OpenGL and can save screenshots.
#include "platform/animation.h"
#include "platform/backend.h"
#include "platform/camera_source.h"
#include "platform/clock.h"
#include "platform/component.h"
#include "platform/debug_console.h"
#include "platform/device.h"
#include "platform/frame_time.h"
#include "platform/input.h"
#include "platform/layout.h"
#include "platform/mesh.h"
#include "platform/node.h"
#include "platform/reader_camera.h"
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
