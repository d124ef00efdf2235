// The constants, parameter sets and units of a loaded component, as stored.

#include "qxmaterial/components/PureComponentData.h"

namespace {

using qxm::kNotSet;

// The bounds check behind the indexed getters, so that a caller may pass any index. With N = 7,
// index 6 gives the last element, while 7 and -1 give the missing value. N is cast to int because
// comparing a signed index with an unsigned size would convert the index to unsigned.
template <class T, std::size_t N>
T elementOr(const std::array<T, N>& values, int index, T missing) {
    return index >= 0 && index < static_cast<int>(N) ? values[index] : missing;
}

// An index outside the set reads the same as an element that was never set, kNotSet in both cases,
// so a caller cannot tell the two apart and needs only one test.
template <std::size_t N>
double parameter(const std::array<double, N>& params, int index) {
    return elementOr(params, index, kNotSet);
}

// The name of a unit of a set; an empty name outside the set.
template <std::size_t N>
std::wstring unit(const std::array<qxm::ResolvedUnit, N>& units, int type) {
    // The name is copied into the returned string before the temporary unit that stands in for a
    // missing one is destroyed.
    return elementOr(units, type, qxm::ResolvedUnit()).name();
}

// Two checks in turn: the set number has to be tested before params[set] is formed, because
// parameter guards only the index within a set. With 3 sets, set 3 gives kNotSet whatever the
// index, and set 2 with index 10 gives it too, since a set holds elements 0 to 9.
template <std::size_t Sets>
double inorganicParameter(const std::array<std::array<double, 10>, Sets>& params, int set,
                          int index) {
    return set >= 0 && set < static_cast<int>(Sets) ? parameter(params[set], index) : kNotSet;
}

// The same order of checks for the units, four to a set; a wrong set number and a wrong type both
// end in an empty string.
template <std::size_t Sets>
std::wstring inorganicUnit(const std::array<std::array<qxm::ResolvedUnit, 4>, Sets>& units, int set,
                           int type) {
    return set >= 0 && set < static_cast<int>(Sets) ? unit(units[set], type) : std::wstring();
}

}  // namespace

// In kelvin, as the Rackett estimate takes it: liquidDensity uses that estimate only for a value
// from 5 to 2000 and a temperature below it. The getter applies no such limits and returns what is
// stored.
double PureComponentData::getTCrit() const {
    return tCrit_;
}
// A second name for the same field, as in the pairs that follow; a change to what one returns has
// to be made in the other as well.
double PureComponentData::getCriticalTemperature() const {
    return tCrit_;
}
// In pascal, as the Rackett estimate takes it, which accepts 1e5 to 1e8.
double PureComponentData::getPCrit() const {
    return pCrit_;
}
double PureComponentData::getCriticalPressure() const {
    return pCrit_;
}
double PureComponentData::getVCrit() const {
    return vCrit_;
}
double PureComponentData::getCriticalMolarVolume() const {
    return vCrit_;
}
double PureComponentData::getZCrit() const {
    return zCrit_;
}
double PureComponentData::getCriticalCompressibility() const {
    return zCrit_;
}
// The base of the power in the Rackett estimate, which is used only when this lies from 0.1 to 1.
double PureComponentData::getRKTZRA() const {
    return rktzra_;
}
double PureComponentData::getRackettCriticalCompressibility() const {
    return rktzra_;
}
double PureComponentData::getTBoil() const {
    return tBoil_;
}
double PureComponentData::getBoilingPoint() const {
    return tBoil_;
}
double PureComponentData::getTFreeze() const {
    return tFreeze_;
}
double PureComponentData::getFreezingPoint() const {
    return tFreeze_;
}
double PureComponentData::getAcentricFact() const {
    return acentricFact_;
}
double PureComponentData::getDipoleMoment() const {
    return dipoleMoment_;
}
double PureComponentData::getSG() const {
    return sg_;
}
double PureComponentData::getAPI() const {
    return api_;
}
double PureComponentData::getHCom() const {
    return hCom_;
}
double PureComponentData::getDHForm() const {
    return dhForm_;
}
double PureComponentData::getDGForm() const {
    return dgForm_;
}
double PureComponentData::getDHFormSolid() const {
    return dhFormSolid_;
}
double PureComponentData::getDGFormSolid() const {
    return dgFormSolid_;
}
double PureComponentData::getDHVLAtTB() const {
    return dhvlAtTB_;
}
double PureComponentData::getVLStd() const {
    return vlStd_;
}
double PureComponentData::getVLAtTB() const {
    return vlAtTB_;
}
double PureComponentData::getBOD() const {
    return bod_;
}
double PureComponentData::getCOD() const {
    return cod_;
}
double PureComponentData::getThOD() const {
    return thOD_;
}
double PureComponentData::getTOC() const {
    return toc_;
}
double PureComponentData::getNitrogen() const {
    return nitrogen_;
}
double PureComponentData::getBTUContent() const {
    return btuContent_;
}
double PureComponentData::getVoidFraction() const {
    return voidFraction_;
}
// Outside the array this gives kNotSetShort, the marker for a short, where getNoAtom gives the
// double kNotSet; a caller that walks both arrays has to test each against its own marker.
short PureComponentData::getAtomNo(int i) const {
    return elementOr(atomNo_, i, qxm::kNotSetShort);
}
double PureComponentData::getNoAtom(int i) const {
    return parameter(noAtom_, i);
}

double PureComponentData::getSolDensParam(int index) const {
    return parameter(solDensParam_, index);
}
std::wstring PureComponentData::getSolDensUOM(PropVarType type) const {
    return unit(solDensUOM_, type);
}
// Element 0 decides how liquidDensity works: kNotSet there leads to the Rackett estimate or the
// default density, anything else to the stored equation. Elements 5 and 6 are the ends of the
// fitted range, which are reported with the density but do not limit it.
double PureComponentData::getLiqDensParam(int index) const {
    return parameter(liqDensParam_, index);
}
// The units the fit was made in, to go with the raw coefficients: liquidDensity converts the
// temperature to them before it evaluates the equation and converts the result back, and a caller
// who evaluates the coefficients must do the same.
std::wstring PureComponentData::getLiqDensUOM(PropVarType type) const {
    return unit(liqDensUOM_, type);
}
double PureComponentData::getAntParam(int index) const {
    return parameter(antParam_, index);
}
// checkForNonAbsoluteTemperatureUnits compares the temperature unit's name with exactly "C" and
// "F".
std::wstring PureComponentData::getAntUOM(PropVarType type) const {
    return unit(antUOM_, type);
}
double PureComponentData::getDHVLParam(int index) const {
    return parameter(dhvlParam_, index);
}
std::wstring PureComponentData::getDHVLUOM(PropVarType type) const {
    return unit(dhvlUOM_, type);
}
double PureComponentData::getCPSolParam(int index) const {
    return parameter(cpSolParam_, index);
}
std::wstring PureComponentData::getCPSolUOM(PropVarType type) const {
    return unit(cpSolUOM_, type);
}
double PureComponentData::getCPLiqParam(int index) const {
    return parameter(cpLiqParam_, index);
}
std::wstring PureComponentData::getCPLiqUOM(PropVarType type) const {
    return unit(cpLiqUOM_, type);
}
double PureComponentData::getCPIdealGasParam(int index) const {
    return parameter(cpIdealGasParam_, index);
}
std::wstring PureComponentData::getCPIdealGasUOM(PropVarType type) const {
    return unit(cpIdealGasUOM_, type);
}
// Coefficients of a molar volume, not a density: solidDensity evaluates the polynomial and returns
// 1 / volume. A first element of kNotSet or 0 makes it give the default density instead.
double PureComponentData::getVSolParam(int index) const {
    return parameter(vSolParam_, index);
}
std::wstring PureComponentData::getVSolUOM(PropVarType type) const {
    return unit(vSolUOM_, type);
}
double PureComponentData::getCPSPO1Param(int index) const {
    return parameter(cpspo1Param_, index);
}
std::wstring PureComponentData::getCPSPO1UOM(PropVarType type) const {
    return unit(cpspo1UOM_, type);
}

// The host reads the ideal-gas polynomial's bounds as (upper, lower) at indices 6 and 7.
double PureComponentData::getCPIGParam(int index) const {
    // These name the places in storage, where the lower bound comes first; the host's order is the
    // reverse.
    constexpr int kLowerBound = 6, kUpperBound = 7;
    // With 200 stored at 6 and 1500 at 7, index 6 returns 1500 and index 7 returns 200. Code that
    // reads cpigParam_ directly sees the stored order, so the swap must not be applied twice.
    if (index == kLowerBound) return cpigParam_[kUpperBound];
    if (index == kUpperBound) return cpigParam_[kLowerBound];
    // Every other index is read in place, with the usual kNotSet outside the set.
    return parameter(cpigParam_, index);
}
std::wstring PureComponentData::getCPIGUOM(PropVarType type) const {
    return unit(cpigUOM_, type);
}
// Elements 0 and 1 both start as kNotSet, so an unfilled set shows it in either; the elements
// after them start at 0.
double PureComponentData::getDHVLWTParam(int index) const {
    return parameter(dhvlwtParam_, index);
}
std::wstring PureComponentData::getDHVLWTUOM(PropVarType type) const {
    return unit(dhvlwtUOM_, type);
}
double PureComponentData::getMuLDIP(int index) const {
    return parameter(muLParam_, index);
}
std::wstring PureComponentData::getMuLUOM(PropVarType type) const {
    return unit(muLUOM_, type);
}
double PureComponentData::getMuVDIP(int index) const {
    return parameter(muVParam_, index);
}
std::wstring PureComponentData::getMuVUOM(PropVarType type) const {
    return unit(muVUOM_, type);
}
double PureComponentData::getKLDIP(int index) const {
    return parameter(kLParam_, index);
}
std::wstring PureComponentData::getKLUOM(PropVarType type) const {
    return unit(kLUOM_, type);
}
double PureComponentData::getKVDIP(int index) const {
    return parameter(kVParam_, index);
}
std::wstring PureComponentData::getKVUOM(PropVarType type) const {
    return unit(kVUOM_, type);
}
double PureComponentData::getSurfTensParam(int index) const {
    return parameter(surfTensParam_, index);
}
std::wstring PureComponentData::getSurfTensUOM(PropVarType type) const {
    return unit(surfTensUOM_, type);
}
double PureComponentData::getSolAntParam(int index) const {
    return parameter(solAntParam_, index);
}
std::wstring PureComponentData::getSolAntUOM(PropVarType type) const {
    return unit(solAntUOM_, type);
}
double PureComponentData::getWatSolParam(int index) const {
    return parameter(watSolParam_, index);
}
// One unit string serves the whole set, so there is no type to choose by and no range to check.
std::wstring PureComponentData::getWatSolUOM() const {
    return watSolUOM_;
}

// The set number comes first, then the index within it. Element 0 of a set starts as kNotSet, so a
// caller can walk the sets and test that element to see which are present.
double PureComponentData::getIdealGasInorganicParam(int set, int index) const {
    return inorganicParameter(idealGasInorganicParam_, set, index);
}
double PureComponentData::getLiquidInorganicParam(int set, int index) const {
    return inorganicParameter(liquidInorganicParam_, set, index);
}
double PureComponentData::getSolidInorganicParam(int set, int index) const {
    return inorganicParameter(solidInorganicParam_, set, index);
}
// An empty string is the answer for a set or type out of range, so test it before using it as a
// unit.
std::wstring PureComponentData::getIdealGasInorganicUOM(int set, InorganicVarType type) const {
    return inorganicUnit(idealGasInorganicUOM_, set, type);
}
std::wstring PureComponentData::getLiquidInorganicUOM(int set, InorganicVarType type) const {
    return inorganicUnit(liquidInorganicUOM_, set, type);
}
std::wstring PureComponentData::getSolidInorganicUOM(int set, InorganicVarType type) const {
    return inorganicUnit(solidInorganicUOM_, set, type);
}
