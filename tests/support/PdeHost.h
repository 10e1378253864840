// A test fixture that calls a plug-in's entries one by one, also in ways that the print dialog never would: a window
// and a session on the disc printer, with no dialog around them. For a WIDGETS test program that links `dialog`.
#pragma once

#include <QWidget>
#include <map>
#include <optional>

#include "PlugInBundle.h"
#include "foundation/CFBundle.h"
#include "foundation/CFCollections.h"
#include "foundation/CFURL.h"
#include "support/TestSupport.h"
#include "toolbox/QtHost.h"

class PdeHost : public testing::Test {
protected:
    struct Prologue {
        OSStatus status = noErr;
        PMPDEContext context = this;  // Not null, so that a test can tell whether it was written.
        OSType creator = 0;
        CFStringRef kind = nullptr;
        CFStringRef title = nullptr;
        UInt32 width = 0;
        UInt32 height = 0;
    };
    using Lines = std::map<std::string, std::string>;

    static CFRef<CFUUIDRef> UUID(CFStringRef text) { return AdoptCF(CFUUIDCreateFromString(nullptr, text)); }

    static Prologue RunPrologue(const PlugInInterface& entries) {
        Prologue out;
        out.status = entries->Prologue(&out.context, &out.creator, &out.kind, &out.title, &out.width, &out.height);
        return out;
    }

    // In a new user pane, which becomes fUserPane.
    OSStatus Initialize(const PlugInInterface& entries, PMPDEContext context) {
        fUserPane = CreateUserPane(fWindow.get(), kPaneSize);
        PMPDEFlags flags = 0;
        return entries->Initialize(context, &flags, nullptr, fUserPane, fSession.Get());
    }

    // Empty when the entry fails, which must leave its outputs alone.
    static std::optional<Lines> Summarize(const PlugInInterface& entries, PMPDEContext context) {
        CFRef<CFArrayRef> titles;
        CFRef<CFArrayRef> values;
        if (const OSStatus status = entries->GetSummaryText(context, titles.Receive(), values.Receive())) {
            EXPECT_EQ(status, kPMInvalidPDEContext);
            EXPECT_FALSE(titles || values);
            return std::nullopt;
        }
        Lines lines;
        for (CFIndex i = 0; i < CFArrayGetCount(titles.Get()); ++i) {
            const auto textOf = [i](const CFRef<CFArrayRef>& array) {
                return CFStringGetUTF8(CFCast<CFStringRef>(CFArrayGetValueAtIndex(array.Get(), i)));
            };
            lines[textOf(titles)] = textOf(values);
        }
        return lines;
    }

    static constexpr QSize kPaneSize{610, 305};

    PrivateHome fHome;
    CFRef<CFBundleRef> fBundle = AdoptCF(CFBundleCreate(nullptr, CFURLFromPath(BuiltBundlePath()).Get()));
    CFRef<PMPrintSession> fSession = AdoptCF(PMSessionCreate(SourcePath("printers/disc.toml"), nullptr, nullptr));
    QWidget fArea;
    OwnedWindow fWindow = CreateWindowOverWidget(fArea);
    ControlRef fUserPane = nullptr;
};
