/*
 * Keeps one process-wide pointer to the attached facade and falls back to a logging object when it
 * is null.
 */
#include "play/IGameInterface.h"

#include "play/LoggingGameInterface.h"

namespace pairpath {

namespace {

// Returned by reference so that Attach and Detach can write it; the facade is not owned.
IGameInterface*& Slot() {
    static IGameInterface* attached = nullptr;
    return attached;
}

} // namespace

IGameInterface& IGameInterface::Current() {
    static LoggingGameInterface standIn;
    IGameInterface* attached = Slot();
    return attached != nullptr ? *attached : standIn;
}

IGameInterface* IGameInterface::Attached() {
    return Slot();
}

void IGameInterface::Attach(IGameInterface* facade) {
    Slot() = facade;
}

void IGameInterface::Detach(const IGameInterface* facade) {
    if (Slot() == facade) {
        Slot() = nullptr;
    }
}

} // namespace pairpath
