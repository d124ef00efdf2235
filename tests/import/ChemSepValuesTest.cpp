#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ComponentFixture.h"
#include "qxmaterial/db/CMaterialCommonSet.h"
#include "qxmaterial/db/CMaterialPropertySet.h"
#include "qxmaterial/import/ChemSepImport.h"
#include "qxmaterial/platform/WideString.h"

// Values a ChemSep file may hold that the materials database cannot keep as written: the
// library's not-set mark, numbers that overflow once stored, and NUL characters.
namespace {

const std::string kMolecularWeight = R"(<MolecularWeight units="kg/kmol" value="10"/>)";

std::string compound(const std::string& name, const std::string& cas, const std::string& body) {
    return "<compound><CompoundID value=\"" + name + "\"/><CAS value=\"" + cas + "\"/>" + body +
           "</compound>";
}

std::string library(const std::string& compounds) {
    return "<compounds library=\"ChemSep v8.3\">" + compound("Kept", "1-1-1", kMolecularWeight) +
           compounds + "</compounds>";
}

std::string vaporPressure(const std::string& eqno, const std::string& coefficients) {
    return R"(<VaporPressure units="Pa"><eqno value=")" + eqno + "\"/>" + coefficients +
           R"(<Tmin units="K" value="200"/><Tmax units="K" value="500"/></VaporPressure>)";
}

std::vector<std::wstring> column(std::wstring (CMaterialCommonSet::*get)() const) {
    CMaterialCommonSet* common = CMaterialCommonSet::Instance();
    std::vector<std::wstring> found;
    if (!common->OpenSet(-1, L"", L"")) return found;
    for (; !common->IsEOF(); common->MoveNext()) found.push_back((common->*get)());
    common->CloseSet();
    return found;
}

std::vector<std::wstring> names() {
    return column(&CMaterialCommonSet::GetMaterialName);
}

class ChemSepValues : public ::testing::Test {
protected:
    qxm::ChemSepImportSummary import(const std::string& xml) {
        return qxm::ChemSepImporter().importText(xml, L"test.xml");
    }

    // Imports Kept and one compound more, which is skipped with the message.
    void expectSkipped(const std::string& other, const std::wstring& message) {
        const qxm::ChemSepImportSummary summary = import(library(other));
        EXPECT_EQ(summary.imported(), 1) << qxm::toUtf8(message);
        EXPECT_EQ(summary.skipped, 1) << qxm::toUtf8(message);
        EXPECT_NE(std::find(summary.problems.begin(), summary.problems.end(), message),
                  summary.problems.end())
            << (summary.problems.empty() ? "no problem" : qxm::toUtf8(summary.problems.front()));
        EXPECT_EQ(names(), std::vector<std::wstring>{L"Kept"});
        CMaterialCommonSet::Destroy();
        CMaterialPropertySet::Destroy();
    }

    qxm::test::MaterialsDatabase db_;
};

// The not-set mark would be stored as null and so lose the value without a word: it skips
// the compound as NaN does, whether the file gives it or the stored form would be it.
TEST_F(ChemSepValues, TheNotSetMarkSkipsTheCompoundAsNaNDoes) {
    const struct {
        std::string body;
        std::wstring message;
    } cases[] = {
        {kMolecularWeight + R"(<CriticalTemperature units="K" value="nan"/>)",
         L"Compound \"Odd\": CriticalTemperature \"nan\" is not a number; the compound is "
         L"skipped."},
        {R"(<MolecularWeight units="kg/kmol" value="1e35"/>)",
         L"Compound \"Odd\": MolecularWeight \"1e35\" is the mark of a value that is not set; "
         L"the compound is skipped."},
        {kMolecularWeight + R"(<CriticalTemperature units="K" value=" 1.0E+35 "/>)",
         L"Compound \"Odd\": CriticalTemperature \"1.0E+35\" is the mark of a value that is not "
         L"set; the compound is skipped."},
        {kMolecularWeight +
             vaporPressure("101", R"(<A value="100000000000000000000000000000000000"/>)"),
         L"Compound \"Odd\": VaporPressure A \"100000000000000000000000000000000000\" is the "
         L"mark of a value that is not set; the compound is skipped."},
        // Equation 10 stores -B.
        {kMolecularWeight + vaporPressure("10", R"(<A value="20"/><B value="-1e35"/>)"),
         L"Compound \"Odd\": VaporPressure B becomes 1e35 as the library stores it, the mark "
         L"of a value that is not set; the compound is skipped."},
        {kMolecularWeight + vaporPressure("1e35", R"(<A value="20"/>)"),
         L"Compound \"Odd\": VaporPressure eqno \"1e35\" is the mark of a value that is not "
         L"set; the compound is skipped."},
        // The dipole moment is stored in debye: 1e300 C.m is more than a double holds.
        {kMolecularWeight + R"(<DipoleMoment units="Coulomb.m" value="1e300"/>)",
         L"Compound \"Odd\": DipoleMoment becomes inf as the library stores it, which no row "
         L"can keep; the compound is skipped."},
    };
    for (const auto& c : cases) expectSkipped(compound("Odd", "2-2-2", c.body), c.message);
}

// A NUL would cut a name or a value short where the database stores it: a compound holding
// one in a field is refused, and a file holding a NUL byte is not XML.
TEST_F(ChemSepValues, ANulCharacterIsRefusedNotCut) {
    const struct {
        std::string other;
        std::wstring message;
    } cases[] = {
        {compound("Ethan&#0;ol", "2-2-2", kMolecularWeight),
         L"Compound 2 of the file: its CompoundID holds a NUL character; the compound is "
         L"skipped."},
        {compound("Ethanol", "2-2-2&#x00;", kMolecularWeight),
         L"Compound \"Ethanol\": its CAS holds a NUL character; the compound is skipped."},
        {compound("Ethanol", "2-2-2",
                  kMolecularWeight + R"(<StructureFormula value="C2H6O&#0;"/>)"),
         L"Compound \"Ethanol\": its StructureFormula holds a NUL character; the compound is "
         L"skipped."},
        {compound("Ethanol", "2-2-2", R"(<MolecularWeight units="kg/kmol" value="46&#0;.07"/>)"),
         L"Compound \"Ethanol\": MolecularWeight holds a NUL character; the compound is "
         L"skipped."},
        {compound("Ethanol", "2-2-2", R"(<MolecularWeight units="kg&#0;/kmol" value="46.07"/>)"),
         L"Compound \"Ethanol\": MolecularWeight units holds a NUL character; the compound is "
         L"skipped."},
    };
    for (const auto& c : cases) expectSkipped(c.other, c.message);

    const std::string raw = library(compound(std::string("Ethan\0ol", 8), "2-2-2", ""));
    try {
        import(raw);
        ADD_FAILURE() << "a file with a NUL byte was imported";
    } catch (const qxm::ChemSepImportError& error) {
        EXPECT_EQ(error.text(),
                  L"test.xml is not well-formed XML: it holds a NUL character at byte " +
                      std::to_wstring(raw.find('\0')) + L".");
    }
    EXPECT_EQ(names(), std::vector<std::wstring>{L"Kept"});
}

// References other than to NUL read as the characters they stand for; what is no
// reference stays as written.
TEST_F(ChemSepValues, ReferencesReadAsTheirCharacters) {
    const qxm::ChemSepImportSummary summary = import(
        library(compound("Beta &amp; &#x3b2;&#946; &lt;&quot;&apos;&gt; &unknown; &#xZZ; &",
                         "2-2-2", R"(<MolecularWeight units="kg&#47;kmol" value="&#49;8"/>)")));
    EXPECT_TRUE(summary.problems.empty())
        << (summary.problems.empty() ? "" : qxm::toUtf8(summary.problems.front()));
    EXPECT_EQ(names(), (std::vector<std::wstring>{
                           L"Kept", L"Beta & \u03b2\u03b2 <\"'> &unknown; &#xZZ; &"}));
}

// The data source is ChemSep and the version the library attribute names, however long
// the attribute.
TEST_F(ChemSepValues, TheDataSourceNamesTheVersionOfTheLibrary) {
    const std::pair<std::string, std::wstring> cases[] = {
        {"ChemSep v8.3 pure component data", L"ChemSep 8.3"},
        {"from chemsep\tV10.20. (2021)", L"ChemSep 10.20"},
        {"ChemSep 1.2.3", L"ChemSep 1.2.3"},
        {"ChemSep v8", L"ChemSep"},
        {"ChemSepv8.3", L"ChemSep"},
        {"ChemSep data, ChemSep 7.0", L"ChemSep 7.0"},
        {"ChemSep &#118;8&#46;3", L"ChemSep 8.3"},
        {"", L"ChemSep"},
        {"ChemSep v1" + std::string(100000, '1'), L"ChemSep"},
    };
    for (const auto& [attribute, source] : cases) {
        const std::string xml = "<compounds library=\"" + attribute + "\">" +
                                compound("Kept", "1-1-1", kMolecularWeight) + "</compounds>";
        EXPECT_EQ(import(xml).imported(), 1) << attribute.substr(0, 40);
        EXPECT_EQ(column(&CMaterialCommonSet::GetDataSource), std::vector<std::wstring>{source})
            << attribute.substr(0, 40);
        CMaterialCommonSet::Destroy();
    }
}

// A formula whose atoms cannot be stored, or that nests deeper than any formula, gives no
// atoms; the compound is imported without them.
TEST_F(ChemSepValues, AFormulaBeyondWhatCanBeStoredGivesNoAtoms) {
    const std::pair<std::string, int> cases[] = {
        {"C2H6O", 0},
        {"C(H1e300)1e300", 1},
        {"C1e35", 1},
        {std::string(100000, '(') + "H" + std::string(100000, ')'), 1},
    };
    for (const auto& [formula, notRead] : cases) {
        const qxm::ChemSepImportSummary summary = import(
            library(compound("Ethanol", "2-2-2",
                             kMolecularWeight + "<StructureFormula value=\"" + formula + "\"/>")));
        EXPECT_EQ(summary.imported(), 2) << formula.substr(0, 20);
        EXPECT_EQ(summary.formulasNotRead, notRead + 1) << formula.substr(0, 20);  // and Kept's
        CMaterialCommonSet::Destroy();
        CMaterialPropertySet::Destroy();
    }
}

}  // namespace
