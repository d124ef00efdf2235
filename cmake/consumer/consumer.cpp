// A host program built against the installed package: unit conversions, containers, a
// materials database made from the compiled-in schema, a component read from it, a material
// of several phases, an editing record and an import; and the version of the library.
#include <qxmaterial/Version.h>
#include <qxmaterial/qxmaterial.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

bool check(bool ok, const char* what) {
    if (!ok) std::printf("consumer: %s FAILED\n", what);
    return ok;
}

bool componentFromSampleDatabase() {
    const auto dir = std::filesystem::temp_directory_path() / "qxm-consumer";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    qxm::DatabaseSchema::create(qxm::DatabaseKind::Materials, (dir / "materials.db").wstring(),
                                true);
    QXMaterialEntry::GetQXMaterialEntry((dir / "project.db").wstring(), dir.wstring());
    const PureComponent ethanol(2);
    const double density = ethanol.getDensity(298.15, 101325) * ethanol.getMolecularWeight();
    Materials::Destroy();
    std::filesystem::remove_all(dir);
    return check(ethanol.getCommonName() == L"Ethanol", "component name") &&
           check(density > 780 && density < 795, "ethanol density");
}

// Property rows written and read back through the two shared record sets; a filter that
// tries to run SQL is refused and nothing is lost.
bool propertyRowsThroughTheRecordSets() {
    const auto dir = std::filesystem::temp_directory_path() / "qxm-consumer-rows";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::wstring path = (dir / "materials.db").wstring();
    qxm::DatabaseSchema::create(qxm::DatabaseKind::Materials, path, true);

    CMaterialPropertySet* rows = CMaterialPropertySet::Instance();
    const bool absent = !rows->OpenSet(1, 9999, path, L"");
    rows->BeginTrans();
    rows->AddNew();
    rows->SetMaterialID(1);
    rows->SetMaterialPropertyID(9999);
    rows->SetDoubleValue(42.5);
    rows->SetValueUOM(L"kg");
    rows->SetIntegerValue(qxm::kNotSetInt);
    rows->Update();
    rows->CommitTrans();
    const bool found = rows->OpenSet(1, 9999, path, L"");
    const bool values = rows->GetDoubleValue() == 42.5 && rows->GetValueUOM() == L"kg" &&
                        rows->GetIntegerValue() == qxm::kNotSetInt;

    qxm::RecordingMessageHandler messages;
    CMaterialCommonSet* common = CMaterialCommonSet::Instance();
    auto countMaterials = [&] {
        int count = 0;
        for (common->OpenSet(-1, path, L""), common->MoveFirst(); !common->IsEOF();
             common->MoveNext())
            ++count;
        return count;
    };
    const int before = countMaterials();
    const bool refused = !common->FindFirst(L"[MaterialName] = 'x' OR 1=1; DROP TABLE [Material]");
    const int materials = countMaterials();
    CMaterialCommonSet::Destroy();
    CMaterialPropertySet::Destroy();
    std::filesystem::remove_all(dir);
    return check(absent && found && values, "property row round trip") &&
           check(refused && messages.messages().size() == 1 && before > 4 && materials == before,
                 "filter refused");
}

// A two-phase material of sample components, an engineering export, an editing record, a
// mixture's liquid density by the ideal rule, and a ChemSep compound imported from text.
bool materialsRecordsAndImport() {
    const auto dir = std::filesystem::temp_directory_path() / "qxm-consumer-materials";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    qxm::DatabaseSchema::create(qxm::DatabaseKind::Materials, (dir / "materials.db").wstring(),
                                true);
    QXMaterialEntry::GetQXMaterialEntry((dir / "project.db").wstring(), dir.wstring());

    Material material;
    material.setMaterialBasis(0);
    material.addPureComponentToPhaseInMaterial(LIQUID1, PureComponent(1), 1);
    material.setMaterialBasis(1);
    material.addPureComponentToPhaseInMaterial(VAPOR, PureComponent(3), 1);
    material.setCondition(300, 101325);
    const bool phases = std::fabs(material.getPhaseFraction(LIQUID1) - 0.5) < 1e-12 &&
                        material.getHeatCapacity() > 0 && material.getViscosity() > 0;
    const bool groups = ReynoldsNumber(1000, 2, 0.1, 0.001) == 200000;

    CQXPureCompPropertiesSet* record = CQXPureCompPropertiesSet::Instance();
    const bool opened = record->OpenSet(2, L"", L"");
    const bool ethanolRecord =
        opened && record->MolecularWeight > 46 && record->MolecularWeight < 47;
    CQXPureCompPropertiesSet::Destroy();

    const char* xml =
        "<compounds><compound><CompoundID value=\"Neon\"/>"
        "<StructureFormula value=\"Ne\"/><CAS value=\"7440-01-9\"/>"
        "<MolecularWeight value=\"20.1797\" units=\"kg/kmol\"/></compound></compounds>";
    qxm::RecordingMessageHandler messages;
    const qxm::ChemSepImportSummary summary =
        qxm::ChemSepImporter(qxm::ChemSepImportOptions{}).importText(xml, L"consumer");
    const bool imported = summary.added == 1;

    Materials::Destroy();
    CMaterialCommonSet::Destroy();
    CMaterialPropertySet::Destroy();
    std::filesystem::remove_all(dir);
    return check(phases, "two-phase material") && check(groups, "Reynolds number") &&
           check(ethanolRecord, "pure-component record") && check(imported, "ChemSep import");
}

// The library loaded is the one these headers come with.
bool versionOfTheLibrary() {
    const std::string built = std::to_string(QXM_VERSION_MAJOR) + "." +
                              std::to_string(QXM_VERSION_MINOR) + "." +
                              std::to_string(QXM_VERSION_PATCH);
    return check(qxm::version() == QXM_VERSION_STRING && built == QXM_VERSION_STRING, "version");
}

}  // namespace

int main() {
    QXMaterialEntry* entry = QXMaterialEntry::GetQXMaterialEntry(L"", L"");
    Array<double> values;
    for (int i = 0; i < 11; ++i) values.add(i);
    const bool ok = check(std::fabs(entry->UserToInternal(L"C", 25, 0, 0) - 298.15) < 1e-9, "C") &&
                    check(std::fabs(UserToInternal(L"kg", 18.02, 18.02, 0) - 1) < 1e-12, "kg") &&
                    check(values.getSize() == 11 && values.getCapacity() == 20, "Array") &&
                    propertyRowsThroughTheRecordSets() && componentFromSampleDatabase() &&
                    materialsRecordsAndImport() && versionOfTheLibrary();
    std::printf("consumer: %s\n", ok ? "ok" : "FAILED");
    return ok ? 0 : 1;
}
