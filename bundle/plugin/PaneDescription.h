// The keys of a pane description: the dictionary in which a PDE says which controllers make up its pane.
#pragma once

// In the content controller's own description: the pane description.
inline constexpr char kMainControllerKey[] = "main-controller";

// The name under which the pane's main controller is registered.
inline constexpr char kControllerClassKey[] = "controller-class";
// An unsigned long, in pixels. Applied on system version 10.4 only.
inline constexpr char kRootPaneHeightKey[] = "root-pane-height";

// Switches of the media pane's controller.
inline constexpr char kUseColorPopupKey[] = "use-color-popup";
inline constexpr char kAllowSingleItemSubMenuKey[] = "allow-single-item-sub-menu";

// The two halves of a split pane.
inline constexpr char kTopControllerClassKey[] = "top-controller-class";
inline constexpr char kBottomControllerClassKey[] = "bottom-controller-class";

// Reserved: no pane of this bundle uses them.
inline constexpr char kSubControllersKey[] = "sub-controllers";
inline constexpr char kNibKey[] = "nib";
inline constexpr char kControllerMaxWidthKey[] = "controller-max-width";
inline constexpr char kControllerMaxHeightKey[] = "controller-max-height";
inline constexpr char kOverridePaneTitleKey[] = "override-pane-title";
inline constexpr char kDescriptionKey[] = "description";
inline constexpr char kHelpTagKey[] = "help-tag";
inline constexpr char kSettingNameKey[] = "setting-name";
inline constexpr char kUserNameKey[] = "user-name";
inline constexpr char kUseParentHolderKey[] = "use-parent-holder";
inline constexpr char kColorModesKey[] = "color-modes";
inline constexpr char kPrintPreviewPictureKey[] = "print-preview-picture";
inline constexpr char kImageAreaPictureKey[] = "image-area-picture";
inline constexpr char kPreviewModeNameKey[] = "preview-mode-name";
inline constexpr char kPrintPreviewModesKey[] = "print-preview-modes";
inline constexpr char kBeforePreviewKey[] = "before-preview";
inline constexpr char kAfterPreviewKey[] = "after-preview";
