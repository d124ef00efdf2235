#pragma once

// Every public header of the library.
#include "qxmaterial/export.h"

#include "qxmaterial/core/Array.h"
#include "qxmaterial/core/Hash.h"
#include "qxmaterial/platform/NotSet.h"

#include "qxmaterial/platform/Configuration.h"
#include "qxmaterial/platform/ConnectString.h"
#include "qxmaterial/platform/Database.h"
#include "qxmaterial/platform/DbError.h"
#include "qxmaterial/platform/DbValue.h"
#include "qxmaterial/platform/FilterExpression.h"
#include "qxmaterial/platform/HostContext.h"
#include "qxmaterial/platform/LockWaitScope.h"
#include "qxmaterial/platform/MessageBox.h"
#include "qxmaterial/platform/NumberText.h"
#include "qxmaterial/platform/Recordset.h"
#include "qxmaterial/platform/RegistryFile.h"
#include "qxmaterial/platform/Transaction.h"
#include "qxmaterial/platform/WideString.h"

#include "qxmaterial/units/ResolvedUnit.h"
#include "qxmaterial/units/UnitConversion.h"
#include "qxmaterial/units/UnitTable.h"

#include "qxmaterial/db/CCellTypeSet.h"
#include "qxmaterial/db/CMaterialCommonSet.h"
#include "qxmaterial/db/CMaterialPropertySet.h"
#include "qxmaterial/db/CMaterialSet.h"
#include "qxmaterial/db/CMixtureSet.h"
#include "qxmaterial/db/CPREFERPhysicalPropertyModelsSet.h"
#include "qxmaterial/db/CQXInorganicPropertiesSet.h"
#include "qxmaterial/db/CQXPureCompPropertiesSet.h"
#include "qxmaterial/db/CQXThermoPropertiesSet.h"
#include "qxmaterial/db/CQXTransportPropertiesSet.h"
#include "qxmaterial/db/CRPhaseComponentsSet.h"
#include "qxmaterial/db/CRSizeDistributionSet.h"
#include "qxmaterial/db/CRThermodynamicPhaseSet.h"
#include "qxmaterial/db/CSizeDistributionSet.h"
#include "qxmaterial/db/DatabaseCopy.h"
#include "qxmaterial/db/DatabaseSchema.h"
#include "qxmaterial/db/PropertyIds.h"
#include "qxmaterial/db/PropertyRecordFamily.h"
#include "qxmaterial/db/ResultsRecordSet.h"

#include "qxmaterial/core/ProjectContext.h"
#include "qxmaterial/entry/CQXMaterialApp.h"
#include "qxmaterial/entry/QXMaterialEntry.h"

#include "qxmaterial/components/ComponentRegistry.h"
#include "qxmaterial/components/PureComponent.h"
#include "qxmaterial/components/PureComponentData.h"

#include "qxmaterial/import/ChemSepImport.h"

#include "qxmaterial/core/CAmbientConditions.h"
#include "qxmaterial/core/Phase.h"
#include "qxmaterial/materials/Composition.h"
#include "qxmaterial/materials/Material.h"
#include "qxmaterial/materials/Materials.h"
#include "qxmaterial/materials/Mixture.h"
#include "qxmaterial/materials/SizeDistributionElement.h"
#include "qxmaterial/materials/ThermoPhase.h"
#include "qxmaterial/materials/ThermoState.h"

#include "qxmaterial/exports/CalculateLiquidMixtureDensity.h"
#include "qxmaterial/exports/DimensionlessNumbers.h"
#include "qxmaterial/exports/PropertyTables.h"

#include "qxmaterial/external/ITermoSocetLibExeControl.h"
#include "qxmaterial/external/OvexComputationInterf.h"

#include <dbconnection/CDBConnectionMngr.h>
