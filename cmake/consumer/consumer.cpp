#include <qxmaterial/qxmaterial.h>

#include <cmath>
#include <cstdio>

int main() {
    QXMaterialEntry* entry = QXMaterialEntry::GetQXMaterialEntry(L"", L"");
    const double kelvin = entry->UserToInternal(L"C", 25, 0, 0);
    const double kmol = UserToInternal(L"kg", 18.02, 18.02, 0);
    Array<double> values;
    for (int i = 0; i < 11; ++i) values.add(i);
    const bool ok =
        std::fabs(kelvin - 298.15) < 1e-9 && std::fabs(kmol - 1) < 1e-12 && values.getSize() == 11;
    std::printf("consumer: %s\n", ok ? "ok" : "FAILED");
    return ok ? 0 : 1;
}
