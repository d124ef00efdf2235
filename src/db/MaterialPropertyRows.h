#pragma once

#include <string>
#include <vector>

#include "PropertyRowTable.h"

namespace qxm {

// The property rows of one material of the project's materials database, read by one query
// (a snapshot of the rows of the material's identifier, a range of the primary key) when it
// is made; every find is then answered from memory. When the rows cannot be read, the
// engine's message is shown once and the material has no rows.
class MaterialPropertyRows final : public PropertyRowSource {
public:
    // Material -1 names no material: it has no rows, and nothing is read.
    explicit MaterialPropertyRows(long materialID);

    // False when the engine refused the query.
    bool readable() const { return readable_; }

    bool find(long propertyID) override;
    double doubleValue() const override;
    std::wstring valueUOM() const override;
    std::wstring textValue() const override;
    long integerValue() const override;

    struct Row {
        long propertyID;
        double doubleValue;
        std::wstring valueUOM;
        std::wstring textValue;
        long integerValue;
    };

private:
    void read(long materialID);

    std::vector<Row> rows_;  // in property order, as the key gives them
    const Row* current_ = nullptr;
    bool readable_ = true;
};

}  // namespace qxm
