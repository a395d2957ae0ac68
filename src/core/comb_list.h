#pragma once
// A combination list: packed six-byte entries plus a count. The capacity is reserved once
// (normally for all COMBS_TOTAL combinations) and only ever grows; entries beyond the count
// are stale. The workspace owns the working list and its one-level undo copy.
//
// A list may carry the mark "ordered": each entry is six increasing numbers 1..45 and the
// entries strictly increase, as generation writes them and as passes that only drop
// entries keep them. Whoever writes the entries (any non-const access) drops the mark, so
// it is never wrong; a pass that knows its output is ordered sets it again.

#include "core/lottery.h"

#include <cstddef>
#include <memory>
#include <utility>

namespace pelko {

class TCombList {
public:
    TCombList() = default;
    TCombList(const TCombList&) = delete;
    TCombList& operator=(const TCombList&) = delete;
    TCombList(TCombList&&) noexcept = default;
    TCombList& operator=(TCombList&&) noexcept = default;

    std::size_t Count() const { return count_; }
    std::size_t Capacity() const { return capacity_; }
    bool Empty() const { return count_ == 0; }

    // Grows the capacity to at least n entries, keeping the valid ones; never shrinks.
    void Reserve(std::size_t n);
    // Sets the count; grows the capacity when needed (new entries are unspecified).
    void SetCount(std::size_t n);
    void Clear() {
        count_ = 0;
        ordered_ = false;
    }

    bool Ordered() const { return ordered_; }
    // Set only by a writer that knows the entries are ordered (see above).
    void MarkOrdered(bool ordered) { ordered_ = ordered; }

    // Appends one entry, growing the capacity geometrically when it is full.
    void Append(const TComb& c) {
        if (count_ == capacity_)
            Reserve(capacity_ < 1024 ? 1024 : capacity_ + capacity_ / 2);
        ordered_ = false;
        data_[count_++] = c;
    }

    // Copies another list's entries and count; grows this list's capacity to the other's.
    void CopyFrom(const TCombList& other);
    // Trades entries, count and capacity with another list.
    void Swap(TCombList& other) noexcept {
        std::swap(data_, other.data_);
        std::swap(capacity_, other.capacity_);
        std::swap(count_, other.count_);
        std::swap(ordered_, other.ordered_);
    }

    TComb* Data() {
        ordered_ = false;
        return data_.get();
    }
    const TComb* Data() const { return data_.get(); }
    TComb& operator[](std::size_t i) {
        ordered_ = false;
        return data_[i];
    }
    const TComb& operator[](std::size_t i) const { return data_[i]; }
    const TComb* begin() const { return data_.get(); }
    const TComb* end() const { return data_.get() + count_; }

private:
    std::unique_ptr<TComb[]> data_;
    std::size_t capacity_ = 0;
    std::size_t count_ = 0;
    bool ordered_ = false;
};

} // namespace pelko
