#include "materials/MaterialReport.h"

#include <charconv>
#include <iomanip>
#include <ostream>
#include <string>

#include "qxmaterial/components/PureComponent.h"
#include "qxmaterial/materials/Material.h"

namespace {

constexpr PHASE kReportedPhases[] = {LIQUID1, LIQUID2, VAPOR, SOLID, CELL1, CELL2};
constexpr const wchar_t* kIndent = L"        ";
constexpr const wchar_t* kLineEnd = L"\r\n";
constexpr int kLabelWidth = 29;
constexpr int kValueWidth = 28;
constexpr int kFractionWidth = 14;

// The number as "%g" writes it in the C locale (six significant digits, a decimal point),
// so that neither the stream's precision nor any locale changes it.
std::wstring formatG(double value) {
    char text[32];
    const auto end =
        std::to_chars(text, text + sizeof text, value, std::chars_format::general, 6).ptr;
    return std::wstring(text, end);
}

// Pads with spaces while it lives, whatever fill character the caller's stream has, and
// gives the stream its own back.
class SpaceFill {
public:
    explicit SpaceFill(std::wostream& out) : out_(out), saved_(out.fill(L' ')) {}
    ~SpaceFill() { out_.fill(saved_); }
    SpaceFill(const SpaceFill&) = delete;
    SpaceFill& operator=(const SpaceFill&) = delete;

private:
    std::wostream& out_;
    wchar_t saved_;
};

}  // namespace

namespace qxm {

void MaterialReport::printPhaseComposition(std::wostream& out, PHASE ph) const {
    if (!isPhase(ph)) return;
    const Mixture& phaseMixture = *material_.getPhase(ph)->getMixture();
    if (phaseMixture.getNumPureComponent() == 0) return;
    const SpaceFill spaces(out);

    out << kIndent << std::setw(kLabelWidth) << L"Phase:" << std::setw(kValueWidth)
        << Material::getPhaseDisplayName(ph) << kLineEnd;
    out << kIndent << std::setw(kLabelWidth) << L"Mass phase fraction:" << std::setw(kValueWidth)
        << formatG(material_.getMassPhaseFraction(ph)) << kLineEnd;
    for (int i = 0; i < phaseMixture.getNumPureComponent(); ++i)
        out << kIndent << std::setw(kLabelWidth) << phaseMixture.getComponent(i)->getCommonName()
            << std::setw(kFractionWidth) << formatG(phaseMixture.getMassFraction(i))
            << L"mass fraction" << kLineEnd;
}

void MaterialReport::printComposition(std::wostream& out) const {
    for (PHASE ph : kReportedPhases) printPhaseComposition(out, ph);
}

}  // namespace qxm
