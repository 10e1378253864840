/*
 * Reads and changes ink density, dry time and the installed pens, and carries the user's pens from
 * one dialog to the next through the user defaults. A choice goes through SetPenCfg, which changes
 * the job and, if that succeeds, stores the pens. RestorePenCfg reads their code back, looks for
 * it among the pens that this printer lists and sets those in the job. Both directions use one
 * shared defaults object, loaded by whichever needs it first.
 */
#include "info/media/AInkInfo.h"

#include "support/ADefaults.h"

namespace {

constexpr char kPensDefaultsKey[] = "com.qel.print.defaults.QELTorvelPenCfg";
constexpr char kPensNumberKey[] = "EnumeratedValueKey";
constexpr char kBadPensVector[] = "Invalid pen configuration vector!";

// Only the code counts: another printer may number the same pens otherwise, or the number may be lost.
AQVString ReadRememberedCode() {
    ADefaults& defaults = ADefaults::Instance();
    // Load is tried only while the shared defaults are not initialized; the exception below then
    // ends as an empty answer in RecallPensCode.
    if (!defaults.IsInitialized() && defaults.Load() != noErr) {
        throw AQVNotFoundException("WARNING! Unable to get data from defaults storage. It is empty.");
    }
    ADictionary entry;
    FromCFType(defaults.GetEntries().GetDataAsCFType(kPensDefaultsKey), &entry);
    return APensValue(entry).GetCodeString();
}

// Empty when there are none, or their entry cannot be read.
std::optional<AQVString> RecallPensCode() {
    // The inner call turns an AQVException into an empty optional, and the outer one deals with
    // other exceptions.
    return InternalErrorUnless<AQVException>(
        "unknown exception.", [] { return ValueOr<AQVException>(std::optional<AQVString>(), ReadRememberedCode); });
}

// Agrees only to a solution that moves nothing but the pens: the list of all pens follows the installed ones.
class AValidationDeciderPensAlone : public AValidationDecider {
public:
    bool Decide(const ASolution& solution) override {
        // A solution that changes the installed pens and the list of all pens passes; one that
        // also changes the media type is refused. An empty solution passes too.
        return std::ranges::all_of(solution, [](const auto& change) {
            return change.first == Setting::kAllPens.CodeName() || change.first == Setting::kInstalledPens.CodeName();
        });
    }
};

// Printing must not fail for want of a place to keep the defaults.
void RememberPens(const APensValue& pens) noexcept {
    // The function is noexcept, so an exception that got past this wrapper would end the process.
    DiscardingAll([&] {
        ADictionary entry = pens.GetDictionary();
        entry.SetData(kPensNumberKey, static_cast<long>(pens.GetValue()));

        ADefaults& defaults = ADefaults::Instance();
        if (!defaults.IsInitialized()) defaults.Load();
        // The state is asked again, as the result of Load is not looked at here.
        if (!defaults.IsInitialized()) throw AQVInternalException("WARNING! Unable to initialize defaults.");
        defaults.GetEntries().SetData(kPensDefaultsKey, entry);
        defaults.SetModified();
        defaults.Save();
    });
}

}  // namespace

void AInkInfo::GetInkDensity(short* outDensity) const {
    GetValueInto(Setting::kInkDensity, outDensity, "Invalid _inkDensity pointer.");
}

void AInkInfo::SetInkDensity(InkDensityLevel density, AValidationDecider& decider) {
    Change(Setting::kInkDensity, density, decider);
}

void AInkInfo::GetInkDryTime(short* outDryTime) const {
    GetValueInto(Setting::kInkDryTime, outDryTime, "Invalid _inkDryTime pointer.");
}

int AInkInfo::GetDefaultDryTime() const {
    RequireJobSettings("No Job Settings object in AInkInfo::GetDefaultDryTime");
    return DefaultOf(Setting::kInkDryTime);
}

void AInkInfo::GetDryTimeList(std::vector<int>* outDryTimes) const {
    GetListInto(Setting::kInkDryTime, outDryTimes, "Invalid dry time vector!",
                "No Job Settings object in AInkInfo::GetDryTimeList");
    // By number, whatever the order of the printer's list: 60, 0, 30 becomes 0, 30, 60.
    std::ranges::sort(*outDryTimes);
}

void AInkInfo::SetInkDryTime(int dryTime, AValidationDecider& decider) {
    Change(Setting::kInkDryTime, dryTime, decider);
}

void AInkInfo::GetPenCfg(APensValue* outPens) const {
    RequireArgument(outPens != nullptr, "Invalid _penCfg pointer.");
    // Without job settings the caller's pens stay as they were.
    if (GetJobSettings()) *outPens = ValueOf(Setting::kInstalledPens);
}

void AInkInfo::SetPenCfg(const APensValue& pens, AValidationDecider& decider) {
    // Pens whose change did not go through are not remembered.
    if (Change(Setting::kInstalledPens, pens, decider)) RememberPens(pens);
}

void AInkInfo::SetPenCfg(const AQVString& code, AValidationDecider& decider) {
    // Goes through the overload above, so pens chosen by code are remembered as well.
    if (const auto pens = FindValid(Setting::kInstalledPens, code)) SetPenCfg(*pens, decider);
}

void AInkInfo::GetPenCfgList(std::vector<APensValue>* outPens) const {
    RequireArgument(outPens != nullptr, kBadPensVector);
    RequireJobSettings("No Job Settings object in AInkInfo::GetPenCfgList");
    AppendValues(ValidPick(Setting::kInstalledPens).values, *outPens);
}

void AInkInfo::GetPenCfgListWithColorSync(std::vector<APensValue>* outPens) const {
    RequireArgument(outPens != nullptr, kBadPensVector);
    RequireJobSettings("No Job Settings object in AInkInfo::GetPenCfgListWithColorSync");
    const ASetting& pens = Lookup(Setting::kInstalledPens);
    // The colour mode is only supposed for this one query; the job's own is not set.
    const ASolution withColorSync{{Setting::kColorMode.CodeName(), AVariant(kColorOption1)}};
    AppendValues(pens.ResolveValueReferencePick(pens.GetValidValues(withColorSync)).values, *outPens);
}

bool AInkInfo::ListsPens() const {
    return GetJobSettings() && HasSetting(Setting::kInstalledPens) && IsSettingOffered(Setting::kInstalledPens);
}

void AInkInfo::GetListedPenCfgList(std::vector<APensValue>* outPens) const {
    RequireArgument(outPens != nullptr, kBadPensVector);
    RequireJobSettings("No Job Settings object in AInkInfo::GetListedPenCfgList");
    *outPens = AllValues(Setting::kInstalledPens);
}

void AInkInfo::GetFullPenCfgList(std::vector<APensValue>* outPens) const {
    RequireArgument(outPens != nullptr, kBadPensVector);
    RequireJobSettings("No Job Settings object in AInkInfo::GetFullPenCfgList");
    *outPens = AllValues(Setting::kAllPens);
}

bool AInkInfo::ArePensChoosable() const {
    // The order matters: the setting's state is asked only once the job and the setting are known
    // to exist.
    return GetJobSettings() && HasSetting(Setting::kInstalledPens) && IsSettingEnabled(Setting::kInstalledPens);
}

void AInkInfo::RestorePenCfg() {
    if (!ArePensChoosable()) return;
    const std::optional<AQVString> code = RecallPensCode();
    if (!code) return;
    // Takes in pens that are not valid now; the decider below then judges what setting them would
    // move.
    const std::vector<APensValue> listed = AllValues(Setting::kInstalledPens);
    if (const auto own = std::ranges::find(listed, *code, &APensValue::GetCodeString); own != listed.end()) {
        AValidationDeciderPensAlone alone;
        // Calls Change and not SetPenCfg, which would write the defaults. The value set is the
        // printer's own: pens remembered as number 3 that are listed here as number 5 are set as
        // 5.
        Discarding<AQVNotFoundException>([&] { Change(Setting::kInstalledPens, *own, alone); });
    }
}
