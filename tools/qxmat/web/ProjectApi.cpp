/*
 * Lists the materials of the server's project with their phases and compositions. Each request
 * opens the project folder again, rebuilds every stored material through the library, and lets
 * addComposition fill the same kind of record the command line uses. That record is then turned
 * from a table with one column per phase into components nested under each phase.
 */
#include "ProjectApi.h"

#include <string>

#include "../MaterialCatalog.h"
#include "../MaterialSummary.h"
#include "../OutputRecord.h"
#include "../ProjectFolder.h"
#include "JsonResponses.h"
#include "qxmaterial/platform/WideString.h"
#include "qxmaterial/qxmaterial.h"

namespace qxmat::web {
namespace {

// Start of the field name that addComposition gives a component's fraction in a phase; the phase's
// name follows. If the two differed, every phase would come out without components.
constexpr std::string_view kInPhase = "mole fraction in ";

double numberField(const Record& record, std::string_view name) {
    // A missing field and one that holds something other than a double both give the not-set
    // marker, so callers need a single test.
    const Field* field = record.field(name);
    return field && std::holds_alternative<double>(field->value) ? std::get<double>(field->value)
                                                                 : qxm::kNotSet;
}

// The phases of a material and their components, from the record qxmat props shows.
nlohmann::json phasesJson(const Record& composition) {
    nlohmann::json phases = nlohmann::json::array();
    // The parts are dereferenced without a test, so the record must have been through
    // addComposition first.
    for (const Record& phase : composition.part("phases")->items) {
        const std::string name = scalarText(phase.field("phase")->value);
        nlohmann::json components = nlohmann::json::array();
        for (const Record& c : composition.part("components")->items) {
            // For a phase named "Gas" this reads the field "mole fraction in Gas".
            const double x = numberField(c, std::string(kInPhase) + name);
            // A component without a fraction in this phase is left out of its list, not shown with
            // a null.
            if (qxm::isNotSet(x)) continue;
            components.push_back({{"id", std::get<long long>(c.field("id")->value)},
                                  {"name", scalarText(c.field("name")->value)},
                                  {"fraction", jsonNumber(x)}});
        }
        phases.push_back({{"phase", name},
                          {"fraction", jsonNumber(numberField(phase, "molar fraction"))},
                          {"components", components}});
    }
    return phases;
}

nlohmann::json materialJson(const StoredMaterial& stored) {
    Material material;
    // A cell material takes its cell phase from the step whose cell types name it.
    material.createFromMaterialID(stored.id, stored.kind == L"Cell" ? kSampleStep : -1);
    Record composition;
    addComposition(material, composition);
    return {{"id", stored.id},
            {"name", qxm::toUtf8(stored.name)},
            {"kind", jsonText(qxm::toUtf8(stored.kind))},
            {"phases", phasesJson(composition)}};
}

void answerMaterials(WebContext& context, httplib::Response& response) {
    // Answered before the library lock is taken, so a server without a project replies at once
    // even during an import.
    if (context.options().project.empty())
        return sendError(response, 404,
                         "the server was started without a project (qxmat serve --project DIR)");
    // Held until the answer is sent, so that the materials are all read in one call.
    const LibraryCall call(context);
    std::string problem;
    std::optional<ProjectFolder> project = ProjectFolder::open(context.options().project, problem);
    if (!project) return sendError(response, 500, problem);
    nlohmann::json materials = nlohmann::json::array();
    // storedMaterials is given no folder, so the project has to be opened before this and kept
    // until the loop is over.
    for (const StoredMaterial& stored : storedMaterials())
        materials.push_back(materialJson(stored));
    sendJson(response, {{"materials", materials}});
}

}  // namespace

void addMaterialsRoute(httplib::Server& server, WebContext& context) {
    server.Get("/api/materials", [&context](const httplib::Request&, httplib::Response& response) {
        answerMaterials(context, response);
    });
}

}  // namespace qxmat::web
