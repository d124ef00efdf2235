#include "qxmaterial/platform/ConnectString.h"

#include <array>
#include <optional>

#include "qxmaterial/platform/DbError.h"
#include "qxmaterial/platform/WideString.h"

namespace qxm {
namespace {

constexpr std::array<std::wstring_view, 2> kKeys{L"DATABASE=", L"PWD="};

// The key starting at text[pos], if any.
std::optional<std::size_t> keyAt(std::wstring_view text, std::size_t pos) {
    for (std::size_t k = 0; k < kKeys.size(); ++k)
        if (text.size() - pos >= kKeys[k].size() &&
            equalsNoCase(text.substr(pos, kKeys[k].size()), kKeys[k]))
            return k;
    return std::nullopt;
}

// The next ";" that closes the value starting at pos: one followed by a key or by the end.
std::size_t valueEnd(std::wstring_view text, std::size_t pos) {
    for (std::size_t i = text.find(L';', pos); i != std::wstring_view::npos;
         i = text.find(L';', i + 1)) {
        if (i + 1 == text.size() || keyAt(text, i + 1)) return i;
    }
    return text.size();
}

}  // namespace

ConnectString ConnectString::parse(const std::wstring& text) {
    ConnectString result;
    bool hasDatabase = false;
    std::wstring_view view(text);
    std::size_t pos = 0;
    while (pos < view.size()) {
        if (view[pos] == L';') {
            ++pos;
            continue;
        }
        const auto key = keyAt(view, pos);
        if (!key) {  // an unknown part: skip it
            pos = valueEnd(view, pos);
            continue;
        }
        const std::size_t start = pos + kKeys[*key].size();
        const std::size_t end = valueEnd(view, start);
        std::wstring value(view.substr(start, end - start));
        if (*key == 0) {
            result.database = std::move(value);
            hasDatabase = true;
        } else {
            result.password = std::move(value);
        }
        pos = end;
    }
    if (!hasDatabase || result.database.empty())
        throw DbError(L"The connect string names no database (DATABASE=).");
    return result;
}

std::wstring ConnectString::make(const std::wstring& path, const std::wstring& password) {
    std::wstring text = L";DATABASE=" + path + L";PWD=" + password + L";";
    // A path or password holding ";DATABASE=" or ";PWD=" would read back as another file
    // or another password: such a string is never made.
    const ConnectString parsed = parse(text);
    if (parsed.database != path)
        throw DbError(L"The path \"" + path + L"\" cannot be given in a connect string.");
    if (parsed.password != password)
        throw DbError(L"The configured database password cannot be given in a connect string.");
    return text;
}

}  // namespace qxm
