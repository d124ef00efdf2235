// The filter grammar of the record sets: any text either parses into a condition with one
// parameter per "?", or is refused with DbError.

#include <algorithm>
#include <cstdlib>

#include "FuzzInput.h"
#include "qxmaterial/platform/DbError.h"
#include "qxmaterial/platform/FilterExpression.h"
#include "qxmaterial/platform/WideString.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::vector<std::wstring> kColumns = {L"MaterialID", L"MaterialName", L"Cost",
                                                       L"Alias", L"Material Type"};
    const qxm::fuzz::FuzzInput input(data, size);
    try {
        const qxm::FilterExpression filter =
            qxm::FilterExpression::parse(qxm::fromUtf8(input.rest()), kColumns);
        const auto markers = std::count(filter.sql().begin(), filter.sql().end(), '?');
        if (static_cast<std::size_t>(markers) != filter.parameters().size()) std::abort();
    } catch (const qxm::DbError&) {
        // Refused with a message: what bad text gets.
    }
    return 0;
}
