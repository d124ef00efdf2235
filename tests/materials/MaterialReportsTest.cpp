// A material's composition in a report, compared character for character.

#include <fstream>
#include <iomanip>
#include <iterator>
#include <sstream>
#include <string>

#include "MaterialFixture.h"
#include "TestSupport.h"

namespace {

using namespace qxm::test;
namespace property = qxm::property;

std::wstring spaces(std::size_t n) {
    return std::wstring(n, L' ');
}

class MaterialReports : public MaterialFixture {
protected:
    PureComponent component(long id, const std::wstring& name, double mw) {
        ComponentRows rows(id, name);
        rows.constant(property::kMolecularWeight, mw);
        return stored(rows);
    }
    static std::wstring report(const Material& m) {
        std::wostringstream out;
        m.printComposition(out);
        return out.str();
    }

    PureComponent water = component(10, L"WATER", 18);
    PureComponent ethanol = component(20, L"ETHANOL", 46);
    // 46 moles of water and 54 of ethanol: mass fractions 828/3312 and 2484/3312.
    Material liquid = materialOf({{water, 46}, {ethanol, 54}});
};

// The liquid of water (a quarter of the mass) and ethanol that makes up the whole material.
const std::wstring kLiquidBlock =
    spaces(8) + spaces(23) + L"Phase:" + spaces(21) + L"Liquid1\r\n" +  //
    spaces(8) + spaces(9) + L"Mass phase fraction:" + spaces(27) + L"1\r\n" + spaces(8) +
    spaces(24) + L"WATER" + spaces(10) + L"0.25mass fraction\r\n" + spaces(8) + spaces(22) +
    L"ETHANOL" + spaces(10) + L"0.75mass fraction\r\n";

TEST_F(MaterialReports, APhaseBlockIsWrittenInFixedColumnsWithCrLf) {
    EXPECT_EQ(report(liquid), kLiquidBlock);

    // Every entry point writes the same text.
    for (auto print : {&Material::printStreamComposition, &Material::printContentsComposition,
                       &Material::printAirEmissionStreamComposition}) {
        std::wostringstream out;
        (liquid.*print)(out);
        EXPECT_EQ(out.str(), kLiquidBlock);
    }
}

TEST_F(MaterialReports, TheFileGetsExactlyTheseBytes) {
    TempDir dir;
    {
        std::wofstream file(dir.file("report.txt"), std::ios::binary);
        file << L"Report\r\n";
        liquid.printComposition(file);
    }
    std::ifstream file(dir.file("report.txt"), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), {}};
    const std::wstring expected = L"Report\r\n" + kLiquidBlock;
    EXPECT_EQ(bytes, std::string(expected.begin(), expected.end()));
}

TEST_F(MaterialReports, PhasesFollowInTheirOrderAndEmptyOnesAreLeftOut) {
    PureComponent nitrogen = component(30, L"NITROGEN", 28);
    PureComponent sand = component(40, L"SAND", 60);
    // Three moles of sand and one of nitrogen: masses 180 and 28.
    const Material m = materialOf({{sand, 3, SOLID}, {nitrogen, 1, VAPOR}});
    EXPECT_EQ(report(m),
              spaces(31) + L"Phase:" + spaces(25) + L"Gas\r\n" +  //
                  spaces(17) + L"Mass phase fraction:" + spaces(20) + L"0.134615\r\n" + spaces(29) +
                  L"NITROGEN" + spaces(13) + L"1mass fraction\r\n" +  //
                  spaces(31) + L"Phase:" + spaces(23) + L"Solid\r\n" + spaces(17) +
                  L"Mass phase fraction:" + spaces(20) + L"0.865385\r\n" + spaces(33) + L"SAND" +
                  spaces(13) + L"1mass fraction\r\n");

    EXPECT_EQ(report(Material()), L"");
    std::wostringstream out;
    m.printPhaseComposition(out, LIQUID2);
    EXPECT_EQ(out.str(), L"");
}

TEST_F(MaterialReports, ALongNameIsWrittenWholeAndPushesItsLineRight) {
    const std::wstring name = L"2-(2-BUTOXYETHOXY)ETHYL ACETATE";  // 31 characters
    const Material m = materialOf({{component(50, name, 204), 1}});
    const std::wstring text = report(m);
    EXPECT_NE(text.find(spaces(8) + name + spaces(13) + L"1mass fraction\r\n"), std::wstring::npos);
}

TEST_F(MaterialReports, TheStreamsAdjustmentPadsAndItsPrecisionAndFlagsStay) {
    std::wostringstream out;
    out << std::left << std::setprecision(2) << std::scientific;
    liquid.printPhaseComposition(out, LIQUID1);
    EXPECT_EQ(out.str(),
              spaces(8) + L"Phase:" + spaces(23) + L"Liquid1" + spaces(21) + L"\r\n" +  //
                  spaces(8) + L"Mass phase fraction:" + spaces(9) + L"1" + spaces(27) + L"\r\n" +
                  spaces(8) + L"WATER" + spaces(24) + L"0.25" + spaces(10) + L"mass fraction\r\n" +
                  spaces(8) + L"ETHANOL" + spaces(22) + L"0.75" + spaces(10) +
                  L"mass fraction\r\n");
    EXPECT_EQ(out.precision(), 2);
    EXPECT_EQ(out.flags() & (std::ios::adjustfield | std::ios::floatfield),
              std::ios::left | std::ios::scientific);
}

TEST_F(MaterialReports, FieldsArePaddedWithSpacesWhateverTheStreamsFill) {
    for (const wchar_t fill : {L'*', L'0', L'\t'}) {
        std::wostringstream out;
        out.fill(fill);
        liquid.printComposition(out);
        EXPECT_EQ(out.str(), kLiquidBlock) << static_cast<int>(fill);
        EXPECT_EQ(out.fill(), fill) << "the stream keeps its own fill";
    }
}

}  // namespace
