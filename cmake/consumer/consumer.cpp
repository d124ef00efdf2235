// A host program built against the installed package: unit conversions, containers, a
// materials database made from the compiled-in schema, and a component read from it.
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

}  // namespace

int main() {
    QXMaterialEntry* entry = QXMaterialEntry::GetQXMaterialEntry(L"", L"");
    Array<double> values;
    for (int i = 0; i < 11; ++i) values.add(i);
    const bool ok =
        check(std::fabs(entry->UserToInternal(L"C", 25, 0, 0) - 298.15) < 1e-9, "C") &&
        check(std::fabs(UserToInternal(L"kg", 18.02, 18.02, 0) - 1) < 1e-12, "kg") &&
        check(values.getSize() == 11 && values.getCapacity() == 20, "Array") &&
        componentFromSampleDatabase();
    std::printf("consumer: %s\n", ok ? "ok" : "FAILED");
    return ok ? 0 : 1;
}
