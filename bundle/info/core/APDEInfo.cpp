/*
 * Reads pane-level settings and decides which failures end in a default and which reach the caller
 * as an exception.
 */
#include "info/core/APDEInfo.h"

namespace {

constexpr char kUnknownException[] = "unknown exception.";

}  // namespace

bool APDEInfo::GetBoolSetting(const AQVString& codeName) const {
    return PassingAQVExceptions(kUnknownException, [&] { return IsSwitchedOn(*GetJobSettings(), codeName); });
}

bool APDEInfo::GetTabControllers() const {
    try {
        return Read(Setting::kSplitterLayout, "No Job Settings object in APDEInfo::GetTabControllers");
    } catch (const AQVNotFoundException&) {
        return false;
    } catch (...) {
        // Other AQV exceptions end up here too and lose their own code and text.
        throw AQVException(kPMGeneralError, kUnknownException);
    }
}

void APDEInfo::GetTabControllerValues(std::vector<std::string>& outControllers) const {
    PassingAQVExceptions(kUnknownException, [&] {
        // The assignment runs only after AllValues has returned, so a failure there leaves the
        // caller's list whole.
        Discarding<AQVException>([&] { outControllers = AllValues(Setting::kTabControllers); });
    });
}
