#include "toolbox/HelpTags.h"

#include <QToolTip>
#include <QWidget>

#include "foundation/QtStrings.h"
#include "toolbox/internal/ControlObject.h"
#include "toolbox/internal/MenuObject.h"
#include "toolbox/internal/QtConversions.h"

namespace {

bool gTagsDisplayed = true;
QPoint gLocalOrigin;

CFStringRef StringOf(const HMHelpContent& content) {
    return content.contentType == kHMCFStringContent ? content.tagCFString : nullptr;
}

QString TextOf(const HMHelpContentRec& content) { return ToQString(StringOf(content.content[kHMMinimumContentIndex])); }

}  // namespace

void HelpContent::Set(const HMHelpContentRec& content) {
    // The record may name the present strings, so both are retained before either is released.
    fStrings = {CFRef<CFStringRef>::Retain(StringOf(content.content[kHMMinimumContentIndex])),
                CFRef<CFStringRef>::Retain(StringOf(content.content[kHMMaximumContentIndex]))};
    fContent = content;
}

void HelpContent::SetText(const QString& text) {
    const auto string = ToCFString(text);
    HMHelpContentRec content;
    content.content[kHMMinimumContentIndex] = {kHMCFStringContent, string.Get()};
    Set(content);
}

std::optional<QString> HelpContent::TagText(const Callback& callback) const {
    const QString preset = fContent ? TextOf(*fContent) : QString();
    HMHelpContentRec supplied;
    HMContentProvidedType provided = kHMContentNotProvided;
    const auto ask = [&](HMContentRequest request) {
        return CallGuarded([&] { return callback(request, &provided, &supplied); });
    };
    if (callback && ask(kHMSupplyContent) == noErr) {
        if (provided == kHMContentNotProvidedDontPropagate) return QString();
        if (provided == kHMContentProvided) {
            const QString text = TextOf(supplied);
            ask(kHMDisposeContent);
            return text;
        }
    }
    return preset.isEmpty() ? std::nullopt : std::optional(preset);
}

void ShowHelpTag(const QString& text, QPoint globalPosition, QWidget& widget, const QRect& area) {
    // Qt wraps only rich text; the conversion also keeps markup in the text from being obeyed.
    const bool shown = gTagsDisplayed && !text.isEmpty();
    QToolTip::showText(globalPosition, shown ? "<p>" + text.toHtmlEscaped().replace('\n', "<br>") + "</p>" : QString(),
                       &widget, area);
}

LocalSpace::LocalSpace(const QWidget& widget)
    : fOuterOrigin(std::exchange(gLocalOrigin, widget.mapToGlobal(QPoint()))) {}

LocalSpace::~LocalSpace() { gLocalOrigin = fOuterOrigin; }

void LocalToGlobal(Point* ioPoint) {
    if (ioPoint) *ioPoint = ToPoint(QPoint(ioPoint->h, ioPoint->v) + gLocalOrigin);
}

OSStatus HMSetHelpTagsDisplayed(Boolean displayed) {
    gTagsDisplayed = displayed;
    return noErr;
}

OSStatus HMGetControlHelpContent(ControlRef control, HMHelpContentRec* outContent) {
    return WithControl(control, outContent, [&]() -> OSStatus {
        if (!control->fHelp.Get()) return hmHelpContentNotFoundErr;
        *outContent = *control->fHelp.Get();
        return noErr;
    });
}

OSStatus HMSetControlHelpContent(ControlRef control, const HMHelpContentRec* content) {
    return WithControl(control, content, [&] { control->fHelp.Set(*content); });
}

OSStatus HMSetMenuItemHelpContent(MenuRef menu, MenuItemIndex item, const HMHelpContentRec* content) {
    if (!content) return paramErr;
    return WithMenuItem(menu, item, [&](MenuObject::Item& found) { found.help.Set(*content); });
}

OSStatus HMInstallControlContentCallback(ControlRef control, HMControlContentUPP callback) {
    return WithControl(control, [&] { control->fHelpCallback = callback; });
}

OSStatus HMInstallMenuItemContentCallback(MenuRef menu, HMMenuItemContentUPP callback) {
    if (!IsValid(menu)) return menuInvalidErr;
    menu->fHelpCallback = callback;
    return noErr;
}
