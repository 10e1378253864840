// A data browser: a list with columns and containers. The wrapper holds no items; it connects the browser to a data
// source that describes them and to a listener that hears what happens to them.
#pragma once

#include "controls/ABrowserListener.h"
#include "controls/AControl.h"
#include "controls/ADataSource.h"

class ABrowserControl : public AControl {
public:
    struct ScrollBars {
        bool horizontal = false;
        bool vertical = false;
    };

    // Neither is owned: each must outlive the browser, or be set to null first.
    void SetDataSource(ADataSource* source) { fDataSource = source; }
    void SetListener(ABrowserListener* listener) { fListener = listener; }

    // Adds all the items of the data source. Raises AQVNotReadyException without one.
    virtual void LoadItems();
    // Adds the item with all that the data source has below it.
    void AddItem(DataBrowserItemID item, DataBrowserItemID parent, DataBrowserPropertyID presort);
    void RemoveItem(DataBrowserItemID item, DataBrowserItemID parent, DataBrowserPropertyID presort);

    void SetSelectedItem(DataBrowserItemID item);
    void SelectRow(DataBrowserTableViewRowIndex row) { SetSelectedItem(GetItemAtRow(row)); }
    // kDataBrowserNoItem when nothing is selected.
    DataBrowserItemID GetSelectedItem() const;

    // These three answer 0 for what the browser does not show.
    DataBrowserTableViewRowIndex GetRowOfItem(DataBrowserItemID item) const;
    DataBrowserItemID GetItemAtRow(DataBrowserTableViewRowIndex row) const;
    DataBrowserPropertyID GetColumnProperty(UInt32 column) const;

    void SetRowHeight(DataBrowserItemID item, UInt16 height);
    OSStatus GetItemPartBounds(DataBrowserPropertyID property, DataBrowserItemID item, DataBrowserPropertyPart part,
                               Rect* outBounds) const;
    void SetDisclosureColumn(DataBrowserPropertyID property, bool expandableRows);
    void TogglePropertyFlags(DataBrowserPropertyID property, DataBrowserPropertyFlags flags);

    ScrollBars GetScrollBars() const;
    // Also scrolls to the top left.
    void SetScrollBars(bool vertical, bool horizontal);
    // The bounds without the focus ring and the scroll bars.
    Rect GetListContentRect() const;

    // For a pane to register: redraws the list when it is deactivated, and leaves every event to the next handler.
    virtual OSStatus HandleBrowserEvent(EventHandlerCallRef call, EventRef event, void* userData);

protected:
    void Setup() override;

private:
    void AddChildren(DataBrowserItemID parent, DataBrowserPropertyID presort);
    OSStatus SupplyItemData(DataBrowserItemID item, DataBrowserPropertyID property, DataBrowserItemDataRef data);
    void TellListener(DataBrowserItemID item, DataBrowserItemNotification message);
    void InvalidateRow(DataBrowserItemID item);
    CFStringRef GetItemHelpText(DataBrowserItemID item, DataBrowserPropertyID property) const;

    static OSStatus ItemDataCallback(ControlRef control, DataBrowserItemID item, DataBrowserPropertyID property,
                                     DataBrowserItemDataRef data, Boolean setValue) noexcept;
    static void ItemNotificationCallback(ControlRef control, DataBrowserItemID item,
                                         DataBrowserItemNotification message) noexcept;
    static void ItemHelpContentCallback(ControlRef control, DataBrowserItemID item, DataBrowserPropertyID property,
                                        HMContentRequest request, HMContentProvidedType* outProvided,
                                        HMHelpContentPtr content) noexcept;

    ADataSource* fDataSource = nullptr;
    ABrowserListener* fListener = nullptr;
    DataBrowserPropertyID fColumnProperty = kDataBrowserItemNoProperty;  // Of the first column, once it was needed.
};
