// The data browser: a list with columns, whose items may contain others. It knows only the items' IDs and their tree,
// and asks its callbacks for the rest. The user can select one item and open containers, but neither edit nor sort.
//
// Every call answers paramErr for a control of another kind, and a call that fails leaves its outputs alone.
#pragma once

#include "toolbox/HelpTags.h"
#include "toolbox/ToolboxTypes.h"

inline constexpr OSStatus errDataBrowserItemNotFound = -4971;
inline constexpr OSStatus errDataBrowserPropertyNotFound = -4972;
inline constexpr OSStatus errDataBrowserInvalidPropertyPart = -4973;
inline constexpr OSStatus errDataBrowserPropertyNotSupported = -4979;

using DataBrowserItemID = UInt32;
// As a container, the top level.
inline constexpr DataBrowserItemID kDataBrowserNoItem = 0;

// A column is a property too. Whether an item is active, selectable and a container is asked when it is added, and
// whether it may open or close when the user tries. Without an answer it is no container, and is all the rest.
using DataBrowserPropertyID = UInt32;
inline constexpr DataBrowserPropertyID kDataBrowserItemNoProperty = 0;
inline constexpr DataBrowserPropertyID kDataBrowserItemIsActiveProperty = 1;
inline constexpr DataBrowserPropertyID kDataBrowserItemIsSelectableProperty = 2;
inline constexpr DataBrowserPropertyID kDataBrowserItemIsEditableProperty = 3;
inline constexpr DataBrowserPropertyID kDataBrowserItemIsContainerProperty = 4;
inline constexpr DataBrowserPropertyID kDataBrowserContainerIsOpenableProperty = 5;
inline constexpr DataBrowserPropertyID kDataBrowserContainerIsClosableProperty = 6;
inline constexpr DataBrowserPropertyID kDataBrowserContainerIsSortableProperty = 7;
// The IDs below this one are the toolbox's.
inline constexpr DataBrowserPropertyID kDataBrowserFirstColumnProperty = 12;

// Where the item-data callback puts its answer.
using DataBrowserItemDataRef = struct DataBrowserItemData*;
OSStatus SetDataBrowserItemDataBooleanValue(DataBrowserItemDataRef data, Boolean value);
OSStatus SetDataBrowserItemDataText(DataBrowserItemDataRef data, CFStringRef text);

// Those about editing and sorting are never sent.
enum DataBrowserItemNotification : UInt32 {
    kDataBrowserItemAdded = 1,
    kDataBrowserItemRemoved = 2,
    kDataBrowserEditStarted = 3,
    kDataBrowserEditStopped = 4,
    kDataBrowserItemSelected = 5,
    kDataBrowserItemDeselected = 6,
    kDataBrowserItemDoubleClicked = 7,
    kDataBrowserContainerOpened = 8,
    kDataBrowserContainerClosing = 9,
    kDataBrowserContainerClosed = 10,
    kDataBrowserContainerSorting = 11,
    kDataBrowserContainerSorted = 12,
    kDataBrowserSelectionSetChanged = 14,   // Follows the single items' notifications, and names no item.
    kDataBrowserUserToggledContainer = 16,  // Follows those of the opening or closing.
};

// The notification callback may change the items or dispose of the browser; the other two only answer.
using DataBrowserItemDataUPP = OSStatus (*)(ControlRef browser, DataBrowserItemID item, DataBrowserPropertyID property,
                                            DataBrowserItemDataRef data, Boolean setValue);
using DataBrowserItemNotificationUPP = void (*)(ControlRef browser, DataBrowserItemID item,
                                                DataBrowserItemNotification message);
using DataBrowserItemHelpContentUPP = void (*)(ControlRef browser, DataBrowserItemID item,
                                               DataBrowserPropertyID property, HMContentRequest request,
                                               HMContentProvidedType* outProvided, HMHelpContentPtr content);

inline constexpr UInt32 kDataBrowserLatestCallbacks = 0;
struct DataBrowserCallbacks {
    UInt32 version = kDataBrowserLatestCallbacks;
    DataBrowserItemDataUPP itemDataCallback = nullptr;
    DataBrowserItemNotificationUPP itemNotificationCallback = nullptr;
    DataBrowserItemHelpContentUPP itemHelpContentCallback = nullptr;
};
OSStatus SetDataBrowserCallbacks(ControlRef browser, const DataBrowserCallbacks* callbacks);

// Items go to the end of their container, which stays closed if it is. One that the browser has already stays where it
// is. `preSortProperty` only promises that the items come in order, which is of no use to a list that does not sort.
OSStatus AddDataBrowserItems(ControlRef browser, DataBrowserItemID container, UInt32 count,
                             const DataBrowserItemID* items, DataBrowserPropertyID preSortProperty);
// What the items contain goes with them. Nothing is removed unless all of them are in that container.
OSStatus RemoveDataBrowserItems(ControlRef browser, DataBrowserItemID container, UInt32 count,
                                const DataBrowserItemID* items, DataBrowserPropertyID preSortProperty);

using DataBrowserSetOption = UInt32;
inline constexpr DataBrowserSetOption kDataBrowserItemsAssign = 1;
// Takes one item at most; none, or kDataBrowserNoItem, clears the selection. One that is not selectable is paramErr.
OSStatus SetDataBrowserSelectedItems(ControlRef browser, UInt32 count, const DataBrowserItemID* items,
                                     DataBrowserSetOption operation);
// Both are the selected item, or kDataBrowserNoItem.
OSStatus GetDataBrowserSelectionAnchor(ControlRef browser, DataBrowserItemID* outFirst, DataBrowserItemID* outLast);

using DataBrowserItemState = UInt32;
inline constexpr DataBrowserItemState kDataBrowserItemIsSelected = 1 << 0;
inline constexpr DataBrowserItemState kDataBrowserContainerIsOpen = 1 << 1;
OSStatus GetDataBrowserItemState(ControlRef browser, DataBrowserItemID item, DataBrowserItemState* outState);

// Rows and columns count from 0. The items of a closed container have no row.
using DataBrowserTableViewRowIndex = UInt32;
OSStatus GetDataBrowserTableViewItemRow(ControlRef browser, DataBrowserItemID item,
                                        DataBrowserTableViewRowIndex* outRow);
OSStatus GetDataBrowserTableViewItemID(ControlRef browser, DataBrowserTableViewRowIndex row,
                                       DataBrowserItemID* outItem);
OSStatus SetDataBrowserTableViewItemRowHeight(ControlRef browser, DataBrowserItemID item, UInt16 height);
OSStatus GetDataBrowserTableViewColumnProperty(ControlRef browser, UInt32 column, DataBrowserPropertyID* outProperty);

using DataBrowserPropertyPart = OSType;
inline constexpr DataBrowserPropertyPart kDataBrowserPropertyContentPart = '----';
// In the space of the browser's bounds.
OSStatus GetDataBrowserItemPartBounds(ControlRef browser, DataBrowserItemID item, DataBrowserPropertyID property,
                                      DataBrowserPropertyPart part, Rect* outBounds);

// The column that indents the items and has the containers' triangles: at first, the first. kDataBrowserItemNoProperty
// takes the triangles away. Rows keep their height, whatever `expandableRows` says.
OSStatus SetDataBrowserListViewDisclosureColumn(ControlRef browser, DataBrowserPropertyID column,
                                                Boolean expandableRows);

// A column's flags start at 0 and are only stored.
using DataBrowserPropertyFlags = UInt32;
OSStatus GetDataBrowserPropertyFlags(ControlRef browser, DataBrowserPropertyID property,
                                     DataBrowserPropertyFlags* outFlags);
OSStatus SetDataBrowserPropertyFlags(ControlRef browser, DataBrowserPropertyID property,
                                     DataBrowserPropertyFlags flags);

// A browser starts with a vertical bar. A bar stays whether or not there is anything to scroll.
OSStatus GetDataBrowserHasScrollBars(ControlRef browser, Boolean* outHorizontal, Boolean* outVertical);
OSStatus SetDataBrowserHasScrollBars(ControlRef browser, Boolean horizontal, Boolean vertical);
// In pixels.
OSStatus SetDataBrowserScrollPosition(ControlRef browser, UInt32 top, UInt32 left);
