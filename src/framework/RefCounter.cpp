#include "framework/RefCounter.h"

#include "engine/log/Debug.h"

namespace Framework::Utility {

RefCounter::Handle::Handle(RefCounter& machine) : _machine(&machine), _machineLife(machine._life) {
    ++machine._refCount;
    machine.CountChanged.Invoke(&machine, machine._refCount);
}

RefCounter::Handle::~Handle() {
    // A listener's failure must not escape a destructor; it ends in the log like any unawaited failure.
    try {
        Dispose();
    } catch (const std::exception& e) {
        engine::Debug::LogException(e);
    }
}

void RefCounter::Handle::Dispose() {
    if (!_machine) {
        return;
    }
    RefCounter* machine = _machine;
    _machine = nullptr;
    if (_machineLife.expired()) {
        return;
    }
    --machine->_refCount;
    machine->CountChanged.Invoke(machine, machine->_refCount);
}

} // namespace Framework::Utility
