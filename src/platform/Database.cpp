#include "qxmaterial/platform/Database.h"

namespace qxm {
Database::~Database() = default;
}
