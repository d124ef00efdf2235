#pragma once

#include <memory>

#include "qxmaterial/export.h"
#include "qxmaterial/platform/Types.h"

namespace qxm {

class BoundRecordset;

// The cursor and editing operations that every record set of the library offers the host,
// written once: each forwards to the engine's record set the class has open. Without an
// open record set IsEOF and IsBOF answer TRUE and the others raise the engine's error
// (qxm::DbError), which reaches the caller as the engine's own errors do.
class QXM_API RecordSetCursor {
public:
    BOOL IsOpen() const;
    BOOL IsEOF() const;
    BOOL IsBOF() const;
    void MoveFirst();
    void MoveNext();
    void AddNew();
    void Edit();
    void Update();
    void Delete();

    RecordSetCursor(const RecordSetCursor&) = delete;
    RecordSetCursor& operator=(const RecordSetCursor&) = delete;

protected:
    explicit RecordSetCursor(std::unique_ptr<BoundRecordset> columns);
    ~RecordSetCursor();

    BoundRecordset& columns() { return *columns_; }
    const BoundRecordset& columns() const { return *columns_; }

private:
    std::unique_ptr<BoundRecordset> columns_;
};

}  // namespace qxm
