#pragma once

// Every public header of the library.
#include "qxmaterial/export.h"

#include "qxmaterial/core/Array.h"
#include "qxmaterial/core/Hash.h"

#include "qxmaterial/platform/Configuration.h"
#include "qxmaterial/platform/Database.h"
#include "qxmaterial/platform/HostContext.h"
#include "qxmaterial/platform/MessageBox.h"
#include "qxmaterial/platform/WideString.h"

#include "qxmaterial/units/UnitConversion.h"
#include "qxmaterial/units/UnitTable.h"

#include "qxmaterial/entry/CQXMaterialApp.h"
#include "qxmaterial/entry/ProjectContext.h"
#include "qxmaterial/entry/QXMaterialEntry.h"

#include <dbconnection/CDBConnectionMngr.h>
