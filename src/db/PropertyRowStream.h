#pragma once

#include <memory>
#include <optional>

#include "MaterialPropertyRows.h"

namespace qxm {

class RowStream;

// The property rows of the project's materials database read by one query in key order
// while a project is opened (one lives on the thread, inside the open's reading
// transaction): the rows of the material the open reads now are taken from it as the open
// reaches them, and kept until the next material, so that its master record and its
// component take the same rows without a query of their own. Any other material, one the
// query has passed, or any after a write through the connection or an engine error, is read
// by its own query as without this. The rows are those a material's own query gives.
class PropertyRowStream {
public:
    // Nothing is read when the materials database has no reading transaction open.
    PropertyRowStream();
    ~PropertyRowStream();
    PropertyRowStream(const PropertyRowStream&) = delete;
    PropertyRowStream& operator=(const PropertyRowStream&) = delete;

    // The thread's stream; null when none lives.
    static PropertyRowStream* active();

    // The material the open reads now: the only one whose rows are taken from the query.
    void reading(long materialID) { reading_ = materialID; }
    // Whether the rows of materialID are to be taken from the query.
    bool reads(long materialID) const { return rows_ && materialID == reading_; }
    // The rows of materialID, or null when they are to be read by a query of their own.
    std::shared_ptr<const MaterialPropertyRows::Rows> rowsOf(long materialID);

private:
    // Steps past the rows of materials before materialID and gathers those of materialID.
    void gather(long materialID);
    // Every material from now on is read by its own query.
    void stop();

    std::unique_ptr<RowStream> rows_;
    bool finished_ = false;       // past the last row
    bool onRow_ = false;          // the stream stands on a row not taken yet
    double rowMaterial_ = 0;      // the material of that row, as stored
    std::optional<long> passed_;  // every row of this material and those before is behind
    long reading_ = 0;
    std::shared_ptr<const MaterialPropertyRows::Rows> taken_;  // the rows of passed_
    PropertyRowStream* outer_;
};

}  // namespace qxm
