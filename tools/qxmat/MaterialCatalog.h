#pragma once

#include <optional>
#include <string>
#include <vector>

namespace qxmat {

// One material of the project's materials database, as its master row gives it.
struct StoredMaterial {
    long id = 0;
    std::wstring name;
    std::wstring kind;  // "PureComp", "Mixture", "Cell", "Utility", "Pseudocomponent" or ""
};

// Every material of the project's materials database, by identifier.
std::vector<StoredMaterial> storedMaterials();

// The material a user names by its identifier or by its name (without regard to case); a
// message saying why when it names none, or several.
std::optional<StoredMaterial> findMaterial(const std::string& text, std::string& problem);

}  // namespace qxmat
