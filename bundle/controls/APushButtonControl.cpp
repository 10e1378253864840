/*
 * Sizes a push button by its title on systems 10.1 and 10.2, and shows icons through one cache
 * that the buttons share.
 */
#include "controls/APushButtonControl.h"

#include "controls/AIconCache.h"
#include "toolbox/Appearance.h"

namespace {

ACRControl::AClassFactory<APushButtonControl> gFactory("psbt");

constexpr int kTitleMargin = 4;

}  // namespace

Rect APushButtonControl::GetBestRect() const {
    if (!IsSystem10_1() && !IsSystem10_2()) return AControl::GetBestRect();

    Point titleSize{};
    GetThemeTextDimensions(GetTitle().GetCFString(), kThemeSystemFont, kThemeStateActive, false, &titleSize, nullptr);
    Rect best = GetBounds();
    // The two half-round ends together take one height: a title 60 wide in a button 20 high gives
    // 60 + 20 + 4 = 84.
    const int roundEnds = best.bottom - best.top;
    best.right = ToCoordinate(best.left + titleSize.h + roundEnds + kTitleMargin);
    return best;
}

void APushButtonControl::SetIcon(const AQVString& name) {
    static AIconCache icons;
    icons.ShowIcon(*this, name, kControlButtonPart);
}
