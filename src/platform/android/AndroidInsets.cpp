// The phone's safe-area insets through JNI: the activity (docs/android.md, BrawlvaneActivity) answers
// getSafeInsets() with {left, top, right, bottom} in pixels, the display cutout and the gesture bar
// merged. The desktop has no such call.
#include "platform/SafeArea.h"

#ifdef __ANDROID__
#include <SDL.h>
#include <SDL_system.h>
#include <jni.h>

namespace Brawlvane {

bool ReadPlatformInsets(bv::Insets& insets) {
    auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
    auto activity = static_cast<jobject>(SDL_AndroidGetActivity());
    if (!env || !activity) return false;
    bool read = false;
    jclass cls = env->GetObjectClass(activity);
    jmethodID method = env->GetMethodID(cls, "getSafeInsets", "()[I");
    if (method) {
        auto values = static_cast<jintArray>(env->CallObjectMethod(activity, method));
        if (values && !env->ExceptionCheck() && env->GetArrayLength(values) == 4) {
            jint v[4] = {};
            env->GetIntArrayRegion(values, 0, 4, v);
            insets = {static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2]),
                      static_cast<float>(v[3])};
            read = true;
        }
        if (values) env->DeleteLocalRef(values);
    }
    // A missing method or a Java exception must not stay pending for SDL's next call.
    if (env->ExceptionCheck()) env->ExceptionClear();
    env->DeleteLocalRef(cls);
    env->DeleteLocalRef(activity);
    return read;
}

}  // namespace Brawlvane

#else

namespace Brawlvane {

bool ReadPlatformInsets(bv::Insets&) { return false; }

}  // namespace Brawlvane

#endif
