/*
 * Runs tweens and delayed calls from one global list of records, advanced by update() on a frame
 * listener registered on first use. start() and delayedCall() append records; update() reads start
 * values once any delay has passed, sets eased values and runs completions; stop() and reset() end
 * records, with stop() optionally jumping to end values first. Records are only marked done during
 * a walk and erased by State::sweep() once no walk is in progress, so call-backs may add or stop
 * tweens while the list is being walked.
 */
#include "platform/Tween.h"

#include <algorithm>
#include <cmath>

#include "platform/Clock.h"
#include "platform/EventDispatcher.h"
#include "platform/System.h"

namespace platform {

namespace {

struct Record {
    struct Prop {
        TweenProperty property;
        double from = 0;
        bool active = true;
    };

    TweenId id = 0;
    // The tweened object (or the object a delayed call is tied to); nullptr for a free call.
    const void* obj = nullptr;
    // An unowned tween has an empty, already expired owner; owned is what keeps it from counting
    // as gone.
    std::weak_ptr<const void> owner;
    bool owned = false;
    double startMs = 0;
    double durationMs = 0;
    Ease ease = Ease::EXPO_OUT;
    std::vector<Prop> props;
    // The completion of a tween, or the call of a delayed call.
    std::function<void()> onComplete;
    bool isCall = false;
    bool started = false;
    bool done = false;

    bool ownerGone() const { return owned && owner.expired(); }
};

struct State {
    // Records are only marked done while call-backs may run and are swept out afterwards, so
    // a call-back that starts or stops tweens never pulls a record from under the walk.
    std::vector<std::unique_ptr<Record>> records;
    TweenId nextId = 1;
    // How many walks (update, or finish running call-backs) are in progress; sweep() waits until
    // this is zero.
    int busy = 0;
    bool listening = false;

    void sweep() {
        if (busy == 0) std::erase_if(records, [](const auto& r) { return r->done; });
    }
};

State& state() {
    // Created once and never deleted, so no destructor runs for it at program exit.
    static State* s = new State;
    return *s;
}

// Tweens run on their own frame listener, registered once on first use.
void ensureFrameListener() {
    State& st = state();
    if (st.listening) return;
    // Never deleted either, so the listener stays registered for the whole run.
    static EventDispatcher* ticker = new EventDispatcher;
    ticker->addEventListener(Event::ENTER_FRAME, [](Event&) { Tween::update(); });
    st.listening = true;
}

double checkedMs(double seconds, const char* what) {
    // NaN, infinity or a negative number becomes 0 with a warning; 0.5 seconds gives 500 ms.
    if (!std::isfinite(seconds) || seconds < 0) {
        warn(std::string("Tween: ") + what + " of " + std::to_string(seconds) +
             " seconds taken as 0");
        return 0;
    }
    return seconds * 1000.0;
}

Record& addRecord(const void* obj, double delaySeconds) {
    ensureFrameListener();
    State& st = state();
    auto r = std::make_unique<Record>();
    r->id = st.nextId++;
    r->obj = obj;
    // startMs is an absolute clock time with the delay already added.
    r->startMs = Clock::getTimer() + checkedMs(delaySeconds, "delay");
    st.records.push_back(std::move(r));
    // The Record lives behind a unique_ptr, so this reference stays valid when the vector grows,
    // until sweep() erases it.
    return *st.records.back();
}

void setAll(Record& r, double eased) {
    for (auto& p : r.props) {
        if (!p.active) continue;
        // From 0 to a target of 1 with eased 0.25, the setter gets 0.25.
        p.property.set(p.from + (p.property.target - p.from) * eased);
        // A setter may stop this very tween; the remaining properties are then left alone.
        if (r.done) return;
    }
}

void begin(Record& r) {
    for (auto& p : r.props)
        p.from = p.property.get();
    r.started = true;
}

// Marks the records done, then (with complete) sets end values and runs the call-backs.
void finish(const std::vector<Record*>& matched, bool complete) {
    State& st = state();
    for (Record* r : matched)
        r->done = true;
    if (complete) {
        ++st.busy;
        for (Record* r : matched) {
            // An owner that has gone gets neither end values nor a call-back.
            if (r->ownerGone()) continue;
            if (!r->isCall) {
                if (!r->started) begin(*r);
                r->done = false;  // lets setAll finish even though the record is ending
                setAll(*r, 1.0);
                r->done = true;
            }
            // Moving the function out before calling it means it runs at most once, even if the
            // record is finished again from inside it.
            auto fn = std::move(r->onComplete);
            if (fn) fn();
        }
        --st.busy;
    }
    st.sweep();
}

}  // namespace

TweenId Tween::start(std::weak_ptr<const void> owner, const void* obj, double seconds,
                     std::vector<TweenProperty> props, Options options) {
    // Id 0 is never issued, so isRunning(0) is always false.
    if (!obj) {
        warn("Tween: no object to tween");
        return 0;
    }
    State& st = state();
    if (options.overwrite) {
        for (auto& r : st.records) {
            // Overwriting touches only live tweens of the same object; delayed calls tied to it
            // are left alone.
            if (r->done || r->isCall || r->obj != obj) continue;
            bool anyLeft = false;
            for (auto& p : r->props) {
                bool overwritten =
                    std::any_of(props.begin(), props.end(),
                                [&](const TweenProperty& n) { return n.key == p.property.key; });
                // Keys match when both properties were made from the same setter, so an alpha
                // tween stops only the alpha part of another tween.
                if (overwritten) p.active = false;
                anyLeft = anyLeft || p.active;
            }
            // Nothing left to move: dropped without its completion.
            if (!anyLeft) r->done = true;
        }
    }
    Record& r = addRecord(obj, options.delay);
    // Read before the move below empties owner.
    r.owned = !owner.expired();
    r.owner = std::move(owner);
    r.durationMs = checkedMs(seconds, "duration");
    r.ease = options.ease;
    r.onComplete = std::move(options.onComplete);
    for (auto& p : props)
        r.props.push_back({std::move(p), 0, true});
    // Removes records the overwrite just ended, unless a walk is in progress.
    st.sweep();
    return r.id;
}

TweenId Tween::toUnowned(const void* obj, double seconds, std::vector<TweenProperty> props,
                         Options options) {
    return start({}, obj, seconds, std::move(props), std::move(options));
}

void Tween::stop(const void* obj, bool complete) {
    if (!obj) return;
    std::vector<Record*> matched;
    for (auto& r : state().records) {
        // Delayed calls tied to obj match too, so they are cancelled along with its tweens.
        if (!r->done && r->obj == obj) matched.push_back(r.get());
    }
    finish(matched, complete);
}

void Tween::stop(TweenId id, bool complete) {
    for (auto& r : state().records) {
        if (!r->done && r->id == id) {
            // Ids are unique, so the first live match is the only one.
            finish({r.get()}, complete);
            return;
        }
    }
}

bool Tween::isTweening(const void* obj) {
    const auto& records = state().records;
    return obj && std::any_of(records.begin(), records.end(), [obj](const auto& r) {
               // Delayed calls do not count, nor records whose owner has gone but which update()
               // has not yet marked.
               return !r->done && !r->isCall && r->obj == obj && !r->ownerGone();
           });
}

bool Tween::isRunning(TweenId id) {
    const auto& records = state().records;
    return id != 0 && std::any_of(records.begin(), records.end(), [id](const auto& r) {
               return !r->done && r->id == id && !r->ownerGone();
           });
}

int Tween::activeCount() {
    const auto& records = state().records;
    return static_cast<int>(
        std::count_if(records.begin(), records.end(), [](const auto& r) { return !r->done; }));
}

TweenId Tween::delayedCall(double seconds, std::function<void()> fn) {
    return delayedCall(nullptr, seconds, std::move(fn));
}

TweenId Tween::delayedCall(const void* obj, double seconds, std::function<void()> fn) {
    Record& r = addRecord(obj, seconds);
    r.isCall = true;
    r.onComplete = std::move(fn);
    return r.id;
}

void Tween::update() {
    State& st = state();
    // A call-back calling update again would run the same records twice.
    static bool updating = false;
    // A nested call returns at once; the outer walk carries on.
    if (updating) return;
    updating = true;
    ++st.busy;
    const double now = Clock::getTimer();
    // Records added by call-backs during this walk wait for the next update.
    const size_t count = st.records.size();
    for (size_t i = 0; i < count; ++i) {
        Record& r = *st.records[i];
        if (r.done) continue;
        if (r.ownerGone()) {
            r.done = true;
            continue;
        }
        if (now < r.startMs) continue;
        if (r.isCall) {
            r.done = true;
            // Marked done before the call, so a call-back that stops this id finds nothing to
            // stop.
            auto fn = std::move(r.onComplete);
            if (fn) fn();
            continue;
        }
        // Start values are read only now, once any delay has passed.
        if (!r.started) begin(r);
        // Starting at 1000 ms with 500 ms duration, at 1250 ms t is 0.5; a zero duration jumps
        // straight to 1.
        double t = r.durationMs > 0 ? std::min(1.0, (now - r.startMs) / r.durationMs) : 1.0;
        setAll(r, applyEase(r.ease, t));
        // A setter that stopped this tween also cancels its completion.
        if (t < 1 || r.done) continue;
        r.done = true;
        // The setters may have let the owner go.
        if (r.ownerGone()) continue;
        auto fn = std::move(r.onComplete);
        if (fn) fn();
    }
    --st.busy;
    updating = false;
    // Runs after busy drops back, so the records ended during this walk are erased now.
    st.sweep();
}

void Tween::reset() {
    State& st = state();
    // Nothing runs here: no end values, no call-backs.
    for (auto& r : st.records)
        r->done = true;
    st.sweep();
}

double Tween::applyEase(Ease e, double t) {
    t = std::clamp(t, 0.0, 1.0);
    switch (e) {
        case Ease::LINEAR:
            return t;
        case Ease::QUAD_IN:
            return t * t;
        case Ease::QUAD_OUT:
            // At t = 0.5 this gives 0.75.
            return -t * (t - 2);
        case Ease::QUAD_IN_OUT: {
            if (t < 0.5) return 2 * t * t;
            double u = 2 * t - 1;
            // Mirrors the first half: t = 0.75 gives u = 0.5 and 0.875, just as t = 0.25 gives
            // 0.125.
            return -0.5 * (u * (u - 2) - 1);
        }
        case Ease::EXPO_IN:
            // The formula gives about 0.001 at t = 0, so 0 is returned exactly.
            return t == 0 ? 0 : std::pow(2.0, 10 * (t - 1));
        case Ease::EXPO_OUT:
            // The formula gives about 0.999 at t = 1, so 1 is returned exactly.
            return t == 1 ? 1 : 1 - std::pow(2.0, -10 * t);
    }
    // Reached only for a value outside the listed cases, which is treated as linear.
    return t;
}

}  // namespace platform
