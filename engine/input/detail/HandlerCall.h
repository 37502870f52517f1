// callHandler: runs a listener's handler without copying it, so that a
// handler holding a large closure costs no heap allocation per event.
#pragma once
#include <functional>
#include <typeinfo>
#include <utility>

namespace eng {

// A handler may replace or clear itself while it runs (a touch callback that
// installs the next step's handlers), so it must not run from its own slot:
// it is moved out for the call, and a small forwarder that reaches it stands
// in the slot meanwhile (anyone calling the slot during the call still
// reaches the running handler). Afterwards the handler goes back, unless the
// call put something else, or nothing, in the slot. Moving a handler and
// storing the pointer-sized forwarder allocate nothing.
template <class R, class... A>
R callHandler(std::function<R(A...)>& slot, A... args) {
    if (!slot) return R();
    struct Forward {
        std::function<R(A...)>* running;
        R operator()(A... a) const { return (*running)(a...); }
    };
    struct PutBack {
        std::function<R(A...)>& slot;
        std::function<R(A...)>& running;
        ~PutBack() {
            const Forward* standIn = slot.template target<Forward>();
            if (standIn && standIn->running == &running) slot = std::move(running);
        }
    };
    std::function<R(A...)> running = std::move(slot);
    slot = Forward{&running};
    PutBack putBack{slot, running};
    return running(args...);
}

}  // namespace eng
