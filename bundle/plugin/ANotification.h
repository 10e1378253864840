// A named message between the controllers of one dialog, and the interface of those who receive it.
#pragma once

#include <utility>

#include "support/ADictionary.h"

// The names of notifications, and the keys of their user info.
inline constexpr char kBidiInformationUpdatedNotification[] = "kBidiInformationUpdatedNotification";
// Each value spells its constant's own name, which keeps the values distinct; two equal
// notification names would reach each other's observers.
inline constexpr char kCustomPaperListUpdatedNotification[] = "kCustomPaperListUpdatedNotification";
inline constexpr char kUIIsChangedParameter[] = "kUIIsChangedParameter";
inline constexpr char kUIIsChangedNotification[] = "kUIIsChangedNotification";
inline constexpr char kAlertStatusParameter[] = "kAlertStatusParameter";
inline constexpr char kShowUIConstraintNotification[] = "kShowUIConstraintNotification";
inline constexpr char kBottomHolderVisibilityStateParameter[] = "kBottomHolderVisibilityStateParameter";
inline constexpr char kTopHolderVisibilityStateParameter[] = "kTopHolderVisibilityStateParameter";
inline constexpr char kSplitterVisibilityNotification[] = "kSplitterVisibilityNotification";
inline constexpr char kAlertsVisibilityStateParameter[] = "kAlertsVisibilityStateParameter";
inline constexpr char kAlertsVisibilityNotification[] = "kAlertsVisibilityNotification";
inline constexpr char kPDEHeightDeltaParameter[] = "kPDEHeightDeltaParameter";
inline constexpr char kPDEHeightResizeNotification[] = "kPDEHeightResizeNotification";

// The content is fixed at construction, so every observer of one posting reads the same name and
// user info.
class ANotification {
public:
    explicit ANotification(AQVString name, const ADictionary& userInfo = {})
        : fName(std::move(name)), fUserInfo(userInfo) {}

    const AQVString& GetName() const { return fName; }
    // The reference ends with the notification, so an observer that needs the data later takes a
    // copy.
    const ADictionary& GetUserInfo() const { return fUserInfo; }

private:
    AQVString fName;
    ADictionary fUserInfo;
};

// The dispatcher holds plain pointers, so an observer must be removed from each name it was added
// under before it is destroyed.
class IObserver {
public:
    virtual ~IObserver() = default;
    // Runs inside the poster's call. An exception from here reaches the poster, and the observers
    // further down the list are not told.
    virtual void Notify(const ANotification& notification) = 0;
};
