#include "materials/MaterialActivityRequests.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "qxmaterial/db/CMaterialCommonSet.h"
#include "qxmaterial/external/OvexComputationInterf.h"
#include "qxmaterial/materials/Material.h"
#include "qxmaterial/materials/Mixture.h"
#include "qxmaterial/platform/NotSet.h"

namespace {

// Carbon dioxide, sulfuric acid, nitric acid, phosphoric acid, ammonia and hydrogen
// chloride: with one of them the system calculates with its electrolyte chemistry.
constexpr std::array<const wchar_t*, 6> kElectrolyteCASCodes = {L"124389",  L"7664939", L"7697372",
                                                                L"7664382", L"7664417", L"7647010"};
constexpr const wchar_t* kElectrolyteChemistry = L"C-1";
constexpr const wchar_t* kIdealSpec = L"IDEAL";

// The CAS code as stored, without the hyphens it is usually written with.
std::wstring plainCASCode(std::wstring code) {
    std::erase(code, L'-');
    return code;
}

// Reads the master row of each identifier checked: "C-1" when one of them is an electrolyte
// former. The shared record set is closed when the check ends.
class ChemistryCheck {
public:
    ChemistryCheck() = default;
    ~ChemistryCheck() {
        if (opened_) CMaterialCommonSet::Instance()->CloseSet();
    }
    ChemistryCheck(const ChemistryCheck&) = delete;
    ChemistryCheck& operator=(const ChemistryCheck&) = delete;

    void check(long componentID) {
        CMaterialCommonSet* common = CMaterialCommonSet::Instance();
        opened_ = true;
        if (!common->OpenSet(componentID, L"", L"") || common->IsEOF()) return;
        const std::wstring code = plainCASCode(common->GetCASCode());
        for (const wchar_t* electrolyte : kElectrolyteCASCodes)
            if (code == electrolyte) chemistry_ = kElectrolyteChemistry;
    }
    const std::wstring& chemistry() const { return chemistry_; }

private:
    bool opened_ = false;
    std::wstring chemistry_;
};

// The first entry of the list on the component with this identifier.
const Composition* entryWithID(const Array<Composition>& entries, long componentID) {
    for (const Composition& entry : entries)
        if (entry.getComponent() && entry.getComponent()->getComponentID() == componentID)
            return &entry;
    return nullptr;
}

// What one request hands to the system: per identifier its entry in the phase (null when
// the phase has none), its share in the phase and its external name.
struct Request {
    std::vector<long> ids;
    std::vector<const Composition*> entries;
    Array<std::wstring> names;
    Array<double> fractions;
    std::wstring chemistry;
};

// The request for the identifiers ids on the entries of phase ph. keepAbsent: identifiers
// without an entry stay in the request (no name, share 0) and are checked for chemistry too;
// otherwise they are left out.
Request requestFor(const Material& m, PHASE ph, const Array<Composition>& entries,
                   const Array<long>& ids, bool keepAbsent) {
    Request request;
    ChemistryCheck chemistry;
    for (const long id : ids) {
        const Composition* entry = entryWithID(entries, id);
        if (!entry && !keepAbsent) continue;
        request.ids.push_back(id);
        request.entries.push_back(entry);
        request.names.add(entry ? entry->getComponent()->getOvexName() : std::wstring());
        request.fractions.add(entry ? m.getMoleFractionInPhase(ph, *entry->getComponent()) : 0.0);
        chemistry.check(id);
    }
    request.chemistry = chemistry.chemistry();
    return request;
}

// Adds share on top of the shares already in the phase (total): the phase's own basis.
double addOnTop(Material& m, PHASE ph, const PureComponent& component, double share, double total) {
    if (share == 0) return 0;
    m.setMaterialBasis(0);
    m.addPureComponentToPhaseInMaterial(ph, component, share / total);
    return share;
}

bool wasSent(const Request& request, long componentID) {
    return std::find(request.ids.begin(), request.ids.end(), componentID) != request.ids.end();
}

// Makes phase ph the first liquid of a split: the components sent in the first liquid's
// proportions, the others in their old proportions relative to those sent, each entry with
// its coefficients. The first sent component with a share keeps its entry; every other
// entry leaves the phase and comes back in its new proportion. Nothing when no component
// has a share (one liquid, or no flash).
void rebuildFromFirstLiquid(Material& m, PHASE ph, const Array<Composition>& before,
                            const Request& request, const Array<double>& firstLiquid) {
    const int sent = static_cast<int>(request.ids.size());
    int kept = 0;
    while (kept < sent && firstLiquid[kept] == 0) ++kept;
    if (kept == sent) return;

    std::array<double, qxm::kPhaseCount> phaseFractions{};
    for (int i = 0; i < qxm::kPhaseCount; ++i)
        phaseFractions[static_cast<std::size_t>(i)] = m.getPhaseFraction(static_cast<PHASE>(i));
    const double f = m.getPhaseFraction(ph);
    bool keptSkipped = false;
    for (const Composition& entry : before) {
        if (!keptSkipped && entry.getComponent()->getComponentID() == request.ids[kept]) {
            keptSkipped = true;
            continue;
        }
        m.setMaterialBasis(1 / f);  // the phase as one unit: the withdrawal empties the entry
        m.addPureComponentToPhaseInMaterial(ph, *entry.getComponent(), -1.0);
    }
    double total = firstLiquid[kept];
    for (int i = kept + 1; i < sent; ++i)
        total += addOnTop(m, ph, *request.entries[static_cast<std::size_t>(i)]->getComponent(),
                          firstLiquid[i], total);

    double sentShare = 0;
    for (const double x : request.fractions) sentShare += x;
    for (const Composition& entry : before) {
        if (wasSent(request, entry.getComponent()->getComponentID()) || sentShare == 0) continue;
        total += addOnTop(m, ph, *entry.getComponent(), entry.getMoleFraction() / sentShare, total);
        m.setActivityCoefficient(ph, *entry.getComponent(), entry.getActivityCoefficient());
    }

    // The rebuild changes what the phase is made of, not how much of the material it is.
    for (const Composition& entry : before)
        m.setHenrysConstant(ph, *entry.getComponent(), entry.getHenrysConstant());
    for (int i = 0; i < qxm::kPhaseCount; ++i)
        m.setPhaseFraction(static_cast<PHASE>(i), phaseFractions[static_cast<std::size_t>(i)]);
    m.countPhasesPresent();
    m.setMolecularWeight();
}

}  // namespace

namespace qxm {

void MaterialActivityRequests::requestActivityCoefficients(PHASE ph, const std::wstring& package,
                                                           const Array<long>& ids,
                                                           const std::wstring& propertySpec,
                                                           int afterFlash) {
    const Array<Composition> before = material_.getCompositionListInPhase(ph);
    const Request request = requestFor(material_, ph, before, ids, false);
    OvexComputationInterf bridge(package, L"activityCoefficient", L"Liquid",
                                 material_.getTemperature(), material_.getPressure(), request.names,
                                 request.fractions, propertySpec);
    bridge.setHenrysConstantID(L"");
    bridge.setChemistryID(request.chemistry);
    if (bridge.isInstalled())
        afterFlash != 0 ? bridge.calculatePropertyAfterFlash() : bridge.calculateProperty();
    const Array<double> firstLiquid = bridge.getL1MoleFraction();
    const Array<double> gamma = bridge.getProperty();
    const int sent = static_cast<int>(request.entries.size());
    if (firstLiquid.getSize() < sent || gamma.getSize() < sent) return;

    rebuildFromFirstLiquid(material_, ph, before, request, firstLiquid);
    for (int i = 0; i < sent; ++i)
        material_.setActivityCoefficient(
            ph, *request.entries[static_cast<std::size_t>(i)]->getComponent(), gamma[i]);
}

void MaterialActivityRequests::requestHenrysConstants(PHASE ph, const std::wstring& package,
                                                      const Array<long>& ids,
                                                      const std::wstring& henrySet,
                                                      const std::wstring& propertySpec) {
    if (propertySpec == kIdealSpec) return;
    const Array<Composition> entries = material_.getCompositionListInPhase(ph);
    if (entries.getSize() == 0) return;
    const Request request = requestFor(material_, ph, entries, ids, true);
    OvexComputationInterf bridge(package, L"fugacityCoefficient", L"Liquid",
                                 material_.getTemperature(), material_.getPressure(), request.names,
                                 request.fractions, propertySpec);
    bridge.setHenrysConstantID(L"H" + henrySet);
    bridge.setChemistryID(request.chemistry);
    if (bridge.isInstalled()) bridge.calculateProperty();

    // A successful calculation gives a value for every component sent.
    const int sent = static_cast<int>(request.entries.size());
    const Array<double> fugacity = bridge.getProperty();
    const bool calculated = bridge.getL1MoleFraction().getSize() == sent && sent > 0;
    const double vaporPressure =
        material_.getLiquidVaporPressure(material_.getTemperature(), false);
    for (int i = 0; i < sent; ++i) {
        const Composition* entry = request.entries[static_cast<std::size_t>(i)];
        if (!entry) continue;
        material_.setHenrysConstant(
            LIQUID1, *entry->getComponent(),
            calculated ? material_.getPressure() * fugacity[i] : vaporPressure);
    }
}

}  // namespace qxm
