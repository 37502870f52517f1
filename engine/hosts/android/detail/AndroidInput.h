// Android's motion-event actions and key codes as the Java host hands them
// over. The values are Android's own; on Android builds they are checked
// against the platform headers, so the glue also builds (for the desktop
// JVM tests) where those headers are not used.
#pragma once

#ifdef __ANDROID__
#include <android/input.h>
#include <android/keycodes.h>
#endif

namespace eng {
namespace android_host {

enum MotionAction : int {
    kActionDown = 0,
    kActionUp = 1,
    kActionMove = 2,
    kActionCancel = 3,
    kActionPointerDown = 5,
    kActionPointerUp = 6,
};

constexpr int kKeyCodeBack = 4;

#ifdef __ANDROID__
static_assert(kActionDown == AMOTION_EVENT_ACTION_DOWN, "Android action code");
static_assert(kActionUp == AMOTION_EVENT_ACTION_UP, "Android action code");
static_assert(kActionMove == AMOTION_EVENT_ACTION_MOVE, "Android action code");
static_assert(kActionCancel == AMOTION_EVENT_ACTION_CANCEL, "Android action code");
static_assert(kActionPointerDown == AMOTION_EVENT_ACTION_POINTER_DOWN, "Android action code");
static_assert(kActionPointerUp == AMOTION_EVENT_ACTION_POINTER_UP, "Android action code");
static_assert(kKeyCodeBack == AKEYCODE_BACK, "Android key code");
#endif

}  // namespace android_host
}  // namespace eng
