#pragma once

#include <string>

#include "Bindings.h"

// Components named by a user: by name or CAS code, as the materials database lists them.
namespace qxmpy {

// The materials database of use_project; ValueError when no project is named yet.
std::wstring requiredMaterialsDatabase();

// The identifier of the one material text names (an identifier, CAS code or name, or with
// byCasCode only a CAS code); KeyError when it names none, ValueError naming the candidates
// when it names several, DatabaseError when the database cannot be read.
long componentNamed(const std::string& text, bool byCasCode);

// components(match=None): the materials of the database, as dicts.
void bindComponentLookup(py::module_& m);

}  // namespace qxmpy
