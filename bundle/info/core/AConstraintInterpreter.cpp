/*
 * Turns the effects of a setting change into messages, appended to the caller's list. The first
 * Interpret loads the table from the bundle; each follower in the solution is then looked up under
 * the changed setting and its new value. The paper-source text does not come from the table but
 * from a localized format, filled with the paper sizes of the new value.
 */
#include "info/core/AConstraintInterpreter.h"

#include "foundation/CFBundle.h"
#include "foundation/CFURL.h"
#include "plugin/Texts.h"

namespace {

// Turns points into inches: 612 points are 8.5 inches.
constexpr double kPointsPerInch = 72;

template <class T>
bool GetDataOrDefault(const ADictionary& dictionary, const AQVString& key, T* outValue) {
    // The exact key wins; "default" is tried just when that key gives nothing.
    return dictionary.GetDataIfPresent(key, outValue) || dictionary.GetDataIfPresent("default", outValue);
}

// Two levels of the table at once: a setting, and one of its values.
template <class T>
bool GetEntry(const ADictionary& table, const AQVString& codeName, const AQVString& valueCode, T* outEntry) {
    ADictionary values;
    // The fallback works level by level and never goes back. If the setting is listed but has
    // neither the value nor a "default" of its own, the search fails, even if the outer "default"
    // has the value.
    return GetDataOrDefault(table, codeName, &values) && GetDataOrDefault(values, valueCode, outEntry);
}

// Nothing, for a type of value that has no code strings.
std::optional<AQVString> GetValueCode(const AVariant& value) {
    return value.HasCodeString() ? std::optional(value.ToCodeString()) : std::nullopt;
}

}  // namespace

AConstraintInterpreter::AConstraintInterpreter(AJobSettings* jobSettings, CFBundleRef bundle,
                                               const AQVString& resourceName)
    : fJobSettings(jobSettings), fBundle(bundle), fResourceName(resourceName) {}

void AConstraintInterpreter::Interpret(const AQVString& codeName, const AVariant& value, const ASolution& solution,
                                       const AHeuristicsList& heuristics, AMessageList& messages) {
    if (!fLoaded) {
        Load();
        // Set after Load returns, so a Load that raises is tried again at the next call, while a
        // missing file is not looked for again.
        fLoaded = true;
    }
    InterpretSolution(codeName, value, solution, messages);
    InterpretHeuristics(value, heuristics, messages);
}

void AConstraintInterpreter::Load() {
    const auto url = AdoptCF(CFBundleCopyResourceURL(fBundle, fResourceName.GetCFString(), CFSTR("plist"), nullptr));
    if (!url) return;
    CFRef<CFDataRef> xml;
    SInt32 error = noErr;
    // A file that cannot be read is treated like a missing one.
    if (!CFURLCreateDataAndPropertiesFromResource(kCFAllocatorDefault, url.Get(), xml.Receive(), nullptr, nullptr,
                                                  &error)) {
        return;
    }
    ADictionary::FromXML(xml.Get()).GetData("settings", &fSettings);
}

void AConstraintInterpreter::InterpretSolution(const AQVString& codeName, const AVariant& value,
                                               const ASolution& solution, AMessageList& messages) const {
    const std::optional<AQVString> valueCode = GetValueCode(value);
    if (!valueCode) return;

    // Stays empty for a change that the table does not know.
    ADictionary consequences;
    GetEntry(fSettings, codeName, *valueCode, &consequences);

    for (const auto& [follower, newValue] : solution) {
        const std::optional<AQVString> newCode = GetValueCode(newValue);
        if (!newCode) continue;
        AQVString message;
        // Without an entry the message is made from the codes: follower Tray and new code Upper
        // give Tray_to_Upper. An entry that is present but empty is kept, and so silences the
        // message.
        if (!GetEntry(consequences, follower, *newCode, &message)) message = follower + "_to_" + *newCode;
        if (!message.IsEmpty()) messages.push_back(message);
    }
}

void AConstraintInterpreter::InterpretHeuristics(const AVariant& value, const AHeuristicsList& heuristics,
                                                 AMessageList& messages) const {
    for (const auto& heuristic : heuristics) {
        if (heuristic && heuristic->GetName() == kPaperSourceHeuristicName) {
            messages.push_back(DescribePaperSourceHeuristic(value));
        }
    }
}

AQVString AConstraintInterpreter::DescribePaperSourceHeuristic(const AVariant& value) const {
    // The value must hold a paper source, which is why the caller checks the heuristic's name
    // first.
    const PaperSizeRange range = variant_cast<APaperSourceUnique>(value).GetSupportedPaperSizes();
    const AQVString format = AQVString("PaperSourceHeuristic_description").Localize(fBundle);
    // The localized format has to take four floating-point numbers in this order.
    return Formatted(format, range.left / kPointsPerInch, range.top / kPointsPerInch, range.right / kPointsPerInch,
                     range.bottom / kPointsPerInch);
}
