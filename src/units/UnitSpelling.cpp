#include "qxmaterial/units/UnitSpelling.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <utility>

#include "qxmaterial/platform/WideString.h"
#include "qxmaterial/units/UnitTable.h"

namespace qxm {
namespace {

// Words the table spells out, and the short forms users write for them.
constexpr std::pair<std::wstring_view, std::wstring_view> kWords[] = {
    {L"cubicm", L"m3"},      {L"cubicft", L"ft3"},  {L"squarem", L"m2"}, {L"squareft", L"ft2"},
    {L"squareinch", L"in2"}, {L"squarecm", L"cm2"}, {L"sqm", L"m2"},     {L"sqft", L"ft2"},
    {L"sqcm", L"cm2"},       {L"mole", L"mol"},     {L"watt", L"w"},     {L"litre", L"l"},
    {L"liter", L"l"},
};

// Whole parts (between '/') that mean the same as another spelling.
constexpr std::pair<std::wstring_view, std::wstring_view> kParts[] = {
    {L"cc", L"cm3"}, {L"ml", L"cm3"}, {L"degc", L"c"},    {L"degf", L"f"},
    {L"degk", L"k"}, {L"degr", L"r"}, {L"\u00b0c", L"c"}, {L"\u00b0f", L"f"},
};

// What an SI prefix may stand before, and the prefixes set aside before them.
constexpr std::wstring_view kPrefixed[] = {L"mol", L"j", L"w", L"pa", L"g", L"n", L"bar"};
constexpr std::wstring_view kPrefixes[] = {L"mega", L"k", L"g", L"m"};

void replaceAll(std::wstring& text, std::wstring_view from, std::wstring_view to) {
    for (std::size_t at = text.find(from); at != std::wstring::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// Each part between '/' through change(part).
template <class Change>
std::wstring eachPart(const std::wstring& text, Change change) {
    std::wstring result;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(L'/', start);
        result += change(text.substr(start, end - start));
        if (end == std::wstring::npos) return result;
        result += L'/';
        start = end + 1;
    }
}

// The name in one case, without separators, in the short forms.
std::wstring normalised(std::wstring_view name) {
    std::wstring text;
    for (wchar_t c : name) {
        if (c == L' ' || c == L'-' || c == L'_' || c == L'.' || c == L'*' || c == L'^') continue;
        text += c < 128 ? static_cast<wchar_t>(std::tolower(static_cast<int>(c))) : c;
    }
    for (const auto& [from, to] : kWords) replaceAll(text, from, to);
    return eachPart(text, [](std::wstring part) {
        for (const auto& [from, to] : kParts)
            if (part == from) return std::wstring(to);
        return part;
    });
}

// The normalised name with an SI prefix set aside at the start of each part.
std::wstring withoutPrefixes(const std::wstring& text) {
    return eachPart(text, [](std::wstring part) {
        for (std::wstring_view prefix : kPrefixes) {
            if (!part.starts_with(prefix)) continue;
            const std::wstring_view rest = std::wstring_view(part).substr(prefix.size());
            for (std::wstring_view base : kPrefixed)
                if (rest.starts_with(base)) return std::wstring(rest);
        }
        return part;
    });
}

std::size_t editDistance(std::wstring_view a, std::wstring_view b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1])});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// How far a row's name is from the name asked for: 0 the same once normalised, 1 the same
// but for prefixes, 2 + edits a few edits away; nothing when further.
std::optional<std::size_t> distanceOf(const std::wstring& asked, const std::wstring& askedBare,
                                      std::wstring_view rowName) {
    const std::wstring row = normalised(rowName);
    if (row == asked) return 0;
    if (withoutPrefixes(row) == askedBare) return 1;
    const std::size_t edits = editDistance(row, asked);
    // A short name is only near a name one edit away; a longer one allows two.
    const std::size_t allowed = asked.size() <= 3 ? 1 : 2;
    if (edits <= allowed && edits < asked.size()) return 2 + edits;
    return std::nullopt;
}

}  // namespace

std::vector<std::wstring_view> closestUnitNames(std::wstring_view name, std::size_t most) {
    const std::wstring asked = normalised(name);
    const std::wstring askedBare = withoutPrefixes(asked);
    std::vector<std::pair<std::size_t, std::wstring_view>> found;
    for (const UnitRow& row : UnitTable::instance().rows()) {
        const auto distance = distanceOf(asked, askedBare, row.name);
        // The table holds a few names twice in another case; one of them is enough.
        const bool seen = std::any_of(found.begin(), found.end(), [&](const auto& f) {
            return f.second.size() == row.name.size() && equalsNoCase(f.second, row.name);
        });
        if (distance && !seen) found.emplace_back(*distance, row.name);
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // Only the closest kind of match: a name that reads the same hides those a prefix or an
    // edit away.
    const auto tier = [](std::size_t distance) { return std::min<std::size_t>(distance, 2); };
    std::vector<std::wstring_view> names;
    for (std::size_t i = 0; i < found.size() && names.size() < most; ++i)
        if (tier(found[i].first) == tier(found.front().first)) names.push_back(found[i].second);
    return names;
}

std::wstring unitSuggestion(std::wstring_view name) {
    const std::vector<std::wstring_view> names = closestUnitNames(name);
    if (names.empty()) return {};
    std::wstring text = L"did you mean ";
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) text += i + 1 == names.size() ? L" or " : L", ";
        text += names[i];
    }
    return text + L"?";
}

std::wstring unknownUnitHint(std::wstring_view name) {
    if (UnitTable::instance().find(name)) return {};
    const std::wstring suggestion = unitSuggestion(name);
    return suggestion.empty() ? suggestion : L"; " + suggestion;
}

std::wstring_view internalUnitSpelling(std::wstring_view internalUnit) {
    const UnitRow* withBasisChange = nullptr;
    for (const UnitRow& row : UnitTable::instance().rows()) {
        // A currency's cost is per kmol, J or s alike: no one row names it.
        if (row.internalUnit != internalUnit || row.dimension == L"Cost" || row.factor != 1 ||
            row.offset != 0 || row.gauge)
            continue;
        if (row.type == kNoBasisChange) return row.name;
        if (!withBasisChange) withBasisChange = &row;
    }
    return withBasisChange ? withBasisChange->name : internalUnit;
}

}  // namespace qxm
