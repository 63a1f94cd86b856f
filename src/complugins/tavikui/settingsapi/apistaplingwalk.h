// The walk of the settings API's "stapling.helper" over the six stapling
// features, always in the order simple staple, 1 staple, center staple,
// 2 staples, 4 staples, multi staple: the helper keyword each offered value
// reads as, the keyword a read gives, where a written keyword goes and the
// list of the helper's values. It works on the data model it is given and
// keeps nothing; the settings API object binds the model and says whether
// the installed product is of the quilln family, whose name of
// "multi-staple" is "multi-staple-left".
#pragma once

#include <vector>

#include "toolbelt/cxstring.h"
#include "win/hresult.h"

class FeatureServices;

class ApiStaplingWalk {
public:
    ApiStaplingWalk(FeatureServices& services, bool quillnNames) : m_services(services), m_quillnNames(quillnNames) {}

    // The helper keyword of the first stapling feature, in walk order,
    // whose value is specified and has one; "no-staple" when none has
    // (specified as the last supported feature's value is, or true when
    // no feature is supported). Always S_OK.
    HRESULT Read(CXString& keyword, bool& specified) const;
    // Writes the keyword's value to the first feature that offers it; the
    // answer is that of the last feature tried: 0x8058000A for a keyword of
    // no stapling value, 0x80580009 when that feature is not supported,
    // 0x8058000B when it does not offer the value. "no-staple" clears every
    // supported feature, which takes the staple out: S_OK, or 0x80580009
    // where no stapling feature is supported.
    HRESULT Write(const CXString& keyword) const;
    // Per supported option feature in walk order: "no-staple", then the
    // helper keywords of its offered values in their order.
    void Values(std::vector<CXString>& values) const;
    // Whether the device staples ("tkdv-device-staple" is
    // "stapling-capable") and the helper has values; 0x80580009 when the
    // model has no "tkdv-device-staple".
    HRESULT IsSupported(bool& supported) const;
    // The helper keyword of a value of the feature at that place of the
    // walk; nullptr when the value has none.
    const char* HelperKeyword(int feature, const CXString& value) const;

private:
    HRESULT WriteNoStaple() const;

    FeatureServices& m_services;
    bool m_quillnNames;
};
