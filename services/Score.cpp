/*
 * Reads the latest value and the record from the storage on each call, holding only the temporary
 * value in memory.
 */
#include "services/Score.h"

#include "services/StoredNumber.h"

namespace services {

void Score::save() {
    writeNumber(_storage, key("latest"), _temp);
    // The first save always sets the record; a tie leaves it alone.
    bool better = !hasRecord() || (_higherBetter ? _temp > getRecord() : _temp < getRecord());
    if (better) writeNumber(_storage, key("record"), _temp);
    _storage.flush();
}

double Score::getLatest() const { return readNumber(_storage, key("latest"), 0); }

double Score::getRecord() const { return readNumber(_storage, key("record"), 0); }

bool Score::hasRecord() const { return readNumber(_storage, key("record")).has_value(); }

}  // namespace services
