// The part of the info manager that owns a dialog's job settings, its Info objects and their constraint interpreter.
#pragma once

#include <boost/noncopyable.hpp>
#include <boost/shared_ptr.hpp>
#include <memory>

#include "foundation/CFBase.h"
#include "toolbox/ToolboxTypes.h"

class AAccountingInfo;
class AAdvancedInfo;
class AColorInfo;
class AConstraintInterpreter;
class ADiscPrintingInfo;
class ADriverVersionInfo;
class ADuplexingInfo;
class AImageLayoutInfo;
class AImagingInfo;
class AInkInfo;
class AJobSettings;
class AManualBorderlessInfo;
class APageSetupInfo;
class APaperSourceInfo;
class APaperTypeInfo;
class APDEInfo;
class APrintOptionsInfo;
class APrintQualityInfo;
class APrintSession;
class ATQLEnginesInfo;
class AVersatileInfo;

class AInfoHolder : boost::noncopyable {
public:
    // Neither is owned. The window keys what lasts for the whole dialog, beyond this holder: the device services.
    AInfoHolder(CFBundleRef bundle, WindowRef window);
    ~AInfoHolder();

    // To be called once each, in this order.
    void SetJobSettingsPtr(boost::shared_ptr<AJobSettings> jobSettings);
    void CreateInfos();
    void InitConstraints();

    CFBundleRef GetBundle() const { return fBundle; }
    WindowRef GetWindow() const { return fWindow; }
    AJobSettings* GetJobSettings() const { return fJobSettings.get(); }

    // There is one only when the printer's model asks for constraint messages.
    AConstraintInterpreter* GetConstraintInterpreter() const { return fConstraintInterpreter.get(); }
    bool HasConstraintInterpreter() const { return fConstraintInterpreter != nullptr; }

    APaperTypeInfo* GetPaperTypeInfo() const { return fPaperTypeInfo.get(); }
    APaperSourceInfo* GetPaperSourceInfo() const { return fPaperSourceInfo.get(); }
    APageSetupInfo* GetPageSetupInfo() const { return fPageSetupInfo.get(); }
    APrintQualityInfo* GetPrintQualityInfo() const { return fPrintQualityInfo.get(); }
    AColorInfo* GetColorInfo() const { return fColorInfo.get(); }
    AInkInfo* GetInkInfo() const { return fInkInfo.get(); }
    ADuplexingInfo* GetDuplexingInfo() const { return fDuplexingInfo.get(); }
    AImagingInfo* GetImagingInfo() const { return fImagingInfo.get(); }
    APrintOptionsInfo* GetPrintOptionsInfo() const { return fPrintOptionsInfo.get(); }
    AAdvancedInfo* GetAdvancedInfo() const { return fAdvancedInfo.get(); }
    ADriverVersionInfo* GetDriverVersionInfo() const { return fDriverVersionInfo.get(); }
    APDEInfo* GetPDEInfo() const { return fPDEInfo.get(); }
    AVersatileInfo* GetVersatileInfo() const { return fVersatileInfo.get(); }
    // Null for a printer without the disc settings.
    ADiscPrintingInfo* GetDiscPrintingInfo() const { return fDiscPrintingInfo.get(); }
    AManualBorderlessInfo* GetManualBorderlessInfo() const { return fManualBorderlessInfo.get(); }
    ATQLEnginesInfo* GetTQLEnginesInfo() const { return fTQLEnginesInfo.get(); }
    AImageLayoutInfo* GetImageLayoutInfo() const { return fImageLayoutInfo.get(); }
    AAccountingInfo* GetAccountingInfo() const { return fAccountingInfo.get(); }

protected:
    // Here, so that no other source of the manager depends on a pane's Info.
    void InitDriverVersionInfo(const APrintSession& session);

private:
    // These come first, so that they outlive the Infos that point to them.
    CFBundleRef fBundle;
    WindowRef fWindow;
    boost::shared_ptr<AJobSettings> fJobSettings;
    std::unique_ptr<AConstraintInterpreter> fConstraintInterpreter;

    std::unique_ptr<APaperTypeInfo> fPaperTypeInfo;
    std::unique_ptr<APaperSourceInfo> fPaperSourceInfo;
    std::unique_ptr<APageSetupInfo> fPageSetupInfo;
    std::unique_ptr<APrintQualityInfo> fPrintQualityInfo;
    std::unique_ptr<AColorInfo> fColorInfo;
    std::unique_ptr<AInkInfo> fInkInfo;
    std::unique_ptr<ADuplexingInfo> fDuplexingInfo;
    std::unique_ptr<AImagingInfo> fImagingInfo;
    std::unique_ptr<APrintOptionsInfo> fPrintOptionsInfo;
    std::unique_ptr<AAdvancedInfo> fAdvancedInfo;
    std::unique_ptr<ADriverVersionInfo> fDriverVersionInfo;
    std::unique_ptr<APDEInfo> fPDEInfo;
    std::unique_ptr<AVersatileInfo> fVersatileInfo;
    std::unique_ptr<ADiscPrintingInfo> fDiscPrintingInfo;
    std::unique_ptr<AManualBorderlessInfo> fManualBorderlessInfo;
    // Shared with the window, which may keep it for the next holder.
    std::shared_ptr<ATQLEnginesInfo> fTQLEnginesInfo;
    std::unique_ptr<AImageLayoutInfo> fImageLayoutInfo;
    std::unique_ptr<AAccountingInfo> fAccountingInfo;
};
