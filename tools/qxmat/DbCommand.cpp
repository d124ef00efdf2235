#include "Commands.h"

namespace qxmat {

void addDbCommand(CLI::App&, int&) {}

}  // namespace qxmat
