/*
 * Decides whether a gate is open and keeps its forced state and activation count as text in the
 * storage, so gates with the same id and storage share both.
 */
#include "services/ScheduleGate.h"

#include "engine/base/Clock.h"
#include "services/StoredNumber.h"

namespace services {

bool ScheduleGate::isOpen() const {
    // A forced gate ignores time ranges and activation limit alike.
    return isForcedOpen() || _schedule.approves(engine::Clock::now(), getActivations());
}

void ScheduleGate::forceOpen(bool open) {
    _storage.setValue(key("forced"), open ? "1" : "0");
    _storage.flush();
}

bool ScheduleGate::isForcedOpen() const {
    return _storage.getValue(key("forced")).value_or("0") == "1";
}

void ScheduleGate::activate() {
    writeNumber(_storage, key("activations"), getActivations() + 1);
    _storage.flush();
}

int ScheduleGate::getActivations() const {
    return static_cast<int>(readNumber(_storage, key("activations"), 0));
}

}  // namespace services
