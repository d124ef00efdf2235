#pragma once

#include <nlohmann/json.hpp>

#include "../StoredPropertyEdit.h"

// POST /api/components/{id}/set: one stored property edited through qxmat set's path, refused
// with the current value when the component changed since the page read it. The routes are
// added by addEditRoutes (WebAuth.h).
namespace qxmat::web {

// A member of an editing record as the API gives it: {"member", "label", "value", "unit",
// "propertyID", "source"}; null for what is not set or not known. source: where the
// material's values come from, given with the values that are set.
nlohmann::json fieldJson(const StoredField& field, const nlohmann::json& source);

}  // namespace qxmat::web
