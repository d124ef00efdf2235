#include "GeneratedDatabases.h"

#include <string>

#include "qxmaterial/db/PropertyIds.h"
#include "qxmaterial/platform/ConnectString.h"
#include "qxmaterial/platform/Database.h"
#include "qxmaterial/platform/Transaction.h"

namespace qxm::test {
namespace {

using namespace qxm::property;

// Rows are inserted many to a statement: the generated values are numbers of this program.
class Inserts {
public:
    Inserts(SchemaDatabase& db, std::wstring head) : db_(db), head_(std::move(head)) {}
    ~Inserts() { flush(); }
    void add(const std::wstring& values) {
        sql_ += (sql_.empty() ? head_ : L",") + L"(" + values + L")";
        if (++count_ == 500) flush();
    }

private:
    void flush() {
        if (!sql_.empty()) db_.execute(sql_);
        sql_.clear();
        count_ = 0;
    }
    SchemaDatabase& db_;
    std::wstring head_;
    std::wstring sql_;
    int count_ = 0;
};

void addMaster(Inserts& master, long id, const std::wstring& name, int typeID) {
    master.add(std::to_wstring(id) + L", '" + name + L"', " + std::to_wstring(typeID) +
               L", 25, 'C', 101325, 'Pa'");
}

}  // namespace

// One component of about 300 property rows: a double and an integer value in each row up to
// 300, the phase as text, and every equation selector.
ComponentRows componentWithEveryProperty(long materialID) {
    ComponentRows rows(materialID, L"Ethanol", L"EtOH");
    for (long id = 1; id <= 300; ++id)
        if (id != kPhase) rows.row({id, 0.5 + id, L"", L"", id});
    rows.text(kPhase, L"Liquid1");
    for (long i = 0; i < kEquationSelectorCount; ++i) rows.selector(kEquationSelectors + i, 100);
    return rows;
}

void generateProject(SchemaDatabase& db, const ProjectSize& size) {
    qxm::Database database;
    database.Open(qxm::ConnectString::make(db.materialsPath(), L""));
    qxm::Transaction whole(database);
    {
        Inserts master(db,
                       L"INSERT INTO [Material] ([MaterialID], [MaterialName], "
                       L"[MaterialTypeID], [AvailableTemperature], "
                       L"[AvailableTemperatureUOM], [AvailablePressure], "
                       L"[AvailablePressureUOM]) VALUES ");
        Inserts properties(db, L"INSERT INTO [ActualMaterialProperty] VALUES ");
        Inserts mixtures(db,
                         L"INSERT INTO [MixtureComponent] ([MaterialID], [ComponentID], "
                         L"[Phase], [Amount], [AmountUOM]) VALUES ");
        for (long id = 1; id <= size.components; ++id) {
            addMaster(master, id, L"Component " + std::to_wstring(id), 1);
            const std::wstring key = std::to_wstring(id) + L", ";
            for (long p = 1; p <= kPropertyRows; ++p)
                if (p != kPhase)
                    properties.add(key + std::to_wstring(p) + L", " + std::to_wstring(0.5 + p) +
                                   L", NULL, NULL, " + std::to_wstring(p));
            properties.add(key + std::to_wstring(kPhase) + L", NULL, NULL, 'Liquid1', NULL");
            for (long s = 0; s < kEquationSelectorCount; ++s)
                properties.add(key + std::to_wstring(kEquationSelectors + s) +
                               L", 100, NULL, NULL, NULL");
        }
        for (long m = 0; m < size.mixtures; ++m) {
            const long id = size.firstMixture + m;
            addMaster(master, id, L"Mixture " + std::to_wstring(id), 2);
            const long count = 2 + m % 5;
            for (long k = 0; k < count; ++k)
                mixtures.add(std::to_wstring(id) + L", " +
                             std::to_wstring((m * 7 + k * 13) % size.components + 1) + L", '" +
                             (k % 2 ? L"Gas" : L"Liquid1") + L"', " + std::to_wstring(k + 1) +
                             L", 'kmole'");
        }
    }
    whole.commit();
}

}  // namespace qxm::test
