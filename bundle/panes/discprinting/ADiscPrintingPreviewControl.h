// A picture of the largest disc, with the rings that are printed on in white. Diameters are in tenths of a millimetre.
#pragma once

#include "controls/AControl.h"

class ADiscPrintingPreviewControl : public AControl {
public:
    // Each clamps a changed value between its neighbours as they stand, so that the picture stays ordered, and redraws.
    void SetOuterDiameter(float diameter);
    void SetInnerDiameter(float diameter);
    void SetHubOuterDiameter(float diameter);
    void SetHubInnerDiameter(float diameter);
    // Clamps the inner diameter again, as the hub is its neighbour only while it is printed on.
    void SetPrintingOnHub(bool isOn);

    // The limits come before the diameters, the maximum first. Neither redraws.
    void SetMaxOuterDiameter(float diameter);
    void SetMinHubInnerDiameter(float diameter);

protected:
    void Setup() override;
    OSStatus Draw(CGContextRef context, bool compositing) override;

private:
    void SetBetween(float& field, float diameter, float lower, float upper);
    float ClampInnerDiameter(float diameter) const;
    void DrawDisc(CGContextRef context, CGRect area) const;

    float fOuterDiameter = 0;
    float fInnerDiameter = 0;
    bool fPrintingOnHub = true;
    float fHubOuterDiameter = 0;
    float fHubInnerDiameter = 0;
    float fMaxOuterDiameter = 0;  // Fills the control.
    float fMinHubInnerDiameter = 0;
};
