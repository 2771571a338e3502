/*
 * Keeps one shared port in a function-local static; setting swaps it, so the caller receives the
 * previous one.
 */
#include "itemlist/ItemListPort.h"

#include <utility>

namespace {
std::shared_ptr<ItemListPort>& Slot() {
    static std::shared_ptr<ItemListPort> port;
    return port;
}
}  // namespace

std::shared_ptr<ItemListPort> ItemListPort_Set(std::shared_ptr<ItemListPort> port) {
    std::swap(Slot(), port);
    return port;
}

ItemListPort* ItemListPort_Get() { return Slot().get(); }
