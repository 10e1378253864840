// The wrapper of a control that embeds others. It owns their wrappers, and moves them by their bind modes when its own
// bounds change.
#pragma once

#include <vector>

#include "controls/AControl.h"

// How far each edge of a container moves, in pixels.
struct ABoundsOffset {
    SInt32 fLeft = 0;
    SInt32 fTop = 0;
    SInt32 fRight = 0;
    SInt32 fBottom = 0;

    bool operator==(const ABoundsOffset&) const = default;
};

inline constexpr ABoundsOffset kNoOffset;

class AContainerControl : public AControl {
public:
    ~AContainerControl() override;

    // Also wraps the embedded controls; one that cannot be wrapped stays in place and is no child. With an owner, the
    // control moves into it and fills its content rectangle, and is disposed of if the initialisation fails.
    void Init(AConstructParam* param);

    void SetEnabled(bool enabled) override;
    void SetBounds(const Rect& bounds) override;
    bool IsContainer() const override { return true; }

    // Moves the child's control into this one and adds the child; with `place` it is given the content rectangle.
    virtual void Embed(ACreatableRef<IControl> child, bool place);
    virtual void PlaceChild(IControl* child);
    virtual Rect GetContentRect() const { return GetBounds(); }
    virtual void AddChild(ACreatableRef<IControl> child);
    virtual void ApplyBoundsOffset(const ABoundsOffset& offset);

    // Borrowed and never null. Raises AQVBadParameterException for an index that is not below the count.
    IControl* GetChild(UInt32 index) const;
    UInt32 CountChildren() const { return static_cast<UInt32>(fControls.size()); }
    // Answers the container's reference, which is empty for a control that is no child. Dropping it releases the child.
    ACreatableRef<IControl> RemoveChild(IControl* child);

protected:
    // For the kinds whose first embedded control in a nib is only a placeholder.
    static void DisposeFirstSubControl(ControlRef control);

private:
    void WrapSubControls(const AControlsBinder* binder);
    void DetachTree() noexcept;

    std::vector<ACreatableRef<IControl>> fControls;
    Rect fLastBounds{};  // All zeros until the first change.
};
