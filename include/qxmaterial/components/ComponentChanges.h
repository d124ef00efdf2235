#pragma once

#include <atomic>
#include <cstdint>

#include "qxmaterial/export.h"

namespace qxm {

// A count of the changes to what a mixture copies from its entries: an entry's mole fraction
// or handle, a handle pointed at other data, a component's data loaded again. Whoever copies
// from them notes the count when it copies; while the count is the same, nothing it copied
// has changed, and it need not compare its copies one by one.
class QXM_API ComponentChanges {
public:
    static std::uint64_t count() { return count_.load(std::memory_order_acquire); }
    static void note() { count_.fetch_add(1, std::memory_order_acq_rel); }

private:
    static std::atomic<std::uint64_t> count_;
};

}  // namespace qxm
