/*
 * Carries out data browser calls on the Browser behind a ControlRef and on the QTreeWidget that it
 * wraps. The calls on a control pass through WithBrowser, which checks kind and arguments, and
 * those about one item or column mostly go on through WithItem or WithColumn, which look it up and
 * hand it to the caller's lambda. The status of whichever step fails first is the answer. Rows are
 * not stored here but asked of the browser each time, so a row number holds only until items
 * change or containers open or close. The two item-data setters stand apart: they fill in the
 * answer object that they are given.
 */
#include "toolbox/DataBrowser.h"

#include <QScrollBar>

#include "foundation/QtStrings.h"
#include "graphics/QtGraphics.h"
#include "toolbox/controls/Browser.h"

namespace {

// Runs `operation`, which answers a status or nothing. A notification that disposes of the browser leaves its memory.
OSStatus WithBrowser(ControlRef control, bool argumentsAreValid, auto operation) {
    Browser* browser = AsKind<Browser>(control);
    // Many callers pass a pointer as `argumentsAreValid`, which is true when it is not null.
    // Nothing has run at this point, so the outputs are untouched.
    if (!browser || !argumentsAreValid) return paramErr;
    // Has to be a named local: a temporary would be gone before the operation runs.
    const auto keep = Share(browser);
    return WithControl(control, [&] { return operation(*browser); });
}

OSStatus WithItem(ControlRef control, DataBrowserItemID id, bool argumentsAreValid, auto operation) {
    return WithBrowser(control, argumentsAreValid, [&](Browser& browser) {
        QTreeWidgetItem* item = browser.FindItem(id);
        // The inner WithControl turns an operation that answers nothing into a status, which the
        // other branch of the conditional needs as its type.
        return item ? WithControl(control, [&] { return operation(browser, *item); }) : errDataBrowserItemNotFound;
    });
}

// The index found is used both for the tree's columns and for `fColumns`, so the two must keep the
// same order.
OSStatus WithColumn(ControlRef control, DataBrowserPropertyID property, bool argumentsAreValid, auto operation) {
    return WithBrowser(control, argumentsAreValid, [&](Browser& browser) {
        const std::optional<int> column = browser.FindColumn(property);
        if (!column) return errDataBrowserPropertyNotFound;
        return WithControl(control, [&] { return operation(browser, *column); });
    });
}

// Never the as-needed policy, so GetDataBrowserHasScrollBars can tell the setting by comparing
// policies.
Qt::ScrollBarPolicy PolicyFor(bool shown) { return shown ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff; }

// Compares in 64 bits, because a large UInt32 would turn negative as an int. A position of
// 3,000,000,000 on a bar with maximum 500 scrolls to 500.
void ScrollTo(QScrollBar& bar, UInt32 position) { bar.setValue(std::min<qint64>(position, bar.maximum())); }

}  // namespace

// The flag and the text are separate fields, so setting one leaves the other as it was.
OSStatus SetDataBrowserItemDataBooleanValue(DataBrowserItemDataRef data, Boolean value) {
    if (!data) return paramErr;
    data->flag = value != 0;
    return noErr;
}

OSStatus SetDataBrowserItemDataText(DataBrowserItemDataRef data, CFStringRef text) {
    if (!data) return paramErr;
    data->text = ToQString(text);
    return noErr;
}

OSStatus SetDataBrowserCallbacks(ControlRef control, const DataBrowserCallbacks* callbacks) {
    // The version is read only once the pointer is known not to be null. The whole struct is
    // copied: the caller's may go away afterwards, and a callback left null in it replaces one set
    // earlier.
    return WithBrowser(control, callbacks && callbacks->version == kDataBrowserLatestCallbacks,
                       [&](Browser& browser) { browser.fCallbacks = *callbacks; });
}

OSStatus AddDataBrowserItems(ControlRef control, DataBrowserItemID container, UInt32 count,
                             const DataBrowserItemID* items, DataBrowserPropertyID) {
    // A null `items` is paramErr even when `count` is 0.
    return WithBrowser(control, items, [&](Browser& browser) { return browser.AddItems(container, {items, count}); });
}

OSStatus RemoveDataBrowserItems(ControlRef control, DataBrowserItemID container, UInt32 count,
                                const DataBrowserItemID* items, DataBrowserPropertyID) {
    return WithBrowser(control, items, [&](Browser& browser) {
        return browser.RemoveItems(container, {items, count});
    });
}

OSStatus SetDataBrowserSelectedItems(ControlRef control, UInt32 count, const DataBrowserItemID* items,
                                     DataBrowserSetOption operation) {
    // Here `items` may be null when `count` is 0, as it is read only for a count of 1. A count of
    // 2 or more is paramErr.
    return WithBrowser(control, operation == kDataBrowserItemsAssign && (count == 0 || (count == 1 && items)),
                       [&](Browser& browser) { return browser.Select(count == 0 ? kDataBrowserNoItem : *items); });
}

OSStatus GetDataBrowserSelectionAnchor(ControlRef control, DataBrowserItemID* outFirst, DataBrowserItemID* outLast) {
    return WithBrowser(control, outFirst && outLast,
                       [&](Browser& browser) { *outFirst = *outLast = browser.Selection(); });
}

OSStatus GetDataBrowserItemState(ControlRef control, DataBrowserItemID id, DataBrowserItemState* outState) {
    // The two bits are independent: a selected, open container answers 1 | 2 = 3.
    return WithItem(control, id, outState, [&](Browser&, const QTreeWidgetItem& item) {
        *outState = (item.isSelected() ? kDataBrowserItemIsSelected : 0) |
                    (item.isExpanded() ? kDataBrowserContainerIsOpen : 0);
    });
}

OSStatus GetDataBrowserTableViewItemRow(ControlRef control, DataBrowserItemID id,
                                        DataBrowserTableViewRowIndex* outRow) {
    // Searches the rows rather than using WithItem, since an item in a closed container exists but
    // has no row, and so answers errDataBrowserItemNotFound. If the rows are 7, 9, 4, item 4 is in
    // row 2.
    return WithBrowser(control, outRow, [&](Browser& browser) -> OSStatus {
        const auto rows = browser.Rows();
        const auto row = std::ranges::find(rows, id);
        if (row == rows.end()) return errDataBrowserItemNotFound;
        *outRow = static_cast<DataBrowserTableViewRowIndex>(row - rows.begin());
        return noErr;
    });
}

OSStatus GetDataBrowserTableViewItemID(ControlRef control, DataBrowserTableViewRowIndex row,
                                       DataBrowserItemID* outItem) {
    return WithBrowser(control, outItem, [&](Browser& browser) -> OSStatus {
        const auto rows = browser.Rows();
        // Rows are unsigned and count from 0, so only the upper end needs a test: with three rows,
        // 3 is the first to fail.
        if (row >= rows.size()) return errDataBrowserItemNotFound;
        *outItem = rows[row];
        return noErr;
    });
}

OSStatus SetDataBrowserTableViewItemRowHeight(ControlRef control, DataBrowserItemID id, UInt16 height) {
    return WithItem(control, id, true, [&](Browser& browser, QTreeWidgetItem& item) {
        // A row is as high as its highest cell.
        for (int column = 0; column < browser.Tree().columnCount(); ++column) item.setSizeHint(column, {0, height});
    });
}

OSStatus GetDataBrowserTableViewColumnProperty(ControlRef control, UInt32 column, DataBrowserPropertyID* outProperty) {
    return WithBrowser(control, outProperty, [&](Browser& browser) -> OSStatus {
        if (column >= browser.fColumns.size()) return errDataBrowserPropertyNotFound;
        *outProperty = browser.fColumns[column].property;
        return noErr;
    });
}

OSStatus GetDataBrowserItemPartBounds(ControlRef control, DataBrowserItemID id, DataBrowserPropertyID property,
                                      DataBrowserPropertyPart part, Rect* outBounds) {
    // Tested before the control is, so a wrong part gets this answer even with an invalid control.
    if (part != kDataBrowserPropertyContentPart) return errDataBrowserInvalidPropertyPart;
    // The tree gives the cell in its viewport's space. Adding the viewport's place in the tree and
    // the tree's place in its parent gives the browser's space: a cell at (10, 40), a viewport at
    // (1, 21) and a tree at (0, 0) make (11, 61).
    return WithColumn(control, property, outBounds, [&](Browser& browser, int column) -> OSStatus {
        const QTreeWidget& tree = browser.Tree();
        // An unknown ID needs no test of its own: a null item gives an invalid index, and that
        // gives a null rectangle. An item in a closed container ends the same way.
        const QRect cell = tree.visualRect(tree.indexFromItem(browser.FindItem(id), column));
        if (cell.isNull()) return errDataBrowserItemNotFound;
        *outBounds = ToRect(cell.translated(tree.pos() + tree.viewport()->pos()));
        return noErr;
    });
}

OSStatus SetDataBrowserListViewDisclosureColumn(ControlRef control, DataBrowserPropertyID property, Boolean) {
    // This value names no column, so it has to be handled before WithColumn looks one up. Without
    // indentation there is no room for the triangles.
    if (property == kDataBrowserItemNoProperty) {
        return WithBrowser(control, true, [](Browser& browser) { browser.Tree().setIndentation(0); });
    }
    return WithColumn(control, property, true, [](Browser& browser, int column) {
        // Undoes the indentation of 0 that an earlier call with kDataBrowserItemNoProperty may
        // have left. Otherwise the triangles would stay away from the new column too.
        browser.Tree().resetIndentation();
        browser.Tree().setTreePosition(column);
    });
}

OSStatus GetDataBrowserPropertyFlags(ControlRef control, DataBrowserPropertyID property,
                                     DataBrowserPropertyFlags* outFlags) {
    return WithColumn(control, property, outFlags,
                      [&](Browser& browser, int column) { *outFlags = browser.fColumns[column].flags; });
}

OSStatus SetDataBrowserPropertyFlags(ControlRef control, DataBrowserPropertyID property,
                                     DataBrowserPropertyFlags flags) {
    return WithColumn(control, property, true,
                      [&](Browser& browser, int column) { browser.fColumns[column].flags = flags; });
}

OSStatus GetDataBrowserHasScrollBars(ControlRef control, Boolean* outHorizontal, Boolean* outVertical) {
    return WithBrowser(control, outHorizontal && outVertical, [&](Browser& browser) {
        *outHorizontal = browser.Tree().horizontalScrollBarPolicy() == PolicyFor(true);
        *outVertical = browser.Tree().verticalScrollBarPolicy() == PolicyFor(true);
    });
}

OSStatus SetDataBrowserHasScrollBars(ControlRef control, Boolean horizontal, Boolean vertical) {
    return WithBrowser(control, true, [&](Browser& browser) {
        browser.Tree().setHorizontalScrollBarPolicy(PolicyFor(horizontal));
        browser.Tree().setVerticalScrollBarPolicy(PolicyFor(vertical));
    });
}

OSStatus SetDataBrowserScrollPosition(ControlRef control, UInt32 top, UInt32 left) {
    return WithBrowser(control, true, [&](Browser& browser) {
        // Each bar is limited by its maximum at the time of the call, so add the items before
        // scrolling to them.
        ScrollTo(*browser.Tree().verticalScrollBar(), top);
        ScrollTo(*browser.Tree().horizontalScrollBar(), left);
    });
}
