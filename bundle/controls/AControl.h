// The base of every control wrapper: IControl over the toolbox, and the way from the toolbox's events, drawing and help
// requests to the wrapper. A wrapper owns its control, and disposes of it when it is destroyed.
#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>

#include "controls/ACRControl.h"
#include "plugin/SystemVersion.h"
#include "toolbox/Events.h"
#include "toolbox/HelpTags.h"

class AControl : public ACRControl, public ASystemVersionCache {
public:
    // Owns a handler that the wrapper has registered. Keep it in a field of that wrapper: the handler then goes before
    // the part of the object that it calls.
    struct EventUnregisterer {
        AControl* control;
        void operator()(EventHandlerRef handler) const noexcept;
    };
    using EventRegistration = std::unique_ptr<std::remove_pointer_t<EventHandlerRef>, EventUnregisterer>;
    using EventTypes = std::initializer_list<EventTypeSpec>;

    // The caller's user data for RegisterEvents, which must outlive the registration.
    struct EventRecord {
        void* userData[2] = {};
        AControl* control = nullptr;
    };

    static constexpr OSStatus kNotAttachedErr = -2700;

    ~AControl() override;

    // The wrapper of a control; null when it has none.
    static AControl* FromControlRef(ControlRef control);

    // Called by the class factory. Without a parameter the wrapper stays unattached; after a failure the control stays
    // where it is, without a wrapper.
    void Init(AConstructParam* param);
    virtual void Attach(ControlRef control);
    // Lets go of the control, which then outlives the wrapper.
    void Detach() noexcept;

    ControlRef GetControlRef() const override { return fControlRef; }
    WindowRef GetWindow() const { return fWindow; }

    void SetVisible(bool visible, bool redraw) override;
    bool IsVisible() const override;
    void Redraw() override;
    void SetEnabled(bool enabled) override;
    bool IsEnabled() const override;
    virtual void SetActive(bool active);
    virtual bool IsActive() const;

    SInt32 GetValue() const override;
    void SetValue(SInt32 value) override;
    SInt32 GetMaximum() const override;
    void SetMaximum(SInt32 maximum) override;
    SInt32 GetMinimum() const override;
    void SetMinimum(SInt32 minimum) override;

    AQVString GetTitle() const override;
    void SetTitle(const AQVString& title) override;
    AQVString GetText() const override { return {}; }
    void SetText(const AQVString&) override {}
    void SetFont(const ControlFontStyleRec& style) override;
    ControlFontStyleRec GetFont() const override;

    Rect GetBounds() const override;
    Rect GetBestRect() const override;
    void SetBounds(const Rect& bounds) override;
    void MoveBy(SInt16 dh, SInt16 dv) override;

    void SetHelpContent(const AQVString& whenSelected, const AQVString& whenNotSelected) override;
    const AQVString& GetHelpText(bool selected) const { return selected ? fHelpWhenSelected : fHelpWhenNotSelected; }
    OSStatus InstallHelpCallback() override;

    IControl* GetControlContainer() const override;
    // Raises AQVInternalException for a mode other than kBindNone that names no edge.
    void SetBinding(BindMode mode) override;
    BindMode GetBinding() const override { return fBindMode; }
    bool IsContainer() const override { return false; }

    // Decided by equal control IDs.
    bool HasFocus() const override;
    void SetFocus() override;

    // Sends this control a hit that names `source`, and no part.
    void SendHit(IControl* source);

    // Both raise AQVException on failure, but setting a tag that the control does not have is none.
    void SetData(ControlPartCode part, ResType tag, Size size, const void* data);
    void GetData(ControlPartCode part, ResType tag, Size size, void* outData) const;
    template <class Value>
    void SetData(ControlPartCode part, ResType tag, const Value& value) {
        SetData(part, tag, sizeof value, &value);
    }
    template <class Value>
    Value GetData(ControlPartCode part, ResType tag, Value preset = {}) const {
        GetData(part, tag, sizeof preset, &preset);
        return preset;
    }

    // With a null action the control's actions reach OnAction.
    void SetAction(ControlActionUPP action);

    // With a null handler the events reach HandleEvent, whose user data is then the wrapper, or the record.
    [[nodiscard]] EventRegistration RegisterEvents(EventTypes types, EventHandlerUPP handler = nullptr,
                                                   void* userData = nullptr);
    [[nodiscard]] EventRegistration RegisterEvents(EventTypes types, EventHandlerUPP handler, EventRecord& record);
    // The events reach a member of `target`. Whatever that raises is answered with paramErr.
    template <class Target>
    [[nodiscard]] EventRegistration RegisterEvent(EventTypes types, Target* target,
                                                  OSStatus (Target::*member)(EventHandlerCallRef, EventRef)) {
        return RegisterMember(types, target && member ? std::bind_front(member, target) : MemberHandlerRecord());
    }
    // For a registration that has been released from its handle. Unlike the handle, it raises on failure.
    void UnregisterEvent(EventHandlerRef handler);

    bool IsCompositing() const;

protected:
    // The first step of every initialiser.
    void AttachAndBind(const AConstructParam& param);

    // The last step of every initialiser; here it localises the title. An override calls it first.
    virtual void Setup();

    // A class that draws calls this from its Setup. While CanDraw is true, each draw event then runs PreDraw and Draw.
    void InstallDrawHandler();
    virtual bool CanDraw() const { return true; }
    virtual OSStatus PreDraw(EventHandlerCallRef, EventRef, bool /*compositing*/) { return eventNotHandledErr; }
    // The context runs top-down: in the space of the bounds, or from the control's corner with compositing. An answer
    // of eventNotHandledErr lets the system draw as well.
    virtual OSStatus Draw(CGContextRef, bool /*compositing*/) { return eventNotHandledErr; }

    virtual void OnAction(ControlPartCode) {}
    virtual OSStatus HandleEvent(EventHandlerCallRef, EventRef, void* /*userData*/) { return noErr; }

    // The text of a static text or a text field.
    AQVString GetStringData(ResType tag) const;

private:
    using MemberHandlerRecord = std::function<OSStatus(EventHandlerCallRef, EventRef)>;

    EventRegistration RegisterMember(EventTypes types, MemberHandlerRecord member);
    OSStatus DrawFlipped(EventRef event, bool compositing);

    static OSStatus ControlEventHandler(EventHandlerCallRef call, EventRef event, void* userData) noexcept;
    static OSStatus MemberEventHandler(EventHandlerCallRef call, EventRef event, void* userData) noexcept;
    static OSStatus RecordEventHandler(EventHandlerCallRef call, EventRef event, void* userData) noexcept;
    static OSStatus DrawEventHandler(EventHandlerCallRef call, EventRef event, void* userData) noexcept;
    static void ControlActionCallback(ControlRef control, ControlPartCode part) noexcept;
    static OSStatus HelpContentCallback(ControlRef control, Point globalMouse, HMContentRequest request,
                                        HMContentProvidedType* outProvided, HMHelpContentPtr content) noexcept;

    ControlRef fControlRef = nullptr;
    WindowRef fWindow = nullptr;
    AQVString fHelpWhenSelected;
    AQVString fHelpWhenNotSelected;
    bool fHasHelp = false;
    std::map<EventHandlerRef, std::unique_ptr<MemberHandlerRecord>> fEventHandlers;
    OwnedEventHandler fDrawHandler;
    BindMode fBindMode = kBindNone;
};
