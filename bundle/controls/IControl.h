// What a controller can do with any control of its pane. AControl implements it, and documents the details.
#pragma once

#include <typeinfo>

#include "plugin/AControlsBinder.h"
#include "plugin/Creatable.h"
#include "support/AQVString.h"
#include "toolbox/Controls.h"

class IControl : public CreatableProtocolUnique {
public:
    // Null while the wrapper is not attached.
    virtual ControlRef GetControlRef() const = 0;

    virtual void SetVisible(bool visible, bool redraw) = 0;
    virtual bool IsVisible() const = 0;
    virtual void Redraw() = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual bool IsEnabled() const = 0;

    virtual SInt32 GetValue() const = 0;
    virtual void SetValue(SInt32 value) = 0;
    virtual SInt32 GetMaximum() const = 0;
    virtual void SetMaximum(SInt32 maximum) = 0;
    virtual SInt32 GetMinimum() const = 0;
    virtual void SetMinimum(SInt32 minimum) = 0;

    virtual AQVString GetTitle() const = 0;
    virtual void SetTitle(const AQVString& title) = 0;
    // Empty, and ignored, for a control that holds no text.
    virtual AQVString GetText() const = 0;
    virtual void SetText(const AQVString& text) = 0;
    virtual void SetFont(const ControlFontStyleRec& style) = 0;
    virtual ControlFontStyleRec GetFont() const = 0;

    // Relative to the container.
    virtual Rect GetBounds() const = 0;
    virtual Rect GetBestRect() const = 0;
    virtual void SetBounds(const Rect& bounds) = 0;
    virtual void MoveBy(SInt16 dh, SInt16 dv) = 0;

    // Localises both texts. The first shows while the value is not 0, and neither before InstallHelpCallback.
    virtual void SetHelpContent(const AQVString& whenSelected, const AQVString& whenNotSelected) = 0;
    virtual OSStatus InstallHelpCallback() = 0;

    // Borrowed and never null: raises AQVInternalException when the control's parent has no wrapper.
    virtual IControl* GetControlContainer() const = 0;
    virtual void SetBinding(BindMode mode) = 0;
    virtual BindMode GetBinding() const = 0;
    virtual bool IsContainer() const = 0;

    virtual bool HasFocus() const = 0;
    virtual void SetFocus() = 0;
};

// The wrapper as a `Control`. Raises std::bad_cast when it is null or of another class.
template <class Control>
Control& ControlCast(IControl* control) {
    auto* cast = dynamic_cast<Control*>(control);
    if (!cast) throw std::bad_cast();
    return *cast;
}
