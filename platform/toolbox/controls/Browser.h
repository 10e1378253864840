// The data browser control: a tree widget whose items are IDs, and whose texts come from the callbacks as it paints.
#pragma once

#include <QTreeWidget>
#include <span>
#include <unordered_map>

#include "toolbox/DataBrowser.h"
#include "toolbox/internal/ControlObject.h"

struct DataBrowserItemData {
    std::optional<bool> flag;
    QString text;
};

class Browser : public ControlObject {
public:
    using ItemIDs = std::span<const DataBrowserItemID>;

    struct Column {
        DataBrowserPropertyID property;
        DataBrowserPropertyFlags flags = 0;
    };

    explicit Browser(const NibWidget& nib);
    ~Browser() override;

    QTreeWidget& Tree() const { return static_cast<QTreeWidget&>(Widget()); }
    // Null for an unknown item.
    QTreeWidgetItem* FindItem(DataBrowserItemID id) const;
    static DataBrowserItemID IdOf(const QTreeWidgetItem* item);
    // The items that no closed container hides, from the top.
    std::vector<DataBrowserItemID> Rows() const;
    std::optional<int> FindColumn(DataBrowserPropertyID property) const;

    OSStatus AddItems(DataBrowserItemID container, ItemIDs ids);
    OSStatus RemoveItems(DataBrowserItemID container, ItemIDs ids);
    OSStatus Select(DataBrowserItemID id);
    DataBrowserItemID Selection() const { return fSelection; }

    UInt32 Features() const override { return 0; }
    void FinishLoading(const NibWidget&) override;

    DataBrowserCallbacks fCallbacks;
    std::vector<Column> fColumns;

private:
    class View;
    class Item;

    View& GetView() const;
    QTreeWidgetItem* FindContainer(DataBrowserItemID id) const;
    void ReadColumns(const NibWidget& nib);
    void ReadTraits(QTreeWidgetItem& item);
    void Forget(const QTreeWidgetItem& item, std::vector<DataBrowserItemID>& outForgotten);

    DataBrowserItemData Ask(DataBrowserItemID id, DataBrowserPropertyID property);
    // The control may have been disposed of when these three return.
    void Notify(DataBrowserItemID id, DataBrowserItemNotification message);
    void ReportSelection();
    void ReportToggle(QTreeWidgetItem& item);
    bool ShowItemHelp(const QHelpEvent& event);

    void OnDispose() override;

    std::unordered_map<DataBrowserItemID, QTreeWidgetItem*> fItems;
    DataBrowserItemID fSelection = kDataBrowserNoItem;
    // Set while the tree is being changed, when no callback may see it.
    bool fChanging = false;
};
