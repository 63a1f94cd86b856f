// The communications library's LAN-fax probe of one device: whether the
// device can be asked at all, and whether it takes LAN-fax jobs only with a
// passcode. The questions go to a probe that the device side supplies,
// made for the address by the installed factory. Each answer is waited for
// at most the installed time-out: a probe that fails, throws or takes longer
// counts as "no", and never holds the caller beyond the time-out. Without a
// factory no device can be asked, so every device counts as not ready.
#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include "toolbelt/cxstring.h"

class IFerrygateProbe {
public:
    virtual ~IFerrygateProbe() = default;
    virtual bool IsReady() = 0;
    virtual bool IsPasswordRequired() = 0;
};

class XFerrygate {
public:
    using ProbeFactory = std::function<std::shared_ptr<IFerrygateProbe>(const CXString& address)>;
    struct ProbeSetup {
        ProbeFactory factory;
        std::chrono::milliseconds timeout{kDefaultTimeout};
    };
    static constexpr std::chrono::milliseconds kDefaultTimeout{5000};

    // The flag is the library's and changes nothing here.
    XFerrygate(const CXString& address, bool flag);
    XFerrygate(const XFerrygate&) = delete;
    XFerrygate& operator=(const XFerrygate&) = delete;

    bool IsReady();
    bool IsPasswordRequired();

    // Installs the probe factory and time-out for the objects made from now
    // on; returns the setup it replaces.
    static ProbeSetup InstallProbe(ProbeSetup setup);

private:
    bool Ask(bool (IFerrygateProbe::*question)());

    std::shared_ptr<IFerrygateProbe> m_pProbe;
    std::chrono::milliseconds m_timeout;
};
