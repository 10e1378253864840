// The help content that was set on a control or menu item, and the way from there and a callback to a tag's text.
#pragma once

#include <QRect>
#include <QString>
#include <array>
#include <functional>
#include <optional>

#include "toolbox/HelpTags.h"

class QWidget;

class HelpContent {
public:
    using Callback = std::function<OSStatus(HMContentRequest, HMContentProvidedType*, HMHelpContentPtr)>;

    void Set(const HMHelpContentRec& content);
    void SetText(const QString& text);
    const std::optional<HMHelpContentRec>& Get() const { return fContent; }

    // Nothing leaves the question to the parent; an empty text settles that there is no tag. `callback` may be empty.
    std::optional<QString> TagText(const Callback& callback) const;

private:
    std::optional<HMHelpContentRec> fContent;
    std::array<CFRef<CFStringRef>, 2> fStrings;
};

// An empty text takes the present tag away. The tag goes when the mouse leaves `area` of the widget.
void ShowHelpTag(const QString& text, QPoint globalPosition, QWidget& widget, const QRect& area);

// Makes LocalToGlobal convert from a widget's space.
class LocalSpace {
public:
    explicit LocalSpace(const QWidget& widget);
    ~LocalSpace();
    LocalSpace(const LocalSpace&) = delete;
    LocalSpace& operator=(const LocalSpace&) = delete;

private:
    QPoint fOuterOrigin;
};
