// A text field for a number. It works out what each edit would make of the text, and refuses with a beep what breaks
// the numeric format or the length limit, which is the control's maximum (0 for none).
#pragma once

#include <limits>

#include "controls/AControl.h"
#include "controls/ATextEditDelegate.h"

class ATextEditControl : public AControl {
public:
    AQVString GetText() const override;
    void SetText(const AQVString& text) override;
    virtual ControlEditTextSelectionRec GetSelection() const;
    virtual void SetSelection(SInt16 start, SInt16 end);
    // What the text would be with `replacement` in place of the selection.
    AQVString GetTextReplacingSelection(const AQVString& replacement) const;

    // Not owned: a delegate that goes first clears it.
    void SetDelegate(ATextEditDelegate* delegate) { fDelegate = delegate; }
    ATextEditDelegate* GetDelegate() const { return fDelegate; }

    // These govern later edits, and leave the present text alone. No fraction digits means an integer.
    void SetValidation(bool validate) { fValidate = validate; }
    bool GetValidation() const { return fValidate; }
    void SetMaxFractionDigits(UInt32 digits) { fMaxFractionDigits = digits; }
    void SetMaxIntegerDigits(UInt32 digits) { fMaxIntegerDigits = digits; }

    // The beginning of a number, such as "", "-" or "5.", is valid too. The decimal point is '.' in every locale.
    bool IsValidText(const AQVString& text) const;
    // A digit or the minus sign.
    bool IsAllowedCharacter(UniChar character) const;

protected:
    void Setup() override;
    bool CanDraw() const override;
    OSStatus PreDraw(EventHandlerCallRef call, EventRef event, bool compositing) override;
    OSStatus Draw(CGContextRef context, bool compositing) override;

private:
    bool IsValidInteger(const AQVString& text) const;
    static bool IsValidDecimal(const AQVString& text);
    static size_t GetIntegerDigits(const AQVString& text);
    static size_t GetFractionDigits(const AQVString& text);
    bool FailsValidation(const AQVString& candidate) const { return fValidate && !IsValidText(candidate); }

    OSStatus HandleTextEditEvent(EventHandlerCallRef call, EventRef event);
    OSStatus HandleInputArea(EventRef event);
    OSStatus HandleKey(EventRef event);
    OSStatus HandleCommand(EventRef event);
    OSStatus HandlePaste(EventRef event);
    OSStatus HandleCut(EventRef event);
    AQVString GetTextAfterKey(UniChar key) const;
    ATextEditDelegate& GetDelegateOrDefault() const;

    void DrawInactiveText(CGContextRef context, bool compositing) const;

    ATextEditDelegate* fDelegate = nullptr;
    mutable CFRef<CFCharacterSetRef> fAllowedCharacters;
    UInt32 fMaxFractionDigits = 0;
    UInt32 fMaxIntegerDigits = std::numeric_limits<UInt32>::max();
    bool fValidate = false;
    EventRegistration fEventHandler;
};
