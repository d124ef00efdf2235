#pragma once

#include "ComponentFixture.h"
#include "SchemaDatabase.h"
#include "qxmaterial/entry/QXMaterialEntry.h"
#include "qxmaterial/materials/Materials.h"

// The generated databases the benchmarks measure, shared by the SQLite and server runs.
namespace qxm::test {

// A generated project: pure components of about 300 property rows each (materials 1 to
// components) and mixtures of 2 to 6 of them (materials firstMixture on).
struct ProjectSize {
    long components;
    long mixtures;
    long firstMixture;
    long materials() const { return components + mixtures; }
};

// The project of 1,000 materials: 500 components and 500 mixtures (materials 1001 to 1500).
inline constexpr long kComponents = 500;
inline constexpr long kMixtures = 500;
inline constexpr long kFirstMixture = 1001;
inline constexpr long kPropertyRows = 300;
inline constexpr ProjectSize kProject{kComponents, kMixtures, kFirstMixture};

// A project of materials materials, half of them components, the mixtures numbered from the
// first thousand past the components (the project of 1,000 is kProject).
constexpr ProjectSize projectOf(long materials) {
    const long components = materials / 2;
    return {components, materials - components, (components / 1000 + 1) * 1000 + 1};
}

// One component of about 300 property rows: a double and an integer value in each row up to
// 300, the phase as text, and every equation selector.
ComponentRows componentWithEveryProperty(long materialID);

// Writes the generated project into the materials database of db, in one transaction.
void generateProject(SchemaDatabase& db, const ProjectSize& size = kProject);

// The OpenProject benchmark of the generated project: each iteration opens it through the
// facade; the check that every material was read and CloseProject are not timed. State is
// the benchmark's state (the support library does not depend on the benchmark library).
template <class State>
void openProjectEachIteration(State& state, QXMaterialEntry& entry,
                              const ProjectSize& size = kProject) {
    for (auto _ : state) {
        entry.OpenProject();
        state.PauseTiming();
        if (Materials::Instance()->getNumberOfMaterials() != size.materials())
            state.SkipWithError("not every material was read");
        entry.CloseProject();
        state.ResumeTiming();
    }
    state.counters["materials"] = static_cast<double>(size.materials());
}

}  // namespace qxm::test
