// ATextEditControl: the checks that each key and edit command passes before the field applies it.
#include <algorithm>
#include <string>

#include "controls/ATextEditControl.h"
#include "toolbox/Desktop.h"
#include "toolbox/Scrap.h"

namespace {

// Answering noErr ends the event here, so the field never sees the refused edit.
OSStatus RefuseEdit() {
    constexpr SInt16 kBeepDuration = 5;
    SysBeep(kBeepDuration);
    return noErr;
}

OSStatus ReadCharacter(EventRef event, UniChar& outCharacter) {
    return GetEventParameter(event, kEventParamTextInputSendText, typeUnicodeText, outCharacter);
}

// Escape and the four arrows have consecutive codes, 27 to 31, so one range covers them.
bool IsNavigationKey(UniChar key) {
    return key == kReturnCharCode || key == kTabCharCode || key == kEnterCharCode ||
           (kEscapeCharCode <= key && key <= kDownArrowCharCode);
}

bool IsDeletingKey(UniChar key) { return key == kBackspaceCharCode || key == kDeleteCharCode; }

// The characters from `start` up to `end` are replaced, as far as the text has them.
AQVString Replacing(AQVString text, long start, long end, const AQVString& replacement) {
    // Clamping lets callers pass positions outside the text: with the caret at 0, backspace asks
    // for -1 to 0, which becomes 0 to 0 and removes nothing. `start` is clamped first because it
    // is the lower bound for `end`.
    const auto length = static_cast<long>(text.GetLength());
    start = std::clamp(start, 0L, length);
    end = std::clamp(end, start, length);
    return text.Replace(static_cast<size_t>(start), static_cast<size_t>(end - start), replacement);
}

}  // namespace

AQVString ATextEditControl::GetTextReplacingSelection(const AQVString& replacement) const {
    const auto [start, end] = GetSelection();
    return Replacing(GetText(), start, end, replacement);
}

AQVString ATextEditControl::GetTextAfterKey(UniChar key) const {
    if (!IsDeletingKey(key)) return GetTextReplacingSelection(AQVString(&key, 1, kQVStringCategoryImmutable));

    const auto [start, end] = GetSelection();
    if (start != end) return GetTextReplacingSelection({});
    // Without a selection, backspace takes the character before the caret and forward delete the
    // one after it: with the caret at 3 they remove index 2 and index 3. Either key removes a
    // selection whole, which the line above has dealt with.
    const long deleted = key == kBackspaceCharCode ? start - 1 : start;
    return Replacing(GetText(), deleted, deleted + 1, {});
}

ATextEditDelegate& ATextEditControl::GetDelegateOrDefault() const {
    // It has no state and its methods all answer eventNotHandledErr, so the fields without a
    // delegate can share it and callers need no null test.
    static ATextEditDelegate acceptsEverything;
    return fDelegate ? *fDelegate : acceptsEverything;
}

OSStatus ATextEditControl::HandleTextEditEvent(EventHandlerCallRef, EventRef event) {
    const UInt32 kind = GetEventKind(event);
    switch (GetEventClass(event)) {
        case kEventClassControl:
            if (kind == kEventControlHit) return GetDelegateOrDefault().OnControlHit(*this, event);
            if (kind == kEventControlSetFocusPart) return GetDelegateOrDefault().OnSetFocusPart(*this, event);
            break;
        case kEventClassTextInput:
            if (kind == kEventTextInputUpdateActiveInputArea) return HandleInputArea(event);
            if (kind == kEventTextInputUnicodeForKeyEvent) return HandleKey(event);
            break;
        // Setup registers a single kind of command event, so the kind needs no test here.
        case kEventClassCommand: return HandleCommand(event);
    }
    return eventNotHandledErr;
}

OSStatus ATextEditControl::HandleInputArea(EventRef event) {
    UniChar character = 0;
    if (ReadCharacter(event, character) != noErr) return eventNotHandledErr;
    if (!IsAllowedCharacter(character)) return RefuseEdit();
    return GetDelegateOrDefault().OnUpdateInputArea(*this, event);
}

OSStatus ATextEditControl::HandleKey(EventRef event) {
    UniChar key = 0;
    if (const OSStatus status = ReadCharacter(event, key); status != noErr) return status;
    // This has to come before the checks: taken as a character, the code of such a key would fail
    // validation and beep.
    if (IsNavigationKey(key)) return eventNotHandledErr;

    const AQVString candidate = GetTextAfterKey(key);
    if (FailsValidation(candidate)) return RefuseEdit();
    // A full field refuses a character even in place of a selection.
    const auto limit = static_cast<UInt32>(GetMaximum());
    // Deleting has to stay possible in a full field, so it skips this test. With a limit of 5,
    // "12345" refuses a 6 even when all five digits are selected.
    if (!IsDeletingKey(key) && limit != 0 && limit <= GetText().GetLength()) return RefuseEdit();
    return GetDelegateOrDefault().OnKeyInput(*this, event, candidate);
}

OSStatus ATextEditControl::HandleCommand(EventRef event) {
    HICommand command{};
    if (GetEventParameter(event, kEventParamDirectObject, typeHICommand, command) != noErr) return eventNotHandledErr;
    switch (command.commandID) {
        case kHICommandPaste: return HandlePaste(event);
        case kHICommandCut: return HandleCut(event);
        case kHICommandClear: return GetDelegateOrDefault().OnClear(*this, event);
        default: return eventNotHandledErr;
    }
}

OSStatus ATextEditControl::HandlePaste(EventRef event) {
    ScrapRef scrap = nullptr;
    Size size = 0;
    if (GetCurrentScrap(&scrap) != noErr || GetScrapFlavorSize(scrap, kScrapFlavorTypeText, &size) != noErr) {
        return eventNotHandledErr;
    }

    const SInt32 limit = GetMaximum();
    const auto keptLength = static_cast<Size>(GetTextReplacingSelection({}).GetLength());
    // The size is tested before the data is fetched. With a limit of 6 and 4 characters outside
    // the selection, 3 bytes would make 7 and are refused, while 2 just fit.
    if (limit != 0 && limit < keptLength + size) return RefuseEdit();

    std::string pasted(static_cast<size_t>(size), '\0');
    // When the data cannot be fetched the paste is swallowed without a beep.
    if (GetScrapFlavorData(scrap, kScrapFlavorTypeText, &size, pasted.data()) != noErr) return noErr;
    pasted.resize(static_cast<size_t>(size));

    const AQVString candidate = GetTextReplacingSelection(AQVString(pasted));
    if (FailsValidation(candidate)) return RefuseEdit();
    return GetDelegateOrDefault().OnPaste(*this, event, candidate);
}

OSStatus ATextEditControl::HandleCut(EventRef event) {
    const AQVString candidate = GetTextReplacingSelection({});
    // Taking characters away can break the format too: cutting the 1 from "105" leaves "05", which
    // an integer field refuses.
    if (FailsValidation(candidate)) return RefuseEdit();
    return GetDelegateOrDefault().OnCut(*this, event, candidate);
}
