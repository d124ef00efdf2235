#pragma once

#include "ComponentFixture.h"
#include "SchemaDatabase.h"
#include "qxmaterial/entry/QXMaterialEntry.h"
#include "qxmaterial/materials/Materials.h"

// The generated databases the benchmarks measure, shared by the SQLite and server runs.
namespace qxm::test {

// The generated project: 500 pure components of about 300 property rows each (materials
// 1 to 500) and 500 mixtures of 2 to 6 of them (materials 1001 to 1500).
inline constexpr long kComponents = 500;
inline constexpr long kMixtures = 500;
inline constexpr long kFirstMixture = 1001;
inline constexpr long kPropertyRows = 300;

// One component of about 300 property rows: a double and an integer value in each row up to
// 300, the phase as text, and every equation selector.
ComponentRows componentWithEveryProperty(long materialID);

// Writes the generated project into the materials database of db, in one transaction.
void generateProject(SchemaDatabase& db);

// The OpenProject benchmark of the generated project: each iteration opens it through the
// facade; the check that every material was read and CloseProject are not timed. State is
// the benchmark's state (the support library does not depend on the benchmark library).
template <class State>
void openProjectEachIteration(State& state, QXMaterialEntry& entry) {
    for (auto _ : state) {
        entry.OpenProject();
        state.PauseTiming();
        if (Materials::Instance()->getNumberOfMaterials() != kComponents + kMixtures)
            state.SkipWithError("not every material was read");
        entry.CloseProject();
        state.ResumeTiming();
    }
    state.counters["materials"] = kComponents + kMixtures;
}

}  // namespace qxm::test
