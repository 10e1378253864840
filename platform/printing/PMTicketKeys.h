// The ticket items that the system defines.
#pragma once

#include "foundation/CFString.h"

// The page format of a job, inside the ticket that keeps the job.
#define kPMPageFormatTicketKey CFSTR("com.apple.print.PageFormatTicket")  // ticket

// Page format. The paper information is also in the print settings when the page is scaled to fit another paper.
#define kPMPaperInfoTicketKey CFSTR("com.apple.print.PaperInfoTicket")           // ticket
#define kPMPageOrientationKey CFSTR("com.apple.print.PageFormat.PMOrientation")  // UInt32
#define kPMPageScalingKey CFSTR("com.apple.print.PageFormat.PMScaling")          // double

// Paper information. Rectangles are in points from the top left of the printable area, so the paper's starts at the
// negated margins.
#define kPMPaperNameKey CFSTR("PaperInfo.Name")          // string
#define kPMPageRectKey CFSTR("PaperInfo.PageRect")       // rectangle
#define kPMPaperRectKey CFSTR("PaperInfo.PaperRect")     // rectangle
#define kPMIsCustomPaperKey CFSTR("PaperInfo.IsCustom")  // boolean, may be absent

// Print settings.
#define kPMPrintOrientationKey CFSTR("com.apple.print.PrintSettings.PMOrientation")                       // SInt32
#define kPMColorSyncProfileIDKey CFSTR("com.apple.print.PrintSettings.PMColorSyncProfileID")              // SInt32
#define kPMColorSpaceModelKey CFSTR("com.apple.print.PrintSettings.PMColorSpaceModel")                    // SInt32
#define kPMPageToPaperMappingTypeKey CFSTR("com.apple.print.PageToPaperMappingType")                      // SInt32
#define kPMPageToPaperMappingAllowScalingUpKey CFSTR("com.apple.print.PageToPaperMappingAllowScalingUp")  // boolean

// The dictionary that PMTicketGetPPDDict answers. Setting this item stores a copy of the entries that are strings.
#define kPMPPDDictKey CFSTR("PrintSettings.PPDOptions")

enum PMOrientation : UInt16 { kPMPortrait = 1, kPMLandscape, kPMReversePortrait, kPMReverseLandscape };
enum PMColorSpaceModel : SInt32 { kPMGrayColorSpaceModel = 1, kPMRGBColorSpaceModel = 2 };
enum PMPageToPaperMappingType : SInt32 { kPMPageToPaperMappingNone = 1, kPMPageToPaperMappingScaleToFit = 2 };
