#include "MaterialCatalog.h"

#include <fmt/format.h>

#include <algorithm>

#include "DatabaseChecks.h"
#include "MaterialsFileContext.h"
#include "NumberOptions.h"
#include "qxmaterial/db/CMaterialCommonSet.h"
#include "qxmaterial/db/CMaterialPropertySet.h"
#include "qxmaterial/platform/MessageBox.h"
#include "qxmaterial/platform/NumberText.h"
#include "qxmaterial/platform/WideString.h"

namespace qxmat {

std::wstring kindOf(long typeID) {
    constexpr const wchar_t* kKinds[] = {L"PureComp", L"Mixture", L"Cell", L"Utility",
                                         L"Pseudocomponent"};
    return typeID >= 1 && typeID <= 5 ? kKinds[typeID - 1] : L"";
}

namespace {

std::string shownText(const std::wstring& text) {
    return text.empty() ? "-" : qxm::toUtf8(text);
}

// The width of a column: its heading's, or its longest value's.
template <class Text>
std::size_t widthOf(const char* heading, const std::vector<qxm::MaterialListing>& listings,
                    Text text) {
    std::size_t width = std::string(heading).size();
    for (const qxm::MaterialListing& m : listings) width = std::max(width, text(m).size());
    return width;
}

}  // namespace

std::vector<StoredMaterial> storedMaterials() {
    std::vector<StoredMaterial> materials;
    const qxm::MaterialDirectory directory;
    for (const qxm::MaterialListing& m : directory.materials())
        materials.push_back({m.id, m.name, kindOf(m.typeID)});
    return materials;
}

std::optional<StoredMaterial> findMaterial(const std::string& text, std::string& problem) {
    const std::vector<qxm::MaterialListing> found =
        qxm::MaterialDirectory().find(qxm::fromUtf8(text));
    if (found.size() == 1)
        return StoredMaterial{found.front().id, found.front().name, kindOf(found.front().typeID)};
    problem =
        found.empty()
            ? fmt::format("no material \"{}\" in the project (qxmat materials lists them)", text)
            : fmt::format("{} materials match \"{}\": name one by its identifier", found.size(),
                          text);
    return std::nullopt;
}

CLI::Option* addMaterialArgument(CLI::App& command, const std::string& name,
                                 MaterialArgument& target, const std::string& description) {
    const auto store = [&target, name](const std::string& text) {
        const bool blank = text.find_first_not_of(" \t") == std::string::npos;
        if (blank)
            throw CLI::ValidationError(name, "a material identifier, name or CAS code is needed");
        target = {};
        if (qxm::parseNumber(text))
            target.id = identifierOf(name, text);
        else
            target.text = text;
    };
    return command.add_option_function<std::string>(name, store, description)
        ->type_name("MATERIAL");
}

std::optional<qxm::MaterialDirectory> readDirectory(const std::string& database) {
    if (const auto problem = databaseProblem(database)) {
        fmt::print(stderr, "qxmat: {}\n", *problem);
        return std::nullopt;
    }
    const MaterialsFileContext context(libraryName(database));
    const qxm::RecordingMessageHandler shown;
    qxm::MaterialDirectory directory;
    // The check opened the shared sets; a command opens its own.
    CMaterialCommonSet::Destroy();
    CMaterialPropertySet::Destroy();
    if (directory.readable()) return directory;
    fmt::print(stderr, "qxmat: cannot read the materials database \"{}\": {}\n",
               shownName(database),
               shown.empty() ? "the engine gave no reason" : qxm::toUtf8(shown.messages()[0].text));
    return std::nullopt;
}

std::optional<long> materialIdentifier(const MaterialArgument& material,
                                       const std::string& database) {
    if (material.id) return material.id;
    const std::optional<qxm::MaterialDirectory> directory = readDirectory(database);
    if (!directory) return std::nullopt;
    const std::vector<qxm::MaterialListing> found = directory->find(qxm::fromUtf8(material.text));
    if (found.size() == 1) return found.front().id;
    if (found.empty()) {
        fmt::print(stderr,
                   "qxmat: no material in \"{}\" is named \"{}\" or has it for its CAS code "
                   "(qxmat components lists them)\n",
                   shownName(database), material.text);
    } else {
        fmt::print(stderr, "qxmat: {} materials match \"{}\"; name one by its identifier:\n",
                   found.size(), material.text);
        printListings(stderr, found);
    }
    return std::nullopt;
}

void printListings(std::FILE* out, const std::vector<qxm::MaterialListing>& listings) {
    const auto id = [](const qxm::MaterialListing& m) { return std::to_string(m.id); };
    const auto name = [](const qxm::MaterialListing& m) { return shownText(m.name); };
    const auto cas = [](const qxm::MaterialListing& m) { return shownText(m.casCode); };
    const std::size_t idWidth = widthOf("ID", listings, id);
    const std::size_t nameWidth = widthOf("Name", listings, name);
    const std::size_t casWidth = widthOf("CAS", listings, cas);
    const auto line = [&](const std::string& i, const std::string& n, const std::string& c,
                          const std::string& formula) {
        fmt::print(out, "{:>{}}  {:<{}}  {:<{}}  {}\n", i, idWidth, n, nameWidth, c, casWidth,
                   formula);
    };
    line("ID", "Name", "CAS", "Formula");
    for (const qxm::MaterialListing& m : listings)
        line(id(m), name(m), cas(m), shownText(m.formula));
}

}  // namespace qxmat
