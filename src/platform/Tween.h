#pragma once

#include <concepts>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

enum class Ease { LINEAR, QUAD_IN, QUAD_OUT, QUAD_IN_OUT, EXPO_IN, EXPO_OUT };

// One numeric property of an object, read and written through its getter and setter, so a tween
// of "alpha" or of a redrawing setter is checked by the compiler and goes through the setter.
struct TweenProperty {
    std::string key;  // identifies the property for overwriting
    std::function<double()> get;
    std::function<void(double)> set;
    double target = 0;
};

namespace detail {
template <class C>
std::string propertyKey(void (C::*setter)(double)) {
    std::string key(sizeof(setter), '\0');
    std::memcpy(key.data(), &setter, sizeof(setter));
    return key;
}
}  // namespace detail

// The getter and setter may belong to a base class of T (a Sprite's alpha is a DisplayObject's).
template <class T, class C>
requires std::derived_from<T, C> TweenProperty prop(const std::shared_ptr<T>& obj,
                                                    double (C::*getter)() const,
                                                    void (C::*setter)(double), double target) {
    std::weak_ptr<T> weak = obj;
    return {detail::propertyKey(setter),
            [weak, getter] {
                auto o = weak.lock();
                return o ? ((*o).*getter)() : 0.0;
            },
            [weak, setter](double v) {
                if (auto o = weak.lock()) ((*o).*setter)(v);
            },
            target};
}

// A display object's alpha, the property most fades tween.
template <class T>
TweenProperty alphaTo(const std::shared_ptr<T>& obj, double target) {
    return prop(obj, &T::alpha, &T::setAlpha, target);
}

// For an object not held by shared_ptr (see Tween::toUnowned): it must stop its tweens before
// it goes.
template <class T, class C>
requires std::derived_from<T, C> TweenProperty prop(T* obj, double (C::*getter)() const,
                                                    void (C::*setter)(double), double target) {
    return {detail::propertyKey(setter), [obj, getter] { return (obj->*getter)(); },
            [obj, setter](double v) { (obj->*setter)(v); }, target};
}

using TweenId = uint64_t;

struct TweenOptions {
    double delay = 0;  // seconds; start values are read when the delay has passed
    Ease ease = Ease::EXPO_OUT;
    std::function<void()> onComplete;
    // Stop this object's running tweens of the same properties first.
    bool overwrite = true;
};

// Tweens run on their own frame listener in clock time (getTimer). A tween holds its object
// weakly: when the object goes, the tween ends without a call-back.
class Tween {
  public:
    using Options = TweenOptions;

    // Tweens the properties of obj over `seconds`. A null object starts nothing (id 0).
    template <class T>
    static TweenId to(const std::shared_ptr<T>& obj, double seconds,
                      std::vector<TweenProperty> props, Options options = {}) {
        return start(std::weak_ptr<const void>(obj), obj.get(), seconds, std::move(props),
                     std::move(options));
    }
    // For objects owned elsewhere that stop their tweens themselves before they go.
    static TweenId toUnowned(const void* obj, double seconds, std::vector<TweenProperty> props,
                             Options options = {});

    // Stops every tween of obj; with complete, each first jumps to its end and runs its call-back.
    static void stop(const void* obj, bool complete = false);
    static void stop(TweenId id, bool complete = false);
    static bool isTweening(const void* obj);
    // The tween or timer of that id has not ended (nor been stopped) yet.
    static bool isRunning(TweenId id);
    static int activeCount();

    // Calls fn after `seconds` (on the frame listener). Cancel with stop(id).
    static TweenId delayedCall(double seconds, std::function<void()> fn);
    // Same, tied to obj: stop(obj) cancels it too.
    static TweenId delayedCall(const void* obj, double seconds, std::function<void()> fn);

    // Advances every tween to the clock's time; the frame listener calls it. Exposed for tests.
    static void update();
    // Drops every tween and timer without call-backs (tests and shutdown).
    static void reset();

    static double applyEase(Ease e, double t);

  private:
    static TweenId start(std::weak_ptr<const void> owner, const void* obj, double seconds,
                         std::vector<TweenProperty> props, Options options);
};

}  // namespace platform
