#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

namespace detail {
// One counter for every table of every world: a serial is never handed out twice, so a handle
// never matches a later occupant of its slot, not even one of another world.
inline std::atomic<uint64_t> g_slotSerial{1};
}  // namespace detail

// Generation-checked slots behind handles of the form {index, serial} (serial 0: none). A freed
// slot is reused, with a fresh serial, by a later Add.
template <class Payload, class Handle>
class SlotTable {
public:
    Handle Add(Payload payload) {
        uint32_t index;
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
        } else {
            index = static_cast<uint32_t>(slots_.size());
            slots_.emplace_back();
        }
        Slot& slot = slots_[index];
        slot.payload = std::move(payload);
        slot.serial = detail::g_slotSerial.fetch_add(1, std::memory_order_relaxed);
        ++live_;
        return Handle{index, slot.serial};
    }

    Payload* Find(Handle handle) {
        if (handle.serial == 0 || handle.index >= slots_.size()) return nullptr;
        Slot& slot = slots_[handle.index];
        return slot.serial == handle.serial ? &slot.payload : nullptr;
    }
    const Payload* Find(Handle handle) const { return const_cast<SlotTable*>(this)->Find(handle); }

    // Frees the slot and hands its payload back; the handle reads as none before the caller
    // finishes with the payload. False when the handle was stale.
    bool Take(Handle handle, Payload& out) {
        Payload* p = Find(handle);
        if (p == nullptr) return false;
        out = std::move(*p);
        *p = Payload{};
        slots_[handle.index].serial = 0;
        free_.push_back(handle.index);
        --live_;
        return true;
    }
    bool Remove(Handle handle) {
        Payload dropped{};
        return Take(handle, dropped);
    }

    // The live handle of a slot index, or none; for walks over every slot by index.
    Handle HandleAt(uint32_t index) const {
        return index < slots_.size() ? Handle{index, slots_[index].serial} : Handle{};
    }
    uint32_t capacity() const { return static_cast<uint32_t>(slots_.size()); }
    size_t liveCount() const { return live_; }

private:
    struct Slot {
        Payload payload{};
        uint64_t serial = 0;
    };
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
    size_t live_ = 0;
};

}  // namespace engine
