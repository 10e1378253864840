/*
 * Drives a Carbon edit text control as a number field. Text and selection pass through control
 * data tags, and Setup registers the events that HandleTextEditEvent receives. IsValidText judges
 * a whole candidate text rather than a single key: fMaxFractionDigits picks an integer or a
 * decimal rule, and both split the text with NumberParts. CanDraw answers true while the field is
 * disabled or inactive, and Draw then paints the text in the theme's inactive colour.
 */
#include "controls/ATextEditControl.h"

#include <algorithm>

#include "toolbox/Appearance.h"

namespace {

ACRControl::AClassFactory<ATextEditControl> gFactory("tedt");

constexpr UniChar kMinus = u'-';
constexpr UniChar kDecimalPoint = u'.';

// A text cut at its first decimal point, without its sign.
struct NumberParts {
    // Both parts are views into `text`, which must outlive this object. "-12.5" gives "12" and
    // "5", while "1.2.3" gives "1" and "2.3", whose second point then fails IsAllDigits. One minus
    // is removed at most, so "--5" fails the same way.
    explicit NumberParts(const AQVString& text) : integer(text.View()) {
        if (integer.starts_with(kMinus)) integer.remove_prefix(1);
        if (const size_t point = integer.find(kDecimalPoint); point != integer.npos) {
            fraction = integer.substr(point + 1);
            integer = integer.substr(0, point);
        }
    }

    std::u16string_view integer;
    std::u16string_view fraction;
};

// An empty part passes, which is what lets "", "-" and "5." through while a number is being typed.
bool IsAllDigits(std::u16string_view text) {
    return std::ranges::all_of(text, [](UniChar character) { return u'0' <= character && character <= u'9'; });
}

// Puts the theme's drawing state back at the end of a scope.
class AThemeDrawingState {
public:
    AThemeDrawingState() { GetThemeDrawingState(&fState); }
    AThemeDrawingState(const AThemeDrawingState&) = delete;
    AThemeDrawingState& operator=(const AThemeDrawingState&) = delete;
    ~AThemeDrawingState() {
        // `true` also disposes of the saved state, so a copy of this object would dispose of it a
        // second time.
        if (fState) SetThemeDrawingState(fState, true);
    }

private:
    ThemeDrawingState fState = nullptr;
};

void SetFillToInactiveText(CGContextRef context) {
    constexpr SInt16 kDepth = 32;
    // Theme colours have 16 bits a channel and Quartz takes 0 to 1, so 65535 becomes 1. The float
    // divisor keeps the division from truncating.
    constexpr float kFullIntensity = 65535;
    RGBColor color{};
    GetThemeTextColor(kThemeTextColorDialogInactive, kDepth, true, &color);
    CGContextSetRGBFillColor(context, color.red / kFullIntensity, color.green / kFullIntensity,
                             color.blue / kFullIntensity, 1);
}

}  // namespace

AQVString ATextEditControl::GetText() const { return GetStringData(kControlEditTextCFStringTag); }

void ATextEditControl::SetText(const AQVString& text) {
    SetData(kControlEntireControl, kControlEditTextCFStringTag, text.GetCFString());
}

ControlEditTextSelectionRec ATextEditControl::GetSelection() const {
    return GetData<ControlEditTextSelectionRec>(kControlEntireControl, kControlEditTextSelectionTag);
}

void ATextEditControl::SetSelection(SInt16 start, SInt16 end) {
    SetData(kControlEntireControl, kControlEditTextSelectionTag, ControlEditTextSelectionRec{start, end});
}

void ATextEditControl::Setup() {
    AControl::Setup();
    fEventHandler = RegisterEvent({{kEventClassTextInput, kEventTextInputUnicodeForKeyEvent},
                                   {kEventClassTextInput, kEventTextInputUpdateActiveInputArea},
                                   {kEventClassCommand, kEventCommandProcess},
                                   {kEventClassControl, kEventControlSetFocusPart},
                                   {kEventClassControl, kEventControlHit}},
                                  this, &ATextEditControl::HandleTextEditEvent);
    InstallDrawHandler();
}

bool ATextEditControl::IsAllowedCharacter(UniChar character) const {
    // Built on first use and kept, hence the mutable member. The set has no decimal point, so
    // IsValidInteger refuses a text with one.
    if (!fAllowedCharacters) {
        fAllowedCharacters =
            AdoptCF(CFCharacterSetCreateWithCharactersInString(kCFAllocatorDefault, CFSTR("0123456789-")));
    }
    return CFCharacterSetIsCharacterMember(fAllowedCharacters.Get(), character);
}

// With 3 integer and 2 fraction digits allowed, "-123.45" passes and "1234.5" does not; sign and
// point are not counted. The digit counters answer 0 for a malformed text, so they mean something
// only together with wellFormed.
bool ATextEditControl::IsValidText(const AQVString& text) const {
    const bool wellFormed = fMaxFractionDigits == 0
                                ? IsValidInteger(text)
                                : IsValidDecimal(text) && GetFractionDigits(text) <= fMaxFractionDigits;
    return wellFormed && GetIntegerDigits(text) <= fMaxIntegerDigits;
}

bool ATextEditControl::IsValidInteger(const AQVString& text) const {
    const std::u16string_view view = text.View();
    if (!std::ranges::all_of(view, [this](UniChar character) { return IsAllowedCharacter(character); })) return false;
    // The search starts at index 1, so a minus may stand only in front. The test after it refuses
    // "05" and "-0".
    if (view.find(kMinus, 1) != view.npos) return false;
    // Only zero itself begins with a zero, and it has no sign.
    return view == u"0" || !NumberParts(text).integer.starts_with(u'0');
}

bool ATextEditControl::IsValidDecimal(const AQVString& text) {
    const NumberParts parts(text);
    return IsAllDigits(parts.integer) && IsAllDigits(parts.fraction);
}

size_t ATextEditControl::GetIntegerDigits(const AQVString& text) {
    return IsValidDecimal(text) ? NumberParts(text).integer.size() : 0;
}

size_t ATextEditControl::GetFractionDigits(const AQVString& text) {
    return IsValidDecimal(text) ? NumberParts(text).fraction.size() : 0;
}

bool ATextEditControl::CanDraw() const { return !IsEnabled() || !IsActive(); }

OSStatus ATextEditControl::PreDraw(EventHandlerCallRef call, EventRef event, bool) {
    return CallNextEventHandler(call, event);
}

OSStatus ATextEditControl::Draw(CGContextRef context, bool compositing) {
    return DiscardingAll([&] { DrawInactiveText(context, compositing); }) ? noErr : eventNotHandledErr;
}

void ATextEditControl::DrawInactiveText(CGContextRef context, bool compositing) const {
    Rect area = GetBounds();
    // In compositing mode the origin is the control's own corner, so bounds of left 20, top 10,
    // right 120, bottom 32 become 0, 0, 100, 22.
    if (compositing) OffsetRect(&area, ToCoordinate(-area.left), ToCoordinate(-area.top));
    CGContextSetRGBFillColor(context, 1, 1, 1, 1);
    CGContextFillRect(context, ToCGRect(area));

    // Just the small system font is told apart; any other setting is drawn in the system font.
    const ThemeFontID font = GetFont().font == kControlFontSmallSystemFont ? kThemeSmallSystemFont : kThemeSystemFont;
    const AThemeDrawingState savedState;
    SetFillToInactiveText(context);
    DrawThemeTextBox(GetText().GetCFString(), font, kThemeStateInactive, true, &area, teFlushDefault, context);
}
