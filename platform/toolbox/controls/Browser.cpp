/*
 * Shows a tree of items known to the client by ID, and asks the client's callbacks for their
 * texts, traits and permission to open or close. The tree owns the items, while fItems maps each
 * ID to its item and must lose the entry before the item is deleted. Signals from Qt reach
 * ReportSelection and ReportToggle, which turn them into notifications; fChanging silences both
 * while the control itself alters the tree. Because a callback may dispose of the control, notices
 * are sent with a shared reference held.
 */
#include "toolbox/controls/Browser.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QScopedValueRollback>

#include "graphics/QtGraphics.h"
#include "toolbox/internal/Codes.h"

class Browser::View : public QTreeWidget {
public:
    // Null once the control is gone; the widget may have to outlive it until its event has been handled.
    Browser* fBrowser = nullptr;

private:
    bool viewportEvent(QEvent* event) override {
        if (event->type() != QEvent::ToolTip) return QTreeWidget::viewportEvent(event);
        // Without a tag for the item, the question goes on to the control.
        event->setAccepted(fBrowser && fBrowser->ShowItemHelp(static_cast<QHelpEvent&>(*event)));
        return true;
    }
};

// Stores no text of its own: the view asks the callback through data() whenever it needs one.
class Browser::Item : public QTreeWidgetItem {
public:
    explicit Item(DataBrowserItemID id) : QTreeWidgetItem(UserType), fID(id) {}

    QVariant data(int column, int role) const override {
        const auto* view = static_cast<const View*>(treeWidget());
        Browser* browser = view ? view->fBrowser : nullptr;
        // The stored data answers for other roles, for an item not yet in a tree, and once the
        // control is gone.
        if (role != Qt::DisplayRole || !browser) return QTreeWidgetItem::data(column, role);
        return browser->Ask(fID, browser->fColumns.at(column).property).text;
    }

    const DataBrowserItemID fID;
};

Browser::Browser(const NibWidget& nib) : ControlObject(std::make_unique<View>()) {
    ReadColumns(nib);
    View& view = GetView();
    view.setHeaderHidden(nib.Flag("headerHidden"));
    view.header()->setSectionsMovable(false);
    view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    view.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);

    // Set only after the columns were read, so a view whose nib was refused never points to an
    // unfinished control.
    view.fBrowser = this;
    // The handlers go through the view's pointer, not `this`, so that signals arriving after
    // disposal are ignored.
    const auto toggled = [&view](QTreeWidgetItem* item) {
        if (view.fBrowser) view.fBrowser->ReportToggle(*item);
    };
    connect(&view, &QTreeWidget::itemExpanded, this, toggled);
    connect(&view, &QTreeWidget::itemCollapsed, this, toggled);
    connect(&view, &QTreeWidget::itemSelectionChanged, this, [&view] {
        if (view.fBrowser) view.fBrowser->ReportSelection();
    });
    connect(&view, &QTreeWidget::itemDoubleClicked, this, [&view](const QTreeWidgetItem* item) {
        if (view.fBrowser) view.fBrowser->Notify(IdOf(item), kDataBrowserItemDoubleClicked);
    });
}

Browser::~Browser() {
    if (IsLive()) GetView().fBrowser = nullptr;
}

void Browser::OnDispose() { GetView().fBrowser = nullptr; }

Browser::View& Browser::GetView() const { return static_cast<View&>(Widget()); }

void Browser::ReadColumns(const NibWidget& nib) {
    for (const QString& code : nib.Text("columnIDs").split(u' ', Qt::SkipEmptyParts)) {
        const std::optional<OSType> property = ParseCode(code);
        if (!property) throw NibError(nib.fName + ": columnIDs is malformed");
        fColumns.push_back({*property});
    }
    // Codes and headings pair by position, so two codes with three headings are refused.
    // Item::data relies on this when it looks up a column by its index.
    if (fColumns.empty() || std::ssize(fColumns) != nib.fItems.size()) {
        throw NibError(nib.fName + ": needs columns, and one of columnIDs for each");
    }
    Tree().setHeaderLabels(nib.fItems);
}

void Browser::FinishLoading(const NibWidget&) {
    // The last column takes what is left.
    const int count = Tree().columnCount();
    // A tree 200 wide with three columns gives 66 to each of the first two.
    for (int column = 0; column + 1 < count; ++column) Tree().setColumnWidth(column, Tree().width() / count);
}

QTreeWidgetItem* Browser::FindItem(DataBrowserItemID id) const {
    const auto entry = fItems.find(id);
    return entry == fItems.end() ? nullptr : entry->second;
}

// kDataBrowserNoItem stands for the top level here; an unknown ID gives null.
QTreeWidgetItem* Browser::FindContainer(DataBrowserItemID id) const {
    return id == kDataBrowserNoItem ? Tree().invisibleRootItem() : FindItem(id);
}

// A top-level item has a null parent, which becomes kDataBrowserNoItem and so matches the
// container ID that callers use for the top level. The cast needs an Item, so the invisible root
// must not be passed.
DataBrowserItemID Browser::IdOf(const QTreeWidgetItem* item) {
    return item ? static_cast<const Item*>(item)->fID : kDataBrowserNoItem;
}

std::vector<DataBrowserItemID> Browser::Rows() const {
    std::vector<DataBrowserItemID> rows;
    // itemBelow steps through the rows as displayed, so items inside closed containers are left
    // out.
    for (auto* item = Tree().topLevelItem(0); item; item = Tree().itemBelow(item)) rows.push_back(IdOf(item));
    return rows;
}

std::optional<int> Browser::FindColumn(DataBrowserPropertyID property) const {
    const auto column = std::ranges::find(fColumns, property, &Column::property);
    return column == fColumns.end() ? std::nullopt : std::optional(static_cast<int>(column - fColumns.begin()));
}

OSStatus Browser::AddItems(DataBrowserItemID container, ItemIDs ids) {
    // Checked before anything changes, so a refused call adds nothing.
    if (std::ranges::count(ids, kDataBrowserNoItem) != 0) return paramErr;
    QTreeWidgetItem* parent = FindContainer(container);
    if (!parent) return errDataBrowserItemNotFound;

    std::vector<DataBrowserItemID> added;
    for (const DataBrowserItemID id : ids) {
        // An ID that is already anywhere in the tree is skipped without an error: 4, 4, 5 adds two
        // items and sends two notices.
        if (fItems.contains(id)) continue;
        auto item = std::make_unique<Item>(id);
        ReadTraits(*item);
        fItems[id] = item.get();
        parent->addChild(item.release());
        added.push_back(id);
    }
    // Sent once all the items are in place, and by ID, since a handler may remove items that were
    // just added.
    for (const DataBrowserItemID id : added) Notify(id, kDataBrowserItemAdded);
    return noErr;
}

void Browser::ReadTraits(QTreeWidgetItem& item) {
    const auto is = [&](DataBrowserPropertyID property, bool preset) {
        // The preset holds when the callback fails or leaves the flag unset: such an item is
        // enabled, selectable and no container.
        return Ask(IdOf(&item), property).flag.value_or(preset);
    };
    Qt::ItemFlags flags;
    flags.setFlag(Qt::ItemIsEnabled, is(kDataBrowserItemIsActiveProperty, true));
    flags.setFlag(Qt::ItemIsSelectable, is(kDataBrowserItemIsSelectableProperty, true));
    item.setFlags(flags);
    // A container has its triangle before it has items, as they may be added only when it opens.
    if (is(kDataBrowserItemIsContainerProperty, false)) item.setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
}

OSStatus Browser::RemoveItems(DataBrowserItemID container, ItemIDs ids) {
    const auto isInContainer = [&](DataBrowserItemID id) {
        const QTreeWidgetItem* item = FindItem(id);
        return item && IdOf(item->parent()) == container;
    };
    // Only direct children of the container qualify, and one wrong ID leaves all of them in place.
    if (!std::ranges::all_of(ids, isInContainer)) return errDataBrowserItemNotFound;

    std::vector<DataBrowserItemID> removed;
    for (const DataBrowserItemID id : ids) {
        const QScopedValueRollback changing(fChanging, true);
        // Deleting the item takes it and its children out of the tree. It is declared after
        // `changing` and so destroyed before it, which keeps the resulting selection signals
        // silent. An ID given twice finds null the second time.
        const std::unique_ptr<QTreeWidgetItem> item(FindItem(id));
        if (item) Forget(*item, removed);
    }
    // Reports the net change of selection once, ahead of the notices of removal.
    ReportSelection();
    for (const DataBrowserItemID id : removed) Notify(id, kDataBrowserItemRemoved);
    return noErr;
}

// Covers the whole subtree, as Qt deletes children with their parent and fItems would keep
// dangling pointers. Children come first: container 1 with items 2 and 3 yields 2, 3, 1.
void Browser::Forget(const QTreeWidgetItem& item, std::vector<DataBrowserItemID>& outForgotten) {
    for (int index = 0; index < item.childCount(); ++index) Forget(*item.child(index), outForgotten);
    // Otherwise Qt would select a neighbour in its place.
    if (Tree().currentItem() == &item) Tree().selectionModel()->clearCurrentIndex();
    fItems.erase(IdOf(&item));
    outForgotten.push_back(IdOf(&item));
}

OSStatus Browser::Select(DataBrowserItemID id) {
    QTreeWidgetItem* item = FindItem(id);
    if (!item && id != kDataBrowserNoItem) return errDataBrowserItemNotFound;
    // Both flags are required, so a disabled item is refused even if it is selectable.
    if (item && !item->flags().testFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable)) return paramErr;
    {
        const QScopedValueRollback changing(fChanging, true);
        // Scrolling to the item would open the containers around it, unknown to the callbacks.
        Tree().setAutoScroll(false);
        // A null item, from kDataBrowserNoItem, clears the selection.
        Tree().setCurrentItem(item, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        Tree().setAutoScroll(true);
    }
    ReportSelection();
    return noErr;
}

DataBrowserItemData Browser::Ask(DataBrowserItemID id, DataBrowserPropertyID property) {
    if (!fCallbacks.itemDataCallback) return {};
    DataBrowserItemData data;
    const OSStatus status = CallGuarded([&] { return fCallbacks.itemDataCallback(this, id, property, &data, false); });
    // On failure, whatever the callback had already written is discarded.
    return status == noErr ? data : DataBrowserItemData();
}

void Browser::Notify(DataBrowserItemID id, DataBrowserItemNotification message) {
    // Tested for each notice, because the handler of the one before may have disposed of the
    // control.
    if (!IsLive() || !fCallbacks.itemNotificationCallback) return;
    const auto keep = Share(this);
    CallAsDispatch([&] {
        fCallbacks.itemNotificationCallback(this, id, message);
        return noErr;
    });
}

void Browser::ReportSelection() {
    if (fChanging) return;
    const DataBrowserItemID selected = IdOf(Tree().selectedItems().value(0));
    // The new selection is stored before any notice, so a handler that selects again is compared
    // with it. Going from 3 to 5 sends deselected 3, selected 5, then the change of the set.
    const DataBrowserItemID deselected = std::exchange(fSelection, selected);
    if (selected == deselected) return;

    const auto keep = Share(this);
    if (deselected != kDataBrowserNoItem) Notify(deselected, kDataBrowserItemDeselected);
    if (selected != kDataBrowserNoItem) Notify(selected, kDataBrowserItemSelected);
    Notify(kDataBrowserNoItem, kDataBrowserSelectionSetChanged);
}

void Browser::ReportToggle(QTreeWidgetItem& item) {
    if (fChanging) return;
    const DataBrowserItemID id = IdOf(&item);
    const bool opened = item.isExpanded();
    const auto permission = opened ? kDataBrowserContainerIsOpenableProperty : kDataBrowserContainerIsClosableProperty;
    // Qt has already toggled the item when its signal arrives, so a refusal is carried out by
    // toggling it back, silently. Without an answer the toggle stands.
    if (!Ask(id, permission).flag.value_or(true)) {
        const QScopedValueRollback changing(fChanging, true);
        item.setExpanded(!opened);
        return;
    }

    // From here on only the ID is used, as a handler may remove the item.
    const auto keep = Share(this);
    if (!opened) Notify(id, kDataBrowserContainerClosing);
    Notify(id, opened ? kDataBrowserContainerOpened : kDataBrowserContainerClosed);
    Notify(id, kDataBrowserUserToggledContainer);
}

bool Browser::ShowItemHelp(const QHelpEvent& event) {
    const QModelIndex cell = Tree().indexAt(event.pos());
    // False passes the question on to the control's own help.
    if (!cell.isValid() || !fCallbacks.itemHelpContentCallback) return false;

    QWidget& viewport = *Tree().viewport();
    const QRect area = Tree().visualRect(cell);
    const DataBrowserItemID id = IdOf(Tree().itemAt(event.pos()));
    const auto text = HelpContent().TagText([&](auto request, auto* outProvided, HMHelpContentPtr content) {
        // The cell's area is relative to the viewport, but the callback gets screen coordinates: a
        // cell at (10,20) in a viewport at (300,400) starts at (310,420).
        content->absHotRect = ToRect(area.translated(viewport.mapToGlobal(QPoint())));
        fCallbacks.itemHelpContentCallback(this, id, fColumns.at(cell.column()).property, request, outProvided,
                                           content);
        return noErr;
    });
    if (text) ShowHelpTag(*text, event.globalPos(), viewport, area);
    return text.has_value();
}
