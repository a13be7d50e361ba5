/*
 * Hands out listener ids counting up from 1, so a default ListenerId of 0 is never issued.
 */
#include "engine/core/ListenerStore.h"

namespace engine::detail {

std::uint64_t NextListenerId() {
    static std::uint64_t next = 0;
    return ++next;
}

} // namespace engine::detail
