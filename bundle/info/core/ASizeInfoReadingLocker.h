// Tells the job settings, for as long as it lives, that they are being read from a ticket.
#pragma once

#include <boost/noncopyable.hpp>

class AJobSettings;
class ASetting;

// Never raises. Does nothing for null job settings, or for a printer without that setting.
class ASizeInfoReadingLocker : boost::noncopyable {
public:
    explicit ASizeInfoReadingLocker(AJobSettings* jobSettings);
    virtual ~ASizeInfoReadingLocker();

private:
    ASetting* fSetting = nullptr;
    bool fSavedValue = false;
};
