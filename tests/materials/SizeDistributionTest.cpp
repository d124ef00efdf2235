/*
 * Checks how a Material merges, compares and normalises size distributions, which are arrays of
 * elements with a lower limit, an upper limit and a mass fraction. Distributions are built from
 * literal lists, passed through the material or its static helpers, and compared element by
 * element. Merging adds mass fractions without normalising them; that is a separate step, applied
 * to a single array or to each phase on its own.
 */
#include <initializer_list>

#include "MaterialFixture.h"
#include "qxmaterial/materials/Material.h"

namespace {

using Distribution = Array<SizeDistributionElement>;

Distribution distributionOf(std::initializer_list<SizeDistributionElement> elements) {
    Distribution d;
    for (const SizeDistributionElement& e : elements) d.add(e);
    return d;
}

// A failed size assertion leaves only this helper, not the calling test, but it does keep the loop
// from indexing past the end of d.
void expectElements(const Distribution& d,
                    std::initializer_list<SizeDistributionElement> expected) {
    ASSERT_EQ(d.getSize(), static_cast<int>(expected.size()));
    int i = 0;
    for (const SizeDistributionElement& e : expected) {
        EXPECT_DOUBLE_EQ(d[i].lowerLimit, e.lowerLimit) << i;
        EXPECT_DOUBLE_EQ(d[i].upperLimit, e.upperLimit) << i;
        EXPECT_DOUBLE_EQ(d[i].massFraction, e.massFraction) << i;
        ++i;
    }
}

class SizeDistributionTest : public qxm::test::MaterialFixture {};

// The list in merged only refers to its elements. They live as long as the cases array, because
// each case is initialised in place there; a case copied out to outlive that array would be left
// dangling.
struct MergeCase {
    const char* what;
    Distribution existing, incoming;
    std::initializer_list<SizeDistributionElement> merged;
};

// In the overlapping case the limits 5 and 10 form the grid. The existing 1 over 0 to 10 splits by
// width into 0.5 and 0.5, and the incoming 1 falls wholly below 5, giving 1.5 and 0.5.
// Distributions that do not touch get an element of zero mass between them, and an element whose
// upper limit is unset adds nothing to the result.
TEST_F(SizeDistributionTest, MergesOnTheGridOfUpperLimits) {
    const MergeCase cases[] = {
        {"overlapping",
         distributionOf({{0, 10, 1}}),
         distributionOf({{0, 5, 1}}),
         {{0, 5, 1.5}, {5, 10, 0.5}}},
        {"incoming above",
         distributionOf({{0, 1, 1}}),
         distributionOf({{2, 3, 1}}),
         {{0, 1, 1}, {1, 2, 0}, {2, 3, 1}}},
        {"incoming below",
         distributionOf({{2, 3, 1}}),
         distributionOf({{0, 1, 1}}),
         {{0, 1, 1}, {1, 2, 0}, {2, 3, 1}}},
        {"into an empty phase",
         Distribution(),
         distributionOf({{0, 1, 0.3}, {1, 4, 0.7}}),
         {{0, 1, 0.3}, {1, 4, 0.7}}},
        {"an unset upper limit is no boundary",
         distributionOf({{0, 2, 1}}),
         distributionOf({{2, 1e35, 1}}),
         {{0, 2, 1}}},
    };
    for (const MergeCase& c : cases) {
        SCOPED_TRACE(c.what);
        Material m;
        m.setPhaseSizeDistribution(SOLID, c.existing);
        m.updatePhaseSizeDistribution(SOLID, c.incoming);
        expectElements(m.getPhaseSizeDistribution(SOLID), c.merged);
    }
}

TEST_F(SizeDistributionTest, TheGapBetweenTwoDistributions) {
    const Distribution low = distributionOf({{0, 1, 1}, {1, 2, 1}});
    const Distribution high = distributionOf({{5, 6, 1}});
    // The gap runs from the highest upper limit of the lower distribution, 2, to the lowest lower
    // limit of the higher one, 5, whichever is passed first.
    expectElements(Material::identifyImplicitSizeDistribution(low, high), {{2, 5, 0}});
    expectElements(Material::identifyImplicitSizeDistribution(high, low), {{2, 5, 0}});
    expectElements(Material::identifyImplicitSizeDistribution(low, distributionOf({{2, 3, 1}})),
                   {});  // touching
}

TEST_F(SizeDistributionTest, NormalisesByThePlainSumAndLeavesASumOfZero) {
    // The sum is 0.8, so 0.2 becomes 0.25 and 0.6 becomes 0.75. Interval widths play no part, and
    // a sum of zero is left alone because dividing by it would give NaN.
    Distribution d = distributionOf({{0, 1, 0.2}, {1, 2, 0.6}});
    Material::normalizeSizeDistribution(d);
    expectElements(d, {{0, 1, 0.25}, {1, 2, 0.75}});

    Distribution zero = distributionOf({{0, 1, 0}, {1, 2, 0}});
    Material::normalizeSizeDistribution(zero);
    expectElements(zero, {{0, 1, 0}, {1, 2, 0}});
    Distribution empty;
    Material::normalizeSizeDistribution(empty);
    EXPECT_EQ(empty.getSize(), 0);

    Material m;
    // Each phase is divided by its own sum, 2 for VAPOR and 4 for CELL2, not by a total over the
    // phases.
    m.setPhaseSizeDistribution(VAPOR, distributionOf({{0, 1, 2}}));
    m.setPhaseSizeDistribution(CELL2, distributionOf({{0, 1, 1}, {1, 2, 3}}));
    m.normalizeAllPhaseSizeDistribution();
    expectElements(m.getPhaseSizeDistribution(VAPOR), {{0, 1, 1}});
    expectElements(m.getPhaseSizeDistribution(CELL2), {{0, 1, 0.25}, {1, 2, 0.75}});
    m.normalizePhaseSizeDistribution(static_cast<PHASE>(6));  // nothing
    EXPECT_EQ(m.getPhaseSizeDistribution(static_cast<PHASE>(6)).getSize(), 0);

    // A copy of the material carries the distributions.
    Material copy(m);
    expectElements(copy.getPhaseSizeDistribution(CELL2), {{0, 1, 0.25}, {1, 2, 0.75}});
}

}  // namespace
