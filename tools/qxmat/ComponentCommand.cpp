#include "Commands.h"

namespace qxmat {

void addComponentCommand(CLI::App&, int&) {}

}  // namespace qxmat
