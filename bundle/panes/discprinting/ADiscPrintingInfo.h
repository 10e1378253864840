// The printable area of a disc: its four diameters, in tenths of a millimetre, and whether the hub is printed on.
#pragma once

#include <vector>

#include "info/core/ATorvelPdeInfo.h"

class ADiscPrintingInfo : public ATorvelPdeInfo {
public:
    // Reads the limits and defaults, which it keeps for good. Raises when the printer lacks any of them.
    explicit ADiscPrintingInfo(AJobSettings* jobSettings);

    UInt16 GetMinOuterDiameter() const { return fMinOuterDiameter; }
    UInt16 GetMaxOuterDiameter() const { return fMaxOuterDiameter; }
    UInt16 GetDefaultOuterDiameter() const { return fDefaultOuterDiameter; }

    UInt16 GetMinInnerDiameter() const { return fMinInnerDiameter; }
    UInt16 GetMaxInnerDiameter() const { return fMaxInnerDiameter; }
    UInt16 GetDefaultInnerDiameter() const { return fDefaultInnerDiameter; }

    UInt16 GetMinHubOuterDiameter() const { return fMinHubOuterDiameter; }
    UInt16 GetMaxHubOuterDiameter() const { return fMaxHubOuterDiameter; }
    UInt16 GetDefaultHubOuterDiameter() const { return fDefaultHubOuterDiameter; }

    UInt16 GetMinHubInnerDiameter() const { return fMinHubInnerDiameter; }
    UInt16 GetMaxHubInnerDiameter() const { return fMaxHubInnerDiameter; }
    UInt16 GetDefaultHubInnerDiameter() const { return fDefaultHubInnerDiameter; }

    bool GetDefaultPrintingOnHub() const { return fDefaultPrintingOnHub; }
    // Whether the printer's switch has the value at all.
    bool TakesPrintingOnHub(bool isOn) const;

    // A printer may list only some of the diameters between the limits. Whether a diameter setting would store the
    // value now, as its setter judges it, and the values that it takes now, from the smallest. They change nothing.
    bool TakesDiameter(SettingKey<UInt16> key, UInt16 diameter) const { return WouldBeValid(key, diameter); }
    std::vector<UInt16> GetTakenDiameters(SettingKey<UInt16> key) const;
    // Whether the printer lists its diameters rather than taking every tenth between two different limits: a list with
    // a gap, or of one value.
    bool ListsDiameters(SettingKey<UInt16> key) const;

    UInt16 GetOuterDiameter() const { return ValueOf(Setting::kOuterDiameter); }
    UInt16 GetInnerDiameter() const { return ValueOf(Setting::kInnerDiameter); }
    UInt16 GetHubOuterDiameter() const { return ValueOf(Setting::kHubOuterDiameter); }
    UInt16 GetHubInnerDiameter() const { return ValueOf(Setting::kHubInnerDiameter); }
    bool GetPrintingOnHub() const { return ValueOf(Setting::kPrintOnHub); }

    // A value that is not valid is dropped without a word. No other setting follows.
    void SetOuterDiameter(UInt16 diameter) { StoreIfValid(Setting::kOuterDiameter, diameter); }
    void SetInnerDiameter(UInt16 diameter) { StoreIfValid(Setting::kInnerDiameter, diameter); }
    void SetHubOuterDiameter(UInt16 diameter) { StoreIfValid(Setting::kHubOuterDiameter, diameter); }
    void SetHubInnerDiameter(UInt16 diameter) { StoreIfValid(Setting::kHubInnerDiameter, diameter); }
    void SetPrintingOnHub(bool isOn) { StoreIfValid(Setting::kPrintOnHub, isOn); }

private:
    void ReadLimits(SettingKey<UInt16> key, UInt16& outMin, UInt16& outMax, UInt16& outDefault) const;

    template <class T>
    void StoreIfValid(SettingKey<T> key, T value) {
        if (WouldBeValid(key, value)) Store(key, value);
    }

    UInt16 fMinOuterDiameter = 0;
    UInt16 fMaxOuterDiameter = 0;
    UInt16 fMinInnerDiameter = 0;
    UInt16 fMaxInnerDiameter = 0;
    UInt16 fMinHubOuterDiameter = 0;
    UInt16 fMaxHubOuterDiameter = 0;
    UInt16 fMinHubInnerDiameter = 0;
    UInt16 fMaxHubInnerDiameter = 0;
    UInt16 fDefaultOuterDiameter = 0;
    UInt16 fDefaultInnerDiameter = 0;
    UInt16 fDefaultHubOuterDiameter = 0;
    UInt16 fDefaultHubInnerDiameter = 0;
    bool fDefaultPrintingOnHub = false;
};
