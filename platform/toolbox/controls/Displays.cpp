#include "toolbox/controls/Displays.h"

#include <QMouseEvent>

#include "toolbox/internal/QtConversions.h"
#include "toolbox/internal/Theme.h"

namespace {

// Reads Designer's "Qt::AlignRight|Qt::AlignVCenter".
Qt::Alignment ParseAlignment(const QString& flags) {
    const auto pick = [&](std::initializer_list<std::pair<const char*, Qt::Alignment>> choices, Qt::Alignment preset) {
        const auto found = std::ranges::find_if(choices, [&](const auto& each) { return flags.contains(each.first); });
        return found == choices.end() ? preset : found->second;
    };
    return pick({{"AlignRight", Qt::AlignRight}, {"AlignHCenter", Qt::AlignHCenter}, {"AlignCenter", Qt::AlignHCenter}},
                Qt::AlignLeft) |
           pick({{"AlignTop", Qt::AlignTop}, {"AlignBottom", Qt::AlignBottom}}, Qt::AlignVCenter);
}

}  // namespace

StaticText::StaticText(const NibWidget& nib) {
    GetView().setTextFormat(Qt::PlainText);
    GetView().setText(nib.Text("text"));
    GetView().setAlignment(ParseAlignment(nib.Text("alignment")));
    GetView().setWordWrap(nib.Flag("wordWrap"));
}

OSStatus StaticText::AccessData(const DataAccess& access) {
    if (access.tag != kControlStaticTextCFStringTag) return ControlObject::AccessData(access);
    return access.ServeText(GetView().text(), [&](const QString& text) { GetView().setText(text); });
}

void StaticText::ShowAlignment(Qt::Alignment horizontal) {
    GetView().setAlignment(horizontal | (GetView().alignment() & Qt::AlignVertical_Mask));
}

Icon::Icon(const NibWidget&) { GetView().setAlignment(Qt::AlignCenter); }

OSStatus Icon::AccessData(const DataAccess& access) {
    if (access.tag != kControlContentTag) return ControlObject::AccessData(access);
    return access.ServeIcon([&](const QIcon& icon) {
        GetView().setPixmap(icon.pixmap(kLargeIconSize.boundedTo(GetView().size()), GetView().devicePixelRatio()));
    });
}

OSStatus Icon::HandleEvent(EventObject& event) {
    Point mouse{};
    if (event.Is(kEventClassControl, kEventControlHitTest) &&
        GetEventParameter(&event, kEventParamMouseLocation, typeQDPoint, mouse) == noErr &&
        Bounds().contains(mouse.h, mouse.v)) {
        SetEventParameter(&event, kEventParamControlPart, typeControlPartCode, kControlIconPart);
    }
    return ControlObject::HandleEvent(event);
}

bool Icon::FilterInput(QEvent& event) {
    // The widget that accepts the press is the one that gets the release.
    if (event.type() == QEvent::MouseButtonPress) return true;
    if (event.type() != QEvent::MouseButtonRelease) return false;
    const auto& mouse = static_cast<QMouseEvent&>(event);
    if (mouse.button() != Qt::LeftButton) return false;

    EventObject test = MakeEvent(kEventControlHitTest);
    SetEventParameter(&test, kEventParamMouseLocation, typeQDPoint, ToPoint(GetView().mapToParent(mouse.pos())));
    Send(test);
    ControlPartCode part = kControlNoPart;
    GetEventParameter(&test, kEventParamControlPart, typeControlPartCode, part);
    if (part != kControlNoPart) Hit(part);
    return true;
}

ChasingArrows::ChasingArrows(const NibWidget&) {
    GetView().setTextVisible(false);
    SetAnimating(true);
}

OSStatus ChasingArrows::AccessData(const DataAccess& access) {
    if (access.tag != kControlChasingArrowsAnimatingTag) return ControlObject::AccessData(access);
    return access.Serve<Boolean>([&] { return GetView().maximum() == 0; },
                                 [&](Boolean animating) { SetAnimating(animating); });
}

// A bar without a range is busy; one with a range and no value is empty.
void ChasingArrows::SetAnimating(bool animating) {
    GetView().setRange(0, animating ? 0 : 1);
    GetView().reset();
}

Separator::Separator(const NibWidget&) { GetView().setFrameShadow(QFrame::Sunken); }

void Separator::Resized() {
    GetView().setFrameShape(GetView().height() > GetView().width() ? QFrame::VLine : QFrame::HLine);
}
