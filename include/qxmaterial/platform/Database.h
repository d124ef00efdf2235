#pragma once

#include "qxmaterial/export.h"

namespace qxm {

// An open database of the record-set engine.
class QXM_API Database {
public:
    virtual ~Database();
    bool IsOpen() const { return false; }
};

}  // namespace qxm
