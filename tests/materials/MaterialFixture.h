#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>

#include "ReferenceComponents.h"
#include "qxmaterial/components/PureComponent.h"
#include "qxmaterial/core/CAmbientConditions.h"
#include "qxmaterial/db/CPREFERPhysicalPropertyModelsSet.h"
#include "qxmaterial/materials/Material.h"
#include "qxmaterial/materials/Materials.h"
#include "qxmaterial/materials/Mixture.h"
#include "qxmaterial/platform/ConnectString.h"
#include "qxmaterial/platform/Database.h"
#include "qxmaterial/platform/MessageBox.h"

namespace qxm::test {

// A project whose materials database holds the components of a test; handles are made as
// the host makes them, from the stored rows. The registry, the ambient conditions and the
// preferred models start and end fresh.
class MaterialFixture : public ::testing::Test {
protected:
    MaterialFixture() { reset(); }
    ~MaterialFixture() override { reset(); }

    static void reset() {
        CPREFERPhysicalPropertyModelsSet::Destroy();
        Materials::Destroy();
        CAmbientConditions::Destroy();
    }

    // The project's only model of the liquid mixture density ("Ideal", "Rackett"), read
    // afresh on the next use.
    void preferLiquidDensity(const std::wstring& model) {
        CPREFERPhysicalPropertyModelsSet::Destroy();
        Database project;
        project.Open(ConnectString::make(db.schema().projectPath(), L""));
        project.Execute(L"DELETE FROM [PREFER-PhysicalPropertyModels]");
        project.Execute(
            L"INSERT INTO [PREFER-PhysicalPropertyModels] VALUES "
            L"('Liquid Mixture Density', '" +
            model + L"')");
    }

    PureComponent stored(const ComponentRows& rows) {
        db.write(rows);
        return PureComponent(rows.materialID());
    }

    // Absolute amounts added in turn, each on the basis of the total already in.
    struct Amount {
        PureComponent component;
        double amount;
        PHASE phase = LIQUID1;
    };
    static Mixture mixtureOf(std::initializer_list<Amount> amounts, PHASE ph = LIQUID1) {
        Mixture m;
        m.setPhase(ph);
        double total = 0;
        for (const Amount& added : amounts) {
            m.setMoleBasis(total);
            m.addComponent(added.component, added.amount);
            total += added.amount;
        }
        return m;
    }
    static Material materialOf(std::initializer_list<Amount> amounts) {
        Material m;
        double total = 0;
        for (const Amount& added : amounts) {
            m.setMaterialBasis(total);
            m.addPureComponentToPhaseInMaterial(added.phase, added.component, added.amount);
            total += added.amount;
        }
        return m;
    }

    MaterialsDatabase db;
    RecordingMessageHandler messages;
};

// DIPPR equation 100 and 102 as the handbooks print them, in the coefficients' own units.
inline double dippr100(const Correlation& c, double T) {
    const auto& p = c.values;
    return p[0] + p[1] * T + p[2] * T * T + p[3] * T * T * T + p[4] * T * T * T * T;
}
inline double dippr102(const Correlation& c, double T) {
    const auto& p = c.values;
    return p[0] * std::pow(T, p[1]) / (1 + p[2] / T + p[3] / (T * T));
}
inline double dippr105(const Correlation& c, double T) {
    const auto& p = c.values;
    return p[0] / std::pow(p[1], 1 + std::pow(1 - T / p[2], p[3]));
}
inline double dippr107(const Correlation& c, double T) {
    const auto& p = c.values;
    const double x = p[2] / T, y = p[4] / T;
    return p[0] + p[1] * std::pow(x / std::sinh(x), 2) + p[3] * std::pow(y / std::cosh(y), 2);
}

}  // namespace qxm::test
