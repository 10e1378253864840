// A device-service object: one of the things that the driver's device tool can do for a print dialog.
#pragma once

#include <boost/core/noncopyable.hpp>
#include <memory>

class ATQLEnginesInfo;

class ITQLInfoObject : private boost::noncopyable {
public:
    // The registry, which owns the object, has found a new current printer.
    virtual void Start(ATQLEnginesInfo* engines) = 0;
    // True after the job settings were read from the ticket, false before they are written into it.
    virtual void Update(bool reinitialize) = 0;
    // Destroys the object.
    virtual void Release() = 0;

protected:
    virtual ~ITQLInfoObject() = default;
};

struct ATQLInfoObjectReleaser {
    void operator()(ITQLInfoObject* object) const { object->Release(); }
};

using ATQLInfoObjectPtr = std::unique_ptr<ITQLInfoObject, ATQLInfoObjectReleaser>;
