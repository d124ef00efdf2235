#pragma once

#include <memory>
#include <string>
#include <vector>

#include "PropertyRowTable.h"

namespace qxm {

// The property rows of one material of the project's materials database, read by one query
// (a snapshot of the rows of the material's identifier, a range of the primary key) when it
// is made; every find is then answered from memory. When the rows cannot be read, the
// engine's message is shown once and the material has no rows. While a project is opened the
// rows of the material it reads come from the open's one query (PropertyRowStream).
class MaterialPropertyRows final : public PropertyRowSource {
public:
    struct Row {
        long propertyID;
        double doubleValue;
        // Texts in UTF-8, as stored: widened only when asked for.
        std::string valueUOM;
        std::string textValue;
        long integerValue;
    };
    using Rows = std::vector<Row>;  // in property order, as the key gives them

    // Material -1 names no material: it has no rows, and nothing is read.
    explicit MaterialPropertyRows(long materialID);

    // False when the engine refused the query.
    bool readable() const { return readable_; }

    bool find(long propertyID) override;
    double doubleValue() const override;
    std::wstring valueUOM() const override;
    std::wstring textValue() const override;
    long integerValue() const override;

private:
    void read(long materialID);

    std::shared_ptr<const Rows> rows_;
    const Row* current_ = nullptr;  // the row found last (finds go mostly forward from it)
    bool readable_ = true;
};

}  // namespace qxm
