#pragma once

#include <new>

#include "BoundRecordset.h"
#include "MaterialsConnection.h"
#include "qxmaterial/platform/DbError.h"
#include "qxmaterial/platform/MessageBox.h"
#include "qxmaterial/platform/Types.h"

namespace qxm {

// The boundary at which a record set shows the database engine's refusals to the user:
// runs operation (which answers true or false) and gives its answer; an engine error is
// shown with the engine's own text and running out of memory with the memory message,
// then afterFailure tidies the set (for example drops a half-opened record set) and the
// answer is FALSE. The set stays usable for the next call.
template <class Operation, class AfterFailure>
BOOL showingEngineErrors(Operation&& operation, AfterFailure&& afterFailure) {
    try {
        return operation() ? TRUE : FALSE;
    } catch (const DbError& error) {
        afterFailure();
        showMessage(error.text());
    } catch (const std::bad_alloc&) {
        afterFailure();
        showMessage(kNotEnoughMemoryMessage);
    }
    return FALSE;
}

template <class Operation>
BOOL showingEngineErrors(Operation&& operation) {
    return showingEngineErrors(std::forward<Operation>(operation), [] {});
}

// The open rule of the sets that are read once: an open set is kept as it is (TRUE, nothing
// changes); otherwise open runs at the boundary above, and a failed open gives up the
// half-opened record set and the set's own connection.
template <class Open>
BOOL openingOnce(BoundRecordset& set, Open&& open) {
    if (set.isOpen()) return TRUE;
    return showingEngineErrors(std::forward<Open>(open), [&set] { set.release(); });
}

}  // namespace qxm
