/*
 * Joins the system's data browser to a data source and a listener. Items are pushed in from the
 * source, parent before children, while their values are pulled later through the static callbacks
 * that Setup installs. Each callback turns the ControlRef back into its object, checks what it
 * needs and forwards the call in a wrapper for exceptions. Notifications can arrive while items
 * are still being added, so the source and the listener can change in the middle of an operation.
 */
#include "controls/ABrowserControl.h"

#include "plugin/EventBoundary.h"
#include "toolbox/Appearance.h"
#include "toolbox/Windows.h"

namespace {

ACRControl::AClassFactory<ABrowserControl> gFactory("dbrs");

constexpr SInt16 kDeactivationInset = 5;

using ItemTrait = bool (ADataSource::*)(DataBrowserItemID, Boolean*);
using ListenerOperation = void (ABrowserListener::*)(ABrowserControl*, DataBrowserItemID);

// Pairs a property that the browser asks about an item as a whole with the question to the source.
// Null for other properties, which SupplyItemData then reports as not supported.
ItemTrait TraitFor(DataBrowserPropertyID property) {
    switch (property) {
        case kDataBrowserItemIsActiveProperty: return &ADataSource::IsItemActive;
        case kDataBrowserItemIsSelectableProperty: return &ADataSource::IsItemSelectable;
        case kDataBrowserItemIsEditableProperty: return &ADataSource::IsItemEditable;
        case kDataBrowserItemIsContainerProperty: return &ADataSource::IsItemContainer;
        case kDataBrowserContainerIsOpenableProperty: return &ADataSource::IsContainerOpenable;
        case kDataBrowserContainerIsClosableProperty: return &ADataSource::IsContainerClosable;
        case kDataBrowserContainerIsSortableProperty: return &ADataSource::IsContainerSortable;
        default: return nullptr;
    }
}

// Null for a message that has no listener method; TellListener then calls nothing for it.
ListenerOperation OperationFor(DataBrowserItemNotification message) {
    switch (message) {
        case kDataBrowserItemAdded: return &ABrowserListener::OnItemAdded;
        case kDataBrowserItemRemoved: return &ABrowserListener::OnItemRemoved;
        case kDataBrowserEditStarted: return &ABrowserListener::OnEditStarted;
        case kDataBrowserEditStopped: return &ABrowserListener::OnEditStopped;
        case kDataBrowserItemSelected: return &ABrowserListener::OnItemSelected;
        case kDataBrowserItemDeselected: return &ABrowserListener::OnItemDeselected;
        case kDataBrowserItemDoubleClicked: return &ABrowserListener::OnItemDoubleClicked;
        case kDataBrowserContainerOpened: return &ABrowserListener::OnContainerOpened;
        case kDataBrowserContainerClosing: return &ABrowserListener::OnContainerClosing;
        case kDataBrowserContainerClosed: return &ABrowserListener::OnContainerClosed;
        case kDataBrowserContainerSorting: return &ABrowserListener::OnContainerSorting;
        case kDataBrowserContainerSorted: return &ABrowserListener::OnContainerSorted;
        case kDataBrowserUserToggledContainer: return &ABrowserListener::OnContainerToggled;
        case kDataBrowserSelectionSetChanged: return &ABrowserListener::OnSelectionChanged;
        default: return nullptr;
    }
}

// Null when the control has no wrapper, or one of another class, because dynamic_cast passes null
// on. The callbacks test for it.
ABrowserControl* BrowserOf(ControlRef control) {
    return dynamic_cast<ABrowserControl*>(AControl::FromControlRef(control));
}

// A metric that cannot be read counts as 0, so it takes no room in GetListContentRect.
SInt16 MetricOf(ThemeMetric metric) {
    SInt32 value = 0;
    GetThemeMetric(metric, &value);
    return ToCoordinate(value);
}

}  // namespace

void ABrowserControl::Setup() {
    AControl::Setup();
    const DataBrowserCallbacks callbacks{kDataBrowserLatestCallbacks, ItemDataCallback, ItemNotificationCallback,
                                         ItemHelpContentCallback};
    ThrowIfError(SetDataBrowserCallbacks(GetControlRef(), &callbacks), "Can not set callbacks for the view");
}

// kDataBrowserNoItem stands for the invisible root, so this starts at the top level. AddChildren
// would quietly add nothing without a source, hence the test here.
void ABrowserControl::LoadItems() {
    if (!fDataSource) throw AQVNotReadyException("Data source is not defined yet");
    AddChildren(kDataBrowserNoItem, kDataBrowserItemNoProperty);
}

// The item goes in before its children, since they name it as their parent. With A holding B, and
// C beside A, the order is A, B, C. The source must describe a finite tree, because the recursion
// ends only where an item has no children.
void ABrowserControl::AddItem(DataBrowserItemID item, DataBrowserItemID parent, DataBrowserPropertyID presort) {
    ThrowIfError(AddDataBrowserItems(GetControlRef(), parent, 1, &item, presort), "Can not add item in view");
    AddChildren(item, presort);
}

// The listener hears of each item, and may change the source meanwhile, so it is asked anew at every step.
void ABrowserControl::AddChildren(DataBrowserItemID parent, DataBrowserPropertyID presort) {
    // If the listener cuts the source from three items to one while item 0 is added, the loop ends
    // at index 1. If it sets the source to null, the loop ends as well.
    for (UInt32 index = 0; fDataSource && index < fDataSource->CountItems(parent); ++index) {
        AddItem(fDataSource->GetItem(parent, index), parent, presort);
    }
}

// Only the browser's entry goes; the data source is not told and has to be changed separately.
void ABrowserControl::RemoveItem(DataBrowserItemID item, DataBrowserItemID parent, DataBrowserPropertyID presort) {
    ThrowIfError(RemoveDataBrowserItems(GetControlRef(), parent, 1, &item, presort), "Can not delete item from view");
}

// Assigning replaces the whole selection, where adding would extend it.
void ABrowserControl::SetSelectedItem(DataBrowserItemID item) {
    ThrowIfError(SetDataBrowserSelectedItems(GetControlRef(), 1, &item, kDataBrowserItemsAssign),
                 "Can not set cur selection");
}

// The anchor has two ends, which differ when several items are selected; the first one is
// answered.
DataBrowserItemID ABrowserControl::GetSelectedItem() const {
    DataBrowserItemID first = kDataBrowserNoItem;
    DataBrowserItemID last = kDataBrowserNoItem;
    ThrowIfError(GetDataBrowserSelectionAnchor(GetControlRef(), &first, &last), "Can not get current selection");
    return first;
}

// The status is dropped here and in the next two methods: the starting value is the answer when
// the browser finds nothing.
DataBrowserTableViewRowIndex ABrowserControl::GetRowOfItem(DataBrowserItemID item) const {
    DataBrowserTableViewRowIndex row = 0;
    GetDataBrowserTableViewItemRow(GetControlRef(), item, &row);
    return row;
}

DataBrowserItemID ABrowserControl::GetItemAtRow(DataBrowserTableViewRowIndex row) const {
    DataBrowserItemID item = kDataBrowserNoItem;
    GetDataBrowserTableViewItemID(GetControlRef(), row, &item);
    return item;
}

// InvalidateRow relies on kDataBrowserItemNoProperty for a missing column, and asks again the next
// time.
DataBrowserPropertyID ABrowserControl::GetColumnProperty(UInt32 column) const {
    DataBrowserPropertyID property = kDataBrowserItemNoProperty;
    GetDataBrowserTableViewColumnProperty(GetControlRef(), column, &property);
    return property;
}

void ABrowserControl::SetRowHeight(DataBrowserItemID item, UInt16 height) {
    SetDataBrowserTableViewItemRowHeight(GetControlRef(), item, height);
}

// Takes the property before the item, the reverse of the system call. Both are plain integers, so
// the compiler does not notice swapped arguments.
OSStatus ABrowserControl::GetItemPartBounds(DataBrowserPropertyID property, DataBrowserItemID item,
                                            DataBrowserPropertyPart part, Rect* outBounds) const {
    return GetDataBrowserItemPartBounds(GetControlRef(), item, property, part, outBounds);
}

void ABrowserControl::SetDisclosureColumn(DataBrowserPropertyID property, bool expandableRows) {
    SetDataBrowserListViewDisclosureColumn(GetControlRef(), property, expandableRows);
}

// Flips the given flags and keeps the rest: 0101 present with 0100 given leaves 0001, and a second
// call brings 0101 back. If the flags cannot be read, they count as 0 and exactly the given ones
// are set.
void ABrowserControl::TogglePropertyFlags(DataBrowserPropertyID property, DataBrowserPropertyFlags flags) {
    DataBrowserPropertyFlags present = 0;
    GetDataBrowserPropertyFlags(GetControlRef(), property, &present);
    SetDataBrowserPropertyFlags(GetControlRef(), property, present ^ flags);
}

ABrowserControl::ScrollBars ABrowserControl::GetScrollBars() const {
    Boolean horizontal = false;
    Boolean vertical = false;
    GetDataBrowserHasScrollBars(GetControlRef(), &horizontal, &vertical);
    return {horizontal != 0, vertical != 0};
}

// Takes the vertical bar first, while the system call and ScrollBars have the horizontal one
// first.
void ABrowserControl::SetScrollBars(bool vertical, bool horizontal) {
    SetDataBrowserHasScrollBars(GetControlRef(), horizontal, vertical);
    // A change of position makes the browser lay its bars out anew.
    SetDataBrowserScrollPosition(GetControlRef(), 1, 1);
    // Moving straight to (0, 0) would be no change for a list that is already there, hence the
    // detour through (1, 1).
    SetDataBrowserScrollPosition(GetControlRef(), 0, 0);
}

// Bounds of 200 by 100 at the origin, with an outset of 3, shrink to 3..197 by 3..97. If both bars
// are shown and 15 wide, the right edge becomes 182 and the bottom 82. The horizontal bar costs
// height, the vertical one width.
Rect ABrowserControl::GetListContentRect() const {
    Rect content = GetBounds();
    const SInt16 outset = MetricOf(kThemeMetricFocusRectOutset);
    InsetRect(&content, outset, outset);

    const ScrollBars bars = GetScrollBars();
    if (bars.horizontal) content.bottom -= MetricOf(kThemeMetricScrollBarWidth);
    if (bars.vertical) content.right -= MetricOf(kThemeMetricScrollBarWidth);
    return content;
}

OSStatus ABrowserControl::HandleBrowserEvent(EventHandlerCallRef, EventRef event, void*) {
    if (GetEventKind(event) == kEventControlDeactivate) {
        // A margin is left out of the redraw: in a control from 0 to 100, the part from 5 to 95 is
        // invalidated.
        Rect list = GetBounds();
        InsetRect(&list, kDeactivationInset, kDeactivationInset);
        InvalWindowRect(GetWindow(), &list);
    }
    return eventNotHandledErr;
}

// Expects a data source, which ItemDataCallback has checked. Properties from
// kDataBrowserFirstColumnProperty upward belong to columns, and the source fills in their data
// itself. Lower ones are the browser's own questions, answered with a Boolean.
OSStatus ABrowserControl::SupplyItemData(DataBrowserItemID item, DataBrowserPropertyID property,
                                         DataBrowserItemDataRef data) {
    if (property >= kDataBrowserFirstColumnProperty) return fDataSource->GetItemData(item, property, data);

    const ItemTrait trait = TraitFor(property);
    Boolean value = false;
    // The source returns whether it has an answer, and puts the answer itself into `value`. A
    // false return is therefore not a "no", but leaves the property unsupported.
    if (!trait || !(fDataSource->*trait)(item, &value)) return errDataBrowserPropertyNotSupported;
    return SetDataBrowserItemDataBooleanValue(data, value);
}

void ABrowserControl::TellListener(DataBrowserItemID item, DataBrowserItemNotification message) {
    // The listener may release the browser.
    const auto keep = ACreatableRef<ABrowserControl>::Retain(this);
    // The children go in first, so that the listener finds them when it hears of the opening. If
    // adding them raises, the listener is not told.
    if (message == kDataBrowserContainerOpened) AddChildren(item, kDataBrowserItemNoProperty);
    // The listener is tested again although the callback did so, because adding children sends
    // notifications in which it may have been taken away.
    if (const ListenerOperation operation = OperationFor(message); operation && fListener) {
        (fListener->*operation)(this, item);
    }
    // This still uses the object after the listener has run, which is why `keep` has to last to
    // the end of the method.
    if (message == kDataBrowserItemDeselected && IsSystem10_2()) InvalidateRow(item);
}

void ABrowserControl::InvalidateRow(DataBrowserItemID item) {
    if (fColumnProperty == kDataBrowserItemNoProperty) fColumnProperty = GetColumnProperty(0);
    Rect row{};
    if (GetItemPartBounds(fColumnProperty, item, kDataBrowserPropertyContentPart, &row) != noErr) return;

    const Rect bounds = GetBounds();
    row.left = bounds.left;
    row.right = bounds.right;
    InvalWindowRect(GetWindow(), &row);
}

// The state goes along so that the source can choose the text by it, for example for a selected
// item. It is 0 when it cannot be read.
CFStringRef ABrowserControl::GetItemHelpText(DataBrowserItemID item, DataBrowserPropertyID property) const {
    if (!fDataSource) throw AQVNotReadyException("ADataSource is not defined yet!");
    DataBrowserItemState state = 0;
    GetDataBrowserItemState(GetControlRef(), item, &state);
    return fDataSource->GetHelpText(item, property, state);
}

OSStatus ABrowserControl::ItemDataCallback(ControlRef control, DataBrowserItemID item, DataBrowserPropertyID property,
                                           DataBrowserItemDataRef data, Boolean setValue) noexcept {
    ABrowserControl* browser = BrowserOf(control);
    // With `setValue` the browser wants to store an edited value. That is refused, so edits do not
    // reach the source this way.
    if (setValue || !browser || !browser->fDataSource) return errDataBrowserPropertyNotSupported;
    // An exception that left this noexcept function would end the process, so the work runs inside
    // the boundary.
    return AtEventBoundary([&] { return browser->SupplyItemData(item, property, data); });
}

void ABrowserControl::ItemNotificationCallback(ControlRef control, DataBrowserItemID item,
                                               DataBrowserItemNotification message) noexcept {
    ABrowserControl* browser = BrowserOf(control);
    // Without a listener TellListener does not run at all, so opening a container adds no children
    // from here and a deselected row is not invalidated.
    if (browser && browser->fListener) DiscardingAll([&] { browser->TellListener(item, message); });
}

void ABrowserControl::ItemHelpContentCallback(ControlRef control, DataBrowserItemID item,
                                              DataBrowserPropertyID property, HMContentRequest request,
                                              HMContentProvidedType* outProvided, HMHelpContentPtr content) noexcept {
    const ABrowserControl* browser = BrowserOf(control);
    // Only requests to supply content are served. A request to dispose of it needs no work, since
    // nothing is allocated for the content here.
    if (!browser || request != kHMSupplyContent || item == kDataBrowserNoItem || !outProvided || !content) return;

    const auto text = ValueOrOnAnyError<CFStringRef>(nullptr, [&] { return browser->GetItemHelpText(item, property); });
    if (CFStringGetLength(text) == 0) {
        *outProvided = kHMContentNotProvided;
        return;
    }
    content->version = kMacHelpVersion;
    content->tagSide = kHMDefaultSide;
    content->content[kHMMinimumContentIndex] = {kHMCFStringContent, text};
    *outProvided = kHMContentProvided;
}
