/*
 * Keeps a group box with a popup title in step with its panes and their help texts. Setup finds
 * the control's menu and enters the object in a static map; the destructor takes it out again.
 * Inserting a pane files its name and help texts under an index from 0, while menu items count
 * from 1. When the Help Manager asks about an item, the static callback goes from the menu through
 * the map to the control, which picks the text according to the current value.
 */
#include "menus/AMenuGroupControl.h"

#include "menus/MenuSupport.h"
#include "plugin/AHelpTagMap.h"
#include "toolbox/Appearance.h"
#include "toolbox/Windows.h"

// The help callback is given a menu but no user data, so this is how it finds the control. The
// pointers are not owned.
std::map<MenuRef, AMenuGroupControl*> AMenuGroupControl::sMenuGroupsByMenu;

namespace {

ACRControl::AClassFactory<AMenuGroupControl> gFactory("mgrp");

constexpr SInt16 kContentInset = 2;

// A null pane fails before `insert` is called, so the lambdas may dereference it freely. Whatever
// goes wrong inside, the caller sees this one exception, and the first cause is lost.
template <class Insertion>
void ReportingFailedInsertion(const IControl* pane, Insertion&& insert) {
    if (!pane || !DiscardingAll(insert)) {
        throw AQVNotReadyException("AMenuGroupControl::InsertControl - Error Trying to Insert Control");
    }
}

}  // namespace

AMenuGroupControl::~AMenuGroupControl() {
    // Matching on the object and not on fMenuRef also works if Setup failed early, and spares an
    // entry that another control has since made for the same menu reference.
    std::erase_if(sMenuGroupsByMenu, [this](const auto& entry) { return entry.second == this; });
}

void AMenuGroupControl::Setup() {
    AControlGroupControl::Setup();
    fMenuRef = RequireMenu(GetControlPopupMenuHandle(GetControlRef()));
    sMenuGroupsByMenu[fMenuRef] = this;
    fFocusPartHandler =
        RegisterEvent({{kEventClassControl, kEventControlSetFocusPart}}, this, &AMenuGroupControl::OnSetFocusPart);
}

MenuRef AMenuGroupControl::GetMenuRef() const {
    return GetData<MenuRef>(kControlEntireControl, kControlGroupBoxMenuHandleTag);
}

// The result is relative to the control's own corner. With bounds of top 100, left 50, bottom 300,
// right 250 and a title that ends at 120, the inset gives 122, 52, 298, 248, and the offset 22, 2,
// 198, 198.
Rect AMenuGroupControl::GetContentRect() const {
    const Rect bounds = GetBounds();
    Rect content = bounds;
    content.top = GetData<Rect>(kControlEntireControl, kControlGroupBoxTitleRectTag).bottom;
    InsetRect(&content, kContentInset, kContentInset);
    OffsetRect(&content, -bounds.left, -bounds.top);
    return content;
}

void AMenuGroupControl::InsertControl(IControl* pane) {
    ReportingFailedInsertion(pane, [&] { InsertNamedPane(*pane, pane->GetTitle()); });
}

void AMenuGroupControl::InsertControl(IControl* pane, const AQVString& name) {
    ReportingFailedInsertion(pane, [&] { InsertNamedPane(*pane, name); });
}

void AMenuGroupControl::InsertNamedPane(IControl& pane, const AQVString& name) {
    // The pane is already counted as a child: as the third one it gets index 2, and its item is
    // number 3.
    const auto index = static_cast<SInt16>(CountChildren() - 1);
    fPaneIndexByName[name] = index;
    fPaneNameByIndex[index] = name;

    AQVString whenSelected, whenNotSelected;
    // Nothing is stored for a pane without help texts; GetItemHelp then answers an empty text.
    if (AHelpTagMap::GetInstance().GetHelpTags(name, whenSelected, whenNotSelected)) {
        fHelpWhenSelected[index] = whenSelected;
        fHelpWhenNotSelected[index] = whenNotSelected;
    }
    AControlGroupControl::InsertControl(&pane);
}

void AMenuGroupControl::AddItem(const AQVString& text) {
    MenuRef menu = GetMenuRef();
    AppendMenuItem(menu, text);
    SetMaximum(GetMaximum() + 1);
    // std::exchange answers the old flag, so item 1 is deleted on the first call only. Appending
    // first means that the menu is never empty in between.
    if (!std::exchange(fPlaceholderDeleted, true)) DeleteMenuItem(menu, 1);
}

MenuItemIndex AMenuGroupControl::RequireItem(SInt32 index) const {
    // The limit is the control's maximum, not a count of the menu: with a maximum of 3, the
    // numbers 1 to 3 pass while 0 and 4 raise.
    if (index <= 0 || index > GetMaximum()) throw AQVBadParameterException("Index out of bounds!");
    return static_cast<MenuItemIndex>(index);
}

void AMenuGroupControl::SetItemText(SInt32 index, const AQVString& text) {
    const MenuItemIndex item = RequireItem(index);
    SetMenuItemText(GetMenuRef(), item, text);
}

AQVString AMenuGroupControl::GetItemText(SInt32 index) const {
    const MenuItemIndex item = RequireItem(index);
    CFStringRef text = nullptr;
    ThrowIfError(CopyMenuItemTextAsCFString(GetMenuRef(), item, &text), "Failed to get the item text");
    return AQVString(text, kQVStringCategoryImmutable);
}

// The popup's focus ring reaches above the bounds, where nothing else would redraw it.
OSStatus AMenuGroupControl::OnSetFocusPart(EventHandlerCallRef, EventRef event) {
    if (GetEventKind(event) != kEventControlSetFocusPart) return eventNotHandledErr;

    ControlPartCode part = kControlFocusNoPart;
    ControlRef control = nullptr;
    GetEventParameter(event, kEventParamControlPart, typeControlPartCode, part);
    GetEventParameter(event, kEventParamDirectObject, typeControlRef, control);
    if (control == GetControlRef() && (part == kControlFocusNextPart || part == kControlFocusPrevPart)) {
        SInt32 outset = 0;
        GetThemeMetric(kThemeMetricFocusRectOutset, &outset);
        const Rect bounds = GetBounds();
        // With a top of 40 and an outset of 3, the strip covers 37 to 40 over the control's full
        // width.
        const Rect strip{ToCoordinate(bounds.top - outset), bounds.left, bounds.top, bounds.right};
        InvalWindowRect(GetWindow(), &strip);
    }
    // The event is passed on even after the redraw is requested, so that the standard handling
    // still moves the focus.
    return eventNotHandledErr;
}

OSStatus AMenuGroupControl::InstallMenuHelpCallback() {
    if (!fMenuRef) return noErr;
    return HMInstallMenuItemContentCallback(fMenuRef, NewHMMenuItemContentUPP(MenuItemHelpContentCallback));
}

const AQVString& AMenuGroupControl::GetItemHelp(MenuItemIndex item) const {
    static const AQVString kNoText;
    // An item number of 0 becomes -1, which no pane has, so the answer is the empty text.
    const auto index = static_cast<SInt16>(item - 1);
    // Where there is nothing else to choose, it is no news that the pane is the current selection.
    const bool selected = CountChildren() > 1 && GetValue() == index;
    // With three panes and a value of 1, item 2 gets its selected text and items 1 and 3 their
    // other one.
    const TextsByPane& texts = selected ? fHelpWhenSelected : fHelpWhenNotSelected;
    const auto entry = texts.find(index);
    return entry == texts.end() ? kNoText : entry->second;
}

OSStatus AMenuGroupControl::MenuItemHelpContentCallback(const MenuTrackingData* tracking, HMContentRequest request,
                                                        HMContentProvidedType* outProvided,
                                                        HMHelpContentPtr content) noexcept {
    if (!outProvided) return noErr;
    *outProvided = kHMContentNotProvided;
    if (request != kHMSupplyContent || !tracking || !content) return noErr;

    const auto entry = sMenuGroupsByMenu.find(tracking->menu);
    if (entry == sMenuGroupsByMenu.end()) return noErr;

    // This is a noexcept callback, so an exception that got out would end the program. After a
    // failure the help tag is simply left out.
    DiscardingAll([&] {
        AnswerMenuItemHelp(entry->second->GetItemHelp(tracking->itemUnderMouse), tracking->itemRect, *outProvided,
                           *content);
    });
    return noErr;
}
